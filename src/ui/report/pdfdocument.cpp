// The PDF writer: page content as the canvas is called, fonts and the cross-reference
// table when the document ends.
#include "ui/report/pdfdocument.h"

#include "io/encoding.h"
#include "ui/report/reportpaths.h"

#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vz::ui {

using namespace vz::report;

namespace {

// Appends a number with at most two decimals and no trailing zeros.
void put(QByteArray &out, double v)
{
    // Scales by 100, rounds and divides, so 0.333 becomes 0.33 and 72.004 becomes 72; a value that
    // comes out whole is written as an integer, and each number is followed by a space so operands
    // and operators can be appended one after another.
    char buffer[32];
    const double rounded = std::round(v * 100) / 100;
    if (rounded == std::floor(rounded)) {
        // The cast to long long writes whole values without a decimal point, so 3.0 gives "3 ".
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(rounded)).ptr;
        out.append(buffer, end - buffer);
    } else {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2).ptr;
        out.append(buffer, end - buffer);
    }
    out.append(' ');
}
void put(QByteArray &out, const char *op)
{
    // Each operator ends its line, so the content stream reads as one drawing command per line.
    out.append(op);
    out.append('\n');
}
void putHex4(QByteArray &out, quint32 v)
{
    // Writes only the low 16 bits as four upper-case hex digits, high nibble first; for example
    // 0x41 gives 0041.
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(digits[(v >> shift) & 0xF]);
}
// A glyph number as the two bytes of a literal string: half the size of hex, so less page
// content to build and compress. Brackets and backslashes are escaped, and a carriage
// return too, as a reader takes an unescaped one for a line end.
void putGlyph(QByteArray &out, quint32 glyph)
{
    // Writes the high byte, then the low byte, of the low 16 bits of the glyph number. For
    // example, glyph 0x0128 gives byte 0x01 followed by an escaped '(' because 0x28 is a bracket.
    for (const char byte : {static_cast<char>((glyph >> 8) & 0xFF), static_cast<char>(glyph & 0xFF)}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\':
            out.append('\\');
            out.append(byte);
            break;
        case '\r':
            out.append("\\r");
            break;
        default:
            out.append(byte);
        }
    }
}
void putColor(QByteArray &out, BgrColor color)
{
    // BgrColor keeps red in the lowest byte, green in the next and blue in the third; each becomes
    // a 0..1 component in r g b order, so 0x0000FF is written "1 0 0 ".
    put(out, (color & 0xFF) / 255.0);
    put(out, ((color >> 8) & 0xFF) / 255.0);
    put(out, ((color >> 16) & 0xFF) / 255.0);
}

// Pen styles as multiples of the pen's width, as Qt draws them.
std::vector<double> dashesOf(PenStyle style)
{
    // The lengths are multiplied by the pen width in setStroke. Solid and any other style get an
    // empty array, which strokes a continuous line.
    switch (style) {
    case PenStyle::Dash:
        return {4, 2};
    case PenStyle::Dot:
        return {1, 2};
    case PenStyle::DashDot:
        return {4, 2, 1, 2};
    case PenStyle::DashDotDot:
        return {4, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

// A path's moves, lines and curves, shifted by (dx, dy); a subpath that ends where it began
// is closed.
void putPath(QByteArray &out, const QPainterPath &path, qreal dx = 0, qreal dy = 0)
{
    // Holds the last move-to point without the (dx, dy) shift, because each line end below is
    // compared with it unshifted.
    QPointF start;
    for (int e = 0; e < path.elementCount(); ++e) {
        const QPainterPath::Element el = path.elementAt(e);
        // A curve element is followed by two more elements; together they give two control points
        // and the end point of one cubic "c". The outer loop then skips those two.
        if (el.isCurveTo()) {
            // The bound stops the loop from reading past the last element when a curve is cut
            // short.
            for (int c = 0; c < 3 && e + c < path.elementCount(); ++c) {
                put(out, path.elementAt(e + c).x + dx);
                put(out, path.elementAt(e + c).y + dy);
            }
            put(out, "c");
            e += 2;
            continue;
        }
        put(out, el.x + dx);
        put(out, el.y + dy);
        if (el.isMoveTo()) {
            start = QPointF(el.x, el.y);
            put(out, "m");
        } else {
            put(out, "l");
            // Only a straight line back to the subpath's start adds "h"; a curve that ends at the
            // start closes nothing here.
            if (QPointF(el.x, el.y) == start)
                put(out, "h");
        }
    }
}

// A PDF name from a font's family: letters and digits only.
std::string pdfNameOf(const QString &family, int number)
{
    // Keeps ASCII letters, digits and hyphens, so a family "Ledger Sans 2" becomes "LedgerSans2".
    // A family with none of these, such as an all non-ASCII one, falls back to "Font" plus its
    // number, for example "Font3".
    std::string name;
    for (const QChar c : family)
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-')))
            name.push_back(static_cast<char>(c.unicode()));
    return name.empty() ? "Font" + std::to_string(number) : name;
}

} // namespace

// --- PdfCanvas -----------------------------------------------------------------------

PdfCanvas::PdfCanvas(PdfDocument &document)
    : m_document(document), m_device(1, 1, QImage::Format_RGB32), m_widths(&m_device)
{
    // Metrics are taken when a font is first used, after the resolution is set here.
    const int dotsPerMeter = static_cast<int>(std::lround(document.pixelsPerInch() / 0.0254));
    // Sets both axes to the document's resolution, for example 96 ppi / 0.0254 ≈ 3779.5, rounded
    // to 3780. That way fonts and metrics made on m_device use the same pixels as the page
    // content.
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

int PdfCanvas::pixelsPerInch() const
{
    return m_document.pixelsPerInch();
}

void PdfCanvas::beginPage()
{
    // Forgets every cached graphics and text state, so the next colour, stroke, font or render
    // mode is written again. A fresh content stream, or one after Q, starts from the PDF defaults.
    m_fill.reset();
    m_stroke.reset();
    m_strokeStyle.reset();
    m_textFace = nullptr;
    m_textSize = 0;
    m_textMode = 0;
}

void PdfCanvas::setFill(BgrColor color)
{
    // Skips repeated colours; the cache is only valid until beginPage or endClip resets it.
    if (m_fill == color)
        return;
    m_fill = color;
    putColor(m_document.m_content, color);
    put(m_document.m_content, "rg");
}

bool PdfCanvas::setStroke(const Pen &pen, int cap)
{
    // A Clear pen draws nothing; callers return before writing any path.
    if (pen.style == PenStyle::Clear)
        return false;
    QByteArray &out = m_document.m_content;
    // RG sets the stroking colour, apart from the rg fill colour kept by setFill.
    if (m_stroke != pen.color) {
        m_stroke = pen.color;
        putColor(out, pen.color);
        put(out, "RG");
    }
    // A width of 0 or less is stroked one pixel wide.
    const int width = std::max(1, pen.width);
    const StrokeStyle style{width, cap, pen.style};
    // Width, cap and dash style are compared as one value. Any change rewrites all of them; for
    // example width 2, square cap and Dash give "2 w 2 J [8 4 ] 0 d 0 j", with miter joins.
    if (style != m_strokeStyle) {
        m_strokeStyle = style;
        put(out, width);
        out.append("w ");
        put(out, cap);
        out.append("J [");
        for (double dash : dashesOf(pen.style))
            put(out, dash * width);
        put(out, "] 0 d 0 j");
    }
    return true;
}

void PdfCanvas::fillRect(const Rect &r, BgrColor color)
{
    setFill(color);
    QByteArray &out = m_document.m_content;
    // Uses left, top, width and height in device pixels. The page matrix from newPage turns y
    // downwards, so a positive height extends down the paper.
    put(out, r.left);
    put(out, r.top);
    put(out, r.width());
    put(out, r.height());
    put(out, "re f");
}

namespace {

// PDF line-cap numbers: 0 stops at the end point, 2 extends half the width past it.
constexpr int kButtCap = 0, kSquareCap = 2;

} // namespace

void PdfCanvas::fillRoundRect(const Rect &r, const CornerRadii &radii, BgrColor color)
{
    setFill(color);
    // Filled with the nonzero rule ("f") in the colour set just before.
    putPath(m_document.m_content, roundedPath(areaOf(r), radii));
    put(m_document.m_content, "f");
}

void PdfCanvas::fillEllipse(const Rect &r, BgrColor color)
{
    setFill(color);
    QPainterPath ellipse;
    ellipse.addEllipse(areaOf(r));
    putPath(m_document.m_content, ellipse);
    put(m_document.m_content, "f");
}

void PdfCanvas::drawRect(const Rect &r, const Pen &pen)
{
    if (!setStroke(pen, kSquareCap))
        return;
    // Stroked with square caps; the rectangle itself comes from outlineRect, not from r directly.
    const QRectF o = outlineRect(r);
    QByteArray &out = m_document.m_content;
    put(out, o.left());
    put(out, o.top());
    put(out, o.width());
    put(out, o.height());
    put(out, "re S");
}

void PdfCanvas::drawRoundRect(const Rect &r, const CornerRadii &radii, const Pen &pen)
{
    if (!setStroke(pen, kSquareCap))
        return;
    putPath(m_document.m_content, roundedPath(outlineRect(r), radii));
    put(m_document.m_content, "S");
}

void PdfCanvas::drawEllipse(const Rect &r, const Pen &pen)
{
    if (!setStroke(pen, kSquareCap))
        return;
    QPainterPath ellipse;
    ellipse.addEllipse(outlineRect(r));
    putPath(m_document.m_content, ellipse);
    put(m_document.m_content, "S");
}

void PdfCanvas::drawArc(const Rect &r, int startDegrees, int spanDegrees, const Pen &pen)
{
    // A zero span returns before setStroke, so no stroke state is written for an arc that draws
    // nothing.
    if (spanDegrees == 0 || !setStroke(pen, kSquareCap))
        return;
    // The half-pixel offset puts the stroke on pixel centres. arcMoveTo starts the path at the
    // arc's first point so that arcTo adds only the curve, with no line from the centre.
    const QRectF area(r.left + 0.5, r.top + 0.5, r.width(), r.height());
    QPainterPath arc;
    arc.arcMoveTo(area, startDegrees);
    arc.arcTo(area, startDegrees, spanDegrees);
    putPath(m_document.m_content, arc);
    put(m_document.m_content, "S");
}

void PdfCanvas::drawLine(Point from, Point to, const Pen &pen)
{
    const int width = std::max(1, pen.width);
    // One-pixel lines keep butt caps so they end exactly at their end points. Wider lines get
    // square caps, so they reach half the width past them.
    if (!setStroke(pen, width > 1 ? kSquareCap : kButtCap))
        return;
    // Odd widths are centred on the pixel row or column, even widths on its edge.
    const double shift = width % 2 ? 0.5 : 0.0;
    QByteArray &out = m_document.m_content;
    put(out, from.x + shift);
    put(out, from.y + shift);
    put(out, "m");
    put(out, to.x + shift);
    put(out, to.y + shift);
    put(out, "l S");
}

void PdfCanvas::setFont(const Font &font)
{
    // A call with the font already current costs nothing, not even a width lookup.
    if (m_current && m_current->font == font)
        return;
    // The width metrics are switched even when the DeviceFont below is reused, so textWidth always
    // measures the font just set.
    m_currentWidths = &m_widths.metrics(font);
    // A linear search by Font value; each distinct Font gets one DeviceFont for the whole
    // document.
    for (const auto &known : m_fonts)
        if (known->font == font) {
            m_current = known.get();
            return;
        }
    auto made = std::make_unique<DeviceFont>();
    made->font = font;
    // Binding the QFont to m_device makes its pixel size follow the document's resolution, not the
    // screen's.
    made->qfont = QFont(toQFont(font), &m_device);
    const QFontMetricsF metrics(made->qfont, &m_device);
    made->ascent = metrics.ascent();
    made->underlinePos = metrics.underlinePos();
    made->strikeOutPos = metrics.strikeOutPos();
    // The line width is kept at least one pixel so underline and strike-out stay visible.
    made->lineWidth = std::max<qreal>(1, metrics.lineWidth());
    made->rawFont = QRawFont::fromFont(made->qfont);
    // With an invalid raw font the face stays null, and drawText then always takes the shaped
    // path.
    if (made->rawFont.isValid()) {
        made->face = &faceOf(made->rawFont);
        const auto &outlines = made->face->outlines;
        // The fonts of a print often have no bold or italic face: Qt then draws them
        // thicker or slanted, and so does this file.
        made->boldToSynthesize = font.style.bold && outlines && outlines->metrics().weightClass < 600;
        // Italic is synthesized only when the face is neither marked italic nor slanted by its own
        // angle.
        made->italicToSynthesize = font.style.italic && outlines && !outlines->metrics().italic &&
                                   outlines->metrics().italicAngle == 0;
    }
    m_fonts.push_back(std::move(made));
    m_current = m_fonts.back().get();
}

PdfCanvas::DeviceFont &PdfCanvas::current()
{
    // Drawing or measuring before any setFont uses a default-constructed Font.
    if (!m_current)
        setFont(Font{});
    return *m_current;
}

PdfCanvas::Face &PdfCanvas::faceOf(const QRawFont &raw)
{
    // Faces are keyed by family and style name, so DeviceFonts of different sizes or colours share
    // one Face and one embedded font.
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName();
    for (const auto &face : m_faces)
        if (face->rawFont.familyName() + QLatin1Char('/') + face->rawFont.styleName() == key)
            return *face;
    auto face = std::make_unique<Face>();
    // Numbers start at 1. Each number names the /F resource and seeds the subset tag in writeFont.
    face->number = static_cast<int>(m_faces.size()) + 1;
    face->rawFont = raw;
    // Reads the TrueType tables through the raw font. When this yields no outlines, drawGlyphs
    // fills glyph paths instead and finish embeds no font for this face.
    face->outlines = TrueTypeFont::read([&raw](std::string_view tag) {
        const QByteArray bytes = raw.fontTable(std::string(tag).c_str());
        return bytes.toStdString();
    });
    face->baseName = pdfNameOf(raw.familyName(), face->number);
    m_faces.push_back(std::move(face));
    return *m_faces.back();
}

Fixed4 PdfCanvas::textWidth(std::string_view utf8)
{
    // Called only to create the default font when none is set yet; the result comes from
    // m_currentWidths, scaled to Fixed4's raw units and rounded.
    current();
    if (!m_currentWidths)
        return 0;
    return Fixed4::fromRaw(std::llround(m_currentWidths->horizontalAdvance(utf8) * Fixed4::kOne));
}

quint32 PdfCanvas::glyphOf(DeviceFont &font, char32_t character)
{
    // kUnknown marks a character not yet looked up, while 0 is a looked-up character with no
    // glyph. Misses are cached too, so they are not queried again.
    constexpr quint32 kUnknown = 0xFFFFFFFFu;
    const bool bmp = character < 0x10000;
    if (bmp) {
        // The table for the Basic Multilingual Plane takes 65536 entries per DeviceFont, allocated
        // on the first lookup; other planes go to a map.
        if (font.bmpGlyphs.empty())
            font.bmpGlyphs.assign(0x10000, kUnknown);
        if (font.bmpGlyphs[character] != kUnknown)
            return font.bmpGlyphs[character];
    } else if (const auto known = font.glyphs.find(character); known != font.glyphs.end()) {
        return known->second;
    }
    quint32 glyph = 0;
    if (font.rawFont.isValid() && font.face && font.rawFont.supportsCharacter(character)) {
        const char32_t text[] = {character};
        const QList<quint32> indexes = font.rawFont.glyphIndexesForString(QString::fromUcs4(text, 1));
        // A character that maps to more than one glyph counts as missing, which sends the text to
        // the shaped path.
        glyph = indexes.size() == 1 ? indexes.front() : 0;
        if (glyph != 0)
            font.face->characters.emplace(glyph, character);
    }
    if (bmp)
        font.bmpGlyphs[character] = glyph;
    else
        font.glyphs.emplace(character, glyph);
    return glyph;
}

void PdfCanvas::beginClip(const Rect *clip)
{
    if (!clip)
        return;
    QByteArray &out = m_document.m_content;
    // q saves the state, so endClip's Q removes the clip. "re W n" sets the clipping rectangle
    // without painting it.
    put(out, "q");
    put(out, clip->left);
    put(out, clip->top);
    put(out, clip->width());
    put(out, clip->height());
    put(out, "re W n");
}

void PdfCanvas::endClip(const Rect *clip)
{
    if (!clip)
        return;
    put(m_document.m_content, "Q");
    beginPage(); // Q restored the state before the clip: nothing is known to be set
}

void PdfCanvas::drawGlyphs(const Face &face, qreal pixelSize, const DeviceFont *style, qreal x,
                           qreal baseline, const std::vector<quint32> &glyphs,
                           const std::vector<qreal> *positions)
{
    QByteArray &out = m_document.m_content;
    // Glyph outlines are written as paths at the pen position and baseline, and filled with the
    // current fill colour.
    if (!face.outlines) {
        // A font without TrueType outlines: the glyphs as filled shapes.
        qreal penX = x;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const qreal gx = positions ? (*positions)[i] : penX;
            const QPainterPath path = face.rawFont.pathForGlyph(glyphs[i]);
            putPath(out, path, gx, baseline);
            // A glyph with an empty outline, such as a space, writes no "f".
            if (!path.isEmpty())
                put(out, "f");
            // Without positions, the pen moves on by each glyph's own advance from the raw font.
            if (!positions)
                penX += face.rawFont.advancesForGlyphIndexes(QList<quint32>{glyphs[i]}).value(0).x();
        }
        return;
    }
    put(out, "BT");
    // Tf persists across BT/ET within the page, so it is written only when the face or size
    // changes; beginPage clears this cache.
    if (m_textFace != &face || m_textSize != pixelSize) {
        out.append("/F");
        out.append(QByteArray::number(face.number));
        out.append(' ');
        put(out, pixelSize);
        put(out, "Tf");
        m_textFace = &face;
        m_textSize = pixelSize;
    }
    const bool bold = style && style->boldToSynthesize;
    // Mode 2 fills and strokes the glyph outlines; mode 0 only fills.
    const int mode = bold ? 2 : 0;
    if (mode != m_textMode) {
        out.append(QByteArray::number(mode));
        out.append(" Tr\n");
        m_textMode = mode;
    }
    if (bold) {
        // The outline stroked in the text's colour makes the glyphs bolder.
        m_stroke.reset();
        m_strokeStyle.reset();
        const BgrColor color = style->font.color;
        putColor(out, color);
        put(out, "RG");
        put(out, pixelSize / 30);
        put(out, "w 0 J [] 0 d 0 j");
    }
    const double slant = style && style->italicToSynthesize ? 0.2 : 0;
    // The text matrix's -1 undoes the page's y flip so glyphs stand upright. A slant of 0.2 shears
    // them to the right, and the font size from Tf stays in device pixels.
    auto moveTo = [&](qreal gx) {
        out.append("1 0 ");
        put(out, slant);
        out.append("-1 ");
        put(out, gx);
        put(out, baseline);
        put(out, "Tm");
    };
    if (!positions) {
        moveTo(x);
        out.append('(');
        for (quint32 glyph : glyphs)
            putGlyph(out, glyph);
        put(out, ") Tj");
    } else if (!glyphs.empty()) {
        // One array: each glyph moves on by its width, and the number between two glyphs
        // (thousandths of the font size) corrects that to the next glyph's position.
        moveTo((*positions)[0]);
        // TJ numbers are thousandths of the font size, subtracted from the position. For example,
        // at 20 px a glyph of width 600 followed by one 13 px later gives 600 − 650 = −50, which
        // moves the pen 1 px further right.
        const double perPixel = 1000.0 / pixelSize;
        out.append("[(");
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (i > 0) {
                const double width = face.outlines->scaledAdvance(glyphs[i - 1]);
                const double correction = width - ((*positions)[i] - (*positions)[i - 1]) * perPixel;
                // Corrections below 0.005 are dropped, since put would round them to zero.
                if (std::abs(correction) >= 0.005) {
                    out.append(')');
                    put(out, correction);
                    out.append('(');
                }
            }
            putGlyph(out, glyphs[i]);
        }
        put(out, ")] TJ");
    }
    put(out, "ET");
    if (bold) {
        m_stroke.reset();
        m_strokeStyle.reset();
    }
}

void PdfCanvas::drawDecorations(const DeviceFont &font, qreal x, qreal baseline, qreal width)
{
    // Only the style's underline and strike-out flags lead to output; otherwise nothing is
    // written.
    if (!font.font.style.underline && !font.font.style.strikeOut)
        return;
    setFill(font.font.color);
    QByteArray &out = m_document.m_content;
    // The underline sits underlinePos below the baseline and the strike-out strikeOutPos above it;
    // each rectangle is centred on that line. For example, baseline 100, underlinePos 2 and
    // lineWidth 1 fill from 101.5 to 102.5.
    for (const auto &[on, offset] : {std::pair{font.font.style.underline, font.underlinePos},
                                     std::pair{font.font.style.strikeOut, -font.strikeOutPos}}) {
        if (!on)
            continue;
        put(out, x);
        put(out, baseline + offset - font.lineWidth / 2);
        put(out, width);
        put(out, font.lineWidth);
        put(out, "re f");
    }
}

void PdfCanvas::drawShapedText(DeviceFont &font, qreal x, qreal baseline, const QString &text)
{
    // QTextLayout shapes the text and picks fallback fonts for characters the font lacks; a single
    // line with no width limit holds all of it.
    QTextLayout layout(text, font.qfont, &m_device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Glyph positions in a run are measured from the line's top, so each run's baseline is rebuilt
    // as top plus the glyph's y.
    const qreal top = baseline - line.ascent();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        if (!raw.isValid())
            continue;
        Face &face = faceOf(raw);
        const QList<quint32> indexes = run.glyphIndexes();
        std::vector<quint32> glyphs(indexes.begin(), indexes.end());
        std::vector<qreal> positions;
        qreal runBaseline = baseline;
        for (const QPointF &p : run.positions()) {
            positions.push_back(x + p.x());
            // Each glyph of a run gives the same y here, so the last one is kept.
            runBaseline = top + p.y();
        }
        // Which character each glyph stands for, for text extraction.
        for (const uint character : text.toUcs4()) {
            const char32_t one[] = {character};
            const QList<quint32> g = raw.glyphIndexesForString(QString::fromUcs4(one, 1));
            if (g.size() == 1 && g.front() != 0)
                face.characters.emplace(g.front(), character);
        }
        face.markUsed(glyphs);
        setFill(font.font.color);
        // Positions are absolute, so x only feeds the path used for fonts without outlines.
        drawGlyphs(face, raw.pixelSize(), &font, x, runBaseline, glyphs, &positions);
    }
    // Decorations span the laid-out line's natural width, across all runs.
    drawDecorations(font, x, baseline, line.naturalTextWidth());
}

void PdfCanvas::drawText(int x, int y, std::string_view utf8, const Rect *clip)
{
    // current() runs before the empty check, so the default font is created even for empty text.
    DeviceFont &font = current();
    if (utf8.empty())
        return;
    const qreal baseline = y + font.ascent;
    std::vector<quint32> &glyphs = m_glyphs;
    glyphs.clear();
    // The loop stops at the first character without a single glyph. For example, a Latin letter
    // followed by a character the font lacks sends the whole string to drawShapedText.
    bool complete = font.face != nullptr;
    for (std::size_t pos = 0; complete && pos < utf8.size();) {
        const quint32 glyph = glyphOf(font, nextCodePoint(utf8, pos));
        complete = glyph != 0;
        glyphs.push_back(glyph);
    }
    beginClip(clip);
    if (complete) {
        font.face->markUsed(glyphs);
        setFill(font.font.color);
        drawGlyphs(*font.face, font.rawFont.pixelSize(), &font, x, baseline, glyphs, nullptr);
        if (font.font.style.underline || font.font.style.strikeOut) {
            qreal width = 0;
            // The width for the decorations is the sum of the glyphs' design advances.
            for (const QPointF &advance : font.rawFont.advancesForGlyphIndexes(
                     QList<quint32>(glyphs.begin(), glyphs.end()), QRawFont::UseDesignMetrics))
                width += advance.x();
            drawDecorations(font, x, baseline, width);
        }
    } else {
        drawShapedText(font, x, baseline,
                       QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    endClip(clip);
}

void PdfCanvas::drawTextPieces(int y, std::span<const PlacedText> pieces, const Rect *clip)
{
    DeviceFont &font = current();
    if (pieces.empty())
        return;
    std::vector<quint32> &glyphs = m_glyphs;
    std::vector<qreal> &positions = m_positions;
    glyphs.clear();
    positions.clear();
    // The fast path needs one code point per piece and a face with outlines, and no underline or
    // strike-out, because decorations are left to the base class.
    bool complete = font.face != nullptr && !font.font.style.underline && !font.font.style.strikeOut;
    for (const PlacedText &piece : pieces) {
        std::size_t pos = 0;
        const char32_t character = piece.utf8.empty() ? 0 : nextCodePoint(piece.utf8, pos);
        if (!complete || pos != piece.utf8.size() || character == 0) {
            complete = false;
            break;
        }
        const quint32 glyph = glyphOf(font, character);
        complete = glyph != 0;
        glyphs.push_back(glyph);
        positions.push_back(piece.x);
    }
    if (!complete) {
        // Anything the fast path cannot take is drawn by ReportCanvas's own drawTextPieces.
        ReportCanvas::drawTextPieces(y, pieces, clip);
        return;
    }
    beginClip(clip);
    font.face->markUsed(glyphs);
    setFill(font.font.color);
    // x is 0 because every glyph has its own absolute position.
    drawGlyphs(*font.face, font.rawFont.pixelSize(), &font, 0, y + font.ascent, glyphs, &positions);
    endClip(clip);
}

void PdfCanvas::drawImage(const Rect &target, const Image &image)
{
    // Images with no area, or with fewer pixels than width times height, are skipped.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return;
    const int number = m_document.addImage(image);
    QByteArray &out = m_document.m_content;
    put(out, "q");
    // The image's unit square is scaled to the target width and a negative height, then moved to
    // the target's bottom edge, so that in the page's y-down space the image's first row lands at
    // the top.
    put(out, target.width());
    out.append("0 0 ");
    put(out, -target.height());
    put(out, target.left);
    put(out, target.bottom);
    // The /Im number is addImage's 1-based index, the same name finish lists under /XObject.
    out.append("cm /Im");
    out.append(QByteArray::number(number));
    put(out, " Do Q");
}

// --- PdfDocument ---------------------------------------------------------------------

namespace {

// Objects 1 to 4 have fixed numbers reserved in the constructor; pages, streams and fonts take
// numbers from 5 on.
constexpr int kCatalog = 1, kPageTree = 2, kResources = 3, kInfo = 4;
// zlib levels. Page content at the fastest: it is most of a long book's print time, and
// repetitive enough to shrink well anyway. Fonts and pictures, once in a file, at the default.
constexpr int kFastest = 1, kSmallest = 6;

// Writes UTF-16 code units, surrogate pairs included, after the FEFF mark; for example "Ab" gives
// <FEFF00410062>.
QByteArray pdfText(const std::string &utf8)
{
    // A text string in UTF-16BE with its byte order mark, as hex.
    QByteArray out("<FEFF");
    for (const QChar unit : QString::fromStdString(utf8))
        putHex4(out, unit.unicode());
    out.append('>');
    return out;
}

} // namespace

// A resolution of zero or less falls back to 72 pixels per inch, which makes one pixel one point.
PdfDocument::PdfDocument(int pixelsPerInch, double widthPoints, double heightPoints)
    : m_pixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : 72), m_width(widthPoints), m_height(heightPoints)
{
    // The second comment line holds bytes above 127, marking the file as binary.
    m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // Entry 0 is the free head of the cross-reference table; entries 1 to 4 get their offsets when
    // finish writes those objects.
    m_offsets.assign(kInfo + 1, 0);
    m_resourcesObject = kResources;
    m_canvas = std::make_unique<PdfCanvas>(*this);
    // The first page is opened at once, so the canvas can draw before any newPage call.
    newPage();
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::reserveObject()
{
    // The offset stays 0 until beginObject writes the object.
    m_offsets.push_back(0);
    return static_cast<int>(m_offsets.size()) - 1;
}

void PdfDocument::beginObject(int number)
{
    // Records the byte offset at which the object starts, for the cross-reference table.
    m_offsets[static_cast<std::size_t>(number)] = m_out.size();
    m_out.append(QByteArray::number(number));
    m_out.append(" 0 obj\n");
}

void PdfDocument::writeStream(int number, const QByteArray &dictionary, const QByteArray &data, int level)
{
    // Level 0 or less stores the data uncompressed, without a filter.
    const bool compress = level > 0;
    // qCompress puts the length in four bytes before the zlib stream.
    const QByteArray zlib = compress ? qCompress(data, level) : QByteArray();
    // The 4-byte length prefix is cut off so that only the zlib stream remains for FlateDecode. A
    // result of 4 bytes or fewer leaves an empty body.
    const QByteArrayView body = !compress         ? QByteArrayView(data)
                                : zlib.size() > 4 ? QByteArrayView(zlib).sliced(4)
                                                  : QByteArrayView();
    beginObject(number);
    m_out.append("<<");
    m_out.append(dictionary);
    if (compress)
        m_out.append(" /Filter /FlateDecode");
    m_out.append(" /Length ");
    m_out.append(QByteArray::number(body.size()));
    m_out.append(" >>\nstream\n");
    m_out.append(body);
    m_out.append("\nendstream\nendobj\n");
}

void PdfDocument::newPage()
{
    // When the constructor makes its first call, there is neither content nor a page yet, so
    // nothing is ended.
    if (!m_content.isEmpty() || !m_pages.empty())
        endPage();
    m_content.truncate(0); // keeps its room for the next page
    // Device pixels, y downwards, from the top left corner of the paper.
    const double scale = 72.0 / m_pixelsPerInch;
    put(m_content, scale);
    m_content.append("0 0 ");
    put(m_content, -scale);
    m_content.append("0 ");
    put(m_content, m_height);
    put(m_content, "cm");
    m_canvas->beginPage();
    // A placeholder that endPage replaces with the page's object number.
    m_pages.push_back(0);
}

void PdfDocument::endPage()
{
    // The page and its content get new numbers at the end of the page, so images and other objects
    // written during the page come before them.
    const int page = reserveObject();
    const int content = reserveObject();
    m_pages.back() = page;
    writeStream(content, QByteArray(), m_content, kFastest);
    beginObject(page);
    // Every page names the shared resources object 3 and the page tree 2, which finish writes
    // last.
    m_out.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    put(m_out, m_width);
    put(m_out, m_height);
    m_out.append("] /Resources 3 0 R /Contents ");
    m_out.append(QByteArray::number(content));
    m_out.append(" 0 R >>\nendobj\n");
    m_content.clear();
}

int PdfDocument::addImage(const Image &image)
{
    QByteArray rgb;
    rgb.reserve(static_cast<qsizetype>(image.pixels.size()) * 3);
    // The pixel's bits 16–23 become red, 8–15 green and 0–7 blue; the top byte is dropped.
    for (const std::uint32_t pixel : image.pixels) {
        rgb.append(static_cast<char>((pixel >> 16) & 0xFF));
        rgb.append(static_cast<char>((pixel >> 8) & 0xFF));
        rgb.append(static_cast<char>(pixel & 0xFF));
    }
    const int object = reserveObject();
    writeStream(object,
                "/Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width) + " /Height " +
                    QByteArray::number(image.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                rgb, kSmallest);
    m_images.push_back(object);
    // Returns a 1-based index, not the object number; drawImage uses it in the /Im name.
    return static_cast<int>(m_images.size());
}

void PdfDocument::writeFont(const PdfCanvas::Face &face)
{
    const TrueTypeFont &font = *face.outlines;
    const TrueTypeMetrics &m = font.metrics();
    // Converts font units to thousandths of an em; for example, 1024 in a font of 2048 units per
    // em gives 500.
    auto scaled = [&](int v) { return QByteArray::number(std::lround(v * 1000.0 / m.unitsPerEm)); };
    // A subset's name begins with six capitals of its own.
    std::string tag;
    // Six letters from the face number in base 26, lowest digit first; face 1 gives BAAAAA.
    for (int i = 0, n = face.number; i < 6; ++i, n /= 26)
        tag.push_back(static_cast<char>('A' + n % 26));
    const QByteArray name = QByteArray::fromStdString(tag + "+" + face.baseName);

    // The set sorts the used glyph numbers, as the /W runs below need.
    std::set<std::uint32_t> used;
    for (std::size_t glyph = 0; glyph < face.used.size(); ++glyph)
        if (face.used[glyph])
            used.insert(static_cast<std::uint32_t>(glyph));
    const int cidFont = reserveObject(), descriptor = reserveObject(), file = reserveObject(),
              toUnicode = reserveObject();
    const std::string subset = font.subset(used);
    // /Length1 gives the uncompressed size of the font program.
    writeStream(file, "/Length1 " + QByteArray::number(static_cast<qsizetype>(subset.size())),
                QByteArray::fromStdString(subset), kSmallest);
    beginObject(descriptor);
    m_out.append("<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" + scaled(m.xMin) +
                 " " + scaled(m.yMin) + " " + scaled(m.xMax) + " " + scaled(m.yMax) + "] /ItalicAngle " +
                 QByteArray::number(m.italicAngle) + " /Ascent " + scaled(m.ascender) + " /Descent " +
                 scaled(m.descender) + " /CapHeight " + scaled(m.capHeight) + " /StemV 80 /FontFile2 " +
                 QByteArray::number(file) + " 0 R >>\nendobj\n");

    QByteArray widths;
    std::optional<quint32> previous;
    // Consecutive glyph numbers share one bracket; for example, glyphs 3, 4 and 9 give "3 [w3 w4]
    // 9 [w9]".
    for (const quint32 glyph : used) {
        if (!previous || glyph != *previous + 1) {
            if (previous)
                widths.append("] ");
            widths.append(QByteArray::number(glyph) + " [");
        } else {
            widths.append(' ');
        }
        widths.append(QByteArray::number(font.scaledAdvance(glyph)));
        previous = glyph;
    }
    if (previous)
        widths.append(']');
    beginObject(cidFont);
    m_out.append(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
        QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [" + widths + "] >>\nendobj\n");

    QByteArray cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
    std::vector<std::pair<quint32, char32_t>> mapped(face.characters.begin(), face.characters.end());
    // Writes at most 100 entries per beginbfchar block, which is the limit the CMap format sets.
    for (std::size_t at = 0; at < mapped.size(); at += 100) {
        const std::size_t n = std::min<std::size_t>(100, mapped.size() - at);
        cmap.append(QByteArray::number(static_cast<qsizetype>(n)) + " beginbfchar\n");
        for (std::size_t i = at; i < at + n; ++i) {
            cmap.append('<');
            putHex4(cmap, mapped[i].first);
            cmap.append("> <");
            const char32_t c = mapped[i].second;
            // Characters beyond U+FFFF are written as a surrogate pair; for example, U+1F600 gives
            // D83D DE00.
            if (c > 0xFFFF) {
                putHex4(cmap, 0xD800 + ((c - 0x10000) >> 10));
                putHex4(cmap, 0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                putHex4(cmap, c);
            }
            cmap.append(">\n");
        }
        cmap.append("endbfchar\n");
    }
    cmap.append("endcmap CMapName currentdict /CMap defineresource pop end end\n");
    writeStream(toUnicode, QByteArray(), cmap, kSmallest);

    // The Type0 font the page resources name.
    const int object = reserveObject();
    beginObject(object);
    m_out.append("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                 " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont) +
                 " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>\nendobj\n");
    // Pairs the face number with the Type0 object, for the /F entries of the resources.
    m_fontObjects.emplace_back(face.number, object);
}

QByteArray PdfDocument::finish(const std::string &title)
{
    // A second call returns the same bytes and writes nothing more.
    if (m_finished)
        return m_out;
    // Closes the page still open, which is always at least the constructor's first page.
    endPage();
    // Only faces with outlines and at least one used glyph are embedded; faces without outlines
    // were drawn as filled paths.
    for (const auto &face : m_canvas->m_faces)
        if (face->outlines && std::find(face->used.begin(), face->used.end(), true) != face->used.end())
            writeFont(*face);

    // The shared resources come last because only now are all the fonts and images known.
    beginObject(kResources);
    m_out.append("<< /ProcSet [/PDF /Text /ImageC] /Font <<");
    for (const auto &[number, object] : m_fontObjects)
        m_out.append(" /F" + QByteArray::number(number) + " " + QByteArray::number(object) + " 0 R");
    m_out.append(" >> /XObject <<");
    for (std::size_t i = 0; i < m_images.size(); ++i)
        m_out.append(" /Im" + QByteArray::number(static_cast<qsizetype>(i + 1)) + " " +
                     QByteArray::number(m_images[i]) + " 0 R");
    m_out.append(" >> >>\nendobj\n");

    beginObject(kPageTree);
    m_out.append("<< /Type /Pages /Count " + QByteArray::number(static_cast<qsizetype>(m_pages.size())) +
                 " /Kids [");
    // The kids are listed in the order the pages were started.
    for (const int page : m_pages)
        m_out.append(QByteArray::number(page) + " 0 R ");
    m_out.append("] >>\nendobj\n");

    beginObject(kCatalog);
    m_out.append("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    beginObject(kInfo);
    m_out.append("<< /Title " + pdfText(title) + " /Creator " + pdfText("vozirOD") + " /Producer " +
                 pdfText("vozirOD") + " >>\nendobj\n");

    // The byte offset of the cross-reference table, which startxref points to.
    const qint64 xref = m_out.size();
    m_out.append("xref\n0 " + QByteArray::number(static_cast<qsizetype>(m_offsets.size())) +
                 "\n0000000000 65535 f \n");
    // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation, "n", and a space
    // plus newline.
    for (std::size_t i = 1; i < m_offsets.size(); ++i)
        m_out.append(QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n");
    m_out.append("trailer\n<< /Size " + QByteArray::number(static_cast<qsizetype>(m_offsets.size())) +
                 " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    m_finished = true;
    return m_out;
}

} // namespace vz::ui
