/*
 * Reads and writes the program's text files. readCp932Lines takes the bytes from readFileBytes,
 * where a pending write of an active journal batch wins over the disk, and passes them to
 * decodeCp932Lines. That function splits them with splitLineViews and decodes each line to UTF-8
 * on its own. The write side runs the other way: encodeCp932Lines encodes each line to CP932 and
 * ends it with CR LF. splitLines can also break lines at lone CRs.
 */
#include "io/textfile.h"

#include "io/encoding.h"
#include "io/journal.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace vz {

// The views point into text, which must outlive them. Empty text gives no lines, and a last line
// without LF is kept only when it is not empty: "a\r\nb" gives "a" and "b", while "a\n" gives only
// "a".
std::vector<std::string_view> splitLineViews(std::string_view text)
{
    std::vector<std::string_view> lines;
    // One line per LF, plus a possible last line without one, is the most there can be.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // The end > start test stops an empty line from looking before its start, which would
        // underflow when the text begins with LF.
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

// With EndsLine each CR left inside a line splits it further: "a\rb" gives "a" and "b", and "a\r"
// as the last line gives only "a". A line without a CR is kept even when it is empty.
std::vector<std::string> splitLines(std::string_view text, LoneCr loneCr)
{
    const std::vector<std::string_view> views = splitLineViews(text);
    if (loneCr == LoneCr::InLine)
        return std::vector<std::string>(views.begin(), views.end());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const std::string_view line = views[i];
        std::size_t start = 0;
        for (std::size_t cr = line.find('\r'); cr != std::string_view::npos; cr = line.find('\r', start)) {
            lines.emplace_back(line.substr(start, cr - start));
            start = cr + 1;
        }
        // A CR that ended the text ended its last line.
        if (start < line.size() || start == 0 || i + 1 < views.size())
            lines.emplace_back(line.substr(start));
    }
    return lines;
}

DecodedLines decodeCp932Lines(std::string_view bytes)
{
    DecodedLines result;
    const std::vector<std::string_view> raw = splitLineViews(bytes);
    result.lines.reserve(raw.size());
    std::string line; // reused, so a line costs one string of its exact size at most
    for (std::size_t i = 0; i < raw.size(); ++i) {
        line.clear();
        std::size_t failAt = 0;
        // failAt is not read. Decoding stops at the first bad line, so later lines are dropped
        // even when they would decode, and only that line's index is reported.
        if (!appendDecodedCp932(raw[i], line, failAt)) {
            result.ok = false;
            result.badLine = i;
            break;
        }
        result.lines.emplace_back(line);
    }
    return result;
}

std::string joinLinesCrLf(const std::vector<std::string> &lines)
{
    std::size_t total = 0;
    for (const auto &l : lines)
        total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto &l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// When the file is Missing, or fails to open, bytes keeps what it held.
ReadStatus readFileBytes(const std::string &path, std::string &bytes)
{
    // Inside a journal batch a file reads as the batch will leave it.
    if (const JournalBatch *batch = JournalBatch::active())
        if (const JournalWrite *pending = batch->find(path)) {
            if (pending->remove)
                return ReadStatus::Missing;
            bytes = pending->bytes;
            return ReadStatus::Ok;
        }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return ReadStatus::Missing;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return ReadStatus::IoError;
    bytes.clear();
    // Room for the whole file at once (it may still change while it is read).
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    std::size_t n;
    // A short read ends the loop, and ferror then tells a read error from the end of the file.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? ReadStatus::IoError : ReadStatus::Ok;
}

TextFileRead readCp932Lines(const std::string &path)
{
    TextFileRead result;
    std::string bytes;
    result.status = readFileBytes(path, bytes);
    if (result.status != ReadStatus::Ok)
        return result;
    DecodedLines decoded = decodeCp932Lines(bytes);
    result.lines = std::move(decoded.lines);
    if (!decoded.ok) {
        result.status = ReadStatus::BadEncoding;
        result.badLine = decoded.badLine;
    }
    return result;
}

// The bytes are built aside and moved into bytes only on success, so a failing character leaves
// bytes as it was. Every line, the last one included, ends with CR LF.
bool encodeCp932Lines(const std::vector<std::string> &lines, std::string &bytes, EncodeFailure *failure)
{
    std::size_t total = 0;
    for (const std::string &line : lines)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t column = 0;
        if (!appendEncodedCp932(lines[i], out, column)) {
            if (failure) {
                failure->line = i;
                failure->column = column;
            }
            return false;
        }
        out += "\r\n";
    }
    bytes = std::move(out);
    return true;
}

} // namespace vz
