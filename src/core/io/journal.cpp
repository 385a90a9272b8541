/*
 * Makes a set of file writes and removals all-or-nothing by first writing one self-checking
 * journal per process, then each file, then removing the journal. encodeJournal and decodeJournal
 * define the byte format. commitJournal and completeOne both run the same applyWrites step: the
 * first after writing a fresh journal, the second after decoding one left behind. completeJournals
 * rolls forward the journals of processes no longer running, in name order, and stops at the first
 * one it cannot finish. JournalBatch keeps the outermost open batch in a thread-local pointer that
 * the file layer consults, so writes made while it is open are gathered and reach the disk only at
 * commit().
 */
#include "io/journal.h"

#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace vz {

namespace fs = std::filesystem;

namespace {

// The header is this text, the file's total length padded with leading zeros to kLengthDigits
// digits, and a newline, so its size is fixed and decodeJournal can check it before reading the
// body.
constexpr std::string_view kMagic = "vozirOD journal 1 ";
constexpr std::size_t kLengthDigits = 20;
constexpr std::string_view kJournalPrefix = "vozirod-";
constexpr std::string_view kJournalSuffix = ".journal";

// The outermost open batch of this thread. Nested batches never replace it, and it is cleared by
// commit() or by the outermost batch's destructor.
thread_local JournalBatch *t_active = nullptr;

// Table-driven reflected CRC-32 with the usual initial and final inversion. The table is built
// once, on first use, as a function-local static.
std::uint32_t crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Makes the data folder absolute and normalized and drops trailing slashes, so "/data/" and
// "/data" compare the same in storedPath; the root "/" keeps its one slash.
std::string normalFolder(const std::string &folder)
{
    std::string f = fs::absolute(folder).lexically_normal().string();
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    return f;
}

// The path as the journal keeps it: relative inside the data folder, else absolute.
std::string storedPath(const std::string &folder, const std::string &path)
{
    const std::string p = fs::absolute(path).lexically_normal().string();
    // The character after the folder must be '/'. With folder "/data", the path
    // "/data/books/a.txt" is stored as "books/a.txt", while "/database/a" stays absolute.
    if (p.size() > folder.size() + 1 && p.compare(0, folder.size(), folder) == 0 && p[folder.size()] == '/')
        return p.substr(folder.size() + 1);
    return p;
}

// Reads "<digits>" followed by `end` at pos; false when anything else is there.
bool readNumber(std::string_view s, std::size_t &pos, char end, std::size_t &value)
{
    const std::size_t start = pos;
    value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        // At most 20 digits are read, and a value below 10^17 before each step keeps value*10+9
        // under 10^18, so the number cannot overflow. An empty number or a wrong terminator also
        // fails, and pos is left wherever parsing stopped.
        if (pos - start >= 20 || value >= 100000000000000000u)
            return false;
        value = value * 10 + static_cast<std::size_t>(s[pos] - '0');
        ++pos;
    }
    if (pos == start || pos >= s.size() || s[pos] != end)
        return false;
    ++pos;
    return true;
}

bool take(std::string_view s, std::size_t &pos, std::size_t n, std::string &out)
{
    // Written as n > size - pos so that a huge n cannot overflow pos + n.
    if (n > s.size() - pos)
        return false;
    out.assign(s.substr(pos, n));
    pos += n;
    return true;
}

// The process id of a journal's name; -1 when the name is no journal's.
long journalPidOf(const std::string &name)
{
    // The name must be the prefix, at least one character, then the suffix. Allowing at most nine
    // digits keeps stol within the range of long.
    if (name.size() <= kJournalPrefix.size() + kJournalSuffix.size() || name.rfind(kJournalPrefix, 0) != 0 ||
        name.compare(name.size() - kJournalSuffix.size(), kJournalSuffix.size(), kJournalSuffix) != 0)
        return -1;
    const std::string digits =
        name.substr(kJournalPrefix.size(), name.size() - kJournalPrefix.size() - kJournalSuffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stol(digits);
}

// The journals of finished processes in the folder, oldest first by name.
std::vector<std::string> staleJournals(const std::string &folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    // With an error code, an unreadable folder yields no entries instead of throwing.
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
        // This process's own journal counts as stale too, so a start that finds one under its own
        // pid completes it.
        const long pid = journalPidOf(entry.path().filename().string());
        if (pid < 0)
            continue;
        // Another running copy is writing its files now; its own start or end finishes them.
        if (pid != static_cast<long>(::getpid()) && processAlive(pid))
            continue;
        found.push_back(entry.path().string());
    }
    // Sorting full paths orders them by name, which compares pids as text: "vozirod-12.journal"
    // comes before "vozirod-9.journal".
    std::sort(found.begin(), found.end());
    return found;
}

// Writes every file of a journal in order; on failure the path and error.
bool applyWrites(const std::vector<JournalWrite> &writes, std::string &failedPath, std::string &error)
{
    for (const JournalWrite &w : writes) {
        std::error_code ec;
        // Parent folders are made only for writes; a failure here is left to the write itself,
        // which then reports it.
        if (!w.remove)
            fs::create_directories(folderOf(w.path), ec);
        // Stops at the first failing file. Files before it stay written and the rest are
        // untouched, while the journal still on disk names them all, so a later completion redoes
        // the whole list.
        const WriteResult r = w.remove ? removeFileAtomic(w.path) : writeFileAtomic(w.path, w.bytes);
        if (!r.ok) {
            failedPath = w.path;
            error = r.error;
            return false;
        }
    }
    return true;
}

// refused marks a journal that could not be read or decoded, so nothing was written from it; ok
// false without refused means a file, or the journal's removal, failed.
struct Completed {
    bool ok = true;
    bool refused = false;
    DecodedJournal journal;
    std::string failedPath, error;
};

Completed completeOne(const std::string &folder, const std::string &journalPath)
{
    Completed c;
    std::string bytes;
    // An unreadable journal is refused with no error text; only failedPath names it.
    if (readFileBytes(journalPath, bytes) != ReadStatus::Ok) {
        c.ok = false;
        c.refused = true;
        c.failedPath = journalPath;
        return c;
    }
    std::optional<DecodedJournal> decoded = decodeJournal(bytes, folder);
    if (!decoded) {
        c.ok = false;
        c.refused = true;
        c.failedPath = journalPath;
        return c;
    }
    c.journal = std::move(*decoded);
    if (!applyWrites(c.journal.writes, c.failedPath, c.error)) {
        c.ok = false;
        return c;
    }
    // The journal is removed only after every file is written. If its removal fails, the files
    // already hold their new state and the next completion simply writes them again.
    const WriteResult removed = removeFileAtomic(journalPath);
    if (!removed.ok) {
        c.ok = false;
        c.failedPath = journalPath;
        c.error = removed.error;
    }
    return c;
}

} // namespace

std::string journalPathOf(const std::string &dataFolder, long pid)
{
    return joinPath(dataFolder,
                    std::string(kJournalPrefix) + std::to_string(pid) + std::string(kJournalSuffix));
}

bool isJournalFileName(const std::string &name)
{
    return journalPidOf(name) >= 0;
}

std::string encodeJournal(const std::string &dataFolder, const std::vector<JournalWrite> &writes,
                          const std::string &label)
{
    const std::string folder = normalFolder(dataFolder);
    // Every field is length-prefixed, so labels, paths and bytes may hold newlines or any other
    // byte. The newline after each record is a separator that the decoder checks.
    std::string body = "L " + std::to_string(label.size()) + "\n" + label + "\n";
    for (const JournalWrite &w : writes) {
        const std::string path = storedPath(folder, w.path);
        if (w.remove) {
            body += "D " + std::to_string(path.size()) + "\n" + path + "\n";
        } else {
            body += "W " + std::to_string(path.size()) + " " + std::to_string(w.bytes.size()) + "\n";
            body += path;
            body += w.bytes;
            body += "\n";
        }
    }
    const std::string entries = std::to_string(writes.size());
    // The header holds the whole file's length, which depends on the trailer's digits.
    const std::size_t headerSize = kMagic.size() + kLengthDigits + 1;
    std::string head(kMagic);
    auto trailerFor = [&](const std::string &all) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(all)));
        return "E " + entries + " " + std::to_string(all.size()) + " " + crc + "\n";
    };
    // The placeholder of `before` spaces is the same size as head plus body, and the CRC always
    // prints as 8 hex digits, so the placeholder's trailer is exactly as long as the real one.
    // With 2 entries and before 120, the trailer "E 2 120 <crc>\n" is 17 bytes and the header
    // records 137.
    const std::size_t before = headerSize + body.size();
    const std::size_t total = before + trailerFor(std::string(before, ' ')).size();
    std::string length = std::to_string(total);
    // Padded with leading zeros to 20 digits so the header's size never depends on the total.
    head += std::string(kLengthDigits - length.size(), '0') + length + "\n";
    std::string all = head + body;
    // The trailer's length and CRC cover the header and body, everything before the trailer line.
    all += trailerFor(all);
    return all;
}

std::optional<DecodedJournal> decodeJournal(std::string_view bytes, const std::string &dataFolder)
{
    const std::string folder = normalFolder(dataFolder);
    const std::size_t headerSize = kMagic.size() + kLengthDigits + 1;
    // The fixed-size header must start with the magic text and have a newline as its last byte
    // before any number is read.
    if (bytes.size() < headerSize || bytes.substr(0, kMagic.size()) != kMagic ||
        bytes[headerSize - 1] != '\n')
        return std::nullopt;
    std::size_t pos = kMagic.size(), total = 0;
    // The recorded total must match the real size, so a file cut at any point, or extended, is
    // refused here.
    if (!readNumber(bytes, pos, '\n', total) || pos != headerSize || total != bytes.size())
        return std::nullopt;
    // The trailer: the last line.
    if (bytes.back() != '\n')
        return std::nullopt;
    // The trailer holds no newline except its last byte, so the newline before it ends the body;
    // searching from size - 2 skips the trailer's own newline.
    const std::size_t trailer = bytes.rfind('\n', bytes.size() - 2);
    if (trailer == std::string_view::npos)
        return std::nullopt;
    const std::size_t bodyEnd = trailer + 1;
    std::size_t t = bodyEnd, entries = 0, length = 0;
    if (bytes.substr(t, 2) != "E ")
        return std::nullopt;
    t += 2;
    // The trailer's length must equal the trailer's own start offset. Its CRC, recomputed over
    // everything before it, must then match exactly, with nothing after it but the newline.
    if (!readNumber(bytes, t, ' ', entries) || !readNumber(bytes, t, ' ', length) || length != bodyEnd)
        return std::nullopt;
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(bytes.substr(0, bodyEnd))));
    if (bytes.substr(t) != std::string(crc) + "\n")
        return std::nullopt;

    DecodedJournal journal;
    const std::string_view body = bytes.substr(0, bodyEnd);
    // The body is parsed from just after the header up to the trailer, and take checks every
    // length against the body's end.
    pos = headerSize;
    std::size_t n = 0, m = 0;
    std::string path;
    if (body.substr(pos, 2) != "L ")
        return std::nullopt;
    pos += 2;
    if (!readNumber(body, pos, '\n', n) || !take(body, pos, n, journal.label) || pos >= body.size() ||
        body[pos++] != '\n')
        return std::nullopt;
    while (pos < body.size()) {
        JournalWrite w;
        const std::string_view kind = body.substr(pos, 2);
        pos += 2;
        if (kind == "W ") {
            if (!readNumber(body, pos, ' ', n) || !readNumber(body, pos, '\n', m) ||
                !take(body, pos, n, path) || !take(body, pos, m, w.bytes))
                return std::nullopt;
        } else if (kind == "D ") {
            if (!readNumber(body, pos, '\n', n) || !take(body, pos, n, path))
                return std::nullopt;
            w.remove = true;
        } else {
            return std::nullopt;
        }
        // Each record must end in a newline; an empty path or a path holding a NUL byte is
        // refused.
        if (pos >= body.size() || body[pos++] != '\n' || path.empty() || path.find('\0') != std::string::npos)
            return std::nullopt;
        // Stored absolute paths are kept as they are. Relative ones are joined to the folder the
        // journal is read with, so a copied data folder's journal completes the copy's own files.
        w.path = path[0] == '/' ? path : joinPath(folder, path);
        journal.writes.push_back(std::move(w));
    }
    // The entry count in the trailer must match the number of records parsed.
    if (journal.writes.size() != entries)
        return std::nullopt;
    return journal;
}

JournalResult commitJournal(const std::string &dataFolder, const std::vector<JournalWrite> &writes,
                            const std::string &label)
{
    JournalResult result;
    // No writes gives Done without writing any journal.
    if (writes.empty())
        return result;
    // Each process id has one journal path, so concurrent processes never share a journal, and a
    // later commit in this run finds any leftover from an earlier one.
    const std::string journalPath = journalPathOf(dataFolder, static_cast<long>(::getpid()));
    if (fileExists(journalPath)) {
        // An earlier commit of this run stopped half way: its files go first.
        const Completed earlier = completeOne(normalFolder(dataFolder), journalPath);
        if (!earlier.ok) {
            result.status = JournalResult::NotStarted;
            result.failedPath = earlier.failedPath;
            result.error = earlier.error;
            return result;
        }
    }
    // The journal is written before any file is touched; if writing it fails, NotStarted reports
    // that no file changed.
    const WriteResult journal = writeFileAtomic(journalPath, encodeJournal(dataFolder, writes, label));
    if (!journal.ok) {
        result.status = JournalResult::NotStarted;
        result.failedPath = journalPath;
        result.error = journal.error;
        return result;
    }
    // Unfinished keeps the journal on disk; a later commit by this process or the next start
    // finishes it.
    if (!applyWrites(writes, result.failedPath, result.error)) {
        result.status = JournalResult::Unfinished;
        return result;
    }
    // A journal that cannot be removed is also reported as Unfinished, although every file already
    // holds its new bytes.
    if (const WriteResult removed = removeFileAtomic(journalPath); !removed.ok) {
        result.status = JournalResult::Unfinished;
        result.failedPath = journalPath;
        result.error = removed.error;
    }
    return result;
}

JournalCompletion completeJournals(const std::string &dataFolder)
{
    JournalCompletion result;
    const std::string folder = normalFolder(dataFolder);
    // Journals are completed one at a time in name order, and the loop stops at the first failure,
    // leaving that journal and any later ones in place. On a failure, journals is replaced by the
    // one that stopped, while the labels and paths of journals already completed remain.
    for (const std::string &journalPath : staleJournals(folder)) {
        Completed c = completeOne(folder, journalPath);
        if (!c.ok) {
            result.status = c.refused ? JournalCompletion::Refused : JournalCompletion::Failed;
            result.journals = {journalPath};
            // error joins the failing path and, when there is one, the writer's message, as "path:
            // message".
            result.error = c.failedPath + (c.error.empty() ? "" : ": " + c.error);
            return result;
        }
        result.status = JournalCompletion::Completed;
        result.journals.push_back(journalPath);
        if (!c.journal.label.empty())
            result.labels.push_back(c.journal.label);
        for (const JournalWrite &w : c.journal.writes)
            result.paths.push_back(w.path);
    }
    return result;
}

// m_outer records the batch already open on this thread; only a batch opened when none is active
// becomes the active one.
JournalBatch::JournalBatch(std::string dataFolder, std::string label)
    : m_folder(std::move(dataFolder)), m_label(std::move(label)), m_outer(t_active)
{
    if (!m_outer)
        t_active = this;
}

// A batch left without commit() just clears the active pointer, so nothing it recorded is written;
// a nested batch never touches the pointer.
JournalBatch::~JournalBatch()
{
    if (m_open && !m_outer)
        t_active = nullptr;
}

JournalResult JournalBatch::commit()
{
    // A nested or already committed batch returns a default result, whose status is Done.
    if (!m_open || m_outer)
        return {};
    m_open = false;
    // The active pointer is cleared before commitJournal runs, so the writes it makes reach the
    // disk instead of being recorded into this batch again.
    t_active = nullptr;
    return commitJournal(m_folder, m_writes, m_label);
}

JournalBatch *JournalBatch::active()
{
    return t_active;
}

// Paths are compared as given, so the same file under two spellings is kept twice. A later write
// or removal overwrites the earlier entry but keeps its position, so the commit order follows each
// file's first touch.
void JournalBatch::record(const std::string &path, std::string_view bytes, bool remove)
{
    // The last write of a file wins, in the place of its first.
    for (JournalWrite &w : m_writes)
        if (w.path == path) {
            w.bytes.assign(bytes);
            w.remove = remove;
            return;
        }
    m_writes.push_back(JournalWrite{path, std::string(bytes), remove});
}

const JournalWrite *JournalBatch::find(const std::string &path) const
{
    // find passes its argument through resolvedWritePath before comparing, while record stores its
    // path unchanged.
    const std::string key = resolvedWritePath(path);
    for (const JournalWrite &w : m_writes)
        if (w.path == key)
            return &w;
    return nullptr;
}

} // namespace vz
