// The orderings, filters, subject table and replace engine of the analysis commands on
// small books, without a session.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "io/textfile.h"
#include "ledger/book.h"
#include "ledger/recalc.h"
#include "lists/booksorts.h"
#include "lists/rangesort.h"
#include "lists/replace.h"
#include "lists/summaries.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

using namespace vz;

namespace {

// A line of a test book: date, western code, K code, subject, description, income, expense, marker.
struct Line {
    // Raw pointers: the texts they point at must still exist when makeBook reads them. The
    // randomized test points them into strings of its rows vector, which it leaves untouched until
    // the book is built.
    const char *date, *code, *kcode, *subject, *description, *income, *expense, *mark;
};

// Builds a book in which row 0 stays empty and rows 1..n hold the lines in the given order, with
// line numbers 1..n. When totalRow is set, row n+1 is the grand-total row marked NGK. The tests
// check against these row numbers after sorting or filtering.
Book makeBook(const std::vector<Line> &lines, bool totalRow = true)
{
    Book b;
    // One row for row 0, one per line, and one for the total row. Five lines give seven rows, with
    // the total at row 6; without the total row, they give six.
    b.setRowCount(static_cast<int>(lines.size()) + (totalRow ? 2 : 1));
    int r = 1;
    for (const Line &l : lines) {
        // The line number is the row index as text, so checks on this column show whether an
        // operation renumbered the rows it moved.
        b.set(r, col::LineNo, std::to_string(r));
        b.set(r, col::Date, l.date);
        b.set(r, col::WesternDate, l.code);
        b.set(r, col::SubjectCode, l.kcode);
        b.set(r, col::Subject, l.subject);
        b.set(r, col::Description, l.description);
        b.set(r, col::Income, l.income);
        b.set(r, col::Expense, l.expense);
        b.set(r, col::Mark, l.mark);
        ++r;
    }
    if (totalRow) {
        // The total row gets only its description and marker, so an expected column ends with an
        // empty field wherever another column is read on that row.
        b.set(r, col::Description, label::GrandTotal);
        b.set(r, col::Mark, mark::NGK);
    }
    return b;
}

// Column k of rows 1..maxl joined by "|".
std::string column(const Book &b, int k)
{
    // Row 0 is left out and maxl bounds the loop, so the total row appears only while maxl reaches
    // it. After makeBook it is the last field; after a filter it is gone.
    std::string out;
    for (int r = 1; r <= b.maxl(); ++r)
        out += (r > 1 ? "|" : "") + std::string(b.at(r, k));
    return out;
}

} // namespace

TEST(RangeSort, EqualKeysEndInTheOrderOfTheExchanges)
{
    // Items are "key tag"; the order of equal keys is what the partition steps give.
    struct Case {
        // Items are in book order. Each key is the first character alone, so the tags show where
        // rows with equal keys land.
        std::vector<std::string> items;
        // Expected order, joined by single spaces. "10" stays before "9" because keys compare as
        // text, "1" before "9". Four equal keys come out as 1c 1d 1a 1b, not in their given order.
        std::string sorted;
    } cases[] = {
        {{"B1", "A1", "B2", "A2"}, "A2 A1 B1 B2"},
        {{"2a", "1b", "1c"}, "1c 1b 2a"},
        {{"1a", "1b", "1c", "1d"}, "1c 1d 1a 1b"},
        {{"3", "1", "2"}, "1 2 3"},
        {{"10", "9"}, "10 9"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> items = c.items;
        // Both bounds are inclusive, so the last index is size minus one. The first lambda picks
        // the key and the second compares two keys.
        rangeSort(
            items, 0, static_cast<int>(items.size()) - 1, [](const std::string &s) { return s.substr(0, 1); },
            [](const std::string &a, const std::string &b) { return a < b; });
        std::string out;
        for (const std::string &s : items)
            out += (out.empty() ? "" : " ") + s;
        EXPECT_EQ(out, c.sorted);
    }
}

TEST(SubjectOrder, GroupsByCodeAsTextThenByDateAndKeepsTheTotalRowLast)
{
    // Row 1 is a carry row without a code. Codes "10" and "9" are text, so "10" groups first, and
    // within each code the dates order the rows.
    Book b = makeBook({
        {"2024.04.01", "20240401", "", "", "前年度繰越", "1,000", "", "NKR"},
        {"2024.04.05", "20240405", "9", "雑費", "a", "", "100", " "},
        {"2024.04.03", "20240403", "10", "会費", "b", "500", "", " "},
        {"2024.04.02", "20240402", "9", "雑費", "c", "", "200", " "},
        {"2024.04.01", "20240401", "10", "会費", "d", "700", "", " "},
    });
    orderBySubject(b);
    // Traced: the carry row stays on top, then 会費 d (04.01) and b (04.03), then 雑費 c (04.02) and a
    // (04.05). The total row stays last.
    EXPECT_EQ(column(b, col::Description), "前年度繰越|d|b|c|a|***** 合   計 *****");
    // Rows are renumbered 1..5 after moving, and the total row's line-number cell stays empty.
    EXPECT_EQ(column(b, col::LineNo), "1|2|3|4|5|");
    // Row 1 has no code, so the first coded row is row 2.
    EXPECT_EQ(firstRowWithSubjectCode(b), 2);
}

TEST(SubjectOrder, EqualCodeAndDateKeepTheExchangeOrder)
{
    // All four rows share one date, so only the code pass and the exchanges of the date pass
    // decide the order within each code.
    Book b = makeBook({
        {"2024.04.01", "20240401", "B", "", "B1", "", "", " "},
        {"2024.04.01", "20240401", "A", "", "A1", "", "", " "},
        {"2024.04.01", "20240401", "B", "", "B2", "", "", " "},
        {"2024.04.01", "20240401", "A", "", "A2", "", "", " "},
    });
    orderBySubject(b);
    // Sorting A2 A1 by their equal dates exchanges them back.
    EXPECT_EQ(column(b, col::Description), "A1|A2|B2|B1|***** 合   計 *****");
}

// The subject order sorts ranks of the texts instead of the texts: on books of few codes and
// dates (many equal keys, long runs), it must end exactly as the two passes of the range
// sort over whole rows by the texts themselves.
TEST(SubjectOrder, EndsAsTheRangeSortOfTheRowsByTheirTexts)
{
    // A fixed seed makes every run build the same 200 books, so a failing round can be reproduced
    // from its number.
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        // Between 1 and 300 lines per book.
        const int lines = 1 + static_cast<int>(rng() % 300);
        // At most 12 codes and 20 dates, so keys repeat often and runs of equal keys are long.
        const int codes = 1 + static_cast<int>(rng() % 12), dates = 1 + static_cast<int>(rng() % 20);
        std::vector<std::array<std::string, 3>> rows; // code, date code, tag
        // Codes are multiples of 7 written as text, so their text order differs from number order
        // ("14" before "7"). Date codes all have eight digits, so their text order matches their
        // numeric order.
        for (int k = 0; k < lines; ++k)
            rows.push_back({std::to_string(rng() % static_cast<unsigned>(codes) * 7),
                            std::to_string(20240400 + rng() % static_cast<unsigned>(dates)),
                            "t" + std::to_string(k)});
        std::vector<Line> bookLines;
        // Only the date code, subject code and description (the tag) are filled. The Date cell
        // stays empty and every marker is a blank.
        for (const auto &r : rows)
            bookLines.push_back({"", r[1].c_str(), r[0].c_str(), "", r[2].c_str(), "", "", " "});
        Book b = makeBook(bookLines);
        orderBySubject(b);

        auto expected = rows;
        // Inclusive last index, as rangeSort takes it.
        const int last = lines - 1;
        // First pass: all rows, ordered by code text.
        rangeSort(
            expected, 0, last, [](const auto &r) { return r[0]; }, std::less<std::string>());
        // Second pass: each run a..e of one code is sorted by date code. With codes 0, 0, 14, 7
        // after the first pass, the runs are 0..1, 2..2 and 3..3.
        for (int a = 0; a <= last;) {
            int e = a;
            while (e < last &&
                   expected[static_cast<std::size_t>(e + 1)][0] == expected[static_cast<std::size_t>(a)][0])
                ++e;
            rangeSort(
                expected, a, e, [](const auto &r) { return r[1]; }, std::less<std::string>());
            a = e + 1;
        }
        // Each tag is followed by "|", so the total row's label completes the expected column.
        std::string want;
        for (const auto &r : expected)
            want += r[2] + "|";
        // ASSERT stops at the first failing round, which the message names.
        ASSERT_EQ(column(b, col::Description), want + label::GrandTotal) << "round " << round;
    }
}

// The subject sort puts the blank rows its grouping wants in place as it orders the rows;
// the grouping then ends exactly as after the plain order, where it moves the rows to make
// room for them: carry rows (which take their subtotal as the scan reaches them), subtotal
// and period rows, subjects named alike under other codes, a book without a total row, the
// row limit, rows shared with the undo history (which keeps them as they were) or not.
TEST(SubjectOrder, BlanksPlacedWhileOrderingGiveTheGroupingOfThePlainOrder)
{
    // Mixes a carry row marked NKR, a 前月繰越 row marked TKR under code 10, a 月次計 row marked TGK, a
    // row marked SK under code 12, and the subject 雑費 under both codes 9 and 11.
    const std::vector<Line> lines = {
        {"2024.04.01", "20240401", "", "", "前年度繰越", "1,000", "", "NKR"},
        {"2024.04.05", "20240405", "9", "雑費", "a", "", "100", " "},
        {"2024.04.03", "20240403", "10", "会費", "b", "500", "", " "},
        {"2024.04.30", "20240430", "", "", "*** 月次計   ***", "", "", "TGK"},
        {"2024.05.01", "20240501", "10", "会費", "前月繰越", "", "", "TKR"},
        {"2024.04.02", "20240402", "9", "雑費", "c", "", "200", " "},
        {"2024.04.02", "20240402", "11", "雑費", "same name, other code", "", "50", " "},
        {"2024.04.09", "20240409", "12", "印刷費", "subtotal", "", "", "SK"},
        {"2024.04.01", "20240401", "10", "会費", "d", "700", "", " "},
        {"2024.04.04", "20240404", "12", "印刷費", "e", "", "30", " "},
    };
    struct Case {
        const char *name;
        std::vector<Line> lines;
        // With shared set, the book hands its rows to a SharedRows holder before ordering, as
        // after opening.
        bool totalRow, shared;
        // With the ten base lines, a padding of kMaxBookRow − 14 gives kMaxBookRow − 4 lines, the
        // extra ones of subject 雑収入 under code 13.
        int padding; // extra lines of one more subject, to come near the row limit
        // Expected return of orderBySubjectForGrouping. Only the book without a total row expects
        // false.
        bool placed; // the blanks go in while ordering (else the plain order is used)
    } cases[] = {
        {"every kind of row", lines, true, false, 0, true},
        {"rows shared with the undo history", lines, true, true, 0, true},
        {"only lines without a code", {lines[0], lines[3]}, true, false, 0, true},
        {"no total row", lines, false, false, 0, false},
        {"at the row limit", lines, true, false, kMaxBookRow - 14, true},
    };
    ColumnRules rules;
    applyLedgerRules(rules, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Line> all = c.lines;
        // Appends padding copies of one line dated 04.06 with an income of 1.
        all.resize(all.size() + static_cast<std::size_t>(c.padding),
                   {"2024.04.06", "20240406", "13", "雑収入", "x", "1", "", " "});
        Book plain = makeBook(all, c.totalRow);
        // Kept unordered, to compare at the end with what the shared holder still holds.
        const Book original = plain;
        Book withBlanks = plain;
        SharedRows kept;
        // Only the book that takes the fused path is shared; the plain book never is.
        if (c.shared)
            kept = withBlanks.share(); // as after opening

        // One context serves both paths: the subject-sort view with grouping turned on, under the
        // same column rules.
        RecalcContext ctx(rules);
        ctx.view = RecalcView::SubjectSort;
        ctx.grouping = true;
        // Separate recorders, so the count of messages each path shows can be compared.
        ScriptedMessages plainMessages, fusedMessages;
        // Reference path: plain ordering, then a recalculation that moves rows to make room for
        // the grouping's blank rows.
        orderBySubject(plain);
        const RecalcResult expected = recalculate(plain, ctx, plainMessages);

        std::vector<int> blanks;
        // Fused path: an ordering that also puts the blanks in place and lists them in blanks.
        EXPECT_EQ(orderBySubjectForGrouping(withBlanks, blanks), c.placed);
        RecalcContext placedCtx = ctx;
        // Null when nothing was placed, so the recalculation gets no placed blanks, just as on the
        // reference path.
        placedCtx.blanksPlaced = c.placed ? &blanks : nullptr;
        const RecalcResult got = recalculate(withBlanks, placedCtx, fusedMessages);

        // Both paths must agree on the result, the failing row, the subtotal count and the totals,
        // not only on the rows.
        EXPECT_EQ(got.ok, expected.ok);
        EXPECT_EQ(got.failedRow, expected.failedRow);
        EXPECT_EQ(got.subtotalsInserted, expected.subtotalsInserted);
        EXPECT_EQ(got.totals, expected.totals);
        EXPECT_EQ(fusedMessages.shown.size(), plainMessages.shown.size());
        ASSERT_EQ(withBlanks.rowCount(), plain.rowCount());
        // Compared row by row, so a failure names the first row that differs.
        for (int r = 0; r < plain.rowCount(); ++r)
            ASSERT_EQ(withBlanks.row(r), plain.row(r)) << "row " << r;
        if (c.shared) {
            // The holder must still have the rows as they were before ordering, although the book
            // it shared with was reordered and grouped.
            EXPECT_TRUE(*kept == original.rows());
        }
    }
}

TEST(DateOrder, RangesUndatedLinesEqualDatesAndTheCarryRow)
{
    struct Case {
        const char *name;
        std::vector<Line> lines;
        // First and last row of the sort, both inclusive.
        int lo, hi;
        // Expected Description and WesternDate columns. The total label is appended only to the
        // descriptions, so the codes end with the total row's empty cell.
        std::string descriptions, codes;
    } cases[] = {
        {"rows above the range keep their places",
         {{"", "20240410", "", "", "r1", "", "", " "},
          {"", "20240401", "", "", "r2", "", "", " "},
          {"", "20240430", "", "", "r3", "", "", " "},
          {"", "20240405", "", "", "r4", "", "", " "},
          {"", "20240420", "", "", "r5", "", "", " "},
          {"", "20240402", "", "", "r6", "", "", " "}},
         5,
         6,
         "r1|r2|r3|r4|r6|r5|",
         "20240410|20240401|20240430|20240405|20240402|20240420|"},
        {"an undated line stays behind the dated line above it and gets its empty code back",
         {{"", "20240401", "", "", "carry", "", "", "NKR"},
          {"", "20240420", "", "", "late", "", "", " "},
          {"", "", "5", "", "undated", "", "", " "},
          {"", "20240410", "", "", "early", "", "", " "}},
         1,
         4,
         "carry|early|late|undated|",
         "20240401|20240410|20240420||"},
        {"lines of one date keep their order, numbers compared as numbers",
         {{"", "20240401", "", "", "carry", "", "", "NKR"},
          {"", "20240405", "", "", "n2", "", "", " "},
          {"", "20240405", "", "", "n3", "", "", " "},
          {"", "20240405", "", "", "n4", "", "", " "},
          {"", "20240405", "", "", "n5", "", "", " "},
          {"", "20240405", "", "", "n6", "", "", " "},
          {"", "20240405", "", "", "n7", "", "", " "},
          {"", "20240405", "", "", "n8", "", "", " "},
          {"", "20240405", "", "", "n9", "", "", " "},
          {"", "20240405", "", "", "n10", "", "", " "},
          {"", "20240402", "", "", "first", "", "", " "}},
         1,
         11,
         "carry|first|n2|n3|n4|n5|n6|n7|n8|n9|n10|",
         "20240401|20240402|20240405|20240405|20240405|20240405|20240405|20240405|20240405|20240405|"
         "20240405|"},
    };
    for (const Case &c : cases) {
        Book b = makeBook(c.lines);
        // Only rows lo..hi move; rows outside keep their places. The first case sorts rows 5 and 6
        // alone, swapping 20240420 and 20240402.
        orderByDate(b, c.lo, c.hi);
        EXPECT_EQ(column(b, col::Description), c.descriptions + label::GrandTotal) << c.name;
        EXPECT_EQ(column(b, col::WesternDate), c.codes) << c.name;
    }
}

TEST(DateOrder, TheUndatedLineKeepsItsOtherCells)
{
    // The undated line at row 3 has a subject code, a subject and an expense. Sorting puts it
    // after late, at row 4.
    Book b = makeBook({{"", "20240401", "", "", "carry", "", "", "NKR"},
                       {"", "20240420", "", "", "late", "", "", " "},
                       {"", "", "517", "行事費", "undated", "", "300", " "},
                       {"", "20240410", "", "", "early", "", "", " "}});
    orderByDate(b, 1, 4);
    // Its other cells travel with it, and its line number follows its new row.
    EXPECT_EQ(b.at(4, col::SubjectCode), "517");
    EXPECT_EQ(b.at(4, col::Subject), "行事費");
    EXPECT_EQ(b.at(4, col::Expense), "300");
    EXPECT_EQ(b.at(4, col::LineNo), "4");
}

TEST(DateOrder, ACarryRowOfRowOnesDateGoesBackToTheTop)
{
    // Sorting from row 1: the carry row and a line of the same date; the line sorts first
    // by its smaller line number when the carry row stood below it.
    Book b = makeBook({{"2024.04.01", "20240401", "", "", "line", "", "", " "},
                       {"2024.04.01", "20240401", "", "", "前年度繰越", "", "", "NKR"},
                       {"2024.04.03", "20240403", "", "", "other", "", "", " "}});
    // The carry row moves from row 2 to row 1, although the other line has the same date and a
    // smaller line number.
    orderByDate(b, 1, 3);
    EXPECT_EQ(column(b, col::Description), std::string("前年度繰越|line|other|") + label::GrandTotal);
    // Line numbers are rewritten to match the new rows.
    EXPECT_EQ(column(b, col::LineNo), "1|2|3|");
    // After the sort, row 1 is the carry row, which the check accepts.
    EXPECT_FALSE(firstRowCodeLooksWrong(b));
    b.set(1, col::Description, "line");
    // Row 1 keeps the NKR marker but no longer has the carry description, which the check reports.
    EXPECT_TRUE(firstRowCodeLooksWrong(b));
    b.set(1, col::Mark, " ");
    // With a blank marker, the same row passes.
    EXPECT_FALSE(firstRowCodeLooksWrong(b));
}

TEST(SortedData, OnlyACarryMarkerGetsTheX)
{
    // "HKR " becomes HKRX: the trailing blank gives way to the X. TKRX, the blank marker and SK
    // are left as they are.
    for (auto [before, after] : std::vector<std::pair<std::string, std::string>>{
             {"NKR", "NKRX"}, {"TKRX", "TKRX"}, {" ", " "}, {"SK", "SK"}, {"HKR ", "HKRX"}}) {
        // The mark cell starts empty and each case sets it.
        Book b = makeBook({{"", "", "", "", "x", "", "", ""}});
        b.set(1, col::Mark, before);
        markSortedData(b);
        EXPECT_EQ(b.at(1, col::Mark), after) << before;
    }
}

TEST(Filters, KeepTheirLinesInBookOrderOrNothing)
{
    // Dates are era dates. Row 1 is a carry row (NKR) and row 5 is a 月次計 row (TGK) dated inside
    // April.
    const std::vector<Line> lines = {
        {"28.04.01", "20160401", "", "", "前年度繰越", "1,000", "", "NKR"},
        {"28.04.02", "20160402", "401", "会費", "年会費", "500", "", " "},
        {"28.04.30", "20160430", "513", "会議費", "会費（４月）", "", "50", " "},
        {"28.05.01", "20160501", "401", "会費", "お茶", "", "10", " "},
        {"28.04.20", "20160420", "", "", "*** 月次計   ***", "", "", "TGK"},
    };
    struct Case {
        const char *name;
        // Runs one filter on the book and returns how many lines it kept.
        int (*keep)(Book &);
        int kept;
        // Traced: keepSubject matches the subject exactly, so 会議費 is left out. keepDescription
        // keeps texts containing 会費 anywhere, such as 年会費. Both date ranges include their bounds
        // and leave out the NKR and TGK rows even when those dates fall inside.
        std::string descriptions;
    } cases[] = {
        {"subject", [](Book &b) { return keepSubject(b, "会費"); }, 2, "年会費|お茶"},
        {"subject missing", [](Book &b) { return keepSubject(b, "寄付金"); }, 0, ""},
        {"description contains", [](Book &b) { return keepDescription(b, "会費"); }, 2,
         "年会費|会費（４月）"},
        {"date range leaves out N and T rows", [](Book &b) { return keepDateRange(b, 280401, 280430); }, 2,
         "年会費|会費（４月）"},
        {"date range with bounds included", [](Book &b) { return keepDateRange(b, 280430, 280501); }, 2,
         "会費（４月）|お茶"},
        {"search text leaves out the total row", [](Book &b) { return keepSearchText(b, "計"); }, 1,
         "*** 月次計   ***"},
    };
    for (const Case &c : cases) {
        Book b = makeBook(lines);
        const std::vector<BookRow> before = b.rows();
        EXPECT_EQ(c.keep(b), c.kept) << c.name;
        // A filter that finds nothing leaves every row, the total row included, as it was.
        if (c.kept == 0) {
            EXPECT_EQ(b.rows(), before) << c.name;
            continue;
        }
        // Otherwise only the kept lines remain, without the total row, so maxl equals the count.
        EXPECT_EQ(b.maxl(), c.kept) << c.name;
        EXPECT_EQ(column(b, col::Description), c.descriptions) << c.name;
        // Kept lines are renumbered from 1, so the last one carries the count.
        EXPECT_EQ(b.at(c.kept, col::LineNo), std::to_string(c.kept)) << c.name;
    }
}

TEST(Filters, DateBoundsAndDialogChecks)
{
    // With false, the digits are read as they stand. With true, a six-digit bound gains 20 in
    // front (160401 becomes 20160401), and eight digits stay as they are.
    EXPECT_EQ(dateRangeBound("280401", false), 280401);
    EXPECT_EQ(dateRangeBound("160401", true), 20160401);
    EXPECT_EQ(dateRangeBound("20160401", true), 20160401);
    EXPECT_EQ(dateRangeBound("0520", false), 520);
    // Empty text, or any non-digit, gives 0.
    EXPECT_EQ(dateRangeBound("", true), 0);
    EXPECT_EQ(dateRangeBound("12a4", false), 0);

    struct Case {
        // monthDay wants four characters per bound, otherwise six. check returns a message for an
        // empty or short bound, or an empty string when both bounds are fine.
        bool monthDay;
        const char *first, *second, *message;
    } cases[] = {
        {false, "", "280430", "開始年月日が空白です。"},
        {false, "280401", "", "終了年月日が空白です。"},
        {false, "2804", "280430", "開始年月日の文字数が不足しています（６文字入力）"},
        {false, "280401", "28043", "終了年月日の文字数が不足しています（６文字入力）。"},
        {false, "280401", "280430", ""},
        {true, "052", "0530", "開始年月日の文字数が不足しています（４文字入力）"},
        {true, "0520", "053", "終了年月日の文字数が不足しています（４文字入力）"},
        {true, "0520", "0530", ""},
    };
    for (const Case &c : cases) {
        DateRangeDialogModel m{c.monthDay};
        EXPECT_EQ(m.check(c.first, c.second), c.message) << c.first << " " << c.second;
    }
    // The month-day form has no second example text.
    EXPECT_EQ(DateRangeDialogModel{true}.secondExample(), "");
    EXPECT_EQ(DateRangeDialogModel{false}.exampleTitle(), "年月日の入力例");
}

namespace {

struct TableRun {
    Book book;
    SubjectTableResult result;
    ScriptedMessages messages;
};

} // namespace

TEST(SubjectTable, OneLinePerSubjectWithItsSums)
{
    ColumnRules rules;
    applyLedgerRules(rules, false);
    // 会費 is listed twice, and one entry has an empty code and name. The table follows list order:
    // 会費, 寄付金, then 会議費.
    const std::vector<SubjectEntry> list = {{"401", "会費"}, {"402", "寄付金"}, {"513", "会議費"},
                                            {"999", "雑費"}, {"401", "会費"},   {"", ""}};
    // Sums traced: 会費 is 1,000 + 2,000 = 3,000 income; 寄付金 is 1,000 on each side; 会議費 is 300
    // expense. The 雑費 line has neither an amount nor a date code.
    const std::vector<Line> lines = {
        {"2024.01.01", "20240101", "", "", "前年度繰越", "5,000", "", "NKR"},
        {"2024.01.05", "20240105", "401", "会費", "", "1,000", "", " "},
        {"2024.01.06", "20240106", "513", "会議費", "", "", "300", " "},
        {"2024.02.10", "20240210", "401", "会費", "", "2,000", "", " "},
        {"2024.02.11", "20240211", "402", "寄付金", "", "1,000", "1,000", " "},
        {"2024.02.12", "", "999", "雑費", "", "", "", " "},
    };
    struct Case {
        const char *name;
        bool carry, era;
        // Expected Date, Subject, Income and Expense columns. Empty fields are amounts the subject
        // never had.
        std::string dates, subjects, incomes, expenses;
    } cases[] = {
        // 会費 listed twice is summed once; 雑費 with no amount gets no line; the last
        // coded, dated line (2024.02.11) dates the table at the month's end, leap day.
        {"from row 1", false, false, "2024.02.29|2024.02.29|2024.02.29", "会費|寄付金|会議費", "3,000|1,000|",
         "|1,000|300"},
        {"row 1 kept", true, false, "2024.01.01|2024.02.29|2024.02.29|2024.02.29", "|会費|寄付金|会議費",
         "5,000|3,000|1,000|", "||1,000|300"},
        {"era dates", false, true, "06.02.29|06.02.29|06.02.29", "会費|寄付金|会議費", "3,000|1,000|",
         "|1,000|300"},
    };
    for (const Case &c : cases) {
        Book b = makeBook(lines);
        SubjectTableRules r;
        r.rules = &rules;
        // With summaryCarry, the carry row stays above the table with its own date and its 5,000.
        // Without it, the table starts at row 1.
        r.summaryCarry = c.carry;
        r.dates.dateStyle = c.era ? DateStyle::Era : DateStyle::Western;
        ScriptedMessages messages;
        // Builds the table in place over rows 1..maxl.
        const SubjectTableResult result = makeSubjectTable(b, 1, b.maxl(), list, r, messages);
        ASSERT_TRUE(result.made) << c.name;
        EXPECT_TRUE(messages.shown.empty()) << c.name;
        // The recalculation appends the total row: here the table ends at its last line.
        EXPECT_EQ(column(b, col::Date), c.dates) << c.name;
        EXPECT_EQ(column(b, col::Subject), c.subjects) << c.name;
        EXPECT_EQ(column(b, col::Income), c.incomes) << c.name;
        EXPECT_EQ(column(b, col::Expense), c.expenses) << c.name;
        // The last table row carries the date code of the month's end and an empty marker.
        EXPECT_EQ(b.at(b.maxl(), col::WesternDate), "20240229") << c.name;
        EXPECT_EQ(b.at(b.maxl(), col::Mark), "") << c.name;
    }
}

TEST(SubjectTable, EraYearsFollowTheEraOfTheDate)
{
    ColumnRules rules;
    applyLedgerRules(rules, false);
    for (auto [code, date] : std::vector<std::pair<std::string, std::string>>{
             {"20190410", "31.04.30"}, {"20190510", "01.05.31"}, {"20200115", "02.01.31"}}) {
        // The Date cell holds only "x". The table date comes from the date code, as the last day
        // of its month written in the era: April 2019 gives year 31, May 2019 gives year 01.
        Book b = makeBook({{"x", code.c_str(), "401", "会費", "", "100", "", " "}});
        SubjectTableRules r;
        r.rules = &rules;
        r.dates.dateStyle = DateStyle::Era;
        ScriptedMessages messages;
        EXPECT_EQ(makeSubjectTable(b, 1, b.maxl(), {{"401", "会費"}}, r, messages).date, date) << code;
    }
}

TEST(SubjectTable, StopsOnSubjectsMissingFromTheListAndMakesNothingWithoutSums)
{
    ColumnRules rules;
    applyLedgerRules(rules, false);
    // Default table rules apart from the column rules, shared by all four books.
    SubjectTableRules r;
    r.rules = &rules;
    {
        // Rows 2 and 3 use codes missing from the list.
        Book b = makeBook({{"2024.01.05", "20240105", "401", "会費", "", "1,000", "", " "},
                           {"2024.01.06", "20240106", "888", "謎", "", "", "300", " "},
                           {"2024.01.07", "20240107", "889", "不明", "", "", "300", " "}});
        const std::vector<BookRow> before = b.rows();
        ScriptedMessages messages;
        const SubjectTableResult result = makeSubjectTable(b, 1, b.maxl(), {{"401", "会費"}}, r, messages);
        EXPECT_FALSE(result.made);
        // One message names every such row, however many there are, then the stop.
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].text, "科目リストにない科目が 2 行あります。\r2行目の謎\r3行目の不明");
        EXPECT_EQ(messages.shown[1].text, "科目が間違っているので中止します。");
        // Stopping leaves every row untouched.
        EXPECT_EQ(b.rows(), before);
    }
    {
        // One row: the row's own message.
        Book b = makeBook({{"2024.01.05", "20240105", "401", "会費", "", "1,000", "", " "},
                           {"2024.01.06", "20240106", "888", "謎", "", "", "300", " "}});
        ScriptedMessages messages;
        EXPECT_FALSE(makeSubjectTable(b, 1, b.maxl(), {{"401", "会費"}}, r, messages).made);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].text, "2行目の謎は科目リストにありません。");
    }
    {
        // A year of such lines: the count, the first ten rows and how many more.
        std::vector<Line> lines(1679, {"2024.01.06", "20240106", "888", "謎", "", "", "300", " "});
        // 1679 lines: the first is listed and the other 1678 are not.
        lines.front() = {"2024.01.05", "20240105", "401", "会費", "", "1,000", "", " "};
        Book b = makeBook(lines);
        ScriptedMessages messages;
        EXPECT_FALSE(makeSubjectTable(b, 1, b.maxl(), {{"401", "会費"}}, r, messages).made);
        ASSERT_EQ(messages.shown.size(), 2u);
        std::string expected = "科目リストにない科目が 1678 行あります。";
        // Rows 2..11 are the first ten unlisted rows. The remaining 1678 − 10 = 1668 are counted,
        // not named.
        for (int row = 2; row <= 11; ++row)
            expected += "\r" + std::to_string(row) + "行目の謎";
        EXPECT_EQ(messages.shown[0].text, expected + "\r（ほか 1668 件）");
    }
    {
        // A listed subject with no amount gives no table and no change to the book.
        Book b = makeBook({{"2024.01.05", "20240105", "401", "会費", "", "", "", " "}});
        const std::vector<BookRow> before = b.rows();
        ScriptedMessages messages;
        EXPECT_FALSE(makeSubjectTable(b, 1, b.maxl(), {{"401", "会費"}}, r, messages).made);
        EXPECT_EQ(b.rows(), before);
    }
}

TEST(SubjectTable, TitleYearByDateStyle)
{
    // '0' puts the year title in front of the book name; '1' leaves it out.
    EXPECT_EQ(subjectTableTitle("令和5年度", '0', "現金出納帳"), "令和5年度現金出納帳（科目集計表）");
    EXPECT_EQ(subjectTableTitle("2023年度", '1', "預金出納帳"), "預金出納帳（科目集計表）");
}

TEST(ReplaceText, EveryOccurrenceWithoutRegardToCase)
{
    struct Case {
        // Text, searched text, replacement, and expected result.
        const char *text, *search, *replacement, *result;
    } cases[] = {
        {"お茶とお茶", "お茶", "茶菓", "茶菓と茶菓"},
        {"abc ABC aBc", "abc", "x", "x x x"},
        {"会費", "会費", "年会費", "年会費"},       // the replacement holds the text: once
        {"aaaa", "aa", "aaa", "aaaaaa"},            // no endless replacing
        {"ＡＢＣ銀行", "ａｂｃ", "XYZ", "XYZ銀行"}, // full-width letters
        {"ΣΟΦΙΑ", "σοφια", "sofia", "sofia"},       // Greek
        {"Москва", "МОСКВА", "M", "M"},             // Cyrillic
        {"Ärger", "ä", "ae", "aerger"},             // Latin-1
        {"nothing", "x", "y", "nothing"},
    };
    // Each occurrence is replaced once and the scan resumes after it. "aaaa" holds two "aa", each
    // becomes "aaa", giving six letters.
    for (const Case &c : cases)
        EXPECT_EQ(replaceIgnoringCase(c.text, c.search, c.replacement), c.result) << c.text;
    EXPECT_TRUE(equalsIgnoringCase("Tokyo", "TOKYO"));
    // A longer text never counts as equal, even when it starts with the other.
    EXPECT_FALSE(equalsIgnoringCase("東京", "東京都"));
}

TEST(ReplaceHistory, NewestFirstThirtyAtMostNoCaseInsensitiveDuplicates)
{
    // "Tea" differs from "tea" only in case, so adding "tea" removes it.
    std::vector<std::string> h = {"a", "b", "c", "d", "Tea", "f"};
    addToHistory(h, "tea");
    // The new entry goes to the front and the rest keep their order.
    EXPECT_EQ(h, (std::vector<std::string>{"tea", "a", "b", "c", "d", "f"}));
    // Empty text is not added.
    addToHistory(h, "");
    EXPECT_EQ(h.size(), 6u);
    std::vector<std::string> full;
    for (int i = 0; i < 30; ++i)
        full.push_back("e" + std::to_string(i));
    // With thirty entries already held, the oldest, e29, drops off and thirty remain.
    addToHistory(full, "new");
    ASSERT_EQ(full.size(), 30u);
    EXPECT_EQ(full.front(), "new");
    EXPECT_EQ(full.back(), "e28");
}

TEST(ReplaceHistory, FilesAreCp932LinesAndBadFilesAreReported)
{
    test::TempDir dir;
    ReplaceDialogModel m;
    // Both history files are read from and written to this folder.
    m.dataFolder = dir.path();
    ScriptedMessages messages;
    // No files yet: empty boxes, no message.
    m.load("", messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(m.searchText, "");
    m.searchText = "";
    // An empty search text is refused with one message.
    EXPECT_FALSE(m.accept(messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "検索文字列が未入力です。");
    m.searchText = "お茶";
    m.replacementText = "";
    // An empty replacement is accepted but not written. The search file holds one CRLF line in
    // CP932, and no replacement file appears.
    EXPECT_TRUE(m.accept(messages));
    EXPECT_EQ(test::readBytes(dir.file("TSerch.dat")), test::cp932("お茶\r\n"));
    EXPECT_FALSE(std::ifstream(dir.file("TReplace.dat")).good());
    m.searchText = "会費";
    m.replacementText = "年会費";
    EXPECT_TRUE(m.accept(messages));
    // The newest search comes first in the file.
    EXPECT_EQ(test::readBytes(dir.file("TSerch.dat")), test::cp932("会費\r\nお茶\r\n"));
    EXPECT_EQ(test::readBytes(dir.file("TReplace.dat")), test::cp932("年会費\r\n"));

    // Shown again: the newest entries fill the boxes; text selected in the editor wins.
    ReplaceDialogModel again;
    again.dataFolder = dir.path();
    // A fresh model fills its boxes from the first line of each file and its lists from all lines.
    again.load("", messages);
    EXPECT_EQ(again.searchText, "会費");
    EXPECT_EQ(again.replacementText, "年会費");
    EXPECT_EQ(again.searchHistory, (std::vector<std::string>{"会費", "お茶"}));
    // Selected text replaces the stored search text in the box.
    again.load("選択", messages);
    EXPECT_EQ(again.searchText, "選択");

    // A history that is not CP932 is reported and left empty.
    test::writeBytes(dir.file("TSerch.dat"), "\x81\r\n");
    // Cleared so that only this load's message is counted.
    messages.shown.clear();
    again.load("", messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "使用済み検索文字列の読み込みに失敗しました。");
    EXPECT_TRUE(again.searchHistory.empty());
    // The failed search file leaves the replacement box as the other file filled it.
    EXPECT_EQ(again.replacementText, "年会費");
}

TEST(ReplaceEngine, AnswersDecideWhatIsReplaced)
{
    // Only rows 2, 4 and 5 hold "tea" as typed in their descriptions. Row 2's subject Tea and row
    // 3's TEA never count as hits.
    const std::vector<Line> lines = {
        {"2024.04.01", "20240401", "", "", "前年度繰越", "", "", "NKR"},
        {"2024.04.02", "20240402", "", "Tea", "お茶 tea TEA", "", "", " "},
        {"2024.04.03", "20240403", "", "TEA", "TEA only", "", "", " "},
        {"2024.04.04", "20240404", "", "", "tea", "", "", " "},
        {"2024.04.05", "20240405", "", "", "tea", "", "", " "},
    };
    struct Case {
        const char *name;
        ReplaceMode mode;
        int start;
        // Answers returned in turn, one per question.
        std::vector<int> answers;
        // How many questions are expected.
        int asked;
        // Expected Description column. A cell is a hit only if it holds "tea" as typed, yet a Yes
        // then replaces every case form in it: お茶 tea TEA becomes お茶 茶 茶, while TEA only is never
        // asked about.
        std::string descriptions;
        // Whether the outcome reports a cancel. After Cancel, the remaining rows stay as they
        // were.
        bool cancelled;
    } cases[] = {
        {"yes to every hit; upper case alone is no hit",
         ReplaceMode::Description,
         1,
         {Res::Yes, Res::Yes, Res::Yes},
         3,
         "前年度繰越|お茶 茶 茶|TEA only|茶|茶|***** 合   計 *****",
         false},
        {"no leaves a cell",
         ReplaceMode::Description,
         1,
         {Res::No, Res::Yes, Res::No},
         3,
         "前年度繰越|お茶 tea TEA|TEA only|茶|tea|***** 合   計 *****",
         false},
        {"all asks once",
         ReplaceMode::Description,
         1,
         {Res::All},
         1,
         "前年度繰越|お茶 茶 茶|TEA only|茶|茶|***** 合   計 *****",
         false},
        {"cancel stops",
         ReplaceMode::Description,
         1,
         {Res::Yes, Res::Cancel},
         2,
         "前年度繰越|お茶 茶 茶|TEA only|tea|tea|***** 合   計 *****",
         true},
        {"from the cursor row",
         ReplaceMode::Description,
         4,
         {Res::Yes, Res::Yes},
         2,
         "前年度繰越|お茶 tea TEA|TEA only|茶|茶|***** 合   計 *****",
         false},
        {"subject mode searches the subject only",
         ReplaceMode::Subject,
         1,
         {},
         0,
         "前年度繰越|お茶 tea TEA|TEA only|tea|tea|***** 合   計 *****",
         false},
    };
    for (const Case &c : cases) {
        Book b = makeBook(lines);
        std::size_t next = 0;
        std::vector<std::pair<int, int>> asked;
        // Records each question's row and column, then hands out the scripted answers.
        const ReplaceOutcome out = replaceInBook(b, c.mode, "tea", "茶", c.start, [&](int row, int column) {
            asked.emplace_back(row, column);
            // When the answers run out the lambda returns Cancel, so a case that asks more than
            // expected stops instead of replacing.
            return next < c.answers.size() ? c.answers[next++] : Res::Cancel;
        });
        EXPECT_EQ(static_cast<int>(asked.size()), c.asked) << c.name;
        EXPECT_EQ(column(b, col::Description), c.descriptions) << c.name;
        EXPECT_EQ(out.cancelled, c.cancelled) << c.name;
        // Only text columns change in these cases.
        EXPECT_FALSE(out.amountsChanged) << c.name;
    }
}

TEST(ReplaceEngine, AllColumnsSkipSpecialMarkersAndTellAboutAmounts)
{
    // Row 1 is the carry row marked NKR. Row 2 holds K in its code, its description and its
    // marker.
    Book b = makeBook({{"2024.04.01", "20240401", "", "", "前年度繰越", "1,000", "", "NKR"},
                       {"2024.04.02", "20240402", "K1", "", "line K", "1,000", "", "K"}});
    std::vector<std::pair<int, int>> asked;
    // Mode All searches every column, starting at row 1, and answers Yes to each question.
    const ReplaceOutcome out = replaceInBook(b, ReplaceMode::All, "K", "k", 1, [&](int row, int column) {
        asked.emplace_back(row, column);
        return Res::Yes;
    });
    // Row 1's marker NKR and the total row's NGK are never hits; the ordinary line's marker is.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{
                         {2, col::SubjectCode}, {2, col::Description}, {2, col::Mark}}));
    EXPECT_EQ(b.at(1, col::Mark), "NKR");
    EXPECT_EQ(b.at(2, col::Mark), "k");
    EXPECT_EQ(b.at(2, col::Description), "line k");
    // No amount column was touched, so the outcome reports none.
    EXPECT_FALSE(out.amountsChanged);

    // Starting at row 2 leaves row 1's 1,000 alone. Changing an amount cell sets amountsChanged.
    const ReplaceOutcome amounts =
        replaceInBook(b, ReplaceMode::All, "1,000", "2,000", 2, [](int, int) { return Res::All; });
    EXPECT_TRUE(amounts.amountsChanged);
    EXPECT_EQ(b.at(2, col::Income), "2,000");
    EXPECT_EQ(b.at(1, col::Income), "1,000");
}
