// Rules of the holiday and special-day lists: one text line per rule, in five forms told
// apart by their number of comma-text fields, and the test whether a rule names a date.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// A year bound that is not set.
inline constexpr std::int32_t kDayRuleYearUnset = std::numeric_limits<std::int32_t>::min();

// One rule. Unset fields are 0 (any) and kDayRuleYearUnset (unbounded).
struct DayRule {
    std::uint8_t day = 0;                       // day of month
    std::uint8_t month = 0;                     // month
    std::uint8_t weekday = 0;                   // 1 = Sunday .. 7 = Saturday
    std::uint8_t weekdayOrdinal = 0;            // which occurrence of the weekday in the month, 1 = first
    std::int32_t firstYear = kDayRuleYearUnset; // first year the rule holds
    std::int32_t lastYear = kDayRuleYearUnset;  // last year the rule holds
    std::string name;                           // name of the day
    friend bool operator==(const DayRule &, const DayRule &) = default;
};

// Reads one rule line. The forms, by number of fields:
//   3  month, day, name
//   4  month, weekday order, weekday, name
//   5  year, mode, month, day, name
//   6  year, mode, month, weekday order, weekday, name
//   7  first year, last year, month, day, weekday, weekday order, name
// Mode "0": that year only, "1": up to that year, "2": from that year, else every year.
// An empty numeric field leaves its rule field unset. Returns false (and leaves rule
// alone) for another number of fields or a numeric field that is not a number in range.
bool parseDayRule(std::string_view line, DayRule &rule);
// Reads the rules of a list in line order, skipping lines that are not rules.
std::vector<DayRule> parseDayRules(const std::vector<std::string> &lines);
// True when the rule names the date; weekday is the date's day of week (1 = Sunday).
bool dayRuleMatches(const DayRule &rule, int year, int month, int day, int weekday);

} // namespace vz
