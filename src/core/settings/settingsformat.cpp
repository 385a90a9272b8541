/*
 * Implements the line parsers and formatters of the settings files, plus the reader and writer
 * that visit a record's fields in file order. The bytes are decoded from CP932 into lines once.
 * The reader then hands out lines by position, skips fields newer than the file's version, and
 * stops for good at the first fault, recording its kind and 1-based line. The writer visits the
 * same fields, emits every line whatever its version, and tags each with its record, index and
 * field for messages. Money travels as a 64-bit count of 1/10000 units in both directions.
 */
#include "settings/settingsformat.h"

#include "base/money.h"
#include "io/encoding.h"
#include "io/textfile.h"

#include <algorithm>
#include <charconv>

namespace vz {

SettingsText decodeSettingsBytes(std::string_view bytes)
{
    DecodedLines decoded = decodeCp932Lines(bytes);
    SettingsText text(std::move(decoded.lines));
    // Lines decoded before a bad one are kept. The flag lets a reader that runs out of lines
    // report BadEncoding instead of MissingLine.
    text.badEncoding = !decoded.ok;
    return text;
}

std::string SettingsFieldName::text() const
{
    std::string out(record);
    // A negative index leaves the brackets out, giving "com.PathName".
    if (index >= 0)
        out += "[" + std::to_string(index) + "]";
    out += '.';
    out += field;
    return out;
}

std::vector<std::string> textsOf(std::vector<SettingsLine> &&lines)
{
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    // Each text is moved out, leaving the source lines' texts valid but unspecified.
    for (SettingsLine &l : lines)
        texts.push_back(std::move(l.text));
    return texts;
}

std::vector<std::string> textsOf(const std::vector<SettingsLine> &lines)
{
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const SettingsLine &l : lines)
        texts.push_back(l.text);
    return texts;
}

bool parseStrictInt(std::string_view text, int &value)
{
    std::string_view digits = text;
    // from_chars rejects a leading '+', so it is stripped here. The digit check stops "+-5" from
    // reaching from_chars as "-5" and passing.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() < '0' || digits.front() > '9')
            return false;
    }
    int parsed = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, 10);
    // Empty text, blanks, trailing characters and values beyond int all fail; value is written
    // only on success.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return false;
    value = parsed;
    return true;
}

bool parseMoneyText(std::string_view text, std::int64_t &value)
{
    // A plain decimal number only: no separators, nothing beside it but blanks.
    if (!parseDecimal(text))
        return false;
    // Only text that parseDecimal accepted reaches parseMoney, and value is written only when both
    // succeed.
    MoneyParse parsed = parseMoney(text);
    if (!parsed.ok())
        return false;
    value = parsed.value.units();
    return true;
}

std::string formatMoneyText(std::int64_t value)
{
    const bool negative = value < 0;
    // Negating through value + 1 keeps INT64_MIN from overflowing: its magnitude, 2^63, fits the
    // unsigned type.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    // For example, -125000 gives 12 with fraction 5000, which stays "5000" after padding and is
    // trimmed to "5", giving "-12.5". A value of 1 gives "0.0001", and 120000 gives "12" with no
    // point.
    std::string text = std::to_string(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    return negative ? "-" + text : text;
}

std::string singleLineText(std::string_view text)
{
    if (text.find('\r') == std::string_view::npos && text.find('\n') == std::string_view::npos)
        return std::string(text);
    std::string out(text);
    // Each CR and each LF becomes its own blank, so CRLF turns into two blanks.
    for (char &c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

const std::string *SettingsLineReader::take(int since)
{
    // The followed field is read at every call, so a version line read earlier in the same walk
    // gates the lines after it.
    const int version = m_followed ? *m_followed : m_version;
    // A since of 0 always reads. After a failure every call returns nothing, and the remaining
    // fields keep their values.
    if (failed() || (since != 0 && version < since))
        return nullptr;
    if (m_next >= m_text.lines.size()) {
        // When decoding stopped early, running out of lines is reported as an encoding fault,
        // since the lines ended there.
        fail(m_text.badEncoding ? SettingsFault::BadEncoding : SettingsFault::MissingLine);
        return nullptr;
    }
    return &m_text.lines[m_next++];
}

void SettingsLineReader::fail(SettingsFault fault)
{
    m_result.fault = fault;
    // m_next is 0-based, so m_next + 1 is the 1-based line number. When the lines run out, it
    // names the line one past the last.
    m_result.line = m_next + 1;
}

void SettingsLineReader::integer(std::string_view, int &value, int since)
{
    if (const std::string *line = take(since)) {
        int parsed = 0;
        if (!parseStrictInt(*line, parsed)) {
            --m_next;
            fail(SettingsFault::NotInteger);
            return;
        }
        value = parsed;
    }
}

void SettingsLineReader::byte(std::string_view, std::uint8_t &value, int since)
{
    if (const std::string *line = take(since)) {
        int parsed = 0;
        if (!parseStrictInt(*line, parsed)) {
            --m_next;
            fail(SettingsFault::NotInteger);
            return;
        }
        // The range is checked after parsing, so "256" is ByteOutOfRange rather than NotInteger.
        if (parsed < 0 || parsed > 255) {
            --m_next;
            fail(SettingsFault::ByteOutOfRange);
            return;
        }
        value = static_cast<std::uint8_t>(parsed);
    }
}

void SettingsLineReader::money(std::string_view, std::int64_t &value, int since)
{
    if (const std::string *line = take(since)) {
        std::int64_t parsed = 0;
        if (!parseMoneyText(*line, parsed)) {
            --m_next;
            fail(SettingsFault::NotMoney);
            return;
        }
        value = parsed;
    }
}

void SettingsLineReader::text(std::string_view, std::string &value, int since, std::size_t maxChars)
{
    // A maxChars of 0 keeps the whole line.
    if (const std::string *line = take(since))
        value = maxChars > 0 ? leftChars(*line, maxChars) : *line;
}

void SettingsLineReader::options(std::string_view, std::string &value, std::string_view padding, int since)
{
    if (const std::string *line = take(since)) {
        value = *line;
        if (value.size() < kOptionLength)
            value += padding.substr(std::min(value.size(), padding.size()));
    }
}

void SettingsLineWriter::integer(std::string_view name, int value, int)
{
    // The since argument is ignored, so every field is written whatever version introduced it.
    lines.push_back({nameOf(name), std::to_string(value)});
}

void SettingsLineWriter::byte(std::string_view name, std::uint8_t value, int)
{
    lines.push_back({nameOf(name), std::to_string(static_cast<int>(value))});
}

void SettingsLineWriter::money(std::string_view name, std::int64_t value, int)
{
    lines.push_back({nameOf(name), formatMoneyText(value)});
}

void SettingsLineWriter::text(std::string_view name, const std::string &value, int, std::size_t maxChars)
{
    std::string out =
        singleLineText(maxChars > 0 ? std::string_view(value).substr(0, codePointOffset(value, maxChars))
                                    : std::string_view(value));
    lines.push_back({nameOf(name), std::move(out)});
}

void SettingsLineWriter::options(std::string_view name, const std::string &value, std::string_view, int)
{
    // Option lines are written as given, neither padded nor cut; the padding argument matters only
    // when reading.
    lines.push_back({nameOf(name), singleLineText(value)});
}

} // namespace vz
