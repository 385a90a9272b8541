// The Qt key translation of the grids: a key event as the key a grid's input class takes
// (core grid/gridkey.h). Keys with Ctrl or Alt are the window's shortcuts; Shift with Left,
// Right, Up, Home and End extends the selection (the grid's own); typed text is not a key.
#pragma once

#include "grid/gridkey.h"

#include <optional>

class QKeyEvent;

namespace vz::ui {

std::optional<GridKey> gridKeyOf(const QKeyEvent &event);

} // namespace vz::ui
