// The state of a monthly calendar control without any drawing: the selected day and its
// moves, the holiday rules, the layout options, which day each cell of the month grid
// shows, cell geometry and hit testing.
#pragma once

#include "calendar/clock.h"
#include "calendar/daytypes.h"
#include "calendar/julianday.h"

#include <cstdint>
#include <functional>

namespace vz {

// Weekday of the first column, counted from Sunday = 0.
enum Weekday { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The days a calendar can select: 1 January 1 to 31 December 9999.
inline constexpr std::int32_t kCalendarFirstJulianDay = 1721424;
inline constexpr std::int32_t kCalendarLastJulianDay = 5373484;

// A cell of the grid in pixels: left and top inside, right and bottom outside.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CellRect &, const CellRect &) = default;
};

struct CalendarBox {
    int column = 0; // 0..6
    int row = 0;    // 0 is the weekday title row
    friend bool operator==(const CalendarBox &, const CalendarBox &) = default;
};

enum class CalendarKey { Right, Left, Up, Down, PageUp, PageDown };

// What a mouse press did.
enum class CalendarClick {
    None,         // the title row
    ShownMonth,   // a day of the shown month, now selected
    NeighborJump, // a day of a neighbouring month, now selected
    Neighbor,     // a day of a neighbouring month, left alone
};

class MonthlyCalendarModel {
public:
    // Selects today by the clock; the clock must outlive the model.
    explicit MonthlyCalendarModel(const Clock &clock);

    // The selected day. Setting a day outside kCalendarFirst/LastJulianDay is ignored;
    // onDayChange is raised only when the day actually changes.
    std::int32_t julianDay() const { return m_julianDay; }
    bool setJulianDay(std::int32_t jd);
    int year() const { return m_date.year; }
    int month() const { return m_date.month; }
    int day() const { return m_date.day; }
    // Each keeps the other two parts and is ignored when the date does not exist.
    bool setYear(int year) { return jumpTo(year, m_date.month, m_date.day); }
    bool setMonth(int month) { return jumpTo(m_date.year, month, m_date.day); }
    bool setDay(int day) { return jumpTo(m_date.year, m_date.month, day); }

    bool jumpTo(int year, int month, int day);
    void jumpToToday();
    void nextDay() { setJulianDay(m_julianDay + 1); }
    void prevDay() { setJulianDay(m_julianDay - 1); }
    void nextWeek() { setJulianDay(m_julianDay + 7); }
    void prevWeek() { setJulianDay(m_julianDay - 7); }
    // By a month or a year, keeping the day of month limited to the target month's length.
    void nextMonth() { moveMonths(1); }
    void prevMonth() { moveMonths(-1); }
    void nextYear() { moveMonths(12); }
    void prevYear() { moveMonths(-12); }
    // Arrows by a day or a week, Page Up and Page Down by a month.
    void keyDown(CalendarKey key);
    // 六曜 value of the selected day (0 outside the old-calendar table).
    int rokuyoAt() const;

    std::function<void(int year, int month, int day)> onDayChange;

    // Holiday and special-day rules with the automatic equinoxes and substitute holidays.
    HolidayCalendar &holidays() { return m_holidays; }
    const HolidayCalendar &holidays() const { return m_holidays; }

    Weekday firstDayOfWeek() const { return m_firstDayOfWeek; }
    void setFirstDayOfWeek(Weekday day) { m_firstDayOfWeek = day; }
    bool showNeighbor() const { return m_showNeighbor; }
    void setShowNeighbor(bool on) { m_showNeighbor = on; }
    bool neighborJump() const { return m_neighborJump; }
    void setNeighborJump(bool on) { m_neighborJump = on; }
    bool autoResize() const { return m_autoResize; }
    void setAutoResize(bool on) { m_autoResize = on; }
    bool firstRowFirstDay() const { return m_firstRowFirstDay; }
    void setFirstRowFirstDay(bool on) { m_firstRowFirstDay = on; }
    bool lastRowLastDay() const { return m_lastRowLastDay; }
    void setLastRowLastDay(bool on) { m_lastRowLastDay = on; }
    bool showRokuyo() const { return m_showRokuyo; }
    void setShowRokuyo(bool on) { m_showRokuyo = on; }

    // The day in the first column of the first week row.
    std::int32_t firstShownJulianDay() const;
    // Rows including the weekday title row.
    int rowCount() const;
    // Day shown in a week row (row >= 1) and column.
    std::int32_t dayAt(int column, int row) const { return firstShownJulianDay() + (row - 1) * 7 + column; }
    // True when the day belongs to the month of the selected day.
    bool isShownMonth(std::int32_t jd) const;
    // Weekday (0 = Sunday) of a column.
    int columnWeekday(int column) const { return (column + m_firstDayOfWeek) % 7; }

    // Cell geometry in a client area of width x height.
    CellRect cellRect(int column, int row, int width, int height) const;
    // The cell under a point, clamped to the grid.
    CalendarBox mouseToBox(int x, int y, int width, int height) const;
    // A press at a point: selects a day of the shown month, or of a neighbouring month
    // with neighborJump.
    CalendarClick mouseDown(int x, int y, int width, int height);

private:
    void moveMonths(int months);

    const Clock &m_clock;
    std::int32_t m_julianDay = 0;
    Ymd m_date;
    HolidayCalendar m_holidays;
    Weekday m_firstDayOfWeek = Sunday;
    bool m_showNeighbor = false;
    bool m_neighborJump = false;
    bool m_autoResize = true;
    bool m_firstRowFirstDay = false;
    bool m_lastRowLastDay = false;
    bool m_showRokuyo = false;
};

} // namespace vz
