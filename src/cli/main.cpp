// daxilo-cli: the batch tool. Runs the same core as the GUI without a window.
#include "cli.h"

#include <iostream>
#include <string>
#include <vector>

namespace vz::cli {

MessageAnswer StreamMessages::exMessageDlg2(const MessageRequest &request)
{
    *out << messageLine(request) << std::endl;
    return MessageAnswer{preselectedResult(request.buttons, request.defaultButton), false};
}

std::vector<Registered> &registry()
{
    static std::vector<Registered> commands;
    return commands;
}

CliCommand::CliCommand(const char *name, const char *usage, Handler handler)
{
    registry().push_back({name, usage, handler});
}

} // namespace vz::cli

namespace {

void usage(std::ostream &out)
{
    out << "usage: daxilo-cli [--data-folder DIR] COMMAND [ARGS...]\n"
           "       daxilo-cli --version\n"
           "commands:\n";
    for (const auto &c : vz::cli::registry())
        out << "  " << c.usage << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    using namespace vz::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    StreamMessages messages(&std::cerr);
    Context context;
    context.program = argc > 0 ? argv[0] : "daxilo-cli";
    context.messages = &messages;

    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--version") {
            std::cout << VZ_VERSION_TEXT << "\n";
            return 0;
        }
        if (args[i] == "--help" || args[i] == "-h") {
            usage(std::cout);
            return 0;
        }
        if (args[i] == "--data-folder") {
            if (i + 1 >= args.size()) {
                std::cerr << "daxilo-cli: --data-folder needs a folder\n";
                return 2;
            }
            context.dataFolder = args[++i];
            continue;
        }
        break;
    }
    if (i >= args.size()) {
        usage(std::cerr);
        return 2;
    }
    const std::string name = args[i];
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    for (const auto &c : registry())
        if (name == c.name)
            return c.handler(context, rest);
    std::cerr << "daxilo-cli: unknown command: " << name << "\n";
    usage(std::cerr);
    return 2;
}
