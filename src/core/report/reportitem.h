// The base of every drawable item (box, text frame, line): outline pen settings and the
// one rendering entry point.
#pragma once

#include "report/rendercontext.h"
#include "report/reportcanvas.h"
#include "report/reportobject.h"

namespace vz::report {

class ReportItem : public ReportObject {
public:
    ReportItem() : ReportObject(65, 17) {}
    ReportItem *asItem() override { return this; }

    // The item draws no fill.
    bool transparent = false;
    // Pen style of the outline: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
    int lineStyle = 0;
    BgrColor printLineColor = kBlack;
    // Outline width in page units; 0 draws no outline.
    int lineWidth = 0;
    // The target is a PDF printer (the fill of a box ends one device unit higher there).
    bool pdfLinePrintMode = false;

    // Draws the item. `rect` is its rectangle in page units, already offset to page
    // coordinates; the item multiplies coordinates by `scale` itself.
    virtual void printMain(RenderContext &context, ReportCanvas &canvas, const Rect &rect, Fixed4 scale,
                           PrintStatus status) = 0;

protected:
    ReportItem(int width, int height) : ReportObject(width, height) {}
};

} // namespace vz::report
