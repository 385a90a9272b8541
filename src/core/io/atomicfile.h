// The one writer every file of the program goes through: a temporary file in the
// target's folder, flushed and fsynced, then renamed over the target.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vz {

struct WriteResult {
    bool ok = true;
    std::string error; // system error text on failure
};

// Writes bytes to path atomically. beforeRename, when given, runs after the data is
// safely on disk and just before the final rename (the ".cs~" rotation); when it
// returns false the write is abandoned and the target stays as it was.
WriteResult writeFileAtomic(const std::string &path, std::string_view bytes,
                            const std::function<bool()> &beforeRename = {});

// Copies a file (bytes) atomically to target; the target's folder must exist.
WriteResult copyFileAtomic(const std::string &source, const std::string &target);

} // namespace vz
