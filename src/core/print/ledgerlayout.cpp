/*
 * Turns a PrintSource's book into report items, one page at a time. The constructor paginates once
 * and builds the title; setUpPass fixes the scales, paper and margins for one rendering pass;
 * buildPage then fills a layer for one page. Except for continuous forms, which go to buildForm,
 * each page starts with buildHeader, and then the layout picks the plain table, the corporate
 * variant (two-row account header, table, stamp and totals block) or the denomination sheet. Each
 * builder places its items at m_gridTop and moves it down for the next one. All drawing goes
 * through addText, addBox and addLine, which append to m_layer, so setUpPass must run before
 * buildPage.
 */
#include "print/ledgerlayout.h"

#include "base/text.h"
#include "grid/numtext.h"
#include "io/encoding.h"
#include "report/reportbox.h"
#include "report/reportline.h"
#include "report/reporttext.h"

#include <algorithm>

namespace vz::print {

using report::BgrColor;
using report::Fixed4;
using report::HorizontalPlacement;
using report::ReportText;
using report::VerticalPlacement;

namespace {

// Passed to onWarning when a table column does not fit the paper; m_warned limits this to once per
// pass.
const char *const kTableTooWide = "用紙幅が不足しました。表のセル幅を狭めてください。";
// Sample character whose measured width sizes the heights of label and title boxes.
const char *const kMeasureChar = "茨";
// Font name compared with printFontName; with this font, titles and row texts sit higher in their
// boxes.
const char *const kMeiryo = "メイリオ";
// Used by fontOf whenever the settings name no print font.
const char *const kDefaultPrintFont = "ＭＳ ゴシック";

bool startsWith(std::string_view s, std::string_view prefix)
{
    // substr clamps to the string's length, so a prefix longer than s compares unequal and gives
    // false.
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

// Placement and frame settings for one text item, copied field by field onto ReportText by
// addText.
struct LedgerLayout::Style {
    // Maps to rightAlignedFigures; set for amounts and line numbers.
    bool digits = false;
    HorizontalPlacement across = HorizontalPlacement::Left;
    VerticalPlacement down = VerticalPlacement::Top;
    int marginLeft = 0, marginTop = 0, marginRight = 0;
    int outline = 0;
    // When true, the fill is not painted, so bands or boxes drawn earlier stay visible through the
    // text.
    bool transparent = true;
    BgrColor fill = report::kWhite;
    // Zero leaves the text engine's line height; a positive value pins a single line height.
    int rowHeight = 0;
};

RenderScales printingScales(int screenPpi, int fontSize)
{
    // Print scales: s is 1 and f is 96 over the screen ppi, e.g. ppi 120 gives f = 0.8; the max
    // guards against a zero ppi.
    RenderScales r;
    r.s = 1;
    r.f = Fixed4::ratio(96, std::max(1, screenPpi));
    r.printing = true;
    r.tableFontSize = fontSize;
    return r;
}

RenderScales actualSizeScales(int screenPpi, int fontSize)
{
    RenderScales r;
    // Screen scales run the other way: s is ppi over 96 (1.25 at 120 ppi) and f stays 1.
    r.s = Fixed4::ratio(std::max(1, screenPpi), 96);
    r.f = 1;
    r.tableFontSize = fontSize;
    return r;
}

int marginUnits(int setting, int adjustment, Fixed4 s)
{
    // Adds setting×5/9 (setting×10000/18000), the setting itself and the paper's adjustment; for
    // setting 18 and adjustment 0 that is 10 + 18 = 28, before the fixed factor and s are applied
    // and the result is rounded.
    const Fixed4 value = Fixed4::ratio(static_cast<std::int64_t>(setting) * 10000, 18000) + Fixed4(setting) +
                         Fixed4(adjustment);
    return (value * Fixed4::fromRaw(25399) * s).round();
}

LedgerLayout::LedgerLayout(const PrintSource &source, report::ReportMeasurer &measurer, int screenPpi)
    : m_source(source), m_measurer(measurer), m_screenPpi(std::max(1, screenPpi)), m_sums(source)
{
    // Pagination and title are made once per layout; scales and layer change with each pass in
    // setUpPass.
    m_pages = paginate(source);
    m_title = buildTitle(source);
}

// --- Scaled values and primitives ---------------------------------------------------------

int LedgerLayout::u(int n) const
{
    // Scales a layout unit by s through report::truncMul, so with s = 1.25, u(42) is 52 when the
    // product is truncated.
    return report::truncMul(n, m_scales.s);
}

// The lines under the denomination table's total.
const char *const kDenominationBookBalance = "帳簿の現金残高";
const char *const kDenominationDifference = "差額（金種計算－帳簿）";
// Texts begin this many units after the left rule of their cell.
constexpr int kCellInset = 5;
// The text engine ends right-aligned figures this many units before their box's edge.
constexpr int kFigureEndGap = 4;

// The returned right edge is rule − inset + gap, so the engine's 4-unit gap makes figures end
// exactly kCellInset before the rule, mirroring the texts' left inset; with s = 1 and a rule at
// 200 the box ends at 199.
int LedgerLayout::figureBoxRight(int rule) const
{
    return rule - u(kCellInset) + kFigureEndGap;
}

void LedgerLayout::addFramedFigures(int x, int y, int w, int h, const std::string &text, int points,
                                    const Style &frame)
{
    // The frame is drawn as a box; the figures go over it in a box that ends where the table's
    // amount boxes end, so both sets of figures keep the same inset from the rule.
    addBox(x, y, w, h, frame.fill, frame.outline, frame.transparent, false);
    // The text box gets no outline, no fill and no right margin, so the frame drawn just above
    // stays visible and figureBoxRight alone decides where the figures end.
    Style figures = frame;
    figures.digits = true;
    figures.outline = 0;
    figures.transparent = true;
    figures.marginRight = 0;
    addText(x, y, figureBoxRight(x + w) - x, h, text, points, figures);
}

int LedgerLayout::fontSize(int points) const
{
    // Printing keeps the point size; otherwise it is scaled by f with a floor of 1, e.g. 9 points
    // at f = 0.8 gives 7.
    return m_scales.printing ? points : std::max(1, report::truncMul(points, m_scales.f));
}

report::Font LedgerLayout::fontOf(int points) const
{
    const ComRecord &com = *m_source.com;
    report::Font font;
    font.name = com.printFontName.empty() ? std::string(kDefaultPrintFont) : com.printFontName;
    font.size = points;
    // Only the low 24 bits of the stored colour are kept; any high byte is dropped.
    font.color = static_cast<BgrColor>(com.fontColor) & 0xFFFFFF;
    // fontStyle is a bit set: 1 bold, 2 italic, 4 underline, 8 strike-out, so 5 means bold and
    // underlined.
    font.style.bold = (com.fontStyle & 1) != 0;
    font.style.italic = (com.fontStyle & 2) != 0;
    font.style.underline = (com.fontStyle & 4) != 0;
    font.style.strikeOut = (com.fontStyle & 8) != 0;
    return font;
}

int LedgerLayout::measure(const std::string &text, int points)
{
    // The measurer is shared, so its font is set on every call; a measurement taken without this
    // would use whichever font was set last.
    m_measurer.setFont(fontOf(points));
    return m_measurer.textWidth(text).round();
}

int LedgerLayout::fontHeight(int points)
{
    m_measurer.setFont(fontOf(points));
    return m_measurer.lineHeight().round();
}

// Items are added to m_layer, which must have been set by setUpPass or buildPage first.
ReportText &LedgerLayout::addText(int x, int y, int w, int h, const std::string &text, int points,
                                  const Style &st)
{
    auto &t = m_layer->add<ReportText>();
    // Callers pass page positions; subtracting m_left and m_top gives layer positions. Width and
    // height are kept at least 1.
    t.setBounds(x - m_left, y - m_top, std::max(1, w), std::max(1, h));
    // Every text ends in a line break, so single-line texts are still terminated.
    t.text = text + "\r\n";
    t.font = fontOf(points);
    t.fontStyle = t.font.style;
    t.rightAlignedFigures = st.digits;
    t.horizontalPlacement = st.across;
    t.verticalPlacement = st.down;
    t.marginLeft = st.marginLeft;
    t.marginTop = st.marginTop;
    t.marginRight = st.marginRight;
    t.lineWidth = st.outline;
    t.transparent = st.transparent;
    t.brushColor = st.fill;
    t.pdfLinePrintMode = m_scales.pdf;
    if (st.rowHeight > 0)
        t.lineHeights = {st.rowHeight};
    return t;
}

// Boxes are added to m_layer, which must already be set.
void LedgerLayout::addBox(int x, int y, int w, int h, BgrColor fill, int outline, bool transparent,
                          bool rounded)
{
    auto &box = m_layer->add<report::ReportBox>();
    box.setBounds(x - m_left, y - m_top, std::max(1, w), std::max(1, h));
    box.brushColor = fill;
    box.transparent = transparent;
    box.lineWidth = outline;
    box.pdfLinePrintMode = m_scales.pdf;
    if (rounded) {
        // All four corners use twice the stored corner radius.
        const int r = m_source.com->boxCornerRadius * 2;
        box.shape = report::BoxShape::Rounded;
        box.setRoundTopLeft(r);
        box.setRoundTopRight(r);
        box.setRoundBottomLeft(r);
        box.setRoundBottomRight(r);
    }
}

void LedgerLayout::addLine(report::Point from, report::Point to, int width)
{
    auto &line = m_layer->add<report::ReportLine>();
    // The bounds enclose both end points, grown by half the width before them and by the full
    // width in size. From (100,50) to (100,300) at width 1 gives bounds 1×251 at (100,50) and a
    // line from (0,0) to (0,250); at width 3 the box starts at (99,49) and the line at (1,1).
    const int half = width / 2;
    const int left = std::min(from.x, to.x) - half, top = std::min(from.y, to.y) - half;
    line.setBounds(left - m_left, top - m_top, std::abs(to.x - from.x) + width,
                   std::abs(to.y - from.y) + width);
    line.setLine({from.x - left, from.y - top}, {to.x - left, to.y - top});
    line.lineWidth = width;
}

std::string LedgerLayout::amountText(int column, Money value) const
{
    // The formatter's error flag is discarded; whatever text it returns is printed.
    bool err = false;
    return moneyCellText(*m_source.rules, column, value, err);
}

int LedgerLayout::cellWidth(int column) const
{
    // The corporate date column has a fixed width of u(40), whatever its stored width.
    if (m_source.paper.layout == Layout::Corporate && column == col::Date)
        return u(40);
    // Other columns are the stored width scaled by f plus one, truncated: 80 at f = 0.8 gives 65.
    return (Fixed4(m_source.widths[static_cast<std::size_t>(column)]) * m_scales.f + Fixed4(1)).trunc();
}

// --- Pass set-up ------------------------------------------------------------------------------

void LedgerLayout::setUpPass(report::ReportPage &page, report::ReportLayer &layer, const RenderScales &scales)
{
    // Each pass may restate the scales, so the layout keeps its own copy and may change f below.
    m_scales = scales;
    m_layer = &layer;
    // Warnings are reset per pass so each pass can report a too-wide table once.
    m_warned = false;
    m_amountWarned = false;
    const PaperType &paper = m_source.paper;
    const ComRecord &com = *m_source.com;
    // The continuous forms print at the fonts' own sizes.
    if (paper.layout == Layout::Continuous && scales.printing)
        m_scales.f = 1;
    if (paper.layout == Layout::Continuous && (paper.code == "GB773" || paper.code == "GB607")) {
        // The Hisago forms keep the printer's own paper: the one the settings name when the
        // printer offers it, else a page of the form's size.
        page.setPaperSize(report::PaperSize::Unset);
        page.setBounds(page.left(), page.top(), (Fixed4::fromRaw(37800) * paper.widthMm * scales.s).trunc(),
                       (Fixed4::fromRaw(37800) * paper.heightMm * scales.s).trunc());
        // The lambda copies the paper name and size but holds the page by reference, so the page
        // must outlive its printer set-up. A failed form selection throws ReportError; with no
        // printer nothing is called.
        page.onPrinterSetUp = [&page, name = com.printerPaperName, w = paper.widthMm, h = paper.heightMm]() {
            if (page.printer() && !page.printer()->setFormPaper(name, w, h))
                throw report::ReportError("用紙設定時にエラーが発生しました．");
        };
    } else {
        page.setPaperSize(report::PaperSize::A4);
        page.setOrientation(paper.landscape ? report::PageOrientation::Landscape
                                            : report::PageOrientation::Portrait);
        page.setZoomScale(scales.s);
        // Clears any form callback left from an earlier pass on this page.
        page.onPrinterSetUp = nullptr;
    }
    page.pixelsPerInch = m_screenPpi;
    page.title = m_title;
    m_pageWidth = page.width();
    m_pageHeight = page.height();
    // The bottom margin reuses the paper's vertical adjustment, as the top margin does.
    m_left = marginUnits(com.printLeftMargin, paper.adjustX, scales.s);
    m_top = marginUnits(com.printTopMargin, paper.adjustY, scales.s);
    m_bottom = marginUnits(com.printBottomMargin, paper.adjustY, scales.s);
    const bool corporate = paper.layout == Layout::Corporate;
    page.setMarginLeft(m_left);
    // Corporate pages move the top margin up 10 units and the bottom margin down 10.
    page.setMarginTop(corporate ? m_top - 10 : m_top);
    page.setMarginRight(1);
    page.setMarginBottom(corporate ? m_bottom + 10 : m_bottom);
    layer.setAlignment(report::ReportAlign::Unaligned);
    // The layer spans the full page size from the margin corner, so items placed past the margins
    // may still be drawn.
    layer.setBounds(page.marginLeft(), page.marginTop(), m_pageWidth, m_pageHeight);
}

// --- Pages ---------------------------------------------------------------------------------

void LedgerLayout::buildPage(report::ReportLayer &layer, int p)
{
    // The layer may differ from the one given to setUpPass, so it is rebound and emptied before
    // building.
    m_layer = &layer;
    layer.clear();
    if (m_source.paper.layout == Layout::Continuous) {
        buildForm(p);
        return;
    }
    buildHeader(p);
    switch (m_source.paper.layout) {
    case Layout::Corporate:
        // Leaves u(42) for the corporate heading row; buildCorporateHeader places its upper row at
        // m_gridTop − u(42).
        m_gridTop += u(42);
        // The order matters: each builder reads m_gridTop as left by the one before and moves it
        // below its own block.
        buildCorporateHeader(p);
        buildTable(p);
        buildStampBlock(p);
        break;
    case Layout::Denomination:
        buildDenominationTable();
        break;
    case Layout::Plain:
    case Layout::Continuous:
        buildTable(p);
        break;
    }
}

void LedgerLayout::buildHeader(int p)
{
    const ComRecord &com = *m_source.com;
    const Layout layout = m_source.paper.layout;
    // An exact name match; any other font keeps the default offsets.
    const bool meiryo = com.printFontName == kMeiryo;
    if ((layout == Layout::Plain || layout == Layout::Continuous) &&
        (com.printsMonthLabel() || com.monthDayOnly())) {
        const std::string label = buildPeriodLabel(m_source, m_pages, p, LabelKind::Standard);
        const int pts = fontSize(13);
        // The label box is its text width plus u(8) wide and one sample character plus 3×s high.
        addText(m_left, m_top + u(8), measure(label, pts) + u(8),
                measure(kMeasureChar, pts) + (Fixed4(3) * m_scales.s).round(), label, pts, Style{});
    }
    // Title, centred on the page.
    const int titlePts = fontSize(20);
    const int titleW = measure(m_title, titlePts);
    const int charW = measure(kMeasureChar, titlePts);
    const Fixed4 toPage = Fixed4::ratio(96, m_screenPpi);
    int height, width;
    // When printing, the measures are scaled by 96/ppi first: at 120 ppi a 25-unit character gives
    // a height of 25×0.8 + 6 = 26, and a 300-unit title a width of 240 + 10 = 250.
    if (m_scales.printing) {
        height = (Fixed4(charW) * toPage + Fixed4(6)).round();
        width = (Fixed4(titleW) * toPage).trunc() + 10;
    } else {
        height = charW + u(6);
        width = titleW + u(10);
    }
    // Centred on the page width, then raised 10 units with Meiryo and 5 otherwise.
    addText(m_pageWidth / 2 - width / 2, m_top - (meiryo ? 10 : 5), width, height, m_title, titlePts,
            Style{});
    // The table or sheet begins right under the title box.
    m_gridTop = m_top + height;
    if (layout == Layout::Denomination)
        return;
    // Page label, in the table font.
    const int pts = fontSize(m_scales.tableFontSize);
    // The box is sized from a fixed sample rather than the real number, so it has the same size on
    // every page.
    const int sampleW = measure("Page:3456", pts);
    const int sampleH = measure(kMeasureChar, pts);
    int ph, pw;
    if (m_scales.printing) {
        ph = (Fixed4(sampleH) * toPage + Fixed4(6)).round();
        pw = (Fixed4(sampleW) * toPage).trunc() + 10;
    } else {
        ph = sampleH + u(6);
        pw = sampleW + u(10);
    }
    // Right-aligned 30 units in from the page's right edge.
    addText(m_pageWidth - pw - 30, m_top + u(6), pw, ph, "Page: " + std::to_string(p), pts, Style{});
}

void LedgerLayout::buildTable(int p)
{
    const PrintSource &src = m_source;
    const ComRecord &com = *src.com;
    const Book &book = *src.book;
    const bool corporate = src.paper.layout == Layout::Corporate;
    // At least two lines per page, so the line count and row range below are never empty.
    const int lines = std::max(2, src.linesPerPage);
    if (corporate)
        m_gridTop += 3;

    // Printed columns and their widths; those beyond the paper are left out.
    m_columns.clear();
    m_cellLeft.clear();
    m_cellWidth.clear();
    int sum = 0;
    std::int64_t gridSum = 0;
    bool tooWide = false;
    // Column 0 is included only when line numbers are printed. Columns with no width are skipped,
    // and the first column that would pass the page's right edge stops the loop, so every later
    // column is dropped too.
    for (int c = com.printsLineNumbers() ? 0 : 1; c <= col::Balance; ++c) {
        if (src.widths[static_cast<std::size_t>(c)] <= 0)
            continue;
        const int w = cellWidth(c);
        if (m_left + sum + w > m_pageWidth) {
            tooWide = true;
            break;
        }
        m_columns.push_back(c);
        m_cellLeft.push_back(m_left + sum);
        m_cellWidth.push_back(w);
        sum += w;
        // gridSum adds the raw widths plus one and scales once: widths 80 and 100 at f = 0.8 give
        // cells 65 and 81 (sum 146) but a grid of 182×0.8 = 145. Corporate tables use the cell sum
        // instead.
        gridSum +=
            corporate && c == col::Date ? m_screenPpi * 40 / 96 : src.widths[static_cast<std::size_t>(c)] + 1;
    }
    if (tooWide && !m_warned) {
        m_warned = true;
        if (onWarning)
            onWarning(kTableTooWide);
    }
    m_tableWidth = corporate ? sum : (Fixed4(static_cast<int>(gridSum)) * m_scales.f).trunc();
    // The table fills the page down to the bottom margin, whatever the number of rows.
    m_tableHeight = m_pageHeight - m_gridTop - m_bottom;
    // One extra line for the heading, and one more on non-corporate pages when a last row
    // (subtotal or carry) is printed.
    const int lineCount = corporate ? lines : com.a4LastRow() != A4LastRow::None ? lines + 2 : lines + 1;
    const int h = std::max(1, m_tableHeight / lineCount);
    std::vector<int> heights(static_cast<std::size_t>(lineCount), h);
    // The remainder goes one unit each to the first lines: a 1000-unit table with 31 lines gives
    // 32-unit lines, and the first 8 of them 33.
    for (int k = 0, rest = m_tableHeight - lineCount * h; k < lineCount && rest > 0; ++k, --rest)
        ++heights[static_cast<std::size_t>(k)];

    // Colour bands: the heading line, and every other line when rows alternate.
    const BgrColor band = static_cast<BgrColor>(com.printAlternateRowColor) & 0xFFFFFF;
    const bool rounded = com.boxCornerRadius > 0;
    if (com.printsInColour()) {
        int y = 0;
        for (int k = 0; k < lineCount; ++k) {
            const int hk = heights[static_cast<std::size_t>(k)];
            // The heading line is always banded; other even lines only when rows alternate
            // colours.
            if (k % 2 == 0 && (k == 0 || com.alternatesRowColours())) {
                // Bands below the heading start one unit lower so they do not cover the rule above
                // them.
                const int top = m_gridTop + y + (k > 0 ? 1 : 0);
                addBox(m_left, top, m_tableWidth + 2, hk - (k > 0 ? 1 : 0) + (m_scales.printing ? 0 : 1),
                       band, 0, false, rounded);
            }
            y += hk;
        }
    }

    // Column rules.
    const int tableBottom = m_gridTop + m_tableHeight;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        // No rule is drawn after the balance column; the outer frame draws that edge.
        if (m_columns[i] == col::Balance)
            break;
        const int x = m_cellLeft[i] + m_cellWidth[i];
        addLine({x, m_gridTop}, {x, tableBottom}, 1);
    }

    // The lines: heading, carry line, rows, bottom line.
    const std::vector<int> &rows = m_pages.pages[static_cast<std::size_t>(p - 1)];
    // An empty page uses 0, which makes firstMark empty, so the carry line depends only on the
    // page number.
    const int first = rows.empty() ? 0 : rows.front();
    const bool closingPeriods = com.closingUnit() != ClosingUnit::Year;
    const std::string_view firstMark = first > 0 ? trimmedMarker(book.marker(first)) : std::string_view();
    // A non-corporate page after the first opens with a carry line, unless periods close more
    // often than yearly and its first row's marker begins with TKR or HKR.
    const bool carryPage =
        !corporate && p > 1 &&
        !(closingPeriods && (startsWith(firstMark, mark::TKR) || startsWith(firstMark, mark::HKR)));
    // Corporate line numbers continue from the rows numbered on earlier pages.
    int number = corporate ? m_sums.numberedBefore(m_pages, p) : 0;
    std::size_t next = 0;
    int y = 0;
    const int rowLines = corporate ? lines - 1 : lines;
    // The extra pass on non-corporate pages with a last row draws that row. Line heights are
    // clamped to the last entry.
    for (int j = 0; j <= rowLines + (corporate || com.a4LastRow() == A4LastRow::None ? 0 : 1); ++j) {
        const int hj = heights[static_cast<std::size_t>(std::min(j, lineCount - 1))];
        std::vector<std::string> cells(col::Count);
        if (j == 0) {
            for (int c : m_columns)
                cells[static_cast<std::size_t>(c)] = book.at(0, c);
            if (corporate)
                cells[col::Date] = "日付";
            std::string &no = cells[col::LineNo];
            // The line-number heading gets one leading space unless it already begins with one.
            if (no.empty() || no[0] != ' ')
                no = " " + no;
        } else if (j == 1 && carryPage) {
            // The carry line repeats the totals at the end of the page before.
            const Sums carried = m_sums.sums(m_pages, p - 1);
            cells[col::Description] = "前ページより繰越";
            cells[col::Income] = amountText(col::Income, carried.income);
            cells[col::Expense] = amountText(col::Expense, carried.expense);
            cells[col::Balance] = amountText(col::Balance, carried.balance);
        } else if (j > rowLines) {
            const Sums sums = m_sums.sums(m_pages, p);
            if (closingPeriods && com.a4LastRow() == A4LastRow::PageSubtotal) {
                cells[col::Description] = "ページ小計";
                cells[col::Income] = amountText(col::Income, sums.pageIncome);
                cells[col::Expense] = amountText(col::Expense, sums.pageExpense);
                cells[col::Balance] = amountText(col::Balance, sums.pageNet);
            } else if (p < m_pages.pageCount()) {
                // No page follows the last one: it ends with the book's own total row.
                cells[col::Description] = "次ページへ繰越";
                cells[col::Income] = amountText(col::Income, sums.income);
                cells[col::Expense] = amountText(col::Expense, sums.expense);
                cells[col::Balance] = amountText(col::Balance, sums.balance);
            }
        } else if (next < rows.size()) {
            const int r = rows[next++];
            for (int c : m_columns) {
                const std::string_view text = book.at(r, c);
                // Numeric columns are trimmed of spaces before printing.
                cells[static_cast<std::size_t>(c)] = src.rules->isNumeric(c) ? trimSpaces(text) : text;
            }
            if (corporate) {
                const std::string_view date = book.at(r, col::Date);
                // Corporate dates show only their last two characters, after a space.
                cells[col::Date] = date.empty() ? std::string() : " " + rightChars(date, 2);
                const std::string_view m = trimmedMarker(book.marker(r));
                // A row is numbered when it has a date, unless it is a marker row whose marker has
                // no 'X'.
                const bool numbered =
                    !date.empty() && !(isMarkerRow(book, r) && m.find('X') == std::string_view::npos);
                bool err = false;
                cells[col::LineNo] = numbered
                                         ? formatForColumn(*src.rules, col::LineNo, std::to_string(++number),
                                                           src.rules->groupsThousands(col::LineNo), err)
                                         : std::string();
            }
        }
        buildLineTexts(j, y, hj, cells);
        y += hj;
        // Stops at the bottom so no rule is drawn over the frame's bottom edge.
        if (y >= m_tableHeight)
            break;
        addLine({m_left, m_gridTop + y}, {m_left + m_tableWidth, m_gridTop + y}, 1);
    }

    // Outer frame.
    addBox(m_left, m_gridTop, m_tableWidth + 2, m_tableHeight + 1, report::kWhite, com.boxLineWidth, true,
           rounded);
    // Moves m_gridTop past the frame for buildStampBlock.
    m_gridTop += m_tableHeight + 1;
}

void LedgerLayout::buildLineTexts(int j, int y, int h, const std::vector<std::string> &cells)
{
    const bool meiryo = m_source.com->printFontName == kMeiryo;
    // Texts start a quarter of the line height down, or a fifth with Meiryo.
    const int top = y + (meiryo ? h / 5 : h / 4) + m_gridTop;
    const int pts = fontSize(m_scales.tableFontSize);
    // x tracks each cell's left rule plus the inset, since it advances by the same widths as
    // m_cellLeft.
    int x = m_left + u(kCellInset);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int c = m_columns[i];
        const int w = m_cellWidth[i];
        const int rule = m_cellLeft[i] + w; // the cell's right rule
        const std::string &text = cells[static_cast<std::size_t>(c)];
        if (w > 0 && !text.empty()) {
            int left = x;
            if (c == col::LineNo)
                left -= (Fixed4(4) + m_scales.s).round();
            int right = x + w - 1;
            Style st;
            // Below the heading, line numbers and numeric columns are right-aligned and end at
            // figureBoxRight, after a further left shift of 3×s for line numbers or 2 for amounts.
            if (j >= 1 && (c == col::LineNo || m_source.rules->isNumeric(c))) {
                const int shift = c == col::LineNo ? (Fixed4(3) * m_scales.s).round() : 2;
                left -= shift;
                st.digits = true;
                right = figureBoxRight(rule);
            } else if (j == 0) {
                // A heading that would reach its right rule with the inset (a half-width
                // voiced mark last) is centred in its cell instead.
                const int width = measure(text, pts);
                // With a 60-unit cell, an inset of 5 and a 52-unit text: 62 > 60 and 52 < 60, so
                // left becomes the cell's left + (60 − 52 + 1)/2 = +4. Texts at least as wide as
                // the cell keep the inset.
                if (width + 2 * u(kCellInset) > w && width < w)
                    left = m_cellLeft[i] + (w - width + 1) / 2;
            }
            // Height h − 1 keeps the text off the rule below.
            addText(left, top, right - left, h - 1, text, pts, st);
        }
        x += w;
    }
}

// Called after buildPage has moved m_gridTop down by u(42), so the upper row lands in that space.
void LedgerLayout::buildCorporateHeader(int p)
{
    const PrintSource &src = m_source;
    const ComRecord &com = *src.com;
    const BgrColor band = static_cast<BgrColor>(com.printAlternateRowColor) & 0xFFFFFF;
    const int tablePts = fontSize(m_scales.tableFontSize);

    // Company name.
    const std::string company = src.companyName.empty() ? std::string("会社名未登録") : src.companyName;
    const int namePts = fontSize(13);
    addText(m_left, m_top, measure(company, namePts) + 10, measure(kMeasureChar, namePts) + 4, company,
            namePts, Style{});

    // Upper row: headings.
    const std::string label = buildPeriodLabel(src, m_pages, p, LabelKind::Corporate);
    const int headPts = fontSize(10);
    const int headH = fontHeight(headPts) + 6;
    const int upperTop = m_gridTop - u(42);
    // The first cell fits the period label plus one digit in the table font.
    const int firstW = measure(label + "5", tablePts);
    Style head;
    head.across = HorizontalPlacement::Center;
    head.down = VerticalPlacement::Middle;
    head.outline = 1;
    head.transparent = false;
    head.fill = band;
    head.rowHeight = headH;
    addText(m_left, upperTop, firstW, headH, "   ", headPts, head);
    const char *const headings[] = {"科目ｺｰﾄﾞ", "科目名", "補助ｺｰﾄﾞ", "補助名", "部門ｺｰﾄﾞ", "部門名"};
    int x = m_left + firstW;
    for (const char *text : headings) {
        // The six heading cells are each u(82) wide, placed edge to edge after the first cell.
        addText(x, upperTop, u(82), headH, text, headPts, head);
        x += u(82);
    }

    // Lower row: period and codes.
    const int lowerTop = upperTop + headH - 1;
    // Lower cells take the source row height scaled by f, less one, with a floor of 1.
    const int lowerH = std::max(1, report::truncMul(src.rowHeight, m_scales.f) - 1);
    Style cell = head;
    cell.fill = report::kWhite;
    cell.rowHeight = fontHeight(tablePts) + 6;
    const std::string values[] = {
        src.accountCode, src.accountName,
        src.subCode,     " ",
        src.sectionCode, src.sectionName.empty() ? std::string(" ") : src.sectionName};
    addText(m_left, lowerTop, firstW, lowerH, label, tablePts, cell);
    x = m_left + firstW;
    for (const std::string &text : values) {
        addText(x, lowerTop, u(82), lowerH, text.empty() ? std::string(" ") : text, tablePts, cell);
        x += u(82);
    }

    // Brought forward: row 1's balance on page 1, the balance at the end of the page before.
    // The table's columns are known only once it is built: measure them here the same way.
    int left11 = 0, width11 = 0, width12 = 0, left12 = m_left;
    {
        // Column positions follow the rules buildTable uses, since buildTable runs only after this
        // header.
        int sum = 0;
        for (int c = com.printsLineNumbers() ? 0 : 1; c <= col::Balance; ++c) {
            if (src.widths[static_cast<std::size_t>(c)] <= 0)
                continue;
            const int w = cellWidth(c);
            if (c == col::Expense) {
                left11 = m_left + sum;
                width11 = w;
            }
            if (c == col::Balance) {
                left12 = m_left + sum;
                width12 = w;
            }
            sum += w;
        }
    }
    Style filled = cell;
    filled.fill = band;
    // The brought-forward label sits just left of the balance column and is as wide as the expense
    // column.
    addText(left12 - width11, lowerTop, width11, lowerH, "前葉繰越", tablePts, filled);
    (void)left11;
    const Money carried =
        p == 1 ? cellMoney(src.book->at(1, col::Balance)) : m_sums.sums(m_pages, p - 1).balance;
    addFramedFigures(left12, lowerTop, width12, lowerH, amountText(col::Balance, carried), tablePts, cell);
    // The table starts right under the lower row; buildTable adds 3 more.
    m_gridTop = lowerTop + lowerH;
}

void LedgerLayout::buildStampBlock(int p)
{
    const ComRecord &com = *m_source.com;
    const BgrColor band = static_cast<BgrColor>(com.printAlternateRowColor) & 0xFFFFFF;
    const int tablePts = fontSize(m_scales.tableFontSize);
    const Sums sums = m_sums.sums(m_pages, p);
    // Starts 2 units below the table frame, whose bottom buildTable left in m_gridTop.
    const int top = m_gridTop + 2;

    const int stampPts = fontSize(9);
    const int titleH = fontHeight(stampPts) + 5;
    const int stampW = (Fixed4(52) * m_scales.s).round();
    Style title;
    title.across = HorizontalPlacement::Center;
    title.down = VerticalPlacement::Middle;
    title.outline = 1;
    title.transparent = false;
    title.fill = band;
    title.rowHeight = titleH;
    Style blank = title;
    blank.fill = report::kWhite;
    const char *const stamps[] = {"承認印", "会計印", "係り印", "予備印"};
    for (int n = 0; n < 4; ++n) {
        // Boxes are 52×s wide at a spacing of u(50), so neighbours overlap by about two units and
        // share borders.
        const int x = m_left + u(50) * n;
        addText(x, top, stampW, titleH, stamps[n], stampPts, title);
        // The blank stamp area starts one unit up so it shares the title's bottom border.
        addText(x, top + titleH - 1, stampW, (Fixed4(50) * m_scales.s).round(), " ", tablePts, blank);
    }

    // Totals under the income, expense and balance columns.
    int incomeLeft = 0;
    int widths[3] = {0, 0, 0};
    int lefts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int c = m_columns[i];
        // Income, expense and balance are indexed by their offset from col::Income, which relies
        // on those three being consecutive.
        if (c >= col::Income && c <= col::Balance) {
            lefts[c - col::Income] = m_cellLeft[i];
            widths[c - col::Income] = m_cellWidth[i];
        }
        if (c == col::Income)
            incomeLeft = m_cellLeft[i] + (m_scales.f == Fixed4(1) ? 1 : 0);
    }
    if (incomeLeft == 0)
        return; // the amount columns are not on the paper
    // The totals row is one table line high, with linesPerPage kept at least 1.
    const int h = std::max(1, m_tableHeight / std::max(1, m_source.linesPerPage));
    Style total = title;
    total.rowHeight = 0;
    // The total label takes u(92) just left of the income column.
    addText(incomeLeft - u(92), top, u(92), h, "合 計", tablePts, total);
    Style frame = blank;
    frame.rowHeight = 0;
    const std::string balance = amountText(col::Balance, sums.balance);
    const std::string texts[3] = {amountText(col::Income, sums.income),
                                  amountText(col::Expense, sums.expense),
                                  balance.empty() ? std::string("0") : balance};
    for (int k = 0; k < 3; ++k)
        if (widths[k] > 0)
            addFramedFigures(lefts[k], top, widths[k], h, texts[k], tablePts, frame);
}

void LedgerLayout::buildDenominationTable()
{
    const DenominationSheet &sheet = *m_source.denomination;
    const int rowsCount = std::max(1, static_cast<int>(sheet.rows.size()));
    // Each row is 6 units taller than the sheet's row height, scaled by s; with no rows the count
    // is taken as 1.
    const int tableH = (Fixed4((sheet.rowHeight + 6) * rowsCount) * m_scales.s).trunc();
    const int pts = fontSize(m_scales.tableFontSize);
    std::vector<int> lefts, widths;
    int sum = 0;
    for (int w : sheet.columnWidths) {
        // Columns are stored width plus one, scaled by s. The loop stops at the first column that
        // would pass the page, and the rule after each column that fits is drawn at once.
        const int cw = (Fixed4(w + 1) * m_scales.s).trunc();
        if (sum + cw > m_pageWidth - m_left - 1)
            break;
        lefts.push_back(m_left + sum);
        widths.push_back(cw);
        sum += cw;
        addLine({m_left + sum, m_gridTop}, {m_left + sum, m_gridTop + tableH}, 1);
    }
    // 金種, 枚数 and 小計 are amounts: right-aligned below the headings.
    auto isFigure = [](int row, std::size_t column, const std::string &text) {
        // Only columns 1 to 3 below the heading row count as figures, and only when the trimmed
        // text holds just digits and commas.
        return row > 0 && column >= 1 && column <= 3 &&
               trimSpaces(text).find_first_not_of("0123456789,") == std::string::npos;
    };
    const int h = std::max(1, tableH / rowsCount);
    int rest = tableH - rowsCount * h;
    int y = 0;
    for (int r = 0; r < static_cast<int>(sheet.rows.size()); ++r) {
        // The remainder of tableH goes one unit each to the first rows, as in buildTable.
        const int hr = h + (rest-- > 0 ? 1 : 0);
        const auto &row = sheet.rows[static_cast<std::size_t>(r)];
        // Each row needs at least as many cells as the columns that fit.
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (row[c].empty())
                continue;
            Style st;
            st.marginLeft = 2;
            if (isFigure(r, c, row[c])) {
                st.digits = true;
                // The top uses the base height h, not hr, so every row's text has the same offset.
                addText(lefts[c], y + h / 4 + m_gridTop, figureBoxRight(lefts[c] + widths[c]) - lefts[c],
                        hr - 1, trimSpaces(row[c]), pts, st);
            } else {
                addText(lefts[c], y + h / 4 + m_gridTop, widths[c] - 1, hr - 1, row[c], pts, st);
            }
        }
        y += hr;
        addLine({m_left, m_gridTop + y}, {m_left + sum, m_gridTop + y}, 1);
    }
    // The frame is 2 wider and 1 taller, enclosing the last rule.
    addBox(m_left, m_gridTop, sum + 2, tableH + 1, report::kWhite, 1, true, false);

    // Under the counted total: the cash book's balance and the difference, in its column.
    if (sheet.bookBalance.empty() || widths.size() < 4)
        return;
    // The pairs hold references to the sheet's strings, which must outlive this loop.
    const std::pair<const char *, const std::string &> lines[] = {
        {kDenominationBookBalance, sheet.bookBalance}, {kDenominationDifference, sheet.difference}};
    int top = m_gridTop + tableH + 1;
    for (const auto &[label, amount] : lines) {
        Style st;
        st.marginLeft = 2;
        // The label spans columns 0 to 2, ending one unit before column 3's left rule.
        addText(lefts[0], top + h / 4, lefts[3] - lefts[0] - 1, h - 1, label, pts, st);
        Style figures;
        figures.digits = true;
        addText(lefts[3], top + h / 4, figureBoxRight(lefts[3] + widths[3]) - lefts[3], h - 1,
                amount.empty() ? std::string("0") : amount, pts, figures);
        top += h;
        // Each line is ruled only under column 3.
        addLine({lefts[3], top}, {lefts[3] + widths[3], top}, 1);
    }
}

} // namespace vz::print
