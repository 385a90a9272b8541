// The one input path of the account editor's grid (預金口座名の作成). Keys, typed text,
// input-method text, clicks, selections and the menu commands reach the grid's cell editor
// and the editor here, in one order; the window and the script runner only translate their
// events into these calls and then show the outcome.
//
// Order of a key: Left, Right, Home and End first move the caret inside a text cell and leave
// the cell only from its ends. Then the cell editor completes the cell it leaves, the editor's
// rules run (Enter: the K code fills the deposit type), and the cursor moves through the
// editor's guard (a name that cannot be a file name, or a rename on, keeps it where it is).
// Tab and Shift+Tab go along the row and on to the next or previous row; Esc closes with the
// closing questions. Shift with the arrows, Home and End is the view's selection.
#pragma once

#include "app/deposit/accounteditorwindow.h"
#include "grid/celleditor.h"
#include "grid/gridkey.h"
#include "grid/gridoutcome.h"

#include <string>
#include <string_view>

namespace vz {

class AccountEditorInput {
public:
    using Outcome = GridOutcome;

    // `cells` is the grid's cell editor over the editor's cells (AccountEditorCells).
    AccountEditorInput(AccountEditorWindow &window, CellEditor &cells);

    // Rows a page key moves (the window sets the rows it shows).
    int pageRows = 20;

    // The editor was shown, or its cells changed behind the view: its current cell.
    Outcome shown() const;
    // A navigation or editing key of the grid (without Ctrl or Alt).
    Outcome key(GridKey key);
    // Typed characters, as the keyboard sends them; a confirmed name refuses them (with its
    // message) before anything reaches the cell.
    void type(std::string_view utf8);
    // Text committed by the input method, as one piece; false when refused.
    bool commitInputMethod(std::string_view utf8);
    // The input method's composition in progress.
    void preeditInputMethod(std::string_view utf8);
    // A press (or the view's own move) made (row, col) current; the cell editor has left the
    // old cell and entered this one. When the editor keeps the cursor, the outcome moves back.
    Outcome clicked(int row, int col);
    // The view's selection (rows and columns, top <= bottom).
    void selected(int top, int left, int bottom, int right);
    // A command of the menus by its caption without "(&X)" (the shortcuts' too).
    Outcome command(const std::string &caption);

private:
    Outcome current(EnterCause cause) const;
    Outcome moveTo(int row, int col, LeaveCause leave);
    bool refused();

    AccountEditorWindow &m_window;
    CellEditor &m_cells;
};

} // namespace vz
