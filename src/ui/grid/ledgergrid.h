// Ready-made grids of the main window: the ledger (fifteen book columns with the ledger's
// rules) and the totals strip under it.
//
//   vz::VectorCellStore cells(15, vz::ledgercol::kCount);       // or the book model's store
//   auto *grid = vz::ui::createLedgerGrid(cells, {useDecimals, false}, parent);
//   vz::ui::fillEmptyLedger(grid, false);                       // titles, line numbers, markers
//   grid->keyHook = [](QKeyEvent *e) { return false; };         // true consumes the key
//   QObject::connect(grid, &vz::ui::EditableGrid::cellTextEdited, ...); // mark the book changed
//
// After a decimals setting change: vz::setDecimalsTable(grid->rules(), on); grid->rulesChanged().
#pragma once

#include "settings/comrecord.h"
#include "ui/grid/editablegrid.h"

namespace vz::ui {

struct LedgerGridOptions {
    bool useDecimals = false; // income, expense and balance with two decimals
    bool deposit = false;     // deposit-book titles
};

// A ledger grid over `store` (15 columns; row 0 titles, column 0 line numbers): the ledger's
// column rules and decimals, widths fitted to them, and the line-number column as wide as
// "5" followed by the last row number. Titles are not written: see fillEmptyLedgerTitles.
EditableGrid *createLedgerGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent = nullptr);
// The totals strip (13 columns, 2 rows): its rules, no scroll bars, no focus.
EditableGrid *createTotalsGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent = nullptr);
// Fills the grid's store as an empty book: centred default titles, line numbers, markers.
void fillEmptyLedger(EditableGrid *grid, bool deposit);
// The line-number column's width for the store's row count.
void fitLineNumberColumn(EditableGrid *grid);
// The ledger's screen font: `base` (the grid's own font) with the settings' font name and
// size when the settings name a font. The layouts measure a printout's rows with it too.
QFont ledgerScreenFont(const ComRecord &c, QFont base);

} // namespace vz::ui
