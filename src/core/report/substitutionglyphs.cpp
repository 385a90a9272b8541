// Reading the coverage of a GSUB table's lookups.
#include "report/substitutionglyphs.h"

#include <array>

namespace vz::report {

namespace {

// Reads big-endian numbers at offsets that are checked against the table's end; a read past
// it marks the table broken.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    // A read past the end returns 0 and sets the flag, so callers can keep reading and check
    // broken() once; the loops below also stop on it.
    std::uint32_t u16(std::size_t at)
    {
        if (at + 2 > m_bytes.size()) {
            m_broken = true;
            return 0;
        }
        return (static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[at])) << 8) |
               static_cast<unsigned char>(m_bytes[at + 1]);
    }
    // Two big-endian 16-bit reads, high word first.
    std::uint32_t u32(std::size_t at) { return (u16(at) << 16) | u16(at + 2); }
    std::string_view tag(std::size_t at)
    {
        if (at + 4 > m_bytes.size()) {
            m_broken = true;
            return {};
        }
        return m_bytes.substr(at, 4);
    }
    bool broken() const { return m_broken; }
    void setBroken() { m_broken = true; }

private:
    std::string_view m_bytes;
    bool m_broken = false;
};

// Lookups reached only through these features are left out; a lookup that a horizontal feature
// also lists still counts.
constexpr std::array<std::string_view, 4> kVerticalFeatures = {"vert", "vrt2", "vkna", "vrtr"};

constexpr std::uint32_t kExtensionType = 7;

class CoverageMarker {
public:
    CoverageMarker(Reader &r, std::vector<bool> &glyphs) : m_r(r), m_glyphs(glyphs) {}

    // Glyph numbers at or above glyphCount are ignored.
    void mark(std::uint32_t glyph)
    {
        if (glyph < m_glyphs.size())
            m_glyphs[glyph] = true;
    }

    // Every glyph of the coverage table at `at`.
    void markCoverage(std::size_t at)
    {
        // Format 1 lists 2-byte glyph numbers after the count. Format 2 lists 6-byte ranges: first
        // glyph, last glyph, then a field not needed here. Any other format marks the table
        // broken.
        const std::uint32_t format = m_r.u16(at);
        const std::uint32_t count = m_r.u16(at + 2);
        if (format == 1) {
            for (std::uint32_t i = 0; i < count && !m_r.broken(); ++i)
                mark(m_r.u16(at + 4 + 2 * i));
        } else if (format == 2) {
            for (std::uint32_t i = 0; i < count && !m_r.broken(); ++i) {
                const std::size_t range = at + 4 + 6 * i;
                const std::uint32_t last = m_r.u16(range + 2);
                // The loop also stops at the glyph count, so a range reaching past the font's
                // glyphs stops there; a range whose first glyph is above its last marks nothing.
                for (std::uint32_t g = m_r.u16(range); g <= last && g < m_glyphs.size(); ++g)
                    m_glyphs[g] = true;
            }
        } else {
            m_r.setBroken();
        }
    }

    // The glyphs a ligature subtable needs after its first: a ligature can only form where
    // they are. A one-glyph ligature acts on its first glyph alone, so then the coverage counts.
    void markLigatures(std::size_t at)
    {
        // The subtable holds its coverage offset at +2, the set count at +4 and the set offsets
        // from +6, all relative to the subtable; each set's ligature offsets are relative to the
        // set.
        const std::uint32_t setCount = m_r.u16(at + 4);
        for (std::uint32_t s = 0; s < setCount && !m_r.broken(); ++s) {
            const std::size_t set = at + m_r.u16(at + 6 + 2 * s);
            const std::uint32_t count = m_r.u16(set);
            for (std::uint32_t l = 0; l < count && !m_r.broken(); ++l) {
                const std::size_t ligature = set + m_r.u16(set + 2 + 2 * l);
                // The count includes the first glyph, so a 3-component ligature lists 2 further
                // glyphs, at +4 and +6.
                const std::uint32_t components = m_r.u16(ligature + 2);
                if (components <= 1)
                    markCoverage(at + m_r.u16(at + 2));
                for (std::uint32_t c = 1; c < components && !m_r.broken(); ++c)
                    mark(m_r.u16(ligature + 4 + 2 * (c - 1)));
            }
        }
    }

    // The glyphs where a subtable of lookup type `type` at `at` can start acting.
    void markSubtable(std::uint32_t type, std::size_t at, int depth = 0)
    {
        const std::uint32_t format = m_r.u16(at);
        switch (type) {
        case 1: // single
        case 2: // multiple
        case 3: // alternate
        case 8: // reverse chaining single
            markCoverage(at + m_r.u16(at + 2));
            return;
        case 4:
            markLigatures(at);
            return;
        case 5: // context: the first glyph of the input
            // Format 3 keeps two counts before its coverage offsets, so the first input coverage
            // is at +6; formats 1 and 2 keep a single coverage at +2.
            if (format == 3)
                markCoverage(at + m_r.u16(at + 6));
            else
                markCoverage(at + m_r.u16(at + 2));
            return;
        case 6: // chaining context: the first glyph of the input, after the backtrack
            if (format == 3) {
                // The backtrack count is followed by that many 2-byte offsets, then the input
                // count and the input offsets. With a backtrack of 2, the input count is at +8 and
                // the first input coverage offset is at +10. An input count of 0 leaves no first
                // glyph.
                const std::uint32_t backtrack = m_r.u16(at + 2);
                const std::size_t input = at + 4 + 2 * backtrack;
                if (m_r.u16(input) == 0)
                    m_r.setBroken();
                markCoverage(at + m_r.u16(input + 2));
            } else {
                markCoverage(at + m_r.u16(at + 2));
            }
            return;
        case kExtensionType: {
            // The real type is at +2 and a 32-bit offset, relative to this subtable, is at +4.
            // Nesting one extension in another is refused, so the recursion is at most one level
            // deep.
            const std::uint32_t real = m_r.u16(at + 2);
            if (real == kExtensionType || depth > 0)
                m_r.setBroken();
            else
                markSubtable(real, at + m_r.u32(at + 4), depth + 1);
            return;
        }
        default:
            m_r.setBroken();
        }
    }

private:
    Reader &m_r;
    std::vector<bool> &m_glyphs;
};

} // namespace

std::optional<std::vector<bool>> substitutionGlyphs(std::string_view gsub, std::uint32_t glyphCount)
{
    std::vector<bool> glyphs(glyphCount, false);
    if (gsub.empty())
        return glyphs;
    Reader r(gsub);
    // Only major version 1 is read.
    if (r.u16(0) != 1)
        return std::nullopt;
    // Offsets from the table start. The script list is never read, so features of every script
    // count.
    const std::size_t features = r.u16(6);
    const std::size_t lookups = r.u16(8);
    const std::uint32_t lookupCount = r.u16(lookups);
    // Feature variations may swap in other lookups: then every lookup counts.
    const bool variations = r.u16(2) >= 1 && r.u32(10) != 0;
    std::vector<bool> used(lookupCount, variations);
    const std::uint32_t featureCount = r.u16(features);
    for (std::uint32_t f = 0; f < featureCount && !r.broken(); ++f) {
        // Each record is a 4-byte tag and a 2-byte offset, following the 2-byte count.
        const std::size_t record = features + 2 + 6 * f;
        bool vertical = false;
        for (std::string_view v : kVerticalFeatures)
            vertical = vertical || r.tag(record) == v;
        if (vertical)
            continue;
        const std::size_t feature = features + r.u16(record + 4);
        const std::uint32_t indexCount = r.u16(feature + 2);
        for (std::uint32_t i = 0; i < indexCount && !r.broken(); ++i) {
            const std::uint32_t lookup = r.u16(feature + 4 + 2 * i);
            // An index outside the lookup list makes the whole table unreadable.
            if (lookup >= lookupCount)
                return std::nullopt;
            used[lookup] = true;
        }
    }
    CoverageMarker marker(r, glyphs);
    for (std::uint32_t l = 0; l < lookupCount && !r.broken(); ++l) {
        if (!used[l])
            continue;
        // A lookup holds its type at +0, its subtable count at +4 and subtable offsets from +6,
        // relative to the lookup.
        const std::size_t lookup = lookups + r.u16(lookups + 2 + 2 * l);
        const std::uint32_t type = r.u16(lookup);
        const std::uint32_t subtables = r.u16(lookup + 4);
        for (std::uint32_t s = 0; s < subtables && !r.broken(); ++s)
            marker.markSubtable(type, lookup + r.u16(lookup + 6 + 2 * s));
    }
    // Any read past the end, or any unknown format or type, gives nothing rather than a partial
    // set.
    if (r.broken())
        return std::nullopt;
    return glyphs;
}

} // namespace vz::report
