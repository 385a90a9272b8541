// The undo history of one book: every change is one step holding only the rows it
// replaced, as they were before and after. The history keeps a copy of the rows as they
// stood at the last step (the baseline); recording compares the book with it, so typing,
// pastes and commands all become steps the same way without saying what they changed.
// The baseline can be handed out as an unchangeable snapshot (the book's start state);
// the history copies it before its next change, so a snapshot never sees a later write.
#pragma once

#include "ledger/book.h"
#include "ledger/recalc.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vz {

// Rows nobody changes any more, shared by whoever holds them.
using RowsSnapshot = std::shared_ptr<const std::vector<BookRow>>;

// Which file the shown rows belong to and how it may be written. A view saved under a new
// name becomes that file; undoing the view gives the book its own file back.
struct BookFileIdentity {
    std::string path;     // the book's file ("" for a new book)
    std::string folder;   // its folder
    std::string fileName; // its file name
    std::string caption;  // window caption
    bool deposit = false; // a deposit book (預金出納帳) rather than the cash book
    bool isNew = false;   // a new book without a file yet
    // Read only in part: its file must not be overwritten by it.
    bool partial = false;
    // Read from the sibling edition's layout: must be saved before the program ends.
    bool sibling = false;
    // Shown for viewing only: the file cannot be written where it is (a read-only file,
    // folder or medium), or another running copy of the program holds it (its lock).
    bool notWritable = false;
    bool heldElsewhere = false;
    // The book the settings remember (not one opened from removable media or a backup).
    bool remembered = true;
    bool operator==(const BookFileIdentity &) const = default;
};

// What a step restores besides the rows: the view shown, the cursor and the file.
struct EditState {
    RecalcView view = RecalcView::None;
    int row = 1, column = 1;
    BookFileIdentity file;
};

class UndoHistory {
public:
    // Steps kept at least; older ones go only past this and past the row budget below.
    static constexpr std::size_t kMinSteps = 100;
    static constexpr std::size_t kMaxSteps = 1000;
    // Rows kept in all steps together before old steps beyond kMinSteps are dropped.
    static constexpr std::size_t kRowBudget = 200000;

    // Starts afresh on a book just loaded or created: no steps, the baseline is its rows.
    void start(const Book &book, const EditState &state);
    // Forgets everything (another book is shown).
    void clear();
    bool started() const { return m_started; }

    // Whether the amounts of carry rows below row 1 are computed (they are unless the
    // carry amounts are typed by hand).
    void setCarryAmountsComputed(bool computed) { m_carryAmountsComputed = computed; }

    // Whether the book's content differs from the baseline. Cells a recalculation derives
    // do not count: line numbers, balances below row 1, and the amounts of subtotal, total
    // and (when computed) carry rows below row 1.
    bool differs(const Book &book) const;
    // One step when the book's content or view differs from the baseline; a new step drops
    // the steps undone before it. Undoing it puts the cursor on (undoRow, undoColumn). The
    // baseline follows the book either way. Returns whether a step was recorded.
    // A step that `modifies` changes the book's content as its file would hold it; a view made
    // from the rows does not.
    bool record(const Book &book, const EditState &state, int undoRow, int undoColumn, bool modifies = true);
    // The baseline follows the book without a step (after the recalculation that follows an
    // undo or redo, or a change that is no edit of the user's).
    void follow(const Book &book, const EditState &state);
    // Puts the book back to the baseline (an edit given up); returns whether rows changed.
    bool revert(Book &book) const;
    // The book's rows as a snapshot: the baseline itself when the book equals it (one copy
    // of the rows for both), else a copy of its own.
    RowsSnapshot snapshot(const Book &book) const;

    // Forgets the steps after the first `undoCount` (a change given up after steps were
    // recorded for it, its rows already back as they were); the baseline stays.
    void forgetAfter(std::size_t undoCount);

    // The file of the rows shown now changed (saved under a new name, read again): every
    // state of the history showing the same view as now takes it, so that undoing a
    // change of content keeps the file while undoing the view gives the earlier one back.
    void retitle(const BookFileIdentity &file);
    const EditState &state() const { return m_state; }

    // Where the history stands: changes with every step recorded, undone or redone, so a
    // saved point can be compared with it later (as an undo stack's clean index).
    std::uint64_t position() const { return m_next > 0 ? m_steps[m_next - 1].id : m_baseId; }
    // Whether a step that modifies lies between the `saved` position and now; true when
    // `saved` is no longer in the history (dropped by a new step or by trimming).
    bool modifiedSince(std::uint64_t saved) const;

    bool canUndo() const { return m_next > 0; }
    bool canRedo() const { return m_next < m_steps.size(); }
    // Undoes or redoes one step on the book's rows; `state` receives the view and cursor
    // to show. The caller recalculates and then calls follow().
    bool undo(Book &book, EditState &state);
    bool redo(Book &book, EditState &state);
    std::size_t undoCount() const { return m_next; }
    std::size_t redoCount() const { return m_steps.size() - m_next; }
    // Rows held by all steps together (the baseline not counted).
    std::size_t storedRows() const { return m_storedRows; }

private:
    // Rows [from, from + count) of a vector nobody changes: a step's own copy of its range,
    // or, for the rows it replaced, the old baseline itself while a snapshot shares it (a
    // sort or a view replaces every row; copying ten thousand of them costs milliseconds).
    struct StepRows {
        RowsSnapshot rows = std::make_shared<const std::vector<BookRow>>();
        std::size_t from = 0, count = 0;
        std::size_t size() const { return count; }
        auto begin() const { return rows->begin() + static_cast<std::ptrdiff_t>(from); }
        auto end() const { return begin() + static_cast<std::ptrdiff_t>(count); }
    };
    struct Step {
        int first = 1;   // first book row of the range
        StepRows before; // rows first.. as they were
        StepRows after;  // rows first.. as the step left them
        EditState stateBefore, stateAfter;
        // The last row's line number: the total row has none in a loaded book, its index
        // after a line was inserted or removed.
        std::string lastNumberBefore, lastNumberAfter;
        std::uint64_t id = 0;
        bool modifies = true;
    };
    static StepRows ownRows(std::vector<BookRow> &&rows);
    // The baseline for a change: copied first while a snapshot shares it.
    std::vector<BookRow> &changeBaseline();
    void apply(Book &book, const Step &step, bool forward);
    // Where the baseline and the book stop being alike: rows [1, prefix) and the last
    // `suffix` rows of each have equal content.
    struct Span {
        std::size_t prefix = 1, suffix = 0;
    };
    Span span(const std::vector<BookRow> &rows) const;
    // The baseline takes the book's rows, given where the two stop being alike.
    void takeRows(const Book &book, const Span &s);
    bool sameContent(const BookRow &a, std::size_t rowA, const BookRow &b, std::size_t rowB) const;
    void dropRedo();
    void trim();

    bool m_started = false;
    bool m_carryAmountsComputed = true;
    // Rows 0..maxl at the last step (row 0 unused); never null, shared by snapshot(), by the
    // book after a step that replaced most rows, and by steps. Changed in place only while
    // nobody else holds it.
    SharedRows m_baseline = std::make_shared<std::vector<BookRow>>();
    EditState m_state; // view at the last step
    std::deque<Step> m_steps;
    std::size_t m_next = 0; // steps [0, m_next) can be undone, the rest redone
    std::size_t m_storedRows = 0;
    std::uint64_t m_lastId = 0; // the id of the last step made
    std::uint64_t m_baseId = 0; // the position before the oldest step kept
};

} // namespace vz
