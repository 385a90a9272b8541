// CalendarFonts: the seven fonts of a monthly calendar with their colours, and the
// Synchronize switch that makes assigning one font assign all seven.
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

    const QFont &font(CalExFont kind) const { return m_fonts[index(kind)]; }
    QColor color(CalExFont kind) const { return m_colors[index(kind)]; }
    // With Synchronize on, the family, size and style go to all seven fonts; each keeps
    // its own colour, which tells the kinds of day apart.
    void setFont(CalExFont kind, const QFont &font);
    void setColor(CalExFont kind, const QColor &color);
    bool Synchronize() const { return m_synchronize; }
    void setSynchronize(bool on) { m_synchronize = on; }

    // Called after every change (the calendar redraws).
    std::function<void()> onChange;

    const QFont &Weekday() const { return font(CalExFont::Weekday); }
    const QFont &Saturday() const { return font(CalExFont::Saturday); }
    const QFont &Sunday() const { return font(CalExFont::Sunday); }
    const QFont &DayOfWeek() const { return font(CalExFont::DayOfWeek); }
    const QFont &Holiday() const { return font(CalExFont::Holiday); }
    const QFont &SpecialDay() const { return font(CalExFont::SpecialDay); }
    const QFont &Rokuyo() const { return font(CalExFont::Rokuyo); }

private:
    static int index(CalExFont kind) { return static_cast<int>(kind); }
    void changed()
    {
        if (onChange)
            onChange();
    }

    std::array<QFont, kCalExFontCount> m_fonts;
    std::array<QColor, kCalExFontCount> m_colors;
    bool m_synchronize = false;
};

} // namespace vz::ui
