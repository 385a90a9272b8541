// Money values: exact reading of cell text, writing back, and checked arithmetic.
#include "base/money.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vz;

namespace {
// Bounds in units of 1/10000 yen, so the largest value is 922,337,203,685,477.5807 yen.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// Builds Money straight from a count of units, with no scaling: units(12000000) is 1,200 yen.
Money units(std::int64_t u)
{
    return Money::fromUnits(u);
}
} // namespace

// Every case that fails expects 0 units, so a failed read still carries a zero value beside its
// status.
TEST(Money, ReadsCellTextExactly)
{
    struct Case {
        const char *name;
        const char *text;
        std::int64_t units;
        MoneyRead status;
    } cases[] = {
        {"grouped yen", "1,234,567", 12345670000, MoneyRead::Ok},
        {"two decimals", "1,234.50", 12345000, MoneyRead::Ok},
        {"negative", "-1,200", -12000000, MoneyRead::Ok},
        {"leading blanks", "   500", 5000000, MoneyRead::Ok},
        {"leading full-width blank",
         "\xE3\x80\x80"
         "7",
         70000, MoneyRead::Ok},
        {"trailing blank", "12 ", 120000, MoneyRead::Ok},
        {"point only after digits", "12.", 120000, MoneyRead::Ok},
        {"point before digits", ".5", 5000, MoneyRead::Ok},
        {"plus sign", "+3", 30000, MoneyRead::Ok},
        {"exponent", "1.5e3", 15000000, MoneyRead::Ok},
        // Halves to even at 1/10000 yen, on the decimal digits: a double reads 0.00015 as
        // 0.000149999... and 1.00015 as 1.000149999..., and rounds both down.
        {"0.00015 is a half, rounds to even 2", "0.00015", 2, MoneyRead::Ok},
        {"0.00025 is a half, rounds to even 2", "0.00025", 2, MoneyRead::Ok},
        {"1.00005 is a half, rounds to even 10000", "1.00005", 10000, MoneyRead::Ok},
        {"1.00015 is a half, rounds to even 10002", "1.00015", 10002, MoneyRead::Ok},
        {"above a half rounds up", "1.000050001", 10001, MoneyRead::Ok},
        {"below a half rounds down", "0.00004999", 0, MoneyRead::Ok},
        {"negative half to even", "-0.00015", -2, MoneyRead::Ok},
        {"largest value", "922,337,203,685,477.5807", kMax, MoneyRead::Ok},
        {"smallest value", "-922337203685477.5808", kMin, MoneyRead::Ok},
        {"one unit beyond the largest", "922337203685477.5808", 0, MoneyRead::OutOfRange},
        {"twenty digits", "12345678901234567890", 0, MoneyRead::OutOfRange},
        {"empty", "", 0, MoneyRead::Empty},
        {"blanks only", "   ", 0, MoneyRead::Empty},
        {"letters", "abc", 0, MoneyRead::NotANumber},
        {"lone minus", "-", 0, MoneyRead::NotANumber},
        {"lone point", ".", 0, MoneyRead::NotANumber},
        {"two points", "1.2.3", 0, MoneyRead::NotANumber},
        {"yen sign", "¥100", 0, MoneyRead::NotANumber},
        {"blank inside", "12 34", 0, MoneyRead::NotANumber},
        {"huge exponent", "1e999", 0, MoneyRead::NotANumber},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MoneyParse p = parseMoney(c.text);
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ(p.value.units(), c.units);
        // cellMoney must give the same units as parseMoney, including 0 when the status is not Ok.
        EXPECT_EQ(cellMoney(c.text).units(), c.units);
    }
}

// Output has no grouping and drops trailing zeros. It keeps at most fifteen significant digits,
// with halves going away from zero. For example, 1234567890121235 units is 123456789012.1235 yen;
// at fifteen digits the last 5 is a half, so it becomes .124. Likewise 99999999999999999 units is
// 9999999999999.9999 yen, which carries to 10000000000000.
TEST(Money, FormatsAsGeneralDecimal)
{
    struct Case {
        const char *name;
        std::int64_t units;
        const char *text;
    } cases[] = {
        {"zero", 0, "0"},
        {"whole yen", 12000000, "1200"},
        {"trailing zeros dropped", 12345000, "1234.5"},
        {"one unit", 1, "0.0001"},
        {"negative one unit", -1, "-0.0001"},
        {"fifteen digits kept", 1234567890123450000, "123456789012345"},
        {"sixteen significant digits round to fifteen", 1234567890121235, "123456789012.124"},
        {"half rounds away from zero", -1234567890121235, "-123456789012.124"},
        {"rounding carries", 99999999999999999, "10000000000000"},
        {"largest", kMax, "922337203685478"},
        {"smallest", kMin, "-922337203685478"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatMoney(units(c.units)), c.text);
    }
}

// Each value has at most fifteen significant digits in yen, so formatting drops nothing and
// parsing the text gives back the same units. For example, -123456789 units is -12345.6789 yen.
TEST(Money, RoundTripsEveryTextItWrites)
{
    for (std::int64_t u : {std::int64_t{0}, std::int64_t{5}, std::int64_t{-123456789},
                           std::int64_t{99999999999990000}, std::int64_t{120000000000000}}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(parseMoney(formatMoney(units(u))).value.units(), u);
    }
}

// These calls return an empty optional when the result leaves int64. Negating kMin fails because
// -kMin does not fit, and 0 - kMin fails for the same reason. fromYen scales by 10000, so
// kMax/1000 yen is too large.
TEST(Money, ArithmeticReportsOverflow)
{
    EXPECT_EQ(addMoney(units(kMax - 1), units(1))->units(), kMax);
    EXPECT_FALSE(addMoney(units(kMax), units(1)));
    EXPECT_FALSE(addMoney(units(kMin), units(-1)));
    EXPECT_EQ(subMoney(units(kMin + 1), units(1))->units(), kMin);
    EXPECT_FALSE(subMoney(units(kMin), units(1)));
    EXPECT_FALSE(subMoney(units(0), units(kMin)));
    EXPECT_FALSE(negateMoney(units(kMin)));
    EXPECT_EQ(negateMoney(units(kMax))->units(), -kMax);
    EXPECT_EQ(Money::fromYen(1200)->units(), 12000000);
    EXPECT_FALSE(Money::fromYen(kMax / 1000));
    EXPECT_FALSE(mulMoneyBy(units(kMax / 2 + 1), 2));
    EXPECT_EQ(mulMoneyBy(units(-3), 4)->units(), -12);
}

// mulMoney divides the raw product by 10000 and divMoney scales the dividend by 10000 before
// dividing, both rounding half to even. For example, 1,500 yen × 3 gives 15000000 × 30000 / 10000
// = 45000000 units. In the half cases, 5 × 5000 / 10000 = 2.5 becomes 2, and 15 × 5000 / 10000 =
// 7.5 becomes 8. For kMax ÷ 2 yen, kMax × 10000 / 20000 = kMax / 2 ends in .5, so it rounds to the
// even kMax/2+1. A zero divisor empties only the quotient; the product is 0.
TEST(Money, MultipliesAndDividesWithWideIntermediates)
{
    struct Case {
        const char *name;
        std::int64_t a, b;
        std::optional<std::int64_t> product, quotient;
    } cases[] = {
        // 1,500 yen × 3 pieces = 4,500 yen; 1,500 ÷ 3 = 500.
        {"price times quantity", 15000000, 30000, 45000000, 5000000},
        {"half unit rounds to even (down)", 5, 5000, 2, 10},
        {"half unit rounds to even (up)", 15, 5000, 8, 30},
        {"negative half unit rounds to even", -15, 5000, -8, -30},
        // 100,000,000 yen × 1,000 does not fit in 64 bits before the division by 10000.
        {"product needs 128 bits", 1000000000000, 10000000, 1000000000000000, 1000000000},
        {"result beyond int64; quotient half to even", kMax, 20000, std::nullopt, kMax / 2 + 1},
        {"division by zero", 10000, 0, 0, std::nullopt},
        {"one third", 10000, 30000, 30000, 3333},
        {"two thirds rounds up", 20000, 30000, 60000, 6667},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Money> p = mulMoney(units(c.a), units(c.b));
        ASSERT_EQ(p.has_value(), c.product.has_value());
        if (p) {
            EXPECT_EQ(p->units(), *c.product);
        }
        std::optional<Money> q = divMoney(units(c.a), units(c.b));
        ASSERT_EQ(q.has_value(), c.quotient.has_value());
        if (q) {
            EXPECT_EQ(q->units(), *c.quotient);
        }
    }
    // kMax × 10000 overflows before the division, so even dividing by 1 unit fails.
    EXPECT_FALSE(divMoney(units(kMax), units(1))); // × 10000 first: beyond int64
    // divMoneyBy divides units by a plain integer, half to even: 25/10 = 2.5 becomes 2 and 35/10 =
    // 3.5 becomes 4.
    EXPECT_EQ(divMoneyBy(units(25), 10)->units(), 2);
    EXPECT_EQ(divMoneyBy(units(35), 10)->units(), 4);
    EXPECT_FALSE(divMoneyBy(units(1), 0));
}

// roundHalfAway works on the decimal digits, not on a double. "-0.004" at 2 places rounds to zero
// and is written without a sign. "12" at 3 places is padded to "12.000".
TEST(Decimal, RoundsHalfAwayFromZeroOnTheDigits)
{
    struct Case {
        const char *text;
        int decimals;
        const char *rounded;
    } cases[] = {
        // Each of these is just below the half as a double and rounds down through one.
        {"1.005", 2, "1.01"},       {"2.675", 2, "2.68"},      {"0.000015", 5, "0.00002"},
        {"1.000005", 5, "1.00001"}, {"-2.5", 0, "-3"},         {"0.4", 0, "0"},
        {"-0.004", 2, "0.00"},      {"999.995", 2, "1000.00"}, {"12", 3, "12.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Decimal> d = parseDecimal(c.text);
        ASSERT_TRUE(d);
        EXPECT_EQ(decimalText(roundHalfAway(*d, c.decimals)), c.rounded);
    }
}

// foldNumberText maps full-width digits, letters and ideographic space to ASCII. It turns both
// commas and both periods into "," and ".", and turns the several dash and long-vowel marks into
// "-". Other characters, such as kanji, pass through unchanged, and ASCII text stays as it is.
TEST(Money, FoldsWhatAnInputMethodCommitsForNumbers)
{
    struct Case {
        const char *typed, *folded;
    };
    const Case cases[] = {
        {"１，２００", "1,200"}, {"１、２００", "1,200"}, {"１２．５", "12.5"},
        {"１２。５", "12.5"},    {"−５００", "-500"},     {"－５００", "-500"},
        {"ー５００", "-500"},    {"‐５", "-5"},           {"―５", "-5"},
        {"ｰ５", "-5"},           {"Ａ１　－", "A1 -"},    {"Ｒ６／４／１", "R6/4/1"},
        {"５１３", "513"},       {"摘要１", "摘要1"},     {"", ""},
        {"1,200", "1,200"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(foldNumberText(c.typed), c.folded) << c.typed;
    // Folded text reads as ordinary money text, here 1,200 yen.
    EXPECT_EQ(parseMoney(foldNumberText("１，２００")).value, *Money::fromYen(1200));
}
