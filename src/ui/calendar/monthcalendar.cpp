/*
 * Draws a month grid widget over the core's calendar model. Each setter either forwards to the
 * model or stores a colour, then calls changed(), which repaints the whole grid into an off-screen
 * image and schedules a paint that only copies that image. Row 0 of the model's grid is the
 * weekday title row. Rows from 1 hold days as Julian day numbers, and drawDay draws each one with
 * its holiday font, neighbour-month tint, reversal for the selected day and an optional 六曜 line.
 * Keys and mouse presses go to the model, whose onDayChange callback redraws and emits dayChanged;
 * dayClicked goes out only when press and release land on the same selected day.
 */
#include "ui/calendar/monthcalendar.h"

#include "calendar/julianday.h"
#include "calendar/oldcalendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vz::ui {

namespace {

// Converts the model's edge rectangle to Qt's origin-and-size form; for example, left 10 and right
// 42 give a width of 32.
QRect toQRect(const CellRect &r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Days of the neighbouring months: the font colour combined bit by bit with neighborColor.
QColor combined(const QColor &color, const QColor &neighbor)
{
    // Bitwise OR per channel, so a neighbour colour can only raise each channel: black with silver
    // gives silver, and red (FF,00,00) with silver gives (FF,C0,C0).
    return QColor(color.red() | neighbor.red(), color.green() | neighbor.green(),
                  color.blue() | neighbor.blue());
}

// Copies each line as UTF-8 for the model's holiday lists, keeping the order and any empty lines.
std::vector<std::string> toStd(const QStringList &lines)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString &l : lines)
        out.push_back(l.toStdString());
    return out;
}

QStringList toQt(const std::vector<std::string> &lines)
{
    QStringList out;
    for (const std::string &l : lines)
        out << QString::fromStdString(l);
    return out;
}

} // namespace

// The background starts as the palette's window colour. WA_OpaquePaintEvent fits because
// paintEvent copies an image the widget's size from the origin.
MonthCalendar::MonthCalendar(const Clock &clock, QWidget *parent) : QWidget(parent), m_model(clock)
{
    m_color = palette().color(QPalette::Window);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The model reports each change of the selected day here; the picture is redrawn before
    // dayChanged goes out.
    m_model.onDayChange = [this](int y, int m, int d) {
        changed();
        emit dayChanged(y, m, d);
    };
    m_fonts.onChange = [this] { changed(); };
}

// Rebuilds the picture at once; update() only schedules paintEvent, which copies it.
void MonthCalendar::changed()
{
    updateOffscreen();
    update();
}

// These setters call no changed() themselves; the redraw comes from the model's onDayChange
// callback set in the constructor.
void MonthCalendar::setJulianDay(std::int32_t jd)
{
    m_model.setJulianDay(jd);
}
void MonthCalendar::setYear(int year)
{
    m_model.setYear(year);
}
void MonthCalendar::setMonth(int month)
{
    m_model.setMonth(month);
}
void MonthCalendar::setDay(int day)
{
    m_model.setDay(day);
}
void MonthCalendar::jumpTo(int year, int month, int day)
{
    m_model.jumpTo(year, month, day);
}
void MonthCalendar::jumpToToday()
{
    m_model.jumpToToday();
}
// Runs one of the model's stepping methods through a member pointer; for example, nextWeek passes
// &MonthlyCalendarModel::nextWeek.
void MonthCalendar::move(void (MonthlyCalendarModel::*step)())
{
    (m_model.*step)();
}

QStringList MonthCalendar::holidayList() const
{
    return toQt(m_model.holidays().holidayList());
}

// The model takes the new lines, and the grid is redrawn because a day's font and colour come from
// this table.
void MonthCalendar::setHolidayList(const QStringList &lines)
{
    m_model.holidays().setHolidayList(toStd(lines));
    changed();
}

QStringList MonthCalendar::specialDayList() const
{
    return toQt(m_model.holidays().specialDayList());
}

void MonthCalendar::setSpecialDayList(const QStringList &lines)
{
    m_model.holidays().setSpecialDayList(toStd(lines));
    changed();
}

void MonthCalendar::setColor(const QColor &color)
{
    m_color = color;
    changed();
}

void MonthCalendar::setAutoSubstituteHolidays(bool on)
{
    m_model.holidays().setAutoSubstituteHolidays(on);
    changed();
}

void MonthCalendar::setAutoEquinox(bool on)
{
    m_model.holidays().setAutoEquinox(on);
    changed();
}

void MonthCalendar::setFirstDayOfWeek(Weekday day)
{
    m_model.setFirstDayOfWeek(day);
    changed();
}

void MonthCalendar::setNeighborColor(const QColor &color)
{
    m_neighborColor = color;
    changed();
}

void MonthCalendar::setDayOfWeekBackgroundColor(const QColor &color)
{
    m_dayOfWeekBackgroundColor = color;
    changed();
}

void MonthCalendar::setShowNeighbor(bool on)
{
    m_model.setShowNeighbor(on);
    changed();
}

void MonthCalendar::setNeighborJump(bool on)
{
    m_model.setNeighborJump(on);
    changed();
}

void MonthCalendar::setAutoResize(bool on)
{
    m_model.setAutoResize(on);
    changed();
}

void MonthCalendar::setFirstRowFirstDay(bool on)
{
    m_model.setFirstRowFirstDay(on);
    changed();
}

void MonthCalendar::setLastRowLastDay(bool on)
{
    m_model.setLastRowLastDay(on);
    changed();
}

void MonthCalendar::setShowRokuyo(bool on)
{
    m_model.setShowRokuyo(on);
    changed();
}

QString MonthCalendar::textOfDay(int y, int m, int d) const
{
    return QString::fromStdString(m_model.holidays().textOfDay(y, m, d));
}

// Looks only at rows from 1, since row 0 holds the weekday titles, and returns the first cell in
// row order whose day matches.
QPoint MonthCalendar::dayCenter(std::int32_t jd) const
{
    const int rows = m_model.rowCount();
    for (int r = 1; r < rows; ++r)
        for (int k = 0; k < 7; ++k)
            if (m_model.dayAt(k, r) == jd)
                return toQRect(m_model.cellRect(k, r, width(), height())).center();
    return QPoint(-1, -1);
}

void MonthCalendar::updateOffscreen()
{
    const qreal dpr = devicePixelRatioF();
    // The image is sized in device pixels but carries the ratio, so painting uses widget
    // coordinates; for example, 224×168 at ratio 1.5 gives 336×252 pixels.
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(m_color);
    // A zero-size widget gives a null image, which is stored as it is and then drawn as nothing.
    if (!image.isNull()) {
        QPainter painter(&image);
        const int w = width();
        const int h = height();
        const int rows = m_model.rowCount();
        painter.setFont(m_fonts.weekdayTitle());
        for (int k = 0; k < 7; ++k) {
            const QRect cell = toQRect(m_model.cellRect(k, 0, w, h));
            painter.fillRect(cell, m_dayOfWeekBackgroundColor);
            painter.setPen(m_fonts.color(CalendarFont::WeekdayTitle));
            painter.drawText(cell, Qt::AlignCenter,
                             QString::fromUtf8(kCalendarWeekdayNames[m_model.columnWeekday(k)]));
        }
        for (int r = 1; r < rows; ++r)
            for (int k = 0; k < 7; ++k)
                drawDay(painter, k, r);
    }
    m_offscreenImage = std::move(image);
}

void MonthCalendar::drawDay(QPainter &painter, int column, int row)
{
    const std::int32_t jd = m_model.dayAt(column, row);
    // Days outside the supported Julian range leave the cell blank, with only the background fill.
    if (jd < kCalendarFirstJulianDay || jd > kCalendarLastJulianDay)
        return;
    const bool shown = m_model.isShownMonth(jd);
    // Days of the neighbouring months are drawn only when showNeighbor is on, and then in the
    // tinted colours.
    if (!shown && !m_model.showNeighbor())
        return;
    const Ymd date = dateOfJulianDay(jd);
    const bool selected = jd == m_model.julianDay();
    // The holiday table's kind for the date picks both the font and the colour of the number.
    const CalendarFont kind = m_model.holidays().fontOfDay(date.year, date.month, date.day);
    QColor color = m_fonts.color(kind);
    QColor rokuyoColor = m_fonts.color(CalendarFont::Rokuyo);
    if (!shown) {
        color = combined(color, m_neighborColor);
        rokuyoColor = combined(rokuyoColor, m_neighborColor);
    }
    const QRect cell = toQRect(m_model.cellRect(column, row, width(), height()));
    if (selected) {
        // The selected day is drawn reversed.
        painter.fillRect(cell, color);
        color = m_color;
        rokuyoColor = m_color;
    }
    const QString number = QString::number(date.day);
    // A 六曜 value of 0 draws the number alone, centred in the cell.
    const int rokuyo = m_model.showRokuyo() ? rokuyoOfJulianDay(jd) : 0;
    painter.setFont(m_fonts.font(kind));
    painter.setPen(color);
    if (rokuyo == 0) {
        painter.drawText(cell, Qt::AlignCenter, number);
        return;
    }
    // The number raised over the 六曜 name, the two centred together in the cell.
    const int numberHeight = QFontMetrics(m_fonts.font(kind)).height();
    const int rokuyoHeight = QFontMetrics(m_fonts.rokuyo()).height();
    // Centres the two lines together. For example, a cell centre at y 50 with heights 16 and 12
    // gives top 36, so the number spans 36–52 and the name 52–64.
    const int top = cell.center().y() - (numberHeight + rokuyoHeight) / 2;
    painter.drawText(QRect(cell.left(), top, cell.width(), numberHeight), Qt::AlignCenter, number);
    painter.setFont(m_fonts.rokuyo());
    painter.setPen(rokuyoColor);
    painter.drawText(QRect(cell.left(), top + numberHeight, cell.width(), rokuyoHeight), Qt::AlignCenter,
                     QString::fromUtf8(rokuyoName(rokuyo)));
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Catches a size or pixel-ratio change that no resizeEvent has redrawn yet.
    if (m_offscreenImage.size() != size() * devicePixelRatioF())
        updateOffscreen();
    painter.drawImage(0, 0, m_offscreenImage);
}

void MonthCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateOffscreen();
}

void MonthCalendar::keyPressEvent(QKeyEvent *event)
{
    // Only arrow and page keys move the selection in the model, and only these keys are accepted
    // here.
    switch (event->key()) {
    case Qt::Key_Right:
        m_model.keyDown(CalendarKey::Right);
        break;
    case Qt::Key_Left:
        m_model.keyDown(CalendarKey::Left);
        break;
    case Qt::Key_Up:
        m_model.keyDown(CalendarKey::Up);
        break;
    case Qt::Key_Down:
        m_model.keyDown(CalendarKey::Down);
        break;
    case Qt::Key_PageUp:
        m_model.keyDown(CalendarKey::PageUp);
        break;
    case Qt::Key_PageDown:
        m_model.keyDown(CalendarKey::PageDown);
        break;
    default:
        QWidget::keyPressEvent(event); // Esc and the rest go to the window
        return;
    }
    event->accept();
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so a press with any other button or off the shown month cancels an earlier
    // press.
    m_pressedDay = 0;
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Takes focus so that later arrow keys reach keyPressEvent.
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    // Only a press the model reports as a day of the shown month, which it has now selected, is
    // remembered.
    if (m_model.mouseDown(p.x(), p.y(), width(), height()) == CalendarClick::ShownMonth)
        m_pressedDay = m_model.julianDay();
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    // Read and cleared at once, so each press yields at most one click.
    const std::int32_t pressed = m_pressedDay;
    m_pressedDay = 0;
    if (event->button() != Qt::LeftButton || pressed == 0)
        return;
    const QPoint p = event->position().toPoint();
    if (!rect().contains(p))
        return;
    const CalendarBox box = mouseToBox(p.x(), p.y());
    // Stops on the title row, on a release over a different day (pressing the 12th and dragging to
    // the 13th emits nothing), or when the selection has moved since the press.
    if (box.row == 0 || m_model.dayAt(box.column, box.row) != pressed || pressed != m_model.julianDay())
        return;
    const Ymd date = dateOfJulianDay(pressed);
    emit dayClicked(date.year, date.month, date.day);
}

} // namespace vz::ui
