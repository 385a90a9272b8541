// Column widths of a grid and the font metrics that fit them to whole characters: the
// average digit width, the right margin, title centring and the fitting rules.
#pragma once

#include "base/textmeasurer.h"
#include "grid/columnrules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

class GridColumns {
public:
    static constexpr int kHidden = -1;

    explicit GridColumns(const TextMeasurer &measurer, int columnCount = 0, int defaultWidth = 64);

    // A new font (or its measurer): the metrics are measured again.
    void setMeasurer(const TextMeasurer &measurer);
    const TextMeasurer &measurer() const { return *m_measurer; }
    // Screen pixels per inch (96 until the owning window sets it).
    void setPerInch(int perInch);
    int perInch() const { return m_perInch; }

    int count() const { return static_cast<int>(m_widths.size()); }
    void setCount(int columnCount, int defaultWidth = 64);
    int width(int col) const;
    // Sets a width and reports it through onWidthChanged when it changed.
    void setWidth(int col, int width);
    bool isHidden(int col) const { return width(col) < 0; }

    // Average digit width: width of "1234567890" / 10, in 1/10000 pixel.
    std::int64_t averageDigitWidth() const { return m_fontWidth; }
    // The average digit width rounded to a whole pixel.
    int digitWidthPixels() const;
    int fontHeight() const { return m_fontHeight; }
    int spaceWidth() const { return m_spaceWidth; }
    // Right margin added to column widths: averageDigitWidth × pixels per inch / 96, truncated.
    int rightMargin() const;
    // Pixel width of a text in the grid's font.
    int textPixelWidth(std::string_view text) const { return m_measurer->textWidth(text); }
    // Pixel width plus 2, or 0 for an empty text; used for column fitting.
    int textWidthOf(std::string_view text) const;
    // Whole digit widths that fit in a number of pixels (truncated).
    int digitsIn(int pixels) const;

    // title preceded by as many blanks as centre it in column col.
    std::string centredTitle(int col, std::string_view title) const;
    // Fits column col to whole characters after its width changed; returns the character
    // count less 1, or 0 for a hidden column. A configured length follows the new count.
    int changeWidthSize(ColumnRules &rules, int col);
    // Fits every column from 1 to the configured lengths (after lengthList was assigned).
    void fitColumnWidths(ColumnRules &rules);

    std::function<void(int col, int width)> onWidthChanged;

private:
    void measure();

    const TextMeasurer *m_measurer;
    int m_perInch = 96;
    std::vector<int> m_widths;
    std::int64_t m_fontWidth = 10000;
    int m_fontHeight = 0;
    int m_spaceWidth = 1;
};

// The ledger's line-number column: the widest number of a grid of rowCount rows (title row
// included), with a 5 before it for room, and the right margin.
int lineNumberColumnWidth(const GridColumns &columns, int rowCount);

// Assigns lengthList and, when the list changed, fits all column widths to it.
bool assignLengthList(ColumnRules &rules, GridColumns &columns, std::string_view list);

} // namespace vz
