// Number texts of the grid: stripping separators (stripSeparators), the display form of amounts
// for a column (formatForColumn), and the pieces the in-cell editor builds its display from.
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

// An edit text split into sign, integer part, point and fraction: "-1234.5" -> "-", "1234", ".", "5".
struct NumberParts {
    std::string sign, integer, point, fraction;
};
NumberParts splitNumber(std::string_view text);
// A "," before every group of three digits counted from the right: "1234567" -> "1,234,567".
std::string groupThousands(std::string_view digits);
// 007 -> 7, 00 -> 0, "." -> "0.", "-.5" -> "-0.5".
std::string normalizeNumber(std::string_view text);
// The display form of an edit text in column col: grouped integer part in numeric columns
// that group thousands, the text as it is otherwise.
std::string makeShownText(const ColumnRules &rules, int col, std::string_view text);

} // namespace vz
