#include "ledger/bookrow.h"

#include <cassert>

namespace vz {

BookRow::BookRow() : m_text(kCells, ',')
{
    for (std::size_t c = 0; c < kCells; ++c)
        m_ends[c] = static_cast<std::uint32_t>(c);
}

BookRow::BookRow(std::initializer_list<std::string_view> cells)
{
    assert(cells.size() <= kCells);
    std::size_t c = 0;
    for (std::string_view cell : cells) {
        m_text.append(cell);
        m_ends[c++] = static_cast<std::uint32_t>(m_text.size());
        m_text.push_back(',');
    }
    for (; c < kCells; ++c) {
        m_ends[c] = static_cast<std::uint32_t>(m_text.size());
        m_text.push_back(',');
    }
}

BookRow::BookRow(std::string_view joined, const Ends &ends) : m_ends(ends)
{
    m_text.reserve(joined.size() + 16);
    m_text.assign(joined);
}

void BookRow::set(std::size_t c, std::string_view text)
{
    const std::uint32_t begin = c == 0 ? 0 : m_ends[c - 1] + 1;
    const std::uint32_t length = m_ends[c] - begin;
#if defined(__SANITIZE_ADDRESS__)
    // Under the address checker every change moves the row's text, so a view of a cell kept
    // across a change of its row is reported where it is read, not only when the text grows.
    std::string moved;
    moved.reserve(m_text.size() - length + text.size() + 16);
    moved.append(m_text, 0, begin).append(text).append(m_text, m_ends[c]);
    m_text.swap(moved);
#else
    m_text.replace(begin, length, text);
#endif
    const auto shift = static_cast<std::uint32_t>(text.size()) - length;
    for (std::size_t k = c; k < kCells; ++k)
        m_ends[k] += shift;
}

} // namespace vz
