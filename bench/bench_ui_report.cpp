// Rendering speed of the report engine: one full A4 page of 40 text frames and 100 lines,
// to a preview image, into a PDF document at 600 dpi, and laid out without drawing.
#include "report/reportline.h"
#include "report/reportpage.h"
#include "report/reporttext.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportcanvas.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/renderinggui.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vz::report;
using namespace vz::ui;

namespace {

// A ledger-like page: 40 text frames in 20 rows of a description and an amount, and 100
// rules (rows and columns).
struct BenchPage {
    BenchPage() : measurer(96), page(measurer, 96), layer(page.add<ReportLayer>())
    {
        layer.setAlignment(ReportAlign::Fill);
        for (int row = 0; row < 20; ++row) {
            const int top = 20 + row * 50;
            auto &text = layer.add<ReportText>();
            text.setBounds(0, top, 480, 50);
            text.text = "令和6年4月" + std::to_string(row + 1) + "日 現金売上 ｱｲｳ商店 第" +
                        std::to_string(row) + "号";
            text.verticalPlacement = VerticalPlacement::Middle;
            text.horizontalPlacement = row % 2 ? HorizontalPlacement::Left : HorizontalPlacement::Spread;
            text.marginLeft = 4;
            text.marginRight = 4;
            text.lineWidth = 0;
            text.transparent = true;
            auto &amount = layer.add<ReportText>();
            amount.setBounds(480, top, 242, 50);
            amount.text = std::to_string(1234567 + row * 1111);
            amount.verticalPlacement = VerticalPlacement::Middle;
            amount.rightAlignedFigures = true;
            amount.lineWidth = 0;
            amount.transparent = true;
        }
        for (int i = 0; i < 100; ++i) {
            auto &line = layer.add<ReportLine>();
            if (i < 80) { // rows, some dashed
                const int y = 20 + i * 12;
                line.setBounds(0, y, 722, 1);
                line.setLine({0, 0}, {722, 0});
                line.lineStyle = i % 10 == 9 ? 1 : 0;
            } else { // columns
                const int x = (i - 80) * 38;
                line.setBounds(x, 20, 1, 1000);
                line.setLine({0, 0}, {0, 1000});
            }
        }
    }
    QtReportMeasurer measurer;
    ReportPage page;
    ReportLayer &layer;
};

void BM_PreviewImage(benchmark::State &state)
{
    BenchPage p;
    p.page.beginPreview();
    for (auto _ : state) {
        QImage image = renderPreviewPage(p.page);
        benchmark::DoNotOptimize(image.constBits());
    }
    p.page.endPreview();
}
BENCHMARK(BM_PreviewImage)->Unit(benchmark::kMillisecond);

// Pages rendered into one open PDF document at 600 dpi (the file is written at the end).
void BM_PdfPage600(benchmark::State &state)
{
    QTemporaryDir dir;
    BenchPage p;
    auto printer = QtReportPrinter::forPdf(dir.filePath("bench.pdf"));
    p.page.setPrinter(printer.get());
    p.page.beginPrint();
    for (auto _ : state) {
        p.page.printBase();
        p.page.requestNewSheet();
    }
    p.page.endPrint();
}
BENCHMARK(BM_PdfPage600)->Unit(benchmark::kMillisecond);

// A whole one-page PDF document: start, render, finish and write the file in place.
void BM_PdfDocument600(benchmark::State &state)
{
    QTemporaryDir dir;
    BenchPage p;
    auto printer = QtReportPrinter::forPdf(dir.filePath("bench.pdf"));
    p.page.setPrinter(printer.get());
    for (auto _ : state) {
        p.page.beginPrint();
        p.page.printBase();
        p.page.endPrint();
    }
}
BENCHMARK(BM_PdfDocument600)->Unit(benchmark::kMillisecond);

// Layout alone: measuring and placing every character, drawing on no canvas.
void BM_LayoutOnly(benchmark::State &state)
{
    BenchPage p;
    p.page.beginPaginate();
    for (auto _ : state)
        p.page.paginatePage();
    p.page.endPaginate();
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const RenderingGui gui("bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
