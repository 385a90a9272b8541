// The monthly calendar's model: month layout options, cell geometry, hit testing,
// navigation by keys and setters, and the day-change event.
#include "calendar/monthlycalendarmodel.h"
#include "calendar/oldcalendar.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Drives MonthlyCalendarModel with a FixedClock set to 2023-06-15, so the selected day after
// construction is known, and checks the grid it lays out for a month: which day fills the first
// cell, how many rows the row options produce, the pixel rectangle of each cell and the reverse
// mapping from a mouse position to a cell, and how keys, clicks and setters move the selection.
// show selects a date through jumpTo and asserts that it succeeded, first turns the first shown
// Julian day back into a date, and selected reads the model's year, month and day. The model is
// shared by every case of a loop, so each case sets all the options it depends on.
class Layout : public ::testing::Test {
protected:
    // The clock is declared before the model, so it is already constructed when the model is built
    // from it.
    FixedClock clock{2023, 6, 15};
    MonthlyCalendarModel model{clock};

    // A failed ASSERT inside this helper records a fatal failure but returns only from the helper,
    // so the calling test keeps running with the previous selection.
    void show(int y, int m, int d) { ASSERT_TRUE(model.jumpTo(y, m, d)); }
    Ymd first() const { return dateOfJulianDay(model.firstShownJulianDay()); }
    Ymd selected() const { return Ymd{model.year(), model.month(), model.day()}; }
};

} // namespace

TEST_F(Layout, StartsOnTodayByTheClock)
{
    EXPECT_EQ(selected(), (Ymd{2023, 6, 15}));
    EXPECT_EQ(model.julianDay(), julianDayOf(2023, 6, 15));
    // jumpToToday reads the clock again; the new time also checks that a leap day is accepted.
    clock.set(LocalDateTime{2024, 2, 29, 12, 0, 0});
    model.jumpToToday();
    EXPECT_EQ(selected(), (Ymd{2024, 2, 29}));
}

TEST_F(Layout, FirstDayDrawn)
{
    struct Case {
        const char *name;
        int y, m;
        Weekday firstDay;
        bool firstRowFirstDay;
        Ymd expected;
    } cases[] = {
        {"1st on Sunday starts a week earlier", 2023, 1, Sunday, false, {2022, 12, 25}},
        {"1st on Sunday with FirstRowFirstDay", 2023, 1, Sunday, true, {2023, 1, 1}},
        {"Monday first, 1st on Sunday", 2023, 1, Monday, false, {2022, 12, 26}},
        {"1st on Wednesday", 2023, 2, Sunday, false, {2023, 1, 29}},
        {"1st on Wednesday, Saturday first", 2023, 2, Saturday, false, {2023, 1, 28}},
        {"Monday first, 1st on Monday", 2023, 5, Monday, false, {2023, 4, 24}},
        {"Monday first, 1st on Monday, FirstRowFirstDay", 2023, 5, Monday, true, {2023, 5, 1}},
        {"October 1582 across the calendar change", 1582, 10, Sunday, false, {1582, 9, 30}},
    };
    // Example: 2023-01-01 is a Sunday; with Sunday as the first column and FirstRowFirstDay off, a
    // whole row of December comes first, so the grid starts on 2022-12-25, while with the option
    // on it starts on the 1st itself.
    for (const Case &c : cases) {
        model.setFirstDayOfWeek(c.firstDay);
        model.setFirstRowFirstDay(c.firstRowFirstDay);
        show(c.y, c.m, 1);
        EXPECT_EQ(first(), c.expected) << c.name;
    }
}

TEST_F(Layout, RowCountOptions)
{
    struct Case {
        const char *name;
        int y, m;
        Weekday firstDay;
        bool autoResize, firstRowFirstDay, lastRowLastDay;
        int rows;
    } cases[] = {
        {"fixed size", 2023, 2, Sunday, false, false, false, 7},
        {"Feb 2015 from Sunday: a week before and after", 2015, 2, Sunday, true, false, false, 7},
        {"Feb 2015, LastRowLastDay", 2015, 2, Sunday, true, false, true, 6},
        {"Feb 2015, FirstRowFirstDay", 2015, 2, Sunday, true, true, false, 6},
        {"Feb 2015, both: exactly four weeks", 2015, 2, Sunday, true, true, true, 5},
        {"Jan 2023", 2023, 1, Sunday, true, false, false, 7},
        {"Feb 2023", 2023, 2, Sunday, true, false, false, 6},
        {"Sep 2023 ends on Saturday", 2023, 9, Sunday, true, false, false, 7},
        {"Sep 2023 ends on Saturday, LastRowLastDay", 2023, 9, Sunday, true, false, true, 6},
        {"Sep 2023 from Monday", 2023, 9, Monday, true, false, false, 6},
    };
    // rowCount includes row 0, which holds no day (a click there gives None in MousePress), plus
    // the week rows. Example: February 2015 starts on a Sunday and has exactly four weeks; with a
    // neighbour week before and after that is 6 week rows, 7 in all, and each option that drops a
    // neighbour week removes one row, down to 5 with both.
    for (const Case &c : cases) {
        model.setFirstDayOfWeek(c.firstDay);
        // With autoResize off, the grid keeps 7 rows whatever the month, as the "fixed size" case
        // shows.
        model.setAutoResize(c.autoResize);
        model.setFirstRowFirstDay(c.firstRowFirstDay);
        model.setLastRowLastDay(c.lastRowLastDay);
        show(c.y, c.m, 1);
        EXPECT_EQ(model.rowCount(), c.rows) << c.name;
    }
}

// For every month of two centuries and every option: the first column is the chosen
// weekday, the whole month fits, and the neighbour rows appear exactly as the options say.
TEST_F(Layout, EveryMonthFitsItsGrid)
{
    for (int fdow = Sunday; fdow <= Saturday; ++fdow)
        for (int options = 0; options < 4; ++options) {
            model.setFirstDayOfWeek(static_cast<Weekday>(fdow));
            // Bit 1 of options is FirstRowFirstDay and bit 2 is LastRowLastDay, so the values 0 to
            // 3 cover every combination.
            model.setFirstRowFirstDay(options & 1);
            model.setLastRowLastDay(options & 2);
            for (int y = 1900; y <= 2100; ++y)
                for (int m = 1; m <= 12; ++m) {
                    show(y, m, 1);
                    const std::int32_t first = model.firstShownJulianDay();
                    const std::int32_t day1 = julianDayOf(y, m, 1);
                    const std::int32_t last = julianDayOf(y, m, daysInMonth(y, m));
                    // dayAt takes the column first; column 6 of the last row is the last day
                    // drawn.
                    const std::int32_t drawnLast = model.dayAt(6, model.rowCount() - 1);
                    const std::string where = std::to_string(y) + "-" + std::to_string(m) + " dow " +
                                              std::to_string(fdow) + " options " + std::to_string(options);
                    // weekdayOfJulianDay numbers days one higher than the Weekday values, so
                    // subtracting 1 puts both in the same numbering before comparing with the
                    // chosen first column.
                    ASSERT_EQ(weekdayOfJulianDay(first) - 1, fdow) << where;
                    ASSERT_LE(model.rowCount(), 7) << where;
                    ASSERT_LE(first, day1) << where;
                    ASSERT_GE(drawnLast, last) << where;
                    // Without FirstRowFirstDay the 1st can sit a full week in (Sunday 2023-01-01
                    // drawn from 2022-12-25 is a gap of 7), so the bound is 8; with it the 1st
                    // must fall in the first week row, a gap of at most 6.
                    ASSERT_LT(day1 - first, 7 + (options & 1 ? 0 : 1)) << where;
                    if (!(options & 1)) {
                        ASSERT_GT(day1, first) << where; // some days of the month before
                    }
                    if (options & 2) {
                        ASSERT_LT(drawnLast - last, 7) << where; // no row of the next month only
                    } else {
                        ASSERT_GT(drawnLast, last) << where; // some days of the month after
                    }
                }
        }
}

TEST_F(Layout, CellGeometryAndHitTest)
{
    show(2023, 1, 1); // 7 rows
    ASSERT_EQ(model.rowCount(), 7);
    // Cell edges follow floor(i * size / 7): with width 100 column 1 starts at 14 and column 2 at
    // 28, with height 70 row 2 spans 20 to 30, and with 75 row 6 starts at floor(450 / 7) = 64 and
    // the last cell ends at the full size.
    EXPECT_EQ(model.cellRect(0, 0, 100, 70), (CellRect{0, 0, 14, 10}));
    EXPECT_EQ(model.cellRect(1, 2, 100, 70), (CellRect{14, 20, 28, 30}));
    EXPECT_EQ(model.cellRect(6, 6, 100, 75), (CellRect{85, 64, 100, 75}));
    // Every pixel falls in the cell that is drawn there.
    for (int w : {100, 203, 7, 3})
        for (int h : {70, 141, 5}) {
            for (int x = 0; x < w; ++x) {
                const CalendarBox b = model.mouseToBox(x, h / 2, w, h);
                const CellRect r = model.cellRect(b.column, b.row, w, h);
                ASSERT_TRUE(r.left <= x && x < r.right) << w << "x" << h << " at x " << x;
            }
            for (int y = 0; y < h; ++y) {
                const CalendarBox b = model.mouseToBox(w / 2, y, w, h);
                const CellRect r = model.cellRect(b.column, b.row, w, h);
                ASSERT_TRUE(r.top <= y && y < r.bottom) << w << "x" << h << " at y " << y;
            }
        }
    // Where "x div (width div 7)" would name the wrong or a missing column.
    EXPECT_EQ(model.mouseToBox(84, 0, 100, 70).column, 5);
    EXPECT_EQ(model.mouseToBox(99, 0, 100, 70).column, 6);
    // Outside the area: clamped to the grid.
    EXPECT_EQ(model.mouseToBox(-5, -5, 100, 70), (CalendarBox{0, 0}));
    EXPECT_EQ(model.mouseToBox(500, 500, 100, 70), (CalendarBox{6, 6}));
}

TEST_F(Layout, MousePress)
{
    // At 700 by 700 each cell is 100 pixels square; y = 5 lies in row 0, which holds no day, so
    // the click changes nothing.
    show(2023, 1, 15); // first row: 2022-12-25..31, last row: 2023-02-05..11
    EXPECT_EQ(model.mouseDown(50, 5, 700, 700), CalendarClick::None);
    EXPECT_EQ(selected(), (Ymd{2023, 1, 15}));
    // Row 2, column 3: 2023-01-04.
    EXPECT_EQ(model.mouseDown(3 * 100 + 50, 2 * 100 + 50, 700, 700), CalendarClick::ShownMonth);
    EXPECT_EQ(selected(), (Ymd{2023, 1, 4}));
    // Row 1, column 0: 2022-12-25, a neighbour.
    EXPECT_EQ(model.mouseDown(50, 150, 700, 700), CalendarClick::Neighbor);
    EXPECT_EQ(selected(), (Ymd{2023, 1, 4}));
    model.setNeighborJump(true);
    // With neighbour jump on, the same click both reports NeighborJump and selects that day.
    EXPECT_EQ(model.mouseDown(50, 150, 700, 700), CalendarClick::NeighborJump);
    EXPECT_EQ(selected(), (Ymd{2022, 12, 25}));
}

TEST_F(Layout, Navigation)
{
    enum Op { Right, Left, Up, Down, PgUp, PgDn, nextYear, prevYear };
    struct Case {
        Ymd from;
        Op op;
        Ymd to;
    } cases[] = {
        {{2023, 1, 31}, Right, {2023, 2, 1}},
        {{2023, 3, 1}, Left, {2023, 2, 28}},
        {{2023, 1, 3}, Up, {2022, 12, 27}},
        {{2023, 12, 30}, Down, {2024, 1, 6}},
        {{2025, 1, 31}, PgDn, {2025, 2, 28}},
        {{2024, 1, 31}, PgDn, {2024, 2, 29}},
        {{2025, 12, 15}, PgDn, {2026, 1, 15}},
        {{2025, 1, 15}, PgUp, {2024, 12, 15}},
        {{2025, 3, 31}, PgUp, {2025, 2, 28}},
        {{2024, 2, 29}, nextYear, {2025, 2, 28}},
        {{2024, 2, 29}, prevYear, {2023, 2, 28}},
        {{1582, 10, 4}, Right, {1582, 10, 15}},
        {{1582, 10, 15}, Left, {1582, 10, 4}},
        {{1582, 9, 10}, PgDn, {1582, 9, 10}}, // 10-10 does not exist
        {{1582, 11, 12}, PgUp, {1582, 11, 12}},
        {{1582, 9, 30}, PgDn, {1582, 10, 30}},
        {{1, 1, 1}, Left, {1, 1, 1}},
        {{9999, 12, 31}, Right, {9999, 12, 31}},
        {{9999, 12, 31}, PgDn, {9999, 12, 31}},
        {{1, 1, 15}, PgUp, {1, 1, 15}},
    };
    // Each case starts from its own date. PageDown and PageUp keep the day and clamp it to the
    // target month's length, except where the target date falls in the days skipped in October
    // 1582, which leaves the selection unmoved; Right and Left step over that gap; and the first
    // and last supported dates stop every move that would leave the range.
    for (const Case &c : cases) {
        show(c.from.year, c.from.month, c.from.day);
        switch (c.op) {
        case Right:
            model.keyDown(CalendarKey::Right);
            break;
        case Left:
            model.keyDown(CalendarKey::Left);
            break;
        case Up:
            model.keyDown(CalendarKey::Up);
            break;
        case Down:
            model.keyDown(CalendarKey::Down);
            break;
        case PgUp:
            model.keyDown(CalendarKey::PageUp);
            break;
        case PgDn:
            model.keyDown(CalendarKey::PageDown);
            break;
        case nextYear:
            model.nextYear();
            break;
        case prevYear:
            model.prevYear();
            break;
        }
        // c.op prints as its number in the enum.
        EXPECT_EQ(selected(), c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " op "
                                    << c.op;
    }
}

TEST_F(Layout, SettersIgnoreDatesThatDoNotExist)
{
    show(2023, 1, 31);
    // The day is kept, so a month of 2 would mean February 31, which does not exist, and is
    // refused, unlike PageDown, which clamps.
    EXPECT_FALSE(model.setMonth(2));
    EXPECT_FALSE(model.setMonth(13));
    EXPECT_FALSE(model.setMonth(0));
    EXPECT_FALSE(model.setDay(32));
    EXPECT_EQ(selected(), (Ymd{2023, 1, 31}));
    // March has a 31st, so this month change is accepted and keeps the day.
    EXPECT_TRUE(model.setMonth(3));
    EXPECT_EQ(selected(), (Ymd{2023, 3, 31}));
    show(2024, 2, 29);
    // February 29 does not exist in 2023, so the year change is refused; 2028 is a leap year and
    // is accepted.
    EXPECT_FALSE(model.setYear(2023));
    EXPECT_TRUE(model.setYear(2028));
    EXPECT_EQ(selected(), (Ymd{2028, 2, 29}));
    EXPECT_FALSE(model.jumpTo(1582, 10, 10));
    EXPECT_FALSE(model.jumpTo(10000, 1, 1));
    // kCalendarFirstJulianDay is the lowest value accepted, so one below it is refused and leaves
    // the selection unchanged.
    EXPECT_FALSE(model.setJulianDay(kCalendarFirstJulianDay - 1));
    EXPECT_EQ(selected(), (Ymd{2028, 2, 29}));
}

TEST_F(Layout, DayChangeIsRaisedOnlyForRealChanges)
{
    std::vector<Ymd> seen;
    model.onDayChange = [&](int y, int m, int d) { seen.push_back(Ymd{y, m, d}); };
    // Selecting the day that is already selected raises no event.
    model.jumpTo(2023, 6, 15); // already selected
    model.setMonth(2);         // 2023-02-15
    model.setDay(30);          // refused
    model.nextDay();
    // Setting the current Julian day again is not a change, so only the two real changes are
    // recorded.
    model.setJulianDay(model.julianDay());
    EXPECT_EQ(seen, (std::vector<Ymd>{{2023, 2, 15}, {2023, 2, 16}}));
}

TEST_F(Layout, RokuyoOfTheSelectedDay)
{
    show(2000, 1, 1);
    EXPECT_STREQ(rokuyoName(model.rokuyoAt()), "大安");
    show(2020, 1, 1);
    // For 2020-01-01 the raw value is compared instead of a name.
    EXPECT_EQ(model.rokuyoAt(), 0);
}
