// The machine's local time.
#include "calendar/clock.h"

#include <ctime>

namespace vz {

// Reads the current time and breaks it down in the machine's time zone; tm_year counts from 1900
// and tm_mon from 0, hence the +1900 and +1.
LocalDateTime SystemClock::now() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

long long secondsOf(const LocalDateTime &t)
{
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // timegm reads the fields as UTC, so no time-zone or daylight-saving shift enters the count.
    return static_cast<long long>(timegm(&tm));
}

LocalDateTime secondsLater(const LocalDateTime &t, long long seconds)
{
    const std::time_t when = static_cast<std::time_t>(secondsOf(t) + seconds);
    std::tm out{};
    // gmtime_r undoes timegm, so the step stays on the same zone-free clock: 23:59:30 plus 45
    // seconds gives 00:00:15 of the next day.
    gmtime_r(&when, &out);
    return LocalDateTime{out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,
                         out.tm_hour,        out.tm_min,     out.tm_sec};
}

} // namespace vz
