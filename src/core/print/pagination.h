// Division of the shown rows into printed pages, the running sums up to a page, the
// running line number, the title and the period label.
#pragma once

#include "base/money.h"
#include "print/printsource.h"

#include <string>
#include <string_view>
#include <vector>

namespace vz::print {

// The rows of each page, in order. Every layout fills its lines from these lists only; a
// row on no list is not printed.
struct Pagination {
    std::vector<std::vector<int>> pages;
    int pageCount() const { return static_cast<int>(pages.size()); }
    // First row of page p (1-based); 0 past the last page.
    int firstRow(int p) const;
};

// A carry row (NKR, TKR, HKR, also with "X") or an exact SK, KSK, TGK, TRK, NGK row.
bool isMarkerRow(const Book &book, int r);
// The month of a date text: the two characters before its last three, trimmed.
std::string monthKey(std::string_view date);

Pagination paginate(const PrintSource &source);

// Sums from the start of the book (or of page p on the paged-by-month papers and with the
// last row monthly) to the end of page p.
struct Sums {
    Money income, expense, balance;         // carried to the end of the page
    Money pageIncome, pageExpense, pageNet; // within the range summed
};

// Running totals of the rows, read once, so that the sums of any page and the running
// numbers before it cost no pass over the book.
class SumTable {
public:
    explicit SumTable(const PrintSource &source);
    Sums sums(const Pagination &pages, int p) const;
    // Rows before page p that get a running number (a date and no marker).
    int numberedBefore(const Pagination &pages, int p) const;

private:
    const PrintSource &m_source;
    // Totals of rows 1..r that count (row 1, and every row without a marker).
    std::vector<Money> m_income, m_expense;
    // The last counting row up to r with an income or expense (0 when none).
    std::vector<int> m_lastMoved;
    // Rows 0..r with a date and no exact marker, from the first data row.
    std::vector<int> m_numbered;
};

Sums sumRows(const PrintSource &source, const Pagination &pages, int p);
int runningNumberBefore(const PrintSource &source, const Pagination &pages, int p);

// The title: year + "年度" + book name, the deposit book's file, the summary marker.
std::string buildTitle(const PrintSource &source);

enum class LabelKind { Standard, Corporate };
// The period label of page p: "４月分" / "２３年４月分" (Standard), "23年04月" (Corporate).
std::string buildPeriodLabel(const PrintSource &source, const Pagination &pages, int p, LabelKind kind);

} // namespace vz::print
