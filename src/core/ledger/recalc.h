// Recalculation of a book: running balances, subtotal, period, cumulative and inner carry
// rows, the total row (appended when missing), the per-subject subtotals of the subject
// sort, and the values the main window takes from a run (final balance, totals strip,
// the balance a deposit book reports to its account).
#pragma once

#include "base/money.h"
#include "grid/columnrules.h"
#include "ledger/book.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

class Messages;
struct ComRecord;

namespace recalc_text {
// Shown after the failing row's number.
inline constexpr const char *kRowFailed = " 行目が異常です。計算を中止しました。";
// An inner carry row of a book with period totals finds a line with a balance before the
// period total above it: the first line, CR, then the second with the row number inside.
inline constexpr const char *kNoPeriodTotal =
    "月次計がありません。＜更新．．．月の合計・累計＞を実行下さい。";
inline constexpr const char *kNoPeriodTotalRowBefore = "月次計がある場合は、";
inline constexpr const char *kNoPeriodTotalRowAfter = "行目の西暦符号を確認して下さい。";
// More such rows: "月次計がある場合は、" + count + " 行の西暦符号を確認して下さい。" and the rows.
inline constexpr const char *kNoPeriodTotalRowsAfter = " 行の西暦符号を確認して下さい。";
inline constexpr const char *kNoPeriodTotalRowName = "行目";
} // namespace recalc_text

// What the grid shows: the book itself or a view made from it.
enum class RecalcView {
    None,
    SubjectSort,
    DateSort,
    SummaryBySubject,
    SummaryByDescription,
    SummaryByDate,
    SummaryBySearch,
    AllSubjectTable,
};

// Balances are hidden while the subject sort, the by-subject, by-description or all-subject
// summary is shown, except the all-subject summary with SummaryBalance '1' and the by-subject
// summary with SubjectSummaryBalance '1'.
bool balancesSuppressed(RecalcView view, char summaryBalance, char subjectSummaryBalance);

struct RecalcContext {
    explicit RecalcContext(const ColumnRules &ledgerRules) : rules(ledgerRules) {}
    // Options and rules from the settings; the run kind, view and cursor stay at their defaults.
    static RecalcContext fromSettings(const ComRecord &com, const ColumnRules &ledgerRules);

    // Rules of the ledger grid: amounts are written through formatForColumn of their column.
    const ColumnRules &rules;
    char carryAmountDisplay = '0';
    char monthlyTotalSkipsFirstRow = '0';
    char summaryBalance = '0';
    char subjectSummaryBalance = '0';
    char summaryCarry = '0';

    RecalcView view = RecalcView::None;
    bool grouping = false; // subject sort: insert "KSK" rows per subject
    bool partial = false;  // after editing one amount: balances are rewritten from `currentRow` on
    int currentRow = 1;    // current row
    bool depositBook = false;
    bool hasPeriodTotals = false; // the book has "TGK" rows
    // Grouping: the blank rows the run wants for its subtotals are already in place, at these
    // rows (top first; see subtotalRowsAhead), and the book's last row is its total row.
    const std::vector<int> *blanksPlaced = nullptr;
};

struct RecalcResult {
    bool ok = true;
    bool skipped = false;   // nothing ran (empty book, or a partial run on the last row)
    int failedRow = 0;      // the row of a failure, 0 when none
    Money balance;          // B after the last line: the book's closing balance
    Money totalIncome;      // TI
    Money totalExpense;     // TE
    bool over20Oku = false; // TI, TE or B above 2,000,000,000 yen (the message was shown)
    bool totalRowAppended = false;
    int totalRow = 0;          // the row holding the totals
    int subtotalsInserted = 0; // "KSK" rows inserted by a grouping run
    // Totals strip: columns 10, 11 and 12 of the total row.
    std::array<std::string, 3> totals;
    // Deposit book: the final balance shown before the run (depoSave), whether it changed,
    // and the new one without separators for balance of the book's own account. Only set
    // while the book itself is shown (no sort or summary view).
    std::string oldFinalBalance;
    bool depositBalanceChanged = false;
    bool updateAccountBalance = false;
    std::string accountBalance;
};

// Runs a full, partial or grouping recalculation of the book. Failures (an amount outside
// the money range, an overflow, a subtotal refused at the row limit) are reported through
// messages and stop the run with ok false; rows already computed keep their new values.
RecalcResult recalculate(Book &book, const RecalcContext &ctx, Messages &messages);

// The rows of a book a grouping run is to scan, in their order (index 0 the title row, the
// last the total row): the rows of that order above which the run will want a subtotal row.
// A caller that builds the book in that order can put blank rows there as it goes (a blank
// is a cleared row marked " ") and tell the run so (blanksPlaced: each row plus the blanks
// above it), instead of the run moving every row below the first of them.
std::vector<int> subtotalRowsAhead(const std::vector<const BookRow *> &rows);

// True when the book has a period total row ("TGK"): the hasPeriodTotals flag.
bool bookHasPeriodTotals(const Book &book);

// Cell reading and writing of the scan, quicker than cellMoney and moneyCellText on the
// usual texts and giving exactly their results.
MoneyParse readAmount(std::string_view cellText);
// Writes moneyCellText of the value into the cell unless it already holds that text.
void writeAmount(Book &book, int row, int column, const ColumnRules &rules, Money value);

} // namespace vz
