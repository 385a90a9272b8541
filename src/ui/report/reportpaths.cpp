// Outline shapes shared by the report canvases.
#include "ui/report/reportpaths.h"

#include <algorithm>

namespace vz::ui {

using namespace vz::report;

// Rect's right and bottom are exclusive, so width() and height() cover the whole pixel area. For
// example, left 10 and right 20 give a QRectF starting at 10 that is 10 wide.
QRectF areaOf(const Rect &r)
{
    return QRectF(r.left, r.top, r.width(), r.height());
}

QRectF outlineRect(const Rect &r)
{
    // Moving in by half a pixel and shrinking by one puts a one-pixel pen on the centres of the
    // edge pixels. For example, left 10 and width 10 give x from 10.5 to 19.5. A rect one pixel
    // wide or less gets zero width instead of a negative one.
    return QRectF(r.left + 0.5, r.top + 0.5, std::max(0, r.width() - 1), std::max(0, r.height() - 1));
}

QPainterPath roundedPath(const QRectF &r, const CornerRadii &radii)
{
    // Each radius is capped at half the shorter side, so facing arcs never overlap. For example,
    // on a 40×20 rect a radius of 30 becomes 10.
    const qreal maxRadius = std::min(r.width(), r.height()) / 2;
    auto clampRadius = [&](int v) { return std::min<qreal>(v, maxRadius); };
    const qreal tl = clampRadius(radii.topLeft), tr = clampRadius(radii.topRight),
                bl = clampRadius(radii.bottomLeft), br = clampRadius(radii.bottomRight);
    QPainterPath path;
    // The path runs clockwise on screen from the top edge. A corner whose radius is zero skips its
    // arc and stays sharp.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr, 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(r.left(), r.top(), 2 * tl, 2 * tl, 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace vz::ui
