// Four-place fixed-point decimal for the report engine's scales, ratios and pitches.
// Printing scales (printer pixels per page unit) and device ratios are exact to 1/10000
// and never pass through floating point, so a layout renders identically everywhere.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace vz::report {

class Fixed4 {
public:
    static constexpr std::int64_t kOne = 10000;

    constexpr Fixed4() = default;
    // A whole number (implicit, so that `Fixed4 s = 1;` reads naturally).
    constexpr Fixed4(int whole) : m_raw(static_cast<std::int64_t>(whole) * kOne) {}

    // The value raw / 10000.
    static constexpr Fixed4 fromRaw(std::int64_t raw)
    {
        Fixed4 f;
        f.m_raw = raw;
        return f;
    }
    // num / den rounded to four places, halves away from zero. den must not be 0.
    static constexpr Fixed4 ratio(std::int64_t num, std::int64_t den)
    {
        return fromRaw(divRound(num * kOne, den));
    }

    constexpr std::int64_t raw() const { return m_raw; }
    // Whole part, towards zero (Pascal's Trunc).
    constexpr int trunc() const { return static_cast<int>(m_raw / kOne); }
    // Nearest whole number, halves away from zero.
    constexpr int round() const { return static_cast<int>(divRound(m_raw, kOne)); }

    constexpr Fixed4 operator-() const { return fromRaw(-m_raw); }
    constexpr Fixed4 operator+(Fixed4 o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Fixed4 operator-(Fixed4 o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Fixed4 operator*(Fixed4 o) const { return fromRaw(divRound(m_raw * o.m_raw, kOne)); }
    constexpr Fixed4 operator/(Fixed4 o) const { return fromRaw(divRound(m_raw * kOne, o.m_raw)); }
    constexpr Fixed4 operator*(int n) const { return fromRaw(m_raw * n); }
    constexpr Fixed4 operator/(int n) const { return fromRaw(divRound(m_raw, n)); }
    constexpr Fixed4 &operator+=(Fixed4 o) { return *this = *this + o; }
    constexpr Fixed4 &operator-=(Fixed4 o) { return *this = *this - o; }

    constexpr auto operator<=>(const Fixed4 &) const = default;

    // "6.25", "-0.5", "4.1667", "1": no trailing zeros.
    std::string toString() const;

private:
    static constexpr std::int64_t divRound(std::int64_t num, std::int64_t den)
    {
        if (den < 0) {
            num = -num;
            den = -den;
        }
        return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
    }

    std::int64_t m_raw = 0;
};

// Trunc(v × scale): a page coordinate or length on the device.
constexpr int truncMul(int v, Fixed4 scale)
{
    return static_cast<int>(static_cast<std::int64_t>(v) * scale.raw() / Fixed4::kOne);
}

// Trunc(v / scale): a device length back in page units (scale must not be 0).
constexpr int truncDiv(int v, Fixed4 scale)
{
    return static_cast<int>(static_cast<std::int64_t>(v) * Fixed4::kOne / scale.raw());
}

} // namespace vz::report
