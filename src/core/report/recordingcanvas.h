// A canvas that writes every drawing call as one line of text, for tests of layouts and
// of the engine. Text widths come from a fixed advance per CP932 byte at the canvas's
// resolution.
#pragma once

#include "report/reportcanvas.h"

#include <string>
#include <vector>

namespace vz::report {

// The lines look like:
//   fillRect 10,20,110,80 FFFFFF
//   rect 10,20,110,80 pen 1 solid 000000
//   roundRect 10,20,110,80 r 5,5,0,0 pen 1 solid 000000
//   line 10,20 110,20 pen 6 dash 0000FF
//   font "ＭＳ 明朝" 10 bold 000000
//   text 12,30 "合" clip 10,20,110,80
class RecordingCanvas : public ReportCanvas {
public:
    explicit RecordingCanvas(int pixelsPerInch = 96, int advancePerByte = 8)
        : m_pixelsPerInch(pixelsPerInch), m_advance(advancePerByte)
    {
    }

    std::vector<std::string> calls;
    // Adds a line that is not a drawing call (page breaks of a recording printer).
    void note(const std::string &line) { calls.push_back(line); }
    // The calls that start with the prefix ("text", "line", ...).
    std::vector<std::string> callsStartingWith(std::string_view prefix) const;

    int pixelsPerInch() const override { return m_pixelsPerInch; }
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
    int m_pixelsPerInch;
    int m_advance;
};

std::string toString(const Rect &r);
std::string toString(const Pen &pen);
std::string colorText(BgrColor color);

} // namespace vz::report
