// Fuzz target of the TrueType reader and the font cut down for PDF files: any font file is
// read or refused, its widths asked for and a cut of a few glyphs made and read back, never a
// read outside the file and never a crash.
#include "report/truetypesubset.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The tables of an sfnt file by tag; a table outside the file is left out.
vz::report::FontTableReader tablesOf(std::string_view file)
{
    return [file](std::string_view tag) {
        const auto number = [&](std::size_t at, int bytes) {
            std::uint32_t v = 0;
            for (int i = 0; i < bytes; ++i)
                v = (v << 8) | static_cast<unsigned char>(file[at + static_cast<std::size_t>(i)]);
            return v;
        };
        if (file.size() < 12)
            return std::string();
        const std::uint32_t count = number(4, 2);
        for (std::uint32_t i = 0; i < count && 12 + 16 * (i + 1) <= file.size(); ++i) {
            const std::size_t record = 12 + 16 * i;
            if (file.substr(record, 4) != tag)
                continue;
            const std::size_t offset = number(record + 8, 4), length = number(record + 12, 4);
            if (offset > file.size() || length > file.size() - offset)
                return std::string();
            return std::string(file.substr(offset, length));
        }
        return std::string();
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    const auto font = vz::report::TrueTypeFont::read(tablesOf(file));
    if (!font)
        return 0;
    for (std::uint32_t glyph : {0u, 1u, 2u, 70000u})
        (void)font->scaledAdvance(glyph);
    const std::string cut = font->subset({1, 2, 3});
    (void)vz::report::TrueTypeFont::read(tablesOf(cut));
    return 0;
}
