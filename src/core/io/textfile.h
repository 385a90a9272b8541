// Text files of the program: CP932 bytes with CR LF line ends, read and written whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vz {

// Splits text into lines ended by CR LF or LF. A final line without an end is kept
// when it is not empty. A lone CR stays inside its line (a file's lines), or ends one
// (a text shown or printed, whose lines the messages end with CR).
enum class LoneCr { InLine, EndsLine };
std::vector<std::string> splitLines(std::string_view text, LoneCr loneCr = LoneCr::InLine);
// The same lines as views into text.
std::vector<std::string_view> splitLineViews(std::string_view text);
// Joins lines, each followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string> &lines);

enum class ReadStatus { Ok, Missing, IoError, BadEncoding };

struct TextFileRead {
    ReadStatus status = ReadStatus::Ok;
    std::vector<std::string> lines; // UTF-8; on BadEncoding the lines before the bad one
    std::size_t badLine = 0;        // 0-based index of the first undecodable line
};

struct DecodedLines {
    std::vector<std::string> lines; // UTF-8; when !ok the lines before the bad one
    bool ok = true;
    std::size_t badLine = 0; // 0-based index of the first line that is not CP932
};
// Splits CP932 bytes into lines as splitLines does and decodes each on its own.
DecodedLines decodeCp932Lines(std::string_view bytes);

// Reads a whole file as raw bytes.
ReadStatus readFileBytes(const std::string &path, std::string &bytes);
// Reads a CP932 text file into UTF-8 lines. Each line is decoded on its own, so a bad
// byte fails only from its line on.
TextFileRead readCp932Lines(const std::string &path);

struct EncodeFailure {
    std::size_t line = 0;   // 0-based line that has a character without a CP932 form
    std::size_t column = 0; // code-point index inside that line
};

// Encodes UTF-8 lines to CP932 with CR LF. Returns false (and where) when a character
// has no CP932 form; nothing is produced then.
bool encodeCp932Lines(const std::vector<std::string> &lines, std::string &bytes,
                      EncodeFailure *failure = nullptr);

} // namespace vz
