// The accounting-package export: the 21 fixed-width fields of each line (widths in CP932
// bytes, cuts counted, amounts never cut), which rows become lines, and the command's
// question, messages and file, in the window and through the batch tool.
#include "app/session/commandtable.h"
#include "deposit/export.h"
#include "io/encoding.h"
#include "io/textfile.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

using namespace vz;
namespace fs = std::filesystem;

namespace {

// Builds a row from the nine columns these tests fill, in parameter order; the export rows below
// are compared only through these columns.
BookRow row(const std::string &date, const std::string &code, const std::string &memo,
            const std::string &section, const std::string &description, const std::string &income,
            const std::string &expense, const std::string &mark, const std::string &western)
{
    BookRow r;
    r.set(col::Date, date);
    r.set(col::SubjectCode, code);
    r.set(col::Memo, memo);
    r.set(col::SectionCode, section);
    r.set(col::Description, description);
    r.set(col::Income, income);
    r.set(col::Expense, expense);
    r.set(col::Mark, mark);
    r.set(col::WesternDate, western);
    return r;
}

// An empty description is written as these forty spaces, while a non-empty one goes out unpadded,
// as the expected lines show.
const std::string kBlank40(40, ' ');

} // namespace

// Each case gives a value, a width in CP932 bytes, the shaped field and the cuts expected. Short
// values are right-aligned with spaces, but a lone "-" is returned as it is at any width. An
// overlong value keeps its leftmost bytes and counts one cut. For example, "a現金" at width 4: "a"
// takes one byte and "現" two, "金" would make five, so it is dropped and the three bytes are padded
// to " a現".
TEST(ExportField, WidthsCountCp932BytesAndCutsAreCounted)
{
    struct Case {
        const char *value;
        int width;
        const char *shaped;
        int cuts;
    };
    const Case cases[] = {
        {"", 4, "    ", 0},
        {"-", 4, "-", 0},
        {"-", 11, "-", 0},
        {"511", 4, " 511", 0},
        {"5000", 11, "       5000", 0},
        {"-1234.50", 11, "   -1234.50", 0},
        {"1234", 4, "1234", 0},
        {"123456", 4, "1234", 1},
        {"現金", 4, "現金", 0},
        {"現", 4, "  現", 0},
        {"現金預金", 4, "現金", 1},
        // A two-byte character that would cross the width is left out whole.
        {"a現金", 4, " a現", 1},
        // Half-width katakana are one byte each.
        {"ｱｲｳｴｵ", 4, "ｱｲｳｴ", 1},
    };
    // The count starts at zero for each case, so the value checked belongs to that case alone.
    for (const Case &c : cases) {
        int cuts = 0;
        EXPECT_EQ(shapeExportField(c.value, c.width, cuts), c.shaped) << c.value;
        EXPECT_EQ(cuts, c.cuts) << c.value;
    }
}

// The header row is index 0 and the carry row index 1. The exported rows are indexes 2 to 6. The
// undated row 7 and the total row 8 give no line.
TEST(ExportLines, FieldsOfEachKindOfLine)
{
    Book book;
    book.rows() = {
        row("年月日", "", "", "", "", "", "", "ﾏｰｸ", "西暦符号"),
        row("2023.04.01", "", "", "", "前年度繰越", "10000", "", "NKR", "20230401"),
        row("2023.04.30", "511", "", "", "お茶代", "", "5,000", " ", "20230430"),
        row("2023.05.01", "401", "12", "3", "会費,山田", "20,000", "", " ", "20230501"),
        row("2023.05.02", "", "", "", "", "", "", " ", "20230502"),
        row("2023.05.03", "402", "", "7", "両方", "300", "200", " ", "20230503"),
        row("2023.05.04", "", "", "", "", "", "-1.50", " ", ""),
        row("", "", "", "", "日付なし", "", "100", " ", ""),
        row("", "", "", "", "***** 合   計 *****", "30300", "5300", "NGK", ""),
    };
    // Judging by the expected lines, 111 and 22 are the book's own account and sub-account, 10 is
    // the section written when a row has none, and taxExclusive is switched on later.
    ExportCodes codes{"111", "22", "10", false};
    // The range is inclusive and counts book rows, so 1 to maxl() covers every row after the
    // header.
    ExportLines ex = makeExportLines(book, codes, 1, book.maxl());
    const std::vector<std::string> expected = {
        // An expense: the line's account on the debit side, the book's on the credit side.
        "*, ,230430,      ,  10, 511,    ,       5000,          , ,  , ,"
        "  10, 111,  22,       5000,          , ,  , ,お茶代",
        // An income: the other way round; the line's section on its own side; a comma in the
        // description is written as it is.
        "*, ,230501,      ,  10, 111,  22,      20000,          , ,  , ,"
        "   3, 401,  12,      20000,          , ,  , ,会費,山田",
        // No amount: the sections only, forty blanks for the empty description.
        "*, ,230502,      ,  10,    ,    ,           ,          , ,  , ,"
        "  10,    ,    ,           ,          , ,  , ," +
            kBlank40,
        // Both amounts: the income rule, with the line's section on both sides.
        "*, ,230503,      ,   7, 111,  22,        300,          , ,  , ,"
        "   7, 402,    ,        300,          , ,  , ,両方",
        // No western-date code: an empty date field.
        "*, ,,      ,  10,    ,    ,      -1.50,          , ,  , ,"
        "  10, 111,  22,      -1.50,          , ,  , ," +
            kBlank40,
    };
    EXPECT_EQ(ex.lines, expected);
    // rows holds the book row of each line, in the same order as lines.
    EXPECT_EQ(ex.rows, (std::vector<int>{2, 3, 4, 5, 6}));
    // Only row 5 has both an income and an expense; it is exported by the income rule and also
    // listed here.
    EXPECT_EQ(ex.bothSidesRows, std::vector<int>{5});
    EXPECT_EQ(ex.cuts, 0);
    // Zero means no amount was too long for its field.
    EXPECT_EQ(ex.overlongAmountRow, 0);

    // With taxExclusive set, the one-byte field after each side's pair of amount fields holds "1"
    // instead of a blank.
    codes.taxExclusive = true;
    ex = makeExportLines(book, codes, 2, 2);
    ASSERT_EQ(ex.lines.size(), 1u);
    EXPECT_EQ(ex.lines[0],
              "*, ,230430,      ,  10, 511,    ,       5000,          ,1,  , ,  10, 111,  22,       5000,"
              "          ,1,  , ,お茶代");
}

// Rows 1 to 14 each carry one mark, also written into the description so a failure names it. Only
// " ", "" and a bare "X" (rows 12 to 14) are exported.
TEST(ExportLines, WhichRowsBecomeLines)
{
    // Every carry, subtotal and total marker is left out, also the "X" forms of sorted data.
    Book book;
    book.rows() = {row("年月日", "", "", "", "", "", "", "ﾏｰｸ", "")};
    const char *marks[] = {"NKR", "TKR", "HKR", "NKRX", "TKRX", "HKRX", "SK",
                           "KSK", "TGK", "TRK", "NGK",  " ",    "",     "X"};
    for (const char *m : marks)
        book.rows().push_back(row("2023.04.01", "", "", "", m, "", "1", m, "20230401"));
    const ExportLines ex = makeExportLines(book, ExportCodes{}, 1, book.maxl());
    EXPECT_EQ(ex.rows, (std::vector<int>{12, 13, 14}));
    // A range takes only its rows.
    EXPECT_EQ(makeExportLines(book, ExportCodes{}, 13, 13).rows, std::vector<int>{13});
}

// Row 1 makes three cuts: "123456" to "1234", "補助科目" to "補助" in the four-byte sub-account field,
// and the book code "11111" to "1111". The ten-byte description fits its forty bytes.
TEST(ExportLines, CodesAreCutAndCountedAmountsStopTheExport)
{
    Book book;
    book.rows() = {
        row("年月日", "", "", "", "", "", "", "ﾏｰｸ", ""),
        row("2023.04.01", "123456", "補助科目", "", "長いコード", "", "100", " ", "20230401"),
        row("2023.04.02", "", "", "", "", "", "123,456,789,012", " ", "20230402"),
        row("2023.04.03", "", "", "", "", "12,345,678,901", "", " ", "20230403"),
    };
    ExportCodes codes{"11111", "", "", false};
    // Only row 1 is in this range, so the overlong amount in row 2 does not stop it.
    ExportLines ex = makeExportLines(book, codes, 1, 1);
    ASSERT_EQ(ex.lines.size(), 1u);
    EXPECT_EQ(ex.lines[0],
              "*, ,230401,      ,    ,1234,補助,        100,          , ,  , ,    ,1111,    ,        100,"
              "          , ,  , ,長いコード");
    EXPECT_EQ(ex.cuts, 3);
    EXPECT_EQ(ex.overlongAmountRow, 0);
    // Eleven digits fit, twelve do not.
    EXPECT_EQ(makeExportLines(book, codes, 1, book.maxl()).overlongAmountRow, 2);
    EXPECT_EQ(makeExportLines(book, codes, 3, 3).overlongAmountRow, 0);
}

namespace {

// A cash book in the Western style: a carry row, an expense, an income with an over-long
// code, a line without amounts, an undated line, the total row.
const char *kBook =
    "0,年月日,ｺｰﾄﾞ,科目,補助,部門,ｺｰﾄﾞ,摘要,単価,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\n"
    "1,2023.04.01,,,,,,前年度繰越,,,10000,,10000,NKR,20230401,\n"
    "2,2023.04.30,511,会議費,,,,お茶代,,,,5000,5000, ,20230430,\n"
    "3,2023.05.01,123456,会費,,,,会費,,,20000,,25000, ,20230501,\n"
    "4,2023.05.02,,,,,,,,,,,25000, ,20230502,\n"
    "5,,,,,,,,,,,,, ,,\n"
    "2.46,,96,,,,,***** 合   計 *****,,,30000,5000,25000,NGK,,\n";

// The line for kBook's expense row. Its section fields stay blank, and 111 is the book side's
// account in the window's settings.
const std::string kLine2 =
    "*, ,230430,      ,    , 511,    ,       5000,          , ,  , ,    , 111,    ,       5000,"
    "          , ,  , ,お茶代";
// The income row's code "123456" is cut to "1234". It is the only cut in kBook, which is why the
// exports that include row 3 show kCut1.
const std::string kLine3 =
    "*, ,230501,      ,    , 111,    ,      20000,          , ,  , ,    ,1234,    ,      20000,"
    "          , ,  , ,会費";
const std::string kLine4 =
    "*, ,230502,      ,    ,    ,    ,           ,          , ,  , ,    ,    ,    ,           ,"
    "          , ,  , ," +
    std::string(40, ' ');

// Each case gets a fresh window with kBook written in CP932 and opened. The output file first
// holds "old", so a test can tell whether the command wrote it.
struct ExportFixture : test::WindowFixture {
    std::string book = cash("export.csv");
    std::string out = dir.file("out.txt");
    ExportFixture()
    {
        test::writeBytes(book, test::cp932(kBook));
        EXPECT_TRUE(open(book));
        test::writeBytes(out, "old");
    }
    // The text of each message shown so far, in the order it was shown.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const MessageRequest &m : messages.shown)
            t.push_back(m.text);
        return t;
    }
    // Ends every line, the last one too, with CR LF and encodes the whole text in CP932, which is
    // the byte form the command is expected to write.
    std::string cp932Lines(const std::vector<std::string> &lines) const
    {
        std::string text;
        for (const std::string &l : lines)
            text += l + "\r\n";
        return test::cp932(text);
    }
};

// The warning for exactly one cut field, which is row 3's code in kBook.
const std::string kCut1 = "文字数オーバーのため、1箇所で文字カットされました。";

} // namespace

TEST(ExportCommand, WritesTheLinesAndReports)
{
    struct Case {
        const char *what;
        int top, bottom;                // the selection's rows
        std::vector<std::string> lines; // the file written; empty: "old" stays
        std::vector<std::string> texts; // the messages
    };
    // Shown when the selection is rows 3 to 3. A one-row selection exports every line, while a
    // range of rows is named in the question.
    const std::string all = export_text::kAskAll;
    const std::vector<Case> cases = {
        {"one cell selected: every line", 3, 3, {kLine2, kLine3, kLine4}, {all, kCut1, export_text::kDone}},
        {"rows 2 to 3",
         2,
         3,
         {kLine2, kLine3},
         {"2から 3行目まで勘定奉行汎用データとして保存します。", kCut1, export_text::kDone}},
        {"rows 4 to 6",
         4,
         6,
         {kLine4},
         {"4から 6行目まで勘定奉行汎用データとして保存します。", export_text::kDone}},
        // Only an undated row and the total row: no line, and no file is written.
        {"nothing to export",
         5,
         6,
         {},
         {"5から 6行目まで勘定奉行汎用データとして保存します。", export_text::kFailed}},
    };
    for (const Case &c : cases) {
        ExportFixture f;
        // The selection covers rows top to bottom across columns 1 to 14.
        f.s().ledgerKeys().selection = LedgerSelection{c.top, 1, c.bottom, 14};
        f.ui.nextFile = f.out;
        // The command reports success only for the cases that wrote a file.
        EXPECT_EQ(f.s().execute(Cmd::ExportData), !c.lines.empty()) << c.what;
        EXPECT_EQ(f.texts(), c.texts) << c.what;
        EXPECT_EQ(test::readBytes(f.out), c.lines.empty() ? "old" : f.cp932Lines(c.lines)) << c.what;
        // The save dialog proposes the book's name with ".txt", and its filter is labelled with
        // the book name.
        EXPECT_EQ(f.ui.lastFileDialog.defaultSuffix, "txt");
        EXPECT_EQ(f.ui.lastFileDialog.fileName, "export.txt");
        EXPECT_EQ(f.ui.lastFileDialog.filter, f.s().bookName() + " (*.txt);;すべてのﾌｧｲﾙ (*)");
    }
}

// Rows 2 to 13 each have 100 in both amounts. The message lists the first ten rows, separated by
// ", ", and ends with a count of the other two after a CR.
TEST(ExportCommand, RowsWithBothAmountsAreNamedInOneMessage)
{
    // Twelve lines with income and expense: one message, the first ten rows and how many more.
    std::string text =
        "0,年月日,ｺｰﾄﾞ,科目,補助,部門,ｺｰﾄﾞ,摘要,単価,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\n"
        "1,2023.04.01,,,,,,前年度繰越,,,10000,,10000,NKR,20230401,\n";
    for (int r = 2; r <= 13; ++r)
        text += std::to_string(r) + ",2023.04.10,511,会議費,,,,お茶代,,,100,100,10000, ,20230410,\n";
    text += "2.46,,96,,,,,***** 合   計 *****,,,11200,1200,10000,NGK,,\n";
    ExportFixture f;
    test::writeBytes(f.book, test::cp932(text));
    ASSERT_TRUE(f.open(f.book));
    // Messages shown while the book was opened are dropped, so only the export's messages are
    // compared.
    f.messages.shown.clear();
    f.s().ledgerKeys().selection = LedgerSelection{3, 3, 3, 3};
    f.ui.nextFile = f.out;
    EXPECT_TRUE(f.s().execute(Cmd::ExportData));
    EXPECT_EQ(f.texts(), (std::vector<std::string>{export_text::kAskAll,
                                                   export_text::kBothSidesBefore +
                                                       std::string("2, 3, 4, 5, 6, 7, 8, 9, 10, 11") +
                                                       export_text::kBothSidesAfter + "\r（ほか 2 件）",
                                                   export_text::kDone}));
}

// Each case makes the command fail, and dialogs counts the save dialogs it shows. The date code
// and amount checks stop before the dialog; the encoding and target checks come after it.
TEST(ExportCommand, RefusalsWriteNothing)
{
    const std::string ask = export_text::kAskAll;
    using Texts = std::vector<std::string>;
    struct Case {
        const char *what;
        std::function<void(ExportFixture &)> arrange;
        std::function<Texts(ExportFixture &)> texts;
        int dialogs;
    };
    const std::vector<Case> cases = {
        {"cancel at the question", [](ExportFixture &f) { f.messages.queue(Res::Cancel); },
         [&](ExportFixture &) { return Texts{ask}; }, 0},
        {"cancel in the dialog", [](ExportFixture &f) { f.ui.nextFile.reset(); },
         [&](ExportFixture &) { return Texts{ask}; }, 1},
        // An amount is never cut: the export stops before the dialog.
        // A western-date code that is no date names itself, not the row's description.
        {"a garbage date code",
         [](ExportFixture &f) {
             // A date code in full-width digits is not taken as a date. The description is emptied
             // so the message can only quote the code.
             f.s().document().typeCell(3, col::WesternDate, "２０２３０５０１");
             f.s().document().typeCell(3, col::Description, "");
         },
         [&](ExportFixture &) {
             return Texts{ask, std::string("3") + export_text::kBadDateCodeMiddle + "２０２３０５０１" +
                                   export_text::kBadDateCodeAfter};
         },
         0},
        {"an amount of twelve characters",
         [](ExportFixture &f) { f.s().document().typeCell(3, col::Income, "123456789012"); },
         [&](ExportFixture &) {
             return Texts{ask, std::string("3") + export_text::kAmountTooLong};
         },
         0},
        {"a character without a CP932 form",
         [](ExportFixture &f) { f.s().document().typeCell(2, col::Description, "お茶代\U0001F375"); },
         [&](ExportFixture &) {
             return Texts{ask, std::string("2") + export_text::kUnencodableBefore + "摘要" +
                                   export_text::kUnencodableAfter};
         },
         1},
        {"a folder that does not exist", [](ExportFixture &f) { f.out = f.dir.file("missing/out.txt"); },
         [&](ExportFixture &f) {
             return Texts{ask, export_text::kWriteFailedBefore + f.out + export_text::kWriteFailedAfter};
         },
         1},
        // A book's file is never replaced by the data: the shown one, another, or its backup.
        {"the shown book's file", [](ExportFixture &f) { f.out = f.book; },
         [&](ExportFixture &f) {
             return Texts{ask, export_text::kWriteFailedBefore + f.out + export_text::kBookTargetAfter};
         },
         1},
        {"another book's file",
         [](ExportFixture &f) {
             f.out = f.cash("other.CSV");
             test::writeBytes(f.out, "a book");
         },
         [&](ExportFixture &f) {
             return Texts{ask, export_text::kWriteFailedBefore + f.out + export_text::kBookTargetAfter};
         },
         1},
        {"a book's backup", [](ExportFixture &f) { f.out = f.cash("export.cs~"); },
         [&](ExportFixture &f) {
             return Texts{ask, export_text::kWriteFailedBefore + f.out + export_text::kBookTargetAfter};
         },
         1},
    };
    // The dialog returns the output path. A case that moves the output gets the dialog pointed at
    // the new path, and the backup case first needs a file holding the book's own bytes.
    for (const Case &c : cases) {
        ExportFixture f;
        const std::string old = f.out;
        f.ui.nextFile = f.out;
        c.arrange(f);
        if (f.out != old)
            f.ui.nextFile = f.out;
        if (f.out == f.cash("export.cs~"))
            test::writeBytes(f.out, test::readBytes(f.book));
        // A snapshot of the chosen target, so the test can check that a refused write left it as
        // it was.
        const std::string targetBefore = fs::exists(f.out) ? test::readBytes(f.out) : std::string();
        const int dialogsBefore = f.ui.fileDialogsShown;
        EXPECT_FALSE(f.s().execute(Cmd::ExportData)) << c.what;
        EXPECT_EQ(f.texts(), c.texts(f)) << c.what;
        EXPECT_EQ(f.ui.fileDialogsShown - dialogsBefore, c.dialogs) << c.what;
        // The fixture's "old" file and the absent "missing" folder must both be untouched,
        // whichever target was chosen.
        EXPECT_EQ(test::readBytes(old), "old") << c.what;
        EXPECT_FALSE(fs::exists(f.dir.file("missing"))) << c.what;
        if (f.out != old && fs::exists(f.out)) {
            EXPECT_EQ(test::readBytes(f.out), targetBefore) << c.what;
        }
    }
}

// Changing the current account name must not change the codes. The first line, for the interest
// row, still shows account 131 and sub-account 01 on the debit side with the amount 12.
TEST(ExportCommand, DepositBookTakesTheShownAccountsCodes)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.open(f.bank("ＡＢＣ銀行普通.csv"), true));
    // The account box may show another account: the codes are those of the book's own account.
    f.s().com().currentAccountName = "東京下町銀行";
    const std::string out = f.dir.file("bank.txt");
    f.ui.nextFile = out;
    ASSERT_TRUE(f.s().execute(Cmd::ExportData));
    const DecodedLines lines = decodeCp932Lines(test::readBytes(out));
    ASSERT_FALSE(lines.lines.empty());
    // Row 2 is the interest paid in: the account's deposit code and its own code on the debit side.
    const std::string &first = lines.lines[0];
    EXPECT_EQ(first.substr(0, 44), "*, ,190525,      ,    , 131,  01,         12") << first;
}

TEST(ExportCli, PrintsTheWindowsMessages)
{
    // The test is skipped when the tool's binary is not there.
    if (!fs::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    test::TempDir dir;
    const std::string data = dir.file("data");
    const std::string book = dir.file("export.csv");
    const std::string out = dir.file("out.txt");
    test::writeBytes(book, test::cp932(kBook));
    // Exporting reads the data folder's settings; it never makes the folder.
    ASSERT_EQ(test::runCommand(std::string("'") + VZ_CLI_PATH + "' --data-folder '" + data + "' init").status,
              0);
    struct Case {
        std::string args;
        int status;
        std::string output; // what the tool prints
        std::string file;   // the file written; empty: none
    };
    // "--rows 2-3" writes two lines and exits 0. "--rows 5-6" finds nothing to export and exits 1
    // without a file. "--rows 3", which lacks the dash, is a usage error with exit 2.
    const std::vector<Case> cases = {
        {"'" + book + "' '" + out + "' --rows 2-3", 0,
         "確認: 2から 3行目まで勘定奉行汎用データとして保存します。\n警告: " + kCut1 +
             "\n情報: " + export_text::kDone + "\n",
         test::cp932(kLine2 + "\r\n" + kLine3 + "\r\n")},
        {"'" + book + "' '" + out + "' --rows 5-6", 1,
         "確認: 5から 6行目まで勘定奉行汎用データとして保存します。\n警告: " +
             std::string(export_text::kFailed) + "\n",
         ""},
        {"'" + book + "' '" + out + "' --rows 3", 2,
         "usage: daxilo-cli [--data-folder DIR] export BOOK OUT [--format NAME] [--combined] [--rows "
         "FROM-TO]\n"
         "       daxilo-cli export --list-formats\n",
         ""},
    };
    for (const Case &c : cases) {
        // The output file is removed before each case, so its presence shows that this case wrote
        // it.
        fs::remove(out);
        const std::string command =
            std::string("'") + VZ_CLI_PATH + "' --data-folder '" + data + "' export " + c.args + " 2>&1";
        FILE *pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 4096> buf{};
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
            output.append(buf.data(), n);
        const int status = pclose(pipe);
        // Gives -1 when the tool did not exit normally, so a crash can never match an expected
        // status.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.args;
        // Only the tail of the output is compared, so any lines the tool prints before these
        // messages are allowed.
        ASSERT_GE(output.size(), c.output.size()) << output;
        EXPECT_EQ(output.substr(output.size() - c.output.size()), c.output) << c.args;
        EXPECT_EQ(fs::exists(out) ? test::readBytes(out) : std::string(), c.file) << c.args;
    }
}
