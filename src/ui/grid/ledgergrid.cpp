// Ready-made grids of the main window.
#include "ui/grid/ledgergrid.h"

#include "grid/ledgerrules.h"

namespace vz::ui {

EditableGrid *createLedgerGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent)
{
    auto *grid = new EditableGrid(store, parent);
    // The ledger rules also receive the grid's columns, so column rules and widths are set
    // together before the line-number column is fitted.
    applyLedgerRules(grid->rules(), options.useDecimals, &grid->columns());
    fitLineNumberColumn(grid);
    // Loads the current cell into the editor once the rules that format it are in place.
    grid->reloadCell();
    return grid;
}

EditableGrid *createTotalsGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent)
{
    auto *grid = new EditableGrid(store, parent);
    applyTotalsRules(grid->rules(), options.useDecimals, &grid->columns());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The totals strip never takes keyboard focus, so keys stay with the grid that has it.
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

void fitLineNumberColumn(EditableGrid *grid)
{
    grid->setStoreColumnWidth(0, lineNumberColumnWidth(grid->columns(), grid->rowCount()));
}

QFont ledgerScreenFont(const ComRecord &c, QFont base)
{
    // The font changes only when the settings give both a name and a positive size. Otherwise
    // `base` is returned as it came.
    if (!c.fontName.empty() && c.fontSize > 0) {
        base.setFamily(QString::fromStdString(c.fontName));
        base.setPointSize(c.fontSize);
    }
    return base;
}

void fillEmptyLedger(EditableGrid *grid, bool deposit)
{
    vz::fillEmptyLedger(grid->store(), deposit, &grid->columns());
    // The store was filled directly, so the view must be reset to requery counts and texts.
    grid->resetCells();
}

} // namespace vz::ui
