// daxilo-cli script BOOK FILE: opens a book and runs a script of user actions against
// the same commands the window uses, printing every message on standard output.
#include "app/script/scriptrunner.h"
#include "clisession.h"
#include "io/textfile.h"

#include <iostream>

namespace {

int runScript(vz::cli::Context &context, const std::vector<std::string> &args)
{
    if (args.size() != 2) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] script BOOK FILE\n";
        return 2;
    }
    std::string script;
    if (vz::readFileBytes(args[1], script) != vz::ReadStatus::Ok) {
        std::cerr << "daxilo-cli: cannot read " << args[1] << "\n";
        return 2;
    }
    vz::ScriptedMessages messages;
    messages.onMessage = [](const vz::MessageRequest &request) {
        std::cout << vz::messageLine(request) << "\n";
    };
    vz::cli::CliSession cli(context, messages);
    // Answers at the top of the script may answer a question of the start itself (a copied data
    // folder); those the start did not take stay in the script for its first commands.
    const std::vector<vz::LeadingAnswer> leading = vz::leadingAnswers(script);
    for (const vz::LeadingAnswer &answer : leading)
        messages.queue(answer.result);
    const bool started = cli.start(context, false);
    const std::size_t taken = leading.size() - messages.answers.size();
    messages.answers.clear();
    if (taken > 0)
        script.erase(0, leading[taken - 1].after);
    if (!started)
        return 1;
    if (!cli.open(args[0]))
        return 1;
    vz::ScriptRunner runner(cli.session, messages, cli.ui, cli.clock, std::cout);
    return runner.run(script) ? 0 : 1;
}

vz::cli::CliCommand
    reg("script",
        "script BOOK FILE - open a book and run a script of actions: goto ROW COL, select R1 "
        "C1 R2 C2, type TEXT, "
        "key NAME, menu CAPTION, answer CAPTION, file PATH|cancel, year TEXT, era TEXT, "
        "pick YYYYMMDD, history N, where, wait SECONDS, dump, files N,M|cancel, range FROM TO, "
        "search TEXT [=> REPLACEMENT] [top|cursor], choose N, title, account NAME, depokind NAME, accounts, "
        "medium PATH [LABEL], listing PATH, counter ACTION, setting LABEL VALUE, byuse on|off, "
        "newbook YYYYMMDD [BALANCE]|cancel",
        &runScript);

} // namespace
