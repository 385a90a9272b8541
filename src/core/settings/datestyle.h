// How a book writes the year of its dates (the DateStyle option of the system settings and
// of each bank account; the files keep the character).
#pragma once

namespace vz {

enum class DateStyle : char { Western = '0', Era = '1' };

} // namespace vz
