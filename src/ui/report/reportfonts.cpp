// Font substitutions and conversions of report fonts.
#include "ui/report/reportfonts.h"

#include "io/encoding.h"

#include <QFontDatabase>
#include <QStringList>

namespace vz::ui {

namespace {

const char *const kNotoJapanese = "Noto Sans CJK JP";

struct Substitution {
    const char *stored;
    const char *installed;
};

// Each stored family name maps to one installed family. Both the full-width and the ASCII spelling
// of each name are listed.
const Substitution kSubstitutions[] = {
    {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},   {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},   {"ＭＳ 明朝", "IPAMincho"},   {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"MS PMincho", "IPAPMincho"}, {"メイリオ", "IPAPGothic"},
    {"Meiryo", "IPAPGothic"},
};

} // namespace

void installFontSubstitutions()
{
    // Checks once whether the extra family is installed. Substitutions are removed before being
    // inserted, so calling this again does not stack duplicate choices.
    const bool haveNoto = QFontDatabase::families().contains(QString::fromUtf8(kNotoJapanese));
    for (const Substitution &s : kSubstitutions) {
        QStringList choices{QString::fromUtf8(s.installed)};
        if (haveNoto)
            choices << QString::fromUtf8(kNotoJapanese);
        const QString stored = QString::fromUtf8(s.stored);
        QFont::removeSubstitutions(stored);
        QFont::insertSubstitutions(stored, choices);
    }
}

QFont toQFont(const vz::report::Font &font)
{
    QFont f(QString::fromStdString(font.name));
    // A size of 0 or less becomes 1 point. Kerning is off, so a text's width is the sum of its
    // characters' widths.
    f.setPointSize(font.size > 0 ? font.size : 1);
    f.setBold(font.style.bold);
    f.setItalic(font.style.italic);
    f.setUnderline(font.style.underline);
    f.setStrikeOut(font.style.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {

QFont enlarged(const vz::report::Font &font, int factor)
{
    QFont f = toQFont(font);
    // A 10-point font is measured at 640 points.
    f.setPointSize(f.pointSize() * factor);
    return f;
}

} // namespace

PreciseFontMetrics::PreciseFontMetrics(const vz::report::Font &font, QPaintDevice *device)
    : m_metrics(enlarged(font, kFactor), device), m_height(m_metrics.height() / kFactor)
{
}

qreal PreciseFontMetrics::horizontalAdvance(std::string_view utf8)
{
    const auto text = [&] { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); };
    std::size_t pos = 0;
    const char32_t first = utf8.empty() ? 0 : nextCodePoint(utf8, pos);
    // The text cache is emptied whole once it holds 16384 entries, which bounds its memory. Single
    // characters in the Basic Multilingual Plane use the page table, where -1 marks a character
    // not yet measured; characters beyond it use the map.
    if (utf8.empty() || pos != utf8.size()) {
        // Longer texts repeat on every page (titles, headings, the page number's sample).
        const auto knownText = m_textAdvances.find(utf8);
        if (knownText != m_textAdvances.end())
            return knownText->second;
        if (m_textAdvances.size() >= kMaxRememberedTexts)
            m_textAdvances.clear();
        const qreal advance = horizontalAdvance(text());
        m_textAdvances.emplace(std::string(utf8), advance);
        return advance;
    }
    if (first <= 0xFFFF) {
        qreal &advance = m_characterPages[first];
        if (advance < 0)
            advance = horizontalAdvance(text());
        return advance;
    }
    const auto known = m_characterAdvances.find(first);
    if (known != m_characterAdvances.end())
        return known->second;
    const qreal advance = horizontalAdvance(text());
    m_characterAdvances.emplace(first, advance);
    return advance;
}

PreciseFontMetrics &ReportFontMetricsCache::metrics(const vz::report::Font &font)
{
    // A linear search by equality, suited to the few fonts a report switches between.
    for (auto &[known, metrics] : m_fonts)
        if (known == font)
            return *metrics;
    m_fonts.emplace_back(font, std::make_unique<PreciseFontMetrics>(font, m_device));
    return *m_fonts.back().second;
}

} // namespace vz::ui
