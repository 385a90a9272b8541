// A PDF file written by the program itself: the pages the report engine draws, the
// TrueType fonts cut down to the glyphs used, and the text kept extractable. Qt's PDF
// engine spends most of a long book's print time on per-item bookkeeping; this writer
// turns one canvas call into a few bytes of page content.
#pragma once

#include "report/reportcanvas.h"
#include "report/truetypesubset.h"

#include "ui/report/reportfonts.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace vz::ui {

class PdfDocument;

// The canvas of the current page of a PdfDocument. Device pixels at the document's
// resolution, y downwards, as every report canvas.
class PdfCanvas : public vz::report::ReportCanvas {
public:
    explicit PdfCanvas(PdfDocument &document);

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
    void drawTextPieces(int y, std::span<const vz::report::PlacedText> pieces,
                        const vz::report::Rect *clip) override;
    void drawImage(const vz::report::Rect &target, const vz::report::Image &image) override;

private:
    friend class PdfDocument;
    struct Face;
    // A report font at the document's resolution, made when first set.
    struct DeviceFont {
        vz::report::Font font;
        QFont qfont;
        QRawFont rawFont;
        qreal ascent = 0;
        qreal underlinePos = 0, lineWidth = 1, strikeOutPos = 0;
        Face *face = nullptr;
        bool boldToSynthesize = false, italicToSynthesize = false;
        std::vector<quint32> bmpGlyphs;               // by character below U+10000; kUnknown: not asked yet
        std::unordered_map<char32_t, quint32> glyphs; // the characters above; 0: not in the font
    };
    // A font face embedded in the file, shared by every size of it.
    struct Face {
        int number = 0;                                   // /F<number>
        std::optional<vz::report::TrueTypeFont> outlines; // nothing: glyphs drawn as paths
        QRawFont rawFont;                                 // for outlines when not embedded
        std::string baseName;
        std::vector<bool> used; // by glyph
        void markUsed(const std::vector<quint32> &glyphs)
        {
            for (const quint32 glyph : glyphs) {
                if (glyph >= used.size())
                    used.resize(glyph + 1, false);
                used[glyph] = true;
            }
        }
        std::map<quint32, char32_t> characters; // for text extraction
    };

    void beginPage();
    DeviceFont &current();
    Face &faceOf(const QRawFont &raw);
    quint32 glyphOf(DeviceFont &font, char32_t character);
    // Glyph runs of a text through Qt's font fallback, for characters the font lacks.
    void drawShapedText(DeviceFont &font, qreal x, qreal baseline, const QString &text);
    void drawGlyphs(const Face &face, qreal pixelSize, const DeviceFont *style, qreal x, qreal baseline,
                    const std::vector<quint32> &glyphs, const std::vector<qreal> *positions);
    void drawDecorations(const DeviceFont &font, qreal x, qreal baseline, qreal width);
    void beginClip(const vz::report::Rect *clip);
    void endClip(const vz::report::Rect *clip);
    void setFill(vz::report::BgrColor color);
    bool setStroke(const vz::report::Pen &pen, int cap);

    PdfDocument &m_document;
    QImage m_device; // a 1x1 image at the document's resolution, for Qt's font metrics
    ReportFontMetricsCache m_widths;
    std::vector<std::unique_ptr<DeviceFont>> m_fonts;
    std::vector<std::unique_ptr<Face>> m_faces;
    DeviceFont *m_current = nullptr;
    PreciseFontMetrics *m_currentWidths = nullptr;
    // Graphics state of the page content, to leave out what is set already.
    std::optional<std::uint32_t> m_fill, m_stroke;
    struct StrokeStyle {
        int width = 0;
        int cap = 0;
        vz::report::PenStyle dashes = vz::report::PenStyle::Solid;
        friend bool operator==(const StrokeStyle &, const StrokeStyle &) = default;
    };
    std::optional<StrokeStyle> m_strokeStyle; // as written last
    std::vector<quint32> m_glyphs;            // of the text being drawn
    std::vector<qreal> m_positions;
    const Face *m_textFace = nullptr;
    qreal m_textSize = 0;
    int m_textMode = 0;
};

class PdfDocument {
public:
    // Pages of widthPoints x heightPoints drawn at pixelsPerInch.
    PdfDocument(int pixelsPerInch, double widthPoints, double heightPoints);
    ~PdfDocument();

    PdfCanvas &canvas() { return *m_canvas; }
    int pixelsPerInch() const { return m_pixelsPerInch; }
    // Ends the current page and starts the next.
    void newPage();
    // The whole file; the document is finished afterwards.
    QByteArray finish(const std::string &title);

private:
    friend class PdfCanvas;
    int reserveObject();
    void beginObject(int number);
    // zlib `level` 1 to 9; 0 writes the data as it is.
    void writeStream(int number, const QByteArray &dictionary, const QByteArray &data, int level);
    void endPage();
    void writeFont(const PdfCanvas::Face &face);
    int addImage(const vz::report::Image &image);

    int m_pixelsPerInch;
    double m_width, m_height;
    QByteArray m_out;
    std::vector<qint64> m_offsets; // by object number; 0: not written yet
    std::vector<int> m_pages;
    std::vector<int> m_images;
    std::vector<std::pair<int, int>> m_fontObjects; // face number, its Type0 font object
    int m_resourcesObject = 0;
    QByteArray m_content; // of the current page
    std::unique_ptr<PdfCanvas> m_canvas;
    bool m_finished = false;
};

} // namespace vz::ui
