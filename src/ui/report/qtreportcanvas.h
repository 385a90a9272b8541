// The report canvas over a QPainter: a QImage for the preview, a QPrinter for paper and
// PDF. The engine positions text by the top of the character cell; this canvas adds the
// font's ascent to reach Qt's baseline, once.
#pragma once

#include "report/reportcanvas.h"

#include "ui/report/reportfonts.h"
#include <QFont>

#include <QFontMetricsF>
#include <QImage>
#include <optional>

class QPainter;

namespace vz::report {
class ReportPage;
}

namespace vz::ui {

class QtReportCanvas : public vz::report::ReportCanvas {
public:
    // Draws with `painter`, which must be active on its device for the canvas's lifetime.
    explicit QtReportCanvas(QPainter &painter);

    int pixelsPerInch() const override;
    void fillRect(const vz::report::Rect &r, vz::report::BgrColor color) override;
    void fillRoundRect(const vz::report::Rect &r, const vz::report::CornerRadii &radii,
                       vz::report::BgrColor color) override;
    void fillEllipse(const vz::report::Rect &r, vz::report::BgrColor color) override;
    void drawRect(const vz::report::Rect &r, const vz::report::Pen &pen) override;
    void drawRoundRect(const vz::report::Rect &r, const vz::report::CornerRadii &radii,
                       const vz::report::Pen &pen) override;
    void drawEllipse(const vz::report::Rect &r, const vz::report::Pen &pen) override;
    void drawArc(const vz::report::Rect &r, int startDegrees, int spanDegrees,
                 const vz::report::Pen &pen) override;
    void drawLine(vz::report::Point from, vz::report::Point to, const vz::report::Pen &pen) override;
    void setFont(const vz::report::Font &font) override;
    vz::report::Fixed4 textWidth(std::string_view utf8) override;
    void drawText(int x, int y, std::string_view utf8, const vz::report::Rect *clip) override;
    void drawImage(const vz::report::Rect &target, const vz::report::Image &image) override;

private:
    bool setPen(const vz::report::Pen &pen);

    QPainter &m_painter;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    std::optional<PreciseFontMetrics> m_widths;
    QColor m_textColor;
    // The font set last: setting it again changes nothing (layouts set it for every item).
    std::optional<vz::report::Font> m_current;
};

// A white image of the page's size at the screen's resolution, for the preview.
QImage newPreviewImage(const vz::report::ReportPage &page);

// Renders the page object's next preview page into a new image (ReportPage::previewPage).
QImage renderPreviewPage(vz::report::ReportPage &page);

} // namespace vz::ui
