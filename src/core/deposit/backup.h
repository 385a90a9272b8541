// Copying the whole data folder to a removable medium and back. A backup is written next to
// the old one on the medium and takes its place only when every file and folder of it is on
// the medium; a restore merges the medium's copy into the data folder, file by file. Lock
// files of open books and the atomic writer's temporary files are never copied.
#pragma once

#include "io/atomicfile.h"
#include "io/textfile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The backup's folder at the medium's top, and the names it has while it is replaced.
inline constexpr const char *kBackupFolderName = "rureVA";
inline constexpr const char *kBackupStagingSuffix = ".new";
inline constexpr const char *kBackupRetiredSuffix = ".old";

// The size of the data: every file under folder, folders whose names begin with "." left out.
std::uint64_t dataSize(const std::string &folder);
// The size in millions of bytes as announced: (size + 100000) / 1000000 with at most one
// decimal place, rounded half up ("1.3", "0.4", "12").
std::string megabytesText(std::uint64_t bytes);

// True when one of the two folders is the other or lies inside it (real paths compared).
bool foldersOverlap(const std::string &a, const std::string &b);

// What a copy takes from a folder: its sub-folders and files, relative to it, parents first.
struct TreePlan {
    struct File {
        std::string path; // relative, "/" between components
        std::uint64_t size = 0;
    };
    std::vector<std::string> folders;
    std::vector<File> files;
    std::uint64_t bytes = 0;
    bool ok = true;
    std::string error; // the folder that could not be listed
};
// Lists a folder for copying: every file and sub-folder (dot-folders included; symbolic links
// followed, each real folder once), without lock files, temporary files of the writer and
// journals (a journal restored elsewhere would write its old files over the restored ones).
TreePlan planTree(const std::string &source);

// The file operations a copy goes through; tests put a full medium or an unreadable file here.
struct CopyIo {
    std::function<ReadStatus(const std::string &path, std::string &bytes)> read;
    std::function<WriteResult(const std::string &path, std::string_view bytes)> write;
    // Reads with readFileBytes, writes with writeFileAtomic.
    static CopyIo system();
};

// Called after each file with the bytes copied so far and in all; returns false to cancel.
using CopyProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

enum class CopyOutcome { Done, Cancelled, Failed };
struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Done;
    std::string error; // what failed, for the log of a test
    int files = 0;     // files written
    bool ok() const { return outcome == CopyOutcome::Done; }
};

// Copies the planned tree of source into target (created when missing; existing files of the
// same names are replaced, other files stay). Each file is written atomically and synced with
// its modification time kept; each folder is synced after its files. Into a new folder
// (newTarget), a name that is already there fails the copy: the medium does not tell apart
// two names of the data folder (letter case on a memory card), and one would be lost.
CopyResult copyTree(const std::string &source, const TreePlan &plan, const std::string &target,
                    const CopyIo &io, const CopyProgress &progress = {}, bool newTarget = false);

// Room on the medium for a backup of plan.
enum class BackupRoom {
    Enough,
    // Only when the old backup is deleted first.
    AfterDeletingOld,
    // Not even then (the copy is still tried: the estimate is rough).
    NotEnough,
};
BackupRoom roomForBackup(const TreePlan &plan, const std::string &mediumRoot);

// Deletes a folder with everything in it; true when it is gone (or was never there).
bool removeTree(const std::string &folder);

struct BackupResult {
    CopyResult copy;
    bool oldRemovalFailed = false; // the replaced backup could not be deleted (the new one is in place)
};
// Writes the backup of dataFolder onto the medium: the plan is copied into "rureVA.new",
// synced, and then swapped in for "rureVA". On failure or cancellation "rureVA.new" is deleted
// and the old backup stays as it was.
BackupResult writeBackup(const std::string &dataFolder, const TreePlan &plan, const std::string &mediumRoot,
                         const CopyIo &io, const CopyProgress &progress = {});

// The backup folder on a medium ("" when the medium has none): "rureVA", or the old backup
// under its retired name when a replacement stopped half-way.
std::string backupFolderOn(const std::string &mediumRoot);

// The files of plan that, copied into target, would replace a book another running copy
// of the program holds.
std::vector<std::string> booksHeldElsewhere(const TreePlan &plan, const std::string &target);

// Elapsed time as hours, minutes and seconds ("H:mm:ss").
std::string elapsedText(long long seconds);

} // namespace vz
