#include "io/encoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <vector>

namespace vz {

namespace {

// An iconv descriptor for one direction. Opening one looks the converter up and
// allocates, which cost more than converting a line: files are converted line by line,
// so each thread keeps one descriptor per direction and resets it before every use.
class IconvDescriptor {
public:
    IconvDescriptor(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~IconvDescriptor()
    {
        if (valid())
            iconv_close(m_cd);
    }
    IconvDescriptor(const IconvDescriptor &) = delete;
    IconvDescriptor &operator=(const IconvDescriptor &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

enum class Direction { ToUtf8, ToCp932 };

IconvDescriptor &descriptor(Direction direction)
{
    thread_local IconvDescriptor toUtf8("UTF-8", "CP932");
    thread_local IconvDescriptor toCp932("CP932", "UTF-8");
    return direction == Direction::ToUtf8 ? toUtf8 : toCp932;
}

// Converts a whole buffer with iconv, appending to out. On a failure out holds the text
// converted before it and failByte is the input offset of the failure.
bool runIconv(Direction direction, std::string_view in, std::string &out, std::size_t &failByte)
{
    IconvDescriptor &handle = descriptor(direction);
    if (!handle.valid()) {
        failByte = 0;
        return false;
    }
    iconv_t cd = handle.get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    const std::size_t start = out.size();
    out.resize(start + in.size() * 2 + 16);
    char *inPtr = const_cast<char *>(in.data());
    std::size_t inLeft = in.size();
    char *outPtr = out.data() + start;
    std::size_t outLeft = out.size() - start;
    bool ok = true;
    while (inLeft > 0) {
        std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            std::size_t used = static_cast<std::size_t>(outPtr - out.data());
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        ok = false;
        break;
    }
    if (ok) {
        // Flush any shift state.
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    }
    failByte = static_cast<std::size_t>(inPtr - in.data());
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    return ok;
}

// CP932 by table. Both directions are filled from the iconv converter itself: every
// single byte and byte pair (of the second bytes CP932 has) it decodes to one character,
// and the bytes it encodes each of those characters to. A conversion by table therefore
// gives iconv's result; a text with anything the tables lack (bad bytes, characters iconv
// maps one way only) is converted by iconv as a whole, which also reports where it fails.
// Per line, iconv cost far more.
// The tables are learnt as they are needed: the single bytes at the first decode, the pairs
// of one lead byte the first time it leads a pair (a book uses a few dozen of the sixty
// lead bytes), the encoding direction at the first encode.
class Cp932Tables {
public:
    static const Cp932Tables &instance()
    {
        static const Cp932Tables tables;
        return tables;
    }

    bool decode(std::string_view bytes, std::string &out) const
    {
        const std::size_t start = out.size();
        // A pair gives at most three UTF-8 bytes, a single byte at most three: room for
        // half as much again, grown when a text of half-width katakana needs more.
        out.resize(start + bytes.size() + bytes.size() / 2 + 16);
        char *o = out.data() + start;
        char *limit = out.data() + out.size();
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        const auto *end = p + bytes.size();
        while (p < end) {
            if (limit - o < 8) {
                const std::size_t used = static_cast<std::size_t>(o - out.data());
                out.resize(out.size() * 2);
                o = out.data() + used;
                limit = out.data() + out.size();
            }
            if (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if ((word & 0x8080808080808080u) == 0) {
                    std::memcpy(o, p, 8);
                    o += 8;
                    p += 8;
                    continue;
                }
            }
            if (*p < 0x80) {
                *o++ = static_cast<char>(*p++);
                continue;
            }
            const Utf8 *c = &m_single[*p];
            std::size_t used = 1;
            if (c->size == 0 && end - p >= 2) {
                c = &pairsOf(*p)[p[1]];
                used = 2;
            }
            if (c->size == 0) {
                out.resize(start);
                return false;
            }
            std::memcpy(o, c->bytes, sizeof c->bytes);
            o += c->size;
            p += used;
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
        return true;
    }

    bool encode(std::string_view utf8, std::string &out) const
    {
        std::call_once(m_encodeLearnt, [this] { learnEncoding(); });
        const std::size_t start = out.size();
        for (std::size_t i = 0; i < utf8.size();) {
            const char32_t cp = strictCodePoint(utf8, i);
            if (cp >= m_encodeSize.size() || m_encodeSize[cp] == 0) {
                out.resize(start);
                return false;
            }
            const std::uint16_t code = m_encode[cp];
            if (m_encodeSize[cp] == 2)
                out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
        return true;
    }

private:
    struct Utf8 {
        std::uint8_t size = 0; // 0: not in the table
        char bytes[3] = {};
    };
    using PairRow = std::array<Utf8, 0x100>; // the pairs of one lead byte, by trail byte

    Cp932Tables() : m_toUcs4("UCS-4LE", "CP932")
    {
        IconvDescriptor toUtf8("UTF-8", "CP932");
        if (!toUtf8.valid())
            return; // empty tables: everything goes to iconv
        for (unsigned lead = 0; lead < 0x100; ++lead) {
            const char single[1] = {static_cast<char>(lead)};
            learnOne(toUtf8, std::string_view(single, 1), m_single[lead]);
        }
    }

    // The pairs a lead byte begins (all empty for a byte that is a character by itself).
    const PairRow &pairsOf(unsigned lead) const
    {
        std::call_once(m_pairsLearnt[lead], [this, lead] { learnPairs(lead); });
        return m_pairs[lead];
    }

    // All 256 pairs of a lead byte converted in one run; iconv stops at a pair it cannot
    // decode, which stays out of the table, and the run goes on after it. A run that gives
    // other than one character per pair is learnt pair by pair instead.
    void learnPairs(unsigned lead) const
    {
        if (m_single[lead].size != 0 || lead < 0x80 || !m_toUcs4.valid())
            return;
        const std::lock_guard<std::mutex> lock(m_learning); // one descriptor for all threads
        PairRow &row = m_pairs[lead];
        // Only the bytes CP932 has as second bytes (40-7E, 80-FC): iconv refuses every other
        // pair, and each refusal costs a new run. A pair left out of the table goes to iconv.
        unsigned char trails[0x100];
        std::size_t pairs = 0;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F)
                trails[pairs++] = static_cast<unsigned char>(trail);
        char in[0x200];
        for (std::size_t k = 0; k < pairs; ++k) {
            in[2 * k] = static_cast<char>(lead);
            in[2 * k + 1] = static_cast<char>(trails[k]);
        }
        const std::size_t size = 2 * pairs;
        std::uint32_t chars[0x100];
        std::size_t at = 0; // byte offset of the next pair
        while (at < size) {
            iconv(m_toUcs4.get(), nullptr, nullptr, nullptr, nullptr);
            char *inPtr = in + at;
            std::size_t inLeft = size - at;
            char *outPtr = reinterpret_cast<char *>(chars);
            std::size_t outLeft = sizeof chars;
            const bool whole =
                iconv(m_toUcs4.get(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
            const std::size_t done = static_cast<std::size_t>(inPtr - (in + at));
            const std::size_t count = (sizeof chars - outLeft) / sizeof chars[0];
            if (done % 2 != 0 || count != done / 2) {
                row = PairRow{};
                learnPairsOneByOne(lead, row);
                return;
            }
            for (std::size_t k = 0; k < count; ++k) {
                const char32_t cp = chars[k];
                if (cp >= 0x10000 || (cp >= 0xD800 && cp <= 0xDFFF))
                    continue;
                Utf8 &entry = row[trails[at / 2 + k]];
                std::string utf8;
                appendUtf8(utf8, cp);
                entry.size = static_cast<std::uint8_t>(utf8.size());
                std::copy(utf8.begin(), utf8.end(), entry.bytes);
            }
            if (whole)
                break;
            at += done + 2; // past the pair iconv refused
        }
    }

    void learnPairsOneByOne(unsigned lead, PairRow &row) const
    {
        IconvDescriptor toUtf8("UTF-8", "CP932");
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            learnOne(toUtf8, std::string_view(pair, 2), row[trail]);
        }
    }

    // Converts one byte sequence; keeps it when it is one character of at most three UTF-8
    // bytes.
    static bool learnOne(IconvDescriptor &toUtf8, std::string_view bytes, Utf8 &entry)
    {
        char utf8[8];
        const std::size_t size = convert(toUtf8, bytes, utf8, sizeof utf8);
        if (size == 0 || size > 3)
            return false;
        std::size_t pos = 0;
        if (strictCodePoint(std::string_view(utf8, size), pos) >= 0x10000 || pos != size)
            return false;
        entry.size = static_cast<std::uint8_t>(size);
        std::copy(utf8, utf8 + size, entry.bytes);
        return true;
    }

    // The bytes iconv encodes each character of the decoding tables to (one or two).
    void learnEncoding() const
    {
        m_encode.assign(0x10000, 0);
        m_encodeSize.assign(0x10000, 0);
        IconvDescriptor toCp932("CP932", "UTF-8");
        if (!toCp932.valid())
            return;
        const auto learn = [&](const Utf8 &entry) {
            if (entry.size == 0)
                return;
            std::size_t pos = 0;
            const std::string_view utf8(entry.bytes, entry.size);
            const char32_t cp = strictCodePoint(utf8, pos);
            if (cp >= m_encodeSize.size() || m_encodeSize[cp] != 0)
                return;
            unsigned char code[8];
            const std::size_t codeSize = convert(toCp932, utf8, reinterpret_cast<char *>(code), sizeof code);
            if (codeSize == 1 || codeSize == 2) {
                m_encode[cp] = static_cast<std::uint16_t>(codeSize == 2 ? code[0] << 8 | code[1] : code[0]);
                m_encodeSize[cp] = static_cast<std::uint8_t>(codeSize);
            }
        };
        for (unsigned lead = 0; lead < 0x100; ++lead) {
            learn(m_single[lead]);
            for (const Utf8 &entry : pairsOf(lead))
                learn(entry);
        }
    }

    // The whole input converted into out, or 0.
    static std::size_t convert(IconvDescriptor &cd, std::string_view in, char *out, std::size_t outSize)
    {
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        char *inPtr = const_cast<char *>(in.data());
        std::size_t inLeft = in.size();
        char *outPtr = out;
        std::size_t outLeft = outSize;
        if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0 ||
            iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return 0;
        return outSize - outLeft;
    }

    // The code point at pos of well-formed UTF-8 (advancing pos), or a value past the
    // tables for anything else: overlong forms, surrogates, cut sequences.
    static char32_t strictCodePoint(std::string_view s, std::size_t &pos)
    {
        constexpr char32_t kNone = 0x110000;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
        const unsigned char c = byte(pos);
        if (c < 0x80) {
            ++pos;
            return c;
        }
        const std::size_t extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : 0;
        if (extra == 0 || pos + extra >= s.size()) {
            pos = s.size();
            return kNone;
        }
        char32_t cp = c & (extra == 1 ? 0x1F : 0x0F);
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = byte(pos + k);
            if ((cc & 0xC0) != 0x80) {
                pos = s.size();
                return kNone;
            }
            cp = cp << 6 | (cc & 0x3F);
        }
        pos += extra + 1;
        if ((extra == 2 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF))
            return kNone;
        return cp;
    }

    std::array<Utf8, 0x100> m_single;           // the bytes that are a character by themselves
    mutable std::array<PairRow, 0x100> m_pairs; // by lead byte, filled when first used
    mutable std::array<std::once_flag, 0x100> m_pairsLearnt;
    mutable IconvDescriptor m_toUcs4; // learning only, under m_learning
    mutable std::mutex m_learning;
    mutable std::once_flag m_encodeLearnt;
    mutable std::vector<std::uint16_t> m_encode;    // by code point: one byte, or lead << 8 | trail
    mutable std::vector<std::uint8_t> m_encodeSize; // 0: not in the table
};

// Eight bytes at a time: most lines of a file are ASCII and this runs on every one.
bool isAscii(std::string_view s)
{
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        high |= word;
    }
    for (; i < s.size(); ++i)
        high |= static_cast<unsigned char>(s[i]);
    return (high & 0x8080808080808080u) == 0;
}

} // namespace

bool appendDecodedCp932(std::string_view bytes, std::string &out, std::size_t &failAt)
{
    if (isAscii(bytes)) {
        out += bytes;
        return true;
    }
    if (Cp932Tables::instance().decode(bytes, out))
        return true;
    std::size_t failByte = 0;
    if (runIconv(Direction::ToUtf8, bytes, out, failByte))
        return true;
    failAt = failByte;
    return false;
}

bool appendEncodedCp932(std::string_view utf8, std::string &out, std::size_t &failAt)
{
    if (isAscii(utf8)) {
        out += utf8;
        return true;
    }
    if (Cp932Tables::instance().encode(utf8, out))
        return true;
    std::size_t failByte = 0;
    if (runIconv(Direction::ToCp932, utf8, out, failByte))
        return true;
    failAt = codePointCount(utf8.substr(0, failByte));
    return false;
}

Conversion decodeCp932(std::string_view bytes)
{
    Conversion c;
    c.ok = appendDecodedCp932(bytes, c.text, c.failAt);
    return c;
}

Conversion encodeCp932(std::string_view utf8)
{
    Conversion c;
    c.ok = appendEncodedCp932(utf8, c.text, c.failAt);
    return c;
}

bool isCp932Encodable(std::string_view utf8)
{
    return encodeCp932(utf8).ok;
}

char32_t nextCodePoint(std::string_view s, std::size_t &pos)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0 || pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char cc = byte(pos + static_cast<std::size_t>(i));
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t codePointCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::size_t codePointOffset(std::string_view utf8, std::size_t n)
{
    std::size_t pos = 0;
    while (n > 0 && pos < utf8.size()) {
        nextCodePoint(utf8, pos);
        --n;
    }
    return pos;
}

std::string leftChars(std::string_view utf8, std::size_t n)
{
    return std::string(utf8.substr(0, codePointOffset(utf8, n)));
}

std::string rightChars(std::string_view utf8, std::size_t n)
{
    const std::size_t count = codePointCount(utf8);
    return count <= n ? std::string(utf8) : std::string(utf8.substr(codePointOffset(utf8, count - n)));
}

std::string midChars(std::string_view utf8, std::size_t from, std::size_t n)
{
    const std::size_t start = codePointOffset(utf8, from);
    return leftChars(utf8.substr(start), n);
}

int cp932Width(char32_t cp)
{
    if (cp < 0x80)
        return 1;
    if (cp >= 0xFF61 && cp <= 0xFF9F) // half-width katakana
        return 1;
    return 2;
}

bool isTwoByte(char32_t cp)
{
    return cp932Width(cp) == 2;
}

std::size_t cp932Width(std::string_view utf8)
{
    std::size_t pos = 0, width = 0;
    while (pos < utf8.size())
        width += static_cast<std::size_t>(cp932Width(nextCodePoint(utf8, pos)));
    return width;
}

std::string toFullWidth(std::string_view utf8)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = nextCodePoint(utf8, pos);
        if (cp == U' ')
            cp = 0x3000;
        else if (cp > 0x20 && cp < 0x7F)
            cp += 0xFEE0;
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace vz
