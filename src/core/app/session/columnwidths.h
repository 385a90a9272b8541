// Ledger column widths measured from the book: the widest content of a column, fitting
// columns to their content, the widths of セル幅の初期化, and the widths read back into
// `com`. The window measures with its grid font; the rules live here.
#pragma once

#include "base/textmeasurer.h"
#include "grid/columnrules.h"
#include "ledger/book.h"
#include "settings/comrecord.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vz {

class Session;
class BookDocument;
struct BookOpenContext;

// Widths of the ledger's columns 0..14; a width of 0 or less is a hidden column.
using LedgerWidths = std::array<int, col::Count>;

// The largest text width of the column's cells in rows 1 to maxl, each text trimmed, a
// full-width blank counted as two blanks.
int widestContent(const Book &book, int column, const TextMeasurer &font);
// The average digit width of a font in 1/10000 pixel (`averageDigitWidth`).
std::int64_t averageDigitWidth(const TextMeasurer &font);
// A column narrower than its widest content becomes that content plus one average digit
// width, rounded to a whole pixel; any other keeps its width.
int widenedToContent(int width, int widest, std::int64_t digitWidth);

// Columns whose text is never cut: the date, the K code (its title), the amounts.
inline constexpr int kUncutColumns[] = {col::Date, col::SubjectCode, col::Income, col::Expense, col::Balance};
// Those columns widened to their widest text (the title, the total row and for the amounts
// the totals strip's `extra` texts included), so that a larger font never cuts a date, an
// amount or the K code's title; other columns keep their widths. Only the longest texts of
// a column are measured.
LedgerWidths uncutColumnsWidened(const Book &book, const LedgerWidths &current, const TextMeasurer &font,
                                 const std::array<std::string, 3> &extra = {});
// After a recalculation: those columns widened as above and saved into `com`; true when a
// width changed (the window then shows the new widths in both grids).
bool widenUncutColumns(Session &s);
// The same for a book of its own measured with `font` from the widths `before`.
bool widenUncutColumns(const Book &book, const LedgerWidths &before, const TextMeasurer &font,
                       ComRecord &com);
// Income, expense and balance of the total row (the totals strip); empty without rows.
std::array<std::string, 3> totalsOf(const Book &book);

// セル幅の初期化: every shown column 1 to 14 gets its widest content + 13 pixels (20 at 144
// pixels per inch or more); column 7 always + 20.
LedgerWidths initialCellWidths(const Book &book, const LedgerWidths &current, const TextMeasurer &font,
                               int pixelsPerInch);
// Fitting all columns: every shown column 1 to 14 narrower than its widest content widened.
LedgerWidths fittedCellWidths(const Book &book, const LedgerWidths &current, const TextMeasurer &font);

// The shown columns' widths into their fields of `com` (column 4 also into `memoWidth` while
// UseMemoColumn is '1', column 5 also into `sectWd` while UseSectionColumn is '1'). A hidden
// column keeps its field, so it comes back with its width when it is shown again.
void storeLedgerWidths(ComRecord &com, const LedgerWidths &widths);

// The row height of both grids: `rowHeightPixels` when set, else the grid font's text height +
// trunc(a × pixels per inch / 96), a being 2 for "メイリオ" and 5 for any other font.
int ledgerRowHeight(const ComRecord &com, int textHeight, int pixelsPerInch);

// What the column commands need of the main window's ledger grid.
struct LedgerGridAccess {
    // The grid's font; a fixed advance when the window set none (batch tool, tests).
    const TextMeasurer *font = nullptr;
    // The grid's widths now (border drags included); empty: the widths `com` gives.
    std::function<LedgerWidths()> columnWidths;
};
LedgerGridAccess &ledgerGridAccess(Session &s);

// The widths the ledger grid shows now.
LedgerWidths currentLedgerWidths(Session &s);
// Reads the grid's widths back into `com`.
void readBackColumnWidths(Session &s);
// Fits every shown column to its content and saves the widths into `com`; the book is then
// recalculated and the window shows the widths.
void fitAllColumns(Session &s);
// The same for a document of its own (the batch tool), from the widths `before`, measured with
// `font`, saved into the settings of `context`.
void fitAllColumns(BookDocument &doc, const LedgerWidths &before, const TextMeasurer &font,
                   BookOpenContext &context);
// The user dragged a column border and the grid fitted the column to whole characters:
// a numeric column narrower than its content is widened, the widths are saved into
// `com` and the book is recalculated.
void columnWidthDragged(Session &s, int column, int width);
// セル幅の初期化 after its question: the widths set, saved and shown; the book is marked
// changed unless told otherwise (the screen-scale check at the first activation marks it
// itself).
void resetCellWidths(Session &s, bool markChanged = true);

} // namespace vz
