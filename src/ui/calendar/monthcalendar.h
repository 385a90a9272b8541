// MonthCalendar: one month as a grid of weeks with a weekday title row, drawn into an
// off-screen picture whenever anything changes; the selected day moves by arrow keys,
// Page Up/Down and the mouse. The state and layout live in the core's model.
#pragma once

#include "calendar/monthlycalendarmodel.h"
#include "ui/calendar/calendarfonts.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

namespace vz::ui {

// Short weekday names from Sunday, always Japanese.
inline constexpr const char *kCalendarWeekdayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

class MonthCalendar : public QWidget {
    Q_OBJECT
public:
    // The clock gives "today" and must outlive the calendar.
    explicit MonthCalendar(const Clock &clock, QWidget *parent = nullptr);

    const MonthlyCalendarModel &model() const { return m_model; }

    std::int32_t julianDay() const { return m_model.julianDay(); }
    void setJulianDay(std::int32_t jd);
    int year() const { return m_model.year(); }
    int month() const { return m_model.month(); }
    int day() const { return m_model.day(); }
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);

    CalendarFonts &fonts() { return m_fonts; }
    QStringList holidayList() const;
    void setHolidayList(const QStringList &lines);
    QStringList specialDayList() const;
    void setSpecialDayList(const QStringList &lines);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool autoSubstituteHolidays() const { return m_model.holidays().autoSubstituteHolidays(); }
    void setAutoSubstituteHolidays(bool on);
    bool autoEquinox() const { return m_model.holidays().autoEquinox(); }
    void setAutoEquinox(bool on);
    Weekday firstDayOfWeek() const { return m_model.firstDayOfWeek(); }
    void setFirstDayOfWeek(Weekday day);
    QColor neighborColor() const { return m_neighborColor; }
    void setNeighborColor(const QColor &color);
    QColor dayOfWeekBackgroundColor() const { return m_dayOfWeekBackgroundColor; }
    void setDayOfWeekBackgroundColor(const QColor &color);
    bool showNeighbor() const { return m_model.showNeighbor(); }
    void setShowNeighbor(bool on);
    bool neighborJump() const { return m_model.neighborJump(); }
    void setNeighborJump(bool on);
    bool autoResize() const { return m_model.autoResize(); }
    void setAutoResize(bool on);
    bool firstRowFirstDay() const { return m_model.firstRowFirstDay(); }
    void setFirstRowFirstDay(bool on);
    bool lastRowLastDay() const { return m_model.lastRowLastDay(); }
    void setLastRowLastDay(bool on);
    bool showRokuyo() const { return m_model.showRokuyo(); }
    void setShowRokuyo(bool on);

    std::int32_t firstShownJulianDay() const { return m_model.firstShownJulianDay(); }
    int rowCount() const { return m_model.rowCount(); }

    void jumpTo(int year, int month, int day);
    void jumpToToday();
    void nextDay() { move(&MonthlyCalendarModel::nextDay); }
    void prevDay() { move(&MonthlyCalendarModel::prevDay); }
    void nextWeek() { move(&MonthlyCalendarModel::nextWeek); }
    void prevWeek() { move(&MonthlyCalendarModel::prevWeek); }
    void nextMonth() { move(&MonthlyCalendarModel::nextMonth); }
    void prevMonth() { move(&MonthlyCalendarModel::prevMonth); }
    void nextYear() { move(&MonthlyCalendarModel::nextYear); }
    void prevYear() { move(&MonthlyCalendarModel::prevYear); }
    int rokuyoAt() const { return m_model.rokuyoAt(); }
    DayTypes typeOfDay(int y, int m, int d) const { return m_model.holidays().typeOfDay(y, m, d); }
    CalendarFont fontOfDay(int y, int m, int d) const { return m_model.holidays().fontOfDay(y, m, d); }
    QString textOfDay(int y, int m, int d) const;
    CalendarBox mouseToBox(int x, int y) const { return m_model.mouseToBox(x, y, width(), height()); }
    // The centre of the cell that shows a day, or (-1, -1) when the day is not in the grid.
    QPoint dayCenter(std::int32_t jd) const;

    // Redraws the whole month into the off-screen picture; painting copies it.
    void updateOffscreen();
    const QImage &offscreenImage() const { return m_offscreenImage; }

    QSize sizeHint() const override { return QSize(224, 168); }

signals:
    // Raised whenever the selected day changes.
    void dayChanged(int year, int month, int day);
    // A press and release on a day of the shown month (the day is already selected).
    void dayClicked(int year, int month, int day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void move(void (MonthlyCalendarModel::*step)());
    void changed();
    void drawDay(class QPainter &painter, int column, int row);

    MonthlyCalendarModel m_model;
    CalendarFonts m_fonts;
    QColor m_color;
    QColor m_neighborColor{0xC0, 0xC0, 0xC0};            // silver
    QColor m_dayOfWeekBackgroundColor{0x00, 0x00, 0x80}; // navy
    QImage m_offscreenImage;
    std::int32_t m_pressedDay = 0; // the shown-month day under the last press, 0 for none
};

} // namespace vz::ui
