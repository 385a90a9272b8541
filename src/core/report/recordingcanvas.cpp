// Text form of drawing calls for tests.
#include "report/recordingcanvas.h"

#include "io/encoding.h"

#include <cstdio>

namespace vz::report {

namespace {

// Gives the word that toString(Pen) writes for a pen style; a value outside the six named styles
// is written as "?".
const char *penStyleName(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid:
        return "solid";
    case PenStyle::Dash:
        return "dash";
    case PenStyle::Dot:
        return "dot";
    case PenStyle::DashDot:
        return "dashDot";
    case PenStyle::DashDotDot:
        return "dashDotDot";
    case PenStyle::Clear:
        return "clear";
    }
    return "?";
}

// Corners are written in the order top-left, top-right, bottom-left, bottom-right, matching the
// field order CornerRadii is built with elsewhere.
std::string radiiText(const CornerRadii &r)
{
    return std::to_string(r.topLeft) + "," + std::to_string(r.topRight) + "," + std::to_string(r.bottomLeft) +
           "," + std::to_string(r.bottomRight);
}

std::string pointText(Point p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

// Writes left,top,right,bottom, so the line shows the right and bottom edges rather than the width
// and height.
std::string toString(const Rect &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Prints the stored colour value as six upper-case hex digits, as-is and without reordering its
// bytes; for example 0x0000FF is written "0000FF".
std::string colorText(BgrColor color)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(color));
    return buf;
}

// Gives the "pen WIDTH STYLE COLOUR" part that outline and line calls end with, for example "pen 1
// solid 000000".
std::string toString(const Pen &pen)
{
    return "pen " + std::to_string(pen.width) + " " + penStyleName(pen.style) + " " + colorText(pen.color);
}

// A call matches only when the prefix is its whole first word: "text" matches "text 12,30 ..." and
// a line that is exactly "text", but "fill" does not match "fillRect ...". The matching calls keep
// their recorded order.
std::vector<std::string> RecordingCanvas::callsStartingWith(std::string_view prefix) const
{
    std::vector<std::string> out;
    for (const std::string &c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0 &&
            (c.size() == prefix.size() || c[prefix.size()] == ' '))
            out.push_back(c);
    return out;
}

void RecordingCanvas::fillRect(const Rect &r, BgrColor color)
{
    // Each drawing call appends exactly one line, so a test can compare calls by position.
    calls.push_back("fillRect " + toString(r) + " " + colorText(color));
}

void RecordingCanvas::fillRoundRect(const Rect &r, const CornerRadii &radii, BgrColor color)
{
    calls.push_back("fillRoundRect " + toString(r) + " r " + radiiText(radii) + " " + colorText(color));
}

void RecordingCanvas::fillEllipse(const Rect &r, BgrColor color)
{
    calls.push_back("fillEllipse " + toString(r) + " " + colorText(color));
}

void RecordingCanvas::drawRect(const Rect &r, const Pen &pen)
{
    calls.push_back("rect " + toString(r) + " " + toString(pen));
}

void RecordingCanvas::drawRoundRect(const Rect &r, const CornerRadii &radii, const Pen &pen)
{
    calls.push_back("roundRect " + toString(r) + " r " + radiiText(radii) + " " + toString(pen));
}

void RecordingCanvas::drawEllipse(const Rect &r, const Pen &pen)
{
    calls.push_back("ellipse " + toString(r) + " " + toString(pen));
}

void RecordingCanvas::drawArc(const Rect &r, int startDegrees, int spanDegrees, const Pen &pen)
{
    calls.push_back("arc " + toString(r) + " " + std::to_string(startDegrees) + " " +
                    std::to_string(spanDegrees) + " " + toString(pen));
}

void RecordingCanvas::drawLine(Point from, Point to, const Pen &pen)
{
    calls.push_back("line " + pointText(from) + " " + pointText(to) + " " + toString(pen));
}

// The name is quoted, flags follow in the fixed order bold, italic, underline, strikeOut, and the
// colour comes last, so equal fonts always give the same line.
void RecordingCanvas::setFont(const Font &font)
{
    std::string line = "font \"" + font.name + "\" " + std::to_string(font.size);
    if (font.style.bold)
        line += " bold";
    if (font.style.italic)
        line += " italic";
    if (font.style.underline)
        line += " underline";
    if (font.style.strikeOut)
        line += " strikeOut";
    calls.push_back(line + " " + colorText(font.color));
}

// The width is the CP932 width of the text times the advance and ignores the font set by setFont;
// for example "合" at the default advance of 8 gives 16.
Fixed4 RecordingCanvas::textWidth(std::string_view utf8)
{
    return Fixed4(static_cast<int>(cp932Width(utf8)) * m_advance);
}

// " clip ..." is added only when a clip rectangle is passed, so unclipped and clipped text give
// different lines.
void RecordingCanvas::drawText(int x, int y, std::string_view utf8, const Rect *clip)
{
    std::string line = "text " + pointText({x, y}) + " \"" + std::string(utf8) + "\"";
    if (clip)
        line += " clip " + toString(*clip);
    calls.push_back(line);
}

// Only the target and the picture's size are recorded, not its pixels.
void RecordingCanvas::drawImage(const Rect &target, const Image &image)
{
    calls.push_back("image " + toString(target) + " " + std::to_string(image.width) + "x" +
                    std::to_string(image.height));
}

} // namespace vz::report
