// The shapes of the report canvas's outlines and rounded boxes in Qt terms, shared by the
// QPainter canvas and the PDF writer so both draw them alike.
#pragma once

#include "report/reporttypes.h"

#include <QPainterPath>
#include <QRectF>

namespace vz::ui {

// The area of a rectangle whose right and bottom are exclusive.
QRectF areaOf(const vz::report::Rect &r);
// The outline path of such a rectangle: through the centres of its edge pixels.
QRectF outlineRect(const vz::report::Rect &r);
// A rectangle with each corner rounded by its radius (at most half the shorter side).
QPainterPath roundedPath(const QRectF &r, const vz::report::CornerRadii &radii);

} // namespace vz::ui
