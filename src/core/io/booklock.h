// The lock beside an open book: a hidden file "." + the book's file name + ".lock" in the
// book's folder, holding the process id and host name of the running copy of the program
// that shows the book. Another copy that finds it opens the book for viewing only. A lock
// left by a process of this host that no longer runs is stale: it is ignored and replaced.
// Backup and restore never copy these files (isLockFileName).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The lock file of a book (symbolic links resolved, so every path to the book finds it).
std::string lockPathOf(const std::string &bookPath);
// True for the name of a lock file.
bool isLockFileName(std::string_view fileName);

struct LockOwner {
    long pid = 0;
    std::string host;
};
// The owner a lock file names; nullopt when there is no lock file or it names nobody.
std::optional<LockOwner> readLockOwner(const std::string &lockPath);

enum class LockHolder {
    Nobody,      // no lock, or a stale one
    ThisProcess, // the lock is this process's own
    Other,       // another running copy (or one on another host) holds the book
};
LockHolder lockHolderOf(const std::string &bookPath);

// The lock of the book one window shows; released at destruction.
class BookLock {
public:
    BookLock() = default;
    BookLock(const BookLock &) = delete;
    BookLock &operator=(const BookLock &) = delete;
    ~BookLock() { release(); }

    enum class Result {
        Locked,        // the lock is ours
        HeldElsewhere, // another running copy holds the book: open it for viewing only
        NotLocked,     // no lock could be written (a read-only folder); nobody else holds it
    };
    // Releases the lock held so far, then takes the lock of bookPath.
    Result acquire(const std::string &bookPath);
    // Removes the lock file when it is still ours.
    void release();
    // The book whose lock is held ("" when none).
    const std::string &book() const { return m_book; }

private:
    std::string m_book;
    std::string m_lock;
};

} // namespace vz
