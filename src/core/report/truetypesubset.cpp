// Reading the few TrueType tables a PDF needs and writing the cut-down font.
#include "report/truetypesubset.h"

#include <algorithm>
#include <vector>

namespace vz::report {

namespace {

// Reads a big-endian 16-bit value. It returns 0 instead of reading past the end, so fields of a
// short or missing table read as 0.
std::uint32_t u16(std::string_view b, std::size_t at)
{
    if (at + 2 > b.size())
        return 0;
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
           static_cast<unsigned char>(b[at + 1]);
}
// Reinterprets the 16-bit value as signed, so 0xFFFF becomes -1.
int s16(std::string_view b, std::size_t at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(b, at)));
}
// Each half is bounds-checked on its own by u16.
std::uint32_t u32(std::string_view b, std::size_t at)
{
    return (u16(b, at) << 16) | u16(b, at + 2);
}
void put16(std::string &b, std::uint32_t v)
{
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
    b.push_back(static_cast<char>(v & 0xFF));
}
void put32(std::string &b, std::uint32_t v)
{
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}
// Overwrites bytes in place without a bounds check; the caller must ensure at + 2 (or at + 4 for
// set32) is within b.
void set16(std::string &b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<char>((v >> 8) & 0xFF);
    b[at + 1] = static_cast<char>(v & 0xFF);
}
void set32(std::string &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}
// Sums big-endian 32-bit words modulo 2^32, zero-padding a final partial word. For example, the
// bytes 00 01 02 count as 0x00010200.
std::uint32_t checksum(std::string_view b)
{
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < b.size(); at += 4) {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < b.size() ? static_cast<unsigned char>(b[at + i]) : 0u);
        sum += word;
    }
    return sum;
}

// Composite glyph flags.
constexpr std::uint32_t kArgsAreWords = 0x0001, kHasScale = 0x0008, kMoreComponents = 0x0020,
                        kHasXYScale = 0x0040, kHasTwoByTwo = 0x0080;

} // namespace

// Copies the needed tables and checks that the fixed head, hhea and maxp fields and the loca and
// hmtx sizes are in range. The other members can then read them without further size checks.
std::optional<TrueTypeFont> TrueTypeFont::read(const FontTableReader &table)
{
    TrueTypeFont font;
    font.m_head = table("head");
    const std::string hhea = table("hhea");
    const std::string maxp = table("maxp");
    font.m_hmtx = table("hmtx");
    font.m_loca = table("loca");
    font.m_glyf = table("glyf");
    if (font.m_head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || font.m_loca.empty() ||
        font.m_glyf.empty())
        return std::nullopt;
    TrueTypeMetrics &m = font.m_metrics;
    m.unitsPerEm = static_cast<int>(u16(font.m_head, 18));
    if (m.unitsPerEm <= 0)
        return std::nullopt;
    m.xMin = s16(font.m_head, 36);
    m.yMin = s16(font.m_head, 38);
    m.xMax = s16(font.m_head, 40);
    m.yMax = s16(font.m_head, 42);
    // Bit 1 of the head macStyle field is the italic bit.
    m.italic = (u16(font.m_head, 44) & 0x2) != 0;
    // indexToLocFormat: non-zero means loca holds 32-bit byte offsets, zero means 16-bit offsets
    // halved.
    font.m_longOffsets = s16(font.m_head, 50) != 0;
    m.ascender = s16(hhea, 4);
    m.descender = s16(hhea, 6);
    font.m_horizontalMetrics = static_cast<int>(u16(hhea, 34));
    m.glyphCount = static_cast<int>(u16(maxp, 4));
    const std::size_t locaEntry = font.m_longOffsets ? 4 : 2;
    // loca needs glyphCount + 1 entries because each glyph's end is the next glyph's start, and
    // hmtx needs 4 bytes per long metric.
    if (m.glyphCount <= 0 || font.m_loca.size() < locaEntry * static_cast<std::size_t>(m.glyphCount + 1) ||
        font.m_horizontalMetrics <= 0 ||
        font.m_hmtx.size() < 4 * static_cast<std::size_t>(font.m_horizontalMetrics))
        return std::nullopt;
    m.capHeight = m.ascender;
    const std::string os2 = table("OS/2");
    if (os2.size() >= 6)
        m.weightClass = static_cast<int>(u16(os2, 4));
    // sCapHeight exists only from OS/2 version 2 on; otherwise capHeight stays equal to the
    // ascender.
    if (os2.size() >= 90 && u16(os2, 0) >= 2)
        m.capHeight = s16(os2, 88);
    const std::string post = table("post");
    if (post.size() >= 8)
        m.italicAngle = static_cast<std::int16_t>(u32(post, 4) >> 16);
    font.m_kept.push_back({"hhea", hhea});
    font.m_kept.push_back({"maxp", maxp});
    for (const char *tag : {"cvt ", "fpgm", "prep"})
        if (std::string bytes = table(tag); !bytes.empty())
            font.m_kept.push_back({tag, std::move(bytes)});
    return font;
}

// Glyphs past the last long metric reuse its advance. With 100 long metrics, glyph 500 reads entry
// 99.
int TrueTypeFont::advance(std::uint32_t glyph) const
{
    const std::uint32_t entry =
        std::min<std::uint32_t>(glyph, static_cast<std::uint32_t>(m_horizontalMetrics - 1));
    return static_cast<int>(u16(m_hmtx, 4 * entry));
}

std::uint32_t TrueTypeFont::glyphStart(std::uint32_t glyph) const
{
    const std::uint32_t at = m_longOffsets ? u32(m_loca, 4 * glyph) : 2 * u16(m_loca, 2 * glyph);
    // The clamp keeps a damaged offset from pointing past the glyf data.
    return std::min<std::uint32_t>(at, static_cast<std::uint32_t>(m_glyf.size()));
}

// Collects the kept glyphs, rewrites loca and glyf so unkept glyphs have zero length, trims maxp,
// hhea and hmtx to the kept count, and assembles a new font file.
std::string TrueTypeFont::subset(const std::set<std::uint32_t> &used) const
{
    const auto count = static_cast<std::uint32_t>(m_metrics.glyphCount);
    std::vector<bool> keep(count, false);
    std::vector<std::uint32_t> pending(used.begin(), used.end());
    // Glyph 0 is always kept. The worklist ignores out-of-range and already-kept glyphs, so
    // component cycles terminate.
    pending.push_back(0);
    while (!pending.empty()) {
        const std::uint32_t glyph = pending.back();
        pending.pop_back();
        if (glyph >= count || keep[glyph])
            continue;
        keep[glyph] = true;
        // A composite glyph is drawn from other glyphs: keep those too.
        const std::uint32_t start = glyphStart(glyph), end = glyphStart(glyph + 1);
        // A glyph with a negative contour count in its 10-byte header is composite. Each component
        // is a flags word and a glyph index, then arguments and an optional scale or transform
        // whose sizes the flags give.
        if (end <= start + 10 || s16(m_glyf, start) >= 0)
            continue;
        std::size_t at = start + 10;
        for (std::uint32_t flags = kMoreComponents; (flags & kMoreComponents) && at + 4 <= end;) {
            flags = u16(m_glyf, at);
            pending.push_back(u16(m_glyf, at + 2));
            at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
            at += (flags & kHasScale) ? 2 : (flags & kHasXYScale) ? 4 : (flags & kHasTwoByTwo) ? 8 : 0;
        }
    }

    // Glyphs after the last one kept are left out altogether, with their widths.
    std::uint32_t kept = count;
    // Trimming stops at 1, so glyph 0 always stays. Used glyphs {5, 20} in a 1000-glyph font give
    // kept = 21.
    while (kept > 1 && !keep[kept - 1])
        --kept;
    std::string glyf, loca;
    // One extra iteration writes the end offset of the last glyph. An unkept glyph adds no bytes,
    // so its start equals the next start and it is empty.
    for (std::uint32_t glyph = 0; glyph <= kept; ++glyph) {
        const auto offset = static_cast<std::uint32_t>(glyf.size());
        if (m_longOffsets)
            put32(loca, offset);
        else
            put16(loca, offset / 2);
        if (glyph < kept && keep[glyph]) {
            const std::uint32_t start = glyphStart(glyph), end = glyphStart(glyph + 1);
            if (end > start)
                glyf.append(m_glyf, start, end - start);
            if (glyf.size() % 2)
                glyf.push_back('\0'); // short offsets count in words
        }
    }

    std::vector<Table> tables = m_kept;
    // hmtx keeps 4 bytes per long metric and 2 bytes per remaining left side bearing. With 3 long
    // metrics and 21 kept glyphs that is 12 + 36 = 48 bytes.
    const auto metricsKept = std::min<std::uint32_t>(kept, static_cast<std::uint32_t>(m_horizontalMetrics));
    for (Table &t : tables) {
        if (t.tag == "maxp")
            set16(t.bytes, 4, kept);
        else if (t.tag == "hhea")
            set16(t.bytes, 34, metricsKept);
    }
    const std::string hmtx = m_hmtx.substr(0, 4 * metricsKept + 2 * (kept - metricsKept));
    std::string head = m_head;
    set32(head, 8, 0); // checkSumAdjustment, set below
    tables.push_back({"head", head});
    tables.push_back({"hmtx", hmtx});
    tables.push_back({"loca", std::move(loca)});
    tables.push_back({"glyf", std::move(glyf)});
    // The table directory must list tags in ascending order.
    std::sort(tables.begin(), tables.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });

    const auto tableCount = static_cast<std::uint32_t>(tables.size());
    // Computes searchRange, entrySelector and rangeShift from the largest power of two not above
    // the table count. For 9 tables: 128, 3 and 16.
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= tableCount) {
        power *= 2;
        ++log2;
    }
    std::string out;
    put32(out, 0x00010000);
    put16(out, tableCount);
    put16(out, power * 16);
    put16(out, log2);
    put16(out, tableCount * 16 - power * 16);
    // Table data follows the 12-byte header and the 16-byte directory entries. Each table starts
    // on a 4-byte boundary.
    std::uint32_t offset = 12 + 16 * tableCount;
    std::size_t headAt = 0;
    for (const Table &t : tables) {
        out.append(t.tag.substr(0, 4));
        put32(out, checksum(t.bytes));
        put32(out, offset);
        put32(out, static_cast<std::uint32_t>(t.bytes.size()));
        offset += static_cast<std::uint32_t>((t.bytes.size() + 3) / 4 * 4);
    }
    for (const Table &t : tables) {
        if (t.tag == "head")
            headAt = out.size();
        out.append(t.bytes);
        out.append((4 - t.bytes.size() % 4) % 4, '\0');
    }
    // The head adjustment is the TrueType constant minus the checksum of the whole file. It was
    // zeroed earlier so that the sum excludes it.
    set32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
    return out;
}

} // namespace vz::report
