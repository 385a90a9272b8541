// The one-level undo snapshot of the open book: rows s..maxl as they were, with the
// book's path at the time.
#pragma once

#include "ledger/book.h"

#include <string>
#include <vector>

namespace vz {

struct UndoSnapshot {
    bool exists = false;
    int stUndoRow = 1;           // first row kept
    int oldMaxl = 0;             // maxl at the time
    int oldRowCount = 0;         // row count at the time
    std::vector<BookRow> rows;   // rows stUndoRow..oldMaxl
    std::string path;            // PathName (cash) or BankPathName (deposit) at the time
    bool deposit = false;        // the kind of book the path belongs to
};

} // namespace vz
