// daxilo-cli settings: the listing of every field and writing the four files back.
#include "io/textfile.h"
#include "settings/settingsformat.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

using namespace vz;
using test::readBytes;
using test::TempDir;

namespace {

// status stays -1 when popen fails or the tool does not exit normally, so that value cannot be
// confused with an exit code the tool returned; lines holds standard output only.
struct CliRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs the tool with VOZIROD_DATA unset, or set to dataVariable when given.
CliRun runCli(const std::string &arguments, const std::string &dataVariable = {})
{
    CliRun run;
    // "env -u" removes the variable for the child, so the tests also run correctly on a machine
    // where VOZIROD_DATA is set.
    const std::string environment =
        dataVariable.empty() ? "env -u VOZIROD_DATA " : "env VOZIROD_DATA='" + dataVariable + "' ";
    // Standard error is discarded, so only standard output reaches lines; arguments go to the
    // shell as given, which is why callers wrap paths in single quotes.
    const std::string command = environment + VZ_CLI_PATH + " " + arguments + " 2>/dev/null";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string out;
    char buffer[4096];
    std::size_t n;
    // Reading to end of file before pclose collects output of any length, 4096 bytes at a time.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status; a tool killed by a signal maps to -1, like a failed popen.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = splitLines(out);
    return run;
}

bool has(const CliRun &run, const std::string &line)
{
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

} // namespace

TEST(SettingsCli, ListsAndWritesBackAnOldFile)
{
    if (!std::filesystem::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    TempDir dir;
    std::filesystem::copy_file(std::string(VZ_TEST_DATA_DIR) + "/settings/vorozer193.ini",
                               dir.file("VoroZer.ini"));
    // Quoting keeps a temporary path with spaces as one shell word.
    const std::string quoted = "'" + dir.path() + "'";

    CliRun listed = runCli("--data-folder " + quoted + " settings");
    EXPECT_EQ(listed.status, 0);
    EXPECT_TRUE(has(listed, "com.ymdWd=80"));
    EXPECT_TRUE(has(listed, "com.gVersion=246")); // start-up moves to the current version
    EXPECT_TRUE(has(listed, "com.dmyCur=1234.5"));
    EXPECT_TRUE(has(listed, "com.ComList=10000000000010000002000010000"));
    EXPECT_TRUE(has(listed, "com.DateStyle=1"));
    EXPECT_TRUE(has(listed, "com.QuantityCalc=1"));
    EXPECT_TRUE(has(listed, "com.UseSectionColumn=1"));
    EXPECT_TRUE(has(listed, "com.FoName=ＭＳ Ｐゴシック"));
    EXPECT_TRUE(has(listed, "BookSettings[1].TitleName=緑区子供会会計ノート"));
    EXPECT_TRUE(has(listed, "brec.bInkinTxt=預入金額"));
    EXPECT_TRUE(has(listed, "AccountRecord[0].yKouzaName=ＡＢＣ銀行普通"));
    // The total adds the listing's per-file line counts; the write test below confirms 128, 1350,
    // 14 and 450 for the four files.
    EXPECT_EQ(listed.lines.size(), 128u + 29 + 15 + 1350 + 14 + 450);
    // Reading does not rewrite a current file.
    EXPECT_EQ(decodeSettingsBytes(readBytes(dir.file("VoroZer.ini"))).lines.size(), 126u);

    CliRun written = runCli("--data-folder " + quoted + " settings --write");
    EXPECT_EQ(written.status, 0);
    // With --write the tool prints the same listing it writes.
    EXPECT_EQ(written.lines, listed.lines);
    struct File {
        const char *name;
        std::size_t lines;
    } files[] = {{"VoroZer.ini", 128}, {"NoteCom.ini", 1350}, {"BankItem.ini", 14}, {"gKouza.txt", 450}};
    for (const File &f : files)
        EXPECT_EQ(decodeSettingsBytes(readBytes(dir.file(f.name))).lines.size(), f.lines) << f.name;
    // Index 7, the eighth line, is the version, now rewritten from 193 to 246.
    EXPECT_EQ(decodeSettingsBytes(readBytes(dir.file("VoroZer.ini"))).lines[7], "246");
}

TEST(SettingsCli, TakesTheDataFolderFromTheOptionOrTheEnvironment)
{
    if (!std::filesystem::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    TempDir dir;
    // Neither the option nor the variable gives a data folder: exit status 2. A folder that does
    // not exist gives 1 and is not created.
    EXPECT_EQ(runCli("settings").status, 2);
    EXPECT_EQ(runCli("--data-folder '" + dir.file("missing") + "' settings").status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

    CliRun fromVariable = runCli("settings", dir.path());
    EXPECT_EQ(fromVariable.status, 0);
    // The variable alone suffices; the data directory defaults to CashBox inside it, and
    // VoroZer.ini is created there.
    EXPECT_TRUE(has(fromVariable, "com.DataDir=" + dir.file("CashBox")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("VoroZer.ini")));
}
