// The settings commands on an open book: what OK of each dialog does to the book and the
// settings files, and that Cancel leaves both as they were.
#include "app/script/scriptrunner.h"
#include "app/settings/settingscommands.h"
#include "ledger/bookdocument.h"
#include "settings/detailedsettings.h"
#include "settings/settingscodec.h"
#include "settings/settingsfiles.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vz;

namespace {

// Each test builds its own Fixture, and the constructor opens the sample book, so every case
// starts from the same book and settings files. setting() queues label/value pairs in
// ui.settingChanges for the dialog that the next command opens.
struct Fixture : test::WindowFixture {
    Fixture() { EXPECT_TRUE(openSample()); }
    void setting(const std::string &label, const std::string &value)
    {
        ui.settingChanges.emplace_back(label, value);
    }
    bool run(Cmd cmd)
    {
        // run() returns what the command reported and also checks that no queued change was
        // refused. The streamed front() is only evaluated when the expectation fails, so it never
        // reads an empty vector.
        const bool ok = s().execute(cmd);
        EXPECT_TRUE(ui.settingErrors.empty()) << ui.settingErrors.front();
        return ok;
    }
    std::string files()
    {
        // The main settings file, NoteCom.ini and BankItem.ini are joined into one string, so a
        // single comparison catches a write to any of the three.
        return test::readBytes(ini()) + test::readBytes(data + "/NoteCom.ini") +
               test::readBytes(data + "/BankItem.ini");
    }
};

} // namespace

TEST(SettingsCommands, CancelLeavesBookSettingsAndFilesAsTheyWere)
{
    // The four commands that open a settings dialog. Each one gets a fresh Fixture, so a change
    // left behind by one command cannot hide a change made by another.
    const Cmd commands[] = {Cmd::DetailedSettings, Cmd::QuickSettings, Cmd::BookType, Cmd::ColumnItems};
    for (Cmd cmd : commands) {
        Fixture f;
        // Snapshots of the files, the rows and the settings record taken before the dialog runs,
        // to compare with after Cancel.
        const std::string before = f.files();
        const std::vector<BookRow> rows = f.s().book().rows();
        const ComRecord com = f.s().com();
        // Changes made in the dialog, then キャンセル.
        if (cmd == Cmd::DetailedSettings) {
            f.setting("用紙選択", "OCR用紙JDL577");
            f.setting("西暦・和暦の選択", "西暦");
        } else if (cmd == Cmd::QuickSettings) {
            f.setting("科目コードを使用する", "0");
            f.setting("合計・繰越", "月次締め");
            // A label with an empty value presses that button, here the reset to install values.
            f.setting("初期値に戻す", "");
        } else {
            // This branch covers both BookType and ColumnItems, because both dialogs have the
            // 項目名/摘要 box.
            f.setting("項目名/摘要", "内容");
        }
        // settingsClose picks how the dialog closes; with Cancel the command reports false.
        f.ui.settingsClose = Res::Cancel;
        EXPECT_FALSE(f.run(cmd));
        EXPECT_EQ(f.files(), before);
        EXPECT_EQ(f.s().book().rows(), rows);
        // The settings record is compared through the lines it would write, so any field that
        // reaches the file is covered.
        EXPECT_EQ(textsOf(formatComLines(f.s().com())), textsOf(formatComLines(com)));
        EXPECT_FALSE(f.s().document().isModified());
    }
}

TEST(SettingsCommands, DateStyleChangeRebuildsTheDatesBothWays)
{
    Fixture f;
    // b is a reference to the rows being typed, so the reads below see the dates as the command
    // rebuilt them.
    Book &b = f.s().document().typingRows();
    // A line before the new era's start.
    b.set(2, col::Date, "31.04.20");
    b.set(2, col::WesternDate, "20190420");
    f.setting("西暦・和暦の選択", "西暦");
    ASSERT_TRUE(f.run(Cmd::DetailedSettings));
    // Switching to 西暦 rewrites every date: row 1 becomes 2019.05.01 and row 2 is taken from its
    // western column.
    EXPECT_EQ(b.at(1, col::Date), "2019.05.01");
    EXPECT_EQ(b.at(2, col::Date), "2019.04.20");
    EXPECT_EQ(f.s().com().dateStyle(), DateStyle::Western);
    // Four-digit years need a wider date column; only the lower bound is checked.
    EXPECT_GE(f.s().com().dateWidth, 91);
    EXPECT_TRUE(f.s().document().isModified());
    f.setting("西暦・和暦の選択", "和暦");
    ASSERT_TRUE(f.run(Cmd::DetailedSettings));
    EXPECT_EQ(b.at(1, col::Date), "01.05.01");
    // Switching back to 和暦 renders 2019-04-20 in 平成, because it falls before the new era starts.
    EXPECT_EQ(b.at(2, col::Date), "31.04.20") << "平成 years before the start";
    // Both changes are undone as two steps.
    ASSERT_TRUE(f.s().execute(Cmd::EditUndo));
    // One undo reverts only the second switch, so row 1 shows the western date again.
    EXPECT_EQ(b.at(1, col::Date), "2019.05.01");
}

TEST(SettingsCommands, ClosingUnitChangesTheCarryRowOnlyWhenRowOneIsOne)
{
    // marker is row 1's Mark cell before the change, unit is the closing unit chosen, and after is
    // the mark expected afterwards.
    struct Case {
        const char *marker;
        const char *unit;
        const char *after;
    } cases[] = {
        {"NKR", "月次締め", "TKR"},
        {"NKR", "日次締め", "HKR"},
        {"NKR", "年次締め", "NKR"},
        {" ", "月次締め", " "},
    };
    for (const Case &k : cases) {
        // Both dialogs offer 合計・繰越, so each case runs through each of them. For example, NKR with
        // 月次締め becomes TKR, 年次締め keeps NKR, and a blank mark stays blank.
        for (Cmd cmd : {Cmd::DetailedSettings, Cmd::QuickSettings}) {
            Fixture f;
            f.s().document().typeCell(1, col::Mark, k.marker);
            f.setting("合計・繰越", k.unit);
            ASSERT_TRUE(f.run(cmd));
            EXPECT_EQ(f.s().book().at(1, col::Mark), k.after) << k.marker << " " << k.unit;
        }
    }
}

TEST(SettingsCommands, DecimalsOffAsksBeforeDroppingFractions)
{
    for (int answer : {Res::Cancel, Res::Ok}) {
        Fixture f;
        // Decimals are switched on and the ledger rules are reapplied first, so an amount with a
        // fraction can be typed.
        f.s().com().setUseDecimals('1');
        f.s().applyLedgerRules();
        f.s().document().typeCell(2, col::Income, "20,000.50");
        f.setting("金額に小数点を使う", "0");
        // The queued answer is taken by the drop-fractions question that the command asks.
        f.messages.queue(answer);
        ASSERT_TRUE(f.run(Cmd::DetailedSettings));
        EXPECT_TRUE(f.shown(settings_text::kAskDropFractions));
        // Cancel keeps decimals on ('1') with two places for Income; Ok turns them off and leaves
        // 0 places.
        EXPECT_EQ(f.s().com().useDecimals(), answer == Res::Ok ? '0' : '1');
        EXPECT_EQ(f.s().ledgerRules().decimals(col::Income), answer == Res::Ok ? 0 : 2);
    }
    // Without fractions nothing is asked; switching on reformats the amounts with two places.
    Fixture f;
    f.setting("金額に小数点を使う", "1");
    ASSERT_TRUE(f.run(Cmd::DetailedSettings));
    EXPECT_TRUE(f.messages.shown.empty());
    // Row 2's income is rewritten with two decimal places once decimals are on.
    EXPECT_EQ(f.s().book().at(2, col::Income), "20,000.00");
}

TEST(SettingsCommands, EraYearChangeAsksForARestartAndCarryDisplayEmptiesMonthlyCarries)
{
    Fixture f;
    f.setting("和暦の現在年", "7");
    f.setting("前月繰越金額", "表示しない");
    Book &b = f.s().document().typingRows();
    b.set(3, col::Mark, "TKR");
    b.set(3, col::Income, "1");
    ASSERT_TRUE(f.run(Cmd::DetailedSettings));
    EXPECT_TRUE(f.shown(settings_text::kRestartForEraYear));
    // The era year typed in the dialog changes the stored base year, so the command asks for a
    // restart.
    EXPECT_EQ(f.s().com().currentEraBaseYear, 2019);
    // With 前月繰越金額 set to 表示しない, the income of the TKR row is emptied.
    EXPECT_EQ(b.at(3, col::Income), "");
}

TEST(SettingsCommands, QuickSettingsAreForA4Only)
{
    Fixture f;
    f.s().com().paperName = "GB773";
    // Quick settings refuse any paper other than A4; the message is shown and the dialog never
    // opens.
    EXPECT_FALSE(f.s().execute(Cmd::QuickSettings));
    EXPECT_EQ(f.messages.lastText(), settings_text::kA4Only);
    EXPECT_EQ(f.ui.settingsDialogsShown, 0);
}

TEST(SettingsCommands, BookTypeOkTakesTheTypeAndItsLists)
{
    Fixture f;
    // Row "2" selects the second book type, which is slot index 1. The queued Yes answers the
    // question about changing the type.
    f.setting("行", "2");
    f.setting("出納帳名称", "子ども会");
    f.setting("項目名/摘要", "内容");
    f.ui.settingsClose = Res::Ok;
    f.messages.queue(Res::Yes);
    ASSERT_TRUE(f.run(Cmd::BookType));
    EXPECT_EQ(f.s().document().slot, 1);
    EXPECT_EQ(f.s().book().at(0, col::Description), "内容");
    EXPECT_NE(f.s().document().file().caption.find("子ども会（"), std::string::npos);
    // After the type change, the subject list path points at Kamoku3.kmd inside the code list
    // folder.
    EXPECT_EQ(f.s().com().subjectListPath, f.s().com().codeListFolder + "/Kamoku3.kmd");
    // NoteCom.ini holds the new name and the new current type.
    ScriptedMessages quiet;
    // A separate SettingsFiles with its own quiet messages reads NoteCom.ini back, so reading it
    // cannot affect the fixture's message queue.
    SettingsFiles files(f.data, quiet);
    BookSlots read{};
    files.readBookSettings(read, kSettingsVersion, MachineDefaults{f.data, "x", 9});
    EXPECT_EQ(read[1].bookTitle, "子ども会");
    EXPECT_EQ(read[1].inUse, 1);
    // Slot 0 is no longer in use, so only the new type is current.
    EXPECT_EQ(read[0].inUse, 0);
}

TEST(SettingsCommands, ColumnNamesOkWritesTheDepositTitles)
{
    Fixture f;
    // Empty values press the set switches: 預金設定 shows the deposit names, 預入 is typed there, then
    // 現金設定 switches back and 入金 is typed in the cash names.
    f.setting("預金設定", "");
    f.setting("項目名/預入れ金額", "預入");
    f.setting("現金設定", "");
    f.setting("項目名/収入金額", "入金");
    ASSERT_TRUE(f.run(Cmd::ColumnItems));
    EXPECT_EQ(f.s().book().at(0, col::Income), "入金");
    EXPECT_EQ(f.s().settings().depositTitles.incomeTitle, "預入");
    const std::string bytes = test::readBytes(f.data + "/BankItem.ini");
    // BankItem.ini holds the deposit title on its own CRLF-terminated line in CP932.
    EXPECT_NE(bytes.find(test::cp932("\r\n預入\r\n")), std::string::npos);
}

// Names given in 項目の設定 belong to the book's type: a new book (Ctrl+N) and the type
// dialog show them.
TEST(SettingsCommands, ColumnNamesStayWithTheBookType)
{
    Fixture f;
    f.setting("項目名/収入金額", "入金");
    ASSERT_TRUE(f.run(Cmd::ColumnItems));
    const int slot = f.s().document().slot;
    // The name typed in 項目の設定 is stored on the book type's slot, not only on the open book.
    EXPECT_EQ(f.s().settings().bookSlots[static_cast<std::size_t>(slot)].incomeTitle, "入金");
    EXPECT_NE(test::readBytes(f.data + "/NoteCom.ini").find(test::cp932("\r\n入金\r\n")), std::string::npos);
    // FileNew asks whether to save the changed book; No discards the changes.
    f.messages.queue(Res::No); // the book's changes are not saved
    ASSERT_TRUE(f.s().execute(Cmd::FileNew));
    EXPECT_EQ(f.s().book().at(0, col::Income), "入金");
    // The type dialog shows the name in its 収入金額 box.
    struct Ui : DefaultUserInterface {
        using DefaultUserInterface::DefaultUserInterface;
        std::string income;
        bool runSettingsForm(SettingsForm &form, const SettingsDialogSupport &,
                             const std::function<bool()> &) override
        {
            income = form.control("t10").text;
            return false;
        }
    };
    Ui ui(f.messages);
    // A second Session shares the fixture's platform and clock but uses the capturing Ui; the
    // settings are copied into it before the dialog opens.
    Session s(f.platform, ui, f.clock);
    s.settings() = f.s().settings();
    openBookType(s);
    EXPECT_EQ(ui.income, "入金");
}

TEST(SettingsCommands, HelpButtonsOpenTheirTopics)
{
    Fixture f;
    // The support handed to the dialog opens our help pages by topic.
    struct Ui : DefaultUserInterface {
        using DefaultUserInterface::DefaultUserInterface;
        bool runSettingsForm(SettingsForm &form, const SettingsDialogSupport &support,
                             const std::function<bool()> &) override
        {
            // The support object is called once for each page's help topic, in page order.
            for (const FormPage &p : form.pages())
                support.help(p.helpTopic);
            return false;
        }
    };
    Ui ui(f.messages);
    Session s(f.platform, ui, f.clock);
    openDetailedSettings(s);
    // The topics arrive in page order, the same list that DetailedSettings.StartPageByName checks.
    EXPECT_EQ(f.platform.helpTopics,
              (std::vector<int>{10082, 10083, 10086, 10087, 10088, 10084, 10085, 10089}));
}

TEST(SettingsCommands, ScriptedCancelChangesNothingOnDisk)
{
    Fixture f;
    const std::string before = f.files();
    const std::string book = test::readBytes(f.cash("令和１(年締用).csv"));
    std::ostringstream out;
    // The runner's output goes to out, which is shown if the script fails.
    ScriptRunner runner(f.s(), f.messages, f.ui, f.clock, out);
    // Each block queues its settings and a キャンセル answer before the menu command opens the dialog.
    EXPECT_TRUE(runner.run(
        "setting 西暦・和暦の選択 西暦\nsetting 用紙選択 ヒサゴGB773\nanswer キャンセル\nmenu 詳細設定\n"
        "setting 項目名/摘要 内容\nanswer キャンセル\nmenu 項目の設定\n"))
        << out.str();
    EXPECT_EQ(f.files(), before);
    EXPECT_EQ(test::readBytes(f.cash("令和１(年締用).csv")), book);
    EXPECT_FALSE(f.s().document().isModified());
    // Both dialogs really opened, so the unchanged files are not just because nothing ran.
    EXPECT_EQ(f.ui.settingsDialogsShown, 2);
}
