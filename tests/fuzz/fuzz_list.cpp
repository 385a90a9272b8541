// Fuzz target of the code-list reader: any bytes read without a crash, a read never gives
// more than 999 rows, and every list that was read writes and reads back to the same rows
// (a quoted line break as a blank).
#include "lists/listfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const vz::ListFileRead read = vz::parseListBytes(bytes);
    if (read.rows.size() > static_cast<std::size_t>(vz::kMaxListRows))
        std::abort();
    std::string written;
    if (!vz::listFileBytes(read.rows, vz::ListNumbering::Plain, written))
        return 0;
    const vz::ListFileRead again = vz::parseListBytes(written);
    if (!read.rows.empty() && (again.partial() || again.rows.size() != read.rows.size()))
        std::abort();
    for (std::size_t r = 0; r < read.rows.size() && r < again.rows.size(); ++r) {
        vz::ListRow expected = read.rows[r];
        expected.number = std::to_string(r + 1);
        // A quoted line break becomes a blank in the file.
        for (std::string *f : {&expected.code, &expected.name, &expected.extra, &expected.count})
            for (char &ch : *f)
                if (ch == '\r' || ch == '\n')
                    ch = ' ';
        if (!(again.rows[r] == expected))
            std::abort();
    }
    return 0;
}
