// A data folder copied or restored into another place: the start's question about its own
// BankBox, the answer kept, and postings that never write into the other data folder.
#include "app/backup/backupcommands.h"
#include "app/deposit/deposits.h"
#include "app/session/ownfolders.h"
#include "app/session/session.h"
#include "app/session/unfinishedwrites.h"
#include "io/booklock.h"
#include "io/paths.h"
#include "settings/settingsfiles.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;
using test::WindowFixture;

namespace fs = std::filesystem;

namespace {

const char *kAccount = "ＡＢＣ銀行普通";
const char *kCashBook = "令和１(月締用).csv";

// A start on another folder, every message's text kept (the fixture's start forgets them).
std::vector<std::string> startOn(WindowFixture &f, const std::string &folder, std::vector<int> answers = {})
{
    std::vector<std::string> texts;
    f.data = folder;
    for (int a : answers)
        f.messages.queue(a);
    f.messages.onMessage = [&texts](const MessageRequest &m) { texts.push_back(m.text); };
    f.start();
    f.messages.onMessage = nullptr;
    return texts;
}

int questionsIn(const std::vector<std::string> &texts)
{
    int n = 0;
    for (const std::string &t : texts)
        n += t.rfind(own_folder_text::kAskBefore, 0) == 0 ? 1 : 0;
    return n;
}

// The folder's monthly cash book with the account chosen (opening leaves its daily copy).
void openCashBook(WindowFixture &f)
{
    EXPECT_TRUE(f.open(f.cash(kCashBook)));
    EXPECT_TRUE(chooseAccount(f.s(), kAccount));
}

// 預金への預入 of 30,000 from row 5 of the open cash book; true when it posted.
bool depositFromRow5(WindowFixture &f)
{
    f.s().document().setCursor(5, f.s().document().currentColumn());
    EXPECT_TRUE(f.s().deposits.transfer.start(f.s(), TransferMode::Deposit));
    f.s().document().typeCell(5, col::Expense, "30,000");
    f.messages.queue(Res::Ok);
    return f.s().deposits.transfer.post(f.s());
}

BookSlots readBookTypes(const std::string &folder)
{
    ScriptedMessages quiet;
    SettingsFiles files(folder, quiet);
    ComRecord com;
    files.readCom(com, MachineDefaults{folder, "x", 9});
    BookSlots slots;
    files.readBookSettings(slots, com.settingsVersion, MachineDefaults{folder, "x", 9});
    return slots;
}

void copyFolder(const std::string &from, const std::string &to)
{
    fs::copy(from, to, fs::copy_options::recursive);
}

} // namespace

TEST(OwnFolders, ACopiedFolderAsksOnceAndKeepsTheAnswer)
{
    struct Case {
        const char *name;
        std::vector<int> answers; // none: the preselected button, as the batch tool takes it
        bool ownBankBox;
    } cases[] = {
        {"preselected", {}, true},
        {"yes", {Res::Yes}, true},
        {"no", {Res::No}, false},
    };
    for (const Case &c : cases) {
        WindowFixture f;
        const std::string original = f.data, copy = f.dir.file("copy");
        copyFolder(original, copy);
        const auto originalFiles = test::dataFiles(original);
        const std::vector<std::string> first = startOn(f, copy, c.answers);
        EXPECT_EQ(questionsIn(first), 1) << c.name;
        const ComRecord ini = f.readIni();
        EXPECT_EQ(ini.depositBookFolder, c.ownBankBox ? copy + "/BankBox" : original + "/BankBox") << c.name;
        if (c.ownBankBox) {
            // Every folder of the other data folder now names the same place in this one.
            for (const std::string &path : {ini.cashBookFolder, ini.codeListFolder})
                EXPECT_EQ(path.rfind(copy + "/", 0), 0u) << c.name << " " << path;
        }
        // The book types' list files follow the same answer.
        const std::string listsPlace = (c.ownBankBox ? copy : original) + "/";
        for (const BookSlot &slot : readBookTypes(copy)) {
            for (const std::string &path : {slot.subjectListPath, slot.descriptionListPath}) {
                if (!path.empty()) {
                    EXPECT_EQ(path.rfind(listsPlace, 0), 0u) << c.name << " " << path;
                }
            }
        }
        // The answer is kept: the next start does not ask again.
        EXPECT_EQ(questionsIn(startOn(f, copy)), 0) << c.name;
        openCashBook(f);
        EXPECT_TRUE(depositFromRow5(f)) << c.name;
        // Yes: the posting wrote only inside the copy. No: the user chose the other folder's books.
        EXPECT_EQ(test::dataFiles(original) == originalFiles, c.ownBankBox) << c.name;
        EXPECT_EQ(test::dataFiles(original).at("BankBox/ＡＢＣ銀行普通.csv") ==
                      originalFiles.at("BankBox/ＡＢＣ銀行普通.csv"),
                  c.ownBankBox)
            << c.name;
    }
}

TEST(OwnFolders, AnAnswerKeptInOneFolderIsNotACopysAnswer)
{
    WindowFixture f;
    const std::string original = f.data, first = f.dir.file("first"), second = f.dir.file("second");
    copyFolder(original, first);
    EXPECT_EQ(questionsIn(startOn(f, first, {Res::No})), 1);
    // The copy of the copy carries the kept No, answered for another folder: it asks.
    copyFolder(first, second);
    EXPECT_EQ(questionsIn(startOn(f, second)), 1);
    EXPECT_EQ(f.readIni().depositBookFolder, second + "/BankBox");
}

TEST(OwnFolders, APostingNeverWritesIntoAnotherDataFolderWithoutTheAnswer)
{
    WindowFixture f;
    const std::string original = f.data, copy = f.dir.file("copy");
    copyFolder(original, copy);
    startOn(f, copy, {Res::Yes});
    openCashBook(f);
    const auto originalFiles = test::dataFiles(original);
    const auto copyFiles = test::dataFiles(copy);
    // The settings in memory name the other folder's books again (as a start that never asked).
    f.s().com().depositBookFolder = original + "/BankBox";
    f.messages.shown.clear();
    EXPECT_FALSE(depositFromRow5(f));
    EXPECT_TRUE(f.shown(own_folder_text::kOutsideBefore + original + "/BankBox/ＡＢＣ銀行普通.csv" +
                        own_folder_text::kOutsideAfter));
    EXPECT_EQ(test::dataFiles(original), originalFiles);
    EXPECT_EQ(test::dataFiles(copy), copyFiles);
    // Files outside every data folder are not another folder's: they may be written.
    const std::string loose = f.dir.file("loose/book.csv");
    EXPECT_EQ(refusedOutsideWrite({{loose, "x"}, {copy + "/gKouza.txt", "y"}}, copy), "");
    EXPECT_EQ(refusedOutsideWrite({{loose, "x"}, {original + "/gKouza.txt", "y"}}, copy),
              original + "/gKouza.txt");
}

TEST(OwnFolders, ARestoreIntoAnotherFolderAsksAndThenPostsOnlyThere)
{
    WindowFixture f;
    const std::string original = f.data, usb = f.dir.file("usb"), other = f.dir.file("other");
    fs::create_directories(usb);
    auto media = [&] {
        auto provider = std::make_unique<FixedMediaProvider>();
        provider->add(usb, "STICK");
        f.s().machine.media = std::move(provider);
        f.s().com().setOption(ShowOption::PrintTested, '1');
    };
    media();
    f.messages.queue(Res::Ok);  // the backup's question
    f.messages.queue(Res::Yes); // this medium
    ASSERT_TRUE(f.s().execute(Cmd::DataBackup));
    // Another data folder: installed, then restored from the medium.
    startOn(f, other);
    startOn(f, other);
    media();
    f.messages.queue(Res::Ok);
    f.messages.queue(Res::Ok);
    ASSERT_TRUE(f.s().execute(Cmd::DataRestore));
    const auto originalFiles = test::dataFiles(original);
    const std::vector<std::string> texts = startOn(f, other);
    EXPECT_EQ(questionsIn(texts), 1);
    EXPECT_EQ(f.readIni().depositBookFolder, other + "/BankBox");
    openCashBook(f);
    EXPECT_TRUE(depositFromRow5(f));
    EXPECT_EQ(test::dataFiles(original), originalFiles);
    EXPECT_NE(test::dataFiles(other).at("BankBox/ＡＢＣ銀行普通.csv"),
              originalFiles.at("BankBox/ＡＢＣ銀行普通.csv"));
}

TEST(OwnFolders, TheBatchToolAsksAtStartAndTakesThePreselectedAnswer)
{
    test::TempDir dir;
    const std::string original = dir.file("data");
    const std::string cli = VZ_CLI_PATH;
    auto run = [&](const std::string &folder, const std::string &script) {
        test::writeBytes(dir.file("script.txt"), script);
        return test::runCommand(cli + " --data-folder " + folder + " script '" + folder + "/CashBox/" +
                                kCashBook + "' " + dir.file("script.txt"));
    };
    ASSERT_EQ(test::runCommand(cli + " --data-folder " + original + " init").status, 0);
    auto bankDirOf = [](const std::string &folder) {
        ScriptedMessages quiet;
        ComRecord c;
        SettingsFiles(folder, quiet).readCom(c, MachineDefaults{folder, "x", 9});
        return c.depositBookFolder;
    };
    const struct {
        const char *name;
        const char *script;
        bool own;
    } cases[] = {
        {"preselected", "where\n", true},
        {"answered at the script's top", "# the start's question\r\nanswer いいえ\r\nwhere\n", false},
    };
    for (const auto &c : cases) {
        const std::string copy = dir.file(std::string("copy-") + (c.own ? "own" : "other"));
        copyFolder(original, copy);
        const test::CommandRun r = run(copy, c.script);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(own_folder_text::kAskBefore + original + "/BankBox"), std::string::npos)
            << c.name << "\n"
            << r.output;
        EXPECT_EQ(bankDirOf(copy), (c.own ? copy : original) + "/BankBox") << c.name;
        // Asked once: the second run goes straight to the script.
        EXPECT_EQ(run(copy, "where\n").output.find(own_folder_text::kAskBefore), std::string::npos) << c.name;
    }
}
