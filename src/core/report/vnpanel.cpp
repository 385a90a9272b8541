// Rendering of layers: the BeforePrint handler, then every enabled child in order.
#include "report/vnpanel.h"

#include "report/vnitem.h"

namespace vz::report {

void TCustomVnPanel::setVnAlign(TVnAlign align)
{
    if (align == m_align)
        return;
    m_align = align;
    if (parent())
        parent()->realign();
}

void TCustomVnPanel::PrintPanel(RenderContext &, ReportCanvas &, const Rect &, Fixed4) {}

// Runs BeforePrint, then draws enabled children in insertion order with their bounds offset by
// rect's corner. Items receive the status, so psLineOnly reaches them. psEndNow skips the children
// and AfterPrint.
void TVnRLayer::PrintPanel(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale)
{
    TPrintStatus status = TPrintStatus::psNormal;
    if (BeforePrint)
        BeforePrint(*this, rect, status);
    if (status == TPrintStatus::psEndNow)
        return;
    for (int i = 0; i < childCount(); ++i) {
        TVnObject &object = child(i);
        if (!object.Enabled())
            continue;
        const Rect childRect = object.BoundsRect().translated(rect.left, rect.top);
        if (auto *item = dynamic_cast<TCustomVnItem *>(&object))
            item->PrintMain4(context, canvas, childRect, scale, status);
        else if (auto *panel = dynamic_cast<TCustomVnPanel *>(&object))
            panel->PrintPanel(context, canvas, childRect, scale);
    }
    if (AfterPrint)
        AfterPrint(*this);
}

} // namespace vz::report
