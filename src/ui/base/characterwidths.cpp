// Single characters' widths and the font checks that make their sums exact.
#include "ui/base/characterwidths.h"

#include "io/encoding.h"
#include "report/substitutionglyphs.h"

#include <QFontDatabase>
#include <QRawFont>

namespace vz::ui {

namespace {

// Tables that move glyphs apart or together, or change them by rules of their own.
const char *const kPositioningTables[] = {"GPOS", "kern", "kerx", "morx", "mort", "trak"};

// The same font file at the same size (names differ by where they are read from; the
// header table, with its checksum and dates, does not).
bool sameFont(const QRawFont &a, const QRawFont &b)
{
    return a.isValid() && b.isValid() && a.fontTable("head") == b.fontTable("head") &&
           a.pixelSize() == b.pixelSize() && a.weight() == b.weight() && a.style() == b.style();
}

bool summableCategory(char32_t c)
{
    if (c == 0x20 || c == 0x3000)
        return true;
    if (c == 0xFFFD)
        return false;
    // Letters, numbers, punctuation and symbols; not marks, other spaces, line or paragraph
    // separators, controls, format characters, surrogates, private use or unassigned.
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

bool summableScript(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

std::uint32_t glyphCountOf(const QRawFont &font)
{
    const QByteArray maxp = font.fontTable("maxp");
    if (maxp.size() < 6)
        return 0;
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(maxp[4])) << 8) |
           static_cast<unsigned char>(maxp[5]);
}

} // namespace

CharacterWidths::CharacterWidths(const QFont &font) : m_metrics(font)
{
    constexpr auto kSpacing =
        QFont::LetterSpacingResolved | QFont::WordSpacingResolved | QFont::CapitalizationResolved;
    if (font.resolveMask() & kSpacing)
        return;
    const QRawFont primary = QRawFont::fromFont(font);
    if (!primary.isValid())
        return;
    for (QFontDatabase::WritingSystem script :
         {QFontDatabase::Latin, QFontDatabase::Japanese, QFontDatabase::SimplifiedChinese,
          QFontDatabase::TraditionalChinese})
        if (!sameFont(primary, QRawFont::fromFont(font, script)))
            return;
    for (const char *table : kPositioningTables)
        if (!primary.fontTable(table).isEmpty())
            return;
    const QByteArray gsub = primary.fontTable("GSUB");
    std::optional<std::vector<bool>> substituted = vz::report::substitutionGlyphs(
        std::string_view(gsub.constData(), static_cast<std::size_t>(gsub.size())), glyphCountOf(primary));
    if (!substituted)
        return;
    m_substituted = std::move(*substituted);
    m_usable = true;
    m_primaryGlyphs = primary;
}

std::int32_t CharacterWidths::advance(char32_t c)
{
    if (c > 0xFFFF)
        return kShaped;
    std::int32_t &known = m_advances[c];
    if (known != kUnknown)
        return known;
    known = kShaped;
    if (!summableCategory(c) || !summableScript(c))
        return known;
    const QString text(QChar(static_cast<char16_t>(c)));
    const QList<quint32> glyphs = m_primaryGlyphs.glyphIndexesForString(text);
    if (glyphs.size() != 1 || glyphs[0] == 0 || glyphs[0] >= m_substituted.size() || m_substituted[glyphs[0]])
        return known;
    // The width of the character shaped alone, exact in the 1/64 pixels Qt counts in.
    const qreal width = m_metrics.horizontalAdvance(text) * 64;
    const auto fixed = static_cast<std::int32_t>(width);
    if (fixed >= 0 && static_cast<qreal>(fixed) == width)
        known = fixed;
    return known;
}

std::optional<int> CharacterWidths::width(std::string_view utf8)
{
    if (!m_usable)
        return std::nullopt;
    std::int64_t sum = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        std::int32_t a;
        if (byte < 0x80) {
            a = advance(byte);
            ++pos;
        } else {
            a = advance(nextCodePoint(utf8, pos));
        }
        if (a < 0)
            return std::nullopt;
        sum += a;
    }
    // QFontMetrics rounds the text's fixed-point width to whole pixels, halves up.
    return static_cast<int>((sum + 32) >> 6);
}

} // namespace vz::ui
