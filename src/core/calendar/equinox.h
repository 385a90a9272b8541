// Days of the vernal and autumnal equinox (春分の日, 秋分の日) by an astronomical
// approximation; the fractional day number is in Japan's local time.
#pragma once

#include <cstdint>

namespace vz {

// Day number of the equinox in the year; raises JulianDayError beyond the years of julianday.h.
std::int32_t vernalEquinoxJulianDay(int year);
std::int32_t autumnalEquinoxJulianDay(int year);
// True when (month, day) is the date of that year's equinox.
bool isVernalEquinoxDay(int year, int month, int day);
bool isAutumnalEquinoxDay(int year, int month, int day);

} // namespace vz
