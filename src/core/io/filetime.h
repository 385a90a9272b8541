// A file's modification date in local time, as the year and day the program reads it by
// (the year of five-character dates, the age of the dated copy beside a book).
#pragma once

#include <string>

namespace vz {

// The local year of the file's last modification; 0 when the file is missing.
int fileModificationYear(const std::string &path);
// Days since the epoch of the file's last modification (local date); -1 when missing.
long fileModificationDay(const std::string &path);

} // namespace vz
