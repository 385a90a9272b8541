// Parsing of the per-column comma lists into their tables.
#include "grid/columnrules.h"

#include <climits>
#include <functional>

namespace vz {

namespace {

// 125 items: table index 0 is column 0, which no list item configures, so item k fills index k for
// k from 1 to 125.
constexpr int kMaxItems = ColumnRules::kTableSize - 1;

// Calls fn(column, item) for items 1..125 of the list up to its first empty item.
void forEachItem(std::string_view list, const std::function<void(int, std::string_view)> &fn)
{
    std::size_t pos = 0;
    // Stops after 125 items or when pos passes the end; a trailing comma, as in "5,", moves pos to
    // the end, so no empty item follows it.
    for (int col = 1; col <= kMaxItems && pos < list.size(); ++col) {
        std::size_t comma = list.find(',', pos);
        if (comma == std::string_view::npos)
            comma = list.size();
        std::string_view item = list.substr(pos, comma - pos);
        // An empty item ends the whole list: in "5,,3" the 3 never reaches column 3.
        if (item.empty())
            return;
        fn(col, item);
        pos = comma + 1;
    }
}

// The item's integer value, 0 when it is not a number (leading blanks and a sign allowed).
int itemValue(std::string_view item)
{
    std::size_t i = 0;
    while (i < item.size() && item[i] == ' ')
        ++i;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        negative = item[i] == '-';
        ++i;
    }
    if (i == item.size())
        return 0;
    long long v = 0;
    for (; i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9')
            return 0;
        v = v * 10 + (item[i] - '0');
        // Checked after each digit so v never grows past INT_MAX + 1, which is kept so that
        // "-2147483648" still fits after negation.
        if (v > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        v = -v;
    // "2147483648" without a minus passes the digit loop but is rejected here, giving 0.
    if (v > INT_MAX || v < INT_MIN)
        return 0;
    return static_cast<int>(v);
}

bool assign(std::string &stored, std::string_view list)
{
    // Reassigning the current text leaves the tables untouched, including entries changed at run
    // time.
    if (stored == list)
        return false;
    stored = std::string(list);
    return true;
}

void parseValues(ColumnRules::Table &table, std::string_view list)
{
    // Each value is masked to its low byte: 300 becomes 44, -1 becomes 255.
    forEachItem(list, [&](int col, std::string_view item) {
        // Taken modulo 256, as a one-byte entry.
        table[static_cast<std::size_t>(col)] = static_cast<std::uint8_t>(itemValue(item) & 0xFF);
    });
}

void parseFlags(ColumnRules::Table &table, std::string_view list, bool (*on)(std::string_view))
{
    forEachItem(list, [&](int col, std::string_view item) {
        // A switched-on column stores its own index, which isNumeric and groupsThousands compare
        // against; an off item leaves the previous entry in place.
        if (on(item))
            table[static_cast<std::size_t>(col)] = static_cast<std::uint8_t>(col);
    });
}

bool aboveZero(std::string_view item)
{
    // A string comparison, not a numeric one: "1", "2" and "00" are above "0", while "0", "-1" and
    // " 1" are not.
    return item > std::string_view("0");
}
bool exactlyOne(std::string_view item)
{
    // Only the exact text "1" switches a column on; "01" and " 1" do not.
    return item == "1";
}

} // namespace

bool ColumnRules::setLengthList(std::string_view list)
{
    if (!assign(m_lenText, list))
        return false;
    parseValues(lengthTable, list);
    return true;
}

bool ColumnRules::setDecimalsList(std::string_view list)
{
    if (!assign(m_dotText, list))
        return false;
    parseValues(decimalsTable, list);
    return true;
}

// Numeric and separator lists take any item above "0", the minus and zero-shown lists only "1", so
// "2" switches a numeric column on but not a minus column.
bool ColumnRules::setNumericList(std::string_view list)
{
    if (!assign(m_numText, list))
        return false;
    parseFlags(numericTable, list, aboveZero);
    return true;
}

bool ColumnRules::setMinusList(std::string_view list)
{
    if (!assign(m_minusText, list))
        return false;
    parseFlags(minusTable, list, exactlyOne);
    return true;
}

bool ColumnRules::setSeparatorList(std::string_view list)
{
    if (!assign(m_commaText, list))
        return false;
    parseFlags(separatorTable, list, aboveZero);
    return true;
}

bool ColumnRules::setZeroShownList(std::string_view list)
{
    if (!assign(m_zeroText, list))
        return false;
    parseFlags(zeroShownTable, list, exactlyOne);
    return true;
}

void ColumnRules::setDecimals(int col, int decimals)
{
    // Columns outside 0..125 are ignored; the value is masked to a byte as list items are.
    if (inRange(col))
        decimalsTable[idx(col)] = static_cast<std::uint8_t>(decimals & 0xFF);
}

void ColumnRules::setIntDigitLimit(int col, int digits)
{
    if (inRange(col))
        intDigitLimitTable[idx(col)] = static_cast<std::uint8_t>(digits & 0xFF);
}

} // namespace vz
