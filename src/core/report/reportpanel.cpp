// Rendering of layers: the beforePrint handler, then every enabled child in order.
#include "report/reportpanel.h"

#include "report/reportitem.h"

namespace vz::report {

void ReportPanel::setAlignment(ReportAlign align)
{
    // An unchanged alignment returns early and spares the parent a realign.
    if (align == m_align)
        return;
    m_align = align;
    // The parent places all of its aligned children again, not only this one.
    if (parent())
        parent()->realign();
}

// The base panel draws nothing, and neither does a child panel.
void ReportPanel::printPanel(RenderContext &, ReportCanvas &, const Rect &, Fixed4) {}

void ReportLayer::printPanel(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale)
{
    PrintStatus status = PrintStatus::Normal;
    if (beforePrint)
        beforePrint(*this, rect, status);
    // A skipped layer draws nothing and does not call afterPrint.
    if (status == PrintStatus::Skip)
        return;
    for (int i = 0; i < childCount(); ++i) {
        ReportObject &object = child(i);
        if (!object.isEnabled())
            continue;
        // Child bounds are relative to the layer, so they are shifted by the layer's page
        // rectangle.
        const Rect childRect = object.boundsRect().translated(rect.left, rect.top);
        // Items receive the status from beforePrint; nested panels get a fresh status from their
        // own handler.
        if (ReportItem *item = object.asItem())
            item->printMain(context, canvas, childRect, scale, status);
        else if (ReportPanel *panel = object.asPanel())
            panel->printPanel(context, canvas, childRect, scale);
    }
    if (afterPrint)
        afterPrint(*this);
}

} // namespace vz::report
