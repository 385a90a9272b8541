/*
 * Implements the lock file beside a book: its hidden path next to the book's real file, the
 * process id and host it names, and who holds the book. BookLock::acquire drops any lock it held,
 * asks lockHolderOf, and when nobody holds the book removes a stale file and creates a new one
 * with createFileAtomic in Immediate mode. That creation fails with exists when another copy takes
 * the name first, and acquire then judges the holder again. release removes the file only while it
 * still names this process and host.
 */
#include "io/booklock.h"

#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <limits.h>
#include <unistd.h>

namespace vz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLockSuffix = ".lock";

std::string hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // Passing one byte less than the buffer keeps its last zero, so a truncated name still ends;
    // on failure the host is "".
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string lockText()
{
    // For example process 4711 writes "4711\r\n" followed by the host name and "\r\n";
    // readLockOwner reads these two lines back.
    return std::to_string(static_cast<long>(::getpid())) + "\r\n" + hostName() + "\r\n";
}

} // namespace

std::string lockPathOf(const std::string &bookPath)
{
    std::error_code ec;
    // When resolving fails, the absolute path is used unresolved; "/docs/a.cs" gives
    // "/docs/.a.cs.lock".
    fs::path real = fs::weakly_canonical(fs::path(absolutePath(bookPath)), ec);
    if (ec)
        real = absolutePath(bookPath);
    return joinPath(real.parent_path().string(), "." + real.filename().string() + std::string(kLockSuffix));
}

bool isLockFileName(std::string_view fileName)
{
    // At least seven characters: ".lock" (5) and "..lock" (6) are refused.
    return fileName.size() > kLockSuffix.size() + 1 && fileName.front() == '.' &&
           fileName.substr(fileName.size() - kLockSuffix.size()) == kLockSuffix;
}

std::optional<LockOwner> readLockOwner(const std::string &lockPath)
{
    std::string bytes;
    if (readFileBytes(lockPath, bytes) != ReadStatus::Ok)
        return std::nullopt;
    const std::vector<std::string> lines = splitLines(bytes);
    // One to nine digits only, so std::stol cannot overflow; the host line must exist but may be
    // empty.
    if (lines.size() < 2 || lines[0].empty() ||
        lines[0].find_first_not_of("0123456789") != std::string::npos || lines[0].size() > 9)
        return std::nullopt;
    return LockOwner{std::stol(lines[0]), lines[1]};
}

LockHolder lockHolderOf(const std::string &bookPath)
{
    const std::string lock = lockPathOf(bookPath);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(lock, ec)))
        return LockHolder::Nobody;
    const std::optional<LockOwner> owner = readLockOwner(lock);
    // A lock that names nobody was not written by the program: it holds nothing.
    if (!owner)
        return LockHolder::Nobody;
    if (owner->host != hostName())
        return LockHolder::Other; // its process cannot be asked after
    if (owner->pid == static_cast<long>(::getpid()))
        return LockHolder::ThisProcess;
    return processAlive(owner->pid) ? LockHolder::Other : LockHolder::Nobody;
}

BookLock::Result BookLock::acquire(const std::string &bookPath)
{
    release();
    const std::string lock = lockPathOf(bookPath);
    // A second pass covers a creation refused with exists: the holder is judged again from the new
    // file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (lockHolderOf(bookPath)) {
        case LockHolder::Other:
            return Result::HeldElsewhere;
        // A lock already naming this process is adopted as it is, not rewritten.
        case LockHolder::ThisProcess:
            m_book = bookPath;
            m_lock = lock;
            return Result::Locked;
        case LockHolder::Nobody:
            break;
        }
        // A stale or empty lock goes; the name is then taken only when it is still free, so
        // that of two copies starting together one holds the book.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(lock, ec)))
            fs::remove(lock, ec);
        const WriteResult written = createFileAtomic(lock, lockText(), WriteMode::Immediate);
        if (written.ok) {
            m_book = bookPath;
            m_lock = lock;
            return Result::Locked;
        }
        // Any failure other than a taken name, such as a read-only folder, ends the attempt.
        if (!written.exists)
            return Result::NotLocked;
    }
    return lockHolderOf(bookPath) == LockHolder::Other ? Result::HeldElsewhere : Result::NotLocked;
}

void BookLock::release()
{
    if (!m_lock.empty()) {
        const std::optional<LockOwner> owner = readLockOwner(m_lock);
        if (owner && owner->pid == static_cast<long>(::getpid()) && owner->host == hostName()) {
            std::error_code ec;
            fs::remove(m_lock, ec);
        }
    }
    m_book.clear();
    m_lock.clear();
}

} // namespace vz
