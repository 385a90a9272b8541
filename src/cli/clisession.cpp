/*
 * Starts and drives the batch tool's Session. Both start paths set the fixed clock to the present
 * moment and build the same startup options from the context; they differ only in whether the last
 * book is loaded. Opening a book puts the absolute path in the user interface's next-file slot,
 * which answers the load's file dialog.
 */
#include "clisession.h"

#include "app/script/scriptrunner.h"
#include "io/paths.h"

#include <ctime>

namespace vz::cli {

namespace {

StartupOptions startupOptions(const Context &context, bool loadLastBook)
{
    StartupOptions options;
    options.dataFolderOption = context.dataFolder;
    options.fontName = kCliFontName;
    options.fontSize = kCliFontSize;
    options.loadLastBook = loadLastBook;
    return options;
}

} // namespace

bool CliSession::start(Context &context, bool loadLastBook)
{
    clock.set(SystemClock().now());
    const StartupOptions options = startupOptions(context, loadLastBook);
    if (!session.create(options))
        return false;
    session.show();
    session.firstActivation();
    return !session.start.startupFailed;
}

bool CliSession::startForReading(Context &context)
{
    clock.set(SystemClock().now());
    return session.startForReading(startupOptions(context, false));
}

bool CliSession::open(const std::string &path)
{
    ui.nextFile = absolutePath(path);
    return session.loadBook(LoadSender::Open, false);
}

bool CliSession::openForReading(const std::string &path)
{
    // Both flags are put back after the open whatever it returns, so only this one load skips the
    // daily copy and the hold.
    const bool copies = session.machine.makesDailyCopies, holds = session.machine.holdsBooks;
    session.machine.makesDailyCopies = false;
    session.machine.holdsBooks = false;
    const bool opened = open(path);
    session.machine.makesDailyCopies = copies;
    session.machine.holdsBooks = holds;
    return opened;
}

std::string CliSession::dump() const
{
    return ScriptRunner::dump(const_cast<Session &>(session).book());
}

} // namespace vz::cli
