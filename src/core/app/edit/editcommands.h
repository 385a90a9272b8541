// Entry points of the editing commands besides the command table: the scoped edit every
// command of the book ends through, the pop-up menu's insert, and the key layer's hooks
// for column copy.
#pragma once

#include "ledger/bookdocument.h"

#include <string>

namespace vz {

class Session;

// The first line of 新規作成, as the user changed it.
namespace new_book_text {
inline constexpr const char *kBadDate = "繰越の年月日が正しくありません。新規作成を中止しました。";
inline constexpr const char *kBadBalanceBefore = "繰越金額「";
inline constexpr const char *kBadBalanceAfter = "」は金額として読めません。新規作成を中止しました。";
} // namespace new_book_text

// One change of the shown book, kept only when committed: the document's edit with what
// the main window adds at its end. commit() runs, in this order: the recalculation (when
// asked), the cursor kept within the book (the selection on it when asked), one undo step for
// everything the command changed, and the listeners (the window redraws). An edit that is not
// committed leaves the book as it was. An edit begun inside another (a command reusing another
// command) is part of the outer one: only its recalculation runs.
class BookEdit {
public:
    enum Options : unsigned {
        Recalculate = 1,  // a full recalculation at the end
        SelectCursor = 2, // the selection becomes the current cell
        ViewOnly = 4,     // a view made from the rows: no unsaved change of its own
    };
    explicit BookEdit(Session &s, unsigned options = 0);
    BookEdit(const BookEdit &) = delete;
    BookEdit &operator=(const BookEdit &) = delete;

    Book &book() { return m_edit.book(); }
    BookDocument &document() { return m_edit.document(); }
    void setCursor(int row, int column) { m_edit.setCursor(row, column); }
    void setCursorRow(int row) { m_edit.setCursor(row, m_edit.document().currentColumn()); }
    void setView(BookView view) { m_edit.setView(view); }
    void alsoModifies() { m_edit.alsoModifies(); }
    void commit();
    BookDocument::Edit &edit() { return m_edit; }

private:
    Session &m_session;
    unsigned m_options;
    BookDocument::Edit m_edit;
};

// Escape in the ledger: column copy ends and takes the current cell's text.
void columnCopyEscape(Session &s);
// The cell (row, column) became current: while column copy is on it receives the repeated
// text; in the income and expense columns the amount is read and the book recalculated from
// the row. Returns whether the cell was written.
bool columnCopyCellEntered(Session &s, int row, int column);
// The status text under the grid ("【列の連続複写】" while on, blanks otherwise).
std::string columnCopyStatusText(Session &s);

} // namespace vz
