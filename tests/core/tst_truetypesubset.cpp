// The cut-down TrueType font embedded in PDF files: the glyphs used (and the parts of
// composite glyphs) keep their outlines and numbers, the rest are empty, the file is a
// valid font again, and fonts without TrueType outlines or with broken tables are refused.
#include "report/truetypesubset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using vz::report::TrueTypeFont;

namespace {

// Reads `bytes` bytes as one big-endian number; `b.at` throws std::out_of_range past the end, so a
// font shorter than an offset it names ends the test with an exception instead of reading past the
// string.
std::uint32_t be(const std::string &b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
    return v;
}
// Appends the low `bytes` bytes of v, most significant first: put(b, 0x0102, 2) pushes 0x01 then
// 0x02.
void put(std::string &b, std::uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The tables of a font file by tag.
std::map<std::string, std::string> tablesOf(const std::string &file)
{
    std::map<std::string, std::string> tables;
    // The table count is at offset 4 of the font header; the 16-byte table records begin at 12 and
    // hold tag, checksum, offset and length, so record + 8 and record + 12 are where the table
    // sits and how long it is.
    const std::uint32_t count = be(file, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        tables[file.substr(record, 4)] = file.substr(be(file, record + 8, 4), be(file, record + 12, 4));
    }
    return tables;
}

vz::report::FontTableReader readerOf(const std::map<std::string, std::string> &tables)
{
    // The reader keeps a reference to the map, so the map must outlive it; every test keeps it in
    // a named local. An absent tag reads as an empty string.
    return [&tables](std::string_view tag) {
        const auto found = tables.find(std::string(tag));
        return found == tables.end() ? std::string() : found->second;
    };
}

// A font of four glyphs: 0 and 1 simple outlines, 2 a composite of glyph 1 (drawn twice,
// once with a scale), 3 simple. Units per em 2048.
std::map<std::string, std::string> smallFont()
{
    std::map<std::string, std::string> t;
    std::string head(54, '\0');
    // Byte 18 with byte 19 left zero gives 0x0800, that is 2048.
    head[18] = 0x08; // unitsPerEm 2048
    head[50] = 0;    // short loca offsets
    t["head"] = head;
    std::string hhea(36, '\0');
    hhea[4] = 0x07; // ascender 0x0700
    hhea[35] = 4;   // four horizontal metrics
    t["hhea"] = hhea;
    std::string maxp;
    // A version 0.5 maxp is only this version number and the glyph count.
    put(maxp, 0x00005000, 4);
    put(maxp, 4, 2);
    t["maxp"] = maxp;
    std::string hmtx;
    // Each metric is an advance followed by a left side bearing of 0; glyph 2's 2048 is what
    // advance(2) expects.
    for (std::uint32_t advance : {500u, 1024u, 2048u, 1500u}) {
        put(hmtx, advance, 2);
        put(hmtx, 0, 2);
    }
    t["hmtx"] = hmtx;
    // Each simple glyph is 12 bytes, an even size that short loca offsets can point to, and its
    // fill byte makes it differ from the others when compared.
    auto simple = [](char fill) { return std::string(2, '\0') + std::string(10, fill); }; // one contour
    std::string composite;
    put(composite, 0xFFFF, 2); // numberOfContours -1
    composite += std::string(8, '\0');
    // The first component uses word arguments, 4 bytes of zero; the second has byte arguments (2
    // bytes) and a 2.14 scale of 0x4000, that is 1.0. The composite is 26 bytes, also even.
    put(composite, 0x0020 | 0x0001, 2); // more components, word arguments
    put(composite, 1, 2);
    put(composite, 0, 4);
    put(composite, 0x0008, 2); // a scale, last component
    put(composite, 1, 2);
    put(composite, 0, 2);
    put(composite, 0x4000, 2);
    const std::string glyphs[] = {simple('a'), simple('b'), composite, simple('d')};
    std::string glyf, loca;
    for (const std::string &g : glyphs) {
        // Short loca entries hold half the byte offset, giving 0, 6, 12, 25, and the entry after
        // the loop, 31, ends the last glyph: five entries for four glyphs.
        put(loca, static_cast<std::uint32_t>(glyf.size() / 2), 2);
        glyf += g;
    }
    put(loca, static_cast<std::uint32_t>(glyf.size() / 2), 2);
    t["glyf"] = glyf;
    t["loca"] = loca;
    return t;
}

// Glyph g's bytes in a glyf table with short loca offsets.
std::string glyphBytes(const std::map<std::string, std::string> &t, std::uint32_t g)
{
    // Doubles the entries back to bytes: glyph 2 of smallFont runs from 2 * 12 = 24 to 2 * 25 =
    // 50.
    const std::uint32_t start = 2 * be(t.at("loca"), 2 * g, 2), end = 2 * be(t.at("loca"), 2 * g + 2, 2);
    return t.at("glyf").substr(start, end - start);
}

std::uint32_t fileChecksum(const std::string &file)
{
    std::uint32_t sum = 0;
    // Adds the file as big-endian 32-bit words, wrapping at 2^32; the four zero bytes pad a last
    // partial word.
    for (std::size_t at = 0; at < file.size(); at += 4)
        sum += be(file + std::string(4, '\0'), at, 4);
    return sum;
}

} // namespace

TEST(TrueTypeSubset, KeepsTheGlyphsUsedAndThePartsOfComposites)
{
    const auto tables = smallFont();
    const auto font = TrueTypeFont::read(readerOf(tables));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->metrics().unitsPerEm, 2048);
    EXPECT_EQ(font->metrics().glyphCount, 4);
    EXPECT_EQ(font->advance(2), 2048);
    // These match thousandths of an em: 1024 * 1000 / 2048 = 500 and 1500 * 1000 / 2048 = 732.4,
    // kept as 732.
    EXPECT_EQ(font->scaledAdvance(1), 500); // 1024 of 2048
    EXPECT_EQ(font->scaledAdvance(3), 732); // 1500 / 2048 = 0.73242

    const std::string file = font->subset({2});
    // 0xB1B0AFBA is the whole-file sum the OpenType standard requires once head's
    // checkSumAdjustment is set.
    EXPECT_EQ(fileChecksum(file), 0xB1B0AFBAu) << "the head table's checksum adjustment";
    const auto cut = tablesOf(file);
    for (const char *tag : {"glyf", "head", "hhea", "hmtx", "loca", "maxp"})
        EXPECT_TRUE(cut.count(tag)) << tag;
    EXPECT_EQ(glyphBytes(cut, 0), glyphBytes(tables, 0)) << "glyph 0, the missing-character box";
    EXPECT_EQ(glyphBytes(cut, 1), glyphBytes(tables, 1)) << "the component of glyph 2";
    EXPECT_EQ(glyphBytes(cut, 2), glyphBytes(tables, 2));
    const auto again = TrueTypeFont::read(readerOf(cut));
    ASSERT_TRUE(again) << "the cut font reads as a font";
    EXPECT_EQ(again->metrics().glyphCount, 3) << "glyph 3, after the last one used, is left out";
    for (std::uint32_t glyph : {0u, 1u, 2u})
        EXPECT_EQ(again->advance(glyph), font->advance(glyph)) << "widths keep their glyph numbers";

    // Only glyph 3 is asked for, yet slots 1 and 2 stay as empty entries so glyph 3 keeps its
    // number.
    const auto lastUsed = tablesOf(font->subset({3}));
    EXPECT_EQ(glyphBytes(lastUsed, 1), "") << "not used, before the last one kept";
    EXPECT_EQ(glyphBytes(lastUsed, 2), "");
    EXPECT_EQ(glyphBytes(lastUsed, 3), glyphBytes(tables, 3));
}

TEST(TrueTypeSubset, RefusesFontsItCannotCut)
{
    const struct {
        const char *name;
        const char *table;
        std::size_t keep; // bytes of the table kept; 0 removes it
    } cases[] = {
        {"outlines in CFF: no glyf table", "glyf", 0},
        {"no loca table", "loca", 0},
        {"head cut short", "head", 20},
        {"loca shorter than the glyph count", "loca", 6},
        {"no horizontal metrics", "hmtx", 0},
    };
    for (const auto &c : cases) {
        auto tables = smallFont();
        // A `keep` of zero erases the table; any other value cuts it to that many bytes. Six bytes
        // of loca are three entries where four glyphs need five.
        if (c.keep == 0)
            tables.erase(c.table);
        else
            tables[c.table].resize(c.keep);
        EXPECT_FALSE(TrueTypeFont::read(readerOf(tables))) << c.name;
    }
}

TEST(TrueTypeSubset, AnInstalledJapaneseFontShrinksToTheGlyphsUsed)
{
    // Where fontconfig has the font the print substitutions use.
    std::string path;
    // fc-match prints the family, a newline, then the file. It names some substitute when the font
    // is absent, so the family is checked for IPAGothic before the path is used.
    if (FILE *pipe = popen("fc-match -f '%{family}\\n%{file}' IPAGothic 2>/dev/null", "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            path.append(buffer, n);
        pclose(pipe);
    }
    const std::size_t newline = path.find('\n');
    const bool found =
        newline != std::string::npos && path.substr(0, newline).find("IPAGothic") != std::string::npos;
    path = found ? path.substr(newline + 1) : std::string();
    std::ifstream in(path, std::ios::binary);
    if (!found || !in)
        GTEST_SKIP() << "IPAGothic is not installed";
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto tables = tablesOf(bytes.str());
    const auto font = TrueTypeFont::read(readerOf(tables));
    ASSERT_TRUE(font);
    EXPECT_GT(font->metrics().glyphCount, 10000);
    const std::string file = font->subset({100, 200, 3000});
    EXPECT_EQ(fileChecksum(file), 0xB1B0AFBAu);
    // Three glyphs out of more than 10000 must give a file under a twentieth of the original.
    EXPECT_LT(file.size(), bytes.str().size() / 20);
    const auto cut = tablesOf(file);
    const auto again = TrueTypeFont::read(readerOf(cut));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->advance(3000), font->advance(3000));
}
