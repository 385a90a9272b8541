/*
 * Computes the palette's cell colours, turns clicks into cells and keeps the chosen colour in step
 * with its R, G, B and RRGGBB boxes. Row 0 comes from a fixed table; each gradient row runs from
 * light to pure over columns 0 to 8 and from pure to dark over columns 9 to 17. Tables are written
 * as RRGGBB and pass through rgbToColour on the way out, so every comparison with m_colour happens
 * in the 0x00BBGGRR form. setColour and showChannels keep channels equal to m_colour, while
 * typeChannel changes m_colour only once all three boxes hold numbers.
 */
#include "settings/colourpalette.h"

#include <cstdio>

namespace vz {

namespace {

// Row 0, left to right (RRGGBB).
constexpr int kBasic[18] = {0x000000, 0xFFFFFF, 0xFF0000, 0xFF8000, 0xFFFF00, 0x008000,
                            0x00FFFF, 0x0000FF, 0xFF00FF, 0x800000, 0x808000, 0x000080,
                            0x008080, 0x808080, 0xC0C0C0, 0x00FF00, 0x800080, 0xFFFFFF};

// Rows 1..14: light, pure, dark (RRGGBB).
constexpr int kGradients[14][3] = {
    {0xfffbfc, 0xff0000, 0x33000d}, {0xfffbf7, 0xff8000, 0x2d1600}, {0xfffff9, 0xfff000, 0x262600},
    {0xf7fff7, 0x00ff00, 0x003100}, {0xe4fce6, 0x21e42b, 0x052907}, {0xeefdf8, 0x24e1a4, 0x05251b},
    {0xfbffff, 0x00ffff, 0x002d2d}, {0xf0f8ff, 0x0287ff, 0x021520}, {0xe3e4fd, 0x363aed, 0x040535},
    {0xf7e7fe, 0xb428f7, 0x20022f}, {0xfde8fd, 0xec1ee7, 0x210320}, {0xfffbfd, 0xff0080, 0x260013},
    {0xfae7ea, 0xd94a60, 0x2e0a0f}, {0xffffff, 0x808080, 0x000000},
};

// Works per 8-bit channel: with s = 0x000000, e = 0x090909 and k = 0, each channel becomes 0 + 9 *
// 1 / 9 = 1, giving 0x010101.
int step(int s, int e, int k)
{
    // Each channel moves from S toward E in nine cells; the last cell is E.
    int out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = (s >> shift) & 0xFF, b = (e >> shift) & 0xFF;
        // A result always lies between a and b, so it stays within 0 to 255 and the OR never
        // spills into the neighbouring channel.
        out |= (a + (b - a) * (k + 1) / 9) << shift;
    }
    return out;
}

// Returns -1 on any character that is not a hex digit and 0 for an empty string; both callers
// check for exactly six characters first, so the value fits in 24 bits.
int hexValue(const std::string &t)
{
    int v = 0;
    for (char c : t) {
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= c - '0';
        else if (c >= 'a' && c <= 'f')
            v |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v |= c - 'A' + 10;
        else
            return -1;
    }
    return v;
}

} // namespace

ColourPaletteModel::ColourPaletteModel(int colour, int pixelsPerInch) : m_colour(colour), m_ppi(pixelsPerInch)
{
    showChannels();
}

int ColourPaletteModel::cellColour(int row, int column)
{
    // A cell outside the 15 by 18 grid reads as black.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return 0;
    if (row == 0)
        return rgbToColour(kBasic[column]);
    const int *g = kGradients[row - 1];
    // Column 8 is exactly the pure colour and column 17 exactly the dark one, because step reaches
    // its end value at k = 8.
    const int rgb = column < 9 ? step(g[0], g[1], column) : step(g[1], g[2], column - 9);
    return rgbToColour(rgb);
}

std::vector<ColourPaletteModel::Cell> ColourPaletteModel::outlinedCells() const
{
    std::vector<Cell> cells;
    // Scans all 270 cells; several cells can hold the same colour, so more than one cell, or none
    // when the colour is not on the palette, can be outlined.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (cellColour(r, c) == m_colour)
                cells.push_back({r, c});
    return cells;
}

int ColourPaletteModel::outlineColour(int row, int column)
{
    const int c = cellColour(row, column);
    // White, and the table's cyan and red after conversion, get a black frame; every other cell
    // gets a white one. White is the same value in both byte orders.
    return c == 0xFFFFFF || c == rgbToColour(0x00FFFF) || c == rgbToColour(0xFF0000) ? 0x000000 : 0xFFFFFF;
}

bool ColourPaletteModel::click(int x, int y)
{
    // Cell size scales from 20 by 15 pixels at 96 pixels per inch; a pixel density small enough to
    // round either size to 0 makes every click return false.
    if (x < 0 || y < 0 || cellWidth() <= 0 || rowHeight() <= 0)
        return false;
    const int column = x / cellWidth(), row = y / rowHeight();
    if (row >= kRows || column >= kColumns)
        return false;
    setColour(cellColour(row, column));
    return true;
}

void ColourPaletteModel::setColour(int colour)
{
    // Anything above the low 24 bits is dropped before the boxes are refreshed.
    m_colour = colour & 0xFFFFFF;
    showChannels();
}

void ColourPaletteModel::showChannels()
{
    // R is the low byte and B the high byte of the BBGGRR value, so 0x0000FF shows as 255, 0, 0.
    channels = {std::to_string(m_colour & 0xFF), std::to_string((m_colour >> 8) & 0xFF),
                std::to_string((m_colour >> 16) & 0xFF)};
}

std::string ColourPaletteModel::hexText() const
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", colourToRgb(m_colour));
    return buf;
}

void ColourPaletteModel::typeChannel(int i, const std::string &text)
{
    if (i < 0 || i > 2)
        return;
    std::string t = text;
    // Text of at most nine digits is checked before stoi so the conversion cannot overflow; a
    // value of 256 or more, such as "300" or "0300", is replaced by "255", and any other text is
    // stored as typed.
    const bool digits = !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoi(t) >= 256)
        t = "255";
    channels[static_cast<std::size_t>(i)] = t;
    int v[3];
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string &c = channels[k];
        // If any box is empty, longer than three characters or not all digits, the colour keeps
        // its last value while the box keeps the typed text.
        if (c.empty() || c.size() > 3 || c.find_first_not_of("0123456789") != std::string::npos)
            return;
        v[k] = std::stoi(c);
    }
    // Assembles BBGGRR with R in the low byte: R 255, G 0, B 0 gives 255.
    m_colour = v[0] + v[1] * 256 + v[2] * 65536;
}

bool ColourPaletteModel::enterHex(const std::string &text)
{
    // Only exactly six characters are parsed; the text is RRGGBB and is converted before it is
    // taken.
    if (text.size() != 6)
        return false;
    const int rgb = hexValue(text);
    if (rgb < 0)
        return false;
    setColour(rgbToColour(rgb));
    return true;
}

std::array<int, 16> customColoursOf(const std::array<std::string, 16> &lines)
{
    std::array<int, 16> out{};
    for (std::size_t i = 0; i < 16; ++i) {
        const std::string &l = lines[i];
        const std::size_t eq = l.find('=');
        // An entry without "=" or without exactly six characters after it reads as -1 and becomes
        // white; the key before "=" is not looked at, so the index alone decides the slot.
        const int v = eq == std::string::npos || l.size() - eq - 1 != 6 ? -1 : hexValue(l.substr(eq + 1));
        // The digits are BBGGRR: the colour value as written.
        out[i] = v < 0 ? 0xFFFFFF : v;
    }
    return out;
}

std::array<std::string, 16> customColourLines(const std::array<int, 16> &colours)
{
    std::array<std::string, 16> out;
    for (std::size_t i = 0; i < 16; ++i) {
        char buf[16];
        // The letter comes from the index, so entries 0 to 15 become ColorA to ColorP, matching
        // the lines of defaultUserColors.
        std::snprintf(buf, sizeof buf, "%06X", colours[i] & 0xFFFFFF);
        out[i] = std::string("Color") + static_cast<char>('A' + i) + "=" + buf;
    }
    return out;
}

bool ColourPaletteModel::createColour(ColourChooser &chooser, std::array<std::string, 16> &lines,
                                      Messages &messages)
{
    std::array<int, 16> custom = customColoursOf(lines);
    bool failed = false;
    // The chooser gets the custom colours by reference; the lines are rebuilt from them only when
    // a colour is chosen.
    const std::optional<int> chosen = chooser.choose(m_colour, custom, failed);
    if (failed) {
        messages.information(palette_text::kColourDialogFailed);
        return false;
    }
    // No colour chosen returns false, leaving the lines and the current colour untouched.
    if (!chosen)
        return false;
    lines = customColourLines(custom);
    setColour(*chosen);
    return true;
}

} // namespace vz
