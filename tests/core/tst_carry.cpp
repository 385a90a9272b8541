// Carry-forward rows, period totals and the next-month page on books, without the session.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "ledger/carry.h"
#include "ledger/editing.h"
#include "ledger/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vz;

namespace {

// One row handed to makeBook; the mark defaults to a single space, which is how the tests write an
// unmarked line.
struct Line {
    std::string date, code, description, income, balance, mark = " ";
};

// Builds a book with titles in row 0, the given lines in rows 1 to n, then emptyLines blank rows,
// then the grand-total row. For example, 12 lines and 3 empty lines give 17 rows with the total at
// row 16.
Book makeBook(const std::vector<Line> &lines, int emptyLines = 0)
{
    Book b;
    const int n = static_cast<int>(lines.size());
    // The two extra rows are the title row and the grand-total row, so maxl() is the row count
    // less one.
    b.setRowCount(n + emptyLines + 2);
    const auto titles = defaultLedgerTitles(false);
    for (int k = 0; k < col::Count; ++k)
        b.set(0, k, titles[static_cast<std::size_t>(k)]);
    for (int i = 0; i < n; ++i) {
        const Line &l = lines[static_cast<std::size_t>(i)];
        b.set(i + 1, col::Date, l.date);
        // The line's code goes in the WesternDate column, which later lookups read as the row's
        // date code.
        b.set(i + 1, col::WesternDate, l.code);
        b.set(i + 1, col::Description, l.description);
        b.set(i + 1, col::Income, l.income);
        b.set(i + 1, col::Balance, l.balance);
        b.set(i + 1, col::Mark, l.mark);
    }
    // maxl() is the last row here, so the total row always closes the book.
    b.set(b.maxl(), col::Description, label::GrandTotal);
    b.set(b.maxl(), col::Mark, mark::NGK);
    // Numbering starts at row 1 so each line's LineNo equals its row index; the page tests assert
    // exactly that.
    renumberRows(b, 1);
    return b;
}

// The clock is fixed at 2026-12-12 so any result taken from today reads as 2026.12. The working
// date 2019-06-17 shows up wherever a daily period uses the picker's date.
DateContext western()
{
    DateContext ctx;
    ctx.dateStyle = DateStyle::Western;
    ctx.yearBox = "2019";
    ctx.today = Ymd{2026, 12, 12};
    ctx.workingDate = Ymd{2019, 6, 17};
    ctx.currentEraStart = 20190501;
    ctx.newEraBaseYear = 2018;
    return ctx;
}

// Starts from the Western context, so it keeps the same clock, working date and era start, and
// changes only the style, the year box and the era name.
DateContext era(const char *eraBox)
{
    DateContext ctx = western();
    ctx.dateStyle = DateStyle::Era;
    ctx.yearBox = "01";
    ctx.eraBox = eraBox;
    return ctx;
}

// The Western context with month-and-day dates only, so the year comes from the code or from the
// year box "2019".
DateContext monthDay()
{
    DateContext ctx = western();
    ctx.monthDayOnly = true;
    return ctx;
}

// Row 1 a monthly carry row with an opening balance in its income, then dated lines.
Book monthlyBook(int emptyLines)
{
    // Row 1 holds 10,000 in both income and balance. The loop adds April 2 to 12 as rows 2 to 12,
    // each with income 100, so the last dated line is always row 12.
    std::vector<Line> lines = {{"2019.04.01", "20190401", label::CarryMonth, "10,000", "10,000", "TKR"}};
    for (int d = 2; d <= 12; ++d) {
        // Zero-pads the day so both the text and the code keep two digits.
        const std::string day = (d < 10 ? "0" : "") + std::to_string(d);
        lines.push_back({"2019.04." + day, "201904" + day, "line", "100", "", " "});
    }
    return makeBook(lines, emptyLines);
}

} // namespace

// Each case is a one-line book. A carry row takes the first day of its month, and the cases show
// where that month comes from: the dated row, the era in its code, the era box, or today.
TEST(Carry, CarryRowDates)
{
    struct Case {
        const char *name;
        DateContext ctx;
        // With an empty date, row 0 is passed as the found row, which makes the result fall back
        // to today's month.
        std::string foundDate, foundCode; // an empty date: no dated row below
        std::string text, code;
    };
    const Case cases[] = {
        {"western, from the line below", western(), "2019.06.15", "20190615", "2019.06.01", "20190601"},
        {"western, today without one", western(), "", "", "2026.12.01", "20261201"},
        {"era, the line's own era", era("令和"), "31.04.15", "20190415", "31.04.01", "20190401"},
        {"era, today", era("平成"), "", "", "08.12.01", "20261201"},
        {"era, code disagrees: era box", era("令和"), "01.06.15", "", "01.06.01", "20190601"},
        {"month and day, year box", monthDay(), "06.15", "20190615", "06.01", "20190601"},
        {"month and day, today", monthDay(), "", "", "12.01", "20261201"},
        {"date of another form: today", western(), "06.15", "20190615", "2026.12.01", "20261201"},
    };
    for (const Case &c : cases) {
        Book b = makeBook({{c.foundDate, c.foundCode, "", "", "", " "}});
        // A found row of 0 means there is no dated row to take the month from.
        const RowDate d = carryRowDate(b, c.foundDate.empty() ? 0 : 1, c.ctx);
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.code, c.code) << c.name;
    }
}

// The book holds rows 1 to 4 with its total at row 5. Row 1 has a balance but no income, so the
// first insertion must fill it in.
TEST(Carry, CarryRowAboveADatedLine)
{
    ScriptedMessages messages;
    Book b = makeBook({{"2019.05.01", "20190501", label::CarryYear, "", "5,000", "NKR"},
                       {"2019.05.20", "20190520", "a", "100", "", " "},
                       {"", "", "", "", "", " "},
                       {"2019.06.15", "20190615", "b", "200", "", " "}});
    // Inserting at the blank row 3 pushes it and "b" down one row. The month then comes from "b"
    // (2019.06.15), the first dated line below, giving 2019.06.01.
    insertCarryRow(b, 3, CarryKind::Month, western(), messages);
    // One row was added, so the total moves from row 5 to row 6.
    EXPECT_EQ(b.maxl(), 6);
    EXPECT_EQ(b.at(3, col::Description), label::CarryMonth);
    EXPECT_EQ(b.at(3, col::Mark), mark::TKR);
    EXPECT_EQ(b.at(3, col::Date), "2019.06.01");
    EXPECT_EQ(b.at(3, col::WesternDate), "20190601");
    EXPECT_EQ(b.at(5, col::Description), "b");
    EXPECT_EQ(b.at(5, col::LineNo), "5");
    // Row 1's empty income took its balance, and the user was told once.
    EXPECT_EQ(b.at(1, col::Income), "5,000");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "１行目の収入金額 を自動作成しました。\r"
                                      "これが無いと繰越金額が正しく計算されません。");
    // Row 1 already has its income now, so this second insertion adds no message. Its date comes
    // from "a" (2019.05.20), which is now the line below row 2.
    insertCarryRow(b, 2, CarryKind::Year, western(), messages);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(b.at(2, col::Mark), mark::NKR);
    EXPECT_EQ(b.at(2, col::Description), label::CarryYear);
    EXPECT_EQ(b.at(2, col::Date), "2019.05.01");
    // Inserting at the same row again only changes the kind, which sets the mark HKR and the day
    // label.
    insertCarryRow(b, 2, CarryKind::Day, western(), messages);
    EXPECT_EQ(b.at(2, col::Mark), mark::HKR);
    EXPECT_EQ(b.at(2, col::Description), label::CarryDay);

    // Row 1 without income and without balance gets nothing and no message.
    ScriptedMessages quiet;
    Book c = makeBook({{"2019.05.01", "20190501", label::CarryMonth, "", "", "TKR"}});
    // Called directly with the carry reason text. Its false result shows the balance is the only
    // source it copies from.
    EXPECT_FALSE(makeRow1Income(c, carry_text::kCarryReason, quiet));
    EXPECT_TRUE(quiet.shown.empty());
}

// The carry row of a next-month page opens the month after the book's lines, never today's
// month (the clock says 2026-12-12), in every book form.
TEST(Carry, NextMonthPageCarryRowTakesTheMonthAfterTheLines)
{
    // Takes the context by value, so each case gets its own copy with the year box replaced.
    auto withYearBox = [](DateContext ctx, const char *yearBox) {
        ctx.yearBox = yearBox;
        return ctx;
    };
    // Builds a dated line with income 100 and no balance, for use as the last line of the book.
    auto dated = [](const char *date, const char *code) { return Line{date, code, "a", "100", "", " "}; };
    DateContext eraMonthDay = era("令和");
    eraMonthDay.monthDayOnly = true;
    struct Case {
        const char *name;
        DateContext ctx;
        // Passed as a char and cast to ClosingUnit. '2' expects the day carry mark HKR, and any
        // other value expects TKR.
        char closingUnit;
        Line last; // the last dated line, after row 1's carry row
        const char *text, *code;
    };
    const Case cases[] = {
        {"Western book of April 2024", western(), '1', dated("2024.04.10", "20240410"), "2024.05.01",
         "20240501"},
        {"Western book, December to January", western(), '1', dated("2024.12.20", "20241220"), "2025.01.01",
         "20250101"},
        {"era book of 令和 06", withYearBox(era("令和"), "06"), '1', dated("06.04.10", "20240410"),
         "06.05.01", "20240501"},
        {"era book, the last month of 平成", withYearBox(era("平成"), "31"), '1',
         dated("31.04.10", "20190410"), "01.05.01", "20190501"},
        {"Western month-day book", withYearBox(monthDay(), "2024"), '1', dated("04.10", "20240410"), "05.01",
         "20240501"},
        {"era month-day book", withYearBox(eraMonthDay, "06"), '1', dated("04.10", "20240410"), "05.01",
         "20240501"},
        {"last line without a code: its date with the year box", withYearBox(monthDay(), "2024"), '1',
         dated("04.20", ""), "05.01", "20240501"},
        {"daily closing: the lines decide, not the picker's date", western(), '2',
         dated("2024.04.10", "20240410"), "2024.05.01", "20240501"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1's carry row has no date, so row 2's line is the only thing that can decide the
        // month.
        Book b = makeBook({{"", "", label::CarryMonth, "10,000", "10,000", "TKR"}, c.last});
        ScriptedMessages messages;
        // Each case plans a page of 30 lines.
        const std::optional<NextPagePlan> plan = planNextMonthPage(b, 30);
        ASSERT_TRUE(plan);
        const int cursor =
            buildNextMonthPage(b, *plan, 30, static_cast<ClosingUnit>(c.closingUnit), c.ctx, messages);
        // The returned cursor sits one row below the new carry row.
        const int carryRow = cursor - 1;
        EXPECT_EQ(b.at(carryRow, col::Mark), c.closingUnit == '2' ? mark::HKR : mark::TKR);
        EXPECT_EQ(b.at(carryRow, col::Date), c.text);
        EXPECT_EQ(b.at(carryRow, col::WesternDate), c.code);
    }
}

// A carry row with no dated line below it takes the month after the lines above; today's
// month only in a book without any date.
TEST(Carry, CarryRowBelowTheLastLine)
{
    ScriptedMessages messages;
    Book b = makeBook({{"2024.04.01", "20240401", label::CarryMonth, "10,000", "10,000", "TKR"},
                       {"2024.04.20", "20240420", "a", "100", "", " "},
                       {"", "", "", "", "", " "}});
    // Row 3 is the blank row under the last dated line, so nothing dated lies below it. The month
    // after 2024.04.20 is used, giving 2024.05.01.
    insertCarryRow(b, 3, CarryKind::Month, western(), messages);
    EXPECT_EQ(b.at(3, col::Date), "2024.05.01");
    EXPECT_EQ(b.at(3, col::WesternDate), "20240501");

    // Neither row has a date or a code, so only today's month (2026.12) is left.
    Book undated = makeBook({{"", "", "a", "", "", " "}, {"", "", "", "", "", " "}});
    // The same messages object is reused; this check tests only the date columns.
    insertCarryRow(undated, 2, CarryKind::Month, western(), messages);
    EXPECT_EQ(undated.at(2, col::Date), "2026.12.01");
    EXPECT_EQ(undated.at(2, col::WesternDate), "20261201");
}

// Each case puts a code in row 1 and asks for the date at row 2. A month total ends on the last
// day of that month, so the cases cover leap and common February, December, and the era boundary.
// A day total takes the working date instead.
TEST(Carry, PeriodTotalDates)
{
    DateContext eraBook = era("令和");
    struct Case {
        const char *name;
        DateContext ctx;
        PeriodKind kind;
        std::string code; // the nearest code above
        std::string text, expectedCode;
    };
    const Case cases[] = {
        {"leap February", western(), PeriodKind::Month, "20200210", "2020.02.29", "20200229"},
        {"common February", western(), PeriodKind::Month, "20190210", "2019.02.28", "20190228"},
        {"December", western(), PeriodKind::Month, "20191205", "2019.12.31", "20191231"},
        {"era, before the new era", eraBook, PeriodKind::Month, "20190415", "31.04.30", "20190430"},
        {"era, after the new era", eraBook, PeriodKind::Month, "20190515", "01.05.31", "20190531"},
        {"month and day only", monthDay(), PeriodKind::Month, "20200210", "02.29", "20200229"},
        {"daily: the picker's date", western(), PeriodKind::Day, "20190610", "2019.06.17", "20190617"},
        {"daily, era", eraBook, PeriodKind::Day, "20190610", "01.06.17", "20190617"},
    };
    for (const Case &c : cases) {
        // The date text "x" is not a date, so only the code in WesternDate can give the result.
        Book b = makeBook({{"x", c.code, "a", "", "", " "}, {"", "", "", "", "", " "}});
        const std::optional<RowDate> d = periodTotalDate(b, 2, c.kind, c.ctx);
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(d->text, c.text) << c.name;
        EXPECT_EQ(d->code, c.expectedCode) << c.name;
    }
    // Row 1 has no code and row 2's code is "bad", so no date can be derived and the result is
    // empty.
    Book none = makeBook({{"", "", "a", "", "", " "}, {"", "bad", "", "", "", " "}});
    EXPECT_FALSE(periodTotalDate(none, 2, PeriodKind::Month, western()));
}

// Starts from monthlyBook(2), so lines end at row 12, rows 13 and 14 are empty and the total is
// row 15. Row 1's income is cleared so the insertion has to fill it back from the balance.
TEST(Carry, PeriodTotalsInsertTwoRows)
{
    ScriptedMessages messages;
    Book b = monthlyBook(2);
    b.set(1, col::Income, {});
    const int r = 13;
    // Inserting two rows at 13 pushes the two empty rows to 15 and 16 and the total to 17. Both
    // new rows are dated from row 12's April code.
    insertPeriodTotals(b, r, PeriodKind::Month, western(), messages);
    EXPECT_EQ(b.at(r, col::Description), label::MonthTotal);
    EXPECT_EQ(b.at(r, col::Mark), mark::TGK);
    EXPECT_EQ(b.at(r + 1, col::Description), label::MonthCumulative);
    EXPECT_EQ(b.at(r + 1, col::Mark), mark::TRK);
    for (int row : {r, r + 1}) {
        EXPECT_EQ(b.at(row, col::Date), "2019.04.30");
        EXPECT_EQ(b.at(row, col::WesternDate), "20190430");
    }
    EXPECT_EQ(b.at(r + 2, col::Description), "");
    EXPECT_EQ(b.at(b.maxl(), col::Mark), mark::NGK);
    // Row 1's income was refilled from its 10,000 balance.
    EXPECT_EQ(b.at(1, col::Income), "10,000");
    ASSERT_EQ(messages.shown.size(), 1u);
    // Same notice as for a carry row, but with the cumulative total as the reason.
    EXPECT_EQ(messages.shown[0].text, "１行目の収入金額 を自動作成しました。\r"
                                      "これが無いと月次累計が正しく計算されません。");

    Book d = monthlyBook(1);
    // A day total ignores the April codes and takes the working date, 2019-06-17.
    insertPeriodTotals(d, 13, PeriodKind::Day, western(), messages);
    EXPECT_EQ(d.at(13, col::Description), label::DayTotal);
    EXPECT_EQ(d.at(14, col::Description), label::DayCumulative);
    EXPECT_EQ(d.at(14, col::Date), "2019.06.17");

    // Without any code the rows stay undated and row 1 is not touched.
    ScriptedMessages quiet;
    // Row 1 has a 500 balance that could fill its income, yet without any code that copy does not
    // happen.
    Book u = makeBook({{"", "", "a", "", "500", "TKR"}, {"", "", "", "", "", " "}});
    insertPeriodTotals(u, 2, PeriodKind::Month, western(), quiet);
    EXPECT_EQ(u.at(2, col::Mark), mark::TGK);
    EXPECT_EQ(u.at(2, col::Date), "");
    EXPECT_EQ(u.at(3, col::WesternDate), "");
    EXPECT_EQ(u.at(1, col::Income), "");
    EXPECT_TRUE(quiet.shown.empty());
}

TEST(Carry, NextMonthPageOnScreenPagesOf30And25Lines)
{
    struct Case {
        int linesPerPage;
        int carryRow; // the first row of page 2
    };
    // For 30 lines the plan's page end is row 30 and the carry row is 31; for 25 lines they are
    // rows 25 and 26.
    for (const Case c : {Case{30, 31}, Case{25, 26}}) {
        ScriptedMessages messages;
        // Uses monthlyBook(3): 12 lines, three empty rows and the total at row 16.
        Book b = monthlyBook(3); // last dated line 12, empty 13-15, total 16
        const std::optional<NextPagePlan> plan = planNextMonthPage(b, c.linesPerPage);
        ASSERT_TRUE(plan);
        // s is the first empty row after the last dated line, row 12, which is where the two
        // totals go.
        EXPECT_EQ(plan->s, 13);
        EXPECT_EQ(plan->c, c.carryRow - 1);
        ASSERT_TRUE(nextMonthPageFits(b, *plan, c.linesPerPage));
        const int cursor =
            buildNextMonthPage(b, *plan, c.linesPerPage, ClosingUnit::Month, western(), messages);
        EXPECT_EQ(cursor, c.carryRow + 1) << c.linesPerPage;
        // The totals are placed at s and s + 1, both dated April 30, the last day of row 12's
        // month.
        EXPECT_EQ(b.at(13, col::Mark), mark::TGK);
        EXPECT_EQ(b.at(14, col::Mark), mark::TRK);
        EXPECT_EQ(b.at(13, col::Date), "2019.04.30");
        for (int r = 15; r < c.carryRow; ++r)
            EXPECT_EQ(b.at(r, col::Description), "") << c.linesPerPage << " row " << r;
        EXPECT_EQ(b.at(c.carryRow, col::Mark), mark::TKR) << c.linesPerPage;
        EXPECT_EQ(b.at(c.carryRow, col::Description), label::CarryMonth);
        EXPECT_EQ(b.at(c.carryRow, col::Date), "2019.05.01");
        EXPECT_EQ(b.at(c.carryRow, col::WesternDate), "20190501");
        // c, the row before the carry row, is a page end for this page size.
        EXPECT_TRUE(isPageEndRow(c.carryRow - 1, c.linesPerPage));
        // linesPerPage lines, two totals and the carry row were added; the total row stays last.
        EXPECT_EQ(b.maxl(), 16 + c.linesPerPage + 3);
        EXPECT_EQ(b.at(b.maxl(), col::Mark), mark::NGK);
        for (int r = 1; r < b.maxl(); ++r)
            ASSERT_EQ(b.at(r, col::LineNo), std::to_string(r));
        EXPECT_EQ(b.at(b.maxl(), col::LineNo), ""); // the total row has no number
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST(Carry, NextMonthPageAfterTotalsAndAtItsLimits)
{
    // The last dated row is already a cumulative row: no second totals. With s = 30 and
    // linesPerPage 30 the page end is 59, one row beyond the inserted lines: the book grows by a
    // line before its total row, which stays last.
    std::vector<Line> lines = {{"2019.04.01", "20190401", label::CarryMonth, "10,000", "10,000", "TKR"}};
    for (int r = 2; r <= 27; ++r)
        lines.push_back({"2019.04.10", "20190410", "line", "100", "", " "});
    lines.push_back({"2019.04.30", "20190430", label::MonthTotal, "", "", "TGK"});
    lines.push_back({"2019.04.30", "20190430", label::MonthCumulative, "", "", "TRK"});
    Book b = makeBook(lines); // total at 30
    ScriptedMessages messages;
    const std::optional<NextPagePlan> plan = planNextMonthPage(b, 30);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->s, 30);
    EXPECT_EQ(plan->c, 59);
    EXPECT_EQ(buildNextMonthPage(b, *plan, 30, ClosingUnit::Day, western(), messages), 61);
    // Rows 28 and 29 already hold the totals, so row 30, once the total row, becomes a plain line
    // and no totals are added.
    EXPECT_EQ(b.at(30, col::Mark), " ");
    // The day closing unit gives the day carry row, with mark HKR, right after the page end at 59.
    // Its date is still the month after April.
    EXPECT_EQ(b.at(60, col::Mark), mark::HKR);
    EXPECT_EQ(b.at(60, col::Description), label::CarryDay);
    EXPECT_EQ(b.at(60, col::Date), "2019.05.01");
    EXPECT_EQ(b.maxl(), 62);
    EXPECT_EQ(b.at(61, col::Mark), " ");
    EXPECT_EQ(b.at(62, col::Mark), mark::NGK);

    // No dated line: no place for the page.
    EXPECT_FALSE(planNextMonthPage(makeBook({{"", "", "a", "", "", " "}}), 30));

    // The page needs maxl + linesPerPage + 3 rows within the limit, and its page end too.
    Book big = monthlyBook(0);
    // A row count of kMaxBookRow - 32 gives maxl kMaxBookRow - 33. Adding 30 + 3 rows reaches
    // kMaxBookRow exactly, so it fits; one more row fails.
    big.setRowCount(kMaxBookRow - 32);
    // A plan built by hand, so only nextMonthPageFits is tested here.
    const NextPagePlan near{13, 30};
    EXPECT_TRUE(nextMonthPageFits(big, near, 30));
    big.setRowCount(kMaxBookRow - 31);
    EXPECT_FALSE(nextMonthPageFits(big, near, 30));
    // A small book still fails when the plan's page end lies at 10005.
    EXPECT_FALSE(nextMonthPageFits(monthlyBook(0), NextPagePlan{9990, 10005}, 30));
}
