// Old-calendar lookups.
#include "calendar/oldcalendar.h"

#include <algorithm>
#include <charconv>

namespace vz {

namespace {

bool parseNumber(std::string_view text, std::int64_t &value)
{
    if (text.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool validOldMonth(std::int64_t m)
{
    return (m >= 1 && m <= 12) || (m >= 101 && m <= 112);
}

} // namespace

bool OldCalendarTable::parse(std::string_view text)
{
    m_months.clear();
    std::vector<OldCalendarMonth> months;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const std::size_t comma = line.find(',');
        std::int64_t jd = 0, month = 0;
        if (comma == std::string_view::npos || !parseNumber(line.substr(0, comma), jd) ||
            !parseNumber(line.substr(comma + 1), month) || jd < 0 || jd > 0x7fffffff || !validOldMonth(month))
            return false;
        if (!months.empty() && jd <= months.back().firstJulianDay)
            return false;
        months.push_back(OldCalendarMonth{static_cast<std::int32_t>(jd), static_cast<std::uint8_t>(month)});
    }
    if (months.size() < 2)
        return false;
    m_months = std::move(months);
    return true;
}

OldDate OldCalendarTable::lunisolarDateOf(std::int32_t jd) const
{
    if (m_months.size() < 2 || jd < m_months.front().firstJulianDay || jd >= m_months.back().firstJulianDay)
        return {};
    // The last month starting on or before the day.
    const auto next =
        std::upper_bound(m_months.begin(), m_months.end(), jd,
                         [](std::int32_t j, const OldCalendarMonth &m) { return j < m.firstJulianDay; });
    const OldCalendarMonth &month = *(next - 1);
    return OldDate{month.month, static_cast<int>(jd - month.firstJulianDay) + 1};
}

int OldCalendarTable::rokuyoOfJulianDay(std::int32_t jd) const
{
    const OldDate old = lunisolarDateOf(jd);
    if (old.month == 0)
        return 0;
    const int m = old.month > 100 ? old.month - 100 : old.month;
    return (m + old.day - 2) % 6 + 1;
}

const OldCalendarTable &oldCalendar()
{
    // Read once; a table that fails to read stays empty and every day is "不明".
    static const OldCalendarTable table = [] {
        OldCalendarTable t;
        t.parse(jdoldcalResource());
        return t;
    }();
    return table;
}

OldDate lunisolarDateOf(std::int32_t jd)
{
    return oldCalendar().lunisolarDateOf(jd);
}

int rokuyoOfJulianDay(std::int32_t jd)
{
    return oldCalendar().rokuyoOfJulianDay(jd);
}

const char *rokuyoName(int value)
{
    return kRokuyoNames[value >= 1 && value <= 6 ? value : 0];
}

} // namespace vz
