#include "clisession.h"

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
    return !session.instError;
}

bool CliSession::open(const std::string &path)
{
    ui.nextFile = absolutePath(path);
    return session.loadBook(LoadSender::Open, false);
}

std::string CliSession::dump() const
{
    std::string out;
    const Book &b = const_cast<Session &>(session).book();
    for (int r = 0; r <= b.maxl(); ++r) {
        for (int c = 0; c < col::Count; ++c) {
            if (c)
                out += '\t';
            out += b.at(r, c);
        }
        out += '\n';
    }
    return out;
}

} // namespace vz::cli
