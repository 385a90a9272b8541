// daxilo-cli dump and resave: a book read as 開く reads it, printed, or opened and saved again.
#include "app/file/bookopen.h"
#include "app/script/scriptrunner.h"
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
    if (!cli.startForReading(context))
        return 1;
    // The book is read into a document of its own with the data folder's settings; the rows of
    // a partly read book are printed as far as they were read (and the exit status says so).
    vz::Session &s = cli.session;
    vz::BookOpenContext open = s.openContext();
    vz::BookDocument doc;
    doc.linesPerPage = s.document().linesPerPage;
    const bool loaded = vz::openBookDocument(doc, vz::absolutePath(args[0]), false, open);
    if (!doc.file().path.empty()) // nothing is printed for a file that gave no book
        vz::ScriptRunner::dump(doc.book(), std::cout);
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

vz::cli::CliCommand dumpReg("dump",
                            "dump BOOK - read a book as 開く does (leaving no daily copy or lock) and print "
                            "its rows (cells joined by TAB)",
                            &runDump);
vz::cli::CliCommand resaveReg("resave", "resave BOOK OUT - open a book and save it as OUT (名前を付けて保存)",
                              &runResave);

} // namespace
