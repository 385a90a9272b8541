// Carry-forward and period-total commands of the 更新 menu.
#include "app/edit/editcommands.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "ledger/carry.h"

#include <algorithm>

namespace vz {

namespace {

// Warns and returns true when adding newRows would take the book past kMaxBookRow; for example,
// maxl 10 plus 2 new rows is compared as 12.
bool rowLimitReached(Session &s, int newRows)
{
    if (s.book().maxl() + newRows <= kMaxBookRow)
        return false;
    s.messages().warning(book_text::kRowLimit);
    return true;
}

bool carryCommand(Session &s, CarryKind kind)
{
    BookDocument &ob = s.document();
    // An empty book, or one with no room for one more row, is refused before the BookEdit is
    // opened, so nothing changes.
    if (ob.book().maxl() < 1 || rowLimitReached(s, 1))
        return false;
    // The cursor row is clamped into 1..maxl, so a cursor at row 0 inserts at row 1 and one past
    // the end inserts at the last row.
    const int r = std::clamp(ob.currentRow(), 1, ob.book().maxl());
    BookEdit edit(s, BookEdit::Recalculate | BookEdit::SelectCursor);
    insertCarryRow(edit.book(), r, kind, s.dateContext(), s.messages());
    edit.setCursor(r, col::Income);
    edit.commit();
    return true;
}

bool periodTotalsCommand(Session &s, PeriodKind kind)
{
    BookDocument &ob = s.document();
    const Book &b = ob.book();
    if (b.maxl() < 1)
        return false;
    const int r = std::clamp(ob.currentRow(), 1, b.maxl());
    // A date cell holding any non-space character counts as dated, and period totals are refused
    // there.
    if (b.at(r, col::Date).find_first_not_of(' ') != std::string::npos) {
        s.messages().warning(carry_text::kDatedRow);
        return false;
    }
    // Room for two rows is checked here, against one row for a carry line.
    if (rowLimitReached(s, 2))
        return false;
    BookEdit edit(s, BookEdit::Recalculate | BookEdit::SelectCursor);
    insertPeriodTotals(edit.book(), r, kind, s.dateContext(), s.messages());
    edit.setCursorRow(r);
    edit.commit();
    return true;
}

} // namespace

namespace action {
bool carryYear(Session &s)
{
    return carryCommand(s, CarryKind::Year);
}
bool carryMonth(Session &s)
{
    return carryCommand(s, CarryKind::Month);
}
bool carryDay(Session &s)
{
    return carryCommand(s, CarryKind::Day);
}
bool monthTotals(Session &s)
{
    return periodTotalsCommand(s, PeriodKind::Month);
}
bool dayTotals(Session &s)
{
    return periodTotalsCommand(s, PeriodKind::Day);
}
bool nextMonthPage(Session &s)
{
    BookDocument &ob = s.document();
    const ClosingUnit unit = s.com().closingUnit();
    // Only a month or day closing unit allows this command; any other unit gets the annual-closing
    // warning.
    if (unit != ClosingUnit::Month && unit != ClosingUnit::Day) {
        s.messages().warning(carry_text::kAnnualClosing);
        return false;
    }
    const std::optional<NextPagePlan> plan = planNextMonthPage(ob.book(), ob.linesPerPage);
    if (!plan) {
        s.messages().warning(carry_text::kNoDatedLine);
        return false;
    }
    // Every check runs before the BookEdit, so a refused command leaves the book and its undo
    // history untouched.
    if (!nextMonthPageFits(ob.book(), *plan, ob.linesPerPage)) {
        s.messages().warning(book_text::kRowLimit);
        return false;
    }
    BookEdit edit(s, BookEdit::Recalculate | BookEdit::SelectCursor);
    const int cursor =
        buildNextMonthPage(edit.book(), *plan, ob.linesPerPage, unit, s.dateContext(), s.messages());
    // The cursor goes to the row returned by buildNextMonthPage, in the date column.
    edit.setCursor(cursor, col::Date);
    edit.commit();
    return true;
}
} // namespace action

} // namespace vz
