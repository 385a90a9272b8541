// The SVG canvas: one element a drawing call.
#include "report/svgcanvas.h"

#include <algorithm>
#include <cstdio>

namespace vz::report {

namespace {

// Reorders the 0x00BBGGRR value into an RGB hex code, so 0x0000FF becomes "#FF0000". The buffer
// holds the seven characters and the terminator.
std::string colour(BgrColor c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

// Escapes the characters that would end a double-quoted attribute or open markup; every other
// byte, multi-byte UTF-8 included, is copied as it is.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// Width and height come from the exclusive right and bottom edges: {0, 0, 10, 5} gives width 10
// and height 5.
std::string box(const Rect &r)
{
    return "x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) + "\" width=\"" +
           std::to_string(r.width()) + "\" height=\"" + std::to_string(r.height()) + "\"";
}

// Centre and radii are truncated: {0, 0, 11, 7} gives cx 5, cy 3, rx 5 and ry 3.
std::string ellipse(const Rect &r)
{
    return "cx=\"" + std::to_string((r.left + r.right) / 2) + "\" cy=\"" +
           std::to_string((r.top + r.bottom) / 2) + "\" rx=\"" + std::to_string(r.width() / 2) + "\" ry=\"" +
           std::to_string(r.height() / 2) + "\"";
}

} // namespace

SvgCanvas::SvgCanvas(int width, int height, int pixelsPerInch)
    : m_width(width), m_height(height), m_ppi(pixelsPerInch)
{
}

int SvgCanvas::millimetres(int pixels) const
{
    // Hundredths of a millimetre, rounded to whole millimetres. For 794 pixels at 96 ppi, 2016760
    // / 96 gives 21007, and (21007 + 50) / 100 gives 210.
    return static_cast<int>((static_cast<long long>(pixels) * 2540 / m_ppi + 50) / 100);
}

std::string SvgCanvas::document() const
{
    // The size is given in millimetres while the viewBox is in device pixels, so one user unit is
    // one device pixel.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(millimetres(m_width)) + "mm\" height=\"" + std::to_string(millimetres(m_height)) +
           "mm\" viewBox=\"0 0 " + std::to_string(m_width) + " " + std::to_string(m_height) + "\">\n" +
           m_body + "</svg>\n";
}

std::string SvgCanvas::stroke(const Pen &pen) const
{
    // A clear pen writes no stroke and leaves the element's fill as it is.
    if (pen.style == PenStyle::Clear)
        return "stroke=\"none\"";
    std::string s = "fill=\"none\" stroke=\"" + colour(pen.color) + "\" stroke-width=\"" +
                    std::to_string(pen.width) + "\"";
    // Dash lengths are multiplied by the pen width, taken as at least 1, so a 2-pixel Dash pen
    // gives "8,4".
    const int w = std::max(1, pen.width);
    const auto dashes = [&](std::initializer_list<int> parts) {
        std::string d;
        for (int part : parts)
            d += (d.empty() ? "" : ",") + std::to_string(part * w);
        return " stroke-dasharray=\"" + d + "\"";
    };
    switch (pen.style) {
    case PenStyle::Dash:
        s += dashes({4, 2});
        break;
    case PenStyle::Dot:
        s += dashes({1, 1});
        break;
    case PenStyle::DashDot:
        s += dashes({4, 2, 1, 2});
        break;
    case PenStyle::DashDotDot:
        s += dashes({4, 2, 1, 2, 1, 2});
        break;
    default:
        break;
    }
    return s;
}

void SvgCanvas::fillRect(const Rect &r, BgrColor color)
{
    m_body += "<rect " + box(r) + " fill=\"" + colour(color) + "\"/>\n";
}

void SvgCanvas::fillRoundRect(const Rect &r, const CornerRadii &radii, BgrColor color)
{
    // Only the top-left radius is written, and SVG rounds all four corners of the rect with it.
    m_body += "<rect " + box(r) + " rx=\"" + std::to_string(radii.topLeft) + "\" fill=\"" + colour(color) +
              "\"/>\n";
}

void SvgCanvas::fillEllipse(const Rect &r, BgrColor color)
{
    m_body += "<ellipse " + ellipse(r) + " fill=\"" + colour(color) + "\"/>\n";
}

void SvgCanvas::drawRect(const Rect &r, const Pen &pen)
{
    // Along the inside of the rectangle, as every canvas draws outlines.
    const int h = pen.width / 2;
    // With r = {0, 0, 10, 10} and a 3-pixel pen, h is 1 and the rect written is {1, 1, 8, 8}, that
    // is x 1 and width 7.
    const Rect inside{r.left + h, r.top + h, r.right - pen.width + h, r.bottom - pen.width + h};
    m_body += "<rect " + box(inside) + " " + stroke(pen) + "/>\n";
}

void SvgCanvas::drawRoundRect(const Rect &r, const CornerRadii &radii, const Pen &pen)
{
    m_body += "<rect " + box(r) + " rx=\"" + std::to_string(radii.topLeft) + "\" " + stroke(pen) + "/>\n";
}

void SvgCanvas::drawEllipse(const Rect &r, const Pen &pen)
{
    m_body += "<ellipse " + ellipse(r) + " " + stroke(pen) + "/>\n";
}

void SvgCanvas::drawArc(const Rect &r, int, int, const Pen &pen)
{
    // No layout of the charts draws arcs; the whole ellipse stands for one.
    drawEllipse(r, pen);
}

void SvgCanvas::drawLine(Point from, Point to, const Pen &pen)
{
    m_body += "<line x1=\"" + std::to_string(from.x) + "\" y1=\"" + std::to_string(from.y) + "\" x2=\"" +
              std::to_string(to.x) + "\" y2=\"" + std::to_string(to.y) + "\" " + stroke(pen) + "/>\n";
}

void SvgCanvas::setFont(const Font &font)
{
    m_font = font;
}

int SvgCanvas::fontPixels() const
{
    // Points to pixels, truncated: 10 points at 96 ppi give 13.
    return m_font.size * m_ppi / 72;
}

Fixed4 SvgCanvas::textWidth(std::string_view utf8)
{
    std::int64_t halves = 0;
    // Only lead bytes are counted. An ASCII byte adds one half of the font size, a lead byte of
    // 0xC0 or more adds two, and continuation bytes add nothing. "Aあ" at 13 pixels gives 3 halves,
    // which is 19.5.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80)
            halves += 1;
        else if (c >= 0xC0)
            halves += 2;
    }
    return Fixed4::ratio(halves * fontPixels(), 2);
}

void SvgCanvas::drawText(int x, int y, std::string_view utf8, const Rect *clip)
{
    std::string clipAttribute;
    if (clip != nullptr) {
        // The counter numbers the clip paths, so each clipped call gets its own id within the
        // document.
        const std::string id = "c" + std::to_string(++m_clips);
        m_body += "<clipPath id=\"" + id + "\"><rect " + box(*clip) + "/></clipPath>\n";
        clipAttribute = " clip-path=\"url(#" + id + ")\"";
    }
    const int size = fontPixels();
    // The y argument is moved down by 88/100 of the font size, which is 11 for 13 pixels. Bold is
    // the only style written, and sans-serif follows the stored name as a fallback.
    m_body += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + size * 88 / 100) +
              "\" font-family=\"" + escaped(m_font.name) + ", sans-serif\" font-size=\"" +
              std::to_string(size) + "\"" + (m_font.style.bold ? " font-weight=\"bold\"" : "") + " fill=\"" +
              colour(m_font.color) + "\"" + clipAttribute + ">" + escaped(utf8) + "</text>\n";
}

// The frame uses the default pen: black, 1 pixel wide, solid.
void SvgCanvas::drawImage(const Rect &target, const Image &)
{
    // The charts draw no pictures; a frame keeps the place of one.
    drawRect(target, Pen{});
}

} // namespace vz::report
