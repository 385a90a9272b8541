// Entry points of the editing commands besides the command table: the scoped edit every
// command of the book ends through, the pop-up menu's insert, and the key layer's hooks
// for column copy and for enabling cut and copy.
#pragma once

#include <string>

namespace vz {

class Session;

// One change of the shown book from its start to its end, so that no command forgets a
// step. Built before a command changes rows: what was typed before becomes its own undo
// step first. Its end runs, in this order: the recalculation (when asked), the changed
// mark, the cursor (kept within the book; the selection on it when asked), one undo step
// for everything the command changed, and the redraw. A command that gives up after
// changing rows calls cancel(): the rows go back as they were and no step is left.
// An edit begun inside another (a command reusing another command) is part of the outer
// one: only its recalculation runs.
class BookEdit {
public:
    enum Options : unsigned {
        Recalculate = 1,  // a full recalculation at the end
        SelectCursor = 2, // the selection becomes the current cell
        AsLoaded = 4,     // the rows are the file's again: not marked changed
    };
    explicit BookEdit(Session &s, unsigned options = 0);
    ~BookEdit();
    BookEdit(const BookEdit &) = delete;
    BookEdit &operator=(const BookEdit &) = delete;

    void cancel() { m_cancelled = true; }

private:
    Session &m_session;
    unsigned m_options;
    bool m_outer;
    bool m_cancelled = false;
    int m_row, m_column; // the cursor when the edit began: undoing it returns there
};

// The key layer tells when 切り取り and コピー are enabled: after a cell was selected (true)
// until a key is pressed (false). They start enabled, the grid having a current cell.
void setCutCopyEnabled(Session &s, bool enabled);

// Escape in the ledger: column copy ends and takes the current cell's text.
void columnCopyEscape(Session &s);
// The cell (row, column) became current: while column copy is on it receives the repeated
// text; in the income and expense columns the amount is read and the book recalculated from
// the row. Returns whether the cell was written.
bool columnCopyCellEntered(Session &s, int row, int column);
// The status text under the grid ("【列の連続複写】" while on, blanks otherwise).
std::string columnCopyStatusText(Session &s);

} // namespace vz
