// The report canvas over a QPainter: a QImage for the preview, a QPrinter for paper and
// PDF. The engine positions text by the top of the character cell; this canvas adds the
// font's ascent to reach Qt's baseline, once.
#pragma once

#include "report/reportcanvas.h"

#include "ui/report/reportfonts.h"
#include <QFont>

#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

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
    // One glyph run for the whole line when the font has a glyph for every piece (one
    // character each); otherwise piece by piece with Qt's font fallback.
    void drawTextPieces(int y, std::span<const vz::report::PlacedText> pieces,
                        const vz::report::Rect *clip) override;
    void drawImage(const vz::report::Rect &target, const vz::report::Image &image) override;

private:
    // A report font at this canvas's device, made when the font is first set: layouts
    // switch between a few fonts for every item.
    struct DeviceFont {
        vz::report::Font font;
        QFont qfont;
        QFontMetricsF metrics;
        QRawFont rawFont;                             // for glyph runs; invalid: not used
        std::unordered_map<char32_t, quint32> glyphs; // 0: the font has no glyph for it
    };
    bool setPen(const vz::report::Pen &pen);
    void useFont(const vz::report::Font &font);
    // The glyph of the piece when it is one character the font has, else 0.
    quint32 glyphOf(DeviceFont &font, std::string_view utf8);

    QPainter &m_painter;
    ReportFontMetricsCache m_widths;
    std::vector<std::unique_ptr<DeviceFont>> m_fonts;
    DeviceFont *m_current = nullptr; // the font set last
    PreciseFontMetrics *m_currentWidths = nullptr;
    QList<quint32> m_runGlyphs;
    QList<QPointF> m_runPositions;
};

// A white image of the page's size at the screen's resolution, for the preview.
QImage newPreviewImage(const vz::report::ReportPage &page);

// Renders the page object's next preview page into a new image (ReportPage::previewPage).
QImage renderPreviewPage(vz::report::ReportPage &page);

// Page `pageNumber` of a document laid out page by page: the preview starts again, the pages
// before it are laid out onto no canvas, then `build` fills the page's items and it is rendered.
QImage renderLaidOutPage(vz::report::ReportPage &page, int pageNumber, const std::function<void(int)> &build);

} // namespace vz::ui
