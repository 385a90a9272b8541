// Dash patterns of the styled lines and their segment-wise drawing.
#include "report/styledline.h"

#include <algorithm>
#include <cstdint>

namespace vz::report {

namespace {

// Integer square root rounded down, built bit by bit from the highest even power of two not above
// v: for v = 10 the bit starts at 4 and the result is 3. Zero and negative input give 0.
std::int64_t isqrt(std::int64_t v)
{
    if (v <= 0)
        return 0;
    std::int64_t r = 0;
    std::int64_t bit = std::int64_t(1) << 62;
    while (bit > v)
        bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return r;
}

// Maps a pattern back to the canvas's own pen styles for the outlines rectangle hands to the
// canvas; Solid and Railway both fall to a solid pen.
PenStyle penStyleOfLine(LinePattern style)
{
    switch (style) {
    case LinePattern::Dash:
        return PenStyle::Dash;
    case LinePattern::Dot:
        return PenStyle::Dot;
    case LinePattern::DashDot:
        return PenStyle::DashDot;
    case LinePattern::DashDotDot:
        return PenStyle::DashDotDot;
    default:
        return PenStyle::Solid;
    }
}

} // namespace

// Every other style, Clear included, gives Solid.
LinePattern lineStyleOf(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return LinePattern::Dash;
    case PenStyle::Dot:
        return LinePattern::Dot;
    case PenStyle::DashDot:
        return LinePattern::DashDot;
    case PenStyle::DashDotDot:
        return LinePattern::DashDotDot;
    default:
        return LinePattern::Solid;
    }
}

void StyledLine::setStyle(LinePattern style)
{
    m_style = style;
    // Rebuilding also rewinds the pattern to its start.
    buildPattern();
}

void StyledLine::setLineWidth(int width)
{
    m_width = width <= 0 ? 1 : width;
    // The pattern lengths depend on the width, so the pattern is rebuilt.
    buildPattern();
}

void StyledLine::buildPattern()
{
    m_pattern.clear();
    m_patternIndex = 0;
    m_patternPoint = 0;
    // At least 1, so the divisions below never divide by zero.
    const int ppi = std::max(1, m_canvas.pixelsPerInch());
    // The line's width on a 96-ppi screen; the lengths below are 96-ppi pixels times
    // ppi / 96, i.e. units of 1/72 inch times ppi / 72.
    const int w = std::max(1, Fixed4::ratio(static_cast<std::int64_t>(m_width) * 96, ppi).round());
    const Fixed4 k = Fixed4::ratio(ppi, 72);
    auto len = [&](int units) { return std::max(1, (Fixed4(units) * k).round()); };
    // At 72 ppi k is 1, and a 3-pixel width gives w = 3 * 96 / 72 = 4, so Dash becomes {27, 14}:
    // 27 pixels drawn, 14 skipped. len keeps every entry at least 1, which lineTo needs in order
    // to advance.
    switch (m_style) {
    case LinePattern::Solid:
        break;
    case LinePattern::Dash:
        m_pattern = {len(w + 23), len(2 * w + 6)};
        break;
    case LinePattern::Dot:
        m_pattern = {len(w + 3), len(2 * w + 2)};
        break;
    case LinePattern::DashDot:
        m_pattern = {len(2 * w + 10), len(2 * w + 6), len(w + 3), len(2 * w + 6)};
        break;
    case LinePattern::DashDotDot:
        m_pattern = {len(2 * w + 10), len(2 * w + 2), len(w + 3), len(2 * w + 2), len(w + 3), len(2 * w + 2)};
        break;
    case LinePattern::Railway:
        m_pattern = {len(w + 3), len(w + 3)};
        break;
    }
}

void StyledLine::moveTo(Point p)
{
    m_pos = p;
    // Only moveTo restarts the pattern, so the dashes of a polyline run on through its corners.
    m_patternIndex = 0;
    m_patternPoint = 0;
}

void StyledLine::lineTo(Point to)
{
    const Point from = m_pos;
    m_pos = to;
    if (penClear)
        return;
    if (m_pattern.empty()) {
        m_canvas.drawLine(from, to, solidPen());
        return;
    }
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    // The length is rounded down, yet at(length) still lands exactly on `to`, because dx * length
    // / length is dx.
    const std::int64_t length = isqrt(dx * dx + dy * dy);
    auto at = [&](std::int64_t d) -> Point {
        if (length == 0)
            return from;
        return {from.x + static_cast<int>(dx * d / length), from.y + static_cast<int>(dy * d / length)};
    };
    std::int64_t done = 0;
    while (done < length) {
        const std::int64_t entry = m_pattern[m_patternIndex];
        // A step ends at the end of the current entry or of the line, whichever comes first; what
        // is left of a cut entry carries into the next lineTo.
        const std::int64_t step = std::min(entry - m_patternPoint, length - done);
        // Even entries are drawn; odd ones are gaps.
        if (m_patternIndex % 2 == 0)
            m_canvas.drawLine(at(done), at(done + step), solidPen());
        done += step;
        m_patternPoint += static_cast<int>(step);
        if (m_patternPoint >= entry) {
            m_patternPoint = 0;
            m_patternIndex = (m_patternIndex + 1) % m_pattern.size();
        }
    }
}

void StyledLine::polyline(const std::vector<Point> &points)
{
    if (points.empty())
        return;
    moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        lineTo(points[i]);
}

void StyledLine::rectangle(const Rect &r)
{
    if (!transparent)
        m_canvas.fillRect(r, brushColor);
    if (penClear)
        return;
    // Solid and 1-pixel outlines go to the canvas in one call; wider dashed ones are walked with
    // lineTo, so one pattern runs round all four sides.
    if (m_style == LinePattern::Solid || m_width == 1) {
        m_canvas.drawRect(r, Pen{color, m_width, penStyleOfLine(m_style)});
        return;
    }
    moveTo({r.left, r.top});
    // Right and bottom are exclusive, so the corners are at right - 1 and bottom - 1.
    lineTo({r.right - 1, r.top});
    lineTo({r.right - 1, r.bottom - 1});
    lineTo({r.left, r.bottom - 1});
    lineTo({r.left, r.top});
}

} // namespace vz::report
