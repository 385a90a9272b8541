// Entry points of the editing commands besides the command table: the pop-up menu's insert,
// the key layer's hooks for column copy and for enabling cut and copy, and the commands as
// functions for the other command sets that reuse them.
#pragma once

#include <string>

namespace vz {

class Session;

// 行の挿入 from the pop-up menu: no snapshot.
bool insertLineFromPopup(Session &s);
// 行の挿入 from the menu or its key: a snapshot from the current row first.
bool insertLineCommand(Session &s);
// 切り取り as the subject sort uses it: no snapshot.
bool cutWithoutSnapshot(Session &s);

// The key layer tells when 切り取り and コピー are enabled: after a cell was selected (true)
// until a key is pressed (false). They start enabled, the grid having a current cell.
void setCutCopyEnabled(Session &s, bool enabled);

// Escape in the ledger: column copy ends and takes the current cell's text.
void columnCopyEscape(Session &s);
// The cell (row, column) became current: while column copy is on it receives the repeated
// text; in the income and expense columns the amount is read and the book recalculated from
// the row. Returns whether the cell was written.
bool columnCopyCellEntered(Session &s, int row, int column);
// The status text under the grid ("【列の連続複写】" while on, blanks otherwise).
std::string columnCopyStatusText(Session &s);

} // namespace vz
