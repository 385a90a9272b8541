#include "clisession.h"

#include "app/script/scriptrunner.h"
#include "io/paths.h"

#include <ctime>

namespace vz::cli {

bool CliSession::start(Context &context, bool loadLastBook)
{
    clock.set(SystemClock().now());
    StartupOptions options;
    options.dataFolderOption = context.dataFolder;
    options.fontName = kCliFontName;
    options.fontSize = kCliFontSize;
    options.loadLastBook = loadLastBook;
    if (!session.create(options))
        return false;
    session.show();
    session.firstActivation();
    return !session.start.startupFailed;
}

bool CliSession::open(const std::string &path)
{
    ui.nextFile = absolutePath(path);
    return session.loadBook(LoadSender::Open, false);
}

bool CliSession::openForReading(const std::string &path)
{
    session.machine.makesDailyCopies = false;
    session.machine.holdsBooks = false;
    const bool opened = open(path);
    session.machine.makesDailyCopies = true;
    session.machine.holdsBooks = true;
    return opened;
}

std::string CliSession::dump() const
{
    return ScriptRunner::dump(const_cast<Session &>(session).book());
}

} // namespace vz::cli
