/*
 * Writes, creates, copies and removes files so that a path names either its old content or the
 * whole new content: the bytes go to a synced temporary in the target's folder, which is then
 * renamed over the target or hard-linked to a new name, and the folder is synced. While a
 * JournalBatch is active, writes and removals are recorded in the batch instead of touching the
 * disk. Temporary names carry the writer's process id, so removeStaleTemporaries can delete those
 * left by processes that no longer run. Two process-wide hooks, stored atomically, report
 * completed steps and can make the temporary write fail for a chosen target.
 */
#include "io/atomicfile.h"

#include "io/journal.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace fs = std::filesystem;

namespace {

// Both start null and are read with a single load at each use, so setWriteStepHook or
// setWriteFailHook may swap them from another thread.
std::atomic<WriteStepHook> g_stepHook{nullptr};
std::atomic<WriteFailHook> g_failHook{nullptr};

void step(WriteStep what, const std::string &path)
{
    if (WriteStepHook hook = g_stepHook.load())
        hook(what, path);
}

constexpr std::string_view kTemporaryPrefix = ".vz-";

WriteResult failure(const std::string &what)
{
    // errno must still hold the failing call's error here; the helpers below restore it after
    // cleanup calls.
    return WriteResult{false, false, false, what + ": " + std::strerror(errno)};
}

WriteResult refusal(const std::string &what)
{
    // A refusal always carries EACCES and the second flag, whatever errno holds.
    return WriteResult{false, true, false, what + ": " + std::strerror(EACCES)};
}

void syncFolder(const std::string &folder)
{
    // Syncing the folder makes the rename, link or unlink entry itself durable; failures here are
    // ignored.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a path names: a symbolic link is followed (also when its file is missing), so
// that writing replaces the file and keeps the link.
std::string realTarget(const std::string &path)
{
    fs::path p = path;
    std::error_code ec;
    // At most 40 hops, so a cycle of links ends; a relative link target is resolved against the
    // link's own folder.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path target = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p.lexically_normal().string();
}

bool permissionError(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// Writes bytes to a new temporary file in folder, flushed and synced, with the permissions
// of the file it will replace (or the usual 0666 & ~umask). Returns its path, or "" with
// errno set.
std::string writeTemporary(const std::string &folder, const std::string &target, std::string_view bytes)
{
    // The fail hook makes the write fail as on a full disk: ENOSPC and no file created.
    if (WriteFailHook fail = g_failHook.load(); fail && fail(target)) {
        errno = ENOSPC;
        return {};
    }
    // The writer's process id in the name: a start removes the temporaries of processes gone.
    std::string pattern = joinPath(folder.empty() ? "." : folder,
                                   std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX");
    // mkstemp fills in XXXXXX and creates the file exclusively, so two writers never share a
    // temporary.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return {};
    // close and unlink may change errno, so the error of the failing call is saved and put back.
    auto abandon = [&] {
        const int saved = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        errno = saved;
        return std::string();
    };
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    // Short writes advance the pointer and write the rest; an interrupted write is retried.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon();
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data is synced before the name can point to it.
    if (::fsync(fd) != 0)
        return abandon();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set to 0 and put back at once.
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    // close can report a delayed write error, so a failure here discards the temporary.
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(pattern.c_str());
        errno = saved;
        return {};
    }
    step(WriteStep::TemporaryWritten, pattern);
    return pattern;
}

} // namespace

bool mayWriteFile(const std::string &path)
{
    // Checked on the link's final file and its folder, since those are what the rename replaces.
    const std::string real = realTarget(path);
    const std::string folder = folderOf(real);
    // Other failures (a missing folder) are not about permission: the write reports them.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0 && permissionError(errno))
        return false;
    // A missing file fails with ENOENT, not a permission error, so a new file passes.
    if (::access(real.c_str(), W_OK) != 0 && permissionError(errno))
        return false;
    return true;
}

WriteResult writeFileAtomic(const std::string &path, std::string_view bytes,
                            const std::function<bool()> &beforeRename)
{
    if (!mayWriteFile(path))
        return refusal(path);
    // A batch gets the same errors a direct write would meet and the same beforeRename call, but
    // only a record; the file is written when the batch is.
    if (JournalBatch *batch = JournalBatch::active()) {
        // What the write itself would meet: a folder in the file's place, no folder for it.
        std::error_code ec;
        const std::string target = realTarget(path);
        if (fs::is_directory(target, ec) ||
            !fs::is_directory(folderOf(target).empty() ? "." : folderOf(target), ec)) {
            errno = fs::is_directory(target, ec) ? EISDIR : ENOENT;
            return failure(path);
        }
        if (beforeRename && !beforeRename())
            return WriteResult{false, false, false, path + ": backup rotation failed"};
        // Recorded under the absolute, link-resolved path, with the remove flag off.
        batch->record(resolvedWritePath(path), bytes, false);
        return {};
    }
    const std::string target = realTarget(path);
    const std::string folder = folderOf(target);
    const std::string temporary = writeTemporary(folder, target, bytes);
    if (temporary.empty())
        return failure(path);
    // beforeRename runs once the temporary is complete and before the target changes; when it
    // fails the temporary is removed and the target is untouched.
    if (beforeRename && !beforeRename()) {
        ::unlink(temporary.c_str());
        return WriteResult{false, false, false, path + ": backup rotation failed"};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // The result is built before unlink so it reports the rename's errno.
        WriteResult r = failure(path);
        ::unlink(temporary.c_str());
        return r;
    }
    syncFolder(folder);
    step(WriteStep::Replaced, target);
    return {};
}

WriteResult createFileAtomic(const std::string &path, std::string_view bytes, WriteMode mode)
{
    if (!mayWriteFile(path))
        return refusal(path);
    // Only WriteMode::Journaled creates go into a batch; other modes write at once even while a
    // batch is active.
    if (JournalBatch *batch = JournalBatch::active(); batch && mode == WriteMode::Journaled) {
        std::error_code ec;
        const JournalWrite *pending = batch->find(path);
        // A pending write counts as an existing file unless it is a removal; without one,
        // symlink_status makes a dangling link count as existing too.
        if (pending ? !pending->remove : fs::exists(fs::symlink_status(path, ec)))
            return WriteResult{false, false, true, path + ": " + std::strerror(EEXIST)};
        batch->record(resolvedWritePath(path), bytes, false);
        return {};
    }
    // The path itself is used, without following links, so a create never writes through a link.
    const std::string folder = folderOf(path);
    const std::string temporary = writeTemporary(folder, path, bytes);
    if (temporary.empty())
        return failure(path);
    WriteResult result;
    // A hard link takes the name only when it is free; folders that hold no links (some
    // removable media) fall back to a rename after a look.
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::error_code ec;
        // The third flag marks a name that already exists; any other link error falls back to the
        // rename only when the name is still free.
        if (error == EEXIST || fs::exists(fs::symlink_status(path, ec))) {
            result = WriteResult{false, false, true, path + ": " + std::strerror(EEXIST)};
        } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
            result = failure(path);
        } else {
            syncFolder(folder);
            step(WriteStep::Replaced, path);
            return result;
        }
    } else {
        // Both names now reach the file; the temporary name is unlinked below, as it is after a
        // failure.
        syncFolder(folder);
        step(WriteStep::Replaced, path);
    }
    ::unlink(temporary.c_str());
    return result;
}

WriteResult copyFileAtomic(const std::string &source, const std::string &target)
{
    std::string bytes;
    // The whole source is read into memory and then written like any other file, through the batch
    // when one is active.
    if (readFileBytes(source, bytes) != ReadStatus::Ok)
        return WriteResult{false, false, false, source + ": cannot read"};
    return writeFileAtomic(target, bytes);
}

WriteResult removeFileAtomic(const std::string &path)
{
    // A removal in a batch is recorded with the remove flag and empty bytes.
    if (JournalBatch *batch = JournalBatch::active()) {
        batch->record(resolvedWritePath(path), {}, true);
        return {};
    }
    if (::unlink(path.c_str()) != 0) {
        // A file already gone counts as removed.
        if (errno == ENOENT)
            return {};
        return permissionError(errno) ? refusal(path) : failure(path);
    }
    syncFolder(folderOf(path));
    step(WriteStep::Removed, path);
    return {};
}

std::string resolvedWritePath(const std::string &path)
{
    // Made absolute and normalized before following links, so a relative name, an absolute name or
    // a link to the same file give the same path.
    return realTarget(fs::absolute(path).lexically_normal().string());
}

bool processAlive(long pid)
{
    // Values beyond INT_MAX are rejected before the cast; signal 0 only tests that the process
    // exists.
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // EPERM: it runs, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::vector<std::string> removeStaleTemporaries(const std::string &folder)
{
    std::vector<std::string> removed;
    std::error_code ec;
    // The error_code form leaves a missing or unreadable folder with an empty loop and an empty
    // result.
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kTemporaryPrefix, 0) != 0)
            continue;
        // ".vz-<pid>-XXXXXX"; a name without a process id is no temporary of this writer.
        const std::size_t dash = name.find('-', kTemporaryPrefix.size());
        // A dash right after the prefix means an empty process id.
        if (dash == std::string::npos || dash == kTemporaryPrefix.size())
            continue;
        const std::string digits = name.substr(kTemporaryPrefix.size(), dash - kTemporaryPrefix.size());
        // At most nine digits, so stol cannot overflow, and no sign is accepted: ".vz-123-abc"
        // gives process 123.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::stol(digits);
        // Temporaries of this process and of processes still running are kept.
        if (pid == static_cast<long>(::getpid()) || processAlive(pid))
            continue;
        // Only regular files are removed, and a path is listed only when its unlink succeeded.
        if (entry.is_regular_file(ec) && ::unlink(entry.path().c_str()) == 0)
            removed.push_back(entry.path().string());
    }
    // The folder is synced once, and only when something was removed.
    if (!removed.empty())
        syncFolder(folder);
    return removed;
}

void setWriteStepHook(WriteStepHook hook)
{
    g_stepHook.store(hook);
}

void setWriteFailHook(WriteFailHook hook)
{
    g_failHook.store(hook);
}

} // namespace vz
