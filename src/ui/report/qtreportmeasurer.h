// Measures report text at the screen's resolution, without hinting or rounding.
#pragma once

#include "report/reportmeasurer.h"
#include "ui/report/reportfonts.h"

#include <QImage>
#include <optional>

namespace vz::ui {

class QtReportMeasurer : public vz::report::ReportMeasurer {
public:
    // `pixelsPerInch`: the screen's resolution as recorded at start-up.
    explicit QtReportMeasurer(int pixelsPerInch);

    void setFont(const vz::report::Font &font) override;
    vz::report::Fixed4 textWidth(std::string_view utf8) override;
    vz::report::Fixed4 lineHeight() override;

private:
    QImage m_device; // carries the resolution the metrics are taken at
    std::optional<PreciseFontMetrics> m_metrics;
    std::optional<vz::report::Font> m_current; // the font of m_metrics
};

} // namespace vz::ui
