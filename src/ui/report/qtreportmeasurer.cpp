// QFontMetricsF-based measuring of report text.
#include "ui/report/qtreportmeasurer.h"

#include "ui/report/reportfonts.h"

#include <cmath>

namespace vz::ui {

using vz::report::Fixed4;

namespace {

Fixed4 toFixed(qreal v)
{
    return Fixed4::fromRaw(std::llround(v * Fixed4::kOne));
}

} // namespace

// The 1×1 image serves only as a paint device carrying the resolution; 96 pixels per inch gives
// 3780 dots per metre. Setting the default font here lets textWidth and lineHeight work before any
// setFont.
QtReportMeasurer::QtReportMeasurer(int pixelsPerInch) : m_device(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = static_cast<int>(std::lround(pixelsPerInch / 0.0254));
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
    setFont(vz::report::Font{});
}

void QtReportMeasurer::setFont(const vz::report::Font &font)
{
    m_metrics = &m_fonts.metrics(font);
}

Fixed4 QtReportMeasurer::textWidth(std::string_view utf8)
{
    // The advance is scaled by Fixed4::kOne and rounded to the nearest raw unit.
    return toFixed(m_metrics->horizontalAdvance(utf8));
}

Fixed4 QtReportMeasurer::lineHeight()
{
    return toFixed(m_metrics->height());
}

} // namespace vz::ui
