// The ledger grid's keys and cell events: the amount edit, the date rule, the formula,
// and where Enter, Tab and the arrows move the cursor.
#include "app/editcommands.h"
#include "app/listcommands.h"
#include "app/movement.h"
#include "app/session.h"
#include "ledger/editing.h"
#include "ledger/layout.h"

namespace vz {

namespace {
inline constexpr const char *kCarryAmountRefused =
    "現在の設定では入力できません。\r「設定．．．詳細設定．．．画面と印刷．．．前月繰越金額」を自動表示に変更"
    "して下さい。";
}

int Session::currentPage() const
{
    return pageOfRow(m_book.currentRow(), m_book.linesPerPage);
}

bool Session::addLine()
{
    if (vz::addLine(m_book.typingRows()) == GrowResult::RowLimit) {
        messages().warning(book_text::kRowLimit);
        return false;
    }
    m_book.noteTyping();
    return true;
}

void Session::leaveAmountCell()
{
    BookDocument &ob = m_book;
    Book &b = ob.typingRows();
    if ((ob.currentColumn() != col::Income && ob.currentColumn() != col::Expense) || ob.currentRow() < 1 ||
        ob.currentRow() > b.maxl()) {
        m_amounts.reset();
        return;
    }
    if (!keepsCommittedAmountText(b.at(ob.currentRow(), ob.currentColumn())))
        b.at(ob.currentRow(), ob.currentColumn()).clear();
    if (m_amounts.isOn(ob.currentRow(), ob.currentColumn())) {
        m_amounts.leave(b, recalcContext(true), com().inputMode(), messages());
    } else {
        // The remembered cell moved away (rows changed): recompute from here, with the
        // opening balance rule of row 1's income.
        if (ob.currentRow() == 1 && ob.currentColumn() == col::Income &&
            !cellMoney(b.at(1, col::Income)).isZero())
            b.at(1, col::Balance) = b.at(1, col::Income);
        recalculate(true);
    }
    m_amounts.reset();
}

bool Session::leaveDateCell()
{
    BookDocument &ob = m_book;
    Book &b = ob.typingRows();
    const int row = ob.currentRow();
    if (ob.currentColumn() != col::Date || row < 1 || row >= b.maxl())
        return true;
    // Only a date typed since the cell was entered: moving over dated lines changes nothing.
    if (m_entered.row != row || m_entered.col != col::Date || b.at(row, col::Date) == m_entered.text)
        return true;
    if (b.at(row, col::Date).empty()) {
        b.at(row, col::WesternDate).clear();
        return true;
    }
    DateContext ctx = dateContext();
    const NormalizedDate date = enterDate(b, row, ctx, messages());
    takeBoxes(ctx);
    ob.noteTyping();
    m_entered.text = b.at(row, col::Date);
    return date.ok;
}

void Session::noteEnteredCell()
{
    const BookDocument &ob = m_book;
    m_entered.row = ob.currentRow();
    m_entered.col = ob.currentColumn();
    m_entered.text = ob.currentRow() >= 0 && ob.currentRow() <= ob.book().maxl() && ob.currentColumn() >= 0 &&
                             ob.currentColumn() < col::Count
                         ? ob.book().at(ob.currentRow(), ob.currentColumn())
                         : std::string();
}

bool Session::cellEntered(int row, int col)
{
    BookDocument &ob = m_book;
    Book &b = ob.typingRows();
    // Moving off a transfer's created line ends the transfer and deletes the line.
    TransferPosting &transfer = deposits.transfer;
    if (transfer.active(*this) && row != transfer.row()) {
        if (!leaveDateCell())
            return false;
        const int target = transfer.leave(*this, row);
        m_amounts.reset();
        m_amountLeft = false;
        ob.setCursor(std::max(1, std::min(target, b.maxl())), col);
        noteEnteredCell();
        return false;
    }
    const bool moving = row != ob.currentRow() || col != ob.currentColumn();
    // Leaving a date cell by the mouse runs the date rule as Enter does; a refused date keeps
    // the cursor in its cell.
    if (moving && !leaveDateCell())
        return false;
    // Leaving row 1's income with an amount while carry amounts are not filled in.
    if (com().carryAmountDisplay() == '1' && ob.currentRow() == 1 && ob.currentColumn() == col::Income &&
        !(row == 1 && col == col::Income) && b.maxl() >= 1 && !b.at(1, col::Income).empty()) {
        messages().warning(kCarryAmountRefused);
        b.at(1, col::Income).clear();
        b.at(1, col::Balance) = "0";
    }
    // Leaving an income or expense cell by the mouse runs the amount edit (Enter and Tab
    // have run it already).
    if (moving && !m_amountLeft)
        leaveAmountCell();
    m_amountLeft = false;
    // Leaving a cell ends its edit: what changed is one undo step.
    if (row != ob.currentRow() || col != ob.currentColumn())
        commitEdits();
    ob.setCursor(row, col);
    if (col == col::Income || col == col::Expense)
        m_amounts.enter(b, row, col);
    else
        m_amounts.reset();
    columnCopyCellEntered(*this, row, col);
    noteEnteredCell();
    return true;
}

bool Session::pickDate(const Ymd &date)
{
    const ComRecord &c = com();
    PickerEraSettings era{c.dateStyle() != DateStyle::Western, c.currentEraName, c.currentEraStart,
                          newEraBaseYear};
    m_picker.select(julianDayOf(date.year, date.month, date.day));
    if (m_picker.pick(era) != PickStatus::Picked)
        return false;
    return usePickedDate();
}

bool Session::usePickedDate()
{
    BookDocument &ob = m_book;
    if (m_picker.pickedDateText().empty() || ob.currentRow() < 1 || ob.currentRow() >= ob.book().maxl())
        return false;
    DateContext ctx = dateContext();
    NormalizedDate result = enterPickedDate(ob.typingRows(), ob.currentRow(), m_picker.pickedDateText(),
                                            m_picker.pickedWesternCode(), ctx, messages());
    m_picker.clearPickedDate();
    takeBoxes(ctx);
    ob.noteTyping();
    return result.ok;
}

void Session::cellEdited(int row, int col)
{
    BookDocument &ob = m_book;
    ob.noteTyping();
    if (col == col::Date && row >= 1 && row <= ob.book().maxl() &&
        !keepsTypedDateText(ob.book().at(row, col)))
        ob.typingRows().at(row, col).clear();
}

Session::KeyOutcome Session::ledgerKey(LedgerKey key)
{
    BookDocument &ob = m_book;
    Book &b = ob.typingRows();
    KeyOutcome out{false, ob.currentRow(), ob.currentColumn()};
    const int row = ob.currentRow(), column = ob.currentColumn();
    const MoveOptions options = moveOptionsFrom(com());
    // What the key committed is one undo step (the cell editor's own keys commit nothing).
    struct CommitOnReturn {
        Session *session;
        ~CommitOnReturn()
        {
            if (session)
                session->commitEdits();
        }
    } commit{key == LedgerKey::Delete || key == LedgerKey::BackSpace || key == LedgerKey::Insert ? nullptr
                                                                                                 : this};
    // Every way of leaving a date cell runs the date rule (Enter runs it below in any case);
    // a refused date keeps the cursor where it is.
    const bool leaves = key != LedgerKey::Enter && key != LedgerKey::ShiftEnter && key != LedgerKey::Escape &&
                        key != LedgerKey::Delete && key != LedgerKey::BackSpace && key != LedgerKey::Insert;
    if (leaves && !leaveDateCell()) {
        out.handled = true;
        return out;
    }
    auto moveTo = [&](CellMove m) {
        if (m.addLine && !addLine()) {
            m.row = row;
            m.col = column;
        }
        out.handled = true;
        out.row = std::max(1, std::min(m.row, b.maxl()));
        out.col = m.col;
        cellEntered(out.row, out.col);
        // Leaving a transfer's created line deletes it: the rows below moved up.
        out.row = ob.currentRow();
        out.col = ob.currentColumn();
        return out;
    };

    switch (key) {
    case LedgerKey::ShiftEnter:
        out.handled = true;
        return out;
    case LedgerKey::Enter:
    case LedgerKey::Tab: {
        // The amount edit of income and expense, once per key.
        leaveAmountCell();
        m_amountLeft = true;
        // While 預金への預入 or 預金からの払戻 is on, the created line is posted.
        if (deposits.transfer.enter(*this, row)) {
            m_amountLeft = false;
            out.handled = true;
            out.row = std::max(1, std::min(ob.currentRow(), b.maxl()));
            out.col = ob.currentColumn();
            ob.setCursor(out.row, ob.currentColumn());
            noteEnteredCell();
            return out;
        }
        // The date rule: an empty date moves on as Enter-right whatever the mode.
        // The total row takes no date: what was typed there goes.
        if (column == col::Date && row == b.maxl() && b.at(row, col::Mark) == mark::NGK)
            b.at(row, col::Date).clear();
        if (key == LedgerKey::Enter && column == col::Date && row < b.maxl()) {
            if (b.at(row, col::Date).empty()) {
                b.at(row, col::WesternDate).clear();
                return moveTo(enterRight(row, column, b.maxl(), options));
            }
            DateContext ctx = dateContext();
            const NormalizedDate date = enterDate(b, row, ctx, messages());
            takeBoxes(ctx);
            ob.noteTyping();
            noteEnteredCell();
            if (!date.ok) {
                // The date must be typed again here, not in the next column.
                m_amountLeft = false;
                out.handled = true;
                return out;
            }
        }
        // A subject code, a subject's row number or a description code typed since the cell
        // was entered fills the line (moving through lines with Enter never empties a code
        // the list lacks).
        if (key == LedgerKey::Enter &&
            !(m_entered.row == row && m_entered.col == column && b.at(row, column) == m_entered.text))
            enterListCode(*this, row, column);
        // Price × quantity and the opening balance.
        if (quantityFormulaApplies(com().quantityCalc(), column))
            applyQuantityFormula(b, row, com().quantityOperator, com().quantityResultColumn,
                                 recalcContext(true), messages());
        confirmOpeningBalance(b, row, column, recalcContext(true), messages());
        if (key == LedgerKey::Tab)
            return moveTo(enterRight(row, column, b.maxl(), options));
        switch (enterMode) {
        case EnterMode::Right:
            return moveTo(enterRight(row, column, b.maxl(), options));
        case EnterMode::Down:
            return moveTo(enterDown(row, column, b.maxl()));
        case EnterMode::Stay:
            // Staying in an amount cell: the next change is measured from here.
            if (column == col::Income || column == col::Expense)
                m_amounts.enter(b, row, column);
            m_amountLeft = false;
            out.handled = true;
            return out;
        }
        return out;
    }
    case LedgerKey::Right:
        return moveTo(arrowRight(row, column, b.maxl(), options));
    case LedgerKey::Left:
        return moveTo(arrowLeft(row, column, options));
    case LedgerKey::Down:
        if (row == b.maxl() - 1)
            return moveTo(enterDown(row, column, b.maxl()));
        return moveTo(CellMove{std::min(row + 1, b.maxl()), column, false});
    case LedgerKey::ShiftDown:
        return moveTo(CellMove{std::min(row + 1, b.maxl()), column, false});
    case LedgerKey::Up:
        return moveTo(CellMove{std::max(row - 1, 1), column, false});
    case LedgerKey::PageDown:
        return moveTo(CellMove{std::min(row + ob.linesPerPage - 1, b.maxl()), column, false});
    case LedgerKey::PageUp:
        return moveTo(CellMove{std::max(row - (ob.linesPerPage - 1), 1), column, false});
    case LedgerKey::Home:
        return moveTo(CellMove{row, 1, false});
    case LedgerKey::End: {
        // The last column the window shows (all of them without a window).
        int last = col::Count - 1;
        if (ledgerGrid.columnWidths) {
            const LedgerWidths widths = ledgerGrid.columnWidths();
            while (last > 1 && widths[static_cast<std::size_t>(last)] <= 0)
                --last;
        }
        return moveTo(CellMove{row, last, false});
    }
    case LedgerKey::ShiftTab:
        return moveTo(arrowLeft(row, column, options));
    case LedgerKey::Escape:
        columnCopyEscape(*this);
        out.handled = true;
        return out;
    case LedgerKey::Delete:
    case LedgerKey::BackSpace:
    case LedgerKey::Insert:
        return out; // the cell editor's keys
    }
    return out;
}

} // namespace vz
