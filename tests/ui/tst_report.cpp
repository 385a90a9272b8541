// The report engine in Qt: font substitutions, the QPainter canvas and measurer, printer
// services and the PDF target, and the preview window.
// Qt's moc reads these in this order (with report/reportpage.h first it fails to parse the
// standard library's <concepts>), so they are not sorted.
// clang-format off
#include "report/testsheet.h"
#include "report/reportpage.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportcanvas.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/reportfonts.h"
#include "ui/base/screenfit.h"
#include "ui/report/reportpreviewwindow.h"
// clang-format on

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace vz::report;
using namespace vz::ui;

namespace {

// A page object with a client layer, printing or previewing the test sheet.
struct SheetPage {
    explicit SheetPage(int ppi = 96) : measurer(ppi), page(measurer, ppi), layer(page.add<ReportLayer>())
    {
        layer.setAlignment(ReportAlign::Fill);
    }
    QImage preview(int pageNumber)
    {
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

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }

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
        const int scale = ppi / 96;
        const Rect clip{0, 0, 130 * scale, 12 * scale};
        // The pieces one character each, 3 pixels apart beyond the characters' widths.
        auto draw = [&](bool inOneCall) {
            QImage image(300 * scale, 40 * scale, QImage::Format_RGB32);
            const int dotsPerMeter = static_cast<int>(std::lround(ppi / 0.0254));
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            image.fill(Qt::white);
            QPainter painter(&image);
            QtReportCanvas canvas(painter);
            if (fontSwitched) {
                canvas.setFont(font);
                canvas.setFont(Font{"ＭＳ 明朝", 20, {}, kBlack});
            }
            canvas.setFont(font);
            std::vector<std::string> characters;
            for (char32_t c : text.toUcs4())
                characters.push_back(QString::fromUcs4(&c, 1).toStdString());
            std::vector<PlacedText> pieces;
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
        QVERIFY(near(at144.textWidth("合"), Fixed4(20)));
        at96.setFont(Font{"ＭＳ Ｐゴシック", 10, {}, kBlack});
        QVERIFY(at96.textWidth("1") != at96.textWidth("W")); // proportional
        // Widths remembered per font: the first font measures as before once set again.
        at96.setFont(Font{"ＭＳ ゴシック", 10, {}, kBlack});
        QCOMPARE(at96.textWidth("合"), full);
    }

    void paperCodes()
    {
        QCOMPARE(pageSizeForCode(9)->id(), QPageSize::A4);
        QCOMPARE(pageSizeForCode(8)->id(), QPageSize::A3);
        QCOMPARE(pageSizeForCode(11)->id(), QPageSize::A5);
        QCOMPARE(pageSizeForCode(12)->id(), QPageSize::JisB4);
        QCOMPARE(pageSizeForCode(13)->id(), QPageSize::JisB5);
        QVERIFY(!pageSizeForCode(9999));
        QCOMPARE(paperCodeOf(QPageSize(QPageSize::JisB5)), 13);
        QVERIFY(isPdfPrinterName("PDF"));
        QVERIFY(isPdfPrinterName("Adobe Acrobat"));
        QVERIFY(isPdfPrinterName("ACROBAT Distiller"));
        QVERIFY(!isPdfPrinterName("Canon LBP"));
    }

    void printerListAlwaysOffersThePdfTarget()
    {
        PrinterServices services;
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
        QVERIFY(printer->setPaper(12, PageOrientation::Landscape));
        QCOMPARE(printer->printer().pageLayout().pageSize().id(), QPageSize::JisB4);
        QCOMPARE(printer->printer().pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(!printer->setPaper(9999, PageOrientation::Portrait));
        QCOMPARE(printer->pixelsPerInchY().value_or(0), 600);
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
            QCOMPARE(sheet.page.printScale(), Fixed4::ratio(25, 4));
            sheet.page.requestNewSheet();
        }
        sheet.page.endPrint();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        int pages = 0;
        for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
            if (pdf.mid(at + 11, 1) != "s")
                ++pages;
        QCOMPARE(pages, 2);
        QVERIFY(pdf.contains("/FontFile2"));                                        // TrueType fonts embedded
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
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
        QCOMPARE(errorOf([&] { sheet.page.beginPrint(); }), QStringLiteral("印刷を開始できませんでした。"));
        QCOMPARE(sheet.page.printMode(), PrintMode::Idle);
    }

    void previewWindowNeverLargerThanTheScreen()
    {
        SheetPage sheet;
        ReportPreviewWindow window;
        window.setPages(kTestSheetPages, [&](int p) { return sheet.preview(p); });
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
        QCOMPARE(window.pageImage().size(), QSize(794, 1123));
        // The first view is the page as wide as the window, readable, not a thumbnail.
        QCOMPARE(window.zoomMode(), ReportPreviewWindow::ZoomMode::FitWidth);
        QVERIFY(window.shownPageSize().width() > 520 && window.shownPageSize().width() < 600);
        QVERIFY(window.shownPageSize().height() > 700);
        window.setZoomMode(ReportPreviewWindow::ZoomMode::Actual);
        QCOMPARE(window.shownPageSize(), QSize(794, 1123));
        window.setZoomMode(ReportPreviewWindow::ZoomMode::Fit);
        const QSize fitted = window.shownPageSize();
        QVERIFY(fitted.height() < 700 && fitted.width() < 600);
        QVERIFY(std::abs(fitted.width() * 1123 - fitted.height() * 794) < 1123 + 794); // proportions kept
        // The page has ink: its title row is not blank.
        const auto [top, bottom] = inkRows(window.pageImage().copy(0, 36, 794, 40));
        QVERIFY(top >= 0 && bottom > top);

        const QString grabDir = qEnvironmentVariable("VZ_REPORT_GRAB_DIR");
        if (!grabDir.isEmpty()) {
            window.pageImage().save(grabDir + "/preview-page1.png");
            window.grab().save(grabDir + "/preview-window-fit.png");
            window.setZoomMode(ReportPreviewWindow::ZoomMode::Actual);
            window.grab().save(grabDir + "/preview-window-100.png");
        }
        window.showPage(2);
        QCOMPARE(window.currentPage(), 2);
        window.showPage(3);
        QCOMPARE(window.currentPage(), 2);
        if (!grabDir.isEmpty())
            window.pageImage().save(grabDir + "/preview-page2.png");
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
