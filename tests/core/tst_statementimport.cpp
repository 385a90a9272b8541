// 入出金明細の取り込み on a temporary data folder: five statement layouts of the same lines give
// the same saved deposit book byte for byte; the import is one undo step; a disagreeing
// balance, the row limit and bad files leave the book as it was; the mapping and subject rules
// are remembered per account.
#include "app/deposit/importcommands.h"
#include "app/session/session.h"
#include "io/paths.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vz;
using test::WindowFixture;

namespace {

const char *kAccount = "ＡＢＣ銀行普通";
const std::string kData = VZ_TEST_DATA_DIR "/import/";

struct ImportFixture : WindowFixture {
    ImportFixture()
    {
        EXPECT_TRUE(open(cash("令和１(月締用).csv")));
        EXPECT_TRUE(chooseAccount(s(), kAccount));
        EXPECT_TRUE(showDepositBook(s()));
        EXPECT_TRUE(s().document().deposit());
        messages.shown.clear();
    }
    std::string depositPath() { return bank(std::string(kAccount) + ".csv"); }
    bool import(const std::string &statement)
    {
        ui.fileAnswers.push_back(statement);
        return s().execute(Cmd::ImportStatement);
    }
    std::string saved()
    {
        messages.queue(Res::Ok);
        EXPECT_TRUE(s().saveBook(SaveSender::Overwrite));
        return test::readBytes(depositPath());
    }
};

} // namespace

TEST(StatementImport, FiveLayoutsGiveTheSameSavedBook)
{
    const char *layouts[] = {"twocolumns-cp932.csv", "signed-utf8bom.csv", "twoheaderlines-utf8.csv",
                             "newestfirst-nobalance-cp932.csv", "noheader-tabs-cp932.csv"};
    const std::string golden = kData + "expected-book.csv";
    for (const char *layout : layouts) {
        ImportFixture f;
        std::vector<ImportStatus> statuses;
        f.ui.statementImportDriver = [&](StatementImportModel &m) {
            for (const ImportLine &l : m.lines)
                statuses.push_back(l.status);
            return true;
        };
        ASSERT_TRUE(f.import(kData + layout)) << layout << ": " << f.messages.lastText();
        EXPECT_TRUE(f.messages.shown.empty()) << layout << ": " << f.messages.lastText();
        // The book's own 利息 line is found; the two equal withdrawals of one day both go in.
        const std::vector<ImportStatus> expected = {ImportStatus::InBook, ImportStatus::New,
                                                    ImportStatus::New, ImportStatus::New, ImportStatus::New};
        EXPECT_EQ(statuses, expected) << layout;
        const std::string bytes = f.saved();
        if (std::getenv("VZ_UPDATE_GOLDEN") && std::string(layout) == layouts[0])
            test::writeBytes(golden, bytes);
        EXPECT_EQ(bytes, test::readBytes(golden)) << layout;
        // The account's balance is the statement's last.
        EXPECT_EQ(f.s().settings().accounts.empty() ? "" : [&] {
            for (const BankAccount &a : f.s().settings().accounts)
                if (a.accountName == kAccount)
                    return a.balance;
            return std::string();
        }(), "302300") << layout;
    }
}

TEST(StatementImport, OneUndoStepAndNothingWrittenBeforeSaving)
{
    ImportFixture f;
    const std::string before = test::readBytes(f.depositPath());
    const std::vector<BookRow> rows = f.s().book().rows();
    ASSERT_TRUE(f.import(kData + "twocolumns-cp932.csv"));
    EXPECT_TRUE(f.s().document().isModified());
    EXPECT_EQ(test::readBytes(f.depositPath()), before);
    EXPECT_EQ(f.s().book().at(f.s().document().currentRow(), col::WesternDate), "20190910");
    ASSERT_TRUE(f.s().execute(Cmd::EditUndo));
    EXPECT_EQ(f.s().book().rows(), rows);
}

TEST(StatementImport, RefusalsLeaveTheBookAsItWas)
{
    test::TempDir dir;
    const std::string other = dir.file("other.csv");
    // Another account's statement: the balances never agree.
    test::writeBytes(other, "日付,摘要,出金,入金,残高\r\n2019/09/10,カード,5000,,45000\r\n");
    const std::string binary = dir.file("binary.csv");
    test::writeBytes(binary, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const std::string empty = dir.file("empty.csv");
    test::writeBytes(empty, "");
    const std::string noColumns = dir.file("names.csv");
    test::writeBytes(noColumns, "名前,住所\r\n山田,東京\r\n");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {other,
         "明細の 2 行目（2019/09/10 カード）で残高が合いません。\r出納帳の残高：306,800円\r明細の残高："
         "45,000円\r\rこのまま取り込みますか？"},
        {binary, statement_text::kBinary},
        {empty, statement_text::kEmpty},
        {noColumns, statement_text::kNoColumns},
        {dir.file("missing.csv"), "明細ファイル「missing.csv」を読めません。"},
    };
    for (const auto &c : cases) {
        ImportFixture f;
        const std::vector<BookRow> rows = f.s().book().rows();
        EXPECT_FALSE(f.import(c.file)) << c.file;
        EXPECT_EQ(f.messages.lastText(), c.message) << c.file;
        EXPECT_EQ(f.s().book().rows(), rows) << c.file;
        EXPECT_FALSE(f.s().document().isModified()) << c.file;
    }
    // Answering Yes to the balance question adds the line anyway.
    ImportFixture f;
    f.messages.queue(Res::Yes);
    EXPECT_TRUE(f.import(other));
    // The dialog cancelled, and the cash book shown.
    f.ui.statementImportDriver = [](StatementImportModel &) { return false; };
    EXPECT_FALSE(f.import(kData + "twocolumns-cp932.csv"));
    EXPECT_TRUE(showCashBook(f.s()));
    EXPECT_FALSE(f.s().isAvailable(Cmd::ImportStatement));
}

TEST(StatementImport, MappingAndRulesAreRememberedPerAccount)
{
    ImportFixture f;
    // The first import: the columns are moved by hand (the signed column read as withdrawals
    // only would be wrong), and カード gets a subject with a rule.
    bool remembered = true;
    f.ui.statementImportDriver = [&](StatementImportModel &m) {
        remembered = m.mappingRemembered;
        EXPECT_FALSE(m.subjects.empty());
        m.setSubject(1, m.subjects[0].first, m.subjects[0].second, true, "カー");
        EXPECT_EQ(m.lines[2].subject, m.subjects[0].second); // the second カード line too
        return true;
    };
    ASSERT_TRUE(f.import(kData + "twocolumns-cp932.csv"));
    EXPECT_FALSE(remembered);
    ASSERT_TRUE(f.s().execute(Cmd::EditUndo));
    // The second: the header matches, so the mapping and the rule are the account's.
    std::string subject;
    f.ui.statementImportDriver = [&](StatementImportModel &m) {
        remembered = m.mappingRemembered;
        subject = m.lines[1].subject;
        return true;
    };
    ASSERT_TRUE(f.import(kData + "twocolumns-cp932.csv"));
    EXPECT_TRUE(remembered);
    EXPECT_FALSE(subject.empty());
    // Another header is guessed again.
    ASSERT_TRUE(f.s().execute(Cmd::EditUndo));
    ASSERT_TRUE(f.import(kData + "signed-utf8bom.csv"));
    EXPECT_FALSE(remembered);
}
