/*
 * Routes every grid input to the cell editor and the list editor in a fixed order, then reports
 * which cell the view enters next. key() first offers caret keys to the cell editor. Only when a
 * key leaves the cell does the cell editor complete the old cell before the list editor applies
 * its move rules. command() leaves the cell the same way before running a command. current() reads
 * the position and open state back from the list editor after each step, so that editor alone
 * holds the current cell.
 */
#include "lists/listeditorinput.h"

namespace vz {

ListEditorInput::ListEditorInput(ListEditor &editor, CellEditor &cells) : m_editor(editor), m_cells(cells)
{
    // The entry behaviour is read only here, once, from the setup the editor has when this object
    // is built.
    m_cells.setSelectsAllOnEntry(editor.selectsCellOnEntry());
}

ListEditorInput::Outcome ListEditorInput::current(EnterCause cause) const
{
    Outcome out;
    // A closed editor reports no move, so the view enters no cell; row and col still carry the
    // last position.
    out.closed = !m_editor.isOpen();
    out.moved = !out.closed;
    out.row = m_editor.currentRow();
    out.col = m_editor.currentColumn();
    out.cause = cause;
    return out;
}

ListEditorInput::Outcome ListEditorInput::shown() const
{
    return current(EnterCause::Program);
}

ListEditorInput::Outcome ListEditorInput::key(GridKey key)
{
    using K = ListEditor::Key;
    // Only Enter and Tab name their own leave cause; every other key that moves leaves the cell as
    // a mouse press would.
    LeaveCause leave = LeaveCause::Mouse;
    K move = K::Enter;
    bool caretKey = false;
    switch (key) {
    case GridKey::Delete:
        // A multi-cell selection is emptied as one step and the current cell is re-entered;
        // otherwise Delete edits the cell's text and only marks the list changed.
        if (m_editor.clearSelection())
            return current(EnterCause::Program);
        m_cells.keyDown(EditKey::Delete);
        m_editor.noteDelete();
        return Outcome{};
    case GridKey::BackSpace:
        m_cells.keyDown(EditKey::Backspace);
        m_editor.noteDelete();
        return Outcome{};
    case GridKey::Insert:
        m_cells.keyDown(EditKey::Insert);
        return Outcome{};
    case GridKey::Left:
    case GridKey::Right:
    case GridKey::Home:
    case GridKey::End: {
        // The caret moves inside a text cell; from its ends the key moves in the grid.
        if (m_cells.keyDown(*editKeyOf(key)) == KeyResult::Consumed)
            return Outcome{};
        caretKey = true;
        // Reached only when the cell editor did not consume the key, e.g. Right with the caret
        // already at the text's end, so the key becomes a grid move.
        move = key == GridKey::Left    ? K::Left
               : key == GridKey::Right ? K::Right
               : key == GridKey::Home  ? K::Home
                                       : K::End;
        break;
    }
    case GridKey::Enter:
    case GridKey::ShiftEnter:
        leave = LeaveCause::EnterKey;
        move = K::Enter;
        break;
    case GridKey::Tab:
    case GridKey::ShiftTab:
        leave = LeaveCause::TabKey;
        move = key == GridKey::Tab ? K::Tab : K::ShiftTab;
        break;
    case GridKey::Up:
        move = K::Up;
        break;
    case GridKey::Down:
        move = K::Down;
        break;
    case GridKey::ShiftDown:
        move = K::ShiftDown;
        break;
    case GridKey::PageUp:
        move = K::PageUp;
        break;
    case GridKey::PageDown:
        move = K::PageDown;
        break;
    case GridKey::Escape:
        move = K::Escape;
        break;
    case GridKey::ShiftLeft:
    case GridKey::ShiftRight:
    case GridKey::ShiftUp:
    case GridKey::ShiftHome:
    case GridKey::ShiftEnd:
        // These extend the view's own selection; ShiftDown instead goes through the list's move
        // rules.
        return Outcome::viewSelects();
    default:
        return Outcome{};
    }
    // The position before the move is kept so a caret key that could not move the grid can be told
    // apart.
    const int row = m_editor.currentRow(), col = m_editor.currentColumn();
    // The old cell is completed before the editor moves, so its edit is stored at the row and
    // column where it was made.
    m_cells.leaveCell(leave);
    m_editor.key(move);
    // At the grid's edge these keys leave the caret where it is.
    if (caretKey && m_editor.currentRow() == row && m_editor.currentColumn() == col)
        return Outcome{};
    return current(EnterCause::Keyboard);
}

void ListEditorInput::type(std::string_view utf8)
{
    m_cells.typeKeys(utf8);
}

bool ListEditorInput::commitInputMethod(std::string_view utf8)
{
    return m_cells.inputMethodCommit(utf8);
}

void ListEditorInput::preeditInputMethod(std::string_view utf8)
{
    m_cells.setPreedit(utf8);
}

void ListEditorInput::clicked(int row, int col)
{
    m_editor.cellEntered(row, col);
}

void ListEditorInput::selected(const ListEditor::Selection &selection)
{
    m_editor.setSelection(selection);
}

ListEditorInput::Outcome ListEditorInput::command(ListEditor::Command command)
{
    // Leaving first puts an edit in progress into the rows the command sees, e.g. before Save or
    // Undo.
    m_cells.leaveCell(LeaveCause::Mouse);
    m_editor.run(command);
    return current(EnterCause::Program);
}

std::optional<ListEditor::Command> ListEditorInput::commandOfShortcut(std::string_view shortcut) const
{
    // Items with empty shortcut text are skipped so they never match, and the first matching item
    // across the menus wins.
    for (const ListEditor::Menu &menu : ListEditor::menus(m_editor.kind()))
        for (const ListEditor::MenuItem &item : menu.items)
            if (*item.shortcut && shortcut == item.shortcut)
                return item.command;
    return std::nullopt;
}

void ListEditorInput::cellTextChanged(int row, int col, const std::string &text)
{
    // The cell editor reloads only when the list kept other text than it shows, e.g. a subject
    // code cut to four characters.
    if (m_editor.cell(row, col) != text)
        m_cells.reloadCell();
}

} // namespace vz
