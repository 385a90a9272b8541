// The charts of the shown book through the session: the figures of the annual sample equal
// the subject table and the monthly totals the program itself makes, and a combined chart
// stops with the combined summaries' messages when a deposit book cannot be read whole.
#include "app/analysis/analysiscommands.h"
#include "app/analysis/chartcommands.h"
#include "app/file/filetext.h"
#include "app/session/session.h"
#include "ledger/recalc.h"
#include "lists/booksorts.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace vz;

namespace {

// Parses the cell text and returns its amount without checking whether the parse succeeded.
Money amount(const Book &book, int r, int column)
{
    return readAmount(book.at(r, column)).value;
}

// Shows the chart of the session's current book, expecting it to succeed, and returns the figures
// behind it.
ChartData chartOf(Session &s, ChartKind kind, bool combined = false)
{
    ChartWindow window = chartWindowOf(s);
    EXPECT_TRUE(window.show(kind, combined));
    return window.data();
}

} // namespace

TEST(ChartCommands, TheAnnualSampleEqualsTheSubjectTableToTheYen)
{
    test::WindowFixture f(false);
    ASSERT_TRUE(f.openSample());
    const ChartData chart = chartOf(f.s(), ChartKind::Subjects);
    // Making the table replaces the session's book, so the book read next is the subject table,
    // not the sample.
    ASSERT_TRUE(makeSubjectTableView(f.s(), {}));
    const Book &table = f.s().book();
    std::map<std::string, Money> income, expense;
    Money incomeTotal, expenseTotal;
    // Rows 1 to maxl - 1 hold one subject each; the last row is the total, checked next.
    for (int r = 1; r < table.maxl(); ++r) {
        income[std::string(table.at(r, col::Subject))] = amount(table, r, col::Income);
        expense[std::string(table.at(r, col::Subject))] = amount(table, r, col::Expense);
    }
    const int total = table.maxl();
    ASSERT_EQ(trimmedMarker(table.marker(total)), mark::NGK);
    EXPECT_EQ(chart.incomeTotal, amount(table, total, col::Income));
    EXPECT_EQ(chart.expenseTotal, amount(table, total, col::Expense));
    // The map is taken by value, so dropping zero sums leaves the caller's map intact. A subject
    // with no amount gets no bar, so only non-zero sums are compared with the bars.
    const auto sameBars = [](const std::vector<ChartShare> &bars, std::map<std::string, Money> sums) {
        std::erase_if(sums, [](const auto &kv) { return kv.second.isZero(); });
        ASSERT_EQ(bars.size(), sums.size());
        for (const ChartShare &bar : bars) {
            SCOPED_TRACE(bar.name);
            // A folded count of 0 means no subject was merged into another bar.
            EXPECT_EQ(bar.folded, 0);
            EXPECT_EQ(bar.amount, sums[bar.name]);
        }
    };
    sameBars(chart.income, income);
    sameBars(chart.expense, expense);
}

TEST(ChartCommands, TheAnnualSampleEqualsTheMonthlyTotalsToTheYen)
{
    test::WindowFixture f(false);
    ASSERT_TRUE(f.openSample());
    const ChartData chart = chartOf(f.s(), ChartKind::Months);
    ASSERT_EQ(chart.months.size(), 12u);
    // The year's totals: the total row less the carry row's income.
    const Book &annual = f.s().book();
    const int total = annual.maxl();
    Money income, expense;
    for (const ChartMonth &m : chart.months) {
        // addMoney returns an optional; it is dereferenced here on the assumption that the
        // sample's sums never overflow.
        income = *addMoney(income, m.income);
        expense = *addMoney(expense, m.expense);
    }
    EXPECT_EQ(chart.opening, amount(annual, 1, col::Income));
    // The total row's income includes the opening carry, while the months hold only the year's
    // lines.
    EXPECT_EQ(*addMoney(income, chart.opening), amount(annual, total, col::Income));
    EXPECT_EQ(expense, amount(annual, total, col::Expense));
    // The last month's balance must equal the balance on the total row.
    EXPECT_EQ(chart.months.back().balance, amount(annual, total, col::Balance));

    // The monthly sample holds the same lines with its period totals ("TGK") for May to July;
    // its first period total counts the carry row's income too.
    ASSERT_TRUE(f.open(f.cash("令和１(月締用).csv")));
    const Book &monthly = f.s().book();
    std::size_t k = 0;
    // Walks the whole book and matches each TGK row in turn with the next chart month, starting
    // from the first.
    for (int r = 1; r <= monthly.maxl(); ++r) {
        if (trimmedMarker(monthly.marker(r)) != mark::TGK)
            continue;
        SCOPED_TRACE(r);
        ASSERT_LT(k, chart.months.size());
        const ChartMonth &m = chart.months[k];
        // Only the first period total also counts the opening, so the opening is added to month 0
        // alone.
        EXPECT_EQ(k == 0 ? *addMoney(m.income, chart.opening) : m.income, amount(monthly, r, col::Income));
        EXPECT_EQ(m.expense, amount(monthly, r, col::Expense));
        EXPECT_EQ(m.balance, amount(monthly, r, col::Balance));
        ++k;
    }
    EXPECT_EQ(k, 3u);
}

TEST(ChartCommands, ACombinedChartStopsWhenADepositBookCannotBeReadWhole)
{
    using namespace file_text;
    struct Case {
        const char *name;
        std::function<void(test::WindowFixture &)> arrange;
        std::string message;
    };
    // Each case breaks the combined chart differently: a deposit book that reads only in part, one
    // that is removed, or a deposit book opened as the shown book. Each case expects its own
    // message.
    const std::vector<Case> cases = {
        {"a deposit book read only in part",
         [](test::WindowFixture &f) {
             std::filesystem::copy_file(VZ_TEST_DATA_DIR "/books/partial-bad-amount.csv",
                                        f.bank("東京下町銀行.csv"),
                                        std::filesystem::copy_options::overwrite_existing);
         },
         kReadError},
        {"a missing deposit book",
         [](test::WindowFixture &f) { std::filesystem::remove(f.bank("東京下町銀行.csv")); },
         std::string(kFileMissingBefore) + "東京下町銀行.csv" + kFileMissingAfter},
        {"a deposit book shown",
         [](test::WindowFixture &f) { ASSERT_TRUE(f.open(f.bank("東京下町銀行.csv"), true)); },
         sort_text::kCashBookOnly},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so the sample files removed or overwritten by one case do not
        // leak into the next.
        test::WindowFixture f(false);
        ASSERT_TRUE(f.openSample());
        c.arrange(f);
        // Clearing messages here means the last message checked can only come from the failed
        // combined chart.
        f.messages.shown.clear();
        ChartWindow window = chartWindowOf(f.s());
        // A non-combined balance chart is drawn first, so the failure can be seen to leave that
        // chart in place.
        ASSERT_TRUE(window.show(ChartKind::Balance, false));
        const std::string before = window.text();
        EXPECT_FALSE(window.show(ChartKind::Months, true));
        ASSERT_FALSE(f.messages.shown.empty());
        EXPECT_EQ(f.messages.shown.back().text, c.message);
        // Nothing drawn from half a book: the chart shown before stays.
        EXPECT_EQ(window.kind(), ChartKind::Balance);
        EXPECT_FALSE(window.combined());
        EXPECT_EQ(window.text(), before);
    }
}
