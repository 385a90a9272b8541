// The ledger grid on screen: one digit typed into an amount cell of a full-size ledger,
// with the repaint of the current cell, through Qt's key event path (offscreen).
#include "grid/ledgerrules.h"
#include "ui/grid/ledgergrid.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000; // title row + 9,999 lines
constexpr int kRow = 5000;

struct Screen {
    vz::VectorCellStore store{kRows, vz::ledgercol::kCount};
    vz::ui::EditableGrid *grid;

    Screen()
    {
        grid = vz::ui::createLedgerGrid(store, {}, nullptr);
        vz::ui::fillEmptyLedger(grid, false);
        for (int r = 1; r < kRows; ++r)
            store.setCell(r, vz::ledgercol::Income, "1,234,567");
        grid->resetCells();
        grid->beepHook = [] {};
        grid->resize(1200, 600);
        grid->show();
        grid->activateWindow();
        grid->setFocus();
        QApplication::processEvents();
        grid->setCurrent(kRow, vz::ledgercol::Income);
        QApplication::processEvents();
    }
    ~Screen() { delete grid; }

    void key(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &press);
    }
    void repaintCurrent() { grid->viewport()->repaint(grid->visualRect(grid->currentIndex())); }
};

Screen *screen = nullptr;

// Key event, editor, cell write, model notification and the synchronous repaint of the
// current cell; a Backspace restores the cell (two keys per iteration).
void BM_TypeDigitAndRepaint(benchmark::State &state)
{
    Screen &s = *screen;
    s.key(Qt::Key_Left, {});
    s.grid->setCurrent(kRow, vz::ledgercol::Income);
    s.key(Qt::Key_Backspace, {});
    for (auto _ : state) {
        s.key(Qt::Key_8, QStringLiteral("8"));
        s.repaintCurrent();
        s.key(Qt::Key_Backspace, {});
        s.repaintCurrent();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeDigitAndRepaint);

// The repaint of the current cell alone (edit text and caret drawn by the grid).
void BM_RepaintCurrentCell(benchmark::State &state)
{
    Screen &s = *screen;
    for (auto _ : state)
        s.repaintCurrent();
    // 1 when the grid drew the edit text and caret itself (it has the focus).
    state.counters["edit_painted"] = s.grid->paintsEditText(s.grid->currentIndex()) ? 1 : 0;
}
BENCHMARK(BM_RepaintCurrentCell);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Screen s;
    screen = &s;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
