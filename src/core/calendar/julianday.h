// Calendar arithmetic on Julian day numbers: conversion to and from dates with the
// Julian/Gregorian change of October 1582, weekdays, leap years and month lengths.
#pragma once

#include "calendar/clock.h"

#include <cstdint>
#include <stdexcept>

namespace vz {

// 5 to 14 October 1582 were skipped when the Gregorian calendar began.
inline constexpr const char *kJulianDayGapMessage = "1582/10/5-10/14は存在しません。";
// A year so far out that its day number does not fit the 32-bit count.
inline constexpr const char *kJulianDayRangeMessage = "年月日が範囲外です。";

// Raised for a date that has no Julian day number; what() is the message for the user.
class JulianDayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Ymd &, const Ymd &) = default;
};

// Years whose days the arithmetic accepts; outside, julianDayOf raises the range error.
inline constexpr int kJulianDayMinYear = -999999;
inline constexpr int kJulianDayMaxYear = 999999;

// Day number of a date: Julian calendar up to 1582-10-04, Gregorian from 1582-10-15.
// Raises JulianDayError for 1582-10-05..14 and for years beyond kJulianDayMin/MaxYear.
// Months and days out of their usual range are not refused (isValidDate tells).
std::int32_t julianDayOf(int year, int month, int day);
// Date of a day number: Julian calendar below 2299161, Gregorian from it.
Ymd dateOfJulianDay(std::int32_t jd);
// 1 = Sunday .. 7 = Saturday.
int weekdayOfJulianDay(std::int32_t jd);
// Before 1582 every fourth year of the Julian count; from 1582 the Gregorian rule with
// the extra exception of years divisible by 4000 (so 4000 and 8000 are common years).
bool isLeapYear(int year);
// Days of the month (February with the leap day of isLeapYear); 0 for a month outside 1..12.
int daysInMonth(int year, int month);
// True when the date converts to a day number and back unchanged; false in the 1582 gap.
bool isValidDate(int year, int month, int day);
// Day number of the date part of a local time.
std::int32_t julianDayOfDateTime(const LocalDateTime &time);

// yyyymmdd as a number, the form the books' Western-date codes use.
inline int ymdCode(const Ymd &date)
{
    return date.year * 10000 + date.month * 100 + date.day;
}

} // namespace vz
