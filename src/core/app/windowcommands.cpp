// Window-level commands: 終了, バージョン情報, the Enter modes, the file history, the
// settings resets, the column commands, help and download.
#include "app/windowcommands.h"

#include "app/closing.h"
#include "app/columnwidths.h"
#include "app/history.h"
#include "app/session.h"
#include "app/timer.h"
#include "io/paths.h"
#include "settings/savesettings.h"

#include <filesystem>

namespace vz {

namespace {

bool refuseWhileChanged(Session &s, const char *message)
{
    if (!s.open().SaveOn)
        return false;
    s.messages().warning(message);
    return true;
}

// Only an explicit OK counts as consent; Cancel, or any other result the message window returns,
// reads as a refusal. The caller picks which button is preselected.
bool confirmed(Session &s, const char *question, int defaultButton)
{
    return s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, defaultButton) == Res::Ok;
}

// Deletes "VoroZer.ini"; a missing file counts as deleted.
bool deleteSettingsFile(Session &s, std::string &path)
{
    // The path is filled in before the removal so that the caller's failure warning can name the
    // file. Without settings files it returns false and leaves the path empty.
    SettingsFiles *files = s.settingsFiles();
    if (!files)
        return false;
    path = files->path(SettingsFileKind::Com);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

// The grid's column widths are read back first so that the saved settings hold the widths now on
// screen. The start month-and-day flag is taken from defo22 into the window state.
void saveSettingsNow(Session &s)
{
    SettingsFiles *files = s.settingsFiles();
    if (!files)
        return;
    readBackColumnWidths(s);
    WindowSettingsState window = s.windowState();
    window.startMonthDayOnly = s.defo22;
    saveSettingsAtSaveOrExit(*files, s.com(), window);
}

bool showHelp(Session &s, int topic)
{
    s.platform().openHelp(topic);
    return true;
}

} // namespace

// Order matters here: refuse while the book has unsaved edits, confirm with Cancel preselected,
// copy the settings, delete the file, then read it back as defaults. After that the kept identity
// fields are restored, the dates converted, and book and settings saved. The run ends on success.
bool resetSettings(Session &s)
{
    userActivity(s);
    if (refuseWhileChanged(s, window_text::kSaveBeforeReset))
        return false;
    if (!confirmed(s, window_text::kAskReset, Def::Cancel))
        return false;
    ComRecord &c = s.com();
    // The copy is taken before readCom overwrites the settings. It supplies the font for the
    // machine defaults and the user, section and path fields restored below.
    const ComRecord kept = c;
    std::string path;
    if (!deleteSettingsFile(s, path)) {
        s.messages().warning(path + window_text::kResetDeleteFailed);
        return false;
    }
    // Read again: the missing file gets its defaults written.
    s.settingsFiles()->readCom(c, MachineDefaults{s.dataFolder, kept.FoName, kept.FoSize});
    c.pUserName = kept.pUserName;
    c.pSectCode = kept.pSectCode;
    c.pSectionName = kept.pSectionName;
    c.PathName = kept.PathName;
    // An open deposit book is saved to its own file below.
    if (s.open().deposit)
        c.BankPathName = kept.BankPathName;
    // The ledger rules are applied again, now under the default settings just read.
    s.applyLedgerRules();

    // The dates in the era form of the defaults.
    OpenBook &ob = s.open();
    // The book's dates are rewritten in the date style of the defaults. The year, era and
    // era-visibility boxes follow the new style.
    const DateStyleChange change = changeDateStyle(ob.book, s.dateContext());
    ob.yearBox = change.boxes.yearBox;
    ob.eraBox = change.boxes.gengouBox;
    ob.eraBoxVisible = change.boxes.gengouBoxVisible;
    // The book is marked changed before saveBook, so the close-time save writes the converted
    // dates. The earlier refusal guarantees that no user edits are swept in with them.
    ob.SaveOn = true;
    s.saveBook(SaveSender::Close);
    saveSettingsNow(s);
    if (s.onBookReplaced)
        s.onBookReplaced();
    s.messages().information(window_text::kResetDone);
    endRun(s);
    return true;
}

// Uses the same guards as the reset, but only deletes the settings file. No defaults are re-read
// and the book is left as it is.
bool initSystemFiles(Session &s)
{
    userActivity(s);
    if (refuseWhileChanged(s, window_text::kSaveBeforeInit))
        return false;
    if (!confirmed(s, window_text::kAskInit, Def::Cancel))
        return false;
    std::string path;
    if (!deleteSettingsFile(s, path)) {
        s.messages().warning(path + window_text::kInitDeleteFailed);
        return false;
    }
    s.messages().information(window_text::kInitDone);
    // Nothing may write the settings file again on the way out.
    endRun(s, CloseMode::Silent);
    return true;
}

// OK is preselected here, and unsaved edits do not block this command, unlike the reset commands.
bool resetCellWidthsCommand(Session &s)
{
    if (!confirmed(s, window_text::kAskCellWidths, Def::Ok))
        return false;
    resetCellWidths(s);
    s.messages().information(window_text::kCellWidthsReset);
    return true;
}

// A value of '0' means the column is shown. Hiding tells the user first. Showing sets the width
// back to 60, so the column returns at a fixed width whatever it had before.
bool toggleMarkColumn(Session &s)
{
    ComRecord &c = s.com();
    if (c.hideMarkColumn() == '0') {
        s.messages().information(window_text::kHideMark);
        c.setHideMarkColumn('1');
    } else {
        c.setHideMarkColumn('0');
        c.markWd = 60;
    }
    if (s.onBookReplaced)
        s.onBookReplaced();
    return true;
}

// Works the same as the mark column, but the western-date column comes back at width 90.
bool toggleWesternCodeColumn(Session &s)
{
    ComRecord &c = s.com();
    if (c.hideWesternDateColumn() == '0') {
        s.messages().information(window_text::kHideWesternCode);
        c.setHideWesternDateColumn('1');
    } else {
        c.setHideWesternDateColumn('0');
        c.seirekiWd = 90;
    }
    if (s.onBookReplaced)
        s.onBookReplaced();
    return true;
}

// The question is asked only when the book has unsaved edits. After OK, or with nothing unsaved,
// the download page opens and the run ends discarding those edits.
bool downloadLatest(Session &s)
{
    if (s.open().SaveOn && !confirmed(s, window_text::kAskExitForDownload, Def::Ok))
        return false;
    s.platform().openWithDesktop(kDownloadUrl);
    endRun(s, CloseMode::DiscardBook);
    return true;
}

// Returns whether the desktop could open the file. A missing file gives a warning that names the
// path and returns false.
bool showReadme(Session &s)
{
    const std::string path = joinPath(s.dataFolder, kReadmeFileName);
    if (!fileExists(path)) {
        s.messages().warning(window_text::kReadmeMissingBefore + path + window_text::kReadmeMissingAfter);
        return false;
    }
    return s.platform().openWithDesktop(path);
}

// With titlePrint '0' the year goes in front of the book name. For the western style, a year box
// "2024" gives "24年度"; for the era style it is the box's first two characters. With an empty box,
// the date cell of row 1 is used instead. A source that is too short still gives "年度" with no
// number. A deposit book adds its lower-cased file name without ".csv", so "Bank.CSV" gives
// "(bank)".
std::string bookTitleText(Session &s)
{
    const OpenBook &ob = s.open();
    const ComRecord &c = s.com();
    std::string text = s.bookName();
    if (c.titlePrint() == '0') {
        const bool western = c.dateStyle() == '0';
        std::string source = ob.yearBox;
        if (source.empty() && ob.book.maxl() >= 1)
            source = ob.book.cell(1, col::Date);
        std::string year;
        if (western && source.size() >= 4)
            year = source.substr(2, 2);
        else if (!western && source.size() >= 2)
            year = source.substr(0, 2);
        text = year + "年度" + text;
    }
    if (ob.deposit) {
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

// Index 0..2 maps to '0'..'2', and anything else is ignored. The book is marked changed so that
// the choice gets saved.
void gridStyleChosen(Session &s, int index)
{
    if (index < 0 || index > 2)
        return;
    s.com().setGridStyle(static_cast<char>('0' + index));
    s.open().SaveOn = true;
}

// Each entry is given as {run, available, checked}, judged by how its parts are used below. Every
// lambda holds the session by reference, so the session must outlive the registered commands.
void registerWindowCommands(Session &s)
{
    const auto cashOnly = [&s] { return !s.open().deposit; };
    s.defineCommand(Cmd::Exit, {[&s] { return endRun(s); }});
    s.defineCommand(Cmd::About, {[&s] {
                        s.ui().showAbout();
                        return true;
                    }});
    using Mode = Session::EnterMode;
    // Each mode's check mark is true only while it is the current mode, so the three commands
    // behave as a radio group.
    auto enterMode = [&s](Cmd cmd, Mode mode) {
        s.defineCommand(cmd, {[&s, mode] {
                                  s.enterMode = mode;
                                  return true;
                              },
                              {},
                              [&s, mode] { return s.enterMode == mode; }});
    };
    enterMode(Cmd::EnterRight, Mode::Right);
    enterMode(Cmd::EnterDown, Mode::Down);
    enterMode(Cmd::EnterStay, Mode::Stay);

    // The file history: an entry exists while it holds a path.
    s.defineCommand(Cmd::ClearHistory, {[&s] { return clearHistory(s); }, cashOnly});
    const Cmd entries[] = {Cmd::History1, Cmd::History2, Cmd::History3, Cmd::History4};
    // Entry i opens BfileName[i] and is available only while that slot holds a path.
    for (int i = 0; i < 4; ++i)
        s.defineCommand(entries[i], {[&s, i] { return openHistoryEntry(s, i); },
                                     [&s, i] { return !s.com().BfileName[static_cast<std::size_t>(i)].empty(); }});

    s.defineCommand(Cmd::ResetSettings, {[&s] { return resetSettings(s); }});
    s.defineCommand(Cmd::InitSystemFiles, {[&s] { return initSystemFiles(s); }});
    s.defineCommand(Cmd::ResetCellWidths, {[&s] { return resetCellWidthsCommand(s); }});
    s.defineCommand(Cmd::ShowMark,
                    {[&s] { return toggleMarkColumn(s); }, {}, [&s] { return s.com().hideMarkColumn() == '0'; }});
    s.defineCommand(Cmd::ShowWesternCode, {[&s] { return toggleWesternCodeColumn(s); }, {},
                                           [&s] { return s.com().hideWesternDateColumn() == '0'; }});

    // Help.
    s.defineCommand(Cmd::HelpContents, {[&s] { return showHelp(s, help_topic::kContents); }});
    s.defineCommand(Cmd::UserSupport, {[&s] { return showHelp(s, help_topic::kUserSupport); }});
    s.defineCommand(Cmd::Uninstall, {[&s] { return showHelp(s, help_topic::kUninstall); }});
    s.defineCommand(Cmd::MoveHelp, {[&s] { return showHelp(s, help_topic::kMoveToNewMachine); }});
    s.defineCommand(Cmd::StartGuide, {[&s] {
                        s.ui().showStartGuide(true);
                        return true;
                    }});
    s.defineCommand(Cmd::ShowReadme, {[&s] { return showReadme(s); }});
    s.defineCommand(Cmd::Download, {[&s] { return downloadLatest(s); }});
}

} // namespace vz
