// The sorting, summary and replace commands through the session: views with their undo
// step, title label and save refusals, the dialogs' queued answers, the combined commands
// with deposit books, and the replace command's histories, undo and recalculation.
#include "app/analysis/analysiscommands.h"
#include "app/deposit/deposits.h"
#include "app/file/filetext.h"
#include "app/session/commandtable.h"
#include "app/session/session.h"
#include "app/session/windowcommands.h"
#include "documentsetup.h"
#include "ledger/editing.h"
#include "lists/booksorts.h"
#include "lists/listfile.h"
#include "lists/replace.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;

namespace {

// Title row of a cash book file; the deposit title below differs only in naming the amount columns
// 預入金額 and 払戻金額.
constexpr const char *kTitleLine =
    "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\r\n";
constexpr const char *kDepositTitleLine =
    "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,預入金額,払戻金額,差引残高,ﾏｰｸ,西暦符号,\r\n";

// A line of a book file: date (Western), K code, subject, description, income, expense, marker.
struct Line {
    // Each field is copied into its CSV cell as it stands, so an empty string leaves that cell
    // empty.
    const char *date, *kcode, *subject, *description, *income, *expense, *mark;
};

// Builds a book file: rows are numbered from 1, the Western date code is the date with its dots
// removed ("2024.04.05" becomes "20240405"), and the balance cells are left empty. Memo, B code, T
// code, price and quantity are always empty. The text ends with the NGK total row.
std::string bookText(const std::vector<Line> &lines, bool deposit = false)
{
    std::string text = deposit ? kDepositTitleLine : kTitleLine;
    int r = 1;
    for (const Line &l : lines) {
        std::string code = l.date;
        std::erase(code, '.');
        text += std::to_string(r++) + "," + l.date + "," + l.kcode + "," + l.subject + ",,,," +
                l.description + ",,," + l.income + "," + l.expense + ",," + l.mark + "," + code + ",\r\n";
    }
    // The total row names 現金出納帳 only in a cash book; in a deposit book that field stays empty.
    text +=
        std::string("2.46,,96,") + (deposit ? "" : "現金出納帳") + ",,,,***** 合   計 *****,,,,,,NGK,,\r\n";
    return text;
}

// A small Western annual book: a carry row without a code and coded lines.
const std::vector<Line> kClubBook = {
    {"2024.04.01", "", "", "前年度繰越", "10000", "", "NKR"},
    {"2024.04.05", "401", "会費", "4月分会費", "2000", "", " "},
    {"2024.04.10", "513", "会議費", "役員会お茶代", "", "300", " "},
    {"2024.05.05", "401", "会費", "5月分会費", "2000", "", " "},
    {"2024.05.10", "513", "会議費", "役員会お茶代", "", "500", " "},
    {"2024.05.20", "9", "雑費", "切手", "", "100", " "},
    {"2024.05.21", "10", "交通費", "電車代", "", "200", " "},
};

// The club's subject and description lists: the summaries take their rows in list order.
const std::vector<ListRow> kClubSubjects = {
    {"", "9", "雑費", "1", ""},       {"", "10", "交通費", "1", ""},  {"", "401", "会費", "1", ""},
    {"", "402", "受取利息", "1", ""}, {"", "513", "会議費", "1", ""},
};
// Each description row names its subject in the fourth field, for example 切手 under 雑費.
const std::vector<ListRow> kClubDescriptions = {
    {"", "01", "4月分会費", "会費", ""}, {"", "02", "役員会お茶代", "会議費", ""},
    {"", "03", "5月分会費", "会費", ""}, {"", "04", "切手", "雑費", ""},
    {"", "05", "電車代", "交通費", ""},
};

// The list files are written before any book is opened, so openBook can point the session at them.
struct Fixture : test::WindowFixture {
    Fixture() : WindowFixture(false)
    {
        writeListFile(subjects, kClubSubjects, ListNumbering::Plain);
        writeListFile(descriptions, kClubDescriptions, ListNumbering::Plain);
    }
    // The book, with the club's lists in use (a load takes its type's lists).
    void openBook(const std::vector<Line> &lines, const char *name = "club.csv")
    {
        // The lists are set only after the load, because a load takes the lists of its book type
        // and would replace paths set before it.
        test::writeBytes(cash(name), test::cp932(bookText(lines)));
        ASSERT_TRUE(open(cash(name)));
        s().com().subjectListPath = subjects;
        s().com().descriptionListPath = descriptions;
    }
    const std::string subjects = data + "/CashCode/club.kmd", descriptions = data + "/CashCode/club.tkd";
    const Book &book() { return s().book(); }
    BookDocument &ob() { return s().document(); }
    // The selection is set to the single cursor cell, so the commands that read a selected range
    // cover the whole book, or run from the cursor, instead of using a selection left over from
    // earlier.
    bool run(Cmd cmd)
    {
        s().ledgerKeys().selection =
            LedgerSelection{ob().currentRow(), ob().currentColumn(), ob().currentRow(), ob().currentColumn()};
        return s().execute(cmd);
    }
    // Joins column k of rows 1 to maxl with "|". Empty cells leave adjacent bars, so "10||401"
    // means a code, then an empty cell, then another code.
    std::string column(int k)
    {
        std::string out;
        for (int r = 1; r <= book().maxl(); ++r)
            out += (r > 1 ? "|" : "") + std::string(book().at(r, k));
        return out;
    }
    // Only the message texts, in the order they were shown, so a whole run's dialogue can be
    // compared at once.
    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (const MessageRequest &m : messages.shown)
            out.push_back(m.text);
        return out;
    }
};

} // namespace

TEST(SubjectSortCommand, MakesAViewThatUndoBringsBack)
{
    Fixture f;
    f.openBook(kClubBook);
    const std::vector<BookRow> before = f.book().rows();
    const std::string title = bookTitleText(f.s());
    ASSERT_TRUE(f.run(Cmd::SortBySubject));
    // The carry row and the subtotal after it stand before the first coded line: both go.
    EXPECT_EQ(f.column(col::SubjectCode), "10||401|401||513|513||9||");
    EXPECT_EQ(f.column(col::Description), "電車代|*** 小計 ***|4月分会費|5月分会費|*** 小計 "
                                          "***|役員会お茶代|役員会お茶代|*** 小計 ***|切手|*** "
                                          "小計 ***|***** 合   計 *****");
    // A subject sort view has no running balance on any row, including the subtotals and the
    // total.
    EXPECT_EQ(f.column(col::Balance), "||||||||||");
    // The dropped carry row goes to the clipboard rather than vanishing.
    EXPECT_NE(f.ui.clipboard.find("前年度繰越"), std::string::npos);
    EXPECT_EQ(f.ob().view(), BookView::SubjectSort);
    EXPECT_TRUE(f.s().isChecked(Cmd::SortBySubject));
    EXPECT_FALSE(f.s().isChecked(Cmd::SortUndo));
    EXPECT_TRUE(f.ob().showsSortedData);
    EXPECT_EQ(bookTitleText(f.s()), title);
    // Lines were dropped from the view: the book counts as changed, and the view is no book.
    EXPECT_TRUE(f.ob().isModified());
    // While a view is shown, no other sort, summary or table can be stacked on it.
    for (Cmd cmd : {Cmd::SortBySubject, Cmd::SortByDate, Cmd::SummaryBySubject, Cmd::AllSubjectTable})
        EXPECT_FALSE(f.s().isAvailable(cmd));
    // Overwriting is refused with a message, so the view never replaces the book's file.
    EXPECT_FALSE(f.s().saveBook(SaveSender::Overwrite));
    EXPECT_EQ(f.messages.lastText(), file_text::kSortedOverwrite);

    ASSERT_TRUE(f.run(Cmd::SortUndo));
    EXPECT_EQ(f.ob().view(), BookView::None);
    EXPECT_EQ(f.column(col::Description),
              "前年度繰越|4月分会費|役員会お茶代|5月分会費|役員会お茶代|切手|電車代|***** 合   計 *****");
    // Undo brings back the row exactly as it was, not a recalculated copy.
    EXPECT_EQ(f.book().rows()[1], before[1]);
    EXPECT_FALSE(f.ob().showsSortedData);
    EXPECT_TRUE(f.s().isChecked(Cmd::SortUndo));
    EXPECT_EQ(f.book().at(1, col::Mark), "NKR");
}

TEST(SubjectSortCommand, RowsWithoutACodeBeforeTheFirstCodedLine)
{
    struct Case {
        const char *name;
        std::vector<Line> lines;
        std::string codes;
        bool changed;
    } cases[] = {
        {"every line coded: nothing goes",
         {{"2024.04.01", "2", "b", "x", "100", "", " "}, {"2024.04.02", "1", "a", "y", "100", "", " "}},
         "1||2||",
         false},
        {"one line before the first coded line stays",
         {{"2024.04.01", "", "a", "carry", "100", "", " "}, {"2024.04.02", "1", "a", "y", "100", "", " "}},
         "|1||",
         false},
        {"no line coded: nothing goes and the total row stays last",
         {{"2024.04.02", "", "", "y", "100", "", " "}, {"2024.04.01", "", "", "x", "100", "", " "}},
         "||",
         false},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.openBook(c.lines);
        ASSERT_TRUE(f.run(Cmd::SortBySubject)) << c.name;
        EXPECT_EQ(f.column(col::SubjectCode), c.codes) << c.name;
        // Whatever is sorted, the NGK total row remains the last row.
        EXPECT_EQ(trimmedMarker(f.book().marker(f.book().maxl())), "NGK") << c.name;
        EXPECT_EQ(f.ob().isModified(), c.changed) << c.name;
    }
}

TEST(SubjectSortCommand, UnsavedChangesAreOfferedFirst)
{
    Fixture f;
    f.openBook(kClubBook);
    // A reason to save must exist before the command will offer a save.
    f.ob().markModified(ModifiedReason::SettingsChanged);
    // Yes to the save question, then a cancelled save dialog: the command stops before making any
    // view or undo step.
    f.messages.queue(Res::Yes);
    f.ui.nextFile = std::nullopt; // the save dialog is cancelled: nothing happens
    EXPECT_FALSE(f.run(Cmd::SortBySubject));
    EXPECT_EQ(f.ob().view(), BookView::None);
    EXPECT_FALSE(f.s().document().history().canUndo());
    // No to the save question lets the sort go ahead without saving.
    f.messages.queue(Res::No);
    EXPECT_TRUE(f.run(Cmd::SortBySubject));
    EXPECT_EQ(f.messages.shown.front().text, file_text::kAskSave);
}

namespace {

// A deposit book of the sample account 東京下町銀行 with coded lines.
void writeDepositBook(Fixture &f, const std::string &account)
{
    // The carry row has no code, so only the 402 and 401 lines can join subject views and tables.
    test::writeBytes(f.bank(account + ".csv"),
                     test::cp932(bookText({{"2024.04.01", "", "", "前年度繰越", "50000", "", "NKR"},
                                           {"2024.04.25", "402", "受取利息", "利息", "12", "", " "},
                                           {"2024.05.07", "401", "会費", "会費振込", "6000", "", " "}},
                                          true)));
}

} // namespace

TEST(CombinedCommands, AppendTheChosenDepositBooks)
{
    Fixture f;
    f.openBook(kClubBook);
    writeDepositBook(f, "東京下町銀行");
    // Index 1 of the account list is the deposit book just written, and the file selection answers
    // below refer to that index.
    const std::vector<std::string> names = accountNames(f.s());
    ASSERT_GE(names.size(), 2u);
    ASSERT_EQ(names[1], "東京下町銀行");
    // The linked commands read the deposit book without changing the balance stored for its
    // account.
    const std::string balance = f.s().settings().accounts[1].balance;

    // Picks account 1; false keeps the cash book's lines as well, while true further down uses the
    // deposit books alone.
    f.ui.fileSelections.push_back(FileSelectionAnswer{{1}, false});
    ASSERT_TRUE(f.run(Cmd::SortLinkedBySubject));
    EXPECT_EQ(f.column(col::Description), "電車代|*** 小計 ***|4月分会費|5月分会費|会費振込|*** 小計 "
                                          "***|利息|*** 小計 ***|役員会お茶代|役員会お茶代|"
                                          "*** 小計 ***|切手|*** 小計 ***|***** 合   計 *****");
    EXPECT_EQ(f.ob().view(), BookView::SubjectSort);
    EXPECT_EQ(f.s().settings().accounts[1].balance, balance);
    ASSERT_TRUE(f.run(Cmd::SortUndo));
    // After the undo the book is back to its seven lines plus the total row.
    EXPECT_EQ(f.book().maxl(), 8);

    // Deposit books only (the undo left the book changed: its save is declined).
    f.ui.fileSelections.push_back(FileSelectionAnswer{{1}, true});
    // The undo left the book counted as changed, so the command first asks about saving; No
    // declines the save.
    f.messages.queue(Res::No);
    ASSERT_TRUE(f.run(Cmd::SortLinkedBySubject));
    EXPECT_EQ(f.column(col::Description), "会費振込|*** 小計 ***|利息|*** 小計 ***|***** 合   計 *****");
    ASSERT_TRUE(f.run(Cmd::SortUndo));

    // The subject table of both books.
    f.ui.fileSelections.push_back(FileSelectionAnswer{{1}, false});
    ASSERT_TRUE(f.run(Cmd::LinkedSubjectTable));
    // 受取利息 appears only because the deposit book has a line under it; subjects follow the list
    // order, and the last row is the total.
    EXPECT_EQ(f.column(col::Subject), "雑費|交通費|会費|受取利息|会議費|");
    // 会費 is 2,000 + 2,000 + 6,000 = 10,000 and 受取利息 is 12, so the total is 10,012. The deposit
    // carry of 50,000 does not count.
    EXPECT_EQ(f.column(col::Income), "||10,000|12||10,012");
    EXPECT_EQ(bookTitleText(f.s()), "2024年度現金出納帳（科目集計表）");
    EXPECT_TRUE(f.s().isChecked(Cmd::AllSubjectTable));
}

TEST(CombinedCommands, AMissingOrBrokenDepositBookEndsTheCommandWithNothingChanged)
{
    struct Case {
        const char *name;
        std::string bytes; // "" : no file
        std::string message;
    } cases[] = {
        {"missing", "",
         std::string(file_text::kFileMissingBefore) + "東京下町銀行.csv" + file_text::kFileMissingAfter},
        {"partly read", test::cp932(kDepositTitleLine) + "1,2024.04.01,,,,,,x,,,abc,,,NKR,20240401,\r\n",
         file_text::kReadError},
    };
    for (const Case &c : cases) {
        for (Cmd cmd : {Cmd::SortLinkedBySubject, Cmd::LinkedSubjectTable}) {
            Fixture f;
            f.openBook(kClubBook);
            std::filesystem::remove(f.bank("東京下町銀行.csv"));
            // An empty bytes field leaves the file removed; otherwise a file is written whose
            // amount cell "abc" cannot be read.
            if (!c.bytes.empty())
                test::writeBytes(f.bank("東京下町銀行.csv"), c.bytes);
            const std::vector<BookRow> before = f.book().rows();
            // Both accounts are chosen. The other account's book is valid, so the failure comes
            // only from 東京下町銀行.
            f.ui.fileSelections.push_back(FileSelectionAnswer{{0, 1}, false});
            writeDepositBook(f, "ＡＢＣ銀行普通");
            // A failure must leave the rows, the view state and the undo history exactly as they
            // were.
            EXPECT_FALSE(f.run(cmd)) << c.name;
            EXPECT_EQ(f.messages.lastText(), c.message) << c.name;
            EXPECT_EQ(f.book().rows(), before) << c.name;
            EXPECT_EQ(f.ob().view(), BookView::None) << c.name;
            EXPECT_FALSE(f.ob().history().canUndo()) << c.name;
        }
    }
}

TEST(CombinedCommands, OnlyOnTheCashBookAndCancelLeavesEverything)
{
    Fixture f;
    f.openBook(kClubBook);
    // With no answer queued the file selection dialog is cancelled: no message is shown and no
    // view is made.
    EXPECT_FALSE(f.run(Cmd::SortLinkedBySubject)); // no answer queued: the dialog is cancelled
    EXPECT_EQ(f.ui.lastDialogCaption, "ファイル選択ダイアログ");
    EXPECT_TRUE(f.messages.shown.empty());
    // SortUndo is checked whenever no view is shown.
    EXPECT_TRUE(f.s().isChecked(Cmd::SortUndo));
    // In a deposit book the linked commands refuse with a message that they work only on a cash
    // book.
    test::setDeposit(f.ob(), true);
    EXPECT_FALSE(f.run(Cmd::LinkedSubjectTable));
    EXPECT_EQ(f.messages.lastText(), sort_text::kCashBookOnly);
}

TEST(DateSortCommand, QuestionsRangeAndAnOrdinaryBook)
{
    const std::vector<Line> lines = {
        {"2024.04.01", "", "", "前年度繰越", "10000", "", "NKR"},
        {"2024.04.20", "", "", "a", "", "100", " "},
        {"2024.04.10", "", "", "b", "", "100", " "},
        {"2024.04.30", "", "", "c", "", "100", " "},
        {"2024.04.05", "", "", "d", "", "100", " "},
    };
    {
        Fixture f;
        f.openBook(lines);
        // With the cursor on the total row, the date sort is refused.
        f.ob().setCursor(f.book().maxl(), f.ob().currentColumn());
        EXPECT_FALSE(f.run(Cmd::SortByDate));
        EXPECT_EQ(f.messages.lastText(), sort_text::kDateSortOnTotalRow);
        f.ob().setCursor(2, f.ob().currentColumn());
        // Cancel at the from-cursor question leaves the rows in their order.
        f.messages.queue(Res::Cancel);
        EXPECT_FALSE(f.run(Cmd::SortByDate));
        EXPECT_EQ(f.messages.lastText(), sort_text::kDateSortFromCursor);
        EXPECT_EQ(f.column(col::Description), "前年度繰越|a|b|c|d|***** 合   計 *****");
        ASSERT_TRUE(f.run(Cmd::SortByDate));
        // The carry row stays first, and the other rows follow their dates: d (04.05), b (04.10),
        // a (04.20), c (04.30).
        EXPECT_EQ(f.column(col::Description), "前年度繰越|d|b|a|c|***** 合   計 *****");
        // Balances are recalculated after the sort: 10,000 less 100 per line, down to 9,600, which
        // the total row repeats.
        EXPECT_EQ(f.column(col::Balance), "10,000|9,900|9,800|9,700|9,600|9,600");
        // An ordinary book: saved over its file, sortable again, undone by 元に戻す of 編集.
        EXPECT_EQ(f.ob().view(), BookView::None);
        EXPECT_FALSE(f.ob().showsSortedData);
        EXPECT_TRUE(f.ob().isModified());
        EXPECT_TRUE(f.s().isAvailable(Cmd::SortBySubject));
        ASSERT_TRUE(f.s().execute(Cmd::EditUndo));
        EXPECT_EQ(f.column(col::Description), "前年度繰越|a|b|c|d|***** 合   計 *****");
    }
    {
        Fixture f;
        f.openBook(lines);
        // A selection of rows 3 to 4 limits the sort to those rows and is announced. b (04.10) and
        // c (04.30) are already in order, so nothing moves.
        f.s().ledgerKeys().selection = LedgerSelection{3, 1, 4, 14};
        f.ob().setCursor(3, f.ob().currentColumn());
        ASSERT_TRUE(f.s().execute(Cmd::SortByDate));
        EXPECT_EQ(f.messages.shown.back().text, "3～4行目まで並べ替えます。");
        EXPECT_EQ(f.column(col::Description), "前年度繰越|a|b|c|d|***** 合   計 *****");
        // Selecting rows 2 to 5 sorts every line and leaves the carry row first.
        f.s().ledgerKeys().selection = LedgerSelection{2, 1, 5, 14};
        ASSERT_TRUE(f.s().execute(Cmd::SortByDate));
        EXPECT_EQ(f.column(col::Description), "前年度繰越|d|b|a|c|***** 合   計 *****");
    }
    {
        // Row 1 neither a carry row nor an ordinary line after the sort.
        Fixture f;
        // After the sort the SK line dated 04.01 comes first, and that row is neither a carry row
        // nor an ordinary line, so the command warns.
        f.openBook({{"2024.04.03", "", "", "y", "100", "", " "}, {"2024.04.01", "", "", "x", "", "", "SK"}});
        f.ob().setCursor(1, f.ob().currentColumn());
        ASSERT_TRUE(f.run(Cmd::SortByDate));
        EXPECT_EQ(f.messages.lastText(), sort_text::kBadFirstRowCode);
    }
}

TEST(SummaryCommands, FiltersWithTheirDialogsMessagesAndTitles)
{
    Fixture f;
    f.openBook(kClubBook);
    const std::string title = bookTitleText(f.s());
    const std::vector<BookRow> before = f.book().rows();

    // Nothing chosen: nothing happens.
    EXPECT_FALSE(f.run(Cmd::SummaryBySubject));
    EXPECT_EQ(f.ui.lastDialogCaption, "科目別集計");
    // The choice lists the subjects: 雑費, 交通費, 会費, 会議費 (by code).
    f.ui.choices.push_back(2);
    ASSERT_TRUE(f.run(Cmd::SummaryBySubject));
    EXPECT_EQ(f.column(col::Description), "4月分会費|5月分会費|***** 合   計 *****");
    EXPECT_EQ(f.column(col::Balance), "||");
    EXPECT_EQ(bookTitleText(f.s()), title + "（科目別集計表）");
    EXPECT_TRUE(f.s().isChecked(Cmd::SummaryBySubject));
    EXPECT_FALSE(f.s().isChecked(Cmd::SummaryUndo));
    EXPECT_FALSE(f.s().saveBook(SaveSender::Overwrite));
    EXPECT_EQ(f.messages.lastText(), file_text::kSummaryOverwrite);
    // A summary view, unlike the subject sort, leaves the book unchanged because no line is
    // dropped from it.
    EXPECT_FALSE(f.ob().isModified());
    ASSERT_TRUE(f.run(Cmd::SummaryUndo));
    EXPECT_EQ(f.book().rows(), before);
    EXPECT_EQ(bookTitleText(f.s()), title);

    // Descriptions containing the chosen one (first use order: 前年度繰越 is a carry row).
    f.ui.choices.push_back(1);
    ASSERT_TRUE(f.run(Cmd::SummaryByDescription));
    EXPECT_EQ(f.column(col::Description), "役員会お茶代|役員会お茶代|***** 合   計 *****");
    EXPECT_EQ(bookTitleText(f.s()), title + "（摘要別集計表）");
    ASSERT_TRUE(f.run(Cmd::SummaryUndo));

    // The date range: a check's message keeps the dialog open for the next answer.
    f.messages.shown.clear();
    // The four-character start date is rejected with one message, and the dialog then takes the
    // second answer.
    f.ui.dateRanges.push_back(DateRangeAnswer{"2405", "240531"});
    f.ui.dateRanges.push_back(DateRangeAnswer{"240501", "240520"});
    ASSERT_TRUE(f.run(Cmd::SummaryByDate));
    EXPECT_EQ(f.texts(), std::vector<std::string>{"開始年月日の文字数が不足しています（６文字入力）"});
    EXPECT_EQ(f.column(col::Description), "5月分会費|役員会お茶代|切手|***** 合   計 *****");
    // The range 05.01 to 05.20 includes 切手 on 05.20 but not 電車代 on 05.21. Balances: +2,000 gives
    // 2,000, -500 gives 1,500, -100 gives 1,400.
    EXPECT_EQ(f.column(col::Balance), "2,000|1,500|1,400|1,400");
    EXPECT_EQ(bookTitleText(f.s()), title + "（年月日別集計表）");
    ASSERT_TRUE(f.run(Cmd::SummaryUndo));
    f.messages.shown.clear();
    f.ui.dateRanges.push_back(DateRangeAnswer{"250101", "251231"});
    EXPECT_FALSE(f.run(Cmd::SummaryByDate));
    EXPECT_EQ(f.messages.lastText(), summary_text::kNoDateInRange);
    EXPECT_EQ(f.book().rows(), before);
    // A range with no lines leaves no view, so SummaryUndo stays checked.
    EXPECT_TRUE(f.s().isChecked(Cmd::SummaryUndo));

    // The search text starts as the current line's description.
    f.ob().setCursor(3, f.ob().currentColumn());
    f.ui.searches.push_back(ScriptedSearch{"お茶", std::nullopt, std::nullopt});
    ASSERT_TRUE(f.run(Cmd::SummaryBySearch));
    EXPECT_EQ(f.ui.lastDialogCaption, "摘要検索");
    EXPECT_EQ(f.column(col::LineNo), "1|2|");
    // The balances run from nothing: the first line's old running balance is not taken again.
    EXPECT_EQ(f.column(col::Balance), "|-800|-800");
    EXPECT_EQ(bookTitleText(f.s()), title + "（摘要検索集計表）");
    ASSERT_TRUE(f.run(Cmd::SummaryUndo));
    f.ui.searches.push_back(ScriptedSearch{"新聞", std::nullopt, std::nullopt});
    EXPECT_FALSE(f.run(Cmd::SummaryBySearch));
    EXPECT_EQ(f.messages.lastText(), "見つかりませんでした。");
    // An empty search text ends the command with no message and no change.
    f.ui.searches.push_back(ScriptedSearch{"", std::nullopt, std::nullopt});
    f.messages.shown.clear();
    EXPECT_FALSE(f.run(Cmd::SummaryBySearch));
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.book().rows(), before);
}

TEST(SummaryCommands, BalanceColumnByViewAndSetting)
{
    struct Case {
        const char *name;
        Cmd cmd;
        // Each setting is a character, '0' for off and '1' for on.
        char summaryBalance, subjectSummaryBalance, summaryCarry;
        std::string balances;
    } cases[] = {
        {"by subject, balance off", Cmd::SummaryBySubject, '0', '0', '0', "||"},
        {"by subject, balance on", Cmd::SummaryBySubject, '0', '1', '0', "2,000|4,000|4,000"},
        {"table, balance off", Cmd::AllSubjectTable, '0', '0', '0', "||||"},
        {"table, balance on", Cmd::AllSubjectTable, '1', '0', '0', "|-300|3,700|2,900|2,900"},
        {"table, carry kept", Cmd::AllSubjectTable, '0', '0', '1', "10,000|||||12,900"},
        {"table, carry kept, balance on", Cmd::AllSubjectTable, '1', '0', '1',
         "10,000|9,900|9,700|13,700|12,900|12,900"},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.openBook(kClubBook);
        f.s().com().setSummaryBalance(c.summaryBalance);
        f.s().com().setSubjectSummaryBalance(c.subjectSummaryBalance);
        f.s().com().setSummaryCarry(c.summaryCarry);
        f.ui.choices.push_back(2);
        ASSERT_TRUE(f.run(c.cmd)) << c.name;
        EXPECT_EQ(f.column(col::Balance), c.balances) << c.name;
    }
}

TEST(SummaryCommands, SubjectTableRowsDateTitleAndRange)
{
    Fixture f;
    f.openBook(kClubBook);
    f.s().com().setSummaryCarry('0');
    f.s().com().setTitlePrint('0');
    ASSERT_TRUE(f.run(Cmd::AllSubjectTable));
    // Only subjects with lines in the book appear, so 受取利息 is missing here, unlike in the linked
    // table.
    EXPECT_EQ(f.column(col::Subject), "雑費|交通費|会費|会議費|");
    EXPECT_EQ(f.column(col::Date), "2024.05.31|2024.05.31|2024.05.31|2024.05.31|");
    EXPECT_EQ(f.column(col::WesternDate), "20240531|20240531|20240531|20240531|");
    // 会費 has 2,000 + 2,000 of income; expenses are 雑費 100, 交通費 200 and 会議費 300 + 500 = 800, which
    // total 1,100.
    EXPECT_EQ(f.column(col::Income), "||4,000||4,000");
    EXPECT_EQ(f.column(col::Expense), "100|200||800|1,100");
    EXPECT_EQ(bookTitleText(f.s()), "2024年度現金出納帳（科目集計表）");
    ASSERT_TRUE(f.run(Cmd::SummaryUndo));
    EXPECT_EQ(bookTitleText(f.s()), "2024年度現金出納帳");
    EXPECT_FALSE(f.s().isChecked(Cmd::AllSubjectTable));

    // More than two selected rows are the range.
    f.s().ledgerKeys().selection = LedgerSelection{2, 1, 4, 14};
    ASSERT_TRUE(f.s().execute(Cmd::AllSubjectTable));
    EXPECT_EQ(f.column(col::Subject), "会費|会議費|");
    EXPECT_EQ(f.column(col::Date), "2024.05.31|2024.05.31|");
    ASSERT_TRUE(f.run(Cmd::SummaryUndo));

    // A deposit book's table is titled with the deposit book's name.
    test::setDeposit(f.ob(), true);
    ASSERT_TRUE(f.run(Cmd::AllSubjectTable));
    EXPECT_EQ(bookTitleText(f.s()), "2024年度預金出納帳（科目集計表）");
}

TEST(ViewRules, BookSwitchingAndPostingWaitForUndo)
{
    Fixture f;
    f.openBook(kClubBook);
    // A command with no enabled predicate counts as allowed.
    const auto rule = [&](Cmd cmd) {
        const CommandRow *row = findCommand(cmd);
        return !row->enabled || row->enabled(f.s());
    };
    const Cmd cashCommands[] = {Cmd::ShowDeposit, Cmd::DepositIn, Cmd::DepositOut, Cmd::DepositLine};
    for (Cmd cmd : cashCommands)
        EXPECT_TRUE(rule(cmd));
    EXPECT_FALSE(refusedInAnalysisView(f.s()));
    ASSERT_TRUE(f.run(Cmd::SortBySubject));
    for (Cmd cmd : cashCommands)
        EXPECT_FALSE(rule(cmd));
    EXPECT_TRUE(refusedInAnalysisView(f.s()));
    // The check itself shows a message saying a view is on screen.
    EXPECT_EQ(f.messages.lastText(), deposit_text::kViewShown);
    test::setDeposit(f.ob(), true);
    EXPECT_FALSE(rule(Cmd::ShowCash));
    EXPECT_FALSE(rule(Cmd::RenewDeposit));
}

TEST(ReplaceCommands, HistoriesFoundCellsUndoAndRecalculation)
{
    Fixture f;
    f.openBook(kClubBook);
    // The cursor starts on row 1, so both お茶代 lines are searched.
    f.ob().setCursor(1, f.ob().currentColumn());
    // Yes to the first hit, No to the second.
    f.ui.searches.push_back(ScriptedSearch{"お茶", "茶菓", true});
    f.messages.queue(Res::Yes);
    f.messages.queue(Res::No);
    ASSERT_TRUE(f.run(Cmd::ReplaceDescription));
    EXPECT_EQ(f.ui.lastDialogCaption, "摘要の検索・置換");
    // The run ends by saying how many cells it replaced.
    EXPECT_EQ(f.texts(), (std::vector<std::string>{replace_text::kAskReplace, replace_text::kAskReplace,
                                                   "1件置換しました。"}));
    // Each hit is reported as a (row, column) cell, with column 7 being the description; (0, 0)
    // closes the run.
    EXPECT_EQ(f.ui.foundCells, (std::vector<std::pair<int, int>>{{3, 7}, {5, 7}, {0, 0}}));
    EXPECT_EQ(f.column(col::Description),
              "前年度繰越|4月分会費|役員会茶菓代|5月分会費|役員会お茶代|切手|電車代|***** 合   計 *****");
    EXPECT_TRUE(f.ob().isModified());
    // The search and replace texts are written to their history files as CP932 lines ending in
    // CRLF.
    EXPECT_EQ(test::readBytes(f.data + "/TSerch.dat"), test::cp932("お茶\r\n"));
    EXPECT_EQ(test::readBytes(f.data + "/TReplace.dat"), test::cp932("茶菓\r\n"));
    // One undo step.
    ASSERT_TRUE(f.s().execute(Cmd::EditUndo));
    EXPECT_EQ(f.book().at(3, col::Description), "役員会お茶代");
    EXPECT_FALSE(f.ob().history().canUndo());

    // From the cursor row: rows above it are left alone; the dialog starts with the history.
    f.messages.shown.clear();
    f.ui.foundCells.clear();
    f.ob().setCursor(4, f.ob().currentColumn());
    // No replace text is given, so the dialog takes 茶菓 from the history. Starting from cursor row
    // 4, row 3 is left alone.
    f.ui.searches.push_back(ScriptedSearch{"お茶", std::nullopt, false});
    f.messages.queue(Res::Yes);
    ASSERT_TRUE(f.run(Cmd::ReplaceDescription));
    EXPECT_EQ(f.book().at(3, col::Description), "役員会お茶代");
    EXPECT_EQ(f.book().at(5, col::Description), "役員会茶菓代");

    // Nothing found: the message, nothing changed, no step.
    f.messages.shown.clear();
    // Marking the book saved first lets the check below show that a run with no hits changes
    // nothing.
    f.ob().markSaved();
    f.ui.searches.push_back(ScriptedSearch{"新聞", std::nullopt, true});
    EXPECT_FALSE(f.run(Cmd::ReplaceSubject));
    EXPECT_EQ(f.texts(), std::vector<std::string>{"見つかりませんでした。"});
    EXPECT_FALSE(f.ob().isModified());

    // An amount replaced in every column: the balances and totals follow.
    f.ui.searches.push_back(ScriptedSearch{"2,000", "3,000", true});
    // All replaces every remaining hit without asking again.
    f.messages.queue(Res::All);
    ASSERT_TRUE(f.run(Cmd::ReplaceAll));
    // Two 2,000 incomes become 3,000, so income is 10,000 + 3,000 + 3,000 = 16,000, and the
    // balance is 16,000 - 1,100 = 14,900.
    EXPECT_EQ(f.book().at(f.book().maxl(), col::Income), "16,000");
    EXPECT_EQ(f.book().at(f.book().maxl(), col::Balance), "14,900");
    EXPECT_EQ(f.ui.foundCells.back(), std::make_pair(0, 0));
    EXPECT_EQ(f.messages.lastText(), "3件置換しました。");
}

TEST(ReplaceCommands, OnlyTextSelectedInASearchedTextColumnBecomesTheSearchText)
{
    struct Case {
        ReplaceMode mode;
        int column;
        bool taken;
    } cases[] = {
        {ReplaceMode::Description, col::Description, true},
        {ReplaceMode::Description, col::Date, false},
        {ReplaceMode::Subject, col::Subject, true},
        {ReplaceMode::Subject, col::Description, false},
        {ReplaceMode::All, col::Memo, true},
        {ReplaceMode::All, col::Date, false},
        {ReplaceMode::All, col::Income, false},
        {ReplaceMode::All, col::WesternDate, false},
    };
    for (const Case &c : cases) {
        // Only the dialog model is tested here; no book or session is involved.
        ReplaceDialogModel model;
        model.mode = c.mode;
        model.cursorColumn = c.column;
        EXPECT_EQ(model.takesSelectedText(), c.taken) << static_cast<int>(c.mode) << " " << c.column;
    }
}

// A view saved under a new name is that file; undoing the view gives the book its own file
// back, so the next 上書き保存 writes the book, never the view's copy (every kind of view).
TEST(ViewsSavedUnderANewName, UndoGivesTheBookItsOwnFileBack)
{
    struct Case {
        const char *name;
        Cmd make, undo;
        // Queues whatever answer the view-making command's dialog needs before the command runs.
        std::function<void(Fixture &)> answer;
    };
    const std::vector<Case> cases = {
        {"subject sort", Cmd::SortBySubject, Cmd::SortUndo, [](Fixture &) {}},
        {"summary by subject", Cmd::SummaryBySubject, Cmd::SummaryUndo,
         [](Fixture &f) { f.ui.choices.push_back(2); }},
        {"summary by description", Cmd::SummaryByDescription, Cmd::SummaryUndo,
         [](Fixture &f) { f.ui.choices.push_back(1); }},
        {"summary by date", Cmd::SummaryByDate, Cmd::SummaryUndo,
         [](Fixture &f) {
             f.ui.dateRanges.push_back(DateRangeAnswer{"240501", "240531"});
         }},
        {"summary by search text", Cmd::SummaryBySearch, Cmd::SummaryUndo,
         [](Fixture &f) {
             f.ui.searches.push_back(ScriptedSearch{"会費", std::nullopt, std::nullopt});
         }},
        {"all-subject table", Cmd::AllSubjectTable, Cmd::SummaryUndo, [](Fixture &) {}},
        {"undone by 元に戻す", Cmd::SortBySubject, Cmd::EditUndo, [](Fixture &) {}},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.openBook(kClubBook);
        const std::string book = f.cash("club.csv"), copy = f.cash("view.csv");
        c.answer(f);
        ASSERT_TRUE(f.run(c.make)) << c.name;
        ASSERT_NE(f.ob().view(), BookView::None) << c.name;
        // The save-as dialog returns the copy's path, and after saving, the document's file is
        // that copy.
        f.ui.nextFile = copy;
        ASSERT_TRUE(f.s().saveBook(SaveSender::SaveAs)) << c.name;
        ASSERT_EQ(f.ob().file().path, copy) << c.name;
        // The copy's bytes are kept, to show later that saving the book does not write to the
        // copy.
        const std::string viewBytes = test::readBytes(copy);

        ASSERT_TRUE(f.run(c.undo)) << c.name;
        EXPECT_EQ(f.ob().view(), BookView::None) << c.name;
        // Undoing the view points the document, and the cash book path in the settings, back at
        // the book's own file.
        EXPECT_EQ(f.ob().file().path, book) << c.name;
        EXPECT_EQ(f.s().com().cashBookPath, book) << c.name;
        // A new line, then 上書き保存: the book's own file takes it, the copy stays the view.
        f.ob().typeCell(2, col::Memo, "追記");
        // A reason to save is set so the overwrite really writes the file.
        f.ob().markModified(ModifiedReason::SettingsChanged);
        // Ok answers the message shown during the overwrite.
        f.messages.queue(Res::Ok);
        ASSERT_TRUE(f.s().saveBook(SaveSender::Overwrite)) << c.name;
        EXPECT_NE(test::readBytes(book).find(test::cp932("追記")), std::string::npos) << c.name;
        // The copy still holds the view exactly as it was saved.
        EXPECT_EQ(test::readBytes(copy), viewBytes) << c.name;
    }
}
