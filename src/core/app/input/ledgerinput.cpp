#include "app/input/ledgerinput.h"

#include "app/analysis/listcommands.h"
#include "app/edit/editcommands.h"
#include "app/input/movement.h"
#include "app/session/session.h"
#include "app/session/timer.h"
#include "io/encoding.h"
#include "ledger/dates.h"
#include "ledger/editing.h"
#include "ledger/layout.h"

#include <algorithm>

namespace vz {

namespace {
inline constexpr const char *kCarryAmountRefused =
    "現在の設定では入力できません。\r「設定．．．詳細設定．．．画面と印刷．．．前月繰越金額」を自動表示に変更"
    "して下さい。";
}

bool ledgerColumnTakesInputMethod(const ComRecord &com, int col)
{
    return col == col::Description || (col == col::Memo && (com.paperName == "A4" || com.paperName == "A4Y"));
}

LedgerInput::LedgerInput(Session &session, CellEditor &editor)
    : m_session(session), m_keys(session.ledgerKeys()), m_editor(editor)
{
    applySettings();
}

void LedgerInput::applySettings()
{
    m_editor.setSelectsAllOnEntry(m_session.com().selectsCellOnEntry());
}

LedgerInput::Outcome LedgerInput::enterCurrent(EnterCause cause)
{
    BookDocument &doc = m_session.document();
    Outcome out;
    out.handled = true;
    if (doc.book().maxl() < 1)
        return out;
    doc.setCursor(std::clamp(doc.currentRow(), 1, doc.book().maxl()),
                  std::clamp(doc.currentColumn(), 1, col::Count - 1));
    out.moved = true;
    out.row = doc.currentRow();
    out.col = doc.currentColumn();
    out.cause = cause;
    return out;
}

LedgerInput::Outcome LedgerInput::key(Key key)
{
    userActivity(m_session);
    BookDocument &doc = m_session.document();
    switch (key) {
    case Key::ShiftLeft:
    case Key::ShiftRight:
    case Key::ShiftUp:
    case Key::ShiftDown: {
        // The view extends its selection and makes the cell current (clicked() follows).
        Outcome own;
        own.selects = true;
        return own;
    }
    case Key::ShiftHome:
        key = Key::Home;
        break;
    case Key::ShiftEnd:
        key = Key::End;
        break;
    default:
        break;
    }
    switch (key) {
    case Key::Delete:
    case Key::BackSpace:
    case Key::Insert:
        // The cell editor's own keys; a key after a selection ends 切り取り and コピー.
        m_keys.cutCopyEnabled = false;
        m_editor.keyDown(*editKeyOf(key));
        return Outcome{true, false, doc.currentRow(), doc.currentColumn()};
    case Key::Enter:
    case Key::ShiftEnter:
        m_editor.leaveCell(LeaveCause::EnterKey);
        break;
    case Key::Tab:
        m_editor.leaveCell(LeaveCause::TabKey);
        break;
    case Key::Escape:
        break;
    case Key::Home:
    case Key::End:
        // While the cell's text has a caret away from that end, the key moves the caret.
        if (m_editor.keyDown(key == Key::Home ? EditKey::Home : EditKey::End) == KeyResult::Consumed)
            return Outcome{true, false, doc.currentRow(), doc.currentColumn()};
        m_editor.leaveCell(LeaveCause::Mouse);
        break;
    default:
        m_editor.leaveCell(LeaveCause::Mouse);
        break;
    }
    const LedgerKeys::KeyOutcome moved = m_keys.key(key);
    if (moved.handled) {
        doc.setCursor(moved.row, moved.col);
    }
    m_keys.selection =
        LedgerSelection{doc.currentRow(), doc.currentColumn(), doc.currentRow(), doc.currentColumn()};
    m_editor.setStore(m_session.document().cells());
    return enterCurrent(EnterCause::Keyboard);
}

void LedgerInput::type(std::string_view utf8)
{
    userActivity(m_session);
    m_keys.cutCopyEnabled = false;
    m_editor.typeKeys(utf8);
}

bool LedgerInput::commitInputMethod(std::string_view utf8)
{
    userActivity(m_session);
    m_keys.cutCopyEnabled = false;
    return m_editor.inputMethodCommit(utf8);
}

void LedgerInput::preeditInputMethod(std::string_view utf8)
{
    userActivity(m_session);
    m_editor.setPreedit(utf8);
}

LedgerInput::Outcome LedgerInput::clicked(int row, int col)
{
    userActivity(m_session);
    BookDocument &doc = m_session.document();
    m_keys.cutCopyEnabled = true;
    if (!m_keys.cellEntered(row, col)) {
        // The date left behind was refused: back to it.
        m_editor.setStore(m_session.document().cells());
        return enterCurrent(EnterCause::Program);
    }
    m_keys.selection = LedgerSelection{row, col, row, col};
    // Column copy may have written the cell just entered.
    if (doc.columnCopy)
        m_editor.reloadCell();
    return Outcome{true, false, row, col, EnterCause::Mouse};
}

void LedgerInput::selected(const LedgerSelection &selection)
{
    userActivity(m_session);
    m_keys.selection = selection;
    m_keys.cutCopyEnabled = true;
}

void LedgerInput::yearBoxLeft(const std::string &text, bool returnPressed)
{
    BookDocument &doc = m_session.document();
    doc.yearBox = yearBoxOnLeave(text);
    if (returnPressed)
        doc.markModified(ModifiedReason::YearConfirmed);
}

void LedgerInput::eraBoxChosen(const std::string &era)
{
    m_session.document().eraBox = era;
}

void LedgerInput::cellTextChanged(int row, int col)
{
    m_keys.cellEdited(row, col);
    // A date cell the typing rule emptied shows the emptied text.
    if (m_session.book().cell(row, col) != m_editor.editText() && !m_editor.isNumericCell())
        m_editor.reloadCell();
}

void LedgerInput::follow()
{
    m_editor.setStore(m_session.document().cells());
    applySettings();
    m_keys.noteEnteredCell();
}

// The rules.

bool LedgerKeys::addLine()
{
    if (vz::addLine(m_session.document().typingRows()) == GrowResult::RowLimit) {
        m_session.messages().warning(book_text::kRowLimit);
        return false;
    }
    m_session.document().noteTyping();
    return true;
}

void LedgerKeys::leaveAmountCell()
{
    BookDocument &ob = m_session.document();
    Book &b = ob.typingRows();
    if ((ob.currentColumn() != col::Income && ob.currentColumn() != col::Expense) || ob.currentRow() < 1 ||
        ob.currentRow() > b.maxl()) {
        m_amounts.reset();
        return;
    }
    if (!keepsCommittedAmountText(b.at(ob.currentRow(), ob.currentColumn())))
        b.set(ob.currentRow(), ob.currentColumn(), {});
    if (m_amounts.isOn(ob.currentRow(), ob.currentColumn())) {
        m_amounts.leave(b, m_session.recalcContext(true), m_session.com().inputMode(), m_session.messages());
    } else {
        // The remembered cell moved away (rows changed): recompute from here, with the
        // opening balance rule of row 1's income.
        if (ob.currentRow() == 1 && ob.currentColumn() == col::Income &&
            !cellMoney(b.at(1, col::Income)).isZero())
            b.set(1, col::Balance, b.at(1, col::Income));
        m_session.recalculate(true);
    }
    m_amounts.reset();
}

bool LedgerKeys::leaveDateCell()
{
    BookDocument &ob = m_session.document();
    Book &b = ob.typingRows();
    const int row = ob.currentRow();
    if (ob.currentColumn() != col::Date || row < 1 || row >= b.maxl())
        return true;
    // Only a date typed since the cell was entered: moving over dated lines changes nothing.
    if (m_entered.row != row || m_entered.col != col::Date || b.at(row, col::Date) == m_entered.text)
        return true;
    if (b.at(row, col::Date).empty()) {
        b.set(row, col::WesternDate, {});
        return true;
    }
    DateContext ctx = m_session.dateContext();
    const NormalizedDate date = enterDate(b, row, ctx, m_session.messages());
    m_session.takeBoxes(ctx);
    ob.noteTyping();
    m_entered.text = b.at(row, col::Date);
    return date.ok;
}

void LedgerKeys::noteEnteredCell()
{
    const BookDocument &ob = m_session.document();
    m_entered.row = ob.currentRow();
    m_entered.col = ob.currentColumn();
    m_entered.text = ob.currentRow() >= 0 && ob.currentRow() <= ob.book().maxl() && ob.currentColumn() >= 0 &&
                             ob.currentColumn() < col::Count
                         ? ob.book().at(ob.currentRow(), ob.currentColumn())
                         : std::string();
}

void LedgerKeys::commandRan()
{
    noteEnteredCell();
    // A command may have placed the cursor on an amount: the next change is measured from it.
    const BookDocument &ob = m_session.document();
    if ((ob.currentColumn() == col::Income || ob.currentColumn() == col::Expense) && ob.currentRow() >= 1 &&
        ob.currentRow() <= ob.book().maxl() && !m_amounts.isOn(ob.currentRow(), ob.currentColumn()))
        m_amounts.enter(ob.book(), ob.currentRow(), ob.currentColumn());
}

bool LedgerKeys::cellEntered(int row, int col)
{
    BookDocument &ob = m_session.document();
    Book &b = ob.typingRows();
    // Moving off a transfer's created line ends the transfer and deletes the line.
    TransferPosting &transfer = m_session.deposits.transfer;
    if (transfer.active(m_session) && row != transfer.row()) {
        if (!leaveDateCell())
            return false;
        const int target = transfer.leave(m_session, row);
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
    if (m_session.com().carryAmountsTyped() && ob.currentRow() == 1 && ob.currentColumn() == col::Income &&
        !(row == 1 && col == col::Income) && b.maxl() >= 1 && !b.at(1, col::Income).empty()) {
        m_session.messages().warning(kCarryAmountRefused);
        b.set(1, col::Income, {});
        b.set(1, col::Balance, "0");
    }
    // Leaving an income or expense cell by the mouse runs the amount edit (Enter and Tab
    // have run it already).
    if (moving && !m_amountLeft)
        leaveAmountCell();
    m_amountLeft = false;
    // Leaving a cell ends its edit: what changed is one undo step.
    if (row != ob.currentRow() || col != ob.currentColumn())
        m_session.commitEdits();
    ob.setCursor(row, col);
    if (col == col::Income || col == col::Expense)
        m_amounts.enter(b, row, col);
    else
        m_amounts.reset();
    columnCopyCellEntered(m_session, row, col);
    noteEnteredCell();
    return true;
}

void LedgerKeys::openPicker()
{
    if (!m_pickerOpened)
        m_session.picker().setJumpToToday();
    m_pickerOpened = true;
}

bool LedgerKeys::pickDate(const Ymd &date)
{
    m_session.picker().select(julianDayOf(date.year, date.month, date.day));
    if (m_session.picker().pick(m_session.pickerSettings()) != PickStatus::Picked)
        return false;
    return usePickedDate();
}

bool LedgerKeys::usePickedDate()
{
    BookDocument &ob = m_session.document();
    if (m_session.picker().pickedDateText().empty() || ob.currentRow() < 1 ||
        ob.currentRow() >= ob.book().maxl())
        return false;
    DateContext ctx = m_session.dateContext();
    NormalizedDate result =
        enterPickedDate(ob.typingRows(), ob.currentRow(), m_session.picker().pickedDateText(),
                        m_session.picker().pickedWesternCode(), ctx, m_session.messages());
    m_session.picker().clearPickedDate();
    m_session.takeBoxes(ctx);
    ob.noteTyping();
    return result.ok;
}

void LedgerKeys::cellEdited(int row, int col)
{
    BookDocument &ob = m_session.document();
    ob.noteTyping();
    if (col == col::Date && row >= 1 && row <= ob.book().maxl() &&
        !keepsTypedDateText(ob.book().at(row, col)))
        ob.typingRows().set(row, col, {});
}

LedgerKeys::KeyOutcome LedgerKeys::key(LedgerKey key)
{
    BookDocument &ob = m_session.document();
    Book &b = ob.typingRows();
    KeyOutcome out{false, ob.currentRow(), ob.currentColumn()};
    const int row = ob.currentRow(), column = ob.currentColumn();
    const MoveOptions options = moveOptionsFrom(m_session.com());
    // What the key committed is one undo step (the cell editor's own keys commit nothing).
    struct CommitOnReturn {
        Session *session;
        ~CommitOnReturn()
        {
            if (session)
                session->commitEdits();
        }
    } commit{key == LedgerKey::Delete || key == LedgerKey::BackSpace || key == LedgerKey::Insert
                 ? nullptr
                 : &m_session};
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
        if (m_session.deposits.transfer.enter(m_session, row)) {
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
            b.set(row, col::Date, {});
        if (key == LedgerKey::Enter && column == col::Date && row < b.maxl()) {
            if (b.at(row, col::Date).empty()) {
                b.set(row, col::WesternDate, {});
                return moveTo(enterRight(row, column, b.maxl(), options));
            }
            DateContext ctx = m_session.dateContext();
            const NormalizedDate date = enterDate(b, row, ctx, m_session.messages());
            m_session.takeBoxes(ctx);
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
            enterListCode(m_session, row, column);
        // Price × quantity and the opening balance.
        if (quantityFormulaApplies(m_session.com().quantityCalc(), column))
            applyQuantityFormula(b, row, m_session.com().quantityOperator,
                                 m_session.com().quantityResultColumn, m_session.recalcContext(true),
                                 m_session.messages());
        confirmOpeningBalance(b, row, column, m_session.recalcContext(true), m_session.messages());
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
        if (m_session.window.ledgerGrid.columnWidths) {
            const LedgerWidths widths = m_session.window.ledgerGrid.columnWidths();
            while (last > 1 && widths[static_cast<std::size_t>(last)] <= 0)
                --last;
        }
        return moveTo(CellMove{row, last, false});
    }
    case LedgerKey::ShiftTab:
        return moveTo(arrowLeft(row, column, options));
    case LedgerKey::Escape:
        columnCopyEscape(m_session);
        out.handled = true;
        return out;
    case LedgerKey::Delete:
    case LedgerKey::BackSpace:
    case LedgerKey::Insert:
        return out; // the cell editor's keys
    default:
        return out; // the view's own (Shift with the arrows) or no key of the ledger
    }
    return out;
}

} // namespace vz
