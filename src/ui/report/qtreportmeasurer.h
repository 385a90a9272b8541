// Measures report text at the screen's resolution, without hinting or rounding.
#pragma once

#include "report/reportmeasurer.h"
#include "ui/report/reportfonts.h"

#include <QImage>

namespace vz::ui {

class QtReportMeasurer : public vz::report::ReportMeasurer {
public:
    // `pixelsPerInch`: the screen's resolution as recorded at start-up.
    explicit QtReportMeasurer(int pixelsPerInch);
    QtReportMeasurer(const QtReportMeasurer &) = delete;
    QtReportMeasurer &operator=(const QtReportMeasurer &) = delete;

    void setFont(const vz::report::Font &font) override;
    vz::report::Fixed4 textWidth(std::string_view utf8) override;
    vz::report::Fixed4 lineHeight() override;

private:
    QImage m_device; // carries the resolution the metrics are taken at
    ReportFontMetricsCache m_fonts{&m_device};
    PreciseFontMetrics *m_metrics = nullptr; // of the font set last
};

} // namespace vz::ui
