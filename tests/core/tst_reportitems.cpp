// Report items on a recording canvas: text frame layout (alignment, pitch, figures, line
// heights, clipping), boxes and their corners, and lines with their pen styles.
#include "io/textfile.h"
#include "report/recordingcanvas.h"
#include "report/reportbox.h"
#include "report/reportline.h"
#include "report/reportpage.h"
#include "report/reporttext.h"
#include "report/testsheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace vz::report;

namespace {

// Print settings for draw(): scale goes to printMain, ratio to the RenderContext, canvasPpi to the
// RecordingCanvas, and status selects a mode such as OutlinesOnly. The defaults stand for a 96-ppi
// preview at scale 1. Brace lists fill the fields in order, so {c.scale} sets only the scale, and
// {6.25, 6.25, 600} also sets the ratio and the printer resolution.
struct Drawing {
    // Multiplies item coordinates, margins, pen widths and row heights; 6.25 turns x 10 into 62.5,
    // which the expected calls show as 62.
    Fixed4 scale = 1;
    // Multiplies screen-measured advances in the context; see the 600/144 case for how it keeps a
    // line's length on paper.
    Fixed4 ratio = 1;
    int canvasPpi = 96;
    PrintStatus status = PrintStatus::Normal;
};

// Draws one item at its own bounds; the measurer gives 8 pixels per CP932 byte and lines
// of 16 pixels, the canvas measures 8 pixels per byte.
std::vector<std::string> draw(ReportItem &item, const Drawing &d = {})
{
    // The 16-pixel line height drives every vertical case: a 40-high frame centring one line puts
    // it at (40 - 16) / 2 = 12.
    FixedAdvanceReportMeasurer measurer(8, 16);
    // Always the preview mode here; the printer case builds its own Print context with a different
    // measurer.
    RenderContext context{PrintMode::Preview, d.ratio, &measurer};
    RecordingCanvas canvas(d.canvasPpi, 8);
    // The item's own bounds are the target, so expected coordinates are the item's positions, such
    // as a box at (10, 20).
    item.printMain(context, canvas, item.boundsRect(), d.scale, d.status);
    // Calls come back in drawing order, and the tests compare whole vectors, so any reordering of
    // fill, outline and text fails them.
    return canvas.calls;
}

// A text frame without box part at (0, 0) of 200 x 40.
ReportText &plainText(ReportLayer &layer, const std::string &text)
{
    // The layer owns the new item and hands back a reference, so every caller keeps the layer
    // alive while it uses the text.
    auto &t = layer.add<ReportText>();
    t.setBounds(0, 0, 200, 40);
    t.text = text;
    // Width 0 and transparency leave out the fill and outline that a default frame draws, so only
    // font and text calls are recorded.
    t.lineWidth = 0;
    t.transparent = true;
    return t;
}

// "x,y" of every character drawn.
std::vector<std::string> positions(const std::vector<std::string> &calls)
{
    // From "text 8,0 \"B\" ..." it keeps the characters from index 5 up to the next space, "8,0";
    // font and shape calls are skipped.
    std::vector<std::string> out;
    for (const std::string &c : calls)
        if (c.rfind("text ", 0) == 0)
            out.push_back(c.substr(5, c.find(' ', 5) - 5));
    return out;
}

// Keeps calls whose first word is exactly prefix: the added space stops a longer word that merely
// begins with prefix from matching.
std::vector<std::string> only(const std::vector<std::string> &calls, const std::string &prefix)
{
    std::vector<std::string> out;
    for (const std::string &c : calls)
        if (c.rfind(prefix + " ", 0) == 0)
            out.push_back(c);
    return out;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(ReportText, HorizontalPlacement)
{
    // Each case sets one frame's alignment, margins, charPitch and rightAlignedFigures, then lists
    // the expected "x,y" of each drawn character.
    struct Case {
        const char *name;
        std::string text;
        HorizontalPlacement align;
        int marginLeft, marginRight;
        Fixed4 pitch;
        bool figures;
        Strings xs;
    } cases[] = {
        {"left at the margin", "AB", HorizontalPlacement::Left, 5, 0, 0, false, {"5,12", "13,12"}},
        {"centre ignores margins",
         "ABC",
         HorizontalPlacement::Center,
         30,
         0,
         0,
         false,
         {"88,12", "96,12", "104,12"}},
        {"right before the right margin",
         "123",
         HorizontalPlacement::Right,
         0,
         4,
         0,
         false,
         {"172,12", "180,12", "188,12"}},
        {"balanced over the width",
         "ABCD",
         HorizontalPlacement::Spread,
         0,
         0,
         0,
         false,
         {"0,12", "64,12", "128,12", "192,12"}},
        {"balanced inside margins",
         "ABCD",
         HorizontalPlacement::Spread,
         10,
         10,
         0,
         false,
         // (180 - 32) / 3 is 49.3333 in four places, so the last one lands just short of 182.
         {"10,12", "67,12", "124,12", "181,12"}},
        {"balanced single character at the margin",
         "A",
         HorizontalPlacement::Spread,
         7,
         7,
         0,
         false,
         {"7,12"}},
        {"figures end 4 units before the edge",
         "1,234",
         HorizontalPlacement::Left,
         3,
         0,
         0,
         true,
         {"156,12", "164,12", "172,12", "180,12", "188,12"}},
        {"same figures without it start at the margin",
         "1,234",
         HorizontalPlacement::Left,
         3,
         0,
         0,
         false,
         {"3,12", "11,12", "19,12", "27,12", "35,12"}},
        {"pitch counts twice for two-byte characters",
         "合計",
         HorizontalPlacement::Left,
         0,
         0,
         5,
         false,
         {"0,12", "26,12"}},
        {"pitch once for one-byte characters",
         "12",
         HorizontalPlacement::Left,
         0,
         0,
         5,
         false,
         {"0,12", "13,12"}},
        {"half-width katakana are one byte",
         "ｶﾅ",
         HorizontalPlacement::Left,
         0,
         0,
         5,
         false,
         {"0,12", "13,12"}},
        {"pitch widens a right-aligned line",
         "合1",
         HorizontalPlacement::Right,
         0,
         0,
         2,
         false,
         {"170,12", "190,12"}},
    };
    // Worked numbers with 8-pixel bytes in a 200-wide frame: "ABC" centred starts at (200 - 24) /
    // 2 = 88 despite margin 30; "123" right-aligned starts at 200 - 4 - 24 = 172; "ABCD" spread
    // steps (200 - 8) / 3 = 64; "合1" with pitch 2 takes 16 + 4 + 8 + 2 = 30, so it starts at 170.
    for (const Case &c : cases) {
        ReportLayer layer;
        auto &t = plainText(layer, c.text);
        t.horizontalPlacement = c.align;
        // Middle fixes every y at 12, so the cases differ only in x.
        t.verticalPlacement = VerticalPlacement::Middle;
        t.marginLeft = c.marginLeft;
        t.marginRight = c.marginRight;
        t.charPitch = c.pitch;
        // With figures on, "1,234" (40 pixels) ends at 196 and starts at 156 whatever marginLeft
        // is, as the figures case with margin 3 shows.
        t.rightAlignedFigures = c.figures;
        EXPECT_EQ(positions(draw(t)), c.xs) << c.name;
    }
}

TEST(ReportText, AdvancesFollowTheDeviceRatioOnThePrinter)
{
    ReportLayer layer;
    auto &t = plainText(layer, "合計12");
    // 合 and 計 are two CP932 bytes each, so each advances 16 + 2 × 5 = 26 before scaling; "1"
    // advances 8 + 5 = 13.
    t.charPitch = 5;
    // Scaled by 6.25 this margin is 12.5, which lands at x 12.
    t.marginLeft = 2;
    // Scale 6.25 on a 600-dpi printer: each advance is 6.25 × (pitch + screen width).
    EXPECT_EQ(positions(draw(t, {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600})),
              (Strings{"12,0", "174,0", "337,0", "418,0"}));
    // A 144-ppi screen measures the same glyphs 1.5 times wider; the ratio 600/144 keeps
    // the line as long on paper.
    FixedAdvanceReportMeasurer wide(12, 24);
    // The measurer is 12 pixels per byte here, as on a 144-ppi screen, so 合 measures 24 instead of
    // 16.
    RenderContext context{PrintMode::Print, Fixed4::ratio(600, 144), &wide};
    RecordingCanvas canvas(600);
    // Pitch back to 0 so each advance comes from the measurer and the ratio alone.
    t.charPitch = 0;
    t.printMain(context, canvas, t.boundsRect(), Fixed4::ratio(25, 4), PrintStatus::Normal);
    // 合 advances 24 × 600/144 = 100, the same as 16 × 6.25, and "1" advances 12 × 600/144 = 50, so
    // the last character starts at 212 + 50 = 262.
    EXPECT_EQ(positions(canvas.calls), (Strings{"12,0", "112,0", "212,0", "262,0"}));
}

TEST(ReportText, LinesAndVerticalPlacement)
{
    // yset goes to verticalPlacement, zoom to zoomScale, rows to lineHeights, and scale to the
    // Drawing; xy holds each line's first character position.
    struct Case {
        const char *name;
        std::string text;
        VerticalPlacement yset;
        int marginTop, linePitch, zoom;
        std::vector<int> rows;
        Fixed4 scale;
        Strings xy;
    } cases[] = {
        {"top at the margin, font line height",
         "A\r\nB",
         VerticalPlacement::Top,
         3,
         0,
         100,
         {},
         1,
         {"0,3", "0,19"}},
        {"line pitch adds to the font's line height",
         "A\nB",
         VerticalPlacement::Top,
         0,
         4,
         100,
         {},
         1,
         {"0,0", "0,20"}},
        {"row heights per line",
         "A\rB\rC",
         VerticalPlacement::Top,
         0,
         0,
         100,
         {20, 30},
         1,
         {"0,0", "0,20", "0,50"}},
        {"row heights scale with the print scale",
         "A\r\nB",
         VerticalPlacement::Top,
         0,
         0,
         100,
         {20},
         2,
         {"0,0", "0,40"}},
        {"row heights unscaled at another zoom",
         "A\r\nB",
         VerticalPlacement::Top,
         0,
         0,
         50,
         {20},
         2,
         {"0,0", "0,20"}},
        {"centre", "A", VerticalPlacement::Middle, 3, 0, 100, {}, 1, {"0,12"}},
        {"bottom", "A", VerticalPlacement::Bottom, 0, 0, 100, {}, 1, {"0,24"}},
        {"a trailing line break adds no line",
         "A\r\n",
         VerticalPlacement::Middle,
         0,
         0,
         100,
         {},
         1,
         {"0,12"}},
        {"two trailing line breaks add an empty line",
         "A\r\n\r\n",
         VerticalPlacement::Middle,
         0,
         0,
         100,
         {},
         1,
         {"0,4"}},
        {"centre uses the first row's height for every line",
         "A\r\nB",
         VerticalPlacement::Middle,
         0,
         0,
         100,
         {10, 30},
         1,
         {"0,10", "0,20"}},
    };
    // Worked numbers in the 40-high frame: bottom puts one 16-high line at 24; "A\r\n\r\n" is two
    // lines, 32 high, centred at 4; rows {10, 30} centred count 10 for both lines, 20 in all, so
    // the lines sit at 10 and 20. The "centre" case with marginTop 3 still lands at 12.
    for (const Case &c : cases) {
        ReportLayer layer;
        auto &t = plainText(layer, c.text);
        t.verticalPlacement = c.yset;
        t.marginTop = c.marginTop;
        t.linePitch = c.linePitch;
        t.zoomScale = c.zoom;
        t.lineHeights = c.rows;
        // Only the scale is set; the ratio stays 1 and the canvas stays at 96 ppi. Rows of 20
        // become 40 at scale 2 when zoom is 100, but stay 20 at zoom 50.
        EXPECT_EQ(positions(draw(t, {c.scale})), c.xy) << c.name;
    }
}

TEST(ReportText, SplitsLinesLikeAStringList)
{
    // Lone CR, lone LF and CRLF each end a line; one final break adds no line, a second adds an
    // empty one, and empty text gives no lines. In "x\r\r\ny" the first CR ends "x" and the CRLF
    // ends the empty line.
    const struct {
        std::string text;
        Strings lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\r\nb", {"", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r", {"a"}},
        {"a\r\r", {"a", ""}},
        {"x\r\r\ny", {"x", "", "y"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vz::splitLines(c.text, vz::LoneCr::EndsLine), c.lines) << c.text;
}

TEST(ReportText, FontClipAndStatus)
{
    ReportLayer layer;
    auto &t = plainText(layer, "AB");
    // The expected font call shows only italic, which comes from fontStyle, although the first
    // entry of this Font's own flag list is set; the colour prints as six hex digits.
    t.font = Font{"ＭＳ 明朝", 12, {true, false, false, false}, 0x0000FF};
    t.fontStyle.italic = true;
    // Without overflow, each text call carries a clip of the frame, here 0,0,200,40.
    t.printsOverflowText = false;
    EXPECT_EQ(draw(t), (Strings{"font \"ＭＳ 明朝\" 12 italic 0000FF", "text 0,0 \"A\" clip 0,0,200,40",
                                "text 8,0 \"B\" clip 0,0,200,40"}));
    // A negative pitch of 2 or more widens the clip to the end of a character.
    t.setBounds(0, 0, 10, 20);
    // Pitch -2 makes each advance 8 - 2 = 6. Each clip ends at the frame's right edge 10 or at the
    // start plus 6, whichever is larger: A keeps 10, B gets 6 + 6 = 12, C gets 12 + 6 = 18.
    t.charPitch = -2;
    t.text = "ABC";
    EXPECT_EQ(only(draw(t), "text"),
              (Strings{"text 0,0 \"A\" clip 0,0,10,20", "text 6,0 \"B\" clip 0,0,12,20",
                       "text 12,0 \"C\" clip 0,0,18,20"}));
    // This frame has no fill or outline, so in the outlines-only status it records nothing at all.
    EXPECT_TRUE(draw(t, {1, 1, 96, PrintStatus::OutlinesOnly}).empty());
    t.text.clear();
    // Empty text does not even select a font.
    EXPECT_TRUE(only(draw(t), "font").empty());
}

TEST(ReportText, BoxPartUnderAndOverTheText)
{
    ReportLayer layer;
    // Unlike plainText, this frame keeps its default outline and fill.
    auto &t = layer.add<ReportText>();
    t.setBounds(10, 10, 50, 20);
    t.text = "A";
    // The box part covers 9,9 to 60,30: one pixel up and left of the bounds (10, 10), with right
    // and bottom at 10 + 50 and 10 + 20. The fill comes before the font and text.
    EXPECT_EQ(draw(t), (Strings{"fillRect 9,9,60,30 FFFFFF", "rect 9,9,60,30 pen 1 solid 000000",
                                "font \"ＭＳ ゴシック\" 10 000000", "text 10,10 \"A\""}));
    // Transparent drops the fill, and the outline is then recorded both before and after the text.
    t.transparent = true;
    EXPECT_EQ(draw(t), (Strings{"rect 9,9,60,30 pen 1 solid 000000", "font \"ＭＳ ゴシック\" 10 000000",
                                "text 10,10 \"A\"", "rect 9,9,60,30 pen 1 solid 000000"}));
}

TEST(ReportBox, CornerSetters)
{
    // Corners are clamped to 0..100: 150 is stored as 100 and -3 as 0.
    ReportBox box;
    box.setRoundTopLeft(150);
    EXPECT_EQ(box.roundTopLeft(), 100);
    // fillCornerRadius follows the corners: 100 when only top-left is set, 7 once top-left is 0
    // and bottom-right is 7.
    EXPECT_EQ(box.fillCornerRadius(), 100);
    box.setRoundTopLeft(-3);
    EXPECT_EQ(box.roundTopLeft(), 0);
    box.setRoundBottomRight(7);
    EXPECT_EQ(box.fillCornerRadius(), 7);
    EXPECT_EQ(box.roundTopRight(), 0);
    // In sync, setting one corner copies it to the other three; setting 0 afterwards leaves the
    // others at 12.
    box.roundInSync = true;
    box.setRoundTopLeft(12);
    EXPECT_EQ(box.roundTopRight(), 12);
    EXPECT_EQ(box.roundBottomLeft(), 12);
    EXPECT_EQ(box.roundBottomRight(), 12);
    box.setRoundTopLeft(0);
    EXPECT_EQ(box.roundTopRight(), 12);
}

TEST(ReportBox, ShapesFillsAndOutlines)
{
    struct Case {
        const char *name;
        // Adjusts the freshly placed box before drawing; the empty lambdas keep every default.
        std::function<void(ReportBox &)> set;
        Drawing drawing;
        Strings calls;
    } cases[] = {
        {"square",
         [](ReportBox &) {},
         {},
         {"fillRect 9,19,110,80 FFFFFF", "rect 9,19,110,80 pen 1 solid 000000"}},
        {"outline width 0 draws only the fill",
         [](ReportBox &b) { b.lineWidth = 0; },
         {},
         {"fillRect 9,19,110,80 FFFFFF"}},
        {"on a PDF printer the fill ends a scale higher",
         [](ReportBox &b) {
             b.lineWidth = 0;
             b.pdfLinePrintMode = true;
         },
         {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600},
         {"fillRect 56,119,687,494 FFFFFF"}},
        {"on other printers it does not",
         [](ReportBox &b) { b.lineWidth = 0; },
         {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600},
         {"fillRect 56,119,687,500 FFFFFF"}},
        {"transparent",
         [](ReportBox &b) { b.transparent = true; },
         {},
         {"rect 9,19,110,80 pen 1 solid 000000"}},
        {"outline only",
         [](ReportBox &b) { b.outlineOnly = true; },
         {},
         {"rect 9,19,110,80 pen 1 solid 000000"}},
        {"line-only status",
         [](ReportBox &) {},
         {1, 1, 96, PrintStatus::OutlinesOnly},
         {"rect 9,19,110,80 pen 1 solid 000000"}},
        {"clear pen", [](ReportBox &b) { b.lineStyle = 5; }, {}, {"fillRect 9,19,110,80 FFFFFF"}},
        {"ellipse",
         [](ReportBox &b) { b.shape = BoxShape::Ellipse; },
         {},
         {"fillEllipse 9,19,110,80 FFFFFF", "ellipse 9,19,110,80 pen 1 solid 000000"}},
        {"rounded shape without corners is drawn corner-wise",
         [](ReportBox &b) { b.shape = BoxShape::Rounded; },
         {},
         {"fillRect 10,20,110,80 FFFFFF", "line 10,20 109,20 pen 1 solid 000000",
          "line 109,20 109,79 pen 1 solid 000000", "line 10,79 109,79 pen 1 solid 000000",
          "line 10,20 10,79 pen 1 solid 000000"}},
        {"two rounded corners, the others square",
         [](ReportBox &b) {
             b.setRoundTopLeft(10);
             b.setRoundTopRight(10);
             b.brushColor = 0x00FFFF;
         },
         {},
         {"fillRoundRect 10,20,110,80 r 10,10,0,0 00FFFF", "line 19,20 100,20 pen 1 solid 000000",
          "line 109,29 109,79 pen 1 solid 000000", "line 10,79 109,79 pen 1 solid 000000",
          "line 10,29 10,79 pen 1 solid 000000", "arc 10,20,28,38 90 90 pen 1 solid 000000",
          "arc 91,20,109,38 0 90 pen 1 solid 000000"}},
        {"rounded corners on the printer",
         [](ReportBox &b) {
             b.setRoundBottomRight(4);
             b.lineWidth = 2;
         },
         {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600},
         {"fillRoundRect 62,125,687,500 r 0,0,0,25 FFFFFF", "line 62,125 686,125 pen 12 solid 000000",
          "line 686,125 686,481 pen 12 solid 000000", "line 62,499 668,499 pen 12 solid 000000",
          "line 62,125 62,499 pen 12 solid 000000", "arc 650,463,686,499 270 90 pen 12 solid 000000"}},
        {"all corners with roundInSync go to the frame",
         [](ReportBox &b) {
             b.roundInSync = true;
             b.setRoundTopLeft(5);
         },
         {},
         {"fillRoundRect 9,19,110,80 r 5,5,5,5 FFFFFF",
          "roundRect 9,19,110,80 r 5,5,5,5 pen 1 solid 000000"}},
        {"transparent rounded box goes to the frame",
         [](ReportBox &b) {
             b.transparent = true;
             b.setRoundTopLeft(6);
         },
         {},
         {"roundRect 9,19,110,80 r 6,0,0,0 pen 1 solid 000000"}},
        {"dashed outline one pixel wide is the platform's",
         [](ReportBox &b) { b.lineStyle = 1; },
         {},
         {"fillRect 9,19,110,80 FFFFFF", "rect 9,19,110,80 pen 1 dash 000000"}},
        {"own bounds with OutMrgin",
         [](ReportBox &b) {
             b.outerMargin = true;
             b.lineWidth = 0;
         },
         {},
         {"fillRect 9,19,110,80 FFFFFF"}},
    };
    for (const Case &c : cases) {
        ReportLayer layer;
        auto &box = layer.add<ReportBox>();
        // The square frame is drawn at 9,19,110,80: one pixel outside on the top and left, with
        // right and bottom at 110 and 80. At scale 6.25 these become 56, 119, 687 and 500 (56.25,
        // 118.75, 687.5 and 500).
        box.setBounds(10, 20, 100, 60);
        // In the corner cases the fill uses the bounds 10,20,110,80 and the edges end on the last
        // pixel inside, 109 and 79. A radius-10 corner shortens its edges by 9, and it adds an arc
        // box 18 wide, such as 10,20,28,38. The PDF case ends the fill at 494 instead of 500. The
        // printer corner case's pen 12 is 2 × 6.25 = 12.5, and its radius 25 is 4 × 6.25.
        c.set(box);
        EXPECT_EQ(draw(box, c.drawing), c.calls) << c.name;
    }
}

TEST(ReportBox, DashedFrameHasTheDashesOfALineOnEveryDevice)
{
    // A frame's dashes are a line's on every canvas, so a dashed frame keeps its look on
    // paper instead of shrinking by the print scale.
    for (const Drawing &d : {Drawing{}, Drawing{Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600}}) {
        ReportLayer layer;
        auto &box = layer.add<ReportBox>();
        box.setBounds(0, 0, 200, 60);
        box.transparent = true;
        box.lineStyle = 1;
        box.lineWidth = 2;
        auto &line = layer.add<ReportLine>();
        line.setBounds(0, 0, 200, 1);
        line.setLine({0, 0}, {200, 0});
        line.lineStyle = 1;
        line.lineWidth = 2;
        // Both start at (0, 0): compare where their second dash begins.
        const Strings boxCalls = draw(box, d), lineCalls = draw(line, d);
        // Both draws need at least two calls so that index 1 exists.
        ASSERT_GE(boxCalls.size(), 2u);
        ASSERT_GE(lineCalls.size(), 2u);
        // Takes the first point of a "line x,y ..." call: the text after the five characters of
        // "line " up to the next space.
        const auto start = [](const std::string &call) { return call.substr(5, call.find(' ', 5) - 5); };
        // Both draws start at (0, 0), so an equal second start means an equal first dash plus gap.
        EXPECT_EQ(start(boxCalls[1]), start(lineCalls[1])) << d.canvasPpi;
    }
}

TEST(ReportLine, WidthsStylesAndPatterns)
{
    struct Case {
        const char *name;
        // Style 0 is solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot and 5 the clear pen; width
        // -1 is the hairline.
        int width, style;
        std::vector<Point> points;
        Drawing drawing;
        Strings calls;
    } cases[] = {
        {"solid", 1, 0, {{0, 0}, {100, 0}}, {}, {"line 10,20 110,20 pen 1 solid 000000"}},
        {"scaled and offset",
         1,
         0,
         {{0, 2}, {100, 2}},
         {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600},
         {"line 62,137 687,137 pen 6 solid 000000"}},
        {"width 0 draws nothing", 0, 0, {{0, 0}, {100, 0}}, {}, {}},
        {"clear pen draws nothing", 1, 5, {{0, 0}, {100, 0}}, {}, {}},
        {"line-only status draws nothing",
         1,
         0,
         {{0, 0}, {100, 0}},
         {1, 1, 96, PrintStatus::OutlinesOnly},
         {}},
        {"hairline at scale 1", -1, 0, {{0, 0}, {10, 0}}, {}, {"line 10,20 20,20 pen 1 solid 000000"}},
        {"hairline on the printer",
         -1,
         0,
         {{0, 0}, {10, 0}},
         {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600},
         {"line 62,125 124,125 pen 3 solid 000000"}},
        // 96 ppi: k = 96/72; dash (1 + 23)k = 32, gap (2 + 6)k = 11.
        {"dash",
         1,
         1,
         {{0, 0}, {100, 0}},
         {},
         {"line 10,20 42,20 pen 1 solid 000000", "line 53,20 85,20 pen 1 solid 000000",
          "line 96,20 110,20 pen 1 solid 000000"}},
        // The pattern carries over from one segment to the next.
        {"dash across a corner",
         1,
         1,
         {{0, 0}, {20, 0}, {20, 40}},
         {},
         {"line 10,20 30,20 pen 1 solid 000000", "line 30,20 30,32 pen 1 solid 000000",
          "line 30,43 30,60 pen 1 solid 000000"}},
        // On the printer the preview's pattern is scaled by 600/96: the 6-pixel line is 1
        // pixel wide at 96 ppi, so dash 24 × 600/72 = 200 and gap 8 × 600/72 = 67.
        {"dash on the printer",
         1,
         1,
         {{0, 0}, {100, 0}},
         {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600},
         {"line 62,125 262,125 pen 6 solid 000000", "line 329,125 529,125 pen 6 solid 000000",
          "line 596,125 687,125 pen 6 solid 000000"}},
        // Width 3 (18 printer pixels): dot (3 + 3) × 600/72 = 50, gap (6 + 2) × 600/72 = 67.
        {"thick dots on the printer",
         3,
         2,
         {{0, 0}, {40, 0}},
         {Fixed4::ratio(25, 4), Fixed4::ratio(25, 4), 600},
         {"line 62,125 112,125 pen 18 solid 000000", "line 179,125 229,125 pen 18 solid 000000",
          "line 296,125 312,125 pen 18 solid 000000"}},
        // dash-dot: 16 drawn, 11 skipped, 5 drawn, 11 skipped.
        {"dash-dot",
         1,
         3,
         {{0, 0}, {100, 0}},
         {},
         {"line 10,20 26,20 pen 1 solid 000000", "line 37,20 42,20 pen 1 solid 000000",
          "line 53,20 69,20 pen 1 solid 000000", "line 80,20 85,20 pen 1 solid 000000",
          "line 96,20 110,20 pen 1 solid 000000"}},
        {"dash-dot-dot",
         1,
         4,
         {{0, 0}, {60, 0}},
         {},
         {"line 10,20 26,20 pen 1 solid 000000", "line 31,20 36,20 pen 1 solid 000000",
          "line 41,20 46,20 pen 1 solid 000000", "line 51,20 67,20 pen 1 solid 000000"}},
    };
    for (const Case &c : cases) {
        ReportLayer layer;
        auto &line = layer.add<ReportLine>();
        // Points are offsets from the bounds' corner, so (0, 0) to (100, 0) draws 10,20 to 110,20.
        // At scale 6.25, (0, 2) maps to 62.5 and 137.5, shown as 62 and 137, and the pen becomes
        // 6.
        line.setBounds(10, 20, 100, 10);
        line.lineWidth = c.width;
        line.lineStyle = c.style;
        // Across a corner the 32-pixel dash spends 20 pixels on the first segment and its last 12
        // on the second, from 20 to 32. The 11-pixel gap follows, so drawing resumes at 43. In
        // dash-dot-dot the 16-pixel dash is followed by 5-pixel gaps and dots.
        line.setPoints(c.points);
        // The thick dots step 50 drawn and 67 skipped from 62: 112, 179, 229 and 296, and the last
        // dot is cut at 312, where 40 ends after scaling.
        EXPECT_EQ(draw(line, c.drawing), c.calls) << c.name;
    }
}

TEST(ReportTestSheet, EveryPageHasItsNumberAndEveryBoxKind)
{
    FixedAdvanceReportMeasurer measurer;
    ReportPage page(measurer, 96);
    auto &layer = page.add<ReportLayer>();
    // The layer fills the page, so each built page is previewed through it at 96 ppi.
    layer.setAlignment(ReportAlign::Fill);
    for (int p = 1; p <= kTestSheetPages; ++p) {
        buildTestSheetPage(layer, p);
        RecordingCanvas canvas;
        page.previewPage(canvas);
        std::string text;
        for (const std::string &c : canvas.callsStartingWith("text"))
            text += c.substr(c.find('"') + 1, c.rfind('"') - c.find('"') - 1);
        EXPECT_NE(text.find("- " + std::to_string(p) + " / 2 -"), std::string::npos) << p;
        if (p == 1) {
            // Only the first page must use each of these drawing kinds.
            for (const char *kind : {"fillRoundRect", "fillEllipse", "arc", "ellipse"})
                EXPECT_FALSE(canvas.callsStartingWith(kind).empty()) << kind;
        }
    }
}

// The ruled table prints as the books do: every column rule runs unbroken from the heading
// to the last row, also past rows whose income is empty.
TEST(ReportTestSheet, TableColumnRulesAreUnbroken)
{
    FixedAdvanceReportMeasurer measurer;
    ReportPage page(measurer, 96);
    auto &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    buildTestSheetPage(layer, 1);
    RecordingCanvas canvas;
    page.previewPage(canvas);
    // Vertical segments by their x: "line X,Y1 X,Y2 pen ...".
    std::map<int, std::vector<std::pair<int, int>>> verticals;
    for (const std::string &call : canvas.callsStartingWith("line")) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // sscanf returns 4 only for calls with two points; x1 == x2 keeps the vertical ones, with
        // each segment stored top to bottom.
        if (std::sscanf(call.c_str(), "line %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4 && x1 == x2)
            verticals[x1].push_back({std::min(y1, y2), std::max(y1, y2)});
    }
    // The table is the lowest ruled thing on the page: its rules are the ones reaching the
    // lowest point, and it begins where the first of them begins.
    int bottom = 0;
    for (const auto &[x, segments] : verticals)
        for (const auto &segment : segments)
            bottom = std::max(bottom, segment.second);
    int top = bottom;
    for (const auto &[x, segments] : verticals)
        for (const auto &segment : segments)
            if (segment.second == bottom)
                top = std::min(top, segment.first);
    int rules = 0;
    for (auto &[x, segments] : verticals) {
        // Sorted by their top end, the segments can be walked with one running reach.
        std::sort(segments.begin(), segments.end());
        if (segments.back().second < top)
            continue; // above the table
        ++rules;
        // The reach starts at the table's top, and segments ending above it are skipped.
        int reached = top;
        for (const auto &segment : segments) {
            if (segment.second < top)
                continue;
            // A segment may start at most one pixel below the reach, so rules that touch end to
            // end count as unbroken.
            EXPECT_LE(segment.first, reached + 1) << "the rule at x " << x << " breaks at y " << reached;
            reached = std::max(reached, segment.second);
        }
        // Each rule inside the table must reach the lowest point found on the page.
        EXPECT_EQ(reached, bottom) << "the rule at x " << x;
    }
    // Exactly 7 column rules reach into the table.
    EXPECT_EQ(rules, 7);
}
