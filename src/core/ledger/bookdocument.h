// One book and its file state: the rows, where they came from, unsaved changes, the view
// shown, the cursor, the year and era boxes, and the start state. The session shows one
// document; a command may open, change and save another without touching the shown one.
#pragma once

#include "base/money.h"
#include "ledger/book.h"
#include "ledger/recalc.h"
#include "ledger/undo.h"

#include <string>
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
    bool deposit = false;               // a deposit book (預金出納帳) rather than the cash book
    int currentRow = 1, currentColumn = 1;
    bool changed = false;               // unsaved changes
    bool isNew = false;                 // a new book without a file yet
    bool saveFailed = false;            // the last save wrote nothing
    bool hasPeriodTotals = false;       // the book has "TGK" rows
    bool showsSortedData = false;       // the carry marker ends in "X"
    int lastFieldCount = 15;            // field count of the last line read
    int linesPerPage = 30;              // lines per screen page
    Money lastBalance;                  // last running balance
    BookView view = BookView::None;
    // Read only in part: its file must not be overwritten by it.
    bool partial = false;
    // Read from the sibling edition's layout: must be saved before the program ends.
    bool sibling = false;
    // Pixels per inch stored in the file's last line (96 when none).
    int storedPixelsPerInch = 96;
    int slot = 0;                       // book slot (BookSettings index) of a cash book
    std::string path;                   // the book's file
    std::string folder;                 // its folder
    std::string fileName;               // its file name
    std::string caption;                // window caption
    // The year box and era box of the second toolbar.
    std::string yearBox;
    std::string eraBox;                 // "平成", "令和" or "" (no selection)
    bool eraBoxVisible = true;
    // One level of undo.
    UndoSnapshot undo;
    // Whole lines were copied or cut last.
    bool wholeLinesCopied = false;
    // 列の連続複写: on, and the text it repeats.
    bool columnCopy = false;
    std::string columnCopyText;
    // Start state for 初期画面に戻る: the rows as loaded.
    std::vector<BookRow> startRows;
    bool hasStartState = false;
};

} // namespace vz
