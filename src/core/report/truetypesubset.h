// A TrueType font cut down to the glyphs a document uses, for embedding in a PDF file. The
// glyphs keep their numbers (a PDF font then maps character codes to glyphs one to one);
// every glyph not used is left empty, so a font of thousands of Japanese glyphs shrinks to
// the few hundred a book prints.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vz::report {

// The figures of a font a PDF font descriptor needs, in the font's own units.
struct TrueTypeMetrics {
    int unitsPerEm = 1000;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0; // the bounding box of all glyphs
    int ascender = 0, descender = 0;            // hhea
    int capHeight = 0;                          // OS/2, or the ascender when it has none
    int weightClass = 400;                      // OS/2 usWeightClass
    bool italic = false;                        // head macStyle
    int italicAngle = 0;                        // post, whole degrees
    int glyphCount = 0;
};

// One table of the font by its four-letter tag; empty when the font has none.
using FontTableReader = std::function<std::string(std::string_view tag)>;

class TrueTypeFont {
public:
    // Reads the tables the subset needs; nothing when the font has no TrueType outlines
    // (glyf and loca) or its tables are broken.
    static std::optional<TrueTypeFont> read(const FontTableReader &table);

    const TrueTypeMetrics &metrics() const { return m_metrics; }
    // Advance width of a glyph in font units.
    int advance(std::uint32_t glyph) const;
    // The same in thousandths of the font's size, rounded: a PDF font's widths.
    int scaledAdvance(std::uint32_t glyph) const
    {
        return static_cast<int>((advance(glyph) * 1000LL * 2 + m_metrics.unitsPerEm) /
                                (2LL * m_metrics.unitsPerEm));
    }
    // A font file with the glyphs `used` (and the glyphs their composites are built of, and
    // glyph 0), every other glyph empty and the glyphs after the last one kept left out.
    std::string subset(const std::set<std::uint32_t> &used) const;

private:
    struct Table {
        std::string tag;
        std::string bytes;
    };
    std::uint32_t glyphStart(std::uint32_t glyph) const;

    TrueTypeMetrics m_metrics;
    bool m_longOffsets = false;
    int m_horizontalMetrics = 0;
    std::string m_head, m_hmtx, m_loca, m_glyf;
    std::vector<Table> m_kept; // hhea, maxp, cvt, fpgm, prep: copied as they are
};

} // namespace vz::report
