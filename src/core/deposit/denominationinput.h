// The one input path of the denomination counter's grid (金種計算). Keys, typed text,
// input-method text, clicks and the tool bar's buttons reach the grid's cell editor and the
// counter here, in one order; the window and the script runner only translate their events
// into these calls and then show the outcome.
//
// The cursor stays in one column (the count, or the denomination while 金種を書き換える is
// on) of rows 1 to 10. Enter, Down and Up complete the cell, compute the row left and the
// totals, and move; the page keys go to the first or last row without computing (as a click);
// Left, Right, Home, End and Tab stay in the cell; Esc closes with the closing question.
#pragma once

#include "deposit/moneycount.h"
#include "grid/celleditor.h"
#include "grid/columnrules.h"
#include "grid/gridcolumns.h"
#include "grid/gridkey.h"
#include "grid/gridoutcome.h"

#include <string_view>

namespace vz {

// The rules of the counter's grid: the denomination, count and amount are grouped numbers;
// the widths follow the columns' lengths when columns is given.
void applyCounterGridRules(ColumnRules &rules, GridColumns *columns);

class DenominationInput {
public:
    using Outcome = GridOutcome;
    // The tool bar's buttons.
    enum class Command { Print, Preview, Recalculate, KindEdit, Save, Clear, Close };

    // `cells` is the grid's cell editor over `counter`.
    DenominationInput(DenominationCounter &counter, CellEditor &cells);

    // The window was shown: the cursor's cell.
    Outcome shown() const;
    // A navigation or editing key of the grid (without Ctrl or Alt).
    Outcome key(GridKey key);
    // Typed characters, as the keyboard sends them.
    void type(std::string_view utf8);
    // Text committed by the input method, as one piece; false when refused (with a beep).
    bool commitInputMethod(std::string_view utf8);
    void preeditInputMethod(std::string_view utf8);
    // A press (or the view's own move) made (row, col) current: the cursor goes to the row's
    // cell in its column (the total row sends it to row 10).
    Outcome clicked(int row, int col);
    // The cell editor changed a cell's text: the row waits for its computation.
    void cellTextChanged(int row);
    // A button; Close (and Print's computation) first compute what was typed. Close asks
    // about unsaved changes; the outcome is closed when the window may go.
    Outcome command(Command command);

    int row() const { return m_row; }
    int column() const { return m_counter.cursorColumn(); }

private:
    Outcome current(EnterCause cause) const;

    DenominationCounter &m_counter;
    CellEditor &m_cells;
    int m_row = counter::kFirstRow;
    bool m_closed = false;
};

} // namespace vz
