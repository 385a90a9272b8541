// Holiday and special-day rules: comma-text splitting, the five rule forms, matching,
// day types with equinoxes and substitute holidays, fonts and names of days.
#include "calendar/commatext.h"
#include "calendar/dayrules.h"
#include "calendar/daytypes.h"
#include "calendar/julianday.h"
#include "calendar/nationalholidays.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace vz;

namespace {

using Fields = std::vector<std::string>;
// Tests the holiday rule machinery: splitCommaText and joinCommaText turn a rule line into fields
// and back, parseDayRule reads one line into a DayRule whose layout depends on the field count,
// dayRuleMatches checks a rule against a date and its weekday, and HolidayCalendar combines the
// national list, a special-day list, computed equinoxes and substitute holidays into type bits, a
// joined name and a font for each date. item builds an expected DayRule field by field, matches
// parses a rule and checks it against a date in one call, and national returns a calendar holding
// the default national list. U stands for a year bound that is not set.
constexpr std::int32_t U = kDayRuleYearUnset;

DayRule item(int month, int day, int weekday, int order, std::int32_t year1, std::int32_t year2,
             const std::string &text)
{
    DayRule i;
    i.month = static_cast<std::uint8_t>(month);
    i.day = static_cast<std::uint8_t>(day);
    i.weekday = static_cast<std::uint8_t>(weekday);
    i.weekdayOrdinal = static_cast<std::uint8_t>(order);
    i.firstYear = year1;
    i.lastYear = year2;
    i.name = text;
    return i;
}

bool matches(const std::string &rule, int y, int m, int d)
{
    DayRule i;
    // A parse failure is recorded but the rule is still matched, so the caller also sees a result
    // for the untouched DayRule.
    EXPECT_TRUE(parseDayRule(rule, i)) << rule;
    return dayRuleMatches(i, y, m, d, weekdayOfJulianDay(julianDayOf(y, m, d)));
}

HolidayCalendar national()
{
    HolidayCalendar c;
    c.setHolidayList(nationalHolidayList());
    return c;
}

} // namespace

TEST(CommaText, SplitsLikeTheRuleListsNeed)
{
    struct Case {
        const char *name;
        std::string line;
        Fields fields;
    } cases[] = {
        {"seven-field form with empty fields", ",,1,1,,,元旦", {"", "", "1", "1", "", "", "元旦"}},
        {"blanks around fields are dropped", "  1 , 1 ,元旦  ", {"1", "1", "元旦"}},
        {"a blank ends a field", "1 1\t元旦", {"1", "1", "元旦"}},
        {"quoted comma and blank", "\"a,b\",\"New Year Day\"", {"a,b", "New Year Day"}},
        {"doubled quote", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"trailing comma adds an empty field", "a,", {"a", ""}},
        {"lone comma", ",", {"", ""}},
        {"empty field between commas", "a,,b", {"a", "", "b"}},
        {"blank-only fields between commas", "a, ,b", {"a", "", "b"}},
        {"empty quoted field", "\"\",x", {"", "x"}},
        {"unterminated quote runs to the end", "1,\"abc", {"1", "abc"}},
        {"text after a closing quote is a new field", "\"ab\"cd,e", {"ab", "cd", "e"}},
        {"empty line", "", {}},
        {"blanks only", " \t ", {}},
        {"control characters are blanks",
         std::string("a\x01"
                     "b\x1f"
                     "c"),
         {"a", "b", "c"}},
        {"CR at the end is a blank", "1,1,x\r", {"1", "1", "x"}},
    };
    // Blanks and control characters separate fields like commas do, but only a comma yields an
    // empty field; a line of blanks alone gives no fields at all.
    for (const Case &c : cases)
        EXPECT_EQ(splitCommaText(c.line), c.fields) << c.name;
}

TEST(CommaText, JoinQuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(joinCommaText({"元旦", "振替休日"}), "元旦,振替休日");
    // Fields containing a blank, comma or quote are quoted and inner quotes are doubled; the empty
    // last field leaves a trailing comma.
    EXPECT_EQ(joinCommaText({"a b", "c,d", "e\"f", ""}), "\"a b\",\"c,d\",\"e\"\"f\",");
    EXPECT_EQ(joinCommaText({}), "");
    const Fields round = {"a b", "c,d", "e\"f", "x"};
    // Splitting the joined text must return the same fields.
    EXPECT_EQ(splitCommaText(joinCommaText(round)), round);
}

TEST(DayRules, EachFormFillsItsFields)
{
    struct Case {
        const char *line;
        DayRule expected;
    } cases[] = {
        {"1,1,元旦", item(1, 1, 0, 0, U, U, "元旦")},
        {"1,2,2,成人の日", item(1, 0, 2, 2, U, U, "成人の日")},
        {"2019,0,5,1,即位の日", item(5, 1, 0, 0, 2019, 2019, "即位の日")},
        {"1999,1,1,15,成人の日", item(1, 15, 0, 0, U, 1999, "成人の日")},
        {"2000,2,1,15,x", item(1, 15, 0, 0, 2000, U, "x")},
        {"2000,9,1,15,every-year", item(1, 15, 0, 0, U, U, "every-year")},
        {"2000,,1,15,empty-mode", item(1, 15, 0, 0, U, U, "empty-mode")},
        {"2006,2,7,3,2,海の日", item(7, 0, 2, 3, 2006, U, "海の日")},
        {"2006,0,7,3,2,x", item(7, 0, 2, 3, 2006, 2006, "x")},
        {"2006,1,7,3,2,x", item(7, 0, 2, 3, U, 2006, "x")},
        {",,1,1,,,元旦", item(1, 1, 0, 0, U, U, "元旦")},
        {",1999,1,15,,,成人の日", item(1, 15, 0, 0, U, 1999, "成人の日")},
        {"2000,,1,,2,2,成人の日", item(1, 0, 2, 2, 2000, U, "成人の日")},
        {"2010,2000,3,4,5,1,wrap", item(3, 4, 5, 1, 2010, 2000, "wrap")},
        {"-2147483648,,1,1,,,min-is-unset", item(1, 1, 0, 0, U, U, "min-is-unset")},
        {"1,1,\"New Year, Day\"", item(1, 1, 0, 0, U, U, "New Year, Day")},
        {"\"1\",\"2\",quoted-numbers", item(1, 2, 0, 0, U, U, "quoted-numbers")},
        {",,every-day", item(0, 0, 0, 0, U, U, "every-day")},
        {"1,1,", item(1, 1, 0, 0, U, U, "")},
        {"+5,05,plus-and-zero", item(5, 5, 0, 0, U, U, "plus-and-zero")},
    };
    // The forms by field count: 3 is month, day, name; 4 is month, order, weekday, name; 5 is
    // year, mode, month, day, name; 6 is year, mode, month, order, weekday, name; 7 is first year,
    // last year, month, day, weekday, order, name. Mode 0 bounds both years, 1 only the last, 2
    // only the first, and any other value or an empty field leaves both unset. Example:
    // "2006,2,7,3,2" fills month 7, order 3, weekday 2, first year 2006.
    for (const Case &c : cases) {
        DayRule got;
        ASSERT_TRUE(parseDayRule(c.line, got)) << c.line;
        EXPECT_EQ(got, c.expected) << c.line;
    }
}

TEST(DayRules, LinesThatAreNotRulesAreSkipped)
{
    const char *bad[] = {
        "",
        "1,1",                 // two fields
        "1,1,2,3,4,5,6,x",     // eight fields
        "a,1,x",               // month not a number
        "1,1.5,x",             // not an integer
        "256,1,x",             // beyond a byte
        "-1,1,x",              // below zero
        "1,+-2,x",             // two signs
        "99999999999,0,1,1,x", // year beyond 32 bits
        "2000,,1,x,2,2,x",     // seven fields, day not a number
        "1,1,Golden Week",     // a blank splits the name: four fields, weekday "Golden"
    };
    // Each line starts from a filled rule so the check can show that a refused line leaves the
    // target untouched.
    for (const char *line : bad) {
        DayRule got = item(9, 9, 0, 0, U, U, "unchanged");
        EXPECT_FALSE(parseDayRule(line, got)) << line;
        EXPECT_EQ(got.name, "unchanged") << line;
    }
    // parseDayRules drops lines that fail to parse and keeps the rest in their order.
    const auto items = parseDayRules({"1,1,a", "x,y", "2,2,b", "", "3,3,c"});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "a");
    EXPECT_EQ(items[1].name, "b");
    EXPECT_EQ(items[2].name, "c");
}

TEST(DayRules, Matching)
{
    // The second-Monday of January from 2000: in January 2023 only the 9th.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(matches("2000,,1,,2,2,成人の日", 2023, 1, d), d == 9) << d;
    EXPECT_TRUE(matches(",1999,1,15,,,成人の日", 1999, 1, 15));
    EXPECT_FALSE(matches(",1999,1,15,,,成人の日", 2000, 1, 15));
    struct Case {
        const char *rule;
        int y, m, d;
        bool match;
    } cases[] = {
        {"2000,2005,1,1,,,range", 1999, 1, 1, false},
        {"2000,2005,1,1,,,range", 2000, 1, 1, true},
        {"2000,2005,1,1,,,range", 2005, 1, 1, true},
        {"2000,2005,1,1,,,range", 2006, 1, 1, false},
        {"2010,2000,1,1,,,wrapped-range", 2000, 1, 1, true},
        {"2010,2000,1,1,,,wrapped-range", 2005, 1, 1, false},
        {"2010,2000,1,1,,,wrapped-range", 2010, 1, 1, true},
        {"2019,0,5,1,that-year-only", 2019, 5, 1, true},
        {"2019,0,5,1,that-year-only", 2020, 5, 1, false},
        {"2019,2,5,1,from-that-year", 2018, 5, 1, false},
        {"2019,2,5,1,from-that-year", 2030, 5, 1, true},
        {"1,1,month-and-day", 2023, 1, 2, false},
        {",15,any-month", 2023, 7, 15, true},
        {"1,2,2,second-Monday", 2023, 1, 16, false},
        {"1,3,2,third-Monday", 2023, 1, 16, true},
        {"1,2,,order-without-weekday-is-not-checked", 2023, 1, 30, true},
        {",,,,1,,every-Sunday", 2023, 1, 8, true},
        {",,,,1,,every-Sunday", 2023, 1, 9, false},
    };
    // When the first year is above the last, as in 2010 and 2000, the rule matches years up to the
    // last and from the first, but not those between.
    for (const Case &c : cases)
        EXPECT_EQ(matches(c.rule, c.y, c.m, c.d), c.match)
            << c.rule << " on " << c.y << "-" << c.m << "-" << c.d;
}

TEST(DayTypes, NationalHolidays)
{
    const HolidayCalendar cal = national();
    struct Case {
        int y, m, d;
        DayTypes types;
        const char *text;
    } cases[] = {
        {1999, 1, 15, DayHoliday, "成人の日"},
        {2000, 1, 10, DayHoliday, "成人の日"},
        {2000, 1, 15, DaySaturday, ""},
        {2002, 7, 20, DaySaturday | DayHoliday, "海の日"},
        {2006, 7, 17, DayHoliday, "海の日"},
        {2006, 7, 20, 0, ""},
        {2020, 5, 4, DayHoliday, "みどりの日"}, // Monday after Sunday 5/3, a holiday of its own
        {2020, 5, 3, DaySunday | DayHoliday, "憲法記念日"},
        {2023, 1, 1, DaySunday | DayHoliday, "元日"},
        {2023, 1, 2, DaySubstituteHoliday, "振替休日"},
        {2019, 3, 21, DayHoliday, "春分の日"},
        {2019, 9, 23, DayHoliday, "秋分の日"},
        {2010, 3, 21, DaySunday | DayHoliday, "春分の日"},
        {2010, 3, 22, DaySubstituteHoliday, "振替休日"}, // vernal equinox on a Sunday
        {2018, 9, 23, DaySunday | DayHoliday, "秋分の日"},
        {2018, 9, 24, DaySubstituteHoliday, "振替休日"}, // autumnal equinox on a Sunday
        {2022, 1, 1, DaySaturday | DayHoliday, "元日"},
        {2022, 1, 3, 0, ""}, // a Saturday holiday gives no substitute day
        {2023, 1, 4, 0, ""},
        {2023, 1, 7, DaySaturday, ""},
        {2023, 1, 8, DaySunday, ""},
        {1582, 10, 10, 0, ""}, // no such day
    };
    // typeOfDay returns a bit set, so a holiday on a weekend day carries both the weekday bit and
    // the holiday bit, and a day that does not exist gives no bits and no text.
    for (const Case &c : cases) {
        EXPECT_EQ(cal.typeOfDay(c.y, c.m, c.d), c.types) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(cal.textOfDay(c.y, c.m, c.d), c.text) << c.y << "-" << c.m << "-" << c.d;
    }
}

// The default list against the holiday law, 2005-2027: renamed, moved and added days.
TEST(DayTypes, NationalHolidaysOfTodaysLaw)
{
    const HolidayCalendar cal = national();
    struct Case {
        const char *date;
        const char *text; // "" for a day that is no holiday
    } cases[] = {
        {"2005-04-29", "みどりの日"},
        {"2006-05-04", "国民の休日"},
        {"2007-04-29", "昭和の日"},
        {"2007-05-04", "みどりの日"},
        {"2005-07-18", "海の日"}, // the third Monday since 2003
        {"2005-07-20", ""},
        {"2005-09-19", "敬老の日"},
        {"2008-05-06", "振替休日"}, // 5/4 on a Sunday: the next day that is not a holiday
        {"2009-05-06", "振替休日"}, // 5/3 on a Sunday
        {"2013-05-06", "振替休日"}, // Monday after 5/5 on a Sunday
        {"2009-09-22", "国民の休日"},
        {"2015-09-22", "国民の休日"},
        {"2016-08-11", "山の日"},
        {"2015-08-11", ""},
        {"2018-12-23", "天皇誕生日"},
        {"2018-12-24", "振替休日"},
        {"2019-02-23", ""},
        {"2019-04-30", "国民の休日"},
        {"2019-05-01", "天皇の即位の日"},
        {"2019-05-02", "国民の休日"},
        {"2019-10-14", "体育の日"},
        {"2019-10-22", "即位礼正殿の儀"},
        {"2019-12-23", ""},
        {"2020-02-23", "天皇誕生日"},
        {"2020-02-24", "振替休日"},
        {"2020-05-04", "みどりの日"},
        {"2020-05-06", "振替休日"},
        {"2020-07-20", ""},
        {"2020-07-23", "海の日"},
        {"2020-07-24", "スポーツの日"},
        {"2020-08-10", "山の日"},
        {"2020-08-11", ""},
        {"2020-10-12", ""},
        {"2021-07-19", ""},
        {"2021-07-22", "海の日"},
        {"2021-07-23", "スポーツの日"},
        {"2021-08-08", "山の日"},
        {"2021-08-09", "振替休日"},
        {"2021-08-11", ""},
        {"2021-10-11", ""},
        {"2022-07-18", "海の日"},
        {"2022-08-11", "山の日"},
        {"2022-10-10", "スポーツの日"},
        {"2025-05-06", "振替休日"},
        {"2026-02-23", "天皇誕生日"},
        {"2026-08-11", "山の日"},
        {"2026-09-22", "国民の休日"},
        {"2026-12-23", ""},
        {"2027-01-01", "元日"},
        {"2027-02-11", "建国記念の日"},
    };
    for (const Case &c : cases) {
        int y = 0, m = 0, d = 0;
        // sscanf returns the number of fields it converted, so 3 means the whole date was read.
        ASSERT_EQ(std::sscanf(c.date, "%d-%d-%d", &y, &m, &d), 3) << c.date;
        const DayTypes types = cal.typeOfDay(y, m, d);
        // Every nonempty expected text is a holiday or substitute name, so a day has a holiday bit
        // exactly when its expected text is nonempty.
        EXPECT_EQ((types & (DayHoliday | DaySubstituteHoliday)) != 0, *c.text != '\0') << c.date;
        EXPECT_EQ(cal.textOfDay(y, m, d), c.text) << c.date;
    }
}

// Two rules of the law checked on every day up to 2099: a day between two holidays is a
// holiday, and since 2007 a Sunday holiday gives the next day that is not one.
TEST(DayTypes, NationalHolidaysFollowTheGeneralRules)
{
    const HolidayCalendar cal = national();
    // True for a holiday of any kind, including a substitute day.
    const auto off = [&](std::int32_t jd) {
        const Ymd d = dateOfJulianDay(jd);
        return (cal.typeOfDay(d.year, d.month, d.day) & (DayHoliday | DaySubstituteHoliday)) != 0;
    };
    // Weekday 1 is Sunday here, the same numbering the every-Sunday rule uses.
    const auto holiday = [&](std::int32_t jd) { // a holiday of its own, not a substitute
        const Ymd d = dateOfJulianDay(jd);
        return (cal.typeOfDay(d.year, d.month, d.day) & DayHoliday) != 0 &&
               cal.textOfDay(d.year, d.month, d.day) != kSubstituteHolidayText;
    };
    // Misses are collected rather than asserted one by one, so a single run reports every date
    // that breaks a rule.
    std::vector<std::string> missing;
    const auto note = [&](std::int32_t jd, const char *why) {
        const Ymd d = dateOfJulianDay(jd);
        missing.push_back(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                          std::to_string(d.day) + " " + why);
    };
    for (std::int32_t jd = julianDayOf(1986, 1, 1); jd <= julianDayOf(2099, 12, 31); ++jd) {
        // Example: 2009-09-21 and 2009-09-23 are holidays, so the Tuesday between them must be
        // off; Sundays are skipped because a Sunday needs no holiday.
        if (weekdayOfJulianDay(jd) != 1 && !off(jd) && holiday(jd - 1) && holiday(jd + 1))
            note(jd, "between two holidays");
        // Holidays right after the Sunday are skipped first, so for Sunday 2008-05-04 followed by
        // the 5th the substitute must fall on the 6th.
        if (jd >= julianDayOf(2007, 1, 1) && weekdayOfJulianDay(jd) == 1 && holiday(jd)) {
            std::int32_t next = jd + 1;
            while (holiday(next))
                ++next;
            if (!off(next))
                note(next, "substitute holiday");
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>());
}

TEST(DayTypes, AutomaticRulesCanBeSwitchedOff)
{
    HolidayCalendar c = national();
    c.setAutoSubstituteHolidays(false);
    // 2023-01-01 is a Sunday holiday; with the automatic substitute off, the Monday after it is an
    // ordinary day.
    EXPECT_EQ(c.typeOfDay(2023, 1, 2), 0);
    EXPECT_EQ(c.textOfDay(2023, 1, 2), "");
    EXPECT_EQ(c.typeOfDay(2019, 3, 21), DayHoliday);
    c.setAutoSubstituteHolidays(true);
    c.setAutoEquinox(false);
    // The equinox days come from this switch rather than from the national list, so turning it off
    // leaves 2019-03-21 plain.
    EXPECT_EQ(c.typeOfDay(2019, 3, 21), 0);
    EXPECT_EQ(c.textOfDay(2019, 3, 21), "");
    EXPECT_EQ(c.typeOfDay(2010, 3, 22), 0); // no equinox, so no substitute for it
    EXPECT_EQ(c.typeOfDay(2023, 1, 2), DaySubstituteHoliday);
}

TEST(DayTypes, FontsAndTextWithSpecialDays)
{
    HolidayCalendar c = national();
    // "not a rule" splits on its blanks into three fields whose month is not a number, so only
    // three rules are kept.
    c.setSpecialDayList({"1,1,初詣", "2023,0,1,2,\"Office, closed\"", "3,3,ひなまつり", "not a rule"});
    EXPECT_EQ(c.specialDayRules().size(), 3u);
    // A day matched by both lists gets the special bit as well as the holiday and Sunday bits, and
    // its text lists the special-day names before the holiday names.
    EXPECT_EQ(c.typeOfDay(2023, 1, 1), DaySpecial | DayHoliday | DaySunday);
    EXPECT_EQ(c.textOfDay(2023, 1, 1), "初詣,元日");
    // Names are joined by a plain comma: a blank or comma of the list's quoting never shows.
    EXPECT_EQ(c.textOfDay(2023, 1, 2), "Office, closed,振替休日");
    HolidayCalendar blank;
    // Quoting keeps the blank inside the name, where unquoted it would split the line into more
    // fields.
    blank.setHolidayList({"1,1,\"元 旦\""});
    EXPECT_EQ(blank.textOfDay(2023, 1, 1), "元 旦");
    struct Case {
        int y, m, d;
        CalendarFont font;
    } cases[] = {
        {2023, 1, 4, CalendarFont::Weekday},    {2023, 1, 7, CalendarFont::Saturday},
        {2023, 1, 8, CalendarFont::Sunday},     {2022, 11, 3, CalendarFont::Holiday},
        {2023, 1, 2, CalendarFont::SpecialDay}, {2023, 3, 3, CalendarFont::SpecialDay},
        {2010, 3, 22, CalendarFont::Holiday},   {2023, 1, 1, CalendarFont::SpecialDay},
    };
    // The special-day font wins over holiday and Sunday, as on 2023-01-01, and a substitute
    // holiday such as 2010-03-22 uses the holiday font.
    for (const Case &cs : cases)
        EXPECT_EQ(c.fontOfDay(cs.y, cs.m, cs.d), cs.font) << cs.y << "-" << cs.m << "-" << cs.d;
    // Replacing a list rebuilds its items.
    c.setSpecialDayList({});
    EXPECT_EQ(c.fontOfDay(2023, 3, 3), CalendarFont::Weekday);
    // The stored list is replaced as well as the rules built from it.
    EXPECT_EQ(c.specialDayList().size(), 0u);
}
