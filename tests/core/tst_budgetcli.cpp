// daxilo-cli report and budget: the reports of the sample year to PDF and as text, and a
// budget file with a line that is no amount stopping them without being rewritten.
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

using namespace vz;

namespace {

// Runs the batch tool on the data folder; its exit status, its standard output in `out`.
int cli(const test::TempDir &dir, const std::string &arguments, std::string *out = nullptr)
{
    const std::string outFile = dir.file("out.txt");
    const std::string command = std::string("env -u VOZIROD_DATA ASAN_OPTIONS=detect_leaks=0 ") +
                                VZ_CLI_PATH + " --data-folder '" + dir.file("data") + "' " + arguments +
                                " >'" + outFile + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    if (out)
        *out = test::readBytes(outFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(BudgetCli, PrintsBothReportsAndRefusesABrokenBudget)
{
    if (!std::filesystem::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    test::TempDir dir;
    ASSERT_EQ(cli(dir, "init"), 0);
    const std::string book = "'" + dir.file("data/CashBox/令和１(年締用).csv") + "'";
    const std::string budget = dir.file("data/CashBox/令和１(年締用)_2019年度予算.csv");
    test::writeBytes(budget, test::cp932("収入,,前年度繰越金,85000,\r\n収入,401,会費,240000,\r\n"
                                         "支出,517,行事費,45000,夏祭り,\r\n"));

    std::string out;
    EXPECT_EQ(cli(dir, "budget " + book, &out), 0);
    EXPECT_NE(out.find("reserve\t予備費\t280,000"), std::string::npos) << out;
    for (const char *kind : {"settlement", "budget"}) {
        SCOPED_TRACE(kind);
        const std::string pdf = dir.file(std::string(kind) + ".pdf");
        if (cli(dir, "report " + book + " '" + pdf + "' --kind " + kind, &out) == 1 &&
            out.empty()) // a build without the Qt front end has no report command
            GTEST_SKIP();
        EXPECT_EQ(test::readBytes(pdf).substr(0, 5), "%PDF-");
        EXPECT_NE(out.find(": 1 pages"), std::string::npos) << out;
    }
    EXPECT_NE(out.find("令和元年度　収支予算書"), std::string::npos) << out;
    EXPECT_EQ(cli(dir, "report " + book + " x.pdf --kind budget --combined"), 2);
    EXPECT_EQ(cli(dir, "report " + book + " x.pdf --kind settlement --account 東京下町銀行"), 2);
    // A combined report of the accounts named: its 次年度繰越金 is their balances with the cash.
    EXPECT_EQ(cli(dir,
                  "report " + book + " '" + dir.file("c.pdf") +
                      "' --kind settlement --combined --account 東京下町銀行",
                  &out),
              0);
    EXPECT_NE(out.find("carry-out\t次年度繰越金\t\t308,340"), std::string::npos) << out;
    EXPECT_EQ(cli(dir, "report " + book + " x.pdf --kind settlement --combined --account ないない銀行"), 1);

    // A line that is no amount: nothing printed, the file as it was.
    const std::string broken = test::cp932("収入,401,会費,abc,\r\n");
    test::writeBytes(budget, broken);
    EXPECT_EQ(cli(dir, "budget " + book, &out), 1);
    EXPECT_EQ(cli(dir, "report " + book + " '" + dir.file("b.pdf") + "' --kind settlement"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.pdf")));
    EXPECT_EQ(test::readBytes(budget), broken);
}
