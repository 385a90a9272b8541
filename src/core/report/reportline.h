// A line item: a polyline through points given in page units relative to the item's
// rectangle, drawn with the item's pen (width, colour and dash style).
#pragma once

#include "report/reportitem.h"

#include <vector>

namespace vz::report {

class ReportLine : public ReportItem {
public:
    static constexpr int kMaxPoints = 640;

    ReportLine();

    // Points in page units relative to the item's rectangle; at most kMaxPoints are kept.
    const std::vector<Point> &points() const { return m_points; }
    int pointCount() const { return static_cast<int>(m_points.size()); }
    void setPoints(std::vector<Point> points);
    // A two-point line, the form table rules take.
    void setLine(Point from, Point to) { setPoints({from, to}); }

    // Draws nothing unless the status is Normal, nor with width 0 or a clear pen.
    // lineWidth -1 draws a hairline of half a page unit.
    void printMain(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                   PrintStatus status) override;

private:
    std::vector<Point> m_points;
};

} // namespace vz::report
