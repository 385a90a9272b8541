/*
 * Carries a cash-book line into a deposit book. depositLineFor builds the deposit line from the
 * cash line, the posting kind and the entry texts; postIntoDepositBook parses the deposit book's
 * bytes, inserts that line after the last dated row, renumbers and re-marks rows and returns the
 * book encoded again with the row it went to.
 */
#include "deposit/posting.h"

#include "grid/numtext.h"
#include "ledger/bookfile.h"

namespace vz {

BookRow depositLineFor(const BookRow &cash, PostingKind kind, const PostingTexts &texts)
{
    BookRow line{};
    for (int c = col::Date; c <= col::Quantity; ++c)
        line.set(static_cast<std::size_t>(c), cash[static_cast<std::size_t>(c)]);
    // The balance, like both amounts below, is copied without separators.
    line.set(col::Balance, stripSeparators(cash[col::Balance]));
    line.set(col::Mark, cash[col::Mark]);
    line.set(col::WesternDate, cash[col::WesternDate]);
    const std::string income = stripSeparators(cash[col::Income]);
    const std::string expense = stripSeparators(cash[col::Expense]);
    // The cash book's expense is money paid into the bank, and the other way round;
    // a direct deposit pays in the line's income as it stands.
    line.set(col::Income, kind == PostingKind::DirectDeposit ? income : expense);
    line.set(col::Expense, kind == PostingKind::DirectDeposit ? expense : income);
    // Only a deposit from the mode whose entry texts are used, or any withdrawal, replaces the
    // subject; a withdrawal's description changes only when its entry is used.
    if (kind == PostingKind::DepositFromMode && texts.depositUsesEntry) {
        line.set(col::SubjectCode, texts.depositSubjectCode);
        line.set(col::Subject, texts.depositSubject);
        line.set(col::Description, texts.depositDescription);
    } else if (kind == PostingKind::Withdrawal) {
        line.set(col::SubjectCode, texts.withdrawalSubjectCode);
        line.set(col::Subject, texts.withdrawalSubject);
        if (texts.withdrawalUsesEntry)
            line.set(col::Description, texts.withdrawalDescription);
    }
    return line;
}

PostingResult postIntoDepositBook(std::string_view fileBytes, const BookRow &line, PostingKind kind)
{
    PostingResult result;
    BookFileRead read = readBookBytes(fileBytes);
    if (read.failed || read.rows.empty()) {
        result.status = PostingResult::ReadFailed;
        result.failedLine = read.failed ? read.failedLine : 1;
        return result;
    }
    std::vector<BookRow> &rows = read.rows;
    // A book already at the line limit gets nothing inserted.
    if (rows.size() >= kDepositBookLineLimit) {
        result.status = PostingResult::Full;
        return result;
    }
    std::size_t place = 1;
    // Searches back from the last row to row 1 for a dated row; with none the line goes in at row
    // 1. With rows 0..6 and the last date in row 4, the line goes in at row 5.
    for (std::size_t r = rows.size(); r-- > 1;)
        if (!rows[r][col::Date].empty()) {
            place = r + 1;
            break;
        }
    // Never after the total row.
    if (place > 1 && place == rows.size() && rows[place - 1][col::Mark] == mark::NGK)
        --place;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), line);
    // The new line is numbered by its place.
    rows[place].set(col::LineNo, std::to_string(place));
    const bool deposit = kind != PostingKind::Withdrawal;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (r == place)
            continue;
        // Other rows from 3 on get their index as number only when their number is empty; rows
        // that already have a number keep it.
        if (r >= 3 && rows[r][col::LineNo].empty())
            rows[r].set(col::LineNo, std::to_string(r));
        // Only a deposit turns rows marked # into ordinary rows.
        if (deposit && rows[r][col::Mark] == "#")
            rows[r].set(col::Mark, mark::Ordinary);
    }
    // A character with no encoding fails the whole post and no bytes are returned.
    if (!encodeBookRows(rows, result.bytes)) {
        result.status = PostingResult::Unencodable;
        result.bytes.clear();
        return result;
    }
    result.row = static_cast<int>(place);
    return result;
}

} // namespace vz
