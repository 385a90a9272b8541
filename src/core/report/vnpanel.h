// Panels of a report page: a layer draws its items and nested layers; a child panel is a
// container for layers that draws nothing itself.
#pragma once

#include "report/rendercontext.h"
#include "report/reportcanvas.h"
#include "report/vnobject.h"

#include <functional>

namespace vz::report {

class TCustomVnPanel;

// Called before a layer is drawn with the layer's rectangle in page units; setting the
// status to psEndNow skips the layer, psLineOnly draws outlines only.
using TBeforePrintEvent = std::function<void(TCustomVnPanel &sender, const Rect &rect, TPrintStatus &status)>;
using TNotifyEvent = std::function<void(TCustomVnPanel &sender)>;

class TCustomVnPanel : public TVnContainer {
public:
    TCustomVnPanel() : TVnContainer(100, 100) {}

    // Alignment inside the parent; panels start aligned to the top.
    TVnAlign VnAlign() const { return m_align; }
    void setVnAlign(TVnAlign align);

    TBeforePrintEvent BeforePrint;
    TNotifyEvent AfterPrint;

    // Renders the panel onto the canvas. `rect` is the panel's rectangle in page units,
    // already offset to page coordinates; coordinates are multiplied by `scale` for the device.
    virtual void PrintPanel(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale);

protected:
    bool isAligned() const override { return m_align != TVnAlign::laNone; }

private:
    TVnAlign m_align = TVnAlign::laTop;
};

// Holds the items of a page (and nested layers) and draws them in insertion order.
class TVnRLayer : public TCustomVnPanel {
public:
    void PrintPanel(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale) override;
};

// A permitted parent of layers; draws nothing itself.
class TVnChildPanel : public TCustomVnPanel {};

} // namespace vz::report
