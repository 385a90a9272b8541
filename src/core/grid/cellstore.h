// The cells a grid shows and edits: row 0 holds the titles, column 0 the line numbers, as
// Cells[c][r] of a string grid. The book model, the totals strip and every list provide one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vz {

class CellStore {
public:
    virtual ~CellStore() = default;
    virtual int rowCount() const = 0;
    virtual int colCount() const = 0;
    // Text of a cell; "" outside the table.
    virtual std::string cell(int row, int col) const = 0;
    // Ignored outside the table.
    virtual void setCell(int row, int col, std::string_view text) = 0;
};

// A table held as a vector of rows.
class VectorCellStore : public CellStore {
public:
    VectorCellStore(int rows, int cols);
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int colCount() const override { return m_cols; }
    std::string cell(int row, int col) const override;
    void setCell(int row, int col, std::string_view text) override;
    // New row count; added rows are empty.
    void setRowCount(int rows);

private:
    bool contains(int row, int col) const;

    int m_cols;
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace vz
