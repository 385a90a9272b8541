#include "settings/savesettings.h"

namespace vz {

bool saveSettingsAtSaveOrExit(SettingsFiles &files, ComRecord &com, const WindowSettingsState &window)
{
    com.StartRow = window.firstVisibleRow;
    com.gVersion = kSettingsVersion;
    com.useKouzaName = window.accountBoxText;
    com.DepoKind = window.depositTypeBoxText;
    // The guide shown on this run appears again on the next.
    if (com.startGuideState() == '1')
        com.setStartGuideState('0');
    if (window.exitWithoutSavingBook)
        com.setMonthDayOnly(window.startMonthDayOnly);
    com.mainLeft = window.left < 0 ? 0 : window.left;
    com.mainTop = window.top;
    com.mainWidth = window.width;
    com.mainHeight = window.height;
    return files.writeCom(com);
}

} // namespace vz
