#include "ui/report/testsheetpreview.h"

#include "report/reportcanvas.h"
#include "report/reportpage.h"
#include "report/reportpanel.h"
#include "report/testsheet.h"
#include "ui/report/qtreportcanvas.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/reportpreviewwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vz::ui {

using namespace vz::report;

void showTestSheetPreview(QWidget *parent)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int ppi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    QtReportMeasurer measurer(ppi);
    ReportPage page(measurer, ppi);
    ReportLayer &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    NullCanvas skipped;
    ReportPreviewWindow window(parent);
    window.setWindowTitle(QStringLiteral("印刷テスト"));
    // Each page is laid out again from the first: earlier pages render onto a null canvas.
    window.setPages(kTestSheetPages, [&](int pageNumber) {
        page.endPreview();
        page.beginPreview();
        for (int p = 1; p < pageNumber; ++p)
            page.previewPage(skipped);
        buildTestSheetPage(layer, pageNumber);
        return renderPreviewPage(page);
    });
    window.resize(900, 1000);
    window.exec();
}

} // namespace vz::ui
