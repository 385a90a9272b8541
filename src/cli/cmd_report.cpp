// daxilo-cli report BOOK OUT.pdf --kind settlement|budget [--combined [--account NAME]...]: the
// settlement report (収支決算書, with --combined of the cash book and the deposit books of the
// accounts named, every account's without --account) or the budget
// report (収支予算書) of a book's fiscal year, printed to PDF through the report engine. Also
// prints the report's rows as text. Runs without a display (Qt's offscreen platform).
#ifdef VZ_CLI_WITH_QT

#include "app/analysis/budgetcommands.h"
#include "cli.h"
#include "clisession.h"
#include "lists/settlement.h"
#include "ui/budget/budgetwindows.h"
#include "ui/report/printerservices.h"
#include "ui/report/renderinggui.h"

#include <iostream>

namespace {

const char *const kUsage =
    "usage: daxilo-cli [--data-folder DIR] report BOOK OUT.pdf --kind settlement|budget [--combined "
    "[--account NAME]...]\n";

int printReport(vz::cli::Context &context, const std::vector<std::string> &args)
{
    std::vector<std::string> positional;
    std::string kind;
    bool combined = false;
    std::vector<std::string> accounts;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kind" && i + 1 < args.size())
            kind = args[++i];
        else if (args[i] == "--account" && i + 1 < args.size())
            accounts.push_back(args[++i]);
        else if (args[i] == "--combined")
            combined = true;
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2 || (kind != "settlement" && kind != "budget") ||
        (combined && kind != "settlement") || (!accounts.empty() && !combined)) {
        std::cerr << kUsage;
        return 2;
    }
    vz::ui::RenderingGui gui;
    const int screenPpi = gui.screenPpi();

    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false) || !cli.openForReading(positional[0]))
        return 1;
    const std::optional<vz::print::YearReportDocument> doc = vz::makeYearReport(
        cli.session, kind == "budget" ? vz::YearReportKind::Budget : vz::YearReportKind::Settlement, combined,
        accounts);
    if (!doc)
        return 1;

    auto printer = vz::ui::QtReportPrinter::forPdf(QString::fromStdString(positional[1]));
    const std::string failure = vz::ui::printYearReport(*doc, *printer, screenPpi);
    if (!failure.empty()) {
        context.messages->error(failure);
        return 1;
    }
    const int pages = vz::print::yearReportPageCount(*doc);
    std::cout << vz::print::yearReportTitle(*doc) << "\n" << vz::reportRowsText(doc->report);
    std::cout << positional[1] << ": " << pages << " pages\n";
    return 0;
}

vz::cli::CliCommand
    reg("report",
        "report BOOK OUT.pdf --kind settlement|budget [--combined [--account NAME]...] - print "
        "収支決算書 (with --combined of the cash book and the deposit books of the named "
        "accounts, all without --account) or 収支予算書 to PDF",
        &printReport);

} // namespace

#endif
