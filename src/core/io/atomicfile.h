// The one writer every file of the program goes through: a temporary file in the
// target's folder, flushed and fsynced, then renamed over the target.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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
WriteResult createFileAtomic(const std::string &path, std::string_view bytes);

// Copies a file (bytes) atomically to target; the target's folder must exist.
WriteResult copyFileAtomic(const std::string &source, const std::string &target);

} // namespace vz
