// What a grid's view shows after the grid's input class took a key, a click or a command:
// which cell becomes current and how the cell editor enters it, whether the window closed,
// or that the key is the view's own (Shift with the arrows extends the selection).
#pragma once

#include "grid/celleditor.h"

namespace vz {

struct GridOutcome {
    // The current cell is (row, col) now, or the cells were replaced: the view makes it
    // current and enters it.
    bool moved = false;
    bool closed = false;  // the window closed (or is to close): the view goes
    bool selects = false; // the view's own key: it extends the selection
    int row = 1, col = 1;
    EnterCause cause = EnterCause::Keyboard; // how the cell editor enters it

    // The key is the view's own: it extends the selection.
    static GridOutcome viewSelects()
    {
        GridOutcome own;
        own.selects = true;
        return own;
    }
};

} // namespace vz
