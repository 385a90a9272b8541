// Fuzz target of the reader of a font's glyph substitutions (GSUB): any bytes give a flag per
// glyph or nothing, never a read outside the table and never a crash.
#include "report/substitutionglyphs.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view table(reinterpret_cast<const char *>(data), size);
    constexpr std::uint32_t kGlyphs = 20000;
    const auto glyphs = vz::report::substitutionGlyphs(table, kGlyphs);
    if (glyphs && glyphs->size() != kGlyphs)
        std::abort();
    return 0;
}
