// Basic types of the report engine: enumerations, rectangles, colours, fonts, pens and
// the engine's error type. Page coordinates are page units (one screen pixel at 96 pixels
// per inch); device coordinates are pixels of the canvas being drawn on.
#pragma once

#include "report/fixed4.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vz::report {

// Every failure of the engine: the message is shown to the user as it is.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const std::string &message) : std::runtime_error(message) {}
};

enum class PrintMode { Idle, Print, Preview, Paginate, Cancel };
// Set by a layer's beforePrint handler: draw normally, draw outlines only, or skip the layer.
enum class PrintStatus { Normal, OutlinesOnly, Skip };
enum class ReportAlign { Top, Left, Right, Bottom, Fill, Unaligned };
enum class VerticalPlacement { Top, Middle, Bottom };
enum class HorizontalPlacement { Left, Center, Right, Spread };
enum class BoxShape { Square, Rounded, Ellipse };
enum class LineDirection { NoDirection, Horizontal, Vertical };
enum class PaperSize { Unset, A4, B4, B5, A3, A5 };
// The printer's orientation codes: 1 portrait, 2 landscape.
enum class PageOrientation { Portrait = 1, Landscape = 2 };

// 0x00BBGGRR, as every colour setting of the program.
using BgrColor = std::uint32_t;
constexpr BgrColor kBlack = 0x000000;
constexpr BgrColor kWhite = 0xFFFFFF;
constexpr BgrColor kWindowColor = 0xFFFFFF;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

// Left and top inclusive, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

// Each edge multiplied by the scale and truncated separately.
inline Rect scaleRect(const Rect &r, Fixed4 scale)
{
    return {truncMul(r.left, scale), truncMul(r.top, scale), truncMul(r.right, scale),
            truncMul(r.bottom, scale)};
}

struct FontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontStyles &, const FontStyles &) = default;
};

// A font as the layouts name it: the stored name (the canvas resolves substitutes), the
// size in points, the styles and the colour of the characters.
struct Font {
    std::string name = "ＭＳ ゴシック";
    int size = 10;
    FontStyles style;
    BgrColor color = kBlack;
    friend bool operator==(const Font &, const Font &) = default;
};

// The platform's pen styles, numbered as the items' lineStyle values.
enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };

// lineStyle value of an item to a pen style; unknown values draw solid.
inline PenStyle penStyleOf(int lineStyle)
{
    return lineStyle >= 0 && lineStyle <= 5 ? static_cast<PenStyle>(lineStyle) : PenStyle::Solid;
}

struct Pen {
    BgrColor color = kBlack;
    int width = 1; // device pixels
    PenStyle style = PenStyle::Solid;
};

// Corner radii in device pixels; 0 is a square corner.
struct CornerRadii {
    int topLeft = 0;
    int topRight = 0;
    int bottomLeft = 0;
    int bottomRight = 0;
    bool any() const { return topLeft > 0 || topRight > 0 || bottomLeft > 0 || bottomRight > 0; }
};

} // namespace vz::report
