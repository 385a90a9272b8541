// The Qt key translation of every grid: a key event as the key a grid's input class takes
// (core grid/gridkey.h), found by its name. Keys with Ctrl or Alt are the window's shortcuts;
// typed text is not a key. What a key does, Shift with the arrows included, is the input
// class's to decide.
#pragma once

#include "grid/gridkey.h"
#include "ui/grid/editablegrid.h"

#include <optional>
#include <string>

class QKeyEvent;

namespace vz::ui {

std::optional<GridKey> gridKeyOf(const QKeyEvent &event);
// The characters a key press types (UTF-8); empty for a key that types nothing (F7, a
// shortcut).
std::string typedTextOf(const QKeyEvent &event);

// Hands a key press of a grid window to the grid's input class: a grid key, its outcome
// given to `show`, or the characters it types. False when the key is not the input's: a
// shortcut, or Shift with the arrows, which the grid's view takes to extend its selection.
template <class Input, class Show>
bool passGridKey(const QKeyEvent &event, Input &input, EditableGrid &grid, Show &&show)
{
    const std::optional<GridKey> key = gridKeyOf(event);
    if (!key) {
        const std::string text = typedTextOf(event);
        if (text.empty())
            return false;
        input.type(text);
        return true;
    }
    const auto out = input.key(*key);
    if (out.selects)
        return false;
    show(out);
    if (*key == GridKey::Insert)
        emit grid.insertModeChanged(grid.insertMode());
    return true;
}

} // namespace vz::ui
