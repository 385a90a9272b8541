// TextMeasurer over QFontMetrics: the GUI's way to feed font-dependent layout rules.
#pragma once

#include "base/textmeasurer.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <string>
#include <unordered_map>

namespace vz::ui {

class QtTextMeasurer : public vz::TextMeasurer {
public:
    explicit QtTextMeasurer(const QFont &font) : m_metrics(font) {}
    // Widths are remembered by text: fitting a column measures every cell of a book, and
    // most cells repeat (dates, subjects, amounts), while shaping one text costs microseconds.
    int textWidth(std::string_view utf8) const override
    {
        const auto known = m_widths.find(utf8);
        if (known != m_widths.end())
            return known->second;
        if (m_widths.size() >= kMaxRemembered)
            m_widths.clear();
        const int width =
            m_metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        m_widths.emplace(std::string(utf8), width);
        return width;
    }
    int textHeight() const override { return m_metrics.height(); }

private:
    // Looks up a string_view without making a std::string of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static constexpr std::size_t kMaxRemembered = 1 << 16;

    QFontMetrics m_metrics;
    mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> m_widths;
};

inline QString qs(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string u8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace vz::ui
