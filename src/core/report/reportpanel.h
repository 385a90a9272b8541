// Panels of a report page: a layer draws its items and nested layers; a child panel is a
// container for layers that draws nothing itself.
#pragma once

#include "report/rendercontext.h"
#include "report/reportcanvas.h"
#include "report/reportobject.h"

#include <functional>

namespace vz::report {

class ReportPanel;

// Called before a layer is drawn with the layer's rectangle in page units; setting the
// status to Skip skips the layer, OutlinesOnly draws outlines only.
using BeforePrintHandler = std::function<void(ReportPanel &sender, const Rect &rect, PrintStatus &status)>;
using AfterPrintHandler = std::function<void(ReportPanel &sender)>;

class ReportPanel : public ReportContainer {
public:
    ReportPanel() : ReportContainer(100, 100) {}
    ReportPanel *asPanel() override { return this; }

    // Alignment inside the parent; panels start aligned to the top.
    ReportAlign alignment() const { return m_align; }
    void setAlignment(ReportAlign align);

    BeforePrintHandler beforePrint;
    AfterPrintHandler afterPrint;

    // Renders the panel onto the canvas. `rect` is the panel's rectangle in page units,
    // already offset to page coordinates; coordinates are multiplied by `scale` for the device.
    virtual void printPanel(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale);

protected:
    bool isAligned() const override { return m_align != ReportAlign::Unaligned; }

private:
    ReportAlign m_align = ReportAlign::Top;
};

// Holds the items of a page (and nested layers) and draws them in insertion order.
class ReportLayer : public ReportPanel {
public:
    void printPanel(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale) override;
};

// A permitted parent of layers; draws nothing itself.
class ReportChildPanel : public ReportPanel {};

} // namespace vz::report
