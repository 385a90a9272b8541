// The batch tool's command registry. Each cmd_*.cpp registers its commands with a
// static CliCommand; main() parses the global options and dispatches.
#pragma once

#include "base/messages.h"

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

} // namespace vz::cli
