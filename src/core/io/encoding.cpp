#include "io/encoding.h"

#include <cerrno>
#include <iconv.h>

namespace vz {

namespace {

// One iconv conversion of a whole buffer; reports the input offset of a failure.
Conversion runIconv(const char *to, const char *from, std::string_view in, std::size_t &failByte)
{
    Conversion result;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.ok = false;
        failByte = 0;
        return result;
    }
    std::string out;
    out.resize(in.size() * 2 + 16);
    char *inPtr = const_cast<char *>(in.data());
    std::size_t inLeft = in.size();
    char *outPtr = out.data();
    std::size_t outLeft = out.size();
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
        result.ok = false;
        break;
    }
    if (result.ok) {
        // Flush any shift state.
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    }
    failByte = static_cast<std::size_t>(inPtr - in.data());
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    iconv_close(cd);
    result.text = std::move(out);
    return result;
}

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

Conversion decodeCp932(std::string_view bytes)
{
    if (isAscii(bytes))
        return Conversion{true, std::string(bytes), 0};
    std::size_t failByte = 0;
    Conversion c = runIconv("UTF-8", "CP932", bytes, failByte);
    if (!c.ok)
        c.failAt = failByte;
    return c;
}

Conversion encodeCp932(std::string_view utf8)
{
    if (isAscii(utf8))
        return Conversion{true, std::string(utf8), 0};
    std::size_t failByte = 0;
    Conversion c = runIconv("CP932", "UTF-8", utf8, failByte);
    if (!c.ok)
        c.failAt = codePointCount(utf8.substr(0, failByte));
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

std::string toHalfWidth(std::string_view utf8)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = nextCodePoint(utf8, pos);
        if (cp == 0x3000)
            cp = U' ';
        else if (cp >= 0xFF01 && cp <= 0xFF5E)
            cp -= 0xFEE0;
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace vz
