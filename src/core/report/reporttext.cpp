// Text frame layout: vertical placement of the block, horizontal placement of each line
// (left, centre, right, balanced, right-aligned figures), per-character advances with
// pitch, and line heights. Each line goes to the canvas as one call with every character's
// position.
#include "report/reporttext.h"

#include "io/encoding.h"
#include "io/textfile.h"

namespace vz::report {

namespace {

// Line heights of a font drawn one pixel tighter when not scaled with the print scale.
const char *const kTightFontName = "メイリオ";

struct Glyph {
    std::string_view text; // one character of the line
    Fixed4 advance;
};

} // namespace

void ReportText::printMain(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                           PrintStatus status)
{
    if (status != PrintStatus::Normal)
        return;
    const Rect boxRect = outerMargin ? boundsRect() : rect;
    drawBox(canvas, boxRect, scale, true);
    drawTextLines(context, canvas, scaleRect(rect, scale), scale);
    // A transparent frame draws its outline again over the text.
    if (lineWidth > 0 && transparent)
        drawBox(canvas, boxRect, scale, true);
}

void ReportText::drawTextLines(RenderContext &context, ReportCanvas &canvas, const Rect &printRect,
                               Fixed4 scale)
{
    const std::vector<std::string> lines = splitLines(text, LoneCr::EndsLine);
    if (lines.empty())
        return;
    const Fixed4 ratio = context.deviceRatio == Fixed4(0) ? Fixed4(1) : context.deviceRatio;
    ReportMeasurer &measurer = *context.measurer;

    vz::report::Font drawnFont = font;
    drawnFont.style = fontStyle;
    canvas.setFont(drawnFont);
    measurer.setFont(drawnFont);

    auto rowHeight = [&](std::size_t i) { return i < lineHeights.size() ? lineHeights[i] : 0; };
    const Fixed4 fontLineHeight = measurer.lineHeight();
    // Height of the first line without the line pitch, in device pixels.
    const Fixed4 baseHeight =
        rowHeight(0) > 0 ? Fixed4(rowHeight(0) - linePitch) * scale : fontLineHeight * ratio;
    const int pitchStep = truncMul(linePitch, scale);

    Fixed4 y = printRect.top + truncMul(marginTop, scale);
    if (verticalPlacement != VerticalPlacement::Top) {
        const Fixed4 block = (baseHeight + pitchStep) * static_cast<int>(lines.size());
        const Fixed4 free = Fixed4(truncMul(height(), scale)) - block;
        y = printRect.top +
            (verticalPlacement == VerticalPlacement::Middle ? (free / 2).trunc() : free.trunc());
    }

    const int frameWidth = truncMul(width(), scale);
    const Rect *clip = printsOverflowText ? nullptr : &printRect;
    // A strongly negative pitch lets characters overlap the frame's right edge: each is
    // clipped to the frame widened to its own right edge, so it is drawn on its own.
    const bool widensClip = clip && charPitch <= Fixed4(-2);
    std::vector<Glyph> glyphs;
    std::vector<Fixed4> restWidths;
    std::vector<PlacedText> pieces;
    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const std::string &line = lines[lineIndex];
        glyphs.clear();
        Fixed4 sum;
        for (std::size_t pos = 0; pos < line.size();) {
            const std::size_t start = pos;
            const char32_t cp = nextCodePoint(line, pos);
            Glyph g{std::string_view(line).substr(start, pos - start), {}};
            const Fixed4 pitch = charPitch * cp932Width(cp);
            g.advance = ratio * (pitch + measurer.textWidth(g.text));
            sum += g.advance;
            glyphs.push_back(g);
        }

        Fixed4 x = printRect.left + truncMul(marginLeft, scale);
        Fixed4 balanceExtra;
        switch (horizontalPlacement) {
        case HorizontalPlacement::Left:
            break;
        case HorizontalPlacement::Center:
            x = Fixed4(printRect.left) + (Fixed4(frameWidth) - sum) / 2;
            break;
        case HorizontalPlacement::Right:
            x = Fixed4(printRect.left + frameWidth) - (sum + Fixed4(marginRight) * scale);
            break;
        case HorizontalPlacement::Spread:
            if (glyphs.size() > 1)
                balanceExtra = (Fixed4(truncMul(width() - marginLeft - marginRight, scale)) - sum) /
                               static_cast<int>(glyphs.size() - 1);
            break;
        }

        if (rightAlignedFigures) {
            // Device widths of the text from each character to the end of the line.
            restWidths.assign(glyphs.size() + 1, Fixed4(0));
            for (std::size_t i = glyphs.size(); i-- > 0;)
                restWidths[i] = restWidths[i + 1] + canvas.textWidth(glyphs[i].text);
        }
        pieces.clear();
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (rightAlignedFigures) {
                // The rest of the line ends 4 units before the right edge, whatever the
                // widths of the figures.
                const int restLength = static_cast<int>(glyphs.size() - i);
                x = Fixed4(printRect.left) - charPitch * scale * (restLength - 1) +
                    (Fixed4(printRect.width()) - restWidths[i]) - truncMul(4, scale);
            }
            if (widensClip) {
                Rect widened = printRect;
                widened.right = std::max(widened.right, (x + glyphs[i].advance).trunc());
                canvas.drawText(x.trunc(), y.trunc(), glyphs[i].text, &widened);
            } else {
                pieces.push_back(PlacedText{x.trunc(), glyphs[i].text});
            }
            x += glyphs[i].advance;
            if (i > 0 || glyphs.size() > 1)
                x += balanceExtra;
        }
        if (!pieces.empty())
            canvas.drawTextPieces(y.trunc(), pieces, clip);

        const int row = rowHeight(lineIndex);
        if (zoomScale == 100) {
            y += row > 0 ? Fixed4(row) * scale : baseHeight + pitchStep;
        } else {
            const Fixed4 step = row > 0 ? Fixed4(row) : fontLineHeight + linePitch;
            y += font.name == kTightFontName ? step - 1 : step;
        }
    }
}

} // namespace vz::report
