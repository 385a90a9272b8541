// Fields of the comma-separated files the accounting packages import: a field holding a
// comma, a double quote or a line break is quoted ("" is one quote); blanks are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

std::string csvField(std::string_view text);
std::string joinCsvFields(const std::vector<std::string> &fields);
// The fields of one line; nullopt when a quoted field is not closed.
std::optional<std::vector<std::string>> splitCsvLine(std::string_view line);

} // namespace vz
