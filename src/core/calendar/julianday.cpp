// Julian day numbers. The conversion formulas use trunc() of decimal products in their
// usual form; here they are done in exact integer arithmetic (365.25 = 1461/4,
// 30.6001 = 306001/10000, ...), which gives the same results without rounding doubt.
#include "calendar/julianday.h"

#include <limits>

namespace vz {

namespace {

constexpr std::int32_t kGregorianStart = 2299161; // 1582-10-15

bool isJulianCalendarDate(int year, int month, int day)
{
    if (year != 1582)
        return year < 1582;
    if (month != 10)
        return month < 10;
    return day <= 4;
}

bool isInGap(int year, int month, int day)
{
    return year == 1582 && month == 10 && day >= 5 && day <= 14;
}

// Integer division rounding toward zero, as trunc() of the exact quotient.
constexpr std::int64_t truncDiv(std::int64_t a, std::int64_t b)
{
    return a / b;
}

} // namespace

std::int32_t julianDayOf(int year, int month, int day)
{
    if (isInGap(year, month, day))
        throw JulianDayError(kJulianDayGapMessage);
    if (year < kJulianDayMinYear || year > kJulianDayMaxYear)
        throw JulianDayError(kJulianDayRangeMessage);
    std::int64_t y = year;
    std::int64_t m = month;
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    // trunc(365.25 y), or trunc(365.25 y - 0.75) for years up to 0.
    const std::int64_t yearDays = y <= 0 ? truncDiv(1461 * y - 3, 4) : truncDiv(1461 * y, 4);
    const std::int64_t monthDays = truncDiv(306001 * (m + 1), 10000); // trunc(30.6001 (m + 1))
    std::int64_t jd;
    if (isJulianCalendarDate(year, month, day)) {
        jd = yearDays + monthDays + day + 1720995;
    } else {
        const std::int64_t a = truncDiv(y, 100);
        const std::int64_t b = truncDiv(a, 4);
        jd = yearDays + monthDays + day + 1720997 - a + b;
    }
    if (jd < std::numeric_limits<std::int32_t>::min() || jd > std::numeric_limits<std::int32_t>::max())
        throw JulianDayError(kJulianDayRangeMessage);
    return static_cast<std::int32_t>(jd);
}

Ymd dateOfJulianDay(std::int32_t jd)
{
    const std::int64_t j = jd;
    std::int64_t b;
    if (j < kGregorianStart) {
        b = j + 1524;
    } else {
        // alpha = trunc((J - 1867216.25) / 36524.25)
        const std::int64_t alpha = truncDiv(4 * j - 7468865, 146097);
        b = j + alpha - truncDiv(alpha, 4) + 1525;
    }
    const std::int64_t g = truncDiv(100 * b - 12210, 36525);  // trunc((B - 122.1) / 365.25)
    const std::int64_t h = truncDiv(1461 * g, 4);             // trunc(365.25 G)
    const std::int64_t e = truncDiv((b - h) * 10000, 306001); // trunc((B - H) / 30.6001)
    const std::int64_t day = b - h - truncDiv(306001 * e, 10000);
    const std::int64_t month = e < 14 ? e - 1 : e - 13;        // E < 13.5
    const std::int64_t year = month > 2 ? g - 4716 : g - 4715; // month > 2.5
    return Ymd{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int weekdayOfJulianDay(std::int32_t jd)
{
    const std::int64_t r = (static_cast<std::int64_t>(jd) + 1) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

bool isLeapYear(int year)
{
    if (year < 1582)
        return (static_cast<std::int64_t>(year) + 4712) % 4 == 0;
    // Note the 4000 rule: 4000 is not a leap year here.
    if (year % 4 != 0)
        return false;
    if (year % 100 != 0)
        return true;
    if (year % 400 != 0)
        return false;
    return year % 4000 != 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool isValidDate(int year, int month, int day)
{
    if (isInGap(year, month, day) || year < kJulianDayMinYear || year > kJulianDayMaxYear)
        return false;
    // Keeps the products of the conversion far inside 64 bits.
    if (month < -1000 || month > 1000 || day < -100000 || day > 100000)
        return false;
    return dateOfJulianDay(julianDayOf(year, month, day)) == Ymd{year, month, day};
}

std::int32_t julianDayOfDateTime(const LocalDateTime &time)
{
    return julianDayOf(time.year, time.month, time.day);
}

} // namespace vz
