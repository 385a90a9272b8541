// Row editing on books: lines, clipboard text, pastes, column clearing, undo and redo of a
// document and the start state, without the session.
#include "grid/ledgerrules.h"
#include "ledger/editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vz;

namespace {

// One data row's editable cells; mark defaults to a single space, the marker these tests expect on
// an ordinary line, such as a row made by insertLine or addLine.
struct Line {
    std::string date, description, income, expense, mark = " ";
};

// A book with the given lines after row 0 and, unless told otherwise, a total row.
Book makeBook(const std::vector<Line> &lines, bool total = true)
{
    Book b;
    // Title row 0, one row per line, then the total row, so maxl is the line count plus one:
    // numberedBook(5) has five lines and maxl 6, with the total on row 6.
    b.setRowCount(static_cast<int>(lines.size()) + (total ? 2 : 1));
    // Row 0 gets a title in every column up to col::Count, taken from defaultLedgerTitles(false).
    const auto titles = defaultLedgerTitles(false);
    for (int k = 0; k < col::Count; ++k)
        b.set(0, k, titles[static_cast<std::size_t>(k)]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        b.set(r, col::Date, lines[i].date);
        b.set(r, col::Description, lines[i].description);
        b.set(r, col::Income, lines[i].income);
        b.set(r, col::Expense, lines[i].expense);
        b.set(r, col::Mark, lines[i].mark);
    }
    if (total) {
        // maxl is the last row here, which the extra row from setRowCount leaves free for the
        // grand total label and the NGK marker.
        b.set(b.maxl(), col::Description, label::GrandTotal);
        b.set(b.maxl(), col::Mark, mark::NGK);
    }
    // Fills the line number column from row 1, so the book looks as a loaded one does;
    // expectNumbered checks this layout.
    renumberRows(b, 1);
    return b;
}

// Lines "line1".."lineN" in column 7, row 1 a carry row.
Book numberedBook(int n)
{
    std::vector<Line> lines;
    // Row 1 is the carry row, so the lines start at 2 and line i sits on row i: line3 is on row 3
    // until rows are inserted or removed above it.
    lines.push_back({"2020.04.01", label::CarryMonth, "", "", mark::TKR});
    for (int i = 2; i <= n; ++i)
        lines.push_back({"", "line" + std::to_string(i), "", ""});
    return makeBook(lines);
}

std::vector<std::string> descriptions(const Book &b)
{
    // Index k holds row k + 1, so descriptions(c)[5] is row 6.
    std::vector<std::string> out;
    for (int r = 1; r <= b.maxl(); ++r)
        out.emplace_back(b.at(r, col::Description));
    return out;
}

// Every line numbered; the total row has no number, as when a book is loaded.
void expectNumbered(const Book &b)
{
    // Stops before maxl because the total row is meant to carry no number.
    for (int r = 1; r < b.maxl(); ++r)
        EXPECT_EQ(b.at(r, col::LineNo), std::to_string(r)) << "row " << r;
    EXPECT_EQ(b.at(b.maxl(), col::LineNo), "") << "the total row";
}

// A book at the row limit: maxl rows, the last one the total row.
Book bookWithMaxl(int maxl)
{
    Book b = makeBook({{"2020.04.01", label::CarryMonth, "", "", mark::TKR}});
    // makeBook left the total on row 2; growing the row count moves maxl to the requested limit.
    b.setRowCount(maxl + 1);
    // Empties the old total row so that only the new last row carries the grand total label and
    // NGK.
    b.clearRow(2);
    b.set(maxl, col::Description, label::GrandTotal);
    b.set(maxl, col::Mark, mark::NGK);
    return b;
}

} // namespace

// In these cases CR LF, LF and CR alone each end a row and TAB splits cells. A final line end adds
// no empty row, but an empty line between two others is kept as a row of one empty cell.
TEST(Editing, ClipboardTextSplitsAtEveryLineEnd)
{
    using Lines = std::vector<std::vector<std::string>>;
    struct Case {
        const char *name;
        std::string text;
        Lines expected;
    };
    const Case cases[] = {
        {"CR LF rows, TAB cells", "a\tb\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"LF only, from another program", "a\tb\nc\n", {{"a", "b"}, {"c"}}},
        {"CR only", "a\rb\r", {{"a"}, {"b"}}},
        {"mixed line ends", "a\r\nb\nc\rd\r\n", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"one cell without a line end", "1,200", {{"1,200"}}},
        {"last line without a line end", "a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"an empty row inside is a row", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"empty cells kept", "\t\tx\t\r\n", {{"", "", "x", ""}}},
        {"nothing", "", {}},
        {"only a line end", "\r\n", {{""}}},
    };
    for (const Case &c : cases) {
        const Lines lines = parseClipboardText(c.text);
        EXPECT_EQ(lines, c.expected) << c.name;
        // Besides the row shapes, no field may keep a stray CR or LF from a mixed line end.
        for (const auto &line : lines)
            for (const auto &field : line)
                EXPECT_EQ(field.find_first_of("\r\n"), std::string::npos) << c.name;
    }
}

TEST(Editing, SelectionTextRoundTripsThroughThePasteReader)
{
    // Cells holding a TAB and a CR LF show how cell text is flattened so the copied text still
    // splits into the same rows and cells.
    Book b = makeBook({{"2020.04.01", "a\tb", "1,000", ""}, {"2020.04.02", "two\r\nlines", "", "500"}});
    const CellRange range{1, 1, 2, 14};
    // Columns 1 to 14 of rows 1 and 2, one line per row, each ending in CR LF.
    const std::string text = selectionText(b, range);
    EXPECT_EQ(text.substr(0, 11), "2020.04.01\t");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const auto lines = parseClipboardText(text);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 14u);
    // Field 6 is column 7 because the range starts at column 1. The TAB inside the cell became one
    // space and the CR LF became two.
    EXPECT_EQ(lines[0][6], "a b");
    EXPECT_EQ(lines[0][9], "1,000");
    EXPECT_EQ(lines[1][6], "two  lines");
    // Neither rows beyond the book nor the total row are put on the clipboard.
    EXPECT_EQ(parseClipboardText(selectionText(b, CellRange{2, 7, 50, 7})),
              (std::vector<std::vector<std::string>>{{"two  lines"}}));
    // A selection made only of the total row copies to an empty string, not to an empty line.
    EXPECT_EQ(selectionText(b, CellRange{b.maxl(), 1, b.maxl(), 14}), "");
}

TEST(Editing, InsertAddAndSubtotalLines)
{
    Book b = numberedBook(5);
    // numberedBook(5) has maxl 6. Inserting at 3 pushes line3 to row 4 and maxl to 7.
    ASSERT_EQ(insertLine(b, 3), GrowResult::Done);
    EXPECT_EQ(b.maxl(), 7);
    EXPECT_EQ(b.at(3, col::Description), "");
    EXPECT_EQ(b.at(3, col::Mark), " ");
    EXPECT_EQ(b.at(4, col::Description), "line3");
    expectNumbered(b);

    // Added lines go before the total row, which stays last.
    ASSERT_EQ(addLine(b), GrowResult::Done);
    EXPECT_EQ(b.maxl(), 8);
    EXPECT_EQ(b.at(7, col::Description), "");
    EXPECT_EQ(b.at(7, col::Mark), " ");
    EXPECT_EQ(b.at(8, col::Mark), mark::NGK);
    expectNumbered(b);

    // Inserted at row 2, the subtotal pushes line2 down to row 3.
    ASSERT_EQ(insertSubtotal(b, 2), GrowResult::Done);
    EXPECT_EQ(b.at(2, col::Description), label::Subtotal);
    EXPECT_EQ(b.at(2, col::Mark), mark::SK);
    EXPECT_EQ(b.at(3, col::Description), "line2");

    // A default Book has no rows, and both growth calls report NoBook for it.
    Book empty;
    EXPECT_EQ(insertLine(empty, 1), GrowResult::NoBook);
    EXPECT_EQ(addLine(empty), GrowResult::NoBook);
}

TEST(Editing, RowLimitRefusesNewLinesAndChangesNothing)
{
    // At the limit, every growth call is refused, and the rows are compared whole to show no
    // partial change.
    Book b = bookWithMaxl(kMaxBookRow);
    const std::vector<BookRow> before = b.rows();
    EXPECT_EQ(insertLine(b, 5), GrowResult::RowLimit);
    EXPECT_EQ(addLine(b), GrowResult::RowLimit);
    EXPECT_EQ(insertSubtotal(b, 5), GrowResult::RowLimit);
    EXPECT_EQ(b.rows(), before);

    Book below = bookWithMaxl(kMaxBookRow - 1);
    // With one row of room, a single insert still succeeds and lands exactly on the limit.
    EXPECT_EQ(insertLine(below, 5), GrowResult::Done);
    EXPECT_EQ(below.maxl(), kMaxBookRow);
}

TEST(Editing, RemovingLinesKeepsTheTotalRow)
{
    // maxl 11. Removing rows 3 to 5 counts 3, leaves maxl 8, and moves line6 up to row 3.
    Book b = numberedBook(10);
    EXPECT_EQ(removeLines(b, 3, 5), 3);
    EXPECT_EQ(b.maxl(), 8);
    EXPECT_EQ(b.at(3, col::Description), "line6");
    expectNumbered(b);

    // A selection reaching the total row stops one row above it.
    EXPECT_EQ(removeLines(b, 6, b.maxl()), 2);
    EXPECT_EQ(b.maxl(), 6);
    EXPECT_EQ(b.at(6, col::Mark), mark::NGK);
    EXPECT_EQ(removeLines(b, b.maxl(), b.maxl()), 0);

    // Emptying cells leaves the total row's label and marker alone.
    clearCells(b, CellRange{4, 7, b.maxl(), 14});
    EXPECT_EQ(b.at(5, col::Description), "");
    EXPECT_EQ(b.at(5, col::Mark), "");
    EXPECT_EQ(b.at(6, col::Description), label::GrandTotal);
    EXPECT_EQ(b.at(6, col::Mark), mark::NGK);
    EXPECT_EQ(b.at(4, col::LineNo), "4");
}

// In these cases row 1 counts as protected only when its marker is a carry marker (TKR, NKR or the
// sorted HKRX) and either the cursor is on row 1 or the selection starts there.
TEST(Editing, CarryRow1IsProtectedFromDeleteAndCut)
{
    struct Case {
        const char *name;
        const char *row1Mark;
        int current;
        CellRange selection;
        bool protectedRow;
    };
    const Case cases[] = {
        {"current row 1, TKR", "TKR", 1, {1, 1, 1, 14}, true},
        {"current row 1, part of its cells", "NKR", 1, {1, 7, 1, 8}, true},
        {"sorted carry marker", "HKRX", 1, {1, 1, 1, 14}, true},
        {"selection from row 1, cursor below", "TKR", 3, {1, 1, 3, 14}, true},
        {"selection below row 1", "TKR", 3, {2, 1, 3, 14}, false},
        {"row 1 is an ordinary line", " ", 1, {1, 1, 1, 14}, false},
    };
    for (const Case &c : cases) {
        Book b = numberedBook(5);
        b.set(1, col::Mark, c.row1Mark);
        // Each case starts from a fresh book, so only the row 1 marker differs between them.
        EXPECT_EQ(touchesCarryRow1(b, c.current, c.selection), c.protectedRow) << c.name;
    }
}

TEST(Editing, PastingWholeLinesInsertsThem)
{
    Book b = numberedBook(8);
    // Copies row 2 whole (line2) and reads it back as one line of 14 fields.
    const auto one = parseClipboardText(selectionText(b, CellRange{2, 1, 2, 14}));
    // One copied line pasted over rows 4 to 6 from column 1: three copies inserted.
    PasteResult r = pasteLines(b, CellRange{4, 1, 6, 14}, one, true);
    // maxl was 9. Three inserted rows make it 12, and the old line4 moves from row 4 to row 7.
    EXPECT_EQ(r.rowsWritten, 3);
    EXPECT_EQ(r.linesInserted, 3);
    EXPECT_EQ(b.maxl(), 12);
    for (int row : {4, 5, 6})
        EXPECT_EQ(b.at(row, col::Description), "line2") << row;
    EXPECT_EQ(b.at(7, col::Description), "line4");
    EXPECT_EQ(b.at(12, col::Mark), mark::NGK);
    expectNumbered(b);

    // Several copied lines are pasted once each, whatever the selection's height.
    Book c = numberedBook(8);
    const auto three = parseClipboardText(selectionText(c, CellRange{2, 1, 4, 14}));
    // Three copied lines into a two-row selection at row 6 insert three rows. Rows 6 to 8 read
    // line2 to line4, and the old row 6, line6, moves to row 9.
    r = pasteLines(c, CellRange{6, 1, 7, 14}, three, true);
    EXPECT_EQ(r.rowsWritten, 3);
    EXPECT_EQ(descriptions(c)[5], "line2");
    EXPECT_EQ(descriptions(c)[6], "line3");
    EXPECT_EQ(descriptions(c)[7], "line4");
    EXPECT_EQ(descriptions(c)[8], "line6");

    // A whole line may be pasted on the total row: it goes in before it.
    Book d = numberedBook(3);
    // numberedBook(3) has its total on row 4. Pasting there inserts at 4 and pushes the total to
    // row 5.
    r = pasteLines(d, CellRange{4, 1, 4, 14}, one, true);
    EXPECT_EQ(r.rowsWritten, 1);
    EXPECT_EQ(d.at(4, col::Description), "line2");
    EXPECT_EQ(d.at(5, col::Mark), mark::NGK);
}

TEST(Editing, PastedTotalRowBecomesAnOrdinaryLine)
{
    // A total row copied elsewhere (the ledger never copies it) and pasted as a whole line.
    Book b = numberedBook(4);
    // Six TABs put the label in column 7. The NGK field lands in column 13, the marker column,
    // when pasted from column 1.
    const auto total =
        parseClipboardText("\t\t\t\t\t\t" + std::string(label::GrandTotal) + "\t\t\t1,000\t\t\tNGK\t\r\n");
    pasteLines(b, CellRange{2, 1, 2, 14}, total, true);
    EXPECT_EQ(b.at(2, col::Description), label::GrandTotal);
    // The pasted NGK marker is turned into the ordinary space, and only the book's own last row
    // keeps NGK.
    EXPECT_EQ(b.at(2, col::Mark), " ");
    EXPECT_EQ(b.at(b.maxl(), col::Mark), mark::NGK);
    // Also as a cell block into the marker column.
    pasteLines(b, CellRange{3, 13, 3, 13}, parseClipboardText("NGK"), false);
    EXPECT_EQ(b.at(3, col::Mark), " ");
}

TEST(Editing, PastingCellBlocksOverwritesUpToTheRowAboveTheTotal)
{
    // maxl is 7, so the last data row is 6.
    Book b = numberedBook(6);
    const int last = b.maxl() - 1;
    // Two fields into column 13 of the last data row fill columns 13 and 14; a third is dropped.
    PasteResult r =
        pasteLines(b, CellRange{last, 13, last, 13}, parseClipboardText("SK\t20200401\textra\r\n"), false);
    EXPECT_EQ(r.rowsWritten, 1);
    EXPECT_EQ(b.at(last, col::Mark), "SK");
    EXPECT_EQ(b.at(last, col::WesternDate), "20200401");
    // A cell-block paste never inserts rows, so maxl stays at 7.
    EXPECT_EQ(b.maxl(), 7);

    // Rows beyond maxl - 1 are dropped, the total row keeps its cells.
    r = pasteLines(b, CellRange{5, 7, 5, 7}, parseClipboardText("x\ny\nz\n"), false);
    // x and y go to rows 5 and 6. z would land on row 7, the total row, so it is dropped and only
    // 2 rows count.
    EXPECT_EQ(r.rowsWritten, 2);
    EXPECT_EQ(b.at(5, col::Description), "x");
    EXPECT_EQ(b.at(6, col::Description), "y");
    EXPECT_EQ(b.at(7, col::Description), label::GrandTotal);

    // One cell fills a multi-row selection; an unterminated text from another program too.
    r = pasteLines(b, CellRange{2, 10, 4, 10}, parseClipboardText("1,500"), false);
    EXPECT_EQ(r.rowsWritten, 3);
    for (int row : {2, 3, 4})
        EXPECT_EQ(b.at(row, col::Income), "1,500");
}

TEST(Editing, WholeLinePasteStopsAtTheRowLimitWithoutOverwriting)
{
    // One row short of the limit, so exactly one more line fits.
    Book b = bookWithMaxl(kMaxBookRow - 1);
    b.set(5, col::Description, "keep");
    const auto lines = parseClipboardText("2020.04.02\t\t\t\t\t\tnew1\r\n2020.04.03\t\t\t\t\t\tnew2\r\n");
    // new1 is inserted at row 5, pushing keep to row 6. new2 would pass the limit, so it is
    // refused and does not overwrite any row.
    const PasteResult r = pasteLines(b, CellRange{5, 1, 5, 14}, lines, true);
    EXPECT_TRUE(r.rowLimit);
    EXPECT_EQ(r.rowsWritten, 1);
    EXPECT_EQ(b.maxl(), kMaxBookRow);
    EXPECT_EQ(b.at(5, col::Description), "new1");
    EXPECT_EQ(b.at(6, col::Description), "keep");
    EXPECT_EQ(b.at(kMaxBookRow, col::Mark), mark::NGK);
}

TEST(Editing, ClearingAColumnKeepsTheMarkersOfSpecialRows)
{
    Book b = makeBook({{"2020.04.01", label::CarryMonth, "100", "", "TKR"},
                       {"2020.04.02", "a", "", "50", " "},
                       {"", label::Subtotal, "", "", "SK"},
                       {"", "b", "", "", "XYZ"},
                       {"2020.04.30", label::MonthTotal, "", "", "TGK"},
                       {"2020.04.30", label::MonthCumulative, "", "", "TRK"},
                       {"", label::Subtotal, "", "", "KSK"}});
    // In this book the ordinary space and the unknown XYZ marker are emptied, while the carry,
    // subtotal, period and total markers stay.
    clearColumn(b, col::Mark);
    const std::vector<std::string> marks = {"TKR", "", "SK", "", "TGK", "TRK", "KSK", "NGK"};
    for (int r = 1; r <= b.maxl(); ++r)
        EXPECT_EQ(b.at(r, col::Mark), marks[static_cast<std::size_t>(r - 1)]) << r;

    // Any other column is emptied in every row, the total row included.
    clearColumn(b, col::Description);
    for (int r = 1; r <= b.maxl(); ++r)
        EXPECT_EQ(b.at(r, col::Description), "") << r;
    // The line number column still reads 3 on row 3 after being cleared.
    clearColumn(b, col::LineNo);
    EXPECT_EQ(b.at(3, col::LineNo), "3");
}

TEST(Editing, ColumnCopyTargets)
{
    Book b = makeBook({{"2020.04.01", label::CarryMonth, "", "", "TKR"},
                       {"", "a", "", "", " "},
                       {"", label::MonthTotal, "", "", "TGK"}});
    struct Case {
        const char *name;
        int row, column;
        const char *text;
        bool writes;
    };
    // Rows are 1 carry, 2 ordinary, 3 month total (TGK) and 4 the grand total. Column 13 is the
    // marker and column 7 the description.
    const Case cases[] = {
        {"ordinary description", 2, 7, "x", true},
        {"ordinary marker", 2, 13, "SK", true},
        {"total marker never copied", 2, 13, "NGK", false},
        {"special row's marker stays", 3, 13, " ", false},
        {"special row's description", 3, 7, "x", true},
        {"total row", 4, 7, "x", false},
        {"line number", 2, 0, "x", false},
        {"title row", 0, 7, "x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(columnCopyMayWrite(b, c.row, c.column, c.text), c.writes) << c.name;
}

TEST(Editing, UndoAndRedoBringBackViewCursorAndRowFlags)
{
    BookDocument ob;
    // Starts with no view, the cursor on row 4, column 7, and an empty history.
    ob.replace(numberedBook(10), BookFileIdentity{}, BookView::None, 4, 7);
    const std::vector<BookRow> before = ob.book().rows();

    // A view made of the book, with period totals in it.
    {
        // Changes made through edit.book() and the view and cursor setters only become an undo
        // step on commit.
        BookDocument::Edit edit(ob);
        Book &b = edit.book();
        b.set(1, col::Mark, "TKRX");
        b.set(3, col::Mark, mark::TGK);
        removeLines(b, 5, 6);
        edit.setView(BookView::DateSort);
        edit.setCursor(2, 7);
        edit.commit();
    }
    const std::vector<BookRow> after = ob.book().rows();

    // An empty map is passed to undo and redo in every call here; the single step restores rows,
    // view, both derived flags and the cursor.
    ASSERT_TRUE(ob.undo({}));
    EXPECT_EQ(ob.book().rows(), before);
    EXPECT_EQ(ob.view(), BookView::None);
    EXPECT_FALSE(ob.showsSortedData);
    EXPECT_FALSE(ob.hasPeriodTotals);
    EXPECT_EQ(ob.currentRow(), 4);
    EXPECT_EQ(ob.currentColumn(), 7);
    // With only one step recorded, a second undo has nothing left and returns false.
    EXPECT_FALSE(ob.undo({}));

    ASSERT_TRUE(ob.redo({}));
    EXPECT_EQ(ob.book().rows(), after);
    EXPECT_EQ(ob.view(), BookView::DateSort);
    EXPECT_TRUE(ob.showsSortedData);
    EXPECT_TRUE(ob.hasPeriodTotals);
    EXPECT_EQ(ob.currentRow(), 2);
    // Redo likewise has one step, so the second redo fails.
    EXPECT_FALSE(ob.redo({}));

    // An edit given up (never committed) goes back to the last step and leaves none.
    {
        // Leaving this scope without commit puts back the rows, view and cursor of the last
        // committed state and records no step.
        BookDocument::Edit edit(ob);
        insertLine(edit.book(), 2);
        edit.book().set(2, col::Description, "given up");
        edit.setView(BookView::None);
        edit.setCursor(3, 3);
    }
    EXPECT_EQ(ob.book().rows(), after);
    EXPECT_EQ(ob.view(), BookView::DateSort);
    EXPECT_EQ(ob.currentRow(), 2);
    // The redone step is still the only one on the undo side.
    EXPECT_EQ(ob.history().undoCount(), 1u);
    EXPECT_FALSE(ob.hasUncommittedTyping());
}

TEST(Editing, StartStateRestoresTheLoadedRows)
{
    BookDocument ob;
    ob.replace(numberedBook(5), BookFileIdentity{}, BookView::None, 1, 1);
    {
        BookDocument::Edit edit(ob);
        // Before keepStartState there is nothing to restore, so the call returns false.
        EXPECT_FALSE(restoreStartState(edit));
    }
    ob.keepStartState();
    const std::vector<BookRow> loaded = ob.book().rows();
    {
        BookDocument::Edit edit(ob);
        // Row 0 is changed too, to show what the restore leaves alone.
        edit.book().set(0, col::Description, "new title");
        insertLine(edit.book(), 2);
        edit.book().set(2, col::Description, "typed");
        edit.commit();
    }
    {
        BookDocument::Edit edit(ob);
        // Restoring inside an Edit and committing makes it one more undo step, so the count goes
        // to 2.
        ASSERT_TRUE(restoreStartState(edit));
        edit.commit();
    }
    EXPECT_EQ(ob.book().maxl(), 6);
    // Rows 1 to 6 equal the loaded ones, while row 0 keeps the new title, so the restore does not
    // reach the title row.
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(ob.book().row(r), loaded[static_cast<std::size_t>(r)]);
    EXPECT_EQ(ob.book().at(0, col::Description), "new title");
    EXPECT_EQ(ob.history().undoCount(), 2u);

    // Another book: the history and the start state go.
    ob.replace(numberedBook(5), BookFileIdentity{}, BookView::None, 1, 1);
    EXPECT_FALSE(ob.hasStartState());
    EXPECT_FALSE(ob.canUndo());
}
