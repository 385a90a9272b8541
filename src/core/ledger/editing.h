// Row editing of a book without the window: inserting, adding and removing lines, the
// clipboard text of a selection and pasting it back, subtotal rows, emptying a column, and
// the undo history and the start state of a book document.
#pragma once

#include "ledger/book.h"
#include "ledger/bookdocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace vz {

namespace edit_text {
inline constexpr const char *kDepositNewBook =
    "預金出納帳の新規作成は「設定．．．預金口座名の作成」を実行してください。";
inline constexpr const char *kCarryRowDelete =
    "１行目の繰越行を削除すると計算不良となります。削除できません。\r\r"
    "真っ白な出納帳を作るには《ファイル．．．新規作成》を選んで下さい。";
inline constexpr const char *kChooseDateCell = "年月日のセル（桁）を指定して下さい。";
// The question of 列の文字消去 around the column's title.
inline constexpr const char *kClearColumnBefore = "「";
inline constexpr const char *kClearColumnAfter = "」の内容を空白にします。";
// Status text while column copy is on; off, the status is blanked with 14 blanks.
inline constexpr const char *kColumnCopyOn = "【列の連続複写】";
inline constexpr const char *kStatusBlank = "              ";
} // namespace edit_text

// A rectangle of book cells, rows and columns both included.
struct CellRange {
    int top = 1, left = 1, bottom = 1, right = 1;
    // Columns 1 to 14: whole lines.
    bool wholeLines() const { return left <= 1 && right >= col::Count - 1; }
};

// Special rows: carry rows (with or without "X"), subtotals, period and cumulative totals and
// the total row. An ordinary line has " ", nothing or any other text.
bool isSpecialMarker(std::string_view marker);

// The title of a column as shown, without the blanks around it.
std::string columnTitle(const Book &book, int column);

// Writes the line numbers of rows `from` to maxl; the total row has none.
void renumberRows(Book &book, int from);
// Puts the digits of a line number into a row's line-number cell (as std::to_string writes them).
void writeLineNumber(BookRow &row, int number);
void writeLineNumber(Book &book, int row, int number);

enum class GrowResult { Done, NoBook, RowLimit };

// 行の挿入: a cleared line at row r (kept within 1..maxl); the rows below move down and are
// renumbered. Refused in a book without rows, and at the row limit.
GrowResult insertLine(Book &book, int r);
// 行の追加: a cleared line before the last row (the total row), both numbered.
GrowResult addLine(Book &book);
// 小計行の挿入: a line at r labelled as a subtotal and marked "SK".
GrowResult insertSubtotal(Book &book, int r);

// Row 1 is a carry row and the command would reach it: the current row is row 1 or the
// selection includes row 1. Deleting or cutting there breaks every balance below.
bool touchesCarryRow1(const Book &book, int currentRow, const CellRange &selection);

// The clipboard text of a selection: each row's cells separated by TAB, each row ended by
// CR LF. Rows beyond the book and the total row are left out; TAB, CR and LF inside a cell
// become blanks.
std::string selectionText(const Book &book, const CellRange &selection);
// Removes the whole lines top..bottom, never the last row (the total row); the rows below
// move up and are renumbered. Returns the number of lines removed.
int removeLines(Book &book, int top, int bottom);
// Empties the cells of the selection above the last row (the total row stays intact).
void clearCells(Book &book, const CellRange &selection);

// Clipboard text as lines of TAB-separated fields. A line ends at CR LF, CR or LF; a final
// line without an end counts when it is not empty. No field holds CR or LF.
std::vector<std::vector<std::string>> parseClipboardText(std::string_view text);

struct PasteResult {
    int rowsWritten = 0;   // target rows that received a line
    int linesInserted = 0; // empty lines inserted for whole-line pastes
    bool rowLimit = false; // a whole-line paste stopped at the row limit
};

// Pastes clipboard lines from the selection's top row and left column. One clipboard line
// fills every row of the selection; several lines are pasted once each. Whole lines are
// pasted each into an empty line inserted at the target row; cell blocks overwrite rows up
// to maxl - 1, never the total row. Fields beyond column 14 are dropped. A marker field of
// "NGK" is written as " ": a second total row would end every later recalculation there.
PasteResult pasteLines(Book &book, const CellRange &selection,
                       const std::vector<std::vector<std::string>> &lines, bool wholeLines);

// 列の文字消去: empties `column` in every row from 1 to the last row. In the marker column
// the markers of special rows stay. Line numbers (column 0) are never emptied.
void clearColumn(Book &book, int column);

// Whether column copy may write `text` into (row, column): a book row above the total row,
// never the line number, and in the marker column neither over a special row's marker nor a
// total-row marker.
bool columnCopyMayWrite(const Book &book, int row, int column, std::string_view text);
// The status text of column copy.
std::string columnCopyStatus(const BookDocument &ob);

// 初期画面に戻る: rows 1 to the loaded last row as they were loaded (row 0 stays), inside an
// edit of the document; the view goes.
bool restoreStartState(BookDocument::Edit &edit);

} // namespace vz
