// The journal: all or nothing across files, its reader, its completion at start, the
// batch that gathers existing writes, and the atomic writer's leftover temporaries.
#include "app/session/unfinishedwrites.h"
#include "base/scriptedmessages.h"
#include "io/atomicfile.h"
#include "io/journal.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace vz;
using vz::test::readBytes;
using vz::test::TempDir;
using vz::test::writeBytes;

namespace fs = std::filesystem;

namespace {

// The files of a folder (recursively) with their bytes.
std::map<std::string, std::string> snapshot(const std::string &folder)
{
    // Keys are paths relative to the folder, so snapshots of the same folder compare equal only if
    // every file, leftover temporaries included, has the same name and bytes.
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).string()] = readBytes(e.path().string());
    return files;
}

std::vector<JournalWrite> sampleWrites(const std::string &data)
{
    // Three replacements and one removal (remove flag set, no bytes). The order matters: the
    // completion message lists the paths in this order, relative to the data folder and separated
    // by CR.
    return {
        {data + "/BankBox/a.csv", "new deposit\r\n"},
        {data + "/CashBox/b.csv", "new cash\r\n"},
        {data + "/gKouza.txt", "new table\r\n"},
        {data + "/BankBox/old.csv", {}, true},
    };
}

// Gives every path of sampleWrites old content, so a completed commit changes each file, and the
// removal of BankBox/old.csv shows as a missing key.
void sampleFolder(const std::string &data)
{
    fs::create_directories(data + "/BankBox");
    fs::create_directories(data + "/CashBox");
    writeBytes(data + "/BankBox/a.csv", "old deposit\r\n");
    writeBytes(data + "/CashBox/b.csv", "old cash\r\n");
    writeBytes(data + "/gKouza.txt", "old table\r\n");
    writeBytes(data + "/BankBox/old.csv", "renamed away\r\n");
}

} // namespace

TEST(Journal, EncodesAndDecodesEveryKindOfEntry)
{
    TempDir dir;
    std::vector<JournalWrite> writes = sampleWrites(dir.path());
    // A path outside the data folder, with bytes holding a NUL, CR, LF and spaces. The explicit
    // length of 11 keeps the NUL, so the round trip must carry raw bytes at their exact length.
    writes.push_back({"/elsewhere/x.csv", std::string("\0\r\nE 1 2 3\n", 11)});
    // An empty write must come back as an empty file with the remove flag clear, not as a removal.
    writes.push_back({dir.path() + "/empty.txt", ""});
    const std::string bytes = encodeJournal(dir.path(), writes, "預金への預入（ＡＢＣ銀行）");
    // Inside the data folder paths are kept relative: a copied folder's journal completes the copy.
    EXPECT_EQ(bytes.find(dir.path()), std::string::npos);
    TempDir other;
    // Decoding against another folder rebases the relative paths there; the check after the encode
    // shows that no absolute path of the first folder is kept.
    const std::optional<DecodedJournal> read = decodeJournal(bytes, other.path());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->label, "預金への預入（ＡＢＣ銀行）");
    ASSERT_EQ(read->writes.size(), writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        std::string expected = writes[i].path;
        // Only paths under the first folder are expected to be rebased; "/elsewhere/x.csv" must
        // come back unchanged.
        if (expected.rfind(dir.path(), 0) == 0)
            expected = other.path() + expected.substr(dir.path().size());
        EXPECT_EQ(read->writes[i].path, expected) << i;
        EXPECT_EQ(read->writes[i].bytes, writes[i].bytes) << i;
        EXPECT_EQ(read->writes[i].remove, writes[i].remove) << i;
    }
}

TEST(Journal, RefusesAJournalCutOrChangedAnywhere)
{
    TempDir dir;
    const std::string bytes = encodeJournal(dir.path(), sampleWrites(dir.path()), "x");
    // Every prefix of the journal, the empty one included, must be refused.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(decodeJournal(std::string_view(bytes).substr(0, cut), dir.path())) << "cut at " << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        // Flipping the lowest bit of any single byte must also be refused. Together with the
        // trailing newline case, the decoder accepts only the exact encoded bytes.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_FALSE(decodeJournal(changed, dir.path())) << "changed at " << at;
    }
    EXPECT_FALSE(decodeJournal(bytes + "\n", dir.path()));
}

TEST(Journal, CutJournalFoundAtStartIsLeftInPlaceAndNothingWritten)
{
    TempDir dir;
    sampleFolder(dir.path());
    const std::string bytes = encodeJournal(dir.path(), sampleWrites(dir.path()), "x");
    // An id of a process that is not running, so completion treats the journal as abandoned; the
    // running-process test below checks the opposite case.
    const std::string journal = journalPathOf(dir.path(), 999999999);
    // A step of 7 keeps the number of rounds small while still trying cuts across the whole
    // journal, starting with an empty file.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        writeBytes(journal, bytes.substr(0, cut));
        // The snapshot is taken after the cut journal is written, so equality afterwards shows the
        // journal was left in place and no other file changed.
        const auto before = snapshot(dir.path());
        const JournalCompletion done = completeJournals(dir.path());
        EXPECT_EQ(done.status, JournalCompletion::Refused) << cut;
        // The refused journal is reported by path, so the start message can name it.
        ASSERT_EQ(done.journals.size(), 1u);
        EXPECT_EQ(done.journals[0], journal);
        EXPECT_EQ(snapshot(dir.path()), before) << "cut at " << cut;
    }
}

TEST(Journal, CommitWritesEveryFileAndRemovesTheJournal)
{
    TempDir dir;
    sampleFolder(dir.path());
    const JournalResult r = commitJournal(dir.path(), sampleWrites(dir.path()), "x");
    EXPECT_TRUE(r.ok());
    const std::map<std::string, std::string> expected = {{"BankBox/a.csv", "new deposit\r\n"},
                                                         {"CashBox/b.csv", "new cash\r\n"},
                                                         {"gKouza.txt", "new table\r\n"}};
    // The expected map has no BankBox/old.csv and no journal file: the removal was applied and the
    // journal deleted after the writes.
    EXPECT_EQ(snapshot(dir.path()), expected);
}

TEST(Journal, StopAtEveryStepLeavesAllBeforeOrAllAfterOnceCompleted)
{
    TempDir dir;
    sampleFolder(dir.path());
    const auto before = snapshot(dir.path());
    const std::map<std::string, std::string> after = {{"BankBox/a.csv", "new deposit\r\n"},
                                                      {"CashBox/b.csv", "new cash\r\n"},
                                                      {"gKouza.txt", "new table\r\n"}};
    // runStoppedAt ends the commit at step `stop` and returns true once the commit ran to its end
    // first. The loop raises the stop point until that happens, with 100 as an upper bound.
    int stop = 1;
    for (; stop < 100; ++stop) {
        // Each round starts from a fresh sample folder, so no round inherits the previous round's
        // half-written state.
        fs::remove_all(dir.path());
        sampleFolder(dir.path());
        const bool finished = test::runStoppedAt(
            stop, [&] { commitJournal(dir.path(), sampleWrites(dir.path()), "預金への預入"); });
        // The next start: completion, then the temporaries of the stopped process.
        const JournalCompletion done = completeJournals(dir.path());
        // Whatever step the stop came at, the journal left behind is either absent or whole, so
        // completion never refuses it.
        EXPECT_NE(done.status, JournalCompletion::Refused) << stop;
        // The three folders the writes touch, where a stopped atomic write can leave its temporary
        // file.
        for (const char *sub : {"", "/BankBox", "/CashBox"})
            removeStaleTemporaries(dir.path() + sub);
        const auto now = snapshot(dir.path());
        EXPECT_TRUE(now == before || now == after) << "stopped at step " << stop;
        // Completed means the stop came after the whole journal was in place. Completion then
        // reports the commit's one label and all four of its paths.
        if (done.status == JournalCompletion::Completed) {
            EXPECT_EQ(done.labels, std::vector<std::string>{"預金への預入"});
            EXPECT_EQ(done.paths.size(), 4u);
        }
        if (finished)
            break;
    }
    // More than five rounds are needed before the commit runs to its end, which shows the stop
    // points were actually passed through.
    EXPECT_GT(stop, 5); // the journal, four files and its removal are steps
}

TEST(Journal, BatchGathersWritesAndReadsSeeThem)
{
    TempDir dir;
    sampleFolder(dir.path());
    const auto before = snapshot(dir.path());
    {
        JournalBatch batch(dir.path(), "x");
        // While the batch is alive, the atomic writers only record their writes in it; the
        // snapshot further down shows the disk unchanged.
        EXPECT_TRUE(writeFileAtomic(dir.file("gKouza.txt"), "first\r\n").ok);
        EXPECT_TRUE(copyFileAtomic(dir.file("CashBox/b.csv"), dir.file("CashBox/b.cs~")).ok);
        EXPECT_TRUE(writeFileAtomic(dir.file("CashBox/b.csv"), "new cash\r\n").ok);
        EXPECT_TRUE(writeFileAtomic(dir.file("gKouza.txt"), "second\r\n").ok);
        EXPECT_TRUE(removeFileAtomic(dir.file("BankBox/old.csv")).ok);
        // Creating a file removed earlier in the same batch succeeds, so create sees the batch's
        // removal.
        EXPECT_TRUE(createFileAtomic(dir.file("BankBox/old.csv"), "again\r\n").ok);
        // BankBox/a.csv exists on disk, so a create is refused with exists set, and no write is
        // recorded.
        EXPECT_TRUE(createFileAtomic(dir.file("BankBox/a.csv"), "taken\r\n").exists);
        std::string bytes;
        // Reads go through the batch: the second write to gKouza.txt replaces the first.
        EXPECT_EQ(readFileBytes(dir.file("gKouza.txt"), bytes), ReadStatus::Ok);
        EXPECT_EQ(bytes, "second\r\n");
        EXPECT_TRUE(fileExists(dir.file("CashBox/b.cs~")));
        EXPECT_EQ(snapshot(dir.path()), before); // nothing on disk yet
        // Inner batches join the outer one.
        JournalBatch inner(dir.path());
        EXPECT_TRUE(writeFileAtomic(dir.file("inner.txt"), "inner").ok);
        EXPECT_TRUE(inner.commit().ok());
        EXPECT_FALSE(fileExists(dir.path() + "/../nothing"));
        // Five writes remain. The two writes to gKouza.txt become one, and the removal and
        // re-creation of old.csv become one. Adding b.cs~, b.csv and inner.txt gives 5; the
        // refused create adds none.
        EXPECT_EQ(batch.writes().size(), 5u);
        // Only the outer commit writes: it puts all gathered writes on disk, the inner batch's
        // file included.
        EXPECT_TRUE(batch.commit().ok());
    }
    const auto after = snapshot(dir.path());
    EXPECT_EQ(after.at("gKouza.txt"), "second\r\n");
    EXPECT_EQ(after.at("CashBox/b.cs~"), "old cash\r\n");
    EXPECT_EQ(after.at("CashBox/b.csv"), "new cash\r\n");
    EXPECT_EQ(after.at("BankBox/old.csv"), "again\r\n");
    EXPECT_EQ(after.at("inner.txt"), "inner");
    {
        JournalBatch dropped(dir.path());
        // The batch ends without a commit, so this write is dropped and the file keeps its
        // committed content.
        writeFileAtomic(dir.file("gKouza.txt"), "never");
    }
    EXPECT_EQ(readBytes(dir.file("gKouza.txt")), "second\r\n");
    // Once every batch has ended, no batch is active and writes go straight to disk again.
    EXPECT_EQ(JournalBatch::active(), nullptr);
}

TEST(Journal, ARunningProcessesJournalIsLeftToIt)
{
    TempDir dir;
    sampleFolder(dir.path());
    // The parent of this test runs; a journal under its id is another copy's, mid-commit.
    const std::string running = journalPathOf(dir.path(), static_cast<long>(::getppid()));
    writeBytes(running, encodeJournal(dir.path(), sampleWrites(dir.path()), "x"));
    // Completion leaves that journal alone: the status is None and the file stays.
    EXPECT_EQ(completeJournals(dir.path()).status, JournalCompletion::None);
    EXPECT_TRUE(fileExists(running));
}

TEST(AtomicFile, LeftoverTemporariesOfFinishedProcessesAreRemoved)
{
    TempDir dir;
    // Temporaries are named ".vz-PID-suffix". Only the one whose id belongs to a process that is
    // not running is removed. A name without that form and an ordinary book file are kept too.
    const std::string mine = ".vz-" + std::to_string(::getpid()) + "-abcdef";
    const std::string running = ".vz-" + std::to_string(::getppid()) + "-abcdef";
    const std::string gone = ".vz-999999999-abcdef";
    for (const std::string &name : {mine, running, gone, std::string(".vz-Ab12Cd"), std::string("book.csv")})
        writeBytes(dir.file(name), "x");
    const std::vector<std::string> removed = removeStaleTemporaries(dir.path());
    EXPECT_EQ(removed, std::vector<std::string>{dir.file(gone)});
    for (const std::string &name : {mine, running, std::string(".vz-Ab12Cd"), std::string("book.csv")})
        EXPECT_TRUE(fileExists(dir.file(name))) << name;
    // The writer's own temporaries carry its process id.
    std::string seen;
    // The hook lambda captures nothing, so it reaches the local string through a static pointer.
    static std::string *s_seen;
    s_seen = &seen;
    setWriteStepHook([](WriteStep step, const std::string &path) {
        if (step == WriteStep::TemporaryWritten)
            *s_seen = fileNameOf(path);
    });
    writeFileAtomic(dir.file("book.csv"), "y");
    // The hook is cleared before `seen` goes out of scope, so later writes cannot reach the
    // pointer.
    setWriteStepHook(nullptr);
    EXPECT_EQ(seen.rfind(".vz-" + std::to_string(::getpid()) + "-", 0), 0u) << seen;
}

TEST(Journal, AStartTellsInOneMessageWhatItCompletedOrRefused)
{
    TempDir dir;
    sampleFolder(dir.path());
    const std::string journal = journalPathOf(dir.path(), 999999999);
    const std::string bytes =
        encodeJournal(dir.path(), sampleWrites(dir.path()), "預金への預入（ＡＢＣ銀行普通）");
    struct Case {
        const char *name;
        std::string journal;
        bool whole;
        std::string expected;
    } cases[] = {
        {"whole journal", bytes, true,
         std::string(unfinished_text::kCompletedBefore) + "預金への預入（ＡＢＣ銀行普通）" +
             unfinished_text::kCompletedFiles + "BankBox/a.csv\rCashBox/b.csv\rgKouza.txt\rBankBox/old.csv"},
        {"cut journal", bytes.substr(0, bytes.size() - 3), false,
         unfinished_text::kRefusedBefore + journal + unfinished_text::kRefusedAfter},
    };
    for (const Case &c : cases) {
        writeBytes(journal, c.journal);
        ScriptedMessages messages;
        // The return value tells whether every journal was completed; in either case, exactly one
        // message reports the outcome.
        EXPECT_EQ(completeUnfinishedWrites(dir.path(), messages), c.whole) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text, c.expected) << c.name;
        // A completed journal is deleted; a refused one stays so that it can be looked at.
        EXPECT_EQ(fileExists(journal), !c.whole) << c.name;
        // Removing the journal between cases keeps the next case to its own journal.
        fs::remove(journal);
    }
}
