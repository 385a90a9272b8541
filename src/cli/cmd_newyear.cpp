// daxilo-cli newyear: 新年度の準備 on a data folder, as the window runs it with its question
// answered OK: the year's cash book closed, the next year's cash book made, every deposit book
// renewed with its year kept beside it. --dry-run prints the plan and writes nothing.
#include "app/file/newyear.h"
#include "app/session/session.h"
#include "clisession.h"
#include "io/paths.h"

#include <iostream>

namespace {

constexpr const char *kUsage = "usage: daxilo-cli newyear DATA-FOLDER [--dry-run]\n";

int runNewYear(vz::cli::Context &context, const std::vector<std::string> &args)
{
    vz::NewYearRun run;
    std::vector<std::string> positional;
    for (const std::string &arg : args) {
        if (arg == "--dry-run")
            run.dryRun = true;
        else
            positional.push_back(arg);
    }
    if (positional.size() > 1 || (positional.empty() && context.dataFolder.empty())) {
        std::cerr << kUsage;
        return 2;
    }
    if (!positional.empty())
        context.dataFolder = vz::absolutePath(positional[0]);
    vz::cli::CliSession cli(context, *context.messages);
    if (run.dryRun) {
        cli.session.machine.makesDailyCopies = false;
        cli.session.machine.holdsBooks = false;
    }
    if (!cli.start(context, true))
        return 1;
    const bool done = vz::startNewYear(cli.session, &run);
    std::cout << run.listing;
    return done ? 0 : 1;
}

vz::cli::CliCommand reg("newyear",
                        "newyear DATA-FOLDER [--dry-run] - 新年度の準備: the next year's cash book with the "
                        "carried balance and every deposit book renewed (its year kept beside it); "
                        "--dry-run lists what it would do",
                        &runNewYear);

} // namespace
