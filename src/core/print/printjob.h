// A ledger printout set up for rendering: the report page, its one layer and the layout of a
// print source, measured with one report measurer at the screen's resolution. The print
// window, the batch tool and the benchmarks print through it, so a book and its settings
// give the same pages wherever they are printed.
#pragma once

#include "print/printrun.h"
#include "report/reportpage.h"

namespace vz::print {

class LedgerPrintJob {
public:
    // The source and the measurer must outlive the job.
    LedgerPrintJob(const PrintSource &source, report::ReportMeasurer &measurer, int screenPpi);
    LedgerPrintJob(const LedgerPrintJob &) = delete;
    LedgerPrintJob &operator=(const LedgerPrintJob &) = delete;

    LedgerLayout &layout() { return m_layout; }
    report::ReportPage &page() { return m_page; }
    report::ReportLayer &layer() { return *m_layer; }
    int pageCount() const { return m_layout.pageCount(); }

    // The scales of printing on paper (or into a PDF file when pdf) at the source's font size.
    RenderScales printScales(bool pdf) const;
    // Pages from..to (clamped to the page count) as one document at printScales(pdf).
    PassOutcome print(report::ReportPrinter &printer, int from, int to, bool pdf);
    // Page p drawn on a canvas at the scales given (the preview).
    PassOutcome preview(report::ReportCanvas &canvas, int p, const RenderScales &scales);

private:
    int m_screenPpi;
    report::ReportPage m_page;
    report::ReportLayer *m_layer;
    LedgerLayout m_layout;
};

} // namespace vz::print
