// The glyphs at which a font's glyph substitutions (its GSUB table) can act on horizontal
// text. A text none of whose glyphs is among them is shaped one glyph per character, each
// with its own advance, so its width is the sum of its characters' widths (when the font
// has no kerning or positioning tables either).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vz::report {

// One flag per glyph number below `glyphCount`: true where a substitution of a horizontal
// feature can start at the glyph or needs it as a later part of a ligature. Lookups of the
// vertical features only are left out; every other feature counts, whether the shaper turns
// it on or not. An empty table gives all false; a table that cannot be read, nothing.
std::optional<std::vector<bool>> substitutionGlyphs(std::string_view gsub, std::uint32_t glyphCount);

} // namespace vz::report
