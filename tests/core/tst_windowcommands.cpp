// The window-level commands: the settings resets with their refusals and questions, the
// column commands, help, Readme and download, the title label and the grid style box.
#include "app/session/closing.h"
#include "app/session/columnwidths.h"
#include "app/session/windowcommands.h"
#include "documentsetup.h"
#include "ledger/layout.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

using namespace vz;
namespace fs = std::filesystem;

namespace {

// The samples as a Western-year book of its own.
std::string makeWesternBook(test::WindowFixture &f)
{
    // Setting the Western date style alone leaves the typed rows as they are; changeDateStyle
    // rewrites them before Save As, so the saved file holds Western dates, and reopening it proves
    // that by row 1 reading 2019.05.01.
    EXPECT_TRUE(f.openSample());
    f.s().com().setDateStyle(DateStyle::Western);
    changeDateStyle(f.s().document().typingRows(), f.s().dateContext());
    const std::string path = f.cash("西暦.csv");
    // The scripted interface hands this path to the Save As file question, as open() does for
    // loading.
    f.ui.nextFile = path;
    EXPECT_TRUE(f.s().saveBook(SaveSender::SaveAs));
    EXPECT_TRUE(f.open(path));
    EXPECT_EQ(f.s().book().at(1, col::Date), "2019.05.01");
    return path;
}

} // namespace

TEST(WindowCommands, ResetSettingsRefusesUnsavedChangesAndAsksWithCancelPreselected)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    // The settings file's bytes are kept so that, after the refusal and the unanswered question,
    // the file can be shown to be untouched byte for byte.
    const std::string ini = test::readBytes(f.ini());
    // With unsaved changes the command stops before asking anything, with the save-first message.
    f.s().document().markModified(ModifiedReason::SettingsChanged);
    EXPECT_FALSE(f.s().execute(Cmd::ResetSettings));
    EXPECT_EQ(f.messages.lastText(), window_text::kSaveBeforeReset);
    f.s().document().markSaved();
    EXPECT_FALSE(f.s().execute(Cmd::ResetSettings)); // unanswered: the preselected Cancel
    // The refusal came earlier, so the last shown message is the question; Cancel being
    // preselected is what made the unanswered call return false.
    const MessageRequest &question = f.messages.shown.back();
    EXPECT_EQ(question.text, window_text::kAskReset);
    EXPECT_EQ(question.buttons, Btn::OkCancel);
    EXPECT_EQ(question.defaultButton, Def::Cancel);
    EXPECT_EQ(test::readBytes(f.ini()), ini);
    EXPECT_FALSE(f.ui.closed);
}

TEST(WindowCommands, ResetSettingsKeepsTheUserAndTheBookAndEndsTheRun)
{
    test::WindowFixture f;
    const std::string book = makeWesternBook(f);
    ComRecord &c = f.s().com();
    c.companyName = "山田商店";
    c.sectionCode = "12";
    c.sectionName = "総務";
    c.companyCode = "999";
    c.startGuideIdleSeconds = 33;
    c.setPrintTested('1');
    // The OK answers the reset question; after it the run ends and the done message is among those
    // shown.
    f.messages.queue(Res::Ok);
    EXPECT_TRUE(f.s().execute(Cmd::ResetSettings));
    EXPECT_TRUE(f.ui.closed);
    EXPECT_TRUE(f.shown(window_text::kResetDone));

    // readIni reads through a fresh settings reader, so these values are what the next start would
    // see, not what the session still holds in memory.
    const ComRecord written = f.readIni();
    EXPECT_EQ(written.companyName, "山田商店");
    EXPECT_EQ(written.sectionCode, "12");
    EXPECT_EQ(written.sectionName, "総務");
    EXPECT_EQ(written.cashBookPath, book);
    // Only the company name, the section code and name and the book path survive the reset; the
    // company code comes back empty, and the idle seconds, date style and print flag take their
    // plain values (15, Era, '0').
    EXPECT_EQ(written.companyCode, "") << "not kept";
    EXPECT_EQ(written.startGuideIdleSeconds, 15);
    EXPECT_EQ(written.dateStyle(), DateStyle::Era);
    EXPECT_EQ(written.printTested(), '0');
    // The book was saved to its own file in era form.
    f.open(book);
    // 2019.05.01 in era form is 01.05.01; the code column keeps the Western date as 20190501.
    EXPECT_EQ(f.s().book().at(1, col::Date), "01.05.01");
    EXPECT_EQ(f.s().book().at(1, col::WesternDate), "20190501");
}

TEST(WindowCommands, ResetSettingsWhenTheFileCannotBeDeleted)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    // A folder with content in the file's place cannot be removed.
    fs::remove(f.ini());
    fs::create_directories(f.ini() + "/x");
    f.messages.queue(Res::Ok);
    // With the settings path a non-empty folder, the reset gets its OK but the delete fails: the
    // message starts with the path, the command returns false and the run goes on.
    EXPECT_FALSE(f.s().execute(Cmd::ResetSettings));
    EXPECT_EQ(f.messages.lastText(), f.ini() + window_text::kResetDeleteFailed);
    EXPECT_FALSE(f.ui.closed);
    // Each command asks its own question, so a second OK is queued for the initialisation.
    f.messages.queue(Res::Ok);
    EXPECT_FALSE(f.s().execute(Cmd::InitSystemFiles));
    EXPECT_EQ(f.messages.lastText(), f.ini() + window_text::kInitDeleteFailed);
    EXPECT_FALSE(f.ui.closed);
}

TEST(WindowCommands, InitSystemFilesDeletesTheSettingsAndWritesNothingAfter)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    f.s().document().markModified(ModifiedReason::SettingsChanged);
    // The same order as the reset: unsaved changes first refuse with the init message, then an
    // unanswered question falls to Cancel and the file stays.
    EXPECT_FALSE(f.s().execute(Cmd::InitSystemFiles));
    EXPECT_EQ(f.messages.lastText(), window_text::kSaveBeforeInit);
    f.s().document().markSaved();
    EXPECT_FALSE(f.s().execute(Cmd::InitSystemFiles));
    EXPECT_EQ(f.messages.shown.back().text, window_text::kAskInit);
    EXPECT_EQ(f.messages.shown.back().defaultButton, Def::Cancel);
    EXPECT_TRUE(fs::exists(f.ini()));

    // A book of the sibling edition would otherwise bring the settings back on the way out.
    test::changeFile(f.s().document(), [&](BookFileIdentity &file) { file.sibling = true; });
    f.messages.queue(Res::Ok);
    EXPECT_TRUE(f.s().execute(Cmd::InitSystemFiles));
    const auto &shown = f.messages.shown;
    // The done message is looked for among all shown messages rather than only the last one.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const MessageRequest &m) { return m.text == window_text::kInitDone; }));
    EXPECT_TRUE(f.ui.closed);
    EXPECT_FALSE(fs::exists(f.ini()));
    // Closing after the initialisation must not write the settings back; the file is checked again
    // after queryClose.
    EXPECT_TRUE(queryClose(f.s()));
    EXPECT_FALSE(fs::exists(f.ini()));
}

TEST(WindowCommands, ResetCellWidthsFitsEveryShownColumnToItsContent)
{
    for (int ppi : {96, 144}) {
        test::WindowFixture f;
        ASSERT_TRUE(f.openSample());
        // The margin added to each fitted width depends on the pixels per inch: 13 at 96, 20 at
        // 144.
        f.s().start.pixelsPerInch = ppi;
        // Each character measures 8 pixels, so every width below is a character count times 8 plus
        // the margin.
        const FixedAdvanceMeasurer font(8);
        ledgerGridAccess(f.s()).font = &font;
        f.s().document().markSaved();
        const ComRecord before = f.s().com();

        // A Cancel answer leaves both the widths and the saved state as they were.
        f.messages.queue(Res::Cancel);
        EXPECT_FALSE(f.s().execute(Cmd::ResetCellWidths));
        EXPECT_EQ(f.s().com().dateWidth, before.dateWidth);
        EXPECT_FALSE(f.s().document().isModified());

        EXPECT_TRUE(f.s().execute(Cmd::ResetCellWidths)); // OK is preselected
        EXPECT_EQ(f.messages.shown.back().text, window_text::kCellWidthsReset);
        const int margin = ppi >= 144 ? 20 : 13;
        const ComRecord &c = f.s().com();
        const Book &b = f.s().document().typingRows();
        // The era date is 8 characters: 8 × 8 + 13 = 77 at 96 ppi, 8 × 8 + 20 = 84 at 144.
        EXPECT_EQ(c.dateWidth, 8 * 8 + margin) << ppi; // "01.05.01"
        EXPECT_EQ(c.markWidth, widestContent(b, col::Mark, font) + margin) << ppi;
        EXPECT_EQ(c.incomeWidth, widestContent(b, col::Income, font) + margin) << ppi;
        // The description column takes 20 pixels at both densities, not the ppi margin.
        EXPECT_EQ(c.descriptionWidth, widestContent(b, col::Description, font) + 20) << ppi;
        // Hidden columns keep their widths.
        EXPECT_EQ(c.priceWidth, before.priceWidth);
        EXPECT_EQ(c.formSubCodeWidth, before.formSubCodeWidth);
        EXPECT_TRUE(f.s().document().isModified());
    }
}

TEST(WindowCommands, WidestContentAndWidening)
{
    Book b;
    b.setRowCount(4);
    b.set(1, col::Description, "　ab　");       // full-width blanks at the ends are trimmed
    b.set(2, col::Description, "a　b");         // inside they count as two blanks
    b.set(3, col::Description, "abcdefghijkl"); // the total row counts too
    b.set(0, col::Description, "titles are not content");
    const FixedAdvanceMeasurer font(8);
    // The total row's 12 characters are the widest: 12 × 8 = 96, while the title row 0 is not
    // measured.
    EXPECT_EQ(widestContent(b, col::Description, font), 12 * 8);
    b.set(3, col::Description, {});
    // With row 3 empty, row 1 trims to "ab" (2 characters) and row 2 counts as "a", two blanks,
    // "b" (4 characters), so 4 × 8 = 32 wins.
    EXPECT_EQ(widestContent(b, col::Description, font), 4 * 8);
    EXPECT_EQ(widestContent(b, col::Memo, font), 0);
    // Narrower columns get the content + one digit width (rounded); wider ones stay.
    EXPECT_EQ(widenedToContent(30, 40, 75000), 48);
    EXPECT_EQ(widenedToContent(30, 40, 74999), 47);
    EXPECT_EQ(widenedToContent(50, 40, 75000), 50);
}

TEST(WindowCommands, ALargerFontWidensDatesAmountsAndTheCodeTitleNeverOtherColumns)
{
    // Widths made for a small font; the font grows (advance 8 to 12 pixels a character).
    Book b;
    b.setRowCount(3);
    b.set(0, col::Date, "  年月日");
    b.set(0, col::SubjectCode, " Kｺｰﾄﾞ");
    b.set(0, col::Description, "摘要");
    b.set(1, col::Date, "2023.04.01");
    b.set(1, col::Balance, "118,160");
    b.set(2, col::Date, "2023.04.07");
    b.set(2, col::SubjectCode, "401");
    b.set(2, col::Description, "a long description that is cut");
    LedgerWidths small{};
    // -1 marks a hidden column, as the mark toggle below shows; the six shown columns all start at
    // 40.
    small.fill(-1);
    for (int k : {col::Date, col::SubjectCode, col::Description, col::Income, col::Expense, col::Balance})
        small[static_cast<std::size_t>(k)] = 40;
    const FixedAdvanceMeasurer font(12);
    const LedgerWidths w = uncutColumnsWidened(b, small, font);
    const int digit = 12; // one average digit more
    // "2023.04.01" is 10 characters: 10 × 12 + 12 = 132, from the data rows, not the shorter
    // title.
    EXPECT_EQ(w[col::Date], 10 * 12 + digit) << "the whole date";
    // The trimmed title " Kｺｰﾄﾞ" is 5 half-width characters, longer than the data "401": 5 × 12 +
    // 12 = 72.
    EXPECT_EQ(w[col::SubjectCode], 5 * 12 + digit) << "the title 'Kｺｰﾄﾞ' (half-width kana)";
    // "118,160" is 7 characters: 7 × 12 + 12 = 96.
    EXPECT_EQ(w[col::Balance], 7 * 12 + digit);
    EXPECT_EQ(w[col::Income], 40) << "nothing to show";
    EXPECT_EQ(w[col::Description], 40) << "text columns keep the user's width";
    // Wide enough already: unchanged.
    EXPECT_EQ(uncutColumnsWidened(b, w, font), w);
}

TEST(WindowCommands, WidthsGoBackIntoTheirFields)
{
    ComRecord c;
    c.setUseMemoColumn('1');
    c.paperName = "A4";
    LedgerWidths w = ledgerColumnWidths(c);
    w[col::Memo] = 77;
    w[col::Balance] = 101;
    // One memo width goes into both memoWidth and formSubCodeWidth, while the hidden column 5's
    // field is left alone.
    storeLedgerWidths(c, w);
    EXPECT_EQ(c.memoWidth, 77);
    EXPECT_EQ(c.formSubCodeWidth, 77);
    EXPECT_EQ(c.balanceWidth, 101);
    EXPECT_EQ(c.sectionColumnWidth, ComRecord{}.sectionColumnWidth) << "hidden column 5 keeps its field";
    // A dragged numeric column narrower than its content is widened.
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    const FixedAdvanceMeasurer font(8);
    ledgerGridAccess(f.s()).font = &font;
    // A numeric column dragged to 10 pixels is put back to its widest content plus one 8-pixel
    // digit.
    columnWidthDragged(f.s(), col::Income, 10);
    EXPECT_EQ(f.s().com().incomeWidth, widestContent(f.s().book(), col::Income, font) + 8);
    columnWidthDragged(f.s(), col::Description, 10); // text columns take the width
    EXPECT_EQ(f.s().com().descriptionWidth, 10);
}

TEST(WindowCommands, RowHeightFromTheFontUnlessSet)
{
    ComRecord c;
    c.fontName = "ＭＳ ゴシック";
    // For this font the height is the 16-pixel font plus 5 pixels scaled by ppi/96: 16 + 5 = 21 at
    // 96, 16 + 6 = 22 at 120.
    EXPECT_EQ(ledgerRowHeight(c, 16, 96), 21);
    EXPECT_EQ(ledgerRowHeight(c, 16, 120), 22); // trunc(5 × 120 / 96) = 6
    c.fontName = "メイリオ";
    EXPECT_EQ(ledgerRowHeight(c, 16, 144), 19);
    // A set row height overrides whatever the font would give.
    c.rowHeightPixels = 30;
    EXPECT_EQ(ledgerRowHeight(c, 16, 144), 30);
}

TEST(WindowCommands, MarkAndWesternCodeColumnsToggle)
{
    test::WindowFixture f;
    ComRecord &c = f.s().com();
    ASSERT_EQ(c.hideMarkColumn(), '0');
    EXPECT_TRUE(f.s().isChecked(Cmd::ShowMark));
    // Hiding the mark column shows a message and makes its width -1; showing it again is silent
    // and gives 60.
    EXPECT_TRUE(f.s().execute(Cmd::ShowMark));
    EXPECT_EQ(f.messages.lastText(), window_text::kHideMark);
    EXPECT_EQ(c.hideMarkColumn(), '1');
    EXPECT_FALSE(f.s().isChecked(Cmd::ShowMark));
    EXPECT_EQ(ledgerColumnWidths(c)[col::Mark], -1);
    f.messages.shown.clear();
    EXPECT_TRUE(f.s().execute(Cmd::ShowMark));
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(ledgerColumnWidths(c)[col::Mark], 60);

    EXPECT_TRUE(f.s().execute(Cmd::ShowWesternCode));
    EXPECT_EQ(f.messages.lastText(), window_text::kHideWesternCode);
    EXPECT_EQ(ledgerColumnWidths(c)[col::WesternDate], -1);
    // A stored width of 12 does not come back: showing the column again gives 90.
    c.westernDateWidth = 12;
    EXPECT_TRUE(f.s().execute(Cmd::ShowWesternCode));
    EXPECT_EQ(ledgerColumnWidths(c)[col::WesternDate], 90);
    EXPECT_TRUE(f.s().isChecked(Cmd::ShowWesternCode));
}

TEST(WindowCommands, HelpReadmeAndStartGuide)
{
    test::WindowFixture f;
    for (Cmd cmd : {Cmd::HelpContents, Cmd::UserSupport, Cmd::Uninstall, Cmd::MoveHelp})
        EXPECT_TRUE(f.s().execute(cmd));
    // The topics are recorded in the order the four commands ran.
    EXPECT_EQ(f.platform.helpTopics, (std::vector<int>{10006, 10003, 10107, 10124}));
    EXPECT_TRUE(f.s().execute(Cmd::StartGuide));
    EXPECT_EQ(f.ui.startGuideShown, 1);
    // The first run put Readme.txt into the data folder.
    EXPECT_TRUE(f.s().execute(Cmd::ShowReadme));
    EXPECT_EQ(f.platform.opened.back(), f.data + "/Readme.txt");
    fs::remove(f.data + "/Readme.txt");
    // Once the file is gone the command fails and names the missing path in 「」 brackets.
    EXPECT_FALSE(f.s().execute(Cmd::ShowReadme));
    EXPECT_EQ(f.messages.lastText(), "「" + f.data + "/Readme.txt」が見つかりません。");
}

TEST(WindowCommands, DownloadEndsTheRunWithoutSavingTheBook)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    const std::string book = test::readBytes(f.cash("令和１(年締用).csv"));
    f.s().document().typeCell(3, col::Description, "変更");
    f.s().document().markModified(ModifiedReason::SettingsChanged);
    // The book has typed changes and changed settings; a Cancel answer opens nothing and keeps the
    // window.
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(f.s().execute(Cmd::Download));
    EXPECT_EQ(f.messages.lastText(), window_text::kAskExitForDownload);
    EXPECT_TRUE(f.platform.opened.empty());
    EXPECT_FALSE(f.ui.closed);

    f.s().com().startGuideIdleSeconds = 44;
    EXPECT_TRUE(f.s().execute(Cmd::Download)); // OK is preselected
    // The download page is the only thing opened, and the run ends without the save question.
    EXPECT_EQ(f.platform.opened, (std::vector<std::string>{kDownloadUrl}));
    EXPECT_TRUE(f.ui.closed);
    for (const MessageRequest &m : f.messages.shown)
        EXPECT_NE(m.text, "内容が変更されています。保存しますか？");
    EXPECT_EQ(test::readBytes(f.cash("令和１(年締用).csv")), book);
    // The book file keeps its bytes while the settings are still written: the idle seconds set
    // just before are read back.
    EXPECT_EQ(f.readIni().startGuideIdleSeconds, 44);
}

// 新規作成 starts the fiscal year after the shown book's, closed as the shown book is, with
// its final balance; the title names the new year.
TEST(WindowCommands, NewBookStartsTheNextFiscalYear)
{
    struct Case {
        const char *sample;
        const char *date;
        const char *code;
        const char *label;
        const char *mark;
        const char *title;
    } cases[] = {
        {"令和１(年締用).csv", "02.05.01", "20200501", "前年度繰越", "NKR", "令和2年度"},
        {"令和１(月締用).csv", "02.05.01", "20200501", "前月繰越", "TKR", "令和2年度"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sample);
        test::WindowFixture f;
        ASSERT_TRUE(f.open(f.cash(c.sample)));
        const Book &shown = f.s().document().typingRows();
        // The new book's row 1 takes the shown book's final balance, read from its total row
        // before the command replaces the rows.
        const std::string balance(shown.at(shown.maxl(), col::Balance));
        f.messages.queue(Res::No); // do not save the sample
        ASSERT_TRUE(f.s().execute(Cmd::FileNew));
        const Book &b = f.s().document().typingRows();
        EXPECT_EQ(b.at(1, col::Date), c.date);
        EXPECT_EQ(b.at(1, col::WesternDate), c.code);
        EXPECT_EQ(b.at(1, col::Description), c.label);
        EXPECT_EQ(b.at(1, col::Mark), c.mark);
        EXPECT_EQ(b.at(1, col::Balance), balance);
        EXPECT_EQ(bookTitleText(f.s()), c.title + f.s().bookName());
    }
}

TEST(WindowCommands, TitleLabelAndGridStyle)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    Session &s = f.s();
    const std::string name = s.bookName();
    // The book's fiscal year (from May 2019), whatever the year box shows.
    s.document().yearBox = "03";
    EXPECT_EQ(bookTitleText(s), "令和元年度" + name);
    s.com().setDateStyle(DateStyle::Western);
    s.document().yearBox = "2021";
    EXPECT_EQ(bookTitleText(s), "2019年度" + name);
    // Without a date in row 1 the year box names the year.
    const std::string row1Date(s.book().at(1, col::Date));
    // Only once row 1's date is cleared does the year box's 2021 name the year.
    s.document().typeCell(1, col::Date, "");
    EXPECT_EQ(bookTitleText(s), "2021年度" + name);
    s.document().typeCell(1, col::Date, row1Date);
    // With the title print flag set to '1' the year prefix goes and only the book name stays.
    s.com().setTitlePrint('1');
    EXPECT_EQ(bookTitleText(s), name);
    // A deposit book names its file, lower-cased, without ".csv".
    test::setDeposit(s.document(), true);
    s.com().depositBookPath = "/x/BankBox/Mizu普通.CSV";
    EXPECT_EQ(bookTitleText(s), "預金出納帳(mizu普通)");
    titleLabelClicked(s);
    EXPECT_EQ(f.messages.lastText(), window_text::kTitleLabelClick);

    s.document().markSaved();
    // Choosing a grid style stores it as a digit and marks the document modified again after
    // markSaved.
    gridStyleChosen(s, 0);
    EXPECT_EQ(s.com().gridStyle(), '0');
    EXPECT_TRUE(s.document().isModified());
}
