// The line machinery shared by the four positional settings files: a reader and a
// writer that walk a record's lines in file order, and the parse rules of each kind
// of line (strict integers, bytes, exact decimal money, text, option characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The version number every settings writer puts into its files.
constexpr int kSettingsVersion = 246;

enum class SettingsFault {
    None,
    MissingLine,    // the file ends where a line is due
    NotInteger,     // not a strict decimal 32-bit integer
    ByteOutOfRange, // an integer outside 0-255 on a byte line
    NotMoney,       // not a decimal number, or beyond the money range
    BadEncoding,    // bytes that are not CP932
    Unreadable,     // the file could not be opened or read
};

struct SettingsParseResult {
    SettingsFault fault = SettingsFault::None;
    std::size_t line = 0; // 1-based line of the failure
    bool ok() const { return fault == SettingsFault::None; }
};

// A settings file decoded to UTF-8 lines. Decoding stops at the first line that is not
// valid CP932; badEncoding then says the lines end there because of it.
struct SettingsText {
    SettingsText() = default;
    SettingsText(std::vector<std::string> utf8Lines) : lines(std::move(utf8Lines)) {}
    std::vector<std::string> lines;
    bool badEncoding = false;
};
SettingsText decodeSettingsBytes(std::string_view bytes);

// Where a line's value comes from: a record ("com", "BookSettings"), its index in an
// array of records (-1 for a single record) and the field. The parts point to names
// with static storage; the full name is built only when a message or listing needs it.
struct SettingsFieldName {
    const char *record = "";
    int index = -1;
    std::string_view field;
    std::string text() const; // "com.PathName", "BookSettings[3].TitleName" (the lines' names in the files)
};

// One written line with the name of the field it holds (for messages).
struct SettingsLine {
    SettingsFieldName name;
    std::string text;
};
std::vector<std::string> textsOf(const std::vector<SettingsLine> &lines);
std::vector<std::string> textsOf(std::vector<SettingsLine> &&lines); // moves the texts out

// Line parsers (exposed for tests).
bool parseStrictInt(std::string_view text, int &value);
// Exact decimal text ("12", "-0.5", " 1.5E+0003") to 1/10000 units, rounded half to even;
// separators and anything but blanks around the number fail.
bool parseMoneyText(std::string_view text, std::int64_t &value);
// 1/10000 units to the shortest decimal text with "." ("0", "12.5", "-0.0001").
std::string formatMoneyText(std::int64_t value);
// CR and LF inside a value are written as blanks so the value stays on its line.
std::string singleLineText(std::string_view text);

// The number of option characters in an option line.
constexpr std::size_t kOptionLength = 29;

// Walks a record's lines and reads them from a decoded file. Each visit function takes
// the field's name, the field, and the first file version that has the line (0: every
// version); a line the file's version lacks is skipped and the field keeps its value.
// After the first failure nothing more is read.
class SettingsLineReader {
public:
    SettingsLineReader(const SettingsText &text, int version) : m_text(text), m_version(version) {}

    // Gates from now on by the value of a field read earlier (a file's own version line).
    void followVersion(const int *version) { m_followed = version; }
    bool failed() const { return !m_result.ok(); }
    const SettingsParseResult &result() const { return m_result; }
    std::size_t position() const { return m_next; }

    void integer(std::string_view name, int &value, int since = 0);
    void byte(std::string_view name, std::uint8_t &value, int since = 0);
    void money(std::string_view name, std::int64_t &value, int since = 0);
    // maxChars > 0 cuts a longer text to that many characters.
    void text(std::string_view name, std::string &value, int since = 0, std::size_t maxChars = 0);
    // Option characters: a shorter line is completed from padding (which holds
    // kOptionLength characters); a longer one is kept as it is.
    void options(std::string_view name, std::string &value, std::string_view padding, int since = 0);

private:
    const std::string *take(int since);
    void fail(SettingsFault fault);

    const SettingsText &m_text;
    int m_version;
    const int *m_followed = nullptr;
    std::size_t m_next = 0;
    SettingsParseResult m_result;
};

// Walks a record's lines and produces them, every line whatever its version.
class SettingsLineWriter {
public:
    void integer(std::string_view name, int value, int = 0);
    void byte(std::string_view name, std::uint8_t value, int = 0);
    void money(std::string_view name, std::int64_t value, int = 0);
    void text(std::string_view name, const std::string &value, int = 0, std::size_t maxChars = 0);
    void options(std::string_view name, const std::string &value, std::string_view = {}, int = 0);

    std::vector<SettingsLine> lines;
    const char *record = ""; // the record of the lines to come ("com", "BookSettings")
    int index = -1;          // its index in an array of records, -1 for a single record

private:
    SettingsFieldName nameOf(std::string_view field) const { return {record, index, field}; }
};

} // namespace vz
