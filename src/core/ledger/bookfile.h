// The book file: one comma-separated CP932 line per grid row, each cell followed by a
// comma. The reader accepts every older layout by its field count; the writer writes
// the current fifteen-field layout.
#pragma once

#include "ledger/book.h"

#include <string>
#include <string_view>
#include <vector>

namespace vz {

namespace bookfile_text {
inline constexpr const char *kSiblingEdition =
    "このファイルは「zudidOR」で作られたものです。必ず保存後に終了して下さい。";
} // namespace bookfile_text

// Splits a line into fields. A field that begins with a double quote runs to the next
// lone double quote ("" inside it is one quote) and the character after that quote is
// dropped; other fields end at a comma. The final comma adds no field. Returns false
// for a quoted field that is never closed.
bool splitBookLine(std::string_view line, std::vector<std::string> &fields);
// Joins the fifteen cells, each followed by a comma. A cell holding a comma or starting
// with a double quote is quoted (quotes inside doubled); CR and LF become blanks.
std::string joinBookLine(const BookRow &cells);
// Appends one cell as joinBookLine writes it, with its comma.
void appendBookField(std::string &line, std::string_view cell);

enum class LayoutKind { Current, NoWesternCode, Twelve, Older, Sibling, Invalid };
// The layout a field count belongs to (16 or more read as the current layout).
LayoutKind layoutOf(std::size_t fieldCount);
// Places the fields of a line of any layout onto the fifteen columns.
BookRow mapFields(std::vector<std::string> &&fields);
// Titles the sibling edition's layouts lack.
void addSiblingTitles(BookRow &titles);

struct BookFileRead {
    std::vector<BookRow> rows;  // rows read, the title row first
    int lastFieldCount = 15;    // field count of the last line read
    bool sibling = false;       // a layout of the sibling edition was read
    bool failed = false;        // reading stopped at a bad line
    std::size_t failedLine = 0; // 1-based line number of the failure
};

// Reads the lines of a book file from its bytes. Lines may end in CR LF or LF; empty
// lines are skipped. Reading stops at a line that is not CP932, has 1 to 6 fields or
// an unclosed quote; the rows before it are kept.
BookFileRead readBookBytes(std::string_view bytes);

struct BookEncodeFailure {
    int row = 0;
    int column = 0;
};
// The file's bytes for rows 0..maxl; false (and where) when a cell has no CP932 form.
bool encodeBookRows(const std::vector<BookRow> &rows, std::string &bytes,
                    BookEncodeFailure *failure = nullptr);

} // namespace vz
