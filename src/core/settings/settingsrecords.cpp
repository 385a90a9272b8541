#include "settings/settingsrecords.h"

namespace vz {

SettingsRecords defaultSettingsRecords(const MachineDefaults &machine)
{
    SettingsRecords records;
    records.com = defaultComRecord(machine);
    records.BookSettings = defaultBookSettings(machine);
    return records;
}

} // namespace vz
