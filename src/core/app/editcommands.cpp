// The editing commands of the main window (新規作成, lines, clipboard, undo).
#include "app/editcommands.h"

#include "app/commandactions.h"
#include "app/session.h"
#include "grid/numtext.h"
#include "ledger/editing.h"

#include <algorithm>

namespace vz {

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

void shapeChanged(Session &s)
{
    if (s.onBookReplaced)
        s.onBookReplaced();
}

void snapshot(Session &s, int fromRow)
{
    takeSnapshot(s.document(), fromRow, s.bookPath());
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

bool insertLineAtCursor(Session &s, bool withSnapshot)
{
    BookDocument &ob = s.document();
    if (!mayGrow(s))
        return false;
    if (withSnapshot)
        snapshot(s, ob.currentRow);
    insertLine(ob.book, ob.currentRow);
    ob.changed = true;
    shapeChanged(s);
    return true;
}

bool addLineCommand(Session &s)
{
    BookDocument &ob = s.document();
    if (!mayGrow(s))
        return false;
    addLine(ob.book);
    ob.changed = true;
    shapeChanged(s);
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

bool copyCommand(Session &s)
{
    copySelection(s, selectionRange(s));
    snapshot(s, 1);
    s.document().changed = true;
    return true;
}

enum class Removal { Delete, Cut, CutWithoutSnapshot };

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
    copySelection(s, selection);
    if (how == Removal::Delete) {
        snapshot(s, std::min(selection.top, ob.currentRow));
        // The whole selection went to the clipboard; only the current line goes.
        selection = CellRange{ob.currentRow, 1, ob.currentRow, col::Count - 1};
    } else if (how == Removal::Cut) {
        snapshot(s, 1);
    }
    if (selection.wholeLines()) {
        ob.wholeLinesCopied = true;
        removeLines(b, selection.top, selection.bottom);
    } else {
        clearCells(b, selection);
    }
    if (ob.currentRow >= b.maxl())
        ob.currentRow = std::max(1, b.maxl() - 1);
    ob.hasPeriodTotals = bookHasPeriodTotals(b);
    s.recalculate();
    ob.changed = true;
    selectCurrentCell(s);
    shapeChanged(s);
    return true;
}

bool pasteCommand(Session &s)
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
    snapshot(s, top);
    const PasteResult result = pasteLines(b, selection, lines, wholeLines);
    if (result.rowLimit)
        s.messages().warning(book_text::kRowLimit);
    ob.hasPeriodTotals = bookHasPeriodTotals(b);
    s.recalculate();
    ob.changed = true;
    shapeChanged(s);
    return result.rowsWritten > 0;
}

bool subtotalCommand(Session &s)
{
    BookDocument &ob = s.document();
    if (!mayGrow(s))
        return false;
    snapshot(s, ob.currentRow);
    insertSubtotal(ob.book, ob.currentRow);
    s.recalculate();
    ob.changed = true;
    shapeChanged(s);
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

bool clearColumnCommand(Session &s)
{
    BookDocument &ob = s.document();
    const int column = ob.currentColumn;
    if (column < 1 || column >= col::Count || ob.book.maxl() < 1)
        return false;
    const std::string question = std::string(edit_text::kClearColumnBefore) + columnTitle(ob.book, column) +
                                 edit_text::kClearColumnAfter;
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    snapshot(s, 1);
    clearColumn(ob.book, column);
    ob.changed = true;
    shapeChanged(s);
    return true;
}

bool undoCommand(Session &s)
{
    BookDocument &ob = s.document();
    const std::string path = ob.undo.path;
    switch (restoreSnapshot(ob)) {
    case UndoResult::NoSnapshot:
        return false;
    case UndoResult::OtherBook:
        s.messages().warning(edit_text::kUndoOtherBook);
        return false;
    case UndoResult::Restored:
        break;
    }
    if (!path.empty()) {
        ob.caption = s.bookName() + "（" + path + "）";
        s.bookPath() = path;
    }
    s.setupYearBox();
    s.recalculate();
    ob.changed = true;
    selectCurrentCell(s);
    shapeChanged(s);
    return true;
}

bool startScreenCommand(Session &s)
{
    BookDocument &ob = s.document();
    if (!s.offerSave(Def::No))
        return false;
    restoreStartState(ob);
    s.recalculate();
    // The book is the file as loaded again.
    ob.changed = false;
    selectCurrentCell(s);
    shapeChanged(s);
    return true;
}

bool jumpTo(Session &s, bool last)
{
    BookDocument &ob = s.document();
    ob.currentRow = last ? std::max(ob.book.maxl(), 1) : 1;
    selectCurrentCell(s);
    return true;
}

} // namespace

bool insertLineFromPopup(Session &s)
{
    return insertLineAtCursor(s, false);
}

bool insertLineCommand(Session &s)
{
    return insertLineAtCursor(s, true);
}

bool cutWithoutSnapshot(Session &s)
{
    return deleteOrCut(s, Removal::CutWithoutSnapshot);
}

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
    const std::string plain = CommaCut(ob.columnCopyText);
    bool err = false;
    std::string text =
        keepsCommittedAmountText(plain) ? ShowNumGrid(s.ledgerRules(), column, plain, true, err) : "";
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
bool newBook(Session &s) { return vz::newBook(s); }
bool undo(Session &s) { return undoCommand(s); }
bool cut(Session &s) { return deleteOrCut(s, Removal::Cut); }
bool copy(Session &s) { return copyCommand(s); }
bool paste(Session &s) { return pasteCommand(s); }
bool insertLine(Session &s) { return insertLineCommand(s); }
bool addLine(Session &s) { return addLineCommand(s); }
bool deleteLine(Session &s) { return deleteOrCut(s, Removal::Delete); }
bool insertSubtotal(Session &s) { return subtotalCommand(s); }
bool toggleColumnCopy(Session &s) { return vz::toggleColumnCopy(s); }
bool clearColumn(Session &s) { return clearColumnCommand(s); }
bool jumpFirst(Session &s) { return jumpTo(s, false); }
bool jumpLast(Session &s) { return jumpTo(s, true); }
bool startScreen(Session &s) { return startScreenCommand(s); }
} // namespace action

} // namespace vz
