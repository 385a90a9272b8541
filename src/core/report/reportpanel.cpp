// Rendering of layers: the BeforePrint handler, then every enabled child in order.
#include "report/reportpanel.h"

#include "report/reportitem.h"

namespace vz::report {

void ReportPanel::setVnAlign(ReportAlign align)
{
    if (align == m_align)
        return;
    m_align = align;
    if (parent())
        parent()->realign();
}

void ReportPanel::printPanel(RenderContext &, ReportCanvas &, const Rect &, Fixed4) {}

void ReportLayer::printPanel(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale)
{
    TPrintStatus status = TPrintStatus::psNormal;
    if (BeforePrint)
        BeforePrint(*this, rect, status);
    if (status == TPrintStatus::psEndNow)
        return;
    for (int i = 0; i < childCount(); ++i) {
        ReportObject &object = child(i);
        if (!object.Enabled())
            continue;
        const Rect childRect = object.BoundsRect().translated(rect.left, rect.top);
        if (auto *item = dynamic_cast<ReportItem *>(&object))
            item->printMain(context, canvas, childRect, scale, status);
        else if (auto *panel = dynamic_cast<ReportPanel *>(&object))
            panel->printPanel(context, canvas, childRect, scale);
    }
    if (AfterPrint)
        AfterPrint(*this);
}

} // namespace vz::report
