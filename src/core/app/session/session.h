// The running program without its windows: start-up state, the settings records and
// the commands of the main window. The GUI, the batch tool's script runner and the
// tests all drive this one object.
#pragma once

#include "app/deposit/deposits.h"
#include "app/file/bookopen.h"
#include "app/input/ledgerinput.h"
#include "app/session/columnwidths.h"
#include "app/session/commandtable.h"
#include "app/session/platform.h"
#include "app/session/sessionstate.h"
#include "app/session/timer.h"
#include "app/session/userinterface.h"
#include "calendar/clock.h"
#include "calendar/datepicker.h"
#include "deposit/backup.h"
#include "deposit/removablemedia.h"
#include "grid/columnrules.h"
#include "grid/gridkey.h"
#include "io/booklock.h"
#include "ledger/amountedit.h"
#include "ledger/bookdocument.h"
#include "ledger/dates.h"
#include "lists/codelist.h"
#include "settings/settingsfiles.h"
#include "settings/startupsettings.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vz {

// Who asked for a load or a save; several steps depend on it. A posting saves the cash book
// as closing does (no question) inside the posting's journal.
enum class LoadSender { Open, Startup, History, Switch, LoadBackup };
enum class SaveSender { Overwrite, SaveAs, ToolButton, Close, Timer, Posting };

struct StartupOptions {
    std::string dataFolderOption; // --data-folder
    std::string bookArgument;     // the one positional argument, a book path
    std::string fontName;         // the main window's font (the system message font)
    int fontSize = 12;            // in points
    bool loadLastBook = true;     // show() loads the last book (the batch tool opens its own)
};

class Session {
public:
    Session(Platform &platform, UserInterface &ui, Clock &clock);

    // Commands are the rows of the command table; a command whose action is not built yet
    // stays disabled.
    bool isBuilt(Cmd cmd) const;
    // Built and enabled now.
    bool isAvailable(Cmd cmd);
    // Runs a command; false when it did not do its work (or is not available).
    bool execute(Cmd cmd);
    // The check state of a checkable or radio command.
    bool isChecked(Cmd cmd);
    // What changed the rows since the last undo step (typing, column copy, a picked date)
    // becomes one step; undoing it puts the cursor on the current cell, or on (undoRow,
    // undoColumn). Nothing is recorded when the content did not change. Returns whether a
    // step was recorded.
    bool commitEdits();
    bool commitEdits(int undoRow, int undoColumn);
    // The rows changed since the last undo step (undo takes that back first).
    bool hasUncommittedEdits() const;
    // Whether carry rows below row 1 count as computed in the undo history (the settings say).
    void setCarryAmountsRule();
    // Settings the date picker reads.
    PickerEraSettings pickerSettings() const
    {
        const ComRecord &c = m_startup.records.com;
        return PickerEraSettings{c.dateStyle() != DateStyle::Western, c.currentEraName, c.currentEraStart,
                                 start.newEraBaseYear};
    }
    // The cash book file read or written last (the book to remember when a new book is
    // left unsaved).
    std::string lastFiledBook;
    // Counters of the one-second timer.
    TimerState timer;
    const StartupOptions &startupOptions() const { return m_options; }
    // The screen page of the current row ("Page:" + n).
    int currentPage() const;

    // The ledger's key and cell rules with their state (the selection, the Enter mode).
    LedgerKeys &ledgerKeys() { return m_keys; }
    const LedgerKeys &ledgerKeys() const { return m_keys; }
    // The date picker's state, read by date entry, transfers and renewals.
    DatePickerState &picker() { return m_picker; }

    Platform &platform() { return m_platform; }
    UserInterface &ui() { return m_ui; }
    Messages &messages() { return m_ui.messages(); }
    const Clock &clock() const { return m_clock; }

    // Start-up, in the order the main window goes through it. Each step does nothing
    // after a failed start-up (start.startupFailed).
    // Creation: data folder, first-run test, "VoroZer.ini" and "NoteCom.ini", folders.
    bool create(const StartupOptions &options);
    // Showing: a first run's dialog and files, the version upgrade, "gKouza.txt".
    void show();
    // First activation of the main window.
    void firstActivation();
    // Instead of the three steps above, for a batch command that only reads books: the data
    // folder's settings as a start would hold them, with nothing created or written (no first
    // run, no start guide, no upgrade written back, no daily copy, no lock beside a book) but
    // the completion of a command a crash stopped half way, as every start does.
    // False, with the message shown, when the data folder or its settings are missing.
    bool startForReading(const StartupOptions &options);
    // The one-second timer while the window is the active one.
    void tick();

    // The open book and its state.
    BookDocument &document() { return m_book; }
    const Book &book() const { return m_book.book(); }
    const BookDocument &document() const { return m_book; }
    // The ledger's column rules (decimals follow UseDecimals).
    const ColumnRules &ledgerRules() const { return m_rules; }
    void applyLedgerRules();

    // Loads a book (開く and every other sender). The path comes from a file dialog,
    // except at start-up; a missing file gives a new book. Returns whether a book file
    // was read.
    bool loadBook(LoadSender sender, bool deposit = false, const std::string &path = {});
    // What reading a book needs besides its file: the settings, the read rules, the messages,
    // the era boundary, the picker and the clock.
    BookOpenContext openContext();
    // Reads a book file as opening it does (the era question included) without showing it or
    // taking its lock. A missing, unreadable or foreign file gives nullopt with the message
    // shown; a partly read book is returned with `partial` set for the caller to judge.
    // `bytes`, when given, receives the file's bytes exactly as they were read.
    std::optional<BookReadResult> readBookFile(const std::string &path, bool deposit,
                                               std::string *bytes = nullptr);
    // Saves the book (上書き保存, 名前を付けて保存, the save button, closing, the backup
    // timer). Returns whether the book's file (or its backup copy) was written.
    bool saveBook(SaveSender sender);
    // 新規作成 for either kind of book, after the unsaved-changes question. A new deposit
    // book is written to its account's file at once unless writeNew is false.
    void makeNewBook(bool deposit, bool writeNew = true, const NewBookStartAnswer *start = nullptr);
    // The first line a new cash book starts with unless the user changes it: the first day of
    // the fiscal year after the shown book's, labelled as the shown book closes, with its balance.
    NewBookStartRequest newBookStartProposal() const;
    // Asks "内容が変更されています。保存しますか？" when there are unsaved changes;
    // false when the command must end (the save failed).
    bool offerSave(int defaultButton);
    // Full or partial recalculation; shows its own messages unless quiet (a recalculation
    // after the column widths changed, not the book, would repeat the last one's warnings).
    bool recalculate(bool partial = false, bool grouping = false, bool quiet = false);
    // A partial recalculation from `row` (the cursor stays where it is).
    bool recalculateFrom(int row);
    // Refreshes the ".old" daily copy of the remembered book.
    void checkDailyCopy(const std::string &path);
    // The year and era boxes from the book (after a load, a style change, an undo).
    void setupYearBox();
    // The date rules' view of the settings, the two boxes, the picker and the clock.
    DateContext dateContext() const;
    // Takes the boxes back from a context the date rules changed.
    void takeBoxes(const DateContext &ctx);
    // The recalculation context of the open book (view, cursor, options).
    RecalcContext recalcContext(bool partial = false) const;
    // The window's state for saving the settings: what `com` holds, overwritten by what
    // the window shows (first visible row, the two boxes, its bounds).
    WindowSettingsState windowState();
    // The path of the open book (cash: cashBookPath, deposit: depositBookPath).
    std::string &bookPath();
    std::string bookName() const;
    // The totals strip: income, expense and balance of the total row after the last run.
    std::array<std::string, 3> totals() const { return totalsOf(m_book.book()); }
    // The account boxes, the book switches' remembered rows and the transfer modes.
    DepositState deposits;

    // Settings records of the run (global for the whole run).
    SettingsRecords &settings() { return m_startup.records; }
    ComRecord &com() { return m_startup.records.com; }
    SettingsFiles *settingsFiles() { return m_files.get(); }

    // The folders, the start-up's state, the machine's hooks and the window's (sessionstate.h).
    SessionFolders folders;
    StartupState start;
    MachineHooks machine;
    WindowHooks window;
    bool closing = false; // the window was asked to close
    // Removes the shown book's lock (at close).
    void releaseBookLock() { m_lock.release(); }
    // The subject and description lists the pickers hold.
    CodeLists codeLists;

private:
    bool fail(const std::string &message);
    // The settings read while the window is shown, and the boxes and rules made from them.
    void takeShownSettings();
    void readBankItemsOnce();
    BookReadRules bookReadRules(bool deposit, const std::string &path) const;
    bool recalculate(bool partial, bool grouping, bool quiet, int fromRow);
    // Shows a read book: applies what the file decided to the settings, recalculates.
    bool showReadBook(BookReadResult &&read, BookFileIdentity file);
    WriteResult writeBookFile(const std::string &target, SaveSender sender);
    // A save refused with message: asks whether to save under another name, and does so on Yes.
    bool offerSaveAs(const std::string &message);
    // The lock of a book about to be shown; true when another running copy holds it.
    bool holdBook(const std::string &path);

    BookDocument m_book;
    ColumnRules m_rules;
    LedgerKeys m_keys{*this};

    Platform &m_platform;
    StartupOptions m_options;
    StartupSettings m_startup;
    std::unique_ptr<SettingsFiles> m_files;
    UserInterface &m_ui;
    Clock &m_clock;
    DatePickerState m_picker;
    BookLock m_lock;
};

} // namespace vz
