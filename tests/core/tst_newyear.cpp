// 新年度の準備 on the annual sample's data folder: the books it makes and keeps, the combined
// views of last year afterwards, every refusal leaving the folder byte for byte as it was, and
// a stop at every write leaving all books before or after once the next start completed it.
#include "app/analysis/analysiscommands.h"
#include "app/deposit/deposits.h"
#include "app/edit/editcommands.h"
#include "app/file/filetext.h"
#include "app/file/newyear.h"
#include "app/session/session.h"
#include "app/session/unfinishedwrites.h"
#include "io/atomicfile.h"
#include "io/encoding.h"
#include "io/journal.h"
#include "io/paths.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace vz;
using test::WindowFixture;

namespace fs = std::filesystem;

namespace {

// The annual sample's cash book; every test of this file starts with it open.
const char *kCash = "令和１(年締用).csv";
// The next year's cash book is named after last year's book with the new year appended. The first
// refusal case creates this name beforehand.
const char *kNextCash = "令和１(年締用)_令和2年度.csv";
// The sample's three deposit accounts, each expected to gain a "_令和元年度" year copy and a carry row.
const char *kAccounts[] = {"ＡＢＣ銀行普通", "東京下町銀行", "高ノ宮信用金庫"};

// The books of the data folder (lock files, daily ".old" copies and the settings left out:
// opening a book writes them).
std::map<std::string, std::string> books(const std::string &data)
{
    // Maps a path relative to the data folder, such as "CashBox/x.csv", to the file's bytes, so
    // one map comparison checks both which files exist and what they hold.
    std::map<std::string, std::string> files;
    // Only the two book folders are listed, so settings and journals at the top of the folder
    // never count. Names starting with '.' and ".old" copies are skipped.
    for (const char *sub : {"CashBox", "BankBox"})
        for (const auto &e : fs::directory_iterator(data + "/" + sub))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.' &&
                e.path().extension() != ".old")
                files[std::string(sub) + "/" + e.path().filename().string()] =
                    test::readBytes(e.path().string());
    return files;
}

// Opens the annual cash book on construction, so the shown document and `s().book()` are last
// year's book before each case runs.
struct YearFixture : WindowFixture {
    YearFixture() { EXPECT_TRUE(open(cash(kCash))); }
    // Returns a row's date, description, income, balance and western date in that order, the order
    // of the expected vectors below.
    std::vector<std::string> cells(int row)
    {
        const Book &b = s().book();
        return {std::string(b.at(row, col::Date)), std::string(b.at(row, col::Description)),
                std::string(b.at(row, col::Income)), std::string(b.at(row, col::Balance)),
                std::string(b.at(row, col::WesternDate))};
    }
};

} // namespace

// Runs the new year on the annual sample with its single question answered by the default, then
// checks the new cash book, the deposit books and the combined views.
TEST(NewYear, TheAnnualSampleStartsItsNextYear)
{
    YearFixture f;
    const auto before = books(f.data);
    // The closing cash balance is the balance column of the book's last line; the new book's carry
    // row must repeat it.
    const std::string finalCash(f.s().book().at(f.s().book().maxl(), col::Balance));
    ASSERT_EQ(finalCash, "252,340");

    NewYearRun run;
    // Passing `run` without setting `dryRun` makes the run write.
    ASSERT_TRUE(startNewYear(f.s(), &run));
    // One question, then the word that it is done.
    ASSERT_EQ(f.messages.shown.size(), 2u);
    // `rfind(x, 0) == 0` is a starts-with test: the first message is the question, headed by the
    // title.
    EXPECT_EQ(f.messages.shown[0].text.rfind(newyear_text::kTitle, 0), 0u);
    EXPECT_NE(f.messages.shown[0].text.find("ＡＢＣ銀行普通_令和元年度"), std::string::npos);
    EXPECT_EQ(f.messages.lastText(),
              std::string(newyear_text::kDoneBefore) + "令和2年度" + newyear_text::kDoneAfter);

    // The new cash book is shown: its carry row on the first day of the next year.
    EXPECT_EQ(f.s().document().file().path, f.cash(kNextCash));
    EXPECT_FALSE(f.s().document().isModified());
    // The carry row puts the closing balance 252,340 in both income and balance, dated 02.05.01
    // with western date 20200501.
    EXPECT_EQ(f.cells(1),
              (std::vector<std::string>{"02.05.01", "前年度繰越", "252,340", "252,340", "20200501"}));
    EXPECT_EQ(f.s().book().maxl(), 3);
    EXPECT_EQ(f.s().com().cashBookPath, f.cash(kNextCash));

    // Last year's cash book is untouched; every deposit book's year is kept byte for byte and the
    // book itself carries its balance into the next year.
    const auto after = books(f.data);
    // Last year's cash book is compared byte for byte: the new year adds a book beside it and does
    // not rewrite it.
    EXPECT_EQ(after.at(std::string("CashBox/") + kCash), before.at(std::string("CashBox/") + kCash));
    // Amounts are stored without thousands separators, so 311,800 appears as "311800" in the
    // book's text.
    const std::map<std::string, std::string> carried = {
        {"ＡＢＣ銀行普通", "311800"}, {"東京下町銀行", "56000"}, {"高ノ宮信用金庫", "1590394"}};
    for (const char *account : kAccounts) {
        const std::string book = std::string("BankBox/") + account + ".csv";
        EXPECT_EQ(after.at(std::string("BankBox/") + account + "_令和元年度.csv"), before.at(book))
            << account;
        // The carry line as it appears in the decoded CSV: the amount appears in two fields, and
        // the era date 02.05.01 and western date 20200501 both appear.
        const std::string carry = "1,02.05.01,,,,,,前年度繰越,,," + carried.at(account) + ",," +
                                  carried.at(account) + ",NKR,20200501,";
        std::string text;
        std::size_t failAt = 0;
        // The books are CP932. `failAt` receives the position where decoding stops, and a false
        // return fails the test.
        ASSERT_TRUE(appendDecodedCp932(after.at(book), text, failAt));
        EXPECT_NE(text.find(carry), std::string::npos) << account;
    }
    // Four new files: the next year's cash book and one year copy for each of the three accounts.
    // The deposit books keep their names.
    EXPECT_EQ(after.size(), before.size() + 4);
    // A completed run leaves no journal under this process's id.
    EXPECT_FALSE(fs::exists(journalPathOf(f.data, ::getpid())));

    // The new year's combined views read the new deposit books; last year's read last year's.
    std::optional<std::vector<BookRow>> lines = readDepositBookLines(f.s(), "ＡＢＣ銀行普通");
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0][col::WesternDate], "20200501");
    // Reopening last year's cash book switches the combined view to the year copies, which start
    // 20190501 with an interest line next.
    ASSERT_TRUE(f.open(f.cash(kCash)));
    lines = readDepositBookLines(f.s(), "ＡＢＣ銀行普通");
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0][col::WesternDate], "20190501");
    EXPECT_EQ((*lines)[1][col::Description], "利息");
}

// A dry run asks nothing and shows nothing. It puts the whole plan into `run.listing` as text, one
// "・" line per book plus the final open, and writes no file.
TEST(NewYear, ADryRunListsThePlanAndWritesNothing)
{
    YearFixture f;
    const auto before = books(f.data);
    NewYearRun run;
    run.dryRun = true;
    ASSERT_TRUE(startNewYear(f.s(), &run));
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(
        run.listing,
        "・現金出納帳「令和１(年締用)」（令和元年度）を締めて、令和2年度の現金出納帳「令和１(年締用)_"
        "令和2年度」"
        "を作ります。02.05.01 前年度繰越 252,340円\n"
        "・預金出納帳「ＡＢＣ銀行普通」の令和元年度分を「ＡＢＣ銀行普通_令和元年度」に残し、令和2年度を始めま"
        "す。02.05.01 前年度繰越 311,800円\n"
        "・預金出納帳「東京下町銀行」の令和元年度分を「東京下町銀行_令和元年度」に残し、令和2年度を始めます。"
        "02.05.01 前年度繰越 56,000円\n"
        "・預金出納帳「高ノ宮信用金庫」の令和元年度分を「高ノ宮信用金庫_令和元年度」に残し、令和2年度を始めま"
        "す。02.05.01 前年度繰越 1,590,394円\n"
        "・新しい現金出納帳を開きます。\n");
    EXPECT_EQ(books(f.data), before);
}

// Each case sets up one reason to refuse. After the refusal, the last message must start with the
// expected text, no book may change, and the annual cash book must still be the shown document.
TEST(NewYear, RefusalsChangeNoFile)
{
    struct Case {
        const char *name;
        std::function<void(YearFixture &)> setUp;
        std::string message; // the start of the last message
        std::vector<int> answers;
    };
    const std::string abc = "ＡＢＣ銀行普通";
    const Case cases[] = {
        {"the next year's cash book exists",
         [](YearFixture &f) { test::writeBytes(f.cash(kNextCash), "mine"); },
         std::string(newyear_text::kExistsBefore) + kNextCash + newyear_text::kExistsAfter,
         {}},
        {"a year copy exists",
         [&](YearFixture &f) { test::writeBytes(f.bank(abc + "_令和元年度.csv"), "mine"); },
         std::string(newyear_text::kExistsBefore) + abc + "_令和元年度.csv" + newyear_text::kExistsAfter,
         {}},
        {"a deposit book read in part",
         [&](YearFixture &f) {
             // Splices a malformed line into the ABC book at byte 300, so the book reads only in
             // part and the run is refused with kPartial naming the account.
             const std::string bytes = test::readBytes(f.bank(abc + ".csv"));
             test::writeBytes(f.bank(abc + ".csv"),
                              bytes.substr(0, 300) + "\x81\x20\xff,x,\r\n" + bytes.substr(300));
         },
         std::string(newyear_text::kPartialBefore) + abc + newyear_text::kPartialAfter,
         {}},
        {"a cash line of the next year",
         [](YearFixture &f) {
             // Moves row 3 into the next year in both date columns (01.05.10 to 02.05.10, 20190510
             // to 20200510). The book is then reopened so the document holds the changed line.
             std::string bytes = test::readBytes(f.cash(kCash));
             bytes.replace(bytes.find("3,01.05.10"), 10, "3,02.05.10");
             bytes.replace(bytes.find("20190510"), 8, "20200510");
             test::writeBytes(f.cash(kCash), bytes);
             ASSERT_TRUE(f.open(f.cash(kCash)));
         },
         std::string(newyear_text::kLinePastYearBefore) + "令和１(年締用)" +
             newyear_text::kLinePastYearMiddle + "3行目（02.05.10）は令和2年度" +
             newyear_text::kLinePastYearAfter,
         {}},
        {"unsaved changes kept",
         [](YearFixture &f) {
             // A typed memo plus a changed mark leaves unsaved changes. The queued No declines
             // saving, and the run stops with kNotSaved.
             f.s().document().typeCell(2, col::Memo, "メモ");
             f.s().document().markModified(ModifiedReason::SettingsChanged);
         },
         newyear_text::kNotSaved,
         {Res::No}},
        {"the question cancelled", [](YearFixture &) {}, newyear_text::kTitle, {Res::Cancel}},
    };
    for (const Case &c : cases) {
        YearFixture f;
        c.setUp(f);
        const auto before = books(f.data);
        for (int answer : c.answers)
            f.messages.queue(answer);
        // Called without a run record, so only queued answers steer it. With no answer queued, the
        // question takes its default, as in the first test.
        EXPECT_FALSE(startNewYear(f.s())) << c.name;
        EXPECT_EQ(f.messages.lastText().rfind(c.message, 0), 0u) << c.name << ": " << f.messages.lastText();
        EXPECT_EQ(books(f.data), before) << c.name;
        EXPECT_EQ(f.s().document().file().path, f.cash(kCash)) << c.name;
    }
}

namespace {

// Set only in the forked child. `g_steps` counts write steps and `g_stopAt` is the step at which
// the child dies.
int g_stopAt = 0, g_steps = 0;

// Installed as the write-step hook. On the g_stopAt-th step it calls `_exit(0)` at once, skipping
// destructors and atexit handlers, so the files stay as they were at that step.
void stopAtStep(WriteStep, const std::string &)
{
    if (++g_steps == g_stopAt)
        ::_exit(0);
}

} // namespace

TEST(NewYear, AStopAtEveryWriteLeavesTheBooksAllBeforeOrAllAfter)
{
    // The expected result of an uninterrupted run, taken in its own fixture before any stopped
    // run.
    std::map<std::string, std::string> after;
    {
        YearFixture done;
        ASSERT_TRUE(startNewYear(done.s()));
        after = books(done.data);
    }
    int stop = 1;
    for (; stop < 100; ++stop) {
        YearFixture f;
        const auto before = books(f.data);
        // Each stop runs in a child process so its abrupt exit leaves the test process alive. Exit
        // status 42 means `startNewYear` returned before step `stop` came.
        const pid_t child = ::fork();
        if (child == 0) {
            g_stopAt = stop;
            setWriteStepHook(stopAtStep);
            startNewYear(f.s());
            ::_exit(42);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Status 0 means the hook stopped the child; 42 means every write step passed, which ends
        // the loop.
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 42;
        // The next start completes what the stopped process left.
        EXPECT_NE(completeJournals(f.data).status, JournalCompletion::Refused) << stop;
        // Temporaries left by a write cut off mid-file are removed from the folder root and both
        // book folders before the comparison.
        for (const char *sub : {"", "/CashBox", "/BankBox"})
            removeStaleTemporaries(f.data + sub);
        const auto now = books(f.data);
        EXPECT_TRUE(now == before || now == after) << "stopped at write step " << stop;
        if (finished)
            break;
    }
    // Fewer steps would mean some write went unjournaled or unhooked.
    EXPECT_GT(stop, 8); // the journal, seven books and the journal's removal
}

// `Cmd::FileNew` proposes the first line from the open book. A queued `nullopt` cancels the
// prompt, an empty queue accepts the proposal, and a queued answer replaces it.
TEST(NewBook, TheFirstLineIsProposedAndMayBeChanged)
{
    struct Case {
        const char *name;
        std::optional<NewBookStartAnswer> answer; // nullopt: cancelled; none queued: as proposed
        bool queued;
        bool made;
        std::vector<std::string> row1; // date, label, income, balance, code
        std::string message;
    };
    const Case cases[] = {
        {"as proposed", std::nullopt, false, true, {"02.05.01", "前年度繰越", "", "252,340", "20200501"}, ""},
        {"changed",
         NewBookStartAnswer{Ymd{2020, 4, 1}, "１，０００円"},
         true,
         true,
         {"02.04.01", "前年度繰越", "", "1,000", "20200401"},
         ""},
        {"no balance",
         NewBookStartAnswer{Ymd{2020, 4, 1}, " "},
         true,
         true,
         {"02.04.01", "前年度繰越", "", "", "20200401"},
         ""},
        {"cancelled", std::nullopt, true, false, {}, ""},
        {"no amount",
         NewBookStartAnswer{Ymd{2020, 4, 1}, "abc"},
         true,
         false,
         {},
         std::string(new_book_text::kBadBalanceBefore) + "abc" + new_book_text::kBadBalanceAfter},
        {"no date", NewBookStartAnswer{Ymd{2021, 2, 29}, "1"}, true, false, {}, new_book_text::kBadDate},
    };
    for (const Case &c : cases) {
        YearFixture f;
        if (c.queued)
            f.ui.newBookStarts.push_back(c.answer);
        EXPECT_EQ(f.s().execute(Cmd::FileNew), c.made) << c.name;
        // The proposal is always recorded, so every case checks it was 02.05.01 with the closing
        // balance 252,340.
        ASSERT_TRUE(f.ui.lastNewBookStart) << c.name;
        EXPECT_EQ(f.ui.lastNewBookStart->dateText, "02.05.01") << c.name;
        EXPECT_EQ(f.ui.lastNewBookStart->balance, "252,340") << c.name;
        EXPECT_EQ(f.s().document().file().isNew, c.made) << c.name;
        if (c.made)
            EXPECT_EQ(f.cells(1), c.row1) << c.name;
        else
            EXPECT_EQ(f.messages.lastText(), c.message) << c.name;
    }
}

// On an empty data folder the first start shows the first-run dialog. Choosing April stores 0,
// while 1 and 10 are stored as chosen.
TEST(NewYear, TheFirstRunAsksTheMonthYearsStartInOnce)
{
    struct Case {
        int chosen, stored;
    } cases[] = {{4, 0}, {1, 1}, {10, 10}};
    for (const Case &c : cases) {
        WindowFixture f;
        fs::remove_all(f.data);
        f.ui.firstRunAnswer.fiscalStartMonth = c.chosen;
        f.start();
        EXPECT_EQ(f.s().com().fiscalStartMonth, c.stored) << c.chosen;
        // Kept: an ordinary start does not ask again.
        const int shown = f.ui.firstRunDialogShown;
        f.start();
        EXPECT_EQ(f.ui.firstRunDialogShown, shown) << c.chosen;
        EXPECT_EQ(f.s().com().fiscalStartMonth, c.stored) << c.chosen;
    }
}
