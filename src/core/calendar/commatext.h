// Comma-text lines of the calendar's rule lists: fields end at a comma or, outside double
// quotes, at any control character or blank; a quoted field may hold both ("" is one quote).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vz {

// Splits a line into its fields. Blanks around fields are dropped, empty fields between
// commas count, and a comma at the very end adds one last empty field.
std::vector<std::string> splitCommaText(std::string_view line);
// Joins fields with commas, quoting a field that holds a blank, control character, comma
// or double quote, so that splitCommaText gives the fields back.
std::string joinCommaText(const std::vector<std::string> &fields);

} // namespace vz
