// The one pair of conversions between the program's colour settings (0x00BBGGRR integers,
// as stored in the settings files) and QColor. A value with its high byte set is shown
// as black; the stored value itself is never changed by showing it.
#pragma once

#include <QColor>
#include <cstdint>

namespace vz::ui {

inline QColor toQColor(std::uint32_t bgr)
{
    if (bgr & 0xFF000000u)
        return QColor(Qt::black);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

inline std::uint32_t fromQColor(const QColor &color)
{
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

} // namespace vz::ui
