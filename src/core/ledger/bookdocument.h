// One book and its file state: the rows, where they came from, unsaved changes, the view
// shown, the cursor, the year and era boxes, the undo history and the start state. The
// session shows one document; a command may open, change and save another without
// touching the shown one.
#pragma once

#include "base/money.h"
#include "io/atomicfile.h"
#include "ledger/book.h"
#include "ledger/bookfile.h"
#include "ledger/recalc.h"
#include "ledger/undohistory.h"
#include "settings/comrecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// What the grid shows: the book's own data (None) or a view made from it.
using BookView = RecalcView;

inline bool isSummaryView(BookView v)
{
    return v == BookView::SummaryBySubject || v == BookView::SummaryByDescription ||
           v == BookView::SummaryByDate || v == BookView::SummaryBySearch || v == BookView::AllSubjectTable;
}

// What changed in a document, for those who show it.
enum class BookChange {
    Rows,     // cells or lines (an edit kept, undone or redone, a recalculation)
    Cursor,   // the current cell only
    View,     // the view shown (with its rows)
    File,     // the file the rows belong to, or how it may be written
    Replaced, // another book altogether (loaded, created, switched to)
    Saved,    // written to its file: no unsaved changes
};

// Why a book counts as changed although no edit of the rows says so.
enum class ModifiedReason {
    CodesMade,       // western-date codes were made for lines read without one
    YearConfirmed,   // the year box was confirmed for a book that holds no year
    SettingsChanged, // a setting that the book's file holds (its column titles, its style)
    Copied,          // コピー counts as a change: the save question follows it
    ScreenFitted,    // the book was fitted to another screen scale
    SiblingLayout    // read from the sibling edition's layout: saved once in this one
};

class BookDocument {
public:
    class Edit;

    BookDocument() = default;
    BookDocument(const BookDocument &) = delete;
    BookDocument &operator=(const BookDocument &) = delete;

    // Reading is free; writing happens inside an Edit (or by the grid's typing, cells()).
    const Book &book() const { return m_book; }
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    BookView view() const { return m_view; }
    const BookFileIdentity &file() const { return m_file; }
    bool deposit() const { return m_file.deposit; }
    bool isNew() const { return m_file.isNew; }
    bool partial() const { return m_file.partial; }

    // The cursor moves (kept within the book); listeners hear of it.
    void setCursor(int row, int column);

    // Unsaved changes: a step that modifies lies between the saved point and where the
    // history stands, typing not yet recorded, or a reason marked since the last save.
    bool isModified() const;
    void markModified(ModifiedReason reason);
    // The book was written to its file (or the user chose to treat it as such): the saved
    // point is here.
    void markSaved();
    // The book no longer matches any file state (a save failed part way): changed until saved.
    void markUnsaved();
    // The history starts afresh from the rows shown (a posting wrote another file that no undo
    // can take back); whether the book counts as changed stays as it is.
    void forgetHistory();

    // The steps after the first `undoCount` go (a change given up after steps were recorded
    // for it, its rows already back as they were).
    void forgetStepsAfter(std::size_t undoCount) { m_history.forgetAfter(undoCount); }

    // The file the rows belong to changed outside an edit (saved under a new name, the lock
    // taken, the sibling layout left behind). The history's states of the same view follow.
    void setFile(const BookFileIdentity &file);

    // Another book altogether: rows, file and view; the cursor on (row, column). The
    // recalculation (when given) runs on the new rows; then the history starts afresh and
    // the saved point is here. The state beside the rows is left to the caller (reset()).
    void replace(Book &&book, const BookFileIdentity &file, BookView view, int row, int column,
                 const std::function<void()> &recalculation = {});
    // The state beside the rows back to a new document's (listeners stay).
    void reset();

    // Typing: the grid's cells. Reading shows the rows; writing a cell is typing, which the
    // next edit (or commitTyping) records as one undo step.
    CellStore &cells() { return m_cells; }
    // The column titles (row 0): no undo step and no notification, the caller shows them
    // (a settings dialog's preview, a deposit book's titles from the settings).
    void setTitles(const BookRow &titles)
    {
        if (m_book.rowCount() > 0)
            m_book.row(0) = titles;
    }
    // The rows change without an undo step (a book fitted to the screen it is shown on);
    // typing not yet recorded becomes a step first.
    template <class F> void changeWithoutStep(F &&change)
    {
        commitTyping();
        change(m_book);
        m_history.follow(m_book, state());
        notify(BookChange::Rows);
    }
    void typeCell(int row, int column, std::string_view text);
    // The ledger's key layer types into the rows directly (the cell rules complete what was
    // typed: a date put in its form, an amount formatted); it says when it typed.
    Book &typingRows() { return m_book; }
    void noteTyping() { m_typed = true; }
    // What typing completes in the rows (a code looked up in a list, a date put in its form)
    // counts as typing too.
    template <class F> auto typeInto(F &&change)
    {
        m_typed = true;
        return change(m_book);
    }
    // Typing since the last step becomes one step; undoing it puts the cursor on (undoRow,
    // undoColumn). Returns whether a step was recorded.
    bool commitTyping(int undoRow, int undoColumn);
    bool commitTyping() { return commitTyping(m_row, m_column); }
    // Whether the rows differ from the last step (compares the rows: not for every redraw).
    bool hasUncommittedTyping() const;
    // Whether carry rows below row 1 show computed amounts (they do unless typed by hand).
    void setCarryAmountsComputed(bool computed) { m_history.setCarryAmountsComputed(computed); }

    // A recalculation writes the cells it derives (line numbers, balances, totals); no undo
    // step and no change mark come of it. `derive` is the only way for it to reach the rows.
    template <class F> auto derive(F &&recalculation) { return recalculation(m_book); }

    // Undo and redo: one step back or forward, with its view, cursor and file. The
    // recalculation runs on the rows afterwards; the history takes what it wrote.
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    bool undo(const std::function<void(Book &)> &recalculation) { return moveInHistory(true, recalculation); }
    bool redo(const std::function<void(Book &)> &recalculation)
    {
        return moveInHistory(false, recalculation);
    }
    const UndoHistory &history() const { return m_history; }

    // 初期画面に戻る: the rows as loaded (row 0 stays), as one edit.
    bool hasStartState() const { return m_startRows && !m_startRows->empty(); }
    const std::vector<BookRow> &startRows() const;
    // The rows shown now are the start state (after a load). It shares the history's copy of
    // the rows while they are alike.
    void keepStartState() { m_startRows = m_history.snapshot(m_book); }

    // Listeners hear of every change (the window, the script runner). Returns an id for
    // unsubscribe.
    using Listener = std::function<void(BookChange)>;
    int subscribe(Listener listener);
    void unsubscribe(int id);

    // State shown beside the rows, kept with the book.
    bool saveFailed = false;      // the last save wrote nothing
    bool hasPeriodTotals = false; // the book has "TGK" rows
    bool showsSortedData = false; // the carry marker ends in "X"
    int lastFieldCount = 15;      // field count of the last line read
    int linesPerPage = 30;        // lines per screen page
    Money lastBalance;            // last running balance
    // Pixels per inch stored in the file's last line (96 when none).
    int storedPixelsPerInch = 96;
    int slot = 0; // book slot (BookSettings index) of a cash book
    // The year box and era box of the second toolbar.
    std::string yearBox;
    std::string eraBox; // "平成", "令和" or "" (no selection)
    bool eraBoxVisible = true;
    // Whole lines were copied or cut last.
    bool wholeLinesCopied = false;
    // 列の連続複写: on, and the text it repeats.
    bool columnCopy = false;
    std::string columnCopyText;
    // The title label while a sort or summary view is shown, made with the view.
    std::string viewTitle;

private:
    friend class Edit;
    // The grid's view of the rows: reads them, and writes by typing.
    class TypedCells final : public CellStore {
    public:
        explicit TypedCells(BookDocument &doc) : m_doc(doc) {}
        int rowCount() const override { return m_doc.m_book.rowCount(); }
        int colCount() const override { return m_doc.m_book.colCount(); }
        std::string cell(int row, int column) const override { return m_doc.m_book.cell(row, column); }
        void setCell(int row, int column, std::string_view text) override
        {
            m_doc.typeCell(row, column, text);
        }

    private:
        BookDocument &m_doc;
    };

    EditState state() const { return EditState{m_view, m_row, m_column, m_file}; }
    void takeState(const EditState &state);
    // One step back (undo) or forward (redo), with its view, cursor and file.
    bool moveInHistory(bool back, const std::function<void(Book &)> &recalculation);
    void followRows();
    void notify(BookChange change);

    Book m_book;
    int m_row = 1, m_column = 1;
    BookView m_view = BookView::None;
    BookFileIdentity m_file;
    UndoHistory m_history;
    std::uint64_t m_savedPosition = 0;
    bool m_typed = false;       // typing since the last step
    unsigned m_reasons = 0;     // ModifiedReason bits since the last save
    bool m_unsaved = false;     // markUnsaved since the last save
    bool m_savedByEdit = false; // saved while an edit was open: its commit is the saved point
    int m_openEdits = 0;        // edits open now (an edit inside another is part of it)
    bool m_editPending = false; // an outer edit is open and not yet committed
    RowsSnapshot m_startRows;
    TypedCells m_cells{*this};
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
};

// One change of a document's rows, view and cursor, kept only when committed: an edit that
// ends without commit() (an early return, an exception) leaves the rows, the view and the
// cursor as they were, with no undo step. What was typed before the edit becomes its own
// step first. An edit begun inside another is part of the outer one: its commit and its end
// do nothing of their own.
class BookDocument::Edit {
public:
    // An edit that does not `modify` changes nothing the file holds (a view made from the
    // rows, lines read back as loaded): it is an undo step but no unsaved change.
    explicit Edit(BookDocument &doc, bool modifies = true);
    ~Edit();
    Edit(const Edit &) = delete;
    Edit &operator=(const Edit &) = delete;

    Book &book() { return m_doc.m_book; }
    BookDocument &document() { return m_doc; }
    void setCursor(int row, int column);
    void setView(BookView view) { m_doc.m_view = view; }
    // The edit changes what the file holds after all (a view that also removed lines).
    void alsoModifies() { m_modifies = true; }
    // Keeps the change: the cursor is kept within the book, one undo step is recorded (undoing
    // it returns the cursor to where the edit began), listeners are told.
    void commit();
    bool isOuter() const { return m_outer; }

private:
    BookDocument &m_doc;
    bool m_outer;
    bool m_modifies;
    bool m_done = false;
    int m_row, m_column; // the cursor when the edit began
    BookView m_view;     // the view when the edit began
};

class ColumnRules;

// What a book file is read under: the settings it may change and the facts of the file.
struct BookReadRules {
    bool deposit = false;
    DateStyle dateStyle = DateStyle::Western; // DateStyle before the read
    bool monthDayOnly = false;                // MonthDayOnly before the read
    int currentEraBaseYear = 2018;            // base year of the current era
    int currentEraStart = 20190501;           // start of the current era (yyyymmdd)
    int newEraBaseYear = 2018;
    int modificationYear = 0;           // the file's modification year (five-character dates)
    std::string fileName;               // the file's name (sample books, the era question)
    bool isSample = false;              // one of the shipped sample books
    const ColumnRules *rules = nullptr; // the ledger's rules (decimals of the amounts)
    // The user's answer to "does this book hold 平成 dates?" once asked (read again with it).
    std::optional<bool> eraIsHeisei;
};

// A book file interpreted: the rows as the grid shows them and what the file tells about
// itself. Nothing outside the result is changed by reading.
struct BookReadResult {
    Book book;
    bool isBook = true;   // false: no book row could be read (not a book file)
    bool partial = false; // reading stopped at a bad line or amount
    bool sibling = false; // read from the sibling edition's layout
    int lastFieldCount = 15;
    bool showsSortedData = false;
    bool hasPeriodTotals = false;
    int storedPixelsPerInch = 96;
    std::string storedBookName; // field 3 of the total row ("" when none)
    // Settings the file decides (cash books: the date style and month-day form; every book:
    // the closing unit from row 1's marker). Empty: the file says nothing.
    std::optional<DateStyle> dateStyle;
    std::optional<bool> monthDayOnly;
    std::optional<ClosingUnit> closingUnit;
    // Western-date codes were made for lines without one (the book is changed), five-character
    // dates among them (their year is a guess the user should check).
    bool codesMade = false, fiveCharacterCodes = false;
    // An era date without a code was found and rules.eraIsHeisei was not given: ask the user
    // and read again with the answer.
    bool needsEraAnswer = false;
};

BookReadResult interpretBookFile(std::string_view bytes, const BookReadRules &rules);

// After the recalculation of a read cash book: the date style its first date shows, when it
// differs from `current` and the book is not in month-day form. Empty when nothing changes.
std::optional<DateStyle> dateStyleFromFirstDate(const Book &book, DateStyle current);

// What a book is written with: the title row's date-style flag and the total row's version,
// pixels per inch and book name.
struct BookWriteRules {
    DateStyle dateStyle = DateStyle::Western;
    std::string version; // four characters, "2.46"
    int pixelsPerInch = 96;
    std::string bookName; // "" for deposit books
};

// A code left on a row without a date goes (before every write).
void dropCodesOfUndatedRows(Book &book);
// The file's bytes for rows 0..maxl; false (and where) when a cell has no CP932 form.
bool bookFileBytes(const Book &book, const BookWriteRules &rules, std::string &bytes,
                   BookEncodeFailure *failure = nullptr);

// "x.csv" → "x.cs~" in the letter case of the extension; empty for other names.
std::string bookBackupNameOf(const std::string &path);

// The file identity of a book read from `path`.
BookFileIdentity readBookIdentity(const BookReadResult &read, const std::string &path, bool deposit);

// Writes bytes to a book file atomically; with rotateBackup, an existing file becomes its
// ".cs~" copy (itself written atomically) just before the new file takes its place. A file
// the user may not write is refused before anything is written (notWritable).
WriteResult writeBookFileBytes(const std::string &path, const std::string &bytes, bool rotateBackup);

} // namespace vz
