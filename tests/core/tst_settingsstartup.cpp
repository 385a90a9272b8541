// Reading the settings at start-up (first run, upgrade of old files) and saving the
// window's state into "VoroZer.ini" at save or exit.
#include "base/scriptedmessages.h"
#include "io/encoding.h"
#include "io/textfile.h"
#include "settings/savesettings.h"
#include "settings/settingscodec.h"
#include "settings/startupsettings.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace vz;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// Machine values rooted in the test folder, so the default folders land inside it; cashBookFolder,
// for example, becomes dir/CashBox.
MachineDefaults machineFor(const TempDir &dir)
{
    return MachineDefaults{dir.path(), "ＭＳ Ｐゴシック", 9};
}

// The ASSERT_TRUE inside this void helper returns only from the helper, so after an encode failure
// the calling test carries on.
void writeLines(const std::string &path, const std::vector<std::string> &lines)
{
    std::string bytes;
    ASSERT_TRUE(encodeCp932Lines(lines, bytes));
    writeBytes(path, bytes);
}

// Reads a file back as decoded lines, stopping at any invalid bytes as decodeSettingsBytes does.
std::vector<std::string> readLines(const std::string &path)
{
    return decodeSettingsBytes(readBytes(path)).lines;
}

// The three files as a program of version 139 wrote them: "VoroZer.ini" without lines
// 111-119, the book slots and deposit titles without the price and quantity titles.
void writeVersion139Files(const TempDir &dir)
{
    ComRecord com = defaultComRecord(machineFor(dir));
    // A colour other than the default, so the upgrade can be seen to replace it.
    com.printLineColor = 255;
    com.cashBookPath = "/old/帳簿.csv";
    std::vector<std::string> comLines = textsOf(formatComLines(com));
    // Index 7 is the version line.
    comLines[7] = "139";
    // Removes indices 110 to 118, the nine lines numbered 111 to 119, which leaves 119 lines.
    comLines.erase(comLines.begin() + 110, comLines.begin() + 119);
    writeLines(dir.file("VoroZer.ini"), comLines);

    BookSlots slots = defaultBookSettings(machineFor(dir));
    slots[0].bookTitle = "旧帳簿";
    slots[0].memoTitle = "備考";
    std::vector<std::string> slotLines;
    const std::vector<std::string> full = textsOf(formatBookSettingsLines(slots));
    // Offsets 18 and 19 of each kBookSlotLineCount-line slot are dropped, so each slot is two
    // lines shorter.
    for (std::size_t i = 0; i < full.size(); ++i)
        if (i % kBookSlotLineCount != 18 && i % kBookSlotLineCount != 19)
            slotLines.push_back(full[i]);
    writeLines(dir.file("NoteCom.ini"), slotLines);

    // Twelve lines, against the 14 that the current layout writes.
    writeLines(dir.file("BankItem.ini"),
               {"No", "年月日", "K", "科目", "M", "B", "T", "摘要", "預入", "払出", "残高", ""});
}

} // namespace

// With an empty folder, the start-up read writes VoroZer.ini, NoteCom.ini and gKouza.txt with
// their defaults and shows no message. It reports comMissing with oldVersion 246 and leaves
// BankItem.ini absent.
TEST(SettingsStartup, FirstStartWritesDefaultsAndSampleAccounts)
{
    TempDir dir;
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    StartupSettings startup = readSettingsAtStartup(files, machineFor(dir));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(startup.comMissing);
    EXPECT_FALSE(startup.anyReadFailed());
    EXPECT_EQ(startup.oldVersion, 246);
    EXPECT_FALSE(startup.startMonthDayOnly);
    EXPECT_EQ(readLines(dir.file("VoroZer.ini")).size(), 128u);
    EXPECT_EQ(readLines(dir.file("NoteCom.ini")).size(), 1350u);
    EXPECT_EQ(readLines(dir.file("gKouza.txt")).size(), 450u);
    // The deposit titles are read at start only to upgrade them.
    EXPECT_FALSE(startup.bankItemsRead);
    EXPECT_FALSE(std::filesystem::exists(dir.file("BankItem.ini")));
    EXPECT_EQ(startup.records.accounts[1].accountName, "東京下町銀行");
    EXPECT_EQ(startup.records.bookSlots[0].bookTitle, "現金出納帳");
    EXPECT_EQ(startup.records.com.cashBookFolder, dir.file("CashBox"));
}

// readSettingsAtCreation reads the version 139 files and keeps their values. Lines those files
// lack take their defaults, and so do colours. All three files are then rewritten in the current
// layout, and the deposit titles are read as part of that upgrade.
TEST(SettingsStartup, Version139FilesAreUpgradedAtOnce)
{
    TempDir dir;
    writeVersion139Files(dir);
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    StartupSettings startup = readSettingsAtCreation(files, machineFor(dir));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(startup.oldVersion, 139);
    EXPECT_FALSE(startup.comMissing);
    const SettingsRecords &r = startup.records;
    EXPECT_EQ(r.com.cashBookPath, "/old/帳簿.csv");
    EXPECT_EQ(r.com.printLineColor, 0); // colours of files before 140 take their defaults
    EXPECT_EQ(r.bookSlots[0].bookTitle, "旧帳簿");
    EXPECT_EQ(r.bookSlots[0].memoTitle, "備考");
    EXPECT_EQ(r.bookSlots[0].priceTitle, "価格");
    EXPECT_TRUE(startup.bankItemsRead);
    EXPECT_EQ(r.depositTitles.incomeTitle, "預入");
    EXPECT_EQ(r.depositTitles.quantityTitle, "数量");

    // All three are rewritten in the current layout, so the next start reads them alike.
    const std::vector<std::string> com = readLines(dir.file("VoroZer.ini"));
    ASSERT_EQ(com.size(), 128u);
    EXPECT_EQ(com[7], "246");
    EXPECT_EQ(readLines(dir.file("NoteCom.ini")).size(), 1350u);
    EXPECT_EQ(readLines(dir.file("BankItem.ini")).size(), 14u);

    // Runs after creation and fills the accounts. gKouza.txt was never written here, so the
    // accounts are the defaults, and the version in memory is now 246.
    readSettingsAtShow(files, startup);
    EXPECT_EQ(startup.records.com.settingsVersion, 246);
    EXPECT_EQ(startup.records.accounts[0].accountName, "ＡＢＣ銀行普通");

    // A new SettingsFiles over the same folder stands for the next start. It reads the rewritten
    // files without a message, at version 246, and the memo title carried over from version 139 is
    // still there.
    ScriptedMessages again;
    SettingsFiles next(dir.path(), again);
    StartupSettings second = readSettingsAtStartup(next, machineFor(dir));
    EXPECT_TRUE(again.shown.empty());
    EXPECT_EQ(second.oldVersion, 246);
    EXPECT_EQ(second.records.bookSlots[0].memoTitle, "備考");
    EXPECT_EQ(second.records.bookSlots[49].ndmystr, "");
}

// A file already in the current layout is read but not rewritten, even with an extra empty line at
// its end, and no BankItem.ini is created.
TEST(SettingsStartup, CurrentFilesAreNotRewrittenAtStart)
{
    TempDir dir;
    BookSlots slots = defaultBookSettings(machineFor(dir));
    slots[4].bookTitle = "第五";
    std::string noteCom;
    ASSERT_TRUE(encodeCp932Lines(textsOf(formatBookSettingsLines(slots)), noteCom));
    noteCom += "\r\n"; // an extra empty line the program did not write
    writeBytes(dir.file("NoteCom.ini"), noteCom);
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    StartupSettings startup = readSettingsAtStartup(files, machineFor(dir));
    EXPECT_EQ(startup.records.bookSlots[4].bookTitle, "第五");
    EXPECT_EQ(readBytes(dir.file("NoteCom.ini")), noteCom);
    EXPECT_FALSE(std::filesystem::exists(dir.file("BankItem.ini")));
}

// In the 25-line layout of version 139, index 25 * 2 is a text where a number belongs, so the slot
// read fails. The broken bytes go to NoteCom.ini.bad before the upgrade rewrites the file with its
// full 1350 lines.
TEST(SettingsStartup, UpgradeOfBrokenBookSlotsKeepsTheBadCopy)
{
    TempDir dir;
    writeVersion139Files(dir);
    std::vector<std::string> slotLines = readLines(dir.file("NoteCom.ini"));
    slotLines[25 * 2] = "使用"; // inUse of slot 2
    writeLines(dir.file("NoteCom.ini"), slotLines);
    const std::string broken = readBytes(dir.file("NoteCom.ini"));
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    StartupSettings startup = readSettingsAtCreation(files, machineFor(dir));
    EXPECT_TRUE(startup.bookSettingsRead.failed());
    EXPECT_TRUE(startup.anyReadFailed());
    EXPECT_EQ(messages.lastText(), "出納帳ファイルがオープンできません。");
    EXPECT_EQ(readBytes(dir.file("NoteCom.ini.bad")), broken);
    EXPECT_EQ(readLines(dir.file("NoteCom.ini")).size(), 1350u);
}

TEST(SettingsStartup, UpgradeWaitsUntilVoroZerCanBeWritten)
{
    // "VoroZer.ini" fails to read after its version line, and its ".bad" copy cannot be
    // made, so it cannot be rewritten: the older book slots and titles stay as they are,
    // in step with the version the next start will read.
    TempDir dir;
    writeVersion139Files(dir);
    std::vector<std::string> comLines = readLines(dir.file("VoroZer.ini"));
    // The last line holds a letter, so the read fails after the version line and oldVersion still
    // comes out as 139.
    comLines.back() = "x";
    writeLines(dir.file("VoroZer.ini"), comLines);
    // A non-empty folder with the ".bad" name stops the copy from being made.
    std::filesystem::create_directories(dir.file("VoroZer.ini.bad/keep"));
    const std::string noteCom = readBytes(dir.file("NoteCom.ini"));
    const std::string bankItem = readBytes(dir.file("BankItem.ini"));

    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    StartupSettings startup = readSettingsAtCreation(files, machineFor(dir));
    EXPECT_TRUE(startup.comRead.failed());
    EXPECT_EQ(startup.oldVersion, 139);
    // Two messages: the read failure, then the refused rewrite.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "コマンドファイルがオープンできません。");
    EXPECT_EQ(messages.shown[1].text, "コマンドファイルが書き込みできません。");
    EXPECT_EQ(readBytes(dir.file("NoteCom.ini")), noteCom);
    EXPECT_EQ(readBytes(dir.file("BankItem.ini")), bankItem);
    // The titles were not read, since the upgrade did not run.
    EXPECT_FALSE(startup.bankItemsRead);
}

// saveSettingsAtSaveOrExit copies the window state into the record, moves a negative left edge to
// 0 and sets the version to 246 before writing VoroZer.ini. A start guide state of '1' is stored
// as '0' and '2' is kept; the first flag set clears MonthDayOnly. Each check runs twice, on the
// record in memory and on the file read back, so both must agree.
TEST(SettingsStartup, SavingAtSaveOrExitStoresTheWindowState)
{
    struct Case {
        const char *name;
        std::function<void(ComRecord &)> before;
        WindowSettingsState window;
        std::function<void(const ComRecord &)> check;
    } cases[] = {
        {"box texts, first row and normal bounds",
         [](ComRecord &) {},
         {25, "東京下町銀行", "当座預金", 10, 20, 1200, 800, false, false},
         [](const ComRecord &c) {
             EXPECT_EQ(c.firstVisibleRow, 25);
             EXPECT_EQ(c.currentAccountName, "東京下町銀行");
             EXPECT_EQ(c.currentDepositKind, "当座預金");
             EXPECT_EQ(c.windowLeft, 10);
             EXPECT_EQ(c.windowTop, 20);
             EXPECT_EQ(c.windowWidth, 1200);
             EXPECT_EQ(c.windowHeight, 800);
             EXPECT_EQ(c.settingsVersion, 246);
         }},
        {"negative left edge moved to 0",
         [](ComRecord &) {},
         {1, "", "普通預金", -8, -8, 1000, 700, false, false},
         [](const ComRecord &c) {
             EXPECT_EQ(c.windowLeft, 0);
             EXPECT_EQ(c.windowTop, -8);
         }},
        {"start guide shown this run appears again",
         [](ComRecord &c) { c.setStartGuideState('1'); },
         {1, "", "", 0, 0, 0, 0, false, false},
         [](const ComRecord &c) { EXPECT_EQ(c.startGuideState(), '0'); }},
        {"start guide switched off stays off",
         [](ComRecord &c) { c.setStartGuideState('2'); },
         {1, "", "", 0, 0, 0, 0, false, false},
         [](const ComRecord &c) { EXPECT_EQ(c.startGuideState(), '2'); }},
        {"exit without saving the book restores MonthDayOnly",
         [](ComRecord &c) { c.setMonthDayOnly(true); },
         {1, "", "", 0, 0, 0, 0, true, false},
         [](const ComRecord &c) { EXPECT_FALSE(c.monthDayOnly()); }},
        {"saving the book keeps MonthDayOnly",
         [](ComRecord &c) { c.setMonthDayOnly(true); },
         {1, "", "", 0, 0, 0, 0, false, false},
         [](const ComRecord &c) { EXPECT_TRUE(c.monthDayOnly()); }},
    };
    for (const Case &c : cases) {
        TempDir dir;
        ScriptedMessages messages;
        SettingsFiles files(dir.path(), messages);
        ComRecord com = defaultComRecord(machineFor(dir));
        // A version of 139 in memory shows that the save sets it to 246.
        com.settingsVersion = 139;
        c.before(com);
        ASSERT_TRUE(saveSettingsAtSaveOrExit(files, com, c.window)) << c.name;
        c.check(com);
        ComRecord read = defaultComRecord(machineFor(dir));
        ASSERT_FALSE(files.readCom(read, machineFor(dir)).failed()) << c.name;
        c.check(read);
    }
}
