// Date commands of the main window (西暦符号を作り直す).
#include "app/session.h"

namespace vz {

void registerDateCommands(Session &s)
{
    (void)s;
}

} // namespace vz
