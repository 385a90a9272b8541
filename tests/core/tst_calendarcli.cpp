// daxilo-cli day: the one-line description of a date under the national rules or a rule file.
#include "testutil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built command-line tool as a child process with the day subcommand and compares its
// exit status and its combined standard output and error text against exact expected lines. runCli
// builds a shell command that single-quotes only the tool path, appends the arguments as written
// and sends standard error into standard output, so any argument that holds a path must carry its
// own quotes, as the holiday-file cases do. The DayCommand fixture skips each test when the
// executable is absent. The cases expect exit code 0 for a described date, 1 for a refused date or
// unreadable rule file, and 2 for a malformed command line whose text starts with the usage line.
struct CliRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

CliRun runCli(const std::string &args)
{
    CliRun run;
    // args reaches the shell unchanged, so callers quote any path inside it themselves; the
    // trailing redirection merges both streams into the one pipe read below.
    const std::string command = std::string("'") + VZ_CLI_PATH + "' " + args + " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    // If popen fails, status stays -1 and output stays empty, so both expectations in the caller
    // fail instead of the test crashing.
    if (!pipe)
        return run;
    std::array<char, 4096> buf{};
    std::size_t n;
    // fread returns 0 only at end of stream or on error; appending exactly n bytes keeps partial
    // chunks intact.
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.output.append(buf.data(), n);
    const int status = pclose(pipe);
    // A child ended by a signal maps to -1, which no expected status equals.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The trailing slash lets tests append a bare file name.
const std::string kData = std::string(VZ_TEST_DATA_DIR) + "/calendar/";

class DayCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping instead of failing lets the core tests run in builds that do not produce the
        // tool.
        if (!std::filesystem::exists(VZ_CLI_PATH))
            GTEST_SKIP() << "daxilo-cli is not built: " << VZ_CLI_PATH;
    }
};

} // namespace

TEST_F(DayCommand, DescribesDatesUnderTheNationalRules)
{
    struct Case {
        const char *date;
        const char *line;
    } cases[] = {
        {"2000-01-01", "2000-01-01 JD=2451545 土 saturday,holiday 元日 旧11/25 大安\n"},
        {"2010-03-22", "2010-03-22 JD=2455278 月 furikae 振替休日 旧2/7 友引\n"},
        {"1990-07-01", "1990-07-01 JD=2448074 日 sunday - 旧閏5/9 先勝\n"},
        {"2019-05-01", "2019-05-01 JD=2458605 水 holiday 天皇の即位の日 旧- 不明\n"},
        {"2026-02-23", "2026-02-23 JD=2461095 月 holiday 天皇誕生日 旧- 不明\n"},
        {"2026-12-23", "2026-12-23 JD=2461398 水 - - 旧- 不明\n"},
        {"2021-08-09", "2021-08-09 JD=2459436 月 furikae 振替休日 旧- 不明\n"},
        {"2019-3-21", "2019-03-21 JD=2458564 木 holiday 春分の日 旧- 不明\n"},
        {"1582-10-15", "1582-10-15 JD=2299161 金 - - 旧- 不明\n"},
    };
    // Each case starts a separate process, so no state carries from one date to the next.
    for (const Case &c : cases) {
        const CliRun run = runCli(std::string("day ") + c.date);
        EXPECT_EQ(run.status, 0) << c.date;
        EXPECT_EQ(run.output, c.line) << c.date;
    }
}

TEST_F(DayCommand, UsesAHolidayFile)
{
    const std::string file = "--holidays '" + kData + "holidays.txt'";
    struct Case {
        const char *date;
        const char *line;
    } cases[] = {
        {"2019-05-01", "2019-05-01 JD=2458605 水 holiday 天皇の即位の日 旧- 不明\n"},
        {"2020-05-01", "2020-05-01 JD=2458971 金 - - 旧- 不明\n"},
        {"2023-12-24", "2023-12-24 JD=2460303 日 sunday,holiday Christmas Eve,第四日曜 旧- 不明\n"},
        {"2023-12-25", "2023-12-25 JD=2460304 月 furikae 振替休日 旧- 不明\n"},
        {"2005-01-10", "2005-01-10 JD=2453381 月 - - 旧12/1 赤口\n"}, // 成人の日 is not in this file
        {"2026-02-23", "2026-02-23 JD=2461095 月 - - 旧- 不明\n"},    // nor is 天皇誕生日
        {"2026-01-01", "2026-01-01 JD=2461042 木 holiday 元旦 旧- 不明\n"}, // the file's own name
    };
    for (const Case &c : cases) {
        const CliRun run = runCli(std::string("day ") + c.date + " " + file);
        EXPECT_EQ(run.status, 0) << c.date;
        EXPECT_EQ(run.output, c.line) << c.date;
    }
}

TEST_F(DayCommand, RefusesBadInput)
{
    struct Case {
        const char *args;
        int status;
        const char *output;
    } cases[] = {
        {"day 1582-10-10", 1, "エラー: 1582/10/5-10/14は存在しません。\n"},
        {"day 2023-02-29", 1, "エラー: 年月日が間違っています。\n"},
        {"day 0000-01-01", 1, "エラー: 年月日が間違っています。\n"},
        {"day 2023-01-01 --holidays /nonexistent/rules.txt", 1,
         "エラー: 休日ファイルが読み込めません。\n/nonexistent/rules.txt\n"},
    };
    for (const Case &c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.output, c.output) << c.args;
    }
    // Only the message fragment is searched for, so whatever the tool prints after it is not
    // compared.
    const CliRun bad = runCli("day 2023-01-01 --holidays '" + kData + "holidays_bad_encoding.txt'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("休日ファイルが読み込めません。"), std::string::npos);
    // Each of these command lines is malformed: a missing date, wrong separators, no separators,
    // an extra argument, a five-digit year, or --holidays without its file.
    for (const char *args : {"day", "day 2023/01/01", "day 20230101", "day 2023-01-01 extra", "day 12345-1-1",
                             "day 2023-01-01 --holidays"}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2) << args;
        // rfind with position 0 can only match at the start, so a result of 0 means the output
        // begins with the usage text.
        EXPECT_EQ(run.output.rfind("usage: daxilo-cli day", 0), 0u) << args;
    }
}
