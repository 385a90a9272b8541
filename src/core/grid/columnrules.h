// The per-column rules of a grid: the six comma lists and the 126-entry tables parsed
// from them (numeric, decimals, minus, separators, zero shown, width in characters).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vz {

class ColumnRules {
public:
    static constexpr int kTableSize = 126;
    using Table = std::array<std::uint8_t, kTableSize>;

    // Assigning a list parses it into its table. Item k (from 1) configures column k; the
    // list ends at its first empty item or after 125 items. Flag lists only switch columns
    // on: a column whose item is off keeps its entry. Assigning the current text does nothing.
    // Each returns true when the list was parsed (the text differed).
    bool setLengthList(std::string_view list);
    bool setDecimalsList(std::string_view list);
    bool setNumericList(std::string_view list);
    bool setMinusList(std::string_view list);
    bool setSeparatorList(std::string_view list);
    bool setZeroShownList(std::string_view list);

    const std::string &lengthList() const { return m_lenText; }
    const std::string &decimalsList() const { return m_dotText; }
    const std::string &numericList() const { return m_numText; }
    const std::string &minusList() const { return m_minusText; }
    const std::string &separatorList() const { return m_commaText; }
    const std::string &zeroShownList() const { return m_zeroText; }

    // The tables, public so that a window can change a column's rule at run time.
    Table lengthTable{};
    Table decimalsTable{};
    Table numericTable{};
    Table minusTable{};
    Table separatorTable{};
    Table zeroShownTable{};
    // At most this many integer digits may be typed into the column; 0 = no limit.
    Table intDigitLimitTable{};

    // Column 0 has entries 0, so it counts as numeric and grouped (line numbers).
    bool isNumeric(int col) const { return inRange(col) && numericTable[idx(col)] == col; }
    bool groupsThousands(int col) const { return inRange(col) && separatorTable[idx(col)] == col; }
    bool allowsMinus(int col) const { return inRange(col) && minusTable[idx(col)] != 0; }
    bool showsZero(int col) const { return inRange(col) && zeroShownTable[idx(col)] != 0; }
    int decimals(int col) const { return inRange(col) ? decimalsTable[idx(col)] : 0; }
    int lengthChars(int col) const { return inRange(col) ? lengthTable[idx(col)] : 0; }
    int intDigitLimit(int col) const { return inRange(col) ? intDigitLimitTable[idx(col)] : 0; }

    void setDecimals(int col, int decimals);
    void setIntDigitLimit(int col, int digits);

    static bool inRange(int col) { return col >= 0 && col < kTableSize; }

private:
    static std::size_t idx(int col) { return static_cast<std::size_t>(col); }

    std::string m_lenText, m_dotText, m_numText, m_minusText, m_commaText, m_zeroText;
};

} // namespace vz
