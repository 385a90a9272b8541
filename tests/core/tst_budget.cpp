// The budget file (reading, writing back byte for byte, edits) and the rows of the settlement
// and budget reports made from a book and its budget.
#include "base/scriptedmessages.h"
#include "io/textfile.h"
#include "ledger/bookfile.h"
#include "lists/budgetfile.h"
#include "lists/settlement.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Dereferences the result of Money::fromYen without a check, so it is used only with yen counts
// the tests expect to be representable, up to the 99,999,999,999 limit named in the read errors.
Money yen(std::int64_t y)
{
    return *Money::fromYen(y);
}

// The association's subject list of the samples (kamoku3.kmd).
const std::vector<SubjectEntry> kList = {
    {"401", "会費"},   {"402", "寄付金"},     {"403", "助成金"},   {"404", "雑収入"},
    {"111", "現金"},   {"121", "当座預金"},   {"131", "普通預金"}, {"141", "定期預金"},
    {"513", "会議費"}, {"514", "交通費"},     {"515", "消耗品費"}, {"516", "通信費"},
    {"517", "行事費"}, {"518", "印刷製本費"}, {"519", "雑費"},     {"520", "慶弔費"}};
// Subjects treated as the association's own money: in the transfer test, book lines under them
// become transfer rows, not income or expense subject rows.
const std::vector<std::string> kOwnMoney = {"現金", "当座預金", "普通預金", "定期預金"};

// Builds a Book from raw file bytes, keeping only the rows that readBookBytes returns and ignoring
// the rest of its result.
Book bookOf(const std::string &bytes)
{
    Book b;
    b.rows() = readBookBytes(bytes).rows;
    return b;
}

// A book line: date code, subject, income, expense, marker.
BookRow line(const std::string &subject, const std::string &income, const std::string &expense,
             const std::string &marker = " ", const std::string &code = "1")
{
    BookRow r{};
    // A line without a subject also gets no subject code, which is how the carry (NKR) and untyped
    // interest lines are written. Any subject gets code "1" by default, so "会費x" in the last edge
    // case counts as a coded line.
    r.set(col::SubjectCode, subject.empty() ? "" : code);
    r.set(col::Subject, subject);
    r.set(col::Income, income);
    r.set(col::Expense, expense);
    r.set(col::Mark, marker);
    return r;
}

// Returns the first matching row, or nullptr, which tests use to show a row is absent. The part is
// compared only for subject rows, because one name such as 会費 can appear once in each part.
const ReportRow *rowNamed(const YearReport &report, ReportRow::Kind kind, const std::string &name,
                          BudgetPart part = BudgetPart::Income)
{
    for (const ReportRow &r : report.rows)
        if (r.kind == kind && r.name == name && (kind != ReportRow::Kind::Subject || r.part == part))
            return &r;
    return nullptr;
}

} // namespace

// Reading and then encoding must give back the input bytes exactly: odd spacing, quoted fields,
// comment and blank lines, LF endings, full-width digits, a missing final line end and an empty
// file all survive.
TEST(BudgetFile, ReadsAndWritesBackByteForByte)
{
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"the writer's own form", test::cp932("部,コード,科目,予算額,備考,\r\n設定,団体名,さくら子供会,\r\n"
                                              "収入,401,会費,240000,,\r\n支出,513,会議費,15000,お茶代,\r\n")},
        {"hand-made: quotes, blanks, comments, LF, no last line end",
         test::cp932(
             "# 令和元年度\n収入 , 401 ,\"会費\",\"1,000\",\"年会費, 世帯\",\r\n\r\n支出,,雑費,１０００")},
        {"empty file", ""},
        {"amounts at the limit and below zero",
         test::cp932("収入,,会費,99999999999,,\r\n支出,,雑費,-500,返金,\r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The file name passed here appears only in error messages, as the next test shows.
        const BudgetRead read = readBudgetBytes(c.bytes, "x.csv");
        ASSERT_TRUE(read.ok) << read.error;
        std::string written;
        ASSERT_TRUE(read.file.encode(written));
        EXPECT_EQ(written, c.bytes);
    }
}

// A quoted amount with a thousands comma, full-width digits and an empty field are all accepted;
// the empty one reads as 0 yen.
TEST(BudgetFile, ReadsAmountsTheWayTheyAreTyped)
{
    const BudgetRead read = readBudgetBytes(
        test::cp932("収入,401,会費,\"1,000\",\r\n収入,402,寄付金,１０００,\r\n収入,403,助成金,,\r\n"),
        "x.csv");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.file.subject(BudgetPart::Income, "会費")->amount, yen(1000));
    EXPECT_EQ(read.file.subject(BudgetPart::Income, "寄付金")->amount, yen(1000));
    EXPECT_EQ(read.file.subject(BudgetPart::Income, "助成金")->amount, yen(0));
}

TEST(BudgetFile, NamesTheBadLineAndStops)
{
    // Each error names the file and the 1-based line, and reading stops at the first bad line. The
    // limit case is one yen over 99,999,999,999. The duplicate case is the same subject twice in
    // one part.
    const struct {
        const char *name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"no amount", test::cp932("収入,401,会費,1000,\r\n支出,513,会議費,abc,\r\n"),
         "予算ファイル「x.csv」の 2 行目の予算額「abc」は金額として読めません。"},
        {"over the limit", test::cp932("収入,401,会費,100000000000,\r\n"),
         "予算ファイル「x.csv」の 1 行目の予算額が大きすぎます（99,999,999,999円まで）。"},
        {"unknown kind", test::cp932("部,コード,\r\n繰越,,x,1,\r\n"),
         "予算ファイル「x.csv」の 2 行目の区分「繰越」は 収入・支出・設定 のどれでもありません。"},
        {"no subject", test::cp932("支出,513,,1000,\r\n"),
         "予算ファイル「x.csv」の 1 行目の科目が空白です。"},
        {"twice in one part", test::cp932("支出,513,会議費,1,\r\n支出,513,会議費,2,\r\n"),
         "予算ファイル「x.csv」の 2 行目の科目は、同じ区分にもう一度書かれています。"},
        {"not CP932", test::cp932("収入,401,会費,1,\r\n") + "\x82\r\n",
         "予算ファイル「x.csv」の 2 行目はシフトJISの文字として読めません。"},
        {"unclosed quote", test::cp932("収入,401,\"会費,1,\r\n"),
         "予算ファイル「x.csv」の 1 行目の \" が閉じていません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BudgetRead read = readBudgetBytes(c.bytes, "x.csv");
        EXPECT_FALSE(read.ok);
        // Every failure message ends with the same kNotRewritten text, so callers can show it as
        // it is.
        EXPECT_EQ(read.error, c.message + budget_text::kNotRewritten);
    }
}

// Edits replace or add only their own lines. The hand-written comment and the spaced 会費 line come
// out unchanged, while changed and new lines are written in the writer's plain form.
TEST(BudgetFile, EditsRewriteOnlyTheirLines)
{
    const std::string bytes =
        test::cp932("# 手書きのメモ\r\n収入 , 401 ,会費, 240000 ,,\r\n支出,513,会議費,15000,,\r\n");
    BudgetRead read = readBudgetBytes(bytes, "x.csv");
    ASSERT_TRUE(read.ok);
    BudgetFile &f = read.file;
    f.setAmount(BudgetPart::Expense, "会議費", "513", yen(18000));
    f.setAmount(BudgetPart::Income, "寄付金", "402", yen(60000));
    // A remark for a subject with no line adds one with amount 0, placed after the last expense
    // line. The comma in the remark makes the writer quote the field.
    f.setRemark(BudgetPart::Expense, "通信費", "516", "電話代, 切手");
    // The new setting line goes after the leading comment and before the first income line, and
    // the new 寄付金 line goes after the existing income line.
    f.setSetting(budget_key::kTreasurer, "山田　花子");
    std::string written;
    ASSERT_TRUE(f.encode(written));
    EXPECT_EQ(written,
              test::cp932("# 手書きのメモ\r\n設定,会計,山田　花子,\r\n収入 , 401 ,会費, 240000 ,,\r\n"
                          "収入,402,寄付金,60000,,\r\n支出,513,会議費,18000,,\r\n"
                          "支出,516,通信費,0,\"電話代, 切手\",\r\n"));
    // Moving a subject keeps its amount and remark.
    f.moveTo(BudgetPart::Income, "通信費", "");
    // After moveTo the subject exists only in the income part and still carries its remark.
    EXPECT_EQ(f.partOf("通信費"), BudgetPart::Income);
    EXPECT_EQ(f.subject(BudgetPart::Income, "通信費")->remark, "電話代, 切手");
    EXPECT_EQ(f.subject(BudgetPart::Expense, "通信費"), nullptr);
    // What has no CP932 form is refused, not written.
    f.setRemark(BudgetPart::Income, "会費", "401", "😀");
    std::string bad;
    EXPECT_FALSE(f.encode(written, &bad));
    EXPECT_NE(bad.find("会費"), std::string::npos);
}

TEST(BudgetFile, PathIsBesideTheBookNamedAfterItAndTheYear)
{
    // The budget sits in the book's folder, named after the book without ".csv", followed by "_",
    // the year and "年度予算.csv".
    EXPECT_EQ(budgetPathOf("/d/CashBox/令和１(年締用).csv", 2019),
              "/d/CashBox/令和１(年締用)_2019年度予算.csv");
}

TEST(Settlement, SampleBookMatchesTheSubjectTableAndItsFinalBalance)
{
    const Book book = bookOf(test::readBytes(std::string(VZ_SHARE_DIR) + "/samples/令和１(年締用).csv"));
    // Guards that the sample book was actually read before its sums are checked.
    ASSERT_GT(book.maxl(), 10);
    SettlementSource source;
    // Rows from the second one on feed the report; the carry-in is given separately through
    // bookCarryIn.
    source.rows.assign(book.rows().begin() + 1, book.rows().end());
    source.carryIn = bookCarryIn(book);
    // Balances are listed per book; the report is balanced only when carryOut equals their sum.
    source.balances = {{"現金出納帳", bookFinalBalance(book)}};
    source.ownMoneySubjects = kOwnMoney;
    // Only 会費 and 行事費 get budgets, so every other subject is reported with a budget of 0.
    BudgetFile budget = BudgetFile::empty();
    budget.setAmount(BudgetPart::Income, "会費", "401", yen(240000));
    budget.setAmount(BudgetPart::Expense, "行事費", "517", yen(40000));
    ScriptedMessages messages;
    const YearReport report = makeSettlementReport(source, kList, budget, messages);
    ASSERT_TRUE(report.made);
    // The subject table of the same book (daxilo-cli table): the same sums to the yen.
    const struct {
        const char *name;
        BudgetPart part;
        std::int64_t actual;
    } table[] = {{"会費", BudgetPart::Income, 220000},     {"寄付金", BudgetPart::Income, 60000},
                 {"会議費", BudgetPart::Expense, 14200},   {"交通費", BudgetPart::Expense, 7040},
                 {"消耗品費", BudgetPart::Expense, 25430}, {"通信費", BudgetPart::Expense, 22590},
                 {"行事費", BudgetPart::Expense, 43400}};
    for (const auto &t : table) {
        SCOPED_TRACE(t.name);
        const ReportRow *r = rowNamed(report, ReportRow::Kind::Subject, t.name, t.part);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->actual, yen(t.actual));
    }
    EXPECT_EQ(rowNamed(report, ReportRow::Kind::Carry, "前年度繰越金")->actual, yen(85000));
    // 85,000 carried in plus income minus expense must end at the book's own final balance of
    // 252,340.
    EXPECT_EQ(report.carryOut, yen(252340));
    EXPECT_EQ(report.carryOut, bookFinalBalance(book));
    EXPECT_TRUE(report.balanced);
    // Differences: income 決算 − 予算, expense 予算 − 決算, negatives with △.
    EXPECT_EQ(reportAmountText(*rowNamed(report, ReportRow::Kind::Subject, "会費")->difference), "△20,000");
    EXPECT_EQ(reportAmountText(
                  *rowNamed(report, ReportRow::Kind::Subject, "行事費", BudgetPart::Expense)->difference),
              "△3,400");
    EXPECT_EQ(reportAmountText(
                  *rowNamed(report, ReportRow::Kind::Subject, "会議費", BudgetPart::Expense)->difference),
              "△14,200");
}

TEST(Settlement, TransfersStayOutOfIncomeAndExpense)
{
    // Cash: carry 10,000, 会費 50,000, 50,000 paid into the bank (普通預金), 180,000 drawn
    // back, 行事費 170,000. The bank: carry 300,000, the two transfers as 現金 lines.
    const std::vector<BookRow> cash = {line("", "10000", "", "NKR"), line("会費", "50000", ""),
                                       line("普通預金", "", "50000", "預済"),
                                       line("普通預金", "180000", "", "払済"), line("行事費", "", "170000")};
    const std::vector<BookRow> bank = {line("", "300000", "", "NKR"), line("現金", "50000", ""),
                                       line("現金", "", "180000")};
    ScriptedMessages messages;
    const BudgetFile budget = BudgetFile::empty();

    // Cash book alone: income is the 10,000 carry plus 50,000 会費 = 60,000. The 180,000 withdrawal
    // and 50,000 deposit appear only as transfer rows, so 60,000 + 180,000 − 50,000 − 170,000 =
    // 20,000 carried out.
    SettlementSource alone;
    alone.rows = cash;
    alone.carryIn = yen(10000);
    alone.balances = {{"現金出納帳", yen(20000)}};
    alone.ownMoneySubjects = kOwnMoney;
    const YearReport cashReport = makeSettlementReport(alone, kList, budget, messages);
    ASSERT_TRUE(cashReport.made);
    EXPECT_EQ(cashReport.actualIncome, yen(60000));
    EXPECT_EQ(cashReport.actualExpense, yen(170000));
    EXPECT_EQ(rowNamed(cashReport, ReportRow::Kind::Transfer, "預金からの払戻")->actual, yen(180000));
    EXPECT_EQ(rowNamed(cashReport, ReportRow::Kind::Transfer, "預金への預入")->actual, yen(50000));
    EXPECT_EQ(rowNamed(cashReport, ReportRow::Kind::Subject, "普通預金"), nullptr);
    EXPECT_EQ(cashReport.carryOut, yen(20000));
    EXPECT_TRUE(cashReport.balanced);

    // Combined with the bank book, the transfers cancel between the two books and no transfer
    // heading is made. Income is 60,000 + 300,000 carry = 360,000, and carryOut is 190,000, which
    // equals cash 20,000 plus bank 300,000 + 50,000 − 180,000.
    SettlementSource combined = alone;
    combined.rows.insert(combined.rows.end(), bank.begin(), bank.end());
    combined.carryIn = yen(310000);
    combined.balances = {{"現金出納帳", yen(20000)}, {"ＡＢＣ銀行", yen(170000)}};
    combined.combined = true;
    const YearReport both = makeSettlementReport(combined, kList, budget, messages);
    ASSERT_TRUE(both.made);
    EXPECT_EQ(both.actualIncome, yen(360000));
    EXPECT_EQ(both.actualExpense, yen(170000));
    EXPECT_EQ(rowNamed(both, ReportRow::Kind::TransferHeading, settlement_text::kTransfers), nullptr);
    EXPECT_EQ(both.carryOut, yen(190000));
    EXPECT_TRUE(both.balanced);

    // A balance that disagrees gives a clear line.
    combined.balances.back().amount = yen(169000);
    const YearReport off = makeSettlementReport(combined, kList, budget, messages);
    EXPECT_FALSE(off.balanced);
    ASSERT_EQ(off.rows.back().kind, ReportRow::Kind::Note);
    EXPECT_EQ(off.rows.back().name,
              "次年度繰越金 190,000円が現金出納帳・ＡＢＣ銀行の残高 189,000円と合いません（差 1,000円）。");
}

TEST(Settlement, LinesWithoutASubjectStayInTheTotals)
{
    // A bank book whose interest and a paying-in were typed without a subject: the report
    // shows them on a row of their own, and 次年度繰越金 still equals the balance.
    SettlementSource source;
    // The 12 and 6,000 income lines without a subject share one no-subject income row (6,012), and
    // the 500 expense gets its own. Totals: 300,000 + 12 + 6,000 + 1,000 = 307,012 income, minus
    // 500 gives 306,512.
    source.rows = {line("", "300000", "", "NKR"), line("", "12", ""), line("", "6000", ""),
                   line("会費", "1000", ""), line("", "", "500")};
    source.carryIn = yen(300000);
    source.balances = {{"ＡＢＣ銀行", yen(306512)}};
    source.ownMoneySubjects = kOwnMoney;
    ScriptedMessages messages;
    const YearReport r = makeSettlementReport(source, kList, BudgetFile::empty(), messages);
    ASSERT_TRUE(r.made);
    EXPECT_EQ(rowNamed(r, ReportRow::Kind::Subject, settlement_text::kNoSubject, BudgetPart::Income)->actual,
              yen(6012));
    EXPECT_EQ(rowNamed(r, ReportRow::Kind::Subject, settlement_text::kNoSubject, BudgetPart::Expense)->actual,
              yen(500));
    EXPECT_EQ(r.actualIncome, yen(307012));
    EXPECT_EQ(r.carryOut, yen(306512));
    EXPECT_TRUE(r.balanced);
}

TEST(Settlement, EdgesOfSubjectsAndBudgets)
{
    // One line with both income and expense yields a 会費 row in each part. 雑費 uses the largest
    // allowed amount, so the negative carry-out stays representable.
    const std::vector<BookRow> rows = {line("会費", "1000", "200"), line("雑費", "", "99999999999")};
    BudgetFile budget = BudgetFile::empty();
    // 旧科目 is budgeted but absent from kList, so it is listed as an unlisted row under その他, with
    // the report's note appended to its remark.
    budget.setAmount(BudgetPart::Income, "旧科目", "409", yen(500));
    budget.setRemark(BudgetPart::Income, "旧科目", "409", "廃止");
    SettlementSource source;
    source.rows = rows;
    ScriptedMessages messages;
    const YearReport r = makeSettlementReport(source, kList, budget, messages);
    ASSERT_TRUE(r.made);
    // Both income and expense: once in each part.
    EXPECT_EQ(rowNamed(r, ReportRow::Kind::Subject, "会費", BudgetPart::Income)->actual, yen(1000));
    EXPECT_EQ(rowNamed(r, ReportRow::Kind::Subject, "会費", BudgetPart::Expense)->actual, yen(200));
    // No budget: 0, the difference shown.
    const ReportRow *misc = rowNamed(r, ReportRow::Kind::Subject, "雑費", BudgetPart::Expense);
    EXPECT_EQ(misc->budget, yen(0));
    EXPECT_EQ(reportAmountText(*misc->difference), "△99,999,999,999");
    // A budget of a subject no longer in the list: under その他 with a note.
    ASSERT_NE(rowNamed(r, ReportRow::Kind::OthersHeading, "その他"), nullptr);
    EXPECT_EQ(rowNamed(r, ReportRow::Kind::Unlisted, "旧科目")->remark, "廃止（科目リストにない科目）");
    // No carryIn is set, so the year starts at 0 and ends at 1,000 − 200 − 99,999,999,999.
    EXPECT_EQ(r.carryOut, yen(1000 - 200 - 99999999999));

    // An empty year: only the headings, totals and 次年度繰越金 0.
    const YearReport empty = makeSettlementReport(SettlementSource{}, kList, BudgetFile::empty(), messages);
    ASSERT_TRUE(empty.made);
    // The text form is tab-separated: kind, name, budget, actual, difference and remark. The
    // carry-out row fills only the actual column.
    EXPECT_EQ(reportRowsText(empty), "part\t収入の部\t\t\t\t\ncarry\t前年度繰越金\t0\t0\t0\t\ntotal\t収入合計"
                                     "\t0\t0\t0\t\npart\t支出の部\t\t\t\t\n"
                                     "total\t支出合計\t0\t0\t0\t\ncarry-out\t次年度繰越金\t\t0\t\t\n");

    // A coded line whose subject is not in the list stops as the subject table does.
    SettlementSource wrong;
    // The report is not made when a coded line's subject is missing from the list, unlike the
    // subject-less lines that go to the no-subject row.
    wrong.rows = {line("会費x", "1", "")};
    EXPECT_FALSE(makeSettlementReport(wrong, kList, budget, messages).made);
}

TEST(BudgetReport, ReserveOrWarning)
{
    BudgetFile budget = BudgetFile::empty();
    // A 前年度繰越金 line with an empty code in the income part becomes the budget report's carry row.
    budget.setAmount(BudgetPart::Income, "前年度繰越金", "", yen(85000));
    budget.setAmount(BudgetPart::Income, "会費", "401", yen(240000));
    budget.setAmount(BudgetPart::Expense, "行事費", "517", yen(300000));
    YearReport r = makeBudgetReport(budget, kList);
    ASSERT_TRUE(r.made);
    // 予備費 takes up what the income budget leaves: 85,000 + 240,000 = 325,000, minus 300,000 of
    // expense = 25,000. This makes the expense total equal the income total.
    EXPECT_EQ(reportRowsText(r),
              "part\t収入の部\t\t\t\t\ncarry\t前年度繰越金\t85,000\t\t\t\nsubject\t会費\t240,000\t\t\t\n"
              "total\t収入合計\t325,000\t\t\t\npart\t支出の部\t\t\t\t\nsubject\t行事費\t300,000\t\t\t\n"
              "reserve\t予備費\t25,000\t\t\t\ntotal\t支出合計\t325,000\t\t\t\n");
    // At 330,000 the expense budget exceeds income by 5,000, so no reserve is left and the report
    // ends with a warning naming the excess instead.
    budget.setAmount(BudgetPart::Expense, "行事費", "517", yen(330000));
    r = makeBudgetReport(budget, kList);
    EXPECT_FALSE(r.balanced);
    EXPECT_EQ(r.rows.back().name, "支出予算合計が収入予算合計を 5,000円上回っています。");
}
