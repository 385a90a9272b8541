// The files of the two code lists: the subject list (".kmd") and the description list
// (".tkd"). One comma-text line of five fields per row, CP932 with CR LF, no header:
// row number (regenerated on reading), code, name, the display flag or the linked subject,
// and the usage count.
#pragma once

#include "io/atomicfile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

enum class ListKind { Subject, Description };

// The most rows a list holds.
inline constexpr int kMaxListRows = 999;

struct ListRow {
    std::string number; // as the file had it; ignored, the row number is regenerated
    std::string code;
    std::string name;
    std::string extra; // subject list: the display flag; description list: the linked subject
    std::string count; // usage count, empty means 0
    bool operator==(const ListRow &) const = default;
};

// Why a read stopped before the end of the file.
enum class ListReadProblem { None, Missing, IoError, Empty, NotCp932, BrokenQuote, TooManyRows };

struct ListFileRead {
    std::vector<ListRow> rows; // the rows read before a problem
    ListReadProblem problem = ListReadProblem::None;
    std::size_t line = 0; // 1-based line of the problem (0: the whole file)
    // Read only in part: the file must never be written over from these rows.
    bool partial() const { return problem != ListReadProblem::None && problem != ListReadProblem::Missing; }
};

// The fields of one comma-text line as a row; brokenQuote tells of a quote never closed.
ListRow listRowOfLine(std::string_view utf8Line, bool *brokenQuote = nullptr);
// A row as a comma-text line, with the given row number.
std::string listLineOf(const ListRow &row, const std::string &number);

ListFileRead parseListBytes(std::string_view bytes);
ListFileRead readListFile(const std::string &path);

// How the writer numbers the rows: the editor plainly ("1"), the pickers right-aligned in
// five characters ("    1").
enum class ListNumbering { Plain, Padded };

struct ListEncodeFailure {
    int row = 0;    // 1-based
    int column = 0; // 1 code, 2 name, 3 flag or subject, 4 count
};
// The file's bytes; false (and where) when a cell has no CP932 form.
bool listFileBytes(const std::vector<ListRow> &rows, ListNumbering numbering, std::string &bytes,
                   ListEncodeFailure *failure = nullptr);

struct ListWriteResult {
    bool ok = true;
    bool unencodable = false; // a cell has no CP932 form: nothing was written
    ListEncodeFailure where;
    WriteResult write;
};
ListWriteResult writeListFile(const std::string &path, const std::vector<ListRow> &rows,
                              ListNumbering numbering);

// A usage count as a number: empty, non-numeric or beyond the 32-bit range count as 0.
long long usageCountOf(std::string_view text);

} // namespace vz
