// Recalculation and the year box, as the session runs them on the open book.
#include "app/file/bookopen.h"
#include "app/session/session.h"
#include "ledger/recalc.h"

namespace vz {

RecalcContext Session::recalcContext(bool partial) const
{
    return recalcContextOf(m_book, m_startup.records.com, m_rules, partial);
}

bool Session::recalculate(bool partial, bool grouping, bool quiet)
{
    return recalculate(partial, grouping, quiet, 0);
}

// A partial recalculation that starts at row rather than at the cursor's row; the other
// recalculate() overload passes 0, which keeps the current row.
bool Session::recalculateFrom(int row)
{
    return recalculate(true, false, false, row);
}

bool Session::recalculate(bool partial, bool grouping, bool quiet, int fromRow)
{
    RecalcContext ctx = recalcContext(partial);
    if (fromRow > 0)
        ctx.currentRow = fromRow;
    ctx.grouping = grouping;
    // With quiet, the recalculation's messages go to this local object instead of the shown
    // messages. The result is false when recalculation fails, and saveBook then refuses to write.
    QuietMessages quietMessages;
    Messages &shown = quiet ? static_cast<Messages &>(quietMessages) : messages();
    return recalculateDocument(m_book, ctx, settings().accounts, shown);
}

DateContext Session::dateContext() const
{
    return makeDateContext(m_startup.records.com, start.newEraBaseYear, m_picker, m_clock, m_book.yearBox,
                           m_book.eraBox);
}

// Copies a date context's boxes back into the book, the reverse of what dateContext() reads.
void Session::takeBoxes(const DateContext &ctx)
{
    m_book.yearBox = ctx.yearBox;
    m_book.eraBox = ctx.eraBox;
}

void Session::setupYearBox()
{
    setupYearBoxOf(m_book, dateContext(), messages());
}

} // namespace vz
