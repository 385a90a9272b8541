// Holiday and special-day rules.
#include "calendar/dayrules.h"

#include "calendar/commatext.h"

#include <charconv>

namespace vz {

namespace {

// A whole field as a decimal number (optional sign); empty means "unset".
enum class Field { Unset, Number, Bad };

// from_chars takes no '+', so one leading '+' is skipped here and "+-5" is rejected; the whole
// field must be read, so "12a" or a number beyond 64 bits is Bad.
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

// An empty field reads as 0, which dayRuleMatches treats as "any"; numbers outside 0..255 fail the
// whole line.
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

// An empty year reads as kDayRuleYearUnset, meaning no bound; years outside the 32-bit range fail
// the line.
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

// Mode "0" limits the rule to that one year, "1" to that year and earlier, "2" to that year and
// later; any other mode text sets no bound, so the year is ignored.
void applyYearMode(std::int32_t year, const std::string &mode, DayRule &rule)
{
    if (mode == "0") {
        rule.firstYear = year;
        rule.lastYear = year;
    } else if (mode == "1") {
        rule.lastYear = year;
    } else if (mode == "2") {
        rule.firstYear = year;
    }
}

} // namespace

// The field count picks the layout and the last field is always the name: 3 is month, day; 4 is
// month, ordinal, weekday; 5 and 6 put a year and a mode before those; 7 is first year, last year,
// month, day, weekday, ordinal, with weekday before ordinal.
bool parseDayRule(std::string_view line, DayRule &rule)
{
    const std::vector<std::string> f = splitCommaText(line);
    // Fields go into a local rule so that a line that fails leaves the caller's rule unchanged.
    DayRule r;
    bool ok = false;
    std::int32_t year = kDayRuleYearUnset;
    switch (f.size()) {
    case 3:
        ok = readByte(f[0], r.month) && readByte(f[1], r.day);
        break;
    case 4:
        ok = readByte(f[0], r.month) && readByte(f[1], r.weekdayOrdinal) && readByte(f[2], r.weekday);
        break;
    case 5:
        ok = readYear(f[0], year) && readByte(f[2], r.month) && readByte(f[3], r.day);
        if (ok)
            applyYearMode(year, f[1], r);
        break;
    case 6:
        ok = readYear(f[0], year) && readByte(f[2], r.month) && readByte(f[3], r.weekdayOrdinal) &&
             readByte(f[4], r.weekday);
        if (ok)
            applyYearMode(year, f[1], r);
        break;
    case 7:
        ok = readYear(f[0], r.firstYear) && readYear(f[1], r.lastYear) && readByte(f[2], r.month) &&
             readByte(f[3], r.day) && readByte(f[4], r.weekday) && readByte(f[5], r.weekdayOrdinal);
        break;
    default:
        return false;
    }
    if (!ok)
        return false;
    r.name = f.back();
    rule = std::move(r);
    return true;
}

std::vector<DayRule> parseDayRules(const std::vector<std::string> &lines)
{
    std::vector<DayRule> rules;
    for (const std::string &line : lines) {
        DayRule rule;
        // Lines that do not read are skipped without a report; the others keep their order.
        if (parseDayRule(line, rule))
            rules.push_back(std::move(rule));
    }
    return rules;
}

// Every zero field and unset year matches anything; a date must pass every field that is set.
bool dayRuleMatches(const DayRule &rule, int year, int month, int day, int weekday)
{
    const bool hasFirst = rule.firstYear != kDayRuleYearUnset;
    const bool hasLast = rule.lastYear != kDayRuleYearUnset;
    // With firstYear 2020 and lastYear 2010, years up to 2010 and from 2020 match, and 2015 does
    // not.
    if (hasFirst && hasLast) {
        // A first year after the last year is a range that wraps: up to lastYear or from firstYear.
        if (rule.firstYear <= rule.lastYear ? (year < rule.firstYear || year > rule.lastYear)
                                            : (year < rule.firstYear && year > rule.lastYear))
            return false;
    } else if (hasFirst) {
        if (year < rule.firstYear)
            return false;
    } else if (hasLast) {
        if (year > rule.lastYear)
            return false;
    }
    if (rule.month != 0 && rule.month != month)
        return false;
    if (rule.day != 0 && rule.day != day)
        return false;
    // The order counts only with a weekday: "the second Monday".
    if (rule.weekday != 0) {
        if (rule.weekday != weekday)
            return false;
        // The ordinal comes from the day alone: days 1..7 are the first, 8..14 the second, so day
        // 10 gives (10 - 1) / 7 + 1 = 2.
        if (rule.weekdayOrdinal != 0 && rule.weekdayOrdinal != (day - 1) / 7 + 1)
            return false;
    }
    return true;
}

} // namespace vz
