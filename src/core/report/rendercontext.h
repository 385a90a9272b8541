// State handed down every render call of one page: the page object's mode, the ratio of
// device to screen resolution for text, and the screen-resolution measuring canvas. It
// replaces process-wide values, so two page objects never see each other's state.
#pragma once

#include "report/reportmeasurer.h"
#include "report/reporttypes.h"

namespace vz::report {

struct RenderContext {
    PrintMode printMode = PrintMode::Idle;
    // Printer pixels per inch / screen pixels per inch while printing; 1 in preview.
    Fixed4 deviceRatio = 1;
    // Measures text at the screen's resolution; never null during a render pass.
    ReportMeasurer *measurer = nullptr;
};

} // namespace vz::report
