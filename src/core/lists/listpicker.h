// One showing of a resident picker, as its window shows it: caption, headings, the rows
// with their "No", the "Max:" box, the usage-order box, and where the window is placed.
#pragma once

#include "lists/codelist.h"

#include <functional>
#include <string>

namespace vz {

struct PickerBounds {
    int left = 0, top = 0, width = 0, height = 0; // a left of 0: never placed
};

class ListPicker {
public:
    ListPicker(PickerList &list, PickerBounds placed) : bounds(placed), m_list(list) {}

    PickerList &list() { return m_list; }
    ListKind kind() const { return m_list.kind; }
    // "科目リスト（name）" / "摘要リスト（name）".
    std::string caption() const;
    // Headings of columns 0..2; the third depends on whether the window is wider than 347.
    std::string heading(int col, int windowWidth) const;
    std::string maxText() const { return "Max:" + std::to_string(m_list.size()); }
    int rowCount() const { return m_list.size(); }
    // Column 0 the "No" right-aligned in five characters, 1 the code, 2 the name.
    std::string cell(int pos, int col) const;
    bool byUse() const { return m_list.byUse; }
    // Ticking or clearing the box: the rows rearranged, row 1 current, the setting stored.
    void setByUse(bool on);
    std::function<void(bool)> onByUseChanged;

    // Where the window goes on its first showing: the stored bounds, or (never placed) at the
    // right of the screen; kept on the screen.
    PickerBounds placement(int screenWidth, int defaultWidth, int defaultHeight) const;

    int currentRow() const { return m_list.currentRow; }
    void setCurrentRow(int pos) { m_list.currentRow = pos; }
    int topRow() const { return m_list.topRow; }
    void setTopRow(int pos) { m_list.topRow = pos; }

    PickerBounds bounds; // stored in the settings on every closing

private:
    PickerList &m_list;
};

} // namespace vz
