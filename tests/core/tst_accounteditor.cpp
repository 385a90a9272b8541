// The account editor: its rules on the model (K code, confirmed names, duplicates, the
// 50-row limit, paste), and its window on a temporary data folder (saving the table with
// the books of new and dropped accounts, the rename with its book file, closing).
#include "app/deposit/accounteditorwindow.h"
#include "app/deposit/deposits.h"
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "deposit/accounteditor.h"
#include "io/paths.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;
namespace ac = account_col;

namespace {

// Two confirmed accounts in the field order code, name, K code, kind, balance, mark: row 1 has K
// code 131 and balance 1000, and row 2 has 132 and the fractional negative -25.5. All other
// entries stay default, so they read as empty rows.
BankAccounts twoAccounts()
{
    BankAccounts a{};
    a[0] = BankAccount{"01", "ＡＢＣ銀行", "131", "普通預金", "1000", "確定", 246, "", kAccountOptionPadding};
    a[1] = BankAccount{"02", "東京銀行", "132", "当座預金", "-25.5", "確定", 246, "", kAccountOptionPadding};
    return a;
}

// The subject lookup handed to the editor knows only K code 131. Any other code, such as 999,
// finds no subject.
std::optional<std::string> subjects(const std::string &code)
{
    if (code == "131")
        return std::string("普通預金");
    return std::nullopt;
}

} // namespace

// Rows 1 to 3 hold 1000 written with a comma, in full-width digits and with a 円 suffix. With whole
// amounts (second argument false), each shows as "1,000". Row 4's "abc" is reported at
// construction, balancesCheck fails and the cursor lands on row 4.
TEST(AccountEditorModel, HandEditedBalancesAreReadOrNamedNeverZero)
{
    BankAccounts a = twoAccounts();
    a[0].balance = "1,000";
    a[1].balance = "１，０００";
    a[2] = BankAccount{"03", "三番", "", "", "1000円", "確定", 246, "", kAccountOptionPadding};
    a[3] = BankAccount{"04", "四番", "", "", "abc", "確定", 246, "", kAccountOptionPadding};
    ScriptedMessages m;
    AccountEditor e(a, false, subjects, m);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(e.cell(r, ac::Balance), "1,000") << r;
    // The text that is no amount stays as it is, is named, and is not saved as 0.
    EXPECT_EQ(e.cell(4, ac::Balance), "abc");
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.lastText(), "口座「四番」（4行目）の残高「abc」は金額として読めません。\r" +
                                std::string(account_text::kRetypeBalance));
    EXPECT_FALSE(e.balancesCheck());
    EXPECT_EQ(e.currentRow, 4);
    // Several: one message.
    a[4] = BankAccount{"05", "五番", "", "", "x", "確定", 246, "", kAccountOptionPadding};
    ScriptedMessages many;
    AccountEditor two(a, false, subjects, many);
    ASSERT_EQ(many.shown.size(), 1u);
    EXPECT_EQ(many.lastText(), "金額として読めない残高が 2 件あります。\r" +
                                   std::string(account_text::kRetypeBalance) +
                                   "\r口座「四番」（4行目）の残高「abc」は金額として読めません。"
                                   "\r口座「五番」（5行目）の残高「x」は金額として読めません。");
}

// With the second argument true, balances show two decimals (1000 → "1,000.00", -25.5 → "-25.50");
// with false, 1000 shows as "1,000". Row numbers carry a trailing space. Building the editor
// leaves changed false.
TEST(AccountEditorModel, CellsShowTheTable)
{
    ScriptedMessages m;
    AccountEditor e(twoAccounts(), true, subjects, m);
    EXPECT_EQ(e.cell(0, ac::Name), "    預金口座名（補助名称）");
    EXPECT_EQ(e.cell(1, ac::No), "1 ");
    EXPECT_EQ(e.cell(1, ac::Balance), "1,000.00");
    EXPECT_EQ(e.cell(2, ac::Balance), "-25.50");
    AccountEditor whole(twoAccounts(), false, subjects, m);
    EXPECT_EQ(whole.cell(1, ac::Balance), "1,000");
    EXPECT_FALSE(e.changed);
}

// Enter on a known K code (131) fills the kind and moves to the Kind column. On an unknown one
// (999) it shows kNotFound, clears the code and keeps the cursor on it.
TEST(AccountEditorModel, EnterFillsTheKindFromTheKCodeAndMoves)
{
    ScriptedMessages m;
    AccountEditor e(BankAccounts{}, true, subjects, m);
    e.moveTo(3, ac::SubjectCode);
    e.typeCell(3, ac::SubjectCode, "131");
    e.enter();
    EXPECT_EQ(e.cell(3, ac::Kind), "普通預金");
    EXPECT_EQ(e.currentColumn, ac::Kind);
    e.typeCell(3, ac::SubjectCode, "999");
    e.moveTo(3, ac::SubjectCode);
    e.enter();
    EXPECT_EQ(m.lastText(), account_text::kNotFound);
    EXPECT_EQ(e.cell(3, ac::SubjectCode), "");
    EXPECT_EQ(e.currentColumn, ac::SubjectCode);
    // From the balance the cursor goes to the next row's code.
    e.moveTo(3, ac::Balance);
    e.enter();
    EXPECT_EQ(e.currentRow, 4);
    EXPECT_EQ(e.currentColumn, ac::Code);
}

// Row 1 holds a confirmed name, so typing into it is refused, while empty row 3 is free. A name
// that cannot be a file name ("a:b") pins the cursor to its row.
TEST(AccountEditorModel, ConfirmedNamesAndBadNamesAreRefused)
{
    ScriptedMessages m;
    AccountEditor e(twoAccounts(), true, subjects, m);
    EXPECT_TRUE(e.refuseTypingInConfirmedName(1, ac::Name));
    EXPECT_EQ(m.lastText(), account_text::kUseRename);
    EXPECT_FALSE(e.refuseTypingInConfirmedName(3, ac::Name));
    // Leaving a name that cannot be a file name keeps the cursor there.
    e.moveTo(3, ac::Name);
    e.typeCell(3, ac::Name, "a:b");
    EXPECT_FALSE(e.moveTo(4, ac::Name));
    EXPECT_EQ(e.currentRow, 3);
    // A paste over a confirmed name is refused and pastes nothing.
    EXPECT_FALSE(e.paste("09\t別の名前\t\t\t\t", 1, ac::Code));
    EXPECT_EQ(e.cell(1, ac::Code), "01");
    // Whole rows go in at column 1 only.
    EXPECT_FALSE(e.paste("09\t新\t\t\t\t", 3, ac::Name));
    EXPECT_EQ(m.lastText(), account_text::kPasteAtSubject);
    EXPECT_TRUE(e.paste("09\t新\r\n", 3, ac::Code));
    EXPECT_EQ(e.cell(3, ac::Name), "新");
}

// Row 3 is typed against the two accounts in twoAccounts. A code match is reported, and so is an
// exact name match when row 3 has a code. A name that differs ("ａｂｃ") passes, and so does a
// matching name in a row with no code.
TEST(AccountEditorModel, DuplicatesAreFoundByCodeThenByName)
{
    struct Case {
        const char *name;
        const char *code3, *name3;
        bool ok;
        const char *message;
    } cases[] = {
        {"same code", "01", "別", false, "1行と3行のコードが重複しています。"},
        {"same name, other case", "03", "ａｂｃ", true, ""},
        {"same name", "03", "ＡＢＣ銀行", false, "1行と3行の口座名が重複しています。"},
        {"same name without code", "", "ＡＢＣ銀行", true, ""},
    };
    for (const Case &c : cases) {
        ScriptedMessages m;
        AccountEditor e(twoAccounts(), true, subjects, m);
        e.typeCell(3, ac::Code, c.code3);
        e.typeCell(3, ac::Name, c.name3);
        EXPECT_EQ(e.duplicateCheck(), c.ok) << c.name;
        EXPECT_EQ(m.lastText(), c.message) << c.name;
    }
    // Letter case does not make another name.
    ScriptedMessages m;
    // "abc" in row 2 and "ABC" in row 3 count as the same name.
    BankAccounts a = twoAccounts();
    a[1].accountName = "abc";
    a[2] = BankAccount{"03", "ABC", "", "", "", "確定", 246, "", kAccountOptionPadding};
    AccountEditor e(a, true, subjects, m);
    EXPECT_FALSE(e.duplicateCheck());
    EXPECT_EQ(m.lastText(), "2行と3行の口座名が重複しています。");
    // Many duplicates: one message, the first ten and how many more.
    ScriptedMessages many;
    // Thirteen rows share code 07, giving 12 pairs, each row with the next. The message lists the
    // first ten pairs and "（ほか 2 件）" for the remaining 12 − 10.
    BankAccounts same{};
    for (int r = 0; r < 13; ++r)
        same[static_cast<std::size_t>(r)] = BankAccount{
            "07", "口座" + std::to_string(r + 1), "", "", "", "確定", 246, "", kAccountOptionPadding};
    AccountEditor m13(same, true, subjects, many);
    EXPECT_FALSE(m13.duplicateCheck());
    ASSERT_EQ(many.shown.size(), 1u);
    std::string expected = "重複が 12 件あります。";
    for (int r = 1; r <= 10; ++r)
        expected +=
            "\r" + std::to_string(r) + "行と" + std::to_string(r + 1) + "行のコードが重複しています。";
    EXPECT_EQ(many.lastText(), expected + "\r（ほか 2 件）");
}

// Inserting at row 1 pushes ＡＢＣ銀行 to row 2 and 東京銀行 to row 3, and row 50 still exists. After the
// refused, cancelled and confirmed deletes of row 2, 東京銀行 is back in row 2. toRecords then gives
// out[0] empty and out[1] with balance "-25.50", written with two decimals.
TEST(AccountEditorModel, InsertAndDeleteKeepFiftyRows)
{
    ScriptedMessages m;
    BankAccounts a = twoAccounts();
    AccountEditor e(a, true, subjects, m);
    e.currentRow = 1;
    EXPECT_TRUE(e.insertLine());
    EXPECT_EQ(e.cell(2, ac::Name), "ＡＢＣ銀行");
    EXPECT_EQ(e.cell(50, ac::No), "50 ");
    // Row 50 holding an account refuses an insert.
    a[49].accountName = "最後";
    AccountEditor full(a, true, subjects, m);
    EXPECT_FALSE(full.insertLine());
    EXPECT_EQ(m.lastText(), account_text::kInsertRefused);
    // Deleting named rows asks; while a deposit book is shown it is refused.
    EXPECT_FALSE(e.deleteAccounts(2, 2, true));
    EXPECT_EQ(m.lastText(), account_text::kDeleteWhileDeposit);
    m.queue(Res::Cancel);
    EXPECT_FALSE(e.deleteAccounts(2, 2, false));
    m.queue(Res::Ok);
    EXPECT_TRUE(e.deleteAccounts(2, 2, false));
    EXPECT_EQ(e.cell(2, ac::Name), "東京銀行");
    BankAccounts out{};
    e.toRecords(out);
    EXPECT_EQ(out[1].accountName, "東京銀行");
    EXPECT_EQ(out[1].balance, "-25.50");
    EXPECT_EQ(out[0].accountName, "");
}

namespace {

struct EditorFixture : test::WindowFixture {
    // The path of an account's book in the fixture's bank folder.
    std::string book(const std::string &name) { return bank(name + ".csv"); }
};

} // namespace

// The fixture's picker answers are consumed in order; nullopt stands for a picker closed without a
// choice.
TEST(AccountEditorWindowTest, TheSubjectListCommandShowsThePickerAndTakesItsChoice)
{
    EditorFixture f;
    AccountEditorWindow w(f.s());
    AccountEditor &e = w.editor();
    e.currentRow = 4;
    e.currentColumn = ac::SubjectCode;
    // Closed without a choice: nothing changes.
    f.ui.pickerAnswers.push_back(std::nullopt);
    EXPECT_FALSE(w.command("科目リスト表示"));
    EXPECT_TRUE(e.cell(4, ac::SubjectCode).empty());
    EXPECT_FALSE(e.changed);
    // A subject chosen: its code and name fill the row.
    f.ui.pickerAnswers.push_back(1);
    EXPECT_TRUE(w.command("科目リスト表示"));
    EXPECT_TRUE(f.ui.pickerAnswers.empty()) << "the picker was shown";
    EXPECT_FALSE(e.cell(4, ac::SubjectCode).empty());
    EXPECT_FALSE(e.cell(4, ac::Kind).empty());
    EXPECT_TRUE(e.changed);
}

// Saving after the row 2 delete (confirmed with Ok) and a new row 3 removes the dropped account's
// book and its ".cs~" file. The copy with digits in its name stays. The new account's book is
// created with its opening balance, and the row becomes 確定.
TEST(AccountEditorWindowTest, SavingCreatesNewBooksAndRemovesDroppedOnes)
{
    EditorFixture f;
    test::writeBytes(f.bank("東京下町銀行.cs~"), "old");
    test::writeBytes(f.bank("東京下町銀行050331.csv"), "renewal copy");
    AccountEditorWindow w(f.s());
    AccountEditor &e = w.editor();
    // Row 2 is 東京下町銀行 in the sample table.
    ASSERT_EQ(e.cell(2, ac::Name), "東京下町銀行");
    w.selectionTop = w.selectionBottom = 2;
    f.messages.queue(Res::Ok);
    ASSERT_TRUE(w.command("削除"));
    e.typeCell(3, ac::Code, "09");
    e.typeCell(3, ac::Name, "新しい銀行");
    e.typeCell(3, ac::Balance, "120,000");
    ASSERT_TRUE(w.command("上書き保存"));
    EXPECT_EQ(f.messages.lastText(), account_text::kSaved);
    EXPECT_FALSE(fileExists(f.book("東京下町銀行")));
    EXPECT_FALSE(fileExists(f.bank("東京下町銀行.cs~")));
    EXPECT_TRUE(fileExists(f.bank("東京下町銀行050331.csv")));
    const std::string created = test::readBytes(f.book("新しい銀行"));
    // Book files hold CP932 text, so the expected opening line is encoded the same way before
    // searching the bytes.
    EXPECT_NE(created.find(test::cp932("繰越残高,,,120000,,120000,NKR,")), std::string::npos);
    EXPECT_EQ(e.cell(3, ac::Mark), "確定");
    EXPECT_EQ(f.s().deposits.boxes.accounts.size(), 3u);
    EXPECT_FALSE(e.changed);
}

TEST(AccountEditorWindowTest, AFailedTableWriteDeletesAndCreatesNothing)
{
    EditorFixture f;
    // "gKouza.txt" cannot be replaced when a folder stands in its place.
    std::filesystem::remove(f.data + "/gKouza.txt");
    std::filesystem::create_directory(f.data + "/gKouza.txt");
    AccountEditorWindow w(f.s());
    AccountEditor &e = w.editor();
    w.selectionTop = w.selectionBottom = 2;
    f.messages.queue(Res::Ok);
    ASSERT_TRUE(w.command("削除"));
    e.typeCell(3, ac::Name, "新しい銀行");
    EXPECT_FALSE(w.command("上書き保存"));
    EXPECT_TRUE(fileExists(f.book("東京下町銀行")));
    EXPECT_FALSE(fileExists(f.book("新しい銀行")));
    EXPECT_TRUE(e.changed);
    EXPECT_FALSE(f.shown(account_text::kSaved));
}

// Unreadable balances ("12万円", "1,2,3x" and a 20-digit number) stop the save. The message names
// row 4, the table bytes stay as read before, and the cursor moves from row 1 to row 4's balance.
// Accepted ones are stored normalised: "120,000", "１２０，０００" and "120000円" all become "120000",
// while "-25.5" and empty stay as typed.
TEST(AccountEditorWindowTest, ABalanceThatIsNoAmountIsRefusedBeforeAnythingIsWritten)
{
    // A new account's book starts with its balance: text that is no amount would make a book
    // that cannot be read.
    struct Case {
        const char *balance;
        bool saved;
        const char *stored = ""; // in the table after saving
    } cases[] = {{"12万円", false},
                 {"1,2,3x", false},
                 {"99999999999999999999", false},
                 {"120,000", true, "120000"},
                 {"-25.5", true, "-25.5"},
                 {"", true, ""},
                 {"１２０，０００", true, "120000"},
                 {"120000円", true, "120000"}};
    for (const Case &c : cases) {
        EditorFixture f;
        // The table's bytes are read before the save so a refused save can be shown to leave them
        // unchanged.
        const std::string table = test::readBytes(f.data + "/gKouza.txt");
        AccountEditorWindow w(f.s());
        AccountEditor &e = w.editor();
        e.typeCell(4, ac::Code, "04");
        e.typeCell(4, ac::Name, "さくら銀行");
        e.typeCell(4, ac::Balance, c.balance);
        e.currentRow = 1;
        EXPECT_EQ(w.command("上書き保存"), c.saved) << c.balance;
        EXPECT_EQ(fileExists(f.book("さくら銀行")), c.saved) << c.balance;
        if (!c.saved) {
            EXPECT_EQ(f.messages.lastText(), std::string("4") + account_text::kBadBalanceBefore + c.balance +
                                                 account_text::kBadBalanceAfter);
            EXPECT_EQ(test::readBytes(f.data + "/gKouza.txt"), table) << c.balance;
            EXPECT_EQ(e.currentRow, 4);
            EXPECT_EQ(e.currentColumn, ac::Balance);
        } else {
            EXPECT_EQ(accountNamed(f.s(), "さくら銀行")->balance, c.stored) << c.balance;
            // The book it starts reads whole.
            EXPECT_TRUE(f.open(f.book("さくら銀行"), true)) << c.balance;
        }
    }
}

// Only a free, valid name moves the book. A name with an existing file, another account's name, a
// name with "/" or a table that cannot be written leaves the original book's bytes, the row, the
// settings and the current account name unchanged, and kRenameFailed is shown. While the rename is
// on, saving is disabled and moving or closing is refused.
TEST(AccountEditorWindowTest, RenameMovesTheBookButNeverOntoAnotherFile)
{
    struct Case {
        const char *name;
        const char *to;
        bool existing;
        bool moved;
        bool tableUnwritable = false;
    } cases[] = {
        {"to a free name", "ＡＢＣ銀行総合", false, true},
        {"onto an existing file", "ＡＢＣ銀行総合", true, false},
        {"onto another account", "高ノ宮信用金庫", false, false},
        {"to a bad name", "a/b", false, false},
        {"with a table that cannot be written", "ＡＢＣ銀行総合", false, false, true},
    };
    for (const Case &c : cases) {
        EditorFixture f;
        const std::string original = test::readBytes(f.book("ＡＢＣ銀行普通"));
        if (c.existing)
            test::writeBytes(f.book(c.to), "someone else's");
        if (c.tableUnwritable) {
            std::filesystem::remove(f.data + "/gKouza.txt");
            std::filesystem::create_directory(f.data + "/gKouza.txt");
        }
        AccountEditorWindow w(f.s());
        AccountEditor &e = w.editor();
        e.currentRow = 1;
        e.currentColumn = ac::Name;
        ASSERT_TRUE(w.command("口座名の変更")) << c.name;
        EXPECT_FALSE(w.isEnabled("上書き保存"));
        // Moving away during the rename goes back to the cell.
        EXPECT_FALSE(e.moveTo(3, 1));
        e.typeCell(1, ac::Name, c.to);
        // Closing is refused while the rename is on.
        EXPECT_FALSE(w.requestClose());
        f.messages.queue(Res::Ok);
        EXPECT_EQ(w.command("口座名変更の確定"), c.moved) << c.name;
        EXPECT_FALSE(e.renaming());
        EXPECT_EQ(e.cell(1, ac::Mark), "確定");
        if (c.moved) {
            EXPECT_FALSE(fileExists(f.book("ＡＢＣ銀行普通"))) << c.name;
            EXPECT_EQ(test::readBytes(f.book(c.to)), original) << c.name;
            EXPECT_EQ(f.s().settings().accounts[0].accountName, c.to);
        } else {
            EXPECT_EQ(test::readBytes(f.book("ＡＢＣ銀行普通")), original) << c.name;
            EXPECT_EQ(e.cell(1, ac::Name), "ＡＢＣ銀行普通") << c.name;
            EXPECT_TRUE(f.shown(account_text::kRenameFailed)) << c.name;
            EXPECT_EQ(f.s().settings().accounts[0].accountName, "ＡＢＣ銀行普通") << c.name;
            EXPECT_EQ(f.s().com().currentAccountName, "ＡＢＣ銀行普通") << c.name;
            // When the table cannot be written, no book is left under the new name either.
            if (c.tableUnwritable) {
                EXPECT_FALSE(fileExists(f.book(c.to))) << c.name;
            }
            // The row can be renamed again from its saved name.
            EXPECT_TRUE(w.command("口座名の変更")) << c.name;
            w.command("変更中止");
            if (c.existing) {
                EXPECT_EQ(test::readBytes(f.book(c.to)), "someone else's");
            }
        }
    }
}

// Once ＡＢＣ銀行普通's deposit book is shown, renaming it is refused with a message naming the account,
// and no rename starts.
TEST(AccountEditorWindowTest, RenameOfTheShownBookIsRefused)
{
    EditorFixture f;
    ASSERT_TRUE(f.open(f.cash("令和１(月締用).csv")));
    ASSERT_TRUE(chooseAccount(f.s(), "ＡＢＣ銀行普通"));
    ASSERT_TRUE(showDepositBook(f.s()));
    AccountEditorWindow w(f.s());
    w.editor().currentRow = 1;
    EXPECT_FALSE(w.command("口座名の変更"));
    EXPECT_EQ(f.messages.lastText(), std::string("ＡＢＣ銀行普通") + account_text::kRenameShownAfter);
    EXPECT_FALSE(w.editor().renaming());
}

TEST(AccountEditorWindowTest, ClosingWithChangesAsks)
{
    // Each answer to the close prompt is tried on a fresh fixture. Cancel keeps the window open,
    // No closes without writing, and Yes saves, which creates the new account's book "新".
    for (int answer : {Res::Cancel, Res::No, Res::Yes}) {
        EditorFixture f;
        AccountEditorWindow w(f.s());
        w.editor().typeCell(4, ac::Name, "新");
        f.messages.queue(answer);
        EXPECT_EQ(w.requestClose(), answer != Res::Cancel) << answer;
        EXPECT_EQ(fileExists(f.book("新")), answer == Res::Yes) << answer;
    }
}
