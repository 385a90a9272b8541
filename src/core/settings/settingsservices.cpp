/*
 * Filters and tests the fonts the settings dialogs offer through any FontCatalog, and gives the
 * fixed catalog its measuring rules. FixedFontCatalog's widths are shaped so that pitchOf tells
 * its fixed faces from its proportional ones.
 */
#include "settings/settingsservices.h"

#include <algorithm>
#include <cmath>

namespace vz {

std::vector<std::string> fontBoxItems(const FontCatalog &fonts)
{
    std::vector<std::string> items;
    for (const std::string &f : fonts.japaneseFamilies())
        if (f.find('@') == std::string::npos && f.find("＠") == std::string::npos)
            items.push_back(f);
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

PitchTest pitchOf(const FontCatalog &fonts, const std::string &family, int points)
{
    const int digits = fonts.textWidth(family, points, "1234567890");
    const int commas = fonts.textWidth(family, points, ",,,,,,,,,,");
    const int letters = fonts.textWidth(family, points, "abcdefghij");
    const int spaces = fonts.textWidth(family, points, "          ");
    PitchTest t;
    // Digits, commas and letters must be equally wide. The spaces then decide between fixed,
    // half-width spaces, or neither, in which case both flags stay false.
    if (digits == commas && commas == letters) {
        if (spaces == digits)
            t.fixedPitch = true;
        else if (spaces * 2 == digits) {
            t.fixedPitch = true;
            t.halfWidthSpaces = true;
        }
    }
    return t;
}

std::vector<std::string> FixedFontCatalog::japaneseFamilies() const
{
    std::vector<std::string> names;
    for (const Face &f : faces)
        names.push_back(f.family);
    return names;
}

int FixedFontCatalog::textWidth(const std::string &family, int points, const std::string &text) const
{
    // Half of the em for every character of a fixed face; proportional faces are narrow for
    // commas and spaces.
    const int em = static_cast<int>(std::lround(points * pixelsPerInch / 72.0));
    const Face *face = nullptr;
    for (const Face &f : faces)
        if (f.family == family)
            face = &f;
    int width = 0;
    for (char c : text) {
        int w = em / 2;
        if (!face || !face->fixedPitch)
            w = c == ',' || c == ' ' ? em / 4 : c >= 'a' && c <= 'z' ? em / 2 - 1 : em / 2;
        else if (c == ' ' && face->halfWidthSpaces)
            w = em / 4;
        width += w;
    }
    return width;
}

int FixedFontCatalog::pixelHeight(const std::string &, int points, int) const
{
    // A line is 4/3 of the em, as the usual Japanese faces.
    return static_cast<int>(std::lround(points * pixelsPerInch / 72.0 * 4 / 3));
}

} // namespace vz
