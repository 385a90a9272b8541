/*
 * Runs at start before anything is read: completes the data folder's journals and reports the
 * outcome in one message. It then sweeps stale temporaries from the folder tree. The abandoned
 * restore is cleared only when no journal was left in place. journalFailureText turns a command's
 * own commit result into a message.
 */
#include "app/session/unfinishedwrites.h"

#include "base/messages.h"
#include "deposit/restore.h"
#include "io/atomicfile.h"
#include "io/journal.h"
#include "io/paths.h"

#include <filesystem>

namespace vz {

namespace fs = std::filesystem;
using namespace unfinished_text;

namespace {

// At most this many files are named; the rest are counted.
constexpr std::size_t kFilesNamed = 10;

// Strips the data folder and its slash; for "/d/rureVA/CashBox/a.csv" under "/d/rureVA" this gives
// "CashBox/a.csv". The size and '/' checks keep "/d/rureVAx/b.csv" and the folder itself whole.
std::string shownPath(const std::string &dataFolder, const std::string &path)
{
    const std::string folder = fs::absolute(dataFolder).lexically_normal().string();
    if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/')
        return path.substr(folder.size() + 1);
    return path;
}

// Sweeps the folder itself, then each real directory at iterator depths 0 to 2. Entries deeper
// than that are neither swept nor descended, symlinked directories are skipped, and an iteration
// error ends the walk.
void removeTemporariesBelow(const std::string &folder)
{
    removeStaleTemporaries(folder);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it.depth() >= 3) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code dec;
        if (it->is_directory(dec) && !it->is_symlink(dec))
            removeStaleTemporaries(it->path().string());
    }
}

} // namespace

bool completeUnfinishedWrites(const std::string &dataFolder, Messages &messages)
{
    const JournalCompletion done = completeJournals(dataFolder);
    // Stays true for None and Completed; only a refused or failed journal makes the start report
    // false.
    bool whole = true;
    switch (done.status) {
    case JournalCompletion::None:
        break;
    case JournalCompletion::Completed: {
        std::string text = kCompletedBefore;
        for (std::size_t i = 0; i < done.labels.size(); ++i)
            text += (i ? "、" : "") + done.labels[i];
        text += kCompletedFiles;
        // With 13 paths, ten are named, then kCompletedMore, "3" and kCompletedMoreAfter.
        for (std::size_t i = 0; i < done.paths.size() && i < kFilesNamed; ++i)
            text += shownPath(dataFolder, done.paths[i]) + "\r";
        if (done.paths.size() > kFilesNamed)
            text += kCompletedMore + std::to_string(done.paths.size() - kFilesNamed) + kCompletedMoreAfter;
        // Drops the last path's '\r' so the message does not end on an empty line.
        while (!text.empty() && text.back() == '\r')
            text.pop_back();
        messages.information(text);
        break;
    }
    case JournalCompletion::Refused:
        // Only the first journal is named in the warning.
        messages.warning(kRefusedBefore + done.journals.front() + kRefusedAfter);
        whole = false;
        break;
    case JournalCompletion::Failed:
        messages.warning(kFailedBefore + done.journals.front() + kFailedMiddle + done.error + kFailedAfter);
        whole = false;
        break;
    }
    // Temporaries are swept whatever the journal outcome, even when a journal was refused.
    removeTemporariesBelow(dataFolder);
    // A restore that stopped before its swap left only its staging copy.
    if (whole)
        removeAbandonedRestore(dataFolder);
    return whole;
}

std::string journalFailureText(const JournalResult &result)
{
    // Done gives the empty string, and so does any status not listed here.
    switch (result.status) {
    case JournalResult::Done:
        break;
    case JournalResult::NotStarted:
        return kNotStartedBefore + result.failedPath + kNotStartedAfter;
    case JournalResult::Unfinished:
        return kUnfinishedBefore + result.failedPath + kUnfinishedAfter;
    }
    return {};
}

} // namespace vz
