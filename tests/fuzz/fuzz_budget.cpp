// Fuzz target of the budget-file reader: any bytes read without a crash; a budget read
// whole writes back the same bytes; after an edit, the written file reads again with the
// same subjects and amounts.
#include "lists/budgetfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vz::BudgetRead read = vz::readBudgetBytes(bytes, "fuzz.csv");
    if (!read.ok) {
        if (read.error.empty())
            std::abort();
        return 0;
    }
    std::string written;
    if (!read.file.encode(written) || written != bytes)
        std::abort();
    // Rewrite every subject line in the writer's form and read it back.
    for (const vz::BudgetFile::Line &l : std::vector(read.file.lines()))
        if (l.kind == vz::BudgetFile::Line::Kind::Subject)
            read.file.setRemark(l.part, l.name, l.code, l.remark + "x");
    if (!read.file.encode(written))
        return 0;
    const vz::BudgetRead again = vz::readBudgetBytes(written, "fuzz.csv");
    if (!again.ok)
        std::abort();
    for (const vz::BudgetFile::Line &l : read.file.lines()) {
        if (l.kind != vz::BudgetFile::Line::Kind::Subject)
            continue;
        const vz::BudgetFile::Line *back = again.file.subject(l.part, l.name);
        if (!back || back->amount != l.amount)
            std::abort();
    }
    return 0;
}
