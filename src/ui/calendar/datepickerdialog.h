// DatePickerDialog: the date picker. Shows the year in the user's style, a month box, buttons
// for the previous and next month and a monthly calendar with the national holidays; a
// click on a day picks it. The dialog lives for the whole run; its state (selected date,
// date picked last, pickedDateText, pickedWesternCode) is the core's DatePickerState, which other
// windows read without the dialog.
#pragma once

#include "calendar/datepicker.h"
#include "ui/calendar/monthcalendar.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vz::ui {

inline constexpr const char *kDatePickerTitle = "カレンダー";
inline constexpr const char *kPrevMonthHint = "前月";
inline constexpr const char *kNextMonthHint = "翌月";
inline constexpr const char *kMonthLabelText = "月";
inline constexpr const char *kCalendarFontName = "ＭＳ Ｐゴシック";
// With this main window font the weekday title row keeps its own font name.
inline constexpr const char *kMeiryoFontName = "メイリオ";
// Left edge of the dialog during the first two showings, in pixels from the screen's left.
inline constexpr int kPickerPointerLeft = 150;

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    // The state and the clock must outlive the dialog.
    DatePickerDialog(DatePickerState &state, const Clock &clock, QWidget *parent = nullptr);

    // Shows the picker modally: runs the showing steps and returns Accepted when a day was
    // picked (then pickedDateText and pickedWesternCode hold it, and the book should be marked changed)
    // or Rejected on Esc or close. mainFont is the main window's font.
    int execPicker(const QFont &mainFont, const PickerEraSettings &settings);
    // The showing steps alone (fonts, placement, jump to today, texts), for a caller that
    // shows the dialog itself.
    void prepareShowing(const QFont &mainFont, const PickerEraSettings &settings);

    QString pickedDateText() const { return QString::fromStdString(m_state.pickedDateText()); }
    QString pickedWesternCode() const { return QString::fromStdString(m_state.pickedWesternCode()); }
    DatePickerState &state() { return m_state; }

    // The parts of the window, for tests.
    QToolButton *prevMonthButton() const { return m_prevMonthButton; }
    QLabel *yearLabel() const { return m_yearLabel; }
    QLineEdit *monthBox() const { return m_monthBox; }
    QToolButton *nextMonthButton() const { return m_nextMonthButton; }
    MonthCalendar *calendar() const { return m_calendar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyMainFont(const QFont &mainFont);
    void placeAtPointer();
    void refreshTexts();
    void onDayChanged();
    void onDayClicked();
    void onMonthBoxKeyReleased(int key);
    void onPrevMonthClicked();
    void onNextMonthClicked();

    DatePickerState &m_state;
    PickerEraSettings m_settings;
    QToolButton *m_prevMonthButton = nullptr;
    QLabel *m_yearLabel = nullptr;
    QLineEdit *m_monthBox = nullptr;
    QLabel *m_monthSuffixLabel = nullptr;
    QToolButton *m_nextMonthButton = nullptr;
    MonthCalendar *m_calendar = nullptr;
};

} // namespace vz::ui
