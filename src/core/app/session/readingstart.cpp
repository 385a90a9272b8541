// The start of a batch command that only reads books: the settings of the data folder as a
// start would hold them, with nothing created or written on the way but the completion of a
// command a crash stopped half way.
#include "app/session/readingstart.h"
#include "app/session/ownfolders.h"
#include "app/session/session.h"
#include "app/session/startup.h"
#include "app/session/unfinishedwrites.h"
#include "io/paths.h"

namespace vz {

bool Session::startForReading(const StartupOptions &options)
{
    m_options = options;
    start.startingUp = false;
    start.startupFailed = start.firstRun = false;
    start.pixelsPerInch = m_platform.pixelsPerInch();
    folders.programFolder = m_platform.programDataFolder();
    // A book read for printing or listing leaves its folder as it was.
    machine.makesDailyCopies = false;
    machine.holdsBooks = false;

    // A data folder is never made by a read: without one (or without its settings) there is
    // nothing to read the books with.
    folders.dataFolder = chooseDataFolder(options.dataFolderOption, m_platform);
    if (!folderExists(folders.dataFolder) || !fileExists(joinPath(folders.dataFolder, kSettingsFileName))) {
        messages().error(std::string(reading_text::kNoDataFolderBefore) + folders.dataFolder +
                         reading_text::kNoDataFolderAfter);
        start.startupFailed = true;
        return false;
    }
    if (!folderExists(joinPath(folders.dataFolder, kCashBoxFolder)))
        return fail(joinPath(folders.dataFolder, kCashBoxFolder) + startup_text::kCashBoxMissing);
    // A command a crash stopped half way is completed first, as any start does: otherwise the
    // read would show the books between the two halves of one change (a posting in the deposit
    // book but not yet in gKouza.txt). Completing writes only what the journal already holds.
    folders.dataFolderReadOnly = !folderIsWritable(folders.dataFolder);
    if (!folders.dataFolderReadOnly)
        completeUnfinishedWrites(folders.dataFolder, messages());

    // What a start writes (defaults of a missing file, an upgrade) stays in memory.
    m_files = std::make_unique<SettingsFiles>(folders.dataFolder, messages());
    m_files->keepWritesInMemory();
    MachineDefaults machineDefaults{folders.dataFolder, options.fontName, options.fontSize};
    m_startup = readSettingsAtCreation(*m_files, machineDefaults);
    ComRecord &c = com();
    // A copied, moved or restored data folder reads its own BankBox, as a start would settle it.
    settleOwnFolders(c, m_startup.records.bookSlots, folders.dataFolder, messages());
    start.recordedCom = c;
    start.oldVersion = m_startup.oldVersion;
    start.startMonthDayOnly = c.monthDayOnly();
    start.newEraBaseYear = c.currentEraStart / 10000 - 1;
    takeShownSettings();
    readBankItemsOnce();
    return true;
}

} // namespace vz
