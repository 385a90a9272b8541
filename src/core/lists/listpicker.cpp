// The picker window's model.
#include "lists/listpicker.h"

#include "io/paths.h"

namespace vz {

std::string ListPicker::caption() const
{
    // The file name sits in full-width parentheses after the list's kind, so a subject list shows
    // as 科目リスト（name）.
    return std::string(kind() == ListKind::Subject ? "科目リスト（" : "摘要リスト（") +
           fileNameOf(m_list.path) + "）";
}

std::string ListPicker::heading(int col, int windowWidth) const
{
    const bool wide = windowWidth > 347;
    switch (col) {
    case 0:
        return "  No";
    case 1:
        return kind() == ListKind::Subject ? "Kｺｰﾄﾞ" : "ｺｰﾄﾞ";
    default:
        if (kind() == ListKind::Subject)
            return wide ? "        科目名" : "  科目名";
        return wide ? "           摘  要" : "  摘　要";
    }
}

std::string ListPicker::cell(int pos, int col) const
{
    if (pos < 1 || pos > m_list.size())
        return {};
    if (col == 0) {
        // The number comes from the list's numbering, not from pos, and is left-padded to five
        // characters: 12 becomes "   12", while a number of five or more digits stays as it is.
        std::string n = std::to_string(m_list.numberAt(pos));
        if (n.size() < 5)
            n.insert(0, 5 - n.size(), ' ');
        return n;
    }
    return col == 1 ? m_list.at(pos).code : m_list.at(pos).name;
}

void ListPicker::setByUse(bool on)
{
    // Rearranging moves the rows, so the old current and top positions would point at other rows;
    // both go back to row 1.
    m_list.arrange(on);
    m_list.currentRow = m_list.topRow = 1;
    if (onByUseChanged)
        onByUseChanged(on);
}

PickerBounds ListPicker::placement(int screenWidth, int defaultWidth, int defaultHeight) const
{
    PickerBounds b = bounds;
    if (b.width <= 0)
        b.width = defaultWidth;
    if (b.height <= 0)
        b.height = defaultHeight;
    // A window never placed goes against the right edge with a 20-pixel margin: a 1920-wide screen
    // and width 300 give left 1600, top 50.
    if (b.left == 0) {
        b.left = screenWidth - b.width - 20;
        b.top = 50;
    }
    // A stored left that would push the window past the right edge is pulled in: left 1700 with
    // width 300 on a 1920-wide screen becomes 1618.
    if (b.left > screenWidth - b.width)
        b.left = screenWidth - b.width - 2;
    if (b.top < 0)
        b.top = 2;
    return b;
}

} // namespace vz
