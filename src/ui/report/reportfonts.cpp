// Font substitutions and conversions of report fonts.
#include "ui/report/reportfonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace vz::ui {

namespace {

const char *const kNotoJapanese = "Noto Sans CJK JP";

struct Substitution {
    const char *stored;
    const char *installed;
};

const Substitution kSubstitutions[] = {
    {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},   {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},   {"ＭＳ 明朝", "IPAMincho"},   {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"MS PMincho", "IPAPMincho"}, {"メイリオ", "IPAPGothic"},
    {"Meiryo", "IPAPGothic"},
};

} // namespace

void installFontSubstitutions()
{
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
    f.setPointSize(f.pointSize() * factor);
    return f;
}

} // namespace

PreciseFontMetrics::PreciseFontMetrics(const vz::report::Font &font, QPaintDevice *device)
    : m_metrics(enlarged(font, kFactor), device)
{
}

} // namespace vz::ui
