// daxilo-cli: the batch tool. Runs the same core as the GUI without a window. It links the
// core library only; a command it lacks (printing, which needs Qt) is run by the rendering
// executable, which takes over this process with the same arguments.
#include "app/session/platform.h"
#include "cli.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char **argv)
{
    using namespace vz::cli;
    StreamMessages messages(&std::cerr);
    Context context;
    context.program = vz::runningExecutablePath(argc > 0 ? argv[0] : kProgramName);
    context.messages = &messages;
    const auto handOver = [&] {
        const std::string helper = renderingProgramFor(context.program);
        if (helper.empty())
            return;
        std::vector<char *> helperArgs(argv, argv + argc + 1);
        helperArgs[0] = const_cast<char *>(helper.c_str());
        std::cout.flush();
        ::execv(helper.c_str(), helperArgs.data());
    };
    return runCommandLine(context, std::vector<std::string>(argv + 1, argv + argc), handOver);
}
