// Small text helpers shared by the layers above.
#pragma once

#include <string>
#include <string_view>

namespace vz {

// The text without the ASCII blanks at both ends (cells are padded with them).
inline std::string trimSpaces(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

} // namespace vz
