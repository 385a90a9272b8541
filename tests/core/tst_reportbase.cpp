// The report page object: modes and their errors, page ranges, paper sizes, margins,
// printing scales and offsets, and the nesting of layers.
#include "report/recordingprinter.h"
#include "report/reportbox.h"
#include "report/reportline.h"
#include "report/reportpage.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vz::report;

namespace {

// A page object with one client layer on a recording printer.
struct PageFixture {
    // Members are built in declaration order, so the measurer and printer exist before the page is
    // built. The layer is added to the page before the constructor body runs, and the printer
    // defaults to 600 ppi against a 96 ppi screen.
    explicit PageFixture(int screenPpi = 96, int printerPpi = 600, Point offset = {})
        : printer(printerPpi, offset), page(measurer, screenPpi), layer(page.add<ReportLayer>())
    {
        // Fill makes the layer cover the page inside its margins; with the default margins of 36
        // that is (36, 36)-(758, 1087) on A4, which later expectations count from.
        layer.setAlignment(ReportAlign::Fill);
        // The page keeps a pointer to the fixture's printer, so the printer must live as long as
        // the page.
        page.setPrinter(&printer);
    }

    // A box at page-unit bounds inside the layer.
    ReportBox &box(int left, int top, int width, int height)
    {
        // Bounds are relative to the layer, so with the default margins a box at (10, 20) lands at
        // page (46, 56).
        auto &b = layer.add<ReportBox>();
        b.setBounds(left, top, width, height);
        // Transparent boxes record only their frame; an opaque box also records a white fillRect
        // first.
        b.transparent = true;
        return b;
    }

    // Prints `pages` pages, each marked by a text "p<n>", with requestNewSheet after every page.
    void printPages(int pages)
    {
        page.beginPrint();
        for (int i = 0; i < pages; ++i) {
            // Clearing removes the previous page's mark so each page draws only its own text.
            layer.clear();
            auto &t = layer.add<ReportText>();
            // pageNumber() counts pages already rendered, so it is 0 before the first printBase
            // and the first mark is "p1".
            t.text = "p" + std::to_string(page.pageNumber() + 1);
            // With no line width and a transparent background, the mark records only font and text
            // calls, which events() folds into one string.
            t.lineWidth = 0;
            t.transparent = true;
            page.printBase();
            // A sheet is requested after every page, yet the expected events never end with
            // "newPage": the request only shows up as a "newPage" call when another printed page
            // follows it.
            page.requestNewSheet();
        }
        page.endPrint();
    }

    // Document events and page marks in order: "beginDoc", "p1", "newPage", ... (the
    // characters of a mark are drawn one by one).
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        bool inText = false;
        // Each recorded call is a string whose first word names the call; text calls carry their
        // character in double quotes.
        for (const std::string &c : printer.recording.calls) {
            const bool text = c.rfind("text ", 0) == 0;
            if (text) {
                // Takes what lies between the first and last double quote, the single drawn
                // character.
                const std::string ch = c.substr(c.find('"') + 1, c.rfind('"') - c.find('"') - 1);
                // Consecutive text calls form one mark; any other call, a font call included, ends
                // the run.
                if (inText)
                    out.back() += ch;
                else
                    out.push_back(ch);
            } else if (c.rfind("font", 0) != 0) {
                // Font calls are dropped; other calls keep only their first word, so "paper 9 1"
                // becomes "paper".
                out.push_back(c.substr(0, c.find(' ')));
            }
            inText = text;
        }
        return out;
    }

    // Every character advances by the same fixed amount, which keeps text positions predictable.
    FixedAdvanceReportMeasurer measurer{8, 16};
    RecordingPrinter printer;
    ReportPage page;
    ReportLayer &layer;
};

// Returns the message of a ReportError, or an empty string when f returns normally; other
// exception types propagate and fail the test.
std::string errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ReportError &e) {
        return e.what();
    }
    return "";
}

} // namespace

// Each row builds a fresh fixture, runs `before` to reach a state, then checks the error from
// `operation` and the mode left behind. Refused calls leave the mode they found, e.g. BeginDoc
// while paginating stays in Paginate.
TEST(ReportModes, TransitionsAndErrors)
{
    struct Case {
        const char *name;
        std::function<void(PageFixture &)> before;
        std::function<void(PageFixture &)> operation;
        std::string error;
        PrintMode modeAfter;
    };
    // Declared before the cases because the preview lambdas capture it by reference for the whole
    // loop.
    RecordingCanvas preview;
    auto doc = [](PageFixture &f) { f.page.beginPrint(); };
    auto paginate = [](PageFixture &f) { f.page.beginPaginate(); };
    // previewPage alone enters Preview mode, as the "Preview from none" row shows.
    auto previewing = [&](PageFixture &f) { f.page.previewPage(preview); };
    auto nothing = [](PageFixture &) {};
    const Case cases[] = {
        {"BeginDoc from none", nothing, doc, "", PrintMode::Print},
        {"BeginDoc ends a preview", previewing, doc, "", PrintMode::Print},
        {"BeginDoc while printing", doc, doc, "プリンタは印刷中です．", PrintMode::Print},
        {"BeginDoc while paginating", paginate, doc, "Paginate中です、印刷できません．", PrintMode::Paginate},
        {"EndDoc", doc, [](PageFixture &f) { f.page.endPrint(); }, "", PrintMode::Idle},
        {"PrintBase without BeginDoc", nothing, [](PageFixture &f) { f.page.printBase(); },
         "BeginDocが呼び出されていません．", PrintMode::Idle},
        {"PrintBase in a preview", previewing, [](PageFixture &f) { f.page.printBase(); },
         "BeginDocが呼び出されていません．", PrintMode::Preview},
        {"BeginPreview while printing", doc, [](PageFixture &f) { f.page.beginPreview(); },
         "プリンタが印刷中のため、プレビューを開始できません．", PrintMode::Print},
        {"Preview while printing", doc, previewing, "プリンタが印刷中のため、プレビューを開始できません．",
         PrintMode::Print},
        {"BeginPreview while paginating", paginate, [](PageFixture &f) { f.page.beginPreview(); },
         "Paginate中です、プレビュー表示できません．", PrintMode::Paginate},
        {"Preview from none", nothing, previewing, "", PrintMode::Preview},
        {"EndPreview", previewing, [](PageFixture &f) { f.page.endPreview(); }, "", PrintMode::Idle},
        {"BeginPaginate while printing", doc, paginate, "印刷中のため、Paginateを開始できません．",
         PrintMode::Print},
        {"BeginPaginate ends a preview", previewing, paginate, "", PrintMode::Paginate},
        {"BeginPaginate restarts a pagination", paginate, paginate, "", PrintMode::Paginate},
        {"Paginate without BeginPaginate", nothing, [](PageFixture &f) { f.page.paginatePage(); },
         "BeginPaginateが呼び出されていません．", PrintMode::Idle},
        {"EndPaginate", paginate, [](PageFixture &f) { f.page.endPaginate(); }, "", PrintMode::Idle},
        {"GetTotalPages before any pagination", nothing, [](PageFixture &f) { f.page.totalPageCount(); },
         "Paginate処理で総ページ数を取得してください．", PrintMode::Idle},
        {"ScaledPreview at 24", nothing, [&](PageFixture &f) { f.page.scaledPreview(preview, 0, 0, 24); },
         "印刷スケールが無効です．", PrintMode::Idle},
        {"ScaledPreview at 101", nothing, [&](PageFixture &f) { f.page.scaledPreview(preview, 0, 0, 101); },
         "印刷スケールが無効です．", PrintMode::Idle},
        {"StretchDIBDraw outside a render", nothing,
         [](PageFixture &f) {
             // A one-pixel image; the call is refused because no render is in progress.
             f.page.drawImageStretched({0, 0, 10, 10}, Image{1, 1, {0}});
         },
         "印刷中のみ使用可能なメゾッドです．", PrintMode::Idle},
        {"paper set-up refused", [](PageFixture &f) { f.printer.refusePaper = true; }, doc,
         "用紙設定時にエラーが発生しました．", PrintMode::Idle},
        {"job cannot start", [](PageFixture &f) { f.printer.refuseStart = true; }, doc,
         "印刷を開始できませんでした。", PrintMode::Idle},
        {"job cannot be delivered",
         [](PageFixture &f) {
             // The delivery failure is armed only after the job has started, so beginPrint
             // succeeds and just endPrint fails; the mode still returns to Idle.
             f.page.beginPrint();
             f.printer.refuseEnd = true;
         },
         [](PageFixture &f) { f.page.endPrint(); }, "印刷結果を書き込めませんでした。", PrintMode::Idle},
    };
    // A new fixture per row keeps printer failure flags and modes from carrying over.
    for (const Case &c : cases) {
        PageFixture f;
        c.before(f);
        // An empty expected error means the operation must not throw.
        EXPECT_EQ(errorOf([&] { c.operation(f); }), c.error) << c.name;
        EXPECT_EQ(f.page.printMode(), c.modeAfter) << c.name;
    }
}

// Uses a bare page without the fixture so no printer has ever been set.
TEST(ReportModes, PrintingNeedsAPrinter)
{
    FixedAdvanceReportMeasurer measurer;
    ReportPage page(measurer, 96);
    page.setPrinter(nullptr);
    EXPECT_EQ(errorOf([&] { page.beginPrint(); }), "印刷に使うプリンタがありません。");
    RecordingPrinter printer;
    page.setPrinter(&printer);
    // Once a printer is set, a null printer does not replace it, so the page keeps the last real
    // one.
    page.setPrinter(nullptr); // ignored
    EXPECT_EQ(page.printer(), &printer);
}

// endPreview during a print job leaves Print mode alone, and endPrint still closes the job with a
// normal endDoc.
TEST(ReportModes, EndPreviewNeverAbandonsAPrintJob)
{
    PageFixture f;
    f.page.beginPrint();
    f.page.endPreview();
    EXPECT_EQ(f.page.printMode(), PrintMode::Print);
    f.page.endPrint();
    EXPECT_FALSE(f.printer.printing());
    EXPECT_EQ(f.printer.recording.calls.back(), "endDoc");
}

// Pagination advances the page number without drawing anything on the printer.
TEST(ReportModes, PaginationCountsPagesOnNoCanvas)
{
    PageFixture f;
    f.box(0, 0, 100, 50);
    f.page.beginPaginate();
    // Right after beginPaginate the total is 0 rather than an error; the error case in
    // TransitionsAndErrors arises only before any pagination.
    EXPECT_EQ(f.page.totalPageCount(), 0);
    for (int i = 0; i < 3; ++i)
        f.page.paginatePage();
    EXPECT_EQ(f.page.pageNumber(), 3);
    f.page.endPaginate();
    // endPaginate publishes the count of paginated pages and resets the page number.
    EXPECT_EQ(f.page.totalPageCount(), 3);
    EXPECT_EQ(f.page.pageNumber(), 0);
    EXPECT_TRUE(f.printer.recording.calls.empty());
}

TEST(ReportModes, PreviewPaintsAWhitePageAtScaleOne)
{
    PageFixture f;
    f.box(10, 20, 100, 50);
    RecordingCanvas canvas;
    f.page.previewPage(canvas);
    // Each preview renders one page and advances the page number, so two previews leave it at 2.
    f.page.previewPage(canvas);
    EXPECT_EQ(f.page.pageNumber(), 2);
    // Previews draw at scale 1, one page unit per pixel.
    EXPECT_EQ(f.page.printScale(), Fixed4(1));
    // Each preview records two calls, the page fill and the box frame, so two previews give four.
    ASSERT_EQ(canvas.calls.size(), 4u);
    // A4 at 96 ppi is 794 x 1123. The box at layer (10, 20) size 100 x 50 spans page (46,
    // 56)-(146, 106), and its left and top edges move out to 45 and 55.
    EXPECT_EQ(canvas.calls[0], "fillRect 0,0,794,1123 FFFFFF");
    // The layer sits inside the default margins of 36 units.
    // The layer sits inside the default margins of 36 units; a frame's left and top edges
    // move out by one pixel at scale 1.
    EXPECT_EQ(canvas.calls[1], "rect 45,55,146,106 pen 1 solid 000000");
    // Leaving preview resets the page number to 0.
    f.page.endPreview();
    EXPECT_EQ(f.page.pageNumber(), 0);
}

// The page accepts only panels, a page may not sit on a layer, and a layer needs a page or another
// layer under it, while text sits on any panel.
TEST(ReportModes, PlacementRules)
{
    PageFixture f;
    EXPECT_EQ(errorOf([&] { f.page.add<ReportBox>(); }), "パネル上にのみ配置できます．");
    EXPECT_EQ(errorOf([&] { f.layer.add<ReportPage>(f.measurer, 96); }), "フォーム上にのみ配置できます．");
    ReportPanel plainPanel;
    EXPECT_EQ(errorOf([&] { plainPanel.add<ReportLayer>(); }), "TVnRBase上かTVnRLayerにのみ配置できます．");
    EXPECT_EQ(errorOf([&] { plainPanel.add<ReportText>(); }), "");
    auto &childPanel = f.page.add<ReportChildPanel>();
    // Layers nest inside a layer on a child panel without error.
    EXPECT_EQ(errorOf([&] { childPanel.add<ReportLayer>().add<ReportLayer>(); }), "");
    // A refused child is not kept.
    EXPECT_EQ(f.page.childCount(), 2);
}

// A first page after the last page is refused, and the last page is raised to the first, so a
// later beginPrint with the same range succeeds.
TEST(ReportRanges, BadRangeIsRefusedAndRepaired)
{
    PageFixture f;
    f.page.firstPage = 3;
    f.page.lastPage = 2;
    EXPECT_EQ(errorOf([&] { f.page.beginPrint(); }), "印刷ページ範囲が正しくありません．");
    EXPECT_EQ(f.page.lastPage, 3);
    EXPECT_EQ(f.page.printMode(), PrintMode::Idle);
}

// A last page of 0 means up to the final page. Pages outside the range are skipped entirely, and
// "newPage" appears only between pages that reach the paper.
TEST(ReportRanges, OnlyPagesInRangeReachThePaperWithNoTrailingSheet)
{
    struct Case {
        const char *name;
        int first, last, pages;
        std::vector<std::string> events;
    } cases[] = {
        {"all pages", 1, 0, 3, {"paper", "beginDoc", "p1", "newPage", "p2", "newPage", "p3", "endDoc"}},
        {"first two of three", 1, 2, 3, {"paper", "beginDoc", "p1", "newPage", "p2", "endDoc"}},
        {"middle pages", 2, 3, 4, {"paper", "beginDoc", "p2", "newPage", "p3", "endDoc"}},
        {"from page 3 to the end", 3, 0, 4, {"paper", "beginDoc", "p3", "newPage", "p4", "endDoc"}},
        {"one page", 2, 2, 3, {"paper", "beginDoc", "p2", "endDoc"}},
    };
    for (const Case &c : cases) {
        PageFixture f;
        f.page.firstPage = c.first;
        f.page.lastPage = c.last;
        // All pages are marked "p1" to "pN"; the range decides which marks reach the printer.
        f.printPages(c.pages);
        EXPECT_EQ(f.events(), c.events) << c.name;
        // One sheet per page in the range.
        const int inRange = (c.last == 0 ? c.pages : c.last) - c.first + 1;
        // E.g. "from page 3 to the end" with 4 pages gives 4 - 3 + 1 = 2 sheets, and "one page"
        // gives 1.
        EXPECT_EQ(f.printer.sheets, inRange) << c.name;
    }
}

// In large mode the page number is not reset by endPrint, so the second document marks its pages
// p3 and p4. The range 2-3 then picks p2 from the first document and p3 from the second.
TEST(ReportRanges, LargeModeNumbersPagesAcrossDocuments)
{
    PageFixture f;
    f.page.beginLargeMode();
    f.page.firstPage = 2;
    f.page.lastPage = 3;
    f.printPages(2); // pages 1, 2
    f.printPages(2); // pages 3, 4
    EXPECT_EQ(f.events(), (std::vector<std::string>{"paper", "beginDoc", "p2", "endDoc", "paper", "beginDoc",
                                                    "p3", "endDoc"}));
    f.page.endLargeMode();
    // After endLargeMode, endPrint resets the page number to 0 again.
    f.printPages(1);
    EXPECT_EQ(f.events().back(), "endDoc");
    EXPECT_EQ(f.page.pageNumber(), 0);
}

TEST(ReportPaper, SizesWithZoomAndOrientation)
{
    struct Case {
        const char *name;
        PaperSize paper;
        PageOrientation orientation;
        Fixed4 zoom;
        int width, height;
        const char *printerPaper;
    } cases[] = {
        {"A4", PaperSize::A4, PageOrientation::Portrait, 1, 794, 1123, "paper 9 1"},
        {"A4 landscape zoom 1.5", PaperSize::A4, PageOrientation::Landscape, Fixed4::ratio(3, 2), 1684, 1191,
         "paper 9 2"},
        {"B4 is JIS B4", PaperSize::B4, PageOrientation::Portrait, 1, 971, 1376, "paper 12 1"},
        {"B5 landscape", PaperSize::B5, PageOrientation::Landscape, 1, 971, 688, "paper 13 2"},
        {"A3 zoom 0.5", PaperSize::A3, PageOrientation::Portrait, Fixed4::ratio(1, 2), 561, 793, "paper 8 1"},
        {"A5 zoom 1.3333", PaperSize::A5, PageOrientation::Portrait, Fixed4::ratio(4, 3), 747, 1058,
         "paper 11 1"},
    };
    // Sizes are at 96 ppi, scaled by the zoom with truncation and swapped in landscape. E.g. A4
    // landscape at 1.5 gives 1123 x 1.5 = 1684.5, so 1684, and 794 x 1.5 = 1191.
    for (const Case &c : cases) {
        PageFixture f;
        f.page.setZoomScale(c.zoom);
        f.page.setOrientation(c.orientation);
        // The paper size is set after zoom and orientation, and the page still reports the zoomed,
        // oriented size.
        f.page.setPaperSize(c.paper);
        EXPECT_EQ(f.page.width(), c.width) << c.name;
        EXPECT_EQ(f.page.height(), c.height) << c.name;
        EXPECT_EQ(f.page.pageSize(), (Point{c.width, c.height})) << c.name;
        // The page keeps the paper's size while a paper size is set.
        f.page.setWidth(100);
        EXPECT_EQ(f.page.width(), c.width) << c.name;
        f.page.beginPrint();
        // The paper set-up is the first call the printer receives, before beginDoc.
        EXPECT_EQ(f.printer.recording.calls.front(), c.printerPaper) << c.name;
        f.page.endPrint();
    }
}

// With no paper size the page keeps the bounds the caller gives it, and a landscape orientation
// does not swap them.
TEST(ReportPaper, NoPaperSizeLeavesThePrinterToTheCaller)
{
    PageFixture f;
    int calls = 0;
    f.page.onPrinterSetUp = [&] { ++calls; };
    f.page.setPaperSize(PaperSize::Unset);
    f.page.setBounds(0, 0, 960, 1200);
    f.page.setOrientation(PageOrientation::Landscape);
    EXPECT_EQ(f.page.width(), 960);
    EXPECT_EQ(f.page.height(), 1200);
    // beginPrint then calls onPrinterSetUp exactly once and sends no paper call, so beginDoc is
    // the only recorded event.
    f.page.beginPrint();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.events(), (std::vector<std::string>{"beginDoc"}));
    f.page.endPrint();
}

TEST(ReportPaper, MarginsPlaceAlignedLayers)
{
    PageFixture f;
    EXPECT_EQ(f.page.marginTop(), 36);
    // The filled layer takes the page less 36 units on every side: (36, 36)-(794 - 36, 1123 - 36).
    EXPECT_EQ(f.layer.boundsRect(), (Rect{36, 36, 794 - 36, 1123 - 36}));
    f.page.setMarginLeft(50);
    f.page.setMarginTop(10);
    f.page.setMarginRight(0);
    f.page.setMarginBottom(100);
    // The right edge is 794 - 0 and the bottom 1123 - 100 = 1023.
    EXPECT_EQ(f.layer.boundsRect(), (Rect{50, 10, 794, 1023}));
    f.page.setOrientation(PageOrientation::Landscape);
    // Landscape makes the page 1123 x 794, so the bottom becomes 794 - 100 = 694.
    EXPECT_EQ(f.layer.boundsRect(), (Rect{50, 10, 1123, 694}));
}

TEST(ReportScale, PrinterScaleAndDeviceRatioByScreenResolution)
{
    struct Case {
        const char *name;
        int screenPpi, pixelsPerInch;
        PaperSize paper;
        Fixed4 scale, ratio;
        Rect box; // device rectangle of a box at page (100, 200)-(300, 260)
    } cases[] = {
        {"96 ppi",
         96,
         96,
         PaperSize::A4,
         Fixed4::ratio(25, 4),
         Fixed4::ratio(25, 4),
         {625, 1250, 1875, 1625}},
        {"120 ppi", 120, 120, PaperSize::A4, Fixed4::ratio(25, 4), 5, {625, 1250, 1875, 1625}},
        {"144 ppi",
         144,
         144,
         PaperSize::A4,
         Fixed4::ratio(25, 4),
         Fixed4::fromRaw(41667),
         {625, 1250, 1875, 1625}},
        {"144 ppi screen, caller says 96",
         144,
         96,
         PaperSize::A4,
         Fixed4::fromRaw(41667),
         Fixed4::fromRaw(41667),
         {416, 833, 1250, 1083}},
        {"no paper size, 144 ppi",
         144,
         144,
         PaperSize::Unset,
         Fixed4::ratio(25, 4),
         Fixed4::fromRaw(41667),
         {625, 1250, 1875, 1625}},
    };
    // The printer runs at 600 ppi throughout. The expected device ratio is 600 / screen ppi: 6.25
    // at 96, 5 at 120 and 4.1667 at 144. The expected scale stays 6.25 whenever pixelsPerInch
    // matches the screen, and drops to 4.1667 on a 144 ppi screen when the caller claims 96.
    for (const Case &c : cases) {
        PageFixture f(c.screenPpi);
        f.page.setPaperSize(c.paper);
        // pixelsPerInch is set after construction, and it changes the scale without changing the
        // screen resolution.
        f.page.pixelsPerInch = c.pixelsPerInch;
        // Zero margins make the box's page coordinates its layer coordinates, so device values are
        // plain products.
        f.page.setMarginLeft(0);
        f.page.setMarginTop(0);
        // At scale 6.25 the box at (100, 200)-(300, 260) maps to (625, 1250)-(1875, 1625). At
        // 4.1667, truncation gives 416, 833, 1250 and 1083.
        f.box(100, 200, 200, 60);
        f.page.beginPrint();
        f.page.printBase();
        EXPECT_EQ(f.page.printScale(), c.scale) << c.name;
        EXPECT_EQ(f.page.renderContext().deviceRatio, c.ratio) << c.name;
        // Frames move their left and top edges out by Trunc(scale) pixels.
        const int out = c.scale.trunc();
        // Only the left and top move out; the right and bottom stay as scaled. The pen width is
        // also Trunc(scale).
        const Rect expected{c.box.left - out, c.box.top - out, c.box.right, c.box.bottom};
        EXPECT_EQ(f.printer.recording.callsStartingWith("rect"),
                  std::vector<std::string>{"rect " + toString(expected) + " pen " +
                                           std::to_string(c.scale.trunc()) + " solid 000000"})
            << c.name;
        f.page.endPrint();
    }
}

// The printer's physical offset, converted to page units, is subtracted before scaling; when the
// offset cannot be read it counts as zero.
TEST(ReportScale, PhysicalOffsetsAreSubtracted)
{
    struct Case {
        const char *name;
        Point offset;
        bool unknown;
        Rect expected;
    } cases[] = {
        {"no offset", {0, 0}, false, {619, 1244, 1875, 1625}},
        {"offset 100, 50 pixels", {100, 50}, false, {519, 1194, 1775, 1575}},
        {"offset query fails", {100, 50}, true, {619, 1244, 1875, 1625}},
    };
    for (const Case &c : cases) {
        // Default screen and printer resolutions give scale 6.25; only the printer offset varies
        // by row.
        PageFixture f(96, 600, c.offset);
        f.printer.offsetUnknown = c.unknown;
        f.page.setMarginLeft(0);
        f.page.setMarginTop(0);
        f.box(100, 200, 200, 60);
        f.page.beginPrint();
        // Moved by 16 and 8, the box spans page (84, 192)-(284, 252). Times 6.25 that is (525,
        // 1200)-(1775, 1575), and the frame's left and top become 519 and 1194.
        f.page.printBase();
        // Trunc(100 / 6.25) = 16 and Trunc(50 / 6.25) = 8 page units; the frame's left and top
        // edges move out by Trunc(6.25) = 6 pixels.
        EXPECT_EQ(f.printer.recording.callsStartingWith("rect"),
                  std::vector<std::string>{"rect " + toString(c.expected) + " pen 6 solid 000000"})
            << c.name;
        f.page.endPrint();
    }
}

// Printer failures during a job throw, abort the document instead of ending it, and leave the page
// Idle.
TEST(ReportScale, PrinterFailuresWhilePrintingAbortTheJob)
{
    struct Case {
        const char *name;
        std::function<void(RecordingPrinter &)> fail;
        std::string error;
        std::vector<std::string> events;
    } cases[] = {
        {"resolution cannot be read",
         [](RecordingPrinter &p) { p.resolutionUnknown = true; },
         "プリンタの解像度を取得できないため、印刷を中止しました。",
         {"paper", "beginDoc", "abortDoc"}},
        {"next sheet refused",
         [](RecordingPrinter &p) { p.refuseNewPage = true; },
         "プリンタが次のページを受け付けないため、印刷を中止しました。",
         {"paper", "beginDoc", "p1", "abortDoc"}},
    };
    // An unreadable resolution aborts before any page is drawn. A refused sheet aborts when the
    // second page asks for a new sheet, so only p1 is recorded.
    for (const Case &c : cases) {
        PageFixture f;
        c.fail(f.printer);
        EXPECT_EQ(errorOf([&] { f.printPages(2); }), c.error) << c.name;
        EXPECT_EQ(f.page.printMode(), PrintMode::Idle) << c.name;
        EXPECT_EQ(f.events(), c.events) << c.name;
    }
}

// Aligned layers split their parent in the order they were added: the header takes the top, the
// footer the bottom, the side the left of what remains, and the body the rest.
TEST(ReportLayers, NestingOffsetsChildrenByTheirParents)
{
    PageFixture f;
    f.page.setMarginLeft(20);
    f.page.setMarginTop(30);
    auto &header = f.layer.add<ReportLayer>(); // aligned to the top, 100 high
    header.setHeight(50);
    auto &footer = f.layer.add<ReportLayer>();
    footer.setAlignment(ReportAlign::Bottom);
    footer.setHeight(40);
    auto &side = f.layer.add<ReportLayer>();
    side.setAlignment(ReportAlign::Left);
    side.setWidth(60);
    auto &body = f.layer.add<ReportLayer>();
    body.setAlignment(ReportAlign::Fill);
    auto &free = body.add<ReportLayer>();
    free.setAlignment(ReportAlign::Unaligned);
    EXPECT_EQ(free.alignment(), ReportAlign::Unaligned);
    free.setBounds(5, 6, 100, 100);
    // Each layer gets a box at (1, 2) of size 10 x 10, so every frame sits one unit in and two
    // down from its layer's corner.
    for (ReportLayer *layer : {&header, &footer, &side, &body, &free}) {
        auto &item = layer->add<ReportBox>();
        item.setBounds(1, 2, 10, 10);
        item.transparent = true;
    }
    // Layer rectangles inside the layer area (20, 30)-(758, 1087).
    EXPECT_EQ(header.boundsRect(), (Rect{0, 0, 738, 50}));
    EXPECT_EQ(footer.boundsRect(), (Rect{0, 1017, 738, 1057}));
    EXPECT_EQ(side.boundsRect(), (Rect{0, 50, 60, 1017}));
    EXPECT_EQ(body.boundsRect(), (Rect{60, 50, 738, 1017}));

    RecordingCanvas canvas;
    f.page.previewPage(canvas);
    // Frames are drawn in the order children were added: the free layer precedes the body's own
    // box. E.g. the free box is at 20 + 60 + 5 + 1 = 86 and 30 + 50 + 6 + 2 = 88, and its left and
    // top move out to 85 and 87.
    EXPECT_EQ(canvas.callsStartingWith("rect"), (std::vector<std::string>{
                                                    "rect 20,31,31,42 pen 1 solid 000000",     // header
                                                    "rect 20,1048,31,1059 pen 1 solid 000000", // footer
                                                    "rect 20,81,31,92 pen 1 solid 000000",     // side
                                                    "rect 85,87,96,98 pen 1 solid 000000", // free, in body
                                                    "rect 80,81,91,92 pen 1 solid 000000", // body
                                                }));
}

// beforePrint sees the layer's page rectangle and picks a status. Normal draws everything,
// OutlinesOnly only frames, and Skip draws nothing and skips afterPrint. A disabled layer draws
// nothing and calls neither handler.
TEST(ReportLayers, BeforePrintStatusAndEnabled)
{
    struct Case {
        const char *name;
        PrintStatus status;
        bool enabled;
        std::vector<std::string> calls;
        int afterPrint;
    } cases[] = {
        {"normal",
         PrintStatus::Normal,
         true,
         {"fillRect 45,55,146,106 FFFFFF", "rect 45,55,146,106 pen 1 solid 000000", "font", "text", "line"},
         1},
        {"outlines only", PrintStatus::OutlinesOnly, true, {"rect 45,55,146,106 pen 1 solid 000000"}, 1},
        {"end now", PrintStatus::Skip, true, {}, 0},
        {"disabled layer", PrintStatus::Normal, false, {}, 0},
    };
    for (const Case &c : cases) {
        PageFixture f;
        f.layer.setEnabled(c.enabled);
        // The box is made opaque so the Normal row also records its white fill.
        f.box(10, 20, 100, 50).transparent = false;
        auto &text = f.layer.add<ReportText>();
        text.text = "x";
        text.lineWidth = 0;
        text.transparent = true;
        f.layer.add<ReportLine>().setLine({0, 0}, {10, 0});
        Rect seen;
        int afterPrint = 0;
        f.layer.beforePrint = [&](ReportPanel &, const Rect &r, PrintStatus &s) {
            seen = r;
            s = c.status;
        };
        f.layer.afterPrint = [&](ReportPanel &) { ++afterPrint; };
        RecordingCanvas canvas;
        f.page.previewPage(canvas);
        std::vector<std::string> calls;
        // Starts at 1 to skip the page fill. Font, text and line calls are cut to their name,
        // since only their presence is checked.
        for (std::size_t i = 1; i < canvas.calls.size(); ++i) {
            const std::string &call = canvas.calls[i];
            const bool shortForm =
                call.rfind("font", 0) == 0 || call.rfind("text", 0) == 0 || call.rfind("line", 0) == 0;
            calls.push_back(shortForm ? call.substr(0, call.find(' ')) : call);
        }
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(afterPrint, c.afterPrint) << c.name;
        // A disabled layer never calls beforePrint, so the rectangle is checked only when the
        // layer is enabled.
        if (c.enabled) {
            EXPECT_EQ(seen, (Rect{36, 36, 758, 1087})) << c.name;
        }
    }
}

// A child panel's layers are not drawn on the page, and clear() removes the layer's box, so the
// preview records only the page fill.
TEST(ReportLayers, ChildPanelDrawsNothingAndClearDestroysItems)
{
    PageFixture f;
    auto &child = f.page.add<ReportChildPanel>();
    child.add<ReportLayer>().add<ReportBox>();
    f.box(0, 0, 10, 10);
    f.layer.clear();
    EXPECT_EQ(f.layer.childCount(), 0);
    RecordingCanvas canvas;
    f.page.previewPage(canvas);
    EXPECT_EQ(canvas.calls.size(), 1u); // the white page only
}

TEST(ReportHelpers, TextRectAndStretchDIBDrawScaleToTheDevice)
{
    PageFixture f;
    // The helpers work only during a render, so they are called from beforePrint inside printBase.
    f.layer.beforePrint = [&](ReportPanel &, const Rect &, PrintStatus &) {
        f.page.drawTextClipped({10, 10, 50, 30}, 12, 14, "注", Font{});
        f.page.drawImageStretched({0, 0, 16, 16}, Image{2, 2, {0, 0, 0, 0}});
    };
    f.page.beginPrint();
    f.page.printBase();
    f.page.endPrint();
    // Coordinates are scaled by 6.25 from page units with no layer offset: 10 -> 62, 50 -> 312, 30
    // -> 187 for the clip, and 12, 14 -> 75, 87 for the text origin.
    EXPECT_EQ(f.printer.recording.callsStartingWith("text"),
              std::vector<std::string>{"text 75,87 \"注\" clip 62,62,312,187"});
    // The 16-unit square becomes 16 x 6.25 = 100 device pixels; the record keeps the image's own
    // 2x2 size.
    EXPECT_EQ(f.printer.recording.callsStartingWith("image"),
              std::vector<std::string>{"image 0,0,100,100 2x2"});
    EXPECT_EQ(ReportPage::versionText(), "2.4.2");
}

TEST(ReportFixed4, ArithmeticAndText)
{
    // Fixed4 keeps four decimals: 600 / 144 = 4.16666... gives 4.1667, and trailing zeros and an
    // integer's point are dropped.
    EXPECT_EQ(Fixed4::ratio(600, 144).toString(), "4.1667");
    EXPECT_EQ(Fixed4::ratio(-1, 3).toString(), "-0.3333");
    EXPECT_EQ(Fixed4::ratio(25, 4).toString(), "6.25");
    EXPECT_EQ(Fixed4(7).toString(), "7");
    EXPECT_EQ(truncMul(794, Fixed4::ratio(3, 2)), 1191);
    // -7 x 1.5 = -10.5 truncates towards zero to -10.
    EXPECT_EQ(truncMul(-7, Fixed4::ratio(3, 2)), -10); // towards zero
    // 0.5 x 6.25 = 3.125 rounds to 3.
    EXPECT_EQ((Fixed4::ratio(1, 2) * Fixed4::ratio(25, 4)).round(), 3);
    // 100 / 6.25 = 16 exactly; the same division turns printer offsets into page units.
    EXPECT_EQ(truncDiv(100, Fixed4::ratio(25, 4)), 16);
}
