// TextMeasurer over QFontMetrics: the GUI's way to feed font-dependent layout rules.
#pragma once

#include "base/textmeasurer.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>

namespace vz::ui {

class CharacterWidths;

class QtTextMeasurer : public vz::TextMeasurer {
public:
    explicit QtTextMeasurer(const QFont &font);
    ~QtTextMeasurer() override;
    // The width QFontMetrics::horizontalAdvance gives. Fitting a column measures every cell
    // of a book, while shaping one text costs microseconds: a text the font draws one glyph
    // per character, with no kerning and no substitution, is summed from its characters'
    // widths; other texts are shaped once and remembered.
    int textWidth(std::string_view utf8) const override;
    int textHeight() const override { return m_metrics.height(); }

private:
    // Looks up a string_view without making a std::string of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static constexpr std::size_t kMaxRemembered = 1 << 16;

    QFont m_font;
    QFontMetrics m_metrics;
    mutable std::unique_ptr<CharacterWidths> m_characters; // made at the first text measured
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
