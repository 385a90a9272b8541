// The rows of the two year-end reports of an association: the settlement report (収支決算書:
// per part and subject the budget, the actual amount as the subject table sums it, the
// difference and a remark; the carry from the previous year, the carry to the next checked
// against the books' balances) and the budget report (収支予算書). Money moved between the
// association's own cash and bank accounts is never income or expense: left out of a combined
// report, shown apart in a report of one book.
#pragma once

#include "base/messages.h"
#include "base/money.h"
#include "ledger/book.h"
#include "lists/budgetfile.h"
#include "lists/summaries.h"

#include <optional>
#include <string>
#include <vector>

namespace vz {

namespace settlement_text {
inline constexpr const char *kSettlementTitle = "収支決算書";
inline constexpr const char *kBudgetTitle = "収支予算書";
inline constexpr const char *kIncomePart = "収入の部";
inline constexpr const char *kExpensePart = "支出の部";
inline constexpr const char *kCarryIn = "前年度繰越金";
inline constexpr const char *kCarryOut = "次年度繰越金";
inline constexpr const char *kIncomeTotal = "収入合計";
inline constexpr const char *kExpenseTotal = "支出合計";
inline constexpr const char *kOthers = "その他";
inline constexpr const char *kNotInList = "科目リストにない科目";
// The row of the lines that have amounts but no subject.
inline constexpr const char *kNoSubject = "科目未入力";
inline constexpr const char *kReserve = "予備費";
inline constexpr const char *kTransfers = "預金との出し入れ（収入・支出に含めません）";
inline constexpr const char *kCashTransfers = "現金との出し入れ（収入・支出に含めません）";
inline constexpr const char *kFromDeposit = "預金からの払戻";
inline constexpr const char *kToDeposit = "預金への預入";
inline constexpr const char *kFromCash = "現金からの預入";
inline constexpr const char *kToCash = "現金への払戻";
// "次年度繰越金 " + amount + "円が" + what + "の残高 " + amount + "円と合いません（差 " + amount + "円）。"
inline constexpr const char *kMismatchBefore = "次年度繰越金 ";
inline constexpr const char *kMismatchMiddle = "円が";
inline constexpr const char *kMismatchBalance = "の残高 ";
inline constexpr const char *kMismatchDifference = "円と合いません（差 ";
inline constexpr const char *kMismatchAfter = "円）。";
inline constexpr const char *kBalanced = "次年度繰越金は残高と一致しています。";
// The budget does not balance: "支出予算合計が収入予算合計を " + amount + "円上回っています。"
inline constexpr const char *kOverBudgetBefore = "支出予算合計が収入予算合計を ";
inline constexpr const char *kOverBudgetAfter = "円上回っています。";
inline constexpr const char *kTooLarge = "金額の合計が大きすぎるため、集計できません。";
// Closing lines.
inline constexpr const char *kDefaultReportText = "上記のとおり報告します。";
inline constexpr const char *kDefaultAuditText = "監査の結果、上記のとおり適正であることを認めます。";
inline constexpr const char *kTreasurer = "会計";
inline constexpr const char *kAuditor = "監事";
inline constexpr const char *kSeal = "印";
inline constexpr const char *kDateBlanks = "　　年　　月　　日";
} // namespace settlement_text

// One row of a report. Amounts absent are blank cells.
struct ReportRow {
    enum class Kind {
        PartHeading, // 収入の部 / 支出の部
        Carry,       // 前年度繰越金 (income part)
        Subject,
        OthersHeading, // その他: budgets of subjects no longer in the list
        Unlisted,
        Reserve,         // 予備費 of a budget whose income exceeds its expense
        PartTotal,       // 収入合計 / 支出合計
        TransferHeading, // money between own accounts, outside the totals
        Transfer,
        CarryOut, // 次年度繰越金
        Note,     // a line of text across the table (a mismatch, an unbalanced budget)
    };
    Kind kind = Kind::Subject;
    BudgetPart part = BudgetPart::Income;
    std::string code;
    std::string name;
    std::optional<Money> budget, actual, difference;
    std::string remark;
};

struct YearReport {
    bool made = false;
    bool settlement = true; // false: the budget report (no actual amounts)
    std::vector<ReportRow> rows;
    Money budgetIncome, budgetExpense, actualIncome, actualExpense, carryOut;
    bool balanced = true; // 次年度繰越金 equals the balances (always true without balances)
};

// What the settlement report is made from.
struct SettlementSource {
    // The lines of the books, the cash book's first (carry and total rows are passed over).
    std::vector<BookRow> rows;
    Money carryIn; // the books' carries from the previous year together
    // The balances 次年度繰越金 must equal together, each with what it is ("現金出納帳").
    struct Balance {
        std::string what;
        Money amount;
    };
    std::vector<Balance> balances;
    // Subjects of money moved between the association's own accounts (the deposit types,
    // the subject of deposit-book lines of transfers).
    std::vector<std::string> ownMoneySubjects;
    bool combined = false;    // transfers are left out entirely
    bool depositBook = false; // a deposit book alone: its transfers are to and from cash
};

// A budget line's remark as a report row of that kind shows it (a subject no longer in the list
// says so), and back: the remark the budget file holds for a row.
std::string shownRemark(ReportRow::Kind kind, const std::string &remark);
std::string storedRemark(const ReportRow &row);

// The carry from the previous year of a book: the amount of row 1 when it is a carry row
// (its balance, else income less expense), else 0.
Money bookCarryIn(const Book &book);
// The final balance of a book: the balance of its total row, else of its last row with one.
Money bookFinalBalance(const Book &book);

// 収支決算書. The actual amounts are the subject table's sums (sumSubjects) of the lines that
// are not carries nor transfers; a coded line whose subject is not in the list stops it with
// the subject table's messages (made false).
YearReport makeSettlementReport(const SettlementSource &source, const std::vector<SubjectEntry> &list,
                                const BudgetFile &budget, Messages &messages);
// 収支予算書 of a budget.
YearReport makeBudgetReport(const BudgetFile &budget, const std::vector<SubjectEntry> &list);

// An amount as the reports show it: separators, no decimals unless it has some, negatives
// with △ ("△1,200").
std::string reportAmountText(Money value);
// The report's rows as text, one line per row: kind, name, budget, actual, difference,
// remark, joined by TAB (empty cells for absent amounts).
std::string reportRowsText(const YearReport &report);

} // namespace vz
