// The four settings records of a run, together: `com`, `BookSettings`, `brec` and
// `AccountRecord`.
#pragma once

#include "settings/accountrecord.h"
#include "settings/booksettings.h"
#include "settings/comrecord.h"

namespace vz {

struct SettingsRecords {
    ComRecord com;
    BookSlots BookSettings;
    BankItemRecord brec;
    BankAccounts AccountRecord;
};

// The records before any file is read.
SettingsRecords defaultSettingsRecords(const MachineDefaults &machine);

} // namespace vz
