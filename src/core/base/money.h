// Money values: a signed 64-bit count of 1/10000 yen, read from and written to cell text
// as exact decimals (never through floating point), with overflow-checked arithmetic.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

class Money {
public:
    static constexpr std::int64_t kUnitsPerYen = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    // Whole yen; nullopt when the count of units does not fit.
    static std::optional<Money> fromYen(std::int64_t yen);

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

// Overflow-checked arithmetic; nullopt on overflow (and on division by zero).
std::optional<Money> addMoney(Money a, Money b);
std::optional<Money> subMoney(Money a, Money b);
std::optional<Money> negateMoney(Money a);
// a × b for two money-scaled values (price × quantity), rounded to a unit, halves to even.
std::optional<Money> mulMoney(Money a, Money b);
// a ÷ b for two money-scaled values, rounded to a unit, halves to even.
std::optional<Money> divMoney(Money a, Money b);
// a × n and a ÷ n for a plain integer n, rounded to a unit, halves to even.
std::optional<Money> mulMoneyBy(Money a, std::int64_t n);
std::optional<Money> divMoneyBy(Money a, std::int64_t n);

// An exact decimal number as read from text.
struct Decimal {
    bool negative = false;
    std::string intDigits;  // without leading zeros; empty when the integer part is zero
    std::string fracDigits; // as written, trailing zeros kept
    bool isZero() const;
};

// Reads a decimal number: blanks around it, an optional sign, digits with an optional
// point (".5" and "5." read), an optional exponent ("1e3"). nullopt when it is not one.
std::optional<Decimal> parseDecimal(std::string_view text);
// The number rounded to exactly `decimals` fraction digits, halves away from zero.
Decimal roundHalfAway(const Decimal &value, int decimals);
// Plain text of the number: "-" when negative and not zero, integer digits ("0" when none),
// then "." and the fraction digits when there are any.
std::string decimalText(const Decimal &value);

// The cell text with leading blanks and every "," removed.
std::string removeSeparators(std::string_view cellText);

// What an input method commits for a number, code or date, in the ASCII forms the keyboard
// types: full-width ASCII forms and the full-width blank; 「、」 as ","; 「。」 as "."; the
// minus sign, dashes, hyphens and the long-vowel mark as "-". Other characters stay.
std::string foldNumberText(std::string_view text);

enum class MoneyRead { Ok, Empty, NotANumber, OutOfRange };
struct MoneyParse {
    Money value;
    MoneyRead status = MoneyRead::Empty;
    bool ok() const { return status == MoneyRead::Ok; }
};

// Reads a cell: separators removed, then an exact decimal scaled to 1/10000 yen, halves
// to even. Empty, unreadable or out-of-range text gives 0 with the reason in `status`.
MoneyParse parseMoney(std::string_view cellText);
// The value of a cell, 0 when it does not read as an amount.
inline Money cellMoney(std::string_view cellText)
{
    return parseMoney(cellText).value;
}

// The value in yen as a general decimal number of at most 15 significant digits (halves
// away from zero beyond that), no separators and no exponent: 12345000 units -> "1234.5".
std::string formatMoney(Money value);

// An edit text split into sign, integer part, point and fraction: "-1234.5" -> "-", "1234", ".", "5".
struct NumberParts {
    std::string sign, integer, point, fraction;
};
NumberParts splitNumber(std::string_view text);
// A "," before every group of three digits counted from the right: "1234567" -> "1,234,567".
std::string groupThousands(std::string_view digits);
// 007 -> 7, 00 -> 0, "." -> "0.", "-.5" -> "-0.5".
std::string normalizeNumber(std::string_view text);
// A plain number with a "," before every group of three integer digits, "0" for an empty
// integer part: "-1234.5" -> "-1,234.5", ".5" -> "0.5".
std::string groupedNumber(std::string_view plain);
// The value in yen as formatMoney writes it, with separators: 12345000 units -> "1,234.5".
std::string groupedMoney(Money value);

} // namespace vz
