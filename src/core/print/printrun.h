// Rendering passes of a printout: pages of a layout sent to a printer as one document, or
// one page drawn for the preview. A pass that fails ends its print job without output.
#pragma once

#include "print/ledgerlayout.h"
#include "report/reportcanvas.h"
#include "report/reportprinter.h"

#include <string>

namespace vz::print {

struct PassOutcome {
    bool ok = true;
    std::string error; // the message to show when the pass failed
    int pages = 0;     // pages rendered
};

// Prints pages from..to (1-based, inclusive, clamped to the page count) as one document.
// On a failure the job is aborted (nothing is delivered) and the message returned.
PassOutcome printPages(LedgerLayout &layout, report::ReportPage &page, report::ReportLayer &layer,
                       report::ReportPrinter &printer, int from, int to, const RenderScales &scales);

// Draws page p on a canvas of the page's size (the preview).
PassOutcome previewPage(LedgerLayout &layout, report::ReportPage &page, report::ReportLayer &layer,
                        report::ReportCanvas &canvas, int p, const RenderScales &scales);

} // namespace vz::print
