/*
 * Folds the window's state into a copy of the system record and writes it, and compares the
 * location fields of two records.
 */
#include "settings/savesettings.h"

#include <algorithm>
#include <utility>

namespace vz {

ComRecord settingsAtSaveOrExit(ComRecord com, const WindowSettingsState &window)
{
    com.firstVisibleRow = window.firstVisibleRow;
    com.settingsVersion = kSettingsVersion;
    com.currentAccountName = window.accountBoxText;
    com.currentDepositKind = window.depositTypeBoxText;
    // The guide shown on this run appears again on the next.
    if (com.startGuideState() == '1')
        com.setStartGuideState('0');
    // When the program exits without saving the book, the month-day setting returns to its value
    // at start, so a change made during this run is dropped.
    if (window.exitWithoutSavingBook)
        com.setMonthDayOnly(window.startMonthDayOnly);
    // A negative left edge is stored as 0, and placesDiffer compares left edges the same way.
    com.windowLeft = window.left < 0 ? 0 : window.left;
    com.windowTop = window.top;
    com.windowWidth = window.width;
    com.windowHeight = window.height;
    return com;
}

bool saveSettingsAtSaveOrExit(SettingsFiles &files, ComRecord &com, const WindowSettingsState &window)
{
    // The caller's record is updated before the write, so it keeps the stamped version even if the
    // write fails.
    com = settingsAtSaveOrExit(std::move(com), window);
    return files.writeCom(com);
}

bool placesDiffer(const ComRecord &a, const ComRecord &b)
{
    return a.cashBookPath != b.cashBookPath || a.cashBookFolder != b.cashBookFolder ||
           a.depositBookPath != b.depositBookPath || a.depositBookFolder != b.depositBookFolder ||
           a.fileHistory != b.fileHistory ||
           // The left edge as written (a negative one is written as 0).
           std::max(a.windowLeft, 0) != std::max(b.windowLeft, 0) || a.windowTop != b.windowTop ||
           a.windowWidth != b.windowWidth || a.windowHeight != b.windowHeight;
}

} // namespace vz
