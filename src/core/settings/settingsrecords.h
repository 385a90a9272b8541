// The four settings records of a run, together. The settings files and their messages
// name the records "com", "BookSettings", "brec" and "AccountRecord".
#pragma once

#include "settings/accountrecord.h"
#include "settings/booksettings.h"
#include "settings/comrecord.h"

namespace vz {

struct SettingsRecords {
    ComRecord com;
    BookSlots bookSlots;          // the book types (the "BookSettings" record)
    BankItemRecord depositTitles; // deposit books' column titles (the "brec" record)
    BankAccounts accounts;        // the bank accounts (the "AccountRecord" record)
};

// The records before any file is read.
SettingsRecords defaultSettingsRecords(const MachineDefaults &machine);

} // namespace vz
