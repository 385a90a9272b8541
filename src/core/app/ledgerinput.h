// The one input path of the ledger grid. Keys, typed text, clicks, selections and the two
// boxes of the toolbar reach the cell editor and the book's rules here, in one order; the
// window and the script runner only translate their events into these calls and then show
// the outcome (which cell becomes current, and how the editor enters it).
//
// Order of a key: the cell editor completes and commits the cell it leaves (Enter, Tab and
// the moves), then the ledger's rules run (amount edit, date rule, formula), then the cursor
// moves and the editor enters the new cell. A refused date keeps the cursor in its cell.
#pragma once

#include "app/session.h"
#include "grid/celleditor.h"

#include <string>
#include <string_view>

namespace vz {

// Whether the input method is on in ledger column col: in the description, and in the memo
// when the book prints on A4 paper; off in the date, code, amount and other columns.
bool ledgerColumnTakesInputMethod(const ComRecord &com, int col);

class LedgerInput {
public:
    using Key = Session::LedgerKey;

    struct Outcome {
        bool handled = false; // the key was the ledger's; the view does nothing more with it
        bool moved = false;   // the current cell is (row, col) now: the view makes it current
        int row = 1, col = 1;
        EnterCause cause = EnterCause::Keyboard; // how the editor entered it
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
    void selected(const Session::Selection &selection);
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
    CellEditor &m_editor;
};

} // namespace vz
