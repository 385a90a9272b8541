// Loading and saving books through the session, with scripted answers in temporary
// data folders.
#include "app/file/filetext.h"
#include "app/session/closing.h"
#include "app/session/session.h"
#include "app/session/windowcommands.h"
#include "base/scriptedmessages.h"
#include "io/booklock.h"
#include "io/paths.h"
#include "ledger/recalc.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vz;
namespace fs = std::filesystem;

namespace {

const char *const kAnnual = VZ_SHARE_DIR "/samples/令和１(年締用).csv";

// A first run on a temporary data folder; paths under "/media/" are removable media.
struct Fixture : test::WindowFixture {
    Fixture() : WindowFixture(false), session(s()) { platform.removableMarker = "/media/"; }
    Session &session;

    // Unlike the base, the messages of the load stay for the test to read.
    bool open(const std::string &path)
    {
        ui.nextFile = path;
        return session.loadBook(LoadSender::Open);
    }
    bool saveAs(const std::string &path)
    {
        ui.nextFile = path;
        return session.saveBook(SaveSender::SaveAs);
    }
    // A message containing the text was shown.
    bool shown(const std::string &text) const
    {
        for (const auto &m : messages.shown)
            if (m.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace

TEST(BookIo, LoadsTheSampleAsTheGridShowsIt)
{
    Fixture f;
    ASSERT_TRUE(f.open(f.cash("令和１(年締用).csv")));
    const Book &b = f.session.book();
    EXPECT_EQ(b.at(0, col::LineNo), "No");
    EXPECT_EQ(b.at(1, col::Description), "前年度繰越");
    EXPECT_EQ(b.at(1, col::Income), "85,000");
    EXPECT_EQ(b.at(b.maxl(), col::Mark), "NGK");
    // The total row shows neither version, pixels per inch nor book name.
    EXPECT_EQ(b.at(b.maxl(), col::LineNo), "");
    EXPECT_EQ(b.at(b.maxl(), col::SubjectCode), "");
    EXPECT_EQ(b.at(b.maxl(), col::Subject), "");
    EXPECT_EQ(f.session.document().storedPixelsPerInch, 96);
    EXPECT_EQ(f.session.com().cashBookPath, f.cash("令和１(年締用).csv"));
    EXPECT_EQ(f.session.document().file().caption, "現金出納帳（" + f.cash("令和１(年締用).csv") + "）");
    EXPECT_EQ(f.session.com().dateStyle(), DateStyle::Era);
    EXPECT_EQ(f.session.com().closingUnit(), ClosingUnit::Year);
    EXPECT_TRUE(f.messages.shown.empty());
}

// In the window a load also fits the columns, which recalculates the book once more: a
// warning of the load is shown once.
TEST(BookIo, ALoadWarnsOnceAlsoWhenTheColumnsAreFitted)
{
    Fixture f;
    const FixedAdvanceMeasurer gridFont;
    f.session.window.ledgerGrid.font = &gridFont;
    // The monthly sample without June's 月次計: July's carry row finds no period total.
    std::string text = test::readBytes(f.cash("令和１(月締用).csv"));
    const std::string june = test::cp932("16,01.06.30,,,,,,*** 月次計   ***,");
    const std::size_t at = text.find(june);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find("\r\n", at) + 2 - at);
    test::writeBytes(f.cash("june.csv"), text);
    ASSERT_TRUE(f.open(f.cash("june.csv")));
    int warnings = 0;
    for (const auto &m : f.messages.shown)
        warnings += m.text.find(recalc_text::kNoPeriodTotal) != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(BookIo, SaveWritesTheSameBytesItRead)
{
    Fixture f;
    for (const char *name : {"令和１(年締用).csv", "令和１(月締用).csv"}) {
        ASSERT_TRUE(f.open(f.cash(name))) << name;
        const std::string out = f.dir.file(std::string("copy-") + name);
        ASSERT_TRUE(f.saveAs(out)) << name;
        EXPECT_EQ(test::readBytes(out), test::readBytes(f.cash(name))) << name;
        EXPECT_FALSE(f.session.document().isModified());
        EXPECT_EQ(f.session.com().cashBookPath, out);
    }
}

TEST(BookIo, OverwriteKeepsThePreviousVersionAsCsTilde)
{
    Fixture f;
    const std::string path = f.cash("Mine.CSV");
    fs::copy_file(kAnnual, path);
    ASSERT_TRUE(f.open(path));
    const std::string first = test::readBytes(path);
    f.session.document().typeCell(3, col::Description, "一回目");
    ASSERT_TRUE(f.session.saveBook(SaveSender::Overwrite));
    EXPECT_TRUE(f.shown(file_text::kConfirmOverwrite));
    const std::string second = test::readBytes(path);
    f.session.document().typeCell(3, col::Description, "二回目");
    ASSERT_TRUE(f.session.saveBook(SaveSender::Overwrite));
    // One backup, named by the extension's case, holding the state before the last save.
    EXPECT_EQ(test::readBytes(f.cash("Mine.CS~")), second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(fs::exists(f.cash("Mine.cs~")));

    // Cancel at the overwrite question writes nothing and is no error.
    f.session.document().typeCell(3, col::Description, "三回目");
    f.messages.queue(Res::Cancel);
    const std::string before = test::readBytes(path);
    EXPECT_FALSE(f.session.saveBook(SaveSender::Overwrite));
    EXPECT_EQ(test::readBytes(path), before);
    EXPECT_FALSE(f.session.document().saveFailed);
}

TEST(BookIo, RefusalsLeaveTheFileAlone)
{
    Fixture f;
    const std::string path = f.cash("a.csv");
    fs::copy_file(kAnnual, path);
    const std::string original = test::readBytes(path);
    ASSERT_TRUE(f.open(path));

    // A character without a CP932 form is refused before anything is written.
    f.session.document().typeCell(4, col::Description, "絵文字😀");
    EXPECT_FALSE(f.session.saveBook(SaveSender::Close));
    EXPECT_EQ(f.messages.lastText(),
              "4行目の「摘  要」にファイルに保存できない文字があります。文字を直してから保存して下さい。");
    EXPECT_EQ(test::readBytes(path), original);
    EXPECT_TRUE(f.session.document().saveFailed);

    // Not a book.
    test::writeBytes(f.cash("x.txt"), "x");
    EXPECT_FALSE(f.open(f.cash("x.txt")));
    EXPECT_EQ(f.messages.lastText(), "現金出納帳以外が指定されました。読込できません。");
}

TEST(BookIo, APartlyReadBookNeverOverwritesItsFile)
{
    Fixture f;
    const std::string path = f.cash("broken.csv");
    std::string bytes = test::readBytes(kAnnual);
    const std::size_t cut = bytes.find("\r\n", bytes.size() / 2) + 2;
    bytes.insert(cut, "99,\xFC\xFC,broken,\r\n");
    test::writeBytes(path, bytes);
    EXPECT_FALSE(f.open(path));
    EXPECT_TRUE(f.shown("ファイル読込時にエラーが発生しました。"));
    EXPECT_TRUE(f.session.document().file().partial);
    EXPECT_GT(f.session.book().maxl(), 5);
    for (SaveSender sender :
         {SaveSender::Overwrite, SaveSender::ToolButton, SaveSender::Close, SaveSender::Posting}) {
        EXPECT_FALSE(f.session.saveBook(sender));
        EXPECT_EQ(f.messages.lastText(), file_text::kPartialOverwrite);
    }
    EXPECT_FALSE(f.saveAs(path));
    EXPECT_EQ(test::readBytes(path), bytes);
    // Another name is fine and ends the partial mark.
    EXPECT_TRUE(f.saveAs(f.cash("rescued.csv")));
    EXPECT_FALSE(f.session.document().file().partial);
}

TEST(BookIo, MissingFileOrFolderGivesANewBook)
{
    Fixture f;
    EXPECT_FALSE(f.open(f.cash("gone.csv")));
    EXPECT_EQ(f.messages.lastText(), "『gone."
                                     "csv』が見つからないので自動読込ができません。\r《ファイル．．．開く》で"
                                     "捜し、手動で読み込んで下さい。");
    const Book &b = f.session.book();
    EXPECT_EQ(b.maxl(), 14 + (b.at(b.maxl(), col::Mark) == "NGK" ? 1 : 0));
    EXPECT_EQ(b.at(1, col::Mark), "NKR");
    EXPECT_EQ(b.at(1, col::Description), "前年度繰越");
    // No book was shown: the first day of the fiscal year holding today (April by default).
    EXPECT_EQ(b.at(1, col::WesternDate), "20260401");
    EXPECT_TRUE(f.session.document().isNew());
    EXPECT_EQ(f.session.com().cashBookPath, f.data + "/CashBox/新規１.csv");
}

TEST(BookIo, OlderLayoutsLoadAndSaveAsFifteenFields)
{
    Fixture f;
    const std::string path = f.cash("old14.csv");
    test::writeBytes(
        path, test::cp932(
                  "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,\r\n"
                  "1,2019.05.01,,,,,,前年度繰越,,,1000,,1000,NKR,\r\n"
                  "2,2019.05.02,,,,,,文具,,,,300,700, ,\r\n"
                  "2.46,,96,現金出納帳,,,,***** 合   計 *****,,,1000,300,700,NGK,\r\n"));
    ASSERT_TRUE(f.open(path));
    EXPECT_EQ(f.session.document().lastFieldCount, 14);
    EXPECT_EQ(f.session.book().at(2, col::WesternDate), "20190502"); // made from the date
    EXPECT_TRUE(f.session.document().isModified());
    ASSERT_TRUE(f.saveAs(f.cash("new15.csv")));
    const std::string saved = test::readBytes(f.cash("new15.csv"));
    EXPECT_NE(saved.find(test::cp932("2,2019.05.02,,,,,,文具,,,,300,700, ,20190502,\r\n")),
              std::string::npos);
}

TEST(BookIo, EraQuestionForDatesWithoutCodes)
{
    Fixture f;
    const std::string path = f.cash("era.csv");
    test::writeBytes(path, test::cp932("1,年月日,,科目,,,,摘要,,,収入,支出,残高,ﾏｰｸ,\r\n"
                                       "1,31.04.01,,,,,,前年度繰越,,,1000,,1000,NKR,\r\n"
                                       "2,31.04.20,,,,,,文具,,,,300,700, ,\r\n"
                                       "2.46,,96,,,,,***** 合   計 *****,,,1000,300,700,NGK,\r\n"));
    f.messages.queue(Res::Yes); // 平成
    ASSERT_TRUE(f.open(path));
    EXPECT_EQ(f.messages.shown.front().text,
              "今、開こうとしている出納帳（era.csv）には「平成」のデータが入っていますか？");
    EXPECT_EQ(f.session.book().at(1, col::WesternDate), "20190401");
    EXPECT_EQ(f.session.book().at(2, col::WesternDate), "20190420");
}

TEST(BookIo, TimerBackupWritesOnlyTheAutoBakCopy)
{
    Fixture f;
    const std::string path = f.cash("t.csv");
    fs::copy_file(kAnnual, path);
    ASSERT_TRUE(f.open(path));
    f.session.com().setAutoBackup('1');
    f.session.document().typeCell(3, col::Description, "変更");
    f.session.document().markModified(ModifiedReason::SettingsChanged);
    const std::string before = test::readBytes(path);
    ASSERT_TRUE(f.session.saveBook(SaveSender::Timer));
    EXPECT_TRUE(fs::exists(f.cash("AutoBak/t.cs~")));
    EXPECT_EQ(test::readBytes(path), before);
    EXPECT_TRUE(f.session.document().isModified());
    EXPECT_EQ(f.session.com().cashBookPath, path);
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(BookIo, RemovableMediaAreNeverRemembered)
{
    Fixture f;
    const std::string media = f.dir.file("media/usb");
    fs::create_directories(media);
    fs::copy_file(kAnnual, media + "/b.csv");
    ASSERT_TRUE(f.open(media + "/b.csv"));
    EXPECT_NE(f.session.com().cashBookPath, media + "/b.csv");
}

TEST(BookIo, DailyCopyWhenTheOldOneIsStale)
{
    Fixture f;
    const std::string path = f.cash("d.csv");
    fs::copy_file(kAnnual, path);
    ASSERT_TRUE(f.open(path));
    EXPECT_EQ(test::readBytes(f.cash("d.old")), test::readBytes(path));
    // A fresh copy is kept as it is.
    test::writeBytes(f.cash("d.old"), "recent");
    f.session.checkDailyCopy(path);
    EXPECT_EQ(test::readBytes(f.cash("d.old")), "recent");
}

TEST(BookIo, ARefusedOrFailedLoadChangesNothing)
{
    Fixture f;
    const std::string good = f.cash("good.csv");
    fs::copy_file(kAnnual, good);
    ASSERT_TRUE(f.open(good));
    const std::string before(f.session.book().at(2, col::Description));

    // A name that is not a book, and a cash book offered as a deposit book.
    test::writeBytes(f.cash("x.txt"), "text");
    EXPECT_FALSE(f.open(f.cash("x.txt")));
    f.ui.nextFile = good;
    EXPECT_FALSE(f.session.loadBook(LoadSender::Open, true));
    EXPECT_EQ(f.messages.lastText(), "good.csv は預金出納帳ではありません。");
    EXPECT_EQ(f.session.com().cashBookPath, good);
    EXPECT_FALSE(f.session.document().file().deposit);
    EXPECT_EQ(f.session.book().at(2, col::Description), before);

    // Saving afterwards writes the book shown to its own file, never to the refused one.
    f.session.document().typeCell(2, col::Description, "直した");
    EXPECT_TRUE(f.session.saveBook(SaveSender::Close));
    EXPECT_EQ(test::readBytes(f.cash("x.txt")), "text");
}

TEST(BookIo, ABookFromRemovableMediaIsNotSavedOverTheRememberedOne)
{
    Fixture f;
    const std::string mine = f.cash("A.csv");
    fs::copy_file(kAnnual, mine);
    ASSERT_TRUE(f.open(mine));
    const std::string original = test::readBytes(mine);
    const std::string media = f.dir.file("media/usb");
    fs::create_directories(media);
    test::writeBytes(media + "/B.csv", test::readBytes(f.cash("令和１(月締用).csv")));
    ASSERT_TRUE(f.open(media + "/B.csv"));
    EXPECT_EQ(f.session.com().cashBookPath, mine);
    f.session.document().typeCell(2, col::Description, "USBで編集");
    const int dialogs = f.ui.fileDialogsShown;
    EXPECT_FALSE(f.session.saveBook(SaveSender::Close)); // the name dialog is cancelled
    EXPECT_EQ(f.ui.fileDialogsShown, dialogs + 1);
    EXPECT_EQ(test::readBytes(mine), original);
}

TEST(BookIo, FilesThatAreNotBooksAreRefusedAndChangeNothing)
{
    // A picture renamed .csv, a UTF-8 bank export, a file with one line: no book row can be
    // read, so the shown book, the settings and the folder stay exactly as they were.
    Fixture f;
    ASSERT_TRUE(f.open(f.cash("令和１(年締用).csv")));
    const std::string shownPath = f.session.document().file().path;
    const Book shownBook = f.session.book();
    const std::string settingsBefore = f.session.com().systemOptions + f.session.com().displayOptions;
    struct Case {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"cr-only.csv", "1,a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r1,2019.05.01,,,,,,x,,,1000,,1000,NKR,20190501,\r"},
        {"picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"utf8-export.csv", "日付,摘要,入金\r\n2024/04/05,振込,1000\r\n"},
    };
    for (const Case &c : cases) {
        const std::string path = f.cash(c.name);
        test::writeBytes(path, c.bytes);
        f.messages.shown.clear();
        EXPECT_FALSE(f.open(path)) << c.name;
        EXPECT_TRUE(f.shown("出納帳のファイルとして読めません")) << c.name;
        EXPECT_EQ(f.session.document().file().path, shownPath) << c.name;
        EXPECT_EQ(f.session.book().rows(), shownBook.rows()) << c.name;
        EXPECT_EQ(f.session.com().systemOptions + f.session.com().displayOptions, settingsBefore) << c.name;
        EXPECT_EQ(test::readBytes(path), c.bytes) << c.name;
        EXPECT_FALSE(
            fs::exists(f.cash(std::string(c.name).substr(0, std::string(c.name).size() - 4) + ".old")))
            << c.name;
    }
}

TEST(BookIo, BooksReadInPartAreNeverSavedOverTheirFile)
{
    Fixture f;
    struct Case {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"huge.csv", "1,a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n1,2019.05.01,,,,,,x,,,1e400,,1000,NKR,20190501,\r\n"},
        {"bad-line.csv",
         "1,a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n1,2019.05.01,,,,,,x,,,1000,,1000,NKR,20190501,\r\n"
         "2,\x82\r\n"},
    };
    for (const Case &c : cases) {
        const std::string path = f.cash(c.name);
        test::writeBytes(path, c.bytes);
        EXPECT_FALSE(f.open(path)) << c.name;
        EXPECT_TRUE(f.session.document().file().partial) << c.name;
        EXPECT_FALSE(f.session.saveBook(SaveSender::Close)) << c.name;
        EXPECT_EQ(test::readBytes(path), c.bytes) << c.name;
    }
    // More lines than a book may have.
    std::string big = "1,a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n";
    for (int r = 1; r <= 10050; ++r)
        big += std::to_string(r) + ",,,,,,,x,,,,,, ,,\r\n";
    test::writeBytes(f.cash("big.csv"), big);
    EXPECT_FALSE(f.open(f.cash("big.csv")));
    EXPECT_TRUE(f.session.document().file().partial);
    EXPECT_LE(f.session.book().maxl(), kMaxBookRow + 2); // the total row may be appended beyond
}

TEST(BookIo, ANewDepositBookIsWrittenToItsAccountsFile)
{
    Fixture f;
    f.session.com().currentAccountName = "新しい口座";
    f.session.makeNewBook(true);
    const std::string path = f.data + "/BankBox/新しい口座.csv";
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(f.session.document().file().isNew);
    EXPECT_EQ(f.ui.fileDialogsShown, 0);
}

namespace {

std::string thisHost()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// The pid of a process that has ended.
long deadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void writeLock(const std::string &book, long pid, const std::string &host)
{
    test::writeBytes(lockPathOf(book), std::to_string(pid) + "\r\n" + host + "\r\n");
}

long lockPid(const std::string &book)
{
    const std::optional<LockOwner> owner = readLockOwner(lockPathOf(book));
    return owner ? owner->pid : 0;
}

} // namespace

// A book another running copy holds (its lock names a live process of this host, or a
// process of another host) opens for viewing with a warning; saving over it is refused
// with the offer of 名前を付けて保存. A lock of a process that has ended is replaced.
TEST(BookIo, ABookAnotherCopyHoldsOpensReadOnly)
{
    struct Case {
        const char *name;
        long pid;
        std::string host;
        bool held;
    } cases[] = {
        {"live process of this host", 1, thisHost(), true},
        {"another host", 12345, "elsewhere.example", true},
        {"process that has ended", deadPid(), thisHost(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const std::string path = f.cash("a.csv");
        fs::copy_file(kAnnual, path);
        const std::string original = test::readBytes(path);
        writeLock(path, c.pid, c.host);
        const std::string warning =
            std::string(file_text::kHeldElsewhereBefore) + "a.csv" + file_text::kHeldElsewhereAfter;
        // The batch tool's reading commands tell the same but take no lock: the one in the
        // folder stays as it is.
        f.session.machine.holdsBooks = false;
        ASSERT_TRUE(f.open(path));
        EXPECT_EQ(f.shown(warning), c.held);
        EXPECT_EQ(f.session.document().file().heldElsewhere, c.held);
        EXPECT_EQ(lockPid(path), c.pid);
        f.session.machine.holdsBooks = true;
        f.messages.shown.clear();
        f.ui.fileDialogsShown = 0;
        ASSERT_TRUE(f.open(path));
        EXPECT_EQ(f.shown(warning), c.held);
        EXPECT_EQ(f.session.document().file().heldElsewhere, c.held);
        // The window's title says the book is shown for viewing only.
        EXPECT_EQ(windowTitleText(f.session.document()).ends_with(window_text::kReadOnlyTitle), c.held);
        EXPECT_EQ(lockPid(path), c.held ? c.pid : static_cast<long>(::getpid()));
        if (!c.held)
            continue;

        // 上書き保存 is refused before anything is asked or written; いいえ ends there.
        f.session.document().typeCell(3, col::Description, "変更");
        f.session.document().markModified(ModifiedReason::SettingsChanged);
        f.messages.shown.clear();
        f.messages.queue(Res::No);
        EXPECT_FALSE(f.session.saveBook(SaveSender::Overwrite));
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].text,
                  std::string(file_text::kHeldOverwriteBefore) + "a.csv" + file_text::kHeldOverwriteAfter);
        EXPECT_EQ(f.messages.shown[0].buttons, Btn::YesNo);
        EXPECT_EQ(f.ui.fileDialogsShown, 1) << "only the open dialog";
        EXPECT_EQ(test::readBytes(path), original);
        EXPECT_EQ(lockPid(path), c.pid) << "the other copy's lock stays";
        // Nor may 名前を付けて保存 choose its name.
        EXPECT_FALSE(f.saveAs(path));
        EXPECT_EQ(test::readBytes(path), original);

        // はい opens the save dialog; the copy saved elsewhere is then the book, held by us.
        const std::string copy = f.cash("b.csv");
        f.messages.queue(Res::Yes);
        f.ui.nextFile = copy;
        EXPECT_TRUE(f.session.saveBook(SaveSender::Close));
        EXPECT_TRUE(fs::exists(copy));
        EXPECT_EQ(test::readBytes(path), original);
        EXPECT_FALSE(f.session.document().file().heldElsewhere);
        EXPECT_EQ(f.session.document().file().path, copy);
        EXPECT_EQ(lockPid(copy), static_cast<long>(::getpid()));
    }
}

// The lock of the shown book exists while it is shown: another book, a new book and the
// end of the run remove it. Lock files are hidden and named after their book.
TEST(BookIo, TheShownBookIsLockedUntilAnotherIsShownOrTheRunEnds)
{
    Fixture f;
    const std::string a = f.cash("a.csv"), b = f.cash("b.csv");
    fs::copy_file(kAnnual, a);
    fs::copy_file(kAnnual, b);
    EXPECT_EQ(lockPathOf(a), f.cash(".a.csv.lock"));
    EXPECT_TRUE(isLockFileName(".a.csv.lock"));
    EXPECT_FALSE(isLockFileName("a.csv"));
    ASSERT_TRUE(f.open(a));
    EXPECT_EQ(lockPid(a), static_cast<long>(::getpid()));
    EXPECT_EQ(lockHolderOf(a), LockHolder::ThisProcess);
    ASSERT_TRUE(f.open(b));
    EXPECT_FALSE(fs::exists(lockPathOf(a)));
    EXPECT_TRUE(fs::exists(lockPathOf(b)));
    f.session.makeNewBook(false);
    EXPECT_FALSE(fs::exists(lockPathOf(b)));
    ASSERT_TRUE(f.open(a));
    ASSERT_TRUE(queryClose(f.session));
    EXPECT_FALSE(fs::exists(lockPathOf(a)));
}

// A book the user may not write (a read-only file, or its folder) opens for viewing with a
// notice; saving over it is refused before anything is written, with the offer of
// 名前を付けて保存 (はい opens the dialog). Run as an unprivileged user (see testutil).
TEST(BookIo, ABookThatCannotBeWrittenOpensForViewing)
{
    const bool passed = test::runWithoutPrivileges([] {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
            Fixture f;
            const std::string dir = f.data + "/old";
            fs::create_directory(dir);
            const std::string path = dir + "/a.csv";
            fs::copy_file(kAnnual, path);
            ::chmod((folder ? dir : path).c_str(), folder ? 0555 : 0444);
            const std::string original = test::readBytes(path);
            ASSERT_TRUE(f.open(path));
            EXPECT_TRUE(
                f.shown(std::string(file_text::kViewOnlyBefore) + "a.csv" + file_text::kViewOnlyAfter));
            EXPECT_TRUE(f.session.document().file().notWritable);
            EXPECT_TRUE(windowTitleText(f.session.document()).ends_with(window_text::kReadOnlyTitle));

            f.session.document().typeCell(3, col::Description, "変更");
            f.session.document().markModified(ModifiedReason::SettingsChanged);
            f.messages.shown.clear();
            f.messages.queue(Res::No);
            EXPECT_FALSE(f.session.saveBook(SaveSender::Overwrite));
            ASSERT_EQ(f.messages.shown.size(), 1u);
            EXPECT_EQ(f.messages.shown[0].text,
                      std::string(file_text::kNotWritableBefore) + path + file_text::kNotWritableAfter);
            EXPECT_EQ(test::readBytes(path), original);
            EXPECT_TRUE(f.session.document().saveFailed);
            // The timer's backup leaves it alone.
            EXPECT_FALSE(f.session.saveBook(SaveSender::Timer));
            EXPECT_FALSE(fs::exists(dir + "/AutoBak"));

            // 名前を付けて保存 into the same place is refused by the writer with the same offer.
            f.messages.queue(Res::No);
            EXPECT_FALSE(f.saveAs(path));
            EXPECT_EQ(f.messages.lastText(),
                      std::string(file_text::kNotWritableBefore) + path + file_text::kNotWritableAfter);
            EXPECT_EQ(test::readBytes(path), original);

            // はい: saved under another name in a writable folder.
            const std::string copy = f.cash("a.csv");
            f.messages.queue(Res::Yes);
            f.ui.nextFile = copy;
            EXPECT_TRUE(f.session.saveBook(SaveSender::Close));
            EXPECT_TRUE(fs::exists(copy));
            EXPECT_FALSE(f.session.document().file().notWritable);
            EXPECT_EQ(f.session.com().cashBookPath, copy);
            EXPECT_EQ(test::readBytes(path), original);
            ::chmod(dir.c_str(), 0755);
        }
    });
    EXPECT_TRUE(passed);
}
