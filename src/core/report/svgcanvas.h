// A canvas that writes its drawing as an SVG document: vector shapes and text, with text
// widths estimated from the characters (half a font size for ASCII, a whole one for the
// rest), so a picture can be written without a font engine.
#pragma once

#include "report/reportcanvas.h"

#include <string>

namespace vz::report {

class SvgCanvas : public ReportCanvas {
public:
    // A picture of width x height device pixels at pixelsPerInch.
    SvgCanvas(int width, int height, int pixelsPerInch = 96);

    // The whole document, closed.
    std::string document() const;

    int pixelsPerInch() const override { return m_ppi; }
    void fillRect(const Rect &r, BgrColor color) override;
    void fillRoundRect(const Rect &r, const CornerRadii &radii, BgrColor color) override;
    void fillEllipse(const Rect &r, BgrColor color) override;
    void drawRect(const Rect &r, const Pen &pen) override;
    void drawRoundRect(const Rect &r, const CornerRadii &radii, const Pen &pen) override;
    void drawEllipse(const Rect &r, const Pen &pen) override;
    void drawArc(const Rect &r, int startDegrees, int spanDegrees, const Pen &pen) override;
    void drawLine(Point from, Point to, const Pen &pen) override;
    void setFont(const Font &font) override;
    Fixed4 textWidth(std::string_view utf8) override;
    void drawText(int x, int y, std::string_view utf8, const Rect *clip) override;
    void drawImage(const Rect &target, const Image &image) override;

private:
    std::string stroke(const Pen &pen) const;
    int fontPixels() const;
    int millimetres(int pixels) const;

    int m_width, m_height, m_ppi;
    Font m_font;
    int m_clips = 0;
    std::string m_body;
};

} // namespace vz::report
