// The figures of the year's charts: income and expense month by month with the balance at
// each month's end, income and expense by subject with their shares, and the balance of each
// book day by day. They come from the book's own sums: the months from the period totals a
// recalculation writes, the subjects from the subject table, the days from the running
// balance, each run on a copy so the book itself never changes.
#pragma once

#include "base/messages.h"
#include "base/money.h"
#include "grid/columnrules.h"
#include "ledger/book.h"
#include "ledger/dates.h"
#include "ledger/fiscalyear.h"
#include "lists/summaries.h"

#include <string>
#include <vector>

namespace vz {

namespace chart_text {
// The bar of the subjects under the fold limit.
inline constexpr const char *kOther = "その他";
// The line of the cash book among the deposit books of a combined chart.
inline constexpr const char *kCashBook = "現金";
} // namespace chart_text

enum class ChartKind { Months, Subjects, Balance };

// One book of a chart: its name in the legend and its rows as read or shown (the total row
// may be there or not).
struct ChartBook {
    std::string name;
    Book book;
};

struct ChartInput {
    // The shown book first; in a combined chart the deposit books follow.
    std::vector<ChartBook> books;
    std::vector<SubjectEntry> subjects; // the subject list in its picker's order
    const ColumnRules *rules = nullptr; // the ledger's rules
    DateContext dates;
    int fiscalStartMonth = kDefaultFiscalStartMonth; // for a book without a dated first row
};

struct ChartMonth {
    int year = 0;
    int month = 0;
    Money income, expense;
    Money balance; // at the month's end
    bool hasLines = false;
};

// A bar of the subject chart; `folded` counts the subjects of その他 (0 for a subject).
struct ChartShare {
    std::string name;
    Money amount;
    int permille = 0; // share of the total in tenths of a percent, rounded
    int folded = 0;
};

struct ChartDay {
    Ymd day;
    Money balance; // after the day's last line
};

struct ChartBalanceLine {
    std::string name;
    Money opening;
    std::vector<ChartDay> days;
};

struct ChartData {
    bool made = false;
    FiscalWindow window;
    Money opening; // of all books together
    // Every month of the fiscal year (and any later month a line falls in), in order.
    std::vector<ChartMonth> months;
    // Largest first; shares under the fold limit go into one その他 bar at the end.
    std::vector<ChartShare> income, expense;
    Money incomeTotal, expenseTotal;
    std::vector<ChartBalanceLine> balances;
};

// Shares below this (in tenths of a percent) are folded into その他 when two or more are.
inline constexpr int kFoldPermille = 20;

// The figures of one chart. A failed run (an amount out of range, a subject missing from the
// list) is told through messages and gives made == false.
ChartData makeChartData(const ChartInput &input, ChartKind kind, Messages &messages);

// Sorted, shared and folded: the bars of one side of the subject chart.
std::vector<ChartShare> subjectShares(std::vector<ChartShare> amounts, Money &total);

// The figures as text, one bar or point a line, for scripts and tests.
std::string chartDataText(const ChartData &data, ChartKind kind);

// "months", "subjects", "balance" and back; nullopt for another word.
std::optional<ChartKind> chartKindOf(std::string_view word);
const char *chartKindWord(ChartKind kind);

} // namespace vz
