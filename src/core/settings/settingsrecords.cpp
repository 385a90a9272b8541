/*
 * Start-up records: com and book types from machine defaults, the others default-constructed.
 */
#include "settings/settingsrecords.h"

namespace vz {

SettingsRecords defaultSettingsRecords(const MachineDefaults &machine)
{
    SettingsRecords records;
    records.com = defaultComRecord(machine);
    records.bookSlots = defaultBookSettings(machine);
    return records;
}

} // namespace vz
