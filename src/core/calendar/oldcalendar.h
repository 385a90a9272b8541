// The old lunisolar calendar from the program's table "JDOLDCAL" (December 1989 to
// November 2010): the old month and day of a date, and its 六曜.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// One old-calendar month: the day number of its first day and its number, 1..12, or
// 100 + n for the leap month that follows month n.
struct OldCalendarMonth {
    std::int32_t firstJulianDay = 0;
    std::uint8_t month = 0;
    friend bool operator==(const OldCalendarMonth &, const OldCalendarMonth &) = default;
};

struct OldDate {
    int month = 0; // 0 outside the table; 100 + n for a leap month
    int day = 0;
    friend bool operator==(const OldDate &, const OldDate &) = default;
};

// 六曜 names by value; 0 is "不明".
inline constexpr const char *kRokuyoNames[7] = {"不明", "先勝", "友引", "先負", "仏滅", "大安", "赤口"};

class OldCalendarTable {
public:
    // Reads the table text: one "first day number,month" line per month in ascending order, the last
    // line closing the table. Returns false (and an empty table) on any malformed line.
    bool parse(std::string_view text);
    const std::vector<OldCalendarMonth> &months() const { return m_months; }

    // Old month and day of a day number; (0, 0) before the first entry and from the
    // closing line on.
    OldDate lunisolarDateOf(std::int32_t jd) const;
    // 六曜 value 0..6 (0 outside the table).
    int rokuyoOfJulianDay(std::int32_t jd) const;

private:
    std::vector<OldCalendarMonth> m_months;
};

// The table built into the program, read once on first use.
const OldCalendarTable &oldCalendar();
// The bytes of the built-in "JDOLDCAL" resource.
std::string_view jdoldcalResource();

// Conveniences on the built-in table.
OldDate lunisolarDateOf(std::int32_t jd);
int rokuyoOfJulianDay(std::int32_t jd);
// Name of a 六曜 value; "不明" for anything outside 1..6.
const char *rokuyoName(int value);

} // namespace vz
