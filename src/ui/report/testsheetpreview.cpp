/*
 * Shows the printer test sheet in a modal preview window, measured and rendered at the primary
 * screen's logical vertical resolution, or at 96 when there is no screen. One page object with one
 * filling layer serves every page. The renderer passes renderLaidOutPage a callback that rebuilds
 * the layer for the page asked for.
 */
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
    ReportPreviewWindow window(parent);
    window.setWindowTitle(QStringLiteral("印刷テスト"));
    // The lambdas capture page and layer by reference. Both outlive every call, because exec
    // returns only when the window closes.
    window.setPages(kTestSheetPages, [&](int pageNumber) {
        return renderLaidOutPage(page, pageNumber, [&](int p) { buildTestSheetPage(layer, p); });
    });
    window.resize(900, 1000);
    window.exec();
}

} // namespace vz::ui
