/*
 * Backs the data folder up to a removable medium, restores it from one, and opens the denomination
 * counter. Backup and restore both refuse while the book has unsaved changes, ask for
 * confirmation, take a medium, check that its folders do not overlap the data folder, plan the
 * tree and copy under a progress window. A restore is first staged beside the data folder, then
 * swapped in through one journal, and the run ends afterwards. The counter's print shows the till
 * against the cash book's balance.
 */
#include "app/backup/backupcommands.h"

#include "app/print/printcommands.h"
#include "app/session/closing.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "app/session/timer.h"
#include "app/session/unfinishedwrites.h"
#include "deposit/backup.h"
#include "deposit/moneycount.h"
#include "deposit/restore.h"
#include "grid/numtext.h"
#include "io/filetime.h"
#include "io/paths.h"

#include <cstdio>
#include <ctime>
#include <exception>

namespace vz {

namespace {

std::string elapsedSince(Session &s, const LocalDateTime &start)
{
    // Seconds between the two clock readings, formatted as elapsed time.
    return elapsedText(secondsOf(s.clock().now()) - secondsOf(start));
}

MediaProvider &mediaOf(Session &s)
{
    // Created on first use unless a provider was already set, so a set provider is always kept.
    if (!s.machine.media)
        s.machine.media = std::make_unique<SystemMediaProvider>();
    return *s.machine.media;
}

bool overlapsData(Session &s, const std::string &mediumRoot)
{
    const std::string folder = joinPath(mediumRoot, kBackupFolderName);
    // The backup folder and its staging and retired siblings are each checked, since the copy
    // writes to all three.
    for (const std::string &name : {folder, folder + kBackupStagingSuffix, folder + kBackupRetiredSuffix})
        if (foldersOverlap(name, s.folders.dataFolder))
            return true;
    return false;
}

} // namespace

bool backupData(Session &s)
{
    using namespace backup_text;
    userActivity(s);
    if (s.document().isModified()) {
        s.messages().warning(kSaveBeforeBackup);
        return false;
    }
    // The question quotes the data folder's size in megabytes.
    const std::string question =
        kAskBackupBefore + megabytesText(dataSize(s.folders.dataFolder)) + kAskBackupAfter + kAskBackupTail;
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    const Medium *chosen = nullptr;
    const std::vector<Medium> media = mediaOf(s).removableMedia();
    // Media are offered one by one and the first answered Yes is used; no media or no Yes ends
    // with kNoMedium.
    for (const Medium &m : media) {
        if (s.messages().show(m.label + kAskDrive, MsgKind::Confirmation, Btn::YesNo, Def::Yes) == Res::Yes) {
            chosen = &m;
            break;
        }
    }
    if (!chosen) {
        s.messages().warning(kNoMedium);
        return false;
    }
    if (overlapsData(s, chosen->root)) {
        s.messages().warning(kBackupOverlaps);
        return false;
    }
    const LocalDateTime start = s.clock().now();
    const TreePlan plan = planTree(s.folders.dataFolder);
    if (!plan.ok) {
        s.messages().warning(kBackupFailed);
        return false;
    }
    // When the backup fits only once the old one is gone, deleting needs a Yes (default No). A
    // failed delete is only warned about, and the backup still proceeds.
    if (roomForBackup(plan, chosen->root) == BackupRoom::AfterDeletingOld) {
        if (s.messages().show(kAskDeleteOldFirst, MsgKind::Confirmation, Btn::YesNo, Def::No) != Res::Yes)
            return false;
        if (!removeTree(joinPath(chosen->root, kBackupFolderName)))
            s.messages().warning(kDeleteFailed);
    }
    BackupResult result;
    result.copy.outcome = CopyOutcome::Failed; // until the copy says otherwise
    // A copy hook on the machine replaces the system's file operations when set.
    const CopyIo io = s.machine.copyIo ? s.machine.copyIo() : CopyIo::system();
    s.ui().runWithProgress(kBackupTitle, true, [&](const CopyProgress &progress) {
        try {
            result = writeBackup(s.folders.dataFolder, plan, chosen->root, io, progress);
        } catch (const std::exception &) {
            // Out of memory in the worker: a failed copy, never a crash or a success.
            result.copy.outcome = CopyOutcome::Failed;
        }
    });
    // Told on its own, whatever became of the copy.
    if (result.oldRemovalFailed)
        s.messages().warning(kDeleteFailed);
    if (result.copy.outcome == CopyOutcome::Cancelled) {
        s.messages().information(kBackupCancelled);
        return false;
    }
    if (!result.copy.ok()) {
        s.messages().warning(kBackupFailed);
        return false;
    }
    // The backup's folder carries the time it was made, for the restore's question.
    const LocalDateTime now = s.clock().now();
    // Set after the copy, so the folder's time is when the backup finished.
    setFileModificationTime(joinPath(chosen->root, kBackupFolderName),
                            FileTime{now.year, now.month, now.day, now.hour, now.minute, now.second});
    s.messages().information(kSavedBefore + chosen->label + kSavedAfter + "\r" + kElapsed +
                             elapsedSince(s, start) + kSavedTail);
    return true;
}

bool restoreData(Session &s)
{
    using namespace backup_text;
    userActivity(s);
    if (s.document().isModified()) {
        s.messages().warning(kSaveBeforeRestore);
        return false;
    }
    if (s.messages().show(kAskRestore, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    std::string source;
    Medium chosen;
    for (const Medium &m : mediaOf(s).removableMedia()) {
        // The first medium holding a backup folder, judged by a non-empty path, is the source.
        source = backupFolderOn(m.root);
        if (!source.empty()) {
            chosen = m;
            break;
        }
    }
    if (source.empty()) {
        s.messages().warning(kNoBackupMedium);
        return false;
    }
    std::string question = chosen.label + kAskRestoreFrom;
    // Shown only when the folder's time can be read; the hour is unpadded and the minute padded,
    // so 9 and 7 print as 9:07.
    if (const std::optional<FileTime> made = fileModificationTime(source)) {
        char when[64];
        std::snprintf(when, sizeof when, "%d年%d月%d日 %d:%02d", made->year, made->month, made->day,
                      made->hour, made->minute);
        question += kBackupMadeBefore + std::string(when) + kBackupMadeAfter;
    }
    question += kRestoreReplaces;
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    // The overlap is checked only after the user has agreed to restore.
    if (foldersOverlap(source, s.folders.dataFolder)) {
        s.messages().warning(kRestoreOverlaps);
        return false;
    }
    const LocalDateTime start = s.clock().now();
    const TreePlan plan = planTree(source);
    if (!plan.ok) {
        // Nothing was written yet.
        s.messages().warning(kRestoreFailed);
        return false;
    }
    // The restore is refused while any book is held elsewhere, and the first of them is named.
    const std::vector<std::string> held = booksHeldElsewhere(plan, s.folders.dataFolder);
    if (!held.empty()) {
        s.messages().warning(kHeldBefore + held.front() + kHeldAfter);
        return false;
    }
    // Every file of the backup is read into a folder beside the data folder first; only a
    // backup staged whole is swapped in, through one journal.
    StagedRestore staged;
    staged.copy.outcome = CopyOutcome::Failed; // until the staging says otherwise
    const CopyIo io = s.machine.copyIo ? s.machine.copyIo() : CopyIo::system();
    s.ui().runWithProgress(kRestoreTitle, false, [&](const CopyProgress &progress) {
        staged = stageRestore(source, plan, s.folders.dataFolder, io, progress);
    });
    if (!staged.copy.ok()) {
        s.messages().warning(std::string(kRestoreFailed) + "\r" + kRestoreNothingChanged);
        return false;
    }
    const JournalResult swapped = commitJournal(s.folders.dataFolder, staged.writes, kRestoreLabel);
    // NotStarted means no data file was replaced: only the staging is removed and the run goes on.
    if (swapped.status == JournalResult::NotStarted) {
        removeTree(staged.staging);
        s.messages().error(journalFailureText(swapped));
        return false;
    }
    // Any other failure means the journal started, so the run ends rather than continuing on mixed
    // data.
    if (!swapped.ok()) {
        // Part of the data is the backup's; the next start writes the rest from the journal.
        removeTree(staged.staging);
        s.messages().error(journalFailureText(swapped));
        endRun(s, CloseMode::AfterRestore);
        return false;
    }
    // Called only once the swap has fully succeeded.
    finishRestore(staged, source, plan, s.folders.dataFolder);
    s.messages().information(kRestoredBefore + s.folders.dataFolder + kRestoredAfter + kRestoredGap +
                             kElapsed + elapsedSince(s, start));
    // The settings, lists and book in memory are those of before: the run ends without
    // writing them over the restored files.
    s.messages().information(kRestoreEnds);
    endRun(s, CloseMode::AfterRestore);
    return true;
}

bool openDenominationCounter(Session &s)
{
    userActivity(s);
    CounterEnvironment environment;
    environment.clock = &s.clock();
    environment.dates = s.dateContext();
    environment.dataFolder = s.folders.dataFolder;
    environment.gridFontPoints = s.com().fontSize;
    environment.messages = &s.messages();
    DenominationCounter counter(environment);
    counter.open();
    // 印刷 and 印刷プレビュー print the table as the window shows it.
    counter.onPrint = [&s](const DenominationPrintTable &table, bool preview) {
        print::DenominationSheet sheet;
        sheet.rows.push_back(table.headings);
        for (const DenominationPrintRow &r : table.rows)
            sheet.rows.push_back({r.number, r.denomination, r.count, r.amount, r.date, r.time});
        // The total row leaves the number, date and time cells empty.
        sheet.rows.push_back({"", table.totalLabel, table.totalCount, table.totalAmount, "", ""});
        if (!table.countedDate.empty())
            sheet.countedAt = table.countedDate + " " + table.countedTime;
        // The cash book's balance to compare the till with; a deposit book or a view has none.
        const BookDocument &doc = s.document();
        // When subMoney gives no result, the balance and difference lines are left out.
        const std::optional<Money> difference = subMoney(table.totalAmountValue, doc.lastBalance);
        // Only the cash book with no view shown has a balance to compare with the till.
        if (!doc.file().deposit && doc.view() == BookView::None && difference) {
            // The flag moneyCellText sets is not used here.
            bool unused = false;
            sheet.bookBalance = moneyCellText(s.ledgerRules(), col::Balance, doc.lastBalance, unused);
            sheet.difference = moneyCellText(s.ledgerRules(), col::Balance, *difference, unused);
        }
        printDenominationTable(s, sheet, preview);
    };
    s.ui().showDenominationCounter(counter);
    return true;
}

} // namespace vz
