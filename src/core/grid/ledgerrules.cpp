// Column rules, decimals and titles of the ledger grid and its totals strip.
#include "grid/ledgerrules.h"

#include "grid/numtext.h"

namespace vz {

namespace {

constexpr int kQuantityDecimals = 5;
constexpr int kAmountDecimals = 2;

// The flag lists are set before the length list because fitting the widths reads isNumeric to
// decide which unconfigured columns store a length. A length text equal to the stored one refits
// nothing.
void applyLists(ColumnRules &rules, GridColumns *columns, const char *len, const char *num, const char *minus,
                const char *comma, const char *zero)
{
    rules.setNumericList(num);
    rules.setMinusList(minus);
    rules.setSeparatorList(comma);
    rules.setZeroShownList(zero);
    if (columns)
        assignLengthList(rules, *columns, len);
    else
        rules.setLengthList(len);
}

void setAmountLimits(ColumnRules &rules)
{
    // Quantity gets no integer digit limit here.
    for (int col : {ledgercol::Price, ledgercol::Income, ledgercol::Expense, ledgercol::Balance})
        rules.setIntDigitLimit(col, kAmountIntDigits);
}

} // namespace

void setDecimalsTable(ColumnRules &rules, bool useDecimals)
{
    // Cleared first so that amounts set to 2 by an earlier call drop back to 0 when decimals are
    // turned off.
    rules.decimalsTable.fill(0);
    rules.setDecimals(ledgercol::Quantity, kQuantityDecimals);
    const int amount = useDecimals ? kAmountDecimals : 0;
    // Price is not among these columns, so it stays at 0 decimals.
    for (int col : {ledgercol::Income, ledgercol::Expense, ledgercol::Balance})
        rules.setDecimals(col, amount);
}

void applyLedgerRules(ColumnRules &rules, bool useDecimals, GridColumns *columns)
{
    applyLists(rules, columns, kLedgerLengthList, kLedgerNumericList, kLedgerMinusList, kLedgerSeparatorList,
               kLedgerZeroShownList);
    setDecimalsTable(rules, useDecimals);
    setAmountLimits(rules);
}

void applyTotalsRules(ColumnRules &rules, bool useDecimals, GridColumns *columns)
{
    // The totals lists hold 12 items, configuring columns 1 to 12 of the 13-column strip.
    applyLists(rules, columns, kTotalsLengthList, kTotalsNumericList, kTotalsMinusList, kTotalsSeparatorList,
               kTotalsZeroShownList);
    setDecimalsTable(rules, useDecimals);
    setAmountLimits(rules);
}

std::array<std::string, ledgercol::kCount> defaultLedgerTitles(bool deposit)
{
    return {"No",
            "年月日",
            "Kｺｰﾄﾞ",
            "科目",
            "メモ",
            "Bｺｰﾄﾞ",
            "Tｺｰﾄﾞ",
            "摘  要",
            "価格",
            "数量",
            deposit ? "預入金額" : "収入金額",
            deposit ? "払戻金額" : "支出金額",
            "差引残高",
            "ﾏｰｸ",
            "西暦符号"};
}

void fillEmptyLedger(CellStore &store, bool deposit, const GridColumns *columns)
{
    const auto titles = defaultLedgerTitles(deposit);
    // Titles stop at the smaller of the store's columns and the fifteen titles, so a 13-column
    // store gets the first 13.
    for (int c = 0; c < store.colCount() && c < ledgercol::kCount; ++c) {
        const std::string &t = titles[static_cast<std::size_t>(c)];
        // Centring uses each column's width at the time of this call.
        store.setCell(0, c, columns ? columns->centredTitle(c, t) : t);
    }
    for (int r = 1; r < store.rowCount(); ++r) {
        // Every cell of the row is cleared first, the mark column set to a single blank; the line
        // number then replaces column 0, so row 3 reads "3".
        for (int c = 0; c < store.colCount(); ++c)
            store.setCell(r, c, c == ledgercol::Mark ? " " : "");
        store.setCell(r, ledgercol::LineNo, std::to_string(r));
    }
}

} // namespace vz
