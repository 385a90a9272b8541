// Ready-made grids of the main window.
#include "ui/grid/ledgergrid.h"

#include "grid/ledgerrules.h"

namespace vz::ui {

EditableGrid *createLedgerGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent)
{
    auto *grid = new EditableGrid(store, parent);
    applyLedgerRules(grid->rules(), options.useDecimals, &grid->columns());
    fitLineNumberColumn(grid);
    grid->reloadCell();
    return grid;
}

EditableGrid *createTotalsGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent)
{
    auto *grid = new EditableGrid(store, parent);
    applyTotalsRules(grid->rules(), options.useDecimals, &grid->columns());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

void fitLineNumberColumn(EditableGrid *grid)
{
    std::string sample(1, '5');
    sample += std::to_string(std::max(grid->rowCount() - 1, 0));
    grid->setStoreColumnWidth(0, grid->columns().textWidthOf(sample) + grid->columns().rightMargin());
}

void fillEmptyLedger(EditableGrid *grid, bool deposit)
{
    vz::fillEmptyLedger(grid->store(), deposit, &grid->columns());
    grid->resetCells();
}

} // namespace vz::ui
