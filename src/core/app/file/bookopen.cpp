/*
 * Opens book files into a document and writes a document back to a file. openBookDocument checks
 * the path and extension and announces a backup. It builds read rules from the settings and the
 * file, then reads and interprets the bytes, asking the era question when needed. It hands the
 * result to installReadBook, which applies the settings the file decides, rebuilds the document,
 * recalculates it and sets up its year box. recalculateDocument copies a deposit book's balance
 * into its matching account, and writeBookDocument encodes the rows and writes them, showing a
 * message when either step fails.
 */
#include "app/file/bookopen.h"

#include "app/file/filetext.h"
#include "app/session/startup.h"
#include "io/booklock.h"
#include "io/filetime.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/bookfile.h"
#include "ledger/dates.h"
#include "ledger/layout.h"

namespace vz {

using namespace file_text;

// The extensions are found anywhere in the lowercased name, not only at its end: "A.CSV.txt"
// becomes "a.csv.txt", which contains ".csv" and passes.
bool hasBookExtension(const std::string &name)
{
    const std::string lower = asciiLower(name);
    return lower.find(".csv") != std::string::npos || lower.find(".cs~") != std::string::npos ||
           lower.find(".old") != std::string::npos;
}

void announceBackup(const std::string &path, Messages &messages)
{
    // The backup test looks only at the file name, but the "AutoBak" test looks at the whole path,
    // so a folder of that name also chooses the automatic message.
    if (fileNameOf(path).find("cs~") != std::string::npos)
        messages.information(path.find("AutoBak") != std::string::npos ? kAutoBackupAnnounce
                                                                       : kBackupAnnounce);
}

std::string bookNameOf(const BookDocument &doc, const SettingsRecords &settings)
{
    if (doc.file().deposit)
        return "預金出納帳";
    // doc.slot is used as an index without a check here, so it must already lie within bookSlots.
    return settings.bookSlots[static_cast<std::size_t>(doc.slot)].bookTitle;
}

// The result keeps the address of `rules`, so that ColumnRules must outlive every use of the
// returned read rules.
BookReadRules bookReadRulesOf(const ComRecord &com, const ColumnRules &rules, int newEraBaseYear,
                              bool deposit, const std::string &path)
{
    BookReadRules read;
    read.deposit = deposit;
    read.dateStyle = com.dateStyle();
    read.monthDayOnly = com.monthDayOnly();
    read.currentEraBaseYear = com.currentEraBaseYear;
    read.currentEraStart = com.currentEraStart;
    read.newEraBaseYear = newEraBaseYear;
    read.modificationYear = fileModificationYear(path);
    read.fileName = fileNameOf(path);
    // The sample flag compares the bare file name, so a sample copied into any folder still counts
    // as a sample.
    read.isSample = read.fileName == kAnnualSample || read.fileName == kMonthlySample;
    read.rules = &rules;
    return read;
}

// `rules` is taken by value, so eraIsHeisei is set only on this copy. The file is interpreted at
// most twice, and any answer but Yes counts as not Heisei.
BookReadResult interpretBookAsking(const std::string &bytes, BookReadRules rules, Messages &messages)
{
    BookReadResult read = interpretBookFile(bytes, rules);
    if (read.needsEraAnswer) {
        // The era of an era book whose first line has no code yet.
        const int answer = messages.show(kAskHeisei + rules.fileName + kAskHeiseiAfter, MsgKind::Confirmation,
                                         Btn::YesNo, Def::Yes);
        rules.eraIsHeisei = answer == Res::Yes;
        read = interpretBookFile(bytes, rules);
    }
    return read;
}

std::optional<BookReadResult> readBookAt(const std::string &path, const BookReadRules &rules,
                                         Messages &messages, std::string *bytesOut)
{
    const std::string name = fileNameOf(path);
    // Existence is tested before reading, so a missing file gets a warning rather than the open
    // error.
    if (!fileExists(path)) {
        messages.warning(kFileMissingBefore + name + kFileMissingAfter);
        return std::nullopt;
    }
    std::string bytes;
    if (readFileBytes(path, bytes) != ReadStatus::Ok) {
        messages.error(kOpenErrorBefore + name + kOpenErrorAfter);
        return std::nullopt;
    }
    BookReadResult read = interpretBookAsking(bytes, rules, messages);
    if (!read.isBook) {
        // Not a book file: nothing is changed and nothing is written beside it.
        messages.error(kOpenErrorBefore + name + kNotABookFileAfter);
        return std::nullopt;
    }
    // The bytes are moved out only on success, so *bytesOut is left untouched whenever nullopt is
    // returned.
    if (bytesOut)
        *bytesOut = std::move(bytes);
    return read;
}

DateContext dateContextOf(const BookDocument &doc, const BookOpenContext &context)
{
    return makeDateContext(context.settings.com, context.newEraBaseYear, context.picker, context.clock,
                           doc.yearBox, doc.eraBox);
}

RecalcContext recalcContextOf(const BookDocument &doc, const ComRecord &com, const ColumnRules &rules,
                              bool partial)
{
    RecalcContext ctx = RecalcContext::fromSettings(com, rules);
    ctx.view = doc.view();
    ctx.partial = partial;
    ctx.currentRow = doc.currentRow();
    ctx.depositBook = doc.file().deposit;
    ctx.hasPeriodTotals = doc.hasPeriodTotals;
    return ctx;
}

bool recalculateDocument(BookDocument &doc, const RecalcContext &ctx, BankAccounts &accounts,
                         Messages &messages)
{
    // A skipped recalculation returns true and leaves lastBalance and every account as they were.
    RecalcResult result = doc.derive([&](Book &b) { return recalculate(b, ctx, messages); });
    if (result.skipped)
        return true;
    doc.lastBalance = result.balance;
    // A deposit book reports its balance to its own account (never to the one the account
    // box shows), and only a book its file holds whole: a partly read book or a new one not
    // yet saved would put a balance no file has into the table.
    if (result.updateAccountBalance && !doc.file().partial && !doc.file().isNew) {
        for (BankAccount &account : accounts) {
            // An account matches when its name plus ".csv" equals the file name, so account "Main"
            // matches "Main.csv". Empty names are passed over and the first match wins.
            if (!account.accountName.empty() && account.accountName + ".csv" == doc.file().fileName) {
                account.balance = result.accountBalance;
                break;
            }
        }
    }
    // The balance is stored even when result.ok is false; only the return value reports the
    // failure.
    return result.ok;
}

void setupYearBoxOf(BookDocument &doc, const DateContext &ctx, Messages &messages)
{
    YearBoxSetup boxes = yearBoxesAfterLoad(doc.book(), ctx, messages);
    doc.yearBox = boxes.yearBox;
    doc.eraBox = boxes.eraBox;
    doc.eraBoxVisible = boxes.eraBoxVisible;
}

bool installReadBook(BookDocument &doc, BookReadResult &&read, BookFileIdentity file,
                     BookOpenContext &context)
{
    // `file` is taken by value; its caption is set on this copy, which replace() then stores in
    // the document.
    SettingsRecords &settings = context.settings;
    ComRecord &c = settings.com;
    Messages &messages = context.messages;
    const bool deposit = file.deposit;
    const std::string &path = file.path;
    // The settings the file decides.
    if (read.dateStyle)
        c.setDateStyle(*read.dateStyle);
    if (read.monthDayOnly)
        c.setMonthDayOnly(*read.monthDayOnly);
    if (read.closingUnit)
        c.setClosingUnit(*read.closingUnit);
    // These values are taken from `read` before its book is moved out below.
    const std::string storedName = read.storedBookName;
    const bool codesMade = read.codesMade, fiveCharacterCodes = read.fiveCharacterCodes;
    // Slot, page lines and the two boxes are copied before doc.reset() and put back after it.
    const int slot = doc.slot, linesPerPage = doc.linesPerPage;
    const std::string yearBox = doc.yearBox, eraBox = doc.eraBox;
    doc.reset();
    doc.slot = slot;
    doc.linesPerPage = linesPerPage;
    doc.yearBox = yearBox;
    doc.eraBox = eraBox;
    doc.lastFieldCount = read.lastFieldCount;
    doc.storedPixelsPerInch = read.storedPixelsPerInch;
    Book b = std::move(read.book);
    if (codesMade && fiveCharacterCodes)
        messages.information(kCheckCodes);

    // The last line's book name chooses the slot of a cash book.
    if (!deposit)
        doc.slot = findBookSlot(settings.bookSlots, storedName);
    const BookSlot &bookSlot = settings.bookSlots[static_cast<std::size_t>(doc.slot)];
    // Row 0 is the title row; its line-number cell gets the deposit or slot title only when the
    // book has at least one line.
    if (b.maxl() >= 1)
        b.set(0, col::LineNo, deposit ? settings.depositTitles.lineNumberTitle : bookSlot.lineNumberTitle);
    if (!deposit) {
        c.subjectListPath = bookSlot.subjectListPath;
        c.descriptionListPath = bookSlot.descriptionListPath;
    }
    file.caption = bookCaption(bookSlot, path, deposit);
    doc.linesPerPage = pageLines(c.paperName, c.fontSize, doc.linesPerPage);
    upkeepCarryMarker(b, c.closingUnit(), read.showsSortedData);
    // Carry rows below row 1 show computed amounts unless carry amounts are typed by hand.
    doc.setCarryAmountsComputed(!c.carryAmountsTyped());
    // The recalculation runs inside replace() with a non-partial context built from the document
    // as just replaced.
    doc.replace(std::move(b), file, BookView::None, 1, 1, [&] {
        recalculateDocument(doc, recalcContextOf(doc, c, context.rules), settings.accounts, messages);
    });
    // The start state is kept before the CodesMade mark is set, so made codes show as a
    // modification of the opened book.
    doc.keepStartState();
    if (codesMade)
        doc.markModified(ModifiedReason::CodesMade);
    setupYearBoxOf(doc, dateContextOf(doc, context), messages);
    const Book &shown = doc.book();

    // A partly read book keeps its date style; only a whole cash book without month-day-only dates
    // lets its first date set the style.
    if (doc.file().partial) {
        messages.error(kReadError);
    } else if (!deposit && !c.monthDayOnly()) {
        // The first date decides the style of a cash book.
        if (std::optional<DateStyle> style = dateStyleFromFirstDate(shown, c.dateStyle())) {
            c.setDateStyle(*style);
            if (*style == DateStyle::Era)
                messages.information(kEraBook);
        }
    }
    // This warning about row 1 is shown whether or not the book was read in part.
    if (shown.maxl() >= 1 && shown.at(1, col::Date).empty())
        messages.warning(kRow1NoDate);
    // A partial book is still installed and shown; only the return value marks it.
    return !doc.file().partial;
}

void tellViewOnly(const BookFileIdentity &file, bool quietWhenNotWritable, Messages &messages)
{
    // Being held elsewhere takes precedence, so a book both held and not writable gets only the
    // held warning.
    if (file.heldElsewhere)
        messages.warning(kHeldElsewhereBefore + file.fileName + kHeldElsewhereAfter);
    else if (file.notWritable && !quietWhenNotWritable)
        messages.information(kViewOnlyBefore + file.fileName + kViewOnlyAfter);
}

bool openBookDocument(BookDocument &doc, const std::string &path, bool deposit, BookOpenContext &context)
{
    const std::string name = fileNameOf(path);
    if (!isStorablePath(path)) {
        context.messages.warning(kBadPath);
        return false;
    }
    // An empty file name skips the extension check and goes on to the read, which reports any
    // problem.
    if (!name.empty() && !hasBookExtension(name)) {
        // Named as the kind of book being opened (a cash book: the shown slot's title).
        const std::string bookName = deposit ? std::string("預金出納帳") : bookNameOf(doc, context.settings);
        context.messages.warning(bookName + kNotABook);
        return false;
    }
    if (fileExists(path))
        announceBackup(path, context.messages);
    const BookReadRules rules =
        bookReadRulesOf(context.settings.com, context.rules, context.newEraBaseYear, deposit, path);
    std::optional<BookReadResult> read = readBookAt(path, rules, context.messages);
    if (!read)
        return false;
    BookFileIdentity file = readBookIdentity(*read, path, deposit);
    // The lock holder and writability are checked only after a successful read, and only for the
    // message below.
    file.heldElsewhere = lockHolderOf(path) == LockHolder::Other;
    file.notWritable = !mayWriteFile(path);
    const bool ok = installReadBook(doc, std::move(*read), file, context);
    // This is told even when installReadBook returned false for a partial book, since that book is
    // still shown.
    tellViewOnly(doc.file(), false, context.messages);
    return ok;
}

WriteResult writeBookDocument(const BookDocument &doc, const std::string &target,
                              const BookSaveContext &context, Messages &messages)
{
    const Book &b = doc.book();
    BookWriteRules rules;
    rules.dateStyle = context.dateStyle;
    rules.version = VZ_VERSION_TEXT;
    rules.pixelsPerInch = context.pixelsPerInch;
    rules.bookName = context.bookName;
    std::string bytes;
    BookEncodeFailure where;
    // On failure, `where` gives the row and column; the column's title is read from row 0 for the
    // message.
    if (!bookFileBytes(b, rules, bytes, &where)) {
        messages.warning(std::to_string(where.row) + kUnencodableCellBefore +
                         std::string(b.at(0, where.column)) + kUnencodableCellAfter);
        return WriteResult{false, false, false, "unencodable cell"};
    }
    WriteResult written = writeBookFileBytes(target, bytes, context.rotatesBackup);
    // A target the user may not write is the caller's to explain.
    if (!written.ok && !written.notWritable)
        messages.error(kWriteFailedBefore + target + kWriteFailedAfter);
    return written;
}

} // namespace vz
