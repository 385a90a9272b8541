// The keys a grid's input class acts on (navigation and editing keys, without Ctrl or Alt),
// by the names scripts give them. A window's key translation (ui/grid/gridkeys.h) and the
// script runner both turn their keys into these.
#pragma once

#include <optional>
#include <string_view>

namespace vz {

enum class GridKey {
    Enter,
    ShiftEnter,
    Tab,
    ShiftTab,
    Left,
    Right,
    Up,
    Down,
    ShiftDown,
    PageUp,
    PageDown,
    Home,
    End,
    Escape,
    Delete,
    BackSpace,
    Insert
};

// "Enter", "Shift+Tab", "Left", "BackSpace", ...; nullopt for any other name.
std::optional<GridKey> gridKeyNamed(std::string_view name);

} // namespace vz
