// The code-list files: the comma-text codec of their lines, reading with the problems that
// stop a read, and writing with exact bytes.
#include "lists/listfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// A line, the row it should parse to, and whether the parser should report a broken quote.
struct LineCase {
    const char *line;
    ListRow row;
    bool broken;
};

} // namespace

TEST(ListFile, LinesSplitIntoTheFiveFieldsOfARow)
{
    // Missing fields come back empty and fields past the fifth are dropped. Quotes are removed and
    // a doubled quote becomes one. An unclosed quote takes the rest of the line into one field and
    // sets broken; for example "1, 01 ,x y,1" gives five fields, because the blank in x y starts a
    // new one.
    const LineCase cases[] = {
        {"1,401,会費,1,", {"1", "401", "会費", "1", ""}, false},
        {",,,,", {"", "", "", "", ""}, false},
        {"\"    1\",01,\"a,b\",\"say \"\"hi\"\"\",5", {"    1", "01", "a,b", "say \"hi\"", "5"}, false},
        // A full-width blank is an ordinary character; a blank ends an unquoted field.
        {"4,12,市子連会議　電車代,交通費,", {"4", "12", "市子連会議　電車代", "交通費", ""}, false},
        {"1, 01 ,x y,1", {"1", "01", "x", "y", "1"}, false},
        {"1,401", {"1", "401", "", "", ""}, false},
        {"1,401,会費,1,3,extra", {"1", "401", "会費", "1", "3"}, false},
        {"1,\"401,会費,1,", {"1", "401,会費,1,", "", "", ""}, true},
        {"", {"", "", "", "", ""}, false},
    };
    for (const LineCase &c : cases) {
        bool broken = false;
        EXPECT_EQ(listRowOfLine(c.line, &broken), c.row) << c.line;
        EXPECT_EQ(broken, c.broken) << c.line;
    }
}

TEST(ListFile, RowsAreWrittenQuotedWhereNeededAndReadBack)
{
    const struct {
        ListRow row;
        const char *number;
        const char *line;
    } cases[] = {
        {{"", "401", "会費", "1", ""}, "1", "1,401,会費,1,"},
        {{"", "", "", "", ""}, "2", "2,,,,"},
        {{"", "01", "a,b", "say \"hi\"", "5"}, "    3", "\"    3\",01,\"a,b\",\"say \"\"hi\"\"\",5"},
        {{"", "12", "市子連会議　電車代", "交通費", ""}, "4", "4,12,市子連会議　電車代,交通費,"},
        {{"", "1 2", "x\ty", "", ""}, "5", "5,\"1 2\",\"x\ty\",,"},
        // A line break in a cell never reaches the file.
        {{"", "", "a\r\nb", "", ""}, "6", "6,,\"a  b\",,"},
    };
    for (const auto &c : cases) {
        // The number comes from the second argument, not from row.number. A field holding a comma,
        // quote, blank or tab is quoted, and reading the line back must give the row with that
        // number.
        const std::string line = listLineOf(c.row, c.number);
        EXPECT_EQ(line, c.line);
        ListRow back = listRowOfLine(line);
        ListRow expected = c.row;
        expected.number = c.number;
        // CR and LF are each written as a blank, so "a\r\nb" comes back as "a  b".
        if (expected.name == "a\r\nb")
            expected.name = "a  b";
        EXPECT_EQ(back, expected) << line;
    }
}

TEST(ListFile, ReadingStopsAtTheFirstBadLineAndKeepsTheRowsBefore)
{
    std::string rows999;
    for (int i = 1; i <= 999; ++i)
        rows999 += std::to_string(i) + "," + std::to_string(i) + ",x,1,\r\n";
    const struct {
        std::string bytes;
        ListReadProblem problem;
        std::size_t line;
        std::size_t rows;
    } cases[] = {
        {test::cp932("1,401,会費,1,\r\n2,402,寄付金,1,3\r\n"), ListReadProblem::None, 0, 2},
        {test::cp932("1,401,会費,1,\n2,402,寄付金,1,3"), ListReadProblem::None, 0, 2},
        {"", ListReadProblem::Empty, 0, 0},
        {test::cp932("1,401,会費,1,\r\n") + "2,\x82,x,1,\r\n3,403,y,1,\r\n", ListReadProblem::NotCp932, 2, 1},
        {test::cp932("1,401,会費,1,\r\n2,402,x,1,\r\n3,\"403,y,1,\r\n4,404,z,1,\r\n"),
         ListReadProblem::BrokenQuote, 3, 2},
        {rows999, ListReadProblem::None, 0, 999},
        {rows999 + "1000,1000,x,1,\r\n", ListReadProblem::TooManyRows, 1000, 999},
    };
    for (const auto &c : cases) {
        const ListFileRead read = parseListBytes(c.bytes);
        EXPECT_EQ(read.problem, c.problem) << c.bytes.substr(0, 40);
        EXPECT_EQ(read.line, c.line) << c.bytes.substr(0, 40);
        EXPECT_EQ(read.rows.size(), c.rows) << c.bytes.substr(0, 40);
        EXPECT_EQ(read.partial(), c.problem != ListReadProblem::None);
    }
    test::TempDir dir;
    // A missing file is reported as Missing but not as partial, unlike the problems found while
    // reading.
    EXPECT_EQ(readListFile(dir.file("none.kmd")).problem, ListReadProblem::Missing);
    EXPECT_FALSE(readListFile(dir.file("none.kmd")).partial());
}

TEST(ListFile, WritesCp932WithCrLfAndRefusesAnUnstorableCellWithoutTouchingTheFile)
{
    test::TempDir dir;
    const std::string path = dir.file("k.kmd");
    const std::vector<ListRow> rows = {{"9", "401", "会費", "1", ""}, {"", "", "市子連　会議", "0", "12"}};
    // Plain numbering renumbers from 1 and ignores the rows' own numbers (9 becomes 1). Padded
    // quotes each number padded to five characters.
    ASSERT_TRUE(writeListFile(path, rows, ListNumbering::Plain).ok);
    EXPECT_EQ(test::readBytes(path), test::cp932("1,401,会費,1,\r\n2,,市子連　会議,0,12\r\n"));
    ASSERT_TRUE(writeListFile(path, rows, ListNumbering::Padded).ok);
    EXPECT_EQ(test::readBytes(path),
              test::cp932("\"    1\",401,会費,1,\r\n\"    2\",,市子連　会議,0,12\r\n"));

    std::vector<ListRow> bad = rows;
    bad[1].name = "𠮷野家";
    const std::string before = test::readBytes(path);
    // where is row 2, counted from 1, and column 2, counting the number field as 0, which is the
    // name.
    const ListWriteResult result = writeListFile(path, bad, ListNumbering::Plain);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.unencodable);
    EXPECT_EQ(result.where.row, 2);
    EXPECT_EQ(result.where.column, 2);
    EXPECT_EQ(test::readBytes(path), before);
}

TEST(ListFile, UsageCountsReadAsNumbersWithEverythingElseZero)
{
    const struct {
        const char *text;
        long long value;
    } cases[] = {{"", 0},           {"12", 12}, {"x", 0}, {"3x", 0}, {"-3", -3}, {"2147483647", 2147483647},
                 {"2147483648", 0}, {" 5", 0}};
    // Only an optional minus sign followed by digits, within int range, is read. A leading blank,
    // a trailing letter or 2147483648 (one past INT_MAX) gives 0.
    for (const auto &c : cases)
        EXPECT_EQ(usageCountOf(c.text), c.value) << c.text;
}
