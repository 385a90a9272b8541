// Recalculation and the year box, as the session runs them on the open book.
#include "app/session/session.h"
#include "ledger/recalc.h"

namespace vz {

RecalcContext Session::recalcContext(bool partial) const
{
    const BookDocument &ob = m_book;
    RecalcContext ctx = RecalcContext::fromSettings(m_startup.records.com, m_rules);
    ctx.view = ob.view();
    ctx.partial = partial;
    ctx.currentRow = ob.currentRow();
    ctx.depositBook = ob.file().deposit;
    ctx.hasPeriodTotals = ob.hasPeriodTotals;
    return ctx;
}

namespace {

// Takes every message unseen, answered by its preselected button.
class QuietMessages final : public Messages {
public:
    MessageAnswer showMessage(const MessageRequest &request) override
    {
        return MessageAnswer{preselectedResult(request.buttons, request.defaultButton)};
    }
};

} // namespace

bool Session::recalculate(bool partial, bool grouping, bool quiet)
{
    return recalculate(partial, grouping, quiet, 0);
}

bool Session::recalculateFrom(int row)
{
    return recalculate(true, false, false, row);
}

bool Session::recalculate(bool partial, bool grouping, bool quiet, int fromRow)
{
    BookDocument &ob = m_book;
    RecalcContext ctx = recalcContext(partial);
    if (fromRow > 0)
        ctx.currentRow = fromRow;
    ctx.grouping = grouping;
    QuietMessages quietMessages;
    Messages &shown = quiet ? static_cast<Messages &>(quietMessages) : messages();
    RecalcResult result = ob.derive([&](Book &b) { return vz::recalculate(b, ctx, shown); });
    if (result.skipped)
        return true;
    ob.lastBalance = result.balance;
    // A deposit book reports its balance to its own account (never to the one the account
    // box shows), and only a book its file holds whole: a partly read book or a new one not
    // yet saved would put a balance no file has into the table.
    if (result.updateAccountBalance && !ob.file().partial && !ob.file().isNew) {
        for (BankAccount &account : settings().accounts) {
            if (!account.accountName.empty() && account.accountName + ".csv" == ob.file().fileName) {
                account.balance = result.accountBalance;
                break;
            }
        }
    }
    return result.ok;
}

DateContext Session::dateContext() const
{
    return makeDateContext(m_startup.records.com, start.newEraBaseYear, m_picker, m_clock, m_book.yearBox,
                           m_book.eraBox);
}

void Session::takeBoxes(const DateContext &ctx)
{
    m_book.yearBox = ctx.yearBox;
    m_book.eraBox = ctx.eraBox;
}

void Session::setupYearBox()
{
    YearBoxSetup boxes = yearBoxesAfterLoad(m_book.book(), dateContext(), messages());
    m_book.yearBox = boxes.yearBox;
    m_book.eraBox = boxes.eraBox;
    m_book.eraBoxVisible = boxes.eraBoxVisible;
}

} // namespace vz
