// Every command set of the main window, defined once per session.
#include "app/session.h"

namespace vz {

void registerAllCommands(Session &session)
{
    registerWindowCommands(session);
    registerFileCommands(session);
    registerEditCommands(session);
    registerCarryCommands(session);
    registerDateCommands(session);
}

} // namespace vz
