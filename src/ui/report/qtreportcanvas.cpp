// QPainter drawing of the report engine's calls.
#include "ui/report/qtreportcanvas.h"

#include "io/encoding.h"
#include "report/reportpage.h"
#include "ui/report/reportfonts.h"
#include "ui/report/reportpaths.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vz::ui {

using namespace vz::report;

namespace {

// Qt::NoPen for Clear is never reached through setPen, which returns before mapping Clear. The
// final SolidLine covers a value outside the enumeration.
Qt::PenStyle qtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// Builds the QString from the view's pointer and length, so the view needs no terminating null.
QString qstr(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

// The width cache measures at the painter's device, so text widths follow that device's
// resolution, whether a preview image or a printer. Antialiasing is switched on once for every
// shape and text drawn afterwards.
QtReportCanvas::QtReportCanvas(QPainter &painter) : m_painter(painter), m_widths(painter.device())
{
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

int QtReportCanvas::pixelsPerInch() const
{
    // A painter with no device falls back to 96.
    return m_painter.device() ? m_painter.device()->logicalDpiX() : 96;
}

bool QtReportCanvas::setPen(const Pen &pen)
{
    // Clear returns false, so every outline call draws nothing for it. The width is at least 1, so
    // a width of 0 draws one pixel. The brush is cleared so an outline is not filled by a brush
    // left over from fillEllipse.
    if (pen.style == PenStyle::Clear)
        return false;
    QPen qpen(toQColor(pen.color));
    qpen.setWidth(std::max(1, pen.width));
    qpen.setStyle(qtPenStyle(pen.style));
    qpen.setCapStyle(Qt::SquareCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(qpen);
    m_painter.setBrush(Qt::NoBrush);
    return true;
}

void QtReportCanvas::fillRect(const Rect &r, BgrColor color)
{
    m_painter.fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(color));
}

void QtReportCanvas::fillRoundRect(const Rect &r, const CornerRadii &radii, BgrColor color)
{
    // The fill covers areaOf(r), while the outlined shapes below use outlineRect(r).
    m_painter.fillPath(roundedPath(areaOf(r), radii), toQColor(color));
}

void QtReportCanvas::fillEllipse(const Rect &r, BgrColor color)
{
    // With no pen, the ellipse's edge is not stroked with whatever pen was set last. The brush is
    // reset afterwards so that later outlines stay unfilled.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(toQColor(color));
    m_painter.drawEllipse(QRectF(r.left, r.top, r.width(), r.height()));
    m_painter.setBrush(Qt::NoBrush);
}

void QtReportCanvas::drawRect(const Rect &r, const Pen &pen)
{
    if (setPen(pen))
        m_painter.drawRect(outlineRect(r));
}

void QtReportCanvas::drawRoundRect(const Rect &r, const CornerRadii &radii, const Pen &pen)
{
    if (setPen(pen))
        m_painter.drawPath(roundedPath(outlineRect(r), radii));
}

void QtReportCanvas::drawEllipse(const Rect &r, const Pen &pen)
{
    if (setPen(pen))
        m_painter.drawEllipse(outlineRect(r));
}

void QtReportCanvas::drawArc(const Rect &r, int startDegrees, int spanDegrees, const Pen &pen)
{
    if (setPen(pen))
        m_painter.drawArc(QRectF(r.left + 0.5, r.top + 0.5, r.width(), r.height()), startDegrees * 16,
                          spanDegrees * 16);
}

void QtReportCanvas::drawLine(Point from, Point to, const Pen &pen)
{
    if (!setPen(pen))
        return;
    // Odd widths are centred on the pixel row or column, even widths on its edge.
    const qreal shift = (std::max(1, pen.width) % 2) ? 0.5 : 0.0;
    QPen qpen = m_painter.pen();
    // A one-pixel line gets a flat cap so that it stops exactly at its end points. Wider lines get
    // square caps, which reach half the width past each end; a width of 3 reaches 1.5 pixels
    // further.
    qpen.setCapStyle(pen.width > 1 ? Qt::SquareCap : Qt::FlatCap);
    m_painter.setPen(qpen);
    m_painter.drawLine(QPointF(from.x + shift, from.y + shift), QPointF(to.x + shift, to.y + shift));
}

void QtReportCanvas::setFont(const Font &font)
{
    // Setting the font that is already current skips both the width lookup and the search.
    if (m_current && m_current->font == font)
        return;
    useFont(font);
}

void QtReportCanvas::useFont(const Font &font)
{
    // Width metrics come from the shared cache. DeviceFonts are owned through unique_ptr, so
    // m_current stays valid when m_fonts grows.
    m_currentWidths = &m_widths.metrics(font);
    for (const auto &known : m_fonts) {
        if (known->font == font) {
            m_current = known.get();
            m_painter.setFont(m_current->qfont);
            return;
        }
    }
    const QFont qfont = toQFont(font);
    QPaintDevice *device = m_painter.device();
    auto made = std::make_unique<DeviceFont>(DeviceFont{font, qfont, QFontMetricsF(qfont, device), {}, {}});
    // Glyph runs carry no underline or strike-out: such fonts are drawn as text.
    if (!font.style.underline && !font.style.strikeOut)
        made->rawFont = QRawFont::fromFont(device ? QFont(qfont, device) : qfont);
    m_fonts.push_back(std::move(made));
    m_current = m_fonts.back().get();
    m_painter.setFont(m_current->qfont);
}

Fixed4 QtReportCanvas::textWidth(std::string_view utf8)
{
    // Returns 0 until a font has been set.
    if (!m_currentWidths)
        return 0;
    return Fixed4::fromRaw(std::llround(m_currentWidths->horizontalAdvance(utf8) * Fixed4::kOne));
}

void QtReportCanvas::drawText(int x, int y, std::string_view utf8, const Rect *clip)
{
    // The default font stands in when nothing has been set. save and restore confine the clip to
    // this one call.
    if (!m_current)
        useFont(Font{});
    if (clip) {
        m_painter.save();
        m_painter.setClipRect(QRect(clip->left, clip->top, clip->width(), clip->height()));
    }
    m_painter.setPen(toQColor(m_current->font.color));
    m_painter.drawText(QPointF(x, y + m_current->metrics.ascent()), qstr(utf8));
    if (clip)
        m_painter.restore();
}

quint32 QtReportCanvas::glyphOf(DeviceFont &font, std::string_view utf8)
{
    // An empty piece, or one holding more than one character, gets 0. Misses are cached as 0 too,
    // so the font is asked about each character only once. A character that maps to anything but
    // exactly one glyph index also counts as missing.
    std::size_t pos = 0;
    const char32_t character = utf8.empty() ? 0 : nextCodePoint(utf8, pos);
    if (utf8.empty() || pos != utf8.size())
        return 0;
    const auto known = font.glyphs.find(character);
    if (known != font.glyphs.end())
        return known->second;
    const QList<quint32> indexes = font.rawFont.glyphIndexesForString(qstr(utf8));
    const quint32 glyph = indexes.size() == 1 ? indexes.front() : 0;
    font.glyphs.emplace(character, glyph);
    return glyph;
}

void QtReportCanvas::drawTextPieces(int y, std::span<const PlacedText> pieces, const Rect *clip)
{
    // The fallback path hands the whole line to the base class before anything is drawn, so no
    // piece is ever drawn twice. The run buffers are members reused on every line to avoid
    // reallocating them.
    if (!m_current)
        useFont(Font{});
    DeviceFont &font = *m_current;
    if (!font.rawFont.isValid()) {
        ReportCanvas::drawTextPieces(y, pieces, clip);
        return;
    }
    const qreal baseline = y + font.metrics.ascent();
    m_runGlyphs.clear();
    m_runPositions.clear();
    for (const PlacedText &piece : pieces) {
        const quint32 glyph = glyphOf(font, piece.utf8);
        if (glyph == 0) {
            // A character the font lacks: Qt's fallback fonts draw it.
            ReportCanvas::drawTextPieces(y, pieces, clip);
            return;
        }
        m_runGlyphs.push_back(glyph);
        // Each piece keeps its own x, and all pieces share the line's baseline. For this reason
        // the run is drawn at the origin, since its positions are already absolute.
        m_runPositions.push_back(QPointF(piece.x, baseline));
    }
    QGlyphRun run;
    run.setRawFont(font.rawFont);
    run.setGlyphIndexes(m_runGlyphs);
    run.setPositions(m_runPositions);
    if (clip) {
        m_painter.save();
        m_painter.setClipRect(QRect(clip->left, clip->top, clip->width(), clip->height()));
    }
    m_painter.setPen(toQColor(font.font.color));
    m_painter.drawGlyphRun(QPointF(0, 0), run);
    if (clip)
        m_painter.restore();
}

void QtReportCanvas::drawImage(const Rect &target, const Image &image)
{
    // An empty image, or one whose pixel buffer holds fewer than width × height values, draws
    // nothing. Each pixel has its top byte forced to opaque alpha for Format_RGB32.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return;
    QImage picture(image.width, image.height, QImage::Format_RGB32);
    for (int row = 0; row < image.height; ++row) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(row));
        for (int col = 0; col < image.width; ++col)
            line[col] = 0xFF000000u | image.pixels[static_cast<std::size_t>(row * image.width + col)];
    }
    m_painter.drawImage(QRect(target.left, target.top, target.width(), target.height()), picture);
}

QImage newPreviewImage(const ReportPage &page)
{
    // The image is at least 1×1, so a page of size zero still yields a valid image. At 96 pixels
    // per inch, 96 / 0.0254 gives 3779.5, which rounds to 3780 dots per metre. The fill is needed
    // because a new QImage's pixels are not initialised.
    QImage image(std::max(1, page.width()), std::max(1, page.height()), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(page.screenPixelsPerInch() / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

QImage renderPreviewPage(ReportPage &page)
{
    QImage image = newPreviewImage(page);
    QPainter painter(&image);
    // The canvas is declared after the painter, so it is destroyed first.
    QtReportCanvas canvas(painter);
    page.previewPage(canvas);
    return image;
}

QImage renderLaidOutPage(ReportPage &page, int pageNumber, const std::function<void(int)> &build)
{
    // Ending and then beginning the preview restarts it at the first page. Each earlier page is
    // built and laid out onto a canvas that draws nothing, so the page object advances just as in
    // a full run; asking for page 5 lays out four pages unseen.
    NullCanvas skipped;
    page.endPreview();
    page.beginPreview();
    for (int p = 1; p < pageNumber; ++p) {
        build(p);
        page.previewPage(skipped);
    }
    build(pageNumber);
    return renderPreviewPage(page);
}

} // namespace vz::ui
