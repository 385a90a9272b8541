// The batch tool's read commands (dump, table, export, list, print) read a book with the data
// folder's settings without starting the program: the same rows as a full start shows, nothing
// created or written by a read, and a clear refusal without a data folder or for a broken book.
#include "app/file/filetext.h"
#include "app/session/readingstart.h"
#include "io/journal.h"
#include "io/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace vz;
namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string &s)
{
    return "'" + s + "'";
}

test::CommandRun cli(const std::string &data, const std::string &arguments, const std::string &errors = {})
{
    const std::string toErrors = errors.empty() ? std::string() : " 2>" + quoted(errors);
    return test::runCommand("env -u VOZIROD_DATA ASAN_OPTIONS=detect_leaks=0 " + quoted(VZ_CLI_PATH) +
                            " --data-folder " + quoted(data) + " " + arguments + toErrors);
}

// The lines that hold cells (a dump's rows), without the messages around them.
std::vector<std::string> rowLines(const std::string &output)
{
    std::vector<std::string> rows;
    for (const std::string &line : splitLines(output))
        if (line.find('\t') != std::string::npos)
            rows.push_back(line);
    return rows;
}

class BatchRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(VZ_CLI_PATH))
            GTEST_SKIP() << "daxilo-cli is not built";
        ASSERT_EQ(cli(data, "init").status, 0);
    }
    // The data folder's files (lock files aside) with their bytes.
    std::map<std::string, std::string> files() const { return test::dataFiles(data); }

    test::TempDir dir;
    const std::string data = dir.file("data");
};

} // namespace

TEST_F(BatchRead, ShowsTheRowsAFullStartShowsAndLeavesTheFolderAsItWas)
{
    // The script command starts the program as the window does (first-run checks, the lock,
    // the daily copy); its dump is what the read commands must print.
    const std::string script = dir.file("script.txt");
    struct Case {
        const char *book;
        const char *command; // the read command
        const char *steps;   // the script that shows the same
    };
    const Case cases[] = {
        {"CashBox/令和１(年締用).csv", "dump", "dump\n"},
        {"CashBox/令和１(月締用).csv", "dump", "dump\n"},
        {"CashBox/令和１(年締用).csv", "table", "menu 全科目集計表\ndump\n"},
        {"CashBox/令和１(月締用).csv", "table", "menu 全科目集計表\ndump\n"},
    };
    for (const Case &c : cases) {
        // A copy outside the data folder: the script's start leaves a daily copy beside its book.
        const std::string book = dir.file("book.csv");
        fs::copy_file(data + "/" + c.book, book, fs::copy_options::overwrite_existing);
        const std::map<std::string, std::string> before = files();
        const test::CommandRun read =
            cli(data, std::string(c.command) + " " + quoted(book), dir.file("err.txt"));
        EXPECT_EQ(read.status, 0) << c.book << " " << c.command << "\n"
                                  << test::readBytes(dir.file("err.txt"));
        EXPECT_EQ(files(), before) << c.command << " wrote into the data folder";
        EXPECT_FALSE(fs::exists(dir.file("book.old"))) << c.command << " left a daily copy";

        test::writeBytes(script, c.steps);
        const test::CommandRun shown = cli(data, "script " + quoted(book) + " " + quoted(script));
        ASSERT_EQ(shown.status, 0) << shown.output;
        const std::vector<std::string> rows = rowLines(read.output);
        EXPECT_GT(rows.size(), 2u) << c.book << " " << c.command;
        EXPECT_EQ(rows, rowLines(shown.output)) << c.book << " " << c.command;
        fs::remove(dir.file("book.old"));
    }
}

TEST_F(BatchRead, RefusesWithoutADataFolderAndNeverMakesOne)
{
    const std::string book = data + "/CashBox/令和１(年締用).csv";
    const std::string list = data + "/CashCode/kamoku1.kmd";
    const std::string out = dir.file("out.txt");
    fs::create_directories(dir.file("empty"));
    const std::string folders[] = {dir.file("nowhere"), dir.file("empty")};
    const std::string commands[] = {
        "dump " + quoted(book),
        "table " + quoted(book),
        "export " + quoted(book) + " " + quoted(out),
        "export " + quoted(book) + " " + quoted(out) + " --format yayoi",
        "list " + quoted(list),
        "print " + quoted(book) + " " + quoted(out),
    };
    for (const std::string &folder : folders) {
        for (const std::string &command : commands) {
            const test::CommandRun run = cli(folder, command);
            EXPECT_EQ(run.status, 1) << folder << ": " << command << "\n" << run.output;
            EXPECT_NE(run.output.find(reading_text::kNoDataFolderBefore + folder +
                                      reading_text::kNoDataFolderAfter),
                      std::string::npos)
                << command << "\n"
                << run.output;
            EXPECT_EQ(run.output.find('\t'), std::string::npos) << command << " printed rows";
            EXPECT_FALSE(fs::exists(out)) << command;
        }
        EXPECT_FALSE(fs::exists(folder + "/VoroZer.ini")) << folder;
        EXPECT_FALSE(fs::exists(folder + "/CashBox")) << folder;
    }
    EXPECT_FALSE(fs::exists(dir.file("nowhere")));
}

TEST_F(BatchRead, ABrokenBookIsRefusedWithItsMessageAndNothingIsWritten)
{
    const std::string book = dir.file("broken.csv");
    test::writeBytes(book, "not a book\r\n");
    const std::string out = dir.file("out.txt");
    const std::map<std::string, std::string> before = files();
    const auto besideBook = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry &e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> beside = besideBook();
    const std::string commands[] = {
        "dump " + quoted(book),
        "table " + quoted(book),
        "export " + quoted(book) + " " + quoted(out),
        "export " + quoted(book) + " " + quoted(out) + " --format yayoi",
        "print " + quoted(book) + " " + quoted(out),
    };
    const std::string message =
        std::string(file_text::kOpenErrorBefore) + "broken.csv" + file_text::kNotABookFileAfter;
    for (const std::string &command : commands) {
        const test::CommandRun run = cli(data, command);
        EXPECT_EQ(run.status, 1) << command << "\n" << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << command << "\n" << run.output;
        EXPECT_EQ(run.output.find('\t'), std::string::npos) << command << " printed rows";
        EXPECT_FALSE(fs::exists(out)) << command;
    }
    EXPECT_EQ(test::readBytes(book), "not a book\r\n");
    EXPECT_EQ(files(), before);
    // No daily copy, lock or backup beside the book.
    EXPECT_EQ(besideBook(), beside);
}

// A posting a crash stopped half way is completed before a read, as any start does, so the
// read never shows the books between the two halves of one change.
TEST_F(BatchRead, CompletesAnInterruptedWriteBeforeReading)
{
    const std::string book = data + "/CashBox/令和１(年締用).csv";
    std::string bytes = test::readBytes(book);
    const std::string before = test::cp932("役員会お茶代"), after = test::cp932("役員会茶菓代");
    const std::size_t at = bytes.find(before);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, before.size(), after);
    // The journal of a process that is gone (a pid no system hands out).
    const std::string journal = journalPathOf(data, 999999999L);
    test::writeBytes(journal, encodeJournal(data, {{book, bytes, false}}, "テスト"));

    const test::CommandRun read = cli(data, "dump " + quoted(book), dir.file("err.txt"));
    EXPECT_EQ(read.status, 0) << test::readBytes(dir.file("err.txt"));
    EXPECT_NE(read.output.find("役員会茶菓代"), std::string::npos) << read.output;
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(test::readBytes(book), bytes);
}
