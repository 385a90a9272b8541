// Printing a 9,999-line book: fitting the ledger's columns to it, pagination and layout of
// every page without drawing, and the whole book into a PDF document at 600 dpi through the
// print layouts. Counters give pages per second.
#include "app/session/columnwidths.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "ledger/layout.h"
#include "print/printjob.h"
#include "ui/base/qtmeasurer.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/renderinggui.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vz;

namespace {

// The constructor body runs after all four members below are constructed, and `source` is left
// pointing at this object's own members. A copy of a BigBook would therefore still point into the
// original.
struct BigBook {
    BigBook()
    {
        com.setDateStyle(DateStyle::Western);
        com.fontSize = 12;
        com.printFontName = "ＭＳ ゴシック";
        applyLedgerRules(rules, false);
        const int rows = kMaxBookRow;
        // Row 0 holds the titles, rows 1 to rows - 1 the lines, and row `rows` the total.
        book.setRowCount(rows + 1);
        const auto titles = defaultLedgerTitles(false);
        for (int c = 0; c < col::Count; ++c)
            book.set(0, c, titles[static_cast<std::size_t>(c)]);
        long long balance = 1000000;
        for (int r = 1; r < rows; ++r) {
            // The month index 0 to 11 is spread evenly over the lines and then shifted to start at
            // April: index 0 gives m = 4, index 8 gives 12 and index 9 gives 1. Months 1 to 3 get
            // 2024 and the others 2023. The day r % 28 + 1 stays within 1 to 28, so every date
            // exists.
            const int month = (r - 1) * 12 / rows;
            const int m = (month + 3) % 12 + 1;
            const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
            const int d = (r % 28) + 1;
            book.set(r, col::LineNo, std::to_string(r));
            book.set(r, col::Date,
                     std::string(m < 4 ? "2024." : "2023.") + mm + "." + (d < 10 ? "0" : "") +
                         std::to_string(d));
            book.set(r, col::Subject, r % 3 ? "消耗品費" : "売上");
            book.set(r, col::Description, "摘要 第" + std::to_string(r) + "号 ｱｲｳ商店");
            // This gives amounts from 1000 to 50999. Every third row adds the whole amount as an
            // income; the other rows subtract a quarter of it as an expense, and the Balance
            // column keeps the running balance.
            const long long amount = 1000 + (r * 37) % 50000;
            if (r % 3 == 0) {
                balance += amount;
                book.set(r, col::Income, groupThousands(std::to_string(amount)));
            } else {
                balance -= amount / 4;
                book.set(r, col::Expense, groupThousands(std::to_string(amount / 4)));
            }
            book.set(r, col::Balance, groupThousands(std::to_string(balance)));
            book.set(r, col::Mark, " ");
        }
        book.set(rows, col::Description, label::GrandTotal);
        book.set(rows, col::Mark, mark::NGK);
        source.book = &book;
        source.com = &com;
        source.rules = &rules;
        source.paper = print::paperType("A4", com);
        const auto w = ledgerColumnWidths(com);
        for (int c = 0; c < col::Count; ++c)
            source.widths[static_cast<std::size_t>(c)] = w[static_cast<std::size_t>(c)];
        // This overrides the line-number width taken from ledgerColumnWidths.
        source.widths[col::LineNo] = 40;
        source.linesPerPage = pageLines("A4", 12, 30);
        source.bookTitle = "現金出納帳";
        source.row1Date = book.at(1, col::Date);
    }
    ComRecord com;
    ColumnRules rules;
    Book book;
    print::PrintSource source;
};

// The function-local static is made on the first call and kept until the program exits, so each
// benchmark can call this before using Qt fonts and measurers without making a second one.
void app()
{
    static const vz::ui::RenderingGui gui("bench");
}

// The columns fitted to every cell, as opening a book does, with a new measurer each time as
// each print run has. `shaped` measures every text through Qt's shaping (a letter spacing
// set on the font, even a neutral one, turns summing off); the widths are the same.
void BM_FitColumns(benchmark::State &state)
{
    app();
    BigBook big;
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(big.com.fontSize);
    // Any nonzero argument sets the font's letter spacing.
    if (state.range(0))
        font.setLetterSpacing(QFont::PercentageSpacing, 100);
    for (auto _ : state) {
        // The measurer is built inside the loop, so its construction is timed in every iteration.
        const vz::ui::QtTextMeasurer measurer(font);
        benchmark::DoNotOptimize(fittedCellWidths(big.book, ledgerColumnWidths(big.com), measurer));
    }
}
BENCHMARK(BM_FitColumns)->ArgName("shaped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaginateAndLayOut(benchmark::State &state)
{
    app();
    BigBook big;
    vz::ui::QtReportMeasurer measurer(96);
    int pages = 0;
    for (auto _ : state) {
        print::LedgerPrintJob job(big.source, measurer, 96);
        // setUpPass runs once before pages 1 to pageCount are built into the same layer. The layer
        // is cleared afterwards, inside the timing, so that cost is measured too.
        job.layout().setUpPass(job.page(), job.layer(), job.printScales(false));
        for (int p = 1; p <= job.pageCount(); ++p) {
            job.layout().buildPage(job.layer(), p);
            benchmark::DoNotOptimize(job.layer().childCount());
        }
        job.layer().clear();
        pages = job.pageCount();
    }
    state.counters["pages"] = pages;
    // This is the number of pages times the iterations, as a kIsRate counter, which the benchmark
    // library divides by the elapsed time.
    state.counters["pages/s"] = benchmark::Counter(
        static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The iterations are fixed because each one lays out every page of the book.
BENCHMARK(BM_PaginateAndLayOut)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintBookToPdf(benchmark::State &state)
{
    app();
    BigBook big;
    vz::ui::QtReportMeasurer measurer(96);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        print::LedgerPrintJob job(big.source, measurer, 96);
        // Each iteration makes a new printer for the same path in the temporary folder, so the
        // file is written again every time.
        auto printer = vz::ui::QtReportPrinter::forPdf(dir.filePath(QStringLiteral("book.pdf")));
        const print::PassOutcome out = job.print(*printer, 1, job.pageCount(), true);
        // A failed pass stops this benchmark and reports the job's error text.
        if (!out.ok)
            state.SkipWithError(out.error.c_str());
        pages = out.pages;
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(
        static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintBookToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
