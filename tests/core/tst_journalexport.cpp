// Journal data for the accounting packages: which lines become which entries (both sides,
// transfers joined when the books are exported together, refusals), the packages' columns
// and tax texts, descriptions cut to the package's limit, the folder's table of subjects,
// and the files of the annual sample, compared byte for byte and read back.
#include "app/deposit/accountmapeditor.h"
#include "app/file/journalcommand.h"
#include "app/session/closing.h"
#include "app/session/commandtable.h"
#include "deposit/csvfields.h"
#include "deposit/journalexport.h"
#include "io/encoding.h"
#include "io/textfile.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

using namespace vz;
namespace fs = std::filesystem;

namespace {

// Builds one book row. The short date is the Western date cut to YY.MM.DD, so "20190610" gives
// "19.06.10"; an empty Western date gives "01.06.10". The mark defaults to one space, the mark of
// an ordinary line.
BookRow line(const std::string &subject, const std::string &description, const std::string &income,
             const std::string &expense, const std::string &mark = " ",
             const std::string &western = "20190610")
{
    BookRow r;
    r.set(col::Date, western.empty()
                         ? "01.06.10"
                         : western.substr(2, 2) + "." + western.substr(4, 2) + "." + western.substr(6, 2));
    r.set(col::Subject, subject);
    r.set(col::Description, description);
    r.set(col::Income, income);
    r.set(col::Expense, expense);
    r.set(col::Mark, mark);
    r.set(col::WesternDate, western);
    return r;
}

JournalSource source(const std::string &caption, bool deposit, std::vector<BookRow> lines)
{
    JournalSource s;
    s.caption = caption;
    s.deposit = deposit;
    // A deposit book posts against 普通預金 with its caption as the sub-account; a cash book posts
    // against 現金 with none.
    s.own = deposit ? JournalSide{"普通預金", caption, TaxCategory::Exempt}
                    : JournalSide{"現金", "", TaxCategory::Exempt};
    // The empty row 0 makes the given lines rows 1, 2 and so on, matching the row numbers the
    // refusal lists expect.
    s.rows.resize(1);
    s.rows.insert(s.rows.end(), lines.begin(), lines.end());
    return s;
}

AccountMap sampleMap()
{
    // One subject for each tax category the tests use: exempt, standard 10% and reduced 8%.
    AccountMap map;
    map.set({"会費", "諸会費", "", TaxCategory::Exempt});
    map.set({"消耗品費", "消耗品費", "", TaxCategory::Standard10});
    map.set({"食料品", "福利厚生費", "", TaxCategory::Reduced8});
    return map;
}

std::string sides(const JournalEntry &e)
{
    // An empty sub-account leaves nothing after the slash, as in "現金/ 諸会費/ 20000".
    return e.debit.account + "/" + e.debit.subAccount + " " + e.credit.account + "/" + e.credit.subAccount +
           " " + std::to_string(e.yen);
}

} // namespace

TEST(JournalEntries, EachLineBecomesEntriesBetweenTheBookAndItsSubject)
{
    struct Case {
        const char *what;
        bool deposit;
        BookRow row;
        std::vector<std::string> entries; // debit/sub credit/sub amount
    };
    // Income debits the book's own side and credits the subject's account; an expense does the
    // opposite. A subject missing from the map, such as 通信費, is posted under its own name. A
    // negative income becomes an entry in the other direction for the positive amount. Rows with
    // no money, and rows marked as carry (NKR, NKRX) or totals (TGK, NGK), give no entries.
    const std::vector<Case> cases = {
        {"income debits cash", false, line("会費", "会費", "20,000", ""), {"現金/ 諸会費/ 20000"}},
        {"expense credits cash", false, line("消耗品費", "紙", "", "3,280"), {"消耗品費/ 現金/ 3280"}},
        {"a standard name needs no row", false, line("通信費", "電話", "", "1980"), {"通信費/ 現金/ 1980"}},
        {"income and expense: two entries",
         false,
         line("会費", "会費と返金", "500", "200"),
         {"現金/ 諸会費/ 500", "諸会費/ 現金/ 200"}},
        {"a negative income moves money out", false, line("会費", "返金", "-300", ""), {"諸会費/ 現金/ 300"}},
        {"deposit book: the kind with the account",
         true,
         line("会費", "振込", "6000", ""),
         {"普通預金/ＡＢＣ銀行普通 諸会費/ 6000"}},
        {"a line without money", false, line("会費", "メモ", "", ""), {}},
        {"carry row", false, line("", "前年度繰越", "85000", "", "NKR"), {}},
        {"carry row of sorted data", false, line("", "前年度繰越", "85000", "", "NKRX"), {}},
        {"month total", false, line("", "*** 月次計   ***", "1", "2", "TGK"), {}},
        {"total row", false, line("", "***** 合   計 *****", "1", "2", "NGK"), {}},
    };
    for (const Case &c : cases) {
        const JournalBuild b = buildJournal(
            {source(c.deposit ? "ＡＢＣ銀行普通" : "現金出納帳", c.deposit, {c.row})}, sampleMap(), false);
        std::vector<std::string> got;
        for (const JournalEntry &e : b.entries)
            got.push_back(sides(e));
        EXPECT_EQ(got, c.entries) << c.what;
        EXPECT_FALSE(b.refused()) << c.what;
        // A line that gives two entries, one for income and one for expense, is listed once in
        // twoEntryLines.
        EXPECT_EQ(b.twoEntryLines.size(), c.entries.size() == 2 ? 1U : 0U) << c.what;
    }
}

TEST(JournalEntries, RefusalsNameEverySubjectAndRow)
{
    // The lines sit in rows 1 to 7 of the book. The second has no subject, the fourth and fifth
    // have amounts that are not whole numbers, and the seventh has a seven-digit Western date.
    const JournalBuild b =
        buildJournal({source("現金出納帳", false,
                             {line("行事費", "景品", "", "100"), line("", "科目なし", "", "50"),
                              line("行事費", "景品", "", "200"), line("会費", "会費", "1.5", ""),
                              line("会費", "会費", "abc", ""), line("雑品", "x", "", "9"),
                              line("会費", "日付なし", "10", "", " ", "2019061")})},
                     sampleMap(), false);
    // Unmapped subjects are listed once each, in the order first met, although 行事費 appears twice.
    EXPECT_EQ(b.unmappedSubjects, (std::vector<std::string>{"行事費", "雑品"}));
    EXPECT_EQ(b.noSubject, (std::vector<BookPlace>{{"現金出納帳", 2}}));
    EXPECT_EQ(b.badAmount, (std::vector<BookPlace>{{"現金出納帳", 4}, {"現金出納帳", 5}}));
    EXPECT_EQ(b.badDate, (std::vector<BookPlace>{{"現金出納帳", 7}}));
    EXPECT_TRUE(b.refused());
}

TEST(JournalEntries, TransfersBecomeOneEntryWhenTheBooksGoTogether)
{
    // Cash: a deposit into ＡＢＣ (預済), a withdrawal from it (払済), a direct deposit's income
    // line (預済 on an income: an ordinary entry) with its offsetting line, and a 預済 line
    // whose deposit line has another amount. Two deposit books hold a line of the same date
    // and amount; the one the description names is taken.
    const std::vector<BookRow> cash = {
        line("普通預金", "ＡＢＣ銀行普通へ預入", "", "20000", "預済"),
        line("普通預金", "ＡＢＣ銀行普通より払戻", "8212", "", "払済", "20190820"),
        line("会費", "会費４月分", "8000", "", "預済", "20190901"),
        line("普通預金", "ＡＢＣ銀行普通へ（会費４月分）", "", "8000", "預済", "20190901"),
        line("普通預金", "ＡＢＣ銀行普通へ預入", "", "999", "預済", "20191001"),
    };
    const std::vector<BookRow> other = {line("現金", "現金出納帳より", "20000", "")};
    const std::vector<BookRow> abc = {
        line("現金", "現金出納帳より", "20000", ""),
        line("現金", "現金出納帳へ", "", "8212", " ", "20190820"),
        line("会費", "会費４月分", "8000", "", " ", "20190901"),
        line("現金", "現金出納帳より", "1000", "", " ", "20191001"),
    };
    const std::vector<JournalSource> books = {source("現金出納帳", false, cash),
                                              source("東京下町銀行", true, other),
                                              source("ＡＢＣ銀行普通", true, abc)};
    AccountMap map = sampleMap();
    const JournalBuild together = buildJournal(books, map, true);
    std::vector<std::string> got;
    for (const JournalEntry &e : together.entries)
        got.push_back(e.date + " " + sides(e));
    // The ABC lines of 20190610, 20190820 and the second 20190901 line are joined with their ABC
    // book lines, one entry each. 東京下町銀行's 20000 line stays its own entry because the description
    // names ABC. The 999 line finds no 999 line in ABC, so it is posted through its subject with
    // no sub-account, and ABC's 1000 line stays its own entry.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "20190610 普通預金/ＡＢＣ銀行普通 現金/ 20000",
                       "20190610 普通預金/東京下町銀行 現金/ 20000",
                       "20190820 現金/ 普通預金/ＡＢＣ銀行普通 8212",
                       "20190901 現金/ 諸会費/ 8000",
                       "20190901 普通預金/ＡＢＣ銀行普通 現金/ 8000",
                       "20191001 普通預金/ 現金/ 999",
                       "20191001 普通預金/ＡＢＣ銀行普通 現金/ 1000",
                   }));
    // Three cash lines were joined: rows 1, 2 and 4. Row 3 is an income line, so it stays an
    // ordinary entry even with its 預済 mark.
    EXPECT_EQ(together.joinedTransfers, 3);
    EXPECT_EQ(together.unmatchedTransfers, (std::vector<BookPlace>{{"現金出納帳", 5}}));

    // One book at a time, a 預済 line is the book's own entry through its subject.
    const JournalBuild alone = buildJournal({books[0]}, map, false);
    // Alone, each of the five cash lines gives one entry, and the transfer lines go through their
    // subject 普通預金 with no sub-account.
    ASSERT_EQ(alone.entries.size(), 5U);
    EXPECT_EQ(sides(alone.entries[0]), "普通預金/ 現金/ 20000");
    EXPECT_EQ(alone.joinedTransfers, 0);
}

TEST(JournalRender, ColumnsTaxAndDescriptions)
{
    // A sale debits cash and credits the subject; a purchase does the opposite, so one helper
    // makes both directions.
    const auto entry = [](const std::string &description, long long yen, bool sales, TaxCategory tax,
                          const std::string &subAccount = "イベント") {
        JournalEntry e;
        e.date = "20191020";
        e.yen = yen;
        e.sales = sales;
        e.description = description;
        e.place = {"現金出納帳", 3};
        const JournalSide cash{"現金", "", TaxCategory::Exempt};
        const JournalSide subject{"雑費", subAccount, tax};
        e.debit = sales ? cash : subject;
        e.credit = sales ? subject : cash;
        return e;
    };
    struct Case {
        const char *what;
        JournalFormat format;
        JournalEntry entry;
        std::string line; // the entry's line (after a heading)
        bool cut;
    };
    const std::string full33(33 * 3, ' ');
    // Each "あ" is 3 bytes in UTF-8, so substr(0, n * 3) takes the first n characters.
    std::string zenkaku33;
    for (int i = 0; i < 33; ++i)
        zenkaku33 += "あ";
    const std::string a201(201, 'a');
    // Tax is taken out of tax-inclusive amounts and rounded down: 3280 at 10% gives 3280 × 10 /
    // 110 = 298.18, so 298. 1080 at 8% gives exactly 80. The 弥生 摘要 has 64 places and a full-width
    // character takes 2, so "a" plus 32 full-width characters needs 65 places: the cut keeps "a"
    // and 31 of them (63 places) rather than split a character.
    const std::vector<Case> cases = {
        {"弥生: purchase at 10%, tax rounded down", JournalFormat::Yayoi,
         entry("コピー用紙", 3280, false, TaxCategory::Standard10),
         "2000,,,2019/10/"
         "20,雑費,イベント,,課対仕入込10%,3280,298,現金,,,対象外,3280,,コピー用紙,,,0,,,0,0,no",
         false},
        {"弥生: sale at the reduced 8%", JournalFormat::Yayoi,
         entry("弁当", 1080, true, TaxCategory::Reduced8),
         "2000,,,2019/10/20,現金,,,対象外,1080,,雑費,イベント,,課税売上込軽減8%,1080,80,弁当,,,0,,,0,0,no",
         false},
        {"弥生: 64 places are 32 full-width characters", JournalFormat::Yayoi,
         entry(zenkaku33, 5, false, TaxCategory::Exempt),
         "2000,,,2019/10/20,雑費,イベント,,対象外,5,,現金,,,対象外,5,," + zenkaku33.substr(0, 32 * 3) +
             ",,,0,,,0,0,no",
         true},
        {"弥生: a full-width character is never split", JournalFormat::Yayoi,
         entry("a" + zenkaku33.substr(0, 32 * 3), 5, false, TaxCategory::Exempt),
         "2000,,,2019/10/20,雑費,イベント,,対象外,5,,現金,,,対象外,5,,a" + zenkaku33.substr(0, 31 * 3) +
             ",,,0,,,0,0,no",
         true},
        // 6 half-width kana and 9 full-width characters fill the 24 places of a name.
        {"弥生: a sub-account of 24 places is kept", JournalFormat::Yayoi,
         entry("会費", 5, true, TaxCategory::Exempt, "ｺﾄﾞﾓｶｲ子ども会会計口座の"),
         "2000,,,2019/10/20,現金,,,対象外,5,,雑費,ｺﾄﾞﾓｶｲ子ども会会計口座の,,対象外,5,,会費,,,0,,,0,0,no",
         false},
        {"弥生: a longer sub-account is cut before the character that passes 24", JournalFormat::Yayoi,
         entry("会費", 5, true, TaxCategory::Exempt, "ｺﾄﾞﾓｶｲ子ども会会計口座の分"),
         "2000,,,2019/10/20,現金,,,対象外,5,,雑費,ｺﾄﾞﾓｶｲ子ども会会計口座の,,対象外,5,,会費,,,0,,,0,0,no",
         true},
        // 弥生会計 オンライン counts characters: 12 for an account, 15 for a sub-account.
        {"弥生 オンライン: a sub-account of 15 full-width characters is kept", JournalFormat::YayoiOnline,
         entry("会費", 5, true, TaxCategory::Exempt, "あいうえおかきくけこさしすせそ"),
         "2000,,,2019/10/"
         "20,現金,,,対象外,5,,雑費,あいうえおかきくけこさしすせそ,,対象外,5,,会費,,,0,,,0,0,no",
         false},
        {"弥生 オンライン: an account of 13 characters is cut to 12", JournalFormat::YayoiOnline,
         [&] {
             JournalEntry e = entry("会費", 5, true, TaxCategory::Exempt, "");
             e.credit.account = "一二三四五六七八九十壱弐参";
             return e;
         }(),
         "2000,,,2019/10/20,現金,,,対象外,5,,一二三四五六七八九十壱弐,,,対象外,5,,会費,,,0,,,0,0,no", true},
        // Its 摘要 holds 30 characters, full-width or not (the desktop's 64 places would keep 32).
        {"弥生 オンライン: a 摘要 of 30 full-width characters is kept", JournalFormat::YayoiOnline,
         entry(zenkaku33.substr(0, 30 * 3), 5, false, TaxCategory::Exempt),
         "2000,,,2019/10/20,雑費,イベント,,対象外,5,,現金,,,対象外,5,," + zenkaku33.substr(0, 30 * 3) +
             ",,,0,,,0,0,no",
         false},
        {"弥生 オンライン: a 摘要 of 31 characters is cut to 30", JournalFormat::YayoiOnline,
         entry("a" + zenkaku33.substr(0, 30 * 3), 5, false, TaxCategory::Exempt),
         "2000,,,2019/10/20,雑費,イベント,,対象外,5,,現金,,,対象外,5,,a" + zenkaku33.substr(0, 29 * 3) +
             ",,,0,,,0,0,no",
         true},
        {"freee: the reduced rate's category", JournalFormat::Freee,
         entry("弁当", 1080, false, TaxCategory::Reduced8),
         "2019/10/20,1,,雑費,イベント,課対仕入8%（軽）,1080,80,現金,,対象外,1080,,弁当", false},
        {"freee: a sale at the reduced rate", JournalFormat::Freee,
         entry("弁当", 1080, true, TaxCategory::Reduced8),
         "2019/10/20,1,,現金,,対象外,1080,,雑費,イベント,課税売上8%（軽）,1080,80,弁当", false},
        {"freee: a comma is quoted", JournalFormat::Freee,
         entry("紙,ペン", 110, false, TaxCategory::Standard10),
         "2019/10/20,1,,雑費,イベント,課対仕入10%,110,10,現金,,対象外,110,,\"紙,ペン\"", false},
        {"freee: 33 full-width characters are kept", JournalFormat::Freee,
         entry(zenkaku33, 7, true, TaxCategory::Exempt),
         "2019/10/20,1,,現金,,対象外,7,,雑費,イベント,対象外,7,," + zenkaku33, false},
        {"マネーフォワード: sale at 10%", JournalFormat::MoneyForward,
         entry("会費", 1100, true, TaxCategory::Standard10),
         "1,2019/10/20,現金,,,,対象外,,1100,,雑費,イベント,,,課税売上 10%,,1100,100,会費,,,,,,,,", false},
        {"マネーフォワード: 200 characters at most", JournalFormat::MoneyForward,
         entry(a201, 1, false, TaxCategory::Exempt),
         "1,2019/10/20,雑費,イベント,,,対象外,,1,,現金,,,,対象外,,1,," + a201.substr(0, 200) + ",,,,,,,,",
         true},
    };
    // renderJournal is given the single entry; a cut field adds one record to r.cut.
    for (const Case &c : cases) {
        const RenderedJournal r = renderJournal(c.format, {c.entry});
        ASSERT_FALSE(r.lines.empty()) << c.what;
        EXPECT_EQ(r.lines.back(), c.line) << c.what;
        EXPECT_EQ(r.cut.size(), c.cut ? 1U : 0U) << c.what;
        // The two 弥生 layouts write no heading line, so their file is the entry line alone; the
        // other packages write a heading first.
        const bool heading = c.format != JournalFormat::Yayoi && c.format != JournalFormat::YayoiOnline;
        EXPECT_EQ(r.lines.size(), heading ? 2U : 1U) << c.what;
    }
}

TEST(JournalRender, CharactersWithoutCp932FormAreNamedWithTheirRow)
{
    JournalEntry e;
    e.date = "20191020";
    e.yen = 5;
    e.description = "寿司🍣と鰻";
    e.place = {"現金出納帳", 12};
    e.debit = {"雑費", "", TaxCategory::Exempt};
    e.credit = {"現金", "", TaxCategory::Exempt};
    const std::vector<JournalEntry> entries = {e};
    // 🍣 has no CP932 form. The check names that character and the place of the entry it came from:
    // book caption and row.
    const std::vector<UnencodableText> bad =
        unencodableTexts(renderJournal(JournalFormat::MoneyForward, entries), entries);
    ASSERT_EQ(bad.size(), 1U);
    EXPECT_EQ(placeText(bad[0].place), "現金出納帳 12 行目");
    EXPECT_EQ(bad[0].character, "🍣");
}

TEST(AccountMapFile, ReadsTheFormsPeopleTypeAndRefusesTheRest)
{
    struct Case {
        const char *what;
        std::string text;
        int badLine;
        std::vector<std::string> rows; // subject|account|sub|tax
    };
    // badLine 0 means every line was read. For a bad line, the rows read before it are still
    // returned, as in the unknown tax category case. Full-width digits, a bare 8 and 10% normalise
    // to the three category texts, and a missing tax column means 対象外.
    const std::vector<Case> cases = {
        {"heading and the three categories",
         "科目,勘定科目,補助科目,税区分\n会費,諸会費,,対象外\n消耗品費,消耗品費,,10%\n食料品,福利厚生費,,8%"
         "軽減\n",
         0,
         {"会費|諸会費||対象外", "消耗品費|消耗品費||10%", "食料品|福利厚生費||8%軽減"}},
        {"full-width and short forms, blanks around, no tax column",
         "会費 , 諸会費 ,会員,１０％\n寄付,雑収入,,8\n雑品,雑費\n",
         0,
         {"会費|諸会費|会員|10%", "寄付|雑収入||8%軽減", "雑品|雑費||対象外"}},
        {"a quoted name holds a comma", "\"会議,研修\",会議費,,\n", 0, {"会議,研修|会議費||対象外"}},
        {"a later row of the same subject wins",
         "会費,諸会費,,\n会費,雑収入,,\n",
         0,
         {"会費|雑収入||対象外"}},
        {"an unknown tax category", "会費,諸会費,,\n寄付,雑収入,,5%\n", 2, {"会費|諸会費||対象外"}},
        {"a subject without name", ",諸会費,,\n", 1, {}},
        {"too many fields", "会費,諸会費,,,x\n", 1, {}},
    };
    for (const Case &c : cases) {
        const AccountMapRead read = readAccountMap(test::cp932(c.text));
        EXPECT_EQ(read.badLine, c.badLine) << c.what;
        std::vector<std::string> rows;
        for (const AccountMapping &m : read.map.rows)
            rows.push_back(m.subject + "|" + m.account + "|" + m.subAccount + "|" +
                           std::string(taxCategoryText(m.tax)));
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    // Written and read again, a table is the same; the file is CP932 with CR LF.
    const AccountMap map = readAccountMap(test::cp932(cases[2].text + cases[1].text)).map;
    std::string bytes;
    ASSERT_TRUE(accountMapBytes(map, bytes));
    EXPECT_EQ(bytes,
              test::cp932(
                  "科目,勘定科目,補助科目,税区分\r\n\"会議,研修\",会議費,,対象外\r\n会費,諸会費,会員,10%\r\n"
                  "寄付,雑収入,,8%軽減\r\n雑品,雑費,,対象外\r\n"));
    // Reading the written bytes back gives the same four rows.
    EXPECT_EQ(readAccountMap(bytes).map.rows.size(), 4U);
    AccountMap bad;
    bad.set({"🍣", "雑費", "", TaxCategory::Exempt});
    std::string badName;
    // A subject with no CP932 form makes writing fail, and that subject is named.
    EXPECT_FALSE(accountMapBytes(bad, bytes, &badName));
    EXPECT_EQ(badName, "🍣");
}

namespace {

// Where the packages' columns are (0-based), from their documented column lists:
// 弥生 (25 columns): 9 借方金額, 15 貸方金額 → 8, 14; freee (heading 日付, 伝票番号,
// 決算整理仕訳, 借方勘定科目, 借方補助科目, 借方税区分, 借方金額, 借方税額, 貸方勘定科目,
// 貸方補助科目, 貸方税区分, 貸方金額, 貸方税額, 摘要) → 6, 11; マネーフォワード (A to AA: 取引No,
// 取引日, 借方勘定科目, 借方補助科目, 借方部門, 借方取引先, 借方税区分, 借方インボイス,
// 借方金額(円), 借方税額, 貸方勘定科目, …, 貸方金額(円) in Q) → 8, 16.
struct Layout {
    // Column count, 0-based columns of the debit and credit amounts, and whether the file starts
    // with a heading, as used by the read-back check.
    JournalFormat format;
    const char *name;
    const char *suffix;
    std::size_t columns, debit, credit;
    bool heading;
};
// In the order of the window's list (after the general data layout).
const std::array<Layout, 4> kLayouts = {{
    {JournalFormat::Yayoi, "yayoi", "txt", 25, 8, 14, false},
    {JournalFormat::Freee, "freee", "csv", 14, 6, 11, true},
    {JournalFormat::MoneyForward, "moneyforward", "csv", 27, 8, 16, true},
    {JournalFormat::YayoiOnline, "yayoi-online", "csv", 25, 8, 14, false},
}};

const std::string kJournalData = VZ_TEST_DATA_DIR "/journal";
const std::string kAnnual = "令和１(年締用).csv";

// Income plus expense of a book file's journal lines (dated, no carry or total row), and
// the amounts of its transfer lines (預済 expenses, 払済 incomes).
struct BookTotals {
    long long money = 0, transfers = 0;
};
BookTotals bookTotals(const std::string &path)
{
    // Sums a CP932 book file for comparison with an exported journal's totals.
    BookTotals t;
    const DecodedLines d = decodeCp932Lines(test::readBytes(path));
    // Row 0 is the heading. Rows with fewer than 15 fields or no date in field 1 are skipped.
    for (std::size_t i = 1; i < d.lines.size(); ++i) {
        const std::optional<std::vector<std::string>> f = splitCsvLine(d.lines[i]);
        if (!f || f->size() < 15 || (*f)[1].empty())
            continue;
        const std::string_view mark = trimmedMarker((*f)[13]);
        // Any mark other than 預済 or 払済, such as a carry or total mark, excludes the row; unmarked
        // rows count.
        if (!mark.empty() && mark != "預済" && mark != "払済")
            continue;
        const long long in = (*f)[10].empty() ? 0 : std::stoll((*f)[10]);
        const long long out = (*f)[11].empty() ? 0 : std::stoll((*f)[11]);
        // Fields 10 and 11 are income and expense, and money counts both. A transfer appears in
        // the cash book and in a deposit book; a combined export joins the two into one entry, so
        // its amount is counted once in `transfers` for subtracting later.
        t.money += in + out;
        if (mark == "預済" && out > 0)
            t.transfers += out;
        if (mark == "払済" && in > 0)
            t.transfers += in;
    }
    return t;
}

struct JournalFixture : test::WindowFixture {
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const MessageRequest &m : messages.shown)
            t.push_back(m.text);
        return t;
    }
    // The data folder with the sample's table of subjects, and (combined) the sample year
    // with its transfers posted in both books.
    void prepare(bool combined)
    {
        // The table is copied over any earlier one, so each fixture exports with the sample's
        // table of subjects.
        fs::copy_file(kJournalData + "/KamokuTaiou.csv", data + "/KamokuTaiou.csv",
                      fs::copy_options::overwrite_existing);
        if (combined)
            fs::copy(kJournalData + "/combined", data,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ASSERT_TRUE(openSample());
    }
    // Runs the window's command: the package chosen, the combined question answered, the
    // confirmation with OK, the file dialog with target.
    bool run(std::size_t format, bool combined, const std::string &target)
    {
        // Index 0 of the package list is the general data layout, so kLayouts[i] is picked as i +
        // 1. The two queued answers go to the combined question and then to the confirmation, in
        // that order.
        ui.choices.push_back(static_cast<int>(format));
        messages.queue(combined ? Res::Yes : Res::No);
        messages.queue(Res::Ok);
        ui.nextFile = target;
        return s().execute(Cmd::ExportJournal);
    }
};

// Compares with the golden file, or rewrites it when VZ_UPDATE_GOLDEN is set.
void expectGolden(const std::string &bytes, const std::string &golden)
{
    // With VZ_UPDATE_GOLDEN set, the golden file is rewritten first, so the comparison after it
    // always passes in that run.
    if (std::getenv("VZ_UPDATE_GOLDEN"))
        test::writeBytes(golden, bytes);
    EXPECT_EQ(bytes, test::readBytes(golden)) << golden;
}

// Runs daxilo-cli on the data folder; its output (and messages) into `output`.
int runCli(const std::string &data, const std::string &args, std::string &output)
{
    // Both paths are wrapped in single quotes for the shell, and stderr is merged into the output,
    // so the messages can be checked.
    const std::string command =
        std::string("'") + VZ_CLI_PATH + "' --data-folder '" + data + "' " + args + " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    output.clear();
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        output.append(buf.data(), n);
    const int status = pclose(pipe);
    // A run that did not exit normally returns -1, which no expected status uses.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(JournalGolden, TheAnnualSampleInEachLayoutReadsBackBalanced)
{
    for (bool combined : {false, true}) {
        for (std::size_t i = 0; i < kLayouts.size(); ++i) {
            const Layout &l = kLayouts[i];
            const std::string what = std::string(l.name) + (combined ? " combined" : "");
            JournalFixture f;
            f.prepare(combined);
            const std::string out = f.dir.file(std::string("out.") + l.suffix);
            // A false return means the command refused or was cancelled, and nothing was written.
            ASSERT_TRUE(f.run(i + 1, combined, out)) << what;
            const std::string bytes = test::readBytes(out);
            expectGolden(bytes, kJournalData + "/" + (combined ? "combined" : "annual") + "-" + l.name + "." +
                                    l.suffix);

            // Read back: every line has the layout's columns and equal amounts on both sides;
            // their total is the books' money, each transfer counted once.
            const DecodedLines d = decodeCp932Lines(bytes);
            ASSERT_TRUE(d.ok) << what;
            long long debits = 0, credits = 0;
            // A heading line is skipped; each other line must split into exactly the layout's
            // columns.
            for (std::size_t n = l.heading ? 1 : 0; n < d.lines.size(); ++n) {
                const std::optional<std::vector<std::string>> fields = splitCsvLine(d.lines[n]);
                ASSERT_TRUE(fields && fields->size() == l.columns) << what << " line " << n;
                debits += std::stoll((*fields)[l.debit]);
                credits += std::stoll((*fields)[l.credit]);
            }
            BookTotals books = bookTotals(f.cash(kAnnual));
            if (combined)
                for (const char *name : {"ＡＢＣ銀行普通.csv", "東京下町銀行.csv", "高ノ宮信用金庫.csv"})
                    books.money += bookTotals(f.bank(name)).money;
            // Combined, the three deposit books' money is added, and every transfer appears in two
            // books but forms one entry. For a transfer of 20000 this adds 20000 from the cash
            // book and 20000 from the deposit book; subtracting transfers leaves the single 20000
            // of the joined entry.
            const long long expected = books.money - (combined ? books.transfers : 0);
            EXPECT_EQ(debits, credits) << what;
            EXPECT_EQ(debits, expected) << what;
            EXPECT_EQ(f.texts().back(), std::string(journal_text::kDoneBefore) +
                                            journalFormatInfo(l.format).caption + journal_text::kDoneMiddle +
                                            (combined ? "64" : "59") + journal_text::kDoneAfter)
                << what;
        }
    }
}

TEST(JournalCommand, RefusalsWriteNothing)
{
    struct Case {
        const char *what;
        std::string map;       // the table of subjects; empty: none
        std::string target;    // relative to the temporary folder; "<book>": the sample
        std::string firstText; // the first message after the questions
    };
    const std::string mapped = test::readBytes(kJournalData + "/KamokuTaiou.csv");
    const std::vector<Case> cases = {
        {"no table: the sample's own subjects are unmapped, and the offered table is not saved", "",
         "out.txt",
         std::string(journal_text::kUnmappedHeading) + "（4 件）\r会費\r寄付金\r交通費\r行事費\r" +
             journal_text::kOpenMapQuestion},
        {"a table that cannot be read", test::cp932("会費,諸会費,,9%\n"), "out.txt",
         "科目の対応表「KamokuTaiou.csv」の 1 行目が読めません。対応表を直して下さい。"},
        {"over the book's own file", mapped, "<book>",
         std::string("「<book>") + journal_command_text::kBookTargetAfter},
        {"over the table itself", mapped, "<map>",
         std::string("「<map>") + journal_command_text::kMapTargetAfter},
    };
    for (const Case &c : cases) {
        JournalFixture f;
        ASSERT_TRUE(f.openSample());
        if (!c.map.empty())
            test::writeBytes(f.data + "/KamokuTaiou.csv", c.map);
        const std::string book = f.cash(kAnnual);
        const std::string mapPath = f.data + "/KamokuTaiou.csv";
        const std::string target = c.target == "<book>"  ? book
                                   : c.target == "<map>" ? mapPath
                                                         : f.dir.file(c.target);
        // A target that does not exist yet is made with "old", so unchanged bytes afterwards show
        // that nothing was written over it.
        if (!fs::exists(target))
            test::writeBytes(target, "old");
        const std::string before = test::readBytes(target);
        EXPECT_FALSE(f.run(1, false, target)) << c.what;
        EXPECT_EQ(test::readBytes(target), before) << c.what;
        const std::vector<std::string> texts = f.texts();
        // The command asks the combined question and the confirmation before it refuses, so the
        // refusal is the third message.
        ASSERT_EQ(texts.size(), 3U) << c.what; // combined question, confirmation, refusal
        std::string expected = c.firstText;
        // The placeholders in the expected text are replaced with this fixture's real book and
        // table paths.
        for (const auto &[from, to] :
             {std::pair<std::string, std::string>{"<book>", book}, {"<map>", mapPath}})
            if (const std::size_t at = expected.find(from); at != std::string::npos)
                expected.replace(at, from.size(), to);
        EXPECT_EQ(texts[2], expected) << c.what;
    }
}

TEST(JournalCommand, TheChosenPackageIsOfferedFirstNextTime)
{
    JournalFixture f;
    f.prepare(false);
    const std::string first = f.dir.file("first.csv"), second = f.dir.file("second.csv");
    // Index 2 picks the second of kLayouts, freee.
    ASSERT_TRUE(f.run(2, false, first)); // freee会計
    // The list opens on it: taking the preselected item writes the same package's file.
    f.ui.pickerAnswers.push_back(0);
    f.messages.queue(Res::No);
    f.messages.queue(Res::Ok);
    f.ui.nextFile = second;
    ASSERT_TRUE(f.s().execute(Cmd::ExportJournal));
    EXPECT_EQ(test::readBytes(second), test::readBytes(first));
    // The choice is written with the settings at the end of the run.
    EXPECT_TRUE(endRun(f.s()));
    // The saved option holds the index chosen in the first run.
    EXPECT_EQ(f.readIni().option(ShowOption::JournalFormat), '2');
}

TEST(JournalCli, ListsTheFormatsAndWritesTheWindowsFile)
{
    if (!fs::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    test::TempDir dir;
    const std::string data = dir.file("data");
    const auto run = [&](const std::string &args, std::string &output) { return runCli(data, args, output); };
    std::string output;
    EXPECT_EQ(run("export --list-formats", output), 0);
    // The CLI lists bugyou first, then the four packages in kLayouts order.
    EXPECT_EQ(output, "bugyou\nyayoi\nfreee\nmoneyforward\nyayoi-online\n");
    ASSERT_EQ(run("init", output), 0);
    fs::copy(kJournalData + "/combined", data,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(kJournalData + "/KamokuTaiou.csv", data + "/KamokuTaiou.csv");
    const std::string book = "'" + data + "/CashBox/" + kAnnual + "'";
    const std::string out = dir.file("out.txt");
    struct Case {
        std::string args;
        int status;
        std::string golden; // empty: no file; "lines N": a file of N lines
    };
    // Status 0 writes a file. Status 2 writes nothing; it is given for an unknown format, --rows
    // together with --combined, and --combined without --format. Rows 2-3 in freee give the
    // heading plus two entry lines, 3 lines in all.
    const std::vector<Case> cases = {
        {"export " + book + " '" + out + "' --format yayoi --combined", 0, "combined-yayoi.txt"},
        {"export " + book + " '" + out + "' --format freee --rows 2-3", 0, "lines 3"},
        {"export " + book + " '" + out + "' --format nosuch", 2, ""},
        {"export " + book + " '" + out + "' --format yayoi --combined --rows 2-3", 2, ""},
        {"export " + book + " '" + out + "' --combined", 2, ""},
    };
    for (const Case &c : cases) {
        fs::remove(out);
        EXPECT_EQ(run(c.args, output), c.status) << c.args << "\n" << output;
        if (c.golden.empty())
            EXPECT_FALSE(fs::exists(out)) << c.args;
        else if (c.golden.rfind("lines ", 0) == 0)
            EXPECT_EQ(splitLines(test::readBytes(out)).size(), std::stoul(c.golden.substr(6))) << c.args;
        else
            EXPECT_EQ(test::readBytes(out), test::readBytes(kJournalData + "/" + c.golden)) << c.args;
    }
}

// 弥生会計 オンライン refuses a file of more than 1,000 entries or an amount of more than 9
// digits whole: the export refuses first, names the count or the rows, and writes nothing.
TEST(JournalCli, TheOnlinePackagesLimitsAreToldBeforeAnythingIsWritten)
{
    if (!fs::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    test::TempDir dir;
    const std::string data = dir.file("data");
    const auto run = [&](const std::string &args, std::string &output) { return runCli(data, args, output); };
    std::string output;
    ASSERT_EQ(run("init", output), 0);
    fs::copy_file(kJournalData + "/KamokuTaiou.csv", data + "/KamokuTaiou.csv");
    // A Western cash book of 会費 lines (row 1 is the carry row, not an entry); `big` is the
    // amount of the last one.
    const auto book = [&](const std::string &name, int lines, const std::string &big) {
        // Row 1 is the carry row and gives no entry, so a book of N lines gives N − 1 entries, and
        // only the last line carries `big`.
        std::string text = "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  "
                           "要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\r\n";
        for (int r = 1; r <= lines; ++r)
            text += std::to_string(r) + ",2019.05.10,401,会費,,,,会費,,," + (r == lines ? big : "1000") +
                    ",,,,20190510,\r\n";
        // The total row is marked NGK and gives no entry.
        text += "2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,\r\n";
        const std::string path = data + "/CashBox/" + name;
        test::writeBytes(path, test::cp932(text));
        return "'" + path + "'";
    };
    const std::string out = dir.file("out.csv");
    struct Case {
        std::string book;
        int status;
        std::string told; // a part of the message; empty: a file is written
    };
    // 1001 lines give 1000 entries, the most allowed, and 1002 lines give 1001, which is refused
    // with status 1. An amount of 999999999 has nine digits and passes; 1000000000 has ten and is
    // refused.
    const std::vector<Case> cases = {
        {book("千件.csv", 1001, "1000"), 0, ""},
        {book("千一件.csv", 1002, "1000"), 1,
         "が一度に取り込める仕訳は 1,000 件までです（この仕訳データは 1,001 件）"},
        {book("九桁.csv", 2, "999999999"), 0, ""},
        {book("十桁.csv", 2, "1000000000"), 1,
         "桁数を超える金額の行があります。仕訳データは作成しませんでした。（1 件）"},
    };
    for (const Case &c : cases) {
        fs::remove(out);
        EXPECT_EQ(run("export " + c.book + " '" + out + "' --format yayoi-online", output), c.status)
            << c.book << "\n"
            << output;
        EXPECT_EQ(fs::exists(out), c.told.empty()) << c.book;
        if (!c.told.empty()) {
            EXPECT_NE(output.find(c.told), std::string::npos) << c.book << "\n" << output;
        }
    }
}

TEST(AccountMapEditor, ShowsEverySubjectOnceAndKeepsOnlyWhatDiffersFromTheDefaults)
{
    AccountMap map;
    map.set({"会費", "諸会費", "", TaxCategory::Exempt});
    map.set({"消耗品費", "", "", TaxCategory::Standard10}); // the standard name with a tax
    map.set({"古い科目", "雑費", "", TaxCategory::Exempt}); // no longer in the list
    // Empty names and repeated subjects in the list show no extra row.
    AccountMapEditorModel model(map, {"会費", "通信費", "", "行事費", "会費", "消耗品費"});
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < model.rows.size(); ++i)
        shown.push_back(model.rows[i].subject + ">" + model.effectiveAccount(i));
    // Subjects appear in list order, then subjects found only in the map. 通信費 shows its own name
    // as the account, while the unmapped 行事費 shows an empty one.
    EXPECT_EQ(shown, (std::vector<std::string>{"会費>諸会費", "通信費>通信費", "行事費>", "消耗品費>消耗品費",
                                               "古い科目>雑費"}));
    EXPECT_EQ(model.unmappedSubjects(), (std::vector<std::string>{"行事費"}));

    AccountMapping edit;
    // Full-width digits are accepted in an edit, as in the table file.
    ASSERT_TRUE(parseMappingEdit("行事費,雑費,イベント,１０％", edit));
    model.apply(edit);
    // 5% is no known category, so parsing fails and the model keeps the applied edit.
    EXPECT_FALSE(parseMappingEdit("行事費,雑費,,5%", edit));
    EXPECT_TRUE(model.unmappedSubjects().empty());
    std::vector<std::string> kept;
    for (const AccountMapping &m : model.toMap().rows)
        kept.push_back(m.subject + "|" + m.account + "|" + m.subAccount + "|" +
                       std::string(taxCategoryText(m.tax)));
    // 通信費 only repeats the default, so it is dropped. 消耗品費 is kept because of its tax, with an
    // empty account that resolves to the subject's own name.
    EXPECT_EQ(kept, (std::vector<std::string>{"会費|諸会費||対象外", "行事費|雑費|イベント|10%",
                                              "消耗品費|||10%", "古い科目|雑費||対象外"}));
    // What the window keeps is what the export then resolves.
    EXPECT_EQ(model.toMap().resolve("消耗品費")->tax, TaxCategory::Standard10);
    EXPECT_EQ(model.toMap().resolve("通信費")->account, "通信費");
}
