// Recalculation and the year box, as the session runs them on the open book.
#include "app/session.h"
#include "ledger/recalc.h"

namespace vz {

bool Session::recalculate(bool partial, bool grouping)
{
    OpenBook &ob = m_book;
    RecalcContext ctx = RecalcContext::fromSettings(com(), m_rules);
    ctx.view = ob.view;
    ctx.grouping = grouping;
    ctx.partial = partial;
    ctx.lno = ob.lno;
    ctx.depositBook = ob.deposit;
    ctx.useGoukei = ob.useGoukei;
    RecalcResult result = vz::recalculate(ob.book, ctx, messages());
    if (result.skipped)
        return true;
    ob.gZandaka = result.balance;
    totals = result.totals;
    // A deposit book reports its balance to its own account (never to the one the account
    // box shows).
    if (result.updateAccountBalance) {
        for (BankAccount &account : settings().AccountRecord) {
            if (!account.yKouzaName.empty() && account.yKouzaName + ".csv" == ob.SaveName) {
                account.yKouzaZan = result.accountBalance;
                break;
            }
        }
    }
    return result.ok;
}

void Session::setupYearBox() {}

} // namespace vz
