// The keys a grid's input class acts on (navigation and editing keys, without Ctrl or Alt),
// by the names scripts give them. A window's key translation (ui/grid/gridkeys.h) and the
// script runner both turn their keys into these, by name.
//
// A new key: its value here, its row in the name table (gridkey.cpp), and its case in the
// input class of the grid that acts on it. Input classes answer keys they do not know with
// nothing done; the window's translation finds the key by its name (a Qt name that differs
// from the script's name, such as "PgUp", has one row in ui/grid/gridkeys.cpp).
#pragma once

#include "grid/celleditor.h"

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
    // With Shift the arrows, Home and End extend the view's selection in most grids.
    ShiftLeft,
    ShiftRight,
    ShiftUp,
    ShiftDown,
    ShiftHome,
    ShiftEnd,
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
// The key of a key press by its name and Shift: "Shift+" and the name when that is a key of
// its own ("Shift+Down"), else the key itself (Shift+PageUp is PageUp); nullopt when the name
// is no grid key.
std::optional<GridKey> gridKeyPressed(std::string_view name, bool shift);
// The cell editor's own key of a grid key (the arrows, Home, End, the page keys, Delete,
// BackSpace, Insert); nullopt for the others.
std::optional<EditKey> editKeyOf(GridKey key);

} // namespace vz
