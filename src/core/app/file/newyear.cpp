// 新年度の準備: plan every book first (refusing before anything is written), ask once, then
// write the plan through one journal and open the new cash book.
#include "app/file/newyear.h"

#include "app/analysis/analysiscommands.h"
#include "app/deposit/deposits.h"
#include "app/file/filetext.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "app/session/unfinishedwrites.h"
#include "deposit/depositbooks.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/booklock.h"
#include "io/journal.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/fiscalyear.h"

namespace vz {

using namespace newyear_text;

namespace {

// The first line dated after the year's last day (0 when none).
int firstLinePastYear(const Book &book, const FiscalWindow &year)
{
    // Dates are compared as ymdCode integers over rows 1..maxl(). Rows without a readable date are
    // skipped.
    const int last = ymdCode(year.lastDay());
    for (int r = 1; r <= book.maxl(); ++r)
        if (const std::optional<Ymd> date = rowDate(book, r); date && ymdCode(*date) > last)
            return r;
    return 0;
}

std::string linePastYearText(const std::string &path, const Book &book, int row, const std::string &nextName)
{
    // Names the book by its base name and the line by its line-number cell, with separators
    // stripped and its date cell shown.
    return kLinePastYearBefore + baseNameOf(path) + kLinePastYearMiddle +
           stripSeparators(book.at(row, col::LineNo)) + "行目（" + std::string(book.at(row, col::Date)) +
           "）は" + nextName + kLinePastYearAfter;
}

bool refuse(Session &s, const std::string &text)
{
    s.messages().warning(text);
    return false;
}

// The file bytes of a next year's book; false (with the message) when a cell has no CP932 form.
bool nextBookBytes(Session &s, const Book &book, DateStyle style, const std::string &bookName,
                   std::string &bytes)
{
    // The file records the running version and the screen's pixels per inch. bookName is empty for
    // deposit books.
    BookWriteRules rules;
    rules.dateStyle = style;
    rules.version = VZ_VERSION_TEXT;
    rules.pixelsPerInch = s.start.pixelsPerInch;
    rules.bookName = bookName;
    // A copy is written so that dropping the codes of undated rows leaves the plan's book
    // unchanged.
    Book written = book;
    dropCodesOfUndatedRows(written);
    BookEncodeFailure where;
    if (bookFileBytes(written, rules, bytes, &where))
        return true;
    // The row number comes from the failure, and the column is named by its title in row 0.
    return refuse(s, std::to_string(where.row) + file_text::kUnencodableCellBefore +
                         std::string(book.at(0, where.column)) + file_text::kUnencodableCellAfter);
}

// "-1234567" → "-1,234,567円".
std::string shownAmount(const std::string &cell)
{
    return groupedNumber(removeSeparators(cell)) + "円";
}

// A deposit book's part of the plan; false when the year change must not go on.
bool planDepositBook(Session &s, const BankAccount &account, const NewYearPlan &plan,
                     const FiscalWindow &year, std::vector<NewYearBook> &books)
{
    const ComRecord &c = s.com();
    NewYearBook book;
    book.account = account.accountName;
    // nextPath equals path because a deposit book is rewritten in place, while its ended year goes
    // to copyPath.
    book.path = resolvePath(depositBookPathOf(c.depositBookFolder, account.accountName));
    book.nextPath = book.path;
    // An account without a book file adds nothing to the plan.
    if (!fileExists(book.path))
        return true; // an account without a book: a book is made when it is first shown
    if (lockHolderOf(book.path) == LockHolder::Other)
        return refuse(s, kHeldBefore + account.accountName + deposit_text::kPostingHeldAfter);
    // The year copy keeps the very bytes that were read and judged.
    std::optional<BookReadResult> read = s.readBookFile(book.path, true, &book.keptBytes);
    if (!read)
        return false;
    // A book that was only partly read is refused rather than carried into the next year.
    if (read->partial)
        return refuse(s, kPartialBefore + account.accountName + kPartialAfter);
    const Book &rows = read->book;
    // A book whose fiscal year starts on or after plan.start is marked alreadyNext. The listing
    // says it is left as it is, and writeNewYear skips it.
    if (const std::optional<FiscalWindow> held = bookFiscalYear(rows);
        held && ymdCode(held->firstDay()) >= ymdCode(plan.start)) {
        book.alreadyNext = true;
        books.push_back(std::move(book));
        return true;
    }
    if (const int past = firstLinePastYear(rows, year))
        return refuse(s, linePastYearText(book.path, rows, past, plan.nextName));
    book.copyPath = joinPath(folderOf(book.path), yearCopyName(account.accountName, plan.yearName));
    // An existing year copy is never overwritten, so finding one refuses the whole year change.
    if (fileExists(book.copyPath))
        return refuse(s, kExistsBefore + fileNameOf(book.copyPath) + kExistsAfter);
    DateContext ctx = s.dateContext();
    // The date style and month-day setting recorded in the file take precedence. The session's
    // settings fill in only what the file lacks.
    ctx.dateStyle = read->dateStyle.value_or(c.dateStyle());
    ctx.monthDayOnly = read->monthDayOnly.value_or(c.monthDayOnly());
    book.style = ctx.dateStyle;
    book.next = nextYearBook(rows, plan.start, ctx);
    // The last line's balance is carried. A book with no lines carries an empty balance.
    book.balance = rows.maxl() >= 1 ? rows.at(rows.maxl(), col::Balance) : std::string();
    books.push_back(std::move(book));
    return true;
}

// Every book of the year change, or nullopt after the message that says why not.
std::optional<NewYearPlan> planNewYear(Session &s)
{
    const BookDocument &doc = s.document();
    const Book &cash = doc.book();
    const std::optional<FiscalWindow> year = bookFiscalYear(cash);
    // The year change is refused when no fiscal year comes from the cash book or it has fewer than
    // two lines.
    if (!year || cash.maxl() < 2) {
        refuse(s, kNoDate);
        return std::nullopt;
    }
    const DateContext ctx = s.dateContext();
    NewYearPlan plan;
    plan.yearName = fiscalYearName(*year, ctx);
    plan.nextName = fiscalYearName(year->next(), ctx);
    plan.start = year->next().firstDay();
    plan.cash.path = doc.file().path;
    if (const int past = firstLinePastYear(cash, *year)) {
        refuse(s, linePastYearText(plan.cash.path, cash, past, plan.nextName));
        return std::nullopt;
    }
    plan.cash.nextPath = joinPath(folderOf(plan.cash.path),
                                  nextYearName(baseNameOf(plan.cash.path), plan.yearName, plan.nextName));
    if (fileExists(plan.cash.nextPath)) {
        refuse(s, kExistsBefore + fileNameOf(plan.cash.nextPath) + kExistsAfter);
        return std::nullopt;
    }
    // The cash book uses the session's date context as it is. Only deposit books take their style
    // from their own file.
    plan.cash.next = nextYearBook(cash, plan.start, ctx);
    plan.cash.style = ctx.dateStyle;
    plan.cash.balance = cash.at(cash.maxl(), col::Balance);
    // Accounts with empty names are skipped. The first refusal stops planning, and nothing has
    // been written yet.
    for (const BankAccount &account : s.settings().accounts)
        if (!account.accountName.empty() && !planDepositBook(s, account, plan, *year, plan.deposits))
            return std::nullopt;
    return plan;
}

// The plan's files through one journal; false after the message when the journal did not end.
bool writeNewYear(Session &s, const NewYearPlan &plan)
{
    std::vector<JournalWrite> writes;
    std::string bytes;
    // bytes is reused for each book. Only the cash book's file carries the session's book name.
    if (!nextBookBytes(s, plan.cash.next, plan.cash.style, s.bookName(), bytes))
        return false;
    writes.push_back(JournalWrite{plan.cash.nextPath, bytes});
    for (const NewYearBook &book : plan.deposits) {
        if (book.alreadyNext)
            continue;
        if (!nextBookBytes(s, book.next, book.style, std::string(), bytes))
            return false;
        // For each renewed deposit book, the year copy comes before the rewrite of the book itself
        // in the list of writes.
        writes.push_back(JournalWrite{book.copyPath, book.keptBytes});
        writes.push_back(JournalWrite{book.path, bytes});
    }
    // Every target is checked before the journal starts, so a single target that may not be
    // written stops the change with no file touched.
    for (const JournalWrite &w : writes)
        if (!mayWriteFile(w.path))
            return refuse(s, file_text::kWriteFailedBefore + w.path + file_text::kWriteFailedAfter);
    const JournalResult result =
        commitJournal(s.folders.dataFolder, writes, std::string(kLabel) + "（" + plan.nextName + "）");
    if (!result.ok()) {
        s.messages().error(journalFailureText(result));
        return false;
    }
    return true;
}

} // namespace

std::string newYearListing(const NewYearPlan &plan)
{
    // The carry line shown is row 1 of the next book: its date and description.
    auto carryRow = [](const Book &next) {
        return next.maxl() >= 1
                   ? std::string(next.at(1, col::Date)) + " " + std::string(next.at(1, col::Description))
                   : std::string();
    };
    // Listing lines end in "\n". startNewYear turns them into "\r" for the message box, while a
    // dry run hands them back unchanged.
    std::string text = "・現金出納帳「" + baseNameOf(plan.cash.path) + "」（" + plan.yearName +
                       "）を締めて、" + plan.nextName + "の現金出納帳「" + baseNameOf(plan.cash.nextPath) +
                       "」を作ります。" + carryRow(plan.cash.next) + " " + shownAmount(plan.cash.balance) +
                       "\n";
    for (const NewYearBook &book : plan.deposits) {
        if (book.alreadyNext)
            text += "・預金出納帳「" + book.account + "」は" + plan.nextName +
                    "になっているので、そのままにします。\n";
        else
            text += "・預金出納帳「" + book.account + "」の" + plan.yearName + "分を「" +
                    baseNameOf(book.copyPath) + "」に残し、" + plan.nextName + "を始めます。" +
                    carryRow(book.next) + " " + shownAmount(book.balance) + "\n";
    }
    text += "・新しい現金出納帳を開きます。\n";
    return text;
}

bool startNewYear(Session &s, NewYearRun *run)
{
    // A dry run needs a NewYearRun. Without one the command always runs for real.
    const bool dryRun = run && run->dryRun;
    if (refusedInAnalysisView(s))
        return false;
    // When a deposit book is shown, the cash book is shown first, and a failure to show it stops
    // the command.
    if (s.document().file().deposit && !showCashBook(s))
        return false;
    if (s.document().file().path.empty())
        return refuse(s, kUnnamed);
    if (!dryRun && s.document().isModified()) {
        // The year that ends is the saved one: its lines are the ones carried.
        if (s.messages().show(file_text::kAskSave, MsgKind::Confirmation, Btn::YesNo, Def::Yes) != Res::Yes) {
            s.messages().information(kNotSaved);
            return false;
        }
        // The command also stops when saving leaves the document still modified, since the saved
        // lines are the ones carried.
        if (!s.saveBook(SaveSender::Overwrite) || s.document().isModified())
            return false;
    }
    const std::optional<NewYearPlan> plan = planNewYear(s);
    if (!plan)
        return false;
    std::string listing = newYearListing(*plan);
    if (dryRun) {
        run->listing = std::move(listing);
        return true;
    }
    std::string question = std::string(kTitle) + "\r" + listing + kQuestion;
    for (char &c : question)
        if (c == '\n')
            c = '\r';
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    if (!writeNewYear(s, *plan))
        return false;
    if (run)
        run->listing = std::move(listing);
    // The deposit row is reset to 1 before the new cash book loads. A failed load returns false
    // although the files are already written.
    s.deposits.depositCurrentRow = 1;
    if (!s.loadBook(LoadSender::History, false, plan->cash.nextPath))
        return false;
    s.messages().information(kDoneBefore + plan->nextName + kDoneAfter);
    return true;
}

} // namespace vz

namespace vz::action {

// The menu command runs for real, with no NewYearRun.
bool newYear(Session &s)
{
    return vz::startNewYear(s);
}

} // namespace vz::action
