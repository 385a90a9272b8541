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
    bool startMonthDayOnly = false; // `MonthDayOnly` as read at start
};

// com as saved at a book save or at exit: the window's state taken in.
ComRecord settingsAtSaveOrExit(ComRecord com, const WindowSettingsState &window);
// Returns whether "VoroZer.ini" was written (its failure is shown by files).
bool saveSettingsAtSaveOrExit(SettingsFiles &files, ComRecord &com, const WindowSettingsState &window);

// Whether the settings that say where the user was differ: the last cash and deposit books
// and their folders, the file history and the window's bounds.
bool placesDiffer(const ComRecord &a, const ComRecord &b);

} // namespace vz
