// Reading and writing the four settings files in memory: line layouts, version gates,
// the corrections after "VoroZer.ini" is read, and reads that stop at a bad line.
#include "io/encoding.h"
#include "io/textfile.h"
#include "settings/settingscodec.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vz;

namespace {

// Data folder, font name and font size that the default records are built from.
MachineDefaults machine()
{
    return MachineDefaults{"/data/rureVA", "ＭＳ Ｐゴシック", 9};
}

// A record on which no correction acts, with values that differ from the defaults.
ComRecord settledCom()
{
    ComRecord c = defaultComRecord(machine());
    c.dateWidth = 80;
    c.firstVisibleRow = 12;
    c.reservedMoney = 15000;
    c.systemOptions = "01000000000010000002000010000";  // QuantityCalc '1'
    c.displayOptions = "00001000020000000000000000000"; // UseSectionColumn '1'
    c.cashBookPath = "/data/rureVA/CashBox/令和１(年締用).csv";
    c.reserved19 = "予備";
    c.fileHistory = {"a.csv", "b.csv", "", ""};
    c.fontName = "ＭＳ ゴシック";
    c.fontSize = 11;
    c.printFontName = "ＭＳ 明朝";
    // 30 seconds is clear of the correction that turns 3 into 15.
    c.startGuideIdleSeconds = 30;
    c.boxLineWidth = 4;
    c.priceWidth = 80;
    c.quantityWidth = 60;
    c.customColors[3] = "ColorD=00FF00";
    c.printLineColor = 255;
    c.currentEraName = "新元";
    c.currentEraBaseYear = 2030;
    c.sectionColumnWidth = 70;
    c.windowLeft = 111;
    c.windowTop = 22;
    c.windowWidth = 900;
    c.windowHeight = 700;
    c.printLeftMargin = 31;
    c.printTopMargin = 32;
    c.printBottomMargin = 33;
    c.jdl465OffsetX = 7;
    c.jdl465OffsetY = 8;
    c.markWidth = 44;
    // A date after 20190501 keeps the era-start correction from running.
    c.currentEraStart = 20310101;
    c.previewHeight = 801;
    return c;
}

// The lines of "VoroZer.ini" as written by a program of the given version.
std::vector<std::string> comFileLines(const ComRecord &c, int version)
{
    // The full current layout is written first, then lines of newer versions are removed. Index 7,
    // the eighth line, holds the version.
    std::vector<std::string> lines = textsOf(formatComLines(c));
    lines[7] = std::to_string(version);
    // firstLine is 1-based, so drop(118, 2) erases the 118th and 119th lines.
    auto drop = [&](std::size_t firstLine, std::size_t count) {
        lines.erase(lines.begin() + static_cast<long>(firstLine - 1),
                    lines.begin() + static_cast<long>(firstLine - 1 + count));
    };
    // The later blocks are dropped first, so the 1-based numbers of the earlier blocks stay valid.
    // Example: version 189 is below all three gates and loses 2 + 3 + 4 = 9 lines, leaving 119;
    // version 192 loses 2 + 3, leaving 123.
    if (version < kSinceJdl465Offset)
        drop(118, 2);
    if (version < kSinceMargins)
        drop(115, 3);
    if (version < kSinceMainBounds)
        drop(111, 4);
    return lines;
}

// Records are compared through their formatted lines, so a difference in any written field shows
// as a mismatching line.
std::vector<std::string> comTexts(const ComRecord &c)
{
    return textsOf(formatComLines(c));
}

} // namespace

TEST(SettingsCodec, WritesEveryFileWithItsLineCount)
{
    // Book settings and accounts each hold 50 slots of a fixed line count.
    EXPECT_EQ(formatComLines(defaultComRecord(machine())).size(), kComLineCount);
    EXPECT_EQ(formatBookSettingsLines(defaultBookSettings(machine())).size(), 50 * kBookSlotLineCount);
    EXPECT_EQ(formatBankItemLines(BankItemRecord()).size(), kBankItemLineCount);
    EXPECT_EQ(formatAccountLines(sampleAccounts(kSettingsVersion)).size(), 50 * kAccountLineCount);
}

TEST(SettingsCodec, ComRoundTripsThroughItsLines)
{
    const ComRecord written = settledCom();
    ComRecord read = defaultComRecord(machine());
    // Reading fills a record that already holds defaults, as start-up does.
    ASSERT_TRUE(parseComLines(comTexts(written), read).ok());
    EXPECT_EQ(comTexts(read), comTexts(written));
    // formatComLines writes the current version, and reading keeps it.
    EXPECT_EQ(read.settingsVersion, kSettingsVersion);
}

TEST(SettingsCodec, ComVersionGatesLines111To119)
{
    struct Case {
        int version;
        std::size_t lines;
        int windowLeft, printLeftMargin, jdl465OffsetX;
    } cases[] = {
        // Below 193 the margins take the values of the correction for old files.
        {189, 119, 0, 12, 0},   {190, 123, 111, 12, 0}, {192, 123, 111, 12, 0}, {193, 126, 111, 31, 0},
        {227, 126, 111, 31, 0}, {228, 128, 111, 31, 7}, {246, 128, 111, 31, 7},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh record, so the drops of one case cannot affect the next.
        const std::vector<std::string> lines = comFileLines(settledCom(), c.version);
        ASSERT_EQ(lines.size(), c.lines) << c.version;
        ComRecord read = defaultComRecord(machine());
        SettingsParseResult r = parseComLines(lines, read);
        ASSERT_TRUE(r.ok()) << c.version << " failed at line " << r.line;
        EXPECT_EQ(read.settingsVersion, c.version);
        EXPECT_EQ(read.windowLeft, c.windowLeft) << c.version;
        EXPECT_EQ(read.printLeftMargin, c.printLeftMargin) << c.version;
        EXPECT_EQ(read.jdl465OffsetX, c.jdl465OffsetX) << c.version;
        // The nine lines after the gated ones are in step.
        EXPECT_EQ(read.markWidth, 44) << c.version;
        EXPECT_EQ(read.currentEraStart, 20310101) << c.version;
        EXPECT_EQ(read.previewHeight, 801) << c.version;
    }
}

TEST(SettingsCodec, CorrectionsAfterReadingCom)
{
    using Edit = std::function<void(ComRecord &)>;
    struct Case {
        const char *name;
        int version;
        Edit file;      // the values in the file
        Edit expected;  // how the record read differs from the file
        Edit held = {}; // the record before reading (defaults when not given)
    } cases[] = {
        {"hintTime 3 reads as 15", 246, [](ComRecord &c) { c.startGuideIdleSeconds = 3; },
         [](ComRecord &c) { c.startGuideIdleSeconds = 15; }},
        {"hintTime 5 stays", 246, [](ComRecord &c) { c.startGuideIdleSeconds = 5; }, [](ComRecord &) {}},
        {"PrintFormWidth 99 resets the preview bounds", 246,
         [](ComRecord &c) {
             // A width of 99 triggers the reset and 100 does not, so only widths below 100 reset
             // the four preview bounds.
             c.previewLeft = 300;
             c.previewTop = 200;
             c.previewWidth = 99;
             c.previewHeight = 90;
         },
         [](ComRecord &c) {
             c.previewLeft = 50;
             c.previewTop = 50;
             c.previewWidth = 980;
             c.previewHeight = 800;
         }},
        {"PrintFormWidth 100 stays", 246, [](ComRecord &c) { c.previewWidth = 100; }, [](ComRecord &) {}},
        {"version 120 sets A4LastRowMonthly", 120, [](ComRecord &) {},
         [](ComRecord &c) {
             // Version 120 is below every gate in comFileLines, so the margin and bound lines are
             // also missing or reset. Unlike the 139 case, boxLineWidth also returns to 2.
             c.setA4LastRowMonthly('1');
             c.boxLineWidth = 2;
             c.reservedLineWidth = 1;
             c.customColors = ComRecord::defaultUserColors();
             c.printLineColor = 0;
             c.currentEraName = "令和";
             c.currentEraBaseYear = 2018;
             c.windowLeft = c.windowTop = c.windowWidth = c.windowHeight = 0;
             c.printLeftMargin = 12;
             c.printTopMargin = 20;
             c.printBottomMargin = 20;
             c.jdl465OffsetX = c.jdl465OffsetY = 0;
         }},
        {"empty prtFoName takes FoName", 246, [](ComRecord &c) { c.printFontName.clear(); },
         [](ComRecord &c) { c.printFontName = c.fontName; }},
        {"ComList position 25 '0' hides price and quantity whatever lines 75-76 hold", 246,
         [](ComRecord &c) { c.setQuantityCalc('0'); },
         [](ComRecord &c) {
             c.priceWidth = -1;
             c.quantityWidth = -1;
         }},
        {"version 139 takes colour and era defaults", 139, [](ComRecord &c) { c.reservedLineWidth = 3; },
         [](ComRecord &c) {
             // The file's reservedLineWidth of 3 is replaced, so the correction acts on a value
             // that was read.
             c.reservedLineWidth = 1;
             c.customColors = ComRecord::defaultUserColors();
             c.printLineColor = 0;
             c.printHeadingColor = 16309983;
             c.currentEraName = "令和";
             c.currentEraBaseYear = 2018;
             c.windowLeft = c.windowTop = c.windowWidth = c.windowHeight = 0;
             c.printLeftMargin = 12;
             c.printTopMargin = 20;
             c.printBottomMargin = 20;
             c.jdl465OffsetX = c.jdl465OffsetY = 0;
         }},
        {"version 140 keeps colours", 140, [](ComRecord &) {},
         [](ComRecord &c) {
             c.windowLeft = c.windowTop = c.windowWidth = c.windowHeight = 0;
             c.printLeftMargin = 12;
             c.printTopMargin = 20;
             c.printBottomMargin = 20;
             c.jdl465OffsetX = c.jdl465OffsetY = 0;
         }},
        {"UseSectionColumn '0' hides the section column", 246,
         [](ComRecord &c) { c.setUseSectionColumn('0'); }, [](ComRecord &c) { c.sectionColumnWidth = -1; }},
        {"version 189 clears window bounds held before", 189, [](ComRecord &) {},
         [](ComRecord &c) {
             c.windowLeft = c.windowTop = c.windowWidth = c.windowHeight = 0;
             c.printLeftMargin = 12;
             c.printTopMargin = 20;
             c.printBottomMargin = 20;
             c.jdl465OffsetX = 5;
             c.jdl465OffsetY = 6;
         },
         [](ComRecord &c) {
             c.windowLeft = 1;
             c.windowTop = 2;
             c.windowWidth = 3;
             c.windowHeight = 4;
             c.jdl465OffsetX = 5;
             c.jdl465OffsetY = 6;
         }},
        {"version 192 resets the margins", 192, [](ComRecord &) {},
         [](ComRecord &c) {
             c.printLeftMargin = 12;
             c.printTopMargin = 20;
             c.printBottomMargin = 20;
             c.jdl465OffsetX = c.jdl465OffsetY = 0;
         }},
        {"jpToday before 20190501 resets the era start and two widths", 246,
         [](ComRecord &c) {
             // One day before 20190501 is enough to trigger the reset of the era start and both
             // widths.
             c.currentEraStart = 20190430;
             c.markWidth = 10;
             c.westernDateWidth = 11;
         },
         [](ComRecord &c) {
             c.currentEraStart = 20190501;
             c.markWidth = 40;
             c.westernDateWidth = 90;
         }},
    };
    // The expected record is the file record plus the case's differences, so an empty expected
    // edit means the read equals the file exactly.
    for (const Case &c : cases) {
        ComRecord file = settledCom();
        c.file(file);
        ComRecord read = defaultComRecord(machine());
        // Only the 189 case holds non-default values before reading; this shows which missing
        // lines keep the held value and which are cleared.
        if (c.held)
            c.held(read);
        ASSERT_TRUE(parseComLines(comFileLines(file, c.version), read).ok()) << c.name;
        ComRecord expected = file;
        c.expected(expected);
        EXPECT_EQ(comTexts(read), comTexts(expected)) << c.name;
    }
}

TEST(SettingsCodec, ComReadFailureStopsAtItsLineAndSkipsCorrections)
{
    struct Case {
        const char *name;
        std::size_t line; // 1-based line replaced or where the file ends
        const char *text; // nullptr: the file ends before that line
        SettingsFault fault;
    } cases[] = {
        {"integer with letters", 3, "abc", SettingsFault::NotInteger},
        {"empty integer", 8, "", SettingsFault::NotInteger},
        {"money with a comma", 13, "1,5", SettingsFault::NotMoney},
        {"byte beyond 255", 29, "300", SettingsFault::ByteOutOfRange},
        {"file of 100 lines", 101, nullptr, SettingsFault::MissingLine},
        {"last line missing", 128, nullptr, SettingsFault::MissingLine},
    };
    for (const Case &c : cases) {
        ComRecord file = settledCom();
        file.startGuideIdleSeconds = 3; // a correction that must not run
        std::vector<std::string> lines = comFileLines(file, kSettingsVersion);
        // A non-null text replaces the line in place. Otherwise the vector is cut to c.line - 1
        // lines, so reading fails at c.line.
        if (c.text)
            lines[c.line - 1] = c.text;
        else
            lines.resize(c.line - 1);
        // This copy of the record before reading is compared line by line below.
        const ComRecord held = defaultComRecord(machine());
        ComRecord read = held;
        SettingsParseResult r = parseComLines(lines, read);
        EXPECT_EQ(r.fault, c.fault) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
        // Lines before the failure were read, the others keep what was held.
        const std::vector<std::string> got = comTexts(read), fromFile = comTexts(file), kept = comTexts(held);
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], i + 1 < c.line ? fromFile[i] : kept[i]) << c.name << ", line " << i + 1;
    }
}

TEST(SettingsCodec, Version193FileIsWrittenWith128LinesKeepingEveryValue)
{
    const std::string bytes = test::readBytes(std::string(VZ_TEST_DATA_DIR) + "/settings/vorozer193.ini");
    const SettingsText text = decodeSettingsBytes(bytes);
    ASSERT_FALSE(text.badEncoding);
    ASSERT_EQ(text.lines.size(), 126u);
    ComRecord com = defaultComRecord(machine());
    ASSERT_TRUE(parseComLines(text, com).ok());
    EXPECT_EQ(com.settingsVersion, 193);
    EXPECT_EQ(com.reservedMoney, 12345000); // " 1.23450000000000E+0003"
    EXPECT_EQ(com.printLeftMargin, 15);     // read, not the old-file margins
    EXPECT_EQ(com.cashBookPath, "C:\\Users\\keiri\\Documents\\rureVA\\CashBox\\令和２年度.csv");

    std::vector<std::string> expected = text.lines;
    // The version line is rewritten to the current version when the file is written.
    expected[7] = "246";
    // The money value is held as an integer with four implied decimals: 12345000 / 10000 = 1234.5,
    // written without the exponent form of the old file.
    expected[12] = "1234.5";
    expected.insert(expected.begin() + 117, {"0", "0"}); // lines 118-119 as held
    EXPECT_EQ(comTexts(com), expected);
}

TEST(SettingsCodec, TextValuesStayOnTheirLine)
{
    ComRecord com = settledCom();
    com.cashBookPath = "a\rb";
    com.companyName = "株式会社\r\nテスト";
    const std::vector<std::string> lines = comTexts(com);
    ASSERT_EQ(lines.size(), kComLineCount);
    EXPECT_EQ(lines[15], "a b");
    EXPECT_EQ(lines[38], "株式会社  テスト");
}

TEST(SettingsCodec, BookSettingsGatedByComVersion)
{
    struct Case {
        int version;
        std::size_t linesPerSlot;
        bool memoTitles, priceTitles;
    } cases[] = {
        {117, 23, false, false}, {118, 25, true, false}, {139, 25, true, false},
        {140, 27, true, true},   {246, 27, true, true},
    };
    BookSlots file = defaultBookSettings(machine());
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i].bookTitle = "帳簿" + std::to_string(i);
        file[i].memoTitle = "H" + std::to_string(i);
        file[i].sectionCodeTitle = "B" + std::to_string(i);
        file[i].priceTitle = "P" + std::to_string(i);
        file[i].quantityTitle = "Q" + std::to_string(i);
        file[i].ndmystr = "end" + std::to_string(i);
    }
    for (const Case &c : cases) {
        std::vector<std::string> lines;
        const std::vector<std::string> full = textsOf(formatBookSettingsLines(file));
        for (std::size_t i = 0; i < full.size(); ++i) {
            const std::size_t line = i % kBookSlotLineCount + 1;
            if ((line == 15 || line == 16) && !c.memoTitles)
                continue;
            if ((line == 19 || line == 20) && !c.priceTitles)
                continue;
            lines.push_back(full[i]);
        }
        ASSERT_EQ(lines.size(), 50 * c.linesPerSlot);
        BookSlots read = defaultBookSettings(machine());
        ASSERT_TRUE(parseBookSettingsLines(lines, read, c.version).ok()) << c.version;
        // Checking the first and last slot shows that the shorter slots do not shift later slots
        // out of line.
        for (std::size_t i : {std::size_t(0), std::size_t(49)}) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(read[i].bookTitle, "帳簿" + n) << c.version;
            // Titles absent from the file keep the defaults of defaultBookSettings.
            EXPECT_EQ(read[i].memoTitle, c.memoTitles ? "H" + n : "メモ") << c.version;
            EXPECT_EQ(read[i].sectionCodeTitle, c.memoTitles ? "B" + n : "Bｺｰﾄﾞ") << c.version;
            EXPECT_EQ(read[i].priceTitle, c.priceTitles ? "P" + n : "価格") << c.version;
            EXPECT_EQ(read[i].quantityTitle, c.priceTitles ? "Q" + n : "数量") << c.version;
            EXPECT_EQ(read[i].ndmystr, "end" + n) << c.version;
        }
    }
}

TEST(SettingsCodec, BankItemGatedByComVersion)
{
    struct Case {
        int version;
        std::vector<std::string> lines;
        // Ten lines at 117, twelve at 139 (memo and B titles) and fourteen from 140 (price and
        // quantity); titles not in the file keep their defaults.
        const char *memo, *price, *last;
    } cases[] = {
        {117, {"No", "年月日", "K", "科目", "T", "摘要", "入", "出", "残", "予備"}, "メモ", "価格", "予備"},
        {139,
         {"No", "年月日", "K", "科目", "M", "B", "T", "摘要", "入", "出", "残", "予備"},
         "M",
         "価格",
         "予備"},
        {140,
         {"No", "年月日", "K", "科目", "M", "B", "T", "摘要", "P", "Q", "入", "出", "残", "予備"},
         "M",
         "P",
         "予備"},
    };
    for (const Case &c : cases) {
        BankItemRecord read;
        ASSERT_TRUE(parseBankItemLines(c.lines, read, c.version).ok()) << c.version;
        EXPECT_EQ(read.memoTitle, c.memo) << c.version;
        EXPECT_EQ(read.priceTitle, c.price) << c.version;
        EXPECT_EQ(read.incomeTitle, "入") << c.version;
        EXPECT_EQ(read.bDmyTxt, c.last) << c.version;
        // Writing always gives the full current layout, whatever version was read.
        EXPECT_EQ(formatBankItemLines(read).size(), kBankItemLineCount);
    }
    BankItemRecord read;
    SettingsParseResult r = parseBankItemLines(std::vector<std::string>{"No", "年月日"}, read, 246);
    EXPECT_EQ(r.fault, SettingsFault::MissingLine);
    EXPECT_EQ(r.line, 3u);
}

TEST(SettingsCodec, AccountsGatedByTheirOwnVersion)
{
    // Record 0 from version 150 and record 2 from 189 have no option line.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kAccountCount; ++i) {
        // Each account record carries its own version line, so gating does not depend on the
        // VoroZer.ini version.
        const int version = i == 0 ? 150 : i == 2 ? 189 : 246;
        const std::vector<std::string> record = {"0" + std::to_string(i),
                                                 "口座" + std::to_string(i),
                                                 "131",
                                                 "普通預金",
                                                 "100",
                                                 "確定",
                                                 std::to_string(version),
                                                 ""};
        lines.insert(lines.end(), record.begin(), record.end());
        // Records 0 and 2 are below the option gate and have eight lines, so 50 × 9 - 2 = 448
        // lines.
        if (version >= kSinceAccountOptions)
            lines.push_back("1000000000000000000000000000" + std::to_string(i % 2));
    }
    ASSERT_EQ(lines.size(), 450u - 2);
    BankAccounts read;
    ASSERT_TRUE(parseAccountLines(lines, read, DateStyle::Western).ok());
    // A missing option line reads as 29 zeros.
    EXPECT_EQ(read[0].accountOptions, "00000000000000000000000000000");
    EXPECT_EQ(read[1].accountOptions, "10000000000000000000000000001");
    EXPECT_EQ(read[2].accountOptions, "00000000000000000000000000000");
    EXPECT_EQ(read[2].writtenVersion, 189);
    EXPECT_EQ(read[49].accountName, "口座49");
    EXPECT_EQ(read[49].accountOptions, "10000000000000000000000000001");

    // Written back, every record has nine lines and the current version.
    const std::vector<std::string> written = textsOf(formatAccountLines(read));
    ASSERT_EQ(written.size(), 450u);
    // Record 0 now has nine lines: index 6 holds the current version and index 8 its new option
    // line.
    EXPECT_EQ(written[6], "246");
    EXPECT_EQ(written[8], "00000000000000000000000000000");
    BankAccounts again;
    ASSERT_TRUE(parseAccountLines(written, again, DateStyle::Era).ok());
    EXPECT_EQ(again[0].accountOptions, read[0].accountOptions);

    std::vector<std::string> broken = lines;
    broken[8 + 6] = "v246"; // record 1's version line
    BankAccounts partial;
    SettingsParseResult r = parseAccountLines(broken, partial, DateStyle::Western);
    EXPECT_EQ(r.fault, SettingsFault::NotInteger);
    EXPECT_EQ(r.line, 15u);
    // Record 1's name comes before its failing version line and is kept. Record 2 is never reached
    // and stays empty.
    EXPECT_EQ(partial[0].accountName, "口座0");
    EXPECT_EQ(partial[1].accountName, "口座1");
    EXPECT_EQ(partial[2].accountName, "");
}
