// The batch tool's command registry. Each cmd_*.cpp registers its commands with a
// static CliCommand; main() parses the global options and dispatches.
#pragma once

#include "base/messages.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vz::cli {

// Messages of the batch tool: "<caption>: <text>" with each CR as a line break, written
// to a stream (standard error unless a command chooses otherwise); every question gets
// its preselected button.
class StreamMessages : public Messages {
public:
    explicit StreamMessages(std::ostream *out) : out(out) {}
    MessageAnswer showMessage(const MessageRequest &request) override;
    std::ostream *out;
};

struct Context {
    std::string dataFolder; // from --data-folder, empty when not given
    std::string program;    // argv[0]
    StreamMessages *messages = nullptr;
};

using Handler = int (*)(Context &context, const std::vector<std::string> &args);

struct CliCommand {
    CliCommand(const char *name, const char *usage, Handler handler);
};

struct Registered {
    const char *name;
    const char *usage;
    Handler handler;
};
std::vector<Registered> &registry();

// Runs a command line (the arguments after the program's name): the global options, then
// one of the registered commands. `handOver` is called first for what this executable has
// no command for (--help, no command, an unknown command); it does not return when another
// executable took the command line.
int runCommandLine(Context &context, const std::vector<std::string> &args,
                   const std::function<void()> &handOver = {});

// The commands that render with Qt live in a second executable beside the batch tool (in the
// build tree) or in libexec/vozirod of its prefix (installed), so that every other command
// starts without loading Qt. The paths are found from each other, never from PATH.
inline constexpr const char *kProgramName = "daxilo-cli";
inline constexpr const char *kRenderingProgramName = "daxilo-cli-print";
// The rendering executable of the batch tool at `program`; empty when none is installed.
std::string renderingProgramFor(const std::string &program);
// The batch tool the rendering executable at `helper` belongs to (its data is found from it).
std::string programOfRenderingHelper(const std::string &helper);

} // namespace vz::cli
