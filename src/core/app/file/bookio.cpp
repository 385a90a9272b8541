// Loading and saving the open book: the steps, questions and messages of 開く,
// 上書き保存, 名前を付けて保存, the save button, closing and the backup timer.
#include "app/file/bookopen.h"
#include "app/file/filetext.h"
#include "app/session/columnwidths.h"
#include "app/session/history.h"
#include "app/session/session.h"
#include "app/session/startup.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/booklock.h"
#include "io/encoding.h"
#include "io/filetime.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/bookfile.h"
#include "ledger/editing.h"
#include "ledger/fiscalyear.h"
#include "ledger/layout.h"
#include "settings/savesettings.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>

namespace vz {

namespace fs = std::filesystem;
using namespace file_text;

namespace {

std::string oldCopyNameOf(const std::string &path)
{
    const std::string ext = extensionOf(path);
    if (ext.empty())
        return path + ".old";
    return path.substr(0, path.size() - ext.size()) + ".old";
}

// The dialog filter of books: "<name> (*.csv *.CSV);;すべてのﾌｧｲﾙ (*)".
std::string bookFilter(const std::string &name, bool backups)
{
    if (backups)
        return name + " (*.cs~ *.old *.CS~ *.OLD)";
    return name + " (*.csv *.CSV);;すべてのﾌｧｲﾙ (*)";
}

} // namespace

std::string &Session::bookPath()
{
    return m_book.file().deposit ? com().depositBookPath : com().cashBookPath;
}

std::string Session::bookName() const
{
    return bookNameOf(m_book, m_startup.records);
}

void Session::applyLedgerRules()
{
    vz::applyLedgerRules(m_rules, com().usesDecimals());
}

bool Session::offerSave(int defaultButton)
{
    if (!m_book.isModified())
        return true;
    int answer = messages().show(kAskSave, MsgKind::Confirmation, Btn::YesNo, defaultButton);
    if (answer != Res::Yes)
        return true;
    return saveBook(SaveSender::SaveAs);
}

bool Session::offerSaveAs(const std::string &message)
{
    m_book.saveFailed = true;
    if (messages().show(message, MsgKind::Warning, Btn::YesNo, Def::Yes) != Res::Yes)
        return false;
    return saveBook(SaveSender::SaveAs);
}

bool Session::holdBook(const std::string &path)
{
    if (!machine.holdsBooks) {
        m_lock.release();
        return lockHolderOf(path) == LockHolder::Other;
    }
    return m_lock.acquire(path) == BookLock::Result::HeldElsewhere;
}

void Session::checkDailyCopy(const std::string &path)
{
    if (!machine.makesDailyCopies || !fileExists(path))
        return;
    const std::string copy = oldCopyNameOf(path);
    const long book = fileModificationDay(path);
    const long old = fileModificationDay(copy);
    if (old < 0 || book - old > 2)
        copyFileAtomic(path, copy);
}

NewBookStartRequest Session::newBookStartProposal() const
{
    const ComRecord &c = m_startup.records.com;
    const Book &shown = m_book.book();
    // The new book starts the fiscal year after the shown one, closed as the shown one is.
    const DateContext dates = dateContext();
    const NewBookStart start = newBookStart(shown, dates.today, c.fiscalStartMonth, c.closingUnit());
    NewBookStartRequest request;
    request.label = start.label;
    request.date = start.date;
    request.dateText = bookDateText(start.date, dates);
    request.balance = shown.maxl() >= 1 ? shown.at(shown.maxl(), col::Balance) : "";
    return request;
}

void Session::makeNewBook(bool deposit, bool writeNew, const NewBookStartAnswer *chosen)
{
    ComRecord &c = com();
    const std::string remembered =
        chosen ? chosen->balance
               : std::string(m_book.book().maxl() >= 1 ? m_book.book().at(m_book.book().maxl(), col::Balance)
                                                       : "");
    // The new book starts the fiscal year after the shown one, closed as the shown one is.
    const DateContext dates = dateContext();
    NewBookStart start = newBookStart(m_book.book(), dates.today, c.fiscalStartMonth, c.closingUnit());
    if (chosen)
        start.date = chosen->date;
    const int slot = m_book.slot;
    m_keys.bookReplaced();
    m_lock.release();
    m_book.reset();
    m_book.slot = slot;
    std::string path;
    if (deposit) {
        std::string dir = c.depositBookFolder;
        path = joinPath(dir, c.currentAccountName + ".csv");
        c.depositBookPath = path;
    } else {
        path = joinPath(joinPath(folders.dataFolder, kCashBoxFolder), "新規１.csv");
        c.cashBookPath = path;
    }
    BookFileIdentity file;
    file.path = path;
    file.folder = folderOf(path);
    file.fileName = fileNameOf(path);
    file.deposit = deposit;
    file.isNew = true;
    file.caption = (deposit ? std::string("預金出納帳") : bookName()) + path;
    Book b;
    b.setRowCount(15);
    b.row(0) =
        bookTitles(settings().bookSlots[static_cast<std::size_t>(slot)], settings().depositTitles, deposit);
    for (int r = 1; r < 15; ++r)
        b.set(r, col::LineNo, std::to_string(r));
    if (!deposit)
        c.descriptionListPath = settings().bookSlots[static_cast<std::size_t>(slot)].descriptionListPath;
    // Row 1 is the carry row, dated the first day of the new fiscal year in the book's form. A
    // deposit book is made here only for a missing file: it stays empty, with no carry row,
    // and never takes the balance of the book shown before it (another book's).
    if (!deposit) {
        b.set(1, col::Date, bookDateText(start.date, dates));
        b.set(1, col::Description, start.label);
        b.set(1, col::Mark, start.mark);
        b.set(1, col::Balance, remembered);
        b.set(1, col::WesternDate, std::to_string(ymdCode(start.date)));
    }
    m_book.yearBox.clear();
    setCarryAmountsRule();
    m_book.replace(std::move(b), file, BookView::None, 1, col::Income, [this] {
        recalculate();
        setupYearBox();
    });
    if (deposit && writeNew && !fileExists(path)) {
        // A new deposit book is written to its account's file at once (never over a file).
        if (writeBookFile(path, SaveSender::SaveAs).ok) {
            BookFileIdentity written = m_book.file();
            written.isNew = false;
            m_book.setFile(written);
            m_book.markSaved();
            holdBook(path);
            // The empty book holds no balance: the account keeps its stored one.
        }
    } else if (deposit && writeNew && fileExists(path)) {
        loadBook(LoadSender::Switch, true);
    }
    m_keys.noteEnteredCell();
}

bool Session::loadBook(LoadSender sender, bool deposit, const std::string &givenPath)
{
    ComRecord &c = com();
    // Nothing of the open book changes until a book file has been read: a cancelled
    // dialog, a refused name or an unreadable file leave the book, its paths and its view
    // as they were.
    std::string &path = deposit ? c.depositBookPath : c.cashBookPath;
    std::string &dir = deposit ? c.depositBookFolder : c.cashBookFolder;
    const std::string name0 = deposit ? std::string("預金出納帳") : bookName();
    auto failedAtStartup = [&] {
        // A start-up that cannot open the last book shows a new one.
        if (sender == LoadSender::Startup)
            makeNewBook(deposit);
        return false;
    };

    // 2. The folder to read from.
    if (!folderExists(c.cashBookFolder))
        c.cashBookFolder = joinPath(folders.dataFolder, kCashBoxFolder);
    std::string folder = !path.empty() ? folderOf(path) : dir;
    if (!folderExists(folder)) {
        if (!(sender != LoadSender::Startup && !folder.empty() && folderExists(dir))) {
            messages().warning(kFolderMissingBefore + folder + kFolderMissingAfter);
            makeNewBook(deposit);
            return false;
        }
        folder = dir;
    }

    // 3. The file, from a dialog except at start-up and for the history and switches.
    std::string chosen = givenPath.empty() ? path : givenPath;
    if (sender == LoadSender::Open || sender == LoadSender::LoadBackup) {
        FileDialogRequest request;
        request.title = sender == LoadSender::LoadBackup ? "バックアップの読込" : "開く";
        request.folder = folder;
        request.filter = bookFilter(name0, sender == LoadSender::LoadBackup);
        request.defaultSuffix = "csv";
        std::optional<std::string> answer = m_ui.chooseFile(request);
        if (!answer)
            return false;
        chosen = *answer;
        if (!isStorablePath(chosen)) {
            messages().warning(kBadPath);
            return false;
        }
        if (m_book.isModified()) {
            int a = messages().show(kAskSave, MsgKind::Confirmation, Btn::YesNo, Def::No);
            if (a == Res::Yes && !saveBook(SaveSender::SaveAs))
                return false;
        }
    }
    // 4. Only books.
    const std::string name = fileNameOf(chosen);
    if (!chosen.empty() && !name.empty() && !hasBookExtension(name)) {
        messages().warning(name0 + kNotABook);
        return failedAtStartup();
    }
    if (deposit && !name.empty()) {
        bool known = false;
        for (const BankAccount &a : settings().accounts)
            if (!a.accountName.empty() && name.find(a.accountName) != std::string::npos)
                known = true;
        if (!known) {
            messages().warning(name + kNotADepositBook);
            return failedAtStartup();
        }
    }
    // 5. The remembered book: never a file on removable media or an automatic backup.
    const bool remember =
        !chosen.empty() && chosen.find("AutoBak") == std::string::npos && !m_platform.isRemovable(chosen);
    // 6. Missing names and files make a new book.
    if (name.empty()) {
        messages().information(kCreateNew);
        makeNewBook(deposit);
        return false;
    }
    if (!fileExists(chosen)) {
        messages().warning(kFileMissingBefore + name + kFileMissingAfter);
        if (remember) {
            path = chosen;
            dir = folderOf(chosen);
        }
        makeNewBook(deposit);
        return false;
    }
    // 7. Backups announce themselves.
    announceBackup(chosen, messages());
    std::optional<BookReadResult> readFile = readBookAt(chosen, bookReadRules(deposit, chosen), messages());
    if (!readFile)
        return failedAtStartup();
    BookReadResult read = std::move(*readFile);
    // The lock beside the book: a book another running copy holds is shown for viewing.
    const bool heldElsewhere = holdBook(chosen);
    const bool writable = mayWriteFile(chosen);
    // 1. The book's own data from now on.
    if (!deposit)
        m_book.eraBox.clear();
    if (remember) {
        path = chosen;
        dir = folderOf(chosen);
        checkDailyCopy(chosen);
    }
    BookFileIdentity file = readBookIdentity(read, chosen, deposit);
    file.heldElsewhere = heldElsewhere;
    file.notWritable = !writable;
    file.remembered = remember;
    const bool ok = showReadBook(std::move(read), file);
    tellViewOnly(file, sender == LoadSender::Startup && folders.dataFolderReadOnly, messages());
    if (ok && !deposit && remember) {
        noteBookInHistory(*this, chosen);
        lastFiledBook = chosen;
    }
    // The first drawing after a load fits the columns to their contents (in the window,
    // whose font measures them).
    if (ok && window.ledgerGrid.font)
        fitAllColumns(*this);
    m_keys.noteEnteredCell();
    return ok;
}

BookReadRules Session::bookReadRules(bool deposit, const std::string &path) const
{
    return bookReadRulesOf(m_startup.records.com, m_rules, start.newEraBaseYear, deposit, path);
}

std::optional<BookReadResult> Session::readBookFile(const std::string &path, bool deposit,
                                                    std::string *bytesOut)
{
    return readBookAt(path, bookReadRules(deposit, path), messages(), bytesOut);
}

BookOpenContext Session::openContext()
{
    return BookOpenContext{settings(), m_rules, messages(), start.newEraBaseYear, m_picker, m_clock};
}

bool Session::showReadBook(BookReadResult &&read, BookFileIdentity file)
{
    m_keys.bookReplaced();
    BookOpenContext context = openContext();
    return installReadBook(m_book, std::move(read), std::move(file), context);
}

bool Session::saveBook(SaveSender sender)
{
    ComRecord &c = com();
    BookDocument &ob = m_book;
    const bool timer = sender == SaveSender::Timer;
    if (timer && ob.file().isNew)
        return false;
    auto refuse = [&](const std::string &message) {
        if (!message.empty())
            messages().warning(message);
        ob.saveFailed = true;
        return false;
    };
    // A book opened from removable media or an automatic backup is not the remembered
    // book: overwriting asks for a name rather than writing over the remembered file.
    const bool otherFile = !ob.file().isNew && !ob.file().path.empty() && ob.file().path != bookPath();
    if (timer && (otherFile || ob.file().heldElsewhere || ob.file().notWritable))
        return false;
    // 1. A book that does not recalculate is not written.
    if (!recalculate())
        return refuse(kCalcFailed);
    // 2. Overwriting.
    const bool overwrite = sender == SaveSender::Overwrite || sender == SaveSender::ToolButton ||
                           sender == SaveSender::Close || sender == SaveSender::Posting;
    if (overwrite) {
        if (ob.view() == BookView::SubjectSort || ob.view() == BookView::DateSort)
            return refuse(kSortedOverwrite);
        if (isSummaryView(ob.view()))
            return refuse(kSummaryOverwrite);
        if (ob.file().partial && !ob.file().isNew)
            return refuse(kPartialOverwrite);
        // A book shown for viewing is refused before the overwrite question.
        if (!ob.file().isNew && !otherFile &&
            (ob.file().heldElsewhere || lockHolderOf(bookPath()) == LockHolder::Other))
            return offerSaveAs(kHeldOverwriteBefore + fileNameOf(bookPath()) + kHeldOverwriteAfter);
        if (!ob.file().isNew && !otherFile && !bookPath().empty() && !mayWriteFile(bookPath()))
            return offerSaveAs(kNotWritableBefore + bookPath() + kNotWritableAfter);
        const bool asks = sender != SaveSender::Close && sender != SaveSender::Posting;
        if (!ob.file().isNew && asks && !otherFile) {
            if (messages().show(kConfirmOverwrite, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
                return false; // cancelled: no error
        }
        if (!ob.file().isNew && !otherFile && !bookPath().empty() && !fileExists(bookPath()))
            return refuse(kOverwriteMissingBefore + bookPath() + kOverwriteMissingAfter);
    }
    // 3. The target, from a dialog for new books and 名前を付けて保存.
    std::string target = bookPath();
    if (!timer && (ob.file().isNew || sender == SaveSender::SaveAs || target.empty() || otherFile)) {
        FileDialogRequest request;
        request.save = true;
        request.title = "名前を付けて保存";
        std::string dir = ob.file().deposit ? c.depositBookFolder : c.cashBookFolder;
        if (!folderExists(dir))
            dir = joinPath(folders.dataFolder, ob.file().deposit ? kBankBoxFolder : kCashBoxFolder);
        request.folder = dir;
        request.fileName = fileNameOf(target);
        request.filter = bookFilter(bookName(), false);
        request.defaultSuffix = "csv";
        std::optional<std::string> answer = m_ui.chooseFile(request);
        if (!answer)
            return refuse("");
        if (!isStorablePath(*answer))
            return refuse(kBadPath);
        const bool sameName = equalsIgnoreCase(*answer, ob.file().path);
        if (sameName && (ob.view() == BookView::SubjectSort || ob.view() == BookView::DateSort))
            return refuse(kSortedSameName);
        if (sameName && isSummaryView(ob.view()))
            return refuse(kSummarySameName);
        if (sameName && ob.file().partial)
            return refuse(kPartialOverwrite);
        target = *answer;
        // Another running copy's book is never written over.
        if (lockHolderOf(target) == LockHolder::Other)
            return offerSaveAs(kHeldOverwriteBefore + fileNameOf(target) + kHeldOverwriteAfter);
    }
    // 5. The backup timer writes a copy under "AutoBak".
    if (timer) {
        if (!c.autoBackupOn())
            return false;
        const std::string folder = joinPath(folderOf(target), "AutoBak");
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::string name = fileNameOf(target);
        const std::string backup = bookBackupNameOf(name);
        target = joinPath(folder, backup.empty() ? name : backup);
    }
    const WriteResult written = writeBookFile(target, sender);
    if (!written.ok) {
        if (written.notWritable && !timer)
            return offerSaveAs(kNotWritableBefore + target + kNotWritableAfter);
        return false;
    }
    if (timer)
        return true;
    // The remembered book (never one on removable media), and the lock of the file shown now.
    if (!m_platform.isRemovable(target)) {
        bookPath() = target;
        (ob.file().deposit ? c.depositBookFolder : c.cashBookFolder) = folderOf(target);
    }
    if (m_lock.book() != target)
        holdBook(target);

    // 7. Accounts and settings, caption and history.
    if (!ob.file().deposit && !m_platform.isRemovable(target)) {
        noteBookInHistory(*this, target);
        lastFiledBook = target;
    }
    // A deposit book saved to its own file: its account's balance follows it.
    if (ob.file().deposit && target == ob.file().path)
        takeDepositBalance(*this);
    if (m_files) {
        m_files->writeAccounts(settings().accounts);
        WindowSettingsState window = windowState();
        if (saveSettingsAtSaveOrExit(*m_files, c, window))
            start.recordedCom = c;
    }
    BookFileIdentity file = ob.file();
    file.path = target;
    file.folder = folderOf(target);
    file.fileName = fileNameOf(target);
    file.caption = bookName() + "（" + target + "）";
    file.heldElsewhere = file.notWritable = file.partial = file.isNew = false;
    // A book of the sibling edition is now in this program's layout.
    file.sibling = false;
    file.remembered = !m_platform.isRemovable(target);
    ob.setFile(file);
    // 8. Warnings about lines without dates or codes.
    int noDate = 0, noCode = 0;
    const Book &b = ob.book();
    for (int r = 1; r < b.maxl(); ++r) {
        const bool amounts = !b.at(r, col::Income).empty() || !b.at(r, col::Expense).empty();
        if (amounts && b.at(r, col::Date).empty() && !isCarryMarker(b.at(r, col::Mark)) &&
            trimmedMarker(b.at(r, col::Mark)).empty())
            noDate = r;
        if (!b.at(r, col::Date).empty() && b.at(r, col::WesternDate).empty())
            noCode = r;
    }
    if (noDate)
        messages().warning(std::to_string(noDate) + kNoDateWarning);
    if (noCode)
        messages().warning(std::to_string(noCode) + kNoCodeWarning);
    // 9. Saved.
    ob.markSaved();
    ob.saveFailed = false;
    return true;
}

WriteResult Session::writeBookFile(const std::string &target, SaveSender sender)
{
    const ComRecord &c = com();
    BookDocument &ob = m_book;
    ob.derive([](Book &rows) { dropCodesOfUndatedRows(rows); });
    BookSaveContext context;
    context.dateStyle = c.dateStyle();
    context.pixelsPerInch = start.pixelsPerInch;
    context.bookName = ob.file().deposit ? "" : bookName();
    // The previous version becomes ".cs~" just before the new file takes its place.
    context.rotatesBackup =
        c.backsUpOnSave() && (sender == SaveSender::Overwrite || sender == SaveSender::Close ||
                              sender == SaveSender::ToolButton || sender == SaveSender::Posting);
    const WriteResult written = writeBookDocument(ob, target, context, messages());
    if (!written.ok)
        ob.saveFailed = true;
    return written;
}

} // namespace vz
