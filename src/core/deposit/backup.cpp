/*
 * Plans, measures and performs copies of the data folder onto a medium and back. planTree walks a
 * folder once into a TreePlan (relative folders parents first, files with their sizes).
 * roomForBackup's estimate, copyTree's copy and booksHeldElsewhere's lock check all work from that
 * plan rather than listing the source again. copyTree creates the plan's folders, writes each file
 * through the CopyIo functions, keeps its modification time and syncs folders deepest first.
 * writeBackup wraps copyTree in a staging folder and two renames, so the medium holds either the
 * old backup or the complete new one, and backupFolderOn finds whichever survived an interruption.
 */
#include "deposit/backup.h"

#include "io/booklock.h"
#include "io/journal.h"
#include "io/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vz {

namespace fs = std::filesystem;

namespace {

// The atomic writer's temporary files: a crash may leave one; it is never data.
bool isWriterTemporary(const std::string &name)
{
    // rfind with position 0 can only match at the start, so this is a prefix test: any name
    // beginning with ".vz-" is skipped, at any depth of the tree.
    return name.rfind(".vz-", 0) == 0;
}

// Resolves links and ".." as far as the path exists, and falls back to a purely textual
// normalisation of the absolute path when that fails. Trailing slashes are stripped, except for
// "/" itself, so that inside() can compare prefixes.
std::string realPath(const std::string &path)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(absolutePath(path), ec);
    if (ec)
        return fs::path(absolutePath(path)).lexically_normal().string();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// True when inner lies strictly below outer. The '/' check after the common prefix keeps
// "/media/ab" from counting as inside "/media/a". An outer of "/" is handled first because it has
// no separator after its prefix, and the general test would reject every path under it.
bool inside(const std::string &inner, const std::string &outer)
{
    if (outer == "/")
        return true;
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
           inner[outer.size()] == '/';
}

// Appends one folder's contents to plan, depth first. Entries are sorted by path, so the plan does
// not depend on the file system's listing order. Each sub-folder is pushed before its own
// contents, which gives the parents-first order that copyPlanned needs when it creates folders. A
// listing error marks the whole plan failed and unwinds every level.
void planFolder(const fs::path &root, const fs::path &folder, const std::string &relative,
                std::set<std::string> &visited, TreePlan &plan)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) {
        plan.ok = false;
        plan.error = folder.string() + ": " + ec.message();
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry &a, const fs::directory_entry &b) { return a.path() < b.path(); });
    for (const fs::directory_entry &entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::string rel = relative.empty() ? name : relative + "/" + name;
        std::error_code sec;
        const fs::file_status st = fs::status(entry.path(), sec); // follows links
        if (sec)
            continue; // a broken link holds no data
        // Anything that is neither a folder nor a regular file, such as a pipe or socket, falls
        // through both branches and is left out of the plan.
        if (fs::is_directory(st)) {
            // Folders are tracked by their real path. A link back to an ancestor, or a second link
            // to a folder already listed, is skipped instead of looping or being copied twice.
            const std::string real = fs::canonical(entry.path(), sec).string();
            if (sec || !visited.insert(real).second)
                continue;
            plan.folders.push_back(rel);
            planFolder(root, entry.path(), rel, visited, plan);
            if (!plan.ok)
                return;
        } else if (fs::is_regular_file(st)) {
            if (isLockFileName(name) || isWriterTemporary(name) || isJournalFileName(name))
                continue;
            // A size that cannot be read counts as 0. The file is still copied; only the progress
            // total and the room estimate leave it out.
            const std::uint64_t size = fs::file_size(entry.path(), sec);
            plan.files.push_back(TreePlan::File{rel, sec ? 0 : size});
            plan.bytes += sec ? 0 : size;
        }
    }
}

// Syncs a folder; false when the system reports a failure (folders that cannot be synced
// at all count as synced).
bool syncFolder(const std::string &folder, std::string &error)
{
    // A folder that cannot even be opened is a failure, unlike one that opens but cannot be
    // synced.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = folder + ": " + std::strerror(errno);
        return false;
    }
    // EINVAL and EROFS are taken to mean the folder cannot be synced at all, so they count as
    // success. Any other fsync error is a failure.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    if (!ok)
        error = folder + ": " + std::strerror(errno);
    // A close failure is recorded only when fsync succeeded, so the message kept is the first
    // error's.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = folder + ": " + std::strerror(errno);
    }
    return ok;
}

// The copy gets the source's modification time (a book's year can be read from it), then is
// synced again for that change. Best effort: media that keep no times still hold the data.
void keepModificationTime(const std::string &source, const std::string &target)
{
    struct stat st {};
    // A failure at any step leaves the copy as written and is not reported. The access time is
    // carried over along with the modification time.
    if (::stat(source.c_str(), &st) != 0)
        return;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, target.c_str(), times, 0) != 0)
        return;
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Rounds n up to whole allocation units: with a 4096-byte unit, 5000 bytes take 8192 and 4096
// bytes take 4096. A unit of 0 leaves n unchanged.
std::uint64_t roundUp(std::uint64_t n, std::uint64_t unit)
{
    return unit == 0 ? n : (n + unit - 1) / unit * unit;
}

// Estimates the space an existing tree occupies in the same way roomForBackup estimates a copy:
// one unit for each folder and one for the folder itself, plus each file rounded up. A missing
// folder takes nothing.
std::uint64_t spaceTaken(const std::string &folder, std::uint64_t unit)
{
    if (!folderExists(folder))
        return 0;
    const TreePlan plan = planTree(folder);
    std::uint64_t bytes = unit * (plan.folders.size() + 1);
    for (const TreePlan::File &f : plan.files)
        bytes += roundUp(f.size, unit);
    return bytes;
}

} // namespace

// Walks the tree and sums regular file sizes. Folders the walk may not enter are skipped, and an
// iteration error ends the walk with the total so far. Only folders are tested for a leading dot,
// so a dot-named file still counts. A file whose size cannot be read adds nothing.
std::uint64_t dataSize(const std::string &folder)
{
    std::uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        const std::string name = it->path().filename().string();
        if (it->is_directory(sec)) {
            // disable_recursion_pending keeps the iterator from descending into the dot-folder it
            // has just reached.
            if (!name.empty() && name[0] == '.')
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(sec)) {
            const std::uint64_t size = it->file_size(sec);
            if (!sec)
                total += size;
        }
    }
    return total;
}

std::string megabytesText(std::uint64_t bytes)
{
    // The 150000 is the formula's extra 100000 plus half a tenth for rounding. For example, 250000
    // bytes give 400000 / 100000 = 4 tenths, shown as "0.4". 11900000 bytes give 120 tenths, shown
    // as "12" because a zero tenth is dropped.
    const std::uint64_t tenths = (bytes + 100000 + 50000) / 100000;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10)
        text += "." + std::to_string(tenths % 10);
    return text;
}

bool foldersOverlap(const std::string &a, const std::string &b)
{
    // Because real paths are compared, a link to the data folder counts as the data folder itself.
    const std::string ra = realPath(a), rb = realPath(b);
    return ra == rb || inside(ra, rb) || inside(rb, ra);
}

// Seeds visited with the source's real path, so a link inside the tree that points back at the
// source is not followed. If the source cannot be resolved, the plan fails before any listing. A
// failed walk still leaves a partial list, so ok must be checked before the plan is used.
TreePlan planTree(const std::string &source)
{
    TreePlan plan;
    std::set<std::string> visited;
    std::error_code ec;
    visited.insert(fs::canonical(source, ec).string());
    if (ec) {
        plan.ok = false;
        plan.error = source + ": " + ec.message();
        return plan;
    }
    planFolder(source, source, "", visited, plan);
    return plan;
}

CopyIo CopyIo::system()
{
    CopyIo io;
    io.read = [](const std::string &path, std::string &bytes) { return readFileBytes(path, bytes); };
    io.write = [](const std::string &path, std::string_view bytes) { return writeFileAtomic(path, bytes); };
    return io;
}

namespace {

CopyResult copyPlanned(const std::string &source, const TreePlan &plan, const std::string &target,
                       const CopyIo &io, const CopyProgress &progress, bool newTarget)
{
    CopyResult result;
    auto fail = [&](const std::string &error) {
        result.outcome = CopyOutcome::Failed;
        result.error = error;
        return result;
    };
    std::error_code ec;
    // The target and any missing parents are created first. An existing entry at the target that
    // is not a folder fails here.
    fs::create_directories(target, ec);
    if (ec || !folderExists(target))
        return fail(target + ": " + (ec ? ec.message() : std::string("not a folder")));
    for (const std::string &folder : plan.folders) {
        const std::string path = joinPath(target, folder);
        // With newTarget, any entry already at the name means two planned names map to one name on
        // the medium, so the copy stops rather than merge them. symlink_status makes even a
        // dangling link count.
        if (newTarget && fs::exists(fs::symlink_status(path, ec)))
            return fail(path + ": the name is taken on the target");
        // In an existing target a folder already there is reused. The parents-first order means
        // create_directory never meets a missing parent.
        if (folderExists(path))
            continue;
        if (!fs::create_directory(path, ec) || ec)
            return fail(path + ": " + (ec ? ec.message() : std::string("not a folder")));
    }
    std::uint64_t done = 0;
    // Progress is first reported with nothing done, so a cancel can stop the copy before any file
    // is written (the folders already exist).
    if (progress && !progress(done, plan.bytes)) {
        result.outcome = CopyOutcome::Cancelled;
        return result;
    }
    for (const TreePlan::File &file : plan.files) {
        const std::string from = joinPath(source, file.path);
        const std::string to = joinPath(target, file.path);
        std::string bytes;
        // Each file is read whole into memory before it is written. A file that cannot be read
        // fails the entire copy rather than being skipped.
        if (io.read(from, bytes) != ReadStatus::Ok)
            return fail(from + ": cannot read");
        // A folder at the file's name in the target fails the copy before anything is written
        // there.
        if (folderExists(to))
            return fail(to + ": a folder of that name is in the way");
        if (newTarget && fs::exists(fs::symlink_status(to, ec)))
            return fail(to + ": the name is taken on the target");
        const WriteResult written = io.write(to, bytes);
        if (!written.ok)
            return fail(written.error.empty() ? to : written.error);
        // The time is set only after the write has put the file in place.
        keepModificationTime(from, to);
        ++result.files;
        done += file.size;
        // done is capped at plan.bytes, so the progress reported never passes the total.
        if (progress && !progress(std::min(done, plan.bytes), plan.bytes)) {
            result.outcome = CopyOutcome::Cancelled;
            return result;
        }
    }
    // Folders after their contents, the deepest first, the target itself last.
    std::string error;
    for (auto it = plan.folders.rbegin(); it != plan.folders.rend(); ++it)
        if (!syncFolder(joinPath(target, *it), error))
            return fail(error);
    if (!syncFolder(target, error))
        return fail(error);
    return result;
}

} // namespace

// Turns any std::exception thrown during the copy into a Failed result carrying its message. Files
// already written stay in target.
CopyResult copyTree(const std::string &source, const TreePlan &plan, const std::string &target,
                    const CopyIo &io, const CopyProgress &progress, bool newTarget)
{
    try {
        return copyPlanned(source, plan, target, io, progress, newTarget);
    } catch (const std::exception &e) {
        // Out of memory for a large file: the copy failed, nothing more.
        CopyResult result;
        result.outcome = CopyOutcome::Failed;
        result.error = e.what();
        return result;
    }
}

// Works in the medium's allocation unit (fragment size, else block size): one unit per folder plus
// one for the backup folder, and each file rounded up. For 2 folders and files of 1 and 5000 bytes
// with 4096-byte units, needed = 3 × 4096 + 4096 + 8192 = 24576. Free space counts only what
// unprivileged writers may use (f_bavail).
BackupRoom roomForBackup(const TreePlan &plan, const std::string &mediumRoot)
{
    struct statvfs vfs {};
    if (::statvfs(mediumRoot.c_str(), &vfs) != 0)
        return BackupRoom::Enough; // the copy will tell
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    std::uint64_t needed = unit * (plan.folders.size() + 1);
    for (const TreePlan::File &f : plan.files)
        needed += roundUp(f.size, unit);
    const std::string final = joinPath(mediumRoot, kBackupFolderName);
    // Left-overs of an interrupted backup are deleted before the copy.
    std::uint64_t free = static_cast<std::uint64_t>(vfs.f_bavail) * unit +
                         spaceTaken(final + kBackupStagingSuffix, unit) +
                         spaceTaken(final + kBackupRetiredSuffix, unit);
    if (free >= needed)
        return BackupRoom::Enough;
    // The old backup's space is added only when the rest falls short. AfterDeletingOld then tells
    // the caller the backup fits only once the old one is gone.
    free += spaceTaken(final, unit);
    return free >= needed ? BackupRoom::AfterDeletingOld : BackupRoom::NotEnough;
}

// Checking symlink_status afterwards makes the result true only when no entry of any kind, link
// included, remains at the path. A folder that never existed also counts as removed.
bool removeTree(const std::string &folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    return !ec && !fs::exists(fs::symlink_status(folder, ec));
}

// The steps run in a fixed order, so an interruption leaves either the old or the new backup under
// a name backupFolderOn finds. In order: clear a left-over staging folder, recover an old backup
// left under its retired name, copy into staging, move the old backup aside, rename staging into
// place, sync the medium's top folder, and only then delete the retired copy.
BackupResult writeBackup(const std::string &dataFolder, const TreePlan &plan, const std::string &mediumRoot,
                         const CopyIo &io, const CopyProgress &progress)
{
    BackupResult result;
    const std::string final = joinPath(mediumRoot, kBackupFolderName);
    const std::string staging = final + kBackupStagingSuffix;
    const std::string retired = final + kBackupRetiredSuffix;
    // Every failure after the copy starts deletes the staging folder, so no half-written backup is
    // left beside the old one.
    auto fail = [&](const std::string &error) {
        removeTree(staging);
        result.copy.outcome = CopyOutcome::Failed;
        result.copy.error = error;
        return result;
    };
    if (!removeTree(staging))
        return fail(staging + ": cannot delete an earlier unfinished copy");
    // An earlier swap that stopped between its two renames left the old backup under its
    // retired name: it is the backup again.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(final, ec)) && folderExists(retired))
        ::rename(retired.c_str(), final.c_str());
    result.copy = copyTree(dataFolder, plan, staging, io, progress, true);
    // A failed or cancelled copy returns the copy's own result instead of going through fail,
    // which would turn a cancellation into a failure.
    if (!result.copy.ok()) {
        removeTree(staging);
        return result;
    }
    const bool hadOld = fs::exists(fs::symlink_status(final));
    if (hadOld) {
        // A retired folder here can only be left from an earlier run. It must be gone before the
        // current backup is renamed onto its name.
        if (!removeTree(retired))
            return fail(retired + ": cannot delete");
        if (::rename(final.c_str(), retired.c_str()) != 0)
            return fail(final + ": " + std::strerror(errno));
    }
    if (::rename(staging.c_str(), final.c_str()) != 0) {
        const std::string error = final + ": " + std::strerror(errno);
        // If the new backup cannot take the name, the old backup is renamed back, so the medium
        // still has one under its usual name.
        if (hadOld)
            ::rename(retired.c_str(), final.c_str());
        return fail(error);
    }
    std::string error;
    if (!syncFolder(mediumRoot, error)) {
        // The swap may not be on the medium: put the old backup back where it was.
        ::rename(final.c_str(), staging.c_str());
        if (hadOld)
            ::rename(retired.c_str(), final.c_str());
        return fail(error);
    }
    if (hadOld) {
        // The new backup is already in place, so a failed deletion of the old one is reported
        // separately and leaves copy.ok() true. The second sync records the deletion on the
        // medium.
        result.oldRemovalFailed = !removeTree(retired);
        syncFolder(mediumRoot, error);
    }
    return result;
}

std::string backupFolderOn(const std::string &mediumRoot)
{
    const std::string folder = joinPath(mediumRoot, kBackupFolderName);
    if (folderExists(folder))
        return folder;
    // A swap that stopped between its two renames: the old backup under its retired name.
    const std::string retired = folder + kBackupRetiredSuffix;
    return folderExists(retired) ? retired : std::string();
}

// Only files that already exist at the target are checked, since a book that is not there cannot
// be held. The paths returned are target paths.
std::vector<std::string> booksHeldElsewhere(const TreePlan &plan, const std::string &target)
{
    std::vector<std::string> held;
    for (const TreePlan::File &file : plan.files) {
        const std::string path = joinPath(target, file.path);
        if (fileExists(path) && lockHolderOf(path) == LockHolder::Other)
            held.push_back(path);
    }
    return held;
}

// Negative values show as zero, and hours do not wrap at a day: 3725 seconds give "1:02:05" and
// 90000 give "25:00:00".
std::string elapsedText(long long seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

} // namespace vz
