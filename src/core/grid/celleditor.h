// The grid's own in-cell editor as a state machine: it keeps the edit text of the current
// cell, turns keys, typed characters, input-method text, pastes and pointer presses into
// edits by the column's rules, writes the cell and raises the grid's events. Numbers are
// typed from the right like on a calculator and regrouped with separators after every key.
#pragma once

#include "grid/cellstore.h"
#include "grid/columnrules.h"
#include "grid/gridcolumns.h"

#include <functional>
#include <string>
#include <string_view>

namespace vz {

// Program: a window (re)loads the cell; the caret goes to the end of a text.
enum class EnterCause { Keyboard, Mouse, Program };
enum class LeaveCause { EnterKey, TabKey, Mouse };
enum class EditKey {
    Insert,
    Backspace,
    Delete,
    Enter,
    Tab,
    Escape,
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    Up,
    Down
};
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
// Consumed: the editor handled the key. PassOn: the grid's own handling (moving the current
// cell) follows.
enum class KeyResult { Consumed, PassOn };

// Events raised towards the owning window. Unset ones are not raised.
struct EditorEvents {
    // After the editor accepted a character, a point or a sign, and after every removal.
    std::function<void()> onChange;
    // After every change of the cell's text, with the new text.
    std::function<void(int row, int col, const std::string &text)> onCellTextChanged;
    // When a cell is entered.
    std::function<void(int row, int col)> onCellEntered;
    // A refused keystroke.
    std::function<void()> onBeep;
};

class CellEditor {
public:
    CellEditor(CellStore &store, ColumnRules &rules, GridColumns &columns);

    EditorEvents events;
    // Entering a text cell by keyboard keeps the caret's character position (else: the end).
    bool keepsCaretPosition = true;
    // The widest a full text column may become while typing (its text then scrolls inside
    // the cell); none when it returns 0. The ledger keeps its amount columns in view with it.
    std::function<int(int col)> textWidenLimit;

    // A different table (the ledger after a book was loaded); leaves the current cell.
    void setStore(CellStore &store);
    CellStore &store() const { return *m_store; }

    // Entering a cell: loads its text into the editor. A numeric cell's whole text is
    // selected, so the first digit replaces the old amount.
    void enter(int row, int col, EnterCause cause);
    // Leaving by Enter completes 1 or 2 decimals; Enter, Tab and the mouse commit a pending
    // sign or point to the cell.
    void leaveCell(LeaveCause cause);
    // Enters the current cell again (after a window changed the cell directly).
    void reloadCell();
    // Empties the current cell and all edit state; isModified becomes false.
    void clearCell();
    // Forgets the current cell (no cell is current).
    void reset();

    KeyResult keyDown(EditKey key, KeyModifiers mods = {});
    // A typed character; returns false when it was refused (with a beep) or ignored.
    bool typeChar(char32_t ch);
    // Typed text, character by character; stops at the first refused character.
    void typeText(std::string_view utf8);
    // Typed text as the keyboard of a window sends it: ASCII characters one by one, any other
    // character as one input-method commit (a script's typing takes this path).
    void typeKeys(std::string_view utf8);
    // Text committed by the input method, taken whole or not at all. A numeric cell reads it
    // in the ASCII forms (full-width digits, 「，」「、」 separators, 「．」「。」 points, minus
    // signs and dashes) and types it; when one character is refused the cell stays as it was,
    // with one beep. Ends the composition. Returns whether the text was taken.
    bool inputMethodCommit(std::string_view utf8);
    // The input method's composition in progress, shown at the caret but not yet in the cell;
    // entering a cell or a commit ends it.
    void setPreedit(std::string_view utf8) { m_preedit = utf8; }
    const std::string &preedit() const { return m_preedit; }
    // Clipboard text into the cell: a numeric cell takes it only when it is a number it could
    // have been typed as; a text cell inserts its first line at the caret.
    void pasteFromClipboard(std::string_view text);
    // Pointer press and drag in the current cell; x is measured from the start of its text.
    void mousePress(int x);
    void mouseDrag(int x);

    bool selectsAllOnEntry() const { return m_cellAllSelect; }
    // True selects the current cell's whole text; false drops the selection.
    void setSelectsAllOnEntry(bool on);
    bool insertMode() const { return m_insertMode; }
    void setInsertMode(bool insert) { m_insertMode = insert; }

    bool hasCell() const { return m_col >= 0 && m_row >= 0; }
    int col() const { return m_col; }
    int row() const { return m_row; }
    bool isNumericCell() const { return m_numeric; }
    // The whole edit text: textBeforeCaret + textAfterCaret. A numeric cell's number without separators.
    const std::string &editText() const { return m_text; }
    std::string textBeforeCaret() const;
    std::string textAfterCaret() const;
    // The display form of the edit text (separators in grouped numeric columns).
    const std::string &shownText() const { return m_show; }
    // Characters left of the caret.
    int caretIndex() const { return m_caret; }
    bool hasSelection() const { return m_anchor >= 0 && m_anchor != m_caret; }
    // The selected span of the edit text in characters, [selStart, selEnd).
    int selStart() const;
    int selEnd() const;
    std::string selectedText() const;
    // The current cell was changed by the editor since it was entered or cleared.
    bool isModified() const { return m_modified; }
    const std::string &enteredText() const { return m_cellStr; }
    // A sign or point typed but not yet in the cell.
    bool hasPending() const;
    // The caret index nearest to x pixels from the start of the text.
    int caretIndexAt(int x) const;

private:
    std::string cellText() const;
    void writeCell(const std::string &text);
    void raiseChanged();
    void beep();
    void noteModified();
    void loadNumber();
    void selectAll();
    void dropSelection() { m_anchor = -1; }
    void removeSelection();
    void updateShow();
    int textLength() const;
    std::size_t offsetOf(int index) const;
    void widenTo(int width);

    bool insertDigit(char ch);
    bool insertDecimalPoint();
    bool toggleMinus();
    bool clearSelectedNumber();
    void finishSignOrPoint(bool cleared);
    void deleteLastChar();
    void insertText(std::string_view utf8);
    void completeDecimals();
    void commitPending();

    CellStore *m_store;
    ColumnRules &m_rules;
    GridColumns &m_columns;

    int m_col = -1;
    int m_row = -1;
    bool m_numeric = false;
    std::string m_text;
    std::string m_show;
    int m_caret = 0;
    int m_anchor = -1;
    std::string m_cellStr;
    std::string m_preedit;
    bool m_modified = false;
    bool m_insertMode = true;
    bool m_cellAllSelect = true;
    // The cell pressed last (ffCell) and the caret index of the press, for drag selection.
    int m_pressCol = -1;
    int m_pressRow = -1;
    std::string m_pressText;
    int m_pressIndex = -1;
};

} // namespace vz
