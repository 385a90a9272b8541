// Fuzz target of the book file reader: any bytes read without a crash, and every book
// that was read writes and reads back to the same cells.
#include "ledger/bookfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vz::BookFileRead read = vz::readBookBytes(bytes);
    if (read.rows.size() > size + 1)
        std::abort();
    std::string written;
    if (!vz::encodeBookRows(read.rows, written))
        return 0;
    vz::BookFileRead again = vz::readBookBytes(written);
    if (again.failed || again.rows.size() != read.rows.size())
        std::abort();
    for (std::size_t r = 0; r < read.rows.size(); ++r) {
        for (std::size_t c = 0; c < vz::col::Count; ++c) {
            std::string expected(read.rows[r][c]);
            for (char &ch : expected)
                if (ch == '\r' || ch == '\n')
                    ch = ' ';
            if (again.rows[r][c] != expected)
                std::abort();
        }
    }
    return 0;
}
