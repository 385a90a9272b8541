// daxilo-cli dump and resave: a book opened as 開く opens it, printed or saved again.
#include "clisession.h"
#include "io/paths.h"

#include <iostream>

namespace {

int runDump(vz::cli::Context &context, const std::vector<std::string> &args)
{
    if (args.size() != 1) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] dump BOOK\n";
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false))
        return 1;
    const bool loaded = cli.openForReading(args[0]);
    std::cout << cli.dump();
    return loaded ? 0 : 1;
}

int runResave(vz::cli::Context &context, const std::vector<std::string> &args)
{
    if (args.size() != 2) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] resave BOOK OUT\n";
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false))
        return 1;
    if (!cli.open(args[0]))
        return 1;
    cli.ui.nextFile = vz::absolutePath(args[1]);
    return cli.session.saveBook(vz::SaveSender::SaveAs) ? 0 : 1;
}

vz::cli::CliCommand dumpReg(
    "dump",
    "dump BOOK - open a book as 開く does (leaving no daily copy) and print its rows (cells joined by TAB)",
    &runDump);
vz::cli::CliCommand resaveReg("resave", "resave BOOK OUT - open a book and save it as OUT (名前を付けて保存)",
                              &runResave);

} // namespace
