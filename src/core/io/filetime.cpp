/*
 * Reads a file's modification time through stat and turns it into local calendar values, and sets
 * it back from local values through mktime and utimensat. The three readers share one helper, so
 * each converts the same stat result the same way, and each reports a failed stat by its own
 * sentinel: 0, -1 or nullopt.
 */
#include "io/filetime.h"

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace vz {

namespace {

// Any stat failure yields nullopt, not only a missing file; localtime_r applies the local zone, so
// the fields are the wall-clock time where the program runs.
std::optional<std::tm> modificationTime(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    return local;
}

} // namespace

int fileModificationYear(const std::string &path)
{
    const std::optional<std::tm> t = modificationTime(path);
    return t ? t->tm_year + 1900 : 0;
}

long fileModificationDay(const std::string &path)
{
    const std::optional<std::tm> t = modificationTime(path);
    if (!t)
        return -1;
    // The local date is counted as if it were a UTC calendar day, so the result is a day number,
    // not an instant: the day after the epoch's first day gives 1 in any time zone.
    const std::chrono::year_month_day ymd{std::chrono::year{t->tm_year + 1900},
                                          std::chrono::month{static_cast<unsigned>(t->tm_mon + 1)},
                                          std::chrono::day{static_cast<unsigned>(t->tm_mday)}};
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

std::optional<FileTime> fileModificationTime(const std::string &path)
{
    const std::optional<std::tm> t = modificationTime(path);
    if (!t)
        return std::nullopt;
    return FileTime{t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec};
}

bool setFileModificationTime(const std::string &path, const FileTime &time)
{
    // tm_isdst = -1 lets mktime decide whether summer time applies on that date; mktime ignores
    // the weekday and day-of-year fields on input.
    std::tm local{.tm_sec = time.second,
                  .tm_min = time.minute,
                  .tm_hour = time.hour,
                  .tm_mday = time.day,
                  .tm_mon = time.month - 1,
                  .tm_year = time.year - 1900,
                  .tm_wday = 0,
                  .tm_yday = 0,
                  .tm_isdst = -1,
                  .tm_gmtoff = 0,
                  .tm_zone = nullptr};
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1))
        return false;
    // Access and modification times both get the same second with zero nanoseconds; flags 0
    // follows a symbolic link to its target.
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace vz
