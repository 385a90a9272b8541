// Recalculation of a 9,999-line book with month totals: a full run, a partial run after one
// amount edit in the middle, and a first run over balances that are all still empty.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "ledger/recalc.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace vz;

namespace {

constexpr int kRows = 9999;
constexpr int kMonthLines = 800;
constexpr int kEditRow = kRows / 2;

// Row 1 the month carry, lines with incomes and expenses, and every ~800 lines a month
// total, its cumulative total and the next month's carry row; the total row last.
Book generatedBook()
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> amount(1, 250'000);
    Book book;
    book.setRowCount(kRows + 1);
    auto set = [&](int r, const char *m, const char *text) {
        book.set(r, col::LineNo, std::to_string(r));
        book.set(r, col::Mark, m);
        book.set(r, col::Description, text);
    };
    set(1, mark::TKR, label::CarryMonth);
    book.set(1, col::Balance, "1,000,000");
    int sinceTotal = 0;
    for (int r = 2; r < kRows; ++r) {
        if (sinceTotal >= kMonthLines && r + 3 < kRows) {
            set(r, mark::TGK, label::MonthTotal);
            set(r + 1, mark::TRK, label::MonthCumulative);
            set(r + 2, mark::TKR, label::CarryMonth);
            r += 2;
            sinceTotal = 0;
            continue;
        }
        set(r, mark::Ordinary, "摘要");
        book.set(r, col::Date, "2024.04.01");
        book.set(r, r % 3 == 0 ? col::Income : col::Expense, groupThousands(std::to_string(amount(rng))));
        ++sinceTotal;
    }
    set(kRows, mark::NGK, label::GrandTotal);
    return book;
}

struct Fixture {
    ColumnRules rules;
    Book book = generatedBook();
    ScriptedMessages messages;
    RecalcContext ctx{rules};
    bool toggle = false;

    Fixture()
    {
        applyLedgerRules(rules, false);
        ctx.hasPeriodTotals = bookHasPeriodTotals(book);
        recalculate(book, ctx, messages);
    }
    // One amount edit in the middle of the book, alternating between two values.
    void edit()
    {
        toggle = !toggle;
        book.set(kEditRow, col::Expense, toggle ? "12,345" : "54,321");
        book.set(kEditRow, col::Income, {});
    }
};

void BM_FullRecalculation(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state) {
        f.edit();
        RecalcResult r = recalculate(f.book, f.ctx, f.messages);
        benchmark::DoNotOptimize(r.balance);
    }
}
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMicrosecond);

void BM_PartialRecalculationAfterEdit(benchmark::State &state)
{
    Fixture f;
    RecalcContext partial = f.ctx;
    partial.partial = true;
    partial.currentRow = kEditRow;
    for (auto _ : state) {
        f.edit();
        RecalcResult r = recalculate(f.book, partial, f.messages);
        benchmark::DoNotOptimize(r.balance);
    }
}
BENCHMARK(BM_PartialRecalculationAfterEdit)->Unit(benchmark::kMicrosecond);

// As after loading: every balance cell empty, so every one is written.
void BM_FirstFullRecalculation(benchmark::State &state)
{
    Fixture f;
    const Book blank = generatedBook();
    for (auto _ : state) {
        state.PauseTiming();
        f.book = blank;
        state.ResumeTiming();
        RecalcResult r = recalculate(f.book, f.ctx, f.messages);
        benchmark::DoNotOptimize(r.balance);
    }
}
BENCHMARK(BM_FirstFullRecalculation)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
