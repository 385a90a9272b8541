// The one input path of a list editor's grid. Keys, typed text, input-method text, clicks,
// selections and the menu commands reach the grid's cell editor and the list editor here, in
// one order; the window and the script runner only translate their events into these calls
// and then show the outcome (which cell becomes current, how the editor enters it, whether
// the editor closed).
//
// Order of a key: Left, Right, Home and End first move the caret inside a text cell and
// leave the cell only from its ends (the grid's rule). Then the cell editor completes the
// cell it leaves (Enter, Tab, the moves), the list's rules move the current cell (Enter and
// Down append a row at the end, Esc closes with its checks), and the editor enters the new
// cell. Delete, BackSpace and Insert are the cell editor's own; Delete on a selection of more
// than one cell empties the cells.
#pragma once

#include "grid/celleditor.h"
#include "grid/gridkey.h"
#include "grid/gridoutcome.h"
#include "lists/listeditor.h"

#include <optional>
#include <string>
#include <string_view>

namespace vz {

class ListEditorInput {
public:
    // What the view shows after an input: the cell editor enters (row, col) with `cause`.
    using Outcome = GridOutcome;

    // `cells` is the grid's cell editor over `editor`'s cells; it selects a cell's whole text
    // on entry when the editor's setup says so (`CursorRightEnd`).
    ListEditorInput(ListEditor &editor, CellEditor &cells);

    // The editor was shown: its current cell.
    Outcome shown() const;
    // A navigation or editing key of the grid (without Ctrl or Alt).
    Outcome key(GridKey key);
    // Typed characters, one by one, as the keyboard sends them.
    void type(std::string_view utf8);
    // Text committed by the input method, as one piece; false when refused (with a beep).
    bool commitInputMethod(std::string_view utf8);
    // The input method's composition in progress: shown in the cell, not yet in it.
    void preeditInputMethod(std::string_view utf8);
    // A press (or the grid's own move) made (row, col) current; the cell editor has left the
    // old cell and entered this one.
    void clicked(int row, int col);
    // The view's selection; its top-left cell is current.
    void selected(const ListEditor::Selection &selection);
    // A command of the menus, the tool bar or a shortcut.
    Outcome command(ListEditor::Command command);
    // The command of a shortcut ("Ctrl+Z") of the editor's menus; nullopt when none.
    std::optional<ListEditor::Command> commandOfShortcut(std::string_view shortcut) const;
    // The cell editor changed a cell's text: a subject code cut to four characters shows
    // what the list keeps.
    void cellTextChanged(int row, int col, const std::string &text);

private:
    Outcome current(EnterCause cause) const;

    ListEditor &m_editor;
    CellEditor &m_cells;
};

} // namespace vz
