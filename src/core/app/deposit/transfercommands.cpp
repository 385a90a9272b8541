// 預金への預入, 預金からの払戻 and 指定行を預金へ預入, in the order the user meets them:
// the command creates the cash line and turns its mode on; the user types the amount; Enter
// or Tab on that line runs the mode's posting step (its checks, the question, Cancel deleting
// the line); the posting writes the matching line into the deposit book's file, marks the cash
// line, saves the cash book and changes the account's balance, all through one journal; moving
// the cursor off the line gives the transfer up. The helpers the steps share follow them.
#include "app/deposit/transferposting.h"

#include "app/deposit/deposits.h"
#include "app/deposit/subjectlookup.h"
#include "app/edit/editcommands.h"
#include "app/file/filetext.h"
#include "app/session/ownfolders.h"
#include "app/session/session.h"
#include "app/session/unfinishedwrites.h"
#include "deposit/depositbooks.h"
#include "deposit/posting.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/booklock.h"
#include "io/journal.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/editing.h"

namespace vz {

using namespace deposit_text;

namespace {
// Checks before anything is written.
bool cashBookSavable(Session &s);
bool accountTableWritable(Session &s);
bool storedBalanceReads(Session &s, const std::string &accountName);
// The posting's files and its end.
bool postToFile(Session &s, const std::string &path, const BookRow &cashLine, PostingKind kind);
bool saveMarkedCashBook(Session &s, const std::string &path);
void changeAccountBalance(Session &s, const std::string &accountName, Money amount, bool deposit);
bool commitPosting(Session &s, JournalBatch &batch, BookEdit &edit, const BankAccounts &accountsBefore);
bool keepSavedPoint(Session &s, bool wasModified);
void endPostingHistory(Session &s);
std::string trimBlanks(std::string s);
} // namespace

// 1. The command: the cash line at the cursor, dated and described, the mode on.
bool TransferPosting::start(Session &s, TransferMode mode)
{
    BookDocument &ob = s.document();
    if (ob.deposit() || ob.book().maxl() < 2)
        return false;
    if (ob.view() != BookView::None) {
        s.messages().warning(kViewShown);
        return false;
    }
    if (ob.currentRow() <= 1) {
        s.messages().warning(kRowOne);
        return false;
    }
    if (ob.book().maxl() >= kMaxBookRow) {
        s.messages().warning(book_text::kRowLimit);
        return false;
    }
    const AccountBoxes &boxes = s.deposits.boxes;
    BookEdit edit(s);
    m_undoCount = ob.history().undoCount();
    Book &b = edit.book();
    const int row = std::min(ob.currentRow(), b.maxl());
    if (insertLine(b, row) != GrowResult::Done)
        return false;
    // The date of the line above, else of the line below, else the picker's.
    if (row - 1 >= 1 && !b.at(row - 1, col::Date).empty()) {
        b.set(row, col::Date, b.at(row - 1, col::Date));
        b.set(row, col::WesternDate, b.at(row - 1, col::WesternDate));
    } else if (row + 1 < b.maxl() && !b.at(row + 1, col::Date).empty()) {
        b.set(row, col::Date, b.at(row + 1, col::Date));
        b.set(row, col::WesternDate, b.at(row + 1, col::WesternDate));
    } else {
        DateContext ctx = s.dateContext();
        b.set(row, col::Date, bookDateText(ctx.workingDate, ctx));
        b.set(row, col::WesternDate, std::to_string(ymdCode(ctx.workingDate)));
    }
    const std::string code = subjectCodeOfName(s, boxes.kind);
    if (!code.empty())
        b.set(row, col::SubjectCode, code);
    b.set(row, col::Subject, boxes.kind);
    const bool deposit = mode == TransferMode::Deposit;
    b.set(row, col::Description, boxes.account + (deposit ? "へ預入" : "より払戻"));
    edit.setCursor(row, deposit ? col::Expense : col::Income);
    m_mode = mode;
    m_row = row;
    m_description = b.at(row, col::Description);
    edit.commit();
    return true;
}

// 2. While the mode is on, the ledger's input asks first.
bool TransferPosting::active(Session &s)
{
    if (m_mode == TransferMode::None)
        return false;
    const Book &b = s.document().book();
    if (m_row >= 1 && m_row < b.maxl() && !s.document().deposit() &&
        b.at(m_row, col::Description) == m_description)
        return true;
    m_mode = TransferMode::None;
    return false;
}

bool TransferPosting::enter(Session &s, int row)
{
    if (!active(s) || row != m_row)
        return false;
    // What was typed is one undo step before the posting's own.
    s.commitEdits();
    post(s);
    return true;
}

int TransferPosting::leave(Session &s, int row)
{
    if (!active(s) || row == m_row)
        return row;
    const int created = m_row;
    const bool deposit = m_mode == TransferMode::Deposit;
    cancel();
    s.messages().warning(std::string(deposit ? kDepositModeEnded : kWithdrawalModeEnded) +
                         std::to_string(created) + kModeEndedAfter);
    deleteCreatedLine(s, created);
    return row > created ? row - 1 : row;
}

// 3. Given up (Cancel, or the cursor left it): the created line goes again. A transfer given
// up leaves no undo step: undoing must not bring back a line without its deposit line and mark.
void TransferPosting::deleteCreatedLine(Session &s, int row)
{
    {
        BookEdit edit(s, BookEdit::Recalculate);
        removeLines(edit.book(), row, row);
        edit.setCursorRow(std::min(row, edit.book().maxl()));
        edit.commit();
    }
    s.document().forgetStepsAfter(m_undoCount);
}

// 4. The posting step of the mode (its checks, the question, then the posting), or
// 指定行を預金へ預入 at once.
bool TransferPosting::post(Session &s, TransferMode mode)
{
    switch (mode) {
    case TransferMode::Deposit:
        return postDeposit(s, false);
    case TransferMode::Withdrawal:
        return postWithdrawal(s);
    case TransferMode::None:
        break;
    }
    return false;
}

bool TransferPosting::depositLine(Session &s)
{
    cancel();
    return postDeposit(s, true);
}

bool TransferPosting::postDeposit(Session &s, bool direct)
{
    BookDocument &ob = s.document();
    const Book &b = ob.book();
    const AccountBoxes &boxes = s.deposits.boxes;
    const int row = ob.currentRow();
    if (ob.deposit()) {
        s.messages().warning(kOnDepositBook);
        return false;
    }
    if (ob.view() != BookView::None) {
        s.messages().warning(kViewShown);
        return false;
    }
    if (row < 1 || row >= b.maxl())
        return false;
    if (direct && b.at(row, col::Income).empty()) {
        s.messages().warning(trimBlanks(std::string(b.at(0, col::Income))) + kZeroIncomeAfter);
        return false;
    }
    if (!direct && b.at(row, col::Expense).empty()) {
        s.messages().warning(kEnterExpense);
        ob.setCursor(row, col::Expense);
        return false;
    }
    cancel();
    if (b.at(row, col::Mark) == kDepositDeposited) {
        s.messages().warning(kAlreadyDeposited);
        return false;
    }
    const std::string path = currentDepositBookPath(s);
    if (path.empty() || !fileExists(path)) {
        s.messages().warning(path + kMissingBookAfter);
        return false;
    }
    if (cellMoney(b.at(b.maxl(), col::Balance)) < Money()) {
        s.messages().warning(kCashShort);
        return false;
    }
    const std::string amountText(b.at(row, direct ? col::Income : col::Expense));
    const std::string account = boxes.account, kind = boxes.kind;
    if (!storedBalanceReads(s, account))
        return false;
    const std::string question = stripSeparators(b.at(row, col::LineNo)) + "行目の【" +
                                 std::string(b.at(row, col::Description)) + amountText + "円】を\r【" +
                                 account + "の" + kind + "】へ預け入れます。";
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok) {
        if (!direct)
            deleteCreatedLine(s, row);
        return false;
    }
    if (!cashBookSavable(s) || !accountTableWritable(s))
        return false;
    const BookRow cashLine = s.document().book().row(row);
    const bool wasModified = s.document().isModified();
    // Every file of the posting goes through one journal: all of them or none.
    JournalBatch batch(s.folders.dataFolder,
                       std::string(direct ? kDirectDepositLabel : kDepositLabel) + "（" + account + "）");
    const BankAccounts accountsBefore = s.settings().accounts;
    if (!postToFile(s, path, cashLine, direct ? PostingKind::DirectDeposit : PostingKind::DepositFromMode))
        return false;
    bool posted = false;
    {
        // Saved inside the edit: its step is the saved point.
        BookEdit edit(s, direct ? unsigned(BookEdit::Recalculate) : 0u);
        Book &cash = edit.book();
        cash.set(row, col::Mark, kDepositDeposited);
        if (direct && insertLine(cash, row + 1) == GrowResult::Done) {
            // The offsetting expense line, dated from the picker.
            DateContext ctx = s.dateContext();
            const int r = row + 1;
            cash.set(r, col::Date, bookDateText(ctx.workingDate, ctx));
            cash.set(r, col::WesternDate, std::to_string(ymdCode(ctx.workingDate)));
            cash.set(r, col::SubjectCode, subjectCodeOfName(s, kind));
            cash.set(r, col::Subject, kind);
            cash.set(r, col::Description, account + "へ（" + leftChars(cashLine[col::Description], 6) + "）");
            cash.set(r, col::Expense, cashLine[col::Income]);
            cash.set(r, col::Mark, kDepositDeposited);
        }
        if (!saveMarkedCashBook(s, path))
            return false;
        changeAccountBalance(s, account, cellMoney(amountText), true);
        posted = commitPosting(s, batch, edit, accountsBefore);
    }
    if (!posted)
        return keepSavedPoint(s, wasModified);
    endPostingHistory(s);
    return true;
}

bool TransferPosting::postWithdrawal(Session &s)
{
    BookDocument &ob = s.document();
    const Book &b = ob.book();
    const int row = ob.currentRow();
    if (ob.deposit()) {
        s.messages().warning(kOnDepositBook);
        return false;
    }
    if (row < 1 || row >= b.maxl())
        return false;
    if (b.at(row, col::Income).empty()) {
        s.messages().warning(kEnterIncome);
        ob.setCursor(row, col::Income);
        return false;
    }
    cancel();
    if (b.at(row, col::Mark) == kDepositWithdrawn) {
        s.messages().warning(kAlreadyWithdrawn);
        return false;
    }
    const std::string path = currentDepositBookPath(s);
    if (path.empty() || !fileExists(path)) {
        s.messages().warning(path + kMissingBookAfter);
        return false;
    }
    const std::string account = s.deposits.boxes.account;
    if (!storedBalanceReads(s, account))
        return false;
    const BankAccount *a = accountNamed(s, account);
    const Money balance = a ? readStoredBalance(a->balance).value_or(Money()) : Money();
    const std::string amountText(b.at(row, col::Income));
    const Money amount = cellMoney(amountText);
    if (balance < amount) {
        // The balance in whole yen with separators, at least four characters wide.
        std::string whole = formatMoney(balance);
        if (const std::size_t point = whole.find('.'); point != std::string::npos)
            whole.erase(point);
        std::string shown = groupedNumber(whole);
        while (shown.size() < 4)
            shown = " " + shown;
        s.messages().warning(account + "の残高は" + shown + kAccountShortAfter);
        return false;
    }
    if (s.messages().show(account + "から" + amountText + "円を入金します。", MsgKind::Confirmation,
                          Btn::OkCancel, Def::Ok) != Res::Ok) {
        deleteCreatedLine(s, row);
        return false;
    }
    if (!cashBookSavable(s) || !accountTableWritable(s))
        return false;
    const bool wasModified = s.document().isModified();
    JournalBatch batch(s.folders.dataFolder, std::string(kWithdrawalLabel) + "（" + account + "）");
    const BankAccounts accountsBefore = s.settings().accounts;
    if (!postToFile(s, path, s.document().book().row(row), PostingKind::Withdrawal))
        return false;
    bool posted = false;
    {
        BookEdit edit(s);
        edit.book().set(row, col::Mark, kDepositWithdrawn);
        if (!saveMarkedCashBook(s, path))
            return false;
        changeAccountBalance(s, account, amount, false);
        posted = commitPosting(s, batch, edit, accountsBefore);
    }
    if (!posted)
        return keepSavedPoint(s, wasModified);
    endPostingHistory(s);
    return true;
}

// 5. What the steps share.
namespace {

// Before anything is written: the cash book must be saved to its own file without a
// question afterwards. A new book is saved under a name first.
bool cashBookSavable(Session &s)
{
    BookDocument &ob = s.document();
    if (ob.isNew())
        return s.saveBook(SaveSender::SaveAs);
    const std::string path = ob.file().path;
    using namespace file_text;
    if (ob.partial()) {
        s.messages().warning(kPartialOverwrite);
        return false;
    }
    if (ob.file().heldElsewhere || lockHolderOf(path) == LockHolder::Other) {
        s.messages().warning(kHeldOverwriteBefore + fileNameOf(path) + kHeldOverwriteAfter);
        return false;
    }
    if (!fileExists(path)) {
        s.messages().warning(kOverwriteMissingBefore + path + kOverwriteMissingAfter);
        return false;
    }
    if (ob.file().notWritable || !mayWriteFile(path)) {
        s.messages().warning(kNotWritableBefore + path + kPostingNotWritableAfter);
        return false;
    }
    return true;
}

// Before anything is written: the account table must take the new balance.
bool accountTableWritable(Session &s)
{
    SettingsFiles *files = s.settingsFiles();
    if (!files)
        return true;
    const std::string path = files->path(SettingsFileKind::Accounts);
    if (mayWriteFile(path))
        return true;
    s.messages().warning(file_text::kNotWritableBefore + path + file_text::kNotWritableAfter);
    return false;
}

// The account table as its file holds it now. A file gone missing is not made anew from the
// sample accounts (that would put them in place of the user's): the table in memory stays
// and the posting writes it back.
void rereadAccounts(Session &s)
{
    SettingsFiles *files = s.settingsFiles();
    if (files && fileExists(files->path(SettingsFileKind::Accounts)))
        files->readAccounts(s.settings().accounts, s.com().dateStyle());
}

// The account's stored balance must read as an amount before a posting changes it; a
// balance edited by hand into text that is none is named, never taken as 0.
bool storedBalanceReads(Session &s, const std::string &accountName)
{
    rereadAccounts(s);
    const BankAccount *a = accountNamed(s, accountName);
    if (!a || readStoredBalance(a->balance))
        return true;
    s.messages().warning(unreadableBalanceText(s.settings().accounts, *a) + kPostingBalanceBadAfter);
    return false;
}

// The matching line into the deposit book's file; false (with the message) when the line
// cannot be posted.
bool postToFile(Session &s, const std::string &path, const BookRow &cashLine, PostingKind kind)
{
    if (!fileExists(path)) {
        s.messages().warning(path + kPostingMissingAfter);
        return false;
    }
    const std::string name = fileNameOf(path);
    if (lockHolderOf(path) == LockHolder::Other) {
        s.messages().warning(kPostingWriteFailedBefore + name + kPostingHeldAfter);
        return false;
    }
    std::string bytes;
    if (readFileBytes(path, bytes) != ReadStatus::Ok) {
        s.messages().error(file_text::kOpenErrorBefore + name + file_text::kOpenErrorAfter);
        return false;
    }
    const ComRecord &c = s.com();
    PostingTexts texts;
    texts.depositUsesEntry = c.depositTransferEntered();
    texts.withdrawalUsesEntry = c.withdrawalTransferEntered();
    texts.depositSubject = c.depositInSubject;
    texts.depositSubjectCode = subjectCodeOfName(s, c.depositInSubject);
    texts.depositDescription = c.depositInDescription;
    texts.withdrawalSubject = c.depositOutSubject;
    texts.withdrawalSubjectCode = subjectCodeOfName(s, c.depositOutSubject);
    texts.withdrawalDescription = c.depositOutDescription;
    const PostingResult posted = postIntoDepositBook(bytes, depositLineFor(cashLine, kind, texts), kind);
    switch (posted.status) {
    case PostingResult::ReadFailed:
        // A line of the deposit book could not be read: the book's read-failure message.
        s.messages().error(file_text::kReadError);
        return false;
    case PostingResult::Full:
        s.messages().warning(kDepositBookFull);
        return false;
    case PostingResult::Unencodable:
        s.messages().warning(kPostingWriteFailedBefore + name + kPostingWriteFailedAfter);
        return false;
    case PostingResult::Posted:
        break;
    }
    if (!writeBookFileBytes(path, posted.bytes, false).ok) {
        s.messages().error(kPostingWriteFailedBefore + name + kPostingWriteFailedAfter);
        return false;
    }
    return true;
}

// The cash book's save inside the edit that marked it: when it fails the edit is not kept (the
// mark goes again), and nothing of the posting is written. True when the cash book's save was
// taken.
bool saveMarkedCashBook(Session &s, const std::string &path)
{
    if (s.saveBook(SaveSender::Posting))
        return true;
    s.messages().warning(kPostingWriteFailedBefore + fileNameOf(path) + kPostingUndoneAfter);
    return false;
}

// The account's balance after a posting, written as the table keeps it.
void changeBalance(Session &s, BankAccount &account, Money amount, bool add)
{
    // Checked before the posting; a table changed by hand since then keeps its text.
    const std::optional<Money> stored = readStoredBalance(account.balance);
    if (!stored)
        return;
    const Money balance = *stored;
    const std::optional<Money> result = add ? addMoney(balance, amount) : subMoney(balance, amount);
    bool err = false;
    account.balance =
        stripSeparators(moneyCellText(s.ledgerRules(), col::Balance, result.value_or(balance), err));
}

// After the cash book's save: the balance and the table.
void changeAccountBalance(Session &s, const std::string &accountName, Money amount, bool deposit)
{
    if (SettingsFiles *files = s.settingsFiles()) {
        rereadAccounts(s);
        if (BankAccount *a = accountNamed(s, accountName)) {
            changeBalance(s, *a, amount, deposit);
            files->writeAccounts(s.settings().accounts);
        }
    }
}

// Writes every file the posting gathered (deposit book, cash book and its copy, the table,
// the settings) through one journal. When the journal cannot be written nothing changed:
// the edit is not kept (the mark goes) and the balance goes back. A journal written but not
// applied whole is completed at the next start, so the posting stands.
bool commitPosting(Session &s, JournalBatch &batch, BookEdit &edit, const BankAccounts &accountsBefore)
{
    // A copied data folder whose settings still name the other folder's books.
    if (const std::string outside = refusedOutsideWrite(batch.writes(), s.folders.dataFolder);
        !outside.empty()) {
        s.messages().warning(own_folder_text::kOutsideBefore + outside + own_folder_text::kOutsideAfter);
        s.settings().accounts = accountsBefore;
        return false;
    }
    const JournalResult written = batch.commit();
    if (written.status == JournalResult::NotStarted) {
        s.messages().error(journalFailureText(written));
        s.settings().accounts = accountsBefore;
        return false;
    }
    if (!written.ok())
        s.messages().error(journalFailureText(written));
    edit.commit();
    return true;
}

// A posting that wrote nothing: its edit went back, and so does the save it held. The rows
// are those of before, so a book that was unchanged before is unchanged again. Returns false.
bool keepSavedPoint(Session &s, bool wasModified)
{
    if (!wasModified)
        s.document().markSaved();
    return false;
}

// The deposit file cannot be undone with the cash book, so its history ends here.
void endPostingHistory(Session &s)
{
    s.document().forgetHistory();
}

std::string trimBlanks(std::string s)
{
    while (!s.empty() && (s.back() == ' '))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    const std::string fullWidthBlank = "\u3000";
    while (s.compare(i, fullWidthBlank.size(), fullWidthBlank) == 0)
        i += fullWidthBlank.size();
    return s.substr(i);
}

} // namespace

} // namespace vz
