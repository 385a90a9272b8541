// The drawing surface under the report engine. Coordinates are device pixels; the engine
// has already scaled every page coordinate. The GUI draws with QPainter (preview image,
// printer, PDF); the core has a recording canvas for tests and a null canvas for pages
// that are rendered but not output.
#pragma once

#include "report/reporttypes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vz::report {

// One piece of a line of text and the x of its character cell's left edge.
struct PlacedText {
    int x = 0;
    std::string_view utf8;
};

// A picture for drawImageStretched: rows of 0x00RRGGBB pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;

    // Resolution of the device; dash patterns and font sizes depend on it.
    virtual int pixelsPerInch() const = 0;

    // Fills are opaque and have no outline.
    virtual void fillRect(const Rect &r, BgrColor color) = 0;
    virtual void fillRoundRect(const Rect &r, const CornerRadii &radii, BgrColor color) = 0;
    virtual void fillEllipse(const Rect &r, BgrColor color) = 0;

    // Outlines run along the inside of the rectangle (pixels left..right-1, top..bottom-1).
    virtual void drawRect(const Rect &r, const Pen &pen) = 0;
    virtual void drawRoundRect(const Rect &r, const CornerRadii &radii, const Pen &pen) = 0;
    virtual void drawEllipse(const Rect &r, const Pen &pen) = 0;
    // An arc of the ellipse inside r; angles in degrees, counter-clockwise from three o'clock.
    virtual void drawArc(const Rect &r, int startDegrees, int spanDegrees, const Pen &pen) = 0;
    // A straight line; the end point itself is not drawn.
    virtual void drawLine(Point from, Point to, const Pen &pen) = 0;

    // The font for the following text calls and text widths.
    virtual void setFont(const Font &font) = 0;
    // Width of the text in the current font at this device's resolution.
    virtual Fixed4 textWidth(std::string_view utf8) = 0;
    // Draws text with the top of its character cell at (x, y) (the canvas finds the
    // baseline itself), clipped to *clip when clip is given.
    virtual void drawText(int x, int y, std::string_view utf8, const Rect *clip) = 0;
    // Draws the pieces of one line, each at its own x, all clipped to *clip when clip is
    // given. The same as drawText for each piece; a canvas may draw them in one go.
    virtual void drawTextPieces(int y, std::span<const PlacedText> pieces, const Rect *clip)
    {
        for (const PlacedText &piece : pieces)
            drawText(piece.x, y, piece.utf8, clip);
    }

    // The picture stretched into the target rectangle.
    virtual void drawImage(const Rect &target, const Image &image) = 0;
};

// Draws nothing: the target of pages outside the page range and of pagination.
class NullCanvas : public ReportCanvas {
public:
    int pixelsPerInch() const override { return 96; }
    void fillRect(const Rect &, BgrColor) override {}
    void fillRoundRect(const Rect &, const CornerRadii &, BgrColor) override {}
    void fillEllipse(const Rect &, BgrColor) override {}
    void drawRect(const Rect &, const Pen &) override {}
    void drawRoundRect(const Rect &, const CornerRadii &, const Pen &) override {}
    void drawEllipse(const Rect &, const Pen &) override {}
    void drawArc(const Rect &, int, int, const Pen &) override {}
    void drawLine(Point, Point, const Pen &) override {}
    void setFont(const Font &) override {}
    Fixed4 textWidth(std::string_view) override { return 0; }
    void drawText(int, int, std::string_view, const Rect *) override {}
    void drawTextPieces(int, std::span<const PlacedText>, const Rect *) override {}
    void drawImage(const Rect &, const Image &) override {}
};

} // namespace vz::report
