// Line items drawn through the styled-line drawer.
#include "report/reportline.h"

#include "report/styledline.h"

#include <algorithm>

namespace vz::report {

// A new line item is 100 by 10 page units with a 1-unit pen.
ReportLine::ReportLine() : ReportItem(100, 10)
{
    lineWidth = 1;
}

void ReportLine::setPoints(std::vector<Point> points)
{
    // Points beyond kMaxPoints are dropped from the end, so the first 640 are kept.
    if (points.size() > static_cast<std::size_t>(kMaxPoints))
        points.resize(static_cast<std::size_t>(kMaxPoints));
    m_points = std::move(points);
}

void ReportLine::printMain(RenderContext &, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                           PrintStatus status)
{
    // Only Normal status draws, so lines are left out of outline-only passes.
    if (status != PrintStatus::Normal)
        return;
    const Rect printRect = scaleRect(rect, scale);
    // For a width of -1, half a page unit is scaled and rounded, but is never less than 1. For
    // example, scale 6.25 gives 3.125, which rounds to 3.
    const int width = lineWidth == -1 ? std::max(1, (Fixed4::fromRaw(Fixed4::kOne / 2) * scale).round())
                                      : truncMul(lineWidth, scale);
    const PenStyle style = penStyleOf(lineStyle);
    if (width <= 0 || style == PenStyle::Clear || m_points.size() < 2)
        return;
    std::vector<Point> points;
    points.reserve(m_points.size());
    for (const Point &p : m_points)
        points.push_back({printRect.left + truncMul(p.x, scale), printRect.top + truncMul(p.y, scale)});
    StyledLine line(canvas);
    line.setStyle(lineStyleOf(style));
    line.setLineWidth(width);
    line.color = printLineColor;
    line.polyline(points);
}

} // namespace vz::report
