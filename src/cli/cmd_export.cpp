// daxilo-cli export: 勘定奉行汎用データ作成 on a book, as the window runs it (its question
// answered with OK, the save dialog with OUT), printing the same messages.
#include "app/commandtable.h"
#include "clisession.h"
#include "io/paths.h"

#include <cstdio>
#include <iostream>

namespace {

constexpr const char *kUsage = "usage: daxilo-cli [--data-folder DIR] export BOOK OUT.txt [--rows FROM-TO]\n";

int runExport(vz::cli::Context &context, const std::vector<std::string> &args)
{
    int from = 0, to = 0;
    if (args.size() == 4 && args[2] == "--rows") {
        char end = 0;
        if (std::sscanf(args[3].c_str(), "%d-%d%c", &from, &to, &end) != 2 || from < 1 || to < from) {
            std::cerr << kUsage;
            return 2;
        }
    } else if (args.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false))
        return 1;
    if (!cli.openForReading(args[0]))
        return 1;
    vz::Session &s = cli.session;
    if (from > 0) {
        if (to > s.book().maxl()) {
            std::cerr << "daxilo-cli: the book has rows 1 to " << s.book().maxl() << "\n";
            return 2;
        }
        s.selection = vz::Session::Selection{from, 1, to, vz::col::Count - 1};
    }
    cli.ui.nextFile = vz::absolutePath(args[1]);
    return s.execute(vz::Cmd::ExportData) ? 0 : 1;
}

vz::cli::CliCommand
    reg("export",
        "export BOOK OUT.txt [--rows FROM-TO] - 勘定奉行汎用データ作成: the book's lines (or rows "
        "FROM to TO) as general journal data for the accounting package",
        &runExport);

} // namespace
