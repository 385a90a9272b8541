// The date picker's state, kept for the whole run and read without its window: the
// selected date, the date picked last (the working date of date entry, transfers and
// renewals), the jump-to-today mark, the count of showings, the year text of the dialog
// and the picked date in the user's style (pickedDateText) and as yyyymmdd (pickedWesternCode).
#pragma once

#include "calendar/clock.h"
#include "calendar/julianday.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

inline constexpr const char *kHeiseiName = "平成";
inline constexpr const char *kReiwaName = "令和";
inline constexpr int kHeiseiBaseYear = 1988;

// The settings the picker reads: the date style and the current era.
struct PickerEraSettings {
    bool eraStyle = true;                    // false: Western years
    std::string currentEraName = kReiwaName; // name of the current era
    int currentEraStart = 20190501;          // first day of the current era, yyyymmdd
    int newEraBaseYear = 2018;               // the current era's year 1 is this + 1
};

// Era name and era year of a date: 平成 and year - 1988 before currentEraStart, else the current
// era (令和 when the settings still name 平成) and year - newEraBaseYear.
struct EraYear {
    std::string name;
    int year = 0;
};
EraYear pickerEraYear(const Ymd &date, const PickerEraSettings &settings);

enum class PickStatus {
    Picked,
    EraYearOutOfRange, // the era year has no two-digit form: nothing is picked
};

class DatePickerState {
public:
    // Created at program start with the jump-to-today mark set; runs that first showing,
    // so the state holds today's date from the start. The clock must outlive the state.
    explicit DatePickerState(const Clock &clock);

    // The selected date, which the dialog's calendar shows and moves.
    std::int32_t selectedJulianDay() const { return m_selected; }
    Ymd selectedDate() const { return dateOfJulianDay(m_selected); }
    void select(std::int32_t jd) { m_selected = jd; }

    // The mark that makes the next showing select today (the main window sets it before
    // the first opening of a run).
    bool jumpToTodayMarked() const { return m_jumpToToday; }
    void setJumpToToday() { m_jumpToToday = true; }

    // The showing steps: counts the showing and, with the mark set, selects today and
    // clears the mark. Returns true for the first two showings of the run, during which
    // the dialog is placed at the mouse pointer.
    bool beginShowing();
    int showingCount() const { return m_showings; }

    // The date picked last; before any pick, the day selected at program start.
    std::int32_t workingJulianDay() const { return m_picked.value_or(m_startDay); }
    Ymd workingDate() const { return dateOfJulianDay(workingJulianDay()); }
    std::optional<std::int32_t> pickedLastJulianDay() const { return m_picked; }

    // The year text of the dialog for the selected date: "2026年", "平成31年", "令和1年".
    std::string yearText(const PickerEraSettings &settings) const;
    // The month box text: the month number without a leading zero.
    std::string monthText() const;

    // Picks the selected date: sets pickedDateText (era: yymmdd; Western: yyyymmdd) and pickedWesternCode
    // (yyyymmdd) and makes it the working date. An era year outside 1..99 picks nothing.
    PickStatus pick(const PickerEraSettings &settings);
    const std::string &pickedDateText() const { return m_calymd; }
    const std::string &pickedWesternCode() const { return m_pickedWesternCode; }
    // The main window empties pickedDateText once it has used it.
    void clearPickedDate() { m_calymd.clear(); }

private:
    std::int32_t today() const;

    const Clock &m_clock;
    std::int32_t m_selected = 0;
    std::int32_t m_startDay = 0;
    std::optional<std::int32_t> m_picked;
    bool m_jumpToToday = true;
    int m_showings = 0;
    std::string m_calymd;
    std::string m_pickedWesternCode;
};

} // namespace vz
