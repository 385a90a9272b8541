// daxilo-cli table: 全科目集計表 and 連結・科目集計表 of a book, printed as dump prints a book.
#include "io/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

using namespace vz;

namespace {

// Result of one run of the CLI: the exit code, or -1 when the process could not be started or did
// not exit normally, and its standard output split into lines.
struct CliRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs the built CLI through the shell with VOZIROD_DATA unset, so only the --data-folder argument
// chooses the data folder. Standard error is thrown away, so only printed table lines reach the
// comparisons.
CliRun runCli(const std::string &arguments)
{
    CliRun run;
    const std::string command =
        std::string("env -u VOZIROD_DATA ") + VZ_CLI_PATH + " " + arguments + " 2>/dev/null";
    // If popen fails, the run comes back with status -1 and no lines.
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A process killed by a signal is reported as -1 rather than as an exit code.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = splitLines(out);
    return run;
}

} // namespace

TEST(TableCli, PrintsTheSubjectTableOfABookAndOfCombinedBooks)
{
    if (!std::filesystem::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    test::TempDir dir;
    // Single quotes keep each path one shell word, whatever the temporary folder's name holds.
    const std::string data = "'" + dir.file("data") + "'";
    ASSERT_EQ(runCli("--data-folder " + data + " init").status, 0);
    // The test reads this book from the data folder that init has just filled.
    const std::string book = "'" + dir.file("data/CashBox/令和１(年締用).csv") + "'";

    const CliRun table = runCli("--data-folder " + data + " table " + book);
    EXPECT_EQ(table.status, 0);
    const std::vector<std::string> expected = {
        "No\t年月日\tKｺｰﾄﾞ\t科目\tメモ\tBｺｰﾄﾞ\tTｺｰﾄﾞ\t摘  "
        "要\t価格\t数量\t収入金額\t支出金額\t差引残高\tﾏｰｸ\t西暦符号",
        "1\t02.03.31\t401\t会費\t\t\t\t\t\t\t220,000\t\t\t\t20200331",
        "2\t02.03.31\t402\t寄付金\t\t\t\t\t\t\t60,000\t\t\t\t20200331",
        "3\t02.03.31\t513\t会議費\t\t\t\t\t\t\t\t14,200\t\t\t20200331",
        "4\t02.03.31\t514\t交通費\t\t\t\t\t\t\t\t7,040\t\t\t20200331",
        "5\t02.03.31\t515\t消耗品費\t\t\t\t\t\t\t\t25,430\t\t\t20200331",
        "6\t02.03.31\t516\t通信費\t\t\t\t\t\t\t\t22,590\t\t\t20200331",
        "7\t02.03.31\t517\t行事費\t\t\t\t\t\t\t\t43,400\t\t\t20200331",
        "\t\t\t\t\t\t\t***** 合   計 *****\t\t\t280,000\t112,660\t\tNGK\t",
    };
    EXPECT_EQ(table.lines, expected);

    // A deposit book with a coded line joins the table.
    test::writeBytes(
        dir.file("data/BankBox/東京下町銀行.csv"),
        test::cp932("1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,預入金額,払戻金額,差引残高,ﾏｰｸ,"
                    "西暦符号,\r\n"
                    "1,01.05.01,,,,,,前年度繰越,,,50000,,50000,NKR,20190501,\r\n"
                    "2,02.04.10,401,会費,,,,会費振込,,,6000,,56000, ,20200410,\r\n"
                    "2.46,,96,,,,,***** 合   計 *****,,,,,,NGK,,\r\n"));
    // The deposit book's coded 401 line adds its 6,000 to 会費: 220,000 + 6,000 = 226,000, and the
    // income total goes from 280,000 to 286,000. The uncoded carry line of 50,000 stays out.
    const CliRun combined = runCli("--data-folder " + data + " table " + book + " --combined 東京下町銀行");
    EXPECT_EQ(combined.status, 0);
    ASSERT_EQ(combined.lines.size(), expected.size());
    EXPECT_EQ(combined.lines[1], "1\t02.04.30\t401\t会費\t\t\t\t\t\t\t226,000\t\t\t\t20200430");
    EXPECT_EQ(combined.lines.back(), "\t\t\t\t\t\t\t***** 合   計 *****\t\t\t286,000\t112,660\t\tNGK\t");

    // A missing deposit book makes no table; wrong arguments are a usage error.
    const CliRun missing = runCli("--data-folder " + data + " table " + book + " --combined 無い銀行");
    // Exit code 1 means the command ran but made no table; exit code 2 below means the arguments
    // were wrong.
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.lines.empty());
    EXPECT_EQ(runCli("--data-folder " + data + " table").status, 2);
    EXPECT_EQ(runCli("--data-folder " + data + " table " + book + " --combined").status, 2);
}
