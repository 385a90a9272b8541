// Date commands of the main window (西暦符号を作り直す).
#include "app/edit/editcommands.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "ledger/dates.h"

namespace vz {

// 西暦符号を作り直す: the selected rows, or the current row to the last row.
bool action::rebuildCodes(Session &s)
{
    BookDocument &ob = s.document();
    const LedgerSelection &sel = s.ledgerKeys().selection;
    const CodeRange range = regenerateRange(sel.top, sel.bottom, ob.currentRow(), ob.book().maxl());
    BookEdit edit(s);
    if (!regenerateCodes(edit.book(), range, s.dateContext(), s.messages()))
        return false;
    edit.commit();
    return true;
}

} // namespace vz
