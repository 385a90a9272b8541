// The denomination counter: arithmetic up to the largest counts, the stamps, the keys, the
// questions, and "MoneyKind.csv" byte for byte and read back.
#include "base/scriptedmessages.h"
#include "deposit/moneycount.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vz;
using namespace vz::counter;
namespace fs = std::filesystem;

namespace {

// Each fixture owns a temporary data folder, scripted message answers, a clock fixed at 2023-04-30
// 09:05:07 and a beep counter. make() replaces the counter with a new one on the same folder,
// which is how a saved file gets read back.
struct CounterFixture {
    test::TempDir dir;
    ScriptedMessages messages;
    FixedClock clock{LocalDateTime{2023, 4, 30, 9, 5, 7}};
    int beeps = 0;
    std::unique_ptr<DenominationCounter> counter;

    explicit CounterFixture(bool era = false, int fontPoints = 12) { make(era, fontPoints); }
    void make(bool era = false, int fontPoints = 12)
    {
        CounterEnvironment env;
        env.clock = &clock;
        env.dates.dateStyle = era ? DateStyle::Era : DateStyle::Western;
        // The era cases expect dates from 2019-05-01 on to count years from 2018 (2023 gives 05),
        // and earlier dates to show the previous era's year (2019-04-30 gives 31).
        env.dates.currentEraStart = 20190501;
        env.dates.newEraBaseYear = 2018;
        env.dataFolder = dir.path();
        env.gridFontPoints = fontPoints;
        env.messages = &messages;
        // The beep callback counts into the fixture, which also owns the counter, so the callback
        // never outlives what it captures.
        env.beep = [this] { ++beeps; };
        counter = std::make_unique<DenominationCounter>(env);
        // open() reads MoneyKind.csv from the data folder when it exists; the file tests rely on
        // this for read-back.
        counter->open();
    }
    DenominationCounter &c() { return *counter; }
    // Types a count into a row and presses Enter there.
    void count(int row, const std::string &n)
    {
        // cellTyped marks the row as typed before Enter computes it; the close test skips Enter to
        // check a row left in that state.
        c().setCell(row, kCount, n);
        c().cellTyped(row);
        c().key(DenominationCounter::Key::Enter, row);
    }
    std::string file() const { return dir.file("MoneyKind.csv"); }
};

} // namespace

// Row 1 is the 10,000 yen row and row 5 the 500 yen row. 3 × 10,000 = 30,000 and 7 × 500 = 3,500,
// for a total count of 10 and a total amount of 33,500. Stamps start with a blank, and the hour is
// not zero-padded.
TEST(Counter, ComputesAmountsAndTotals)
{
    CounterFixture f;
    f.count(1, "3");
    f.count(5, "7");
    EXPECT_EQ(f.c().cell(1, kAmount), "30,000");
    EXPECT_EQ(f.c().cell(5, kAmount), "3,500");
    EXPECT_EQ(f.c().cell(kTotalRow, kCount), "10");
    EXPECT_EQ(f.c().cell(kTotalRow, kAmount), "33,500");
    EXPECT_EQ(f.c().cell(1, kDate), " 2023.04.30");
    EXPECT_EQ(f.c().cell(1, kTime), " 9:05:07");

    // A count of 0 empties the row (its stamp stays) and lowers the total.
    f.clock.set(LocalDateTime{2023, 5, 1, 10, 0, 0});
    // The clock has moved, yet the cleared row keeps its old 2023.04.30 stamp.
    f.count(1, "0");
    EXPECT_EQ(f.c().cell(1, kCount), "");
    EXPECT_EQ(f.c().cell(1, kAmount), "");
    EXPECT_EQ(f.c().cell(1, kDate), " 2023.04.30");
    EXPECT_EQ(f.c().cell(kTotalRow, kAmount), "3,500");
    // With no counts left, the total cells are blank rather than 0.
    f.count(5, "");
    EXPECT_EQ(f.c().cell(kTotalRow, kCount), "");
    EXPECT_EQ(f.c().cell(kTotalRow, kAmount), "");
}

// All ten rows get the same count. For the six-digit case, 999,999 × 10,000 = 9,999,990,000 per
// row, and ten rows give 99,999,900,000. In the money-range case, 99,999,999,999,999 × 10,000 yen
// exceeds about 9.22e14 yen, so no amount is shown, though the total count still is. "3x" computes
// without an error and leaves the amounts blank.
TEST(Counter, ReachesItsLargestCountsExactlyAndRefusesBeyond)
{
    const struct {
        const char *name;
        std::string denomination, count, amount, totalCount, totalAmount;
        bool computes;
    } cases[] = {
        {"six-digit count of 10,000", "10,000", "999,999", "9,999,990,000", "9,999,990", "99,999,900,000",
         true},
        {"seven-digit denomination", "9,999,999", "999999", "9,999,989,000,001", "9,999,990",
         "99,999,890,000,010", true},
        {"beyond the money range", "10,000", "99999999999999", "", "999,999,999,999,990", "", false},
        {"beyond 64 bits", "1", "99999999999999999999", "", "", "", false},
        {"not a number reads as 0", "10,000", "3x", "", "", "", true},
    };
    for (const auto &c : cases) {
        CounterFixture f;
        // Kind cells are set with kind editing on. For the 10,000 case they are filled after the
        // counts, and the expected totals assume every row then uses 10,000.
        if (c.denomination != "10,000") {
            f.c().toggleKindEdit();
            for (int r = kFirstRow; r <= kLastRow; ++r)
                f.c().setCell(r, kKind, c.denomination);
        }
        for (int r = kFirstRow; r <= kLastRow; ++r)
            f.c().setCell(r, kCount, c.count);
        if (c.denomination == "10,000")
            for (int r = kFirstRow; r <= kLastRow; ++r)
                f.c().setCell(r, kKind, "10,000");
        // recalculate returns false and shows kTooLarge when an amount or total leaves the money
        // range.
        EXPECT_EQ(f.c().recalculate(), c.computes) << c.name;
        EXPECT_EQ(f.c().cell(3, kAmount), c.amount) << c.name;
        EXPECT_EQ(f.c().cell(kTotalRow, kCount), c.totalCount) << c.name;
        EXPECT_EQ(f.c().cell(kTotalRow, kAmount), c.totalAmount) << c.name;
        EXPECT_EQ(f.messages.lastText(), c.computes ? "" : counter_text::kTooLarge) << c.name;
        const DenominationPrintTable t = f.c().printTable();
        EXPECT_EQ(t.totalAmount, c.totalAmount) << c.name;
    }
}

// The printout names when the count was made: the latest stamp of its rows (10 o'clock
// comes after 9, whatever the text).
TEST(Counter, PrintTableNamesTheLatestStamp)
{
    CounterFixture f;
    // With no stamped row there is no counted date.
    EXPECT_EQ(f.c().printTable().countedDate, "");
    f.clock.set(LocalDateTime{2023, 4, 30, 10, 0, 0});
    f.count(2, "1");
    f.clock.set(LocalDateTime{2023, 4, 30, 9, 59, 59});
    f.count(3, "1");
    DenominationPrintTable t = f.c().printTable();
    EXPECT_EQ(t.countedDate, "2023.04.30");
    EXPECT_EQ(t.countedTime, "10:00:00");
    f.clock.set(LocalDateTime{2023, 5, 1, 8, 0, 0});
    f.count(4, "2");
    t = f.c().printTable();
    // The print table drops the leading blank of the grid stamps.
    EXPECT_EQ(t.countedDate + " " + t.countedTime, "2023.05.01 8:00:00");
    // Rows 2, 3 and 4 are 5,000, 2,000 and 1,000 yen, so 1 + 1 + 2 notes total 9,000 yen.
    EXPECT_EQ(t.totalAmountValue, *Money::fromYen(5000 + 2000 + 2 * 1000));
}

TEST(Counter, StampsEraYearsByTheEraOfTheDate)
{
    const struct {
        LocalDateTime now;
        bool era;
        const char *date;
    } cases[] = {{{2023, 4, 30, 0, 0, 0}, true, " 05.04.30"}, // two digits, as the books show it
                 {{2019, 4, 30, 0, 0, 0}, true, " 31.04.30"},
                 {{2019, 5, 1, 0, 0, 0}, true, " 01.05.01"},
                 {{2019, 4, 30, 0, 0, 0}, false, " 2019.04.30"}};
    for (const auto &c : cases) {
        CounterFixture f(c.era);
        f.clock.set(c.now);
        f.count(2, "1");
        EXPECT_EQ(f.c().cell(2, kDate), c.date);
    }
}

// Enter and Down stop at row 10, the last denomination row, and Up stops at row 1. clickedRow maps
// the total row to 10 and the header row to 1. The cursor column is the count column, or the kind
// column while kind editing is on.
TEST(Counter, KeysMoveWithinTheDenominationRows)
{
    using K = DenominationCounter::Key;
    CounterFixture f;
    const struct {
        K key;
        int from, to;
    } cases[] = {{K::Enter, 1, 2}, {K::Enter, 10, 10}, {K::Down, 10, 10}, {K::Up, 1, 1}, {K::Up, 5, 4}};
    for (const auto &c : cases)
        EXPECT_EQ(f.c().key(c.key, c.from), c.to);
    EXPECT_EQ(DenominationCounter::clickedRow(kTotalRow), 10);
    EXPECT_EQ(DenominationCounter::clickedRow(0), 1);
    EXPECT_EQ(f.c().cursorColumn(), kCount);
    f.c().toggleKindEdit();
    EXPECT_EQ(f.c().cursorColumn(), kKind);
}

TEST(Counter, TotalLabelFollowsTheGridFont)
{
    // At 12 points the total label gets a leading blank; at 14 it has none.
    EXPECT_EQ(CounterFixture(false, 12).c().cell(kTotalRow, kNo), " 合計");
    EXPECT_EQ(CounterFixture(false, 14).c().cell(kTotalRow, kNo), "合計");
}

// The file is CP932 with CRLF endings and a trailing comma on every line, and values containing
// commas are quoted. On reload the denominations revert to the defaults (row 2 shows 5,000). The
// counts, stamps and amounts come from the file unchanged, so row 2 keeps 20,000,000 and the total
// keeps 20,030,000.
TEST(CounterFile, IsWrittenAsBookLinesAndReadBackWithTheDefaultDenominations)
{
    CounterFixture f;
    f.count(1, "3");
    f.c().toggleKindEdit();
    f.c().setCell(2, kKind, "20000");
    f.count(2, "1000");
    // A successful save clears the changed flag, beeps once and reports the full path.
    ASSERT_TRUE(f.c().save());
    EXPECT_FALSE(f.c().changed());
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.messages.lastText(), "保存完了しました。（" + f.file() + "）");
    EXPECT_EQ(test::readBytes(f.file()),
              test::cp932("No,金種,枚数,小計,年月日,時間,\r\n"
                          "1,\"10,000\",3,\"30,000\", 2023.04.30, 9:05:07,\r\n"
                          "2,\"20,000\",\"1,000\",\"20,000,000\", 2023.04.30, 9:05:07,\r\n"
                          "3,\"2,000\",,,,,\r\n"
                          "4,\"1,000\",,,,,\r\n"
                          "5,500,,,,,\r\n"
                          "6,100,,,,,\r\n"
                          "7,50,,,,,\r\n"
                          "8,10,,,,,\r\n"
                          "9,5,,,,,\r\n"
                          "10,1,,,,,\r\n"
                          " 合計,,\"1,003\",\"20,030,000\",,,\r\n"));

    f.make();
    EXPECT_FALSE(f.c().changed());
    EXPECT_EQ(f.c().cell(2, kKind), "5,000");
    EXPECT_EQ(f.c().cell(2, kCount), "1,000");
    EXPECT_EQ(f.c().cell(2, kAmount), "20,000,000");
    EXPECT_EQ(f.c().cell(kTotalRow, kAmount), "20,030,000");
    EXPECT_EQ(f.c().cell(1, kTime), " 9:05:07");
}

TEST(CounterFile, AFileThatCannotBeReadOrWrittenLosesNothing)
{
    CounterFixture f;
    // These bytes cannot be read as the file. The counter reports this and falls back to the
    // default denominations, with the header still in row 0.
    test::writeBytes(f.file(), "No,\xff\xfe,\r\n");
    f.make();
    EXPECT_EQ(f.messages.lastText(),
              "「" + f.file() + "」が読み込めませんでした。前回の枚数は表示されていません。");
    EXPECT_EQ(f.c().cell(1, kKind), "10,000");
    EXPECT_EQ(f.c().cell(0, kKind), "金種");

    // A save that fails keeps the changed flag and the old file; closing with Yes stays open.
    f.count(1, "2");
    // A folder in place of the file makes the save fail. The changed flag stays set, and
    // queryClose answered Yes fails the same save, so it returns false.
    fs::remove(f.file());
    fs::create_directory(f.file()); // a folder where the file should go
    EXPECT_FALSE(f.c().save());
    EXPECT_TRUE(f.c().changed());
    f.messages.queue(Res::Yes);
    EXPECT_FALSE(f.c().queryClose());
}

// A question is shown only after a change. Yes saves and closes, No closes without a file, and
// Cancel stays open without a file.
TEST(CounterClose, AsksOnlyAfterChangesAndComputesWhatWasTyped)
{
    const struct {
        const char *name;
        bool typeSomething;
        int answer;
        bool closes, saved;
    } cases[] = {{"unchanged", false, 0, true, false},
                 {"Yes saves", true, Res::Yes, true, true},
                 {"No discards", true, Res::No, true, false},
                 {"Cancel stays", true, Res::Cancel, false, false}};
    for (const auto &c : cases) {
        CounterFixture f;
        if (c.typeSomething) {
            // Typed without Enter: computed before the question.
            f.c().setCell(4, kCount, "2");
            f.c().cellTyped(4);
            f.messages.queue(c.answer);
        }
        EXPECT_EQ(f.c().queryClose(), c.closes) << c.name;
        EXPECT_EQ(f.messages.shown.size(), c.typeSomething ? 1u : 0u) << c.name;
        if (c.typeSomething) {
            EXPECT_EQ(f.messages.shown[0].text, counter_text::kAskSaveOnClose) << c.name;
            EXPECT_EQ(f.c().cell(4, kAmount), "2,000") << c.name;
        }
        EXPECT_EQ(fs::exists(f.file()), c.saved) << c.name;
    }
}

// Cancel leaves everything. Ok empties the count through the time cells on row 1 and the total
// count and amount, and leaves the denominations. The total row's date and time cells are blank in
// both cases.
TEST(CounterClear, EmptiesCountsAmountsAndStampsOnOk)
{
    for (int answer : {Res::Cancel, Res::Ok}) {
        CounterFixture f;
        f.count(1, "3");
        f.messages.queue(answer);
        EXPECT_EQ(f.c().clearCounts(), answer == Res::Ok);
        EXPECT_EQ(f.messages.lastText(), counter_text::kAskClear);
        for (int c = kCount; c <= kTime; ++c) {
            EXPECT_EQ(f.c().cell(1, c).empty(), answer == Res::Ok) << c;
            EXPECT_EQ(f.c().cell(kTotalRow, c).empty(), answer == Res::Ok || c > kAmount) << c;
        }
        EXPECT_EQ(f.c().cell(1, kKind), "10,000");
    }
}
