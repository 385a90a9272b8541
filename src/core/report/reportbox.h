// A box: a filled rectangle, rounded rectangle or ellipse with an outline. The text frame
// builds on it for its background and frame.
#pragma once

#include "report/reportitem.h"

namespace vz::report {

class ReportBox : public ReportItem {
public:
    ReportBox();

    // Draw at the item's own bounds instead of the rectangle handed to printMain.
    bool outerMargin = false;
    // Draw the outline only.
    bool outlineOnly = false;
    BgrColor brushColor = kWhite;
    // Square, rounded (corners from the Round values) or elliptic outline.
    BoxShape shape = BoxShape::Square;
    // Setting roundTopLeft to a positive value sets all four corners.
    bool roundInSync = false;

    // Corner radii in page units, clamped to 0..100. Each setter also stores the value as
    // fillCornerRadius, the radius of the fill's rounding.
    int roundTopLeft() const { return m_roundTopLeft; }
    int roundTopRight() const { return m_roundTopRight; }
    int roundBottomLeft() const { return m_roundBottomLeft; }
    int roundBottomRight() const { return m_roundBottomRight; }
    void setRoundTopLeft(int radius);
    void setRoundTopRight(int radius);
    void setRoundBottomLeft(int radius);
    void setRoundBottomRight(int radius);
    int fillCornerRadius() const { return m_roundSize; }

    // Under OutlinesOnly only the outline is drawn.
    void printMain(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                   PrintStatus status) override;

    // Fill and outline of the scaled rectangle `printRect`.
    void printFrame(ReportCanvas &canvas, const Rect &printRect, Fixed4 scale, bool withFill);

protected:
    // The box part of an item whose rectangle in page units is `rect`.
    void drawBox(ReportCanvas &canvas, const Rect &rect, Fixed4 scale, bool withFill);

private:
    // Rounded corners drawn corner by corner: the fill's square corners stay square.
    void drawCornerRounded(ReportCanvas &canvas, const Rect &printRect, Fixed4 scale, bool withFill);
    void fillShape(ReportCanvas &canvas, const Rect &r, Fixed4 scale);

    int m_roundTopLeft = 0;
    int m_roundTopRight = 0;
    int m_roundBottomLeft = 0;
    int m_roundBottomRight = 0;
    int m_roundSize = 0;
};

} // namespace vz::report
