// One row of a book: its fifteen cells back to back in one text, each followed by a comma,
// and where each cell ends. A copy is one text and a small table instead of fifteen texts,
// and the reader fills a row from a line of the file in one piece.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vz {

namespace col {
constexpr int LineNo = 0, Date = 1, SubjectCode = 2, Subject = 3, Memo = 4, SectionCode = 5,
              DescriptionCode = 6, Description = 7, Price = 8, Quantity = 9, Income = 10, Expense = 11,
              Balance = 12, Mark = 13, WesternDate = 14;
constexpr int Count = 15;
} // namespace col

class BookRow {
public:
    static constexpr std::size_t kCells = col::Count;
    using Ends = std::array<std::uint32_t, kCells>;

    // Every cell empty.
    BookRow();
    // The first cells from `cells` in order, the others empty.
    BookRow(std::initializer_list<std::string_view> cells);
    // The cells of `joined` (each cell followed by a comma), which end at `ends`, with room for
    // the separators and decimals amounts read from a file get when they are shown.
    BookRow(std::string_view joined, const Ends &ends);

    static constexpr std::size_t size() { return kCells; }

    // A cell's text. The view holds until this row changes: a caller that changes the row
    // while it needs a cell keeps a copy of the cell.
    const std::string_view operator[](std::size_t c) const
    {
        const std::uint32_t begin = c == 0 ? 0 : m_ends[c - 1] + 1;
        return std::string_view(m_text).substr(begin, m_ends[c] - begin);
    }
    void set(std::size_t c, std::string_view text);
    // Every cell empty.
    void clear() { *this = BookRow(); }

    // The cells as they stand, each followed by a comma (no quoting).
    std::string_view joined() const { return m_text; }
    // Memory the row holds beside itself (its text when longer than a short string).
    std::size_t heapBytes() const { return m_text.capacity() > 15 ? m_text.capacity() + 1 : 0; }

    bool operator==(const BookRow &other) const = default;

private:
    std::string m_text;
    Ends m_ends;
};

} // namespace vz
