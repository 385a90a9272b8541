// daxilo-cli print BOOK OUT.pdf [--paper CODE] [--pages FROM-TO]: prints a book to a PDF file
// through the program's print layouts, engine and fonts (the book's paper setting unless
// --paper is given). Runs without a display (Qt's offscreen platform unless another is set).
#ifdef VZ_CLI_WITH_QT

#include "app/file/bookopen.h"
#include "app/print/printcommands.h"
#include "app/session/columnwidths.h"
#include "cli.h"
#include "clisession.h"
#include "io/paths.h"
#include "ledger/layout.h"
#include "print/printjob.h"
#include "ui/base/qtmeasurer.h"
#include "ui/grid/ledgergrid.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/renderinggui.h"

#include <QGuiApplication>
#include <cstdio>
#include <iostream>

namespace {

const char *const kUsage =
    "usage: daxilo-cli [--data-folder DIR] print BOOK OUT.pdf [--paper CODE] [--pages FROM-TO]\n";
const char *const kNoPagesInRange = "指定されたページ範囲に印刷するページがありません。";

int printBook(vz::cli::Context &context, const std::vector<std::string> &args)
{
    std::vector<std::string> positional;
    std::string paper;
    int from = 1, to = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--paper" && i + 1 < args.size()) {
            paper = args[++i];
        } else if (args[i] == "--pages" && i + 1 < args.size()) {
            char dash = 0;
            int a = 0, b = 0, used = 0;
            const std::string &range = args[++i];
            if (std::sscanf(range.c_str(), "%d%c%d%n", &a, &dash, &b, &used) != 3 || dash != '-' ||
                used != static_cast<int>(range.size()) || a < 1 || b < a) {
                std::cerr << kUsage;
                return 2;
            }
            from = a;
            to = b;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    vz::ui::RenderingGui gui;
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.startForReading(context))
        return 1;
    vz::Session &s = cli.session;
    // The ledger is measured with the settings' screen font, as the window's grid measures it:
    // the columns are fitted to the book when it is read, and the same line heights and widths
    // reach the layouts.
    const vz::ui::QtTextMeasurer gridFont(vz::ui::ledgerScreenFont(s.com(), QGuiApplication::font()));
    vz::BookOpenContext open = s.openContext();
    vz::BookDocument doc;
    doc.linesPerPage = s.document().linesPerPage;
    if (!vz::openBookDocument(doc, vz::absolutePath(positional[0]), false, open))
        return 1;
    vz::fitAllColumns(doc, vz::ledgerColumnWidths(s.com()), gridFont, open);
    vz::widenUncutColumns(doc.book(), vz::ledgerColumnWidths(s.com()), gridFont, s.com());
    const vz::PrintSourceContext printing{s.ledgerRules(), vz::dateContextOf(doc, open), gridFont,
                                          s.start.pixelsPerInch};
    const vz::print::PrintSource source = vz::printSourceOf(doc, s.settings(), printing, paper);

    vz::ui::QtReportMeasurer measurer(gui.screenPpi());
    vz::print::LedgerPrintJob job(source, measurer, gui.screenPpi());
    job.layout().onWarning = [&](const std::string &text) { context.messages->warning(text); };
    if (to == 0 || to > job.pageCount())
        to = job.pageCount();
    if (from > to) {
        context.messages->error(kNoPagesInRange);
        return 1;
    }
    auto printer = vz::ui::QtReportPrinter::forPdf(QString::fromStdString(positional[1]));
    const vz::print::PassOutcome outcome = job.print(*printer, from, to, true);
    if (!outcome.ok) {
        context.messages->error(outcome.error);
        return 1;
    }
    std::cout << positional[1] << ": " << outcome.pages << " pages\n";
    return 0;
}

vz::cli::CliCommand
    reg("print",
        "print BOOK OUT.pdf [--paper CODE] [--pages FROM-TO] - print a book to PDF through the "
        "print layouts",
        &printBook);

} // namespace

#endif
