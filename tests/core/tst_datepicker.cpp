// The date picker's state: today at start, the jump-to-today mark, the working date, the
// year text and the picked date in Western and era style across the 平成/令和 boundary.
#include "calendar/datepicker.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Era-style settings whose year 2018 sets the era year as the Western year minus 2018: 2026 gives
// 令和8年 and 2019-05-01 gives 令和1年, as the cases below expect.
PickerEraSettings reiwa()
{
    return PickerEraSettings{true, "令和", 20190501, 2018};
}
// Identical to reiwa() except for the first flag, which the Western cases show turns the year text
// into the four-digit Western year and the picked text into eight digits.
PickerEraSettings western()
{
    return PickerEraSettings{false, "令和", 20190501, 2018};
}
// select() takes a Julian day number, so this lets the cases be written as year, month and day.
std::int32_t jd(int y, int m, int d)
{
    return julianDayOf(y, m, d);
}

} // namespace

TEST(DatePicker, PickedDates)
{
    // Every case builds its own state from this one clock, so a pick in one case cannot carry into
    // the next; the settings go to each yearText and pick call, not to the constructor.
    FixedClock clock(2023, 6, 15);
    // calymd is the picked text: two-digit era year, month and day in era style ("310430"), or
    // eight Western digits, zero-padded even for the year 987 ("09870304"); westernCode is the
    // Gregorian yyyymmdd in both styles.
    struct Case {
        const char *name;
        PickerEraSettings settings;
        Ymd date;
        const char *yearText;
        const char *calymd;
        const char *westernCode;
    } cases[] = {
        {"last day of 平成", reiwa(), {2019, 4, 30}, "平成31年", "310430", "20190430"},
        {"first day of 令和", reiwa(), {2019, 5, 1}, "令和1年", "010501", "20190501"},
        {"first day of 平成", reiwa(), {1989, 1, 8}, "平成1年", "010108", "19890108"},
        {"令和 a few years on", reiwa(), {2026, 5, 12}, "令和8年", "080512", "20260512"},
        {"settings that still name 平成",
         PickerEraSettings{true, "平成", 20190501, 2018},
         {2019, 5, 1},
         "令和1年",
         "010501",
         "20190501"},
        {"Western style", western(), {2026, 5, 12}, "2026年", "20260512", "20260512"},
        {"Western style before 平成", western(), {1950, 1, 2}, "1950年", "19500102", "19500102"},
        {"Western style, a year below 1000", western(), {987, 3, 4}, "987年", "09870304", "09870304"},
    };
    for (const Case &c : cases) {
        DatePickerState state(clock);
        state.select(jd(c.date.year, c.date.month, c.date.day));
        EXPECT_EQ(state.yearText(c.settings), c.yearText) << c.name;
        // ASSERT, because after a refused pick the picked texts checked below would still belong
        // to an earlier pick.
        ASSERT_EQ(state.pick(c.settings), PickStatus::Picked) << c.name;
        EXPECT_EQ(state.pickedDateText(), c.calymd) << c.name;
        EXPECT_EQ(state.pickedWesternCode(), c.westernCode) << c.name;
        // A successful pick also makes the selected date the working date.
        EXPECT_EQ(state.workingDate(), c.date) << c.name;
    }
}

// In era style the era year must fit two digits: 1988-12-31 falls before 平成 and 2118-01-01 would
// be 令和100, so each is refused and the 2020-02-03 pick made first, with its texts and working
// date, stays in place.
TEST(DatePicker, EraYearWithoutTwoDigitsPicksNothing)
{
    FixedClock clock(2023, 6, 15);
    DatePickerState state(clock);
    state.select(jd(2020, 2, 3));
    ASSERT_EQ(state.pick(reiwa()), PickStatus::Picked);
    for (const Ymd &d : {Ymd{1988, 12, 31}, Ymd{1900, 1, 1}, Ymd{2118, 1, 1}}) {
        state.select(jd(d.year, d.month, d.day));
        EXPECT_EQ(state.pick(reiwa()), PickStatus::EraYearOutOfRange) << d.year;
        EXPECT_EQ(state.pickedDateText(), "020203");
        EXPECT_EQ(state.pickedWesternCode(), "20200203");
        EXPECT_EQ(state.workingDate(), (Ymd{2020, 2, 3}));
    }
    // yearText still renders a year that pick refuses, here 平成0年, so only pick applies the
    // two-digit rule.
    state.select(jd(1988, 12, 31));
    EXPECT_EQ(state.yearText(reiwa()), "平成0年");
    // 2117-12-31 is 令和99, the largest year that fits, and so the picked text is "991231".
    state.select(jd(2117, 12, 31));
    EXPECT_EQ(state.pick(reiwa()), PickStatus::Picked);
    EXPECT_EQ(state.pickedDateText(), "991231");
    // Clearing empties only the era text; the Western code of the last pick is still there.
    state.clearPickedDate();
    EXPECT_EQ(state.pickedDateText(), "");
    EXPECT_EQ(state.pickedWesternCode(), "21171231");
}

TEST(DatePicker, ShowingsAndTheWorkingDate)
{
    FixedClock clock(2023, 6, 15);
    DatePickerState state(clock); // the start-time showing
    // The constructor itself counts as the first showing: it selects today, makes it the working
    // date and has no picked Julian day yet.
    EXPECT_EQ(state.showingCount(), 1);
    EXPECT_FALSE(state.jumpToTodayMarked());
    EXPECT_EQ(state.selectedDate(), (Ymd{2023, 6, 15}));
    EXPECT_EQ(state.workingDate(), (Ymd{2023, 6, 15}));
    EXPECT_FALSE(state.pickedLastJulianDay().has_value());
    EXPECT_EQ(state.monthText(), "6");

    // Past midnight the main window marks the first opening; the working date stays.
    clock.set(LocalDateTime{2023, 6, 16, 0, 5, 0});
    // The clock is moved past midnight before the mark is set, so the true return and the
    // selection of 2023-06-16 come from the new day, while the working date keeps 2023-06-15.
    state.setJumpToToday();
    EXPECT_TRUE(state.beginShowing()); // second showing: placed at the pointer
    EXPECT_EQ(state.selectedDate(), (Ymd{2023, 6, 16}));
    EXPECT_EQ(state.workingDate(), (Ymd{2023, 6, 15}));

    // Moving without picking: the dialog reopens there, the working date stays.
    state.select(jd(2023, 3, 9));
    // No setJumpToToday call comes before this showing, so it returns false and reopens on the
    // moved selection, 2023-03-09.
    EXPECT_FALSE(state.beginShowing());
    EXPECT_EQ(state.showingCount(), 3);
    EXPECT_EQ(state.selectedDate(), (Ymd{2023, 3, 9}));
    EXPECT_EQ(state.workingDate(), (Ymd{2023, 6, 15}));
    EXPECT_EQ(state.monthText(), "3");

    // Only a pick moves the working date; selecting and reopening left it at 2023-06-15.
    ASSERT_EQ(state.pick(reiwa()), PickStatus::Picked);
    EXPECT_EQ(state.workingDate(), (Ymd{2023, 3, 9}));
    EXPECT_EQ(state.pickedLastJulianDay(), jd(2023, 3, 9));
}

TEST(DatePicker, EraRuleOfDates)
{
    struct Case {
        Ymd date;
        const char *name;
        int year;
    } cases[] = {
        {{2019, 4, 30}, "平成", 31},
        {{2019, 5, 1}, "令和", 1},
        {{2020, 1, 1}, "令和", 2},
        {{1989, 1, 8}, "平成", 1},
    };
    for (const Case &c : cases) {
        // The era number restarts on 2019-05-01 and then counts by Western year: 2019-04-30 is
        // 平成31, 2019-05-01 is 令和1 and 2020-01-01 is 令和2.
        const EraYear era = pickerEraYear(c.date, reiwa());
        EXPECT_EQ(era.name, c.name) << c.date.year;
        EXPECT_EQ(era.year, c.year) << c.date.year;
    }
}
