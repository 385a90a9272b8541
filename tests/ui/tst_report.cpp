// The report engine in Qt: font substitutions, the QPainter canvas and measurer, printer
// services and the PDF target, and the preview window.
// Qt's moc reads these in this order (with report/reportpage.h first it fails to parse the
// standard library's <concepts>), so they are not sorted.
// clang-format off
#include "io/encoding.h"
#include "report/testsheet.h"
#include "report/reportpage.h"
#include "ui/report/pdfdocument.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportcanvas.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/reportfonts.h"
#include "ui/base/screenfit.h"
#include "ui/report/reportpreviewwindow.h"
// clang-format on

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace vz::report;
using namespace vz::ui;

namespace {

// A page object with a client layer, printing or previewing the test sheet.
struct SheetPage {
    // Members are built in declaration order, so the measurer exists before the page is given it,
    // and the page exists before layer binds to the layer it adds.
    explicit SheetPage(int ppi = 96) : measurer(ppi), page(measurer, ppi), layer(page.add<ReportLayer>())
    {
        layer.setAlignment(ReportAlign::Fill);
    }
    QImage preview(int pageNumber)
    {
        // The preview is restarted for every call. The pages before the wanted one are run onto a
        // NullCanvas only to move the page along, and then the wanted page is built and rendered.
        // For example, a request for page 2 runs page 1 once onto nullCanvas first.
        page.endPreview();
        page.beginPreview();
        for (int p = 1; p < pageNumber; ++p)
            page.previewPage(nullCanvas);
        buildTestSheetPage(layer, pageNumber);
        return renderPreviewPage(page);
    }
    QtReportMeasurer measurer;
    ReportPage page;
    ReportLayer &layer;
    NullCanvas nullCanvas;
};

// Returns the message of a ReportError thrown by f, or an empty string if f returns normally.
// Other exceptions are not caught.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ReportError &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Rows of the image that hold a dark pixel: first and last.
std::pair<int, int> inkRows(const QImage &image)
{
    // Both values stay -1 for an image with no pixel darker than grey 128. A row stops being
    // scanned at its first dark pixel, since one is enough to mark it.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// Every kind of canvas call on an A4 page at 600 dpi, as report layouts make them.
const QString kMissingGlyphText = QStringLiteral("A") + QChar(0x16A0) + QStringLiteral("B");
void drawEveryKindOfCall(ReportCanvas &canvas)
{
    // Rects are given as left, top, right, bottom in 600 dpi device pixels, so this fill is 2000
    // by 400 pixels.
    canvas.fillRect(Rect{300, 300, 2300, 700}, 0x00F0E0D0);
    canvas.fillRoundRect(Rect{2600, 300, 4600, 700}, CornerRadii{60, 120, 0, 200}, 0x00C0FFC0);
    canvas.fillEllipse(Rect{300, 800, 1300, 1400}, 0x000000FF);
    canvas.drawRect(Rect{1500, 800, 2500, 1400}, Pen{kBlack, 6, PenStyle::Solid});
    canvas.drawRoundRect(Rect{2700, 800, 3700, 1400}, CornerRadii{100, 100, 100, 100}, Pen{0x00FF0000, 12});
    canvas.drawEllipse(Rect{3900, 800, 4600, 1400}, Pen{kBlack, 8, PenStyle::Dash});
    canvas.drawArc(Rect{300, 1500, 1300, 2300}, 30, 240, Pen{kBlack, 10});
    // Five lines with widths 1, 5, 9, 13 and 17, and pen styles 0 to 4, one line per style.
    for (int i = 0; i < 5; ++i)
        canvas.drawLine(Point{1500, 1500 + 150 * i}, Point{4600, 1500 + 150 * i},
                        Pen{kBlack, 1 + 4 * i, static_cast<PenStyle>(i)});
    canvas.setFont(Font{"ＭＳ ゴシック", 12, {}, kBlack});
    canvas.drawText(300, 2500, "前年度繰越 85,000 ｱｲｳ abc", nullptr);
    Font bold{"ＭＳ 明朝", 14, {}, 0x00800000};
    bold.style.bold = true;
    canvas.setFont(bold);
    canvas.drawText(300, 2800, "合計 1,234", nullptr);
    Font decorated{"ＭＳ ゴシック", 12, {}, kBlack};
    decorated.style.italic = true;
    decorated.style.underline = true;
    canvas.setFont(decorated);
    canvas.drawText(300, 3100, "摘要 下線", nullptr);
    decorated.style = {};
    decorated.style.strikeOut = true;
    canvas.setFont(decorated);
    canvas.drawText(300, 3400, "取消 999", nullptr);
    canvas.setFont(Font{"ＭＳ ゴシック", 12, {}, kBlack});
    canvas.drawText(300, 3700, kMissingGlyphText.toStdString(), nullptr);
    // The clip starts at the text's top and is only 70 pixels tall, so just the upper part of the
    // glyphs may appear.
    const Rect clip{300, 4000, 1500, 4070};
    canvas.drawText(300, 4000, "上半分だけ見える", &clip);
    std::vector<PlacedText> pieces;
    // The pieces are 50 pixels apart, starting at x 2500. Read back as text they must give
    // "123,456", which the later pdftotext check looks for.
    static const char *const digits[] = {"1", "2", "3", ",", "4", "5", "6"};
    for (int i = 0; i < 7; ++i)
        pieces.push_back(PlacedText{2500 + 50 * i, digits[i]}); // a half-width glyph apart
    canvas.drawTextPieces(4300, pieces, nullptr);
    // A font with PostScript outlines (installed with poppler's fonts): drawn as shapes.
    canvas.setFont(Font{"Nimbus Sans", 14, {}, kBlack});
    canvas.drawText(2500, 4600, "Outlines 0123", nullptr);
    // A 2 by 2 picture stretched over 1000 by 1000 pixels.
    Image picture{2, 2, {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00000000}};
    canvas.drawImage(Rect{300, 4600, 1300, 5600}, picture);
}

// Unlike the tool runner of the parity test, this one returns only stdout and waits at most 60
// seconds.
QByteArray runTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// The page as a grey picture at `dpi`.
QImage rendered(const QString &pdf, int dpi)
{
    // pdftoppm sends a PGM to stdout. QImage detects the format from the data, and the result is
    // made 8-bit grey so pixels compare as single levels.
    QImage image;
    image.loadFromData(runTool(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf}));
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Substitution must be in place before any test turns a stored font name into a QFont.
    void initTestCase() { installFontSubstitutions(); }

    // Each stored font name must land on an installed IPA family, with the proportional names on
    // the proportional families.
    void storedFontNamesResolveToInstalledFonts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("family");
        QTest::newRow("ＭＳ ゴシック") << "ＭＳ ゴシック"
                                       << "IPAGothic";
        QTest::newRow("MS PGothic") << "MS PGothic"
                                    << "IPAPGothic";
        QTest::newRow("ＭＳ 明朝") << "ＭＳ 明朝"
                                   << "IPAMincho";
        QTest::newRow("ＭＳ Ｐ明朝") << "ＭＳ Ｐ明朝"
                                     << "IPAPMincho";
        QTest::newRow("メイリオ") << "メイリオ"
                                  << "IPAPGothic";
    }
    void storedFontNamesResolveToInstalledFonts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, family);
        Font font;
        font.name = stored.toStdString();
        // QFontInfo reports the family actually matched, not the one requested.
        QCOMPARE(QFontInfo(toQFont(font)).family(), family);
    }

    void canvasDrawsTextFromTheTopOfItsCell()
    {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QtReportCanvas canvas(painter);
            canvas.setFont(Font{"ＭＳ ゴシック", 20, {}, kBlack});
            canvas.drawText(10, 10, "日", nullptr);
        }
        // y = 10 is the top of the text cell. The first ink must lie within a third of the ascent
        // below it, and the last ink within one line height.
        const auto [top, bottom] = inkRows(image);
        QFontMetricsF metrics(toQFont(Font{"ＭＳ ゴシック", 20, {}, kBlack}), &image);
        // The glyph hangs below y = 10 inside its cell, not above it around a baseline at 10.
        QVERIFY2(top >= 10 && top < 10 + metrics.ascent() / 3, qPrintable(QString::number(top)));
        QVERIFY(bottom <= 10 + metrics.height());
    }

    void canvasClipsText()
    {
        QImage image(80, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QtReportCanvas canvas(painter);
            canvas.setFont(Font{"ＭＳ ゴシック", 20, {}, kBlack});
            const Rect clip{0, 0, 80, 15};
            canvas.drawText(10, 5, "日", &clip);
        }
        // The clip's bottom edge, 15, is exclusive. A 20-point glyph drawn at y = 5 reaches past
        // it, so its last ink row is exactly 14.
        QCOMPARE(inkRows(image).second, 14);
    }

    void lineInOneCallLooksAsDrawnPieceByPiece_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("clipped");
        QTest::addColumn<bool>("fontSwitched");
        QTest::newRow("screen") << 96 << "令和 12,345 ｱｲｳ" << false << false << false << false << false;
        QTest::newRow("600 dpi") << 600 << "前年度繰越 85,000" << false << false << false << false << false;
        QTest::newRow("italic") << 96 << "摘要 abc" << false << true << false << false << false;
        QTest::newRow("bold") << 96 << "合計 1,234" << true << false << false << false << false;
        QTest::newRow("underline") << 96 << "摘要 abc" << false << false << true << false << false;
        QTest::newRow("clipped") << 96 << "差引残高 999,999" << false << false << false << true << false;
        QTest::newRow("font set again") << 96 << "会費 20,000" << false << false << false << false << true;
        // A character the print font lacks is drawn by Qt's fallback fonts.
        QTest::newRow("missing glyph") << 96 << QStringLiteral("A") + QChar(0x16A0) + QStringLiteral("B")
                                       << false << false << false << false << false;
    }
    void lineInOneCallLooksAsDrawnPieceByPiece()
    {
        QFETCH(int, ppi);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, clipped);
        QFETCH(bool, fontSwitched);
        Font font{"ＭＳ ゴシック", 12, {}, 0x00800000};
        font.style.bold = bold;
        font.style.italic = italic;
        font.style.underline = underline;
        // Integer division gives a scale of 1 at 96 ppi and 6 at 600 ppi (600 / 96 = 6.25
        // truncates to 6). Every size in this test grows by that factor.
        const int scale = ppi / 96;
        const Rect clip{0, 0, 130 * scale, 12 * scale};
        // The pieces one character each, 3 pixels apart beyond the characters' widths.
        auto draw = [&](bool inOneCall) {
            QImage image(300 * scale, 40 * scale, QImage::Format_RGB32);
            // The image's resolution is set to the ppi under test, so point sizes map to as many
            // pixels as they would on that device. For example, 96 / 0.0254 = 3779.5, which rounds
            // to 3780 dots per meter.
            const int dotsPerMeter = static_cast<int>(std::lround(ppi / 0.0254));
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            image.fill(Qt::white);
            QPainter painter(&image);
            QtReportCanvas canvas(painter);
            // Setting the font, switching to another, then setting it again checks that the switch
            // leaves nothing over from the font in between.
            if (fontSwitched) {
                canvas.setFont(font);
                canvas.setFont(Font{"ＭＳ 明朝", 20, {}, kBlack});
            }
            canvas.setFont(font);
            std::vector<std::string> characters;
            // The text is split by code point through UCS-4, so a character outside the BMP or a
            // multi-byte UTF-8 character becomes one piece.
            for (char32_t c : text.toUcs4())
                characters.push_back(QString::fromUcs4(&c, 1).toStdString());
            std::vector<PlacedText> pieces;
            // x keeps fractional widths in Fixed4 and each piece starts at the truncated value, so
            // rounding errors do not add up across the line.
            Fixed4 x(4 * scale);
            for (const std::string &c : characters) {
                pieces.push_back(PlacedText{x.trunc(), c});
                x += canvas.textWidth(c) + 3 * scale;
            }
            if (inOneCall) {
                canvas.drawTextPieces(6 * scale, pieces, clipped ? &clip : nullptr);
            } else {
                for (const PlacedText &piece : pieces)
                    canvas.drawText(piece.x, 6 * scale, piece.utf8, clipped ? &clip : nullptr);
            }
            painter.end();
            return image;
        };
        const QImage pieceByPiece = draw(false);
        // The piece-by-piece image must have ink. Otherwise two blank images would compare equal
        // and prove nothing.
        QVERIFY(inkRows(pieceByPiece).first >= 0);
        QCOMPARE(draw(true), pieceByPiece);
    }

    void measurerFollowsFontAndScreenResolution()
    {
        // Widths are exact to 1/64 pixel (156 in four places).
        auto near = [](Fixed4 a, Fixed4 b) { return std::abs((a - b).raw()) <= 156; };
        QtReportMeasurer at96(96);
        at96.setFont(Font{"ＭＳ ゴシック", 10, {}, kBlack});
        const Fixed4 full = at96.textWidth("合");
        // Unhinted and unrounded: 10 points at 96 ppi are 13.33 pixels, a full em of this
        // fixed-pitch font, and a one-byte character is half of it.
        QVERIFY(near(full, Fixed4::ratio(40, 3)));
        QVERIFY(near(at96.textWidth("1") * 2, full));
        QVERIFY(at96.lineHeight() > Fixed4(12));
        QtReportMeasurer at144(144);
        at144.setFont(Font{"ＭＳ ゴシック", 10, {}, kBlack});
        // At 144 ppi the same em is 10 × 144 / 72 = 20 pixels.
        QVERIFY(near(at144.textWidth("合"), Fixed4(20)));
        at96.setFont(Font{"ＭＳ Ｐゴシック", 10, {}, kBlack});
        QVERIFY(at96.textWidth("1") != at96.textWidth("W")); // proportional
        // Widths remembered per font: the first font measures as before once set again.
        at96.setFont(Font{"ＭＳ ゴシック", 10, {}, kBlack});
        // Switching back to the first font must give exactly the earlier width, not just one close
        // to it.
        QCOMPARE(at96.textWidth("合"), full);
    }

    void paperCodes()
    {
        QCOMPARE(pageSizeForCode(9)->id(), QPageSize::A4);
        QCOMPARE(pageSizeForCode(8)->id(), QPageSize::A3);
        QCOMPARE(pageSizeForCode(11)->id(), QPageSize::A5);
        QCOMPARE(pageSizeForCode(12)->id(), QPageSize::JisB4);
        QCOMPARE(pageSizeForCode(13)->id(), QPageSize::JisB5);
        // A code with no known page size gives an empty result rather than a default size.
        QVERIFY(!pageSizeForCode(9999));
        QCOMPARE(paperCodeOf(QPageSize(QPageSize::JisB5)), 13);
        // As these cases show, a name counts as a PDF printer if it contains PDF or Acrobat, in
        // any letter case.
        QVERIFY(isPdfPrinterName("PDF"));
        QVERIFY(isPdfPrinterName("Adobe Acrobat"));
        QVERIFY(isPdfPrinterName("ACROBAT Distiller"));
        QVERIFY(!isPdfPrinterName("Canon LBP"));
    }

    void printerListAlwaysOffersThePdfTarget()
    {
        PrinterServices services;
        // The PDF target is appended after the system printers, so the list is never empty. The
        // current index must fall inside that list.
        QCOMPARE(services.printerNames().last(), QStringLiteral("PDF"));
        QVERIFY(services.printerIndex() >= 0 && services.printerIndex() < services.printerNames().size());
        QVERIFY(!services.setPrinterName(QStringLiteral("no such printer")));
        QVERIFY(services.setPrinterName(QStringLiteral("PDF")));
        QVERIFY(services.isPdfTarget());
        QVERIFY(services.isPdfPrinter());
        const QList<PaperName> papers = services.paperNames();
        QVERIFY(papers.contains(PaperName{"A4", 9}));
        QVERIFY(papers.contains(PaperName{"JIS B4", 12}));
    }

    void pdfTargetSetsPaperResolutionAndNoOffsets()
    {
        QTemporaryDir dir;
        auto printer = QtReportPrinter::forPdf(dir.filePath("x.pdf"));
        // Code 12 selects JIS B4 here. An unknown code is refused.
        QVERIFY(printer->setPaper(12, PageOrientation::Landscape));
        QCOMPARE(printer->printer().pageLayout().pageSize().id(), QPageSize::JisB4);
        QCOMPARE(printer->printer().pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(!printer->setPaper(9999, PageOrientation::Portrait));
        QCOMPARE(printer->pixelsPerInchY().value_or(0), 600);
        // The PDF target reports 600 ppi and a zero physical offset, so layouts need no
        // unprintable-margin shift.
        QCOMPARE(printer->physicalOffset().value_or(Point{-1, -1}), (Point{0, 0}));
    }

    void testSheetPrintsToATwoPagePdfWithEmbeddedFonts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        auto printer = QtReportPrinter::forPdf(path);
        SheetPage sheet;
        sheet.page.setPrinter(printer.get());
        sheet.page.beginPrint();
        for (int p = 1; p <= kTestSheetPages; ++p) {
            buildTestSheetPage(sheet.layer, p);
            sheet.page.printBase();
            // The print scale is the printer's 600 ppi over the layout's 96, which is 600 / 96 =
            // 25/4 = 6.25.
            QCOMPARE(sheet.page.printScale(), Fixed4::ratio(25, 4));
            sheet.page.requestNewSheet();
        }
        sheet.page.endPrint();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        int pages = 0;
        // "/Type /Page" has 11 characters. A following "s" marks the /Pages tree node, which is
        // skipped so that only real page objects are counted.
        for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
            if (pdf.mid(at + 11, 1) != "s")
                ++pages;
        QCOMPARE(pages, 2);
        // /FontFile2 is the PDF key for an embedded TrueType font program.
        QVERIFY(pdf.contains("/FontFile2"));                                        // TrueType fonts embedded
        // Only the finished PDF remains in the folder, so no temporary file was left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    }

    // The program's own PDF writer draws every kind of call where Qt's PDF engine draws it,
    // and its text can be read back, including a character the print font lacks.
    void ownPdfLooksAsQtsPdfAndKeepsItsText()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler's tools are not installed");
        QTemporaryDir dir;
        const QString qtPdf = dir.filePath("qt.pdf"), ownPdf = dir.filePath("own.pdf");
        {
            // The reference is Qt's own PDF engine at 600 dpi on a full A4 page with no margins.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setResolution(600);
            printer.setFullPage(true);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setOutputFileName(qtPdf);
            QPainter painter(&printer);
            QtReportCanvas canvas(painter);
            drawEveryKindOfCall(canvas);
        }
        {
            // The program's writer is given 600 dpi and the A4 size in points (595 × 842), so both
            // PDFs use the same coordinate space.
            PdfDocument document(600, 595, 842);
            drawEveryKindOfCall(document.canvas());
            QFile file(ownPdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(document.finish("表題"));
        }
        // At 50 dpi an A4 page has about 240,000 pixels. A pixel counts as differing only if its
        // grey levels differ by more than 96, and fewer than 1/500 of the pixels (about 480) may
        // differ.
        const QImage qt = rendered(qtPdf, 50), own = rendered(ownPdf, 50);
        QCOMPARE(own.size(), qt.size());
        // Anti-aliasing differs by a grey level here and there; a shape out of place, a
        // missing line or text differs by far more.
        int differing = 0;
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x)
                if (std::abs(qGray(qt.pixel(x, y)) - qGray(own.pixel(x, y))) > 96)
                    ++differing;
        QVERIFY2(differing < qt.width() * qt.height() / 500, qPrintable(QString::number(differing)));

        const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {ownPdf, QStringLiteral("-")}));
        // "123,456" is the line of pieces drawn 50 pixels apart. It must read back as one word.
        for (const char *expected :
             {"前年度繰越 85,000 ｱｲｳ abc", "合計 1,234", "摘要 下線", "取消 999", "123,456"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The fallback text is checked only when the default print font lacks U+16A0 and some
        // Runic font is installed to draw it.
        if (!QRawFont::fromFont(toQFont(Font{})).supportsCharacter(QChar(0x16A0)) &&
            !QFontDatabase::families(QFontDatabase::Runic).isEmpty())
            QVERIFY2(text.contains(kMissingGlyphText), qPrintable(text));
        const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {ownPdf}));
        QVERIFY(info.contains(QStringLiteral("表題")));
        // pdfinfo must show the title given to finish() and the page size passed to the
        // constructor.
        QVERIFY(info.contains(QStringLiteral("595 x 842 pts")));
        const QString fonts = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {ownPdf}));
        // pdffonts prints "no" under the embedded, subset or Unicode-map column when a font lacks
        // one. So no " no " anywhere means every font has all three.
        QVERIFY2(!fonts.contains(QStringLiteral(" no ")), qPrintable(fonts)); // embedded, subset, mapped
    }

    // Glyph numbers are written as bytes of a string: a byte that is a bracket, a backslash
    // or a line end must come back as the same glyph, alone and between positioned glyphs.
    void glyphNumbersWithSpecialBytesReadBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler's tools are not installed");
        const Font font{"ＭＳ ゴシック", 10, {}, kBlack};
        const QRawFont raw = QRawFont::fromFont(toQFont(font));
        std::string special;
        // The bytes are line feed, carriage return, the two round brackets and the backslash.
        for (const int byte : {0x0A, 0x0D, 0x28, 0x29, 0x5C}) {
            // For each byte, the CJK ideographs are searched for a character whose two-byte glyph
            // number has that byte as its high or low half. glyphs.value(0) gives 0 for an empty
            // list, and 0 is rejected by the g > 0xFF test.
            for (char32_t c = 0x4E00; c < 0x9FA0; ++c) {
                const QList<quint32> glyphs =
                    raw.glyphIndexesForString(QString(QChar(static_cast<char16_t>(c))));
                const quint32 g = glyphs.value(0);
                if (g > 0xFF && (((g >> 8) & 0xFF) == quint32(byte) || (g & 0xFF) == quint32(byte))) {
                    vz::appendUtf8(special, c);
                    break;
                }
            }
        }
        // All five characters were found. Each is in the BMP, so each counts as one QString unit.
        QCOMPARE(QString::fromStdString(special).size(), 5);
        QTemporaryDir dir;
        const QString path = dir.filePath("bytes.pdf");
        {
            PdfDocument document(600, 595, 842);
            ReportCanvas &canvas = document.canvas();
            canvas.setFont(font);
            canvas.drawText(400, 400, special, nullptr);
            std::vector<PlacedText> pieces;
            std::size_t pos = 0;
            // Each piece is one code point, 150 pixels apart. At 600 dpi that is a quarter inch,
            // wider than a 10-point glyph of about 83 pixels, so pdftotext sees a gap between the
            // pieces.
            for (int x = 400; pos < special.size(); x += 150) {
                const std::size_t start = pos;
                vz::nextCodePoint(special, pos);
                pieces.push_back({x, std::string_view(special).substr(start, pos - start)});
            }
            canvas.drawTextPieces(800, pieces, nullptr);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(document.finish("表題"));
        }
        const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
        QStringList spaced;
        for (const QChar c : QString::fromStdString(special))
            spaced << QString(c);
        QVERIFY2(text.contains(QString::fromStdString(special)), qPrintable(text));
        // The single-call line must come back unbroken. The spaced pieces must come back with one
        // space between characters.
        QVERIFY2(text.contains(spaced.join(QLatin1Char(' '))), qPrintable(text));
    }

    // The PDF file dialog never starts in the folder the program happened to be started
    // from: the documents folder (or home), then the folder of the last PDF chosen.
    void pdfDialogStartsInDocumentsThenWhereTheLastPdfWent()
    {
        QTemporaryDir home;
        // HOME and XDG_CONFIG_HOME point into a temporary folder, so the documents folder and the
        // remembered PDF folder start out empty. Both are put back at the end.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        const QString documents = home.filePath("Documents"), other = home.filePath("会計");

        // While there is no Documents folder, the start path falls back to home.
        QCOMPARE(pdfStartPath("令和元年度現金出納帳.pdf"), home.filePath("令和元年度現金出納帳.pdf"));
        QVERIFY(QDir().mkpath(documents));
        // The characters / : and ? in a suggested name become underscores, and the file is placed
        // in Documents.
        QCOMPARE(pdfStartPath("a/b:c?.pdf"), QDir(documents).filePath("a_b_c_.pdf"));
        // An empty name gives the folder alone.
        QCOMPARE(pdfStartPath(QString()), documents);
        // An absolute path is returned unchanged.
        QCOMPARE(pdfStartPath("/elsewhere/x.pdf"), QStringLiteral("/elsewhere/x.pdf"));
        QVERIFY(QDir().mkpath(other));
        rememberPdfFolder(QDir(other).filePath("前の.pdf"));
        // A remembered folder takes precedence over Documents, but only while it still exists.
        // Once it is removed, the start path falls back to Documents.
        QCOMPARE(pdfStartPath("次.pdf"), QDir(other).filePath("次.pdf"));
        QVERIFY(QDir(other).removeRecursively());
        QCOMPARE(pdfStartPath("次.pdf"), QDir(documents).filePath("次.pdf"));

        qputenv("HOME", oldHome);
        oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    void abortedPdfLeavesTheExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.pdf");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        auto printer = QtReportPrinter::forPdf(path);
        SheetPage sheet;
        sheet.page.setPrinter(printer.get());
        sheet.page.beginPrint();
        buildTestSheetPage(sheet.layer, 1);
        sheet.page.printBase();
        // Aborting after a page was printed must leave the earlier file byte for byte, with no
        // temporary file beside it.
        sheet.page.abortPrint();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void pdfInAMissingFolderDoesNotStart()
    {
        QTemporaryDir dir;
        auto printer = QtReportPrinter::forPdf(dir.filePath("missing/x.pdf"));
        SheetPage sheet;
        sheet.page.setPrinter(printer.get());
        // beginPrint reports a PDF in a missing folder by throwing a ReportError, and the page
        // stays idle instead of half-started.
        QCOMPARE(errorOf([&] { sheet.page.beginPrint(); }), QStringLiteral("印刷を開始できませんでした。"));
        QCOMPARE(sheet.page.printMode(), PrintMode::Idle);
    }

    void previewWindowNeverLargerThanTheScreen()
    {
        SheetPage sheet;
        ReportPreviewWindow window;
        window.setPages(kTestSheetPages, [&](int p) { return sheet.preview(p); });
        // The window is asked for more than many screens offer. Its frame must still lie within
        // the available screen area, and the page it shows must take up more than half its width.
        window.resize(900, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(availableScreenArea(&window).contains(window.frameGeometry()));
        QVERIFY(window.shownPageSize().width() > window.width() / 2);
    }

    void previewWindowShowsPagesAtActualSizeAndFitted()
    {
        SheetPage sheet;
        ReportPreviewWindow window;
        window.setPages(kTestSheetPages, [&](int p) { return sheet.preview(p); });
        window.resize(600, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.currentPage(), 1);
        // 794 × 1123 is A4 at 96 ppi: 210 / 25.4 × 96 ≈ 794 and 297 / 25.4 × 96 ≈ 1123.
        QCOMPARE(window.pageImage().size(), QSize(794, 1123));
        // The first view is the page as wide as the window, readable, not a thumbnail.
        QCOMPARE(window.zoomMode(), ReportPreviewWindow::ZoomMode::FitWidth);
        // At fit-width, the page is a little narrower than the 600-pixel window and taller than
        // it, so it must be scrolled.
        QVERIFY(window.shownPageSize().width() > 520 && window.shownPageSize().width() < 600);
        QVERIFY(window.shownPageSize().height() > 700);
        window.setZoomMode(ReportPreviewWindow::ZoomMode::Actual);
        QCOMPARE(window.shownPageSize(), QSize(794, 1123));
        window.setZoomMode(ReportPreviewWindow::ZoomMode::Fit);
        const QSize fitted = window.shownPageSize();
        QVERIFY(fitted.height() < 700 && fitted.width() < 600);
        // Rounding either side by one pixel changes its cross product by 794 or 1123, so a
        // difference below their sum allows just that rounding.
        QVERIFY(std::abs(fitted.width() * 1123 - fitted.height() * 794) < 1123 + 794); // proportions kept
        // The page has ink: its title row is not blank.
        const auto [top, bottom] = inkRows(window.pageImage().copy(0, 36, 794, 40));
        QVERIFY(top >= 0 && bottom > top);

        // When VZ_REPORT_GRAB_DIR is set, the page and the window are saved as pictures for
        // inspection. Nothing is checked on them.
        const QString grabDir = qEnvironmentVariable("VZ_REPORT_GRAB_DIR");
        if (!grabDir.isEmpty()) {
            window.pageImage().save(grabDir + "/preview-page1.png");
            window.grab().save(grabDir + "/preview-window-fit.png");
            window.setZoomMode(ReportPreviewWindow::ZoomMode::Actual);
            window.grab().save(grabDir + "/preview-window-100.png");
        }
        window.showPage(2);
        QCOMPARE(window.currentPage(), 2);
        // The test sheet has two pages, so asking for page 3 leaves page 2 showing.
        window.showPage(3);
        QCOMPARE(window.currentPage(), 2);
        if (!grabDir.isEmpty())
            window.pageImage().save(grabDir + "/preview-page2.png");
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
