/*
 * Sets the starting colours and the rokuyo font size of a CalendarFonts, and applies font and
 * colour changes, each followed by the onChange callback.
 */
#include "ui/calendar/calendarfonts.h"

namespace vz::ui {

namespace {

constexpr int kRokuyoPointSize = 10;

} // namespace

CalendarFonts::CalendarFonts()
{
    // The order must follow the CalendarFont values, since index() uses a kind's value as its
    // array position.
    m_colors = {QColor(0, 0, 0),       // Weekday: black
                QColor(0, 0, 255),     // Saturday: blue
                QColor(255, 0, 0),     // Sunday: red
                QColor(255, 255, 255), // WeekdayTitle: white
                QColor(255, 0, 0),     // Holiday: red
                QColor(0, 128, 0),     // SpecialDay: green
                QColor(0, 0, 0)};      // Rokuyo: black
    // Only the rokuyo font gets a size here; the other six keep QFont's default.
    m_fonts[index(CalendarFont::Rokuyo)].setPointSize(kRokuyoPointSize);
}

void CalendarFonts::setFont(CalendarFont kind, const QFont &font)
{
    // When synchronized, every font is replaced, the rokuyo's 10-point size included; colours are
    // left alone.
    if (m_synchronize) {
        for (QFont &f : m_fonts)
            f = font;
    } else {
        m_fonts[index(kind)] = font;
    }
    changed();
}

void CalendarFonts::setColor(CalendarFont kind, const QColor &color)
{
    m_colors[index(kind)] = color;
    changed();
}

} // namespace vz::ui
