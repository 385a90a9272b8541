// The book: a table of text cells with fifteen columns. Row 0 holds the titles, rows 1 to
// maxl the book, the last one being the total row; column 13 holds each row's kind
// marker. Amounts stay display text in the cells and become Money only for computing.
#pragma once

#include "grid/cellstore.h"
#include "ledger/bookrow.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vz {

// Row-kind markers (column 13), exact and case-sensitive.
namespace mark {
inline constexpr const char *NKR = "NKR"; // carry from the previous year
inline constexpr const char *TKR = "TKR"; // carry from the previous month
inline constexpr const char *HKR = "HKR"; // carry from the previous day
inline constexpr const char *SK = "SK";   // subtotal typed by the user
inline constexpr const char *KSK = "KSK"; // subtotal per subject (subject sort)
inline constexpr const char *TGK = "TGK"; // month or day total
inline constexpr const char *TRK = "TRK"; // cumulative total
inline constexpr const char *NGK = "NGK"; // grand total, always the last row
inline constexpr const char *Ordinary = " ";
} // namespace mark

// Labels of the special rows (column 7), exact including their blanks.
namespace label {
inline constexpr const char *CarryYear = "前年度繰越";
inline constexpr const char *CarryMonth = "前月繰越";
inline constexpr const char *CarryDay = "前日繰越";
inline constexpr const char *Subtotal = "*** 小計 ***";
inline constexpr const char *MonthTotal = "*** 月次計   ***";
inline constexpr const char *DayTotal = "*** 日次計   ***";
inline constexpr const char *MonthCumulative = "*** 月次累計 ***";
inline constexpr const char *DayCumulative = "*** 日次累計 ***";
inline constexpr const char *GrandTotal = "***** 合   計 *****";
} // namespace label

namespace book_text {
inline constexpr const char *kRowLimit = "最大行に達しました。これ以上行を増やせません。";
inline constexpr const char *kOver20Oku = "金額が２０億を越えました。「vozirOD」は２０億以内でご利用下さい。";
} // namespace book_text

// The highest row index a book may reach by user inserts.
constexpr int kMaxBookRow = 9999;

// "KR" at the second and third characters: NKR, TKR, HKR and their "X" forms.
bool isCarryMarker(std::string_view marker);
// The marker without blanks around it (" " and "" are both an ordinary line).
std::string_view trimmedMarker(std::string_view marker);

// Rows a book shares with its undo history: nobody changes them while another holds them.
using SharedRows = std::shared_ptr<std::vector<BookRow>>;

class Book : public CellStore {
public:
    Book() : m_rows(std::make_shared<std::vector<BookRow>>(1)) {}
    // A copy has rows of its own; only share() lets a book share its rows.
    Book(const Book &other) : m_rows(std::make_shared<std::vector<BookRow>>(*other.m_rows)) {}
    Book(Book &&other) noexcept : m_rows(std::exchange(other.m_rows, emptyRows())) {}
    Book &operator=(const Book &other)
    {
        if (this != &other)
            m_rows = std::make_shared<std::vector<BookRow>>(*other.m_rows);
        return *this;
    }
    Book &operator=(Book &&other) noexcept
    {
        std::swap(m_rows, other.m_rows);
        return *this;
    }
    ~Book() override = default;

    // CellStore: rows 0..maxl, columns 0..14.
    int rowCount() const override { return static_cast<int>(m_rows->size()); }
    int colCount() const override { return col::Count; }
    std::string cell(int row, int column) const override;
    void setCell(int row, int column, std::string_view text) override;

    // Direct access for the book's own algorithms (no copies, no bounds checks). A cell's
    // view holds until its row changes. A change of rows shared with the undo history first
    // gives the book a copy of its own, so a view taken before it does not see the change.
    const std::string_view at(int row, int column) const
    {
        return (*m_rows)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    // Writes a cell; writing the text it holds changes nothing (shared rows stay shared).
    void set(int row, int column, std::string_view text)
    {
        if (at(row, column) != text)
            own()[static_cast<std::size_t>(row)].set(static_cast<std::size_t>(column), text);
    }
    const BookRow &row(int r) const { return (*m_rows)[static_cast<std::size_t>(r)]; }
    BookRow &row(int r) { return own()[static_cast<std::size_t>(r)]; }
    const std::vector<BookRow> &rows() const { return *m_rows; }
    std::vector<BookRow> &rows() { return own(); }

    // The rows, shared: the book copies them before its next change while another holds
    // them, and the holder must not change them while the book does.
    SharedRows share() const { return m_rows; }
    // Whether the rows are shared (a change would copy them first).
    bool shared() const { return m_rows.use_count() > 1; }
    // Replaces every row (rows built elsewhere, such as a new order of these).
    void assignRows(std::vector<BookRow> &&rows)
    {
        m_rows = std::make_shared<std::vector<BookRow>>(std::move(rows));
        if (m_rows->empty())
            m_rows->resize(1);
    }

    // The index of the last row (the total row once recalculated).
    int maxl() const { return rowCount() - 1; }
    // Rows 0..n; new rows are cleared book rows.
    void setRowCount(int n);
    // Clear: columns 0-12 and 14 empty, column 13 " ".
    void clearRow(int r);
    void copyRow(int from, int to);
    // Inserts a cleared row at r (rows r.. move down); appends when r == rowCount().
    void insertRow(int r);
    void removeRow(int r);

    std::string_view marker(int r) const { return at(r, col::Mark); }

private:
    static SharedRows emptyRows() { return std::make_shared<std::vector<BookRow>>(1); }
    std::vector<BookRow> &own()
    {
        if (m_rows.use_count() > 1)
            unshare();
        return *m_rows;
    }
    void unshare();

    SharedRows m_rows;
};

} // namespace vz
