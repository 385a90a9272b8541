// Measures text at the screen's resolution for the text frames' layout: widths of single
// characters and the line height of a font. The GUI measures with QFontMetricsF; tests use
// a fixed advance per CP932 byte.
#pragma once

#include "io/encoding.h"
#include "report/reporttypes.h"

#include <string_view>

namespace vz::report {

class ReportMeasurer {
public:
    virtual ~ReportMeasurer() = default;
    virtual void setFont(const Font &font) = 0;
    // Width of the text in screen pixels, in the font set last.
    virtual Fixed4 textWidth(std::string_view utf8) = 0;
    // Distance between the tops of two lines in screen pixels, in the font set last.
    virtual Fixed4 lineHeight() = 0;
};

// Every one-byte character is `advance` pixels wide, every two-byte character twice that,
// whatever the font.
class FixedAdvanceReportMeasurer : public ReportMeasurer {
public:
    explicit FixedAdvanceReportMeasurer(int advance = 8, int lineHeight = 16)
        : m_advance(advance), m_lineHeight(lineHeight)
    {
    }
    void setFont(const Font &) override {}
    Fixed4 textWidth(std::string_view utf8) override
    {
        return Fixed4(static_cast<int>(cp932Width(utf8)) * m_advance);
    }
    Fixed4 lineHeight() override { return m_lineHeight; }

private:
    int m_advance;
    int m_lineHeight;
};

} // namespace vz::report
