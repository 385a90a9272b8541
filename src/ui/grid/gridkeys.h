// The Qt key translation of every grid: a key event as the key a grid's input class takes
// (core grid/gridkey.h), found by its name. Keys with Ctrl or Alt are the window's shortcuts;
// typed text is not a key. What a key does, Shift with the arrows included, is the input
// class's to decide.
#pragma once

#include "grid/gridkey.h"

#include <optional>
#include <string>

class QKeyEvent;

namespace vz::ui {

std::optional<GridKey> gridKeyOf(const QKeyEvent &event);
// The characters a key press types (UTF-8); empty for a key that types nothing (F7, a
// shortcut).
std::string typedTextOf(const QKeyEvent &event);

} // namespace vz::ui
