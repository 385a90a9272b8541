// The old-calendar table "JDOLDCAL": its bytes, its shape, and the old date and 六曜
// lookups at its edges and across leap months.
#include "calendar/julianday.h"
#include "calendar/oldcalendar.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// The checked-in table, two folders above the test data folder.
const std::string kDataFile = std::string(VZ_TEST_DATA_DIR) + "/../../data/calendar/JDOLDCAL";

std::int32_t jd(int y, int m, int d)
{
    return julianDayOf(y, m, d);
}

} // namespace

TEST(OldCalendar, ResourceBytes)
{
    const std::string file = test::readBytes(kDataFile);
    EXPECT_EQ(jdoldcalResource(), file); // the built-in copy is the checked-in file
    const std::string_view bytes = jdoldcalResource();
    // The file's exact size, and 260 lines each ending in CRLF, are pinned so any edit to the
    // table shows up here.
    EXPECT_EQ(bytes.size(), 2939u);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
        }
    EXPECT_EQ(lines, 260u);
    // Each line is "first Julian day,month". The first line opens month 12 at day 2447889, and the
    // last line only closes the month before it.
    EXPECT_EQ(bytes.substr(0, 12), "2447889,12\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 12), "2455537,11\r\n");
    // A leap month is its month number plus 100, so 105 is 閏5.
    EXPECT_NE(bytes.find("\r\n2448066,105\r\n"), std::string_view::npos); // 閏5月 of 1990
}

// Each month is 29 or 30 days and the months follow each other: 12 -> 1, n -> 閏n or n + 1.
TEST(OldCalendar, TableShape)
{
    const auto &months = oldCalendar().months();
    ASSERT_EQ(months.size(), 260u);
    EXPECT_EQ(months.front(), (OldCalendarMonth{2447889, 12}));
    EXPECT_EQ(months.back(), (OldCalendarMonth{2455537, 11}));
    int leapMonths = 0;
    for (std::size_t i = 1; i < months.size(); ++i) {
        // A month's length is the gap to the next month's first day.
        const int length = months[i].firstJulianDay - months[i - 1].firstJulianDay;
        EXPECT_TRUE(length == 29 || length == 30) << "entry " << i;
        // `% 100` removes the leap marker, so the month after 閏5 is expected to be 6.
        const int prev = months[i - 1].month % 100;
        const int cur = months[i].month;
        // A leap entry must repeat the previous month's number: 105 after 5.
        if (cur > 100) {
            ++leapMonths;
            EXPECT_EQ(cur - 100, prev) << "entry " << i;
        } else {
            // `prev % 12 + 1` wraps 12 to 1 and otherwise adds one.
            EXPECT_EQ(cur, prev % 12 + 1) << "entry " << i;
        }
    }
    // The 260 entries hold exactly eight leap months.
    EXPECT_EQ(leapMonths, 8);
}

TEST(OldCalendar, Lookups)
{
    struct Case {
        const char *name;
        std::int32_t day;
        OldDate old;
        const char *rokuyo;
    } cases[] = {
        {"2000-01-01", jd(2000, 1, 1), {11, 25}, "大安"},
        {"2000-02-05, new year", jd(2000, 2, 5), {1, 1}, "先勝"},
        {"1989-12-28, first day of the table", jd(1989, 12, 28), {12, 1}, "赤口"},
        {"1989-12-27, before the table", jd(1989, 12, 27), {0, 0}, "不明"},
        {"2010-12-05, last day of the table", jd(2010, 12, 5), {10, 30}, "先負"},
        {"2010-12-06, the closing line", jd(2010, 12, 6), {0, 0}, "不明"},
        {"2030-01-01, far after", jd(2030, 1, 1), {0, 0}, "不明"},
        {"last day of month 5, 1990", 2448065, {5, 30}, "仏滅"},
        {"first day of 閏5, 1990", 2448066, {105, 1}, "大安"},
        {"last day of 閏5, 1990", 2448094, {105, 29}, "先負"},
        {"month 6 after 閏5, 1990", 2448095, {6, 1}, "赤口"},
        {"2004-03-21, first day of 閏2", jd(2004, 3, 21), {102, 1}, "友引"},
        {"2004-04-19, month 3 after 閏2", jd(2004, 4, 19), {3, 1}, "先負"},
    };
    for (const Case &c : cases) {
        // Day 2448066 opens 閏5, so it is {105, 1}. Its last day, 2448094, is 29 days in, one day
        // before month 6 at 2448095. Days outside the table give {0, 0} and 不明.
        EXPECT_EQ(lunisolarDateOf(c.day), c.old) << c.name;
        EXPECT_STREQ(rokuyoName(rokuyoOfJulianDay(c.day)), c.rokuyo) << c.name;
    }
    // Indexes 0, 7 and -1 all name 不明; 0 is also what a lookup returns on an empty table.
    EXPECT_STREQ(rokuyoName(0), "不明");
    EXPECT_STREQ(rokuyoName(7), "不明");
    EXPECT_STREQ(rokuyoName(-1), "不明");
}

TEST(OldCalendar, BrokenTablesAreRefusedWhole)
{
    // Each text must be refused as a whole: nothing is kept from lines parsed before the fault.
    const char *bad[] = {
        "",
        "2447889,12\r\n",                // nothing to close it
        "2447889,12\r\n2447919,x\r\n",   // month not a number
        "2447889,12\r\n2447919\r\n",     // no comma
        "2447889,12\r\n2447880,1\r\n",   // not ascending
        "2447889,12\r\n2447919,13\r\n",  // no month 13
        "2447889,12\r\n2447919,100\r\n", // leap month of nothing
        "2447889,12\r\n-5,1\r\n",
    };
    for (const char *text : bad) {
        OldCalendarTable t;
        // After a refused parse the table stays empty, so lookups give {0, 0} and 六曜 0.
        EXPECT_FALSE(t.parse(text)) << text;
        EXPECT_TRUE(t.months().empty());
        EXPECT_EQ(t.lunisolarDateOf(2447900), (OldDate{0, 0}));
        EXPECT_EQ(t.rokuyoOfJulianDay(2447900), 0);
    }
    OldCalendarTable t;
    // Months start at days 100, 130 and 159. Day 129 is the 30th of month 1, day 158 is the 29th
    // of month 2, and day 159 lies on the closing line, outside the table.
    ASSERT_TRUE(t.parse("100,1\n130,2\n159,3")); // LF only and no final line end are read too
    EXPECT_EQ(t.lunisolarDateOf(129), (OldDate{1, 30}));
    EXPECT_EQ(t.lunisolarDateOf(158), (OldDate{2, 29}));
    EXPECT_EQ(t.lunisolarDateOf(159), (OldDate{0, 0}));
}
