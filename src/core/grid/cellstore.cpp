// A cell table held as a vector of rows.
#include "grid/cellstore.h"

#include <algorithm>

namespace vz {

// m_cols is clamped before setRowCount runs, because setRowCount sizes every new row with m_cols;
// negative sizes give an empty table.
VectorCellStore::VectorCellStore(int rows, int cols) : m_cols(std::max(cols, 0))
{
    setRowCount(rows);
}

bool VectorCellStore::contains(int row, int col) const
{
    return row >= 0 && row < rowCount() && col >= 0 && col < m_cols;
}

std::string VectorCellStore::cell(int row, int col) const
{
    if (!contains(row, col))
        return {};
    // contains has checked both indices against rowCount and m_cols, so both casts land inside the
    // table.
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void VectorCellStore::setCell(int row, int col, std::string_view text)
{
    if (contains(row, col))
        m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(text);
}

void VectorCellStore::setRowCount(int rows)
{
    // Shrinking drops trailing rows; growing appends rows of m_cols empty strings; existing rows
    // keep their text.
    m_rows.resize(static_cast<std::size_t>(std::max(rows, 0)),
                  std::vector<std::string>(static_cast<std::size_t>(m_cols)));
}

} // namespace vz
