// Box drawing: the choice between the corner-wise rounded drawing and the frame, fills
// and outlines.
#include "report/reportbox.h"

#include "report/styledline.h"

#include <algorithm>

namespace vz::report {

// A new box is 100 by 60 page units with a 1-unit outline.
ReportBox::ReportBox() : ReportItem(100, 60)
{
    lineWidth = 1;
}

namespace {

// Every corner setter keeps radii within 0..100; for example 150 becomes 100 and -3 becomes 0.
int clampRadius(int radius)
{
    return std::clamp(radius, 0, 100);
}

} // namespace

// With roundInSync a positive radius is copied to the other three corners, so setRoundTopLeft(150)
// gives every corner 100. A radius of 0 changes only this corner and sets the fill radius to 0.
void ReportBox::setRoundTopLeft(int radius)
{
    m_roundTopLeft = clampRadius(radius);
    m_roundSize = m_roundTopLeft;
    if (roundInSync && m_roundTopLeft > 0)
        m_roundTopRight = m_roundBottomLeft = m_roundBottomRight = m_roundTopLeft;
}

// The fill radius follows whichever corner was set last, not the largest corner.
void ReportBox::setRoundTopRight(int radius)
{
    m_roundTopRight = clampRadius(radius);
    m_roundSize = m_roundTopRight;
}

void ReportBox::setRoundBottomLeft(int radius)
{
    m_roundBottomLeft = clampRadius(radius);
    m_roundSize = m_roundBottomLeft;
}

void ReportBox::setRoundBottomRight(int radius)
{
    m_roundBottomRight = clampRadius(radius);
    m_roundSize = m_roundBottomRight;
}

// Every status except OutlinesOnly draws the fill. With outerMargin the item's own bounds replace
// the given rectangle.
void ReportBox::printMain(RenderContext &, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                          PrintStatus status)
{
    drawBox(canvas, outerMargin ? boundsRect() : rect, scale, status != PrintStatus::OutlinesOnly);
}

// outlineOnly turns off the fill on every path. A positive fill radius on an opaque box takes the
// corner-wise drawing only without roundInSync. A transparent box or one with a zero fill radius
// takes the corner-wise drawing only when its shape is Rounded and its line style is solid. Every
// other case goes to printFrame.
void ReportBox::drawBox(ReportCanvas &canvas, const Rect &rect, Fixed4 scale, bool withFill)
{
    const Rect printRect = scaleRect(rect, scale);
    withFill = withFill && !outlineOnly;
    if (m_roundSize > 0 && !transparent) {
        if (roundInSync)
            printFrame(canvas, printRect, scale, withFill);
        else
            drawCornerRounded(canvas, printRect, scale, withFill);
    } else if (lineWidth == 0 && (m_roundSize > 0 || shape == BoxShape::Ellipse)) {
        printFrame(canvas, printRect, scale, withFill);
    } else if (shape == BoxShape::Rounded && lineStyle == 0) {
        drawCornerRounded(canvas, printRect, scale, withFill);
    } else {
        printFrame(canvas, printRect, scale, withFill);
    }
}

void ReportBox::drawCornerRounded(ReportCanvas &canvas, const Rect &printRect, Fixed4 scale, bool withFill)
{
    // The outline's corner radius is one page unit less than the fill radius. It is negative when
    // the fill radius is 0, which the Rounded-shape path allows, so it is clamped to 0 below.
    const int r = truncMul(m_roundSize - 1, scale);
    Rect box = printRect;
    // With roundInSync the left and top edges move in by the line width minus the truncated scale,
    // and the right and bottom edges by half the line width. The adjusted box is used for both
    // fill and outline.
    if (roundInSync) {
        box.left += lineWidth - scale.trunc();
        box.top += lineWidth - scale.trunc();
        box.right -= lineWidth / 2;
        box.bottom -= lineWidth / 2;
    }
    const bool tl = m_roundTopLeft > 0, tr = m_roundTopRight > 0, bl = m_roundBottomLeft > 0,
               br = m_roundBottomRight > 0;
    if (withFill && !transparent) {
        // Without roundInSync a corner whose own radius is 0 stays square.
        const int fillRadius = truncMul(m_roundSize, scale);
        // A corner gets the full fill radius when corners are in sync or its own radius is
        // positive; otherwise it stays square.
        auto radius = [&](bool rounded) { return roundInSync || rounded ? fillRadius : 0; };
        const CornerRadii radii{radius(tl), radius(tr), radius(bl), radius(br)};
        if (radii.any())
            canvas.fillRoundRect(box, radii, brushColor);
        else
            canvas.fillRect(box, brushColor);
    }
    // Whatever the style, the outline is drawn solid; the style only decides whether an outline is
    // drawn at all.
    if (lineWidth <= 0 || penStyleOf(lineStyle) == PenStyle::Clear)
        return;
    const Pen pen{printLineColor, std::max(1, truncMul(lineWidth, scale)), PenStyle::Solid};
    const int rr = std::max(r, 0);
    const int rTL = tl ? rr : 0, rTR = tr ? rr : 0, rBL = bl ? rr : 0, rBR = br ? rr : 0;
    // The edges are the last pixel row and column inside the box, matching the canvas rule that
    // outlines run along the inside.
    const int left = box.left, top = box.top, right = box.right - 1, bottom = box.bottom - 1;
    // Each straight edge stops short of a rounded corner by that corner's radius, and the arcs
    // below join the ends. For example, with a radius of 4 at top-left and top-right, the top edge
    // runs from left+4 to right-4.
    canvas.drawLine({left + rTL, top}, {right - rTR, top}, pen);
    canvas.drawLine({right, top + rTR}, {right, bottom - rBR}, pen);
    canvas.drawLine({left + rBL, bottom}, {right - rBR, bottom}, pen);
    canvas.drawLine({left, top + rTL}, {left, bottom - rBL}, pen);
    // Arcs run 90 degrees each, counter-clockwise from three o'clock: top-left 90..180, top-right
    // 0..90, bottom-left 180..270, bottom-right 270..360.
    if (rTL > 0)
        canvas.drawArc({left, top, left + 2 * rTL, top + 2 * rTL}, 90, 90, pen);
    if (rTR > 0)
        canvas.drawArc({right - 2 * rTR, top, right, top + 2 * rTR}, 0, 90, pen);
    if (rBL > 0)
        canvas.drawArc({left, bottom - 2 * rBL, left + 2 * rBL, bottom}, 180, 90, pen);
    if (rBR > 0)
        canvas.drawArc({right - 2 * rBR, bottom - 2 * rBR, right, bottom}, 270, 90, pen);
}

void ReportBox::fillShape(ReportCanvas &canvas, const Rect &r, Fixed4 scale)
{
    if (m_roundSize > 0) {
        // The fill is clipped to a rounded rectangle of radius fillCornerRadius, so a corner is
        // rounded at least that much.
        auto radius = [&](int corner) { return truncMul(std::max(corner, m_roundSize), scale); };
        canvas.fillRoundRect(r,
                             {radius(m_roundTopLeft), radius(m_roundTopRight), radius(m_roundBottomLeft),
                              radius(m_roundBottomRight)},
                             brushColor);
    } else if (shape == BoxShape::Ellipse) {
        canvas.fillEllipse(r, brushColor);
    } else {
        canvas.fillRect(r, brushColor);
    }
}

void ReportBox::printFrame(ReportCanvas &canvas, const Rect &printRect, Fixed4 scale, bool withFill)
{
    Rect frame = printRect;
    // The frame grows outwards by the truncated scale on the left and top only, and never goes
    // below 0.
    frame.left = std::max(0, frame.left - scale.trunc());
    frame.top = std::max(0, frame.top - scale.trunc());

    if (withFill && !transparent && !outlineOnly) {
        Rect fill = frame;
        // For a PDF target above scale 1, the fill ends one truncated scale step higher than the
        // frame.
        if (pdfLinePrintMode && scale > Fixed4(1))
            fill.bottom -= scale.trunc();
        fillShape(canvas, fill, scale);
    }

    const PenStyle style = penStyleOf(lineStyle);
    if (lineWidth <= 0 || style == PenStyle::Clear)
        return;
    const int width = std::max(1, truncMul(lineWidth, scale));
    const Pen pen{printLineColor, width, style};
    // The radius is taken from the rounded scaled diameter. For example, a corner of 5 at scale
    // 1.5 gives a diameter of 15 and a radius of 7.
    auto diameterRadius = [&](int corner) { return (Fixed4(corner * 2) * scale).round() / 2; };
    const CornerRadii corners{diameterRadius(m_roundTopLeft), diameterRadius(m_roundTopRight),
                              diameterRadius(m_roundBottomLeft), diameterRadius(m_roundBottomRight)};
    // Any rounded corner takes the round-rectangle outline, even when the shape is Ellipse.
    if (corners.any()) {
        canvas.drawRoundRect(frame, corners, pen);
    } else if (shape == BoxShape::Ellipse) {
        canvas.drawEllipse(frame, pen);
    } else {
        // Square outlines go through StyledLine so dash patterns follow its drawing rather than
        // the canvas pen.
        StyledLine line(canvas);
        line.setStyle(lineStyleOf(style));
        line.setLineWidth(width);
        line.color = printLineColor;
        line.rectangle(frame);
    }
}

} // namespace vz::report
