/*
 * Runs a rendering pass. setUpPass fixes the scales, buildPage fills the layer for one page, the
 * page renders it, and the layer is cleared. An exception from any step becomes a PassOutcome with
 * ok false and the exception's message.
 */
#include "print/printrun.h"

#include <algorithm>

namespace vz::print {

PassOutcome printPages(LedgerLayout &layout, report::ReportPage &page, report::ReportLayer &layer,
                       report::ReportPrinter &printer, int from, int to, const RenderScales &scales)
{
    PassOutcome out;
    // From 0 to 5 on a 3-page layout prints pages 1..3. A range wholly past the end returns ok
    // with 0 pages and never begins a job.
    from = std::max(1, from);
    to = std::min(to, layout.pageCount());
    if (to < from)
        return out;
    try {
        layout.setUpPass(page, layer, scales);
        page.setPrinter(&printer);
        // The document is numbered from 1 whatever the first layout page: pages 4..6 become sheets
        // 1..3.
        page.firstPage = 1;
        page.lastPage = to - from + 1;
        page.beginPrint();
        for (int p = from; p <= to; ++p) {
            layout.buildPage(layer, p);
            page.printBase();
            layer.clear();
            page.requestNewSheet();
            ++out.pages;
        }
        page.endPrint();
    } catch (const std::exception &e) {
        layer.clear();
        page.abortPrint();
        out.ok = false;
        out.error = e.what();
    }
    return out;
}

PassOutcome previewPage(LedgerLayout &layout, report::ReportPage &page, report::ReportLayer &layer,
                        report::ReportCanvas &canvas, int p, const RenderScales &scales)
{
    PassOutcome out;
    try {
        layout.setUpPass(page, layer, scales);
        // Any earlier preview is ended before this one begins.
        page.endPreview();
        page.beginPreview();
        // Page 0 draws page 1, and so does a layout with no pages.
        layout.buildPage(layer, std::clamp(p, 1, std::max(1, layout.pageCount())));
        page.previewPage(canvas);
        out.pages = 1;
    } catch (const std::exception &e) {
        out.ok = false;
        out.error = e.what();
    }
    // The layer is cleared after success and failure alike.
    layer.clear();
    return out;
}

} // namespace vz::print
