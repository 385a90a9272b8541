// The page object's modes, paper set-up, page range and printing scale.
#include "report/reportpage.h"

namespace vz::report {

namespace {

// Messages raised as ReportError by the checks below; each constant is used by exactly one check.
const char *const kPrinterBusy = "プリンタは印刷中です．";
const char *const kPaginatingCannotPrint = "Paginate中です、印刷できません．";
const char *const kBadPageRange = "印刷ページ範囲が正しくありません．";
const char *const kPaperSetupFailed = "用紙設定時にエラーが発生しました．";
const char *const kBeginDocNotCalled = "BeginDocが呼び出されていません．";
const char *const kPrintingCannotPreview = "プリンタが印刷中のため、プレビューを開始できません．";
const char *const kPaginatingCannotPreview = "Paginate中です、プレビュー表示できません．";
const char *const kPrintingCannotPaginate = "印刷中のため、Paginateを開始できません．";
const char *const kBeginPaginateNotCalled = "BeginPaginateが呼び出されていません．";
const char *const kNoTotalPages = "Paginate処理で総ページ数を取得してください．";
const char *const kBadPreviewScale = "印刷スケールが無効です．";
const char *const kOnlyWhileRendering = "印刷中のみ使用可能なメゾッドです．";
const char *const kNoPrinter = "印刷に使うプリンタがありません。";
const char *const kCannotStartJob = "印刷を開始できませんでした。";
const char *const kNoPrinterResolution = "プリンタの解像度を取得できないため、印刷を中止しました。";
const char *const kNewPageFailed = "プリンタが次のページを受け付けないため、印刷を中止しました。";
const char *const kCannotFinishJob = "印刷結果を書き込めませんでした。";

} // namespace

ReportPage::ReportPage(ReportMeasurer &measurer, int screenPixelsPerInch)
    : ReportContainer(794, 1123), pixelsPerInch(screenPixelsPerInch), m_screenPpi(screenPixelsPerInch)
{
    m_context.measurer = &measurer;
    // m_paperSize starts at A4, so this replaces the starting 794 x 1123 bounds with that paper's
    // size at zoom 1, portrait.
    applyPaperSize();
}

// --- Page set-up ------------------------------------------------------------------------

void ReportPage::setPaperSize(PaperSize size)
{
    m_paperSize = size;
    applyPaperSize();
}

void ReportPage::setOrientation(PageOrientation orientation)
{
    m_orientation = orientation;
    applyPaperSize();
}

void ReportPage::setZoomScale(Fixed4 zoom)
{
    m_zoomScale = zoom;
    applyPaperSize();
}

// Zoom is applied before the landscape swap, so it scales the paper's own width and height. With
// PaperSize::Unset the bounds are left as the caller set them.
void ReportPage::applyPaperSize()
{
    if (m_paperSize == PaperSize::Unset)
        return;
    const PaperInfo paper = paperInfo(m_paperSize);
    int width = paper.width;
    int height = paper.height;
    if (m_zoomScale != Fixed4(1)) {
        width = truncMul(width, m_zoomScale);
        height = truncMul(height, m_zoomScale);
    }
    if (m_orientation == PageOrientation::Landscape)
        std::swap(width, height);
    // adjustBounds reads m_pageSize, so the size is stored before setBounds asks for it.
    m_pageSize = {width, height};
    setBounds(left(), top(), width, height);
}

Rect ReportPage::adjustBounds(const Rect &proposed) const
{
    if (m_paperSize == PaperSize::Unset)
        return proposed;
    // While a paper size is set, any proposed size is replaced by the paper's and only left and
    // top are kept, so setWidth and setHeight change nothing.
    return {proposed.left, proposed.top, proposed.left + m_pageSize.x, proposed.top + m_pageSize.y};
}

Rect ReportPage::alignRect() const
{
    // Right and bottom are coordinates, not widths: a 794-wide page with left and right margins of
    // 36 gives aligned panels x from 36 to 758.
    return {m_marginLeft, m_marginTop, width() - m_marginRight, height() - m_marginBottom};
}

void ReportPage::setMarginTop(int margin)
{
    // Realigns at once, so aligned panels move inside the new margin before the next render.
    m_marginTop = margin;
    realign();
}

void ReportPage::setMarginLeft(int margin)
{
    m_marginLeft = margin;
    realign();
}

void ReportPage::setMarginRight(int margin)
{
    m_marginRight = margin;
    realign();
}

void ReportPage::setMarginBottom(int margin)
{
    m_marginBottom = margin;
    realign();
}

void ReportPage::setPrinter(ReportPrinter *printer)
{
    // A null printer is ignored, so once a printer is set it cannot be cleared.
    if (printer)
        m_printer = printer;
}

int ReportPage::pageNumber() const
{
    switch (m_context.printMode) {
    case PrintMode::Print:
    case PrintMode::Preview:
    case PrintMode::Paginate:
        return m_pageNumber;
    // In any other mode this is 0, even when m_pageNumber still holds a count, as it does after
    // endPrint.
    default:
        return 0;
    }
}

// --- Printing ---------------------------------------------------------------------------

void ReportPage::applyPrinterPaper()
{
    if (m_paperSize == PaperSize::Unset) {
        // The handler may be empty, in which case the printer keeps its own paper settings.
        if (onPrinterSetUp)
            onPrinterSetUp();
        return;
    }
    if (!m_printer->setPaper(paperInfo(m_paperSize).code, m_orientation))
        throw ReportError(kPaperSetupFailed);
}

void ReportPage::beginPrint()
{
    switch (m_context.printMode) {
    case PrintMode::Print:
        throw ReportError(kPrinterBusy);
    case PrintMode::Preview:
        endPreview();
        break;
    case PrintMode::Paginate:
        throw ReportError(kPaginatingCannotPrint);
    default:
        break;
    }
    // The bad range is first corrected, then reported: firstPage 3 with lastPage 2 sets lastPage
    // to 3 and raises, so a retry prints page 3 only.
    if (lastPage != 0 && lastPage < firstPage) {
        lastPage = firstPage;
        throw ReportError(kBadPageRange);
    }
    if (!m_printer)
        throw ReportError(kNoPrinter);
    applyPrinterPaper();
    if (!m_printer->beginDocument(title))
        throw ReportError(kCannotStartJob);
    // The mode becomes Print only after beginDocument succeeds, so a failure here leaves the page
    // Idle.
    setMode(PrintMode::Print);
    m_printCanvas = &m_printer->canvas();
    m_newPagePending = false;
    // In large mode the page count keeps running from the previous document.
    if (!m_largeMode)
        m_pageNumber = 0;
}

void ReportPage::endPrint()
{
    m_newPagePending = false;
    if (m_context.printMode != PrintMode::Print)
        return;
    // Idle is set before endDocument, so the page is not left in Print mode when delivery fails.
    setMode(PrintMode::Idle);
    m_printCanvas = nullptr;
    if (!m_printer->endDocument())
        throw ReportError(kCannotFinishJob);
}

void ReportPage::abortPrint()
{
    if (m_context.printMode == PrintMode::Print) {
        m_printer->abortDocument();
        setMode(PrintMode::Idle);
        m_printCanvas = nullptr;
    }
    m_newPagePending = false;
}

bool ReportPage::inRange(int page) const
{
    return page >= firstPage && (lastPage == 0 || page <= lastPage);
}

// A sheet is requested only after a page inside the range that is not the last one. With firstPage
// 2 and lastPage 3: nothing after page 1, a sheet after page 2, nothing after page 3. The first
// page in range uses the document's first empty page.
void ReportPage::requestNewSheet()
{
    if (m_printer && m_printer->printing() && m_pageNumber >= firstPage &&
        (lastPage == 0 || m_pageNumber < lastPage))
        m_newPagePending = true;
}

void ReportPage::printBase()
{
    // Only a started print job has a printer page to render on.
    if (m_context.printMode != PrintMode::Print)
        throw ReportError(kBeginDocNotCalled);
    // The number advances before the range check, so pages outside the range are still counted.
    ++m_pageNumber;
    if (!inRange(m_pageNumber)) {
        m_printScale = 1;
        m_context.deviceRatio = 1;
        // Pages outside the range are still rendered, onto the null canvas at scale 1, so panel
        // handlers run for every page.
        m_printCanvas = &m_nullCanvas;
    } else {
        if (m_newPagePending) {
            m_newPagePending = false;
            if (!m_printer->newPage()) {
                // abortPrint returns the page to Idle before the error is raised.
                abortPrint();
                throw ReportError(kNewPageFailed);
            }
        }
        // The resolution is queried for each page printed.
        const std::optional<int> printerPpi = m_printer->pixelsPerInchY();
        if (!printerPpi || *printerPpi <= 0) {
            abortPrint();
            throw ReportError(kNoPrinterResolution);
        }
        const int p = *printerPpi;
        const int s = m_screenPpi;
        if (m_paperSize == PaperSize::Unset) {
            // Without a paper size the scale is the printer's pixels per 96 page units: at 600
            // dpi, 6.25 device pixels per unit.
            m_printScale = Fixed4::ratio(p, 96);
        } else {
            const int scaledP =
                pixelsPerInch <= 96 ? p : static_cast<int>(static_cast<long long>(p) * pixelsPerInch / 96);
            m_printScale = Fixed4::ratio(scaledP, s);
        }
        // deviceRatio converts widths measured at screen resolution into printer pixels, whatever
        // the paper mode.
        m_context.deviceRatio = Fixed4::ratio(p, s);
        m_printCanvas = &m_printer->canvas();
    }
    printPanels();
}

void ReportPage::printPanels()
{
    int shiftX = 0;
    int shiftY = 0;
    if (m_context.printMode == PrintMode::Print) {
        if (const std::optional<Point> offset = m_printer->physicalOffset()) {
            // The offset is in device pixels; dividing by the scale turns it into page units. At
            // 6.25 pixels per unit, an offset of 100 shifts panels by -16, so content lands at its
            // paper position rather than at the printable area's corner.
            shiftX = -truncDiv(offset->x, m_printScale);
            shiftY = -truncDiv(offset->y, m_printScale);
        }
    }
    // Only direct panels are drawn here, each in its bounds relative to the page, which alignRect
    // has already set inside the margins.
    for (int i = 0; i < childCount(); ++i) {
        ReportPanel *panel = child(i).asPanel();
        if (!panel || !panel->isEnabled())
            continue;
        panel->printPanel(m_context, *m_printCanvas, panel->boundsRect().translated(shiftX, shiftY),
                          m_printScale);
    }
}

// --- previewPage ----------------------------------------------------------------------------

void ReportPage::beginPreview()
{
    if (m_context.printMode == PrintMode::Print)
        throw ReportError(kPrintingCannotPreview);
    if (m_context.printMode == PrintMode::Paginate)
        throw ReportError(kPaginatingCannotPreview);
    setMode(PrintMode::Preview);
    // The count restarts even when a preview is already running.
    m_pageNumber = 0;
}

void ReportPage::endPreview()
{
    // Ending a preview never ends a print job or a pagination: those keep their mode so
    // that endPrint still closes the printer's job.
    if (m_context.printMode != PrintMode::Preview && m_context.printMode != PrintMode::Idle)
        return;
    setMode(PrintMode::Idle);
    m_pageNumber = 0;
    m_printCanvas = nullptr;
}

void ReportPage::previewPage(ReportCanvas &canvas)
{
    if (m_context.printMode != PrintMode::Preview)
        beginPreview();
    m_printScale = 1;
    m_context.deviceRatio = 1;
    m_printCanvas = &canvas;
    // The whole page, margins included, is painted white before panels draw on it.
    canvas.fillRect({0, 0, width(), height()}, kWhite);
    ++m_pageNumber;
    printPanels();
}

// --- Pagination -------------------------------------------------------------------------

void ReportPage::beginPaginate()
{
    if (m_context.printMode == PrintMode::Print)
        throw ReportError(kPrintingCannotPaginate);
    if (m_context.printMode == PrintMode::Preview)
        endPreview();
    setMode(PrintMode::Paginate);
    m_pageNumber = 0;
}

void ReportPage::paginatePage()
{
    if (m_context.printMode != PrintMode::Paginate)
        throw ReportError(kBeginPaginateNotCalled);
    ++m_pageNumber;
    m_printScale = 1;
    m_context.deviceRatio = 1;
    m_printCanvas = &m_nullCanvas;
    printPanels();
}

void ReportPage::endPaginate()
{
    if (m_context.printMode != PrintMode::Paginate)
        return;
    setMode(PrintMode::Idle);
    m_printCanvas = nullptr;
    // The count of paginated pages becomes the total that totalPageCount reports.
    m_totalPages = m_pageNumber;
    m_pageNumber = 0;
}

int ReportPage::totalPageCount() const
{
    if (m_context.printMode == PrintMode::Paginate)
        return 0;
    if (m_totalPages >= 0)
        return m_totalPages;
    // Raised when no pagination has finished, while m_totalPages is still -1.
    throw ReportError(kNoTotalPages);
}

void ReportPage::beginLargeMode()
{
    m_largeMode = true;
    // Only beginPrint keeps counting in large mode; beginPreview and beginPaginate still reset the
    // count.
    m_pageNumber = 0;
}

// --- Drawing helpers --------------------------------------------------------------------

void ReportPage::scaledPreview(ReportCanvas &canvas, int x, int y, int scale)
{
    if (scale < 25 || scale > 100)
        throw ReportError(kBadPreviewScale);
    // Integer division truncates: a 794-wide page at scale 50 shows 397 wide.
    const int shownWidth = width() * scale / 100;
    const int shownHeight = height() * scale / 100;
    canvas.fillRect({x, y, x + shownWidth, y + shownHeight}, kWhite);
}

void ReportPage::drawImageStretched(const Rect &rect, const Image &image)
{
    if (m_context.printMode == PrintMode::Idle)
        throw ReportError(kOnlyWhileRendering);
    // Between beginPreview and the first previewPage the mode is Preview but no canvas is set yet,
    // so the image is dropped.
    if (m_printCanvas)
        m_printCanvas->drawImage(scaleRect(rect, m_printScale), image);
}

void ReportPage::drawTextClipped(const Rect &rect, int x, int y, std::string_view text, const Font &font)
{
    // No mode check: with no canvas the call does nothing instead of raising.
    if (!m_printCanvas)
        return;
    m_printCanvas->setFont(font);
    const Rect clip = scaleRect(rect, m_printScale);
    // Position and clip are scaled the same way, so text stays aligned with its clip on every
    // device.
    m_printCanvas->drawText(truncMul(x, m_printScale), truncMul(y, m_printScale), text, &clip);
}

} // namespace vz::report
