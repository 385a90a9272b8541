// Reading and writing the code-list files.
#include "lists/listfile.h"

#include "calendar/commatext.h"
#include "io/encoding.h"
#include "io/textfile.h"

#include <charconv>
#include <climits>

namespace vz {

namespace {

bool isBlank(char c)
{
    // Control bytes and space count as blank. Bytes of 0x80 and above do not, so multibyte text
    // stays inside fields.
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 0x20;
}

// A quoted field whose closing quote never comes: the line was cut or is not comma text.
bool hasUnclosedQuote(std::string_view line)
{
    // Anything after a NUL byte is ignored by the check.
    line = line.substr(0, line.find('\0'));
    std::size_t p = 0;
    const std::size_t n = line.size();
    while (p < n) {
        while (p < n && isBlank(line[p]))
            ++p;
        if (p >= n)
            break;
        if (line[p] == '"') {
            ++p;
            bool closed = false;
            while (p < n) {
                if (line[p] == '"') {
                    // A doubled quote inside a quoted field is an escaped quote, so "a""b" is
                    // scanned as one closed field.
                    if (p + 1 < n && line[p + 1] == '"') {
                        p += 2;
                        continue;
                    }
                    ++p;
                    closed = true;
                    break;
                }
                ++p;
            }
            // e.g. 1,"abc reaches the end of the line without a closing quote, so the line counts
            // as broken.
            if (!closed)
                return true;
        } else {
            // An unquoted field runs up to a comma or a blank; the blanks after it are then
            // skipped.
            while (p < n && line[p] != ',' && !isBlank(line[p]))
                ++p;
        }
        while (p < n && isBlank(line[p]))
            ++p;
        if (p < n && line[p] == ',')
            ++p;
    }
    return false;
}

// No cell carries a line break into the file.
std::string withoutLineBreaks(std::string s)
{
    for (char &c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

} // namespace

ListRow listRowOfLine(std::string_view utf8Line, bool *brokenQuote)
{
    if (brokenQuote)
        *brokenQuote = hasUnclosedQuote(utf8Line);
    std::vector<std::string> f = splitCommaText(utf8Line);
    // Exactly five fields: missing trailing fields become empty strings and fields past the fifth
    // are dropped.
    f.resize(5);
    return ListRow{f[0], f[1], f[2], f[3], f[4]};
}

std::string listLineOf(const ListRow &row, const std::string &number)
{
    // Line breaks become spaces so each row stays a single line when read back.
    return joinCommaText({withoutLineBreaks(number), withoutLineBreaks(row.code), withoutLineBreaks(row.name),
                          withoutLineBreaks(row.extra), withoutLineBreaks(row.count)});
}

ListFileRead parseListBytes(std::string_view bytes)
{
    ListFileRead read;
    // An empty file gets its own problem, apart from files that fail to decode.
    if (bytes.empty()) {
        read.problem = ListReadProblem::Empty;
        return read;
    }
    DecodedLines lines = decodeCp932Lines(bytes);
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        // Checked before each row is added, so at most kMaxListRows rows are kept and line names
        // the first line past the limit, counted from 1.
        if (static_cast<int>(read.rows.size()) >= kMaxListRows) {
            read.problem = ListReadProblem::TooManyRows;
            read.line = i + 1;
            return read;
        }
        bool broken = false;
        ListRow row = listRowOfLine(lines.lines[i], &broken);
        if (broken) {
            read.problem = ListReadProblem::BrokenQuote;
            read.line = i + 1;
            return read;
        }
        read.rows.push_back(std::move(row));
    }
    // Decoding stopped early. The rows read so far are kept, and when they already reach the
    // limit, TooManyRows is reported instead of the encoding fault.
    if (!lines.ok) {
        if (static_cast<int>(read.rows.size()) >= kMaxListRows) {
            read.problem = ListReadProblem::TooManyRows;
            read.line = lines.badLine + 1;
        } else {
            read.problem = ListReadProblem::NotCp932;
            read.line = lines.badLine + 1;
        }
    }
    return read;
}

ListFileRead readListFile(const std::string &path)
{
    std::string bytes;
    switch (readFileBytes(path, bytes)) {
    case ReadStatus::Ok:
        return parseListBytes(bytes);
    case ReadStatus::Missing: {
        ListFileRead read;
        read.problem = ListReadProblem::Missing;
        return read;
    }
    default: {
        ListFileRead read;
        read.problem = ListReadProblem::IoError;
        return read;
    }
    }
}

bool listFileBytes(const std::vector<ListRow> &rows, ListNumbering numbering, std::string &bytes,
                   ListEncodeFailure *failure)
{
    bytes.clear();
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ListRow &r = rows[i];
        const std::string *cells[] = {&r.code, &r.name, &r.extra, &r.count};
        // Only the four cells a row carries are checked, before any line is built. A failure names
        // the row and column from 1, e.g. the third row's name gives {3, 2}.
        for (int c = 0; c < 4; ++c) {
            if (!isCp932Encodable(*cells[c])) {
                if (failure)
                    *failure = ListEncodeFailure{static_cast<int>(i) + 1, c + 1};
                return false;
            }
        }
        std::string number = std::to_string(i + 1);
        // Padded numbering right-aligns to five characters, e.g. row 42 becomes "   42"; numbers
        // of five or more digits stay as they are.
        if (numbering == ListNumbering::Padded && number.size() < 5)
            number.insert(0, 5 - number.size(), ' ');
        lines.push_back(listLineOf(r, number));
    }
    EncodeFailure where;
    if (!encodeCp932Lines(lines, bytes, &where)) {
        if (failure)
            *failure = ListEncodeFailure{static_cast<int>(where.line) + 1, 0};
        // Bytes are cleared so a caller never receives partial output.
        bytes.clear();
        return false;
    }
    return true;
}

ListWriteResult writeListFile(const std::string &path, const std::vector<ListRow> &rows,
                              ListNumbering numbering)
{
    ListWriteResult result;
    std::string bytes;
    // An unencodable row stops the write before the file is touched.
    if (!listFileBytes(rows, numbering, bytes, &result.where)) {
        result.ok = false;
        result.unencodable = true;
        return result;
    }
    result.write = writeFileAtomic(path, bytes);
    result.ok = result.write.ok;
    return result;
}

long long usageCountOf(std::string_view text)
{
    if (text.empty())
        return 0;
    // A leading '+' is skipped, so "+12" gives 12; a '-' is left for from_chars, so "-3" gives -3.
    std::size_t start = text[0] == '+' ? 1 : 0;
    long long value = 0;
    const char *first = text.data() + start;
    const char *last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Trailing text, overflow or a value outside int all give 0, e.g. "12a" and "3000000000" both
    // give 0.
    if (ec != std::errc() || ptr != last || value > INT_MAX || value < INT_MIN)
        return 0;
    return value;
}

} // namespace vz
