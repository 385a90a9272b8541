/*
 * Lays out the settlement or budget report on A4 portrait pages, in page units. planPages splits
 * the rows into pages by their heights. buildYearReportPage redraws the chosen page from scratch:
 * the title block, the shaded header, each row through addRow, the frame, the closing lines and a
 * footer. The plan is recomputed on every call from the same document, so the page count and page
 * contents agree. A settlement report has five columns and keeps room for the closing lines; a
 * budget report has three.
 */
#include "print/yearreport.h"

#include "io/encoding.h"
#include "report/reportbox.h"
#include "report/reportline.h"
#include "report/reporttext.h"

#include <algorithm>
#include <cstdlib>

namespace vz::print {

namespace {

using namespace vz::report;
using Kind = ReportRow::Kind;

const char *const kFont = "ＭＳ 明朝";
const char *const kSubjectHeading = "科　目";
const char *const kBudgetHeading = "予算額";
const char *const kActualHeading = "決算額";
const char *const kDifferenceHeading = "差　異";
const char *const kRemarkHeading = "備　考";

// The printable area of an A4 portrait page in page units.
constexpr int kWidth = 722;
constexpr int kHeight = 1051;
constexpr int kTitleHeight = 96;
constexpr int kHeaderHeight = 28;
constexpr int kRowHeight = 25;
// The closing block starts 16 below the table and its second signer ends 228 further down, 244 in
// all.
constexpr int kClosingHeight = 250;
constexpr int kFooterHeight = 30;

struct Columns {
    // edges has one more entry than heads; column c spans edges[c] to edges[c + 1].
    std::vector<int> edges; // x of each column's left edge and the table's right edge
    std::vector<const char *> heads;
};

Columns columnsOf(const YearReport &report)
{
    // A budget report drops the actual and difference columns and widens the others.
    if (report.settlement)
        return {{0, 200, 320, 440, 550, kWidth},
                {kSubjectHeading, kBudgetHeading, kActualHeading, kDifferenceHeading, kRemarkHeading}};
    return {{0, 260, 420, kWidth}, {kSubjectHeading, kBudgetHeading, kRemarkHeading}};
}

ReportText &addText(ReportLayer &layer, Rect r, const std::string &text,
                    HorizontalPlacement x = HorizontalPlacement::Left, int size = 10, bool bold = false)
{
    auto &t = layer.add<ReportText>();
    // Callers pass rectangles as left, top, right, bottom; setBounds gets the width and height
    // derived from them.
    t.setBounds(r.left, r.top, r.width(), r.height());
    t.text = text;
    t.horizontalPlacement = x;
    t.verticalPlacement = VerticalPlacement::Middle;
    t.font.name = kFont;
    t.font.size = size;
    t.fontStyle.bold = bold;
    // Transparent and borderless, so shades and rules drawn earlier stay visible under the text.
    t.transparent = true;
    t.lineWidth = 0;
    t.marginLeft = 6;
    t.marginRight = 6;
    return t;
}

void addLine(ReportLayer &layer, Point from, Point to, int width = 1)
{
    auto &l = layer.add<ReportLine>();
    // The line's box runs from the smaller to the larger corner, at least 1 wide and high, with
    // end points relative to it. A rule from (200, 124) to (200, 149) gets bounds 200, 124, 1, 25
    // and runs from (0, 0) to (0, 25).
    const int left = std::min(from.x, to.x), top = std::min(from.y, to.y);
    l.setBounds(left, top, std::max(1, std::abs(to.x - from.x)), std::max(1, std::abs(to.y - from.y)));
    l.setLine({from.x - left, from.y - top}, {to.x - left, to.y - top});
    l.lineWidth = width;
}

void addShade(ReportLayer &layer, Rect r, BgrColor colour)
{
    auto &box = layer.add<ReportBox>();
    box.setBounds(r.left, r.top, r.width(), r.height());
    box.brushColor = colour;
    box.lineWidth = 0;
}

// A row across the whole table (headings, notes).
bool spansTable(Kind k)
{
    return k == Kind::PartHeading || k == Kind::TransferHeading || k == Kind::Note;
}

// A note runs over two lines of a double row, broken where a line is full.
constexpr std::size_t kNoteLineWidth = 110; // in half-width characters at the note's size

int rowHeight(const ReportRow &row)
{
    // A note takes 50 units, every other row 25.
    return row.kind == Kind::Note ? 2 * kRowHeight : kRowHeight;
}

// Breaks before the character that would push a line past 110 columns, with a full-width character
// counting 2 by its CP932 width. Sixty full-width characters break after the 55th.
std::string wrapNote(const std::string &text)
{
    std::string out;
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const std::size_t w = static_cast<std::size_t>(cp932Width(nextCodePoint(text, pos)));
        if (width + w > kNoteLineWidth) {
            out += "\r\n";
            width = 0;
        }
        out.append(text, start, pos - start);
        width += w;
    }
    return out;
}

std::string amount(const std::optional<Money> &m)
{
    // A missing amount leaves its cell empty.
    return m ? reportAmountText(*m) : std::string();
}

// Rows of each page: [first, last) and whether the closing lines follow them.
struct PagePlan {
    std::size_t first = 0, last = 0;
    bool closing = false;
};

// Greedy plan. If all remaining rows fit the last page's space, they go on one final page.
// Otherwise as many rows as fit the full table space go on this page, and the loop continues.
std::vector<PagePlan> planPages(const YearReportDocument &doc)
{
    const std::vector<ReportRow> &rows = doc.report.rows;
    // 1051 − 96 − 28 − 30 = 897 units; a settlement's last page keeps 897 − 250 = 647.
    const int tableSpace = kHeight - kTitleHeight - kHeaderHeight - kFooterHeight;
    const int lastPageSpace = tableSpace - (doc.report.settlement ? kClosingHeight : 0);
    std::vector<PagePlan> pages;
    std::size_t at = 0;
    // A do loop, so a report without rows still gets one page.
    do {
        PagePlan p;
        p.first = at;
        int rest = 0;
        for (std::size_t r = at; r < rows.size(); ++r)
            rest += rowHeight(rows[r]);
        if (rest <= lastPageSpace) {
            p.last = rows.size();
            p.closing = doc.report.settlement;
        } else {
            int used = 0;
            p.last = at;
            while (p.last < rows.size() && used + rowHeight(rows[p.last]) <= tableSpace)
                used += rowHeight(rows[p.last++]);
            // At least one row per page even when it does not fit, so the loop always advances.
            p.last = std::max(p.last, at + 1);
        }
        at = p.last;
        pages.push_back(p);
    } while (at < rows.size());
    // Settlement rows of 700 units exceed 647 but fit 897: they fill page 1, and the closing lines
    // get a page of their own with no rows.
    if (doc.report.settlement && !pages.back().closing)
        pages.push_back(PagePlan{rows.size(), rows.size(), true});
    return pages;
}

void addRow(ReportLayer &layer, const Columns &cols, const ReportRow &row, bool settlement, int top)
{
    // whole covers the row's full height, but cells are one row high, so a note's double height
    // affects only spanning text and the rules.
    const Rect whole{0, top, kWidth, top + rowHeight(row)};
    const auto cell = [&](std::size_t c) {
        return Rect{cols.edges[c], top, cols.edges[c + 1], top + kRowHeight};
    };
    const bool bold =
        row.kind == Kind::PartHeading || row.kind == Kind::PartTotal || row.kind == Kind::CarryOut;
    if (row.kind == Kind::PartHeading || row.kind == Kind::TransferHeading)
        addShade(layer, whole, 0xF2F2F2);
    if (row.kind == Kind::PartTotal || row.kind == Kind::CarryOut)
        addShade(layer, whole, 0xF8F8F8);
    // Spanning rows get no column rules; a note is marked, wrapped and set at size 9.
    if (spansTable(row.kind)) {
        if (row.kind == Kind::Note)
            addText(layer, whole, wrapNote("※ " + row.name), HorizontalPlacement::Left, 9);
        else
            addText(layer, whole, row.name, HorizontalPlacement::Left, 10, bold);
    } else {
        int indent = 0;
        // These indents are added to the 6-unit margin: 14 for subject-level rows, 28 for unlisted
        // ones.
        if (row.kind == Kind::Subject || row.kind == Kind::Carry || row.kind == Kind::Reserve ||
            row.kind == Kind::Transfer)
            indent = 14;
        else if (row.kind == Kind::Unlisted)
            indent = 28;
        auto &name = addText(
            layer, cell(0), row.name,
            row.kind == Kind::PartTotal ? HorizontalPlacement::Center : HorizontalPlacement::Left, 10, bold);
        name.marginLeft += indent;
        // Figures fill columns 1 onward: the budget alone, or budget, actual and difference for a
        // settlement.
        std::vector<std::string> figures = {amount(row.budget)};
        if (settlement) {
            figures.push_back(amount(row.actual));
            figures.push_back(amount(row.difference));
        }
        for (std::size_t k = 0; k < figures.size(); ++k) {
            auto &t = addText(layer, cell(k + 1), figures[k], HorizontalPlacement::Right, 10, bold);
            t.rightAlignedFigures = true;
        }
        // edges.size() − 2 is the last column: index 4 in a settlement, 2 in a budget report.
        // Overflowing remark text is not printed.
        auto &remark = addText(layer, cell(cols.edges.size() - 2), row.remark, HorizontalPlacement::Left, 8);
        remark.printsOverflowText = false;
        // Only inner edges get rules; the outer ones come from the frame.
        for (std::size_t c = 1; c + 1 < cols.edges.size(); ++c)
            addLine(layer, {cols.edges[c], top}, {cols.edges[c], top + kRowHeight});
    }
    // A part's total and the carry to the next year stand under a double rule.
    if (row.kind == Kind::PartTotal || row.kind == Kind::CarryOut)
        addLine(layer, {0, top + 2}, {kWidth, top + 2});
    // The bottom rule sits at the row's full height, 50 below a note's top.
    addLine(layer, {0, top + rowHeight(row)}, {kWidth, top + rowHeight(row)});
}

// The treasurer's and the auditor's closing lines with their seal boxes.
void addClosing(ReportLayer &layer, const YearReportHeading &h, int top)
{
    // Each signer has a sentence line, a dated line with blanks, and the role and name on an
    // underline. A bordered seal box sits to the right of the name.
    const auto signer = [&](int y, const std::string &sentence, const char *role, const std::string &name) {
        addText(layer, {20, y, kWidth, y + 26}, sentence, HorizontalPlacement::Left, 11);
        addText(layer, {380, y + 34, kWidth, y + 60}, h.datePrefix + settlement_text::kDateBlanks,
                HorizontalPlacement::Left, 11);
        addText(layer, {380, y + 70, 660, y + 100}, std::string(role) + "　　" + name,
                HorizontalPlacement::Left, 11);
        addLine(layer, {380, y + 100}, {660, y + 100});
        auto &seal = layer.add<ReportBox>();
        seal.setBounds(668, y + 72, 28, 28);
        seal.transparent = true;
        seal.lineWidth = 1;
        addText(layer, {668, y + 72, 696, y + 100}, settlement_text::kSeal, HorizontalPlacement::Center, 9)
            .marginLeft = 0;
    };
    signer(top + 10, h.reportText, settlement_text::kTreasurer, h.treasurer);
    // The auditor's block starts 118 below the treasurer's.
    signer(top + 128, h.auditText, settlement_text::kAuditor, h.auditor);
}

} // namespace

std::string yearReportTitle(const YearReportDocument &doc)
{
    std::string title = doc.heading.yearName;
    // An empty association is skipped, so the title gets no doubled space.
    if (!doc.heading.association.empty())
        title += "　" + doc.heading.association;
    title += "　";
    title += doc.report.settlement ? settlement_text::kSettlementTitle : settlement_text::kBudgetTitle;
    return title;
}

int yearReportPageCount(const YearReportDocument &doc)
{
    // Counts pages from the same plan that buildYearReportPage uses.
    return static_cast<int>(planPages(doc).size());
}

void buildYearReportPage(ReportLayer &layer, const YearReportDocument &doc, int pageNumber)
{
    // Cleared first, so a page number out of range leaves the layer empty.
    layer.clear();
    const std::vector<PagePlan> pages = planPages(doc);
    if (pageNumber < 1 || pageNumber > static_cast<int>(pages.size()))
        return;
    const PagePlan &plan = pages[static_cast<std::size_t>(pageNumber - 1)];
    const Columns cols = columnsOf(doc.report);

    addText(layer, {0, 0, kWidth, 40}, yearReportTitle(doc), HorizontalPlacement::Center, 16, true);
    if (!doc.heading.scope.empty())
        addText(layer, {0, 44, kWidth, 64}, doc.heading.scope, HorizontalPlacement::Center, 9);
    addText(layer, {kWidth - 160, kTitleHeight - 24, kWidth, kTitleHeight - 2}, kYearReportUnit,
            HorizontalPlacement::Right, 9);

    int top = kTitleHeight;
    // A page with no rows, the closing-only page, gets no header or frame, and its closing lines
    // start 16 below the title block.
    if (plan.last > plan.first) {
        const int tableTop = top;
        addShade(layer, {0, top, kWidth, top + kHeaderHeight}, 0xE4E4E4);
        for (std::size_t c = 0; c < cols.heads.size(); ++c) {
            addText(layer, {cols.edges[c], top, cols.edges[c + 1], top + kHeaderHeight}, cols.heads[c],
                    HorizontalPlacement::Center, 10, true);
            if (c > 0)
                addLine(layer, {cols.edges[c], top}, {cols.edges[c], top + kHeaderHeight});
        }
        addLine(layer, {0, top + kHeaderHeight}, {kWidth, top + kHeaderHeight});
        top += kHeaderHeight;
        for (std::size_t r = plan.first; r < plan.last; ++r) {
            addRow(layer, cols, doc.report.rows[r], doc.report.settlement, top);
            top += rowHeight(doc.report.rows[r]);
        }
        // The table's frame, drawn last so that no shade covers it.
        auto &frame = layer.add<ReportBox>();
        // The frame covers the header and every row drawn, from tableTop to the final top.
        frame.setBounds(0, tableTop, kWidth, top - tableTop);
        frame.transparent = true;
        frame.lineWidth = 2;
    }
    if (plan.closing)
        addClosing(layer, doc.heading, top + 16);
    // The page footer appears only when the report has more than one page.
    if (pages.size() > 1)
        addText(layer, {0, kHeight - kFooterHeight, kWidth, kHeight},
                "- " + std::to_string(pageNumber) + " / " + std::to_string(pages.size()) + " -",
                HorizontalPlacement::Center, 9);
}

} // namespace vz::print
