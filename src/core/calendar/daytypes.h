// What kind of day a date is under a holiday list and a special-day list: Sunday,
// Saturday, holiday (with the equinox days), substitute holiday, special day; the font a
// calendar draws it in and the names of the day.
#pragma once

#include "calendar/dayrules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vz {

// Day types, as bits of a TTypeOfDays set.
enum TTypeOfDay : std::uint8_t {
    todSunday = 1,
    todSaturday = 2,
    todHoliday = 4,
    todFurikae = 8,
    todSpecial = 16,
};
using TTypeOfDays = std::uint8_t;

// The seven fonts of a calendar, in their fixed order.
enum class CalExFont { Weekday = 0, Saturday, Sunday, DayOfWeek, Holiday, SpecialDay, Rokuyo };
inline constexpr int kCalExFontCount = 7;

inline constexpr const char *kVernalEquinoxText = "春分の日";
inline constexpr const char *kAutumnalEquinoxText = "秋分の日";
inline constexpr const char *kFurikaeText = "振替休日";

class HolidayCalendar {
public:
    // The rule lines as the user wrote them; setting one rebuilds its rule items.
    const std::vector<std::string> &holidayList() const { return m_holidayLines; }
    const std::vector<std::string> &specialDayList() const { return m_specialLines; }
    void setHolidayList(std::vector<std::string> lines);
    void setSpecialDayList(std::vector<std::string> lines);
    const std::vector<TBinaryDayListItem> &holidayItems() const { return m_holidays; }
    const std::vector<TBinaryDayListItem> &specialDayItems() const { return m_specials; }

    bool autoSubstituteHolidays() const { return m_autoFurikae; }
    bool autoEquinox() const { return m_autoEquinox; }
    void setAutoFurikae(bool on) { m_autoFurikae = on; }
    void setAutoEquinox(bool on) { m_autoEquinox = on; }

    // The day's types; an empty set for a date that does not exist.
    TTypeOfDays typeOfDay(int year, int month, int day) const;
    // The font of the day: Saturday or Sunday over Weekday, Holiday for holidays and
    // substitute holidays, SpecialDay over all.
    CalExFont fontOfDay(int year, int month, int day) const;
    // Names of the matching special-day rules, of the holiday rules, the equinox and the
    // substitute holiday, joined by plain commas; empty when the day has none.
    std::string textOfDay(int year, int month, int day) const;

private:
    std::vector<std::string> m_holidayLines;
    std::vector<std::string> m_specialLines;
    std::vector<TBinaryDayListItem> m_holidays;
    std::vector<TBinaryDayListItem> m_specials;
    bool m_autoFurikae = true;
    bool m_autoEquinox = true;
};

} // namespace vz
