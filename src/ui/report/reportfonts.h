// Fonts and colours of the report engine in Qt terms, and the substitutions that map the
// Japanese print fonts the program stores (ＭＳ ゴシック, ＭＳ 明朝, ...) to installed fonts.
#pragma once

#include "ui/base/codepointpages.h"
#include "ui/base/colors.h"

#include "report/reporttypes.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vz::ui {

// Installs the font substitutions once at start (the program and the batch tool call it):
// ＭＳ ゴシック/MS Gothic → IPAGothic, ＭＳ Ｐゴシック/MS PGothic → IPAPGothic,
// ＭＳ 明朝/MS Mincho → IPAMincho, ＭＳ Ｐ明朝/MS PMincho → IPAPMincho,
// メイリオ/Meiryo → IPAPGothic; Noto Sans CJK JP second for each when installed.
void installFontSubstitutions();

// The report font as a QFont: the stored name (resolved through the substitutions), the
// size in points (pixels follow the paint device's resolution), styles, no hinting so
// that widths scale exactly between screen and printer.
QFont toQFont(const vz::report::Font &font);

// Text measured without rounding: the font's metrics taken at 64 times its size and
// divided back, because Qt rounds advances to fractions of a pixel at small sizes.
class PreciseFontMetrics {
public:
    PreciseFontMetrics(const vz::report::Font &font, QPaintDevice *device);
    qreal horizontalAdvance(const QString &text) const { return m_metrics.horizontalAdvance(text) / kFactor; }
    // The same for UTF-8 text. The report engine measures one character at a time, so
    // single characters are measured once and remembered (kerning is off: a text's width
    // is the sum of its characters'); longer texts are remembered whole.
    qreal horizontalAdvance(std::string_view utf8);
    qreal height() const { return m_height; }

private:
    static constexpr int kFactor = 64;
    QFontMetricsF m_metrics;
    qreal m_height; // asked for every text item a page lays out
    // Single characters of the Basic Multilingual Plane (a negative width: not measured yet),
    // the other planes by character.
    CodePointPages<qreal> m_characterPages{-1};
    std::unordered_map<char32_t, qreal> m_characterAdvances;
    // Looks up a string_view without making a std::string of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static constexpr std::size_t kMaxRememberedTexts = 1 << 14;
    std::unordered_map<std::string, qreal, TextHash, std::equal_to<>> m_textAdvances;
};

// Metrics of each font a report uses at one paint device, made when a font is first set:
// layouts switch between a few fonts for every item.
class ReportFontMetricsCache {
public:
    explicit ReportFontMetricsCache(QPaintDevice *device) : m_device(device) {}
    PreciseFontMetrics &metrics(const vz::report::Font &font);

private:
    QPaintDevice *m_device;
    std::vector<std::pair<vz::report::Font, std::unique_ptr<PreciseFontMetrics>>> m_fonts;
};

// 0x00BBGGRR to QColor.

} // namespace vz::ui
