// daxilo-cli print-test OUT.pdf: prints the report engine's two-page A4 test sheet to a PDF
// file through the same engine, fonts and printer path as the program. Runs without a
// display (Qt's offscreen platform unless another is set).
#ifdef VZ_CLI_WITH_QT

#include "cli.h"
#include "report/reportpage.h"
#include "report/testsheet.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/renderinggui.h"

#include <iostream>

namespace {

const char *const kTestSheetTitle = "印刷テスト";

int printTest(vz::cli::Context &context, const std::vector<std::string> &args)
{
    using namespace vz::report;
    if (args.size() != 1) {
        std::cerr << "usage: daxilo-cli print-test OUT.pdf\n";
        return 2;
    }
    vz::ui::RenderingGui gui;
    const int screenPpi = gui.screenPpi();
    vz::ui::QtReportMeasurer measurer(screenPpi);
    ReportPage page(measurer, screenPpi);
    page.title = kTestSheetTitle;
    auto &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    auto printer = vz::ui::QtReportPrinter::forPdf(QString::fromStdString(args[0]));
    page.setPrinter(printer.get());
    try {
        page.beginPrint();
        for (int p = 1; p <= kTestSheetPages; ++p) {
            buildTestSheetPage(layer, p);
            page.printBase();
            page.requestNewSheet();
        }
        page.endPrint();
    } catch (const ReportError &e) {
        page.abortPrint();
        context.messages->showMessage({e.what(), vz::MsgKind::Error, vz::Btn::Ok, vz::Def::Ok});
        return 1;
    }
    std::cout << args[0] << ": " << kTestSheetPages << " pages\n";
    return 0;
}

vz::cli::CliCommand reg("print-test",
                        "print-test OUT.pdf - print the report test sheet (two A4 pages) to PDF", &printTest);

} // namespace

#endif
