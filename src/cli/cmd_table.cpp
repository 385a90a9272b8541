// daxilo-cli table BOOK [--combined ACCOUNT...]: 全科目集計表 (or 連結・科目集計表 with the
// named accounts' deposit books) of a book read as 開く reads it, printed as dump prints.
#include "app/analysis/analysiscommands.h"
#include "app/analysis/listcommands.h"
#include "app/file/bookopen.h"
#include "app/script/scriptrunner.h"
#include "clisession.h"
#include "io/paths.h"

#include <iostream>

namespace {

int runTable(vz::cli::Context &context, const std::vector<std::string> &args)
{
    std::vector<std::string> accounts;
    std::string book;
    bool combined = false, wrong = false;
    for (const std::string &a : args) {
        if (a == "--combined")
            combined = true;
        else if (combined)
            accounts.push_back(a);
        else if (book.empty())
            book = a;
        else
            wrong = true;
    }
    if (wrong || book.empty() || (combined && accounts.empty())) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] table BOOK [--combined ACCOUNT...]\n";
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.startForReading(context))
        return 1;
    // The book is read into a document of its own with the data folder's settings and lists.
    vz::Session &s = cli.session;
    vz::BookOpenContext open = s.openContext();
    vz::BookDocument doc;
    doc.linesPerPage = s.document().linesPerPage;
    if (!vz::openBookDocument(doc, vz::absolutePath(book), false, open))
        return 1;
    vz::CodeLists lists;
    const std::vector<vz::SubjectEntry> subjects =
        vz::subjectListRows(lists, vz::listSettingsOf(doc, s.settings(), s.folders.dataFolder), s.messages());
    if (!vz::makeSubjectTableView(doc, accounts, subjects, open))
        return 1;
    vz::ScriptRunner::dump(doc.book(), std::cout);
    return 0;
}

vz::cli::CliCommand reg("table",
                        "table BOOK [--combined ACCOUNT...] - print 全科目集計表 of a book (連結・科目集計表 "
                        "with the named accounts' deposit books), cells joined by TAB",
                        &runTable);

} // namespace
