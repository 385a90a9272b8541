// Backup to removable media and restore: the size announcement, the copy that replaces the
// old backup only when complete, the merge back into the data folder, the refusals, and
// the commands with their questions and messages.
#include "app/backup/backupcommands.h"
#include "app/session/session.h"
#include "deposit/backup.h"
#include "deposit/moneycount.h"
#include "deposit/removablemedia.h"
#include "grid/numtext.h"
#include "io/booklock.h"
#include "io/filetime.h"
#include "io/paths.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace vz;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, so a test can write a file at any nested path with one call.
void put(const std::string &path, const std::string &bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    test::writeBytes(path, bytes);
}

// Every file under a folder with its bytes, by relative path.
std::map<std::string, std::string> treeOf(const std::string &folder)
{
    // A folder that does not exist gives an empty map, so a removed backup folder still compares
    // cleanly instead of the directory iterator throwing.
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    // Only regular files are keys, so empty folders are invisible to these comparisons. Keys are
    // relative to the folder, which lets a backup tree be compared directly with its data folder.
    for (const auto &e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).string()] = test::readBytes(e.path().string());
    return files;
}

// A data folder with books in sub-folders, a dot-folder, a lock file and a writer's left-over.
void fillData(const std::string &data)
{
    // Total planned size of the four files that belong in the backup: 3 + 6 + 5000 + 13 = 5022
    // bytes. The lock file and the `.vz-` left-over are the two files a plan must drop.
    put(data + "/VoroZer.ini", "ini");
    put(data + "/CashBox/a.csv", "book a");
    put(data + "/CashBox/.a.csv.lock", "4242\nsomewhere\n");
    put(data + "/CashBox/.vz-Ab12Cd", "half written");
    put(data + "/BankBox/b.csv", std::string(5000, 'b'));
    put(data + "/.config/x", "hidden folder");
}

// The files a backup of fillData() holds.
const std::map<std::string, std::string> kBackedUp = {{"VoroZer.ini", "ini"},
                                                      {"CashBox/a.csv", "book a"},
                                                      {"BankBox/b.csv", std::string(5000, 'b')},
                                                      {".config/x", "hidden folder"}};

// Writes through the real writer until `budget` bytes were written, then fails as a full medium.
CopyIo fullAfter(std::size_t budget)
{
    CopyIo io = CopyIo::system();
    // The budget is held in a shared_ptr because the CopyIo and its lambda get copied into the
    // case tables. Every copy then draws on one count across all writes of a backup.
    auto left = std::make_shared<std::size_t>(budget);
    io.write = [left](const std::string &path, std::string_view bytes) {
        // A write that would go past what is left fails before touching the disk. A write of
        // exactly the remaining bytes still passes. With a budget of 100, a 13-byte file leaves
        // 87, and a 5000-byte file after it fails.
        if (bytes.size() > *left)
            return WriteResult{false, false, false, path + ": No space left on device"};
        *left -= bytes.size();
        // Writes that fit go through the real atomic writer, so the files before the failure
        // really exist on disk when the backup gives up.
        return writeFileAtomic(path, bytes);
    };
    return io;
}

CopyIo unreadable(const std::string &name)
{
    CopyIo io = CopyIo::system();
    // Matches on the file name alone, so a file with that name in any sub-folder reads as an I/O
    // error. Every other file is read normally.
    io.read = [name](const std::string &path, std::string &bytes) {
        if (fileNameOf(path) == name)
            return ReadStatus::IoError;
        return readFileBytes(path, bytes);
    };
    return io;
}

} // namespace

// The cases agree with adding 0.1 million bytes, rounding half up to one decimal and dropping a
// trailing ".0". For example, 850000 gives 0.95, which rounds to 1.0 and is shown as "1". Likewise
// 849999 gives 0.949999, shown as "0.9", and 0 is shown as "0.1".
TEST(BackupSize, IsAnnouncedInMillionsOfBytesWithOneDecimal)
{
    const struct {
        std::uint64_t bytes;
        const char *text;
    } cases[] = {{0, "0.1"},     {320000, "0.4"},  {1234567, "1.3"},   {849999, "0.9"},      {850000, "1"},
                 {1850000, "2"}, {1849999, "1.9"}, {12345678, "12.4"}, {999999999, "1000.1"}};
    for (const auto &c : cases)
        EXPECT_EQ(megabytesText(c.bytes), c.text) << c.bytes;
}

TEST(BackupSize, CountsFilesInSubFoldersButNotInDotFolders)
{
    test::TempDir dir;
    const std::string data = dir.file("data");
    put(data + "/a", std::string(100, 'x'));
    put(data + "/CashBox/b", std::string(20, 'x'));
    put(data + "/.hidden/c", std::string(7000, 'x'));
    put(data + "/.dotfile", std::string(3, 'x'));
    // 100 + 20 + 3: the top-level dot-file counts, while the 7000 bytes inside the dot-folder do
    // not.
    EXPECT_EQ(dataSize(data), 123u);
}

TEST(BackupPlan, LeavesOutLocksAndWriterLeftOversAndFollowsEachFolderOnce)
{
    test::TempDir dir;
    const std::string data = dir.file("data");
    fillData(data);
    // A link from CashBox back to itself; no `CashBox/loop/...` path may appear, so the walk must
    // not follow a folder it has already entered.
    fs::create_directory_symlink(data + "/CashBox", data + "/CashBox/loop");
    const TreePlan plan = planTree(data);
    ASSERT_TRUE(plan.ok);
    std::vector<std::string> files;
    for (const auto &f : plan.files)
        files.push_back(f.path);
    // Unlike dataSize, the plan keeps the dot-folder's file. The list comes out sorted by relative
    // path.
    EXPECT_EQ(files,
              (std::vector<std::string>{".config/x", "BankBox/b.csv", "CashBox/a.csv", "VoroZer.ini"}));
    // 5000 for b.csv, 6 for "book a", 3 for "ini" and 13 for "hidden folder". The lock file and
    // the left-over add nothing.
    EXPECT_EQ(plan.bytes, 5000u + 6 + 3 + 13);
}

TEST(BackupFolders, OverlapWhenOneIsOrHoldsTheOther)
{
    test::TempDir dir;
    const std::string data = dir.file("media/rureVA");
    fs::create_directories(data);
    // The link makes `link/rureVA` another spelling of the data folder, which only a comparison of
    // resolved paths can recognise.
    fs::create_directory_symlink(dir.file("media"), dir.file("link"));
    const struct {
        std::string other;
        bool overlaps;
    } cases[] = {{data, true},
                 {dir.file("media"), true},
                 {data + "/CashBox/rureVA", true},
                 {dir.file("link/rureVA"), true},
                 {data + "/../rureVA/", true},
                 {dir.file("media/rureVA2"), false},
                 {dir.file("usb/rureVA"), false}};
    // The overlap cases cover the same folder, a parent, a child, a path through the link, and a
    // path with ".." and a trailing slash. The false cases cover a sibling whose name only begins
    // the same and a same-named folder elsewhere.
    for (const auto &c : cases)
        EXPECT_EQ(foldersOverlap(c.other, data), c.overlaps) << c.other;
}

TEST(WriteBackup, ReplacesTheOldBackupOnlyWithACompleteCopy)
{
    test::TempDir dir;
    const std::string data = dir.file("data"), usb = dir.file("usb");
    fillData(data);
    put(usb + "/rureVA/CashBox/deleted-since.csv", "old");
    put(usb + "/rureVA/VoroZer.ini", "old ini");
    const auto oldBackup = treeOf(usb + "/rureVA");
    struct stat before {};
    ASSERT_EQ(::stat((data + "/CashBox/a.csv").c_str(), &before), 0);
    // Both access and modification times are set to a fixed past second, so the copy's st_mtim can
    // be checked against a known value.
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (data + "/CashBox/a.csv").c_str(), past, 0), 0);

    // One plan serves every case; each failing attempt must leave the medium as it found it for
    // the next case to start from the same old backup.
    const TreePlan plan = planTree(data);
    const struct {
        const char *name;
        CopyIo io;
        std::function<bool(std::uint64_t, std::uint64_t)> progress;
        CopyOutcome outcome;
    } cases[] = {
        {"full medium", fullAfter(100), {}, CopyOutcome::Failed},
        {"unreadable file", unreadable("b.csv"), {}, CopyOutcome::Failed},
        {"cancelled", CopyIo::system(), [](std::uint64_t done, std::uint64_t) { return done == 0; },
         CopyOutcome::Cancelled},
    };
    for (const auto &c : cases) {
        const BackupResult r = writeBackup(data, plan, usb, c.io, c.progress);
        EXPECT_EQ(r.copy.outcome, c.outcome) << c.name;
        // After a failure or a cancel, the old backup's files and bytes must be exactly as they
        // were, and no `.new` staging folder may remain.
        EXPECT_EQ(treeOf(usb + "/rureVA"), oldBackup) << c.name;
        EXPECT_FALSE(fs::exists(usb + "/rureVA.new")) << c.name;
    }

    // A left-over of an interrupted backup does not get into the new one.
    put(usb + "/rureVA.new/stray", "x");
    const BackupResult r = writeBackup(data, plan, usb, CopyIo::system());
    ASSERT_TRUE(r.copy.ok()) << r.copy.error;
    EXPECT_FALSE(r.oldRemovalFailed);
    EXPECT_EQ(treeOf(usb + "/rureVA"), kBackedUp);
    EXPECT_FALSE(fs::exists(usb + "/rureVA.new"));
    EXPECT_FALSE(fs::exists(usb + "/rureVA.old"));
    // The modification time goes with the file (a book's year may be read from it).
    struct stat copied {};
    ASSERT_EQ(::stat((usb + "/rureVA/CashBox/a.csv").c_str(), &copied), 0);
    // The copy keeps the source's modification time, set above, rather than the time of copying.
    EXPECT_EQ(copied.st_mtim.tv_sec, 1000000000);
}

TEST(WriteBackup, AReplacementThatStoppedBetweenItsRenamesLosesNoBackup)
{
    test::TempDir dir;
    const std::string data = dir.file("data"), usb = dir.file("usb");
    fillData(data);
    put(usb + "/rureVA.old/old.csv", "old");
    // With only `rureVA.old` on the medium, that folder is reported as the backup, so a
    // replacement interrupted between its renames is still found.
    EXPECT_EQ(backupFolderOn(usb), usb + "/rureVA.old");
    // With a budget of zero the very first write fails. The failure puts the `.old` folder back as
    // `rureVA`, as the next check shows.
    ASSERT_TRUE(writeBackup(data, planTree(data), usb, fullAfter(0)).copy.outcome == CopyOutcome::Failed);
    EXPECT_EQ(backupFolderOn(usb), usb + "/rureVA");
    EXPECT_EQ(treeOf(usb + "/rureVA"), (std::map<std::string, std::string>{{"old.csv", "old"}}));
    ASSERT_TRUE(writeBackup(data, planTree(data), usb, CopyIo::system()).copy.ok());
    EXPECT_EQ(treeOf(usb + "/rureVA"), kBackedUp);
    // A complete copy removes the `.old` folder along with replacing the backup.
    EXPECT_FALSE(fs::exists(usb + "/rureVA.old"));
}

TEST(WriteBackup, AFileTheUserMayNotReadKeepsTheOldBackup)
{
    test::TempDir dir;
    const std::string data = dir.file("data"), usb = dir.file("usb");
    fillData(data);
    put(usb + "/rureVA/old.csv", "old");
    ::chmod((data + "/BankBox/b.csv").c_str(), 0);
    // The folders and other files are opened to everyone, so that, without privileges, only b.csv
    // is out of reach and the temporary tree can still be walked and written.
    for (const std::string &p :
         {dir.path(), data, data + "/BankBox", data + "/CashBox", data + "/.config", usb, usb + "/rureVA"})
        ::chmod(p.c_str(), 0777);
    for (const std::string &p :
         {data + "/VoroZer.ini", data + "/CashBox/a.csv", data + "/.config/x", usb + "/rureVA/old.csv"})
        ::chmod(p.c_str(), 0666);
    // Run without privileges, because a privileged process can read a file whatever its mode bits
    // say.
    EXPECT_TRUE(test::runWithoutPrivileges([&] {
        const BackupResult r = writeBackup(data, planTree(data), usb, CopyIo::system());
        EXPECT_EQ(r.copy.outcome, CopyOutcome::Failed);
        EXPECT_EQ(treeOf(usb + "/rureVA"), (std::map<std::string, std::string>{{"old.csv", "old"}}));
        EXPECT_FALSE(fs::exists(usb + "/rureVA.new"));
    }));
}

TEST(WriteBackup, OnAReallyFullMediumTheOldBackupStays)
{
    test::TempDir dir;
    const std::string data = dir.file("data"), usb = dir.file("usb");
    fs::create_directories(usb);
    // Mounting needs privileges, so without them the test is skipped rather than failed.
    if (::mount("tmpfs", usb.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no permission to mount a small file system";
    // The destructor unmounts even when an assertion ends the test early, so the small file system
    // never outlives it.
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount(path.c_str()); }
    } unmount{usb};
    put(usb + "/rureVA/old.bin", std::string(150000, 'o'));
    put(data + "/a.bin", std::string(120000, 'a'));
    // Room for the new copy only once the old one is gone.
    EXPECT_EQ(roomForBackup(planTree(data), usb), BackupRoom::AfterDeletingOld);
    put(data + "/b.bin", std::string(150000, 'b'));
    // Now the data is 270000 bytes, more than the whole medium, so even deleting the old backup
    // would not make room.
    EXPECT_EQ(roomForBackup(planTree(data), usb), BackupRoom::NotEnough);
    // The copy is still attempted and must fail on the real full medium without costing the old
    // backup.
    const BackupResult r = writeBackup(data, planTree(data), usb, CopyIo::system());
    EXPECT_EQ(r.copy.outcome, CopyOutcome::Failed);
    EXPECT_EQ(treeOf(usb + "/rureVA"),
              (std::map<std::string, std::string>{{"old.bin", std::string(150000, 'o')}}));
    EXPECT_FALSE(fs::exists(usb + "/rureVA.new"));
}

TEST(RestoreCopy, MergesIntoTheDataFolderWithoutLockFiles)
{
    test::TempDir dir;
    const std::string data = dir.file("data"), backup = dir.file("usb/rureVA");
    put(data + "/CashBox/only-here.csv", "mine");
    put(data + "/CashBox/a.csv", "before");
    put(backup + "/CashBox/a.csv", "from medium");
    // A lock file inside the backup must not be copied into the data folder.
    put(backup + "/CashBox/.a.csv.lock", "1\nelsewhere\n");
    put(backup + "/CashCode/kamoku3.kmd", "list");
    const CopyResult r = copyTree(backup, planTree(backup), data, CopyIo::system());
    ASSERT_TRUE(r.ok()) << r.error;
    // The restore merges: a.csv is replaced, the new CashCode folder is added, and only-here.csv,
    // absent from the backup, stays.
    EXPECT_EQ(treeOf(data), (std::map<std::string, std::string>{{"CashBox/a.csv", "from medium"},
                                                                {"CashBox/only-here.csv", "mine"},
                                                                {"CashCode/kamoku3.kmd", "list"}}));
}

TEST(RestoreCopy, FindsBooksAnotherRunningCopyHolds)
{
    test::TempDir dir;
    const std::string data = dir.file("data"), backup = dir.file("usb/rureVA");
    put(backup + "/CashBox/a.csv", "x");
    put(backup + "/CashBox/b.csv", "x");
    put(data + "/CashBox/a.csv", "x");
    put(data + "/CashBox/b.csv", "x");
    // Only a.csv has a lock naming another host; b.csv has no lock, so only a.csv is listed.
    put(data + "/CashBox/.a.csv.lock", "1\nanother-host\n");
    EXPECT_EQ(booksHeldElsewhere(planTree(backup), data),
              (std::vector<std::string>{data + "/CashBox/a.csv"}));
}

TEST(Elapsed, IsHoursMinutesSeconds)
{
    EXPECT_EQ(elapsedText(0), "0:00:00");
    // 3723 seconds is 1 hour, 2 minutes and 3 seconds. Minutes and seconds are padded to two
    // digits, hours are not.
    EXPECT_EQ(elapsedText(3723), "1:02:03");
    // A negative duration is shown as zero.
    EXPECT_EQ(elapsedText(-5), "0:00:00");
}

namespace {

// A session on a temporary data folder with media folders beside it.
struct BackupFixture : test::WindowFixture {
    // Two media folders beside the data folder; each test then chooses which of them holds a
    // backup.
    std::string usb1 = dir.file("usb1"), usb2 = dir.file("usb2");
    FixedMediaProvider *media = nullptr;
    BackupFixture()
    {
        fs::create_directories(usb1);
        fs::create_directories(usb2);
        auto provider = std::make_unique<FixedMediaProvider>();
        provider->add(usb1, "STICK1");
        provider->add(usb2, "CARD2");
        // The raw pointer is taken before ownership moves to the session, so tests can later edit
        // the media list. It stays valid while the session holds the provider.
        media = provider.get();
        s().machine.media = std::move(provider);
        // The untested-printer reminder at the end of a run is not what these tests look at.
        s().com().setOption(ShowOption::PrintTested, '1');
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        // Collects the text of every message shown, in order, so a test can compare the whole
        // dialogue at once.
        for (const auto &m : messages.shown)
            out.push_back(m.text);
        return out;
    }
};

} // namespace

TEST(BackupCommand, AsksForEachMediumAndReportsTheOneChosen)
{
    BackupFixture f;
    // A stale file on the chosen medium; the final tree comparison shows the backup holds the data
    // folder's files and not this one.
    put(f.usb2 + "/rureVA/stale.csv", "stale");
    // Answers are consumed in order: Ok to the size announcement, No for STICK1, Yes for CARD2.
    f.messages.queue(Res::Ok);
    f.messages.queue(Res::No);
    f.messages.queue(Res::Yes);
    EXPECT_TRUE(f.s().execute(Cmd::DataBackup));
    // The size in the announcement is the one dataSize and megabytesText give for the same folder.
    const std::string size = megabytesText(dataSize(f.data));
    EXPECT_EQ(f.texts(),
              (std::vector<std::string>{
                  "使用中の全データを外部メディアに保存します。\r" + size +
                      " メガ以上空きのある外付けメディアをセットしてください。\r　　\rなお、このメディアは新"
                      "ＰＣへの引越にも利用できます。",
                  "STICK1ドライブに保存してよろしいですか？", "CARD2ドライブに保存してよろしいですか？",
                  "出納帳データは CARD2ドライブに保存されました。　\r経過タイム  "
                  "0:00:00\r　　\r新ＰＣへ引越す場合は、このメディアをご利用ください。"}));
    // The declined medium stays untouched.
    EXPECT_FALSE(fs::exists(f.usb1 + "/rureVA"));
    EXPECT_EQ(treeOf(f.usb2 + "/rureVA"), treeOf(f.data));
    // One copy with a progress window titled for the backup.
    EXPECT_EQ(f.ui.progressTitles, (std::vector<std::string>{"システムバックアップ"}));
}

TEST(BackupCommand, RefusalsAndFailuresLeaveTheMediumAsItWas)
{
    const struct {
        const char *name;
        std::function<void(BackupFixture &)> setUp;
        std::vector<int> answers;
        std::string lastMessage;
    } cases[] = {
        {"unsaved changes",
         [](BackupFixture &f) { f.s().document().markModified(ModifiedReason::SettingsChanged); },
         {},
         backup_text::kSaveBeforeBackup},
        {"size question cancelled", [](BackupFixture &) {}, {Res::Cancel}, ""},
        {"no medium", [](BackupFixture &f) { f.media->media.clear(); }, {Res::Ok}, backup_text::kNoMedium},
        {"every medium declined",
         [](BackupFixture &) {},
         {Res::Ok, Res::No, Res::No},
         backup_text::kNoMedium},
        {"medium inside the data folder",
         [](BackupFixture &f) {
             // The only medium offered lies inside the data folder, so the backup would be written
             // into what it copies.
             f.media->media = {Medium{f.data + "/CashBox", "X"}};
         },
         {Res::Ok, Res::Yes},
         backup_text::kBackupOverlaps},
        {"data folder on the medium as its backup folder",
         [](BackupFixture &f) {
             // The data folder is renamed to the backup folder's own name and sits directly on the
             // medium, so the backup would replace the data folder itself.
             fs::rename(f.data, f.dir.file("rureVA"));
             f.s().folders.dataFolder = f.dir.file("rureVA");
             f.media->media = {Medium{f.dir.path(), "X"}};
         },
         {Res::Ok, Res::Yes},
         backup_text::kBackupOverlaps},
        {"full medium",
         [](BackupFixture &f) { f.s().machine.copyIo = [] { return fullAfter(10); }; },
         {Res::Ok, Res::Yes},
         backup_text::kBackupFailed},
        {"out of memory",
         [](BackupFixture &f) {
             f.s().machine.copyIo = [] {
                 CopyIo io = CopyIo::system();
                 io.write = [](const std::string &, std::string_view) -> WriteResult {
                     // A write that throws std::bad_alloc must end as a reported backup failure:
                     // the command returns false with kBackupFailed and leaves the medium intact.
                     throw std::bad_alloc();
                 };
                 return io;
             };
         },
         {Res::Ok, Res::Yes},
         backup_text::kBackupFailed},
        {"cancelled",
         [](BackupFixture &f) { f.ui.cancelCopies = true; },
         {Res::Ok, Res::Yes},
         backup_text::kBackupCancelled},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh fixture with an old backup on STICK1, which no refusal or failure
        // may change.
        BackupFixture f;
        put(f.usb1 + "/rureVA/old.csv", "old");
        c.setUp(f);
        for (int a : c.answers)
            f.messages.queue(a);
        EXPECT_FALSE(f.s().execute(Cmd::DataBackup)) << c.name;
        EXPECT_EQ(f.messages.lastText(),
                  c.lastMessage.empty() ? f.messages.shown.front().text : c.lastMessage)
            << c.name;
        EXPECT_EQ(treeOf(f.usb1 + "/rureVA"), (std::map<std::string, std::string>{{"old.csv", "old"}}))
            << c.name;
        EXPECT_FALSE(fs::exists(f.usb1 + "/rureVA.new")) << c.name;
        // Every queued answer was used, so each case asked exactly the questions its list expects.
        EXPECT_TRUE(f.messages.answers.empty()) << c.name;
    }
}

TEST(RestoreCommand, MergesAndEndsTheRunWithoutWritingOverTheRestoredFiles)
{
    BackupFixture f;
    ASSERT_TRUE(f.openSample());
    // The backup's settings differ from the running settings by the appended text, so a write of
    // the in-memory settings on the way out would show.
    put(f.usb2 + "/rureVA/VoroZer.ini", test::readBytes(f.ini()) + "restored");
    put(f.usb2 + "/rureVA/CashBox/moved.csv", "book from the old machine");
    put(f.data + "/CashBox/only-here.csv", "stays");
    // Marked saved, so the restore is not refused for unsaved changes.
    f.s().document().markSaved();
    f.s().com().setPrintTested('0'); // the restore's word is the last, no printer reminder
    // The backup folder's modification time is the time the confirmation question must show.
    ASSERT_TRUE(setFileModificationTime(f.usb2 + "/rureVA", FileTime{2026, 11, 30, 18, 5, 0}));
    // Ok to the announcement, then Ok to the question naming CARD2.
    f.messages.queue(Res::Ok);
    f.messages.queue(Res::Ok);
    EXPECT_TRUE(f.s().execute(Cmd::DataRestore));
    // The question names the backup's time and what becomes of the data folder.
    EXPECT_EQ(f.messages.shown.at(1).text,
              "CARD2ドライブの出納帳データをハードディスクに戻します。\r"
              "このバックアップは 2026年11月30日 18:05 に作られたものです。\r"
              "データフォルダにある同じ名前のファイルは、バックアップの内容で置き換えられます。");
    EXPECT_EQ(f.messages.shown.at(2).text,
              "出納帳データは " + f.data + " に戻されました。\r   \r経過タイム  0:00:00");
    EXPECT_EQ(f.messages.lastText(), backup_text::kRestoreEnds);
    // A restore ends the run; the window is closed.
    EXPECT_TRUE(f.ui.closed);
    EXPECT_EQ(test::readBytes(f.data + "/CashBox/moved.csv"), "book from the old machine");
    EXPECT_EQ(test::readBytes(f.data + "/CashBox/only-here.csv"), "stays");
    // The settings in memory were not written over the restored ones on the way out.
    EXPECT_EQ(test::readBytes(f.ini()), test::readBytes(f.usb2 + "/rureVA/VoroZer.ini"));
    // Ending the run released the lock on the sample book.
    EXPECT_FALSE(fs::exists(lockPathOf(f.cash("令和１(年締用).csv"))));
}

TEST(RestoreCommand, RefusesOrStopsWithoutLosingData)
{
    const struct {
        const char *name;
        std::function<void(BackupFixture &)> setUp;
        std::vector<int> answers;
        std::vector<std::string> lastMessages;
        bool ends;
    } cases[] = {
        {"unsaved changes",
         [](BackupFixture &f) { f.s().document().markModified(ModifiedReason::SettingsChanged); },
         {},
         {backup_text::kSaveBeforeRestore},
         false},
        {"no medium with a backup",
         [](BackupFixture &f) { fs::remove_all(f.usb2 + "/rureVA"); },
         {Res::Ok},
         {backup_text::kNoBackupMedium},
         false},
        {"medium question cancelled",
         [](BackupFixture &f) {
             // Sets the time shown in the expected question, which is the last message before the
             // cancel.
             setFileModificationTime(f.usb2 + "/rureVA", FileTime{2025, 4, 1, 9, 0, 0});
         },
         {Res::Ok, Res::Cancel},
         {"CARD2ドライブの出納帳データをハードディスクに戻します。\rこのバックアップは 2025年4月1日 9:00 "
          "に作られたものです。\rデータフォルダにある同じ名前のファイルは、バックアップの内容で置き換えられま"
          "す。"},
         false},
        {"a book held by another running copy",
         [](BackupFixture &f) {
             put(f.data + "/CashBox/a.csv", "mine");
             // A lock naming another host on a book the backup also holds; the answers reach the
             // check that refuses.
             put(f.data + "/CashBox/.a.csv.lock", "1\nanother-host\n");
         },
         {Res::Ok, Res::Ok},
         {backup_text::kHeldBefore + std::string() + "DATA/CashBox/a.csv" + backup_text::kHeldAfter},
         false},
        // Staged beside the data folder first: a failed staging changed nothing, the run goes on.
        {"a file that cannot be written",
         [](BackupFixture &f) { f.s().machine.copyIo = [] { return fullAfter(0); }; },
         {Res::Ok, Res::Ok},
         {std::string(backup_text::kRestoreFailed) + "\r" + backup_text::kRestoreNothingChanged},
         false},
    };
    for (const auto &c : cases) {
        BackupFixture f;
        put(f.usb2 + "/rureVA/CashBox/a.csv", "from medium");
        const std::string ini = test::readBytes(f.ini());
        c.setUp(f);
        for (int a : c.answers)
            f.messages.queue(a);
        EXPECT_FALSE(f.s().execute(Cmd::DataRestore)) << c.name;
        std::vector<std::string> last;
        // Takes as many trailing messages as the case expects and replaces the first occurrence of
        // the data folder's path with DATA, so the expectations do not depend on the temporary
        // folder.
        for (std::size_t i = f.messages.shown.size() - c.lastMessages.size(); i < f.messages.shown.size();
             ++i) {
            std::string text = f.messages.shown[i].text;
            if (const std::size_t at = text.find(f.data); at != std::string::npos)
                text.replace(at, f.data.size(), "DATA");
            last.push_back(text);
        }
        EXPECT_EQ(last, c.lastMessages) << c.name;
        EXPECT_EQ(f.ui.closed, c.ends) << c.name;
        // No case may bring the medium's version of a.csv into the data folder.
        EXPECT_NE(test::readBytes(f.data + "/CashBox/a.csv"), "from medium") << c.name;
        // The settings file is byte for byte what it was before the command.
        EXPECT_EQ(test::readBytes(f.ini()), ini) << c.name;
    }
}

TEST(BackupCli, BacksUpAndRestoresThroughAFolderStandingForTheMedium)
{
    test::TempDir dir;
    const std::string data = dir.file("data"), usb = dir.file("usb"), fresh = dir.file("fresh");
    fs::create_directories(usb);
    // VZ_CLI_PATH names the command-line tool. Output and errors go to a log, and std::system's
    // status is compared with zero.
    const std::string cli = VZ_CLI_PATH;
    auto run = [&](const std::string &args, const std::string &log) {
        const std::string command = cli + " " + args + " >" + log + " 2>&1";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run("--data-folder " + data + " init", dir.file("init.log")), 0)
        << test::readBytes(dir.file("init.log"));
    put(data + "/CashBox/mine.csv", "only in the backup");
    ASSERT_EQ(run("--data-folder " + data + " backup " + usb, dir.file("backup.log")), 0)
        << test::readBytes(dir.file("backup.log"));
    // The medium is named after the folder standing for it, here "usb".
    EXPECT_NE(test::readBytes(dir.file("backup.log")).find("出納帳データは usbドライブに保存されました。"),
              std::string::npos);
    EXPECT_EQ(treeOf(usb + "/rureVA"), treeOf(data));

    // Restoring into a fresh data folder must recreate the book that exists only in the backup,
    // along with the same settings file.
    ASSERT_EQ(run("--data-folder " + fresh + " restore " + usb, dir.file("restore.log")), 0)
        << test::readBytes(dir.file("restore.log"));
    const std::string log = test::readBytes(dir.file("restore.log"));
    EXPECT_NE(log.find("usbドライブの出納帳データをハードディスクに戻します。"), std::string::npos);
    EXPECT_NE(log.find("出納帳データは " + fresh + " に戻されました。"), std::string::npos);
    EXPECT_EQ(test::readBytes(fresh + "/CashBox/mine.csv"), "only in the backup");
    EXPECT_EQ(test::readBytes(fresh + "/VoroZer.ini"), test::readBytes(data + "/VoroZer.ini"));

    // The data folder itself as the medium is refused.
    EXPECT_NE(run("--data-folder " + data + " backup " + data, dir.file("self.log")), 0);
    EXPECT_NE(test::readBytes(dir.file("self.log")).find("バックアップできません。"), std::string::npos);
}

// 金種計算's printout sets the shown cash book's balance and the difference under the counted
// total, and names when the count was made; a deposit book gives nothing to compare with.
TEST(DenominationPrint, ComparesTheCountWithTheShownCashBook)
{
    // Each pass runs in a fresh fixture, first with the sample's cash book shown, then with a
    // deposit book opened over it.
    for (bool deposit : {false, true}) {
        BackupFixture f;
        ASSERT_TRUE(f.openSample());
        if (deposit) {
            ASSERT_TRUE(f.open(f.bank("ＡＢＣ銀行普通.csv"), true));
        }
        f.ui.counterHandler = [](DenominationCounter &counter) {
            counter.setCell(1, counter::kCount, "3"); // 30,000
            counter.cellTyped(1);
            counter.print(true);
        };
        ASSERT_TRUE(f.s().execute(Cmd::Denominations));
        ASSERT_TRUE(f.ui.lastDenominationSheet);
        const print::DenominationSheet &sheet = *f.ui.lastDenominationSheet;
        // The count time is shown the way the books show dates.
        EXPECT_EQ(sheet.countedAt, "08.12.12 0:00:00") << deposit; // 令和8, as the books show it
        if (deposit) {
            // A deposit book has no cash balance to compare, so the balance cell is empty and the
            // difference is not checked.
            EXPECT_EQ(sheet.bookBalance, "") << deposit;
            continue;
        }
        const Money balance = f.s().document().lastBalance;
        ASSERT_GT(balance.units(), 0);
        bool err = false;
        // Both cells are formatted as the balance column formats them under the session's rules.
        // The difference is the counted 30,000 yen minus the book's last balance.
        EXPECT_EQ(sheet.bookBalance, moneyCellText(f.s().ledgerRules(), col::Balance, balance, err));
        EXPECT_EQ(sheet.difference, moneyCellText(f.s().ledgerRules(), col::Balance,
                                                  *subMoney(*Money::fromYen(30000), balance), err));
    }
}
