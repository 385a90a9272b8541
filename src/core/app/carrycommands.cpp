// Carry-forward and period-total commands of the 更新 menu.
#include "app/session.h"

namespace vz {

void registerCarryCommands(Session &s)
{
    (void)s;
}

} // namespace vz
