#include "app/session/closing.h"

#include "io/paths.h"

#include "app/file/filetext.h"
#include "app/session/columnwidths.h"
#include "app/session/session.h"
#include "settings/savesettings.h"

namespace vz {

namespace {

// The system settings as at exit without a book save: `MonthDayOnly` goes back to its
// value at start. Written after the answer No, and otherwise whenever the last book, the
// file history or the window's bounds changed since "VoroZer.ini" was last written, so
// that the next start finds the book the user was in. A failed write shows its message
// and the program still ends.
void saveSettingsAtExit(Session &s, bool always)
{
    SettingsFiles *files = s.settingsFiles();
    if (!files)
        return;
    readBackColumnWidths(s);
    // A new book that was never saved is not remembered as the last book: the next start
    // would find no file and show an empty book instead of the user's book.
    if (s.document().file().isNew && !s.document().file().deposit && !fileExists(s.com().cashBookPath) &&
        !s.lastFiledBook.empty())
        s.com().cashBookPath = s.lastFiledBook;
    WindowSettingsState window = s.windowState();
    window.exitWithoutSavingBook = true;
    window.startMonthDayOnly = s.start.startMonthDayOnly;
    const ComRecord atExit = settingsAtSaveOrExit(s.com(), window);
    if (!always && !placesDiffer(atExit, s.start.recordedCom))
        return;
    s.com() = atExit;
    if (files->writeCom(atExit))
        s.start.recordedCom = atExit;
}

} // namespace

bool queryClose(Session &s, CloseMode mode)
{
    if (s.closing)
        return true;
    if (s.start.startupFailed) {
        s.closing = true;
        return true;
    }
    if (mode == CloseMode::Silent || mode == CloseMode::AfterRestore) {
        // Ending after システムファイルの初期化: no question and no settings, but the reminder.
        if (mode == CloseMode::Silent && !s.start.firstRun && !s.com().printerTested())
            s.messages().information(closing_text::kPrintUntested);
        s.releaseBookLock();
        s.closing = true;
        return true;
    }
    BookDocument &ob = s.document();
    bool withoutSaving = false, savedWithBook = false;
    if (mode == CloseMode::Ask) {
        // A book of the sibling edition must be saved in this program's layout once.
        if (ob.file().sibling && !ob.isModified()) {
            s.messages().warning(closing_text::kSiblingBook);
            ob.markModified(ModifiedReason::SiblingLayout);
        }
        if (ob.isModified()) {
            const int answer =
                s.messages().show(file_text::kAskSave, MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes);
            if (answer == Res::Yes) {
                readBackColumnWidths(s);
                if (!s.saveBook(SaveSender::Close))
                    return false;
                savedWithBook = true;
            } else if (answer == Res::No) {
                withoutSaving = true;
            } else {
                return false;
            }
        }
    } else {
        withoutSaving = ob.isModified();
    }
    if (!s.start.firstRun && !s.com().printerTested())
        s.messages().information(closing_text::kPrintUntested);
    // After a book save the settings were written with it.
    if (!savedWithBook)
        saveSettingsAtExit(s, withoutSaving);
    s.releaseBookLock();
    s.closing = true;
    return true;
}

bool endRun(Session &s, CloseMode mode)
{
    if (!queryClose(s, mode))
        return false;
    s.ui().closeMainWindow();
    return true;
}

} // namespace vz
