// daxilo-cli import: 入出金明細の取り込み into a deposit book, as the window runs it with the
// dialog accepted as shown (its questions take their preselected button: a balance that
// disagrees stops the import), then the book saved. The lines and what happens to each are
// printed on standard output.
#include "app/deposit/importcommands.h"
#include "app/session/session.h"
#include "clisession.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <iostream>

namespace {

constexpr const char *kUsage =
    "usage: daxilo-cli [--data-folder DIR] import BOOK STATEMENT.csv [--map FILE] [--dry-run]\n";

int runImport(vz::cli::Context &context, const std::vector<std::string> &args)
{
    vz::ImportRun run;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dry-run") {
            run.dryRun = true;
        } else if (args[i] == "--map" && i + 1 < args.size()) {
            std::string text;
            if (vz::readFileBytes(args[++i], text) != vz::ReadStatus::Ok) {
                std::cerr << "daxilo-cli: cannot read " << args[i] << "\n";
                return 2;
            }
            run.mapping = vz::readMappingText(text);
            if (!run.mapping) {
                std::cerr << "daxilo-cli: " << args[i]
                          << ": lines first=N and date=N, description=N, memo=N, withdrawal=N, deposit=N, "
                             "amount=N, balance=N (from 1; 0 for none), with a date and an amount column\n";
                return 2;
            }
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    run.statementPath = vz::absolutePath(positional[1]);
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false))
        return 1;
    vz::Session &s = cli.session;
    if (run.dryRun)
        s.machine.makesDailyCopies = false;
    cli.ui.nextFile = vz::absolutePath(positional[0]);
    if (!s.loadBook(vz::LoadSender::Open, true))
        return 1;
    const bool added = vz::importStatement(s, &run);
    std::cout << run.listing;
    if (run.dryRun)
        return 0;
    if (!added)
        return 1;
    return s.saveBook(vz::SaveSender::Overwrite) ? 0 : 1;
}

vz::cli::CliCommand
    reg("import",
        "import BOOK STATEMENT.csv [--map FILE] [--dry-run] - 入出金明細の取り込み: a bank "
        "statement's lines into a deposit book (saved), each line listed with what happens to it",
        &runImport);

} // namespace
