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
    if (text.empty() || text == " ")
        return {};
    if (text == "-")
        return "-";
    if (!rules.showsZero(col) && text == "0")
        return {};
    if (withSeparators && text.find(',') == std::string_view::npos) {
        std::optional<Decimal> value = parseDecimal(text);
        if (!value) {
            error = true;
            return {};
        }
        Decimal rounded = roundHalfAway(*value, rules.decimals(col));
        rounded.intDigits = groupThousands(rounded.intDigits.empty() ? "0" : rounded.intDigits);
        return decimalText(rounded);
    }
    return std::string(text);
}

std::string moneyCellText(const ColumnRules &rules, int col, Money value, bool &error)
{
    return formatForColumn(rules, col, formatMoney(value), rules.groupsThousands(col), error);
}

NumberParts splitNumber(std::string_view text)
{
    NumberParts p;
    if (!text.empty() && text.front() == '-') {
        p.sign.assign(1, '-');
        text.remove_prefix(1);
    }
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        p.integer = std::string(text);
    } else {
        p.integer = std::string(text.substr(0, dot));
        p.point.assign(1, '.');
        p.fraction = std::string(text.substr(dot + 1));
    }
    return p;
}

std::string groupThousands(std::string_view digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string normalizeNumber(std::string_view text)
{
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::size_t zeros = 0;
    while (zeros < text.size() && text[zeros] == '0')
        ++zeros;
    std::string rest(text.substr(zeros));
    if (rest.empty() && zeros > 0)
        rest.assign(1, '0');
    if (!rest.empty() && rest.front() == '.')
        rest.insert(0, 1, '0');
    return sign + rest;
}

std::string makeShownText(const ColumnRules &rules, int col, std::string_view text)
{
    if (!rules.isNumeric(col) || !rules.groupsThousands(col))
        return std::string(text);
    NumberParts p = splitNumber(text);
    return p.sign + groupThousands(p.integer) + p.point + p.fraction;
}

} // namespace vz
