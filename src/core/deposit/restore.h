// A restore through a staging folder: every file of the backup is read and written into a
// folder beside the data folder and read back there; only a backup staged whole is swapped
// into the data folder, through one journal (io/journal.h), so a backup that cannot be read
// whole changes nothing and a crash during the swap leaves all files old or, once the next
// start completes the journal, all new.
#pragma once

#include "deposit/backup.h"
#include "io/journal.h"

#include <string>
#include <vector>

namespace vz {

// The staging folder's name: the data folder's with this suffix, beside it.
inline constexpr const char *kRestoreStagingSuffix = ".restore";
// The file in the staging folder naming the process that stages (its id, in ASCII).
inline constexpr const char *kRestoreOwnerFile = ".vz-restore-owner";

struct StagedRestore {
    // The staging copy: Failed or Cancelled when the backup could not be staged whole (the
    // staging folder is gone again and nothing of the data folder changed).
    CopyResult copy;
    std::string staging;
    // The files whose bytes differ from the data folder's, with the backup's bytes.
    std::vector<JournalWrite> writes;
};

// Reads every planned file of source through io into the staging folder and reads each
// back from there, checking its size.
StagedRestore stageRestore(const std::string &source, const TreePlan &plan, const std::string &dataFolder,
                           const CopyIo &io, const CopyProgress &progress = {});

// After the swap: the backup's empty folders are made, the restored files take the backup's
// modification times (best effort) and the staging folder goes.
void finishRestore(const StagedRestore &staged, const std::string &source, const TreePlan &plan,
                   const std::string &dataFolder);

// At start: a staging folder whose restore stopped (its process is gone, or it names none)
// holds nothing the data folder needs (a swap that began is in its journal) and is removed.
// Another running copy's staging folder is left alone. True when one was removed.
bool removeAbandonedRestore(const std::string &dataFolder);

} // namespace vz
