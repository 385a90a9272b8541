/*
 * Routes the ledger grid's keys, typed and input-method text, clicks, selections and toolbar box
 * edits to the cell editor and the Session's ledger rules. Each entry point first reports user
 * activity. A key then either stays with the editor or makes the editor leave its cell before
 * Session::ledgerKey applies the rules and moves the cursor; a click goes through
 * Session::cellEntered. After a move, the editor is bound to the document's cells again, and
 * enterCurrent clamps the cursor into the book and reports it to the view as an Outcome.
 */
#include "app/ledgerinput.h"

#include "app/editcommands.h"
#include "app/timer.h"
#include "io/encoding.h"
#include "ledger/dates.h"

#include <algorithm>

namespace vz {

bool ledgerColumnTakesInputMethod(const ComRecord &com, int col)
{
    // The memo takes the input method only when the paper name is exactly "A4" or "A4Y"; every
    // other column, and the memo on any other paper, returns false.
    return col == col::Description || (col == col::Memo && (com.paperName == "A4" || com.paperName == "A4Y"));
}

LedgerInput::LedgerInput(Session &session, CellEditor &editor) : m_session(session), m_editor(editor)
{
    applySettings();
}

void LedgerInput::applySettings()
{
    // Select-all on entry is on only when cursorRightEnd() is the character '0'; any other value
    // turns it off.
    m_editor.setSelectsAllOnEntry(m_session.com().cursorRightEnd() == '0');
}

LedgerInput::Outcome LedgerInput::enterCurrent(EnterCause cause)
{
    BookDocument &doc = m_session.document();
    Outcome out;
    out.handled = true;
    // An empty book (maxl() below 1) has no cell to enter, so the outcome is handled but not moved
    // and the view keeps its cell.
    if (doc.book().maxl() < 1)
        return out;
    // Clamping keeps the cursor in rows 1..maxl and columns 1..Count-1; e.g. row 0 with maxl 5
    // becomes row 1, and column Count becomes Count-1.
    doc.setCursor(std::clamp(doc.currentRow(), 1, doc.book().maxl()),
                  std::clamp(doc.currentColumn(), 1, col::Count - 1));
    out.moved = true;
    out.row = doc.currentRow();
    out.col = doc.currentColumn();
    out.cause = cause;
    return out;
}

LedgerInput::Outcome LedgerInput::key(Key key)
{
    userActivity(m_session);
    BookDocument &doc = m_session.document();
    switch (key) {
    case Key::Delete:
    case Key::BackSpace:
    case Key::Insert:
        // The cell editor's own keys; a key after a selection ends 切り取り and コピー.
        setCutCopyEnabled(m_session, false);
        // These keys return without calling Session::ledgerKey, so no date rule, amount edit or
        // undo commit runs for them, and the outcome is not moved.
        m_editor.keyDown(key == Key::Delete      ? EditKey::Delete
                         : key == Key::BackSpace ? EditKey::Backspace
                                                 : EditKey::Insert);
        return Outcome{true, false, doc.currentRow(), doc.currentColumn()};
    case Key::Enter:
    case Key::ShiftEnter:
        // The editor commits the cell first, so ledgerKey's rules see the finished text.
        m_editor.leaveCell(LeaveCause::EnterKey);
        break;
    case Key::Tab:
        m_editor.leaveCell(LeaveCause::TabKey);
        break;
    case Key::Escape:
        // Escape keeps the editor in its cell; ledgerKey then ends column copy.
        break;
    case Key::Home:
    case Key::End:
        // While the cell's text has a caret away from that end, the key moves the caret.
        if (m_editor.keyDown(key == Key::Home ? EditKey::Home : EditKey::End) == KeyResult::Consumed)
            return Outcome{true, false, doc.currentRow(), doc.currentColumn()};
        // Home or End that the editor did not consume, like every other key, leaves the cell with
        // LeaveCause::Mouse.
        m_editor.leaveCell(LeaveCause::Mouse);
        break;
    default:
        m_editor.leaveCell(LeaveCause::Mouse);
        break;
    }
    // When ledgerKey did not handle the key, the cursor stays, but the selection still collapses
    // to the current cell and the cell is entered again.
    const Session::KeyOutcome moved = m_session.ledgerKey(key);
    if (moved.handled) {
        doc.setCursor(moved.row, moved.col);
    }
    m_session.selection =
        Session::Selection{doc.currentRow(), doc.currentColumn(), doc.currentRow(), doc.currentColumn()};
    // The editor is bound again because ledgerKey may have added a line or deleted a transfer's
    // created line.
    m_editor.setStore(m_session.document().cells());
    return enterCurrent(EnterCause::Keyboard);
}

void LedgerInput::type(std::string_view utf8)
{
    userActivity(m_session);
    setCutCopyEnabled(m_session, false);
    m_editor.typeKeys(utf8);
}

bool LedgerInput::commitInputMethod(std::string_view utf8)
{
    userActivity(m_session);
    setCutCopyEnabled(m_session, false);
    return m_editor.inputMethodCommit(utf8);
}

void LedgerInput::preeditInputMethod(std::string_view utf8)
{
    userActivity(m_session);
    // Unlike type and commitInputMethod, preedit leaves cut and copy as they are, because nothing
    // has entered the cell yet.
    m_editor.setPreedit(utf8);
}

LedgerInput::Outcome LedgerInput::clicked(int row, int col)
{
    userActivity(m_session);
    BookDocument &doc = m_session.document();
    // Cut and copy are enabled before cellEntered runs, even when it then refuses the move.
    setCutCopyEnabled(m_session, true);
    // cellEntered also returns false after leaving a transfer's created line, having already
    // placed the cursor; enterCurrent reports that cell as moved.
    if (!m_session.cellEntered(row, col)) {
        // The date left behind was refused: back to it.
        m_editor.setStore(m_session.document().cells());
        return enterCurrent(EnterCause::Program);
    }
    // On success, the outcome is handled but not moved, because the grid has already made the
    // clicked cell current.
    m_session.selection = Session::Selection{row, col, row, col};
    // Column copy may have written the cell just entered.
    if (doc.columnCopy)
        m_editor.reloadCell();
    return Outcome{true, false, row, col, EnterCause::Mouse};
}

void LedgerInput::selected(const Session::Selection &selection)
{
    userActivity(m_session);
    m_session.selection = selection;
    setCutCopyEnabled(m_session, true);
}

void LedgerInput::yearBoxLeft(const std::string &text, bool returnPressed)
{
    BookDocument &doc = m_session.document();
    // The box keeps the text that yearBoxOnLeave returns, whether or not Return was pressed.
    doc.yearBox = yearBoxOnLeave(text);
    if (returnPressed)
        doc.markModified(ModifiedReason::YearConfirmed);
}

void LedgerInput::eraBoxChosen(const std::string &era)
{
    m_session.document().eraBox = era;
}

void LedgerInput::cellTextChanged(int row, int col)
{
    // cellEdited clears a date cell whose text fails keepsTypedDateText, which leaves the book and
    // the editor out of step.
    m_session.cellEdited(row, col);
    // A date cell the typing rule emptied shows the emptied text.
    if (m_session.book().cell(row, col) != m_editor.editText() && !m_editor.isNumericCell())
        m_editor.reloadCell();
}

void LedgerInput::follow()
{
    m_editor.setStore(m_session.document().cells());
    applySettings();
    // The entered cell's text is recorded after the rows were replaced, so a later leave compares
    // against the new text.
    m_session.noteEnteredCell();
}

} // namespace vz
