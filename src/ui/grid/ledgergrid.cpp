// Ready-made grids of the main window.
#include "ui/grid/ledgergrid.h"

#include "grid/ledgerrules.h"

namespace vz::ui {

TExtGrid *createLedgerGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent)
{
    auto *grid = new TExtGrid(store, parent);
    applyLedgerRules(grid->rules(), options.useDecimals, &grid->columns());
    fitLineNumberColumn(grid);
    grid->UpdateCell();
    return grid;
}

TExtGrid *createTotalsGrid(CellStore &store, const LedgerGridOptions &options, QWidget *parent)
{
    auto *grid = new TExtGrid(store, parent);
    applyTotalsRules(grid->rules(), options.useDecimals, &grid->columns());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

void fitLineNumberColumn(TExtGrid *grid)
{
    std::string sample(1, '5');
    sample += std::to_string(std::max(grid->RowCount() - 1, 0));
    grid->setColWidths(0, grid->columns().TextWidthOf(sample) + grid->columns().RMRG());
}

void fillEmptyLedger(TExtGrid *grid, bool deposit)
{
    vz::fillEmptyLedger(grid->store(), deposit, &grid->columns());
    grid->resetCells();
}

} // namespace vz::ui
