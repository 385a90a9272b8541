// A session of the batch tool: the program started on a data folder without a window,
// every dialog answered by a script or by its default.
#pragma once

#include "app/session/platform.h"
#include "app/session/session.h"
#include "app/session/userinterface.h"
#include "calendar/clock.h"
#include "cli.h"

#include <memory>

namespace vz::cli {

// The batch tool has no window font; it takes the program's standard screen font.
inline constexpr const char *kCliFontName = "ＭＳ ゴシック";
inline constexpr int kCliFontSize = 12;

struct CliSession {
    explicit CliSession(Context &context, Messages &messages)
        : platform(programDataFolderFor(context.program)), ui(messages), session(platform, ui, clock)
    {
    }
    // Starts the program on the data folder; false after a failed start-up.
    bool start(Context &context, bool loadLastBook);
    // Reads the data folder's settings for a command that only reads (Session::startForReading);
    // false, with the message shown, when there is no data folder to read.
    bool startForReading(Context &context);
    // Opens a book as 開く does, the dialog answered with the path.
    bool open(const std::string &path);
    // Opens a book to read it only: as open, without the daily copy or a lock beside it.
    bool openForReading(const std::string &path);
    // Rows 0..maxl, cells joined by TAB, one line each.
    std::string dump() const;

    SystemPlatform platform;
    DefaultUserInterface ui;
    FixedClock clock{SystemClock().now()}; // before the session: the date picker starts on today
    Session session;
};

} // namespace vz::cli
