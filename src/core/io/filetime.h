// A file's modification date in local time, as the year and day the program reads it by
// (the year of five-character dates, the age of the dated copy beside a book).
#pragma once

#include <optional>
#include <string>

namespace vz {

// The local year of the file's last modification; 0 when the file is missing.
int fileModificationYear(const std::string &path);
// Days since the epoch of the file's last modification (local date); -1 when missing.
long fileModificationDay(const std::string &path);

// A local date and time of a file's modification.
struct FileTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// The file's (or folder's) last modification in local time; nullopt when it is missing.
std::optional<FileTime> fileModificationTime(const std::string &path);
// Sets the file's (or folder's) modification time; false when it cannot be set.
bool setFileModificationTime(const std::string &path, const FileTime &time);

} // namespace vz
