// A two-page A4 test sheet built from the report items: boxes of each kind, text frames in
// every alignment with Japanese text and figures, lines in each pen style, a ruled table
// and a page number. The batch tool prints it to PDF and the preview window shows it, so
// paper and screen can be compared.
#pragma once

#include "report/reportpanel.h"

namespace vz::report {

constexpr int kTestSheetPages = 2;

// Replaces the layer's items with those of page `pageNumber` (1 or 2). The layer is
// expected to fill the printable area of an A4 portrait page (Fill).
void buildTestSheetPage(ReportLayer &layer, int pageNumber);

} // namespace vz::report
