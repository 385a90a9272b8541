// The ledger grid's keys and cell events: the amount edit, the date rule, the formula,
// and where Enter, Tab and the arrows move the cursor.
#include "app/editcommands.h"
#include "app/movement.h"
#include "app/session.h"
#include "ledger/editing.h"
#include "ledger/layout.h"

namespace vz {

namespace {
inline constexpr const char *kCarryAmountRefused =
    "現在の設定では入力できません。\r「設定．．．詳細設定．．．画面と印刷．．．前月繰越金額」を自動表示に変更して下さい。";
}

int Session::currentPage() const
{
    return pageOfRow(m_book.lno, m_book.PGLINE);
}

bool Session::addLine()
{
    if (vz::addLine(m_book.book) == GrowResult::RowLimit) {
        messages().warning(book_text::kRowLimit);
        return false;
    }
    m_book.SaveOn = true;
    return true;
}

void Session::leaveAmountCell()
{
    OpenBook &ob = m_book;
    Book &b = ob.book;
    if ((ob.kno != col::Income && ob.kno != col::Expense) || ob.lno < 1 || ob.lno > b.maxl()) {
        m_amounts.reset();
        return;
    }
    if (!keepsCommittedAmountText(b.at(ob.lno, ob.kno)))
        b.at(ob.lno, ob.kno).clear();
    if (m_amounts.isOn(ob.lno, ob.kno)) {
        m_amounts.leave(b, recalcContext(true), com().inputMode(), messages());
    } else {
        // The remembered cell moved away (rows changed): recompute from here, with the
        // opening balance rule of row 1's income.
        if (ob.lno == 1 && ob.kno == col::Income && !cellMoney(b.at(1, col::Income)).isZero())
            b.at(1, col::Balance) = b.at(1, col::Income);
        recalculate(true);
    }
    m_amounts.reset();
}

void Session::cellEntered(int row, int col)
{
    OpenBook &ob = m_book;
    Book &b = ob.book;
    // Leaving row 1's income with an amount while carry amounts are not filled in.
    if (com().carryAmountDisplay() == '1' && ob.lno == 1 && ob.kno == col::Income && !(row == 1 && col == col::Income) &&
        b.maxl() >= 1 && !b.at(1, col::Income).empty()) {
        messages().warning(kCarryAmountRefused);
        b.at(1, col::Income).clear();
        b.at(1, col::Balance) = "0";
    }
    // Leaving an income or expense cell by the mouse runs the amount edit (Enter and Tab
    // have run it already).
    if ((row != ob.lno || col != ob.kno) && !m_amountLeft)
        leaveAmountCell();
    m_amountLeft = false;
    ob.lno = row;
    ob.kno = col;
    if (col == col::Income || col == col::Expense)
        m_amounts.enter(b, row, col);
    else
        m_amounts.reset();
    columnCopyCellEntered(*this, row, col);
}

bool Session::pickDate(const Ymd &date)
{
    const ComRecord &c = com();
    PickerEraSettings era{c.dateStyle() != '0', c.jpNengou, c.jpToday, NewEraBaseYear};
    m_picker.select(YmdToJulius(date.year, date.month, date.day));
    if (m_picker.pick(era) != PickStatus::Picked)
        return false;
    return usePickedDate();
}

bool Session::usePickedDate()
{
    OpenBook &ob = m_book;
    if (m_picker.Calymd().empty() || ob.lno < 1 || ob.lno >= ob.book.maxl())
        return false;
    DateContext ctx = dateContext();
    NormalizedDate result = enterPickedDate(ob.book, ob.lno, m_picker.Calymd(), m_picker.CalSeireki(), ctx, messages());
    m_picker.clearCalymd();
    takeBoxes(ctx);
    ob.SaveOn = true;
    return result.ok;
}

void Session::cellEdited(int row, int col)
{
    OpenBook &ob = m_book;
    ob.SaveOn = true;
    if (col == col::Date && row >= 1 && row <= ob.book.maxl() && !keepsTypedDateText(ob.book.at(row, col)))
        ob.book.at(row, col).clear();
}

Session::KeyOutcome Session::ledgerKey(LedgerKey key)
{
    OpenBook &ob = m_book;
    Book &b = ob.book;
    KeyOutcome out{false, ob.lno, ob.kno};
    const int row = ob.lno, column = ob.kno;
    const MoveOptions options = moveOptionsFrom(com());
    auto moveTo = [&](CellMove m) {
        if (m.addLine && !addLine()) {
            m.row = row;
            m.col = column;
        }
        out.handled = true;
        out.row = std::max(1, std::min(m.row, b.maxl()));
        out.col = m.col;
        cellEntered(out.row, out.col);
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
            enterDate(b, row, ctx, messages());
            takeBoxes(ctx);
            ob.SaveOn = true;
        }
        // Price × quantity and the opening balance.
        if (quantityFormulaApplies(com().quantityCalc(), column))
            applyQuantityFormula(b, row, com().multiMark, com().calcOutput, recalcContext(true), messages());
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
        return moveTo(CellMove{std::min(row + ob.PGLINE - 1, b.maxl()), column, false});
    case LedgerKey::PageUp:
        return moveTo(CellMove{std::max(row - (ob.PGLINE - 1), 1), column, false});
    case LedgerKey::Home:
        return moveTo(CellMove{row, 1, false});
    case LedgerKey::End:
        return moveTo(CellMove{row, col::Count - 1, false});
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
