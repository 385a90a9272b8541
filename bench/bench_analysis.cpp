// 科目別並べ替え and 全科目集計表 of a book of 9,950 lines with 40 subjects (room is left
// for the 40 subtotal rows the subject view inserts below the 9,999-row limit): the
// ordering with its grouping recalculation (on rows of the book's own and on rows shared
// with the undo history, as after opening), and the table with its recalculation.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "ledger/recalc.h"
#include "ledger/undohistory.h"
#include "lists/booksorts.h"
#include "lists/summaries.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace vz;

namespace {

constexpr int kLines = 9950;
constexpr int kSubjects = 40;

std::vector<SubjectEntry> subjectList()
{
    std::vector<SubjectEntry> list;
    for (int k = 0; k < kSubjects; ++k)
        list.push_back(SubjectEntry{std::to_string(400 + k), "科目" + std::to_string(k)});
    return list;
}

// Row 1 the year's carry, then lines in date order over one year with random subjects and
// amounts, the total row last.
Book generatedBook()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> amount(1, 250'000);
    std::uniform_int_distribution<int> subject(0, kSubjects - 1);
    Book book;
    book.setRowCount(kLines + 2);
    book.set(1, col::LineNo, "1");
    book.set(1, col::Date, "2024.04.01");
    book.set(1, col::WesternDate, "20240401");
    book.set(1, col::Description, label::CarryYear);
    book.set(1, col::Mark, mark::NKR);
    book.set(1, col::Income, "1,000,000");
    for (int r = 2; r <= kLines; ++r) {
        const int day = (r - 2) * 360 / kLines;
        const int month = (3 + day / 30) % 12 + 1, year = month >= 4 ? 2024 : 2025;
        char date[16], code[16];
        std::snprintf(date, sizeof date, "%04d.%02d.%02d", year, month, day % 30 + 1);
        std::snprintf(code, sizeof code, "%04d%02d%02d", year, month, day % 30 + 1);
        const int k = subject(rng);
        book.set(r, col::LineNo, std::to_string(r));
        book.set(r, col::Date, date);
        book.set(r, col::WesternDate, code);
        book.set(r, col::SubjectCode, std::to_string(400 + k));
        book.set(r, col::Subject, "科目" + std::to_string(k));
        book.set(r, col::Description, "摘要");
        book.set(r, r % 3 == 0 ? col::Income : col::Expense, groupThousands(std::to_string(amount(rng))));
        book.set(r, col::Mark, mark::Ordinary);
    }
    book.set(kLines + 1, col::Description, label::GrandTotal);
    book.set(kLines + 1, col::Mark, mark::NGK);
    return book;
}

// As the command runs it: the blanks of the grouping placed while ordering. With opened:1
// on a book as it stands after opening: its rows shared with the undo history, so the sort
// makes the book's own copy of them as it orders them.
void BM_SubjectSort(benchmark::State &state)
{
    const bool opened = state.range(0) != 0;
    ColumnRules rules;
    applyLedgerRules(rules, false);
    ScriptedMessages messages;
    RecalcContext ctx(rules);
    ctx.view = RecalcView::SubjectSort;
    ctx.grouping = true;
    const Book original = generatedBook();
    Book book;
    UndoHistory history;
    for (auto _ : state) {
        state.PauseTiming();
        book = original;
        if (opened)
            history.start(book, EditState{});
        state.ResumeTiming();
        std::vector<int> blanks;
        RecalcContext grouping = ctx;
        grouping.blanksPlaced = orderBySubjectForGrouping(book, blanks) ? &blanks : nullptr;
        const RecalcResult r = recalculate(book, grouping, messages);
        benchmark::DoNotOptimize(r.subtotalsInserted);
    }
}
BENCHMARK(BM_SubjectSort)->ArgName("opened")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The ordering alone, without the grouping recalculation.
void BM_SubjectOrderOnly(benchmark::State &state)
{
    const Book original = generatedBook();
    Book book;
    for (auto _ : state) {
        state.PauseTiming();
        book = original;
        state.ResumeTiming();
        orderBySubject(book);
        benchmark::DoNotOptimize(book.at(1, col::SubjectCode));
    }
}
BENCHMARK(BM_SubjectOrderOnly)->Unit(benchmark::kMillisecond);

void BM_AllSubjectTable(benchmark::State &state)
{
    ColumnRules rules;
    applyLedgerRules(rules, false);
    ScriptedMessages messages;
    RecalcContext ctx(rules);
    ctx.view = RecalcView::AllSubjectTable;
    SubjectTableRules tableRules;
    tableRules.rules = &rules;
    const std::vector<SubjectEntry> list = subjectList();
    const Book original = generatedBook();
    Book book;
    for (auto _ : state) {
        state.PauseTiming();
        book = original;
        state.ResumeTiming();
        const SubjectTableResult t = makeSubjectTable(book, 1, book.maxl(), list, tableRules, messages);
        const RecalcResult r = recalculate(book, ctx, messages);
        benchmark::DoNotOptimize(t.lines);
        benchmark::DoNotOptimize(r.balance);
    }
}
BENCHMARK(BM_AllSubjectTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
