// What kind of day a date is under a holiday list and a special-day list: Sunday,
// Saturday, holiday (with the equinox days), substitute holiday, special day; the font a
// calendar draws it in and the names of the day.
#pragma once

#include "calendar/dayrules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vz {

// Day types, as bits of a DayTypes set.
enum DayType : std::uint8_t {
    DaySunday = 1,
    DaySaturday = 2,
    DayHoliday = 4,
    DaySubstituteHoliday = 8,
    DaySpecial = 16,
};
using DayTypes = std::uint8_t;

// The seven fonts of a calendar, in their fixed order.
enum class CalendarFont { Weekday = 0, Saturday, Sunday, WeekdayTitle, Holiday, SpecialDay, Rokuyo };
inline constexpr int kCalendarFontCount = 7;

inline constexpr const char *kVernalEquinoxText = "春分の日";
inline constexpr const char *kAutumnalEquinoxText = "秋分の日";
inline constexpr const char *kSubstituteHolidayText = "振替休日";

class HolidayCalendar {
public:
    // The rule lines as the user wrote them; setting one rebuilds its rules.
    const std::vector<std::string> &holidayList() const { return m_holidayLines; }
    const std::vector<std::string> &specialDayList() const { return m_specialLines; }
    void setHolidayList(std::vector<std::string> lines);
    void setSpecialDayList(std::vector<std::string> lines);
    const std::vector<DayRule> &holidayRules() const { return m_holidays; }
    const std::vector<DayRule> &specialDayRules() const { return m_specials; }

    bool autoSubstituteHolidays() const { return m_autoSubstituteHolidays; }
    bool autoEquinox() const { return m_autoEquinox; }
    void setAutoSubstituteHolidays(bool on) { m_autoSubstituteHolidays = on; }
    void setAutoEquinox(bool on) { m_autoEquinox = on; }

    // The day's types; an empty set for a date that does not exist.
    DayTypes typeOfDay(int year, int month, int day) const;
    // The font of the day: Saturday or Sunday over Weekday, Holiday for holidays and
    // substitute holidays, SpecialDay over all.
    CalendarFont fontOfDay(int year, int month, int day) const;
    // Names of the matching special-day rules, of the holiday rules, the equinox and the
    // substitute holiday, joined by plain commas; empty when the day has none.
    std::string textOfDay(int year, int month, int day) const;

private:
    std::vector<std::string> m_holidayLines;
    std::vector<std::string> m_specialLines;
    std::vector<DayRule> m_holidays;
    std::vector<DayRule> m_specials;
    bool m_autoSubstituteHolidays = true;
    bool m_autoEquinox = true;
};

} // namespace vz
