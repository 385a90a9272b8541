// The orderings of 科目別並べ替え and 年月日順並べ替え on a book, without the commands'
// questions, undo steps and recalculations: lines grouped by K code (dated order inside a
// group), lines of a range put into date order (lines of one date keep their order, an
// undated line stays behind the dated line above it), and the sorted-data marker.
#pragma once

#include "ledger/book.h"

#include <vector>

namespace vz {

namespace sort_text {
inline constexpr const char *kDateSortOnTotalRow =
    "カーソルが最下行では並べ替えができません。カーソルを開始位置まで移動してください。";
inline constexpr const char *kDateSortFromCursor = "カーソル点滅行から下を並べ替えます。";
// The question for selected rows: first row, "～", last row, then this.
inline constexpr const char *kDateSortRangeSeparator = "～";
inline constexpr const char *kDateSortRangeAfter = "行目まで並べ替えます。";
inline constexpr const char *kBadFirstRowCode =
    "１行目の西暦符号が異常です。「元に戻す」ボタンを押してから修正して下さい。";
inline constexpr const char *kCashBookOnly =
    "預金出納帳では利用できません。現金出納帳画面に変更してからご利用下さい。";
} // namespace sort_text

// Rows 1 to maxl - 1 (the total row stays last) ordered by K code as text; then each run of
// equal codes ordered by western-date code; line numbers from 1.
void orderBySubject(Book &book);
// orderBySubject with the blank rows of the grouping run that follows put in place as the
// rows are ordered (for RecalcContext::blanksPlaced), their rows in `blanks`. False, with
// the book ordered by orderBySubject and nothing placed, when its last row is no total row.
bool orderBySubjectForGrouping(Book &book, std::vector<int> &blanks);

// The first row from row 1 whose K code is not empty; 0 when no row has one.
int firstRowWithSubjectCode(const Book &book);

// Rows lo to hi put into date order: a row of the range without a date code sorts with the
// largest code of the rows above it (from row 1) and gets its empty code back afterwards;
// rows of equal code keep the order of their line numbers. A carry row dated as row 1 goes
// back to row 1. Every row is renumbered.
void orderByDate(Book &book, int lo, int hi);

// After a date sort: row 1 is neither a carry row (its description holds "繰越") nor an
// ordinary line (its marker blank).
bool firstRowCodeLooksWrong(const Book &book);

// The sorted-data marker: a carry marker in row 1 gets its trailing "X".
void markSortedData(Book &book);

} // namespace vz
