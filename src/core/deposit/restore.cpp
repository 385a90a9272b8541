/*
 * Stages a restore in a folder beside the data folder and tags it with this process's id. It
 * copies the backup there, reads every file back to check its size, and keeps in writes only the
 * files whose bytes differ from the data folder's. After a journal swap applies those writes,
 * finishRestore makes the folders, copies the file times and removes the staging folder.
 * removeAbandonedRestore clears a staging folder whose owning process is gone.
 */
#include "deposit/restore.h"

#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace fs = std::filesystem;

namespace {

std::string stagingFolderOf(std::string dataFolder)
{
    // Trailing slashes go first, so "/data/" stages in "/data.restore" beside it rather than
    // inside it; a lone "/" is kept.
    while (dataFolder.size() > 1 && dataFolder.back() == '/')
        dataFolder.pop_back();
    return dataFolder + kRestoreStagingSuffix;
}

StagedRestore stageWhole(const std::string &source, const TreePlan &plan, const std::string &dataFolder,
                         const CopyIo &io, const CopyProgress &progress)
{
    StagedRestore staged;
    staged.staging = stagingFolderOf(dataFolder);
    const std::string folder =
        staged.staging.substr(0, staged.staging.size() - std::strlen(kRestoreStagingSuffix));
    // Every failure from here on leaves no staging folder and no writes, so a caller never swaps
    // in part of a backup.
    auto fail = [&](const std::string &error) {
        removeTree(staged.staging);
        staged.copy.outcome = CopyOutcome::Failed;
        staged.copy.error = error;
        staged.writes.clear();
        return staged;
    };
    // What an earlier restore stopped before its swap left is no backup of anything.
    if (!removeTree(staged.staging))
        return fail(staged.staging + ": cannot delete an earlier unfinished restore");
    // The owner lets a later start tell a staging folder a crash left from one in use.
    std::error_code ec;
    fs::create_directories(staged.staging, ec);
    // The owner file goes in before any backup file, so removeAbandonedRestore can judge the
    // folder by its owner while copying runs.
    if (!writeFileAtomic(joinPath(staged.staging, kRestoreOwnerFile), std::to_string(::getpid())).ok)
        return fail(staged.staging + ": cannot write");
    staged.copy = copyTree(source, plan, staged.staging, io, progress);
    if (!staged.copy.ok()) {
        removeTree(staged.staging);
        return staged;
    }
    for (const TreePlan::File &file : plan.files) {
        std::string bytes;
        const std::string at = joinPath(staged.staging, file.path);
        if (readFileBytes(at, bytes) != ReadStatus::Ok)
            return fail(at + ": cannot read back");
        if (bytes.size() != file.size)
            return fail(at + ": " + std::to_string(bytes.size()) + " bytes, the backup holds " +
                        std::to_string(file.size));
        const std::string target = joinPath(folder, file.path);
        std::string current;
        // A file already equal to the backup's bytes gets no journal write; a target that cannot
        // be read counts as different.
        if (readFileBytes(target, current) == ReadStatus::Ok && current == bytes)
            continue;
        staged.writes.push_back(JournalWrite{target, std::move(bytes), false});
    }
    return staged;
}

} // namespace

StagedRestore stageRestore(const std::string &source, const TreePlan &plan, const std::string &dataFolder,
                           const CopyIo &io, const CopyProgress &progress)
{
    try {
        return stageWhole(source, plan, dataFolder, io, progress);
    } catch (const std::exception &e) {
        // Out of memory for a large backup: the staging failed, nothing more.
        StagedRestore staged;
        staged.staging = stagingFolderOf(dataFolder);
        removeTree(staged.staging);
        staged.copy.outcome = CopyOutcome::Failed;
        staged.copy.error = e.what();
        return staged;
    }
}

void finishRestore(const StagedRestore &staged, const std::string &source, const TreePlan &plan,
                   const std::string &dataFolder)
{
    std::error_code ec;
    for (const std::string &folder : plan.folders)
        fs::create_directories(joinPath(dataFolder, folder), ec);
    // A book's year can be read from its file's time: the restored files keep the backup's.
    for (const TreePlan::File &file : plan.files) {
        struct stat st {};
        if (::stat(joinPath(source, file.path).c_str(), &st) != 0)
            continue;
        // Access and modification times come from the backup's file; a source that cannot be
        // stat'ed is skipped, and a failing utimensat is ignored.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, joinPath(dataFolder, file.path).c_str(), times, 0);
    }
    removeTree(staged.staging);
}

bool removeAbandonedRestore(const std::string &dataFolder)
{
    const std::string staging = stagingFolderOf(dataFolder);
    std::error_code ec;
    // symlink_status does not follow a link, so a symlink in the staging folder's place counts as
    // no staging folder and is left alone.
    if (!fs::is_directory(fs::symlink_status(staging, ec)))
        return false;
    std::string owner;
    if (readFileBytes(joinPath(staging, kRestoreOwnerFile), owner) == ReadStatus::Ok) {
        char *end = nullptr;
        const long pid = std::strtol(owner.c_str(), &end, 10);
        // The folder is kept only when the owner id parses, is not this process's and names a live
        // process. A missing, unreadable or unparsable owner file, or this process's own id, lets
        // it be removed.
        if (end != owner.c_str() && pid != static_cast<long>(::getpid()) && processAlive(pid))
            return false;
    }
    return removeTree(staging);
}

} // namespace vz
