#include "settings/savesettings.h"

#include <algorithm>
#include <utility>

namespace vz {

ComRecord settingsAtSaveOrExit(ComRecord com, const WindowSettingsState &window)
{
    com.StartRow = window.firstVisibleRow;
    com.settingsVersion = kSettingsVersion;
    com.currentAccountName = window.accountBoxText;
    com.currentDepositKind = window.depositTypeBoxText;
    // The guide shown on this run appears again on the next.
    if (com.startGuideState() == '1')
        com.setStartGuideState('0');
    if (window.exitWithoutSavingBook)
        com.setMonthDayOnly(window.startMonthDayOnly);
    com.mainLeft = window.left < 0 ? 0 : window.left;
    com.mainTop = window.top;
    com.mainWidth = window.width;
    com.mainHeight = window.height;
    return com;
}

bool saveSettingsAtSaveOrExit(SettingsFiles &files, ComRecord &com, const WindowSettingsState &window)
{
    com = settingsAtSaveOrExit(std::move(com), window);
    return files.writeCom(com);
}

bool placesDiffer(const ComRecord &a, const ComRecord &b)
{
    return a.cashBookPath != b.cashBookPath || a.cashBookFolder != b.cashBookFolder ||
           a.depositBookPath != b.depositBookPath || a.depositBookFolder != b.depositBookFolder ||
           a.fileHistory != b.fileHistory ||
           // The left edge as written (a negative one is written as 0).
           std::max(a.mainLeft, 0) != std::max(b.mainLeft, 0) || a.mainTop != b.mainTop ||
           a.mainWidth != b.mainWidth || a.mainHeight != b.mainHeight;
}

} // namespace vz
