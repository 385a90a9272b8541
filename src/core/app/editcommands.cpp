// The editing commands of the main window (新規作成, lines, clipboard, undo).
#include "app/session.h"

namespace vz {

void registerEditCommands(Session &s)
{
    (void)s;
}

} // namespace vz
