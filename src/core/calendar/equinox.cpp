// The equinox formula needs real sines, so it is evaluated in double precision, term by
// term in a fixed order with std::sin and no fast-math, which makes it reproducible on
// IEEE-754 machines; the results stay well clear of a day boundary for the years in use.
#include "calendar/equinox.h"

#include "calendar/julianday.h"

#include <cmath>

namespace vz {

namespace {

constexpr double kPi = 3.141592653589793;

double sinDegrees(double degrees)
{
    return std::sin(degrees * kPi / 180.0);
}

void checkYear(int year)
{
    if (year < kJulianDayMinYear || year > kJulianDayMaxYear)
        throw JulianDayError(kJulianDayRangeMessage);
}

} // namespace

std::int32_t vernalEquinoxJulianDay(int year)
{
    checkYear(year);
    const double y = year - 2000;
    const double jd = 2451624.683 + 365.24229 * y + 0.0000001 * y * y + 0.00004871850323926001 * y -
                      0.002 * (sinDegrees(321 - 30.37 * y) + sinDegrees(249 + 0.19 * y) +
                               sinDegrees(202 - 132.57 * y) + sinDegrees(84 - 90.37 * y)) -
                      0.001 * sinDegrees(132 - 134.81 * y) - 0.005 * sinDegrees(239 - 19.34 * y);
    return static_cast<std::int32_t>(std::trunc(jd));
}

std::int32_t autumnalEquinoxJulianDay(int year)
{
    checkYear(year);
    const double y = year - 2000;
    const double jd = 2451811.096 + 365.24206 * y + 0.0000001 * y * y - 0.00004871850323926001 * y -
                      0.002 * (sinDegrees(485 - 30.37 * y) + sinDegrees(249 + 0.19 * y) +
                               sinDegrees(268.2 - 132.57 * y) + sinDegrees(309.2 - 90.37 * y)) -
                      0.001 * sinDegrees(244.6 - 134.81 * y) - 0.005 * sinDegrees(248.6 - 19.34 * y);
    return static_cast<std::int32_t>(std::trunc(jd));
}

bool isVernalEquinoxDay(int year, int month, int day)
{
    const Ymd date = dateOfJulianDay(vernalEquinoxJulianDay(year));
    return date.month == month && date.day == day;
}

bool isAutumnalEquinoxDay(int year, int month, int day)
{
    const Ymd date = dateOfJulianDay(autumnalEquinoxJulianDay(year));
    return date.month == month && date.day == day;
}

} // namespace vz
