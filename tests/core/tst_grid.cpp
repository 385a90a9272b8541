// Grid rules: the per-column lists, formatForColumn, stripSeparators, column fitting and the ledger's
// column rules.
#include "grid/columnrules.h"
#include "grid/gridcolumns.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vz;

namespace {

// Calls the member-function pointer on every column from 0 through kTableSize + 1, so the two
// indexes past the end of the table are probed as well, and returns the columns that pass in
// ascending order; one EXPECT_EQ can then compare a whole flag set.
std::vector<int> columnsWhere(const ColumnRules &rules, bool (ColumnRules::*test)(int) const)
{
    std::vector<int> cols;
    for (int c = 0; c < ColumnRules::kTableSize + 2; ++c)
        if ((rules.*test)(c))
            cols.push_back(c);
    return cols;
}

// Both ends are included, so range(8, 12) is {8, 9, 10, 11, 12}; when from is greater than to the
// result is empty.
std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int c = from; c <= to; ++c)
        v.push_back(c);
    return v;
}

} // namespace

// Item n of a list configures column n, so in the ledger list the ones in positions 8 to 12 switch
// on columns 8 to 12. Column 0 is numeric whatever the list says.
TEST(ColumnRules, ParsesFlagLists)
{
    struct Case {
        const char *name;
        const char *list;
        std::vector<int> numeric; // column 0 is always numeric
    } cases[] = {
        {"ledger amounts", "0,0,0,0,0,0,0,1,1,1,1,1,0", {0, 8, 9, 10, 11, 12}},
        {"any item above \"0\" as text", "2,x,00,-1, 1,0", {0, 1, 2, 3}},
        {"first empty item ends the list", "1,,1", {0, 1}},
        {"trailing comma ends the list", "0,1,", {0, 2}},
        {"empty list", "", {0}},
    };
    // In the second case the items are compared as text with "0": "2", "x" and "00" sort above it
    // and switch columns 1 to 3 on, while "-1", " 1" and "0" do not sort above it and leave
    // columns 4 to 6 off.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ColumnRules rules;
        rules.setNumericList(c.list);
        EXPECT_EQ(columnsWhere(rules, &ColumnRules::isNumeric), c.numeric);
    }

    // The other lists read their items differently from the numeric list: in the minus list "2"
    // and "x" leave their columns off, so only columns 1 and 4 take a minus.
    ColumnRules rules;
    rules.setMinusList("1,2,x,1");
    rules.setZeroShownList("0,1");
    rules.setSeparatorList("1");
    EXPECT_EQ(columnsWhere(rules, &ColumnRules::allowsMinus), (std::vector<int>{1, 4}));
    EXPECT_EQ(columnsWhere(rules, &ColumnRules::showsZero), (std::vector<int>{2}));
    // Column 0 groups thousands even though the separator list names only column 1.
    EXPECT_EQ(columnsWhere(rules, &ColumnRules::groupsThousands), (std::vector<int>{0, 1}));
}

// Value lists store each item modulo 256. For example 300 becomes 44, -1 becomes 255 and 256
// becomes 0, and a leading blank is accepted, as " 12" shows. An item that does not fit in an int
// reads 0, while 2147483647 reads 255.
TEST(ColumnRules, ParsesValueListsModulo256)
{
    struct Case {
        const char *name;
        const char *list;
        std::vector<int> firstFive; // columns 1..5 after a list of all 7s was in place
    } cases[] = {
        {"one item configures column 1 only", "35", {35, 7, 7, 7, 7}},
        {"four zeros end at the trailing comma", "0,0,0,0,", {0, 0, 0, 0, 7}},
        {"not a number reads 0", "x,1.5,,9", {0, 0, 7, 7, 7}},
        {"modulo 256", "300,-1,256, 12", {44, 255, 0, 12, 7}},
        {"beyond int range reads 0", "2147483648,2147483647", {0, 255, 7, 7, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ColumnRules rules;
        // Every column is first set to 7, so a column that the second list leaves alone still
        // reads 7 and can be told apart from one that the list sets to 0.
        rules.setLengthList("7,7,7,7,7,7");
        rules.setLengthList(c.list);
        std::vector<int> got;
        for (int col = 1; col <= 5; ++col)
            got.push_back(rules.lengthChars(col));
        EXPECT_EQ(got, c.firstFive);
        // Column 0 never takes a length from a list.
        EXPECT_EQ(rules.lengthChars(0), 0);
    }
}

// A list can only switch flags on: an item that is off does not clear an entry that an earlier
// list switched on.
TEST(ColumnRules, ListsOnlySwitchRulesOnAndStopAt125Items)
{
    ColumnRules rules;
    rules.setNumericList("1,1,1");
    rules.setNumericList("0,0,0");
    EXPECT_TRUE(rules.isNumeric(2)) << "an item that is off leaves the entry as it was";

    // The same text again does nothing, even after a table entry was changed directly.
    rules.lengthTable[1] = 99;
    // The setter compares the new text with the last text it was given, not with the table. A
    // fresh object starts with empty text, so "" returns false, and after the table is edited
    // directly a repeat of "5" returns false and leaves 99 in place.
    EXPECT_FALSE(rules.setLengthList(""));
    rules.setLengthList("5");
    rules.lengthTable[1] = 99;
    EXPECT_FALSE(rules.setLengthList("5"));
    EXPECT_EQ(rules.lengthChars(1), 99);

    // Of the 130 items only 125 are read. Together with column 0, columns 0 to 125 end up numeric
    // and column 126 does not.
    std::string many;
    for (int i = 0; i < 130; ++i)
        many += "1,";
    ColumnRules wide;
    wide.setNumericList(many);
    EXPECT_EQ(columnsWhere(wide, &ColumnRules::isNumeric), range(0, 125));
    EXPECT_FALSE(wide.isNumeric(126));
}

// Commas are removed wherever they stand, but blanks are removed only at the start. An empty
// string comes back empty.
TEST(NumText, CommaCutRemovesLeadingBlanksAndSeparators)
{
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"1,234,567", "1234567"},
        {"   -1,200.50", "-1200.50"},
        {"\xE3\x80\x80"
         "12",
         "12"},
        // Only blanks at the start go: text before an inner blank stays.
        {"12 34", "12 34"},
        {"\xC2\xA5 1,000", "\xC2\xA5 1000"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stripSeparators(c.in), c.out) << c.in;
}

// Both rule sets come from the ledger, and they differ only in the decimals given to the amount
// columns 10 to 12. With comma false, the shown cases return the text as given, even when it is
// not a number.
TEST(NumText, formatForColumn)
{
    ColumnRules rules;
    applyLedgerRules(rules, true);
    ColumnRules noDecimals;
    applyLedgerRules(noDecimals, false);
    struct Case {
        const char *name;
        const ColumnRules *rules;
        int col;
        const char *s;
        bool comma;
        const char *out;
        bool err;
    } cases[] = {
        {"grouped, no decimals", &noDecimals, 10, "1234567", true, "1,234,567", false},
        {"grouped, two decimals", &rules, 10, "1234567", true, "1,234,567.00", false},
        {"five decimals", &rules, 9, "1.5", true, "1.50000", false},
        {"zero hidden", &rules, 10, "0", true, "", false},
        {"zero shown", &rules, 12, "0", true, "0.00", false},
        {"zero shown, no decimals", &noDecimals, 12, "0", false, "0", false},
        {"lone minus", &rules, 10, "-", true, "-", false},
        {"empty", &rules, 10, "", true, "", false},
        {"one blank", &rules, 10, " ", true, "", false},
        {"already grouped passes unchanged", &rules, 10, "1,234", true, "1,234", false},
        {"not a number", &rules, 10, "abc", true, "", true},
        {"not a number without separators", &rules, 10, "abc", false, "abc", false},
        {"without separators unchanged", &rules, 10, "1234.5", false, "1234.5", false},
        {"negative", &rules, 11, "-1234.5", true, "-1,234.50", false},
        {"leading blanks read", &noDecimals, 10, "  42", true, "42", false},
        {"fifteen digits", &noDecimals, 10, "123456789012345", true, "123,456,789,012,345", false},
        // Halves away from zero on the digits; a double sees each just below the half.
        {"1.005 to two decimals", &rules, 10, "1.005", true, "1.01", false},
        {"2.675 to two decimals", &rules, 10, "2.675", true, "2.68", false},
        {"-1.005 to two decimals", &rules, 10, "-1.005", true, "-1.01", false},
        {"0.000015 in the quantity column", &rules, 9, "0.000015", true, "0.00002", false},
        {"1.000005 in the quantity column", &rules, 9, "1.000005", true, "1.00001", false},
        {"0.00015 kept in the quantity column", &rules, 9, "0.00015", true, "0.00015", false},
        {"1.00005 kept in the quantity column", &rules, 9, "1.00005", true, "1.00005", false},
        {"half yen without decimals", &noDecimals, 10, "1234.5", true, "1,235", false},
        {"negative rounding to zero loses its sign", &rules, 10, "-0.001", true, "0.00", false},
        {"carry into a new group", &rules, 10, "999999.995", true, "1,000,000.00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // err starts out as the opposite of the expected value, so each case proves that
        // formatForColumn writes err on the path it takes.
        bool err = !c.err;
        EXPECT_EQ(formatForColumn(*c.rules, c.col, c.s, c.comma, err), c.out);
        EXPECT_EQ(err, c.err);
    }
}

// Money::fromUnits(12345000) shows as 1,234.50, so one unit is a ten-thousandth. That is why 15
// units show as 0.00150 in the five-decimal column 9, and why -1 unit rounds to zero in column 12
// and loses its sign.
TEST(NumText, MoneyCellText)
{
    ColumnRules rules;
    applyLedgerRules(rules, true);
    bool err = true;
    EXPECT_EQ(moneyCellText(rules, 10, Money::fromUnits(12345000), err), "1,234.50");
    EXPECT_FALSE(err);
    // An empty amount gives empty text in column 10, which hides zero, and 0.00 in column 12,
    // which shows it.
    EXPECT_EQ(moneyCellText(rules, 10, Money{}, err), "");
    EXPECT_EQ(moneyCellText(rules, 12, Money{}, err), "0.00");
    EXPECT_EQ(moneyCellText(rules, 12, Money::fromUnits(-1), err), "0.00");
    EXPECT_EQ(moneyCellText(rules, 9, Money::fromUnits(15), err), "0.00150");
}

// normalizeNumber drops leading zeros but keeps one digit before the point, so "." becomes "0."
// and "-.5" becomes "-0.5". makeShownText then groups only the integer digits of a numeric column.
TEST(NumText, EditTextPieces)
{
    struct Case {
        const char *text, *normalized, *grouped;
    } cases[] = {
        {"007", "7", "7"},
        {"00", "0", "0"},
        {".", "0.", "0."},
        {"-.5", "-0.5", "-0.5"},
        {"-0012345.67", "-12345.67", "-12,345.67"},
        {"1234567", "1234567", "1,234,567"},
        {"", "", ""},
        {"-", "-", "-"},
    };
    ColumnRules rules;
    applyLedgerRules(rules, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(normalizeNumber(c.text), c.normalized);
        EXPECT_EQ(makeShownText(rules, 10, normalizeNumber(c.text)), c.grouped);
    }
    EXPECT_EQ(makeShownText(rules, 7, "1234567"), "1234567") << "text columns are shown as they are";
    // splitNumber returns the sign, the integer digits, the point and the fraction digits as
    // separate strings, and each may be empty.
    NumberParts p = splitNumber("-1234.5");
    EXPECT_EQ(p.sign + "|" + p.integer + "|" + p.point + "|" + p.fraction, "-|1234|.|5");
}

// With an 8-pixel advance, averageDigitWidth reports 8 scaled by 10000. textWidthOf adds 2 to the
// advances of non-empty text (3 × 8 + 2 = 26). The right margin scales with setPerInch: 8 at 96
// becomes 12 at 144.
TEST(GridColumns, MetricsAndFitting)
{
    FixedAdvanceMeasurer measurer(8, 16);
    GridColumns columns(measurer, 15, 100);
    EXPECT_EQ(columns.averageDigitWidth(), 80000);
    EXPECT_EQ(columns.rightMargin(), 8);
    EXPECT_EQ(columns.spaceWidth(), 8);
    EXPECT_EQ(columns.fontHeight(), 16);
    EXPECT_EQ(columns.textWidthOf(""), 0);
    EXPECT_EQ(columns.textWidthOf("000"), 26);
    columns.setPerInch(144);
    EXPECT_EQ(columns.rightMargin(), 12);
    columns.setPerInch(96);

    // Titles are centred with blanks: (100 - 32) / 2 / 8 = 4.
    EXPECT_EQ(columns.centredTitle(3, "科目"), "    科目");
    columns.setWidth(2, 20);
    // The title is wider than the 20-pixel column, so no blanks are added in front of it.
    EXPECT_EQ(columns.centredTitle(2, "Kｺｰﾄﾞ"), "Kｺｰﾄﾞ");

    ColumnRules rules;
    rules.setLengthList("0,0,0,14");
    std::vector<std::pair<int, int>> reported;
    // onWidthChanged is recorded here so that the hidden column can later be shown to raise no
    // report.
    columns.onWidthChanged = [&](int col, int width) { reported.emplace_back(col, width); };
    // (100 - 8) / 8 = 11 characters: 11 × 8 + 2 + 8.
    columns.setWidth(4, 100);
    // In every fitted case shown, the return value is one less than the number of characters that
    // fit: 11 characters return 10 and 1 character returns 0.
    EXPECT_EQ(columns.changeWidthSize(rules, 4), 10);
    EXPECT_EQ(columns.width(4), 98);
    EXPECT_EQ(rules.lengthChars(4), 11);
    EXPECT_EQ(columns.changeWidthSize(rules, 3), 10);
    EXPECT_EQ(rules.lengthChars(3), 0) << "a column without a length keeps none";
    // A hidden column keeps kHidden, returns 0 and raises no width report.
    columns.setWidth(5, GridColumns::kHidden);
    reported.clear();
    EXPECT_EQ(columns.changeWidthSize(rules, 5), 0);
    EXPECT_EQ(columns.width(5), GridColumns::kHidden);
    EXPECT_TRUE(reported.empty());
    columns.setWidth(6, 3);
    EXPECT_EQ(columns.changeWidthSize(rules, 6), 0) << "at least one character";
    // Three pixels hold no character, yet the column is widened to one character: 1 × 8 + 2 + 8 =
    // 18.
    EXPECT_EQ(columns.width(6), 18);
}

// Four columns of 64 pixels each. A list item n of length L makes column n L + 1 characters wide.
// A column that the list does not reach is sized from its current width instead, and a numeric
// column stores the fitted length.
TEST(GridColumns, AssigningLengthListFitsEveryColumn)
{
    FixedAdvanceMeasurer measurer(8, 16);
    GridColumns columns(measurer, 4, 64);
    ColumnRules rules;
    rules.setNumericList("0,0,1");
    EXPECT_TRUE(assignLengthList(rules, columns, "10"));
    EXPECT_EQ(columns.width(1), 11 * 8 + 2 + 8) << "length 10: eleven characters";
    EXPECT_EQ(columns.width(2), 9 * 8 + 2 + 8) << "text column without length: its width in digits + 1";
    EXPECT_EQ(rules.lengthChars(2), 0);
    EXPECT_EQ(columns.width(3), 9 * 8 + 2 + 8);
    EXPECT_EQ(rules.lengthChars(3), 9) << "a numeric column takes the fitted length";
    EXPECT_EQ(columns.width(0), 64) << "column 0 is left to the window";
    // The same list text a second time returns false, as the setters of ColumnRules do.
    EXPECT_FALSE(assignLengthList(rules, columns, "10"));
}

// Both decimal settings are checked because only the decimals of the amount columns 10 to 12
// depend on the flag. Column 9 keeps five decimals either way, and columns 8 and 10 to 12 limit
// integers to 13 digits.
TEST(LedgerRules, LedgerAndTotalsColumns)
{
    for (bool useDecimals : {false, true}) {
        SCOPED_TRACE(useDecimals);
        ColumnRules ledger;
        applyLedgerRules(ledger, useDecimals);
        EXPECT_EQ(columnsWhere(ledger, &ColumnRules::isNumeric), (std::vector<int>{0, 8, 9, 10, 11, 12}));
        EXPECT_EQ(columnsWhere(ledger, &ColumnRules::allowsMinus), range(8, 12));
        EXPECT_EQ(columnsWhere(ledger, &ColumnRules::groupsThousands),
                  (std::vector<int>{0, 8, 9, 10, 11, 12}));
        EXPECT_EQ(columnsWhere(ledger, &ColumnRules::showsZero), (std::vector<int>{9, 12}));
        const int amount = useDecimals ? 2 : 0;
        std::vector<int> decimals;
        for (int c = 0; c <= 14; ++c)
            decimals.push_back(ledger.decimals(c));
        EXPECT_EQ(decimals, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 5, amount, amount, amount, 0, 0}));
        std::vector<int> lengths, limits;
        for (int c = 0; c <= 14; ++c) {
            lengths.push_back(ledger.lengthChars(c));
            limits.push_back(ledger.intDigitLimit(c));
        }
        EXPECT_EQ(lengths, (std::vector<int>{0, 10, 5, 10, 10, 5, 5, 32, 14, 8, 14, 14, 14, 3, 10}));
        EXPECT_EQ(limits, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 13, 0, 13, 13, 13, 0, 0}));

        ColumnRules totals;
        applyTotalsRules(totals, useDecimals);
        // The totals rules make column 7 numeric without grouping its thousands, and they give
        // column 13 no length.
        EXPECT_EQ(columnsWhere(totals, &ColumnRules::isNumeric), (std::vector<int>{0, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(columnsWhere(totals, &ColumnRules::groupsThousands),
                  (std::vector<int>{0, 8, 9, 10, 11, 12}));
        EXPECT_EQ(totals.decimals(11), amount);
        EXPECT_EQ(totals.lengthChars(13), 0);
    }
}

// Row 0 receives the titles, and the LineNo column holds each row's own number, as row 3 shows.
// Data rows get a single blank in Mark and an empty amount.
TEST(LedgerRules, EmptyLedgerHasTitlesLineNumbersAndMarkers)
{
    VectorCellStore store(4, ledgercol::kCount);
    fillEmptyLedger(store, false);
    EXPECT_EQ(store.cell(0, ledgercol::Income), "収入金額");
    EXPECT_EQ(store.cell(0, ledgercol::Mark), "ﾏｰｸ");
    EXPECT_EQ(store.cell(3, ledgercol::LineNo), "3");
    EXPECT_EQ(store.cell(2, ledgercol::Mark), " ");
    EXPECT_EQ(store.cell(2, ledgercol::Income), "");
    // With true, fillEmptyLedger rewrites the titles of the income and expense columns with a
    // second set of titles.
    fillEmptyLedger(store, true);
    EXPECT_EQ(store.cell(0, ledgercol::Income), "預入金額");
    EXPECT_EQ(store.cell(0, ledgercol::Expense), "払戻金額");
}
