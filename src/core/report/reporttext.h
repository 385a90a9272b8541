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
    std::string Text;
    // Font of the text. Its styles are replaced by FontStyle when drawing.
    vz::report::Font Font;
    FontStyles FontStyle;
    VerticalPlacement verticalPlacement = VerticalPlacement::Top;
    HorizontalPlacement horizontalPlacement = HorizontalPlacement::Left;
    // Inner margins in page units.
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int MarginBottom = 0;
    // Background of the characters (drawn clear).
    TColor Color = clWindow;
    // Extra space after each character in page units, twice for a two-byte character.
    Fixed4 charPitch = 0;
    // Extra space between lines in page units.
    int LinePich = 0;
    // true: characters are drawn unclipped; false: clipped to the frame.
    bool printsOverflowText = true;
    // 100: line heights are scaled with the print scale.
    int ZoomScale = 100;

    // Height of each line in page units (LinePich included); a missing or 0 entry uses the
    // font's line height plus LinePich.
    std::vector<int> pRowHArray;
    // Draw each line as right-aligned figures ending 4 units before the right edge.
    bool cProportionalNumber = false;

    // Draws the box part and the text; nothing unless the status is psNormal.
    void printMain(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                   TPrintStatus status) override;

    // Lays out and draws the text inside the scaled rectangle `printRect`.
    void BeginStr(RenderContext &context, ReportCanvas &canvas, const Rect &printRect, Fixed4 scale);

    // The text's lines as drawn.
    static std::vector<std::string> splitLines(const std::string &text);
};

} // namespace vz::report
