// The glyphs a font's substitutions can act on in horizontal text: a text without them may
// be measured as the sum of its characters, so a glyph left out would move a column's width.
// The tables are built by hand, each kind of lookup once.
#include "report/substitutionglyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using vz::report::substitutionGlyphs;

namespace {

std::string u16(std::uint32_t v)
{
    return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}
std::string u32(std::uint32_t v)
{
    return u16(v >> 16) + u16(v & 0xFFFF);
}

// `head` followed by the children, each one's offset from the start of `head` written as a
// 16-bit number at the position given with it.
std::string withChildren(std::string head, const std::vector<std::pair<std::size_t, std::string>> &children)
{
    std::string tail;
    for (const auto &[at, child] : children) {
        const std::string offset = u16(static_cast<std::uint32_t>(head.size() + tail.size()));
        head.replace(at, 2, offset);
        tail += child;
    }
    return head + tail;
}

std::string coverage1(const std::vector<std::uint32_t> &glyphs)
{
    std::string c = u16(1) + u16(static_cast<std::uint32_t>(glyphs.size()));
    for (std::uint32_t g : glyphs)
        c += u16(g);
    return c;
}
std::string coverage2(std::uint32_t first, std::uint32_t last)
{
    return u16(2) + u16(1) + u16(first) + u16(last) + u16(0);
}

std::string singleSubstitution(const std::string &coverage)
{
    return withChildren(u16(1) + u16(0) + u16(5), {{2, coverage}});
}
// One ligature from `first` followed by `rest`.
std::string ligatureSubstitution(std::uint32_t first, const std::vector<std::uint32_t> &rest)
{
    std::string ligature = u16(999) + u16(static_cast<std::uint32_t>(rest.size() + 1));
    for (std::uint32_t g : rest)
        ligature += u16(g);
    const std::string set = withChildren(u16(1) + u16(0), {{2, ligature}});
    return withChildren(u16(1) + u16(0) + u16(1) + u16(0), {{2, coverage1({first})}, {6, set}});
}
// Chaining context, format 3: one backtrack glyph, one input glyph, no lookahead.
std::string chainingContext(std::uint32_t backtrack, std::uint32_t input)
{
    return withChildren(u16(3) + u16(1) + u16(0) + u16(1) + u16(0) + u16(0) + u16(0),
                        {{4, coverage1({backtrack})}, {8, coverage1({input})}});
}
std::string extension(std::uint32_t type, const std::string &subtable)
{
    return u16(1) + u16(type) + u32(8) + subtable;
}

std::string lookup(std::uint32_t type, const std::string &subtable)
{
    return withChildren(u16(type) + u16(0) + u16(1) + u16(0), {{6, subtable}});
}

struct Feature {
    std::string tag;
    std::vector<std::uint32_t> lookups;
};

std::string gsub(const std::vector<Feature> &features, const std::vector<std::string> &lookups,
                 std::uint32_t minorVersion = 0, std::uint32_t variations = 0)
{
    std::string featureHead = u16(static_cast<std::uint32_t>(features.size()));
    std::vector<std::pair<std::size_t, std::string>> featureTables;
    for (const Feature &f : features) {
        featureTables.emplace_back(featureHead.size() + 4, std::string());
        featureHead += f.tag + u16(0);
        std::string table = u16(0) + u16(static_cast<std::uint32_t>(f.lookups.size()));
        for (std::uint32_t l : f.lookups)
            table += u16(l);
        featureTables.back().second = table;
    }
    std::string lookupHead = u16(static_cast<std::uint32_t>(lookups.size()));
    std::vector<std::pair<std::size_t, std::string>> lookupTables;
    for (const std::string &l : lookups) {
        lookupTables.emplace_back(lookupHead.size(), l);
        lookupHead += u16(0);
    }
    std::string header = u16(1) + u16(minorVersion) + u16(0) + u16(0) + u16(0);
    if (minorVersion >= 1)
        header += u32(variations);
    return withChildren(header, {{4, u16(0)},
                                 {6, withChildren(featureHead, featureTables)},
                                 {8, withChildren(lookupHead, lookupTables)}});
}

std::set<std::uint32_t> marked(const std::vector<bool> &glyphs)
{
    std::set<std::uint32_t> out;
    for (std::uint32_t g = 0; g < glyphs.size(); ++g)
        if (glyphs[g])
            out.insert(g);
    return out;
}

// ccmp: a ligature of 10 and 11; vert: 20-22 replaced; liga: a single substitution of 30
// behind an extension; calt: 41 after 40; smcp: one-glyph ligature of 50.
std::vector<std::string> everyKindOfLookup()
{
    return {lookup(4, ligatureSubstitution(10, {11})), lookup(1, singleSubstitution(coverage2(20, 22))),
            lookup(7, extension(1, singleSubstitution(coverage1({30})))), lookup(6, chainingContext(40, 41)),
            lookup(4, ligatureSubstitution(50, {}))};
}

} // namespace

TEST(SubstitutionGlyphs, EachKindOfLookupMarksTheGlyphsItCanActOn)
{
    const std::vector<Feature> features = {
        {"ccmp", {0}}, {"vert", {1}}, {"liga", {2}}, {"calt", {3}}, {"smcp", {4}}};
    const auto glyphs = substitutionGlyphs(gsub(features, everyKindOfLookup()), 100);
    ASSERT_TRUE(glyphs);
    ASSERT_EQ(glyphs->size(), 100u);
    // A ligature needs its later glyphs (11), not only its first; a context starts at its
    // input (41), not at the glyph looked back at (40); vertical forms never count.
    EXPECT_EQ(marked(*glyphs), (std::set<std::uint32_t>{11, 30, 41, 50}));
}

TEST(SubstitutionGlyphs, VerticalLookupsCountWhenAHorizontalFeatureOrAVariationUsesThem)
{
    const auto shared = substitutionGlyphs(gsub({{"vert", {1}}, {"locl", {1}}}, everyKindOfLookup()), 100);
    ASSERT_TRUE(shared);
    EXPECT_EQ(marked(*shared), (std::set<std::uint32_t>{20, 21, 22}));
    const auto varied = substitutionGlyphs(gsub({{"vert", {1}}}, everyKindOfLookup(), 1, 0x1234), 100);
    ASSERT_TRUE(varied);
    EXPECT_EQ(marked(*varied), (std::set<std::uint32_t>{11, 20, 21, 22, 30, 41, 50}));
    const auto plain = substitutionGlyphs(gsub({{"vert", {1}}}, everyKindOfLookup(), 1, 0), 100);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(marked(*plain).empty());
}

TEST(SubstitutionGlyphs, NoTableMarksNothingAndABrokenTableIsRefused)
{
    const auto none = substitutionGlyphs("", 10);
    ASSERT_TRUE(none);
    EXPECT_TRUE(marked(*none).empty());

    const std::string good =
        gsub({{"ccmp", {0}}, {"liga", {2}}, {"calt", {3}}, {"smcp", {4}}}, everyKindOfLookup());
    ASSERT_TRUE(substitutionGlyphs(good, 100));
    const struct {
        const char *what;
        std::string table;
    } broken[] = {
        {"cut short", good.substr(0, good.size() - 3)},
        {"version 2", u16(2) + good.substr(2)},
        {"a lookup index past the list", gsub({{"liga", {7}}}, everyKindOfLookup())},
        {"an unknown lookup type", gsub({{"liga", {0}}}, {lookup(9, singleSubstitution(coverage1({3})))})},
        {"an extension of an extension",
         gsub({{"liga", {0}}}, {lookup(7, extension(7, extension(1, singleSubstitution(coverage1({3})))))})},
        {"a coverage of format 3", gsub({{"liga", {0}}}, {lookup(1, singleSubstitution(u16(3) + u16(0)))})},
    };
    for (const auto &b : broken)
        EXPECT_FALSE(substitutionGlyphs(b.table, 100)) << b.what;
}
