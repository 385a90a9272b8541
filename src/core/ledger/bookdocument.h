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

struct BookDocument {
    Book book;
    bool deposit = false; // a deposit book (預金出納帳) rather than the cash book
    int currentRow = 1, currentColumn = 1;
    bool changed = false;         // unsaved changes
    bool isNew = false;           // a new book without a file yet
    bool saveFailed = false;      // the last save wrote nothing
    bool hasPeriodTotals = false; // the book has "TGK" rows
    bool showsSortedData = false; // the carry marker ends in "X"
    int lastFieldCount = 15;      // field count of the last line read
    int linesPerPage = 30;        // lines per screen page
    Money lastBalance;            // last running balance
    BookView view = BookView::None;
    // Read only in part: its file must not be overwritten by it.
    bool partial = false;
    // Read from the sibling edition's layout: must be saved before the program ends.
    bool sibling = false;
    // Shown for viewing only: the file cannot be written where it is (a read-only file,
    // folder or medium), or another running copy of the program holds it (its lock).
    // Saving over it is refused and 名前を付けて保存 offered.
    bool notWritable = false;
    bool heldElsewhere = false;
    // Pixels per inch stored in the file's last line (96 when none).
    int storedPixelsPerInch = 96;
    int slot = 0;         // book slot (BookSettings index) of a cash book
    std::string path;     // the book's file
    std::string folder;   // its folder
    std::string fileName; // its file name
    std::string caption;  // window caption
    // The year box and era box of the second toolbar.
    std::string yearBox;
    std::string eraBox; // "平成", "令和" or "" (no selection)
    bool eraBoxVisible = true;
    // Every change of the rows as one undo step (ledger/undohistory.h).
    UndoHistory history;
    // Whole lines were copied or cut last.
    bool wholeLinesCopied = false;
    // 列の連続複写: on, and the text it repeats.
    bool columnCopy = false;
    std::string columnCopyText;
    // Start state for 初期画面に戻る: the rows as loaded.
    std::vector<BookRow> startRows;
    bool hasStartState = false;
    // The title label while a sort or summary view is shown, made with the view.
    std::string viewTitle;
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

// Takes a read book into the document: rows, flags, the file's path and name. Cursor, boxes,
// slot and view are left to the caller.
void adoptReadBook(BookDocument &doc, BookReadResult &&read, const std::string &path);

// Writes bytes to a book file atomically; with rotateBackup, an existing file becomes its
// ".cs~" copy (itself written atomically) just before the new file takes its place. A file
// the user may not write is refused before anything is written (notWritable).
WriteResult writeBookFileBytes(const std::string &path, const std::string &bytes, bool rotateBackup);

} // namespace vz
