// Window-level commands: 終了, バージョン情報, the Enter modes, the file history, the
// settings resets, the column commands, help and download.
#include "app/session/windowcommands.h"

#include "app/edit/editcommands.h"
#include "app/session/closing.h"
#include "app/session/columnwidths.h"
#include "app/session/commandactions.h"
#include "app/session/history.h"
#include "app/session/session.h"
#include "app/session/timer.h"
#include "io/paths.h"
#include "ledger/fiscalyear.h"
#include "settings/savesettings.h"

#include <filesystem>

namespace vz {

namespace {

// Returns false, with no message, when the book has no unsaved changes. Otherwise it shows the
// warning and returns true so the caller stops.
bool refuseWhileChanged(Session &s, const char *message)
{
    if (!s.document().isModified())
        return false;
    s.messages().warning(message);
    return true;
}

bool confirmed(Session &s, const char *question, int defaultButton)
{
    // True only when the user answers OK. The default button is passed through: the resets use
    // Def::Cancel, and the other callers use Def::Ok.
    return s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, defaultButton) == Res::Ok;
}

// Deletes "VoroZer.ini"; a missing file counts as deleted.
bool deleteSettingsFile(Session &s, std::string &path)
{
    SettingsFiles *files = s.settingsFiles();
    // Without settings files it reports failure and leaves path as the caller passed it.
    if (!files)
        return false;
    path = files->path(SettingsFileKind::Com);
    // The error_code overload does not throw. Removing a file that does not exist leaves ec clear,
    // so only a real failure returns false.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

void saveSettingsNow(Session &s)
{
    SettingsFiles *files = s.settingsFiles();
    if (!files)
        return;
    // Widths are read back from the grid so the saved settings match what is shown. The window
    // state is a copy, so startMonthDayOnly is set on it without touching the session's.
    readBackColumnWidths(s);
    WindowSettingsState window = s.windowState();
    window.startMonthDayOnly = s.start.startMonthDayOnly;
    saveSettingsAtSaveOrExit(*files, s.com(), window);
}

bool showHelp(Session &s, int topic)
{
    // Always reports success; whether help actually opened is not checked.
    s.platform().openHelp(topic);
    return true;
}

} // namespace

bool resetSettings(Session &s)
{
    userActivity(s);
    if (refuseWhileChanged(s, window_text::kSaveBeforeReset))
        return false;
    if (!confirmed(s, window_text::kAskReset, Def::Cancel))
        return false;
    ComRecord &c = s.com();
    // The old record is copied because readCom overwrites c in place. Its font becomes a machine
    // default, and the fields below are restored from it.
    const ComRecord kept = c;
    std::string path;
    // If the delete fails, the settings stay as they were and the run continues.
    if (!deleteSettingsFile(s, path)) {
        s.messages().warning(path + window_text::kResetDeleteFailed);
        return false;
    }
    // Read again: the missing file gets its defaults written.
    s.settingsFiles()->readCom(c, MachineDefaults{s.folders.dataFolder, kept.fontName, kept.fontSize});
    c.companyName = kept.companyName;
    c.sectionCode = kept.sectionCode;
    c.sectionName = kept.sectionName;
    c.cashBookPath = kept.cashBookPath;
    // An open deposit book is saved to its own file below.
    if (s.document().file().deposit)
        c.depositBookPath = kept.depositBookPath;
    // Ledger rules are rebuilt from the reread record before the book edit below.
    s.applyLedgerRules();

    // The dates in the era form of the defaults.
    BookDocument &ob = s.document();
    DateStyleChange change;
    {
        // The edit is scoped so it is committed and ended before the boxes are set and the book is
        // saved.
        BookEdit edit(s);
        change = changeDateStyle(edit.book(), s.dateContext());
        edit.commit();
    }
    ob.yearBox = change.boxes.yearBox;
    ob.eraBox = change.boxes.eraBox;
    ob.eraBoxVisible = change.boxes.eraBoxVisible;
    // The book is marked modified before saveBook, then the settings are saved after the book, and
    // the run ends in the default mode.
    ob.markModified(ModifiedReason::SettingsChanged);
    s.saveBook(SaveSender::Close);
    saveSettingsNow(s);
    s.messages().information(window_text::kResetDone);
    endRun(s);
    return true;
}

bool initSystemFiles(Session &s)
{
    userActivity(s);
    if (refuseWhileChanged(s, window_text::kSaveBeforeInit))
        return false;
    if (!confirmed(s, window_text::kAskInit, Def::Cancel))
        return false;
    std::string path;
    // Unlike resetSettings, nothing is reread or saved; only the file is deleted.
    if (!deleteSettingsFile(s, path)) {
        s.messages().warning(path + window_text::kInitDeleteFailed);
        return false;
    }
    s.messages().information(window_text::kInitDone);
    // Nothing may write the settings file again on the way out.
    endRun(s, CloseMode::Silent);
    return true;
}

bool resetCellWidthsCommand(Session &s)
{
    // OK is the default here, unlike the resets; Cancel leaves the widths alone.
    if (!confirmed(s, window_text::kAskCellWidths, Def::Ok))
        return false;
    resetCellWidths(s);
    s.messages().information(window_text::kCellWidthsReset);
    return true;
}

bool toggleMarkColumn(Session &s)
{
    ComRecord &c = s.com();
    // Hiding shows the advice first and sets the flag to '1'. Showing sets '0' and fixes the width
    // at 60, whatever it was before.
    if (c.showsMarkColumn()) {
        s.messages().information(window_text::kHideMark);
        c.setHideMarkColumn('1');
    } else {
        c.setHideMarkColumn('0');
        c.markWidth = 60;
    }
    // The look callback is called only when one is set.
    if (s.window.onLookChanged)
        s.window.onLookChanged();
    return true;
}

bool toggleWesternCodeColumn(Session &s)
{
    ComRecord &c = s.com();
    // Works like toggleMarkColumn, but a shown western date column gets width 90.
    if (c.showsWesternDateColumn()) {
        s.messages().information(window_text::kHideWesternCode);
        c.setHideWesternDateColumn('1');
    } else {
        c.setHideWesternDateColumn('0');
        c.westernDateWidth = 90;
    }
    if (s.window.onLookChanged)
        s.window.onLookChanged();
    return true;
}

bool downloadLatest(Session &s)
{
    // With no unsaved changes there is no question; with changes, Cancel keeps the run going.
    if (s.document().isModified() && !confirmed(s, window_text::kAskExitForDownload, Def::Ok))
        return false;
    s.platform().openWithDesktop(kDownloadUrl);
    // The result of opening the page is not checked, and the book is discarded unsaved.
    endRun(s, CloseMode::DiscardBook);
    return true;
}

bool showReadme(Session &s)
{
    const std::string path = joinPath(s.folders.dataFolder, kReadmeFileName);
    if (!fileExists(path)) {
        s.messages().warning(window_text::kReadmeMissingBefore + path + window_text::kReadmeMissingAfter);
        return false;
    }
    // Returns whatever the desktop open reports.
    return s.platform().openWithDesktop(path);
}

std::string windowTitleText(const BookDocument &doc)
{
    const BookFileIdentity &file = doc.file();
    // An empty caption falls back to "vozirOD". The read-only mark is added for a file that is not
    // writable or that is held elsewhere.
    std::string title = file.caption.empty() ? std::string("vozirOD") : file.caption;
    if (file.notWritable || file.heldElsewhere)
        title += window_text::kReadOnlyTitle;
    return title;
}

std::string bookTitleText(Session &s)
{
    const BookDocument &ob = s.document();
    // A view with its own title replaces the whole text, so no fiscal year or deposit name is
    // added.
    if (ob.view() != BookView::None && !ob.viewTitle.empty())
        return ob.viewTitle;
    const ComRecord &c = s.com();
    std::string text = s.bookName();
    if (c.titleShowsFiscalYear())
        text = bookFiscalYearName(ob.book(), s.dateContext()) + text;
    if (ob.file().deposit) {
        // A deposit book appends its lower-cased file name in parentheses, with a trailing ".csv"
        // removed. For example, "Bank.CSV" becomes "bank", while "a.txt" keeps its extension.
        std::string name = asciiLower(fileNameOf(s.bookPath()));
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".csv") == 0)
            name.resize(name.size() - 4);
        text += "(" + name + ")";
    }
    return text;
}

void titleLabelClicked(Session &s)
{
    s.messages().information(window_text::kTitleLabelClick);
}

void gridStyleChosen(Session &s, int index)
{
    // Only indexes 0 to 2 are used; any other index returns with nothing changed.
    if (index < 0 || index > 2)
        return;
    // The index becomes a digit character, so 2 becomes '2'.
    s.com().setGridStyle(static_cast<char>('0' + index));
    s.document().markModified(ModifiedReason::SettingsChanged);
}

namespace action {
bool exit(Session &s)
{
    return endRun(s);
}
bool about(Session &s)
{
    s.ui().showAbout();
    return true;
}
bool enterRight(Session &s)
{
    s.ledgerKeys().enterMode = EnterMode::Right;
    return true;
}
bool enterDown(Session &s)
{
    s.ledgerKeys().enterMode = EnterMode::Down;
    return true;
}
bool enterStay(Session &s)
{
    s.ledgerKeys().enterMode = EnterMode::Stay;
    return true;
}
bool openHistory1(Session &s)
{
    // History menu items 1 to 4 open zero-based entries 0 to 3.
    return openHistoryEntry(s, 0);
}
bool openHistory2(Session &s)
{
    return openHistoryEntry(s, 1);
}
bool openHistory3(Session &s)
{
    return openHistoryEntry(s, 2);
}
bool openHistory4(Session &s)
{
    return openHistoryEntry(s, 3);
}
bool helpContents(Session &s)
{
    return showHelp(s, help_topic::kContents);
}
bool userSupport(Session &s)
{
    return showHelp(s, help_topic::kUserSupport);
}
bool uninstall(Session &s)
{
    return showHelp(s, help_topic::kUninstall);
}
bool moveHelp(Session &s)
{
    return showHelp(s, help_topic::kMoveToNewMachine);
}
bool startGuide(Session &s)
{
    s.ui().showStartGuide(true);
    return true;
}
} // namespace action

} // namespace vz
