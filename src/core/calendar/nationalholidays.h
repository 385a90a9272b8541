// The national holidays the date picker marks, as rule lines of the seven-field form
// (first year, last year, month, day, weekday, weekday order, name).
#pragma once

#include <string>
#include <vector>

namespace vz {

std::vector<std::string> nationalHolidayList();

} // namespace vz
