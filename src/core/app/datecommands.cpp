// Date commands of the main window (西暦符号を作り直す).
#include "app/session.h"
#include "ledger/dates.h"

namespace vz {

void registerDateCommands(Session &s)
{
    // 西暦符号を作り直す: the selected rows, or the current row to the last row.
    s.defineCommand(Cmd::RebuildCodes, {[&s] {
                        OpenBook &ob = s.open();
                        const Session::Selection &sel = s.selection;
                        const CodeRange range = regenerateRange(sel.top, sel.bottom, ob.lno, ob.book.maxl());
                        if (!regenerateCodes(ob.book, range, s.dateContext(), s.messages()))
                            return false;
                        ob.SaveOn = true;
                        return true;
                    },
                    [&s] { return s.open().book.maxl() >= 1 && s.open().view == BookView::None; }});
}

} // namespace vz
