// Julian day numbers, weekdays, leap years, month lengths and equinox days.
#include "calendar/equinox.h"
#include "calendar/julianday.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace vz;
namespace chr = std::chrono;

namespace {

// Julian day number of 1970-01-01, the epoch of std::chrono::sys_days.
constexpr std::int32_t kUnixEpochJulianDay = 2440588;

} // namespace

// Every day from 1583 to 2100 against std::chrono's proleptic Gregorian day count.
TEST(JulianDay, MatchesChronoForEveryDay1583To2100)
{
    // The range starts in 1583, the first full year after the 1582 switch to the Gregorian
    // calendar, so the proleptic Gregorian count of std::chrono agrees with julianDayOf for every
    // date in it.
    const chr::sys_days first{chr::year{1583} / chr::January / 1};
    const chr::sys_days last{chr::year{2100} / chr::December / 31};
    int failures = 0;
    // The loop stops after ten failed days so that one systematic error does not flood the output
    // with thousands of messages.
    for (chr::sys_days d = first; d <= last && failures < 10; d += chr::days{1}) {
        const chr::year_month_day ymd{d};
        const int y = int(ymd.year()), m = unsigned(ymd.month()), day = unsigned(ymd.day());
        // sys_days counts days from 1970-01-01, so adding the epoch's Julian day number gives the
        // expected value; for example, 1970-01-01 has count 0 and gives 2440588.
        const std::int32_t expected =
            static_cast<std::int32_t>(d.time_since_epoch().count()) + kUnixEpochJulianDay;
        const std::int32_t jd = julianDayOf(y, m, day);
        // The reverse conversion starts from the chrono-derived number rather than from jd, so an
        // error in julianDayOf cannot hide a matching error in dateOfJulianDay.
        const Ymd back = dateOfJulianDay(expected);
        // c_encoding gives 0 for Sunday up to 6 for Saturday, and adding 1 gives the 1 = Sunday to
        // 7 = Saturday numbering that weekdayOfJulianDay is expected to return.
        const int weekday = int(chr::weekday{d}.c_encoding()) + 1; // 1 = Sunday
        const bool ok = jd == expected && back == Ymd{y, m, day} && weekdayOfJulianDay(jd) == weekday &&
                        isValidDate(y, m, day);
        if (!ok) {
            ++failures;
            ADD_FAILURE() << y << "-" << m << "-" << day << ": jd " << jd << " expected " << expected
                          << ", back " << back.year << "-" << back.month << "-" << back.day;
        }
    }
    for (int y = 1583; y <= 2100; ++y) {
        EXPECT_EQ(isLeapYear(y), chr::year{y}.is_leap()) << y;
        for (int m = 1; m <= 12; ++m) {
            const unsigned last =
                unsigned(chr::year_month_day_last{chr::year{y} / chr::month(m) / chr::last}.day());
            EXPECT_EQ(daysInMonth(y, m), int(last)) << y << "-" << m;
            // The day after the last of each month must be rejected, which ties isValidDate to the
            // same month lengths.
            EXPECT_FALSE(isValidDate(y, m, int(last) + 1)) << y << "-" << m;
        }
    }
}

TEST(JulianDay, KnownDaysAndTheCalendarChange)
{
    EXPECT_EQ(julianDayOf(2000, 1, 1), 2451545);
    // 1 January 2000 was a Saturday, which is 7 when 1 is Sunday.
    EXPECT_EQ(weekdayOfJulianDay(2451545), 7);
    EXPECT_EQ(dateOfJulianDay(2451545), (Ymd{2000, 1, 1}));
    // The last Julian day and the first Gregorian day follow each other.
    EXPECT_EQ(julianDayOf(1582, 10, 4), 2299160);
    // Although ten calendar dates are skipped, the day numbers run on without a gap.
    EXPECT_EQ(julianDayOf(1582, 10, 15), 2299161);
    EXPECT_EQ(dateOfJulianDay(2299160), (Ymd{1582, 10, 4}));
    EXPECT_EQ(dateOfJulianDay(2299161), (Ymd{1582, 10, 15}));
    EXPECT_EQ(weekdayOfJulianDay(2299160), 5); // Thursday
    EXPECT_EQ(weekdayOfJulianDay(2299161), 6); // Friday
    // Julian calendar: day 0 is 1 January 4713 BC (year -4712), leap day every fourth year.
    EXPECT_EQ(julianDayOf(-4712, 1, 1), 0);
    EXPECT_EQ(dateOfJulianDay(0), (Ymd{-4712, 1, 1}));
    // Under the Julian rule 1500 is a leap year even though it is divisible by 100, so 29 February
    // lies between these two dates.
    EXPECT_EQ(julianDayOf(1500, 3, 1) - julianDayOf(1500, 2, 28), 2);
    EXPECT_TRUE(isValidDate(1500, 2, 29));
    EXPECT_TRUE(isValidDate(1, 1, 1));
    // Sampled days from year 1 up to the last Julian date must survive a round trip through
    // dateOfJulianDay and julianDayOf.
    for (std::int32_t jd = julianDayOf(1, 1, 1); jd < 2299161; jd += 97) {
        const Ymd d = dateOfJulianDay(jd);
        EXPECT_EQ(julianDayOf(d.year, d.month, d.day), jd);
    }
}

TEST(JulianDay, GapOf1582RaisesAndIsInvalid)
{
    for (int d = 5; d <= 14; ++d) {
        EXPECT_FALSE(isValidDate(1582, 10, d)) << d;
        try {
            julianDayOf(1582, 10, d);
            ADD_FAILURE() << "no error for 1582-10-" << d;
        } catch (const JulianDayError &e) {
            // Every day in the gap must produce this exact message text.
            EXPECT_STREQ(e.what(), "1582/10/5-10/14は存在しません。");
        }
    }
    EXPECT_TRUE(isValidDate(1582, 10, 4));
    EXPECT_TRUE(isValidDate(1582, 10, 15));
}

TEST(JulianDay, ImpossibleDatesAreInvalidWithoutFailing)
{
    // The cases include zero, negative and very large fields. isValidDate must return false for
    // all of them rather than throw or overflow.
    struct Case {
        int y, m, d;
    } cases[] = {{2023, 2, 29},
                 {2024, 2, 30},
                 {2023, 13, 1},
                 {2023, 0, 10},
                 {2023, 4, 31},
                 {2023, 1, 0},
                 {2023, 1, -5},
                 {2023, -7, 1},
                 {2'000'000'000, 1, 1},
                 {-2'000'000'000, 1, 1},
                 {2023, 2'000'000'000, 1},
                 {2023, 1, 2'000'000'000}};
    for (const Case &c : cases)
        EXPECT_FALSE(isValidDate(c.y, c.m, c.d)) << c.y << "-" << c.m << "-" << c.d;
    // Unlike isValidDate, julianDayOf and the equinox calculation report an out-of-range year by
    // throwing.
    EXPECT_THROW(julianDayOf(2'000'000'000, 1, 1), JulianDayError);
    EXPECT_THROW(vernalEquinoxJulianDay(2'000'000'000), JulianDayError);
    EXPECT_EQ(daysInMonth(2023, 0), 0);
    EXPECT_EQ(daysInMonth(2023, 13), 0);
    // Day 0 is a Monday, which is 2 in the 1 = Sunday numbering.
    EXPECT_EQ(weekdayOfJulianDay(0), 2);  // day 0 was a Monday
    // Two days before that Monday is a Saturday, so negative numbers must wrap to 7 rather than
    // yield zero or a negative weekday.
    EXPECT_EQ(weekdayOfJulianDay(-2), 7); // day numbers below 0 still give 1..7
}

TEST(JulianDay, LeapYearRule)
{
    struct Case {
        int year;
        bool leap;
    } cases[] = {{2000, true}, {1900, false}, {4000, false}, {8000, false}, {2400, true}, {1500, true},
                 {1100, true}, {1580, true},  {1582, false}, {2024, true},  {2023, false}};
    for (const Case &c : cases)
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(1500, 2), 29);
    EXPECT_EQ(daysInMonth(4000, 2), 28);
}

TEST(JulianDay, DateTimeUsesTheDatePart)
{
    // The time of day is ignored, so a moment just before midnight still maps to that day's
    // number.
    EXPECT_EQ(julianDayOfDateTime(LocalDateTime{2000, 1, 1, 23, 59, 59}), 2451545);
}

// Equinox days as published for Japan.
TEST(Equinox, DaysOfManyYears)
{
    struct Case {
        int year, vernal, autumnal;
    } cases[] = {
        {1990, 21, 23}, {1991, 21, 23}, {1992, 20, 23}, {1993, 20, 23}, {1994, 21, 23}, {1995, 21, 23},
        {1996, 20, 23}, {1997, 20, 23}, {1998, 21, 23}, {1999, 21, 23}, {2000, 20, 23}, {2001, 20, 23},
        {2002, 21, 23}, {2003, 21, 23}, {2004, 20, 23}, {2005, 20, 23}, {2006, 21, 23}, {2007, 21, 23},
        {2008, 20, 23}, {2009, 20, 23}, {2010, 21, 23}, {2011, 21, 23}, {2012, 20, 22}, {2013, 20, 23},
        {2014, 21, 23}, {2015, 21, 23}, {2016, 20, 22}, {2017, 20, 23}, {2018, 21, 23}, {2019, 21, 23},
        {2020, 20, 22}, {2021, 20, 23}, {2022, 21, 23}, {2023, 21, 23}, {2024, 20, 22}, {2025, 20, 23},
        {2026, 20, 23}, {2027, 21, 23}, {2028, 20, 22}, {2029, 20, 23}, {2030, 20, 23},
    };
    // Each listed day must be produced by both the Julian day calculation and the predicate, and
    // the day next to it must be rejected.
    for (const Case &c : cases) {
        EXPECT_EQ(dateOfJulianDay(vernalEquinoxJulianDay(c.year)), (Ymd{c.year, 3, c.vernal})) << c.year;
        EXPECT_EQ(dateOfJulianDay(autumnalEquinoxJulianDay(c.year)), (Ymd{c.year, 9, c.autumnal})) << c.year;
        EXPECT_TRUE(isVernalEquinoxDay(c.year, 3, c.vernal)) << c.year;
        EXPECT_FALSE(isVernalEquinoxDay(c.year, 3, c.vernal + 1)) << c.year;
        EXPECT_TRUE(isAutumnalEquinoxDay(c.year, 9, c.autumnal)) << c.year;
        EXPECT_FALSE(isAutumnalEquinoxDay(c.year, 9, c.autumnal - 1)) << c.year;
    }
    // 21 is the correct day number for 2019, but it falls in September here, so the check must
    // fail.
    EXPECT_FALSE(isVernalEquinoxDay(2019, 9, 21)); // the month counts too
}
