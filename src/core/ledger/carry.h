// The closing structure inside a book: carry-forward rows (前年度繰越, 前月繰越, 前日繰越),
// period total and cumulative rows, and the next-month page. These work on the book alone;
// the commands add the undo step, the recalculation and the cursor.
#pragma once

#include "base/messages.h"
#include "ledger/book.h"
#include "ledger/dates.h"
#include "settings/comrecord.h"

#include <optional>
#include <string>

namespace vz {

namespace carry_text {
// Row 1 had no income: its balance was copied there. "１行目の" + title of column 10 +
// " を自動作成しました。" + CR + the reason of the command.
inline constexpr const char *kRow1IncomeBefore = "１行目の";
inline constexpr const char *kRow1IncomeAfter = " を自動作成しました。";
inline constexpr const char *kCarryReason = "これが無いと繰越金額が正しく計算されません。";
inline constexpr const char *kTotalsReason = "これが無いと月次累計が正しく計算されません。";
inline constexpr const char *kDatedRow =
    "現在行では実行できません。\r月末の空白行にカーソルを移動してください。";
inline constexpr const char *kAnnualClosing = "年締では利用できません。";
// 次月の新ページを作成 in a book without any dated line: there is no month to close.
inline constexpr const char *kNoDatedLine = "年月日のある行がないため、次月の新ページを作成できません。";
} // namespace carry_text

enum class CarryKind { Year, Month, Day };
enum class PeriodKind { Month, Day };

// The carry kind and period kind of a closing unit ('1' monthly, '2' daily, else annual).
CarryKind carryKindOf(ClosingUnit closingUnit);
PeriodKind periodKindOf(ClosingUnit closingUnit);

// The first row from r down (above the last row) whose date is not empty; 0 when none.
int firstDatedRowFrom(const Book &book, int r);

// The date and western-date code of a carry row: the first of the month of `foundRow`'s date,
// or of today without one, in the book's form.
struct RowDate {
    std::string text;
    std::string code;
};
RowDate carryRowDate(const Book &book, int foundRow, const DateContext &ctx);

// The first day of the month after the lines above row r: the nearest row above r with a
// western-date code decides (a dated line without a code takes the one its date makes with
// the year box). nullopt when no row above is dated.
std::optional<RowDate> monthAfterLinesAbove(const Book &book, int r, const DateContext &ctx);

// When row 1's income is empty and its balance is not: the balance is copied into the income
// and the user is told, with `reason` as the second line. Returns whether it copied.
bool makeRow1Income(Book &book, const char *reason, Messages &messages);

// Inserts a carry-forward row at r (no limit check, no recalculation): label,
// marker, the first of the month of the dated line below (without one, of the month after the
// lines above; today only in a book without any date) and its code; row 1's income is made
// when missing.
void insertCarryRow(Book &book, int r, CarryKind kind, const DateContext &ctx, Messages &messages);

// The date of period totals at r: the last day of the month of the nearest code at or above r
// (monthly), or the date picker's working date (daily); nullopt when no row has a code.
std::optional<RowDate> periodTotalDate(const Book &book, int r, PeriodKind kind, const DateContext &ctx);

// Inserts the period total ("TGK") at r and the cumulative row ("TRK") at r + 1, both dated by
// periodTotalDate (empty when there is none); row 1's income is made when missing and a date
// was found. No limit check, no recalculation.
void insertPeriodTotals(Book &book, int r, PeriodKind kind, const DateContext &ctx, Messages &messages);

// The rows of a next-month page.
struct NextPagePlan {
    int s = 0; // the row after the last dated row: the new page's lines go here
    int c = 0; // the first page end after s; the carry row goes to c + 1
};
// s and c for the book, or nullopt when no row has a date or no page end lies within the row
// limit.
std::optional<NextPagePlan> planNextMonthPage(const Book &book, int linesPerPage);
// Whether the page fits within the row limit: maxl + linesPerPage + 3 rows and its page end.
bool nextMonthPageFits(const Book &book, const NextPagePlan &plan, int linesPerPage);
// Builds the page: linesPerPage empty lines at s, the period totals at s unless the row above is
// already a total, a carry row at c + 1 dated the first of the month after the lines above s.
// Returns the row the cursor goes to (c + 2).
int buildNextMonthPage(Book &book, const NextPagePlan &plan, int linesPerPage, ClosingUnit closingUnit,
                       const DateContext &ctx, Messages &messages);

} // namespace vz
