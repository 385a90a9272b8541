// The one input path of the ledger grid and the rules behind it.
//
// LedgerKeys holds the ledger's rules for keys and cells (the amount edit, the date rule, the
// formula, the codes, where Enter, Tab and the arrows move the cursor) and what they keep
// between events: the cell entered last, the selection, the Enter mode. The session holds
// one; commands read its selection and Enter mode.
//
// LedgerInput is the room the window and the script runner talk to: keys, typed text, clicks,
// selections and the two boxes of the toolbar reach the cell editor and the rules here, in one
// order; the window and the script runner only translate their events into these calls and
// then show the outcome (which cell becomes current, and how the editor enters it).
//
// Order of a key: the cell editor completes and commits the cell it leaves (Enter, Tab and
// the moves), then a transfer waiting for its amount is asked (app/transferposting.h), then
// the ledger's rules run (amount edit, date rule, formula), then the cursor moves and the
// editor enters the new cell. A refused date keeps the cursor in its cell.
#pragma once

#include "calendar/julianday.h"
#include "grid/celleditor.h"
#include "grid/gridkey.h"
#include "ledger/amountedit.h"
#include "ledger/book.h"

#include <string>
#include <string_view>

namespace vz {

class Session;
struct ComRecord;

// Whether the input method is on in ledger column col: in the description, and in the memo
// when the book prints on A4 paper; off in the date, code, amount and other columns.
bool ledgerColumnTakesInputMethod(const ComRecord &com, int col);

// Keys of the ledger grid after the cell editor has taken its part (committing the cell on
// Enter and Tab).
using LedgerKey = GridKey;

// How Enter moves in the ledger (F7, F8, F9); not saved.
enum class EnterMode { Right, Down, Stay };

// The selection of the ledger grid, in book rows and columns (top <= bottom).
struct LedgerSelection {
    int top = 1, left = 1, bottom = 1, right = 1;
    bool wholeLines() const { return left <= 1 && right >= col::Count - 1; }
};

class LedgerKeys {
public:
    explicit LedgerKeys(Session &session) : m_session(session) {}
    LedgerKeys(const LedgerKeys &) = delete;
    LedgerKeys &operator=(const LedgerKeys &) = delete;

    struct KeyOutcome {
        bool handled = false; // the key was taken here; the grid does nothing more
        int row = 1, col = 1; // the current cell afterwards
    };
    // A key after the cell editor has taken its part. The outcome says where the cursor goes.
    KeyOutcome key(LedgerKey key);
    // A cell became current (by key, mouse or command): the cell-selection rules. False when
    // the date cell being left was refused: the cursor stays there.
    bool cellEntered(int row, int col);
    // Leaving the current cell: a date typed since it was entered gets the date rule; false
    // when it was refused.
    bool leaveDateCell();
    // Leaving the current income or expense cell: the amount edit and a partial
    // recalculation, once.
    void leaveAmountCell();
    // The current cell counts as entered now, with its text (after commands and loads).
    void noteEnteredCell();
    // The text of a cell was changed by typing (set-edit-text).
    void cellEdited(int row, int col);
    // Adds an empty line before the total row (行の追加); false at the row limit.
    bool addLine();
    // The date picker opens for the current row: its first opening in a run jumps to today.
    void openPicker();
    // The date picker picks a date for the current row's date cell (the script's "pick").
    bool pickDate(const Ymd &date);
    // The date the picker picked (pickedDateText, pickedWesternCode) goes into the current row.
    bool usePickedDate();
    // A command ran: the current cell counts as entered, and an amount cell the command put the
    // cursor on measures the next change from here.
    void commandRan();
    // Another book is shown: no amount edit is pending.
    void bookReplaced() { m_amounts.reset(); }

    LedgerSelection selection;
    EnterMode enterMode = EnterMode::Right;
    // 切り取り and コピー are enabled after a cell was selected until a key is pressed.
    bool cutCopyEnabled = true;

private:
    Session &m_session;
    AmountEditTracker m_amounts;
    bool m_amountLeft = false; // Enter or Tab ran the amount edit of the cell being left
    // The current cell's text when it was entered (a date typed since then is checked on leaving).
    struct EnteredCell {
        int row = -1, col = -1;
        std::string text;
    } m_entered;
    bool m_pickerOpened = false;
};

class LedgerInput {
public:
    using Key = LedgerKey;

    struct Outcome {
        bool handled = false; // the key was the ledger's; the view does nothing more with it
        bool moved = false;   // the current cell is (row, col) now: the view makes it current
        int row = 1, col = 1;
        EnterCause cause = EnterCause::Keyboard; // how the editor entered it
        bool selects = false;                    // the view's own key: it extends the selection
    };

    LedgerInput(Session &session, CellEditor &editor);

    // A navigation or editing key of the ledger (without Ctrl or Alt).
    Outcome key(Key key);
    // Typed characters, one by one, as the keyboard sends them.
    void type(std::string_view utf8);
    // Text committed by the input method, as one piece: an amount is taken whole or not at
    // all (false, with a beep).
    bool commitInputMethod(std::string_view utf8);
    // The input method's composition in progress: shown in the cell, not yet in it.
    void preeditInputMethod(std::string_view utf8);
    // A click made (row, col) current. The grid's editor has left the old cell and entered
    // this one; the ledger's rules for leaving and entering follow. When the cell left held a
    // date that was refused, the outcome moves the cursor back to it.
    Outcome clicked(int row, int col);
    // The view's selection (book rows and columns); its top-left cell is current.
    void selected(const LedgerSelection &selection);
    // The year box was left; Return also marks the book changed and returns to the ledger.
    void yearBoxLeft(const std::string &text, bool returnPressed);
    // An era was chosen in the era box.
    void eraBoxChosen(const std::string &era);
    // The editor changed the current cell's text (its set-edit-text event).
    void cellTextChanged(int row, int col);
    // After a command or a load replaced rows: the editor follows the book again.
    void follow();

    // The editor's settings from the book's settings (select all on entry).
    void applySettings();

private:
    Outcome enterCurrent(EnterCause cause);

    Session &m_session;
    LedgerKeys &m_keys;
    CellEditor &m_editor;
};

} // namespace vz
