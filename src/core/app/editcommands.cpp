// The editing commands of the main window (新規作成, lines, clipboard, undo).
#include "app/editcommands.h"

#include "app/commandactions.h"
#include "app/session.h"
#include "grid/numtext.h"
#include "ledger/editing.h"

#include <algorithm>

namespace vz {

BookEdit::BookEdit(Session &s, unsigned options)
    : m_session(s), m_options(options), m_outer(s.openBookEdits == 0), m_row(s.document().currentRow),
      m_column(s.document().currentColumn)
{
    ++s.openBookEdits;
    if (m_outer)
        s.commitEdits();
}

BookEdit::~BookEdit()
{
    Session &s = m_session;
    --s.openBookEdits;
    BookDocument &ob = s.document();
    if (m_cancelled) {
        if (m_outer && revertEdit(ob)) {
            ob.currentRow = m_row;
            ob.currentColumn = m_column;
            if (s.onBookReplaced)
                s.onBookReplaced();
        }
        return;
    }
    ob.hasPeriodTotals = bookHasPeriodTotals(ob.book);
    if (m_options & Recalculate)
        s.recalculate();
    if (!m_outer)
        return;
    ob.changed = !(m_options & AsLoaded);
    ob.currentRow = std::clamp(ob.currentRow, 1, std::max(ob.book.maxl(), 1));
    ob.currentColumn = std::clamp(ob.currentColumn, 1, col::Count - 1);
    if (m_options & SelectCursor)
        s.selection = Session::Selection{ob.currentRow, ob.currentColumn, ob.currentRow, ob.currentColumn};
    s.commitEdits(m_row, m_column);
    if (s.onBookReplaced)
        s.onBookReplaced();
}

namespace {

CellRange selectionRange(const Session &s)
{
    const Session::Selection &sel = s.selection;
    return CellRange{std::min(sel.top, sel.bottom), std::min(sel.left, sel.right),
                     std::max(sel.top, sel.bottom), std::max(sel.left, sel.right)};
}

void selectCurrentCell(Session &s)
{
    BookDocument &ob = s.document();
    s.selection = Session::Selection{ob.currentRow, ob.currentColumn, ob.currentRow, ob.currentColumn};
}

// The row limit and an empty book refuse a new line before anything changes.
bool mayGrow(Session &s)
{
    const Book &b = s.book();
    if (b.maxl() < 1)
        return false;
    if (b.maxl() >= kMaxBookRow) {
        s.messages().warning(book_text::kRowLimit);
        return false;
    }
    return true;
}

// Puts the selection on the clipboard; whole lines set line1.
void copySelection(Session &s, const CellRange &selection)
{
    BookDocument &ob = s.document();
    const std::string text = selectionText(ob.book, selection);
    // Only the total row was selected: the clipboard keeps what it held.
    if (text.empty())
        return;
    ob.wholeLinesCopied = selection.wholeLines();
    s.ui().setClipboardText(text);
}

enum class Removal { Delete, Cut };

bool deleteOrCut(Session &s, Removal how)
{
    BookDocument &ob = s.document();
    Book &b = ob.book;
    if (b.maxl() <= 1)
        return false;
    CellRange selection = selectionRange(s);
    // 行の削除 on the total row does nothing.
    if (how == Removal::Delete && ob.currentRow >= b.maxl())
        return false;
    if (touchesCarryRow1(b, ob.currentRow, selection)) {
        s.messages().warning(edit_text::kCarryRowDelete);
        return false;
    }
    BookEdit edit(s, BookEdit::Recalculate | BookEdit::SelectCursor);
    copySelection(s, selection);
    // 行の削除: the whole selection went to the clipboard; only the current line goes.
    if (how == Removal::Delete)
        selection = CellRange{ob.currentRow, 1, ob.currentRow, col::Count - 1};
    if (selection.wholeLines()) {
        ob.wholeLinesCopied = true;
        removeLines(b, selection.top, selection.bottom);
    } else {
        clearCells(b, selection);
    }
    if (ob.currentRow >= b.maxl())
        ob.currentRow = std::max(1, b.maxl() - 1);
    return true;
}

// The file the settings remember before an undo or redo: a step that gives the rows back to
// another file (a view saved under a new name, undone) gives the settings that file too.
struct RememberedFile {
    std::string path;
    bool remembered = false;
    explicit RememberedFile(Session &s) : path(s.document().path), remembered(path == s.bookPath()) {}
    void follow(Session &s) const
    {
        const BookDocument &ob = s.document();
        if (remembered && ob.path != path && !ob.isNew && !ob.path.empty())
            s.bookPath() = ob.path;
    }
};

// After a step was undone or redone: the year box and the balances follow the rows.
void showHistoryMove(Session &s)
{
    BookDocument &ob = s.document();
    s.setupYearBox();
    s.recalculate();
    followEdit(ob);
    ob.changed = true;
    selectCurrentCell(s);
    if (s.onBookReplaced)
        s.onBookReplaced();
}

// 元に戻す of the データ menu: back through the step that made the view shown.
bool undoViewCommand(Session &s, bool (*isThatView)(BookView))
{
    BookDocument &ob = s.document();
    s.commitEdits();
    const RememberedFile file(s);
    bool undone = false;
    while (isThatView(ob.view) && undoEdit(ob))
        undone = true;
    file.follow(s);
    if (undone)
        showHistoryMove(s);
    return undone;
}

bool isSortView(BookView v)
{
    return v == BookView::SubjectSort || v == BookView::DateSort;
}

bool jumpTo(Session &s, bool last)
{
    BookDocument &ob = s.document();
    ob.currentRow = last ? std::max(ob.book.maxl(), 1) : 1;
    selectCurrentCell(s);
    return true;
}

} // namespace

void setCutCopyEnabled(Session &s, bool enabled)
{
    s.cutCopyEnabled = enabled;
}

void columnCopyEscape(Session &s)
{
    BookDocument &ob = s.document();
    ob.columnCopy = false;
    ob.columnCopyText = ob.book.cell(ob.currentRow, ob.currentColumn);
}

bool columnCopyCellEntered(Session &s, int row, int column)
{
    BookDocument &ob = s.document();
    Book &b = ob.book;
    if (!ob.columnCopy || !columnCopyMayWrite(b, row, column, ob.columnCopyText))
        return false;
    if (column != col::Income && column != col::Expense) {
        b.at(row, column) = ob.columnCopyText;
        ob.changed = true;
        return true;
    }
    // An amount as if typed: zero or not a number empties the cell, a number takes the
    // column's form; row 1's income is also its balance; then the balances from the row on.
    const std::string plain = stripSeparators(ob.columnCopyText);
    bool err = false;
    std::string text =
        keepsCommittedAmountText(plain) ? formatForColumn(s.ledgerRules(), column, plain, true, err) : "";
    if (err)
        text.clear();
    b.at(row, column) = text;
    if (row == 1 && column == col::Income && !text.empty())
        b.at(1, col::Balance) = text;
    ob.changed = true;
    const int current = ob.currentRow;
    ob.currentRow = row;
    s.recalculate(true);
    ob.currentRow = current;
    return true;
}

std::string columnCopyStatusText(Session &s)
{
    return columnCopyStatus(s.document());
}

namespace action {
bool newBook(Session &s)
{
    if (s.document().deposit) {
        s.messages().warning(edit_text::kDepositNewBook);
        return false;
    }
    if (!s.offerSave(Def::No))
        return false;
    s.makeNewBook(false);
    return true;
}
// Typing not yet recorded is the last step: it is undone first.
bool undo(Session &s)
{
    s.commitEdits();
    const RememberedFile file(s);
    if (!undoEdit(s.document()))
        return false;
    file.follow(s);
    showHistoryMove(s);
    return true;
}
// New typing since the last undo has dropped what could be redone.
bool redo(Session &s)
{
    s.commitEdits();
    const RememberedFile file(s);
    if (!redoEdit(s.document()))
        return false;
    file.follow(s);
    showHistoryMove(s);
    return true;
}
bool undoSort(Session &s)
{
    return undoViewCommand(s, isSortView);
}
bool undoSummary(Session &s)
{
    return undoViewCommand(s, isSummaryView);
}
bool cut(Session &s)
{
    return deleteOrCut(s, Removal::Cut);
}
bool copy(Session &s)
{
    copySelection(s, selectionRange(s));
    s.document().changed = true;
    return true;
}
bool paste(Session &s)
{
    BookDocument &ob = s.document();
    Book &b = ob.book;
    const bool wholeLines = ob.wholeLinesCopied;
    if (b.maxl() < 1 || (!wholeLines && ob.currentRow >= b.maxl()))
        return false;
    if (b.maxl() >= kMaxBookRow) {
        s.messages().warning(book_text::kRowLimit);
        return false;
    }
    const CellRange selection = selectionRange(s);
    if (wholeLines && selection.left > 1) {
        s.messages().warning(edit_text::kChooseDateCell);
        return false;
    }
    const auto lines = parseClipboardText(s.ui().clipboardText());
    const int top = std::max(selection.top, 1);
    if (lines.empty() || top > (wholeLines ? b.maxl() : b.maxl() - 1))
        return false;
    BookEdit edit(s, BookEdit::Recalculate);
    const PasteResult result = pasteLines(b, selection, lines, wholeLines);
    if (result.rowLimit)
        s.messages().warning(book_text::kRowLimit);
    return result.rowsWritten > 0;
}
bool insertLine(Session &s)
{
    BookDocument &ob = s.document();
    if (!mayGrow(s))
        return false;
    BookEdit edit(s);
    vz::insertLine(ob.book, ob.currentRow);
    return true;
}
bool addLine(Session &s)
{
    BookDocument &ob = s.document();
    if (!mayGrow(s))
        return false;
    BookEdit edit(s);
    vz::addLine(ob.book);
    return true;
}
bool deleteLine(Session &s)
{
    return deleteOrCut(s, Removal::Delete);
}
bool insertSubtotal(Session &s)
{
    BookDocument &ob = s.document();
    if (!mayGrow(s))
        return false;
    BookEdit edit(s, BookEdit::Recalculate);
    vz::insertSubtotal(ob.book, ob.currentRow);
    return true;
}
bool toggleColumnCopy(Session &s)
{
    BookDocument &ob = s.document();
    ob.columnCopy = !ob.columnCopy;
    if (ob.columnCopy)
        ob.columnCopyText = ob.book.cell(ob.currentRow, ob.currentColumn);
    return true;
}
bool clearColumn(Session &s)
{
    BookDocument &ob = s.document();
    const int column = ob.currentColumn;
    if (column < 1 || column >= col::Count || ob.book.maxl() < 1)
        return false;
    const std::string question = std::string(edit_text::kClearColumnBefore) + columnTitle(ob.book, column) +
                                 edit_text::kClearColumnAfter;
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    BookEdit edit(s);
    vz::clearColumn(ob.book, column);
    return true;
}
bool jumpFirst(Session &s)
{
    return jumpTo(s, false);
}
bool jumpLast(Session &s)
{
    return jumpTo(s, true);
}
bool startScreen(Session &s)
{
    BookDocument &ob = s.document();
    if (!s.offerSave(Def::No))
        return false;
    // The book is the file as loaded again; undoing this brings the changes back.
    BookEdit edit(s, BookEdit::Recalculate | BookEdit::SelectCursor | BookEdit::AsLoaded);
    restoreStartState(ob);
    return true;
}
} // namespace action

} // namespace vz
