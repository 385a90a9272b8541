// Commands that write several files: saving the account table with the books it creates and
// removes, an account rename with its book's move, and a restore. A stop after every write
// boundary leaves, once the next start completed it, every file as before or every file as
// after; a journal that cannot be written changes no file and no mark.
#include "app/backup/backupcommands.h"
#include "app/deposit/accounteditorwindow.h"
#include "app/deposit/deposits.h"
#include "app/session/session.h"
#include "app/session/unfinishedwrites.h"
#include "deposit/removablemedia.h"
#include "deposit/restore.h"
#include "io/atomicfile.h"
#include "io/journal.h"
#include "io/paths.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

using namespace vz;
using test::WindowFixture;

namespace fs = std::filesystem;
namespace ac = account_col;

namespace {

using Files = std::map<std::string, std::string>;

// A data folder with a medium beside it holding a backup that differs from the folder: a
// book changed, two books the folder lacks and an empty folder.
struct Fixture : WindowFixture {
    std::string usb = dir.file("usb");
    std::unique_ptr<AccountEditorWindow> window;
    Fixture()
    {
        fs::create_directories(usb);
        auto provider = std::make_unique<FixedMediaProvider>();
        provider->add(usb, "STICK");
        s().machine.media = std::move(provider);
        s().com().setOption(ShowOption::PrintTested, '1');
    }
    void makeBackup()
    {
        const std::string backup = usb + "/rureVA";
        fs::copy(data, backup, fs::copy_options::recursive);
        test::writeBytes(backup + "/CashBox/令和１(月締用).csv",
                         test::readBytes(data + "/CashBox/令和１(年締用).csv"));
        test::writeBytes(backup + "/CashBox/from-old-machine.csv", test::cp932("前の機械の出納帳"));
        test::writeBytes(backup + "/BankBox/前の機械の銀行.csv",
                         test::readBytes(data + "/BankBox/東京下町銀行.csv"));
        fs::create_directories(backup + "/Empty");
    }
};

// The commands under test: `prepare` runs before the stop is armed (questions queued, cells
// typed); the returned call is the command itself.
struct Command {
    const char *name;
    std::function<void(Fixture &)> arrange; // on the folder before the program starts
    std::function<std::function<bool()>(Fixture &)> prepare;
};

std::vector<Command> commands()
{
    return {
        {"account table save",
         {},
         [](Fixture &f) -> std::function<bool()> {
             f.window = std::make_unique<AccountEditorWindow>(f.s());
             AccountEditorWindow &w = *f.window;
             // Row 2 (東京下町銀行) goes with its book; row 3 is a new account with a new book.
             w.selectionTop = w.selectionBottom = 2;
             f.messages.queue(Res::Ok);
             EXPECT_TRUE(w.command("削除"));
             w.editor().typeCell(3, ac::Code, "09");
             w.editor().typeCell(3, ac::Name, "新しい銀行");
             w.editor().typeCell(3, ac::Balance, "120,000");
             return [&w] { return w.command("上書き保存"); };
         }},
        {"account rename",
         {},
         [](Fixture &f) -> std::function<bool()> {
             f.window = std::make_unique<AccountEditorWindow>(f.s());
             AccountEditorWindow &w = *f.window;
             w.editor().currentRow = 1;
             w.editor().currentColumn = ac::Name;
             EXPECT_TRUE(w.command("口座名の変更"));
             w.editor().typeCell(1, ac::Name, "ＡＢＣ銀行総合");
             f.messages.queue(Res::Ok);
             return [&w] { return w.command("口座名変更の確定"); };
         }},
        {"restore", [](Fixture &f) { f.makeBackup(); },
         [](Fixture &f) -> std::function<bool()> {
             f.messages.queue(Res::Ok);
             f.messages.queue(Res::Ok);
             return [&f] { return f.s().execute(Cmd::DataRestore); };
         }},
    };
}

// The table and the books agree: every account of the table has its book, and no book of
// the sample accounts is left without its account.
void expectTableAndBooksAgree(Fixture &f, const std::string &where)
{
    ScriptedMessages quiet;
    BankAccounts read{};
    SettingsFiles(f.data, quiet).readAccounts(read, DateStyle::Era);
    std::set<std::string> names;
    for (const BankAccount &a : read)
        if (!a.accountName.empty())
            names.insert(a.accountName);
    for (const std::string &name : names)
        EXPECT_TRUE(fileExists(f.bank(name + ".csv"))) << where << ": " << name;
    for (const char *book : {"ＡＢＣ銀行普通", "ＡＢＣ銀行総合", "東京下町銀行", "新しい銀行"}) {
        if (!names.count(book)) {
            EXPECT_FALSE(fileExists(f.bank(std::string(book) + ".csv"))) << where << ": " << book;
        }
    }
}

} // namespace

TEST(MultiFileCommands, AStopAtEveryWriteLeavesAllFilesBeforeOrAllAfterOnceStartedAgain)
{
    for (const Command &c : commands()) {
        Files before, after;
        {
            Fixture f;
            if (c.arrange)
                c.arrange(f);
            f.start();
            before = test::dataFiles(f.data);
        }
        {
            Fixture f;
            if (c.arrange)
                c.arrange(f);
            EXPECT_TRUE(c.prepare(f)()) << c.name;
            f.start();
            after = test::dataFiles(f.data);
            ASSERT_NE(before, after) << c.name;
        }
        int stop = 1;
        for (; stop < 400; ++stop) {
            Fixture f;
            if (c.arrange)
                c.arrange(f);
            const std::function<bool()> run = c.prepare(f);
            const bool finished = test::runStoppedAt(stop, [&] { run(); });
            f.start(); // completes what the stop left
            const std::string where = std::string(c.name) + " stopped at write step " + std::to_string(stop);
            const Files now = test::dataFiles(f.data);
            EXPECT_TRUE(now == before || now == after) << where;
            for (const auto &[name, bytes] : now) {
                const bool old = before.count(name) && before.at(name) == bytes;
                const bool new_ = after.count(name) && after.at(name) == bytes;
                EXPECT_TRUE(old || new_) << where << ": " << name << " is neither as before nor as after";
            }
            expectTableAndBooksAgree(f, where);
            // A restore stopped before or during its swap leaves no staging copy behind the start.
            EXPECT_FALSE(fs::exists(f.data + kRestoreStagingSuffix)) << where;
            if (finished)
                break;
        }
        // The journal with its files, each with a temporary, and its removal.
        EXPECT_GT(stop, 6) << c.name;
        EXPECT_LT(stop, 400) << c.name;
    }
}

TEST(MultiFileCommands, AJournalThatCannotBeWrittenChangesNoFileAndNoMark)
{
    // The disk takes no journal (full, or the folder turned read-only): only its write fails.
    setWriteFailHook([](const std::string &target) { return isJournalFileName(fileNameOf(target)); });
    for (const Command &c : commands()) {
        Fixture f;
        if (c.arrange)
            c.arrange(f);
        const Files before = test::dataFiles(f.data);
        const BankAccounts accounts = f.s().settings().accounts;
        const std::string account = f.s().com().currentAccountName;
        const std::function<bool()> run = c.prepare(f);
        f.messages.shown.clear();
        EXPECT_FALSE(run()) << c.name;
        EXPECT_EQ(test::dataFiles(f.data), before) << c.name;
        EXPECT_FALSE(fs::exists(f.data + kRestoreStagingSuffix)) << c.name;
        const std::string journal = journalPathOf(f.data, static_cast<long>(::getpid()));
        EXPECT_TRUE(f.shown(std::string(unfinished_text::kNotStartedBefore) + journal +
                            unfinished_text::kNotStartedAfter))
            << c.name;
        EXPECT_FALSE(f.ui.closed) << c.name; // a restore that changed nothing goes on
        EXPECT_EQ(f.s().settings().accounts[0].accountName, accounts[0].accountName) << c.name;
        EXPECT_EQ(f.s().com().currentAccountName, account) << c.name;
    }
    // A posting: the cash book's changed mark stays as it was, and so does the balance.
    for (bool modifiedBefore : {false, true}) {
        Fixture f;
        ASSERT_TRUE(f.open(f.cash("令和１(月締用).csv")));
        ASSERT_TRUE(chooseAccount(f.s(), "ＡＢＣ銀行普通"));
        if (modifiedBefore)
            f.s().document().markModified(ModifiedReason::SettingsChanged);
        const Files before = test::dataFiles(f.data);
        const BankAccounts accounts = f.s().settings().accounts;
        // The first income line of the monthly sample below its carry row: 指定行を預金へ預入.
        int line = 2;
        while (line < f.s().book().maxl() && f.s().book().at(line, col::Income).empty())
            ++line;
        ASSERT_LT(line, f.s().book().maxl());
        f.s().document().setCursor(line, col::Income);
        const BookRow row = f.s().book().row(line);
        f.messages.queue(Res::Ok);
        EXPECT_FALSE(f.s().deposits.transfer.depositLine(f.s()));
        EXPECT_EQ(test::dataFiles(f.data), before) << modifiedBefore;
        EXPECT_EQ(f.s().document().isModified(), modifiedBefore);
        EXPECT_EQ(f.s().book().row(line), row);
        EXPECT_EQ(f.s().settings().accounts[0].balance, accounts[0].balance);
        EXPECT_EQ(f.messages.lastText(), std::string(unfinished_text::kNotStartedBefore) +
                                             journalPathOf(f.data, static_cast<long>(::getpid())) +
                                             unfinished_text::kNotStartedAfter);
    }
    setWriteFailHook(nullptr);
}

TEST(RestoreStaging, ABackupThatCannotBeReadWholeChangesNoByteOfTheDataFolder)
{
    const struct {
        const char *name;
        std::function<CopyIo()> io;
    } cases[] = {
        // A file in the middle of the backup's order: those before it were read and staged.
        {"one unreadable file",
         [] {
             CopyIo io = CopyIo::system();
             io.read = [](const std::string &path, std::string &bytes) {
                 return fileNameOf(path) == "tekiyou.tkd" ? ReadStatus::IoError : readFileBytes(path, bytes);
             };
             return io;
         }},
        {"a disk full half way",
         [] {
             CopyIo io = CopyIo::system();
             auto left = std::make_shared<int>(5);
             io.write = [left](const std::string &path, std::string_view bytes) {
                 if (--*left < 0)
                     return WriteResult{false, false, false, path + ": No space left on device"};
                 return writeFileAtomic(path, bytes);
             };
             return io;
         }},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.makeBackup();
        const Files before = test::dataFiles(f.data);
        f.s().machine.copyIo = c.io;
        f.messages.queue(Res::Ok);
        f.messages.queue(Res::Ok);
        EXPECT_FALSE(f.s().execute(Cmd::DataRestore)) << c.name;
        EXPECT_EQ(test::dataFiles(f.data), before) << c.name;
        EXPECT_FALSE(fs::exists(f.data + "/Empty")) << c.name;
        EXPECT_FALSE(fs::exists(f.data + kRestoreStagingSuffix)) << c.name;
        EXPECT_EQ(f.messages.lastText(),
                  std::string(backup_text::kRestoreFailed) + "\r" + backup_text::kRestoreNothingChanged)
            << c.name;
        EXPECT_FALSE(f.ui.closed) << c.name;
    }
}

TEST(RestoreStaging, TheStartRemovesAStagingFolderOnlyWhenItsRestoreStopped)
{
    const struct {
        const char *name;
        const char *owner; // nullptr: the folder names no owner
        bool removed;
    } cases[] = {
        {"no owner named", nullptr, true},
        {"a process that is gone", "2147483646", true},
        {"another copy still staging", "1", false},
    };
    for (const auto &c : cases) {
        Fixture f;
        const std::string staging = f.data + kRestoreStagingSuffix;
        fs::create_directories(staging + "/CashBox");
        ASSERT_TRUE(writeFileAtomic(staging + "/CashBox/a.csv", "x").ok);
        if (c.owner) {
            ASSERT_TRUE(writeFileAtomic(staging + "/" + kRestoreOwnerFile, c.owner).ok);
        }
        f.start();
        EXPECT_EQ(!fs::exists(staging), c.removed) << c.name;
        fs::remove_all(staging);
    }
}
