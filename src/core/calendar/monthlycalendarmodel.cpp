// Monthly calendar state, layout and navigation.
#include "calendar/monthlycalendarmodel.h"

#include "calendar/oldcalendar.h"

#include <algorithm>

namespace vz {

namespace {

constexpr std::int32_t kFallbackJulianDay = 2451545; // 2000-01-01, for a clock showing no real date

int floorMod7(int v)
{
    // % truncates toward zero, so -3 % 7 is -3; adding 7 gives 4, keeping the result in 0..6.
    const int r = v % 7;
    return r < 0 ? r + 7 : r;
}

// The largest k in 0..parts-1 whose cell starts at or before pos: trunc(k * size / parts) <= pos.
int cellIndex(int pos, int size, int parts)
{
    // For size 700 in 7 parts, pos 150 gives 1 (cell 1 starts at 100, cell 2 at 200); a negative
    // pos gives 0 and a pos past the size gives parts - 1, which clamps hit tests to the grid.
    int k = 0;
    for (int i = 1; i < parts; ++i)
        if (static_cast<std::int64_t>(i) * size / parts <= pos)
            k = i;
    return k;
}

} // namespace

MonthlyCalendarModel::MonthlyCalendarModel(const Clock &clock) : m_clock(clock)
{
    // The fallback is set first and replaced only by a valid clock date inside the selectable
    // range; isValidDate comes before julianDayOf so no JulianDayError escapes.
    m_julianDay = kFallbackJulianDay;
    m_date = dateOfJulianDay(m_julianDay);
    const LocalDateTime now = m_clock.now();
    if (isValidDate(now.year, now.month, now.day)) {
        const std::int32_t today = julianDayOf(now.year, now.month, now.day);
        if (today >= kCalendarFirstJulianDay && today <= kCalendarLastJulianDay) {
            m_julianDay = today;
            m_date = dateOfJulianDay(today);
        }
    }
}

bool MonthlyCalendarModel::setJulianDay(std::int32_t jd)
{
    if (jd < kCalendarFirstJulianDay || jd > kCalendarLastJulianDay)
        return false;
    if (jd == m_julianDay)
        return true;
    m_julianDay = jd;
    m_date = dateOfJulianDay(jd);
    if (onDayChange)
        onDayChange(m_date.year, m_date.month, m_date.day);
    return true;
}

bool MonthlyCalendarModel::jumpTo(int year, int month, int day)
{
    // Refusing invalid dates here keeps julianDayOf from raising for the 1582 gap and far-out
    // years; setJulianDay then applies the selectable range.
    if (!isValidDate(year, month, day))
        return false;
    return setJulianDay(julianDayOf(year, month, day));
}

void MonthlyCalendarModel::jumpToToday()
{
    const LocalDateTime now = m_clock.now();
    jumpTo(now.year, now.month, now.day);
}

void MonthlyCalendarModel::moveMonths(int months)
{
    // Months counted from year 0: 2024-01 moved by -1 gives index 24287, year 2023, month 12; the
    // floor division keeps negative indexes right, -1 giving year -1, month 12.
    const int index = m_date.year * 12 + (m_date.month - 1) + months;
    const int year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int month = index - year * 12 + 1;
    // 2023-01-31 plus one month becomes 2023-02-28.
    jumpTo(year, month, std::min(m_date.day, daysInMonth(year, month)));
}

void MonthlyCalendarModel::keyDown(CalendarKey key)
{
    switch (key) {
    case CalendarKey::Right:
        nextDay();
        break;
    case CalendarKey::Left:
        prevDay();
        break;
    case CalendarKey::Up:
        prevWeek();
        break;
    case CalendarKey::Down:
        nextWeek();
        break;
    case CalendarKey::PageUp:
        prevMonth();
        break;
    case CalendarKey::PageDown:
        nextMonth();
        break;
    }
}

int MonthlyCalendarModel::rokuyoAt() const
{
    return rokuyoOfJulianDay(m_julianDay);
}

std::int32_t MonthlyCalendarModel::firstShownJulianDay() const
{
    const std::int32_t first = julianDayOf(m_date.year, m_date.month, 1);
    // Days from the first column back to the 1st: a Wednesday 1st (weekday 4) with Monday first
    // gives 4 - 1 - 1 = 2.
    const int offset = floorMod7(weekdayOfJulianDay(first) - 1 - m_firstDayOfWeek);
    // Without firstRowFirstDay the first row always shows some days of the previous month.
    if (offset == 0 && !m_firstRowFirstDay)
        return first - 7;
    return first - offset;
}

int MonthlyCalendarModel::rowCount() const
{
    if (!m_autoResize)
        return 7;
    const std::int32_t first = firstShownJulianDay();
    const std::int32_t last = julianDayOf(m_date.year, m_date.month, daysInMonth(m_date.year, m_date.month));
    // span / 7 + 1 week rows plus the title row: a first shown day 3 days before the 1st of a
    // 31-day month gives span 33 and 6 rows, five weeks covering days 0..34.
    const int span = last - first;
    const int rows = span / 7 + 2;
    if (m_lastRowLastDay)
        return rows;
    // A month ending in the last column gets one more row of the next month.
    return (span + 1) % 7 == 0 ? rows + 1 : rows;
}

bool MonthlyCalendarModel::isShownMonth(std::int32_t jd) const
{
    const Ymd d = dateOfJulianDay(jd);
    return d.year == m_date.year && d.month == m_date.month;
}

CellRect MonthlyCalendarModel::cellRect(int column, int row, int width, int height) const
{
    const std::int64_t rows = rowCount();
    // Edges are width * i / 7 and height * i / rows in 64 bits, so neighbouring cells share an
    // edge; width 100 puts column 1 at 14..28.
    return CellRect{static_cast<int>(column * static_cast<std::int64_t>(width) / 7),
                    static_cast<int>(row * static_cast<std::int64_t>(height) / rows),
                    static_cast<int>((column + 1) * static_cast<std::int64_t>(width) / 7),
                    static_cast<int>((row + 1) * static_cast<std::int64_t>(height) / rows)};
}

CalendarBox MonthlyCalendarModel::mouseToBox(int x, int y, int width, int height) const
{
    // Uses the same division as cellRect, so a point falls in the cell whose rectangle holds it.
    return CalendarBox{cellIndex(x, width, 7), cellIndex(y, height, rowCount())};
}

CalendarClick MonthlyCalendarModel::mouseDown(int x, int y, int width, int height)
{
    const CalendarBox box = mouseToBox(x, y, width, height);
    if (box.row == 0)
        return CalendarClick::None;
    const std::int32_t jd = dayAt(box.column, box.row);
    if (isShownMonth(jd)) {
        setJulianDay(jd);
        return CalendarClick::ShownMonth;
    }
    // setJulianDay refuses days outside the selectable range, so a neighbouring day before year 1
    // or after 9999 stays Neighbor even with neighborJump.
    if (m_neighborJump && setJulianDay(jd))
        return CalendarClick::NeighborJump;
    return CalendarClick::Neighbor;
}

} // namespace vz
