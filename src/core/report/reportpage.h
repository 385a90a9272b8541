// The report page object: paper, margins and page range of a report, and its rendering
// to a preview canvas (scale 1), to the printer (printer pixels per page unit) or to no
// canvas at all (pagination, pages outside the range).
//
// Typical use by a layout:
//   ReportPage page(measurer, screenPpi);
//   auto &layer = page.add<ReportLayer>();  layer.setAlignment(ReportAlign::Fill);
//   page.setPrinter(&printer);  page.beginPrint();
//   for each page: build items on `layer`; page.printBase(); layer.clear(); page.requestNewSheet();
//   page.endPrint();
// Every failure raises ReportError with the message to show.
#pragma once

#include "report/papersize.h"
#include "report/rendercontext.h"
#include "report/reportcanvas.h"
#include "report/reportpanel.h"
#include "report/reportprinter.h"

#include <functional>
#include <string>
#include <string_view>

namespace vz::report {

class ReportPage : public ReportContainer {
public:
    static constexpr const char *kVersionText = "2.4.2";

    // `measurer` measures text at the screen's resolution `screenPixelsPerInch`; both are
    // the screen's as recorded at start-up (tests inject their own).
    ReportPage(ReportMeasurer &measurer, int screenPixelsPerInch);

    // --- Page set-up -------------------------------------------------------------------
    PaperSize paperSize() const { return m_paperSize; }
    void setPaperSize(PaperSize size);
    PageOrientation orientation() const { return m_orientation; }
    void setOrientation(PageOrientation orientation);
    // Multiplies the paper size; 1 by default.
    Fixed4 zoomScale() const { return m_zoomScale; }
    void setZoomScale(Fixed4 zoom);
    // Page size after paper size, zoom and orientation (nothing set with PaperSize::Unset).
    Point pageSize() const { return m_pageSize; }
    // The page's size (setWidth, setHeight) is the paper's while a paper size is set, else
    // what the caller assigns.

    // Margins in page units; aligned layers are placed inside them. Each starts at 36.
    int marginTop() const { return m_marginTop; }
    int marginLeft() const { return m_marginLeft; }
    int marginRight() const { return m_marginRight; }
    int marginBottom() const { return m_marginBottom; }
    void setMarginTop(int margin);
    void setMarginLeft(int margin);
    void setMarginRight(int margin);
    void setMarginBottom(int margin);

    // Document name of the print job.
    std::string title;
    // Page range, pages numbered from 1 in rendering order; lastPage 0 is "to the end".
    int firstPage = 1;
    int lastPage = 0;
    // The screen's pixels per inch as the caller knows it; with more than 96 the printing
    // scale keeps page units at 1/96 inch on paper. Starts at the screen's resolution.
    int pixelsPerInch;
    // Called by beginPrint instead of the paper set-up when the paper size is PaperSize::Unset.
    std::function<void()> onPrinterSetUp;

    // The printer beginPrint and printBase use; assigning null is ignored.
    ReportPrinter *printer() const { return m_printer; }
    void setPrinter(ReportPrinter *printer);

    // --- State -------------------------------------------------------------------------
    PrintMode printMode() const { return m_context.printMode; }
    // Running page number; 0 outside printing, preview and pagination.
    int pageNumber() const;
    // Pages counted by the last pagination; -1 before any.
    int totalPages() const { return m_totalPages; }
    // Device pixels per page unit for the current page.
    Fixed4 printScale() const { return m_printScale; }
    // The canvas the current page is drawn on (null outside a render).
    ReportCanvas *printCanvas() const { return m_printCanvas; }
    bool isLargeMode() const { return m_largeMode; }
    const RenderContext &renderContext() const { return m_context; }
    int screenPixelsPerInch() const { return m_screenPpi; }

    // --- Printing ----------------------------------------------------------------------
    // Starts a print job on printer (ends a preview first).
    void beginPrint();
    // Ends the print job (raises when its output cannot be delivered).
    void endPrint();
    // Cancels the print job (after a failure while rendering its pages).
    void abortPrint();
    // Asks for a new sheet before the next page; the sheet is started only when the next
    // page inside the range begins, so no blank sheet trails the document.
    void requestNewSheet();
    // Renders the next page to the printer (or to no canvas when outside the range).
    void printBase();

    // --- previewPage -----------------------------------------------------------------------
    void beginPreview();
    void endPreview();
    // Renders the next page onto `canvas` at scale 1 on a white page.
    void previewPage(ReportCanvas &canvas);

    // --- Pagination --------------------------------------------------------------------
    void beginPaginate();
    // Renders the next page onto no canvas, counting it.
    void paginatePage();
    void endPaginate();
    // 0 while paginating, else the pages counted by the last pagination.
    int totalPageCount() const;

    // Page numbers keep running across documents until endLargeMode.
    void beginLargeMode();
    void endLargeMode() { m_largeMode = false; }

    // --- Drawing helpers for callers during a render -----------------------------------
    // Draws an empty page-sized area at (x, y) scaled by scale/100 (25..100).
    void scaledPreview(ReportCanvas &canvas, int x, int y, int scale);
    // Stretches a picture into a page rectangle of the current canvas.
    void drawImageStretched(const Rect &rect, const Image &image);
    // Draws text at page position (x, y) clipped to a page rectangle on the current canvas.
    void drawTextClipped(const Rect &rect, int x, int y, std::string_view text, const Font &font);

    static std::string versionText() { return kVersionText; }

protected:
    Rect alignRect() const override;
    Rect adjustBounds(const Rect &proposed) const override;

private:
    void applyPaperSize();
    void applyPrinterPaper();
    void setMode(PrintMode mode) { m_context.printMode = mode; }
    // Renders the page object's enabled panels onto the print canvas.
    void printPanels();
    bool inRange(int page) const;

    RenderContext m_context;
    int m_screenPpi;
    PaperSize m_paperSize = PaperSize::A4;
    PageOrientation m_orientation = PageOrientation::Portrait;
    Fixed4 m_zoomScale = 1;
    Point m_pageSize;
    int m_marginTop = kPageUnitsPer100mm / 10 - 1;
    int m_marginLeft = kPageUnitsPer100mm / 10 - 1;
    int m_marginRight = kPageUnitsPer100mm / 10 - 1;
    int m_marginBottom = kPageUnitsPer100mm / 10 - 1;
    ReportPrinter *m_printer = nullptr;
    ReportCanvas *m_printCanvas = nullptr;
    NullCanvas m_nullCanvas;
    Fixed4 m_printScale = 1;
    int m_pageNumber = 0;
    int m_totalPages = -1;
    bool m_largeMode = false;
    bool m_newPagePending = false;
};

} // namespace vz::report
