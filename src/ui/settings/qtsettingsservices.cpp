/*
 * Qt versions of the settings' font and paper catalogues. Families come from the font database and
 * are measured with screen font metrics built by fontOf. Paper names and codes come from the
 * current printer through PrinterServices, with names converted to UTF-8.
 */
#include "ui/settings/qtsettingsservices.h"

#include "ui/base/qtmeasurer.h"
#include "ui/report/printerservices.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace vz::ui {

namespace {

// The stored names the program substitutes, shown whenever their substitute is installed.
const char *const kStoredNames[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝",
                                    "メイリオ"};

QFont fontOf(const std::string &family, int points, int style = 0)
{
    QFont f(qs(family));
    // Point sizes of zero or below become 1, since QFont needs a positive size. Style bit 1 sets
    // bold and bit 2 italic, so 3 sets both.
    f.setPointSize(points > 0 ? points : 1);
    f.setBold(style & 1);
    f.setItalic(style & 2);
    return f;
}

} // namespace

std::vector<std::string> QtFontCatalog::japaneseFamilies() const
{
    std::vector<std::string> names;
    for (const QString &f : QFontDatabase::families(QFontDatabase::Japanese))
        names.push_back(u8(f));
    const QStringList installed = QFontDatabase::families();
    // Each stored name is added once, after the Japanese families, when any of its substitutes is
    // installed. A name with no installed substitute is left out.
    for (const char *stored : kStoredNames)
        for (const QString &sub : QFont::substitutes(QString::fromUtf8(stored)))
            if (installed.contains(sub)) {
                names.emplace_back(stored);
                break;
            }
    return names;
}

int QtFontCatalog::textWidth(const std::string &family, int points, const std::string &text) const
{
    return QFontMetrics(fontOf(family, points)).horizontalAdvance(qs(text));
}

int QtFontCatalog::pixelHeight(const std::string &family, int points, int style) const
{
    return QFontMetrics(fontOf(family, points, style)).height();
}

std::vector<PrinterPaper> QtPaperCatalog::papers() const
{
    std::vector<PrinterPaper> out;
    PrinterServices printers;
    for (const PaperName &p : printers.paperNames())
        out.push_back({u8(p.name), p.code});
    return out;
}

} // namespace vz::ui
