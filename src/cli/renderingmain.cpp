// daxilo-cli-print: the batch tool's rendering executable. It holds every command of
// daxilo-cli and those that paint with Qt (printing to PDF); daxilo-cli hands it the command
// lines it has no command for.
#include "app/session/platform.h"
#include "cli.h"

#include <iostream>

int main(int argc, char **argv)
{
    using namespace vz::cli;
    StreamMessages messages(&std::cerr);
    Context context;
    // The data shipped with the program is found from daxilo-cli's place, not this one's.
    context.program =
        programOfRenderingHelper(vz::runningExecutablePath(argc > 0 ? argv[0] : kRenderingProgramName));
    context.messages = &messages;
    return runCommandLine(context, std::vector<std::string>(argv + 1, argv + argc));
}
