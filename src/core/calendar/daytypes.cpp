// Day types, fonts and names of days.
#include "calendar/daytypes.h"

#include "calendar/equinox.h"
#include "calendar/julianday.h"

namespace vz {

namespace {

// Stops at the first rule that names the date; an empty list gives false.
bool anyMatches(const std::vector<DayRule> &rules, int y, int m, int d, int weekday)
{
    for (const DayRule &rule : rules)
        if (dayRuleMatches(rule, y, m, d, weekday))
            return true;
    return false;
}

} // namespace

void HolidayCalendar::setHolidayList(std::vector<std::string> lines)
{
    // The lines are kept as given and the rules rebuilt from them, so holidayList() and
    // holidayRules() stay in step; lines that are not rules stay in the list but yield no rule.
    m_holidayLines = std::move(lines);
    m_holidays = parseDayRules(m_holidayLines);
}

void HolidayCalendar::setSpecialDayList(std::vector<std::string> lines)
{
    m_specialLines = std::move(lines);
    m_specials = parseDayRules(m_specialLines);
}

DayTypes HolidayCalendar::typeOfDay(int year, int month, int day) const
{
    // Checking first keeps julianDayOf from raising for the 1582 gap or an out-of-range year; such
    // dates get the empty set.
    if (!isValidDate(year, month, day))
        return 0;
    const std::int32_t jd = julianDayOf(year, month, day);
    const int weekday = weekdayOfJulianDay(jd);
    // Bits add up: a rule holiday on a Sunday gives DayHoliday | DaySunday = 5.
    DayTypes types = 0;
    if (anyMatches(m_specials, year, month, day, weekday))
        types |= DaySpecial;
    if (anyMatches(m_holidays, year, month, day, weekday))
        types |= DayHoliday;
    if (weekday == 1)
        types |= DaySunday;
    else if (weekday == 7)
        types |= DaySaturday;
    if (m_autoEquinox && (isVernalEquinoxDay(year, month, day) || isAutumnalEquinoxDay(year, month, day)))
        types |= DayHoliday;
    // Only the Monday after a Sunday holiday (an equinox included) is a substitute holiday.
    if (m_autoSubstituteHolidays && weekday == 2 && !(types & DayHoliday)) {
        // Weekday 2 is Monday, so the day before is the Sunday; the recursive call runs with
        // weekday 1 and so goes no deeper.
        const Ymd sunday = dateOfJulianDay(jd - 1);
        if (typeOfDay(sunday.year, sunday.month, sunday.day) & DayHoliday)
            types |= DaySubstituteHoliday;
    }
    return types;
}

CalendarFont HolidayCalendar::fontOfDay(int year, int month, int day) const
{
    const DayTypes types = typeOfDay(year, month, day);
    // The order sets the precedence: a holiday on a Saturday draws in the Holiday font, and a
    // special day draws in SpecialDay whatever else it is.
    if (types & DaySpecial)
        return CalendarFont::SpecialDay;
    if (types & (DayHoliday | DaySubstituteHoliday))
        return CalendarFont::Holiday;
    if (types & DaySaturday)
        return CalendarFont::Saturday;
    if (types & DaySunday)
        return CalendarFont::Sunday;
    return CalendarFont::Weekday;
}

std::string HolidayCalendar::textOfDay(int year, int month, int day) const
{
    if (!isValidDate(year, month, day))
        return {};
    const int weekday = weekdayOfJulianDay(julianDayOf(year, month, day));
    std::vector<std::string> names;
    // Special-day names come first, then holiday names, each in rule order.
    for (const auto *rules : {&m_specials, &m_holidays})
        for (const DayRule &rule : *rules)
            if (dayRuleMatches(rule, year, month, day, weekday))
                names.push_back(rule.name);
    if (m_autoEquinox) {
        if (isVernalEquinoxDay(year, month, day))
            names.emplace_back(kVernalEquinoxText);
        if (isAutumnalEquinoxDay(year, month, day))
            names.emplace_back(kAutumnalEquinoxText);
    }
    // typeOfDay repeats the date check and the rule matching to learn whether this Monday is a
    // substitute holiday.
    if (m_autoSubstituteHolidays && (typeOfDay(year, month, day) & DaySubstituteHoliday))
        names.emplace_back(kSubstituteHolidayText);
    // Shown to the user, not read back: the names as written, without the list's quoting.
    std::string text;
    // Names {"A", "B"} join as "A,B"; no names give the empty string.
    for (const std::string &name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

} // namespace vz
