// All or nothing across files. A command that writes several files first writes one journal
// in the data folder naming every file with its new bytes (or its removal), synced; then
// each file through the atomic writer; then the journal goes. A crash at any moment leaves
// either no journal (every file as before, or every file as after) or a whole journal,
// which the next start completes.
//
// Two ways to use it:
//   - commitJournal(dataFolder, {{path, bytes}, {path2, {}, true}}, label): the writes are
//     known up front.
//   - JournalBatch batch(dataFolder, label); ...existing code that writes files...;
//     batch.commit(): while the batch is open on this thread, writeFileAtomic,
//     createFileAtomic, copyFileAtomic and removeFileAtomic only record what they would do,
//     and readFileBytes and fileExists see the recorded state. Leaving the scope without
//     commit() writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// One file of a journal: its new bytes, or its removal.
struct JournalWrite {
    std::string path; // absolute
    std::string bytes;
    bool remove = false;
};

struct JournalResult {
    enum Status {
        Done,       // every file written, the journal removed
        NotStarted, // the journal could not be written: no file changed
        Unfinished, // the journal is on disk but a file failed: the next start completes it
    } status = Done;
    std::string failedPath; // the journal (NotStarted) or the file (Unfinished)
    std::string error;
    bool ok() const { return status == Done; }
};

// Writes the journal, the files in order, and removes the journal. `label` (UTF-8) says what
// the command was, for the message a later completion shows. An own journal left unfinished
// earlier in this run is completed first; when that fails nothing is written.
JournalResult commitJournal(const std::string &dataFolder, const std::vector<JournalWrite> &writes,
                            const std::string &label = {});

// What a start found in the data folder.
struct JournalCompletion {
    enum Status {
        None,      // no journal of a finished process
        Completed, // every journal found was rolled forward and removed
        Refused,   // a journal could not be read whole: left in place, nothing written from it
        Failed,    // a journal was read but a file could not be written: left in place
    } status = None;
    std::vector<std::string> journals; // the journals (Refused/Failed: the one that stopped)
    std::vector<std::string> labels;   // the completed commands
    std::vector<std::string> paths;    // the files written or removed
    std::string error;
};

// Completes every journal of the data folder whose writing process is gone (called at start,
// before any book or setting is read).
JournalCompletion completeJournals(const std::string &dataFolder);

// The journal's format, for the reader and the tests. The file is
//   "vozirOD journal 1 <total length, 20 digits>\n"
//   "L <n>\n<label>\n"   then per file   "W <n> <m>\n<path><bytes>\n"   or   "D <n>\n<path>\n"
//   "E <entries> <length before this line> <CRC-32, 8 hex digits>\n"
// Paths inside the data folder are kept relative to it, so a copied folder's journal
// completes the copy. A file cut at any byte or changed anywhere is refused.
struct DecodedJournal {
    std::string label;
    std::vector<JournalWrite> writes; // absolute paths
};
std::string encodeJournal(const std::string &dataFolder, const std::vector<JournalWrite> &writes,
                          const std::string &label);
std::optional<DecodedJournal> decodeJournal(std::string_view bytes, const std::string &dataFolder);

// The journal file of a process: "vozirod-<pid>.journal" in the data folder.
std::string journalPathOf(const std::string &dataFolder, long pid);
// Whether a file name is one of a journal (never data to copy elsewhere).
bool isJournalFileName(const std::string &name);

class JournalBatch {
public:
    // Opens a batch on this thread. A batch opened inside another joins the outer one: its
    // commit() does nothing and the outer one's writes everything.
    explicit JournalBatch(std::string dataFolder, std::string label = {});
    ~JournalBatch();
    JournalBatch(const JournalBatch &) = delete;
    JournalBatch &operator=(const JournalBatch &) = delete;

    // Ends the batch and writes what it recorded through commitJournal.
    JournalResult commit();
    void setLabel(std::string label) { m_label = std::move(label); }
    const std::vector<JournalWrite> &writes() const { return m_writes; }

    // Used by the file layer while the batch is open.
    void record(const std::string &path, std::string_view bytes, bool remove);
    // The recorded state of a path: nullptr when the batch has not touched it.
    const JournalWrite *find(const std::string &path) const;
    static JournalBatch *active();

private:
    std::string m_folder, m_label;
    std::vector<JournalWrite> m_writes;
    JournalBatch *m_outer;
    bool m_open = true;
};

} // namespace vz
