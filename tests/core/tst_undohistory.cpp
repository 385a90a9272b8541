// The undo history on its own: what becomes a step, what a step keeps, undo and redo in
// order, the redo steps a new change drops, the number of steps kept, and the rows held on a
// book of 9,999 lines; a snapshot of its rows stays as it was whatever the history does next.
#include "ledger/editing.h"
#include "ledger/undohistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vz;

namespace {

// A book of `lines` ordinary lines after a carry row, with a subtotal at row 4 and the total
// row; balances written as a recalculation would (derived cells the history must ignore).
Book ledger(int lines)
{
    Book b;
    b.setRowCount(lines + 2);
    b.set(1, col::Date, "2020.04.01");
    b.set(1, col::Description, label::CarryMonth);
    b.set(1, col::Income, "10,000");
    b.set(1, col::Balance, "10,000");
    b.set(1, col::Mark, mark::TKR);
    for (int r = 2; r <= lines; ++r) {
        b.set(r, col::Date, "2020.04.02");
        b.set(r, col::Description, "line" + std::to_string(r));
        b.set(r, col::Expense, "100");
        b.set(r, col::Balance, std::to_string(10000 - 100 * (r - 1)));
    }
    if (lines >= 4) {
        b.set(4, col::Description, label::Subtotal);
        b.set(4, col::Mark, mark::SK);
        b.set(4, col::Expense, "200");
    }
    const int total = b.maxl();
    b.set(total, col::Description, label::GrandTotal);
    b.set(total, col::Mark, mark::NGK);
    renumberRows(b, 1);
    b.set(total, col::LineNo, {}); // as loaded
    return b;
}

// What a partial recalculation does after an amount changed at row r.
void rewriteBalancesFrom(Book &b, int r)
{
    for (int k = r; k <= b.maxl(); ++k)
        b.set(k, col::Balance, "recalculated " + std::to_string(k));
}

// The rows without the balances below row 1, which the recalculation after an undo writes.
std::vector<BookRow> content(std::vector<BookRow> rows)
{
    for (std::size_t r = 2; r < rows.size(); ++r)
        rows[r].set(col::Balance, {});
    return rows;
}

struct Change {
    const char *name;
    std::function<void(Book &, RecalcView &)> apply;
    bool step;        // a step is recorded
    std::size_t rows; // rows the step keeps (before and after together)
};

} // namespace

TEST(UndoHistory, EachChangeIsOneStepThatUndoesAndRedoesExactly)
{
    const Change changes[] = {
        {"cell edit", [](Book &b, RecalcView &) { b.set(6, col::Description, "typed"); }, true, 2},
        {"amount with the balances below",
         [](Book &b, RecalcView &) {
             b.set(6, col::Expense, "150");
             rewriteBalancesFrom(b, 6);
         },
         true, 2},
        {"row 1's opening balance", [](Book &b, RecalcView &) { b.set(1, col::Balance, "20,000"); }, true, 2},
        {"insert line", [](Book &b, RecalcView &) { insertLine(b, 5); }, true, 1},
        {"add line", [](Book &b, RecalcView &) { addLine(b); }, true, 1},
        {"delete lines", [](Book &b, RecalcView &) { removeLines(b, 5, 7); }, true, 3},
        {"paste whole lines",
         [](Book &b, RecalcView &) {
             pasteLines(b, CellRange{3, 1, 3, 14}, parseClipboardText("2020.04.09\t\t\t\t\t\tpasted\r\n"),
                        true);
         },
         true, 1},
        {"paste cells over two rows",
         [](Book &b, RecalcView &) {
             pasteLines(b, CellRange{7, 7, 7, 7}, parseClipboardText("a\r\nb\r\n"), false);
         },
         true, 4},
        {"subtotal row",
         [](Book &b, RecalcView &) {
             insertSubtotal(b, 8);
             b.set(8, col::Expense, "300");
         },
         true, 1},
        {"a view of the same rows", [](Book &, RecalcView &v) { v = RecalcView::SummaryByDate; }, true, 0},
        {"balances only", [](Book &b, RecalcView &) { rewriteBalancesFrom(b, 2); }, false, 0},
        {"subtotal and total amounts only",
         [](Book &b, RecalcView &) {
             b.set(4, col::Expense, "999");
             b.set(b.maxl(), col::Income, "10,000");
         },
         false, 0},
        {"line numbers only", [](Book &b, RecalcView &) { b.set(b.maxl(), col::LineNo, "12"); }, false, 0},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        Book book = ledger(10);
        UndoHistory h;
        h.start(book, EditState{});
        const std::vector<BookRow> before = book.rows();
        EditState state{RecalcView::None, 6, 7, {}};
        c.apply(book, state.view);
        const std::vector<BookRow> after = book.rows();
        EXPECT_EQ(h.record(book, state, 6, 7), c.step);
        EXPECT_EQ(h.canUndo(), c.step);
        EXPECT_EQ(h.storedRows(), c.rows);
        if (!c.step)
            continue;
        EditState shown;
        ASSERT_TRUE(h.undo(book, shown));
        EXPECT_EQ(content(book.rows()), content(before));
        EXPECT_EQ(shown.view, RecalcView::None);
        ASSERT_TRUE(h.redo(book, shown));
        EXPECT_EQ(content(book.rows()), content(after));
        EXPECT_EQ(shown.view, state.view);
        // The baseline followed: nothing is left to record.
        EXPECT_FALSE(h.differs(book));
        EXPECT_FALSE(h.record(book, state, 1, 1));
    }
}

TEST(UndoHistory, StepsGoBackAndForthInOrder)
{
    Book book = ledger(10);
    UndoHistory h;
    h.start(book, EditState{});
    std::vector<std::vector<BookRow>> states{book.rows()};
    // Typing, a line inserted, more typing into the new line, a line deleted.
    book.set(3, col::Description, "first");
    ASSERT_TRUE(h.record(book, EditState{RecalcView::None, 3, 7, {}}, 3, 7));
    states.push_back(book.rows());
    insertLine(book, 5);
    ASSERT_TRUE(h.record(book, EditState{RecalcView::None, 5, 1, {}}, 5, 1));
    states.push_back(book.rows());
    book.set(5, col::Date, "2020.04.20");
    ASSERT_TRUE(h.record(book, EditState{RecalcView::None, 5, 1, {}}, 5, 1));
    states.push_back(book.rows());
    removeLines(book, 2, 2);
    ASSERT_TRUE(h.record(book, EditState{RecalcView::None, 2, 1, {}}, 2, 1));
    states.push_back(book.rows());

    EXPECT_EQ(h.undoCount(), 4u);
    EditState shown;
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(h.undo(book, shown));
        EXPECT_EQ(book.rows(), states[i - 1]) << "undo to state " << i - 1;
    }
    EXPECT_FALSE(h.undo(book, shown));
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(h.redo(book, shown));
        EXPECT_EQ(book.rows(), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(h.redo(book, shown));

    // Two back, then a new change: the two undone steps cannot come back.
    h.undo(book, shown);
    h.undo(book, shown);
    EXPECT_EQ(h.redoCount(), 2u);
    book.set(8, col::Description, "new");
    ASSERT_TRUE(h.record(book, EditState{RecalcView::None, 8, 7, {}}, 8, 7));
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.undoCount(), 3u);
    ASSERT_TRUE(h.undo(book, shown));
    EXPECT_EQ(book.rows(), states[2]);
    EXPECT_EQ(shown.row, 8);
}

// A step that replaces most rows leaves the book sharing its rows with the history; what
// the book changes next must reach neither that step nor the steps before it.
TEST(UndoHistory, StepsOfMostRowsAndSmallStepsUndoAndRedoExactly)
{
    Book book = ledger(40);
    UndoHistory h;
    h.start(book, EditState{});
    const RowsSnapshot loaded = h.snapshot(book);
    std::vector<std::vector<BookRow>> states{book.rows()};
    const std::function<void(Book &)> changes[] = {
        // Rows reordered as a sort does, renumbered.
        [](Book &b) {
            std::reverse(b.rows().begin() + 5, b.rows().end() - 1);
            renumberRows(b, 1);
        },
        [](Book &b) { b.set(30, col::Description, "typed after the reversal"); },
        [](Book &b) { rewriteBalancesFrom(b, 2); }, // no step of its own: joins the next
        [](Book &b) {
            std::rotate(b.rows().begin() + 2, b.rows().begin() + 9, b.rows().end() - 1);
            renumberRows(b, 1);
        },
        [](Book &b) { removeLines(b, 3, 35); },
        [](Book &b) { b.set(2, col::Memo, "typed after the deletion"); },
        [](Book &b) {
            for (int i = 0; i < 30; ++i)
                insertLine(b, 2);
        },
        [](Book &b) { b.set(b.maxl() - 1, col::Memo, "typed at the end"); },
    };
    for (const auto &change : changes) {
        change(book);
        if (h.record(book, EditState{}, 1, 1))
            states.push_back(book.rows());
        else
            states.back() = book.rows();
    }
    ASSERT_EQ(states.size(), std::size(changes));
    EditState shown;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(h.undo(book, shown));
            EXPECT_EQ(content(book.rows()), content(states[i - 1])) << "undo to state " << i - 1;
            // What a recalculation after an undo writes.
            rewriteBalancesFrom(book, 2);
            h.follow(book, shown);
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(h.redo(book, shown));
            EXPECT_EQ(content(book.rows()), content(states[i])) << "redo to state " << i;
        }
    }
    EXPECT_EQ(*loaded, states.front());
    // A copy of the book has rows of its own.
    const std::vector<BookRow> last = book.rows();
    Book copy = book;
    copy.set(2, col::Memo, "changed in the copy");
    EXPECT_EQ(book.rows(), last);
    EXPECT_FALSE(h.differs(book));
}

TEST(UndoHistory, UndoPutsTheCursorWhereTheChangeBegan)
{
    Book book = ledger(10);
    UndoHistory h;
    h.start(book, EditState{RecalcView::None, 1, 1, {}});
    book.set(6, col::Description, "typed");
    h.record(book, EditState{RecalcView::None, 7, 7, {}}, 6, 7);
    EditState shown;
    h.undo(book, shown);
    EXPECT_EQ(shown.row, 6);
    EXPECT_EQ(shown.column, 7);
    h.redo(book, shown);
    EXPECT_EQ(shown.row, 7);
}

TEST(UndoHistory, KeepsAtLeastAHundredStepsAndAtMostItsLimit)
{
    Book book = ledger(30);
    UndoHistory h;
    h.start(book, EditState{});
    const std::vector<BookRow> start = book.rows();
    for (int i = 0; i < 150; ++i) {
        book.set(2 + i % 25, col::Description, "edit " + std::to_string(i));
        ASSERT_TRUE(h.record(book, EditState{}, 1, 1));
    }
    EXPECT_EQ(h.undoCount(), 150u);
    EditState shown;
    while (h.undo(book, shown)) {
    }
    EXPECT_EQ(book.rows(), start);

    for (std::size_t i = 0; i < UndoHistory::kMaxSteps + 20; ++i) {
        book.set(2, col::Description, "again " + std::to_string(i));
        h.record(book, EditState{}, 1, 1);
    }
    EXPECT_EQ(h.undoCount(), UndoHistory::kMaxSteps);
    EXPECT_EQ(h.storedRows(), 2 * UndoHistory::kMaxSteps);
}

TEST(UndoHistory, ABigBookKeepsOnlyTheRowsThatChanged)
{
    Book book = ledger(9997); // 9,998 rows with the total row; the insert below fills it up
    UndoHistory h;
    h.start(book, EditState{});
    const std::vector<BookRow> start = book.rows();
    // 100 amounts typed near the top, each followed by the balances of every row below.
    for (int i = 0; i < 100; ++i) {
        const int r = 5 + i;
        book.set(r, col::Expense, std::to_string(200 + i));
        rewriteBalancesFrom(book, r);
        ASSERT_TRUE(h.record(book, EditState{}, r, col::Expense));
    }
    EXPECT_EQ(h.storedRows(), 200u);
    // A line inserted and one deleted at the top keep one row each.
    ASSERT_EQ(insertLine(book, 3), GrowResult::Done);
    EXPECT_EQ(book.maxl(), kMaxBookRow);
    EXPECT_TRUE(h.record(book, EditState{}, 3, 1));
    removeLines(book, 10, 10);
    EXPECT_TRUE(h.record(book, EditState{}, 10, 1));
    EXPECT_EQ(h.storedRows(), 202u);

    EditState shown;
    while (h.undo(book, shown)) {
    }
    // Balances are the recalculation's to write again; everything else is as it was.
    EXPECT_TRUE(content(book.rows()) == content(start));
}

TEST(UndoHistory, RevertPutsTheBaselineBackWithoutAStep)
{
    Book book = ledger(10);
    UndoHistory h;
    EXPECT_FALSE(h.record(book, EditState{}, 1, 1)); // not started: this becomes the baseline
    EXPECT_TRUE(h.started());
    const std::vector<BookRow> before = book.rows();
    insertLine(book, 3);
    rewriteBalancesFrom(book, 1);
    book.set(0, col::Description, "titles stay");
    EXPECT_TRUE(h.differs(book));
    EXPECT_TRUE(h.revert(book));
    for (int r = 1; r <= book.maxl(); ++r)
        EXPECT_EQ(book.row(r), before[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(book.at(0, col::Description), "titles stay");
    EXPECT_FALSE(h.canUndo());

    h.clear();
    EXPECT_FALSE(h.started());
    EXPECT_FALSE(h.differs(book));
}

TEST(UndoHistory, ASnapshotKeepsItsRowsWhateverTheHistoryDoesNext)
{
    Book book = ledger(10);
    UndoHistory h;
    h.start(book, EditState{});
    const std::vector<BookRow> loaded = book.rows();
    const RowsSnapshot snapshot = h.snapshot(book);
    ASSERT_EQ(*snapshot, loaded);

    // Each of these writes the history's rows; none may reach the snapshot, and the history
    // must still follow the book.
    const std::function<void()> moves[] = {
        [&] {
            // Most rows replaced while the snapshot shares them (as a sort does): the step
            // keeps the snapshot's rows rather than a copy.
            std::reverse(book.rows().begin() + 2, book.rows().end() - 1);
            ASSERT_TRUE(h.record(book, EditState{}, 1, 1));
        },
        [&] {
            book.set(3, col::Description, "typed");
            ASSERT_TRUE(h.record(book, EditState{}, 3, 7));
        },
        [&] {
            rewriteBalancesFrom(book, 2);
            h.follow(book, EditState{});
        },
        [&] {
            EditState shown;
            ASSERT_TRUE(h.undo(book, shown));
        },
        [&] {
            EditState shown;
            ASSERT_TRUE(h.redo(book, shown));
        },
        [&] {
            insertLine(book, 2);
            ASSERT_TRUE(h.record(book, EditState{}, 2, 1));
        },
        [&] {
            book.set(5, col::Description, "given up");
            EXPECT_TRUE(h.revert(book));
        },
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(i);
        moves[i]();
        EXPECT_EQ(*snapshot, loaded);
        EXPECT_FALSE(h.differs(book));
    }
    EditState shown;
    while (h.undo(book, shown)) {
    }
    EXPECT_EQ(content(book.rows()), content(loaded));
}
