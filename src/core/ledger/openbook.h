// The open book with the state the main window keeps about it: current cell, unsaved
// changes, paths, the view shown, the year and era boxes, and the start state.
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

struct OpenBook {
    Book book;
    bool deposit = false;   // a deposit book (預金出納帳) rather than the cash book
    int lno = 1, kno = 1;   // current row and column
    bool SaveOn = false;    // unsaved changes
    bool Sinki = false;     // new book without a file yet
    bool SaveError = false; // the last save wrote nothing
    bool useGoukei = false; // the book has "TGK" rows
    bool sortData = false;  // the carry marker ends in "X"
    int RVfilenum = 15;     // field count of the last line read
    int PGLINE = 30;        // lines per screen page
    Money gZandaka;         // last running balance
    BookView view = BookView::None;
    // Read only in part: its file must not be overwritten by it.
    bool partial = false;
    // Read from the sibling edition's layout: must be saved before the program ends.
    bool sibling = false;
    // Pixels per inch stored in the file's last line (96 when none).
    int storedPixelsPerInch = 96;
    int slot = 0;                  // book slot (BookSettings index) of a cash book
    std::string tempPathName;      // path of the open book
    std::string tempDir;           // its folder
    std::string SaveName;          // its file name
    std::string caption;           // window caption
    // The year box and era box of the second toolbar.
    std::string yearBox;
    std::string eraBox;            // "平成", "令和" or "" (no selection)
    bool eraBoxVisible = true;
    // One level of undo.
    UndoSnapshot undo;
    // Whole lines were copied or cut last (line1).
    bool line1 = false;
    // 列の連続複写: on, and the text it repeats.
    bool columnCopy = false;
    std::string ColText;
    // Start state for 初期画面に戻る: the rows as loaded.
    std::vector<BookRow> startRows;
    bool hasStartState = false;
};

} // namespace vz
