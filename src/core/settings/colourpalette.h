// The colour palette ("カラーパレット") without its window: the cells and their colours,
// the colour being chosen and its R, G, B and RRGGBB boxes, and the system colour dialog
// with the custom colours of the settings. Colours are 0x00BBGGRR.
#pragma once

#include "base/messages.h"
#include "settings/settingsservices.h"

#include <array>
#include <string>
#include <vector>

namespace vz {

namespace palette_text {
inline constexpr const char *kTitle = "カラーパレット";
inline constexpr const char *kColourDialogFailed = "カラーダイアログの表示に失敗しました。";
} // namespace palette_text

inline int rgbToColour(int rrggbb)
{
    return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}
inline int colourToRgb(int bbggrr)
{
    return rgbToColour(bbggrr);
}

class ColourPaletteModel {
public:
    static constexpr int kRows = 15, kColumns = 18;
    ColourPaletteModel(int colour, int pixelsPerInch);

    int cellWidth() const { return 20 * m_ppi / 96; }
    int rowHeight() const { return 15 * m_ppi / 96; }
    // The colour of a cell (row 0 the basic colours, rows 1..14 the gradients).
    static int cellColour(int row, int column);
    // Cells showing the current colour, and the colour of their dotted frame.
    struct Cell {
        int row, column;
    };
    std::vector<Cell> outlinedCells() const;
    static int outlineColour(int row, int column);

    // A click at a pixel of the palette takes the colour of its cell; false outside cells.
    bool click(int x, int y);

    int colour() const { return m_colour; }
    void setColour(int colour);
    std::string decimalText() const { return std::to_string(m_colour); }
    std::string hexText() const; // RRGGBB
    // The R, G, B boxes as shown or typed.
    std::array<std::string, 3> channels;

    // Typing into box i (0 R, 1 G, 2 B): 256 or more becomes "255"; when all three hold
    // numbers the colour follows.
    void typeChannel(int i, const std::string &text);
    // Enter in the RRGGBB box: false (beep, colour kept) unless it holds six hex digits.
    bool enterHex(const std::string &text);

    // "色の作成": the system colour dialog with the custom colours of the settings
    // ("ColorA=FFFFFF" … "ColorP=FFFFFF", BBGGRR digits); accepted, they are written back
    // and its colour is taken. True when a colour was taken.
    bool createColour(ColourChooser &chooser, std::array<std::string, 16> &customColours, Messages &messages);

private:
    void showChannels();
    int m_colour;
    int m_ppi;
};

// The custom colour lines of the settings read as colours (an unreadable entry is white).
std::array<int, 16> customColoursOf(const std::array<std::string, 16> &lines);
std::array<std::string, 16> customColourLines(const std::array<int, 16> &colours);

} // namespace vz
