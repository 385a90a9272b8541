#include "io/filetime.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <sys/stat.h>

namespace vz {

namespace {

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
    const std::chrono::year_month_day ymd{std::chrono::year{t->tm_year + 1900},
                                          std::chrono::month{static_cast<unsigned>(t->tm_mon + 1)},
                                          std::chrono::day{static_cast<unsigned>(t->tm_mday)}};
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

} // namespace vz
