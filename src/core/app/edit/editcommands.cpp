// The editing commands of the main window (新規作成, lines, clipboard, undo).
#include "app/edit/editcommands.h"

#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "grid/numtext.h"
#include "ledger/editing.h"
#include "settings/accountrecord.h"

#include <algorithm>

namespace vz {

BookEdit::BookEdit(Session &s, unsigned options)
    : m_session(s), m_options(options), m_edit(s.document(), !(options & ViewOnly))
{
    s.setCarryAmountsRule();
}

void BookEdit::commit()
{
    Session &s = m_session;
    if (m_options & Recalculate)
        s.recalculate();
    if (!m_edit.isOuter()) {
        m_edit.commit();
        return;
    }
    BookDocument &doc = m_edit.document();
    const Book &b = doc.book();
    m_edit.setCursor(std::clamp(doc.currentRow(), 1, std::max(b.maxl(), 1)),
                     std::clamp(doc.currentColumn(), 1, col::Count - 1));
    if (m_options & SelectCursor)
        s.ledgerKeys().selection =
            LedgerSelection{doc.currentRow(), doc.currentColumn(), doc.currentRow(), doc.currentColumn()};
    m_edit.commit();
}

namespace {

CellRange selectionRange(const Session &s)
{
    const LedgerSelection &sel = s.ledgerKeys().selection;
    return CellRange{std::min(sel.top, sel.bottom), std::min(sel.left, sel.right),
                     std::max(sel.top, sel.bottom), std::max(sel.left, sel.right)};
}

void selectCurrentCell(Session &s)
{
    BookDocument &ob = s.document();
    s.ledgerKeys().selection =
        LedgerSelection{ob.currentRow(), ob.currentColumn(), ob.currentRow(), ob.currentColumn()};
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
    const std::string text = selectionText(ob.book(), selection);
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
    const Book &shown = ob.book();
    if (shown.maxl() <= 1)
        return false;
    CellRange selection = selectionRange(s);
    // 行の削除 on the total row does nothing.
    if (how == Removal::Delete && ob.currentRow() >= shown.maxl())
        return false;
    if (touchesCarryRow1(shown, ob.currentRow(), selection)) {
        s.messages().warning(edit_text::kCarryRowDelete);
        return false;
    }
    BookEdit edit(s, BookEdit::Recalculate | BookEdit::SelectCursor);
    Book &b = edit.book();
    copySelection(s, selection);
    // 行の削除: the whole selection went to the clipboard; only the current line goes.
    if (how == Removal::Delete)
        selection = CellRange{ob.currentRow(), 1, ob.currentRow(), col::Count - 1};
    if (selection.wholeLines()) {
        ob.wholeLinesCopied = true;
        removeLines(b, selection.top, selection.bottom);
    } else {
        clearCells(b, selection);
    }
    if (ob.currentRow() >= b.maxl())
        edit.setCursorRow(std::max(1, b.maxl() - 1));
    edit.commit();
    return true;
}

// After a step was undone or redone: the year box and the balances follow the rows.
void showHistoryMove(Session &s)
{
    s.setupYearBox();
    selectCurrentCell(s);
}

// The recalculation that follows an undo or redo.
std::function<void(Book &)> recalculationOf(Session &s)
{
    return [&s](Book &) { s.recalculate(); };
}

// 元に戻す of the データ menu: back through the step that made the view shown.
bool undoViewCommand(Session &s, bool (*isThatView)(BookView))
{
    BookDocument &ob = s.document();
    s.commitEdits();
    bool undone = false;
    while (isThatView(ob.view()) && ob.undo(recalculationOf(s)))
        undone = true;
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
    ob.setCursor(last ? std::max(ob.book().maxl(), 1) : 1, ob.currentColumn());
    selectCurrentCell(s);
    return true;
}

} // namespace

void columnCopyEscape(Session &s)
{
    BookDocument &ob = s.document();
    ob.columnCopy = false;
    ob.columnCopyText = ob.book().cell(ob.currentRow(), ob.currentColumn());
}

bool columnCopyCellEntered(Session &s, int row, int column)
{
    BookDocument &ob = s.document();
    if (!ob.columnCopy || !columnCopyMayWrite(ob.book(), row, column, ob.columnCopyText))
        return false;
    // Column copy writes as typing does: the next edit makes it an undo step.
    if (column != col::Income && column != col::Expense) {
        ob.typeCell(row, column, ob.columnCopyText);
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
    ob.typeCell(row, column, text);
    if (row == 1 && column == col::Income && !text.empty())
        ob.typeCell(1, col::Balance, text);
    s.recalculateFrom(row);
    return true;
}

std::string columnCopyStatusText(Session &s)
{
    return columnCopyStatus(s.document());
}

namespace action {
bool newBook(Session &s)
{
    if (s.document().file().deposit) {
        s.messages().warning(edit_text::kDepositNewBook);
        return false;
    }
    if (!s.offerSave(Def::No))
        return false;
    // The first line is shown for the user to check: the date and the balance carried.
    const std::optional<NewBookStartAnswer> start = s.ui().askNewBookStart(s.newBookStartProposal());
    if (!start)
        return false;
    NewBookStartAnswer chosen = *start;
    if (!isValidDate(chosen.date.year, chosen.date.month, chosen.date.day)) {
        s.messages().warning(new_book_text::kBadDate);
        return false;
    }
    if (chosen.balance.find_first_not_of(" \t") != std::string::npos) {
        const std::optional<Money> balance = readStoredBalance(chosen.balance);
        bool unshown = false;
        if (balance)
            chosen.balance = moneyCellText(s.ledgerRules(), col::Balance, *balance, unshown);
        if (!balance || unshown) {
            s.messages().warning(new_book_text::kBadBalanceBefore + chosen.balance +
                                 new_book_text::kBadBalanceAfter);
            return false;
        }
    } else {
        chosen.balance.clear();
    }
    s.makeNewBook(false, true, &chosen);
    return true;
}
// Typing not yet recorded is the last step: it is undone first.
bool undo(Session &s)
{
    s.commitEdits();
    if (!s.document().undo(recalculationOf(s)))
        return false;
    showHistoryMove(s);
    return true;
}
// New typing since the last undo has dropped what could be redone.
bool redo(Session &s)
{
    s.commitEdits();
    if (!s.document().redo(recalculationOf(s)))
        return false;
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
    // コピー counts as a change: the save question follows it.
    s.document().markModified(ModifiedReason::Copied);
    return true;
}
bool paste(Session &s)
{
    BookDocument &ob = s.document();
    const Book &b = ob.book();
    const bool wholeLines = ob.wholeLinesCopied;
    if (b.maxl() < 1 || (!wholeLines && ob.currentRow() >= b.maxl()))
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
    const PasteResult result = pasteLines(edit.book(), selection, lines, wholeLines);
    if (result.rowLimit)
        s.messages().warning(book_text::kRowLimit);
    edit.commit();
    return result.rowsWritten > 0;
}
bool insertLine(Session &s)
{
    BookDocument &ob = s.document();
    if (!mayGrow(s))
        return false;
    BookEdit edit(s);
    vz::insertLine(edit.book(), ob.currentRow());
    edit.commit();
    return true;
}
bool addLine(Session &s)
{
    if (!mayGrow(s))
        return false;
    BookEdit edit(s);
    vz::addLine(edit.book());
    edit.commit();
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
    vz::insertSubtotal(edit.book(), ob.currentRow());
    edit.commit();
    return true;
}
bool toggleColumnCopy(Session &s)
{
    BookDocument &ob = s.document();
    ob.columnCopy = !ob.columnCopy;
    if (ob.columnCopy)
        ob.columnCopyText = ob.book().cell(ob.currentRow(), ob.currentColumn());
    return true;
}
bool clearColumn(Session &s)
{
    BookDocument &ob = s.document();
    const int column = ob.currentColumn();
    if (column < 1 || column >= col::Count || ob.book().maxl() < 1)
        return false;
    const std::string question = std::string(edit_text::kClearColumnBefore) + columnTitle(ob.book(), column) +
                                 edit_text::kClearColumnAfter;
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    BookEdit edit(s);
    vz::clearColumn(edit.book(), column);
    edit.commit();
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
    if (!s.offerSave(Def::No))
        return false;
    // The book is the file as loaded again (the saved point); undoing this brings the changes
    // back, and with them the unsaved mark.
    BookEdit edit(s, BookEdit::Recalculate | BookEdit::SelectCursor);
    restoreStartState(edit.edit());
    s.document().markSaved();
    edit.commit();
    return true;
}
} // namespace action

} // namespace vz
