// The account box and the deposit-type box, switching between the cash book and the
// deposit books, 預金出納帳の更新 and ファイル › 削除.
#include "app/deposit/deposits.h"
#include "app/edit/editcommands.h"
#include "app/file/filetext.h"
#include "app/session/columnwidths.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "deposit/depositbooks.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "ledger/editing.h"
#include "ledger/fiscalyear.h"
#include "ledger/layout.h"

#include <algorithm>
#include <filesystem>

namespace vz {

namespace fs = std::filesystem;
using namespace deposit_text;

namespace {

// The account whose book the shown deposit book is: its own path, never the account box.
BankAccount *shownBookAccount(Session &s)
{
    const BookDocument &ob = s.document();
    if (!ob.file().deposit)
        return nullptr;
    for (BankAccount &a : s.settings().accounts)
        if (!a.accountName.empty() && equalsIgnoreCase(fileNameOf(ob.file().path), a.accountName + ".csv"))
            return &a;
    return nullptr;
}

void writeAccountTable(Session &s)
{
    if (SettingsFiles *files = s.settingsFiles())
        files->writeAccounts(s.settings().accounts);
}

// The balance of the shown deposit book becomes its account's (not for a partly read book).
void takeShownBalance(Session &s)
{
    BookDocument &ob = s.document();
    BankAccount *a = shownBookAccount(s);
    if (!a || ob.file().partial || ob.book().maxl() < 1)
        return;
    a->balance = stripSeparators(ob.book().at(ob.book().maxl(), col::Balance));
}

// The unsaved-changes question of a switch; false when the switch must end (Cancel, or a
// Yes whose save wrote nothing). `leaving` runs before the save on Yes.
bool askBeforeSwitch(Session &s, const std::function<void()> &leaving)
{
    BookDocument &ob = s.document();
    if (!ob.isModified())
        return true;
    const int answer =
        s.messages().show(file_text::kAskSave, MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes);
    if (answer == Res::Cancel)
        return false;
    if (answer != Res::Yes)
        return true;
    readBackColumnWidths(s);
    if (!s.saveBook(SaveSender::Close))
        return false;
    if (leaving)
        leaving();
    return true;
}

} // namespace

BankAccount *accountNamed(Session &s, const std::string &name)
{
    if (name.empty())
        return nullptr;
    for (BankAccount &a : s.settings().accounts)
        if (a.accountName == name)
            return &a;
    return nullptr;
}

bool createAccountBook(Session &s, const BankAccount &account)
{
    const std::string path = depositBookPathOf(s.com().depositBookFolder, account.accountName);
    const DateContext ctx = s.dateContext();
    // The account joins the fiscal year of the book in use.
    const Ymd start = fiscalStart(s.book(), ctx.today, s.com().fiscalStartMonth);
    NewAccountBook book;
    book.dateText = bookDateText(start, ctx);
    book.westernCode = std::to_string(ymdCode(start));
    book.eraDates = ctx.eraBook();
    book.version = VZ_VERSION_TEXT;
    // The carry row takes the balance as a plain amount: text that is none (a table edited by
    // hand) would make a book that cannot be read, and separators would split its fields.
    const std::optional<Money> balance = readStoredBalance(account.balance);
    if (!balance) {
        s.messages().warning(unreadableBalanceText(s.settings().accounts, account) + kBookBalanceBadAfter);
        return false;
    }
    const bool blank = account.balance.find_first_not_of(' ') == std::string::npos;
    book.balance = blank ? std::string() : formatMoney(*balance);
    std::string bytes;
    if (!newAccountBookBytes(book, bytes)) {
        s.messages().warning(std::string(kBadAccountNameBefore) + account.accountName +
                             kUnencodableAccountNameAfter);
        return false;
    }
    if (!createFileAtomic(path, bytes).ok) {
        s.messages().error(file_text::kWriteFailedBefore + path + file_text::kWriteFailedAfter);
        return false;
    }
    return true;
}

void takeDepositBalance(Session &s)
{
    takeShownBalance(s);
}

void fillAccountBoxes(Session &s)
{
    AccountBoxes &boxes = s.deposits.boxes;
    const ComRecord &c = s.com();
    boxes.accounts.clear();
    boxes.kinds.clear();
    for (const BankAccount &a : s.settings().accounts) {
        if (a.accountName.empty())
            continue;
        boxes.accounts.push_back(a.accountName);
        if (!a.depositKind.empty() &&
            std::find(boxes.kinds.begin(), boxes.kinds.end(), a.depositKind) == boxes.kinds.end())
            boxes.kinds.push_back(a.depositKind);
    }
    const std::string wanted = c.currentAccountName;
    if (std::find(boxes.accounts.begin(), boxes.accounts.end(), wanted) != boxes.accounts.end())
        boxes.account = wanted;
    else
        boxes.account = boxes.accounts.empty() ? std::string() : boxes.accounts.front();
    const BankAccount *a = accountNamed(s, boxes.account);
    boxes.kind = a && !a->depositKind.empty() ? a->depositKind : c.currentDepositKind;
    s.com().currentAccountName = boxes.account;
    s.com().currentDepositKind = boxes.kind;
}

std::string currentDepositBookPath(Session &s)
{
    if (s.deposits.boxes.account.empty())
        return {};
    return depositBookPathOf(s.com().depositBookFolder, s.deposits.boxes.account);
}

bool showCashBook(Session &s)
{
    BookDocument &ob = s.document();
    if (!ob.file().deposit)
        return false;
    if (ob.view() != BookView::None) {
        s.messages().warning(kViewShown);
        return false;
    }
    BankAccount *leaving = shownBookAccount(s);
    if (!askBeforeSwitch(s, [&] {
            if (leaving) {
                takeShownBalance(s);
                writeAccountTable(s);
            }
        }))
        return false;
    s.deposits.depositCurrentRow = ob.currentRow();
    s.loadBook(LoadSender::Switch, false, s.com().cashBookPath);
    BookDocument &cash = s.document();
    if (!cash.file().deposit) {
        cash.setCursor(s.deposits.cashCurrentRow, cash.currentColumn());
        s.com().firstVisibleRow = s.deposits.cashTopRow;
    }
    s.ledgerKeys().noteEnteredCell();
    return true;
}

bool showDepositBook(Session &s, bool fromAccountBox)
{
    BookDocument &ob = s.document();
    if (ob.file().deposit && !fromAccountBox)
        return false;
    if (ob.view() != BookView::None) {
        s.messages().warning(kViewShown);
        return false;
    }
    const bool fromCash = !ob.file().deposit;
    BankAccount *leaving = shownBookAccount(s);
    const bool otherAccount = !fromCash && leaving && leaving->accountName != s.deposits.boxes.account;
    if (!askBeforeSwitch(s, [&] {
            if (otherAccount) {
                takeShownBalance(s);
                writeAccountTable(s);
            }
        }))
        return false;
    if (fromCash) {
        s.deposits.cashCurrentRow = ob.currentRow();
        s.deposits.cashTopRow = s.com().firstVisibleRow;
    }
    ComRecord &c = s.com();
    const std::string path = currentDepositBookPath(s);
    BankAccount *account = accountNamed(s, s.deposits.boxes.account);
    if (path.empty() || !account)
        return false;
    const bool present = fileExists(path);
    bool saveAfter = false;
    if (!present) {
        c.depositBookPath = path;
        s.messages().warning(path + kMissingBookAfter);
        // An empty book of 15 rows, written nowhere until the user saves it.
        s.makeNewBook(true, false);
    } else {
        s.loadBook(LoadSender::Switch, true, path);
    }
    BookDocument &shown = s.document();
    if (!shown.file().deposit)
        return false;
    // The deposit books' column titles come from the settings, whatever the file holds.
    const BookRow titles = bookTitles(s.settings().bookSlots[static_cast<std::size_t>(shown.slot)],
                                      s.settings().depositTitles, true);
    shown.setTitles(titles);
    // The book is shown in the user's date style and month-day form; its account remembers
    // the style it was written in.
    const bool styleDiffers = account->dateStyle() != c.dateStyle();
    const std::size_t firstDate =
        shown.book().maxl() >= 1 ? codePointCount(shown.book().at(1, col::Date)) : std::size_t{0};
    const bool formDiffers = firstDate > 0 && (c.monthDayOnly() ? firstDate > 5 : firstDate < 6);
    if (styleDiffers || formDiffers) {
        DateStyleChange change;
        const DateContext dates = s.dateContext();
        shown.changeWithoutStep([&](Book &b) { change = changeDateStyle(b, dates); });
        shown.yearBox = change.boxes.yearBox;
        shown.eraBox = change.boxes.eraBox;
        shown.eraBoxVisible = change.boxes.eraBoxVisible;
        shown.markModified(ModifiedReason::SettingsChanged);
    }
    if (styleDiffers) {
        if (account->accountOptions.empty())
            account->accountOptions = kAccountOptionPadding;
        account->accountOptions[0] = static_cast<char>(c.dateStyle());
        saveAfter = present;
    }
    shown.setCursor(fromCash ? s.deposits.depositCurrentRow : 1, shown.currentColumn());
    if (present && !shown.file().partial)
        takeShownBalance(s);
    writeAccountTable(s);
    if (saveAfter)
        s.saveBook(SaveSender::Close);
    s.ledgerKeys().noteEnteredCell();
    return true;
}

bool chooseAccount(Session &s, const std::string &name)
{
    AccountBoxes &boxes = s.deposits.boxes;
    BankAccount *account = accountNamed(s, name);
    if (!account)
        return false;
    if (name == boxes.account && s.document().file().deposit)
        return true;
    if (s.document().view() != BookView::None) {
        s.messages().warning(kViewShown);
        return false;
    }
    const std::string previous = boxes.account;
    const std::string path = depositBookPathOf(s.com().depositBookFolder, name);
    const bool deposit = s.document().file().deposit;
    if (!fileExists(path)) {
        if (!deposit) {
            s.ui().beep();
        } else {
            const std::string question = path + kMissingBookAfter + "\r" + kCreateMissingBook;
            if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
                return false;
            // The account's book is made as saving the account table makes it (its own balance,
            // not the shown book's), then shown below.
            if (!createAccountBook(s, *account))
                return false;
        }
    }
    boxes.account = name;
    if (!account->depositKind.empty())
        boxes.kind = account->depositKind;
    s.com().currentAccountName = name;
    s.com().currentDepositKind = boxes.kind;
    if (deposit && !showDepositBook(s, true)) {
        // The switch ended: the box shows the account of the shown book again.
        boxes.account = previous;
        if (const BankAccount *p = accountNamed(s, previous); p && !p->depositKind.empty())
            boxes.kind = p->depositKind;
        s.com().currentAccountName = previous;
        s.com().currentDepositKind = boxes.kind;
        return false;
    }
    return true;
}

bool chooseDepositKind(Session &s, const std::string &kind)
{
    AccountBoxes &boxes = s.deposits.boxes;
    if (std::find(boxes.kinds.begin(), boxes.kinds.end(), kind) == boxes.kinds.end())
        return false;
    boxes.kind = kind;
    s.com().currentDepositKind = kind;
    return true;
}

bool renewDepositBook(Session &s)
{
    BookDocument &ob = s.document();
    const Book &shownRows = ob.book();
    if (!ob.file().deposit || shownRows.maxl() < 2)
        return false;
    if (ob.view() != BookView::None) {
        s.messages().warning(kViewShown);
        return false;
    }
    // A partly read book would leave a dated copy that looks whole but is not.
    if (ob.file().partial) {
        s.messages().warning(kRenewPartial);
        return false;
    }
    if (s.messages().show(kRenewQuestion, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    // 2. The last dated row.
    const Book &b = shownRows;
    int last = 0;
    for (int r = b.maxl(); r >= 1; --r)
        if (!b.at(r, col::Date).empty()) {
            last = r;
            break;
        }
    if (!last) {
        s.messages().warning(kRenewNoDate);
        return false;
    }
    const ComRecord &c = s.com();
    std::string yearBox = ob.yearBox;
    // A month-day book takes the year from the row's own code when it has one.
    if (c.monthDayOnly() && b.at(last, col::WesternDate).size() == 8) {
        const int year = std::atoi(std::string(b.at(last, col::WesternDate)).substr(0, 4).c_str());
        const DateContext ctx = s.dateContext();
        yearBox =
            c.dateStyle() == DateStyle::Western
                ? std::to_string(year)
                : std::to_string(
                      eraOfDate(
                          Ymd{year, std::atoi(std::string(b.at(last, col::WesternDate)).substr(4, 2).c_str()),
                              std::atoi(std::string(b.at(last, col::WesternDate)).substr(6, 2).c_str())},
                          ctx)
                          .year);
    }
    const std::string stamp = renewalStamp(b.at(last, col::Date), c.monthDayOnly(), yearBox);
    // 4. The whole book as it is, under the account's name and the stamp; never over a file.
    const std::string account = baseNameOf(ob.file().path);
    const std::string copy = joinPath(folderOf(ob.file().path), account + stamp + ".csv");
    if (fileExists(copy)) {
        s.messages().warning(kRenewCopyExistsBefore + copy + kRenewCopyExistsAfter);
        return false;
    }
    BookWriteRules rules;
    rules.dateStyle = c.dateStyle();
    rules.version = VZ_VERSION_TEXT;
    rules.pixelsPerInch = s.start.pixelsPerInch;
    Book written = b;
    dropCodesOfUndatedRows(written);
    std::string bytes;
    BookEncodeFailure where;
    if (!bookFileBytes(written, rules, bytes, &where)) {
        s.messages().warning(std::to_string(where.row) + file_text::kUnencodableCellBefore +
                             std::string(b.at(0, where.column)) + file_text::kUnencodableCellAfter);
        return false;
    }
    const WriteResult result = writeBookFileBytes(copy, bytes, false);
    if (!result.ok) {
        s.messages().error(file_text::kWriteFailedBefore + copy + file_text::kWriteFailedAfter);
        return false;
    }
    // 5 and 6: one undo step from here.
    BookEdit edit(s, BookEdit::Recalculate);
    Book &rows = edit.book();
    DateContext ctx = s.dateContext();
    // The renewed book starts the fiscal year after the one it held (without a dated first
    // row, on the date picker's date), as the year change renews it.
    const std::optional<FiscalWindow> held = bookFiscalYear(rows);
    rows = nextYearBook(rows, held ? held->next().firstDay() : ctx.workingDate, ctx);
    edit.setCursor(2, col::Date);
    edit.commit();
    return true;
}

bool deleteBookFile(Session &s)
{
    BookDocument &ob = s.document();
    ComRecord &c = s.com();
    const std::string typeName = ob.file().deposit ? std::string("預金出納帳") : s.bookName();
    FileDialogRequest request;
    request.title = ob.file().deposit ? kDeleteTitleDeposit : kDeleteTitle;
    std::string folder = !c.cashBookPath.empty() ? folderOf(c.cashBookPath) : std::string();
    if (folder.empty() || !folderExists(folder))
        folder = s.folders.dataFolder;
    request.folder = folder;
    request.filter = typeName + " (*.csv *.CSV);;すべてのﾌｧｲﾙ (*)";
    request.defaultSuffix = "csv";
    const std::optional<std::string> chosen = s.ui().chooseFile(request);
    if (!chosen)
        return false;
    const std::string name = fileNameOf(*chosen);
    if (!endsWithIgnoreCase(name, ".csv")) {
        s.messages().warning(typeName + kDeleteNotBookAfter);
        return false;
    }
    // The book on screen keeps its file.
    std::error_code same;
    if (!ob.file().path.empty() && fs::equivalent(fs::path(*chosen), fs::path(ob.file().path), same)) {
        s.messages().warning(kDeleteShownBook);
        return false;
    }
    if (s.messages().show(name + kDeleteQuestionAfter, MsgKind::Confirmation, Btn::YesNo, Def::No) == Res::No)
        return false;
    std::error_code ec;
    if (!fs::remove(*chosen, ec) || ec) {
        s.messages().error(kDeleteFailedBefore + name + kDeleteFailedAfter);
        return false;
    }
    return true;
}

} // namespace vz

namespace vz::action {
bool showCash(Session &s)
{
    return showCashBook(s);
}
bool showDeposit(Session &s)
{
    return showDepositBook(s);
}
bool renewDeposit(Session &s)
{
    return renewDepositBook(s);
}
bool deleteBook(Session &s)
{
    return deleteBookFile(s);
}
bool depositIn(Session &s)
{
    return s.deposits.transfer.start(s, TransferMode::Deposit);
}
bool depositOut(Session &s)
{
    return s.deposits.transfer.start(s, TransferMode::Withdrawal);
}
bool depositSelectedLine(Session &s)
{
    return s.deposits.transfer.depositLine(s);
}
} // namespace vz::action
