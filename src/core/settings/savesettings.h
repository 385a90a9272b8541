// Saving the system settings when the book is saved or the program exits: the window's
// state goes into `com`, then "VoroZer.ini" is written.
#pragma once

#include "settings/comrecord.h"
#include "settings/settingsfiles.h"

#include <string>

namespace vz {

struct WindowSettingsState {
    int firstVisibleRow = 1;                      // the ledger grid's first visible row
    std::string accountBoxText;                   // the bank-account box
    std::string depositTypeBoxText;               // the deposit-type box
    int left = 0, top = 0, width = 0, height = 0; // the normal (restored) geometry, also while maximised
    bool exitWithoutSavingBook = false;
    char startMonthDayOnly = '0'; // `MonthDayOnly` as read at start
};

// Returns whether "VoroZer.ini" was written (its failure is shown by files).
bool saveSettingsAtSaveOrExit(SettingsFiles &files, ComRecord &com, const WindowSettingsState &window);

} // namespace vz
