// CalendarFonts: the seven fonts of a monthly calendar with their colours, and the
// switch that makes assigning one font assign all seven.
#pragma once

#include "calendar/daytypes.h"

#include <QColor>
#include <QFont>
#include <array>
#include <functional>

namespace vz::ui {

class CalendarFonts {
public:
    CalendarFonts();

    const QFont &font(CalendarFont kind) const { return m_fonts[index(kind)]; }
    QColor color(CalendarFont kind) const { return m_colors[index(kind)]; }
    // When synchronized, the family, size and style go to all seven fonts; each keeps
    // its own colour, which tells the kinds of day apart.
    void setFont(CalendarFont kind, const QFont &font);
    void setColor(CalendarFont kind, const QColor &color);
    bool isSynchronized() const { return m_synchronize; }
    void setSynchronized(bool on) { m_synchronize = on; }

    // Called after every change (the calendar redraws).
    std::function<void()> onChange;

    const QFont &weekday() const { return font(CalendarFont::Weekday); }
    const QFont &saturday() const { return font(CalendarFont::Saturday); }
    const QFont &sunday() const { return font(CalendarFont::Sunday); }
    const QFont &weekdayTitle() const { return font(CalendarFont::WeekdayTitle); }
    const QFont &holiday() const { return font(CalendarFont::Holiday); }
    const QFont &specialDay() const { return font(CalendarFont::SpecialDay); }
    const QFont &rokuyo() const { return font(CalendarFont::Rokuyo); }

private:
    static int index(CalendarFont kind) { return static_cast<int>(kind); }
    void changed()
    {
        if (onChange)
            onChange();
    }

    std::array<QFont, kCalendarFontCount> m_fonts;
    std::array<QColor, kCalendarFontCount> m_colors;
    bool m_synchronize = false;
};

} // namespace vz::ui
