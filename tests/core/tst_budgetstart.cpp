// Starting a budget from last year (its budget or its actual amounts, found beside the shown
// book as a year change names it), the deposit accounts chosen for a combined settlement
// report, and remarks edited in the report written back into the budget file.
#include "app/analysis/budgeteditor.h"
#include "app/analysis/budgetlastyear.h"
#include "app/analysis/reportremarks.h"
#include "app/session/commandactions.h"
#include "lists/budgetstart.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;

namespace {

Money units(std::int64_t u)
{
    return Money::fromUnits(u);
}

const std::string kSample = "令和１(年締用).csv";

const ReportRow *rowOf(const YearReport &r, ReportRow::Kind kind, const std::string &name)
{
    for (const ReportRow &row : r.rows)
        if (row.kind == kind && row.name == name)
            return &row;
    return nullptr;
}

} // namespace

TEST(BudgetStart, ActualsBecomeWholeYenBudgetsInTheirParts)
{
    YearReport last;
    last.carryOut = units(252340'5000); // half a yen rounds up
    const auto row = [](BudgetPart part, const char *name, std::int64_t u) {
        ReportRow r;
        r.kind = ReportRow::Kind::Subject;
        r.part = part;
        r.name = name;
        r.code = "9";
        r.actual = Money::fromUnits(u);
        return r;
    };
    last.rows = {row(BudgetPart::Income, "会費", 220000'0000), row(BudgetPart::Income, "雑収入", 12'4999),
                 row(BudgetPart::Expense, "会費", 1500'0000), row(BudgetPart::Expense, "雑費", 0),
                 row(BudgetPart::Expense, "返金", -300'0000)};
    ReportRow total;
    total.kind = ReportRow::Kind::PartTotal;
    total.name = "収入合計";
    total.actual = units(1);
    last.rows.push_back(total);
    const BudgetFile b = budgetFromActuals(last);
    const struct {
        BudgetPart part;
        const char *name;
        std::optional<std::int64_t> yen; // nullopt: no line
    } cases[] = {{BudgetPart::Income, "前年度繰越金", 252341},
                 {BudgetPart::Income, "会費", 220000},
                 {BudgetPart::Income, "雑収入", 12},
                 {BudgetPart::Expense, "会費", 1500},
                 {BudgetPart::Expense, "雑費", std::nullopt},
                 {BudgetPart::Expense, "返金", std::nullopt},
                 {BudgetPart::Income, "収入合計", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BudgetFile::Line *line = b.subject(c.part, c.name);
        ASSERT_EQ(line != nullptr, c.yen.has_value());
        if (line) {
            EXPECT_EQ(line->amount, *Money::fromYen(*c.yen));
        }
    }
}

TEST(BudgetStart, PreviousYearBookNamesFollowTheYearChange)
{
    const struct {
        const char *base, *year, *previous;
        std::vector<std::string> names;
    } cases[] = {
        {"現金出納帳", "令和7年度", "令和6年度", {"現金出納帳_令和6年度.csv"}},
        {"令和7年度現金出納帳",
         "令和7年度",
         "令和6年度",
         {"令和7年度現金出納帳_令和6年度.csv", "令和6年度現金出納帳.csv"}},
        {"令和７年度現金出納帳",
         "令和7年度",
         "令和6年度",
         {"令和７年度現金出納帳_令和6年度.csv", "令和６年度現金出納帳.csv"}},
        {"会計_2025年度", "2025年度", "2024年度", {"会計_2025年度_2024年度.csv", "会計_2024年度.csv"}},
        // No figures to tell the width by: both forms of the previous year.
        {"令和元年度出納帳",
         "令和元年度",
         "平成30年度",
         {"令和元年度出納帳_平成30年度.csv", "平成30年度出納帳.csv", "平成３０年度出納帳.csv"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(previousYearBookNames(c.base, c.year, c.previous), c.names);
    }
}

TEST(BudgetStart, EditorStartsFromLastYearsBookAndBudget)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.open(f.cash(kSample)));
    std::optional<BudgetEditor> editor = budgetEditorOf(f.s());
    ASSERT_TRUE(editor);
    // No previous year's book: the message names the name it looked for first.
    EXPECT_FALSE(editor->copyLastYearActuals(f.messages));
    EXPECT_EQ(f.messages.lastText(),
              std::string(budget_last_year_text::kNoLastYearBook) + "令和１(年締用)_平成30年度.csv");
    EXPECT_FALSE(editor->changed());

    // Last year's book as the year change keeps it: its 決算額 to the yen, its 次年度繰越金 as
    // this year's 前年度繰越金, own money left out.
    std::filesystem::copy_file(f.cash(kSample), f.cash("令和１(年締用)_平成30年度.csv"));
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(editor->copyLastYearActuals(f.messages));
    EXPECT_FALSE(editor->changed());
    f.messages.queue(Res::Ok);
    ASSERT_TRUE(editor->copyLastYearActuals(f.messages));
    const std::string dump = editor->dump();
    for (const char *line :
         {"収入\t前年度繰越金\t252,340\t", "収入\t会費\t220,000\t", "収入\t寄付金\t60,000\t",
          "支出\t会議費\t14,200\t", "支出\t行事費\t43,400\t", "収入合計\t532,340", "支出合計\t112,660"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
    EXPECT_EQ(dump.find("普通預金"), std::string::npos) << dump;
    ASSERT_TRUE(editor->save(f.messages));

    // Last year's budget beside last year's book comes before one under this book's name.
    test::writeBytes(f.cash("令和１(年締用)_平成30年度_2018年度予算.csv"),
                     test::cp932("収入,401,会費,111,\r\n"));
    test::writeBytes(f.cash("令和１(年締用)_2018年度予算.csv"), test::cp932("収入,401,会費,222,\r\n"));
    f.messages.queue(Res::Ok);
    ASSERT_TRUE(editor->copyLastYear(f.messages));
    EXPECT_NE(editor->dump().find("収入\t会費\t111\t"), std::string::npos) << editor->dump();
}

TEST(BudgetStart, CombinedReportTakesTheChosenAccounts)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.open(f.cash(kSample)));
    const auto carryOut = [&](const std::vector<std::string> &accounts) {
        const std::optional<print::YearReportDocument> doc =
            makeYearReport(f.s(), YearReportKind::Settlement, true, accounts);
        return doc ? std::optional<YearReport>(doc->report) : std::nullopt;
    };
    const std::optional<YearReport> all = carryOut({});
    const std::optional<YearReport> one = carryOut({"東京下町銀行"});
    ASSERT_TRUE(all && one);
    // 次年度繰越金 is the cash book's balance with those of the accounts taken, and agrees.
    EXPECT_EQ(all->carryOut, *Money::fromYen(252340 + 56000 + 1590394 + 311800));
    EXPECT_EQ(one->carryOut, *Money::fromYen(252340 + 56000));
    EXPECT_TRUE(all->balanced);
    EXPECT_TRUE(one->balanced);
    EXPECT_FALSE(carryOut({"ないない銀行"}));
    EXPECT_EQ(f.messages.lastText(), std::string(budget_command_text::kNoSuchAccount) + "ないない銀行");

    // The menu command asks which accounts join (cancel stops it); none ticked is the cash
    // book alone.
    const struct {
        std::optional<std::vector<std::string>> answer;
        bool shown;
        std::int64_t carryOut;
    } menu[] = {
        {std::nullopt, false, 0},
        {std::vector<std::string>{}, true, 252340},
        {std::vector<std::string>{"東京下町銀行"}, true, one->carryOut.units() / Money::kUnitsPerYen}};
    for (const auto &m : menu) {
        f.ui.lastYearReport.reset();
        f.ui.reportAccountAnswers.push_back(m.answer);
        f.messages.queue(Res::Yes);
        EXPECT_EQ(action::settlementReport(f.s()), m.shown);
        ASSERT_EQ(f.ui.lastYearReport.has_value(), m.shown);
        if (m.shown) {
            EXPECT_EQ(f.ui.lastYearReport->report.carryOut, *Money::fromYen(m.carryOut));
        }
    }
}

TEST(BudgetStart, RemarksFromTheReportReachTheBudgetFile)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.open(f.cash(kSample)));
    const std::string budget = f.cash("令和１(年締用)_2019年度予算.csv");
    const std::string before = test::cp932("部,コード,科目,予算額,備考,\r\n収入,401,会費,240000,,\r\n"
                                           "支出,599,旧科目,500,廃止,\r\n");
    test::writeBytes(budget, before);
    std::optional<print::YearReportDocument> doc = makeYearReport(f.s(), YearReportKind::Settlement, false);
    ASSERT_TRUE(doc);
    std::vector<ReportRemark> remarks = reportRemarks(*doc);
    const auto remarkOf = [&](const char *name) {
        return std::find_if(remarks.begin(), remarks.end(),
                            [&](const ReportRemark &r) { return r.name == name; });
    };
    ASSERT_NE(remarkOf("旧科目"), remarks.end());
    EXPECT_EQ(remarkOf("旧科目")->remark, "廃止"); // without the report's note
    // Nothing changed: the file stays byte for byte.
    ASSERT_TRUE(saveReportRemarks(*doc, remarks, f.messages));
    EXPECT_EQ(test::readBytes(budget), before);

    remarkOf("会費")->remark = "１世帯 2,000円";
    remarkOf("行事費")->remark = "夏祭り";
    remarkOf("旧科目")->remark = "";
    ASSERT_TRUE(saveReportRemarks(*doc, remarks, f.messages));
    EXPECT_EQ(test::readBytes(budget),
              test::cp932("部,コード,科目,予算額,備考,\r\n収入,401,会費,240000,\"１世帯 2,000円\",\r\n"
                          "支出,599,旧科目,500,,\r\n支出,517,行事費,0,夏祭り,\r\n"));
    EXPECT_EQ(rowOf(doc->report, ReportRow::Kind::Subject, "行事費")->remark, "夏祭り");
    EXPECT_EQ(rowOf(doc->report, ReportRow::Kind::Unlisted, "旧科目")->remark, "科目リストにない科目");

    // A budget file broken since the report was made is not written over.
    const std::string broken = test::cp932("収入,401,会費,abc,\r\n");
    test::writeBytes(budget, broken);
    remarkOf("会費")->remark = "x";
    EXPECT_FALSE(saveReportRemarks(*doc, remarks, f.messages));
    EXPECT_EQ(test::readBytes(budget), broken);
    EXPECT_EQ(rowOf(doc->report, ReportRow::Kind::Subject, "会費")->remark, "１世帯 2,000円");
}
