// The line rules shared by the settings files: strict integers, exact money text,
// option lines, decoding, and the reader's stop at the first failing line.
#include "settings/settingsformat.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vz;

// parseStrictInt accepts only an optional sign followed by ASCII digits within the int range;
// blanks, a second sign, a point, a hex prefix and full-width digits are all refused. -2147483648
// is accepted while 2147483648 is refused, the same uneven range as int.
TEST(SettingsFormat, IntegersAreStrict)
{
    struct Case {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"-5", true, -5},
        {"+7", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"2147483648", false, 0},
        {"1.0", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"１", false, 0},
    };
    for (const Case &c : cases) {
        // 42 is a sentinel: a refused text must leave the target untouched.
        int value = 42;
        EXPECT_EQ(parseStrictInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 42) << '"' << c.text << '"';
    }
}

// parseMoneyText gives a fixed-point count of ten-thousandths, so 12.5 becomes 125000. Digits past
// the fourth decimal round half to even: 0.00025 is 2.5 units and becomes 2, 0.00015 is 1.5 and
// becomes 2, and 0.000251 is above half and becomes 3. Leading blanks and an exponent are
// accepted, so 1.5E+0003 is 1500, or 15000000 units. The range ends at the int64 limits.
TEST(SettingsFormat, MoneyTextIsExactDecimal)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char *name;
        const char *text;
        bool ok;
        std::int64_t units;
    } cases[] = {
        {"zero", "0", true, 0},
        {"fraction", "12.5", true, 125000},
        {"negative", "-3", true, -30000},
        {"half rounds to even, down", "0.00025", true, 2},
        {"half rounds to even, up", "0.00015", true, 2},
        {"above half", "0.000251", true, 3},
        {"scientific with blanks", " 1.5E+0003", true, 15000000},
        {"scientific zero", " 0.00000000000000E+0000", true, 0},
        {"largest", "922337203685477.5807", true, kMax},
        {"beyond the range", "922337203685477.5808", false, 0},
        {"grouping comma", "1,000", false, 0},
        {"letters", "abc", false, 0},
        {"empty", "", false, 0},
        {"exponent without digits", "1e", false, 0},
        {"decimal comma of some locales", "0,5", false, 0},
    };
    for (const Case &c : cases) {
        std::int64_t value = 99;
        EXPECT_EQ(parseMoneyText(c.text, value), c.ok) << c.name;
        // A refused text's value is not compared, since only success defines it.
        if (c.ok) {
            EXPECT_EQ(value, c.units) << c.name;
        }
    }
}

// formatMoneyText writes the units as decimal text with a point and no trailing zeros, so 10000 is
// "1" and -1 is "-0.0001". Each text parses back to the same units, including both int64 ends.
TEST(SettingsFormat, MoneyWrittenWithPointReadsBack)
{
    struct Case {
        std::int64_t units;
        const char *text;
    } cases[] = {
        {0, "0"},
        {125000, "12.5"},
        {-1, "-0.0001"},
        {10000, "1"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatMoneyText(c.units), c.text);
        std::int64_t back = 0;
        ASSERT_TRUE(parseMoneyText(formatMoneyText(c.units), back)) << c.text;
        EXPECT_EQ(back, c.units);
    }
}

// options() fills a line shorter than the padding with the padding's remaining characters. For
// "0", the first character comes from the line and the rest from the padding's position 1 onwards.
// An empty line takes the whole padding, a line of equal or greater length is kept as read, and
// the writer writes the held value unchanged.
TEST(SettingsFormat, OptionLinesArePaddedOrKept)
{
    const std::string padding = "11000000000010000002000000000";
    struct Case {
        const char *name;
        std::string line;
        std::string held;
    } cases[] = {
        {"exact length kept", "01000000000010000002000000001", "01000000000010000002000000001"},
        {"short line completed from the defaults", "0", "01000000000010000002000000000"},
        {"empty line takes the defaults", "", padding},
        {"longer line kept as read", "1100000000001000000200000000012", "1100000000001000000200000000012"},
    };
    for (const Case &c : cases) {
        SettingsText text(std::vector<std::string>{c.line});
        SettingsLineReader reader(text, 0);
        std::string value = "x";
        reader.options("ComList", value, padding);
        EXPECT_FALSE(reader.failed()) << c.name;
        EXPECT_EQ(value, c.held) << c.name;
        SettingsLineWriter writer;
        writer.options("ComList", value);
        EXPECT_EQ(writer.lines.at(0).text, c.held) << c.name;
    }
}

// After the first failure the reader assigns nothing more, and result() keeps that first fault and
// its 1-based line. A missing line is reported at the number it would have had, 4 when there are
// three lines. byte() refuses anything outside 0 to 255.
TEST(SettingsFormat, ReaderStopsAtFirstFailureKeepingEarlierValues)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        SettingsFault fault;
        std::size_t line;
        int a, b;
        const char *s;
        int byte;
    } cases[] = {
        {"all read", {"1", "2", "x", "255"}, SettingsFault::None, 0, 1, 2, "x", 255},
        {"integer with blank", {"1", "2 ", "x", "3"}, SettingsFault::NotInteger, 2, 1, -1, "held", 7},
        {"file ends early", {"1", "2", "x"}, SettingsFault::MissingLine, 4, 1, 2, "x", 7},
        {"byte beyond 255", {"1", "2", "x", "256"}, SettingsFault::ByteOutOfRange, 4, 1, 2, "x", 7},
        {"negative byte", {"1", "2", "x", "-1"}, SettingsFault::ByteOutOfRange, 4, 1, 2, "x", 7},
    };
    for (const Case &c : cases) {
        SettingsText text(c.lines);
        SettingsLineReader reader(text, 0);
        // -1, "held" and 7 are the values that fields keep when they are not read.
        int a = -1, b = -1;
        std::string s = "held";
        std::uint8_t byte = 7;
        reader.integer("a", a);
        reader.integer("b", b);
        reader.text("s", s);
        reader.byte("byte", byte);
        EXPECT_EQ(reader.result().fault, c.fault) << c.name;
        EXPECT_EQ(reader.result().line, c.line) << c.name;
        EXPECT_EQ(a, c.a) << c.name;
        EXPECT_EQ(b, c.b) << c.name;
        EXPECT_EQ(s, c.s) << c.name;
        EXPECT_EQ(byte, c.byte) << c.name;
    }
}

// A field gated to version 151 is skipped by a reader at version 150 without using up a line. b
// therefore takes the second line, 3, and gated keeps 99.
TEST(SettingsFormat, GatedLinesAreSkippedByVersion)
{
    SettingsText text(std::vector<std::string>{"1", "3"});
    SettingsLineReader reader(text, 150);
    int a = 0, gated = 99, b = 0;
    reader.integer("a", a);
    reader.integer("gated", gated, 151);
    reader.integer("b", b);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(gated, 99);
    EXPECT_EQ(b, 3);
}

TEST(SettingsFormat, DecodingStopsAtInvalidBytes)
{
    const std::string bytes = test::cp932("現金\r\n1\r\n") + "\x81\x20zz\r\n2\r\n";
    SettingsText text = decodeSettingsBytes(bytes);
    EXPECT_TRUE(text.badEncoding);
    ASSERT_EQ(text.lines, (std::vector<std::string>{"現金", "1"}));

    SettingsLineReader reader(text, 0);
    std::string s;
    int n = 0, m = 0;
    reader.text("s", s);
    reader.integer("n", n);
    reader.integer("m", m);
    EXPECT_EQ(reader.result().fault, SettingsFault::BadEncoding);
    EXPECT_EQ(reader.result().line, 3u);
}

// The writer turns each CR and each LF into a blank, so "a\rb\nc\r\n" gives "a b c" and two more
// blanks. It cuts a text to its maximum, here 255, and the line's name is prefixed with the record
// set in writer.record.
TEST(SettingsFormat, WriterKeepsValuesOnOneLine)
{
    SettingsLineWriter writer;
    writer.record = "com";
    writer.text("PathName", "a\rb\nc\r\n");
    writer.text("BfileName[0]", std::string(300, 'x'), 0, 255);
    ASSERT_EQ(writer.lines.size(), 2u);
    EXPECT_EQ(writer.lines[0].name.text(), "com.PathName");
    EXPECT_EQ(writer.lines[0].text, "a b c  ");
    EXPECT_EQ(writer.lines[1].text, std::string(255, 'x'));
}
