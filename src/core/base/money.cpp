// Money values: exact decimal reading and writing, and checked arithmetic.
#include "base/money.h"

#include "io/encoding.h"

#include <limits>

namespace vz {

namespace {

using Wide = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// An exponent beyond this makes the text unreadable rather than a huge digit string.
constexpr int kMaxExponent = 400;

// Every operation computes in __int128 and narrows here. A result outside int64 becomes nullopt
// instead of wrapping.
std::optional<Money> fitted(Wide v)
{
    if (v > kMax || v < kMin)
        return std::nullopt;
    return Money::fromUnits(static_cast<std::int64_t>(v));
}

// n ÷ d rounded to an integer, halves to even. d is not 0.
Wide divideHalfEven(Wide n, Wide d)
{
    // Examples: 5÷2 gives q=2 and r=1, a half with q even, so 2. 7÷2 gives 3 rounded up to 4. -5÷2
    // rounds the magnitude to 2 and gives -2.
    const bool negative = (n < 0) != (d < 0);
    // Magnitudes stay far below the __int128 limits for every caller (at most 2^63 · 2^63).
    Wide an = n < 0 ? -n : n;
    Wide ad = d < 0 ? -d : d;
    Wide q = an / ad;
    Wide r = an % ad;
    if (2 * r > ad || (2 * r == ad && (q & 1) != 0))
        ++q;
    return negative ? -q : q;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string stripLeadingZeros(std::string digits)
{
    std::size_t i = 0;
    while (i < digits.size() && digits[i] == '0')
        ++i;
    return digits.substr(i);
}

// Adds one to a string of decimal digits; returns true when it carried out of the front.
bool incrementDigits(std::string &digits)
{
    // "199" becomes "200" and returns false. "99" becomes "00" and returns true, which tells the
    // caller to put a '1' in front.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

} // namespace

std::optional<Money> Money::fromYen(std::int64_t yen)
{
    return fitted(static_cast<Wide>(yen) * kUnitsPerYen);
}

std::optional<Money> addMoney(Money a, Money b)
{
    return fitted(static_cast<Wide>(a.units()) + b.units());
}

std::optional<Money> subMoney(Money a, Money b)
{
    return fitted(static_cast<Wide>(a.units()) - b.units());
}

std::optional<Money> negateMoney(Money a)
{
    return fitted(-static_cast<Wide>(a.units()));
}

// The product of two unit counts carries the unit scale twice. Dividing once by kUnitsPerYen,
// halves to even, brings it back to units.
std::optional<Money> mulMoney(Money a, Money b)
{
    return fitted(divideHalfEven(static_cast<Wide>(a.units()) * b.units(), Money::kUnitsPerYen));
}

std::optional<Money> divMoney(Money a, Money b)
{
    if (b.units() == 0)
        return std::nullopt;
    // The numerator is scaled up first so that the quotient comes out in units. A zero divisor
    // gives nullopt.
    return fitted(divideHalfEven(static_cast<Wide>(a.units()) * Money::kUnitsPerYen, b.units()));
}

std::optional<Money> mulMoneyBy(Money a, std::int64_t n)
{
    return fitted(static_cast<Wide>(a.units()) * n);
}

std::optional<Money> divMoneyBy(Money a, std::int64_t n)
{
    if (n == 0)
        return std::nullopt;
    return fitted(divideHalfEven(a.units(), n));
}

// Commas in the integer digits count as zeros, and empty digit strings count as zero.
bool Decimal::isZero() const
{
    return intDigits.find_first_not_of("0,") == std::string::npos &&
           fracDigits.find_first_not_of('0') == std::string::npos;
}

// Reads optional blanks, a sign, digits with at most one point, and an optional exponent. Anything
// left over gives nullopt. Tracing "1.25e2": digits "125", intCount 1, point at 3, so 125. Tracing
// "5e-2": point at -1, one zero inserted, giving fraction "05", which is 0.05. A lone "." has no
// digits and fails.
std::optional<Decimal> parseDecimal(std::string_view text)
{
    std::size_t i = 0, end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    Decimal d;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    std::size_t intCount = 0;
    bool point = false;
    for (; i < end; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (!point)
                ++intCount;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negExp = text[i] == '-';
            ++i;
        }
        if (i == end)
            return std::nullopt;
        for (; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
            // Checking the cap after each digit keeps the exponent far from the range of long.
            if (exponent > kMaxExponent)
                return std::nullopt;
        }
        if (negExp)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    // Move the point by the exponent.
    long pointAt = static_cast<long>(intCount) + exponent;
    if (pointAt < 0) {
        digits.insert(0, static_cast<std::size_t>(-pointAt), '0');
        pointAt = 0;
    } else if (pointAt > static_cast<long>(digits.size())) {
        digits.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    }
    d.intDigits = stripLeadingZeros(digits.substr(0, static_cast<std::size_t>(pointAt)));
    d.fracDigits = digits.substr(static_cast<std::size_t>(pointAt));
    return d;
}

// Only the first dropped digit decides. The sign is kept apart, so this rounds half away from
// zero. For 1.995 kept to 2 places, "199" plus one is "200", giving 2.00. For 9.96 kept to 1
// place, "99" carries out to "100", giving 10.0. A negative count keeps no fraction digits.
Decimal roundHalfAway(const Decimal &value, int decimals)
{
    Decimal r = value;
    const std::size_t keep = decimals < 0 ? 0 : static_cast<std::size_t>(decimals);
    if (r.fracDigits.size() <= keep) {
        r.fracDigits.append(keep - r.fracDigits.size(), '0');
        return r;
    }
    const bool up = r.fracDigits[keep] >= '5';
    r.fracDigits.resize(keep);
    if (up) {
        std::string all = (r.intDigits.empty() ? std::string("0") : r.intDigits) + r.fracDigits;
        if (incrementDigits(all))
            all.insert(0, 1, '1');
        r.intDigits = stripLeadingZeros(all.substr(0, all.size() - keep));
        r.fracDigits = all.substr(all.size() - keep);
    }
    return r;
}

std::string decimalText(const Decimal &value)
{
    std::string s;
    // A negative zero prints without the minus sign, and an empty integer part prints as "0".
    if (value.negative && !value.isZero())
        s += '-';
    s += value.intDigits.empty() ? std::string("0") : value.intDigits;
    if (!value.fracDigits.empty()) {
        s += '.';
        s += value.fracDigits;
    }
    return s;
}

std::string foldNumberText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Other code points pass through unchanged. The result is UTF-8 again, so folded full-width
    // characters shrink from three bytes to one.
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = nextCodePoint(text, pos);
        if (cp == 0x3000)
            cp = U' ';
        else if (cp >= 0xFF01 && cp <= 0xFF5E) // full-width ASCII forms (digits, "，", "．", "－")
            cp -= 0xFEE0;
        else if (cp == 0x3001 || cp == 0xFF64) // 、 and its half-width form
            cp = U',';
        else if (cp == 0x3002 || cp == 0xFF61) // 。 and its half-width form
            cp = U'.';
        else if (cp == 0x2212 || (cp >= 0x2010 && cp <= 0x2015) || cp == 0x30FC || cp == 0xFF70)
            cp = U'-'; // minus sign, hyphens and dashes, ー and ｰ
        appendUtf8(out, cp);
    }
    return out;
}

// Only leading half-width and full-width blanks are skipped here. Commas are removed wherever they
// stand, and trailing blanks are left for parseDecimal to trim.
std::string removeSeparators(std::string_view cellText)
{
    std::size_t i = 0;
    while (i < cellText.size()) {
        if (cellText[i] == ' ') {
            ++i;
        } else if (cellText.substr(i, 3) == "\xE3\x80\x80") { // full-width blank
            i += 3;
        } else {
            break;
        }
    }
    std::string out;
    out.reserve(cellText.size() - i);
    for (; i < cellText.size(); ++i)
        if (cellText[i] != ',')
            out += cellText[i];
    return out;
}

// The value is kept in units of 1/10000 yen: four fraction digits are accumulated. "1,234.56789"
// gives 12345678, and the fifth digit '9' raises it to 12345679. "0.00005" stays 0 because 0 is
// even, while "0.00015" becomes 2. Blank text returns the default status without touching the
// value.
MoneyParse parseMoney(std::string_view cellText)
{
    MoneyParse result;
    const std::string plain = removeSeparators(cellText);
    if (plain.find_first_not_of(" \t") == std::string::npos)
        return result; // Empty
    std::optional<Decimal> d = parseDecimal(plain);
    if (!d) {
        result.status = MoneyRead::NotANumber;
        return result;
    }
    // Whole yen beyond 19 digits cannot fit; checking here keeps the accumulation in range.
    if (d->intDigits.size() > 19) {
        result.status = MoneyRead::OutOfRange;
        return result;
    }
    Wide units = 0;
    for (char c : d->intDigits)
        units = units * 10 + (c - '0');
    for (int k = 0; k < 4; ++k) {
        const std::size_t idx = static_cast<std::size_t>(k);
        units = units * 10 + (idx < d->fracDigits.size() ? d->fracDigits[idx] - '0' : 0);
    }
    // Halves to even on the digits beyond 1/10000.
    if (d->fracDigits.size() > 4) {
        const char first = d->fracDigits[4];
        const bool restNonZero = d->fracDigits.find_first_not_of('0', 5) != std::string::npos;
        if (first > '5' || (first == '5' && (restNonZero || (units & 1) != 0)))
            ++units;
    }
    if (d->negative)
        units = -units;
    std::optional<Money> m = fitted(units);
    if (!m) {
        result.status = MoneyRead::OutOfRange;
        return result;
    }
    result.value = *m;
    result.status = MoneyRead::Ok;
    return result;
}

// Padding to at least five digits always leaves four fraction digits and one integer digit. 5
// units give "00005", printed as "0.0005". Trailing zeros are dropped, so 12340000 prints as
// "1234". With a 13-digit integer part, only 2 fraction digits are kept. Values under one yen skip
// that rounding.
std::string formatMoney(Money value)
{
    const std::int64_t u = value.units();
    // Magnitude as unsigned so that the most negative value has one too.
    const std::uint64_t mag =
        u < 0 ? static_cast<std::uint64_t>(-(u + 1)) + 1 : static_cast<std::uint64_t>(u);
    std::string digits = std::to_string(mag);
    if (digits.size() < 5)
        digits.insert(0, 5 - digits.size(), '0');
    Decimal d;
    d.negative = u < 0;
    d.intDigits = stripLeadingZeros(digits.substr(0, digits.size() - 4));
    d.fracDigits = digits.substr(digits.size() - 4);
    // At most 15 significant digits: a long integer part leaves fewer fraction digits.
    constexpr std::size_t kSignificant = 15;
    if (!d.intDigits.empty() && d.intDigits.size() + d.fracDigits.size() > kSignificant) {
        const int keep =
            d.intDigits.size() >= kSignificant ? 0 : static_cast<int>(kSignificant - d.intDigits.size());
        d = roundHalfAway(d, keep);
    }
    while (!d.fracDigits.empty() && d.fracDigits.back() == '0')
        d.fracDigits.pop_back();
    return decimalText(d);
}

// Only '-' is taken as a sign. Everything after the first dot is the fraction.
NumberParts splitNumber(std::string_view text)
{
    NumberParts p;
    if (!text.empty() && text.front() == '-') {
        p.sign.assign(1, '-');
        text.remove_prefix(1);
    }
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        p.integer = std::string(text);
    } else {
        p.integer = std::string(text.substr(0, dot));
        p.point.assign(1, '.');
        p.fraction = std::string(text.substr(dot + 1));
    }
    return p;
}

// A comma goes before each digit whose count of remaining digits is a multiple of three, so
// "1234567" becomes "1,234,567".
std::string groupThousands(std::string_view digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Leading zeros are stripped, with examples: "007" becomes "7", "000" becomes "0", "00.5" and ".5"
// become "0.5", and "-.5" becomes "-0.5". Empty text stays empty.
std::string normalizeNumber(std::string_view text)
{
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::size_t zeros = 0;
    while (zeros < text.size() && text[zeros] == '0')
        ++zeros;
    std::string rest(text.substr(zeros));
    if (rest.empty() && zeros > 0)
        rest.assign(1, '0');
    if (!rest.empty() && rest.front() == '.')
        rest.insert(0, 1, '0');
    return sign + rest;
}

std::string groupedNumber(std::string_view plain)
{
    const NumberParts p = splitNumber(plain);
    // An empty integer part shows as "0", so ".5" is grouped as "0.5".
    return p.sign + groupThousands(p.integer.empty() ? "0" : p.integer) + p.point + p.fraction;
}

std::string groupedMoney(Money value)
{
    return groupedNumber(formatMoney(value));
}

} // namespace vz
