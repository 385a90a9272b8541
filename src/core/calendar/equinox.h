// Days of the vernal and autumnal equinox (春分の日, 秋分の日) by an astronomical
// approximation; the fractional day number is in Japan's local time.
#pragma once

#include <cstdint>

namespace vz {

// Day number of the equinox in the year; raises EJuliusError beyond the years of julius.h.
std::int32_t VernalEquinoxJulius(int year);
std::int32_t AutumnalEquinoxJulius(int year);
// True when (month, day) is the date of that year's equinox.
bool IsVernalEquinoxDay(int year, int month, int day);
bool IsAutumnalEquinoxDay(int year, int month, int day);

} // namespace vz
