// Amounts typed into the ledger through the keys and commands: every edit ends with the
// cells a full recalculation gives, and one recalculation runs per key.
#include "app/script/scriptrunner.h"
#include "ledger/recalc.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vz;

namespace {

const char *const kBook =
    "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\r\n"
    "1,2019.04.01,,,,,,繰越,,,,,1000,NKR,20190401,\r\n"
    "2,2019.04.02,,,,,,a,,,100,,, ,20190402,\r\n"
    "3,2019.04.03,,,,,,b,,,100,,, ,20190403,\r\n"
    "4,2019.04.04,,,,,,c,,,100,,, ,20190404,\r\n"
    "5,2019.04.05,,,,,,d,,,100,,, ,20190405,\r\n"
    "6,2019.04.06,,,,,,e,,,100,,, ,20190406,\r\n";

struct Keys : test::WindowFixture {
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
    explicit Keys(const std::string &bookText = kBook) : WindowFixture(false)
    {
        test::writeBytes(cash("k.csv"), test::cp932(bookText));
        EXPECT_TRUE(open(cash("k.csv")));
        runner = std::make_unique<ScriptRunner>(s(), messages, ui, clock, out);
    }
    void run(const std::string &script) { EXPECT_TRUE(runner->run(script)) << out.str(); }
    // The book's cells equal those of a fresh full recalculation.
    void expectFullRunCells()
    {
        const std::vector<BookRow> shown = s().book().rows();
        ScriptedMessages quiet;
        Book copy = s().book();
        RecalcContext ctx = s().recalcContext(false);
        recalculate(copy, ctx, quiet);
        EXPECT_EQ(copy.rows(), shown);
    }
};

} // namespace

TEST(AmountKeys, TypingAfterDeletingTheLastLineIsRecalculated)
{
    Keys k;
    k.run("goto 6 10\nmenu 行の削除\ntype 900\ngoto 2 11\n");
    EXPECT_EQ(k.s().book().at(5, col::Income), "900");
    k.expectFullRunCells();
    EXPECT_EQ(k.s().totals()[0], "1,200");
}

TEST(AmountKeys, StayingWithF9KeepsMeasuringTheCell)
{
    Keys k;
    k.run("key F9\ngoto 3 10\ntype 500\nkey Enter\ntype 700\nkey Enter\ngoto 2 7\n");
    EXPECT_EQ(k.s().book().at(3, col::Income), "700");
    k.expectFullRunCells();
}

TEST(AmountKeys, EnterRunsOneRecalculation)
{
    // A total above 20億 is announced once per Enter, not once per recalculation twice over.
    std::string book = kBook;
    book += "7,2019.04.07,,,,,,f,,,1999999999,,, ,20190407,\r\n";
    Keys k(book);
    k.messages.shown.clear();
    k.run("goto 2 10\ntype 2\nkey Enter\n");
    int over = 0;
    for (const MessageRequest &m : k.messages.shown)
        if (m.text == book_text::kOver20Oku)
            ++over;
    EXPECT_EQ(over, 1);
}

TEST(AmountKeys, NewBookTakesRowOneIncomeAsItsOpeningBalance)
{
    Keys k;
    k.messages.queue(Res::No); // do not save the changes of the open book
    k.run("menu 新規作成\ntype 99\nkey Enter\n");
    EXPECT_EQ(k.s().book().at(1, col::Income), "99");
    EXPECT_EQ(k.s().book().at(1, col::Balance), "99");
    k.expectFullRunCells();
}
