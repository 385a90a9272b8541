// The session's state in named groups: its folders, what the start-up found, how it treats
// the machine, and what the main window lends it. Session holds one of each.
#pragma once

#include "app/session/columnwidths.h"
#include "deposit/backup.h"
#include "deposit/removablemedia.h"
#include "settings/comrecord.h"

#include <functional>
#include <memory>
#include <string>

namespace vz {

// The folders of the run and the samples a first run installs.
struct SessionFolders {
    std::string programFolder; // the program's own data (samples, help)
    std::string dataFolder;
    // An ordinary run on a data folder that takes no files: books open for viewing.
    bool dataFolderReadOnly = false;
    std::string annualSamplePath, monthlySamplePath;
};

// What the start-up found and read.
struct StartupState {
    bool startingUp = true;
    bool startupFailed = false;
    bool firstRun = false;
    int firstRunFontSize = 0;       // size chosen in the first-run dialog, 0 when none
    int oldVersion = 0;             // `settingsVersion` as read
    bool startMonthDayOnly = false; // `MonthDayOnly` as read at start
    int newEraBaseYear = 2018;
    int pixelsPerInch = 96;
    // "VoroZer.ini" as last read or written by a start-up or a book save: closing writes the
    // settings when the last book, the history or the window's bounds differ from it.
    ComRecord recordedCom;
};

// How the run treats the machine; the batch tool and the tests change it.
struct MachineHooks {
    // Opening a book leaves a dated ".old" copy beside it (at most one every three days);
    // the batch tool's reading commands turn this off and leave the book's folder as it was.
    bool makesDailyCopies = true;
    // Opening a book takes its lock (io/booklock.h); the batch tool's reading commands only
    // look whether another running copy holds it, and leave no lock file to remove.
    bool holdsBooks = true;
    // Backup and restore: where removable media are found (the machine's mounts when not
    // set), and the file operations of the copy (the system's when not set; tests fail them).
    std::unique_ptr<MediaProvider> media;
    std::function<CopyIo()> copyIo;
};

// What the main window lends the session (empty without a window).
struct WindowHooks {
    // The grid's font and widths (column fitting measures with them).
    LedgerGridAccess ledgerGrid;
    // Called when the window must show the book again although the book did not change (the
    // settings of its look changed); the book's own changes reach the window from the document.
    std::function<void()> onLookChanged;
    // Called when the book was saved at another screen scale: the window fits its columns.
    std::function<void()> onScaleChanged;
};

} // namespace vz
