// The program's icon and desktop identity: the window icon from the icon files beside the
// program data (share/icons/hicolor, in the build tree as when installed) and the name of
// the menu entry, which Wayland desktops match windows to.
#pragma once

#include <string>

class QIcon;

namespace vz::ui {

// The desktop entry's name without ".desktop", also the icon's name in the icon theme.
inline constexpr const char *kDesktopId = "org.vozirod.daxilo";

// The icon from <programDataFolder>/../icons/hicolor/<size>/apps; the theme's icon of that
// name when those files are missing; a null icon when neither exists.
QIcon programIcon(const std::string &programDataFolder);

// Sets the application's window icon and desktop file name.
void setApplicationIcon(const std::string &programDataFolder);

} // namespace vz::ui
