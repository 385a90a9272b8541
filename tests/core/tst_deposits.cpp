// The main window's deposit commands on a temporary data folder: switching between the cash
// book and a deposit book with unsaved changes, the missing book of an account, transfers
// and their refusals with the exact files left behind, and the renewal's copy.
#include "app/deposit/deposits.h"
#include "app/file/filetext.h"
#include "app/session/session.h"
#include "documentsetup.h"
#include "io/atomicfile.h"
#include "io/booklock.h"
#include "io/paths.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

using namespace vz;
using test::WindowFixture;

namespace {

// Every fixture chooses this account. Its book is this name plus ".csv" in the bank folder, and it
// is entry 0 of the account table, which the checks on accounts[0] and read[0] rely on.
const char *kAccount = "ＡＢＣ銀行普通";

// Each test starts with the cash book open and kAccount chosen in the account box.
struct DepositFixture : WindowFixture {
    DepositFixture()
    {
        EXPECT_TRUE(open(cash("令和１(月締用).csv")));
        EXPECT_TRUE(chooseAccount(s(), kAccount));
    }
    // Path of kAccount's deposit book, the file a posting must either change or leave byte for
    // byte.
    std::string depositPath() { return bank(std::string(kAccount) + ".csv"); }
    // Returns the balance text as stored in the settings, or empty if no account has that name.
    // Tests compare this text directly, so "1500" and "1,500" differ.
    std::string balance()
    {
        for (const BankAccount &a : s().settings().accounts)
            if (a.accountName == kAccount)
                return a.balance;
        return {};
    }
    // A deposit created on row 5 with an amount typed, waiting for Enter.
    void createDeposit(const std::string &amount)
    {
        // The transfer line is created at the cursor's row 5. The amount goes into Expense because
        // a deposit is money leaving the cash book. ASSERT here returns from this helper only, and
        // the calling test goes on.
        s().document().setCursor(5, s().document().currentColumn());
        ASSERT_TRUE(s().deposits.transfer.start(s(), TransferMode::Deposit));
        s().document().typeCell(5, col::Expense, amount);
    }
};

} // namespace

// Each answer to the save question is checked. Cancel keeps the cash book shown and modified, No
// switches without writing the cash book, and Yes writes it and then switches.
TEST(DepositSwitch, UnsavedChangesYesNoCancel)
{
    struct Case {
        int answer;
        bool switched, cashSaved;
    } cases[] = {{Res::Cancel, false, false}, {Res::No, true, false}, {Res::Yes, true, true}};
    for (const Case &c : cases) {
        DepositFixture f;
        const std::string before = test::readBytes(f.cash("令和１(月締用).csv"));
        // A typed memo plus markModified leave the document unsaved, which is what makes
        // showDepositBook ask the question.
        f.s().document().typeCell(2, col::Memo, "メモ");
        f.s().document().markModified(ModifiedReason::SettingsChanged);
        // The answer is queued before the call; the scripted message box hands it to the save
        // question.
        f.messages.queue(c.answer);
        EXPECT_EQ(showDepositBook(f.s()), c.switched) << c.answer;
        EXPECT_TRUE(f.shown(file_text::kAskSave));
        EXPECT_EQ(f.s().document().file().deposit, c.switched);
        // Comparing bytes with the copy read before the switch shows whether the cash book file
        // was written.
        EXPECT_EQ(test::readBytes(f.cash("令和１(月締用).csv")) != before, c.cashSaved) << c.answer;
        if (!c.switched) {
            EXPECT_TRUE(f.s().document().isModified());
        }
    }
}

// An account whose book file is missing can still be chosen, with a single beep. Showing its book
// then names the missing path and displays an empty 15-line book without writing any file.
TEST(DepositSwitch, MissingBookBeepsFromCashAndShowsAnEmptyBook)
{
    DepositFixture f;
    ASSERT_TRUE(std::remove(f.bank("東京下町銀行.csv").c_str()) == 0);
    EXPECT_TRUE(chooseAccount(f.s(), "東京下町銀行"));
    EXPECT_EQ(f.ui.beeps, 1);
    EXPECT_TRUE(showDepositBook(f.s()));
    EXPECT_TRUE(f.shown(f.bank("東京下町銀行.csv") + deposit_text::kMissingBookAfter));
    EXPECT_TRUE(f.s().document().file().deposit);
    EXPECT_EQ(f.s().book().maxl(), 15);
    EXPECT_TRUE(f.s().book().at(2, col::Date).empty());
    // No carry row: the cash book's balance is not this account's.
    for (int c : {col::Date, col::Description, col::Income, col::Balance, col::WesternDate})
        EXPECT_TRUE(f.s().book().at(1, c).empty()) << c;
    // The mark is compared after trimmedMarker, so a blank marker also counts as empty.
    EXPECT_TRUE(trimmedMarker(f.s().book().at(1, col::Mark)).empty());
    // The last row's balance reads as zero, since nothing was carried in.
    EXPECT_TRUE(cellMoney(f.s().book().at(f.s().book().maxl(), col::Balance)).isZero());
    // Nothing was written for it, and its balance stays as stored, also after going back.
    EXPECT_FALSE(fileExists(f.bank("東京下町銀行.csv")));
    // The table's bytes are taken after the empty book was shown. This lets the return to the cash
    // book be checked for leaving the table untouched.
    const std::string table = test::readBytes(f.data + "/gKouza.txt");
    EXPECT_TRUE(showCashBook(f.s()));
    // The stored "56000" survives: the empty book's zero balance does not replace the account's
    // balance.
    EXPECT_EQ(accountNamed(f.s(), "東京下町銀行")->balance, "56000");
    EXPECT_EQ(test::readBytes(f.data + "/gKouza.txt"), table);
}

// A finished deposit adds one line to the deposit book, marks the cash line, saves the cash book
// and raises the stored balance. The undo history is empty afterwards, so the posting cannot be
// taken back from the window.
TEST(Transfers, DepositPostsOneLineMarksSavesAndRaisesTheBalance)
{
    DepositFixture f;
    const std::string before = test::readBytes(f.depositPath());
    const std::string balance = f.balance();
    f.createDeposit("30,000");
    // Ok answers the confirmation that post asks for before it writes anything.
    f.messages.queue(Res::Ok);
    EXPECT_TRUE(f.s().deposits.transfer.post(f.s()));
    EXPECT_EQ(f.s().book().at(5, col::Mark), "預済");
    EXPECT_FALSE(f.s().document().isModified());
    EXPECT_FALSE(f.s().document().history().canUndo());
    // The stored text is parsed as a number. A stored "311800" becomes "341800" after this 30,000
    // deposit.
    EXPECT_EQ(f.balance(), std::to_string(std::stoll(balance) + 30000));
    const std::string after = test::readBytes(f.depositPath());
    // Counting newlines shows exactly one line added to the deposit book.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'),
              std::count(before.begin(), before.end(), '\n') + 1);
    // A second posting of the marked line is refused.
    EXPECT_FALSE(f.s().deposits.transfer.post(f.s(), TransferMode::Deposit));
    // Posting again, with the mode named in the call, reaches the check on the existing mark and
    // is refused with kAlreadyDeposited.
    EXPECT_EQ(f.messages.lastText(), deposit_text::kAlreadyDeposited);
}

// Three ways a posting stops after its line was created: the book is locked elsewhere, the book is
// full, or the user cancels. None of them may change the deposit book, the cash book or the stored
// balance.
TEST(Transfers, RefusalsChangeNoFileLineOrBalance)
{
    enum Kind { HeldElsewhere, FullBook, Cancelled };
    for (Kind kind : {HeldElsewhere, FullBook, Cancelled}) {
        DepositFixture f;
        if (kind == HeldElsewhere) {
            // Writes a lock file beside the deposit book before posting, so the posting finds the
            // book held.
            std::ofstream(lockPathOf(f.depositPath())) << "1\nanother-host\n";
        } else if (kind == FullBook) {
            std::string full = test::readBytes(f.depositPath());
            // Each added line has only empty fields. 10000 of them take the book past the size a
            // posting accepts, so it is refused with kDepositBookFull.
            for (int r = 0; r < 10000; ++r)
                full += "," + std::string(14, ',') + "\r\n";
            test::writeBytes(f.depositPath(), full);
        }
        const std::string deposit = test::readBytes(f.depositPath());
        const std::string cashFile = test::readBytes(f.cash("令和１(月締用).csv"));
        const std::string balance = f.balance();
        // maxl is read before createDeposit adds its line. The refusals other than Cancel leave
        // that line in place, one more than this count.
        const int maxl = f.s().book().maxl();
        f.createDeposit("30,000");
        f.messages.queue(kind == Cancelled ? Res::Cancel : Res::Ok);
        EXPECT_FALSE(f.s().deposits.transfer.post(f.s())) << kind;
        EXPECT_EQ(test::readBytes(f.depositPath()), deposit) << kind;
        EXPECT_EQ(test::readBytes(f.cash("令和１(月締用).csv")), cashFile) << kind;
        EXPECT_EQ(f.balance(), balance) << kind;
        if (kind == Cancelled) {
            // Cancelling the confirmation deletes the created line.
            EXPECT_EQ(f.s().book().maxl(), maxl);
        } else {
            // The line left behind by a refusal carries no mark, since nothing was posted for it.
            EXPECT_TRUE(trimmedMarker(f.s().book().at(5, col::Mark)).empty()) << kind;
            EXPECT_EQ(f.s().book().maxl(), maxl + 1) << kind;
        }
        if (kind == FullBook) {
            EXPECT_EQ(f.messages.lastText(), deposit_text::kDepositBookFull);
        }
        if (kind == HeldElsewhere) {
            EXPECT_NE(f.messages.lastText().find(deposit_text::kPostingHeldAfter), std::string::npos);
        }
    }
}

// A direct deposit starts from an income line already in the cash book, here 8,000 on row 3. It
// adds a line paying the same amount out to the account.
TEST(Transfers, DirectDepositAddsTheOffsettingLine)
{
    DepositFixture f;
    Book &b = f.s().document().typingRows();
    b.set(3, col::Description, "会費４月分です");
    b.set(3, col::Income, "8,000");
    b.set(3, col::Expense, {});
    // recalculate brings the balances up to date after the set calls.
    f.s().recalculate();
    f.s().document().setCursor(3, f.s().document().currentColumn());
    // Cancel leaves everything as it was.
    const int maxl = b.maxl();
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(f.s().deposits.transfer.depositLine(f.s()));
    EXPECT_EQ(b.maxl(), maxl);
    f.messages.queue(Res::Ok);
    // With Ok, the offsetting line goes in right below the income line as row 4, and both rows get
    // the 預済 mark.
    EXPECT_TRUE(f.s().deposits.transfer.depositLine(f.s()));
    EXPECT_EQ(b.maxl(), maxl + 1);
    EXPECT_EQ(b.at(3, col::Mark), "預済");
    // The description comes from the account name and row 3's description. For "会費４月分です" it reads
    // "ＡＢＣ銀行普通へ（会費４月分で）", dropping the description's last character as the expected text shows.
    EXPECT_EQ(b.at(4, col::Description), "ＡＢＣ銀行普通へ（会費４月分で）");
    // The expense equals row 3's income, so the two lines cancel out in the cash balance.
    EXPECT_EQ(b.at(4, col::Expense), "8,000");
    EXPECT_EQ(b.at(4, col::Mark), "預済");
    EXPECT_EQ(b.at(4, col::WesternDate), "20261212");
}

// A withdrawal larger than the stored balance is refused before anything is written. The created
// line stays, with its description, for the user to delete.
TEST(Transfers, WithdrawalBeyondTheBalanceIsRefusedAndTheLineStays)
{
    DepositFixture f;
    f.s().document().setCursor(5, f.s().document().currentColumn());
    ASSERT_TRUE(f.s().deposits.transfer.start(f.s(), TransferMode::Withdrawal));
    f.s().document().typeCell(5, col::Income, "9,999,999");
    EXPECT_FALSE(f.s().deposits.transfer.post(f.s()));
    // The message gives the stored balance with separators, 311,800, and breaks its lines with a
    // bare "\r".
    EXPECT_EQ(f.messages.lastText(),
              "ＡＢＣ銀行普通の残高は311,800円です。\r\r残高不足のため中止します。この行は削除して下さい。");
    EXPECT_EQ(f.s().book().at(5, col::Description), "ＡＢＣ銀行普通より払戻");
    // After the refusal the window is no longer in transfer mode.
    EXPECT_EQ(f.s().deposits.transfer.mode(), TransferMode::None);
}

TEST(Transfers, PostingsReadTheStoredBalanceAsTheTableHoldsItOrStop)
{
    // gKouza.txt edited by hand: what reads as an amount is taken; what does not is named
    // and the posting stops before anything is written (never a balance of 0).
    struct Case {
        const char *stored;
        TransferMode mode;
        const char *after; // the stored balance after the posting; nullptr: refused
    } cases[] = {
        {"1,000", TransferMode::Withdrawal, "500"},   {"１，０００", TransferMode::Withdrawal, "500"},
        {"1000円", TransferMode::Deposit, "1500"},    {"abc", TransferMode::Withdrawal, nullptr},
        {"1,000yen", TransferMode::Deposit, nullptr},
    };
    // "1,000", "１，０００" and "1000円" all read as 1000. A 500 withdrawal then leaves "500" and a 500
    // deposit leaves "1500", stored as plain digits. "abc" and "1,000yen" do not read, and the
    // posting is refused.
    for (const Case &c : cases) {
        DepositFixture f;
        accountNamed(f.s(), kAccount)->balance = c.stored;
        // Writing the edited table to gKouza.txt matters because the posting takes the balance
        // from the file as well.
        ASSERT_TRUE(f.s().settingsFiles()->writeAccounts(f.s().settings().accounts));
        const std::string deposit = test::readBytes(f.depositPath());
        const std::string table = test::readBytes(f.data + "/gKouza.txt");
        f.s().document().setCursor(5, f.s().document().currentColumn());
        ASSERT_TRUE(f.s().deposits.transfer.start(f.s(), c.mode));
        // A deposit is typed into Expense and a withdrawal into Income, the side of the cash book
        // the money leaves or enters by.
        f.s().document().typeCell(5, c.mode == TransferMode::Deposit ? col::Expense : col::Income, "500");
        f.messages.queue(Res::Ok);
        EXPECT_EQ(f.s().deposits.transfer.post(f.s()), c.after != nullptr) << c.stored;
        if (c.after) {
            EXPECT_EQ(f.balance(), c.after) << c.stored;
        } else {
            // The message names the account, its row in the table (row 1 here) and the stored text
            // exactly as it stands.
            EXPECT_EQ(f.messages.lastText(), "口座「ＡＢＣ銀行普通」（1行目）の残高「" +
                                                 std::string(c.stored) + "」は金額として読めません。" +
                                                 deposit_text::kPostingBalanceBadAfter);
            EXPECT_EQ(test::readBytes(f.depositPath()), deposit) << c.stored;
            EXPECT_EQ(test::readBytes(f.data + "/gKouza.txt"), table) << c.stored;
            // The stored text stays as it was typed, not replaced by a parsed or zero value.
            EXPECT_EQ(f.balance(), c.stored);
        }
    }
}

// Renewal writes a dated copy of the book. If a file of that name already exists, renewal stops,
// the existing file keeps its content and the shown book keeps its rows.
TEST(Renewal, AnExistingCopyRefusesAndNothingChanges)
{
    DepositFixture f;
    ASSERT_TRUE(showDepositBook(f.s()));
    // The copy's name is the account name followed by a six-digit stamp. Writing "keep" there
    // first lets the test see that the file was not overwritten.
    test::writeBytes(f.bank(std::string(kAccount) + "010820.csv"), "keep");
    const Book before = f.s().book();
    f.messages.queue(Res::Ok);
    EXPECT_FALSE(renewDepositBook(f.s()));
    EXPECT_NE(f.messages.lastText().find(deposit_text::kRenewCopyExistsAfter), std::string::npos);
    EXPECT_EQ(f.s().book().rowCount(), before.rowCount());
    EXPECT_EQ(test::readBytes(f.bank(std::string(kAccount) + "010820.csv")), "keep");
}

TEST(DepositSwitch, AMissingBookIsMadeOnlyFromABalanceThatReads)
{
    // The table may be edited by hand: the balance goes into the new book's carry row as a
    // plain amount, or no book is made.
    struct Case {
        const char *balance;
        bool made;
        const char *carried;
    } cases[] = {{"56,000yen", false, ""}, {"abc", false, ""},           {"56,000", true, "56000"},
                 {"-25.5", true, "-25.5"}, {"１，０００", true, "1000"}, {"1000円", true, "1000"}};
    // "56,000" is carried as 56000, "-25.5" keeps its sign and decimals, and full-width "１，０００"
    // and "1000円" give 1000. "56,000yen" and "abc" produce no book.
    for (const Case &c : cases) {
        DepositFixture f;
        // The deposit book is shown first, so the missing book is chosen from a deposit book
        // rather than from the cash book.
        ASSERT_TRUE(showDepositBook(f.s()));
        ASSERT_TRUE(std::remove(f.bank("東京下町銀行.csv").c_str()) == 0);
        // The balance is changed in memory only; the table file is not rewritten here.
        accountNamed(f.s(), "東京下町銀行")->balance = c.balance;
        f.messages.queue(Res::Ok);
        // chooseAccount returns whether the switch happened, and the book file exists only when it
        // did.
        EXPECT_EQ(chooseAccount(f.s(), "東京下町銀行"), c.made) << c.balance;
        EXPECT_EQ(fileExists(f.bank("東京下町銀行.csv")), c.made) << c.balance;
        if (c.made) {
            // A book made from the balance counts as whole, not as partly read.
            EXPECT_FALSE(f.s().document().file().partial) << c.balance;
            // The carry row holds the amount twice, as a new account's book does. For "56,000" the
            // file must contain ",56000,,56000,NKR,".
            const std::string carry = std::string(",") + c.carried + ",," + c.carried + ",NKR,";
            EXPECT_NE(test::readBytes(f.bank("東京下町銀行.csv")).find(carry), std::string::npos)
                << c.balance;
        } else {
            // The refusal names the account's row in the table (row 2) and keeps kAccount in the
            // account box.
            EXPECT_EQ(f.messages.lastText(), "口座「東京下町銀行」（2行目）の残高「" +
                                                 std::string(c.balance) + "」は金額として読めません。" +
                                                 deposit_text::kBookBalanceBadAfter);
            EXPECT_EQ(f.s().deposits.boxes.account, kAccount) << c.balance;
        }
    }
}

// A book read only in part is refused renewal with kRenewPartial. Neither the book file nor the
// bank folder changes.
TEST(Renewal, APartlyReadBookIsNotRenewed)
{
    DepositFixture f;
    const std::string bytes = test::readBytes(f.depositPath());
    // Bytes inserted 300 bytes into the file break one line, so the book is read only in part and
    // flagged as partial.
    test::writeBytes(f.depositPath(), bytes.substr(0, 300) + "\x81\x20\xff,x,\r\n" + bytes.substr(300));
    const std::string broken = test::readBytes(f.depositPath());
    ASSERT_TRUE(showDepositBook(f.s()));
    ASSERT_TRUE(f.s().document().file().partial);
    const Book before = f.s().book();
    f.messages.queue(Res::Ok);
    EXPECT_FALSE(renewDepositBook(f.s()));
    EXPECT_EQ(f.messages.lastText(), deposit_text::kRenewPartial);
    EXPECT_EQ(f.s().book().rowCount(), before.rowCount());
    EXPECT_EQ(test::readBytes(f.depositPath()), broken);
    // No dated copy of the part that was read.
    int files = 0;
    for (const auto &e : std::filesystem::directory_iterator(f.data + "/BankBox")) {
        const std::string name = e.path().filename().string();
        // rfind at position 0 tests only for a prefix, and the bool adds 0 or 1 to the count.
        files += name.rfind(kAccount, 0) == 0 && endsWithIgnoreCase(name, ".csv");
    }
    EXPECT_EQ(files, 1);
}

TEST(DepositSwitch, TheBookTakesTheUsersDateFormAndItsAccountRemembersIt)
{
    // The sample accounts' books were written with era dates.
    DepositFixture f;
    // Showing a book turns its dates into the user's date form. With Western set, row 1 shows
    // "2019.05.01" and the account records the Western style.
    f.s().com().setDateStyle(DateStyle::Western);
    ASSERT_TRUE(showDepositBook(f.s()));
    EXPECT_EQ(f.s().book().at(1, col::Date), "2019.05.01");
    EXPECT_EQ(f.s().settings().accounts[0].dateStyle(), DateStyle::Western);
    // Written at once in the new form.
    EXPECT_NE(test::readBytes(f.depositPath()).find("2019.05.01"), std::string::npos);
    // The rewrite of the book leaves nothing unsaved.
    EXPECT_FALSE(f.s().document().isModified());

    // Month-day form: the dates lose their year; the file is not written for that alone.
    DepositFixture g;
    g.s().com().setMonthDayOnly(true);
    const std::string before = test::readBytes(g.depositPath());
    ASSERT_TRUE(showDepositBook(g.s()));
    EXPECT_EQ(g.s().book().at(1, col::Date), "05.01");
    EXPECT_EQ(test::readBytes(g.depositPath()), before);
}

// Undoing right after start removes the created line. The transfer must end along with it, so
// leaving the row no longer deletes anything.
TEST(Transfers, AnUndoneCreatedLineEndsTheModeAndNothingElseIsDeleted)
{
    DepositFixture f;
    const int maxl = f.s().book().maxl();
    f.s().document().setCursor(5, f.s().document().currentColumn());
    ASSERT_TRUE(f.s().deposits.transfer.start(f.s(), TransferMode::Deposit));
    // Undo is run through execute, the same path as the menu command.
    ASSERT_TRUE(f.s().execute(Cmd::EditUndo));
    ASSERT_EQ(f.s().book().maxl(), maxl);
    // Row 5 holds the old line again: moving away must not delete it.
    const BookRow row5 = f.s().book().row(5);
    // Entering a cell on row 8 is what would make a live transfer delete its unfinished line.
    f.s().ledgerKeys().cellEntered(8, col::Date);
    EXPECT_EQ(f.s().book().maxl(), maxl);
    EXPECT_EQ(f.s().book().row(5), row5);
    EXPECT_EQ(f.s().deposits.transfer.mode(), TransferMode::None);
    // Either no message was shown, or the last one is not the mode-ended notice, since the mode
    // already ended quietly with the undo.
    EXPECT_TRUE(f.messages.shown.empty() ||
                f.messages.lastText().find(deposit_text::kModeEndedAfter) == std::string::npos);
}

TEST(Transfers, AGivenUpTransferLeavesNoUndoStep)
{
    // Cancel at the question, or the cursor leaving the line: Ctrl+Z must not bring back a
    // transfer line without its deposit line and mark.
    enum Way { CancelAtQuestion, CursorLeft };
    for (Way way : {CancelAtQuestion, CursorLeft}) {
        DepositFixture f;
        // A committed edit made before the transfer gives undo a known step to take back later.
        f.s().document().typeCell(3, col::Memo, "前の編集");
        f.s().commitEdits();
        // The undo count and the rows are taken before the transfer, so both ways of giving up can
        // be compared against them.
        const std::size_t steps = f.s().document().history().undoCount();
        const std::vector<BookRow> rows = f.s().book().rows();
        f.createDeposit("5,000");
        if (way == CancelAtQuestion) {
            f.messages.queue(Res::Cancel);
            EXPECT_FALSE(f.s().deposits.transfer.post(f.s())) << way;
        } else {
            // Entering a cell on another row leaves the transfer line, which gives up the
            // transfer.
            f.s().ledgerKeys().cellEntered(8, col::Date);
        }
        EXPECT_EQ(f.s().book().rows(), rows) << way;
        EXPECT_EQ(f.s().document().history().undoCount(), steps) << way;
        EXPECT_FALSE(f.s().document().history().canRedo()) << way;
        // Undo takes back the edit made before the transfer, nothing of the transfer.
        ASSERT_TRUE(f.s().execute(Cmd::EditUndo)) << way;
        // rows() includes index 0, so its size minus one is the last row index. After the undo the
        // book has exactly the rows it had before the transfer.
        EXPECT_EQ(f.s().book().maxl(), static_cast<int>(rows.size()) - 1) << way;
        EXPECT_TRUE(f.s().book().at(3, col::Memo).empty()) << way;
        // No row keeps a deposit description, so no part of the transfer came back with the undo.
        for (int r = 1; r <= f.s().book().maxl(); ++r)
            EXPECT_EQ(f.s().book().at(r, col::Description).find("へ預入"), std::string::npos)
                << way << " row " << r;
    }
}

// With a deposit book shown, choosing an account whose book is missing asks the user first. Cancel
// keeps the shown book and the box; Ok makes the new book, shows it and switches the box.
TEST(DepositSwitch, AMissingBookChosenWhileADepositBookIsShownIsMadeWithItsOwnBalance)
{
    DepositFixture f;
    ASSERT_TRUE(showDepositBook(f.s()));
    ASSERT_EQ(std::remove(f.bank("東京下町銀行.csv").c_str()), 0);
    // Cancel keeps the shown book and the box.
    f.messages.queue(Res::Cancel);
    EXPECT_FALSE(chooseAccount(f.s(), "東京下町銀行"));
    EXPECT_EQ(f.s().deposits.boxes.account, kAccount);
    EXPECT_FALSE(fileExists(f.bank("東京下町銀行.csv")));
    f.messages.queue(Res::Ok);
    EXPECT_TRUE(chooseAccount(f.s(), "東京下町銀行"));
    // The question joins the missing-path notice and kCreateMissingBook with a bare "\r".
    EXPECT_TRUE(f.shown(f.bank("東京下町銀行.csv") + deposit_text::kMissingBookAfter + "\r" +
                        deposit_text::kCreateMissingBook));
    EXPECT_EQ(f.s().deposits.boxes.account, "東京下町銀行");
    // The new book is now the shown file. Its carry row displays the balance with separators,
    // "56,000", while the file holds 56000.
    EXPECT_EQ(fileNameOf(f.s().document().file().path), "東京下町銀行.csv");
    // The carry row holds 東京下町銀行's balance, not the book shown before.
    EXPECT_EQ(f.s().book().at(1, col::Balance), "56,000");
}

// Two refusals come before any write. A deposit book that does not read gets the general read
// error. A cash book marked not writable gets a statement naming its path.
TEST(Transfers, RefusalsBeforeWritingSayWhatStopsThePosting)
{
    enum Kind { DamagedDepositBook, ReadOnlyCashBook };
    for (Kind kind : {DamagedDepositBook, ReadOnlyCashBook}) {
        DepositFixture f;
        const std::string bytes = test::readBytes(f.depositPath());
        // The damaged case breaks one line in the deposit book. The other case sets the document's
        // notWritable flag without touching the file on disk.
        if (kind == DamagedDepositBook)
            test::writeBytes(f.depositPath(),
                             bytes.substr(0, 300) + "\x81\x20\xff,x,\r\n" + bytes.substr(300));
        else
            test::changeFile(f.s().document(), [&](BookFileIdentity &file) { file.notWritable = true; });
        const std::string deposit = test::readBytes(f.depositPath());
        const std::string cashFile = test::readBytes(f.cash("令和１(月締用).csv"));
        f.createDeposit("30,000");
        f.messages.queue(Res::Ok);
        EXPECT_FALSE(f.s().deposits.transfer.post(f.s())) << kind;
        if (kind == DamagedDepositBook) {
            EXPECT_EQ(f.messages.lastText(), file_text::kReadError);
        } else {
            EXPECT_EQ(f.messages.lastText(), file_text::kNotWritableBefore + f.cash("令和１(月締用).csv") +
                                                 deposit_text::kPostingNotWritableAfter);
            EXPECT_EQ(f.messages.shown.back().buttons, Btn::Ok) << "a statement, not a question";
        }
        // Neither refusal wrote the deposit book or the cash book.
        EXPECT_EQ(test::readBytes(f.depositPath()), deposit) << kind;
        EXPECT_EQ(test::readBytes(f.cash("令和１(月締用).csv")), cashFile) << kind;
    }
}

TEST(Transfers, ACashBookThatCannotBeSavedTakesThePostingBack)
{
    // The cash book's save fails after the deposit book was written (its ".cs~" copy cannot
    // be made): both files, the table and the balance stay as they were, and the line
    // keeps no mark.
    enum Kind { ModeDeposit, DirectDeposit, Withdrawal };
    for (Kind kind : {ModeDeposit, DirectDeposit, Withdrawal}) {
        DepositFixture f;
        const std::string cashPath = f.cash("令和１(月締用).csv");
        // A directory placed where the cash book's .cs~ copy goes is what makes the save fail.
        std::filesystem::create_directories(f.cash("令和１(月締用).cs~"));
        const std::string deposit = test::readBytes(f.depositPath());
        const std::string cashFile = test::readBytes(cashPath);
        const std::string table = test::readBytes(f.data + "/gKouza.txt");
        const std::string balance = f.balance();
        int row = 5;
        bool posted = false;
        // The direct deposit works on row 3 turned into income. markModified leaves the document
        // unsaved before the posting starts.
        if (kind == DirectDeposit) {
            row = 3;
            f.s().document().typeCell(row, col::Income, "8,000");
            f.s().document().typeCell(row, col::Expense, "");
            f.s().recalculate();
            f.s().document().markModified(ModifiedReason::SettingsChanged);
            f.s().document().setCursor(row, f.s().document().currentColumn());
            f.messages.queue(Res::Ok);
            posted = f.s().deposits.transfer.depositLine(f.s());
        } else {
            f.s().document().setCursor(row, f.s().document().currentColumn());
            const bool deposit = kind == ModeDeposit;
            ASSERT_TRUE(f.s().deposits.transfer.start(f.s(), deposit ? TransferMode::Deposit
                                                                     : TransferMode::Withdrawal));
            f.s().document().typeCell(row, deposit ? col::Expense : col::Income, "30,000");
            f.messages.queue(Res::Ok);
            posted = f.s().deposits.transfer.post(f.s());
        }
        const int maxl = f.s().book().maxl();
        EXPECT_FALSE(posted) << kind;
        // Two messages appear: the cash book's write failure, then the notice that the deposit
        // book's posting was undone.
        EXPECT_TRUE(f.shown(file_text::kWriteFailedBefore + cashPath + file_text::kWriteFailedAfter)) << kind;
        EXPECT_TRUE(f.shown(deposit_text::kPostingWriteFailedBefore + std::string(kAccount) + ".csv" +
                            deposit_text::kPostingUndoneAfter))
            << kind;
        // The deposit book, cash book, table and balance all match their earlier copies, so the
        // line already written to the deposit book was taken back.
        EXPECT_EQ(test::readBytes(f.depositPath()), deposit) << kind;
        EXPECT_EQ(test::readBytes(cashPath), cashFile) << kind;
        EXPECT_EQ(test::readBytes(f.data + "/gKouza.txt"), table) << kind;
        EXPECT_EQ(f.balance(), balance) << kind;
        EXPECT_TRUE(trimmedMarker(f.s().book().at(row, col::Mark)).empty()) << kind;
        // The cash line's edits are still in memory and still unsaved.
        EXPECT_TRUE(f.s().document().isModified()) << kind;
        // The direct deposit's offsetting line went with the mark.
        EXPECT_EQ(f.s().book().maxl(), maxl) << kind;
        if (kind == DirectDeposit) {
            // The row below carries no 預済 mark.
            EXPECT_NE(f.s().book().at(row + 1, col::Mark), "預済");
        }
        // Once the cash book can be saved again, the same line posts.
        std::filesystem::remove(f.cash("令和１(月締用).cs~"));
        // With the directory gone, the .cs~ copy can be made again.
        f.messages.queue(Res::Ok);
        if (kind == DirectDeposit) {
            EXPECT_TRUE(f.s().deposits.transfer.depositLine(f.s()));
        } else {
            const TransferMode mode = kind == ModeDeposit ? TransferMode::Deposit : TransferMode::Withdrawal;
            // The mode is named in the call, so the same line is posted without starting a new
            // transfer.
            EXPECT_TRUE(f.s().deposits.transfer.post(f.s(), mode)) << kind;
        }
        EXPECT_NE(test::readBytes(f.depositPath()), deposit) << kind;
        // Both the book and the balance now differ from the saved copies, so the failed attempt
        // left nothing that blocks a repeat.
        EXPECT_NE(f.balance(), balance) << kind;
    }
}

TEST(DepositSwitch, ABookNotReadWholeLeavesItsAccountsBalance)
{
    // The balance in the table is the only record of the account besides its book: a book
    // that is missing, a folder, or read only in part must not put its own balance there.
    enum Kind { Missing, Folder, BadLine, OverTheLimit };
    // Four ways a book is not read whole: no file, a directory in its place, a line that does not
    // read, and far more lines than a book may have.
    for (Kind kind : {Missing, Folder, BadLine, OverTheLimit}) {
        DepositFixture f;
        const std::string bytes = test::readBytes(f.depositPath());
        if (kind == Missing || kind == Folder)
            std::filesystem::remove(f.depositPath());
        // The directory takes the book's own path after the file was removed.
        if (kind == Folder)
            std::filesystem::create_directory(f.depositPath());
        if (kind == BadLine)
            test::writeBytes(f.depositPath(),
                             bytes.substr(0, 300) + "\x81\x20\xff,x,\r\n" + bytes.substr(300));
        if (kind == OverTheLimit) {
            std::string full = bytes;
            // Appends 10100 dated lines, numbered from 16, after the existing content.
            for (int r = 0; r < 10100; ++r)
                full += std::to_string(r + 16) + ",01.09.01,,,,,,x,,,1,,1, ,20190901,\r\n";
            test::writeBytes(f.depositPath(), full);
        }
        const std::string table = test::readBytes(f.data + "/gKouza.txt");
        const std::string balance = f.balance();
        EXPECT_TRUE(showDepositBook(f.s())) << kind;
        EXPECT_TRUE(f.s().document().file().deposit) << kind;
        // A missing book opens as new and the others as partial. Either flag must keep the book's
        // balance out of the table.
        EXPECT_TRUE(f.s().document().file().partial || f.s().document().file().isNew) << kind;
        EXPECT_EQ(f.balance(), balance) << kind;
        EXPECT_EQ(test::readBytes(f.data + "/gKouza.txt"), table) << kind;
        // Nor does typing in it.
        f.s().document().typeCell(2, col::Income, "1,000");
        // Typing an amount and recalculating changes the book's own balance, which still must not
        // reach the stored one.
        f.s().recalculate();
        EXPECT_EQ(f.balance(), balance) << kind;
    }
}

TEST(Transfers, AnAccountTableGoneMissingIsWrittenBackNotReplacedBySamples)
{
    // The posting reads the table again before it changes the balance: a file deleted
    // meanwhile must not bring back the sample accounts in place of the user's.
    for (bool deposit : {true, false}) {
        DepositFixture f;
        // Entry 5 becomes the user's own account so the rewritten file can be checked for it.
        // Writing the table first puts it in gKouza.txt before the file is deleted.
        BankAccount &own = f.s().settings().accounts[5];
        own.accountName = "自分の銀行";
        own.balance = "777";
        ASSERT_TRUE(f.s().settingsFiles()->writeAccounts(f.s().settings().accounts));
        // The table file is removed while the account list is still held in memory.
        ASSERT_TRUE(std::remove((f.data + "/gKouza.txt").c_str()) == 0);
        const std::string balance = f.balance();
        f.s().document().setCursor(5, f.s().document().currentColumn());
        ASSERT_TRUE(
            f.s().deposits.transfer.start(f.s(), deposit ? TransferMode::Deposit : TransferMode::Withdrawal));
        f.s().document().typeCell(5, deposit ? col::Expense : col::Income, "5,000");
        f.messages.queue(Res::Ok);
        EXPECT_TRUE(f.s().deposits.transfer.post(f.s())) << deposit;
        // The balance moves 5,000 up for a deposit and 5,000 down for a withdrawal.
        EXPECT_EQ(f.balance(), std::to_string(std::stoll(balance) + (deposit ? 5000 : -5000))) << deposit;
        EXPECT_EQ(f.s().settings().accounts[5].accountName, "自分の銀行") << deposit;
        // The file holds the user's table again, with the new balance.
        BankAccounts read{};
        // A separate scripted message box collects anything the reader reports, so f.messages
        // stays as the posting left it.
        ScriptedMessages quiet;
        SettingsFiles(f.data, quiet).readAccounts(read, DateStyle::Era);
        EXPECT_EQ(read[5].accountName, "自分の銀行") << deposit;
        EXPECT_EQ(read[5].balance, "777") << deposit;
        // kAccount is entry 0, so its balance in the file matches the window's.
        EXPECT_EQ(read[0].balance, f.balance()) << deposit;
    }
}

namespace {

// The three kinds of posting that preparePosting sets up and the stop test runs.
enum class Posting { ModeDeposit, DirectDeposit, Withdrawal };

// Sets up the posting's line and its answer; the returned call posts it.
std::function<void()> preparePosting(DepositFixture &f, Posting kind)
{
    // The returned call captures the fixture by reference, so it must run while that fixture
    // exists. A direct deposit uses row 3 made into 8,000 of income; the other two type 30,000
    // into a transfer line on row 5.
    if (kind == Posting::DirectDeposit) {
        f.s().document().typeCell(3, col::Income, "8,000");
        f.s().document().typeCell(3, col::Expense, "");
        f.s().recalculate();
        f.s().document().setCursor(3, f.s().document().currentColumn());
        f.messages.queue(Res::Ok);
        return [&f] { f.s().deposits.transfer.depositLine(f.s()); };
    }
    f.s().document().setCursor(5, f.s().document().currentColumn());
    const bool deposit = kind == Posting::ModeDeposit;
    EXPECT_TRUE(
        f.s().deposits.transfer.start(f.s(), deposit ? TransferMode::Deposit : TransferMode::Withdrawal));
    f.s().document().typeCell(5, deposit ? col::Expense : col::Income, "30,000");
    f.messages.queue(Res::Ok);
    return [&f] { f.s().deposits.transfer.post(f.s()); };
}

} // namespace

// Each posting is stopped at write step 1, 2, 3 and onward until one run finishes. After every
// stop, the next start must leave the data folder exactly as before the posting or exactly as
// after a full one.
TEST(Transfers, AStopAtEveryWriteLeavesAllFilesBeforeOrAllAfterOnceStartedAgain)
{
    for (Posting kind : {Posting::ModeDeposit, Posting::DirectDeposit, Posting::Withdrawal}) {
        const int k = static_cast<int>(kind);
        // Maps from a path under the data folder, such as "BankBox/ＡＢＣ銀行普通.csv", to that file's
        // bytes.
        std::map<std::string, std::string> before, after;
        // Both as the next start leaves them (a start writes its settings too).
        {
            DepositFixture f;
            f.start();
            before = test::dataFiles(f.data);
        }
        {
            DepositFixture f;
            preparePosting(f, kind)();
            f.start();
            after = test::dataFiles(f.data);
            // If a posting changed no file, before and after would be equal and the checks below
            // would prove nothing.
            ASSERT_NE(before, after) << k;
        }
        // stop outlives the loop. After it ends, stop greater than 8 means steps 1 to 8 were each
        // interrupted and found all-before or all-after.
        int stop = 1;
        for (; stop < 60; ++stop) {
            DepositFixture f;
            const std::string balance = f.balance();
            const std::function<void()> post = preparePosting(f, kind);
            // runStoppedAt reports whether the posting ran to its end without being stopped at
            // step stop.
            const bool finished = test::runStoppedAt(stop, [&] {
                // The child is the running program now: the book's lock becomes its own.
                f.s().releaseBookLock();
                std::filesystem::remove(lockPathOf(f.cash("令和１(月締用).csv")));
                post();
            });
            f.start(); // the next start completes what the stop left
            const std::map<std::string, std::string> now = test::dataFiles(f.data);
            // The whole-folder check comes first; the file-by-file check that follows names any
            // file matching neither state.
            EXPECT_TRUE(now == before || now == after) << k << " stopped at write step " << stop;
            for (const auto &[name, bytes] : now) {
                auto same = [&](const std::map<std::string, std::string> &m) {
                    return m.count(name) && m.at(name) == bytes;
                };
                EXPECT_TRUE(same(before) || same(after)) << name << " neither before nor after";
            }
            // The books and the table agree: the balance moved exactly when the deposit
            // book got its line.
            const bool posted =
                now.at("BankBox/ＡＢＣ銀行普通.csv") != before.at("BankBox/ＡＢＣ銀行普通.csv");
            // The table's balance and the cash book change together with the deposit book's line,
            // never one without the others.
            EXPECT_EQ(f.balance() != balance, posted) << k << " stopped at write step " << stop;
            EXPECT_EQ(now.at("CashBox/令和１(月締用).csv") != before.at("CashBox/令和１(月締用).csv"), posted)
                << k;
            // The first stop number beyond the last write step lets the posting finish, which ends
            // the search.
            if (finished)
                break;
        }
        // The journal, its files (deposit book, cash book, its copy, table, settings) and its
        // removal, each with a temporary.
        EXPECT_GT(stop, 8) << k;
    }
}
