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
    bool setColLenList(std::string_view list);
    bool setColDotList(std::string_view list);
    bool setColNumList(std::string_view list);
    bool setColMinusList(std::string_view list);
    bool setColCommaList(std::string_view list);
    bool setColShowZero(std::string_view list);

    const std::string &ColLenList() const { return m_lenText; }
    const std::string &ColDotList() const { return m_dotText; }
    const std::string &ColNumList() const { return m_numText; }
    const std::string &ColMinusList() const { return m_minusText; }
    const std::string &ColCommaList() const { return m_commaText; }
    const std::string &ColShowZero() const { return m_zeroText; }

    // The tables, public so that a window can change a column's rule at run time.
    Table mColLenList{};
    Table mColDotList{};
    Table mColNumList{};
    Table mColMinusList{};
    Table mColCommaList{};
    Table mColShowZero{};
    // At most this many integer digits may be typed into the column; 0 = no limit.
    Table mIntDigitLimit{};

    // Column 0 has entries 0, so it counts as numeric and grouped (line numbers).
    bool isNumeric(int col) const { return inRange(col) && mColNumList[idx(col)] == col; }
    bool groupsThousands(int col) const { return inRange(col) && mColCommaList[idx(col)] == col; }
    bool allowsMinus(int col) const { return inRange(col) && mColMinusList[idx(col)] != 0; }
    bool showsZero(int col) const { return inRange(col) && mColShowZero[idx(col)] != 0; }
    int decimals(int col) const { return inRange(col) ? mColDotList[idx(col)] : 0; }
    int lengthChars(int col) const { return inRange(col) ? mColLenList[idx(col)] : 0; }
    int intDigitLimit(int col) const { return inRange(col) ? mIntDigitLimit[idx(col)] : 0; }

    void setDecimals(int col, int decimals);
    void setIntDigitLimit(int col, int digits);

    static bool inRange(int col) { return col >= 0 && col < kTableSize; }

private:
    static std::size_t idx(int col) { return static_cast<std::size_t>(col); }

    std::string m_lenText, m_dotText, m_numText, m_minusText, m_commaText, m_zeroText;
};

} // namespace vz
