// The column rules of the ledger grid (fifteen columns of a book) and of the totals strip
// under it, the decimals table and the default column titles.
#pragma once

#include "grid/cellstore.h"
#include "grid/columnrules.h"
#include "grid/gridcolumns.h"

#include <array>
#include <string>

namespace vz {

namespace ledgercol {
constexpr int LineNo = 0, Date = 1, SubjectCode = 2, Subject = 3, Memo = 4, SectionCode = 5,
              DescriptionCode = 6, Description = 7, Price = 8, Quantity = 9, Income = 10, Expense = 11,
              Balance = 12, Mark = 13, WesternDate = 14;
constexpr int kCount = 15;
} // namespace ledgercol

constexpr int kTotalsColumns = 13;
constexpr int kTotalsRows = 2;
// At most this many integer digits in an amount cell (price, income, expense, balance).
constexpr int kAmountIntDigits = 13;

inline constexpr const char *kLedgerLengthList = "10,5,10,10,5,5,32,14,8,14,14,14,3,10";
inline constexpr const char *kLedgerNumericList = "0,0,0,0,0,0,0,1,1,1,1,1,0";
inline constexpr const char *kLedgerMinusList = "0,0,0,0,0,0,0,1,1,1,1,1,0";
inline constexpr const char *kLedgerSeparatorList = "0,0,0,0,0,0,0,1,1,1,1,1,0";
inline constexpr const char *kLedgerZeroShownList = "0,0,0,0,0,0,0,0,1,0,0,1,0";

inline constexpr const char *kTotalsLengthList = "10,5,10,10,5,5,32,14,8,14,14,14";
inline constexpr const char *kTotalsNumericList = "0,0,0,0,0,0,1,1,1,1,1,1";
inline constexpr const char *kTotalsMinusList = "0,0,0,0,0,0,0,1,1,1,1,1";
inline constexpr const char *kTotalsSeparatorList = "0,0,0,0,0,0,0,1,1,1,1,1";
inline constexpr const char *kTotalsZeroShownList = "0,0,0,0,0,0,0,0,1,0,0,1";

// Decimals: every column 0, the quantity column 5, income, expense and balance 2 when
// decimals are in use.
void setDecimalsTable(ColumnRules &rules, bool useDecimals);

// The ledger's lists, decimals table and amount digit limits. When columns are given, the
// widths are fitted to the lengths as assigning lengthList does.
void applyLedgerRules(ColumnRules &rules, bool useDecimals, GridColumns *columns = nullptr);
// The same for the totals strip (13 columns).
void applyTotalsRules(ColumnRules &rules, bool useDecimals, GridColumns *columns = nullptr);

// Default titles of a cash book (deposit: 預入金額 / 払戻金額 for income and expense).
std::array<std::string, ledgercol::kCount> defaultLedgerTitles(bool deposit);

// An empty book in every row of the store: titles in row 0 (centred for the column widths
// when given), line numbers in column 0, " " as the marker of every line.
void fillEmptyLedger(CellStore &store, bool deposit, const GridColumns *columns = nullptr);

} // namespace vz
