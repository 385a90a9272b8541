/*
 * Turns grid input of the account editor window into editor moves and commands. Keys, clicks,
 * typing and input-method text arrive here. Pending cell text is finished through the CellEditor
 * before the cursor moves or a command runs, and the window's AccountEditor decides where the
 * cursor ends up. Each move copies the cursor into the window's selection fields, which its cut
 * and copy commands read. Each outcome reports the resulting cursor, whether the window closed and
 * what caused the entry, so the view can follow.
 */
#include "app/deposit/accounteditorinput.h"

#include <algorithm>

namespace vz {

namespace ac = account_col;

AccountEditorInput::AccountEditorInput(AccountEditorWindow &window, CellEditor &cells)
    : m_window(window), m_cells(cells)
{
}

AccountEditorInput::Outcome AccountEditorInput::current(EnterCause cause) const
{
    Outcome out;
    out.closed = m_window.closed;
    // moved is set whenever the window is still open, so the view never enters a cell of a closed
    // window.
    out.moved = !out.closed;
    out.row = m_window.editor().currentRow;
    out.col = m_window.editor().currentColumn;
    out.cause = cause;
    return out;
}

AccountEditorInput::Outcome AccountEditorInput::shown() const
{
    return current(EnterCause::Program);
}

AccountEditorInput::Outcome AccountEditorInput::moveTo(int row, int col, LeaveCause leave)
{
    AccountEditor &e = m_window.editor();
    // Leaving first commits the cell's typed text, so the editor's checks see it before the cursor
    // moves.
    m_cells.leaveCell(leave);
    // The editor's guard may keep the cursor (with its message): the view enters the cell
    // the cursor is in either way.
    e.moveTo(row, col);
    selected(e.currentRow, e.currentColumn, e.currentRow, e.currentColumn);
    return current(EnterCause::Keyboard);
}

AccountEditorInput::Outcome AccountEditorInput::key(GridKey key)
{
    AccountEditor &e = m_window.editor();
    const int row = e.currentRow, col = e.currentColumn;
    const int lastRow = AccountEditor::kRows, lastCol = ac::Mark;
    switch (key) {
    case GridKey::Delete:
    case GridKey::BackSpace:
    case GridKey::Insert:
        m_cells.keyDown(*editKeyOf(key));
        return Outcome{};
    case GridKey::Left:
    case GridKey::Right:
    case GridKey::Home:
    case GridKey::End: {
        // The caret moves inside a text cell; from its ends the key moves along the row.
        if (m_cells.keyDown(*editKeyOf(key)) == KeyResult::Consumed)
            return Outcome{};
        // For example, in column Code, Left gives Code again and nothing happens, while End jumps
        // straight to Mark.
        const int target = key == GridKey::Left    ? std::max(col - 1, int(ac::Code))
                           : key == GridKey::Right ? std::min(col + 1, lastCol)
                           : key == GridKey::Home  ? int(ac::Code)
                                                   : lastCol;
        // At the grid's edge the caret stays where it is.
        if (target == col)
            return Outcome{};
        return moveTo(row, target, LeaveCause::Mouse);
    }
    case GridKey::Up:
    case GridKey::Down:
    case GridKey::PageUp:
    case GridKey::PageDown: {
        // The key also goes to the cell editor, but the move happens whatever the cell editor
        // answers.
        m_cells.keyDown(*editKeyOf(key));
        const int step = key == GridKey::Up       ? -1
                         : key == GridKey::Down   ? 1
                         : key == GridKey::PageUp ? -pageRows
                                                  : pageRows;
        // Rows run from 1 to kRows: PageUp from row 3 with pageRows 10 clamps to row 1.
        const int target = std::clamp(row + step, 1, lastRow);
        if (target == row)
            return Outcome{};
        return moveTo(target, col, LeaveCause::Mouse);
    }
    case GridKey::Tab:
        // Along the row, then on to the next row's code; the last cell stays.
        if (col < lastCol)
            return moveTo(row, col + 1, LeaveCause::TabKey);
        if (row < lastRow)
            return moveTo(row + 1, ac::Code, LeaveCause::TabKey);
        // At the grid's last cell the text is committed, but the cursor stays where it is.
        m_cells.leaveCell(LeaveCause::TabKey);
        return current(EnterCause::Keyboard);
    case GridKey::ShiftTab:
        if (col > ac::Code)
            return moveTo(row, col - 1, LeaveCause::TabKey);
        if (row > 1)
            return moveTo(row - 1, lastCol, LeaveCause::TabKey);
        m_cells.leaveCell(LeaveCause::TabKey);
        return current(EnterCause::Keyboard);
    case GridKey::Enter:
    case GridKey::ShiftEnter:
        // The cell is completed, the K code rule runs and the cursor moves on.
        m_cells.leaveCell(LeaveCause::EnterKey);
        // The editor picks the next cell itself, and the selection then follows wherever it put
        // the cursor.
        e.enter();
        selected(e.currentRow, e.currentColumn, e.currentRow, e.currentColumn);
        return current(EnterCause::Keyboard);
    case GridKey::Escape:
        // This goes through command, so the cell is left first; if the window closes, the outcome
        // reports closed with no move.
        return command("閉じる");
    case GridKey::ShiftLeft:
    case GridKey::ShiftRight:
    case GridKey::ShiftUp:
    case GridKey::ShiftDown:
    case GridKey::ShiftHome:
    case GridKey::ShiftEnd:
        // The view extends the selection itself.
        return Outcome::viewSelects();
    default:
        return Outcome{};
    }
}

bool AccountEditorInput::refused()
{
    AccountEditor &e = m_window.editor();
    return e.refuseTypingInConfirmedName(e.currentRow, e.currentColumn);
}

void AccountEditorInput::type(std::string_view utf8)
{
    if (!refused())
        m_cells.typeKeys(utf8);
}

bool AccountEditorInput::commitInputMethod(std::string_view utf8)
{
    // A refused commit still clears the preedit, so no composing text stays in the cell.
    if (refused()) {
        m_cells.setPreedit({});
        return true; // refused with its message, not with a beep
    }
    return m_cells.inputMethodCommit(utf8);
}

void AccountEditorInput::preeditInputMethod(std::string_view utf8)
{
    m_cells.setPreedit(utf8);
}

AccountEditorInput::Outcome AccountEditorInput::clicked(int row, int col)
{
    AccountEditor &e = m_window.editor();
    // When the editor refuses the click, the outcome reports the unchanged cursor, so the view
    // goes back to the cursor's cell.
    if (!e.moveTo(row, col))
        return current(EnterCause::Program);
    selected(row, col, row, col);
    return Outcome{};
}

void AccountEditorInput::selected(int top, int left, int bottom, int right)
{
    m_window.selectionTop = top;
    m_window.selectionLeft = left;
    m_window.selectionBottom = bottom;
    m_window.selectionRight = right;
}

AccountEditorInput::Outcome AccountEditorInput::command(const std::string &caption)
{
    // The command's own result is not passed on; the outcome only reports where the cursor and the
    // window stand afterwards.
    m_cells.leaveCell(LeaveCause::Mouse);
    m_window.command(caption);
    return current(EnterCause::Program);
}

} // namespace vz
