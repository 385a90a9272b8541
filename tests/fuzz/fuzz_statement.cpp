// Fuzz target of the bank-statement reader: any bytes are read, mapped and checked against
// a small deposit book without a crash; every line read without a problem has a real date
// and exactly one of a withdrawal and a deposit, never negative; adding the lines keeps the
// total row last and the rows numbered.
#include "deposit/statementimport.h"
#include "ledger/dates.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const vz::StatementTable table = vz::readStatementTable(bytes);
    if (!table.problem.empty())
        return 0;
    const vz::StatementMapping mapping = vz::guessStatementMapping(table);
    const std::vector<vz::StatementLine> lines = vz::readStatementLines(table, mapping);
    for (const vz::StatementLine &l : lines) {
        if (!l.problem.empty())
            continue;
        if (!vz::isValidDate(l.date.year, l.date.month, l.date.day))
            std::abort();
        if (l.withdrawal.units() < 0 || l.deposit.units() < 0 || l.withdrawal.isZero() == l.deposit.isZero())
            std::abort();
    }
    vz::Book book;
    book.setRowCount(4);
    book.set(1, vz::col::Date, "2024.04.01");
    book.set(1, vz::col::WesternDate, "20240401");
    book.set(1, vz::col::Income, "1000");
    book.set(1, vz::col::Balance, "1000");
    book.set(1, vz::col::Mark, vz::mark::NKR);
    book.set(3, vz::col::Mark, vz::mark::NGK);
    const std::vector<vz::ImportLine> checked = vz::classifyStatementLines(book, lines, vz::ImportSources{});
    (void)vz::checkImportBalance(book, checked);
    const vz::ImportApply applied = vz::addImportedLines(book, checked, vz::DateContext{});
    if (book.marker(book.maxl()) != vz::mark::NGK || (applied.added > 0 && applied.limitLine != 0))
        std::abort();
    for (int r = 1; applied.added > 0 && r < book.maxl(); ++r)
        if (book.at(r, vz::col::LineNo) != std::to_string(r))
            std::abort();
    return 0;
}
