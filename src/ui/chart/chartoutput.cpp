// The chart's page, picture and files.
#include "ui/chart/chartoutput.h"

#include "io/atomicfile.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportcanvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

namespace vz::ui {

namespace {

constexpr int kPaperA4 = 9;
// A picture for a screen or a slide: sharp enough to project, small enough to mail.
constexpr int kPngPixelsPerInch = 150;

} // namespace

bool printChart(vz::report::ReportPrinter &printer, const vz::print::ChartPicture &picture, QString &error)
{
    using namespace vz::report;
    // Paper size and orientation must be set before the document begins; if either step is
    // refused, nothing is drawn.
    if (!printer.setPaper(kPaperA4, PageOrientation::Landscape) || !printer.beginDocument(picture.title)) {
        error = QString::fromUtf8(kChartPrintFailed);
        return false;
    }
    // With no resolution reported, 600 per inch is used; with no offset, the page starts at the
    // corner.
    const int ppi = printer.pixelsPerInchX().value_or(600);
    const Point offset = printer.physicalOffset().value_or(Point{});
    // The page drawn from the paper's corner: the printable area starts at the offset.
    const Rect page = vz::print::landscapeA4(ppi).translated(-offset.x, -offset.y);
    vz::print::drawChart(printer.canvas(), page, picture);
    if (!printer.endDocument()) {
        error = QString::fromUtf8(kChartPrintFailed);
        return false;
    }
    return true;
}

QImage chartImage(const vz::print::ChartPicture &picture, int pixelsPerInch)
{
    const vz::report::Rect page = vz::print::landscapeA4(pixelsPerInch);
    QImage image(page.width(), page.height(), QImage::Format_RGB32);
    // At 150 per inch this gives 1500000/254 = 5905 dots per metre, rounded down.
    const int dotsPerMetre = pixelsPerInch * 10000 / 254;
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // White fill, since the RGB32 format has no transparency to fall back on.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QtReportCanvas canvas(painter);
    vz::print::drawChart(canvas, page, picture);
    return image;
}

bool writeChartFile(const QString &fileName, const vz::print::ChartPicture &picture, QString &error)
{
    // The suffix is lower-cased, so .PNG works as well. Any other suffix leaves ok false and
    // yields the general message.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const std::string path = fileName.toStdString();
    bool ok = false;
    if (suffix == QLatin1String("pdf")) {
        auto printer = QtReportPrinter::forPdf(fileName);
        ok = printChart(*printer, picture, error);
    } else if (suffix == QLatin1String("png") || suffix == QLatin1String("svg")) {
        std::string bytes;
        if (suffix == QLatin1String("svg")) {
            bytes = vz::print::chartSvg(picture);
        } else {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // The PNG is encoded into memory first, so the file is written in one atomic step;
            // empty bytes count as failure.
            chartImage(picture, kPngPixelsPerInch).save(&buffer, "PNG");
            bytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
        }
        ok = !bytes.empty() && writeFileAtomic(path, bytes).ok;
    }
    // A reason already set by printChart is kept; only otherwise is the file-name message built.
    if (!ok && error.isEmpty())
        error = QString::fromUtf8(kChartWriteFailedBefore) + QFileInfo(fileName).fileName() +
                QString::fromUtf8(kChartWriteFailedAfter);
    return ok;
}

} // namespace vz::ui
