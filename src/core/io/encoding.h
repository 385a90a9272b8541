// Conversion between the program's UTF-8 text and the CP932 bytes of every file,
// plus the character counts and widths the Parts measure text with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vz {

struct Conversion {
    bool ok = true;
    std::string text;       // converted text (partial up to the failure when !ok)
    std::size_t failAt = 0; // byte offset (decode) or code-point index (encode) of the failure
};

// CP932 bytes -> UTF-8. Invalid or incomplete byte sequences fail.
Conversion decodeCp932(std::string_view bytes);
// UTF-8 -> CP932 bytes. A character without a CP932 form fails.
Conversion encodeCp932(std::string_view utf8);
// The same conversions appending to out, without a string of their own: out gains the
// converted text, on a failure the part before it, and failAt is set as above.
bool appendDecodedCp932(std::string_view bytes, std::string &out, std::size_t &failAt);
bool appendEncodedCp932(std::string_view utf8, std::string &out, std::size_t &failAt);
// True when every character of the UTF-8 text has a CP932 form.
bool isCp932Encodable(std::string_view utf8);

// Number of Unicode code points (a "character" everywhere in the program).
std::size_t codePointCount(std::string_view utf8);
// Byte offset of code point index n (or size when past the end).
std::size_t codePointOffset(std::string_view utf8, std::size_t n);
// The first n characters, the last n, and n from character index `from` (fewer where the
// text is shorter): cuts that never split a character.
std::string leftChars(std::string_view utf8, std::size_t n);
std::string rightChars(std::string_view utf8, std::size_t n);
std::string midChars(std::string_view utf8, std::size_t from, std::size_t n);
// Decodes one code point starting at pos, advancing pos; invalid bytes yield U+FFFD.
char32_t nextCodePoint(std::string_view utf8, std::size_t &pos);
void appendUtf8(std::string &out, char32_t cp);

// Width in CP932 bytes of one code point: 1 for ASCII and half-width katakana, 2 otherwise.
int cp932Width(char32_t cp);
// Width of a text in CP932 bytes.
std::size_t cp932Width(std::string_view utf8);
bool isTwoByte(char32_t cp);

// ASCII letters, digits and symbols, and the blank, to their full-width forms.
std::string toFullWidth(std::string_view utf8);

} // namespace vz
