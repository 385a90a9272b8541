// The book file's line format: splitting, joining, older layouts and bad lines.
#include "ledger/bookfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace vz;

namespace {
// Adds a failed expectation naming the line when splitBookLine refuses it, and still returns
// whatever fields were produced.
std::vector<std::string> split(std::string_view line)
{
    std::vector<std::string> f;
    EXPECT_TRUE(splitBookLine(line, f)) << line;
    return f;
}
// Sets cells from index 0 in order; the cells after the last one given stay empty.
BookRow rowOf(std::initializer_list<const char *> cells)
{
    BookRow r;
    std::size_t i = 0;
    for (const char *c : cells)
        r.set(i++, c);
    return r;
}
} // namespace

// A row keeps its cells in one text: every change of a cell, longer, shorter, emptied,
// holding commas or multi-byte characters, leaves the other cells as they were.
TEST(BookRow, CellsFollowEveryChangeAsSeparateTexts)
{
    // The texts cover empty, a blank, commas alone and inside a cell, multi-byte text and a
    // 300-byte cell, so a set can grow or shrink the row's shared text in either direction.
    const std::vector<std::string> texts = {"",
                                            "1",
                                            " ",
                                            "会議費",
                                            "A,B",
                                            ",",
                                            "2019.05.10",
                                            "1,234,567",
                                            "夏祭り用品の購入（町内会館・倉庫）",
                                            std::string(300, 'x')};
    // A fixed seed makes the 5000 steps the same on every run, so a failing step number can be
    // reproduced.
    std::mt19937 rng(3);
    BookRow row;
    // Plain strings used as the expected cells; the row must match this array after every step.
    std::array<std::string, BookRow::kCells> model;
    for (int step = 0; step < 5000; ++step) {
        const std::size_t c = rng() % BookRow::kCells;
        const std::string &text = texts[rng() % texts.size()];
        row.set(c, text);
        model[c] = text;
        // Every cell is checked after each change, so a change that moves a neighbour's text fails
        // at the step that caused it.
        for (std::size_t k = 0; k < BookRow::kCells; ++k)
            ASSERT_EQ(row[k], model[k]) << "step " << step << " cell " << k;
    }
    BookRow copy = row;
    EXPECT_EQ(copy, row);
    copy.set(3, std::string(copy[3]) + "x");
    EXPECT_NE(copy, row);
    // Equal when the cells are, whatever commas the cells hold.
    EXPECT_NE((BookRow{"a,b", "c"}), (BookRow{"a", "b,c"}));
    // A row of three empty cells equals a default row: missing trailing cells count as empty.
    EXPECT_EQ((BookRow{"", "", ""}), BookRow());
    // A cell set from another cell of the same row.
    BookRow self{"one", "two", "three"};
    // The source cell is read from the row being changed; the expected result shows each value is
    // taken as it was before its set.
    self.set(0, self[2]);
    self.set(2, self[1]);
    EXPECT_EQ(self, (BookRow{"three", "two", "two"}));
}

TEST(BookLine, SplitsByTheReaderRules)
{
    struct Case {
        const char *name;
        std::string line;
        std::vector<std::string> fields;
    } cases[] = {
        {"final comma adds no field", "a,,b,", {"a", "", "b"}},
        {"x and three commas", "x,,,", {"x", "", ""}},
        {"no final comma", "a,b", {"a", "b"}},
        {"quoted comma", "\"A,B\",c,", {"A,B", "c"}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\", ok\",", {"say \"hi\", ok"}},
        {"quote inside an unquoted field stays", "5\"inch,x,", {"5\"inch", "x"}},
        {"empty line", "", {}},
        {"only commas", ",,", {"", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(split(c.line), c.fields) << c.name;
    std::vector<std::string> f;
    // A quote that is never closed makes the split fail instead of running to the end of the line.
    EXPECT_FALSE(splitBookLine("\"never closed,a,b,", f));
}

TEST(BookLine, JoinQuotesWhereNeededAndRoundTrips)
{
    BookRow row = rowOf({"3", "01.05.10", "513", "会議費", "", "", "11", "A,B", "", "", "", "1200", "103800",
                         " ", "20190510"});
    // Each of the 15 cells is followed by a comma, so the line ends in one; only the cell holding
    // a comma is quoted.
    EXPECT_EQ(joinBookLine(row), "3,01.05.10,513,会議費,,,11,\"A,B\",,,,1200,103800, ,20190510,");
    const std::vector<std::string> tricky = {"A,B", "\"quoted\"", "\"",     "a\"b",
                                             ",",   "\"a,b\"",    "x\r\ny", "末尾,"};
    for (const std::string &text : tricky) {
        BookRow r;
        r.set(7, text);
        std::vector<std::string> f = split(joinBookLine(r));
        // A row with only cell 7 set still joins to 15 fields.
        ASSERT_EQ(f.size(), 15u) << text;
        std::string expected = text;
        // A line break cannot stay inside a cell of a line, so the round trip turns CR and LF into
        // blanks; every other character returns as it was.
        for (char &ch : expected)
            if (ch == '\r' || ch == '\n')
                ch = ' ';
        EXPECT_EQ(f[7], expected) << text;
    }
}

// The field count decides the layout: 14 lacks the western code, 12 also lacks cells 8 and 9, 10
// and 13 also lack cells 4 and 5, and 7 to 9 fields are the sibling layout with subject in cell 3;
// 13 and 9 drop their extra fields, and more than 15 keep the first 15.
TEST(BookLine, OlderLayoutsMapOntoTheColumns)
{
    struct Case {
        const char *name;
        std::string line;
        BookRow expected;
    } cases[] = {
        {"15 fields", "1,01.04.01,1,現金,m,b,t,摘要,100,2,5000,,5000,NKR,20190401,",
         rowOf({"1", "01.04.01", "1", "現金", "m", "b", "t", "摘要", "100", "2", "5000", "", "5000", "NKR",
                "20190401"})},
        {"14 fields: no western code", "1,01.04.01,1,現金,m,b,t,摘要,,,5000,,5000,NKR,",
         rowOf({"1", "01.04.01", "1", "現金", "m", "b", "t", "摘要", "", "", "5000", "", "5000", "NKR", ""})},
        {"12 fields", "1,01.04.01,1,現金,m,b,t,摘要,5000,,5000,NKR,",
         rowOf({"1", "01.04.01", "1", "現金", "m", "b", "t", "摘要", "", "", "5000", "", "5000", "NKR", ""})},
        {"10 fields", "1,01.04.01,1,現金,t,摘要,5000,,5000,NKR,",
         rowOf({"1", "01.04.01", "1", "現金", "", "", "t", "摘要", "", "", "5000", "", "5000", "NKR", ""})},
        {"13 fields drop the rest", "1,01.04.01,1,現金,t,摘要,5000,,5000,NKR,x,y,z,",
         rowOf({"1", "01.04.01", "1", "現金", "", "", "t", "摘要", "", "", "5000", "", "5000", "NKR", ""})},
        {"7 fields: sibling", "1,01.04.01,現金,摘要,5000,,5000,",
         rowOf({"1", "01.04.01", "", "現金", "", "", "", "摘要", "", "", "5000", "", "5000", "", ""})},
        {"8 fields: sibling with marker", "1,01.04.01,現金,摘要,5000,,5000,NKR,",
         rowOf({"1", "01.04.01", "", "現金", "", "", "", "摘要", "", "", "5000", "", "5000", "NKR", ""})},
        {"9 fields: ninth dropped", "1,01.04.01,現金,摘要,5000,,5000,NKR,zz,",
         rowOf({"1", "01.04.01", "", "現金", "", "", "", "摘要", "", "", "5000", "", "5000", "NKR", ""})},
        {"17 fields use the first 15", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,",
         rowOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"})},
        {"15 fields without the final comma", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
         rowOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"})},
        {"16 fields, the last empty", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,,",
         rowOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"})},
        {"quoted cells", "1,\"a,b\",3,\"x\"\"y\",5,6,7,8,9,10,11,12,13,14,15,",
         rowOf({"1", "a,b", "3", "x\"y", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mapFields(split(c.line)), c.expected) << c.name;
        // The file reader cuts most lines without splitBookLine: it must place them the same.
        const BookFileRead read =
            readBookBytes(test::cp932("1,a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n" + c.line + "\r\n"));
        ASSERT_EQ(read.rows.size(), 2u) << c.name;
        EXPECT_EQ(read.rows[1], c.expected) << c.name << " (read from a file)";
    }
}

TEST(BookFile, ReadsLinesOfAFile)
{
    // A blank line, a line ending in LF alone and a last line with no line end; the blank line
    // makes no row, so three rows remain.
    const std::string bytes = test::cp932("1,年月日,,科目,,,,摘要,,,収入,支出,残高,ﾏｰｸ,西暦符号,\r\n"
                                          "\r\n"
                                          "1,01.05.01,,,,,,前年度繰越,,,85000,,85000,NKR,20190501,\n"
                                          "2.46,,96,現金出納帳,,,,***** 合   計 *****,,,85000,0,85000,NGK,,");
    BookFileRead read = readBookBytes(bytes);
    EXPECT_FALSE(read.failed);
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[1][7], "前年度繰越");
    EXPECT_EQ(read.rows[2][13], "NGK");
    // The total row's last line splits into 15 fields, as its final empty cell is followed by a
    // comma.
    EXPECT_EQ(read.lastFieldCount, 15);
}

// The reader finds commas, quotes and line ends several bytes at a time: wherever they fall
// in a line (every offset, next to multi-byte characters, in the last bytes of the file), it
// must cut the lines as the line splitter does.
TEST(BookFile, CutsEveryLineAsTheLineSplitterDoes)
{
    // The reference line of 15 fields, with multi-byte text and a blank cell.
    const std::string fifteen = "1,01.04.01,513,会議費,,,11,お茶代,,,,1,200, ,20190401,";
    std::vector<std::string> lines;
    // Seventeen shifts move every comma, quote and line end of each variant across 17 successive
    // offsets.
    for (std::size_t shift = 0; shift < 17; ++shift) {
        // Even shifts lead with commas, giving empty fields before a quoted one; odd shifts lead
        // with x, so the quote that follows falls inside an unquoted field and stays literal.
        const std::string lead(shift, shift % 2 ? 'x' : ',');
        lines.push_back(std::string(shift, '9') + fifteen);
        lines.push_back("摘" + std::string(shift, 'y') + "," + fifteen);
        lines.push_back(fifteen + std::string(shift, 'z') + ",tail");
        // Cuts the final comma plus shift % 4 more bytes, from 0 to 3, then pads with q, so lines
        // end mid-field at varying places.
        lines.push_back(fifteen.substr(0, fifteen.size() - 1 - shift % 4) + std::string(shift, 'q'));
        lines.push_back(lead + "\"a,b\"," + fifteen);
        lines.push_back(fifteen + lead + "\"late quote\"");
    }
    // Every line set is tried with CR LF ends and again with LF alone.
    for (const char *end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        std::string text;
        std::vector<BookRow> expected;
        for (const std::string &line : lines) {
            text += line + end;
            // Expected rows come from splitBookLine and mapFields, so the reader is held to the
            // splitter rather than to fixed values.
            expected.push_back(mapFields(split(line)));
        }
        // The last line has no line end, so its fields run to the final bytes of the input.
        text += fifteen; // the last line without a line end
        expected.push_back(mapFields(split(fifteen)));
        const BookFileRead read = readBookBytes(test::cp932(text));
        EXPECT_FALSE(read.failed) << read.failedLine;
        ASSERT_EQ(read.rows.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(read.rows[k], expected[k])
                << "line " << k + 1 << ": " << (k < lines.size() ? lines[k] : fifteen);
    }
}

TEST(BookFile, SiblingLayoutGetsItsMissingTitles)
{
    // A 7-field header marks the sibling layout.
    BookFileRead read =
        readBookBytes(test::cp932("1,年月日,科目,摘要,収入,支出,残高,\r\n1,01.04.01,現金,x,1,,1,\r\n"));
    EXPECT_TRUE(read.sibling);
    EXPECT_EQ(read.lastFieldCount, 7);
    // Titles for cells the sibling layout lacks are filled in, for example cells 2, 4 and 8.
    EXPECT_EQ(read.rows[0][2], "Kｺｰﾄﾞ");
    EXPECT_EQ(read.rows[0][4], "内訳");
    EXPECT_EQ(read.rows[0][8], "定価");
    EXPECT_EQ(read.rows[1][3], "現金");
}

TEST(BookFile, BadLinesStopTheReadingKeepingEarlierRows)
{
    // Two good lines of 15 fields come before each bad line, and two more after it that must not
    // be read.
    const std::string good =
        test::cp932("1,a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n2,a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n");
    struct Case {
        const char *name;
        std::string bad;
    } cases[] = {
        {"invalid CP932 bytes", "3,\xFC\xFC,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n"},
        {"too few fields", "3,a,b,\r\n"},
        {"unclosed quote", "3,\"a,b,c,d,e,f,g,h,i,j,k,l,m,n,\r\n"},
        {"five fields", "a,b,c,d,e,\r\n"},
    };
    for (const Case &c : cases) {
        BookFileRead read = readBookBytes(good + c.bad + good);
        EXPECT_TRUE(read.failed) << c.name;
        // failedLine counts from 1: the bad line is the third; the two rows before it are kept.
        EXPECT_EQ(read.failedLine, 3u) << c.name;
        EXPECT_EQ(read.rows.size(), 2u) << c.name;
    }
    // Empty input gives no rows.
    EXPECT_TRUE(readBookBytes("").rows.empty());
}

TEST(BookFile, EncodingRefusesUnencodableCellsAndNamesThem)
{
    std::vector<BookRow> rows(3);
    // The emoji has no CP932 form, so encoding must fail at row 2, column 7, counted from 0.
    rows[2].set(7, "絵文字😀");
    std::string bytes = "keep";
    BookEncodeFailure where;
    EXPECT_FALSE(encodeBookRows(rows, bytes, &where));
    // On failure the output string keeps what it held.
    EXPECT_EQ(bytes, "keep");
    EXPECT_EQ(where.row, 2);
    EXPECT_EQ(where.column, 7);
    rows[2].set(7, "摘要");
    ASSERT_TRUE(encodeBookRows(rows, bytes));
    // Rows 0 and 1, all empty, read back as rows too, so the encoded bytes round-trip to the same
    // three rows.
    EXPECT_EQ(readBookBytes(bytes).rows, rows);
}
