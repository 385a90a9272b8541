// Draws lines and rectangles in the dashed pen styles with the engine's own dash patterns:
// the pattern is cut into solid segments, and its position carries over from one lineTo to
// the next. Patterns are those of a 96-ppi screen (from the line's width there) scaled to
// the canvas's resolution, so a dashed rule looks the same in the preview and on paper.
#pragma once

#include "report/reportcanvas.h"

#include <vector>

namespace vz::report {

enum class LinePattern { Solid, Dash, Dot, DashDot, DashDotDot, Railway };

// The styled-line style of a pen style (clear has none: check PenStyle::Clear first).
LinePattern lineStyleOf(PenStyle style);

class StyledLine {
public:
    explicit StyledLine(ReportCanvas &canvas) : m_canvas(canvas) {}

    void setStyle(LinePattern style);
    LinePattern style() const { return m_style; }
    // Line width in device pixels; a value of 0 or less becomes 1.
    void setLineWidth(int width);
    int lineWidth() const { return m_width; }
    BgrColor color = kBlack;
    // A clear pen draws nothing.
    bool penClear = false;
    // rectangle fills with brushColor first unless transparent.
    bool transparent = true;
    BgrColor brushColor = kWhite;

    void moveTo(Point p);
    void lineTo(Point p);
    void polyline(const std::vector<Point> &points);
    void rectangle(const Rect &r);

    // Segment lengths, drawn and skipped in turn, in device pixels.
    const std::vector<int> &pattern() const { return m_pattern; }

private:
    void buildPattern();
    Pen solidPen() const { return Pen{color, m_width, PenStyle::Solid}; }

    ReportCanvas &m_canvas;
    LinePattern m_style = LinePattern::Solid;
    int m_width = 1;
    std::vector<int> m_pattern;
    std::size_t m_patternIndex = 0;
    int m_patternPoint = 0; // length already used of the current pattern entry
    Point m_pos;
};

} // namespace vz::report
