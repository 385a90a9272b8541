// The batch tool's command line, shared by daxilo-cli and its rendering executable: the
// registry, the global options, usage and help.
#include "cli.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace vz::cli {

// Never waits for an answer: it writes the message line, flushed by std::endl so it keeps its
// place among other output, and answers with the result preselectedResult picks from the request's
// buttons and default button.
MessageAnswer StreamMessages::showMessage(const MessageRequest &request)
{
    *out << messageLine(request) << std::endl;
    return MessageAnswer{preselectedResult(request.buttons, request.defaultButton), false};
}

std::vector<Registered> &registry()
{
    // A function-local static is built on first use, so CliCommand objects in other files can
    // register during static initialization whatever order those files are initialized in.
    static std::vector<Registered> commands;
    return commands;
}

CliCommand::CliCommand(const char *name, const char *usage, Handler handler)
{
    // Each namespace-scope CliCommand adds itself before main runs; the order across files is
    // unspecified, and when two share a name runCommandLine takes the first one registered.
    registry().push_back({name, usage, handler});
}

} // namespace vz::cli

namespace {

void usage(std::ostream &out)
{
    out << "usage: daxilo-cli [--data-folder DIR] COMMAND [ARGS...]\n"
           "       daxilo-cli --version\n"
           "commands:\n";
    // One line per registered command, in registry order.
    for (const auto &c : vz::cli::registry())
        out << "  " << c.usage << "\n";
}

// The full text of --help; the manual page is generated from it at build time, so the
// layout (a summary line, usage, then sections "name:" with two-space indented items
// "NAME - text") is kept.
void help(std::ostream &out)
{
    out << "daxilo-cli - the batch tool of the vozirOD cash book and deposit book: the commands of the "
           "window without one\n";
    usage(out);
    out << "options:\n"
           "  --data-folder DIR - the data folder; else $VOZIROD_DATA, else the documents folder + /rureVA\n"
           "  --version - print the version and exit\n"
           "  --help - print this text and exit\n"
           "notes:\n"
           "  Messages print to standard error as \"警告: text\"; a question takes its preselected button.\n"
           "  Books are comma-separated files in Shift JIS (CP932) with CR LF; every file is written "
           "atomically.\n"
           "  The exit status is 0 on success, 1 when the command failed, 2 for wrong arguments.\n";
}

} // namespace

namespace vz::cli {

// Looks for the rendering executable beside the program, then in ../libexec/vozirod, and returns
// the first regular file found, normalized. For /usr/bin/daxilo-cli the second place becomes
// /usr/libexec/vozirod/kRenderingProgramName. The error_code makes an unreadable place count as
// absent instead of throwing; an empty string means neither exists.
std::string renderingProgramFor(const std::string &program)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(program).parent_path();
    for (const fs::path &candidate :
         {folder / kRenderingProgramName, folder / ".." / "libexec" / "vozirod" / kRenderingProgramName}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate.lexically_normal().string();
    }
    return {};
}

// The inverse of renderingProgramFor: a helper inside .../libexec/vozirod maps to
// .../bin/kProgramName, and any other helper to kProgramName in its own folder.
std::string programOfRenderingHelper(const std::string &helper)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(helper).parent_path();
    if (folder.filename() == "vozirod" && folder.parent_path().filename() == "libexec")
        return (folder.parent_path().parent_path() / "bin" / kProgramName).string();
    return (folder / kProgramName).string();
}

// Global options are read only before the command name; the first argument that is not one ends
// the loop and is taken as the command. --version answers at once, without a hand-over. --help, a
// missing command and an unknown command try handOver first, so the rendering executable, which
// has more commands, answers when it can. If execv succeeds it does not return; otherwise this
// process prints its own text.
int runCommandLine(Context &context, const std::vector<std::string> &args,
                   const std::function<void()> &handOver)
{
    const auto tryHandOver = [&] {
        if (handOver)
            handOver();
    };
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--version") {
            std::cout << VZ_VERSION_TEXT << "\n";
            return 0;
        }
        if (args[i] == "--help" || args[i] == "-h") {
            tryHandOver();
            help(std::cout);
            return 0;
        }
        if (args[i] == "--data-folder") {
            if (i + 1 >= args.size()) {
                std::cerr << "daxilo-cli: --data-folder needs a folder\n";
                return 2;
            }
            // A later --data-folder overrides an earlier one.
            context.dataFolder = args[++i];
            continue;
        }
        break;
    }
    if (i >= args.size()) {
        tryHandOver();
        usage(std::cerr);
        return 2;
    }
    const std::string name = args[i];
    // Everything after the command name goes to the handler, options included.
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    for (const auto &c : registry())
        if (name == c.name)
            return c.handler(context, rest);
    tryHandOver();
    std::cerr << "daxilo-cli: unknown command: " << name << "\n";
    usage(std::cerr);
    return 2;
}

} // namespace vz::cli
