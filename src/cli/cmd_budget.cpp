// daxilo-cli budget BOOK: the budget of a book's fiscal year (収支予算書) as text, one row a
// line: kind, subject, budget, actual, difference and remark joined by TAB.
#include "app/analysis/budgetcommands.h"
#include "clisession.h"

#include <iostream>

namespace {

int runBudget(vz::cli::Context &context, const std::vector<std::string> &args)
{
    if (args.size() != 1) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] budget BOOK\n";
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false) || !cli.openForReading(args[0]))
        return 1;
    const std::optional<vz::BudgetPlace> place = vz::budgetPlaceOf(cli.session.document(), cli.session);
    if (!place)
        return 1;
    const std::optional<vz::print::YearReportDocument> doc =
        vz::makeYearReport(cli.session, vz::YearReportKind::Budget, false);
    if (!doc)
        return 1;
    std::cout << vz::print::yearReportTitle(*doc) << "\n" << vz::reportRowsText(doc->report);
    return 0;
}

vz::cli::CliCommand
    reg("budget",
        "budget BOOK - print the budget of the book's fiscal year (収支予算書), cells joined by TAB",
        &runBudget);

} // namespace
