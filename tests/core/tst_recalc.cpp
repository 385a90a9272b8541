// Recalculation: running balances, special rows, the total row, views, grouping, limits,
// partial runs against full runs, price × quantity and amount edits.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "ledger/amountedit.h"
#include "ledger/recalc.h"

#include <gtest/gtest.h>

#include <random>

using namespace vz;

namespace {

// One book row as typed text, in the order makeBook writes it. The subject has a default, so the
// many five-field initializers below leave it blank.
struct Line {
    std::string date, mark, income, expense, balance;
    std::string subject = {};
};

// Maps a marker to the description label that row carries, so each special row arrives already
// labelled. SK and KSK share the subtotal label; ordinary markers, and any marker not listed here,
// get empty text.
const char *labelFor(const std::string &m)
{
    if (m == mark::NKR)
        return label::CarryYear;
    if (m == mark::TKR)
        return label::CarryMonth;
    if (m == mark::HKR)
        return label::CarryDay;
    if (m == mark::SK || m == mark::KSK)
        return label::Subtotal;
    if (m == mark::TGK)
        return label::MonthTotal;
    if (m == mark::TRK)
        return label::MonthCumulative;
    if (m == mark::NGK)
        return label::GrandTotal;
    return "";
}

// A book with numbered rows from (date, marker, income, expense, balance[, subject]) lines.
Book makeBook(const std::vector<Line> &lines)
{
    Book book;
    // Row 0 holds the column titles, so a book of n lines needs n + 1 rows, and lines[i] lands in
    // row i + 1.
    book.setRowCount(static_cast<int>(lines.size()) + 1);
    // Only the description title is set in row 0. amountsOf and the checks below start at row 1.
    book.set(0, col::Description, "摘  要");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const Line &l = lines[i];
        // Line numbers are written as plain decimal text. The grouping numbering test relies on
        // rows above the first inserted subtotal keeping exactly this form.
        book.set(r, col::LineNo, std::to_string(r));
        book.set(r, col::Date, l.date);
        book.set(r, col::Mark, l.mark);
        // The description comes from the marker alone, so a case only has to name the marker.
        book.set(r, col::Description, labelFor(l.mark));
        book.set(r, col::Income, l.income);
        book.set(r, col::Expense, l.expense);
        book.set(r, col::Balance, l.balance);
        book.set(r, col::Subject, l.subject);
    }
    return book;
}

using Amounts = std::array<std::string, 3>; // income, expense, balance as shown

// Reads the three amount cells of every row from 1 through maxl, so appended or inserted rows are
// included and the title row is not. Each cell is copied into a std::string so results compare by
// value.
std::vector<Amounts> amountsOf(const Book &book)
{
    std::vector<Amounts> out;
    for (int r = 1; r <= book.maxl(); ++r)
        out.push_back({std::string(book.at(r, col::Income)), std::string(book.at(r, col::Expense)),
                       std::string(book.at(r, col::Balance))});
    return out;
}

// One text line per row, numbered from 1 like the book. When two books differ, the failure output
// names the row and shows its three cells side by side.
std::string describe(const std::vector<Amounts> &rows)
{
    std::string s;
    for (std::size_t i = 0; i < rows.size(); ++i)
        s += std::to_string(i + 1) + ": [" + rows[i][0] + "|" + rows[i][1] + "|" + rows[i][2] + "]\n";
    return s;
}

// The ledger's column rules. With useDecimals the amount columns show decimals (1,234.56 in the
// totals test); without it they show whole yen (1234.5 becomes 1,235 in the last amount edit
// test).
ColumnRules ledgerRules(bool useDecimals = false)
{
    ColumnRules rules;
    applyLedgerRules(rules, useDecimals);
    return rules;
}

// Wraps Money::fromYen for expected values. The tests pass it only small whole-yen amounts, and
// its result is dereferenced directly.
Money yen(std::int64_t y)
{
    return *Money::fromYen(y);
}

// The single message expected when the one offending carry row sits at row 5. It is the shared
// heading, a carriage return separating the parts, then the row number between its two fixed
// phrases. The two-row case below lists each row after a further carriage return.
const std::string kNoPeriodTotalRow5 = std::string(recalc_text::kNoPeriodTotal) + "\r" +
                                       recalc_text::kNoPeriodTotalRowBefore + "5" +
                                       recalc_text::kNoPeriodTotalRowAfter;

} // namespace

// ---------------------------------------------------------------------------------------
// Full runs over small books: every row's income, expense and balance afterwards.

TEST(Recalc, FullRunsComputeEveryKindOfRow)
{
    // One scenario: the lines typed and the income, expense and balance every row shows after a
    // full run, total row included even when the run appends it. It also holds two display options
    // as '0'/'1' characters and the messages expected, none by default.
    struct Case {
        const char *name;
        std::vector<Line> lines;
        std::vector<Amounts> expected;
        char carryAmountDisplay = '0';
        char monthlyTotalSkipsFirstRow = '0';
        std::vector<std::string> messages = {};
    } cases[] = {
        {"opening balance in row 1 and one expense",
         {{"04.01", "NKR", "", "", "10,000"}, {"04.02", " ", "", "3,000", ""}, {"", "NGK", "", "", ""}},
         {{"", "", "10,000"}, {"", "3,000", "7,000"}, {"", "3,000", "7,000"}}},
        {"opening amount as row 1's income",
         {{"04.01", "NKR", "10,000", "", ""}, {"04.02", " ", "", "3,000", ""}, {"", "NGK", "", "", ""}},
         {{"10,000", "", "10,000"}, {"", "3,000", "7,000"}, {"10,000", "3,000", "7,000"}}},
        {"blank line shows no balance, carry row inside keeps one",
         {{"04.01", "NKR", "", "", "10,000"},
          {"", " ", "", "", "999"},
          {"04.05", "NKR", "", "", ""},
          {"04.06", "", "500", "", ""},
          {"", "NGK", "", "", ""}},
         {{"", "", "10,000"},
          {"", "", ""},
          {"", "", "10,000"},
          {"500", "", "10,500"},
          {"500", "", "10,500"}}},
        {"row 1's expense lowers the balance below it, row 1 keeps its opening balance",
         {{"04.01", "NKR", "", "2,000", "10,000"}, {"04.02", " ", "1,000", "", ""}, {"", "NGK", "", "", ""}},
         {{"", "2,000", "10,000"}, {"1,000", "", "9,000"}, {"1,000", "2,000", "9,000"}}},
        {"text that is not a number counts as 0",
         {{"04.01", "NKR", "", "", "100"}, {"04.02", " ", "abc", "12 34", ""}, {"", "NGK", "", "", ""}},
         {{"", "", "100"}, {"abc", "12 34", "100"}, {"", "", "100"}}},
        {"subtotals since the previous subtotal, without subject subtotals",
         {{"04.01", "NKR", "", "", "1,000"},
          {"04.02", " ", "100", "", ""},
          {"04.03", " ", "", "30", ""},
          {"", "SK", "", "", ""},
          {"", "KSK", "500", "", ""},
          {"04.04", " ", "10", "", ""},
          {"", "SK", "", "", ""},
          {"", "SK", "", "", ""},
          {"", "NGK", "", "", ""}},
         {{"", "", "1,000"},
          {"100", "", "1,100"},
          {"", "30", "1,070"},
          {"100", "30", "1,070"},
          {"500", "", ""},
          {"10", "", "1,080"},
          {"10", "", "1,080"},
          {"", "", "0"},
          {"110", "30", "1,080"}}},
        {"subtotal counts row 1 even when it is a carry row, not inner carry rows",
         {{"04.01", "TKR", "1,000", "", "1,000"},
          {"04.02", " ", "", "200", ""},
          {"05.01", "TKR", "800", "200", "800"},
          {"", "SK", "", "", ""},
          {"", "NGK", "", "", ""}},
         {{"1,000", "", "1,000"},
          {"", "200", "800"},
          {"1,000", "200", "800"},
          {"1,000", "200", "800"},
          {"1,000", "200", "800"}}},
        {"monthly book: totals, cumulative totals and the carry row of each month",
         {{"04.01", "TKR", "", "", "100,000"},
          {"04.05", " ", "50,000", "", ""},
          {"04.20", " ", "", "20,000", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"05.01", "TKR", "", "", ""},
          {"05.03", " ", "10,000", "", ""},
          {"05.10", " ", "", "5,000", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"06.01", "TKR", "", "", ""},
          {"", "NGK", "", "", ""}},
         {{"", "", "100,000"},
          {"50,000", "", "150,000"},
          {"", "20,000", "130,000"},
          {"50,000", "20,000", "130,000"},
          {"50,000", "20,000", "130,000"},
          {"50,000", "20,000", "30,000"},
          {"10,000", "", "140,000"},
          {"", "5,000", "135,000"},
          {"10,000", "5,000", "135,000"},
          {"60,000", "25,000", "135,000"},
          {"60,000", "25,000", "35,000"},
          {"60,000", "25,000", "135,000"}}},
        {"monthly total skips row 1, the first cumulative total adds it back",
         {{"04.01", "TKR", "100,000", "", ""},
          {"04.05", " ", "50,000", "", ""},
          {"04.20", " ", "", "20,000", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"05.01", "TKR", "", "", ""},
          {"05.03", " ", "10,000", "", ""},
          {"05.10", " ", "", "5,000", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"06.01", "TKR", "", "", ""},
          {"", "NGK", "", "", ""}},
         {{"100,000", "", "100,000"},
          {"50,000", "", "150,000"},
          {"", "20,000", "130,000"},
          {"50,000", "20,000", "130,000"},
          {"150,000", "20,000", "130,000"},
          {"150,000", "20,000", "130,000"},
          {"10,000", "", "140,000"},
          {"", "5,000", "135,000"},
          {"10,000", "5,000", "135,000"},
          {"160,000", "25,000", "135,000"},
          {"160,000", "25,000", "135,000"},
          {"160,000", "25,000", "135,000"}},
         '0',
         '1'},
        {"carry amounts shown as typed: the carry row's own amounts give its balance",
         {{"04.01", "TKR", "", "", "1,000"},
          {"04.05", " ", "500", "", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"05.01", "TKR", "700", "100", "1"},
          {"", "NGK", "", "", ""}},
         {{"", "", "1,000"},
          {"500", "", "1,500"},
          {"500", "", "1,500"},
          {"500", "", "1,500"},
          {"700", "100", "600"},
          {"500", "", "1,500"}},
         '1'},
        {"daily book: day totals and cumulative totals, previous-day carry inside",
         {{"04.01", "HKR", "", "", "5,000"},
          {"04.01", " ", "1,000", "", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"04.02", "HKR", "", "", ""},
          {"04.02", " ", "", "500", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"", "NGK", "", "", ""}},
         {{"", "", "5,000"},
          {"1,000", "", "6,000"},
          {"1,000", "", "6,000"},
          {"1,000", "", "6,000"},
          {"", "", "6,000"},
          {"", "500", "5,500"},
          {"", "500", "5,500"},
          {"1,000", "500", "5,500"},
          {"1,000", "500", "5,500"}}},
        {"carry rows without period totals accumulate from the start; row 1 keeps its balance",
         {{"04.01", "TKR", "", "", "10,000"},
          {"04.02", " ", "2,000", "", ""},
          {"04.03", " ", "", "500", ""},
          {"05.01", "TKR", "", "", ""},
          {"05.02", " ", "1,000", "", ""},
          {"", "SK", "", "", ""},
          {"06.01", "TKR", "", "", ""},
          {"", "NGK", "", "", ""}},
         {{"", "", "10,000"},
          {"2,000", "", "12,000"},
          {"", "500", "11,500"},
          {"2,000", "500", "11,500"},
          {"1,000", "", "12,500"},
          {"3,000", "500", "12,500"},
          {"3,000", "500", "12,500"},
          {"3,000", "500", "12,500"}}},
        {"carry row with a line above it before the month total: message, row unchanged",
         {{"04.01", "TKR", "", "", "1,000"},
          {"04.02", " ", "100", "", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"04.30", " ", "50", "", ""},
          {"05.01", "TKR", "7", "8", "9"},
          {"", "NGK", "", "", ""}},
         {{"", "", "1,000"},
          {"100", "", "1,100"},
          {"100", "", "1,100"},
          {"100", "", "1,100"},
          {"50", "", "1,150"},
          {"7", "8", "9"},
          {"150", "", "1,150"}},
         '0',
         '0',
         {kNoPeriodTotalRow5}},
        {"two such carry rows: one message names both",
         {{"04.01", "TKR", "", "", "1,000"},
          {"04.02", " ", "100", "", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"04.30", " ", "50", "", ""},
          {"05.01", "TKR", "7", "8", "9"},
          {"05.30", " ", "50", "", ""},
          {"06.01", "TKR", "7", "8", "9"},
          {"", "NGK", "", "", ""}},
         {{"", "", "1,000"},
          {"100", "", "1,100"},
          {"100", "", "1,100"},
          {"100", "", "1,100"},
          {"50", "", "1,150"},
          {"7", "8", "9"},
          {"50", "", "1,200"},
          {"7", "8", "9"},
          {"200", "", "1,200"}},
         '0',
         '0',
         {std::string(recalc_text::kNoPeriodTotal) +
          "\r月次計がある場合は、2 行の西暦符号を確認して下さい。\r5行目\r7行目"}},
        {"the total row is appended when missing",
         {{"04.01", "NKR", "", "", "1,000"}, {"04.02", " ", "", "1", ""}},
         {{"", "", "1,000"}, {"", "1", "999"}, {"", "1", "999"}}},
    };
    // Worked through the subtotal case. The first SK adds rows 2 and 3, 100 and 30, with the
    // balance 1,070. The KSK keeps its own 500 and shows no balance. The next SK counts only row
    // 6's 10, and an SK straight after another shows blanks and a balance of 0. The total row
    // leaves the KSK's 500 out: 110 and 30.
    const ColumnRules rules = ledgerRules();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book book = makeBook(c.lines);
        // A fresh context per case, so options set for one case never reach the next.
        RecalcContext ctx(rules);
        ctx.carryAmountDisplay = c.carryAmountDisplay;
        ctx.monthlyTotalSkipsFirstRow = c.monthlyTotalSkipsFirstRow;
        // The period-total flag is worked out from the book before the run and handed in through
        // the context, rather than left at its default.
        ctx.hasPeriodTotals = bookHasPeriodTotals(book);
        ScriptedMessages messages;
        // recalculate rewrites the book's amount cells in place and reports through the result and
        // through the messages object, whose shown list records each message asked for.
        const RecalcResult result = recalculate(book, ctx, messages);
        EXPECT_TRUE(result.ok);
        // In the monthly book, May's carry row shows April's 50,000 and 20,000 with their
        // difference, 30,000, as its balance, while the running balance goes on from 130,000.
        // May's TRK then adds both months: 60,000 and 25,000.
        EXPECT_EQ(describe(amountsOf(book)), describe(c.expected));
        std::vector<std::string> shown;
        for (const MessageRequest &m : messages.shown)
            shown.push_back(m.text);
        // Only the texts are compared. Every case but the two carry-row message cases expects no
        // message at all.
        EXPECT_EQ(shown, c.messages);
        // Every case ends with an NGK row labelled as the grand total. The last case has none
        // before the run and gets one appended.
        EXPECT_EQ(book.marker(book.maxl()), mark::NGK);
        EXPECT_EQ(book.at(book.maxl(), col::Description), label::GrandTotal);
        // The result's totals are the total row's three cells as shown, so they equal the last
        // expected row.
        EXPECT_EQ(result.totals, c.expected.back());
        // totalRow is the number of that total row after any append.
        EXPECT_EQ(result.totalRow, book.maxl());

        // Two full runs in a row: the second changes nothing.
        const std::vector<BookRow> once = book.rows();
        recalculate(book, ctx, messages);
        EXPECT_EQ(book.rows(), once);
    }
}

// With decimals on, the result's Money fields carry the exact totals. The book already ends in
// NGK, so nothing is appended and no message appears.
TEST(Recalc, ResultCarriesTheTotalsAndTheFinalBalance)
{
    const ColumnRules rules = ledgerRules(true);
    Book book = makeBook({{"04.01", "NKR", "", "", "10,000"},
                          {"04.02", " ", "1,234.56", "", ""},
                          {"04.03", " ", "", "0.01", ""},
                          {"", "NGK", "", "", ""}});
    ScriptedMessages messages;
    RecalcContext ctx(rules);
    const RecalcResult r = recalculate(book, ctx, messages);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.skipped);
    // Money counts ten-thousandths of a yen: 1,234.56 is 12,345,600 units and 0.01 is 100. The
    // balance 10,000 + 1,234.56 − 0.01 = 11,234.55 is therefore 112,345,500 units.
    EXPECT_EQ(r.totalIncome, Money::fromUnits(12345600));
    EXPECT_EQ(r.totalExpense, Money::fromUnits(100));
    EXPECT_EQ(r.balance, Money::fromUnits(112345500));
    EXPECT_EQ(r.totals, (Amounts{"1,234.56", "0.01", "11,234.55"}));
    EXPECT_FALSE(r.totalRowAppended);
    EXPECT_TRUE(messages.shown.empty());
}

// ---------------------------------------------------------------------------------------
// When a run is skipped.

TEST(Recalc, SkipsOnlyPartialRunsOnTheLastRowAndEmptyBooks)
{
    // A run kind, the cursor row, and whether the run is expected to be skipped.
    struct Case {
        const char *name;
        bool partial, grouping;
        int currentRow;
        bool skipped;
    } cases[] = {
        {"partial run with the cursor on the last row", true, false, 5, true},
        {"partial run one row above", true, false, 4, false},
        {"full run with the cursor on the last row", false, false, 5, false},
        {"grouping run with the cursor on the last row", false, true, 5, false},
    };
    const ColumnRules rules = ledgerRules();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows 2 to 4 carry a stale balance of 5 that any run replaces. Row 5 is the total row, so
        // a cursor at 5 is on the last row.
        Book book = makeBook({{"04.01", "NKR", "", "", "100"},
                              {"04.02", " ", "1", "", "5"},
                              {"04.03", " ", "1", "", "5"},
                              {"04.04", " ", "1", "", "5"},
                              {"", "NGK", "", "", ""}});
        const std::vector<BookRow> before = book.rows();
        RecalcContext ctx(rules);
        ctx.partial = c.partial;
        ctx.grouping = c.grouping;
        ctx.currentRow = c.currentRow;
        ScriptedMessages messages;
        const RecalcResult r = recalculate(book, ctx, messages);
        // Only the partial run with the cursor on the total row is skipped. One row higher, or a
        // full or grouping run on the same row, goes ahead.
        EXPECT_EQ(r.skipped, c.skipped);
        // The book is left exactly as it was when, and only when, the run is skipped. A run that
        // goes ahead rewrites at least the stale balances.
        EXPECT_EQ(book.rows() == before, c.skipped);
    }

    // An empty book (no rows below the titles) is never recalculated.
    Book empty;
    ScriptedMessages messages;
    RecalcContext ctx(rules);
    EXPECT_TRUE(recalculate(empty, ctx, messages).skipped);
    // Skipping also leaves the empty book without a total row.
    EXPECT_EQ(empty.maxl(), 0);

    // A book of one row is not "on the last row": the total row is appended.
    Book one = makeBook({{"04.01", "NKR", "", "", "100"}});
    // The context from the empty-book check is reused. These settings put the cursor on the book's
    // only row, which is also its last.
    ctx.partial = true;
    ctx.currentRow = 1;
    const RecalcResult r = recalculate(one, ctx, messages);
    EXPECT_FALSE(r.skipped);
    // maxl was 1 and equal to currentRow, yet the run went ahead and appended the total row behind
    // the single line.
    EXPECT_TRUE(r.totalRowAppended);
    EXPECT_EQ(one.maxl(), 2);
}

// ---------------------------------------------------------------------------------------
// Views: balances hidden or kept.

TEST(Recalc, ViewsHideBalancesByTheirOptions)
{
    // A view with its three option characters, the balance text expected in row 1, row 2 and the
    // total row, and the final balance the result reports, in whole yen.
    struct Case {
        const char *name;
        RecalcView view;
        char summaryBalance, subjectSummaryBalance, summaryCarry;
        Amounts balances; // row 1, row 2, total row
        std::int64_t finalYen;
    } cases[] = {
        {"the book itself", RecalcView::None, '0', '0', '0', {"1,000", "1,100", "1,100"}, 1100},
        {"date sort", RecalcView::DateSort, '0', '0', '0', {"1,000", "1,100", "1,100"}, 1100},
        {"search summary", RecalcView::SummaryBySearch, '0', '0', '0', {"1,000", "1,100", "1,100"}, 1100},
        {"subject sort", RecalcView::SubjectSort, '1', '1', '1', {"", "", ""}, 1100},
        {"by-subject summary", RecalcView::SummaryBySubject, '0', '0', '0', {"", "", ""}, 100},
        {"by-subject summary with balances",
         RecalcView::SummaryBySubject,
         '0',
         '1',
         '0',
         {"1,000", "100", "100"},
         100},
        {"by-description summary", RecalcView::SummaryByDescription, '1', '1', '1', {"", "", ""}, 100},
        {"by-date summary", RecalcView::SummaryByDate, '0', '0', '0', {"1,000", "100", "100"}, 100},
        {"all-subject table", RecalcView::AllSubjectTable, '0', '0', '0', {"", "", ""}, 1100},
        {"all-subject table keeping the carry",
         RecalcView::AllSubjectTable,
         '0',
         '0',
         '1',
         {"1,000", "", "1,100"},
         1100},
        {"all-subject table with balances",
         RecalcView::AllSubjectTable,
         '1',
         '0',
         '0',
         {"1,000", "1,100", "1,100"},
         1100},
    };
    const ColumnRules rules = ledgerRules();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 opens with 1,000, row 2 adds 100, and row 3 is the total row.
        Book book = makeBook(
            {{"04.01", "NKR", "", "", "1,000"}, {"04.02", " ", "100", "", ""}, {"", "NGK", "", "", ""}});
        RecalcContext ctx(rules);
        ctx.view = c.view;
        ctx.summaryBalance = c.summaryBalance;
        ctx.subjectSummaryBalance = c.subjectSummaryBalance;
        // In the all-subject table, summaryBalance keeps all balances and summaryCarry keeps only
        // row 1's and the total row's. subjectSummaryBalance keeps those of the by-subject
        // summary. The subject sort and the by-description summary blank them even with all three
        // options on.
        ctx.summaryCarry = c.summaryCarry;
        ScriptedMessages messages;
        const RecalcResult r = recalculate(book, ctx, messages);
        EXPECT_TRUE(r.ok);
        // The three balances are read as one Amounts value so they are checked together.
        EXPECT_EQ((Amounts{std::string(book.at(1, col::Balance)), std::string(book.at(2, col::Balance)),
                           std::string(book.at(3, col::Balance))}),
                  c.balances);
        // The result's balance does not follow what the cells show. The subject sort blanks every
        // balance yet reports 1,100, while the by-subject, by-description and by-date summaries
        // report 100, the income alone without row 1's 1,000.
        EXPECT_EQ(r.balance, yen(c.finalYen));
        // The total row's income is 100 in every view; the views change only balances.
        EXPECT_EQ(book.at(3, col::Income), "100");
    }
}

// ---------------------------------------------------------------------------------------
// The subject grouping of the subject sort.

TEST(Recalc, GroupingInsertsSubtotalsPerSubject)
{
    const ColumnRules rules = ledgerRules();
    // Three lines with no opening row and two subjects, A twice and then B, in a book that already
    // ends in NGK.
    Book book = makeBook({{"04.01", " ", "100", "", "", "A"},
                          {"04.02", " ", "", "30", "", "A"},
                          {"04.03", " ", "5", "", "", "B"},
                          {"", "NGK", "", "", ""}});
    RecalcContext ctx(rules);
    ctx.grouping = true;
    ctx.view = RecalcView::SubjectSort;
    ScriptedMessages messages;
    // The run inserts a KSK after each subject's last line and before the total row: A's after row
    // 2, and B's after the line that moved down to row 4.
    const RecalcResult r = recalculate(book, ctx, messages);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.subtotalsInserted, 2);
    // Three lines, two subtotals and the total row make six rows.
    ASSERT_EQ(book.maxl(), 6);
    const std::vector<std::string> marks = {" ", " ", "KSK", " ", "KSK", "NGK"};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(book.marker(k), marks[static_cast<std::size_t>(k - 1)]) << k;
        EXPECT_EQ(book.at(k, col::LineNo), std::to_string(k)) << "line numbers follow the inserted rows";
    }
    EXPECT_EQ(book.at(3, col::Description), label::Subtotal);
    EXPECT_EQ(book.at(4, col::Subject), "B");
    // The subject sort shows no balances. A's subtotal is 100 and 30, B's is 5, and the total row
    // adds the lines only, 105 and 30, not the subtotals.
    EXPECT_EQ(describe(amountsOf(book)), describe({{"100", "", ""},
                                                   {"", "30", ""},
                                                   {"100", "30", ""},
                                                   {"5", "", ""},
                                                   {"5", "", ""},
                                                   {"105", "30", ""}}));
    // Though no cell shows it, the result's balance is 0 + 105 − 30 = 75; row 1 gives no opening
    // balance.
    EXPECT_EQ(r.balance, yen(75));
}

// Rows below the first inserted subtotal get their new numbers as the column shows a
// number: grouped by three (the line number column always is, unless a window switched it
// off), with the column's decimals when it has any. A line without a number keeps none.
TEST(Recalc, GroupingNumbersTheRowsItMovedAsTheColumnShowsNumbers)
{
    struct Case {
        const char *name;
        // separator 0 groups the line number column by thousands and 1 does not, as the case names
        // say. decimals is that column's number of decimals.
        int separator, decimals; // the line number column's table entries
    };
    const Case cases[] = {
        {"grouped, no decimals", 0, 0}, {"not grouped", 1, 0}, {"grouped, two decimals", 0, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ColumnRules rules = ledgerRules();
        // separatorTable is indexed by column, so only the line number column changes.
        rules.separatorTable[col::LineNo] = static_cast<std::uint8_t>(c.separator);
        rules.setDecimals(col::LineNo, c.decimals);
        // Three A lines, then B lines up to 1,200, then the total row: 1,201 rows. Grouping adds a
        // KSK after A at row 4 and one after B, 1,203 in all.
        std::vector<Line> lines(3, Line{"04.01", " ", "1", "", "", "A"});
        lines.resize(1200, Line{"04.02", " ", "", "1", "", "B"});
        lines.push_back({"", "NGK", "", "", ""});
        Book book = makeBook(lines);
        // Row 700's line number is cleared. The insertion above it moves that line to row 701.
        book.set(700, col::LineNo, {});
        RecalcContext ctx(rules);
        ctx.grouping = true;
        ctx.view = RecalcView::SubjectSort;
        ScriptedMessages messages;
        ASSERT_TRUE(recalculate(book, ctx, messages).ok);
        ASSERT_EQ(book.maxl(), 1203);
        bool err = false;
        for (int k = 1; k <= book.maxl(); ++k) {
            // Rows 1 to 3, above the first inserted subtotal, keep makeBook's plain numbers. Every
            // row from 4 on, inserted KSK rows included, should carry its new number as
            // formatForColumn renders it for this column. Row 701 stays blank.
            const std::string expected =
                k == 701 ? ""
                         : (k < 4 ? std::to_string(k)
                                  : formatForColumn(rules, col::LineNo, std::to_string(k),
                                                    rules.groupsThousands(col::LineNo), err));
            ASSERT_EQ(book.at(k, col::LineNo), expected) << k;
        }
        // Row 1000 spelled out for each case: 1000 ungrouped, 1,000.00 grouped with two decimals,
        // 1,000 grouped without.
        EXPECT_EQ(book.at(1000, col::LineNo), c.separator != 0 ? "1000" : c.decimals ? "1,000.00" : "1,000");
    }
}

TEST(Recalc, GroupingWithoutTotalRowClosesTheLastGroupBeforeTheAppendedTotal)
{
    const ColumnRules rules = ledgerRules();
    Book book = makeBook({{"04.01", " ", "100", "", "", "A"}, {"04.02", " ", "7", "", "", "B"}});
    RecalcContext ctx(rules);
    ctx.grouping = true;
    ScriptedMessages messages;
    // With no NGK row, the last group, B, still gets its KSK at row 4 before the total row is
    // appended as row 5. The total row counts the lines only: 100 + 7 = 107.
    const RecalcResult r = recalculate(book, ctx, messages);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.totalRowAppended);
    ASSERT_EQ(book.maxl(), 5);
    EXPECT_EQ(book.marker(2), mark::KSK);
    EXPECT_EQ(book.marker(4), mark::KSK);
    EXPECT_EQ(book.at(4, col::Income), "7");
    EXPECT_EQ(book.marker(5), mark::NGK);
    EXPECT_EQ(book.at(5, col::Income), "107");
}

TEST(Recalc, GroupingRefusedAtTheRowLimit)
{
    const ColumnRules rules = ledgerRules();
    // kMaxBookRow − 1 lines and the total row fill the book to exactly kMaxBookRow rows, so A's
    // subtotal has no room.
    std::vector<Line> lines(static_cast<std::size_t>(kMaxBookRow - 1), Line{"04.01", " ", "1", "", "", "A"});
    lines.push_back({"", "NGK", "", "", ""});
    Book book = makeBook(lines);
    RecalcContext ctx(rules);
    ctx.grouping = true;
    ScriptedMessages messages;
    const RecalcResult r = recalculate(book, ctx, messages);
    // The run fails at the row limit itself, keeps the row count it had and shows the row-limit
    // message once.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedRow, kMaxBookRow);
    EXPECT_EQ(book.maxl(), kMaxBookRow);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.lastText(), book_text::kRowLimit);
}

// Where the scan stops short or a row computes from the rows above it before its subtotal
// goes in, the book ends as if each subtotal were inserted when the scan reached it.
TEST(Recalc, GroupingStoppedOrCarriedKeepsTheSubtotalsOfTheRowsScanned)
{
    const ColumnRules rules = ledgerRules();
    // kMaxBookRow − 2 lines plus the total row leave room for exactly one inserted row.
    std::vector<Line> nearLimit(static_cast<std::size_t>(kMaxBookRow - 2),
                                Line{"04.01", " ", "1", "", "", "A"});
    // The second half of the lines switch to subject B, so the book has two groups and needs two
    // subtotals.
    for (std::size_t i = nearLimit.size() / 2; i < nearLimit.size(); ++i)
        nearLimit[i].subject = "B";
    nearLimit.push_back({"", "NGK", "", "", ""});
    struct Case {
        const char *name;
        std::vector<Line> lines;
        bool ok;
        int failedRow, maxl, inserted;
        std::vector<std::string> marks; // of the first rows
    };
    // Each case gives whether the run succeeds, the failing row (checked only on failure), the
    // final row count, the subtotals inserted and the markers of the first rows.
    const std::vector<Case> cases = {
        {"a bad amount in the second group",
         {{"04.01", " ", "100", "", "", "A"},
          {"04.02", " ", "", "30", "", "A"},
          {"04.03", " ", "5", "", "", "B"},
          {"04.04", " ", "99999999999999999999", "", "", "B"},
          {"04.05", " ", "7", "", "", "C"},
          {"", "NGK", "", "", ""}},
         false,
         5,
         7,
         1,
         {" ", " ", "KSK", " ", " ", " ", "NGK"}},
        {"a carry row opening a group",
         {{"04.01", " ", "100", "", "", "A"},
          {"04.02", " ", "", "30", "", "A"},
          {"05.01", "TKR", "", "", ""},
          {"05.02", " ", "9", "", "", "B"},
          {"", "NGK", "", "", ""}},
         true,
         0,
         8,
         3,
         {" ", " ", "KSK", "TKR", "KSK", " ", "KSK", "NGK"}},
        {"the row limit reached at the last group",
         nearLimit,
         false,
         kMaxBookRow,
         kMaxBookRow,
         1,
         {" ", " "}},
    };
    // The rows with and without room for the subtotals in their table (a sort leaves room):
    // the blanks go in differently, the book ends the same.
    for (const Case &c : cases) {
        // The rows from the run without reserved room, kept for the run with room to match.
        std::vector<BookRow> withoutRoom;
        for (const bool room : {false, true}) {
            SCOPED_TRACE(room ? "with room" : "without room");
            Book book = makeBook(c.lines);
            // Reserving capacity adds no rows, so both books start from the same rows and the same
            // maxl.
            if (room)
                book.rows().reserve(book.rows().size() + 8);
            RecalcContext ctx(rules);
            ctx.grouping = true;
            ctx.view = RecalcView::SubjectSort;
            ScriptedMessages messages;
            const RecalcResult r = recalculate(book, ctx, messages);
            // In the first case A's KSK goes in at row 3 and moves the bad amount from row 4 to
            // row 5, the row the failure names. The run stops before B's subtotal, leaving 6 + 1 =
            // 7 rows.
            EXPECT_EQ(r.ok, c.ok) << c.name;
            if (!c.ok) {
                EXPECT_EQ(r.failedRow, c.failedRow) << c.name;
            }
            EXPECT_EQ(book.maxl(), c.maxl) << c.name;
            // In the second case the TKR line, which has no subject, gets a KSK of its own between
            // A's and B's: three insertions and 5 + 3 = 8 rows. Near the limit, A's subtotal takes
            // the last free row and B's is refused.
            EXPECT_EQ(r.subtotalsInserted, c.inserted) << c.name;
            for (std::size_t k = 0; k < c.marks.size(); ++k)
                EXPECT_EQ(book.marker(static_cast<int>(k) + 1), c.marks[k]) << c.name << ", row " << k + 1;
            // Counts rows with an empty date and the ordinary marker. The lines built here all
            // have dates and the special rows have markers, so any such row would be a leftover
            // blank.
            int blankRows = 0;
            for (int k = 1; k <= book.maxl(); ++k)
                blankRows += book.at(k, col::Date).empty() && book.marker(k) == mark::Ordinary;
            EXPECT_EQ(blankRows, 0) << c.name << ": a row left without date or mark";
            // The second pass of each case must end with exactly the rows of the first.
            if (room)
                EXPECT_TRUE(book.rows() == withoutRoom) << c.name;
            else
                withoutRoom = book.rows();
        }
    }
    // At the limit the subtotal of the first group went in, above the first line of B.
    Book book = makeBook(nearLimit);
    RecalcContext ctx(rules);
    ctx.grouping = true;
    ScriptedMessages messages;
    recalculate(book, ctx, messages);
    // The first B line was row (kMaxBookRow − 2) / 2 + 1. With A's KSK inserted there, it moves
    // down by one.
    const int firstOfB = (kMaxBookRow - 2) / 2 + 1;
    EXPECT_EQ(book.marker(firstOfB), mark::KSK);
    EXPECT_EQ(book.at(firstOfB + 1, col::Subject), "B");
    // Though the run stopped, the book still ends with its total row.
    EXPECT_EQ(book.marker(book.maxl()), mark::NGK);
}

TEST(Recalc, TotalRowMayGoBeyondTheRowLimit)
{
    const ColumnRules rules = ledgerRules();
    // kMaxBookRow lines of income 1 and no total row. The appended total row becomes row
    // kMaxBookRow + 1, past the limit grouping enforces, and its income equals the number of
    // lines.
    std::vector<Line> lines(static_cast<std::size_t>(kMaxBookRow), Line{"04.01", " ", "1", "", ""});
    Book book = makeBook(lines);
    RecalcContext ctx(rules);
    ScriptedMessages messages;
    const RecalcResult r = recalculate(book, ctx, messages);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.totalRowAppended);
    EXPECT_EQ(book.maxl(), kMaxBookRow + 1);
    EXPECT_EQ(book.at(kMaxBookRow + 1, col::Income), "9,999");
}

// ---------------------------------------------------------------------------------------
// Limits: the 20億 message and failures.

TEST(Recalc, WarnsAbove20OkuAfterEveryRun)
{
    struct Case {
        const char *name;
        std::vector<Line> lines;
        bool useDecimals;
        // Whether the 2,000,000,000 warning is expected. useDecimals lets the case with a fraction
        // keep its 0.0001.
        bool warned;
    } cases[] = {
        {"income of exactly 2,000,000,000",
         {{"04.01", "NKR", "", "", "0"}, {"04.02", " ", "2,000,000,000", "", ""}},
         false,
         false},
        {"income of 2,000,000,001",
         {{"04.01", "NKR", "", "", "0"}, {"04.02", " ", "2,000,000,001", "", ""}},
         false,
         true},
        {"income of 2,000,000,000.0001",
         {{"04.01", "NKR", "", "", "0"}, {"04.02", " ", "2,000,000,000.0001", "", ""}},
         true,
         true},
        {"expense of 2,000,000,001 (balance below zero)",
         {{"04.01", "NKR", "", "", "0"}, {"04.02", " ", "", "2,000,000,001", ""}},
         false,
         true},
        {"balance of 2,500,000,000 from row 1",
         {{"04.01", "NKR", "", "", "2,500,000,000"}, {"04.02", " ", "1", "", ""}},
         false,
         true},
        {"balance of -3,000,000,000 (signed comparison)",
         {{"04.01", "NKR", "", "", "-3,000,000,000"}, {"04.02", " ", "1", "", ""}},
         false,
         false},
    };
    // Exactly 2,000,000,000 gives no warning; one yen or even 0.0001 above does. An expense of
    // 2,000,000,001 warns though the balance is −2,000,000,001. A balance of −3,000,000,000 with
    // nothing else large does not, so the expense total, not the negative balance, crosses the
    // line.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnRules rules = ledgerRules(c.useDecimals);
        Book book = makeBook(c.lines);
        RecalcContext ctx(rules);
        ScriptedMessages messages;
        // Two runs on the same book, the first appending the total row. The warning comes with
        // each run, so the message count grows by one per run, and the run still succeeds.
        for (int run = 1; run <= 2; ++run) {
            const RecalcResult r = recalculate(book, ctx, messages);
            EXPECT_TRUE(r.ok);
            EXPECT_EQ(r.over20Oku, c.warned);
            EXPECT_EQ(messages.shown.size(), c.warned ? static_cast<std::size_t>(run) : 0u);
        }
        if (c.warned) {
            EXPECT_EQ(messages.lastText(), book_text::kOver20Oku);
        }
    }
}

TEST(Recalc, OverflowAndOutOfRangeAmountsStopTheRunAtTheirRow)
{
    struct Case {
        const char *name;
        std::vector<Line> lines;
        int failedRow;
        // Carry amounts are not shown as typed unless a case says so.
        char carryAmountDisplay = '0';
    } cases[] = {
        {"running balance overflows",
         {{"04.01", "NKR", "900,000,000,000,000", "", ""},
          {"04.02", " ", "1", "", ""},
          {"04.03", " ", "900,000,000,000,000", "", ""},
          {"", "NGK", "", "", ""}},
         3},
        {"amount beyond the money range",
         {{"04.01", "NKR", "", "", "0"},
          {"04.02", " ", "", "99,999,999,999,999,999", ""},
          {"", "NGK", "", "", ""}},
         2},
        {"opening balance beyond the money range",
         {{"04.01", "NKR", "", "", "1e30"}, {"04.02", " ", "1", "", ""}, {"", "NGK", "", "", ""}},
         1},
        {"total income overflows",
         {{"04.01", "NKR", "", "", "0"},
          {"04.02", " ", "900,000,000,000,000", "900,000,000,000,000", ""},
          {"04.03", " ", "900,000,000,000,000", "900,000,000,000,000", ""},
          {"", "NGK", "", "", ""}},
         3},
        {"subtotal overflows (row 1's shown carry amount counts only there)",
         {{"04.01", "TKR", "900,000,000,000,000", "", "0"},
          {"04.02", " ", "900,000,000,000,000", "", ""},
          {"", "SK", "", "", ""},
          {"", "NGK", "", "", ""}},
         3,
         '1'},
    };
    const ColumnRules rules = ledgerRules();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book book = makeBook(c.lines);
        RecalcContext ctx(rules);
        ctx.carryAmountDisplay = c.carryAmountDisplay;
        ScriptedMessages messages;
        // Amounts are 64-bit counts of ten-thousandths of a yen, so the largest is
        // 922,337,203,685,477.5807 yen. Two 900,000,000,000,000 amounts make
        // 1,800,000,000,000,000, past it. In the first case the balance overflows at row 3. In the
        // fourth the two rows cancel in the balance, and only the income total overflows, again at
        // row 3.
        const RecalcResult r = recalculate(book, ctx, messages);
        // Failure comes with the row where the run stopped and a single error message that begins
        // with that row's number.
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failedRow, c.failedRow);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.lastText(), std::to_string(c.failedRow) + " 行目が異常です。計算を中止しました。");
        EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
        // The totals strip keeps what the last row shows.
        const int last = book.maxl();
        EXPECT_EQ(r.totals,
                  (Amounts{std::string(book.at(last, col::Income)), std::string(book.at(last, col::Expense)),
                           std::string(book.at(last, col::Balance))}));
    }
}

// ---------------------------------------------------------------------------------------
// Deposit books.

TEST(Recalc, DepositBookReportsItsFinalBalanceOnlyForTheBookItself)
{
    const ColumnRules rules = ledgerRules();
    // Each call builds the same book afresh, its total row still showing the 5,000 from before the
    // 500 of income.
    auto book = [] {
        return makeBook({{"04.01", "NKR", "", "", "5,000"},
                         {"04.02", " ", "500", "", "5,000"},
                         {"", "NGK", "", "", "5,000"}});
    };
    RecalcContext ctx(rules);
    ctx.depositBook = true;
    ScriptedMessages messages;

    Book b = book();
    RecalcResult r = recalculate(b, ctx, messages);
    // The balance the total row showed before the run comes back as ungrouped digits, and so does
    // the new final balance, 5,000 + 500.
    EXPECT_EQ(r.oldFinalBalance, "5000");
    EXPECT_EQ(r.accountBalance, "5500");
    // The first run changes the final balance; the second finds it already at 5,500 and reports no
    // change, yet still asks for the account balance to be updated.
    EXPECT_TRUE(r.depositBalanceChanged);
    EXPECT_TRUE(r.updateAccountBalance);
    r = recalculate(b, ctx, messages);
    EXPECT_FALSE(r.depositBalanceChanged);
    EXPECT_TRUE(r.updateAccountBalance);

    // The sorted and summary views neither update the account balance nor report a change, though
    // these books also start from the stale 5,000.
    for (RecalcView view : {RecalcView::DateSort, RecalcView::SummaryBySearch, RecalcView::SubjectSort}) {
        Book v = book();
        ctx.view = view;
        r = recalculate(v, ctx, messages);
        EXPECT_FALSE(r.updateAccountBalance);
        EXPECT_FALSE(r.depositBalanceChanged);
    }

    // Back to the book itself with the deposit flag off: a cash book reports no account balance at
    // all.
    ctx.view = RecalcView::None;
    ctx.depositBook = false;
    Book cash = book();
    r = recalculate(cash, ctx, messages);
    EXPECT_FALSE(r.updateAccountBalance);
    EXPECT_TRUE(r.accountBalance.empty());
}

// ---------------------------------------------------------------------------------------
// Partial runs.

TEST(Recalc, PartialRunEqualsFullRunWhereTheShownBalanceIsNotTheRunningBalance)
{
    // A book, whether amounts show decimals, and the cell edited after the first full run with its
    // new text.
    struct Case {
        const char *name;
        std::vector<Line> lines;
        bool useDecimals;
        int editRow, editColumn;
        const char *newText;
    } cases[] = {
        {"row 1 with an expense: its balance is the opening balance",
         {{"04.01", "NKR", "", "2,000", "10,000"},
          {"04.02", " ", "1,000", "", ""},
          {"04.03", " ", "100", "", ""},
          {"", "NGK", "", "", ""}},
         false,
         2,
         col::Income,
         "500"},
        {"inner carry row of a monthly book: its balance is the month's difference",
         {{"04.01", "TKR", "", "", "100,000"},
          {"04.05", " ", "50,000", "", ""},
          {"", "TGK", "", "", ""},
          {"", "TRK", "", "", ""},
          {"05.01", "TKR", "", "", ""},
          {"05.03", " ", "10,000", "", ""},
          {"05.04", " ", "1", "", ""},
          {"", "NGK", "", "", ""}},
         false,
         6,
         col::Income,
         "20,000"},
        {"balances rounded to whole yen",
         {{"04.01", "NKR", "0.4", "", ""},
          {"04.02", " ", "0.4", "", ""},
          {"04.03", " ", "0.1", "", ""},
          {"04.04", " ", "1", "", ""},
          {"", "NGK", "", "", ""}},
         false,
         3,
         col::Income,
         "0.6"},
        {"blank lines and a zero balance above the edit",
         {{"04.01", "NKR", "", "", "1,000"},
          {"04.02", " ", "", "1,000", ""},
          {"", " ", "", "", ""},
          {"04.03", " ", "5", "", ""},
          {"04.04", " ", "1", "", ""},
          {"", "NGK", "", "", ""}},
         false,
         4,
         col::Expense,
         "3"},
    };
    // In the rounding case the book shows whole yen. Rows 1 and 2 give 0.8, shown as 1, and after
    // the edit row 3 gives 1.4, shown as 1. Going on from row 2's shown 1 would give 1.6, shown as
    // 2, where the full run shows 1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnRules rules = ledgerRules(c.useDecimals);
        Book book = makeBook(c.lines);
        RecalcContext ctx(rules);
        ctx.hasPeriodTotals = bookHasPeriodTotals(book);
        ScriptedMessages messages;
        // The first full run settles the book. Then one cell is edited, and the same book is run
        // fully on a copy and partially in place, with the cursor on the edited row.
        ASSERT_TRUE(recalculate(book, ctx, messages).ok);
        book.set(c.editRow, c.editColumn, c.newText);

        Book full = book;
        const RecalcResult fullResult = recalculate(full, ctx, messages);
        RecalcContext partial = ctx;
        partial.partial = true;
        partial.currentRow = c.editRow;
        const RecalcResult partialResult = recalculate(book, partial, messages);
        EXPECT_EQ(describe(amountsOf(book)), describe(amountsOf(full)));
        EXPECT_EQ(partialResult.balance, fullResult.balance);
        EXPECT_EQ(partialResult.totalIncome, fullResult.totalIncome);
    }
}

TEST(Recalc, PartialRunRewritesFromTheNearestBalanceAboveTheCursor)
{
    const ColumnRules rules = ledgerRules();
    Book book = makeBook({{"04.01", "NKR", "", "", "100"},
                          {"04.02", " ", "1", "", "999"},
                          {"04.03", " ", "1", "", "5"},
                          {"", " ", "", "", ""},
                          {"04.04", " ", "1", "", "7"},
                          {"04.05", " ", "1", "", "7"},
                          {"", "NGK", "", "", ""}});
    RecalcContext ctx(rules);
    ctx.partial = true;
    ctx.currentRow = 5;
    ScriptedMessages messages;
    const RecalcResult r = recalculate(book, ctx, messages);
    EXPECT_TRUE(r.ok);
    // Row 4 shows no balance, so the run starts below row 3; rows above stay as they are.
    EXPECT_EQ(book.at(2, col::Balance), "999");
    EXPECT_EQ(book.at(3, col::Balance), "5");
    // Rows 5 and 6 get the running balance 100 + 1 + 1 + 1 = 103 and then 104, not one built on
    // row 3's stale 5. The total row counts all four incomes.
    EXPECT_EQ(book.at(5, col::Balance), "103");
    EXPECT_EQ(book.at(6, col::Balance), "104");
    EXPECT_EQ(book.at(7, col::Income), "4");
    EXPECT_EQ(r.balance, yen(104));
}

namespace {

// A random book of mixed rows, its options and view.
struct GeneratedBook {
    // The generated rows, the two display options as '0'/'1' characters, whether amounts show
    // decimals, and the view to run in.
    Book book;
    char carryAmountDisplay, monthlyTotalSkipsFirstRow;
    bool useDecimals;
    RecalcView view;
};

// Three in ten cells come out empty. One in ten is a small amount with decimals, one in ten an
// ungrouped negative whole number, and half are grouped whole numbers up to 9,999,999.
std::string randomAmount(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(rng)) {
    case 0:
    case 1:
    case 2:
        return "";
    case 3:
        // fromUnits takes ten-thousandths, so these amounts run from 0.0001 to 9.9999 yen.
        return formatMoney(Money::fromUnits(std::uniform_int_distribution<std::int64_t>(1, 99'999)(rng)));
    case 4:
        return "-" + std::to_string(std::uniform_int_distribution<int>(1, 5'000)(rng));
    default: {
        const std::string digits = std::to_string(std::uniform_int_distribution<int>(1, 9'999'999)(rng));
        return groupThousands(digits);
    }
    }
}

GeneratedBook generateBook(std::mt19937 &rng)
{
    // chance(p) is true with probability p percent. It draws from the same generator, so the whole
    // book follows from the seed.
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    // Between 2 and 60 lines before any total row.
    const int lines = std::uniform_int_distribution<int>(2, 60)(rng);
    // Row 1 gets one of five markers. The last is not one labelFor knows, so it gets no label.
    static const char *const firstMarks[] = {"NKR", "TKR", "HKR", " ", "TKRX"};
    static const char *const views[] = {
        "", "", "", "", "", "", "date", "subject", "description", "bydate", "search", "all"};
    std::vector<Line> rows;
    rows.push_back({"04.01", firstMarks[std::uniform_int_distribution<int>(0, 4)(rng)],
                    chance(40) ? randomAmount(rng) : "", chance(20) ? randomAmount(rng) : "",
                    chance(80) ? randomAmount(rng) : ""});
    for (int i = 2; i <= lines; ++i) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        // Later rows are ordinary 60% of the time. The other markers take the shares their
        // thresholds give: 6% empty, 3% NKR, 2% HKR, 6% TKR, 7% SK, 6% TGK, 6% TRK and 4% KSK.
        std::string m = roll < 60   ? " "
                        : roll < 66 ? ""
                        : roll < 69 ? "NKR"
                        : roll < 71 ? "HKR"
                        : roll < 77 ? "TKR"
                        : roll < 84 ? "SK"
                        : roll < 90 ? "TGK"
                        : roll < 96 ? "TRK"
                                    : "KSK";
        rows.push_back({"04.02", m, chance(50) ? randomAmount(rng) : "", chance(40) ? randomAmount(rng) : "",
                        chance(20) ? randomAmount(rng) : ""});
    }
    // 15% of books have no total row, so the appending path runs too.
    if (chance(85))
        rows.push_back({"", "NGK", "", "", ""});
    // Aggregate order is book, carryAmountDisplay, monthlyTotalSkipsFirstRow, useDecimals, view;
    // the view is chosen below.
    GeneratedBook g{makeBook(rows), chance(50) ? '1' : '0', chance(50) ? '1' : '0', chance(50),
                    RecalcView::None};
    // Six of the twelve entries are empty, so half the books run as the book itself.
    const std::string v = views[std::uniform_int_distribution<int>(0, 11)(rng)];
    g.view = v == "date"          ? RecalcView::DateSort
             : v == "subject"     ? RecalcView::SubjectSort
             : v == "description" ? RecalcView::SummaryByDescription
             : v == "bydate"      ? RecalcView::SummaryByDate
             : v == "search"      ? RecalcView::SummaryBySearch
             : v == "all"         ? RecalcView::AllSubjectTable
                                  : RecalcView::None;
    return g;
}

} // namespace

TEST(Recalc, PartialRunAfterAnEditGivesTheCellsOfAFullRun)
{
    constexpr int kIterations = 1500;
    // A fixed seed gives the same books on every run, so a failing iteration can be replayed.
    std::mt19937 rng(20240611);
    int compared = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        GeneratedBook g = generateBook(rng);
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        const ColumnRules rules = ledgerRules(g.useDecimals);
        RecalcContext ctx(rules);
        ctx.carryAmountDisplay = g.carryAmountDisplay;
        ctx.monthlyTotalSkipsFirstRow = g.monthlyTotalSkipsFirstRow;
        // Drawn after the book from the same generator, so these options are fixed by the seed
        // too.
        ctx.summaryBalance = std::uniform_int_distribution<int>(0, 1)(rng) ? '1' : '0';
        ctx.subjectSummaryBalance = std::uniform_int_distribution<int>(0, 1)(rng) ? '1' : '0';
        ctx.summaryCarry = std::uniform_int_distribution<int>(0, 1)(rng) ? '1' : '0';
        ctx.view = g.view;
        ctx.hasPeriodTotals = bookHasPeriodTotals(g.book);
        ScriptedMessages messages;
        Book &book = g.book;
        // The generated book starts unsettled; this first full run puts it in the state a user
        // would edit.
        ASSERT_TRUE(recalculate(book, ctx, messages).ok);

        // A second full run changes nothing.
        {
            Book again = book;
            recalculate(again, ctx, messages);
            ASSERT_EQ(describe(amountsOf(again)), describe(amountsOf(book)));
        }

        // Any row but the total row, which the first run leaves at maxl. With at least two lines
        // before it, the range is never empty.
        const int editRow = std::uniform_int_distribution<int>(1, book.maxl() - 1)(rng);
        const int editColumn = std::uniform_int_distribution<int>(0, 1)(rng) ? col::Income : col::Expense;
        // randomAmount may give empty text, so clearing an amount is among the edits.
        book.set(editRow, editColumn, randomAmount(rng));

        Book full = book;
        const RecalcResult fullResult = recalculate(full, ctx, messages);
        RecalcContext partial = ctx;
        partial.partial = true;
        partial.currentRow = editRow;
        const RecalcResult partialResult = recalculate(book, partial, messages);
        ASSERT_EQ(describe(amountsOf(book)), describe(amountsOf(full)))
            << "edit of row " << editRow << " column " << editColumn;
        // Beyond the amounts, every cell of every row must match the full run's.
        ASSERT_TRUE(book.rows() == full.rows());
        EXPECT_EQ(partialResult.balance, fullResult.balance);
        EXPECT_EQ(partialResult.totalIncome, fullResult.totalIncome);
        EXPECT_EQ(partialResult.totalExpense, fullResult.totalExpense);
        EXPECT_EQ(partialResult.totals, fullResult.totals);

        // After the edit's full run, one more full run must change nothing either.
        const std::vector<BookRow> settled = full.rows();
        recalculate(full, ctx, messages);
        ASSERT_TRUE(full.rows() == settled) << "a full run after the edit's full run changes nothing";
        ++compared;
    }
    // Reached only when no ASSERT ended the test early, so the count confirms every book was
    // compared.
    EXPECT_EQ(compared, kIterations);
}

// ---------------------------------------------------------------------------------------
// The quick cell reader and writer give the results of the general ones.

TEST(Recalc, QuickAmountReadingMatchesParseMoney)
{
    // The texts cover blanks and padding, signs, misplaced or repeated separators, bare points, an
    // exponent, an ideographic blank and more than four decimals. They also reach the edge of the
    // 64-bit unit range: 922,337,203,685,477.5807 is the largest amount, and .5808 is one unit
    // past it.
    const char *texts[] = {"",
                           " ",
                           "0",
                           "-0",
                           "1,234",
                           "1,234.5",
                           "   12",
                           "12 ",
                           "-1,200.50",
                           ".5",
                           "5.",
                           "-.25",
                           "0.00015",
                           "1.23456",
                           "1e3",
                           "+3",
                           "abc",
                           "-",
                           ",",
                           "1.2,5",
                           "1,2,3",
                           "12 34",
                           "\u30007", // an ideographic blank, then 7
                           "99,999,999,999,999",
                           "999,999,999,999,999",
                           "922,337,203,685,477.5807",
                           "922337203685477.5808",
                           "00000000000000001",
                           "0.0001",
                           "-0.0001"};
    for (const char *t : texts) {
        const MoneyParse quick = readAmount(t);
        const MoneyParse general = parseMoney(t);
        // Value and status must both agree, so the quick reader fails where the general one fails,
        // and in the same way.
        EXPECT_EQ(quick.value, general.value) << t;
        EXPECT_EQ(quick.status, general.status) << t;
    }
}

TEST(Recalc, QuickAmountWritingMatchesMoneyCellText)
{
    std::mt19937_64 rng(7);
    // Half-yen and half-unit boundaries (4,999 to 5,001 units around 0.5 yen, 49 and 50 around
    // 0.005), the largest fifteen-digit amounts, and both ends of the 64-bit range.
    std::vector<std::int64_t> values = {0,
                                        1,
                                        -1,
                                        4999,
                                        5000,
                                        -5000,
                                        5001,
                                        49,
                                        50,
                                        -50,
                                        10000,
                                        -10000,
                                        999'999'999'999'999,
                                        -999'999'999'999'999,
                                        1'000'000'000'000'000,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min()};
    for (int i = 0; i < 3000; ++i) {
        // digits runs from 1 to 19. v, below 10^18, is divided by 10 once for each step from
        // digits up to 17, leaving about that many digits: digits 1 leaves 0 to 9, and 18 or 19
        // leaves v whole.
        const int digits = static_cast<int>(rng() % 19) + 1;
        std::int64_t v = static_cast<std::int64_t>(rng() % 1'000'000'000'000'000'000ULL);
        for (int d = digits; d < 18; ++d)
            v /= 10;
        values.push_back(rng() % 2 ? -v : v);
    }
    Book book;
    // A two-row book; row 1 is rewritten for every value.
    book.setRowCount(2);
    for (bool useDecimals : {false, true}) {
        ColumnRules rules = ledgerRules(useDecimals);
        // A copy with four decimals in income and three in expense, so the writer must follow each
        // column's own decimals.
        ColumnRules four = rules;
        four.setDecimals(col::Income, 4);
        four.setDecimals(col::Expense, 3);
        // Amount columns without separators, as a book's settings can make them.
        ColumnRules plain = rules;
        for (int column : {col::Income, col::Expense, col::Balance})
            plain.separatorTable[static_cast<std::size_t>(column)] = 0;
        // Each rules set, six columns including price, quantity and date, and every value.
        for (const ColumnRules *r : {&rules, &four, &plain})
            for (int column : {col::Price, col::Quantity, col::Income, col::Expense, col::Balance, col::Date})
                for (std::int64_t v : values) {
                    bool err = false;
                    const std::string expected = moneyCellText(*r, column, Money::fromUnits(v), err);
                    // The cell is set to other text first, so a writer that left the cell alone
                    // could not pass.
                    book.set(1, column, "stale");
                    writeAmount(book, 1, column, *r, Money::fromUnits(v));
                    ASSERT_EQ(book.at(1, column), expected) << "column " << column << " units " << v;
                }
    }
}

// ---------------------------------------------------------------------------------------
// Price × quantity.

TEST(QuantityFormula, EachOperatorRoundsHalvesToEven)
{
    // An operator, the two cell texts, the expected result in ten-thousandths of a yen, and the
    // error.
    struct Case {
        const char *name;
        std::uint8_t op;
        const char *price, *quantity;
        std::int64_t units;
        FormulaError error;
    } cases[] = {
        {"×", formula_op::Multiply, "1,200", "3", 36'000'000, FormulaError::None},
        {"× with a fractional quantity", formula_op::Multiply, "1,250", "0.333", 4'162'500,
         FormulaError::None},
        {"× half a unit rounds to even 0", formula_op::Multiply, "0.5", "0.0001", 0, FormulaError::None},
        {"× one and a half units rounds to even 2", formula_op::Multiply, "1.5", "0.0001", 2,
         FormulaError::None},
        {"× negative half rounds to even", formula_op::Multiply, "-2.5", "0.0001", -2, FormulaError::None},
        {"÷ real quotient", formula_op::Divide, "10", "3", 33'333, FormulaError::None},
        {"÷ two thirds rounds up", formula_op::Divide, "20", "3", 66'667, FormulaError::None},
        {"÷ half a unit rounds to even 0", formula_op::Divide, "0.0001", "2", 0, FormulaError::None},
        {"÷ one and a half units rounds to even 2", formula_op::Divide, "0.0003", "2", 2, FormulaError::None},
        {"÷ by a fraction", formula_op::Divide, "1", "0.0008", 12'500'000, FormulaError::None},
        {"÷ by 0", formula_op::Divide, "100", "0", 0, FormulaError::DivideByZero},
        {"＋", formula_op::Add, "100", "0.00015", 1'000'002, FormulaError::None},
        {"－", formula_op::Subtract, "100", "250", -1'500'000, FormulaError::None},
        {"× overflow", formula_op::Multiply, "900,000,000,000,000", "2", 0, FormulaError::Overflow},
        {"＋ overflow", formula_op::Add, "900,000,000,000,000", "900,000,000,000,000", 0,
         FormulaError::Overflow},
        {"unknown operator", 4, "1", "1", 0, FormulaError::UnknownOperator},
    };
    // 1,200 × 3 = 3,600 yen, 36,000,000 units. 0.5 × 0.0001 = 0.00005 is half a unit and rounds to
    // the even 0, while 1.5 units rounds to 2. In the ＋ case the sum comes to 1,000,002 units.
    // Every failing case reports 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // cellMoney turns the cell text into Money first, so the formula sees what a cell holding
        // that text would give.
        const FormulaValue v = quantityFormula(cellMoney(c.price), cellMoney(c.quantity), c.op);
        EXPECT_EQ(v.error, c.error);
        EXPECT_EQ(v.value.units(), c.units);
    }
}

TEST(QuantityFormula, WritesItsColumnAndRecalculates)
{
    struct Case {
        const char *name;
        // quantityResultColumn 1 sends the result to income and 0 to expense, as the check at the
        // end of the loop confirms.
        std::uint8_t op, quantityResultColumn;
        const char *price, *quantity;
        FormulaOutcome outcome;
        Amounts row2, total;
        std::vector<std::string> messages;
    } cases[] = {
        {"into the expense column",
         formula_op::Multiply,
         0,
         "1,200",
         "3",
         FormulaOutcome::Written,
         {"", "3,600", "6,400"},
         {"", "3,600", "6,400"},
         {}},
        {"into the income column",
         formula_op::Multiply,
         1,
         "1,200",
         "3",
         FormulaOutcome::Written,
         {"3,600", "", "13,600"},
         {"3,600", "", "13,600"},
         {}},
        {"shown rounded to the column's decimals",
         formula_op::Divide,
         1,
         "10",
         "3",
         FormulaOutcome::Written,
         {"3", "", "10,003"},
         {"3", "", "10,003"},
         {}},
        {"price missing",
         formula_op::Multiply,
         0,
         "",
         "3",
         FormulaOutcome::NotFilled,
         {"", "", ""},
         {"", "", ""},
         {}},
        {"quantity missing",
         formula_op::Multiply,
         0,
         "5",
         " ",
         FormulaOutcome::NotFilled,
         {"", "", ""},
         {"", "", ""},
         {}},
        {"division by a quantity of 0",
         formula_op::Divide,
         0,
         "5",
         "0",
         FormulaOutcome::Refused,
         {"", "", ""},
         {"", "", ""},
         {amountedit_text::kQuantityZero}},
        {"overflow",
         formula_op::Multiply,
         0,
         "900,000,000,000,000",
         "100",
         FormulaOutcome::Failed,
         {"", "", ""},
         {"", "", ""},
         {"2 行目が異常です。計算を中止しました。"}},
    };
    const ColumnRules rules = ledgerRules();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book book = makeBook(
            {{"04.01", "NKR", "", "", "10,000"}, {"04.02", " ", "", "", ""}, {"", "NGK", "", "", ""}});
        book.set(2, col::Price, c.price);
        book.set(2, col::Quantity, c.quantity);
        RecalcContext ctx(rules);
        ScriptedMessages messages;
        // A written result is followed by a run: 3,600 as expense leaves 10,000 − 3,600 = 6,400,
        // and 10 ÷ 3 = 3.3333 shows as 3 with the balance 10,003. For every other outcome the
        // total row stays blank, so no run took place.
        const FormulaResult r = applyQuantityFormula(book, 2, c.op, c.quantityResultColumn, ctx, messages);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ((Amounts{std::string(book.at(2, col::Income)), std::string(book.at(2, col::Expense)),
                           std::string(book.at(2, col::Balance))}),
                  c.row2);
        EXPECT_EQ((Amounts{std::string(book.at(3, col::Income)), std::string(book.at(3, col::Expense)),
                           std::string(book.at(3, col::Balance))}),
                  c.total);
        std::vector<std::string> shown;
        for (const MessageRequest &m : messages.shown)
            shown.push_back(m.text);
        // Only the refused division and the overflow show a message, and the overflow's names row
        // 2.
        EXPECT_EQ(shown, c.messages);
        if (c.outcome == FormulaOutcome::Written) {
            // A written result also reports the column it went into.
            EXPECT_EQ(r.column, c.quantityResultColumn == 1 ? col::Income : col::Expense);
        }
    }
    // Whether the formula applies to a column depends on the option character passed first. With
    // '1' the description column qualifies; with '0' price and quantity do and income does not.
    EXPECT_TRUE(quantityFormulaApplies('1', col::Description));
    EXPECT_TRUE(quantityFormulaApplies('0', col::Price));
    EXPECT_TRUE(quantityFormulaApplies('0', col::Quantity));
    EXPECT_FALSE(quantityFormulaApplies('0', col::Income));
}

// ---------------------------------------------------------------------------------------
// Amount edits.

TEST(AmountEdit, LeavingAnAmountCellRemembersTheChangeAndRecalculates)
{
    const ColumnRules rules = ledgerRules();
    Book book = makeBook({{"04.01", "NKR", "", "", "10,000"},
                          {"04.02", " ", "1,000", "", ""},
                          {"04.03", " ", "", "500", ""},
                          {"", "NGK", "", "", ""}});
    RecalcContext ctx(rules);
    ScriptedMessages messages;
    // The first run settles the book before any edit, as in use.
    recalculate(book, ctx, messages);

    // enter remembers a cell's value. leave compares the cell with it, records the change,
    // reformats under input mode '1' and recalculates.
    AmountEditTracker tracker;
    tracker.enter(book, 2, col::Income);
    book.set(2, col::Income, "1500");
    std::optional<RecalcResult> r = tracker.leave(book, ctx, '1', messages);
    ASSERT_TRUE(r && r->ok);
    // 1,500 − 1,000 = 500.
    EXPECT_EQ(tracker.incomeChange(), yen(500));
    EXPECT_EQ(book.at(2, col::Income), "1,500") << "standard input mode reformats the cell";
    // Row 3 shows 10,000 + 1,500 − 500 = 11,000, and the total row's income follows the edit.
    EXPECT_EQ(book.at(3, col::Balance), "11,000");
    EXPECT_EQ(book.at(4, col::Income), "1,500");

    // The remembered value is now the new one: leaving again changes nothing.
    r = tracker.leave(book, ctx, '1', messages);
    EXPECT_EQ(tracker.incomeChange(), Money());

    tracker.enter(book, 3, col::Expense);
    book.set(3, col::Expense, "200");
    r = tracker.leave(book, ctx, '0', messages);
    // 200 − 500 = −300, and row 3's balance rises to 10,000 + 1,500 − 200 = 11,300.
    EXPECT_EQ(tracker.expenseChange(), yen(-300));
    EXPECT_EQ(book.at(3, col::Expense), "200") << "other input modes keep the text";
    EXPECT_EQ(book.at(3, col::Balance), "11,300");

    // Cells other than income and expense are not remembered.
    tracker.enter(book, 2, col::Description);
    // Leaving a cell the tracker does not follow gives no result at all.
    EXPECT_FALSE(tracker.leave(book, ctx, '1', messages).has_value());
}

TEST(AmountEdit, RowOneIncomeBecomesTheOpeningBalance)
{
    const ColumnRules rules = ledgerRules();
    // A TKR row 1 with an opening balance of 10,000, and one expense of 1,000.
    Book book = makeBook(
        {{"04.01", "TKR", "", "", "10,000"}, {"04.02", " ", "", "1,000", ""}, {"", "NGK", "", "", ""}});
    RecalcContext ctx(rules);
    ScriptedMessages messages;
    recalculate(book, ctx, messages);
    EXPECT_EQ(book.at(2, col::Balance), "9,000");

    AmountEditTracker tracker;
    tracker.enter(book, 1, col::Income);
    book.set(1, col::Income, "20,000");
    tracker.leave(book, ctx, '1', messages);
    // Row 1's income replaces its balance with 20,000, and row 2 then shows 20,000 − 1,000.
    EXPECT_EQ(book.at(1, col::Balance), "20,000");
    EXPECT_EQ(book.at(2, col::Balance), "19,000");
    // The change is measured from the empty cell, so it is the whole 20,000.
    EXPECT_EQ(tracker.incomeChange(), yen(20000));

    // A zero income leaves the balance cell as it is.
    tracker.enter(book, 1, col::Income);
    book.set(1, col::Income, "");
    tracker.leave(book, ctx, '1', messages);
    EXPECT_EQ(book.at(1, col::Balance), "20,000");
    EXPECT_EQ(book.at(2, col::Balance), "19,000");

    // Enter in row 1's balance cell recalculates from it.
    book.set(1, col::Balance, "5,000");
    // confirmOpeningBalance reruns from row 1's typed balance of 5,000, giving 4,000 in row 2 and
    // the total row. For row 2's balance or row 1's income it returns nothing.
    std::optional<RecalcResult> r = confirmOpeningBalance(book, 1, col::Balance, ctx, messages);
    ASSERT_TRUE(r && r->ok);
    EXPECT_EQ(book.at(2, col::Balance), "4,000");
    EXPECT_EQ(book.at(3, col::Balance), "4,000");
    EXPECT_FALSE(confirmOpeningBalance(book, 2, col::Balance, ctx, messages).has_value());
    EXPECT_FALSE(confirmOpeningBalance(book, 1, col::Income, ctx, messages).has_value());
}

TEST(AmountEdit, ReformattingComesBeforeTheRunSoBalancesMatchTheShownAmount)
{
    const ColumnRules rules = ledgerRules(false);
    Book book =
        makeBook({{"04.01", "NKR", "", "", "0"}, {"04.02", " ", "", "", ""}, {"", "NGK", "", "", ""}});
    RecalcContext ctx(rules);
    ScriptedMessages messages;
    recalculate(book, ctx, messages);
    AmountEditTracker tracker;
    tracker.enter(book, 2, col::Income);
    // 1234.5 in a whole-yen book. Under input mode '1', leave reformats it to 1,235 before the
    // run, so the balances come from 1,235, and a full run on a copy finds nothing to change.
    book.set(2, col::Income, "1234.5");
    tracker.leave(book, ctx, '1', messages);
    EXPECT_EQ(book.at(2, col::Income), "1,235");
    Book full = book;
    recalculate(full, ctx, messages);
    EXPECT_TRUE(full.rows() == book.rows());
    EXPECT_EQ(book.at(3, col::Income), "1,235");
}
