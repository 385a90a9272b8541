// A text frame: a box holding horizontal text laid out line by line and character by
// character. Widths are measured at the screen's resolution and converted to the device
// with the render context's device ratio, so a line fills the same share of the page in
// the preview and on paper.
#pragma once

#include "report/reportbox.h"

#include <string>
#include <vector>

namespace vz::report {

class ReportText : public ReportBox {
public:
    ReportText() = default;

    // Lines separated by line breaks (CR LF, LF or CR); a final line break adds no line.
    std::string text;
    // Font of the text. Its styles are replaced by fontStyle when drawing.
    vz::report::Font font;
    FontStyles fontStyle;
    VerticalPlacement verticalPlacement = VerticalPlacement::Top;
    HorizontalPlacement horizontalPlacement = HorizontalPlacement::Left;
    // Inner margins in page units.
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    // Background of the characters (drawn clear).
    BgrColor backgroundColor = kWindowColor;
    // Extra space after each character in page units, twice for a two-byte character.
    Fixed4 charPitch = 0;
    // Extra space between lines in page units.
    int linePitch = 0;
    // true: characters are drawn unclipped; false: clipped to the frame.
    bool printsOverflowText = true;
    // 100: line heights are scaled with the print scale.
    int zoomScale = 100;

    // Height of each line in page units (linePitch included); a missing or 0 entry uses the
    // font's line height plus linePitch.
    std::vector<int> lineHeights;
    // Draw each line as right-aligned figures ending 4 units before the right edge.
    bool rightAlignedFigures = false;

    // Draws the box part and the text; nothing unless the status is Normal.
    void printMain(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                   PrintStatus status) override;

    // Lays out and draws the text inside the scaled rectangle `printRect`.
    void drawTextLines(RenderContext &context, ReportCanvas &canvas, const Rect &printRect, Fixed4 scale);
};

} // namespace vz::report
