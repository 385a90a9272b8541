// daxilo-cli table BOOK [--combined ACCOUNT...]: 全科目集計表 (or 連結・科目集計表 with the
// named accounts' deposit books) of a book opened as 開く opens it, printed as dump prints.
#include "app/analysis/analysiscommands.h"
#include "clisession.h"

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
    if (!cli.start(context, false))
        return 1;
    if (!cli.openForReading(book))
        return 1;
    if (!vz::makeSubjectTableView(cli.session, accounts))
        return 1;
    std::cout << cli.dump();
    return 0;
}

vz::cli::CliCommand reg("table",
                        "table BOOK [--combined ACCOUNT...] - print 全科目集計表 of a book (連結・科目集計表 "
                        "with the named accounts' deposit books), cells joined by TAB",
                        &runTable);

} // namespace
