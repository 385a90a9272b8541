// Text widths summed from single characters' widths, where that is exactly what shaping the
// whole text gives.
#pragma once

#include "ui/base/codepointpages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <optional>
#include <string_view>
#include <vector>

namespace vz::ui {

// A text is shaped one glyph per character, each with the advance it has alone, when:
// - the font has no kerning or glyph positioning tables and no tracking (GPOS, kern, kerx,
//   morx, mort, trak), and no spacing or capitalisation is set on the QFont;
// - none of the text's glyphs takes part in a substitution of a horizontal feature (GSUB);
// - every character is a letter, number, punctuation or symbol of the Latin, Han, kana or
//   common scripts (no marks, controls, format characters or other spaces than U+0020 and
//   U+3000) that the font itself holds, so no fallback font and no script of its own;
// - Latin, Japanese and Chinese text all resolve to that same font, so characters common to
//   the scripts measure the same in any neighbourhood.
// Then QFontMetrics::horizontalAdvance of the text is the rounded sum of the characters'
// exact advances. Otherwise width() answers nothing and the caller shapes the text.
class CharacterWidths {
public:
    explicit CharacterWidths(const QFont &font);
    // Pixels, rounded as QFontMetrics rounds; nothing when the text must be shaped.
    std::optional<int> width(std::string_view utf8);
    // Whether any text at all can be summed in this font.
    bool usable() const { return m_usable; }

private:
    static constexpr std::int32_t kUnknown = -2, kShaped = -1;
    // The advance in 1/64 pixel of a character alone, or kShaped.
    std::int32_t advance(char32_t c);

    QFontMetricsF m_metrics;
    bool m_usable = false;
    QRawFont m_primaryGlyphs;                          // the font itself, without fallbacks
    std::vector<bool> m_substituted;                   // by glyph number
    CodePointPages<std::int32_t> m_advances{kUnknown}; // of the Basic Multilingual Plane
};

} // namespace vz::ui
