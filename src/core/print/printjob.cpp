/*
 * Ties one report page, a single layer owned by that page, and a ledger layout together for
 * printPages and previewPage. Members are built in declaration order, so m_page exists before
 * m_layer points into it.
 */
#include "print/printjob.h"

namespace vz::print {

LedgerPrintJob::LedgerPrintJob(const PrintSource &source, report::ReportMeasurer &measurer, int screenPpi)
    : m_screenPpi(screenPpi), m_page(measurer, screenPpi), m_layer(&m_page.add<report::ReportLayer>()),
      m_layout(source, measurer, screenPpi)
{
}

RenderScales LedgerPrintJob::printScales(bool pdf) const
{
    // The font size is read from the source's settings on every call.
    RenderScales scales = printingScales(m_screenPpi, m_layout.source().com->fontSize);
    scales.pdf = pdf;
    return scales;
}

PassOutcome LedgerPrintJob::print(report::ReportPrinter &printer, int from, int to, bool pdf)
{
    return printPages(m_layout, m_page, *m_layer, printer, from, to, printScales(pdf));
}

PassOutcome LedgerPrintJob::preview(report::ReportCanvas &canvas, int p, const RenderScales &scales)
{
    return previewPage(m_layout, m_page, *m_layer, canvas, p, scales);
}

} // namespace vz::print
