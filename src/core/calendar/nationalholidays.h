// The national holidays the date picker marks when the user has no holiday file of their
// own, as rule lines (the seven-field form with year bounds, one-off days in the
// five-field form).
#pragma once

#include <string>
#include <vector>

namespace vz {

std::vector<std::string> nationalHolidayList();

} // namespace vz
