// daxilo-cli init: what the first start of the program does to a data folder
// (folders, samples, the four settings files), with the first-run dialog answered
// by its defaults and no window.
#include "cli.h"

#include "app/session/platform.h"
#include "app/session/session.h"
#include "app/session/userinterface.h"
#include "calendar/clock.h"

#include <iostream>

namespace {

// The batch tool has no window font; it takes the program's standard screen font.
constexpr const char *kCliFontName = "ＭＳ ゴシック";
constexpr int kCliFontSize = 12;

int runInit(vz::cli::Context &context, const std::vector<std::string> &args)
{
    if (!args.empty()) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] init\n";
        return 2;
    }
    vz::SystemPlatform platform(vz::programDataFolderFor(context.program));
    vz::DefaultUserInterface ui(*context.messages);
    vz::SystemClock clock;
    vz::Session session(platform, ui, clock);
    vz::StartupOptions options;
    options.dataFolderOption = context.dataFolder;
    options.fontName = kCliFontName;
    options.fontSize = kCliFontSize;
    options.loadLastBook = false;
    if (!session.create(options))
        return 1;
    session.show();
    session.firstActivation();
    if (session.start.startupFailed)
        return 1;
    std::cout << session.folders.dataFolder << "\n";
    return 0;
}

vz::cli::CliCommand
    reg("init", "init - set up the data folder as a first start does (folders, samples, settings)", &runInit);

} // namespace
