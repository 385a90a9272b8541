// Where the book meets the screen: lines per page, the page of a row, which columns are
// shown and how wide, the titles and the window caption.
#pragma once

#include "ledger/book.h"
#include "settings/booksettings.h"
#include "settings/comrecord.h"

#include <array>
#include <string>

namespace vz {

// Lines per screen page for a paper and screen font size; `current` for other papers.
int pageLines(const std::string &paperName, int fontSize, int current);
// The screen page of row r: trunc((r - 2) / (linesPerPage - 1)) + 1 (page 1 for rows 1 and 2).
int pageOfRow(int r, int linesPerPage);
// Rows 1 + k × (linesPerPage − 1), k ≥ 1, end a page (their line numbers are drawn on grey).
bool isPageEndRow(int r, int linesPerPage);

// Column widths of the ledger from the settings; -1 hides a column. Column 0 is left 0
// (the grid sizes the line numbers itself).
std::array<int, col::Count> ledgerColumnWidths(const ComRecord &com);

// The fifteen titles of a book: a deposit book's from brec, a cash book's from its slot.
BookRow bookTitles(const BookSlot &slot, const BankItemRecord &brec, bool deposit);

// The slot of a book from the name stored in its file: the first slot with that exact
// bookTitle; with no (matching) name the first slot in use; slot 0 when none.
int findBookSlot(const BookSlots &slots, const std::string &storedName);

// Window caption: slot name + "（" + path + "）", or "預金出納帳（" + path + "）".
std::string bookCaption(const BookSlot &slot, const std::string &path, bool deposit);

// Carry-marker upkeep: row 1's marker made to contain the closing unit's carry marker
// (NKR, TKR, HKR), with "X" while sorted data is shown. Returns whether it changed.
bool upkeepCarryMarker(Book &book, ClosingUnit closingUnit, bool showsSortedData);

} // namespace vz
