// daxilo-cli export: 勘定奉行汎用データ作成 on a book, as the window runs it (its question
// answered with OK, the save dialog with OUT), printing the same messages; with --format,
// 会計ソフト用仕訳データ作成 in that package's layout (--combined: the cash book with every
// deposit book).
#include "app/analysis/analysiscommands.h"
#include "app/file/bookopen.h"
#include "app/file/journalcommand.h"
#include "app/session/commandtable.h"
#include "clisession.h"
#include "io/paths.h"

#include <cstdio>
#include <iostream>

namespace {

constexpr const char *kUsage =
    "usage: daxilo-cli [--data-folder DIR] export BOOK OUT [--format NAME] [--combined] "
    "[--rows FROM-TO]\n       daxilo-cli export --list-formats\n";

int runExport(vz::cli::Context &context, const std::vector<std::string> &args)
{
    if (args.size() == 1 && args[0] == "--list-formats") {
        for (const vz::JournalFormatInfo &f : vz::journalFormats())
            std::cout << f.name << "\n";
        return 0;
    }
    int from = 0, to = 0;
    bool combined = false, wrong = args.size() < 2;
    vz::JournalFormat format = vz::JournalFormat::Bugyou;
    for (std::size_t i = 2; i < args.size() && !wrong; ++i) {
        const std::string &a = args[i];
        if (a == "--rows" && i + 1 < args.size()) {
            char end = 0;
            wrong = std::sscanf(args[++i].c_str(), "%d-%d%c", &from, &to, &end) != 2 || from < 1 || to < from;
        } else if (a == "--format" && i + 1 < args.size()) {
            const std::optional<vz::JournalFormat> f = vz::journalFormatNamed(args[++i]);
            wrong = !f;
            if (f)
                format = *f;
        } else if (a == "--combined") {
            combined = true;
        } else {
            wrong = true;
        }
    }
    // The general data layout is of one book; a combined journal is of whole books.
    if (wrong || (combined && (format == vz::JournalFormat::Bugyou || from > 0))) {
        std::cerr << kUsage;
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.startForReading(context))
        return 1;
    vz::Session &s = cli.session;
    const auto outsideBook = [&](const vz::Book &book) {
        if (from > 0 && to > book.maxl()) {
            std::cerr << "daxilo-cli: the book has rows 1 to " << book.maxl() << "\n";
            return true;
        }
        return false;
    };
    if (format == vz::JournalFormat::Bugyou) {
        // The general data layout runs the window's command on the opened book.
        if (!cli.openForReading(args[0]))
            return 1;
        if (outsideBook(s.book()))
            return 2;
        if (from > 0)
            s.ledgerKeys().selection = vz::LedgerSelection{from, 1, to, vz::col::Count - 1};
        cli.ui.nextFile = vz::absolutePath(args[1]);
        return s.execute(vz::Cmd::ExportData) ? 0 : 1;
    }
    // Journal data is built from a document read with the data folder's settings.
    vz::BookOpenContext open = s.openContext();
    vz::BookDocument doc;
    if (!vz::openBookDocument(doc, vz::absolutePath(args[0]), false, open))
        return 1;
    if (outsideBook(doc.book()))
        return 2;
    vz::JournalExportRequest request;
    request.format = format;
    request.combined = combined;
    if (from > 0) {
        request.firstRow = from;
        request.lastRow = to;
    }
    const std::optional<vz::JournalBuild> build =
        vz::buildJournalOf(doc, vz::accountNames(s), s.folders.dataFolder, open, request);
    if (!build)
        return 1;
    return vz::writeJournalFile(s.folders.dataFolder, request, *build, vz::absolutePath(args[1]),
                                s.messages())
               ? 0
               : 1;
}

vz::cli::CliCommand
    reg("export",
        "export BOOK OUT [--format NAME] [--combined] [--rows FROM-TO] - 勘定奉行汎用データ作成 (the "
        "default), or journal data in an accounting package's layout (--combined: the cash book with "
        "every deposit book); export --list-formats prints the format names",
        &runExport);

} // namespace
