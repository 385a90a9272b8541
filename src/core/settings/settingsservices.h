// What the settings dialogs need of the machine: the installed fonts and their measures,
// the current printer's papers and the system colour dialog. The program answers with
// Qt, the tests and the batch tool with fixed tables.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vz {

class FontCatalog {
public:
    virtual ~FontCatalog() = default;
    // Every installed font with Japanese characters, by the names the user sees (the stored
    // names of substituted fonts when their substitute is installed), vertical-writing ones
    // included: the dialogs leave those out themselves.
    virtual std::vector<std::string> japaneseFamilies() const = 0;
    // The width in pixels of text in the font (the resolved family) at a point size, and
    // the pixel height of a line of it, at the screen's pixels per inch.
    virtual int textWidth(const std::string &family, int points, const std::string &text) const = 0;
    virtual int pixelHeight(const std::string &family, int points, int style) const = 0;
};

struct PrinterPaper {
    std::string name;
    int code = 9; // the printer's paper code (9 is A4)
};

class PaperCatalog {
public:
    virtual ~PaperCatalog() = default;
    // The paper names of the current printer, in the printer's order.
    virtual std::vector<PrinterPaper> papers() const = 0;
};

class ColourChooser {
public:
    virtual ~ColourChooser() = default;
    // The system colour dialog opened with a colour (0x00BBGGRR) and the 16 custom colours;
    // on acceptance the chosen colour, with the custom colours as the dialog left them.
    // nullopt when cancelled; `failed` when the dialog could not be shown.
    virtual std::optional<int> choose(int colour, std::array<int, 16> &customColours, bool &failed) = 0;
};

struct SettingsServices {
    const FontCatalog *fonts = nullptr;
    const PaperCatalog *papers = nullptr;
    ColourChooser *colours = nullptr;
};

// The font list of the font boxes: sorted, without vertical-writing fonts (an "@" in the name).
std::vector<std::string> fontBoxItems(const FontCatalog &fonts);

// The fixed-pitch test of a print font at a size: "1234567890", ",,,,,,,,,,", "abcdefghij"
// equally wide, and ten spaces as wide as the digits (fixed) or exactly half as wide
// (a half-width-space font).
struct PitchTest {
    bool fixedPitch = false;
    bool halfWidthSpaces = false;
};
PitchTest pitchOf(const FontCatalog &fonts, const std::string &family, int points);

// Fixed answers for the batch tool and the tests.
class FixedFontCatalog : public FontCatalog {
public:
    struct Face {
        std::string family;
        bool fixedPitch = true;       // every character one width
        bool halfWidthSpaces = false; // spaces half the width of the others
    };
    std::vector<Face> faces = {{"ＭＳ ゴシック", true, false},
                               {"ＭＳ Ｐゴシック", false, false},
                               {"ＭＳ 明朝", true, false},
                               {"ＭＳ Ｐ明朝", false, false},
                               {"@ＭＳ ゴシック", true, false}};
    int pixelsPerInch = 96;

    std::vector<std::string> japaneseFamilies() const override;
    int textWidth(const std::string &family, int points, const std::string &text) const override;
    int pixelHeight(const std::string &family, int points, int style) const override;
};

class FixedPaperCatalog : public PaperCatalog {
public:
    std::vector<PrinterPaper> list = {
        {"A4", 9}, {"B5 (JIS)", 13}, {"A4 ﾋｻｺﾞ GB773", 256}, {"ﾋｻｺﾞ GB607", 257}};
    std::vector<PrinterPaper> papers() const override { return list; }
};

} // namespace vz
