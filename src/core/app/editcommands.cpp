// The editing commands of the main window (新規作成, lines, clipboard, undo).
#include "app/editcommands.h"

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
    OpenBook &ob = s.open();
    s.selection = Session::Selection{ob.lno, ob.kno, ob.lno, ob.kno};
}

void shapeChanged(Session &s)
{
    if (s.onBookReplaced)
        s.onBookReplaced();
}

void snapshot(Session &s, int fromRow)
{
    takeSnapshot(s.open(), fromRow, s.bookPath());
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
    if (s.open().deposit) {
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
    OpenBook &ob = s.open();
    if (!mayGrow(s))
        return false;
    if (withSnapshot)
        snapshot(s, ob.lno);
    insertLine(ob.book, ob.lno);
    ob.SaveOn = true;
    shapeChanged(s);
    return true;
}

bool addLineCommand(Session &s)
{
    OpenBook &ob = s.open();
    if (!mayGrow(s))
        return false;
    addLine(ob.book);
    ob.SaveOn = true;
    shapeChanged(s);
    return true;
}

// Puts the selection on the clipboard; whole lines set line1.
void copySelection(Session &s, const CellRange &selection)
{
    OpenBook &ob = s.open();
    ob.line1 = selection.wholeLines();
    s.ui().setClipboardText(selectionText(ob.book, selection));
}

bool copyCommand(Session &s)
{
    copySelection(s, selectionRange(s));
    snapshot(s, 1);
    s.open().SaveOn = true;
    return true;
}

enum class Removal { Delete, Cut, CutWithoutSnapshot };

bool deleteOrCut(Session &s, Removal how)
{
    OpenBook &ob = s.open();
    Book &b = ob.book;
    if (b.maxl() <= 1)
        return false;
    CellRange selection = selectionRange(s);
    // 行の削除 on the total row does nothing.
    if (how == Removal::Delete && ob.lno >= b.maxl())
        return false;
    if (touchesCarryRow1(b, ob.lno, selection)) {
        s.messages().warning(edit_text::kCarryRowDelete);
        return false;
    }
    copySelection(s, selection);
    if (how == Removal::Delete) {
        snapshot(s, std::min(selection.top, ob.lno));
        // The whole selection went to the clipboard; only the current line goes.
        selection = CellRange{ob.lno, 1, ob.lno, col::Count - 1};
    } else if (how == Removal::Cut) {
        snapshot(s, 1);
    }
    if (selection.wholeLines()) {
        ob.line1 = true;
        removeLines(b, selection.top, selection.bottom);
    } else {
        clearCells(b, selection);
    }
    if (ob.lno >= b.maxl())
        ob.lno = std::max(1, b.maxl() - 1);
    ob.useGoukei = bookHasPeriodTotals(b);
    s.recalculate();
    ob.SaveOn = true;
    selectCurrentCell(s);
    shapeChanged(s);
    return true;
}

bool pasteCommand(Session &s)
{
    OpenBook &ob = s.open();
    Book &b = ob.book;
    const bool wholeLines = ob.line1;
    if (b.maxl() < 1 || (!wholeLines && ob.lno >= b.maxl()))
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
    ob.useGoukei = bookHasPeriodTotals(b);
    s.recalculate();
    ob.SaveOn = true;
    shapeChanged(s);
    return result.rowsWritten > 0;
}

bool subtotalCommand(Session &s)
{
    OpenBook &ob = s.open();
    if (!mayGrow(s))
        return false;
    snapshot(s, ob.lno);
    insertSubtotal(ob.book, ob.lno);
    s.recalculate();
    ob.SaveOn = true;
    shapeChanged(s);
    return true;
}

bool toggleColumnCopy(Session &s)
{
    OpenBook &ob = s.open();
    ob.columnCopy = !ob.columnCopy;
    if (ob.columnCopy)
        ob.ColText = ob.book.cell(ob.lno, ob.kno);
    return true;
}

bool clearColumnCommand(Session &s)
{
    OpenBook &ob = s.open();
    const int column = ob.kno;
    if (column < 1 || column >= col::Count || ob.book.maxl() < 1)
        return false;
    const std::string question = std::string(edit_text::kClearColumnBefore) + columnTitle(ob.book, column) +
                                 edit_text::kClearColumnAfter;
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    snapshot(s, 1);
    clearColumn(ob.book, column);
    ob.SaveOn = true;
    shapeChanged(s);
    return true;
}

bool undoCommand(Session &s)
{
    OpenBook &ob = s.open();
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
    ob.SaveOn = true;
    selectCurrentCell(s);
    shapeChanged(s);
    return true;
}

bool startScreenCommand(Session &s)
{
    OpenBook &ob = s.open();
    if (!ob.hasStartState)
        return false;
    if (!s.offerSave(Def::No))
        return false;
    restoreStartState(ob);
    s.recalculate();
    // The book is the file as loaded again.
    ob.SaveOn = false;
    selectCurrentCell(s);
    shapeChanged(s);
    return true;
}

bool jumpTo(Session &s, bool last)
{
    OpenBook &ob = s.open();
    ob.lno = last ? std::max(ob.book.maxl(), 1) : 1;
    selectCurrentCell(s);
    return true;
}

bool snapshotShown(Session &s, bool sortView)
{
    const OpenBook &ob = s.open();
    if (!ob.undo.exists)
        return false;
    if (sortView)
        return ob.view == BookView::SubjectSort || ob.view == BookView::DateSort;
    return isSummaryView(ob.view);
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
    s.defineCommand(Cmd::EditCut,
                    {[&s] { return deleteOrCut(s, Removal::Cut); }, [enabled] { return enabled; }});
    s.defineCommand(Cmd::EditCopy, {[&s] { return copyCommand(s); }, [enabled] { return enabled; }});
}

void columnCopyEscape(Session &s)
{
    OpenBook &ob = s.open();
    ob.columnCopy = false;
    ob.ColText = ob.book.cell(ob.lno, ob.kno);
}

bool columnCopyCellEntered(Session &s, int row, int column)
{
    OpenBook &ob = s.open();
    Book &b = ob.book;
    if (!ob.columnCopy || !columnCopyMayWrite(b, row, column, ob.ColText))
        return false;
    if (column != col::Income && column != col::Expense) {
        b.at(row, column) = ob.ColText;
        ob.SaveOn = true;
        return true;
    }
    // An amount as if typed: zero or not a number empties the cell, a number takes the
    // column's form; row 1's income is also its balance; then the balances from the row on.
    const std::string plain = CommaCut(ob.ColText);
    bool err = false;
    std::string text =
        keepsCommittedAmountText(plain) ? ShowNumGrid(s.ledgerRules(), column, plain, true, err) : "";
    if (err)
        text.clear();
    b.at(row, column) = text;
    if (row == 1 && column == col::Income && !text.empty())
        b.at(1, col::Balance) = text;
    ob.SaveOn = true;
    const int current = ob.lno;
    ob.lno = row;
    s.recalculate(true);
    ob.lno = current;
    return true;
}

std::string columnCopyStatusText(Session &s)
{
    return columnCopyStatus(s.open());
}

void registerEditCommands(Session &s)
{
    s.defineCommand(Cmd::FileNew, {[&s] { return newBook(s); }});
    s.defineCommand(Cmd::InsertLine, {[&s] { return insertLineCommand(s); }});
    s.defineCommand(Cmd::AddLine, {[&s] { return addLineCommand(s); }});
    s.defineCommand(Cmd::DeleteLine, {[&s] { return deleteOrCut(s, Removal::Delete); }});
    setCutCopyEnabled(s, true);
    s.defineCommand(Cmd::EditPaste, {[&s] { return pasteCommand(s); }});
    s.defineCommand(Cmd::InsertSubtotal, {[&s] { return subtotalCommand(s); }});
    s.defineCommand(Cmd::ColumnCopy,
                    {[&s] { return toggleColumnCopy(s); }, {}, [&s] { return s.open().columnCopy; }});
    s.defineCommand(Cmd::ClearColumn, {[&s] { return clearColumnCommand(s); }});
    s.defineCommand(Cmd::EditUndo, {[&s] { return undoCommand(s); }, [&s] { return s.open().undo.exists; }});
    s.defineCommand(Cmd::SortUndo,
                    {[&s] { return undoCommand(s); }, [&s] { return snapshotShown(s, true); }});
    s.defineCommand(Cmd::SummaryUndo,
                    {[&s] { return undoCommand(s); }, [&s] { return snapshotShown(s, false); }});
    s.defineCommand(Cmd::StartScreen,
                    {[&s] { return startScreenCommand(s); }, [&s] { return s.open().hasStartState; }});
    s.defineCommand(Cmd::JumpFirst, {[&s] { return jumpTo(s, false); }});
    s.defineCommand(Cmd::JumpLast, {[&s] { return jumpTo(s, true); }});
}

} // namespace vz
