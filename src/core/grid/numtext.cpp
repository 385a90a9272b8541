// Number texts of the grid.
#include "grid/numtext.h"

namespace vz {

std::string stripSeparators(std::string_view text)
{
    return removeSeparators(text);
}

std::string formatForColumn(const ColumnRules &rules, int col, std::string_view text, bool withSeparators,
                            bool &error)
{
    error = false;
    // The checks run in this order, so "0" in a column that hides zeros gives "" without being
    // parsed.
    if (text.empty() || text == " ")
        return {};
    if (text == "-")
        return "-";
    if (!rules.showsZero(col) && text == "0")
        return {};
    // A text that already holds "," is returned unchanged rather than read again.
    if (withSeparators && text.find(',') == std::string_view::npos) {
        std::optional<Decimal> value = parseDecimal(text);
        if (!value) {
            error = true;
            return {};
        }
        Decimal rounded = roundHalfAway(*value, rules.decimals(col));
        // An empty integer part is grouped as "0", so the result never starts at the decimal
        // point.
        rounded.intDigits = groupThousands(rounded.intDigits.empty() ? "0" : rounded.intDigits);
        return decimalText(rounded);
    }
    return std::string(text);
}

std::string moneyCellText(const ColumnRules &rules, int col, Money value, bool &error)
{
    return formatForColumn(rules, col, formatMoney(value), rules.groupsThousands(col), error);
}

std::string makeShownText(const ColumnRules &rules, int col, std::string_view text)
{
    // Column 0 has entries 0 in both tables, so it counts as numeric and grouped and its text is
    // split and grouped.
    if (!rules.isNumeric(col) || !rules.groupsThousands(col))
        return std::string(text);
    NumberParts p = splitNumber(text);
    return p.sign + groupThousands(p.integer) + p.point + p.fraction;
}

} // namespace vz
