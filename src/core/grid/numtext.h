// Number texts of the grid's columns: the display form of amounts for a column
// (formatForColumn) and of the in-cell editor's text (makeShownText). The column-free
// pieces (grouping, splitting) are base/money's.
#pragma once

#include "base/money.h"
#include "grid/columnrules.h"

#include <string>
#include <string_view>

namespace vz {

// The text with leading blanks and every "," removed (blanks elsewhere stay).
std::string stripSeparators(std::string_view text);

// The display text of the value `text` for column col. Empty or " " gives ""; "-" gives "-";
// "0" gives "" in a column that does not show zeros. With withSeparators and no "," in the
// text, it is read as a decimal number and written with separators and the column's decimals
// (rounded half away from zero); a text that is not a number gives "" and sets error.
// Otherwise the text unchanged.
std::string formatForColumn(const ColumnRules &rules, int col, std::string_view text, bool withSeparators,
                            bool &error);

// A money value written for column col: its general decimal text through formatForColumn, with
// separators when the column groups thousands. error is set when the column cannot show it.
std::string moneyCellText(const ColumnRules &rules, int col, Money value, bool &error);

// The display form of an edit text in column col: grouped integer part in numeric columns
// that group thousands, the text as it is otherwise.
std::string makeShownText(const ColumnRules &rules, int col, std::string_view text);

} // namespace vz
