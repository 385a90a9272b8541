// Posting a transfer into a deposit book's file without showing the book: the matching
// line goes in after the last dated line, every other line stays as it was read.
#pragma once

#include "ledger/book.h"

#include <string>
#include <string_view>

namespace vz {

enum class PostingKind {
    DepositFromMode, // 預金への預入: the created cash line's expense is paid in
    DirectDeposit,   // 指定行を預金へ預入: an income line is paid in as it stands
    Withdrawal,      // 預金からの払戻: the cash line's income is paid out
};

// What the deposit line takes instead of the cash line's subject and description.
struct PostingTexts {
    bool depositUsesEntry = false;    // DepositInEntry '1'
    bool withdrawalUsesEntry = false; // DepositOutEntry '1'
    std::string depositSubject, depositSubjectCode, depositDescription;
    std::string withdrawalSubject, withdrawalSubjectCode, withdrawalDescription;
};

// The line the deposit book gets for a cash line (its line number is set by the posting).
BookRow depositLineFor(const BookRow &cashLine, PostingKind kind, const PostingTexts &texts);

struct PostingResult {
    enum Status { Posted, ReadFailed, Full, Unencodable } status = Posted;
    std::size_t failedLine = 0; // ReadFailed: the 1-based line of the file
    int row = 0;                // Posted: the row the line went to (the title row is row 0)
    std::string bytes;          // Posted: the file's new bytes
};

// Deposit books of this many lines or more take no more postings.
constexpr std::size_t kDepositBookLineLimit = 10000;

// The file's new bytes with the line inserted after its last dated row (row 1 when no row
// has a date) and every later row moved down one. A row from row 3 on without a line
// number gets its row number; for deposits a "#" marker becomes " ". Nothing is returned
// for a file that is not read completely or has reached the line limit.
PostingResult postIntoDepositBook(std::string_view fileBytes, const BookRow &line, PostingKind kind);

} // namespace vz
