// The one writer every file of the program goes through: a temporary file in the
// target's folder (".vz-<process id>-XXXXXX"), flushed and fsynced, then renamed over the
// target. While a JournalBatch (io/journal.h) is open on the thread, the writes below only
// record their bytes in it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

struct WriteResult {
    bool ok = true;
    // The user may not write the target (an existing file without write permission, a
    // folder that takes no new files, read-only media): nothing was written.
    bool notWritable = false;
    // Only for createFileAtomic: the target existed already; nothing was written.
    bool exists = false;
    std::string error; // system error text on failure
};

// True when the user may replace the file at path (or create it): the folder takes new
// files and an existing file is writable. A symbolic link is judged by its real file.
bool mayWriteFile(const std::string &path);

// Writes bytes to path atomically. A target the user may not write is refused before
// anything is written (notWritable). A symbolic link keeps pointing at its file, which is
// the one replaced. beforeRename, when given, runs after the data is safely on disk and
// just before the final rename (the ".cs~" rotation); when it returns false the write is
// abandoned and the target stays as it was.
WriteResult writeFileAtomic(const std::string &path, std::string_view bytes,
                            const std::function<bool()> &beforeRename = {});

// Like writeFileAtomic, but only when path does not exist yet: the complete file appears
// under its name at once, or not at all (exists when another file took the name first).
// Lock files pass Immediate: they are never part of a journal.
enum class WriteMode { Journaled, Immediate };
WriteResult createFileAtomic(const std::string &path, std::string_view bytes,
                             WriteMode mode = WriteMode::Journaled);

// Removes a file and syncs its folder (a missing file is no failure).
WriteResult removeFileAtomic(const std::string &path);

// Copies a file (bytes) atomically to target; the target's folder must exist.
WriteResult copyFileAtomic(const std::string &source, const std::string &target);

// The path a write of `path` replaces: absolute, symbolic links followed.
std::string resolvedWritePath(const std::string &path);

// Removes the temporaries this writer left in folder (not below it) when their writing
// process is gone; another running process's temporaries stay. Returns the paths removed.
std::vector<std::string> removeStaleTemporaries(const std::string &folder);
// Whether a process of this machine with that id still runs.
bool processAlive(long pid);

// For tests: called at every step that changes what a folder holds (a temporary written, a
// file replaced or removed), so a test can stop the process there and look at what a crash
// at that moment leaves. Never set by the program.
enum class WriteStep { TemporaryWritten, Replaced, Removed };
using WriteStepHook = void (*)(WriteStep step, const std::string &path);
void setWriteStepHook(WriteStepHook hook);
// For tests: a write whose target the hook names fails as on a full disk (ENOSPC) before
// anything of it is written. Never set by the program.
using WriteFailHook = bool (*)(const std::string &target);
void setWriteFailHook(WriteFailHook hook);

} // namespace vz
