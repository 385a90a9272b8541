// The deposit books' files: account names that can be file names, the book a new account
// starts with (exact bytes), the files a save of the account table removes, renewal stamps,
// and the posting of a transfer's line into a deposit book's file.
#include "deposit/depositbooks.h"
#include "deposit/posting.h"
#include "io/encoding.h"
#include "ledger/bookfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vz;

namespace {

// Decodes CP932 bytes to UTF-8 and keeps only the text, so expected book contents can be written
// as plain literals and still be compared exactly, commas and CRLF line ends included.
std::string utf8(const std::string &cp932Bytes)
{
    return decodeCp932(cp932Bytes).text;
}

} // namespace

// accountNameProblem returns an empty string for a name it accepts and a message otherwise. The
// table checks only acceptance; the two closing checks fix the exact wording of the two kinds of
// refusal.
TEST(AccountNames, FileNameRulesAndEncoding)
{
    // Each name is paired with whether the message must be empty. Full-width letters and an inner
    // space pass. Path separators, reserved punctuation, a tab, "." and "..", and a trailing
    // space, dot or ideographic space are all refused.
    struct Case {
        const char *name;
        bool ok;
    } cases[] = {
        {"ＡＢＣ銀行普通", true},
        {"みずほ 普通", true},
        {"", true},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"a:b", false},
        {"何*", false},
        {"何?", false},
        {"\"x\"", false},
        {"<x>", false},
        {"a|b", false},
        {"tab\there", false},
        {"末尾 ", false},
        {"末尾.", false},
        {"末尾\u3000", false},
        {"絵文字\U0001F600", false},
    };
    // Streaming the name into the failure output shows which case broke, since every case reports
    // from the same line.
    for (const Case &c : cases)
        EXPECT_EQ(accountNameProblem(c.name).empty(), c.ok) << c.name;
    // A forbidden character gives the opening text with the quoted name, followed by
    // kBadAccountNameAfter.
    EXPECT_EQ(accountNameProblem("a/b"), std::string("口座名「a/b") + deposit_text::kBadAccountNameAfter);
    // A name holding a character that CP932 cannot encode, such as this emoji, gets a different
    // suffix. This keeps the two refusals apart for the user.
    EXPECT_EQ(accountNameProblem("絵文字\U0001F600"),
              std::string("口座名「絵文字\U0001F600") + deposit_text::kUnencodableAccountNameAfter);
}

// A new account's book must come out byte for byte: a title line, a carry row with the opening
// balance, empty rows numbered 2 to 15, and a total row. That is 1 + 1 + 14 + 1 = 17 lines, each
// ending in CRLF.
TEST(NewAccountBook, SeventeenLinesWithTheBalanceAndTheVersion)
{
    std::string bytes;
    // The inputs show up in the carry row: "08.12.12" as its date, "120000" in two amount columns,
    // and "20261212" in its last filled field. "2.46" opens the total row.
    ASSERT_TRUE(newAccountBookBytes(NewAccountBook{"08.12.12", "20261212", true, "120000", "2.46"}, bytes));
    std::string expected = "1,年月日,,,,,,,,,,,,ﾏｰｸ,,\r\n"
                           "1,08.12.12,,,,,,繰越残高,,,120000,,120000,NKR,20261212,\r\n";
    // Appends 14 empty lines numbered 2 through 15, with only the number column filled.
    for (int r = 2; r <= 15; ++r)
        expected += std::to_string(r) + ",,,,,,,,,,,,,,,\r\n";
    expected += "2.46,,,,,,,\"***** 合   計 *****\",,,,,,NGK,,\r\n";
    EXPECT_EQ(utf8(bytes), expected);
    // The book reader takes it as a book of 17 rows with its total row last.
    const BookFileRead read = readBookBytes(bytes);
    // Reading the produced bytes back checks that writer and reader agree on the layout. Row 0 is
    // the title line, row 1 the carry row and row 16 the total row.
    ASSERT_FALSE(read.failed);
    ASSERT_EQ(read.rows.size(), 17u);
    EXPECT_EQ(read.rows[16][col::Description], "***** 合   計 *****");
    EXPECT_EQ(read.rows[1][col::Balance], "120000");
}

// droppedAccountFiles takes the folder, the names held before a save and the names held after it.
// It returns the paths of the files belonging to names that are no longer held.
TEST(DroppedAccounts, OnlyTheBooksOfNamesNoLongerHeld)
{
    test::TempDir dir;
    // Only 旧銀行 is dropped. Its .csv, .cs~ and .CSV files are returned, so the extension is
    // compared without case, while its dated copy and its .old file stay. 残す銀行 is still held,
    // 他のファイル was never an account, and ABC.csv stays even though the old list spelled the name
    // "abc".
    for (const char *f : {"旧銀行.csv", "旧銀行.cs~", "旧銀行.CSV", "旧銀行050331.csv", "旧銀行.old",
                          "残す銀行.csv", "残す銀行.cs~", "他のファイル.csv", "ABC.csv"})
        test::writeBytes(dir.file(f), "x");
    std::vector<std::string> dropped =
        droppedAccountFiles(dir.path(), {"旧銀行", "残す銀行", "abc"}, {"残す銀行", "新銀行", "ABC"});
    std::vector<std::string> expected{dir.file("旧銀行.CSV"), dir.file("旧銀行.cs~"), dir.file("旧銀行.csv")};
    // The order of the returned paths is not part of what is checked, so both lists are sorted
    // before comparing.
    std::sort(dropped.begin(), dropped.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dropped, expected);
    // Equal name lists drop nothing, so a save that keeps every account removes no file.
    EXPECT_TRUE(droppedAccountFiles(dir.path(), {"残す銀行"}, {"残す銀行"}).empty());
}

// renewalStamp gives two digits each for year, month and day. A four-digit year keeps its last two
// digits: 2023.04.30 gives 230430. A two-digit year stays as it is: 05.03.31 gives 050331. In
// month-day form the year comes from the year box, with "5" padded to "05" and "2023" cut to "23".
TEST(RenewalStamp, DateFormsGiveSixDigits)
{
    struct Case {
        const char *date;
        bool monthDayOnly;
        const char *yearBox;
        const char *stamp;
    } cases[] = {
        {"2023.04.30", false, "", "230430"},
        {"05.03.31", false, "", "050331"},
        {"03.31", true, "5", "050331"},
        {"03.31", true, "2023", "230331"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(renewalStamp(c.date, c.monthDayOnly, c.yearBox), c.stamp) << c.date;
}

namespace {

// A deposit book file: titles, a carry row, dated lines, empty numbered lines, the total row.
std::string depositFile()
{
    // The carry row and row 2 are dated, and row 2 has "#" in its mark column. Row 3 is empty but
    // numbered, the next row has no number, and the total row starts with "2.46", which lets the
    // refusal test find it.
    return test::cp932(",年月日,,,,,,,,,預入金額,払戻金額,,ﾏｰｸ,,\r\n"
                       "1,05.04.01,,,,,,前年度繰越,,,100000,,100000,NKR,20230401,\r\n"
                       "2,05.04.10,131,普通預金,,,,利息,,,5,,100005,#,20230410,\r\n"
                       "3,,,,,,,,,,,,, ,,\r\n"
                       ",,,,,,,,,,,,, ,,\r\n"
                       "2.46,,96,,,,,***** 合   計 *****,,,100005,,100005,NGK,,\r\n");
}

// A cash book line for a 30,000 deposit. Its amounts carry thousands separators and its line
// number is 5, so the posting tests can see which values reach the deposit book and how they are
// rewritten.
BookRow cashLine()
{
    BookRow line{};
    line.set(col::LineNo, "5");
    line.set(col::Date, "05.04.12");
    line.set(col::SubjectCode, "131");
    line.set(col::Subject, "普通預金");
    line.set(col::Description, "ＡＢＣ銀行へ預入");
    line.set(col::Expense, "30,000");
    line.set(col::Balance, "1,070,000");
    line.set(col::WesternDate, "20230412");
    return line;
}

} // namespace

TEST(Posting, DepositLineTakesTheTextsOfItsKind)
{
    // The entry texts used when a flag asks for them. The loop sets the two flags for each case
    // and leaves the texts fixed.
    PostingTexts texts;
    texts.depositSubject = "現金";
    texts.depositSubjectCode = "100";
    texts.depositDescription = "現金出納帳より";
    texts.withdrawalSubject = "現金";
    texts.withdrawalSubjectCode = "100";
    texts.withdrawalDescription = "現金出納帳へ";
    // The same cash line turned into 8,000 of income with no expense. It is the source for the
    // direct-deposit and withdrawal cases.
    BookRow income = cashLine();
    income.set(col::Income, "8,000");
    income.set(col::Expense, {});
    // Each case gives the cash line, the posting kind and both flags. It then gives the expected
    // subject code, subject and description, plus the paid-in and paid-out amounts in the deposit
    // book.
    struct Case {
        const char *name;
        BookRow cash;
        PostingKind kind;
        bool depositEntry, withdrawalEntry;
        const char *code, *subject, *description, *paidIn, *paidOut;
    } cases[] = {
        {"deposit as typed", cashLine(), PostingKind::DepositFromMode, false, false, "131", "普通預金",
         "ＡＢＣ銀行へ預入", "30000", ""},
        {"deposit with entry texts", cashLine(), PostingKind::DepositFromMode, true, false, "100", "現金",
         "現金出納帳より", "30000", ""},
        {"direct deposit of income", income, PostingKind::DirectDeposit, true, true, "131", "普通預金",
         "ＡＢＣ銀行へ預入", "8000", ""},
        {"withdrawal keeps the description", income, PostingKind::Withdrawal, false, false, "100", "現金",
         "ＡＢＣ銀行へ預入", "", "8000"},
        {"withdrawal with entry texts", income, PostingKind::Withdrawal, false, true, "100", "現金",
         "現金出納帳へ", "", "8000"},
    };
    // A deposit from the mode copies the cash line's code, subject and description, unless
    // depositUsesEntry swaps in the deposit texts. A direct deposit keeps the cash line's own
    // texts even with both flags set. A withdrawal always takes the withdrawal code and subject,
    // and its description only when withdrawalUsesEntry is set. Cash expense becomes paid-in and
    // cash income paid-out, both without separators.
    for (const Case &c : cases) {
        texts.depositUsesEntry = c.depositEntry;
        texts.withdrawalUsesEntry = c.withdrawalEntry;
        const BookRow line = depositLineFor(c.cash, c.kind, texts);
        EXPECT_EQ(line[col::SubjectCode], c.code) << c.name;
        EXPECT_EQ(line[col::Subject], c.subject) << c.name;
        EXPECT_EQ(line[col::Description], c.description) << c.name;
        EXPECT_EQ(line[col::Income], c.paidIn) << c.name;
        EXPECT_EQ(line[col::Expense], c.paidOut) << c.name;
        // Date, balance and western date are copied in every case, and the balance loses its
        // separators: 1,070,000 becomes 1070000.
        EXPECT_EQ(line[col::Date], "05.04.12") << c.name;
        EXPECT_EQ(line[col::Balance], "1070000") << c.name;
        EXPECT_EQ(line[col::WesternDate], "20230412") << c.name;
    }
}

TEST(Posting, InsertsAfterTheLastDatedRowAndKeepsEveryOtherLine)
{
    PostingTexts texts;
    // The result holds a status, the row the line went to and the whole new file.
    const PostingResult r =
        postIntoDepositBook(depositFile(), depositLineFor(cashLine(), PostingKind::DepositFromMode, texts),
                            PostingKind::DepositFromMode);
    ASSERT_EQ(r.status, PostingResult::Posted);
    // The dated rows are 1 and 2, so the line lands on row 3 and the empty rows move down below
    // it.
    EXPECT_EQ(r.row, 3);
    // The new line is numbered 3 after its place, not 5 as in the cash line. It keeps the cash
    // line's balance 1070000 rather than 100005 + 30000, and the total row is left as it was. For
    // this deposit, row 2's "#" marker becomes a blank.
    EXPECT_EQ(utf8(r.bytes), ",年月日,,,,,,,,,預入金額,払戻金額,,ﾏｰｸ,,\r\n"
                             "1,05.04.01,,,,,,前年度繰越,,,100000,,100000,NKR,20230401,\r\n"
                             "2,05.04.10,131,普通預金,,,,利息,,,5,,100005, ,20230410,\r\n"
                             "3,05.04.12,131,普通預金,,,,ＡＢＣ銀行へ預入,,,30000,,1070000,,20230412,\r\n"
                             "3,,,,,,,,,,,,, ,,\r\n"
                             "5,,,,,,,,,,,,, ,,\r\n"
                             "2.46,,96,,,,,***** 合   計 *****,,,100005,,100005,NGK,,\r\n");
    // A withdrawal leaves "#" markers as they are.
    const PostingResult w = postIntoDepositBook(
        depositFile(), depositLineFor(cashLine(), PostingKind::Withdrawal, texts), PostingKind::Withdrawal);
    ASSERT_EQ(w.status, PostingResult::Posted);
    // Searching for row 2's balance followed by "#" shows that its marker survived the withdrawal.
    EXPECT_NE(utf8(w.bytes).find(",100005,#,"), std::string::npos);
}

// With no dated row at all, the first place after the title line is free, so the line lands on row
// 1.
TEST(Posting, WithoutDatesTheLineGoesToRowOne)
{
    const std::string file =
        test::cp932(",年月日,,,,,,,,,,,,,,\r\n1,,,,,,,,,,,,, ,,\r\n2.46,,,,,,,x,,,,,,NGK,,\r\n");
    const PostingResult r = postIntoDepositBook(file, cashLine(), PostingKind::DepositFromMode);
    ASSERT_EQ(r.status, PostingResult::Posted);
    EXPECT_EQ(r.row, 1);
}

TEST(Posting, RefusalsReturnNoBytes)
{
    // A line that is not CP932 stops the posting: the file must not be written from a part.
    std::string broken = depositFile();
    // find("2.46") hits the start of the total row, so the bad line goes in just before it, after
    // all the readable rows.
    broken.insert(broken.find("2.46"), "\x81\x20,bad\r\n");
    const PostingResult bad = postIntoDepositBook(broken, cashLine(), PostingKind::DepositFromMode);
    EXPECT_EQ(bad.status, PostingResult::ReadFailed);
    // A refusal status with empty bytes gives the caller nothing it could write over the book.
    EXPECT_TRUE(bad.bytes.empty());
    // 10000 lines take no more postings; 9999 do.
    std::string full = test::cp932(",年月日,,,,,,,,,,,,,,\r\n");
    // The title line plus rows 1 to 9998 make 9999 lines with no total row, and the posting is
    // still accepted.
    for (int r = 1; r < 9999; ++r)
        full += std::to_string(r) + ",05.04.01,,,,,,,,,1,,1, ,20230401,\r\n";
    EXPECT_EQ(postIntoDepositBook(full, cashLine(), PostingKind::DepositFromMode).status,
              PostingResult::Posted);
    // Adding the total row brings the file to exactly 10000 lines. At that size the posting
    // reports Full and again returns no bytes.
    full += "2.46,,,,,,,x,,,,,,NGK,,\r\n";
    const PostingResult over = postIntoDepositBook(full, cashLine(), PostingKind::DepositFromMode);
    EXPECT_EQ(over.status, PostingResult::Full);
    EXPECT_TRUE(over.bytes.empty());
}
