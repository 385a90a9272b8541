// Holiday and special-day rules.
#include "calendar/dayrules.h"

#include "calendar/commatext.h"

#include <charconv>

namespace vz {

namespace {

// A whole field as a decimal number (optional sign); empty means "unset".
enum class Field { Unset, Number, Bad };

Field readNumber(const std::string &text, std::int64_t &value)
{
    if (text.empty())
        return Field::Unset;
    const char *begin = text.data();
    const char *end = begin + text.size();
    if (*begin == '+') {
        ++begin;
        if (begin == end || *begin == '-')
            return Field::Bad;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? Field::Number : Field::Bad;
}

bool readByte(const std::string &text, std::uint8_t &out)
{
    std::int64_t v = 0;
    switch (readNumber(text, v)) {
    case Field::Unset:
        out = 0;
        return true;
    case Field::Number:
        if (v < 0 || v > 255)
            return false;
        out = static_cast<std::uint8_t>(v);
        return true;
    case Field::Bad:
        break;
    }
    return false;
}

bool readYear(const std::string &text, std::int32_t &out)
{
    std::int64_t v = 0;
    switch (readNumber(text, v)) {
    case Field::Unset:
        out = kDayRuleYearUnset;
        return true;
    case Field::Number:
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    case Field::Bad:
        break;
    }
    return false;
}

void applyYearMode(std::int32_t year, const std::string &mode, TBinaryDayListItem &item)
{
    if (mode == "0") {
        item.Year1 = year;
        item.Year2 = year;
    } else if (mode == "1") {
        item.Year2 = year;
    } else if (mode == "2") {
        item.Year1 = year;
    }
}

} // namespace

bool parseDayRule(std::string_view line, TBinaryDayListItem &item)
{
    const std::vector<std::string> f = splitCommaText(line);
    TBinaryDayListItem r;
    bool ok = false;
    std::int32_t year = kDayRuleYearUnset;
    switch (f.size()) {
    case 3:
        ok = readByte(f[0], r.Month) && readByte(f[1], r.Day);
        break;
    case 4:
        ok = readByte(f[0], r.Month) && readByte(f[1], r.DayOfWeekOrder) && readByte(f[2], r.DayOfWeek);
        break;
    case 5:
        ok = readYear(f[0], year) && readByte(f[2], r.Month) && readByte(f[3], r.Day);
        if (ok)
            applyYearMode(year, f[1], r);
        break;
    case 6:
        ok = readYear(f[0], year) && readByte(f[2], r.Month) && readByte(f[3], r.DayOfWeekOrder) &&
             readByte(f[4], r.DayOfWeek);
        if (ok)
            applyYearMode(year, f[1], r);
        break;
    case 7:
        ok = readYear(f[0], r.Year1) && readYear(f[1], r.Year2) && readByte(f[2], r.Month) &&
             readByte(f[3], r.Day) && readByte(f[4], r.DayOfWeek) && readByte(f[5], r.DayOfWeekOrder);
        break;
    default:
        return false;
    }
    if (!ok)
        return false;
    r.Text = f.back();
    item = std::move(r);
    return true;
}

std::vector<TBinaryDayListItem> buildDayList(const std::vector<std::string> &lines)
{
    std::vector<TBinaryDayListItem> items;
    for (const std::string &line : lines) {
        TBinaryDayListItem item;
        if (parseDayRule(line, item))
            items.push_back(std::move(item));
    }
    return items;
}

bool dayRuleMatches(const TBinaryDayListItem &item, int year, int month, int day, int weekday)
{
    const bool has1 = item.Year1 != kDayRuleYearUnset;
    const bool has2 = item.Year2 != kDayRuleYearUnset;
    if (has1 && has2) {
        // A first year after the last year is a range that wraps: up to Year2 or from Year1.
        if (item.Year1 <= item.Year2 ? (year < item.Year1 || year > item.Year2)
                                     : (year < item.Year1 && year > item.Year2))
            return false;
    } else if (has1) {
        if (year < item.Year1)
            return false;
    } else if (has2) {
        if (year > item.Year2)
            return false;
    }
    if (item.Month != 0 && item.Month != month)
        return false;
    if (item.Day != 0 && item.Day != day)
        return false;
    // The order counts only with a weekday: "the second Monday".
    if (item.DayOfWeek != 0) {
        if (item.DayOfWeek != weekday)
            return false;
        if (item.DayOfWeekOrder != 0 && item.DayOfWeekOrder != (day - 1) / 7 + 1)
            return false;
    }
    return true;
}

} // namespace vz
