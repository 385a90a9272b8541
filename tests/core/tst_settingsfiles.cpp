// The settings files on disk: defaults written when missing (byte-exact), read
// failures with their messages and ".bad" copies, refused and failed writes.
#include "base/scriptedmessages.h"
#include "io/encoding.h"
#include "io/textfile.h"
#include "settings/settingscodec.h"
#include "settings/settingsfiles.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace vz;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// Fixed machine values that each default record in this file is built from; the expected folders
// below follow from them, as cashBookFolder is expected to be the first value with "/CashBox"
// added.
MachineDefaults machine()
{
    return MachineDefaults{"/data/rureVA", "ＭＳ Ｐゴシック", 9};
}

// Reads the reference bytes of a default file from the test data folder, so a written default can
// be compared byte for byte, line endings and encoding included.
std::string golden(const std::string &name)
{
    return readBytes(std::string(VZ_TEST_DATA_DIR) + "/settings/default/" + name);
}

// Counts CR LF pairs by looking at each pair of neighbouring bytes, so a lone CR or LF is not
// counted. For "a\r\nb\n" it returns 1 while the count of LF bytes is 2; equal counts therefore
// show that every line ends in CR LF.
std::size_t crlfLines(const std::string &bytes)
{
    std::size_t n = 0;
    // Written as i + 1 < size so that an empty string ends the loop at once; size - 1 would wrap
    // around to the largest size_t.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++n;
    return n;
}

// Encodes the texts of formatted lines as CP932, giving the bytes a file is expected to hold; an
// encode failure is reported through EXPECT_TRUE and whatever is in bytes is still returned.
std::string fileBytes(const std::vector<SettingsLine> &lines)
{
    std::string bytes;
    EXPECT_TRUE(encodeCp932Lines(textsOf(lines), bytes));
    return bytes;
}

} // namespace

// With no files in the folder, each read reports Missing and the file is then found on disk
// holding the defaults. The reads run in this order because later ones take values from com: the
// book and bank item reads take its settingsVersion, and the accounts read takes its dateStyle().
TEST(SettingsFiles, MissingFilesGetTheirDefaultsWrittenByteExactly)
{
    TempDir dir;
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    ComRecord com;
    BookSlots slots;
    BankItemRecord brec;
    BankAccounts accounts;
    EXPECT_EQ(files.readCom(com, machine()).state, SettingsReadState::Missing);
    EXPECT_EQ(files.readBookSettings(slots, com.settingsVersion, machine()).state,
              SettingsReadState::Missing);
    EXPECT_EQ(files.readBankItems(brec, com.settingsVersion).state, SettingsReadState::Missing);
    EXPECT_EQ(files.readAccounts(accounts, com.dateStyle()).state, SettingsReadState::Missing);
    // Missing is not treated as a failure, so no message is shown for it.
    EXPECT_TRUE(messages.shown.empty());

    // Expected line count of each default file; the CRLF count and the plain LF count must both
    // equal it.
    struct Case {
        const char *name;
        std::size_t lines;
    } cases[] = {{"VoroZer.ini", 128}, {"NoteCom.ini", 1350}, {"BankItem.ini", 14}, {"gKouza.txt", 450}};
    for (const Case &c : cases) {
        const std::string bytes = readBytes(dir.file(c.name));
        EXPECT_EQ(bytes, golden(c.name)) << c.name;
        EXPECT_EQ(crlfLines(bytes), c.lines) << c.name;
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<long>(c.lines)) << c.name;
        // The written bytes must also decode as CP932 from start to end.
        EXPECT_TRUE(decodeCp932(bytes).ok) << c.name;
    }
    // The CR LF on both sides make the match a whole line of its own, not part of a longer line.
    EXPECT_NE(golden("VoroZer.ini").find(test::cp932("\r\n普通預金\r\n")), std::string::npos);

    // In memory: the defaults, and the created accounts read back.
    EXPECT_EQ(com.cashBookFolder, "/data/rureVA/CashBox");
    EXPECT_EQ(com.fontName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(com.sectionColumnWidth, 91); // no correction runs on the defaults
    int named = 0;
    // Every default slot is in use, yet only three of them carry a title.
    for (const BookSlot &s : slots) {
        EXPECT_EQ(s.inUse, 1);
        named += s.bookTitle.empty() ? 0 : 1;
    }
    EXPECT_EQ(named, 3);
    EXPECT_EQ(slots[2].bookTitle, "泉５班会計簿");
    EXPECT_EQ(slots[0].subjectListPath, "/data/rureVA/CashCode/Kamoku3.kmd");
    EXPECT_EQ(accounts[0].accountName, "ＡＢＣ銀行普通");
    EXPECT_EQ(accounts[2].balance, "1590394");
    EXPECT_EQ(accounts[3].accountName, "");
    EXPECT_EQ(accounts[49].writtenVersion, 246);
    EXPECT_EQ(accounts[49].accountOptions, "10000000000000000000000000000");
}

// Each broken file makes its read return Failed with the 1-based number of its first bad line,
// show exactly one message for its kind and leave the file's bytes unchanged. Fields read before
// the failing line take the file's values, and the fields after it keep what the record held
// before the call.
TEST(SettingsFiles, ReadFailuresShowTheirMessageAndKeepEarlierValues)
{
    using Read = std::function<SettingsReadOutcome(SettingsFiles &)>;
    struct Case {
        const char *name;
        SettingsFileKind kind;
        std::string bytes;
        const char *message;
        std::size_t line;
        Read read;
        std::function<void()> check;
    };
    ComRecord com;
    BookSlots slots;
    BankItemRecord brec;
    BankAccounts accounts;
    std::string comBytes = fileBytes(formatComLines(defaultComRecord(machine())));
    comBytes.replace(0, 2, "80"); // dateWidth read before the failure
    comBytes.replace(comBytes.find("\r\n90\r\n"), 6, "\r\n9O\r\n");
    // Index 5 is the title of slot 0. The cut to 27 * 3 + 4 = 85 lines leaves three whole slots of
    // 27 lines and the first four lines of slot 3.
    std::vector<std::string> slotLines = textsOf(formatBookSettingsLines(defaultBookSettings(machine())));
    slotLines[5] = "第一帳簿";
    slotLines.resize(27 * 3 + 4);
    const Case cases[] = {
        {"VoroZer.ini with a letter O in a width", SettingsFileKind::Com, comBytes,
         "コマンドファイルがオープンできません。", 4,
         [&](SettingsFiles &f) {
             // The record is set up inside the read so that the case starts from known values.
             // incomeWidth = 1 must still be 1 afterwards, which shows that the read stopped
             // without assigning it.
             com = defaultComRecord(machine());
             com.incomeWidth = 1;
             return f.readCom(com, machine());
         },
         [&] {
             EXPECT_EQ(com.dateWidth, 80);
             EXPECT_EQ(com.descriptionWidth, 210);
             EXPECT_EQ(com.incomeWidth, 1);
         }},
        {"BankItem.ini with invalid CP932 bytes", SettingsFileKind::BankItem,
         test::cp932("No\r\n年月日\r\n") + "\x82\xff\r\n", "預金出納帳項目ファイルがオープンできません。", 3,
         [&](SettingsFiles &f) {
             brec = BankItemRecord();
             brec.dateTitle = "held";
             return f.readBankItems(brec, 246);
         },
         [&] {
             EXPECT_EQ(brec.dateTitle, "年月日");
             EXPECT_EQ(brec.subjectCodeTitle, "Kｺｰﾄﾞ");
         }},
        {"gKouza.txt with a version that is not a number", SettingsFileKind::Accounts,
         test::cp932("01\r\n銀行\r\n131\r\n普通預金\r\n0\r\n確定\r\n２４６\r\n"),
         "口座名ファイルがオープンできません。", 7,
         [&](SettingsFiles &f) { return f.readAccounts(accounts, DateStyle::Era); },
         [&] {
             EXPECT_EQ(accounts[0].accountName, "銀行");
             EXPECT_EQ(accounts[0].writtenVersion, 0);
         }},
    };
    // Each case gets its own folder and message log, so a file or message from one case cannot
    // affect another.
    for (const Case &c : cases) {
        TempDir dir;
        ScriptedMessages messages;
        SettingsFiles files(dir.path(), messages);
        // The broken bytes go to the path that the object itself gives for the kind, the same path
        // its read opens.
        writeBytes(files.path(c.kind), c.bytes);
        SettingsReadOutcome outcome = c.read(files);
        EXPECT_EQ(outcome.state, SettingsReadState::Failed) << c.name;
        EXPECT_EQ(outcome.failure.line, c.line) << c.name;
        // ASSERT rather than EXPECT, so lastText() is never asked of an empty log.
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.lastText(), c.message) << c.name;
        EXPECT_EQ(readBytes(files.path(c.kind)), c.bytes) << c.name << ": a failed read writes nothing";
        c.check();
    }

    // NoteCom.ini cut in slot 3: three slots and four lines read, the rest kept.
    TempDir dir;
    // Cut NoteCom.ini: the failure is MissingLine at 27 * 3 + 5 = 86, the first line after the 85
    // that remain. Slot 0 takes the changed title. Slot 3 takes its first four lines, so
    // reservedNote3 goes from 5 back to the file's 0, while its title, which comes later in the
    // slot, keeps "held".
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    std::string bytes;
    ASSERT_TRUE(encodeCp932Lines(slotLines, bytes));
    writeBytes(files.path(SettingsFileKind::BookSettings), bytes);
    slots = defaultBookSettings(machine());
    slots[3].bookTitle = "held";
    slots[3].reservedNote3 = 5;
    SettingsReadOutcome outcome = files.readBookSettings(slots, 246, machine());
    EXPECT_EQ(outcome.failure.fault, SettingsFault::MissingLine);
    EXPECT_EQ(outcome.failure.line, 27u * 3 + 5);
    EXPECT_EQ(messages.lastText(), "出納帳ファイルがオープンできません。");
    EXPECT_EQ(slots[0].bookTitle, "第一帳簿");
    EXPECT_EQ(slots[3].reservedNote3, 0);
    EXPECT_EQ(slots[3].bookTitle, "held");
}

// A failed read marks the file for a copy. The first write after that copies the broken bytes to
// the ".bad" file, replacing an older one, writes the new content and clears the mark.
TEST(SettingsFiles, FailedFileIsKeptAsBadCopyBeforeItsFirstRewrite)
{
    TempDir dir;
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    const std::string path = files.path(SettingsFileKind::BankItem);
    const std::string broken = test::cp932("No\r\n年月日\r\n");
    writeBytes(path, broken);
    // An older ".bad" file is already present, to show that the copy replaces it.
    writeBytes(path + ".bad", "an older copy");
    BankItemRecord brec;
    // Only two lines of the bank item file exist, so the read fails.
    ASSERT_TRUE(files.readBankItems(brec, 246).failed());
    EXPECT_TRUE(files.badCopyPending(SettingsFileKind::BankItem));

    brec.incomeTitle = "入金";
    ASSERT_TRUE(files.writeBankItems(brec));
    EXPECT_EQ(readBytes(path + ".bad"), broken);
    EXPECT_EQ(readBytes(path), fileBytes(formatBankItemLines(brec)));
    EXPECT_FALSE(files.badCopyPending(SettingsFileKind::BankItem));

    // Later writes leave the copy of the broken file alone.
    brec.incomeTitle = "預入";
    ASSERT_TRUE(files.writeBankItems(brec));
    EXPECT_EQ(readBytes(path + ".bad"), broken);

    // A file read without failure gets no copy.
    ComRecord com;
    // The com file is missing here, so this read writes the defaults and does not count as a
    // failure.
    files.readCom(com, machine());
    ASSERT_TRUE(files.writeCom(com));
    EXPECT_FALSE(std::filesystem::exists(files.path(SettingsFileKind::Com) + ".bad"));
}

// Each write whose record holds text that CP932 cannot encode returns false. Its message names the
// file and the field as record.member, with the slot index for arrays. The old file is left byte
// for byte as it was.
TEST(SettingsFiles, UnencodableTextIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char *name;
        SettingsFileKind kind;
        std::function<bool(SettingsFiles &)> write;
        const char *message;
    } cases[] = {
        {"path with an emoji", SettingsFileKind::Com,
         [](SettingsFiles &f) {
             ComRecord com = defaultComRecord(machine());
             com.cashBookPath = "/data/出納帳😀.csv";
             return f.writeCom(com);
         },
         "「VoroZer.ini」の項目「com."
         "PathName」にファイルへ保存できない文字が含まれているため、書き込みを中止しました。"
         "文字を修正して下さい。"},
        {"book name in Hangul", SettingsFileKind::BookSettings,
         [](SettingsFiles &f) {
             BookSlots slots = defaultBookSettings(machine());
             slots[3].bookTitle = "장부";
             return f.writeBookSettings(slots);
         },
         "「NoteCom.ini」の項目「BookSettings[3].TitleName」にファイルへ保存できない文字が含まれているため、"
         "書き込みを中止しました。文字を修正して下さい。"},
        {"account name", SettingsFileKind::Accounts,
         [](SettingsFiles &f) {
             BankAccounts accounts = sampleAccounts(246);
             accounts[1].accountName = "Ωμέγα Bank";
             accounts[1].accountName += "\xF0\x9F\x8F\xA6";
             return f.writeAccounts(accounts);
         },
         "「gKouza.txt」の項目「AccountRecord[1].yKouzaName」にファイルへ保存できない文字が含まれているため、"
         "書き込みを中止しました。文字を修正して下さい。"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        ScriptedMessages messages;
        SettingsFiles files(dir.path(), messages);
        const std::string before = "previous content\r\n";
        writeBytes(files.path(c.kind), before);
        EXPECT_FALSE(c.write(files)) << c.name;
        EXPECT_EQ(messages.lastText(), c.message) << c.name;
        EXPECT_EQ(readBytes(files.path(c.kind)), before) << c.name;
        // Exactly one entry remains in the folder, so the refused write left no other file beside
        // the old one: neither a partial file nor a ".bad" copy.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << c.name;
    }
}

// Writes into a folder that does not exist fail, each with the write message of its file kind;
// default-constructed records are enough, since the folder alone makes the write fail.
TEST(SettingsFiles, WriteFailuresShowTheirMessage)
{
    struct Case {
        const char *name;
        std::function<bool(SettingsFiles &)> write;
        const char *message;
    } cases[] = {
        {"VoroZer.ini", [](SettingsFiles &f) { return f.writeCom(ComRecord()); },
         "コマンドファイルが書き込みできません。"},
        {"NoteCom.ini", [](SettingsFiles &f) { return f.writeBookSettings(BookSlots()); },
         "出納帳ファイルが書き込みできません。"},
        {"BankItem.ini", [](SettingsFiles &f) { return f.writeBankItems(BankItemRecord()); },
         "預金出納帳項目ファイルが書き込みできません。"},
        {"gKouza.txt", [](SettingsFiles &f) { return f.writeAccounts(BankAccounts()); },
         "口座名ファイルが書き込みできません。"},
    };
    TempDir dir;
    for (const Case &c : cases) {
        ScriptedMessages messages;
        // dir.file() gives a path inside the temporary folder, and nothing ever creates it.
        SettingsFiles files(dir.file("no-such-folder"), messages);
        EXPECT_FALSE(c.write(files)) << c.name;
        EXPECT_EQ(messages.lastText(), c.message) << c.name;
    }
}

TEST(SettingsFiles, UnreadableFileIsNeverReplaced)
{
    // A folder where the file should be: it cannot be read, copied or replaced.
    TempDir dir;
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    // A folder standing at the com file's path makes the read fail as Unreadable.
    std::filesystem::create_directory(files.path(SettingsFileKind::Com));
    ComRecord com = defaultComRecord(machine());
    SettingsReadOutcome outcome = files.readCom(com, machine());
    EXPECT_EQ(outcome.failure.fault, SettingsFault::Unreadable);
    EXPECT_EQ(messages.lastText(), "コマンドファイルがオープンできません。");
    // The write fails with its own message, and the folder is still in place afterwards.
    EXPECT_FALSE(files.writeCom(com));
    EXPECT_EQ(messages.lastText(), "コマンドファイルが書き込みできません。");
    EXPECT_TRUE(std::filesystem::is_directory(files.path(SettingsFileKind::Com)));
}

// A CR or LF inside a text value is written as a blank. The file keeps its 128 lines, and the
// values read back with a blank in each break's place.
TEST(SettingsFiles, TextWithLineBreaksIsWrittenOnOneLine)
{
    TempDir dir;
    ScriptedMessages messages;
    SettingsFiles files(dir.path(), messages);
    ComRecord com = defaultComRecord(machine());
    com.companyName = "株式会社\rテスト";
    com.depositBookPath = "a\nb";
    ASSERT_TRUE(files.writeCom(com));
    const std::string bytes = readBytes(files.path(SettingsFileKind::Com));
    EXPECT_EQ(crlfLines(bytes), 128u);
    // Counting every CR byte as well shows that the CR inside companyName did not reach the file.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 128);

    ComRecord read = defaultComRecord(machine());
    ASSERT_FALSE(files.readCom(read, machine()).failed());
    EXPECT_EQ(read.companyName, "株式会社 テスト");
    EXPECT_EQ(read.depositBookPath, "a b");
    EXPECT_EQ(read.depositBookFolder, com.depositBookFolder);
}
