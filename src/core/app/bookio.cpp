// Loading and saving the open book: the steps, questions and messages of 開く,
// 上書き保存, 名前を付けて保存, the save button, closing and the backup timer.
#include "app/filetext.h"
#include "app/columnwidths.h"
#include "app/history.h"
#include "app/startup.h"
#include "app/session.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/bookfile.h"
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

// Matches the extension anywhere in the name, lower-cased first, so "A.CSV", "a.cs~" and
// "a.old.txt" all pass; loadBook uses it to refuse files that are not books.
bool hasBookExtension(const std::string &name)
{
    const std::string lower = asciiLower(name);
    return lower.find(".csv") != std::string::npos || lower.find(".cs~") != std::string::npos ||
           lower.find(".old") != std::string::npos;
}


// "x.csv" -> "x.cs~" in the letter case of the extension; other names stay (empty result).
std::string backupNameOf(const std::string &path)
{
    // For "book.CSV" the extension compares equal ignoring case, and replacing the last character
    // gives "book.CS~"; "book.txt" gives an empty string, which saveBook and writeBookFile read as
    // "no backup name".
    const std::string ext = extensionOf(path);
    if (!equalsIgnoreCase(ext, ".csv"))
        return {};
    std::string out = path;
    out.back() = '~';
    return out;
}

// Names the daily copy that checkDailyCopy keeps: "dir/book.csv" becomes "dir/book.old", and a
// name with no extension gets ".old" appended.
std::string oldCopyNameOf(const std::string &path)
{
    const std::string ext = extensionOf(path);
    if (ext.empty())
        return path + ".old";
    return path.substr(0, path.size() - ext.size()) + ".old";
}

// Days since the epoch of a file's modification date (local time); -1 when missing.
long fileDay(const std::string &path)
{
    // Only the difference of two results matters to checkDailyCopy, so whole local days are
    // enough; -1 is never a real day count, so it can mark a missing file.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    const std::chrono::year_month_day ymd{std::chrono::year{local.tm_year + 1900},
                                          std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                          std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

// Gives the modification year (0 for a missing file), which codeForLoadedDate puts in front of
// month-day dates that have no year.
int fileYear(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    return local.tm_year + 1900;
}

// Keeps only ASCII digits, so separators of any kind drop out; a 10-character date with 8 digits
// is then taken as year, month and day in codeForLoadedDate.
std::string digitsOnly(const std::string &s)
{
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// The dialog filter of books: "<name> (*.csv *.CSV);;すべてのﾌｧｲﾙ (*)".
std::string bookFilter(const std::string &name, bool backups)
{
    // The backup filter lists only backup extensions and has no "all files" entry, so 読込 of
    // backups shows nothing else by default.
    if (backups)
        return name + " (*.cs~ *.old *.CS~ *.OLD)";
    return name + " (*.csv *.CSV);;すべてのﾌｧｲﾙ (*)";
}

} // namespace

// Returns a reference into the settings, so saveBook's assignment through it changes which file is
// remembered for the deposit or the cash book.
std::string &Session::bookPath()
{
    return m_book.deposit ? com().BankPathName : com().PathName;
}

// For a cash book the slot must be a valid index into BookSettings; readBookFile sets it through
// findBookSlot.
std::string Session::bookName() const
{
    if (m_book.deposit)
        return "預金出納帳";
    return m_startup.records.BookSettings[static_cast<std::size_t>(m_book.slot)].TitleName;
}

void Session::applyLedgerRules()
{
    vz::applyLedgerRules(m_rules, com().useDecimals() == '1');
}

// Returns true when nothing changed or the user answers No; false only when the save it starts
// fails or is cancelled, so callers stop their own step on false.
bool Session::offerSave(int defaultButton)
{
    if (!m_book.changed)
        return true;
    int answer = messages().show(kAskSave, MsgKind::Confirmation, Btn::YesNo, defaultButton);
    if (answer != Res::Yes)
        return true;
    return saveBook(SaveSender::SaveAs);
}

// Keeps a dated ".old" copy next to the book: with the book on day 100, a copy from day 97 is
// replaced (100-97 > 2), one from day 98 is kept, and a missing copy (-1) is always made.
void Session::checkDailyCopy(const std::string &path)
{
    if (!fileExists(path))
        return;
    const std::string copy = oldCopyNameOf(path);
    const long book = fileDay(path);
    const long old = fileDay(copy);
    if (old < 0 || book - old > 2)
        copyFileAtomic(path, copy);
}

// Builds an empty 15-row book in place of the open one, keeping the slot and carrying over the
// balance of the old book's last row into the new carry row.
void Session::makeNewBook(bool deposit)
{
    ComRecord &c = com();
    // Read before m_book is reset below; afterwards the old book's rows are gone.
    const std::string remembered = m_book.book.maxl() >= 1 ? m_book.book.at(m_book.book.maxl(), col::Balance) : "";
    const int slot = m_book.slot;
    m_amounts.reset();
    m_book = BookDocument{};
    m_book.deposit = deposit;
    m_book.slot = slot;
    std::string path;
    if (deposit) {
        std::string dir = c.BankDir;
        path = joinPath(dir, c.useKouzaName + ".csv");
        c.BankPathName = path;
    } else {
        path = joinPath(joinPath(dataFolder, kCashBoxFolder), "新規１.csv");
        c.PathName = path;
    }
    m_book.path = path;
    m_book.folder = folderOf(path);
    m_book.fileName = fileNameOf(path);
    m_book.caption = (deposit ? std::string("預金出納帳") : bookName()) + path;
    Book &b = m_book.book;
    // Row 0 is the title row and rows 1 to 14 are numbered lines; row 1 is filled as the carry row
    // further down.
    b.setRowCount(15);
    b.row(0) = bookTitles(settings().BookSettings[static_cast<std::size_t>(slot)], settings().brec, deposit);
    for (int r = 1; r < 15; ++r)
        b.at(r, col::LineNo) = std::to_string(r);
    m_book.isNew = true;
    if (!deposit)
        c.TekiyouName = settings().BookSettings[static_cast<std::size_t>(slot)].useTekiyou;
    // Row 1 is the carry row, dated today in the book's form.
    const DateContext dates = dateContext();
    b.at(1, col::Date) = bookDateText(dates.today, dates);
    const std::string code = std::to_string(ymdCode(dates.today));
    // Closing unit '1' is monthly, '2' daily and anything else yearly; the description and the
    // carry mark are chosen together so they always agree.
    const char unit = c.closingUnit();
    b.at(1, col::Description) = unit == '1' ? label::CarryMonth : unit == '2' ? label::CarryDay : label::CarryYear;
    b.at(1, col::Mark) = unit == '1' ? mark::TKR : unit == '2' ? mark::HKR : mark::NKR;
    b.at(1, col::Balance) = remembered;
    b.at(1, col::WesternDate) = code;
    m_book.currentRow = 1;
    m_book.currentColumn = col::Income;
    m_book.yearBox.clear();
    // Recalculation runs before the year box is set up so that the balances and totals exist for
    // it.
    recalculate();
    setupYearBox();
    if (deposit && !fileExists(path)) {
        // A new deposit book is written to its account's file at once (never over a file).
        if (writeBookFile(path, SaveSender::SaveAs)) {
            m_book.isNew = false;
            m_book.changed = false;
        }
    } else if (deposit && fileExists(path)) {
        // An existing account file is loaded instead; with no given path, loadBook reads the
        // BankPathName set above.
        loadBook(LoadSender::Switch, true);
    }
    if (onBookReplaced)
        onBookReplaced();
}

// Reads a book into the session: it picks a folder and file (from a dialog for 開く and バックアップの読込),
// checks that the file is a book, reads its bytes, and hands them to readBookFile. Returns true
// only when the whole book was read.
bool Session::loadBook(LoadSender sender, bool deposit, const std::string &givenPath)
{
    ComRecord &c = com();
    // Nothing of the open book changes until a book file has been read: a cancelled
    // dialog, a refused name or an unreadable file leave the book, its paths and its view
    // as they were.
    std::string &path = deposit ? c.BankPathName : c.PathName;
    // path and dir are references into the settings, so the assignments below change what is
    // remembered for the next start.
    std::string &dir = deposit ? c.BankDir : c.DataDir;
    const std::string name0 = deposit ? std::string("預金出納帳") : bookName();
    // Only a start-up replaces the book on these failures; any other sender keeps the open book
    // and just returns false.
    auto failedAtStartup = [&] {
        // A start-up that cannot open the last book shows a new one.
        if (sender == LoadSender::Startup)
            makeNewBook(deposit);
        return false;
    };

    // 2. The folder to read from.
    if (!folderExists(c.DataDir))
        c.DataDir = joinPath(dataFolder, kCashBoxFolder);
    // A remembered path's own folder is preferred; with no path the remembered folder is used.
    std::string folder = !path.empty() ? folderOf(path) : dir;
    if (!folderExists(folder)) {
        // A missing folder falls back to the remembered folder only outside start-up, when the
        // folder name is not empty and that folder exists; every other case warns and makes a new
        // book.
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
        // The save question comes after the dialog so that cancelling the dialog asks nothing; a
        // failed or cancelled save stops the load, keeping the unsaved book.
        if (m_book.changed) {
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
    // A deposit book must have some account's name inside its file name; with "普通" as an account,
    // "普通.csv" and "普通.cs~" both pass.
    if (deposit && !name.empty()) {
        bool known = false;
        for (const BankAccount &a : settings().AccountRecord)
            if (!a.yKouzaName.empty() && name.find(a.yKouzaName) != std::string::npos)
                known = true;
        if (!known) {
            messages().warning(name + kNotADepositBook);
            return failedAtStartup();
        }
    }
    // 5. The remembered book: never a file on removable media or an automatic backup.
    const bool remember = !chosen.empty() && chosen.find("AutoBak") == std::string::npos &&
                          !m_platform.isRemovable(chosen);
    // 6. Missing names and files make a new book.
    if (name.empty()) {
        messages().information(kCreateNew);
        makeNewBook(deposit);
        return false;
    }
    // The missing file is still remembered, so the new book made here is later saved under that
    // name.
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
    if (name.find("cs~") != std::string::npos)
        messages().information(chosen.find("AutoBak") != std::string::npos ? kAutoBackupAnnounce : kBackupAnnounce);
    // The whole file is read before any book state changes, so an unreadable file leaves the open
    // book in place outside start-up.
    std::string bytes;
    if (readFileBytes(chosen, bytes) != ReadStatus::Ok) {
        messages().error(kOpenErrorBefore + name + kOpenErrorAfter);
        return failedAtStartup();
    }
    // 1. The book's own data from now on.
    m_book.view = BookView::None;
    m_book.deposit = deposit;
    m_book.lastFieldCount = 15;
    if (!deposit)
        m_book.eraBox.clear();
    if (remember) {
        path = chosen;
        dir = folderOf(chosen);
        // The daily copy is taken from the file on disk before it is read, so it holds the state
        // before this session's edits.
        checkDailyCopy(chosen);
    }
    const bool ok = readBookFile(chosen, bytes);
    if (ok && !deposit && remember) {
        noteBookInHistory(*this, chosen);
        lastFiledBook = chosen;
    }
    // The first drawing after a load fits the columns to their contents (in the window,
    // whose font measures them).
    if (ok && ledgerGrid.font)
        fitAllColumns(*this, false);
    if (onBookReplaced)
        onBookReplaced();
    return ok;
}

// Makes the 8-digit western code for a date read without one, or an empty string when the date has
// none of the three shapes handled here.
std::string Session::codeForLoadedDate(int r, int modificationYear, bool &askedEra, bool &eraHeisei,
                                       const std::string &fileName)
{
    const std::string date = m_book.book.at(r, col::Date);
    const std::string digits = digitsOnly(date);
    if (date.size() == 10 && digits.size() == 8)
        return digits;
    // A 5-character month-day date with 4 digits gets the file's modification year in front: year
    // 2000 and digits "0102" give "20000102".
    if (date.size() == 5 && digits.size() == 4) {
        char code[16];
        std::snprintf(code, sizeof code, "%04d%s", modificationYear, digits.c_str());
        return code;
    }
    // An 8-character era date with 6 digits: the first two are the era year. With Heisei chosen,
    // era year 05 becomes 5+1988=1993, followed by the remaining four digits.
    if (date.size() == 8 && digits.size() == 6) {
        // askedEra is shared by reference across the rows of one load, so the question is asked at
        // most once per file.
        if (!askedEra) {
            // The era of an era book whose first line has no code yet.
            int answer = messages().show(kAskHeisei + fileName + kAskHeiseiAfter, MsgKind::Confirmation, Btn::YesNo,
                                         Def::Yes);
            eraHeisei = answer == Res::Yes;
            askedEra = true;
        }
        const int eraYear = std::stoi(digits.substr(0, 2));
        const int year = eraYear + (eraHeisei ? 1988 : NewEraBaseYear);
        return std::to_string(year) + digits.substr(2);
    }
    return {};
}

// Replaces the open book with the rows decoded from bytes, normalizes dates, codes and amounts,
// reads the settings stored in the last row, and recalculates. Returns false when the book was
// read only in part.
bool Session::readBookFile(const std::string &path, const std::string &bytes)
{
    ComRecord &c = com();
    const bool deposit = m_book.deposit;
    BookFileRead read = readBookBytes(bytes);
    // A book ends at the row limit (the total row may stand one beyond it).
    if (read.rows.size() > static_cast<std::size_t>(kMaxBookRow) + 2) {
        read.rows.resize(static_cast<std::size_t>(kMaxBookRow) + 2);
        read.failed = true;
    }
    // A file that is not empty but gives no book rows was not read as a book.
    if (!bytes.empty() && read.rows.size() < 2)
        read.failed = true;
    m_amounts.reset();
    // A fresh document clears every flag and position of the old book; only the slot, page length
    // and the year and era boxes carry over.
    BookDocument fresh;
    fresh.deposit = deposit;
    fresh.slot = m_book.slot;
    fresh.linesPerPage = m_book.linesPerPage;
    fresh.yearBox = m_book.yearBox;
    fresh.eraBox = m_book.eraBox;
    m_book = std::move(fresh);
    BookDocument &ob = m_book;
    Book &b = ob.book;
    b.rows() = std::move(read.rows);
    // An empty file still gets a title row, so row 0 can be written below.
    if (b.rows().empty())
        b.rows().resize(1);
    ob.lastFieldCount = read.lastFieldCount;
    ob.sibling = read.sibling;
    ob.partial = read.failed;
    ob.path = path;
    ob.folder = folderOf(path);
    ob.fileName = fileNameOf(path);

    // 9. The first line tells the date style of a cash book.
    if (!deposit && b.maxl() >= 0) {
        // Row 0's line-number cell stores the date style, as writeBookFile writes it: "1" means
        // era dates, anything else western.
        c.setDateStyle(b.at(0, col::LineNo) == "1" ? '1' : '0');
    }
    const bool isSample = ob.fileName == kAnnualSample || ob.fileName == kMonthlySample;
    const int modificationYear = fileYear(path);
    bool askedEra = false, eraHeisei = false;
    // The era of lines without a code follows row 1's code when it has one.
    if (b.maxl() >= 1 && b.at(1, col::WesternDate).size() == 8) {
        askedEra = true;
        eraHeisei = std::atoi(b.at(1, col::WesternDate).c_str()) < c.jpToday;
    }
    bool codesMade = false, fiveCharCodes = false, formatFailed = false;
    for (int r = 1; r <= b.maxl() && !formatFailed; ++r) {
        BookRow &row = b.row(r);
        row[col::LineNo] = std::to_string(r);
        std::string &date = row[col::Date];
        // Sample books store two-digit years as "yy.mm.dd"; in western style jpSeireki is added to
        // those two digits, so the rest of the text stays as it was.
        if (c.dateStyle() == '0' && isSample && date.size() == 8 && date[2] == '.') {
            const int yy = std::atoi(date.substr(0, 2).c_str());
            date = std::to_string(yy + c.jpSeireki) + date.substr(2);
        }
        // Each dated row updates the style: 5 characters means month and day only, 8 means era
        // style and 10 means western; the last dated row decides.
        if (codePointCount(date) > 4) {
            if (!deposit) {
                c.setMonthDayOnly(date.size() == 5 ? '1' : '0');
                if (date.size() == 8)
                    c.setDateStyle('1');
                else if (date.size() == 10)
                    c.setDateStyle('0');
            }
        }
        if (r == 1) {
            const std::string_view m = row[col::Mark];
            if (m.find("NKR") != std::string_view::npos)
                c.setClosingUnit('0');
            else if (m.find("TKR") != std::string_view::npos)
                c.setClosingUnit('1');
            else if (m.find("HKR") != std::string_view::npos)
                c.setClosingUnit('2');
            // A trailing 'X' on row 1's mark flags a book saved from a sorted view.
            ob.showsSortedData = !m.empty() && m.back() == 'X';
        }
        for (int k : {col::Income, col::Expense, col::Balance}) {
            std::string &cell = row[static_cast<std::size_t>(k)];
            if (cell.empty())
                continue;
            // Whole yen without separators, as books are written: group the digits directly.
            if (m_rules.decimals(k) == 0 && cell.size() <= 13 && cell.front() != '0' &&
                cell.find_first_not_of("0123456789") == std::string::npos) {
                cell = InsertCommas(cell);
                continue;
            }
            bool err = parseMoney(cell).status == MoneyRead::OutOfRange;
            std::string shown = err ? std::string() : ShowNumGrid(m_rules, k, cell, true, err);
            if (err) {
                formatFailed = true;
                // Rows 0 to r-1 are kept and the rest dropped; the book is then marked partial.
                b.setRowCount(r); // rows read so far stay
                break;
            }
            row[static_cast<std::size_t>(k)] = shown;
        }
        if (formatFailed)
            break;
        if (row[col::WesternDate].empty() && codePointCount(date) > 4) {
            row[col::WesternDate] = codeForLoadedDate(r, modificationYear, askedEra, eraHeisei, ob.fileName);
            if (!row[col::WesternDate].empty()) {
                codesMade = true;
                fiveCharCodes = fiveCharCodes || date.size() == 5;
            }
        }
        if (row[col::Mark] == mark::TGK)
            ob.hasPeriodTotals = true;
    }
    if (formatFailed)
        ob.partial = true;
    // Codes made here are not in the file yet, so the book counts as changed; month-day dates get
    // a message because their year came from the file's date.
    if (codesMade) {
        ob.changed = true;
        if (fiveCharCodes)
            messages().information(kCheckCodes);
    }

    // 11. The last line carries the program version, pixels per inch and book name.
    std::string storedName;
    // The NGK last row holds the stored pixels per inch and book name in cells that are cleared
    // after reading; zero, negative or empty values fall back to 96.
    if (b.maxl() >= 1 && b.at(b.maxl(), col::Mark) == mark::NGK) {
        BookRow &last = b.row(b.maxl());
        const std::string ppi = last[col::SubjectCode];
        ob.storedPixelsPerInch = ppi.empty() ? 96 : std::atoi(ppi.c_str());
        if (ob.storedPixelsPerInch <= 0)
            ob.storedPixelsPerInch = 96;
        storedName = last[col::Subject];
        last[col::SubjectCode].clear();
        last[col::Subject].clear();
        last[col::LineNo].clear();
    }
    // A cash book's slot comes from the name stored in its last row, so the titles and captions
    // below follow the layout it was saved with.
    if (!deposit)
        ob.slot = findBookSlot(settings().BookSettings, storedName);
    // Columns 13 and 14 are always titled the same, also for layouts without them.
    b.at(0, col::Mark) = "ﾏｰｸ";
    b.at(0, col::WesternDate) = "西暦符号";
    if (b.maxl() >= 1)
        b.at(0, col::LineNo) = deposit ? settings().brec.bNoTxt
                                       : settings().BookSettings[static_cast<std::size_t>(ob.slot)].NoTxt;
    if (!deposit) {
        c.KamokuName = settings().BookSettings[static_cast<std::size_t>(ob.slot)].useKamoku;
        c.TekiyouName = settings().BookSettings[static_cast<std::size_t>(ob.slot)].useTekiyou;
    }
    ob.caption = bookCaption(settings().BookSettings[static_cast<std::size_t>(ob.slot)], path, deposit);
    ob.linesPerPage = pageLines(c.PaperName, c.FoSize, ob.linesPerPage);
    upkeepCarryMarker(b, c.closingUnit(), ob.showsSortedData);
    recalculate();
    // The rows after recalculation are kept as the book's start state.
    ob.startRows = b.rows();
    ob.hasStartState = true;
    setupYearBox();

    if (read.failed || formatFailed) {
        messages().error(kReadError);
    } else if (!deposit && c.monthDayOnly() == '0' && b.maxl() >= 1 && !b.at(1, col::Date).empty()) {
        // 12. The first date decides the style of a cash book.
        const std::string first = b.at(1, col::Date);
        // Only when the book is not month-day-only: a first date whose first four characters are
        // digits above 1900 is western; e.g. a date starting "R06." is taken as era style.
        const bool western = first.size() >= 4 && std::atoi(first.substr(0, 4).c_str()) > 1900 &&
                             digitsOnly(first.substr(0, 4)).size() == 4;
        const char style = western ? '0' : '1';
        if (style != c.dateStyle()) {
            c.setDateStyle(style);
            if (style == '1')
                messages().information(kEraBook);
        }
    }
    if (b.maxl() >= 1 && b.at(1, col::Date).empty())
        messages().warning(kRow1NoDate);
    // Reports the partial flag, which also covers truncated rows and amounts out of range.
    return !ob.partial;
}

// Writes the open book. The timer only copies it to "AutoBak" and changes nothing else; other
// senders may ask for a name, then update the history, settings, paths and warnings, and clear the
// changed flag. Returns false on refusal, cancellation or a failed write.
bool Session::saveBook(SaveSender sender)
{
    ComRecord &c = com();
    BookDocument &ob = m_book;
    const bool timer = sender == SaveSender::Timer;
    if (timer && ob.isNew)
        return false;
    // Every refusal marks saveFailed; an empty message refuses without a warning, as for a
    // cancelled dialog.
    auto refuse = [&](const std::string &message) {
        if (!message.empty())
            messages().warning(message);
        ob.saveFailed = true;
        return false;
    };
    // A book opened from removable media or an automatic backup is not the remembered
    // book: overwriting asks for a name rather than writing over the remembered file.
    const bool otherFile = !ob.isNew && !ob.path.empty() && ob.path != bookPath();
    if (timer && otherFile)
        return false;
    // 1. A book that does not recalculate is not written.
    if (!recalculate())
        return refuse(kCalcFailed);
    // 2. Overwriting.
    const bool overwrite =
        sender == SaveSender::Overwrite || sender == SaveSender::ToolButton || sender == SaveSender::Close;
    if (overwrite) {
        if (ob.view == BookView::SubjectSort || ob.view == BookView::DateSort)
            return refuse(kSortedOverwrite);
        if (isSummaryView(ob.view))
            return refuse(kSummaryOverwrite);
        if (ob.partial && !ob.isNew)
            return refuse(kPartialOverwrite);
        // Closing saves without asking, and for new books and other files the save dialog asks
        // instead.
        if (!ob.isNew && sender != SaveSender::Close && !otherFile) {
            if (messages().show(kConfirmOverwrite, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
                return false; // cancelled: no error
        }
        // Overwriting a remembered file that has since disappeared is refused rather than silently
        // creating it.
        if (!ob.isNew && !otherFile && !bookPath().empty() && !fileExists(bookPath()))
            return refuse(kOverwriteMissingBefore + bookPath() + kOverwriteMissingAfter);
    }
    // 3. The target, from a dialog for new books and 名前を付けて保存.
    std::string target = bookPath();
    // A timer save never opens a dialog, so it always writes next to the remembered path.
    if (!timer && (ob.isNew || sender == SaveSender::SaveAs || target.empty() || otherFile)) {
        FileDialogRequest request;
        request.save = true;
        request.title = "名前を付けて保存";
        std::string dir = ob.deposit ? c.BankDir : c.DataDir;
        if (!folderExists(dir))
            dir = joinPath(dataFolder, ob.deposit ? kBankBoxFolder : kCashBoxFolder);
        request.folder = dir;
        request.fileName = fileNameOf(target);
        request.filter = bookFilter(bookName(), false);
        request.defaultSuffix = "csv";
        std::optional<std::string> answer = m_ui.chooseFile(request);
        if (!answer)
            return refuse("");
        if (!isStorablePath(*answer))
            return refuse(kBadPath);
        // Compared ignoring case, so a different spelling of the open file's name is still refused
        // for sorted, summary or partial books.
        const bool sameName = equalsIgnoreCase(*answer, ob.path);
        if (sameName && (ob.view == BookView::SubjectSort || ob.view == BookView::DateSort))
            return refuse(kSortedSameName);
        if (sameName && isSummaryView(ob.view))
            return refuse(kSummarySameName);
        if (sameName && ob.partial)
            return refuse(kPartialOverwrite);
        target = *answer;
        // A target on removable media is written but not remembered, so the next start still opens
        // the fixed-disk book.
        if (!m_platform.isRemovable(target)) {
            bookPath() = target;
            (ob.deposit ? c.BankDir : c.DataDir) = folderOf(target);
        }
    }
    // 5. The backup timer writes a copy under "AutoBak".
    if (timer) {
        // The setting is checked only here, so a timer save still recalculates the book before
        // giving up.
        if (c.autoBackup() != '1')
            return false;
        const std::string folder = joinPath(folderOf(target), "AutoBak");
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::string name = fileNameOf(target);
        const std::string backup = backupNameOf(name);
        // In "AutoBak", "book.csv" is written as "book.cs~"; other names keep their own name.
        target = joinPath(folder, backup.empty() ? name : backup);
    }
    if (!writeBookFile(target, sender))
        return false;
    // A timer copy leaves the changed flag, the path and the history as they were.
    if (timer)
        return true;

    // 7. Accounts and settings, caption and history.
    if (!ob.deposit && !m_platform.isRemovable(target)) {
        noteBookInHistory(*this, target);
        lastFiledBook = target;
    }
    if (m_files) {
        m_files->writeAccounts(settings().AccountRecord);
        WindowSettingsState window = windowState();
        saveSettingsAtSaveOrExit(*m_files, c, window);
    }
    ob.path = target;
    ob.folder = folderOf(target);
    ob.fileName = fileNameOf(target);
    ob.caption = bookName() + "（" + target + "）";
    ob.partial = false;
    ob.isNew = false;
    // 8. Warnings about lines without dates or codes.
    int noDate = 0, noCode = 0;
    const Book &b = ob.book;
    // The last row, the total row, is not checked; each warning names the highest line found
    // without a date or code.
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
    // 9. Saved (a book of the sibling edition is now in this program's layout).
    ob.sibling = false;
    ob.changed = false;
    ob.saveFailed = false;
    return true;
}

// Turns the book into file rows and writes them atomically, optionally keeping the previous file
// as ".cs~". The book's own rows are changed only by clearing codes of dateless rows.
bool Session::writeBookFile(const std::string &target, SaveSender sender)
{
    const ComRecord &c = com();
    BookDocument &ob = m_book;
    Book &b = ob.book;
    // 6. A code left on a row without a date goes.
    for (int r = 1; r <= b.maxl(); ++r)
        if (b.at(r, col::Date).empty())
            b.at(r, col::WesternDate).clear();
    std::vector<BookRow> rows;
    rows.reserve(static_cast<std::size_t>(b.rowCount()));
    // Row 0 stores the date style in its line-number cell, amounts lose their commas, and an empty
    // mark is written as the ordinary mark; readBookFile undoes each of these.
    for (int r = 0; r <= b.maxl(); ++r) {
        BookRow row = b.row(r);
        if (r == 0) {
            row[col::LineNo] = c.dateStyle() == '1' ? "1" : "0";
        } else {
            for (int k : {col::Income, col::Expense, col::Balance})
                row[static_cast<std::size_t>(k)] = CommaCut(row[static_cast<std::size_t>(k)]);
            if (row[col::Mark].empty())
                row[col::Mark] = mark::Ordinary;
            // The last row carries the first four characters of the version text, the pixels per
            // inch and, for a cash book, its name, which readBookFile reads back from an NGK last
            // row.
            if (r == b.maxl()) {
                row[col::LineNo] = std::string(VZ_VERSION_TEXT).substr(0, 4);
                row[col::SubjectCode] = std::to_string(pixelsPerInch);
                row[col::Subject] = ob.deposit ? "" : bookName();
            }
        }
        rows.push_back(std::move(row));
    }
    std::string bytes;
    BookEncodeFailure where;
    // On failure, where names the row and column of the cell that cannot be encoded, and the
    // message shows that column's title.
    if (!encodeBookRows(rows, bytes, &where)) {
        std::string title = b.at(0, where.column);
        messages().warning(std::to_string(where.row) + kUnencodableCellBefore + title + kUnencodableCellAfter);
        ob.saveFailed = true;
        return false;
    }
    // 4. The previous version becomes ".cs~" just before the new file takes its place.
    std::function<bool()> rotate;
    // Only overwrites keep a ".cs~" of the previous file; 名前を付けて保存 and the timer never do, and
    // names not ending in ".csv" get no backup.
    const bool rotates = c.backupOnSave() == '1' &&
                         (sender == SaveSender::Overwrite || sender == SaveSender::Close ||
                          sender == SaveSender::ToolButton);
    const std::string backup = backupNameOf(target);
    if (rotates && !backup.empty() && fileExists(target)) {
        // The copy overwrites any older ".cs~", and a failed copy is reported to writeFileAtomic
        // as false.
        rotate = [target, backup] {
            std::error_code ec;
            fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
            return !ec;
        };
    }
    WriteResult written = writeFileAtomic(target, bytes, rotate);
    if (!written.ok) {
        messages().error(kWriteFailedBefore + target + kWriteFailedAfter);
        ob.saveFailed = true;
        return false;
    }
    return true;
}

} // namespace vz
