// Day types, fonts and names of days.
#include "calendar/daytypes.h"

#include "calendar/equinox.h"
#include "calendar/julianday.h"

namespace vz {

namespace {

bool anyMatches(const std::vector<TBinaryDayListItem> &items, int y, int m, int d, int weekday)
{
    for (const TBinaryDayListItem &item : items)
        if (dayRuleMatches(item, y, m, d, weekday))
            return true;
    return false;
}

} // namespace

void HolidayCalendar::setHolidayList(std::vector<std::string> lines)
{
    m_holidayLines = std::move(lines);
    m_holidays = buildDayList(m_holidayLines);
}

void HolidayCalendar::setSpecialDayList(std::vector<std::string> lines)
{
    m_specialLines = std::move(lines);
    m_specials = buildDayList(m_specialLines);
}

TTypeOfDays HolidayCalendar::typeOfDay(int year, int month, int day) const
{
    if (!isValidDate(year, month, day))
        return 0;
    const std::int32_t jd = julianDayOf(year, month, day);
    const int weekday = weekdayOfJulianDay(jd);
    TTypeOfDays types = 0;
    if (anyMatches(m_specials, year, month, day, weekday))
        types |= todSpecial;
    if (anyMatches(m_holidays, year, month, day, weekday))
        types |= todHoliday;
    if (weekday == 1)
        types |= todSunday;
    else if (weekday == 7)
        types |= todSaturday;
    if (m_autoEquinox && (isVernalEquinoxDay(year, month, day) || isAutumnalEquinoxDay(year, month, day)))
        types |= todHoliday;
    // Only the Monday after a Sunday holiday (an equinox included) is a substitute holiday.
    if (m_autoFurikae && weekday == 2 && !(types & todHoliday)) {
        const Ymd sunday = dateOfJulianDay(jd - 1);
        if (typeOfDay(sunday.year, sunday.month, sunday.day) & todHoliday)
            types |= todFurikae;
    }
    return types;
}

CalExFont HolidayCalendar::fontOfDay(int year, int month, int day) const
{
    const TTypeOfDays types = typeOfDay(year, month, day);
    if (types & todSpecial)
        return CalExFont::SpecialDay;
    if (types & (todHoliday | todFurikae))
        return CalExFont::Holiday;
    if (types & todSaturday)
        return CalExFont::Saturday;
    if (types & todSunday)
        return CalExFont::Sunday;
    return CalExFont::Weekday;
}

std::string HolidayCalendar::textOfDay(int year, int month, int day) const
{
    if (!isValidDate(year, month, day))
        return {};
    const int weekday = weekdayOfJulianDay(julianDayOf(year, month, day));
    std::vector<std::string> names;
    for (const auto *items : {&m_specials, &m_holidays})
        for (const TBinaryDayListItem &item : *items)
            if (dayRuleMatches(item, year, month, day, weekday))
                names.push_back(item.Text);
    if (m_autoEquinox) {
        if (isVernalEquinoxDay(year, month, day))
            names.emplace_back(kVernalEquinoxText);
        if (isAutumnalEquinoxDay(year, month, day))
            names.emplace_back(kAutumnalEquinoxText);
    }
    if (m_autoFurikae && (typeOfDay(year, month, day) & todFurikae))
        names.emplace_back(kFurikaeText);
    // Shown to the user, not read back: the names as written, without the list's quoting.
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

} // namespace vz
