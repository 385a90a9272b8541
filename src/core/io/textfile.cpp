#include "io/textfile.h"

#include "io/encoding.h"

#include <cstdio>
#include <filesystem>

namespace vz {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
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

ReadStatus readFileBytes(const std::string &path, std::string &bytes)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return ReadStatus::Missing;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return ReadStatus::IoError;
    bytes.clear();
    char buf[65536];
    std::size_t n;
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
    std::vector<std::string> raw = splitLines(bytes);
    result.lines.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        Conversion c = decodeCp932(raw[i]);
        if (!c.ok) {
            result.status = ReadStatus::BadEncoding;
            result.badLine = i;
            return result;
        }
        result.lines.push_back(std::move(c.text));
    }
    return result;
}

bool encodeCp932Lines(const std::vector<std::string> &lines, std::string &bytes,
                      EncodeFailure *failure)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Conversion c = encodeCp932(lines[i]);
        if (!c.ok) {
            if (failure) {
                failure->line = i;
                failure->column = c.failAt;
            }
            return false;
        }
        out += c.text;
        out += "\r\n";
    }
    bytes = std::move(out);
    return true;
}

} // namespace vz
