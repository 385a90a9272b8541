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
struct TBinaryDayListItem {
    std::uint8_t Day = 0;                   // day of month
    std::uint8_t Month = 0;                 // month
    std::uint8_t DayOfWeek = 0;             // 1 = Sunday .. 7 = Saturday
    std::uint8_t DayOfWeekOrder = 0;        // which occurrence of DayOfWeek in the month, 1 = first
    std::int32_t Year1 = kDayRuleYearUnset; // first year
    std::int32_t Year2 = kDayRuleYearUnset; // last year
    std::string Text;                       // name of the day
    friend bool operator==(const TBinaryDayListItem &, const TBinaryDayListItem &) = default;
};

// Reads one rule line. The forms, by number of fields:
//   3  month, day, name
//   4  month, weekday order, weekday, name
//   5  year, mode, month, day, name
//   6  year, mode, month, weekday order, weekday, name
//   7  first year, last year, month, day, weekday, weekday order, name
// Mode "0": that year only, "1": up to that year, "2": from that year, else every year.
// An empty numeric field leaves its item field unset. Returns false (and leaves item
// alone) for another number of fields or a numeric field that is not a number in range.
bool parseDayRule(std::string_view line, TBinaryDayListItem &item);
// Builds the rule items of a list in line order, skipping lines that are not rules.
std::vector<TBinaryDayListItem> buildDayList(const std::vector<std::string> &lines);
// True when the rule names the date; weekday is the date's day of week (1 = Sunday).
bool dayRuleMatches(const TBinaryDayListItem &item, int year, int month, int day, int weekday);

} // namespace vz
