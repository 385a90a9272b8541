// The date picker's state and the texts it hands out.
#include "calendar/datepicker.h"

#include "calendar/monthlycalendarmodel.h"

#include <cstdio>

namespace vz {

namespace {

std::string twoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

EraYear pickerEraYear(const Ymd &date, const PickerEraSettings &settings)
{
    // currentEraStart is a yyyymmdd code: with the default settings, 2019-04-30 gives 平成31 (2019 -
    // 1988) and 2019-05-01 gives 令和1 (2019 - 2018).
    if (ymdCode(date) < settings.currentEraStart)
        return EraYear{kHeiseiName, date.year - kHeiseiBaseYear};
    // Settings written before the era change still name 平成 as the current era.
    const std::string name = settings.currentEraName == kHeiseiName ? kReiwaName : settings.currentEraName;
    return EraYear{name, date.year - settings.newEraBaseYear};
}

// m_selected is still 0 here, so today() falls back to 2000-01-01 when the clock's date is
// unusable; beginShowing then counts showing 1, and because the mark starts set it selects today
// again and clears the mark, and m_startDay keeps the result.
DatePickerState::DatePickerState(const Clock &clock) : m_clock(clock)
{
    m_selected = today();
    beginShowing();
    m_startDay = m_selected;
}

std::int32_t DatePickerState::today() const
{
    const LocalDateTime now = m_clock.now();
    if (isValidDate(now.year, now.month, now.day)) {
        const std::int32_t jd = julianDayOf(now.year, now.month, now.day);
        // A clock date outside the calendar's range is not used; the current selection stays, or
        // 2000-01-01 before anything is selected.
        if (jd >= kCalendarFirstJulianDay && jd <= kCalendarLastJulianDay)
            return jd;
    }
    return m_selected != 0 ? m_selected : julianDayOf(2000, 1, 1);
}

bool DatePickerState::beginShowing()
{
    ++m_showings;
    if (m_jumpToToday) {
        m_selected = today();
        m_jumpToToday = false;
    }
    // The constructor's call is showing 1, so only the first opening of the dialog after it
    // returns true.
    return m_showings <= 2;
}

std::string DatePickerState::yearText(const PickerEraSettings &settings) const
{
    const Ymd date = selectedDate();
    if (!settings.eraStyle)
        return std::to_string(date.year) + "年";
    const EraYear era = pickerEraYear(date, settings);
    return era.name + std::to_string(era.year) + "年";
}

std::string DatePickerState::monthText() const
{
    return std::to_string(selectedDate().month);
}

PickStatus DatePickerState::pick(const PickerEraSettings &settings)
{
    const Ymd date = selectedDate();
    std::string yearPart;
    if (settings.eraStyle) {
        const int eraYear = pickerEraYear(date, settings).year;
        if (eraYear < 1 || eraYear > 99)
            return PickStatus::EraYearOutOfRange;
        yearPart = twoDigits(eraYear);
    } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d", date.year);
        yearPart = buf;
    }
    char westernCode[16];
    std::snprintf(westernCode, sizeof westernCode, "%04d%02d%02d", date.year, date.month, date.day);
    // In era style 2026-03-05 gives "080305" (令和8); the Western code is "20260305" in either
    // style.
    m_calymd = yearPart + twoDigits(date.month) + twoDigits(date.day);
    m_pickedWesternCode = westernCode;
    m_picked = m_selected;
    return PickStatus::Picked;
}

} // namespace vz
