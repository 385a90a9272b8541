/*
 * Implements the Book's bounds-checked cell access and its row operations. Every change goes
 * through own(), which first copies rows that are still shared with the undo history, so a holder
 * of share() never sees the change. The marker helpers work on the raw text of column 13.
 */
#include "ledger/book.h"

#include <algorithm>

namespace vz {

bool isCarryMarker(std::string_view marker)
{
    // Only the second and third characters count: "NKR" and "TKRX" pass, "SK" does not.
    return marker.size() >= 3 && marker[1] == 'K' && marker[2] == 'R';
}

std::string_view trimmedMarker(std::string_view marker)
{
    while (!marker.empty() && marker.front() == ' ')
        marker.remove_prefix(1);
    while (!marker.empty() && marker.back() == ' ')
        marker.remove_suffix(1);
    return marker;
}

// A cell out of range gives an empty string.
std::string Book::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= col::Count)
        return {};
    return std::string(at(row, column));
}

void Book::setCell(int row, int column, std::string_view text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= col::Count)
        return;
    set(row, column, text);
}

void Book::unshare()
{
    m_rows = std::make_shared<std::vector<BookRow>>(*m_rows);
}

void Book::setRowCount(int n)
{
    // When rows are shared and the book shrinks, only the first max(n, 1) rows are copied, not
    // rows about to be dropped; own() then finds them unshared.
    const int old = rowCount();
    // Shared rows cut short: only the rows kept are copied.
    if (shared() && n < old)
        m_rows = std::make_shared<std::vector<BookRow>>(m_rows->begin(), m_rows->begin() + std::max(n, 1));
    // Leaves n rows, indices 0 to n - 1, and never fewer than one.
    own().resize(static_cast<std::size_t>(n < 1 ? 1 : n));
    // Rows added from old on get the ordinary marker; row 0 is never cleared here.
    for (int r = old; r < rowCount(); ++r)
        if (r > 0)
            clearRow(r);
}

void Book::clearRow(int r)
{
    BookRow &row = own()[static_cast<std::size_t>(r)];
    row.clear();
    row.set(col::Mark, mark::Ordinary);
}

void Book::copyRow(int from, int to)
{
    std::vector<BookRow> &rows = own();
    rows[static_cast<std::size_t>(to)] = rows[static_cast<std::size_t>(from)];
}

void Book::insertRow(int r)
{
    BookRow blank;
    blank.set(col::Mark, mark::Ordinary);
    std::vector<BookRow> &rows = own();
    rows.insert(rows.begin() + r, blank);
}

void Book::removeRow(int r)
{
    std::vector<BookRow> &rows = own();
    rows.erase(rows.begin() + r);
}

} // namespace vz
