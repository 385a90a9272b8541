// The grid's in-cell editor: one digit typed into an amount cell of a full-size ledger.
#include "base/textmeasurer.h"
#include "grid/celleditor.h"
#include "grid/ledgerrules.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000; // title row + 9,999 lines
constexpr int kRow = 5000;

struct Ledger {
    vz::FixedAdvanceMeasurer measurer{8, 16};
    vz::VectorCellStore store{kRows, vz::ledgercol::kCount};
    vz::ColumnRules rules;
    vz::GridColumns columns{measurer, vz::ledgercol::kCount};
    vz::CellEditor editor{store, rules, columns};
    int events = 0;

    explicit Ledger(bool useDecimals)
    {
        vz::applyLedgerRules(rules, useDecimals, &columns);
        vz::fillEmptyLedger(store, false, &columns);
        for (int r = 1; r < kRows; ++r)
            store.setCell(r, vz::ledgercol::Income, "1,234,567");
        editor.events.onChange = [this] { ++events; };
        editor.events.onCellTextChanged = [this](int, int, const std::string &) { ++events; };
    }
};

// A digit typed at the end of a seven-digit amount, then removed again with Backspace
// (two edits per iteration, each regrouping and writing the cell).
void BM_TypeDigitAndBackspace(benchmark::State &state)
{
    Ledger l(state.range(0) != 0);
    l.editor.enter(kRow, vz::ledgercol::Income, vz::EnterCause::Keyboard);
    l.editor.keyDown(vz::EditKey::Left); // reloads and drops the selection
    for (auto _ : state) {
        l.editor.typeChar(U'8');
        l.editor.keyDown(vz::EditKey::Backspace);
    }
    benchmark::DoNotOptimize(l.events);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeDigitAndBackspace)->Arg(0)->Arg(1);

// Entering the cell (all selected) and typing the first digit, which replaces the amount.
void BM_EnterCellAndTypeDigit(benchmark::State &state)
{
    Ledger l(false);
    for (auto _ : state) {
        l.store.setCell(kRow, vz::ledgercol::Income, "1,234,567");
        l.editor.enter(kRow, vz::ledgercol::Income, vz::EnterCause::Keyboard);
        l.editor.typeChar(U'5');
    }
    benchmark::DoNotOptimize(l.events);
}
BENCHMARK(BM_EnterCellAndTypeDigit);

} // namespace

BENCHMARK_MAIN();
