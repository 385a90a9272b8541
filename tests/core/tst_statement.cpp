// Bank statements: amounts and dates as banks write them, decoding and splitting the file
// (encodings, quotes, ragged rows, binary files), the columns guessed from headers and
// values, each line's status against a book, subjects, the balance check, the place lines go
// in, and the remembered mappings and rules.
#include "deposit/statementimport.h"
#include "io/encoding.h"
#include "ledger/dates.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Turns the reader's result into whole yen so each case compares as one value: nullopt when the
// text was refused, 0 when it was accepted without a value, otherwise the money's units divided by
// Money::kUnitsPerYen, which C++ truncates toward zero.
std::optional<std::int64_t> yenOf(std::string_view text)
{
    const StatementAmount a = readStatementAmount(text);
    if (!a.ok)
        return std::nullopt;
    // An accepted text with no value, such as "" or a full-width space, counts as 0 yen, which is
    // what the cases table expects for those two.
    return a.value ? a.value->units() / Money::kUnitsPerYen : 0;
}

// A deposit book: titles, a carry row on 2024-04-01 of 100,000, the given lines
// (date code, description, income, expense, balance, mark), two blank lines and the total.
Book bookWith(std::vector<std::array<std::string, 6>> lines)
{
    Book b;
    const auto add = [&](const std::array<std::string, 6> &l) {
        // Each line goes one row past maxl(), so in a fresh Book the carry row becomes row 1 and
        // the given lines rows 2, 3 and on; the bookRow values 2 and 4 in ImportClassify rely on
        // this numbering.
        const int r = b.maxl() + 1;
        // The row count is grown before any set, so that row r exists when its cells are written
        // and the next call's maxl() lands one row further down.
        b.setRowCount(r + 1);
        b.set(r, col::WesternDate, l[0]);
        // Only dated lines get a dotted Date, built by slicing the code: "20240401" becomes
        // "2024.04.01", the same form ImportApplyLines later expects addImportedLines to write.
        if (!l[0].empty())
            b.set(r, col::Date, l[0].substr(0, 4) + "." + l[0].substr(4, 2) + "." + l[0].substr(6, 2));
        b.set(r, col::Description, l[1]);
        b.set(r, col::Income, l[2]);
        b.set(r, col::Expense, l[3]);
        b.set(r, col::Balance, l[4]);
        b.set(r, col::Mark, l[5]);
    };
    add({"20240401", "前年度繰越", "100000", "", "100000", "NKR"});
    for (const auto &l : lines)
        add(l);
    // Two blank rows with mark " " and a total row close the book; the import fills the blank room
    // and keeps the total row last.
    add({"", "", "", "", "", " "});
    add({"", "", "", "", "", " "});
    add({"", "***** 合   計 *****", "", "", "", "NGK"});
    return b;
}

StatementLine lineOf(int ymd, std::string description, std::int64_t amount,
                     std::optional<std::int64_t> balance = {})
{
    StatementLine l;
    l.fileLine = ymd % 100;
    l.date = Ymd{ymd / 10000, ymd / 100 % 100, ymd % 100};
    l.description = std::move(description);
    (amount < 0 ? l.withdrawal : l.deposit) = *Money::fromYen(amount < 0 ? -amount : amount);
    // The balance is set only when given; a line without one gives the balance check nothing to
    // compare, as the last check in ImportBalance shows.
    if (balance)
        l.balance = *Money::fromYen(*balance);
    return l;
}

} // namespace

// Full-width digits and brackets, yen signs and triangle marks are read as amounts, while a
// trailing minus, a doubled sign, a leading comma, trailing words and a twenty-digit number are
// refused rather than misread.
TEST(StatementAmount, ReadsTheFormsBanksWrite)
{
    const struct {
        const char *text;
        std::optional<std::int64_t> yen;
    } cases[] = {
        {"1,000", 1000},
        {"1,000円", 1000},
        {"￥1,000", 1000},
        {"\\1,000", 1000},
        {"△500", -500},
        {"▲500", -500},
        {"-500", -500},
        {"(500)", -500},
        {"（５００）", -500},
        {"１，０００", 1000},
        {"+1,000", 1000},
        {" 12 ", 12},
        {"", 0},
        {"　", 0},
        {"abc", std::nullopt},
        {"1,000-", std::nullopt},
        {"--5", std::nullopt},
        {"5円引き", std::nullopt},
        {",5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(yenOf(c.text), c.yen) << c.text;
}

// A year must be in the text: "4/5" and "0405" are refused, as is an impossible day such as
// 2024/02/30; era forms give Western years, so R6.4.5 reads as 20240405.
TEST(StatementDate, ReadsDatesWithTheirYearOnly)
{
    const struct {
        const char *text;
        int ymd; // 0: not a date
    } cases[] = {
        {"2024/04/05", 20240405},
        {"2024/4/5", 20240405},
        {"2024-04-05", 20240405},
        {"2024.04.05", 20240405},
        {"2024年4月5日", 20240405},
        {"R6.4.5", 20240405},
        {"令和6年4月5日", 20240405},
        {"令和元年5月1日", 20190501},
        {"H31/4/30", 20190430},
        {"20240405", 20240405},
        {"240405", 20240405},
        {"２０２４／０４／０５", 20240405},
        {"2024/04/05 10:30", 20240405},
        {"2024/4/5(金)", 20240405},
        {"2024/02/30", 0},
        {"0405", 0},
        {"4/5", 0},
        {"2024", 0},
        {"abc", 0},
        {"", 0},
        {"99999999", 0},
    };
    for (const auto &c : cases) {
        // ymdCode folds a date into its YYYYMMDD number so that 0 can mark "no date" in the table.
        const std::optional<Ymd> d = readStatementDate(c.text);
        EXPECT_EQ(d ? ymdCode(*d) : 0, c.ymd) << c.text;
    }
}

TEST(StatementTable, DecodesSplitsAndRefuses)
{
    // UTF-8 with and without BOM, CP932; quoted cells with commas, doubled quotes and a line break.
    const std::string text =
        "日付,摘要,金額\r\n2024/4/5,\"A,B \"\"C\"\"\",\"1,000\"\r\n2024/4/6,\"二\n行\",5\r\n";
    const struct {
        std::string bytes;
        StatementEncoding encoding;
    } cases[] = {
        {"\xEF\xBB\xBF" + text, StatementEncoding::Utf8Bom},
        {text, StatementEncoding::Utf8},
        {encodeCp932(text).text, StatementEncoding::Cp932},
    };
    for (const auto &c : cases) {
        const StatementTable t = readStatementTable(c.bytes);
        EXPECT_EQ(t.encoding, c.encoding);
        ASSERT_EQ(t.rows.size(), 3u);
        EXPECT_EQ(t.rows[0].cells[0], "日付");
        EXPECT_EQ(t.rows[1].cells[1], "A,B \"C\"");
        EXPECT_EQ(t.rows[1].cells[2], "1,000");
        EXPECT_EQ(t.rows[2].cells[1], "二\n行");
        EXPECT_EQ(t.rows[2].line, 3);
    }
    // Files that are no statement.
    EXPECT_EQ(readStatementTable("").problem, statement_text::kEmpty);
    // A file of nothing but line breaks is as empty as one with no bytes.
    EXPECT_EQ(readStatementTable("\r\n\r\n").problem, statement_text::kEmpty);
    // Bytes that are no text, a short header with NUL bytes or 3000 bytes of 0xFF, are refused as
    // binary instead of being decoded.
    EXPECT_EQ(readStatementTable(std::string("PK\x03\x04\0\0", 6)).problem, statement_text::kBinary);
    EXPECT_EQ(readStatementTable(std::string(3000, '\xFF')).problem, statement_text::kBinary);
}

TEST(StatementLines, UnclosedQuotesRaggedRowsAndBadCellsAreLinesWithTheirReason)
{
    const std::string text = "日付,摘要,出金,入金,残高\n"
                             "2024/4/5,ok,100,,900\n"
                             "2024/4/6,short\n"
                             "2024/4/7,bad,1x0,,800\n"
                             "2024/4/31,nodate,100,,700\n"
                             ",nodate,100,,600\n"
                             "2024/4/8,both,100,100,600\n"
                             "2024/4/9,bal,100,,zz\n"
                             "2024/4/10,\"open,100,,500\n"
                             "2024/4/11,after,100,,400\n"
                             ",合計,,,\n";
    const StatementTable t = readStatementTable(text);
    const StatementMapping m = guessStatementMapping(t);
    ASSERT_TRUE(m.usable());
    const std::vector<StatementLine> lines = readStatementLines(t, m);
    using namespace statement_text;
    const std::vector<std::pair<int, std::string>> expected = {
        {2, ""},           {3, kNoAmount},   {4, kBadAmount},     {5, kBadDate}, {6, kNoDate},
        {7, kBothAmounts}, {8, kBadBalance}, {9, kUnclosedQuote}, {10, ""},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].fileLine, expected[i].first) << i;
        EXPECT_EQ(lines[i].problem, expected[i].second) << i;
    }
    EXPECT_EQ(lines.back().description, "after");
    EXPECT_EQ(lines.back().withdrawal, *Money::fromYen(100));
}

TEST(StatementMapping, GuessedFromHeadersAndValues)
{
    const struct {
        const char *name;
        const char *text;
        StatementMapping expected; // first, date, description, withdrawal, deposit, amount, balance, memo
    } cases[] = {
        {"two columns",
         "お取引日,お取引内容,お引出し,お預入れ,差引残高\n2024/4/5,A,100,,900\n2024/4/6,B,,50,950\n",
         {1, 0, 1, 2, 3, -1, 4, -1}},
        {"deposit first",
         "年月日,摘要,お預り金額,お支払金額,残高\n2024/4/5,A,,100,900\n2024/4/6,B,50,,950\n",
         {1, 0, 1, 3, 2, -1, 4, -1}},
        {"signed, value date",
         "勘定日,取引日,内容,備考,金額,残高\n2024/4/6,2024/4/5,A,x,-100,900\n2024/4/6,2024/4/6,B,,50,950\n",
         {1, 1, 2, -1, -1, 4, 5, 3}},
        {"header over two lines",
         "取引日,内容,金額,,\n,,出金,入金,残高\n2024/4/5,A,100,,900\n2024/4/6,B,,50,950\n",
         {2, 0, 1, 2, 3, -1, 4, -1}},
        {"no header, balance decides the order",
         "2024/4/5,A,,100,1100\n2024/4/6,B,50,,1050\n2024/4/7,C,,7,1057\n",
         {0, 0, 1, 2, 3, -1, 4, -1}},
        {"no header, signed amount", "A,2024/4/5,-100,900\nB,2024/4/6,50,950\n", {0, 1, 0, -1, -1, 2, 3, -1}},
        {"account lines above",
         "口座番号,123\n期間,2024/4/1-2024/4/30\n\nNo,日付,摘要,入出金額\n1,2024/4/5,A,-100\n",
         {4, 1, 2, -1, -1, 3, -1, -1}},
    };
    // Without a header the balance settles the amount columns: 1,100 falling to 1,050 with 50 in
    // the third column makes that column the withdrawal.
    for (const auto &c : cases) {
        const StatementMapping m = guessStatementMapping(readStatementTable(c.text));
        EXPECT_EQ(m.firstDataRow, c.expected.firstDataRow) << c.name;
        EXPECT_EQ(m.date, c.expected.date) << c.name;
        EXPECT_EQ(m.description, c.expected.description) << c.name;
        EXPECT_EQ(m.withdrawal, c.expected.withdrawal) << c.name;
        EXPECT_EQ(m.deposit, c.expected.deposit) << c.name;
        EXPECT_EQ(m.amount, c.expected.amount) << c.name;
        EXPECT_EQ(m.balance, c.expected.balance) << c.name;
    }
    // A table with neither dates nor amounts gives a mapping that is not usable.
    EXPECT_FALSE(guessStatementMapping(readStatementTable("名前,住所\n山田,東京\n")).usable());
}

TEST(StatementLines, NewestFirstIsTurnedRound)
{
    // The dates fall from 4/7 to 4/5 down the file; the lines come back oldest first yet keep
    // their file lines, so C from table row 2 ends last.
    const StatementTable t = readStatementTable("日付,摘要,金額\n2024/4/7,C,3\n2024/4/6,B,2\n2024/4/5,A,1\n");
    const std::vector<StatementLine> lines = readStatementLines(t, guessStatementMapping(t));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].description, "A");
    EXPECT_EQ(lines[2].fileLine, 2);
}

TEST(ImportClassify, DuplicatesTransfersAndTheFiscalYear)
{
    const Book book = bookWith({
        {"20240405", "カード", "", "5,000", "95,000", " "},
        {"20240410", "現金出納帳より", "20,000", "", "115,000", " "},
        {"20240411", "預け入れ", "3,000", "", "118,000", "預済"},
    });
    ImportSources sources;
    sources.fiscalYear = FiscalWindow{2024, 4};
    // The cash book's posting of 20,000 on 4/10 lets the ﾌﾘｺﾐ line match the book's 現金出納帳より line
    // despite the other description.
    sources.postedTransfers = {{Ymd{2024, 4, 10}, *Money::fromYen(20000), true}};
    // The first two lines are alike once widths are folded, but the book holds one such
    // withdrawal: the first takes it and the second stays new.
    const std::vector<StatementLine> lines = {
        lineOf(20240405, "ｶｰﾄﾞ", -5000),   // in the book (widths folded)
        lineOf(20240405, "カード", -5000), // a second equal withdrawal: new
        lineOf(20240410, "ﾌﾘｺﾐ", 20000),   // posted from the cash book
        lineOf(20240411, "ATM入金", 3000), // book line marked 預済
        lineOf(20240412, "カード", -5000), // other date: new
        lineOf(20250401, "利息", 1),       // next year
    };
    std::vector<StatementLine> withBad = lines;
    withBad.push_back(StatementLine{});
    withBad.back().problem = statement_text::kBadDate;
    // A line with a problem stays in the result as Unreadable, so the result keeps one entry per
    // input line in the same order.
    const std::vector<ImportLine> r = classifyStatementLines(book, withBad, sources);
    const ImportStatus expected[] = {ImportStatus::InBook,    ImportStatus::New, ImportStatus::InBook,
                                     ImportStatus::InBook,    ImportStatus::New, ImportStatus::OutsideYear,
                                     ImportStatus::Unreadable};
    ASSERT_EQ(r.size(), std::size(expected));
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].status, expected[i]) << i;
        EXPECT_EQ(r[i].take, expected[i] == ImportStatus::New) << i;
    }
    // bookRow names the matched book row: with the carry on row 1, カード is row 2 and 預け入れ row 4.
    EXPECT_EQ(r[0].bookRow, 2);
    EXPECT_EQ(r[3].bookRow, 4);
    // Without the cash book's posting the differing description makes the line new.
    sources.postedTransfers.clear();
    EXPECT_EQ(classifyStatementLines(book, {lines[2]}, sources)[0].status, ImportStatus::New);
}

TEST(ImportSubjects, RulesComeBeforeTheDescriptionList)
{
    ImportSources sources;
    sources.rules = {{"ﾃﾞﾝｷ", "21", "光熱水費"}};
    sources.descriptions = {{"会費", "01", "会費"}, {"月分会費", "02", "会費収入"}, {"電気", "", ""}};
    // The longest description found inside the text wins: 月分会費 beats 会費 in "ﾌﾘｺﾐ 4月分会費", while
    // "年会費" holds only 会費.
    const struct {
        const char *description;
        const char *subject; // "" for none
    } cases[] = {
        {"ﾌﾘｺﾐ 4月分会費", "会費収入"}, // the longest matching description
        {"年会費", "会費"},
        {"デンキ代", "光熱水費"}, // rule text matched across widths
        {"電気料金", ""},         // a description without a subject gives none
        {"", ""},
    };
    for (const auto &c : cases) {
        const std::optional<SubjectRule> s = subjectForDescription(c.description, sources);
        EXPECT_EQ(s ? s->subject : std::string(), c.subject) << c.description;
    }
}

TEST(ImportBalance, TheFirstDisagreementWithTheBookAfterTheImport)
{
    const Book book = bookWith({
        {"20240405", "A", "", "5,000", "95,000", " "},
        {"20240420", "B", "1,000", "", "96,000", " "},
    });
    ImportSources sources;
    const auto check = [&](std::vector<StatementLine> lines) {
        return checkImportBalance(book, classifyStatementLines(book, lines, sources));
    };
    // A line between the book's lines counts their balance; a later one counts both.
    BalanceCheck c = check({lineOf(20240410, "X", -1000, 94000), lineOf(20240430, "Y", 500, 95500)});
    EXPECT_TRUE(c.compared);
    EXPECT_TRUE(c.agrees);
    // The book runs 100,000, then 95,000 after A and 96,000 after B; X at -1,000 between them
    // gives 94,000, and Y after both gives 95,000 + 1,000 − 1,000 + 500 = 95,500, so Y's 96,500
    // disagrees at index 1.
    c = check({lineOf(20240410, "X", -1000, 94000), lineOf(20240430, "Y", 500, 96500)});
    EXPECT_FALSE(c.agrees);
    EXPECT_EQ(c.lineIndex, 1u);
    EXPECT_EQ(c.bookBalance, *Money::fromYen(95500));
    EXPECT_EQ(c.statementBalance, *Money::fromYen(96500));
    // With no statement balance there is nothing to compare, so compared is false.
    EXPECT_FALSE(check({lineOf(20240410, "X", -1000)}).compared);
}

TEST(ImportApplyLines, LinesGoInDateOrderAfterTheirDayAndFillBlankLines)
{
    Book book = bookWith({
        {"20240405", "A", "", "5,000", "95,000", " "},
        {"20240420", "B", "1,000", "", "96,000", " "},
    });
    ImportSources sources;
    // The lines arrive out of order and each goes after the book's lines of its day: 4/1 after the
    // carry on row 2, "same day" after A, and 4/30 after B.
    const std::vector<ImportLine> lines = classifyStatementLines(
        book, {lineOf(20240430, "late", 1), lineOf(20240405, "same day", -2), lineOf(20240401, "first", 3)},
        sources);
    DateContext ctx;
    const ImportApply r = addImportedLines(book, lines, ctx);
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(r.firstRow, 2);
    const std::vector<std::string> descriptions = {"前年度繰越", "first", "A", "same day",
                                                   "B",          "late",  "",  "***** 合   計 *****"};
    // Six rows plus three lines give eight, not nine, so one blank row was taken up and one still
    // stands before the total.
    ASSERT_EQ(book.maxl(), static_cast<int>(descriptions.size()));
    for (int row = 1; row <= book.maxl(); ++row)
        EXPECT_EQ(book.at(row, col::Description), descriptions[static_cast<std::size_t>(row - 1)]) << row;
    EXPECT_EQ(book.at(2, col::Date), "2024.04.01");
    EXPECT_EQ(book.at(2, col::WesternDate), "20240401");
    EXPECT_EQ(book.at(2, col::Income), "3");
    EXPECT_EQ(book.at(4, col::Expense), "2");
    EXPECT_EQ(book.at(7, col::LineNo), "7");
}

TEST(ImportApplyLines, TheRowLimitChangesNothingAndNamesTheLine)
{
    // Rows up to 9997: undated lines between the carry row and the blank lines.
    Book book = bookWith({});
    BookRow filler{};
    filler.set(col::Description, "x");
    filler.set(col::Mark, mark::Ordinary);
    // Copies of an undated ordinary row go in after the carry until maxl() reaches kMaxBookRow -
    // 2.
    book.rows().insert(book.rows().begin() + 2, static_cast<std::size_t>(kMaxBookRow - 2 - book.maxl()),
                       filler);
    ASSERT_EQ(book.maxl(), kMaxBookRow - 2);
    const Book before = book;
    ImportSources sources;
    std::vector<StatementLine> lines;
    for (int d = 1; d <= 5; ++d)
        lines.push_back(lineOf(20240400 + d, "x", d));
    const ImportApply r = addImportedLines(book, classifyStatementLines(book, lines, sources), DateContext{});
    // The import is all or nothing: once a line would pass the limit none is added and the rows
    // equal the copy taken before.
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.limitLine, 3); // two lines fit, the third passes row 9999
    EXPECT_EQ(book.rows(), before.rows());
}

TEST(ImportMemoryFile, MappingsAndRulesPerAccountReadBack)
{
    ImportMemory memory;
    memory["ＡＢＣ銀行普通"] = {"日付|摘要|金額|",
                                StatementMapping{1, 0, 1, -1, -1, 2, 3, -1},
                                {{"ﾃﾞﾝｷ", "21", "光熱水費"}, {"会費", "", ""}}};
    // An account with no header key, mapping or rules still reads back, so both accounts remain.
    memory["さくら"] = {"", std::nullopt, {}};
    const ImportMemory back = parseImportMemory(importMemoryLines(memory));
    ASSERT_EQ(back.size(), 2u);
    const AccountImportMemory &a = back.at("ＡＢＣ銀行普通");
    EXPECT_EQ(a.headerKey, "日付|摘要|金額|");
    EXPECT_EQ(a.mapping, memory["ＡＢＣ銀行普通"].mapping);
    EXPECT_EQ(a.rules, memory["ＡＢＣ銀行普通"].rules);
    // Broken lines are left out, the rest stays.
    const ImportMemory broken =
        parseImportMemory({"map=1,2", "[x]", "map=a,0,1,-1,-1,-1,2,-1", "rule=", "rule=t\t1\tS"});
    // The map line before any [section] belongs to no account and is dropped; under [x] the map
    // with a letter and the empty rule are dropped, while the tab-separated rule stays.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_FALSE(broken.at("x").mapping);
    EXPECT_EQ(broken.at("x").rules.size(), 1u);
}
