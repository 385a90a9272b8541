#include "ledger/bookfile.h"

#include "io/encoding.h"
#include "io/memoryhint.h"
#include "io/textfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vz {

bool splitBookLine(std::string_view rest, std::vector<std::string> &fields)
{
    fields.clear();
    while (!rest.empty()) {
        if (rest.front() == '"') {
            std::string field;
            std::size_t i = 1;
            bool closed = false;
            while (i < rest.size()) {
                if (rest[i] == '"') {
                    if (i + 1 < rest.size() && rest[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                field += rest[i++];
            }
            if (!closed)
                return false;
            fields.push_back(std::move(field));
            // The closing quote and the character after it (the comma).
            rest.remove_prefix(std::min(rest.size(), i + 2));
            continue;
        }
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            fields.emplace_back(rest);
            break;
        }
        fields.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    return true;
}

void appendBookField(std::string &line, std::string_view c)
{
    const bool quote = c.find(',') != std::string_view::npos || (!c.empty() && c.front() == '"');
    if (quote)
        line += '"';
    for (char ch : c) {
        if (ch == '\r' || ch == '\n')
            line += ' ';
        else if (ch == '"' && quote)
            line += "\"\"";
        else
            line += ch;
    }
    if (quote)
        line += '"';
    line += ',';
}

std::string joinBookLine(const BookRow &cells)
{
    // Nearly every row needs no quoting: its cells with their commas are the line.
    const std::string_view joined = cells.joined();
    if (joined.find_first_of("\"\r\n") == std::string_view::npos &&
        static_cast<std::size_t>(std::count(joined.begin(), joined.end(), ',')) == BookRow::kCells)
        return std::string(joined);
    std::string line;
    line.reserve(128);
    for (std::size_t c = 0; c < BookRow::kCells; ++c)
        appendBookField(line, cells[c]);
    return line;
}

LayoutKind layoutOf(std::size_t n)
{
    if (n >= 15)
        return LayoutKind::Current;
    switch (n) {
    case 14:
        return LayoutKind::NoWesternCode;
    case 12:
        return LayoutKind::Twelve;
    case 10:
    case 11:
    case 13:
        return LayoutKind::Older;
    case 7:
    case 8:
    case 9:
        return LayoutKind::Sibling;
    default:
        return LayoutKind::Invalid;
    }
}

BookRow mapFields(std::vector<std::string> &&f)
{
    BookRow row;
    auto take = [&](int column, std::size_t field) {
        if (field < f.size())
            row.set(static_cast<std::size_t>(column), f[field]);
    };
    switch (layoutOf(f.size())) {
    case LayoutKind::Current:
    case LayoutKind::NoWesternCode:
        for (int c = 0; c < col::Count; ++c)
            take(c, static_cast<std::size_t>(c));
        break;
    case LayoutKind::Twelve:
        for (int c = 0; c <= 7; ++c)
            take(c, static_cast<std::size_t>(c));
        take(10, 8);
        take(11, 9);
        take(12, 10);
        take(13, 11);
        break;
    case LayoutKind::Older:
        for (int c = 0; c <= 3; ++c)
            take(c, static_cast<std::size_t>(c));
        take(6, 4);
        take(7, 5);
        take(10, 6);
        take(11, 7);
        take(12, 8);
        take(13, 9);
        break;
    case LayoutKind::Sibling:
        take(0, 0);
        take(1, 1);
        take(3, 2);
        take(7, 3);
        take(10, 4);
        take(11, 5);
        take(12, 6);
        if (f.size() >= 8)
            take(13, 7);
        break;
    case LayoutKind::Invalid:
        break;
    }
    return row;
}

void addSiblingTitles(BookRow &titles)
{
    titles.set(col::SubjectCode, "Kｺｰﾄﾞ");
    titles.set(col::Memo, "内訳");
    titles.set(col::SectionCode, "Bｺｰﾄﾞ");
    titles.set(col::DescriptionCode, "Tｺｰﾄﾞ");
    titles.set(col::Price, "定価");
    titles.set(col::Quantity, "数量");
}

namespace {

// The commas of one line, found in the pass that looks for its end: where the first
// fifteen stand (from the line's start), how many there are (up to fifteen) and whether the
// line holds a quote.
struct LineCommas {
    std::array<std::size_t, col::Count> at{};
    std::size_t count = 0;
    bool quoted = false;
};

// One bit (the top bit of the byte) for each of the eight bytes of `word` equal to `c`; exact,
// with no carry from one byte into the next.
std::uint64_t bytesEqual(std::uint64_t word, unsigned char c)
{
    constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t x = word ^ (c * 0x0101010101010101ULL);
    return ~(((x & low7) + low7) | x | low7);
}

// The end of the line starting at `start` (its line feed, or the text's end), noting its
// commas and quotes on the way: eight bytes at a time, as one comparison finds the three
// characters in all of them.
std::size_t scanLine(std::string_view text, std::size_t start, LineCommas &commas)
{
    commas.count = 0;
    commas.quoted = false;
    const auto note = [&](std::size_t at) {
        const char ch = text[at];
        if (ch == '\n')
            return true;
        if (ch == '"')
            commas.quoted = true;
        else if (commas.count < commas.at.size())
            commas.at[commas.count++] = at - start;
        return false;
    };
    std::size_t at = start;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            std::uint64_t found = bytesEqual(word, ',') | bytesEqual(word, '\n') | bytesEqual(word, '"');
            for (; found != 0; found &= found - 1)
                if (note(at + static_cast<std::size_t>(std::countr_zero(found) >> 3)))
                    return at + static_cast<std::size_t>(std::countr_zero(found) >> 3);
        }
    }
    for (; at < text.size(); ++at) {
        const char ch = text[at];
        if ((ch == ',' || ch == '\n' || ch == '"') && note(at))
            return at;
    }
    return text.size();
}

// A line without quotes of the current layout (nearly every line of a book) goes straight
// into a new row, its cells cut out at the commas as splitBookLine and mapFields would;
// false for any other line.
bool putCurrentLayoutLine(std::string_view line, const LineCommas &commas, BookFileRead &result)
{
    // Fifteen fields or more: fourteen commas with text after the last of them.
    constexpr std::size_t cut = col::Count - 1;
    if (commas.quoted || commas.count < cut || commas.at[cut - 1] + 1 >= line.size())
        return false;
    BookRow::Ends ends;
    for (std::size_t c = 0; c < cut; ++c)
        ends[c] = static_cast<std::uint32_t>(commas.at[c]);
    const std::size_t end = commas.count > cut ? commas.at[cut] : line.size();
    ends[cut] = static_cast<std::uint32_t>(end);
    // The line up to the fifteenth cell's comma holds the cells as the row keeps them.
    if (end < line.size())
        result.rows.emplace_back(line.substr(0, end + 1), ends);
    else
        result.rows.emplace_back(std::string(line) + ',', ends);
    result.lastFieldCount = 15;
    return true;
}

// Splits UTF-8 text into rows; lineNo counts physical lines (for messages).
void readLines(std::string_view text, BookFileRead &result, std::size_t &lineNo)
{
    std::vector<std::string> fields;
    LineCommas commas;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = scanLine(text, start, commas);
        const std::size_t next = end < text.size() ? end + 1 : text.size();
        if (end > start && text[end - 1] == '\r')
            --end;
        std::string_view line = text.substr(start, end - start);
        start = next;
        ++lineNo;
        if (line.empty())
            continue;
        if (putCurrentLayoutLine(line, commas, result))
            continue;
        if (!splitBookLine(line, fields) || layoutOf(fields.size()) == LayoutKind::Invalid) {
            result.failed = true;
            result.failedLine = lineNo;
            return;
        }
        const LayoutKind kind = layoutOf(fields.size());
        result.lastFieldCount = static_cast<int>(fields.size() > 15 ? 15 : fields.size());
        BookRow &row = result.rows.emplace_back(mapFields(std::move(fields)));
        if (kind == LayoutKind::Sibling) {
            result.sibling = true;
            if (result.rows.size() == 1)
                addSiblingTitles(row);
        }
    }
}

} // namespace

BookFileRead readBookBytes(std::string_view bytes)
{
    BookFileRead result;
    result.rows.reserve(bytes.size() / 40 + 2);
    preferLargePages(result.rows.data(), result.rows.capacity() * sizeof(BookRow));
    // One conversion for the whole file: CR and LF never occur inside a CP932 character,
    // so lines can be split after decoding. On a bad byte only the lines before it count.
    Conversion text = decodeCp932(bytes);
    std::size_t badLine = 0;
    if (!text.ok) {
        std::size_t lineStart = bytes.rfind('\n', text.failAt == 0 ? 0 : text.failAt - 1);
        lineStart = (lineStart == std::string_view::npos || text.failAt == 0) ? 0 : lineStart + 1;
        text = decodeCp932(bytes.substr(0, lineStart));
        badLine = 1;
        for (std::size_t i = 0; i < lineStart; ++i)
            if (bytes[i] == '\n')
                ++badLine;
    }
    std::size_t lineNo = 0;
    readLines(text.text, result, lineNo);
    if (badLine && !result.failed) {
        result.failed = true;
        result.failedLine = badLine;
    }
    return result;
}

bool encodeBookRows(const std::vector<BookRow> &rows, std::string &bytes, BookEncodeFailure *failure)
{
    std::string text;
    text.reserve(rows.size() * 64);
    for (const BookRow &row : rows) {
        text += joinBookLine(row);
        text += "\r\n";
    }
    Conversion c = encodeCp932(text);
    if (c.ok) {
        bytes = std::move(c.text);
        return true;
    }
    if (failure) {
        *failure = {};
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int k = 0; k < col::Count; ++k)
                if (!isCp932Encodable(rows[r][static_cast<std::size_t>(k)])) {
                    *failure = BookEncodeFailure{static_cast<int>(r), k};
                    return false;
                }
    }
    return false;
}

} // namespace vz
