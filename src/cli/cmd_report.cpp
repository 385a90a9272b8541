// daxilo-cli report BOOK OUT.pdf --kind settlement|budget [--combined]: the settlement report
// (収支決算書, with --combined of the cash book and every account's deposit book) or the budget
// report (収支予算書) of a book's fiscal year, printed to PDF through the report engine. Also
// prints the report's rows as text. Runs without a display (Qt's offscreen platform).
#ifdef VZ_CLI_WITH_QT

#include "app/budgetcommands.h"
#include "cli.h"
#include "clisession.h"
#include "lists/settlement.h"
#include "report/reportpage.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/reportfonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <iostream>
#include <memory>

namespace {

const char *const kUsage =
    "usage: daxilo-cli [--data-folder DIR] report BOOK OUT.pdf --kind settlement|budget [--combined]\n";

int printReport(vz::cli::Context &context, const std::vector<std::string> &args)
{
    using namespace vz::report;
    std::vector<std::string> positional;
    std::string kind;
    bool combined = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kind" && i + 1 < args.size())
            kind = args[++i];
        else if (args[i] == "--combined")
            combined = true;
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2 || (kind != "settlement" && kind != "budget") ||
        (combined && kind != "settlement")) {
        std::cerr << kUsage;
        return 2;
    }
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "daxilo-cli";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    vz::ui::installFontSubstitutions();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenPpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;

    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false) || !cli.openForReading(positional[0]))
        return 1;
    const std::optional<vz::print::YearReportDocument> doc = vz::makeYearReport(
        cli.session, kind == "budget" ? vz::YearReportKind::Budget : vz::YearReportKind::Settlement,
        combined);
    if (!doc)
        return 1;

    vz::ui::QtReportMeasurer measurer(screenPpi);
    ReportPage page(measurer, screenPpi);
    page.title = vz::print::yearReportTitle(*doc);
    auto &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    auto printer = vz::ui::QtReportPrinter::forPdf(QString::fromStdString(positional[1]));
    page.setPrinter(printer.get());
    const int pages = vz::print::yearReportPageCount(*doc);
    try {
        page.beginPrint();
        for (int p = 1; p <= pages; ++p) {
            vz::print::buildYearReportPage(layer, *doc, p);
            page.printBase();
            page.requestNewSheet();
        }
        page.endPrint();
    } catch (const ReportError &e) {
        page.abortPrint();
        context.messages->error(e.what());
        return 1;
    }
    std::cout << page.title << "\n" << vz::reportRowsText(doc->report);
    std::cout << positional[1] << ": " << pages << " pages\n";
    return 0;
}

vz::cli::CliCommand reg("report",
                        "report BOOK OUT.pdf --kind settlement|budget [--combined] - print 収支決算書 (with "
                        "--combined of the cash book and every deposit book) or 収支予算書 to PDF",
                        &printReport);

} // namespace

#endif
