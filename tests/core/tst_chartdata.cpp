// The figures of the year's charts on small books: months with and without lines, the
// balance at each month's end, shares and the fold into その他, day balances, combined books,
// the largest amounts and the failures that stop a chart.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "ledger/recalc.h"
#include "lists/chartdata.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// A line: western date (yyyymmdd, "" for none), subject, income, expense, marker.
struct L {
    // One test line; mark defaults to a single space, so lines given without a fifth value are
    // ordinary lines, while the tests mark a book's first line "NKR" as the carry row whose income
    // becomes the opening balance.
    const char *date, *subject, *income, *expense, *mark = " ";
};

// Builds a Book with the lines in rows 1 to n. The date is stored twice: as yyyy.mm.dd in Date and
// as the raw digits in WesternDate, and an empty date leaves Date unset. A non-empty subject gets
// its hash modulo 900 plus 100 as its code, always three digits from 100 to 999. Charts::book uses
// the same formula, so within one run the book's codes match the subject list.
Book bookOf(const std::vector<L> &lines)
{
    Book book;
    book.setRowCount(static_cast<int>(lines.size()) + 1);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        const L &l = lines[k];
        book.clearRow(r);
        book.set(r, col::LineNo, std::to_string(r));
        const std::string date = l.date;
        if (!date.empty())
            book.set(r, col::Date, date.substr(0, 4) + "." + date.substr(4, 2) + "." + date.substr(6, 2));
        book.set(r, col::WesternDate, date);
        book.set(r, col::Subject, l.subject);
        if (*l.subject)
            book.set(r, col::SubjectCode, std::to_string(std::hash<std::string>{}(l.subject) % 900 + 100));
        book.set(r, col::Income, l.income);
        book.set(r, col::Expense, l.expense);
        book.set(r, col::Mark, l.mark);
    }
    return book;
}

// Dereferences Money::fromYen's result directly, so it is only given amounts the tests expect to
// be representable, the largest being 50 × 99999999999.
Money yen(std::int64_t y)
{
    return *Money::fromYen(y);
}

// Holds the ledger rules, the scripted messages and the chart input. input.rules points at this
// object's own rules member, so the input is usable only while this Charts lives.
struct Charts {
    ColumnRules rules;
    ScriptedMessages messages;
    ChartInput input;
    Charts()
    {
        applyLedgerRules(rules, false);
        input.rules = &rules;
        // A fixed today makes an empty book's fiscal year predictable: with a January start it is
        // 2026, as AnEmptyBookTakesTheFiscalYearOfToday checks.
        input.dates.today = Ymd{2026, 12, 12};
    }
    // Appends a named book and adds each subject name not yet listed, with the hashed code bookOf
    // writes. Lines with an empty subject, such as carry rows, add nothing. Returns *this so books
    // can be chained.
    Charts &book(const char *name, const std::vector<L> &lines)
    {
        input.books.push_back(ChartBook{name, bookOf(lines)});
        for (const L &l : lines)
            if (*l.subject) {
                const std::string code = std::to_string(std::hash<std::string>{}(l.subject) % 900 + 100);
                bool known = false;
                for (const SubjectEntry &e : input.subjects)
                    known = known || e.name == l.subject;
                if (!known)
                    input.subjects.push_back(SubjectEntry{code, l.subject});
            }
        return *this;
    }
    // Each call recomputes from the current input, and messages from every call collect in the
    // same ScriptedMessages.
    ChartData make(ChartKind kind) { return makeChartData(input, kind, messages); }
    std::string text(ChartKind kind) { return chartDataText(make(kind), kind); }
};

// A club's cash book: a carry row of 10000; April brings 2000 in and 300 out; May brings 2000 in
// and 500 plus 100 out; July brings 5000 in. Month ends: 10000 + 2000 − 300 = 11700, then 11700 +
// 2000 − 600 = 13100, then 13100 + 5000 = 18100.
const std::vector<L> kClub = {
    {"20240401", "", "10000", "", "NKR"}, {"20240405", "会費", "2000", ""},
    {"20240410", "会議費", "", "300"},    {"20240505", "会費", "2000", ""},
    {"20240510", "会議費", "", "500"},    {"20240520", "雑費", "", "100"},
    {"20240720", "寄付金", "5000", ""},
};

} // namespace

// The year begins at 2024.04, the carry row's month, and all twelve months to 2025.03 appear. A
// month without lines shows zero income and expense, keeps the previous balance and adds 明細なし.
TEST(ChartMonths, EveryMonthOfTheYearWithTheBalanceAtItsEnd)
{
    Charts c;
    c.book("現金", kClub);
    EXPECT_EQ(c.text(ChartKind::Months), "年度\t2024.04\n"
                                         "期首残高\t10000\n"
                                         "月\t収入\t支出\t月末残高\n"
                                         "2024.04\t2000\t300\t11700\n"
                                         "2024.05\t2000\t600\t13100\n"
                                         "2024.06\t0\t0\t13100\t明細なし\n"
                                         "2024.07\t5000\t0\t18100\n"
                                         "2024.08\t0\t0\t18100\t明細なし\n"
                                         "2024.09\t0\t0\t18100\t明細なし\n"
                                         "2024.10\t0\t0\t18100\t明細なし\n"
                                         "2024.11\t0\t0\t18100\t明細なし\n"
                                         "2024.12\t0\t0\t18100\t明細なし\n"
                                         "2025.01\t0\t0\t18100\t明細なし\n"
                                         "2025.02\t0\t0\t18100\t明細なし\n"
                                         "2025.03\t0\t0\t18100\t明細なし\n");
}

// Each case: the lines, then what the months show (first months only) and the checks.
TEST(ChartMonths, Edges)
{
    struct Case {
        const char *name;
        std::vector<L> lines;
        std::vector<std::array<std::int64_t, 3>> months; // income, expense, balance in yen
        std::int64_t opening;
    };
    // Worked traces: opening 100, April +50 gives 150, May −1000 gives −850 and June keeps it. An
    // undated line adds its 5 to May's 10. The largest case opens at 99999999999; April adds 2 ×
    // 99999999999 = 199999999998 for a balance of 299999999997, and May's expense brings it back
    // to 199999999998.
    const std::vector<Case> cases = {
        {"an empty book: twelve empty months from the year of today", {}, {{0, 0, 0}, {0, 0, 0}}, 0},
        {"one line without a carry row", {{"20240610", "会費", "700", ""}}, {{700, 0, 700}, {0, 0, 700}}, 0},
        {"a month with income only, then expense past zero",
         {{"20240401", "", "100", "", "NKR"},
          {"20240402", "会費", "50", ""},
          {"20240501", "会議費", "", "1000"}},
         {{50, 0, 150}, {0, 1000, -850}, {0, 0, -850}},
         100},
        {"lines out of date order go to their own months",
         {{"20240401", "", "0", "", "NKR"}, {"20240520", "会費", "10", ""}, {"20240405", "会費", "1", ""}},
         {{1, 0, 1}, {10, 0, 11}},
         0},
        {"an undated line goes with the line above it",
         {{"20240401", "", "", "", "NKR"}, {"20240505", "会費", "10", ""}, {"", "会費", "5", ""}},
         {{0, 0, 0}, {15, 0, 15}},
         0},
        {"the largest amounts",
         {{"20240401", "", "99999999999", "", "NKR"},
          {"20240402", "会費", "99999999999", ""},
          {"20240403", "会費", "99999999999", ""},
          {"20240502", "会議費", "", "99999999999"}},
         {{199999999998, 0, 299999999997}, {0, 99999999999, 199999999998}},
         99999999999},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Charts c;
        c.book("現金", k.lines);
        const ChartData data = c.make(ChartKind::Months);
        ASSERT_TRUE(data.made);
        EXPECT_TRUE(c.messages.shown.empty());
        EXPECT_EQ(data.opening, yen(k.opening));
        // At least twelve months, since a line after the year appends one more; only the first
        // k.months entries are compared.
        ASSERT_GE(data.months.size(), 12u);
        for (std::size_t m = 0; m < k.months.size(); ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(data.months[m].income, yen(k.months[m][0]));
            EXPECT_EQ(data.months[m].expense, yen(k.months[m][1]));
            EXPECT_EQ(data.months[m].balance, yen(k.months[m][2]));
        }
    }
}

TEST(ChartMonths, AnEmptyBookTakesTheFiscalYearOfToday)
{
    Charts c;
    // With a January start and today on 2026-12-12, the empty book's window is the year 2026 from
    // month 1.
    c.input.fiscalStartMonth = 1;
    c.book("現金", {});
    const ChartData data = c.make(ChartKind::Months);
    EXPECT_EQ(data.window, (FiscalWindow{2026, 1}));
    EXPECT_EQ(data.months.size(), 12u);
}

// The 2025-04-15 line falls after the year 2024.04–2025.03, so a thirteenth month, April, is
// appended holding its 9 yen.
TEST(ChartMonths, ALineAfterTheYearAddsItsMonth)
{
    Charts c;
    c.book("現金", {{"20240401", "", "", "", "NKR"}, {"20250415", "会費", "9", ""}});
    const ChartData data = c.make(ChartKind::Months);
    ASSERT_EQ(data.months.size(), 13u);
    EXPECT_EQ(data.months.back().month, 4);
    EXPECT_EQ(data.months.back().income, yen(9));
}

// Income totals 10000: 会費 9900 is 99.0 %, and 寄付金 50, 雑収入 30 and 利息 20 are each under 2 %, so they
// fold into その他(3) with 100, 1.0 %. Expense totals 1010: 600 is 59.4 % and 400 is 39.6 %; 雑費 10 is
// 1.0 % but keeps its name as the only small subject.
TEST(ChartSubjects, LargestFirstWithSharesAndSmallOnesFolded)
{
    Charts c;
    c.book("現金", {{"20240401", "", "0", "", "NKR"},
                    {"20240402", "会費", "9900", ""},
                    {"20240403", "寄付金", "50", ""},
                    {"20240404", "雑収入", "30", ""},
                    {"20240405", "利息", "20", ""},
                    {"20240406", "会議費", "", "600"},
                    {"20240407", "雑費", "", "10"},
                    {"20240408", "交通費", "", "400"}});
    EXPECT_EQ(c.text(ChartKind::Subjects), "年度\t2024.04\n"
                                           "収入\t10000\n"
                                           "会費\t9900\t99.0%\n"
                                           "その他(3)\t100\t1.0%\n"
                                           "支出\t1010\n"
                                           "会議費\t600\t59.4%\n"
                                           "交通費\t400\t39.6%\n"
                                           "雑費\t10\t1.0%\n");
}

// Calls subjectShares directly, with shares in permille of the total. Exactly 20 permille is not
// folded, a lone small subject keeps its name, two small ones fold into その他 with 10 + 10 = 20, and
// negative or zero amounts get no bar.
TEST(ChartSubjects, Shares)
{
    struct Case {
        const char *name;
        std::vector<std::int64_t> amounts;
        std::vector<std::string> bars; // name:permille
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"one subject holds everything", {5}, {"s0:1000"}},
        {"exactly 2 % stays", {98, 2}, {"s0:980", "s1:20"}},
        {"one small subject alone keeps its name", {990, 10}, {"s0:990", "s1:10"}},
        {"two small ones fold", {980, 10, 10}, {"s0:980", "その他:20"}},
        {"refunds beyond the amount have no bar", {100, -50, 0}, {"s0:1000"}},
        {"fifty equal subjects: none under 2 %", std::vector<std::int64_t>(50, 99999999999), {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<ChartShare> in;
        for (std::size_t i = 0; i < k.amounts.size(); ++i)
            in.push_back(ChartShare{"s" + std::to_string(i), yen(k.amounts[i])});
        Money total;
        const std::vector<ChartShare> out = subjectShares(in, total);
        // Fifty equal amounts are each exactly 1000 / 50 = 20 permille, so none folds, and the
        // total 4999999999950 must come out exact.
        if (k.amounts.size() == 50) {
            ASSERT_EQ(out.size(), 50u);
            EXPECT_EQ(total, yen(50 * 99999999999LL));
            EXPECT_EQ(out.front().permille, 20);
            continue;
        }
        std::vector<std::string> bars;
        for (const ChartShare &s : out)
            bars.push_back(s.name + ":" + std::to_string(s.permille));
        EXPECT_EQ(bars, k.bars);
    }
}

// pop_back drops the last subject added, 寄付金, which first appears in kClub's final line. The July
// line then has no list entry, and the subject chart is not made.
TEST(ChartSubjects, ASubjectMissingFromTheListStopsWithTheTableMessages)
{
    Charts c;
    c.book("現金", kClub);
    c.input.subjects.pop_back();
    EXPECT_FALSE(c.make(ChartKind::Subjects).made);
    ASSERT_FALSE(c.messages.shown.empty());
    EXPECT_EQ(c.messages.lastText(), summary_text::kTableStopped);
}

// The balance chart has one point per date, taken after all of that date's lines: 100 + 50 − 30 =
// 120 on 04.02 and 120 − 200 = −80 on 04.10. Each book gets its own 期首 line and series, and the
// bank's second line adds 7 to 1000.
TEST(ChartBalance, OneStepADayAndOneLineABook)
{
    Charts c;
    c.book("現金", {{"20240401", "", "100", "", "NKR"},
                    {"20240402", "会費", "50", ""},
                    {"20240402", "会議費", "", "30"},
                    {"20240410", "会議費", "", "200"}});
    c.book("ＡＢＣ銀行", {{"20240401", "", "1000", "", "NKR"}, {"20240501", "", "7", ""}});
    EXPECT_EQ(c.text(ChartKind::Balance), "年度\t2024.04\n"
                                          "現金\t期首\t100\n"
                                          "現金\t2024.04.02\t120\n"
                                          "現金\t2024.04.10\t-80\n"
                                          "ＡＢＣ銀行\t期首\t1000\n"
                                          "ＡＢＣ銀行\t2024.05.01\t1007\n");
}

// Months add the books together: opening 10000 + 1000 = 11000, May income 2000 + 7 = 2007 and May
// balance 13100 + 1007 = 14107. Subjects join both books: 寄付金 5000, 会費 4000 and 利息 7 make 9007,
// with 利息 last as the smallest, kept by name as the only small one.
TEST(ChartCombined, MonthsAddTheBooksAndSubjectsJoinThemAsTheSubjectTable)
{
    Charts c;
    c.book("現金", kClub);
    c.book("ＡＢＣ銀行", {{"20240401", "", "1000", "", "NKR"}, {"20240501", "利息", "7", ""}});
    const ChartData months = c.make(ChartKind::Months);
    EXPECT_EQ(months.opening, yen(11000));
    EXPECT_EQ(months.months[1].income, yen(2007));
    EXPECT_EQ(months.months[1].balance, yen(14107));
    const ChartData subjects = c.make(ChartKind::Subjects);
    ASSERT_EQ(subjects.income.size(), 3u);
    EXPECT_EQ(subjects.income.back().name, "利息");
    EXPECT_EQ(subjects.incomeTotal, yen(9007));
}

// An income of "1e30" fails, and the only message is the row number, 2, followed by
// recalc_text::kRowFailed.
TEST(ChartMonths, AnAmountOutOfRangeStopsWithTheRowMessage)
{
    Charts c;
    c.book("現金", {{"20240401", "", "", "", "NKR"}, {"20240402", "会費", "1e30", ""}});
    EXPECT_FALSE(c.make(ChartKind::Months).made);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, std::string("2") + recalc_text::kRowFailed);
}
