// Column widths and their fitting to whole characters.
#include "grid/gridcolumns.h"

#include <algorithm>

namespace vz {

// The measurer is held by pointer and must outlive this object; measure runs here so the metrics
// are valid from the start.
GridColumns::GridColumns(const TextMeasurer &measurer, int columnCount, int defaultWidth)
    : m_measurer(&measurer), m_widths(static_cast<std::size_t>(std::max(columnCount, 0)), defaultWidth)
{
    measure();
}

void GridColumns::setMeasurer(const TextMeasurer &measurer)
{
    m_measurer = &measurer;
    measure();
}

void GridColumns::measure()
{
    // Ten digits' width times 1000 is one digit in 1/10000 pixel: a width of 70 px gives 70000, 7
    // px per digit. The clamp to 1 keeps digitsIn from dividing by zero.
    m_fontWidth =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(m_measurer->textWidth("1234567890")) * 1000);
    m_fontHeight = m_measurer->textHeight();
    // Clamped to 1 because centredTitle divides by it.
    m_spaceWidth = std::max(1, m_measurer->textWidth(" "));
}

void GridColumns::setPerInch(int perInch)
{
    // Zero or negative values fall back to 96.
    m_perInch = perInch > 0 ? perInch : 96;
}

void GridColumns::setCount(int columnCount, int defaultWidth)
{
    m_widths.resize(static_cast<std::size_t>(std::max(columnCount, 0)), defaultWidth);
}

int GridColumns::width(int col) const
{
    if (col < 0 || col >= count())
        return kHidden;
    return m_widths[static_cast<std::size_t>(col)];
}

void GridColumns::setWidth(int col, int width)
{
    if (col < 0 || col >= count())
        return;
    int &w = m_widths[static_cast<std::size_t>(col)];
    if (w == width)
        return;
    w = width;
    if (onWidthChanged)
        onWidthChanged(col, width);
}

int GridColumns::digitWidthPixels() const
{
    // Rounds to the nearest pixel: 75000 gives 80000 / 10000 = 8.
    return static_cast<int>((m_fontWidth + 5000) / 10000);
}

int GridColumns::rightMargin() const
{
    // With 70000 the margin is 7 at 96 per inch and 70000 × 144 / 96 / 10000 = 10 at 144.
    return static_cast<int>(m_fontWidth * m_perInch / 96 / 10000);
}

int GridColumns::textWidthOf(std::string_view text) const
{
    return text.empty() ? 0 : m_measurer->textWidth(text) + 2;
}

int GridColumns::digitsIn(int pixels) const
{
    // 50 pixels at 70000 give 500000 / 70000 = 7 digits.
    return static_cast<int>(static_cast<std::int64_t>(pixels) * 10000 / m_fontWidth);
}

std::string GridColumns::centredTitle(int col, std::string_view title) const
{
    const int room = width(col) - textPixelWidth(title);
    // Half the free room in blanks: width 100, title 40 and a 4-pixel blank give 60 / 2 / 4 = 7
    // blanks.
    const int n = room > 0 ? room / 2 / m_spaceWidth : 0;
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ') + std::string(title);
}

int GridColumns::changeWidthSize(ColumnRules &rules, int col)
{
    if (isHidden(col))
        return 0;
    // At least one character even when the width is below the margin: width 60, margin 7 and 70000
    // give 53 × 10000 / 70000 = 7 characters.
    const int n = std::max(1, digitsIn(width(col) - rightMargin()));
    const std::string sample(static_cast<std::size_t>(n), '0');
    // Only a column that already has a configured length takes the new count; an unconfigured one
    // keeps 0.
    if (rules.lengthChars(col) != 0)
        rules.lengthTable[static_cast<std::size_t>(col)] = static_cast<std::uint8_t>(n & 0xFF);
    setWidth(col, textWidthOf(sample) + rightMargin());
    return n - 1;
}

void GridColumns::fitColumnWidths(ColumnRules &rules)
{
    // Column 0 is left as it is.
    for (int k = 1; k < count(); ++k) {
        int chars;
        if (rules.lengthChars(k) > 0) {
            chars = rules.lengthChars(k) + 1;
        } else {
            // An unconfigured column takes its count from its current width, and a numeric one
            // stores it as its length, so the next fitting takes the configured branch.
            chars = digitsIn(width(k)) + 1;
            if (rules.isNumeric(k) && ColumnRules::inRange(k))
                rules.lengthTable[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(chars & 0xFF);
        }
        // Both branches add one character, so a length of 10 is fitted to eleven zeros, plus 2 and
        // the margin.
        setWidth(k,
                 textWidthOf(std::string(static_cast<std::size_t>(std::max(chars, 1)), '0')) + rightMargin());
    }
}

int lineNumberColumnWidth(const GridColumns &columns, int rowCount)
{
    // rowCount 100 gives "599": the largest line number 99 with a 5 before it.
    const std::string sample = "5" + std::to_string(std::max(rowCount - 1, 0));
    return columns.textWidthOf(sample) + columns.rightMargin();
}

bool assignLengthList(ColumnRules &rules, GridColumns &columns, std::string_view list)
{
    if (!rules.setLengthList(list))
        return false;
    // Widths are refitted only when the list text changed.
    columns.fitColumnWidths(rules);
    return true;
}

} // namespace vz
