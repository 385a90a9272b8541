// The editing, carry-forward and period-total commands through the session, with scripted
// answers and the default user interface's clipboard.
#include "app/edit/editcommands.h"
#include "app/file/filetext.h"
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "documentsetup.h"
#include "ledger/carry.h"
#include "ledger/editing.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;
namespace fs = std::filesystem;

namespace {

constexpr const char *kTitleLine =
    "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\r\n";

// A first run on a temporary data folder.
struct Fixture : test::WindowFixture {
    Fixture() : WindowFixture(false), session(s()) {}
    Session &session;

    // A Western monthly book: the carry row, lines "line2".."lineN" dated 2020.04.02 on with
    // 100 of expense each, `empty` empty lines, the total row.
    void openWesternBook(int lines, int empty = 0, const char *name = "w.csv")
    {
        std::string text = kTitleLine;
        text += "1,2020.04.01,,,,,,前月繰越,,,10000,,10000,TKR,20200401,\r\n";
        int r = 2;
        for (; r <= lines; ++r) {
            const std::string day = (r < 10 ? "0" : "") + std::to_string(r);
            text += std::to_string(r) + ",2020.04." + day + ",,,,,,line" + std::to_string(r) +
                    ",,,,100,, ,202004" + day + ",\r\n";
        }
        for (int i = 0; i < empty; ++i, ++r)
            text += std::to_string(r) + ",,,,,,,,,,,,, ,,\r\n";
        text += "2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,\r\n";
        test::writeBytes(cash(name), test::cp932(text));
        ASSERT_TRUE(open(cash(name)));
    }
    const Book &book() { return session.book(); }
    BookDocument &ob() { return session.document(); }
    void select(int top, int left, int bottom, int right, int current)
    {
        session.ledgerKeys().selection = LedgerSelection{top, left, bottom, right};
        ob().setCursor(current, ob().currentColumn());
        ob().setCursor(ob().currentRow(), left);
    }
    void selectLines(int top, int bottom) { select(top, 1, bottom, 14, top); }
    std::vector<BookRow> rows() { return book().rows(); }
};

} // namespace

TEST(EditCommands, NewBookOffersToSaveAndDropsTheHistory)
{
    Fixture f;
    f.openWesternBook(5);
    f.ob().typeCell(3, col::Description, "typed");
    f.ob().markModified(ModifiedReason::SettingsChanged);
    ASSERT_TRUE(f.session.execute(Cmd::InsertLine));
    ASSERT_TRUE(f.ob().history().canUndo());
    ASSERT_TRUE(f.session.execute(Cmd::FileNew)); // the question is answered No by default
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text, file_text::kAskSave);
    EXPECT_EQ(f.messages.shown[0].defaultButton, Def::No);
    EXPECT_TRUE(f.ob().isNew());
    EXPECT_FALSE(f.ob().history().canUndo());
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditUndo));
    EXPECT_FALSE(f.session.isAvailable(Cmd::StartScreen));
    EXPECT_EQ(f.book().maxl(), 15);
    EXPECT_EQ(f.book().at(1, col::Mark), mark::TKR);

    // A deposit book is created with its account instead.
    test::setDeposit(f.ob(), true);
    f.messages.shown.clear();
    EXPECT_FALSE(f.session.execute(Cmd::FileNew));
    EXPECT_EQ(f.messages.lastText(), edit_text::kDepositNewBook);
    EXPECT_EQ(f.book().maxl(), 15);
}

TEST(EditCommands, InsertAndAddLines)
{
    Fixture f;
    f.openWesternBook(6);
    const auto before = f.rows();
    f.select(4, 7, 4, 7, 4);
    // No recalculation needed.
    ASSERT_TRUE(f.session.execute(Cmd::InsertLine));
    EXPECT_EQ(f.book().maxl(), 8);
    EXPECT_EQ(f.book().at(4, col::Description), "");
    EXPECT_EQ(f.book().at(5, col::Description), "line4");
    EXPECT_EQ(f.book().at(7, col::LineNo), "7");
    EXPECT_EQ(f.book().at(8, col::LineNo), ""); // the total row has no number
    EXPECT_TRUE(f.ob().isModified());
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), before);
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditUndo));

    // Again (the pop-up menu runs the same command), and 行の追加: a step each.
    ASSERT_TRUE(f.session.execute(Cmd::InsertLine));
    EXPECT_EQ(f.book().maxl(), 8);
    ASSERT_TRUE(f.session.execute(Cmd::AddLine));
    EXPECT_EQ(f.book().maxl(), 9);
    EXPECT_EQ(f.book().at(8, col::Description), "");
    EXPECT_EQ(f.book().at(9, col::Mark), mark::NGK);
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.book().maxl(), 8);
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), before);
}

TEST(EditCommands, NewLinesAtTheRowLimitChangeNothing)
{
    Fixture f;
    f.openWesternBook(3);
    Book &b = f.ob().typingRows();
    const int total = b.maxl();
    b.setRowCount(kMaxBookRow + 1);
    b.copyRow(total, kMaxBookRow);
    b.clearRow(total);
    f.select(2, 1, 2, 14, 2);
    const auto before = f.rows();
    for (Cmd cmd : {Cmd::InsertLine, Cmd::AddLine, Cmd::InsertSubtotal, Cmd::EditPaste, Cmd::CarryMonth}) {
        f.messages.shown.clear();
        f.ui.clipboard = "x\r\n";
        EXPECT_FALSE(f.session.execute(cmd));
        EXPECT_EQ(f.messages.lastText(), book_text::kRowLimit);
        EXPECT_EQ(f.rows(), before);
        EXPECT_FALSE(f.ob().history().canUndo());
    }
    f.ob().linesPerPage = 30;
    EXPECT_FALSE(f.session.execute(Cmd::NextMonthPage));
    EXPECT_EQ(f.messages.lastText(), book_text::kRowLimit);
    EXPECT_EQ(f.rows(), before);
}

TEST(EditCommands, DeleteRemovesTheCurrentLineAndCopiesTheSelection)
{
    Fixture f;
    f.openWesternBook(8);
    const auto before = f.rows();
    const std::string balanceOf6(f.book().at(6, col::Balance));
    // Rows 4 and 5 selected in two columns, cursor in row 5.
    f.select(4, 7, 5, 11, 5);
    ASSERT_TRUE(f.session.execute(Cmd::DeleteLine));
    EXPECT_EQ(f.ui.clipboard, "line4\t\t\t\t100\r\nline5\t\t\t\t100\r\n");
    EXPECT_TRUE(f.ob().wholeLinesCopied);
    EXPECT_EQ(f.book().maxl(), 8);
    EXPECT_EQ(f.book().at(4, col::Description), "line4");
    EXPECT_EQ(f.book().at(5, col::Description), "line6");
    EXPECT_EQ(f.book().at(5, col::LineNo), "5");
    // Recalculated: one expense less above line 6.
    EXPECT_NE(f.book().at(5, col::Balance), balanceOf6);
    EXPECT_EQ(f.book().at(5, col::Balance), "9,600");
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), before);

    // The carry row 1 stays, also when only the selection reaches it.
    for (int current : {1, 3}) {
        f.messages.shown.clear();
        f.select(1, 1, 3, 14, current);
        EXPECT_FALSE(f.session.execute(Cmd::DeleteLine));
        EXPECT_EQ(f.messages.lastText(), edit_text::kCarryRowDelete);
        EXPECT_EQ(f.rows(), before);
        EXPECT_FALSE(f.ob().history().canUndo());
    }
    // On the total row nothing happens, not even a step.
    f.messages.shown.clear();
    f.select(9, 1, 9, 14, 9);
    EXPECT_FALSE(f.session.execute(Cmd::DeleteLine));
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_FALSE(f.ob().history().canUndo());
}

TEST(EditCommands, CutWholeLinesAndCells)
{
    Fixture f;
    f.openWesternBook(10);
    const auto before = f.rows();
    f.selectLines(3, 5);
    ASSERT_TRUE(f.session.isAvailable(Cmd::EditCut));
    ASSERT_TRUE(f.session.execute(Cmd::EditCut));
    EXPECT_EQ(f.book().maxl(), 8);
    EXPECT_EQ(f.book().at(3, col::Description), "line6");
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(f.book().at(r, col::LineNo), std::to_string(r));
    EXPECT_TRUE(f.ob().wholeLinesCopied);
    EXPECT_EQ(parseClipboardText(f.ui.clipboard).size(), 3u);
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), before);

    // Cells are emptied; the total row keeps its label when the selection reaches it.
    f.select(9, 7, 11, 7, 9);
    ASSERT_TRUE(f.session.execute(Cmd::EditCut));
    EXPECT_FALSE(f.ob().wholeLinesCopied);
    EXPECT_EQ(f.ui.clipboard, "line9\r\nline10\r\n"); // never the total row
    EXPECT_EQ(f.book().at(9, col::Description), "");
    EXPECT_EQ(f.book().at(10, col::Description), "");
    EXPECT_EQ(f.book().at(11, col::Description), label::GrandTotal);
    EXPECT_EQ(f.book().maxl(), 11);

    // Part of row 1's cells with row 1 current.
    f.messages.shown.clear();
    f.select(1, 10, 1, 11, 1);
    EXPECT_FALSE(f.session.execute(Cmd::EditCut));
    EXPECT_EQ(f.messages.lastText(), edit_text::kCarryRowDelete);
    EXPECT_EQ(f.book().at(1, col::Income), "10,000");

    // The key layer switches cut and copy off until the next selection.
    f.session.ledgerKeys().cutCopyEnabled = false;
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditCut));
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditCopy));
    f.session.ledgerKeys().cutCopyEnabled = true;
    EXPECT_TRUE(f.session.isAvailable(Cmd::EditCopy));
}

// Whole lines cut or copied down to the total row and pasted: only the lines come back, and
// the one total row counts them (the old total row came back as an ordinary line, its
// amounts counted twice).
TEST(EditCommands, LinesCutOrCopiedDownToTheTotalRowPasteWithoutTheTotals)
{
    auto totalLabels = [](const Book &b) {
        int n = 0;
        for (int r = 1; r <= b.maxl(); ++r)
            n += b.at(r, col::Description) == label::GrandTotal;
        return n;
    };
    Fixture f;
    f.openWesternBook(6);
    const int total = f.book().maxl();
    ASSERT_EQ(f.book().at(total, col::Expense), "500");

    const auto before = f.rows();
    f.selectLines(5, total);
    ASSERT_TRUE(f.session.execute(Cmd::EditCut));
    EXPECT_EQ(parseClipboardText(f.ui.clipboard).size(), 2u);
    EXPECT_EQ(f.book().maxl(), total - 2);
    f.selectLines(5, 5);
    ASSERT_TRUE(f.session.execute(Cmd::EditPaste));
    EXPECT_EQ(f.rows(), before);

    f.selectLines(5, total);
    ASSERT_TRUE(f.session.execute(Cmd::EditCopy));
    f.selectLines(7, 7);
    ASSERT_TRUE(f.session.execute(Cmd::EditPaste));
    EXPECT_EQ(f.book().maxl(), total + 2);
    EXPECT_EQ(totalLabels(f.book()), 1);
    EXPECT_EQ(f.book().at(total + 2, col::Mark), mark::NGK);
    EXPECT_EQ(f.book().at(total + 2, col::Expense), "700");

    // Only the total row selected: the clipboard keeps what it held.
    f.ui.clipboard = "kept";
    f.selectLines(f.book().maxl(), f.book().maxl());
    f.session.execute(Cmd::EditCopy);
    EXPECT_EQ(f.ui.clipboard, "kept");
}

TEST(EditCommands, CopyAndPasteWholeLines)
{
    Fixture f;
    f.openWesternBook(8);
    f.selectLines(2, 2);
    ASSERT_TRUE(f.session.execute(Cmd::EditCopy));
    EXPECT_TRUE(f.ob().wholeLinesCopied);
    EXPECT_FALSE(f.ob().history().canUndo()); // copying changes no row
    const auto before = f.rows();

    // One copied line pasted with rows 4 to 6 selected from column 1: three copies.
    f.select(4, 1, 6, 14, 4);
    ASSERT_TRUE(f.session.execute(Cmd::EditPaste));
    EXPECT_EQ(f.book().maxl(), 12);
    for (int r : {4, 5, 6})
        EXPECT_EQ(f.book().at(r, col::Description), "line2");
    EXPECT_EQ(f.book().at(7, col::Description), "line4");
    EXPECT_EQ(f.book().at(12, col::Mark), mark::NGK);
    EXPECT_EQ(f.book().at(12, col::Expense), "1,000"); // recalculated with the copies
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), before);

    // Whole lines must go to the date column.
    f.select(4, 3, 4, 3, 4);
    EXPECT_FALSE(f.session.execute(Cmd::EditPaste));
    EXPECT_EQ(f.messages.lastText(), edit_text::kChooseDateCell);
    EXPECT_EQ(f.rows(), before);
}

TEST(EditCommands, PasteTextFromOtherPrograms)
{
    Fixture f;
    f.openWesternBook(6, 2);
    // Another program's text: LF line ends, no end after the last line, no whole lines.
    f.ob().wholeLinesCopied = false;
    f.ui.clipboard = "会議費\t\t\t\t500\n交通費\t\t\t\t1,200";
    f.select(7, 7, 7, 7, 7);
    ASSERT_TRUE(f.session.execute(Cmd::EditPaste));
    EXPECT_EQ(f.book().at(7, col::Description), "会議費");
    EXPECT_EQ(f.book().at(7, col::Expense), "500");
    EXPECT_EQ(f.book().at(8, col::Description), "交通費");
    EXPECT_EQ(f.book().at(8, col::Expense), "1,200");
    EXPECT_EQ(f.book().maxl(), 9);
    EXPECT_EQ(f.book().at(9, col::Expense), "2,200");
    EXPECT_EQ(f.ob().history().undoCount(), 1u);

    // A cell paste on the total row does nothing.
    const auto before = f.rows();
    f.select(9, 7, 9, 7, 9);
    EXPECT_FALSE(f.session.execute(Cmd::EditPaste));
    EXPECT_EQ(f.rows(), before);
}

TEST(EditCommands, SubtotalRow)
{
    Fixture f;
    f.openWesternBook(6);
    const auto before = f.rows();
    f.select(4, 1, 4, 1, 4);
    ASSERT_TRUE(f.session.execute(Cmd::InsertSubtotal));
    EXPECT_EQ(f.book().at(4, col::Description), label::Subtotal);
    EXPECT_EQ(f.book().at(4, col::Mark), mark::SK);
    EXPECT_EQ(f.book().at(4, col::Expense), "200"); // lines 2 and 3, recalculated
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), before);
}

TEST(EditCommands, ColumnCopy)
{
    Fixture f;
    f.openWesternBook(6, 3);
    f.select(2, 7, 2, 7, 2);
    ASSERT_TRUE(f.session.execute(Cmd::ColumnCopy));
    EXPECT_TRUE(f.session.isChecked(Cmd::ColumnCopy));
    EXPECT_EQ(columnCopyStatusText(f.session), "【列の連続複写】");
    f.ob().markSaved();
    EXPECT_TRUE(columnCopyCellEntered(f.session, 7, 7));
    EXPECT_EQ(f.book().at(7, col::Description), "line2");
    EXPECT_TRUE(f.ob().isModified());
    EXPECT_FALSE(columnCopyCellEntered(f.session, f.book().maxl(), 7));
    EXPECT_EQ(f.book().at(f.book().maxl(), col::Description), label::GrandTotal);

    // An amount is read as typed and the balances follow.
    f.select(3, 11, 3, 11, 3);
    f.session.execute(Cmd::ColumnCopy); // off
    EXPECT_EQ(columnCopyStatusText(f.session), std::string(14, ' '));
    f.ob().typeCell(3, col::Expense, "1500");
    ASSERT_TRUE(f.session.execute(Cmd::ColumnCopy));
    f.ob().setCursor(8, f.ob().currentColumn());
    EXPECT_TRUE(columnCopyCellEntered(f.session, 8, col::Expense));
    EXPECT_EQ(f.book().at(8, col::Expense), "1,500");
    EXPECT_EQ(f.book().at(f.book().maxl(), col::Expense), "3,400");

    // Escape ends it and takes the current cell's text.
    f.ob().setCursor(4, f.ob().currentColumn());
    f.ob().setCursor(f.ob().currentRow(), 7);
    columnCopyEscape(f.session);
    EXPECT_FALSE(f.ob().columnCopy);
    EXPECT_EQ(f.ob().columnCopyText, "line4");
    EXPECT_FALSE(columnCopyCellEntered(f.session, 9, 7));
}

TEST(EditCommands, ClearColumnAsksAndKeepsSpecialMarkers)
{
    Fixture f;
    f.openWesternBook(5);
    const auto before = f.rows();
    f.select(2, 7, 2, 7, 2);
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(f.session.execute(Cmd::ClearColumn));
    EXPECT_EQ(f.messages.lastText(), "「摘  要」の内容を空白にします。");
    EXPECT_EQ(f.rows(), before);

    ASSERT_TRUE(f.session.execute(Cmd::ClearColumn));
    for (int r = 1; r <= f.book().maxl(); ++r)
        EXPECT_EQ(f.book().at(r, col::Description), "") << r;
    EXPECT_EQ(f.ob().history().undoCount(), 1u);

    f.select(2, 13, 2, 13, 2);
    ASSERT_TRUE(f.session.execute(Cmd::ClearColumn));
    EXPECT_EQ(f.book().at(1, col::Mark), mark::TKR);
    EXPECT_EQ(f.book().at(3, col::Mark), "");
    EXPECT_EQ(f.book().at(f.book().maxl(), col::Mark), mark::NGK);
    // Saving recalculates: the total row is still the last row.
    f.session.recalculate();
    EXPECT_EQ(f.book().at(f.book().maxl(), col::Mark), mark::NGK);
    EXPECT_EQ(f.book().maxl(), 6);
}

TEST(EditCommands, ViewUndoGoesBackThroughTheStepThatMadeTheView)
{
    Fixture f;
    f.openWesternBook(8);
    const auto own = f.rows();
    // A view command as the data menu's commands will make them: one edit that replaces
    // the rows and shows a view.
    auto makeView = [&f](BookView view, int removeTop) {
        BookEdit edit(f.session, BookEdit::Recalculate);
        removeLines(edit.book(), removeTop, removeTop + 1);
        edit.setView(view);
        edit.commit();
    };
    makeView(BookView::SubjectSort, 2);
    const auto sorted = f.rows();
    EXPECT_TRUE(f.session.isAvailable(Cmd::SortUndo));
    EXPECT_FALSE(f.session.isAvailable(Cmd::SummaryUndo));
    makeView(BookView::SummaryBySubject, 3);
    // Typing in the summary, not yet committed.
    f.ob().typeCell(2, col::Description, "typed");
    EXPECT_TRUE(f.session.isAvailable(Cmd::SummaryUndo));
    EXPECT_FALSE(f.session.isAvailable(Cmd::SortUndo));

    // The summary's 元に戻す takes back the typing and the summary, not the sort.
    ASSERT_TRUE(f.session.execute(Cmd::SummaryUndo));
    EXPECT_EQ(f.ob().view(), BookView::SubjectSort);
    EXPECT_EQ(f.rows(), sorted);
    ASSERT_TRUE(f.session.execute(Cmd::SortUndo));
    EXPECT_EQ(f.ob().view(), BookView::None);
    EXPECT_EQ(f.rows(), own);
    EXPECT_FALSE(f.session.isAvailable(Cmd::SortUndo));
    // Redo shows the views again, one step at a time.
    ASSERT_TRUE(f.session.execute(Cmd::EditRedo));
    EXPECT_EQ(f.ob().view(), BookView::SubjectSort);
    ASSERT_TRUE(f.session.execute(Cmd::EditRedo));
    EXPECT_EQ(f.ob().view(), BookView::SummaryBySubject);
}

TEST(EditCommands, StartScreenReturnsToTheLoadedBook)
{
    Fixture f;
    f.openWesternBook(6);
    const auto loaded = f.rows();
    f.select(3, 1, 3, 14, 3);
    ASSERT_TRUE(f.session.execute(Cmd::DeleteLine));
    f.ob().typeCell(2, col::Description, "typed");
    ASSERT_TRUE(f.session.isAvailable(Cmd::StartScreen));
    ASSERT_TRUE(f.session.execute(Cmd::StartScreen)); // asked; No keeps the file as it is
    EXPECT_EQ(f.messages.lastText(), file_text::kAskSave);
    EXPECT_EQ(f.rows(), loaded);
    EXPECT_FALSE(f.ob().isModified());
    // Itself one step: undo brings the changes back, and redo the loaded book.
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.book().at(2, col::Description), "typed");
    EXPECT_EQ(f.book().maxl(), 6);
    EXPECT_TRUE(f.ob().isModified());
    ASSERT_TRUE(f.session.execute(Cmd::EditRedo));
    EXPECT_EQ(f.rows(), loaded);
}

// Typing as the window does it: the cell becomes current, its text changes, Enter.
void typeLine(Fixture &f, int row, const std::string &description, const std::string &expense)
{
    f.session.ledgerKeys().cellEntered(row, col::Description);
    f.ob().typeCell(row, col::Description, description);
    f.session.ledgerKeys().cellEdited(row, col::Description);
    f.session.ledgerKeys().key(LedgerKey::Enter);
    f.session.ledgerKeys().cellEntered(row, col::Expense);
    f.ob().typeCell(row, col::Expense, expense);
    f.session.ledgerKeys().cellEdited(row, col::Expense);
    f.session.ledgerKeys().key(LedgerKey::Enter);
}

TEST(EditCommands, UndoNeverDropsLaterTyping)
{
    struct Case {
        const char *name;
        Cmd command;
    };
    for (const Case c : {Case{"new month page", Cmd::NextMonthPage}, Case{"line deleted", Cmd::DeleteLine}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.openWesternBook(6, 2);
        f.session.com().setClosingUnit(ClosingUnit::Month);
        f.ob().linesPerPage = 30;
        const auto loaded = f.rows();
        f.select(4, 1, 4, 1, 4);
        ASSERT_TRUE(f.session.execute(c.command));
        const auto afterCommand = f.rows();
        const int first = f.book().maxl() - 2, second = f.book().maxl() - 1;
        typeLine(f, first, "first", "300");
        const auto afterFirst = f.rows();
        typeLine(f, second, "second", "400");
        const auto afterSecond = f.rows();
        ASSERT_EQ(f.book().at(second, col::Description), "second");

        // Each Ctrl+Z takes back one committed cell, the latest first.
        ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
        EXPECT_EQ(f.book().at(second, col::Description), "second");
        EXPECT_EQ(f.book().at(second, col::Expense), "");
        EXPECT_EQ(f.book().at(first, col::Expense), "300");
        EXPECT_EQ(f.ob().currentRow(), second);
        EXPECT_EQ(f.ob().currentColumn(), col::Expense);
        ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
        EXPECT_EQ(f.rows(), afterFirst);
        ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
        ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
        EXPECT_EQ(f.rows(), afterCommand);
        ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
        EXPECT_EQ(f.rows(), loaded);
        EXPECT_FALSE(f.session.isAvailable(Cmd::EditUndo));

        // Ctrl+Y all the way forward again.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(f.session.execute(Cmd::EditRedo)) << i;
        EXPECT_EQ(f.rows(), afterSecond);
        EXPECT_FALSE(f.session.isAvailable(Cmd::EditRedo));
    }
}

TEST(EditCommands, UndoTakesPendingTypingFirstAndNewTypingDropsRedo)
{
    Fixture f;
    f.openWesternBook(6, 2);
    const auto loaded = f.rows();
    // Typed, not yet left: undo is available and takes it back.
    f.session.ledgerKeys().cellEntered(7, col::Description);
    f.ob().typeCell(7, col::Description, "half typed");
    f.session.ledgerKeys().cellEdited(7, col::Description);
    ASSERT_TRUE(f.session.isAvailable(Cmd::EditUndo));
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditRedo));
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), loaded);
    ASSERT_TRUE(f.session.isAvailable(Cmd::EditRedo));

    // New typing after the undo: redo would lose it, so there is none.
    f.ob().typeCell(7, col::Description, "other text");
    f.session.ledgerKeys().cellEdited(7, col::Description);
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditRedo));
    f.session.ledgerKeys().key(LedgerKey::Enter);
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditRedo));
    EXPECT_FALSE(f.session.execute(Cmd::EditRedo));
    EXPECT_EQ(f.book().at(7, col::Description), "other text");
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), loaded);

    // Moving around without typing records nothing.
    f.session.ledgerKeys().key(LedgerKey::Down);
    f.session.ledgerKeys().key(LedgerKey::Up);
    EXPECT_EQ(f.ob().history().undoCount(), 0u);
    EXPECT_EQ(f.ob().history().redoCount(), 1u);
}

TEST(EditCommands, ATypedAmountKeepsOneRowHoweverManyTotalsFollow)
{
    Fixture f;
    ASSERT_TRUE(f.open(f.cash("令和１(月締用).csv")));
    const auto loaded = f.rows();
    f.session.ledgerKeys().cellEntered(3, col::Expense);
    f.ob().typeCell(3, col::Expense, "2000");
    f.session.ledgerKeys().cellEdited(3, col::Expense);
    f.session.ledgerKeys().key(LedgerKey::Enter);
    // The balances, month totals and carry rows below all changed; the step holds row 3.
    ASSERT_NE(f.book().at(26, col::Expense), loaded[26][col::Expense]);
    ASSERT_NE(f.book().at(18, col::Balance), loaded[18][col::Balance]);
    EXPECT_EQ(f.ob().history().undoCount(), 1u);
    EXPECT_EQ(f.ob().history().storedRows(), 2u);
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), loaded);
}

TEST(EditCommands, AnEditGivenUpLeavesNoStep)
{
    Fixture f;
    f.openWesternBook(6);
    const auto loaded = f.rows();
    int redraws = 0;
    f.ob().subscribe([&redraws](BookChange change) {
        if (change != BookChange::Cursor && change != BookChange::Saved)
            ++redraws;
    });
    {
        BookEdit edit(f.session, BookEdit::Recalculate);
        insertLine(f.ob().typingRows(), 3);
        f.ob().typeCell(3, col::Expense, "500");
    }
    EXPECT_EQ(f.rows(), loaded);
    EXPECT_FALSE(f.ob().isModified());
    EXPECT_FALSE(f.session.isAvailable(Cmd::EditUndo));
    EXPECT_EQ(redraws, 1);

    // An edit inside another is part of it: one step for both.
    {
        BookEdit outer(f.session, BookEdit::Recalculate);
        insertLine(f.ob().typingRows(), 3);
        ASSERT_TRUE(f.session.execute(Cmd::InsertLine));
        EXPECT_EQ(f.ob().history().undoCount(), 0u);
        outer.commit();
    }
    EXPECT_EQ(f.book().maxl(), 9);
    EXPECT_EQ(f.ob().history().undoCount(), 1u);
    EXPECT_EQ(redraws, 2);
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), loaded);
}

TEST(EditCommands, Jumps)
{
    Fixture f;
    f.openWesternBook(6);
    f.ob().setCursor(4, f.ob().currentColumn());
    ASSERT_TRUE(f.session.execute(Cmd::JumpLast));
    EXPECT_EQ(f.ob().currentRow(), 7);
    ASSERT_TRUE(f.session.execute(Cmd::JumpFirst));
    EXPECT_EQ(f.ob().currentRow(), 1);
}

TEST(CarryCommands, EnabledByClosingUnit)
{
    Fixture f;
    f.openWesternBook(3);
    struct Case {
        char unit;
        std::vector<Cmd> enabled;
    };
    const std::vector<Cmd> all = {Cmd::CarryYear,   Cmd::CarryMonth, Cmd::CarryDay,
                                  Cmd::MonthTotals, Cmd::DayTotals,  Cmd::NextMonthPage};
    const Case cases[] = {{'0', {Cmd::CarryYear}},
                          {'1', {Cmd::CarryMonth, Cmd::MonthTotals, Cmd::NextMonthPage}},
                          {'2', {Cmd::CarryDay, Cmd::DayTotals, Cmd::NextMonthPage}}};
    for (const Case &c : cases) {
        f.session.com().setClosingUnit(static_cast<ClosingUnit>(c.unit));
        for (Cmd cmd : all) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), cmd) != c.enabled.end();
            EXPECT_EQ(f.session.isAvailable(cmd), expected) << c.unit << " " << static_cast<int>(cmd);
        }
    }
}

TEST(CarryCommands, CarryMonthAboveADatedLine)
{
    Fixture f;
    f.openWesternBook(6);
    f.ob().typeCell(4, col::Date, "");
    f.ob().typeCell(4, col::WesternDate, "");
    f.ob().typeCell(5, col::Date, "2020.05.15");
    f.ob().typeCell(5, col::WesternDate, "20200515");
    f.ob().typeCell(1, col::Income, "");
    const auto before = f.rows();
    f.select(4, 1, 4, 1, 4);
    ASSERT_TRUE(f.session.execute(Cmd::CarryMonth));
    EXPECT_EQ(f.book().at(4, col::Description), label::CarryMonth);
    EXPECT_EQ(f.book().at(4, col::Mark), mark::TKR);
    EXPECT_EQ(f.book().at(4, col::Date), "2020.05.01");
    EXPECT_EQ(f.book().at(4, col::WesternDate), "20200501");
    EXPECT_EQ(f.book().at(4, col::Balance), "9,800"); // recalculated, not the provisional value
    EXPECT_EQ(f.book().at(1, col::Income), "10,000");
    EXPECT_EQ(f.messages.lastText(),
              "１行目の収入金額 を自動作成しました。\rこれが無いと繰越金額が正しく計算されません。");
    EXPECT_EQ(f.ob().currentRow(), 4);
    EXPECT_EQ(f.ob().currentColumn(), col::Income);
    EXPECT_TRUE(f.ob().isModified());
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.book().rows().size(), before.size());
    EXPECT_EQ(f.book().at(1, col::Income), "");
}

TEST(CarryCommands, MonthTotalsOnTheMonthlySample)
{
    Fixture f;
    ASSERT_TRUE(f.open(f.cash("令和１(月締用).csv")));
    ASSERT_EQ(f.session.com().closingUnit(), ClosingUnit::Month);
    // A dated row refuses.
    const auto before = f.rows();
    f.select(24, 1, 24, 1, 24);
    EXPECT_FALSE(f.session.execute(Cmd::MonthTotals));
    EXPECT_EQ(f.messages.lastText(), carry_text::kDatedRow);
    EXPECT_EQ(f.rows(), before);
    EXPECT_FALSE(f.ob().history().canUndo());

    // An August line below July's totals, then the month totals under it.
    f.ob().typeCell(27, col::Date, "01.08.05");
    f.ob().typeCell(27, col::WesternDate, "20190805");
    f.ob().typeCell(27, col::Expense, "1,000");
    f.select(28, 1, 28, 1, 28);
    ASSERT_TRUE(f.session.execute(Cmd::MonthTotals));
    EXPECT_EQ(f.book().at(28, col::Mark), mark::TGK);
    EXPECT_EQ(f.book().at(29, col::Mark), mark::TRK);
    EXPECT_EQ(f.book().at(28, col::Date), "01.08.31");
    EXPECT_EQ(f.book().at(28, col::WesternDate), "20190831");
    EXPECT_EQ(f.book().at(28, col::Expense), "1,000");
    EXPECT_EQ(f.book().at(29, col::Expense), "45,310");
    EXPECT_TRUE(f.ob().hasPeriodTotals);
    // Undo takes back the totals; the line typed before them is a step of its own.
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.book().at(28, col::Mark), " ");
    EXPECT_EQ(f.book().at(27, col::Expense), "1,000");
    ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
    EXPECT_EQ(f.rows(), before);
}

TEST(CarryCommands, NextMonthPageOnTheMonthlySample)
{
    struct Case {
        int linesPerPage;
        int carryRow;
    };
    for (const Case c : {Case{30, 31}, Case{25, 50}}) {
        Fixture f;
        ASSERT_TRUE(f.open(f.cash("令和１(月締用).csv")));
        f.ob().linesPerPage = c.linesPerPage;
        const auto before = f.rows();
        ASSERT_TRUE(f.session.execute(Cmd::NextMonthPage));
        // July's totals stand in row 26: no second totals; the new page starts with its carry row.
        EXPECT_EQ(f.book().at(27, col::Mark), " ");
        EXPECT_EQ(f.book().at(c.carryRow, col::Mark), mark::TKR) << c.linesPerPage;
        // August of the book's year, not the clock's month.
        EXPECT_EQ(f.book().at(c.carryRow, col::Date), "01.08.01");
        EXPECT_EQ(f.book().at(c.carryRow, col::WesternDate), "20190801");
        EXPECT_EQ(f.book().at(c.carryRow, col::Balance), "130,690");
        EXPECT_EQ(f.ob().currentRow(), c.carryRow + 1);
        EXPECT_EQ(f.ob().currentColumn(), col::Date);
        EXPECT_EQ(f.book().maxl(), 37 + c.linesPerPage + 1);
        EXPECT_EQ(f.book().at(f.book().maxl(), col::Balance), "130,690");
        // One step for the whole page.
        ASSERT_TRUE(f.session.execute(Cmd::EditUndo));
        EXPECT_EQ(f.rows(), before);
    }
}

TEST(CarryCommands, NextMonthPageMakesTheTotalsItNeeds)
{
    Fixture f;
    f.openWesternBook(12, 3);
    f.session.com().setClosingUnit(ClosingUnit::Month);
    f.ob().linesPerPage = 30;
    ASSERT_TRUE(f.session.execute(Cmd::NextMonthPage));
    EXPECT_EQ(f.book().at(13, col::Mark), mark::TGK);
    EXPECT_EQ(f.book().at(13, col::Date), "2020.04.30");
    EXPECT_EQ(f.book().at(14, col::Mark), mark::TRK);
    EXPECT_EQ(f.book().at(31, col::Mark), mark::TKR);
    EXPECT_EQ(f.book().at(31, col::Date), "2020.05.01");
    EXPECT_EQ(f.book().at(13, col::Expense), "1,100");
    EXPECT_EQ(f.book().at(31, col::Balance), "8,900");
    EXPECT_EQ(f.ob().currentRow(), 32);

    // A book without dated lines has no place for the page.
    f.openWesternBook(1, 2, "undated.csv");
    f.ob().typeCell(1, col::Date, "");
    const auto before = f.rows();
    EXPECT_FALSE(f.session.execute(Cmd::NextMonthPage));
    EXPECT_EQ(f.messages.lastText(), carry_text::kNoDatedLine);
    EXPECT_EQ(f.rows(), before);
}
