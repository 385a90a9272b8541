// The book print layouts on small books: pages and their first rows in each regime, carry
// and bottom lines with their sums, the title and period labels, margins and column rules,
// the corporate header and stamp block, the denomination page, and whole print passes on a
// recording printer.
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "ledger/layout.h"
#include "print/ledgerlayout.h"
#include "print/previewmodel.h"
#include "print/printrun.h"
#include "report/recordingcanvas.h"
#include "report/recordingprinter.h"
#include "report/reportline.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace vz;
using namespace vz::print;
using vz::report::Fixed4;

namespace {

// One line of a test book; the balance is computed.
struct Line {
    std::string date;
    long long income = 0, expense = 0;
    std::string marker = " ";
    std::string description = "";
};

std::string yen(long long v)
{
    return v == 0 ? std::string() : groupThousands(std::to_string(v));
}

// Row 0 titles, row 1 the year's carry (balance 100,000 on 2023.04.01), the lines, the total row.
Book makeBook(const std::vector<Line> &lines, const std::string &carryMarker = "NKR")
{
    Book b;
    b.setRowCount(static_cast<int>(lines.size()) + 3);
    const auto titles = defaultLedgerTitles(false);
    for (int c = 0; c < col::Count; ++c)
        b.set(0, c, titles[static_cast<std::size_t>(c)]);
    b.set(1, col::Date, "2023.04.01");
    b.set(1, col::Description, "前年度繰越");
    b.set(1, col::Balance, "100,000");
    b.set(1, col::Mark, carryMarker);
    b.set(1, col::WesternDate, "20230401");
    long long balance = 100000, in = 0, out = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        const Line &l = lines[i];
        b.set(r, col::LineNo, std::to_string(r));
        b.set(r, col::Date, l.date);
        b.set(r, col::Description, l.description.empty() ? "摘要" + std::to_string(r) : l.description);
        b.set(r, col::Mark, l.marker);
        if (l.marker == " ") {
            balance += l.income - l.expense;
            in += l.income;
            out += l.expense;
            b.set(r, col::Income, yen(l.income));
            b.set(r, col::Expense, yen(l.expense));
            b.set(r, col::Balance, groupThousands(std::to_string(balance)));
        } else {
            b.set(r, col::Balance, groupThousands(std::to_string(balance))); // totals show the balance
        }
    }
    const int last = b.maxl();
    b.set(last, col::Description, label::GrandTotal);
    b.set(last, col::Income, yen(in));
    b.set(last, col::Expense, yen(out));
    b.set(last, col::Balance, groupThousands(std::to_string(balance)));
    b.set(last, col::Mark, mark::NGK);
    return b;
}

// n lines of 1,000 income each, dated through April.
std::vector<Line> incomeLines(int n, const std::string &month = "04")
{
    std::vector<Line> v;
    for (int i = 0; i < n; ++i)
        v.push_back({"2023." + month + "." + (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1), 1000, 0});
    return v;
}

struct Printout {
    ComRecord com;
    ColumnRules rules;
    Book book;
    PrintSource source;
    report::FixedAdvanceReportMeasurer measurer{8, 16};

    explicit Printout(const std::string &paper, Book b, int linesPerPage = 0) : book(std::move(b))
    {
        com.setDateStyle(DateStyle::Western);
        com.paperName = paper;
        com.fontSize = 12;
        com.printFontName = "ＭＳ ゴシック";
        applyLedgerRules(rules, false);
        source.book = &book;
        source.com = &com;
        source.rules = &rules;
        const auto w = ledgerColumnWidths(com);
        for (int c = 0; c < col::Count; ++c)
            source.widths[static_cast<std::size_t>(c)] = w[static_cast<std::size_t>(c)];
        source.widths[col::LineNo] = 40;
        source.linesPerPage = linesPerPage > 0 ? linesPerPage : pageLines(paper, 12, 30);
        source.bookTitle = "現金出納帳";
        source.row1Date = book.at(1, col::Date);
        source.row1WesternCode = 20230401;
        refresh();
    }
    // After changing settings: the paper and its adjustments again.
    void refresh() { source.paper = paperType(com.paperName, com); }
};

// A text item of a built page in page coordinates.
struct Item {
    std::string text;
    int left, top, width, height;
};

struct BuiltPage {
    std::vector<Item> texts;
    std::vector<report::Rect> lines; // page coordinates of each line item's box
    int marginLeft = 0, marginTop = 0;
    bool has(const std::string &t) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const Item &i) { return i.text == t; });
    }
    const Item *find(const std::string &t) const
    {
        for (const Item &i : texts)
            if (i.text == t)
                return &i;
        return nullptr;
    }
    // The texts from `anchor` rightwards on its line (the same top), left to right.
    std::vector<std::string> lineOf(const std::string &anchor) const
    {
        const Item *a = find(anchor);
        std::vector<Item> row;
        if (a)
            for (const Item &i : texts)
                if (i.top == a->top && i.left >= a->left)
                    row.push_back(i);
        std::sort(row.begin(), row.end(), [](const Item &x, const Item &y) { return x.left < y.left; });
        std::vector<std::string> out;
        for (const Item &i : row)
            if (!i.text.empty())
                out.push_back(i.text);
        return out;
    }
};

BuiltPage build(Printout &p, int page, RenderScales scales = printingScales(96, 12))
{
    report::ReportPage object(p.measurer, 96);
    auto &layer = object.add<report::ReportLayer>();
    LedgerLayout layout(p.source, p.measurer, 96);
    layout.setUpPass(object, layer, scales);
    layout.buildPage(layer, page);
    BuiltPage out;
    out.marginLeft = object.marginLeft();
    out.marginTop = object.marginTop();
    for (int i = 0; i < layer.childCount(); ++i) {
        const report::Rect r = layer.child(i).boundsRect().translated(layer.left(), layer.top());
        if (auto *t = dynamic_cast<report::ReportText *>(&layer.child(i))) {
            std::string text = t->text;
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
                text.resize(text.size() - 2);
            out.texts.push_back({text, r.left, r.top, r.width(), r.height()});
        } else if (dynamic_cast<report::ReportLine *>(&layer.child(i))) {
            out.lines.push_back(r);
        }
    }
    return out;
}

// The texts and vertical rules of page 1 as drawn on a canvas of 8 units per CP932 byte.
struct Drawn {
    std::string text;
    int left, right, y;
};
struct Rendered {
    std::vector<Drawn> texts;
    std::vector<int> rules; // x of the vertical lines, sorted
    const Drawn *find(const std::string &t) const
    {
        for (const Drawn &d : texts)
            if (d.text == t)
                return &d;
        return nullptr;
    }
    // The first rule at or right of x.
    int ruleFrom(int x) const
    {
        for (int rule : rules)
            if (rule >= x)
                return rule;
        return -1;
    }
};

Rendered render(Printout &p)
{
    report::ReportPage object(p.measurer, 96);
    auto &layer = object.add<report::ReportLayer>();
    LedgerLayout layout(p.source, p.measurer, 96);
    layout.setUpPass(object, layer, printingScales(96, 12));
    layout.buildPage(layer, 1);
    report::RecordingCanvas canvas(96, 8);
    object.beginPreview();
    object.previewPage(canvas);
    object.endPreview();
    Rendered out;
    for (const std::string &call : canvas.calls) {
        int x1, y1, x2, y2;
        if (std::sscanf(call.c_str(), "line %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4 && x1 == x2 &&
            y2 - y1 > 100)
            out.rules.push_back(x1);
        if (call.rfind("text ", 0) == 0) {
            const std::size_t q = call.find('"');
            const std::string text = call.substr(q + 1, call.find('"', q + 1) - q - 1);
            std::sscanf(call.c_str(), "text %d,%d", &x1, &y1);
            const int right = x1 + 8 * static_cast<int>(cp932Width(text));
            // Right-aligned figures come one character at a time: joined again.
            if (!out.texts.empty() && out.texts.back().y == y1 &&
                std::abs(out.texts.back().right - x1) <= 1) {
                out.texts.back().text += text;
                out.texts.back().right = right;
            } else {
                out.texts.push_back({text, x1, right, y1});
            }
        }
    }
    std::sort(out.rules.begin(), out.rules.end());
    return out;
}

std::vector<int> firstRows(const Pagination &p)
{
    std::vector<int> v;
    for (int k = 1; k <= p.pageCount(); ++k)
        v.push_back(p.firstRow(k));
    return v;
}

} // namespace

TEST(PrintPagination, PagesAndTheirFirstRowsOnPlainPaper)
{
    struct Case {
        const char *name;
        const char *paper;
        int lines;     // data lines between the carry row and the total row
        char overflow; // PrintOverflowTotal
        std::vector<int> first;
    } cases[] = {
        // 30 lines on page 1, 29 after it (the carry line takes one).
        {"total row alone on a page is dropped", "A4", 58, '0', {1, 31}},
        {"total row alone printed when asked", "A4", 58, '1', {1, 31, 60}},
        {"exactly filled last page adds no page", "A4", 57, '0', {1, 31}},
        {"landscape 20 lines", "A4Y", 40, '0', {1, 21, 40}},
        {"one short page", "A4", 3, '0', {1}},
        {"unknown paper prints as A4", "GB607S", 30, '0', {1, 31}},
    };
    for (const Case &c : cases) {
        Printout p(c.paper, makeBook(incomeLines(c.lines)), std::string(c.paper) == "GB607S" ? 30 : 0);
        p.com.setPrintOverflowTotal(c.overflow);
        p.refresh();
        EXPECT_EQ(firstRows(paginate(p.source)), c.first) << c.name;
    }
}

TEST(PrintPagination, CorporatePaperStartsEveryMonthOnANewPage)
{
    // April: 3 lines, a user subtotal, 2 lines, the month total; May: 2 lines and its total.
    std::vector<Line> lines = incomeLines(3);
    lines.push_back({"", 0, 0, "SK", label::Subtotal});
    lines.push_back({"2023.04.20", 0, 500});
    lines.push_back({"2023.04.21", 0, 500});
    lines.push_back({"", 0, 0, "TGK", label::MonthTotal});
    lines.push_back({"2023.05.01", 2000, 0});
    lines.push_back({"2023.05.02", 2000, 0});
    lines.push_back({"", 0, 0, "TGK", label::MonthTotal});
    Printout p("A4YC", makeBook(lines), 19);
    const Pagination pages = paginate(p.source);
    // The carry row and the subtotal inside April are left out; each month total closes its page;
    // the total row ends the last month.
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.pages[0], (std::vector<int>{2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(pages.pages[1], (std::vector<int>{9, 10, 11, 12}));

    // A month longer than a page goes on over pages of PGLINE - 1 rows.
    Printout small("A4YC", makeBook(incomeLines(7)), 4);
    EXPECT_EQ(firstRows(paginate(small.source)), (std::vector<int>{2, 5, 8}));

    // A sorted book counts its carry row.
    Printout sorted("A4YC", makeBook(incomeLines(2), "NKRX"), 19);
    sorted.source.sorted = true;
    EXPECT_EQ(paginate(sorted.source).pages[0].front(), 1);
}

TEST(PrintLayout, CarryAndBottomLinesCarryTheSumsOfThePagesBefore)
{
    // 40 lines of 1,000: page 1 holds rows 1-30 (29 lines), page 2 the rest.
    Printout p("A4", makeBook(incomeLines(40)));
    const BuiltPage one = build(p, 1);
    const BuiltPage two = build(p, 2);
    // Bottom line of page 1 (last row monthly '2'): the totals carried to page 2.
    EXPECT_EQ(one.lineOf("次ページへ繰越"),
              (std::vector<std::string>{"次ページへ繰越", "29,000", "129,000"}));
    // Page 2 starts with the same totals, then row 31.
    EXPECT_EQ(two.lineOf("前ページより繰越"),
              (std::vector<std::string>{"前ページより繰越", "29,000", "129,000"}));
    EXPECT_FALSE(one.has("前ページより繰越"));
    EXPECT_TRUE(two.has("摘要31"));
    EXPECT_FALSE(two.has("摘要30"));
    const Item *carry = two.find("前ページより繰越");
    const Item *row31 = two.find("摘要31");
    ASSERT_TRUE(carry && row31);
    EXPECT_LT(carry->top, row31->top);
    // No page follows the last one: it ends with the book's total row, not a carry-out line.
    EXPECT_FALSE(two.has("次ページへ繰越"));
    EXPECT_EQ(two.lineOf(label::GrandTotal),
              (std::vector<std::string>{label::GrandTotal, "40,000", "140,000"}));
    Printout onePage("A4", makeBook(incomeLines(3)));
    EXPECT_FALSE(build(onePage, 1).has("次ページへ繰越"));

    // Page subtotals with monthly closing and the last row monthly.
    p.com.setClosingUnit(ClosingUnit::Month);
    p.com.setA4LastRowMonthly('1');
    const BuiltPage sub = build(p, 2);
    EXPECT_EQ(sub.lineOf("ページ小計"), (std::vector<std::string>{"ページ小計", "11,000", "11,000"}));
    // No bottom line when the last row is not used for it.
    p.com.setA4LastRowMonthly('0');
    EXPECT_FALSE(build(p, 2).has("ページ小計"));
}

TEST(PrintLayout, MonthlyClosingPageStartingWithAMonthCarryHasNoCarryLine)
{
    // Page 2 starts with a TKR carry row: it prints as the page's first line.
    std::vector<Line> lines = incomeLines(29);
    lines.push_back({"2023.05.01", 0, 0, "TKR", label::CarryMonth});
    lines.push_back({"2023.05.02", 500, 0});
    Printout p("A4", makeBook(lines));
    p.com.setClosingUnit(ClosingUnit::Month);
    ASSERT_EQ(paginate(p.source).firstRow(2), 31);
    const BuiltPage two = build(p, 2);
    EXPECT_FALSE(two.has("前ページより繰越"));
    EXPECT_TRUE(two.has(label::CarryMonth));
    // Under annual closing the same page gets the carry line.
    p.com.setClosingUnit(ClosingUnit::Year);
    EXPECT_TRUE(build(p, 2).has("前ページより繰越"));
}

TEST(PrintLayout, TitlesAndPeriodLabels)
{
    std::vector<Line> lines = incomeLines(29); // April: page 1
    for (const char *m : {"12", "01"})         // December, January
        for (const Line &l : incomeLines(29, m))
            lines.push_back({std::string(m) == "01" ? "2024.01.05" : l.date, 1000, 0});
    Printout p("A4", makeBook(lines));
    p.com.setPrintMonthLabel('1');
    EXPECT_EQ(buildTitle(p.source), "2023年度現金出納帳");
    const Pagination pages = paginate(p.source);
    EXPECT_EQ(buildPeriodLabel(p.source, pages, 1, LabelKind::Standard), "４月分");
    EXPECT_EQ(buildPeriodLabel(p.source, pages, 1, LabelKind::Corporate), "23年04月");
    EXPECT_EQ(buildPeriodLabel(p.source, pages, 2, LabelKind::Standard), "１２月分");
    // January after December: the year moves on, whichever page was built before.
    EXPECT_EQ(buildPeriodLabel(p.source, pages, 3, LabelKind::Corporate), "24年01月");
    EXPECT_EQ(buildPeriodLabel(p.source, pages, 3, LabelKind::Standard), "１月分");
    const BuiltPage three = build(p, 3);
    EXPECT_TRUE(three.has("１月分"));
    EXPECT_TRUE(three.has("Page: 3"));
    EXPECT_TRUE(three.has("2023年度現金出納帳"));

    // Month-and-day dates: the year from row 1's western-date code, not the year box.
    p.com.setMonthDayOnly(true);
    p.book.set(1, col::Date, "04.01");
    p.source.yearBox = "2030";
    EXPECT_EQ(buildPeriodLabel(p.source, pages, 1, LabelKind::Standard), "２３年４月分");

    // Deposit books and summaries.
    p.source.deposit = true;
    p.source.depositFileName = "ABC_Bank_Futsuu.CSV";
    p.source.summary = SummaryKind::BySubject;
    EXPECT_EQ(buildTitle(p.source), "2023年度預金出納帳(abc_bank_f)（科目別集計表）");
    p.com.setTitlePrint('1');
    p.source.deposit = false;
    p.source.summary = SummaryKind::None;
    EXPECT_EQ(buildTitle(p.source), "現金出納帳");
}

TEST(PrintLayout, MarginsInFixedPoint)
{
    struct Case {
        int setting, adjust;
        Fixed4 s;
        int units;
    } cases[] = {
        {0, 0, 1, 0},     {15, 0, 1, 59},   {20, 0, 1, 79},
        {15, 10, 1, 85},  {-10, 0, 1, -40}, {15, 0, Fixed4::fromRaw(12500), 74},
        {50, -50, 1, 71},
    };
    for (const Case &c : cases)
        EXPECT_EQ(marginUnits(c.setting, c.adjust, c.s), c.units) << c.setting << " " << c.adjust;

    // The paper's own adjustment moves the page; "A4YC" lifts its items by 10.
    Printout p("A4Y", makeBook(incomeLines(3)));
    p.com.a4LandscapeOffsetX = 10;
    p.com.a4PortraitOffsetX = -50;
    p.refresh();
    EXPECT_EQ(build(p, 1).marginLeft, 85);
    Printout c("A4YC", makeBook(incomeLines(3)));
    EXPECT_EQ(build(c, 1).marginTop, marginUnits(20, 0, 1) - 10);
}

TEST(PrintLayout, ColumnRulesFollowTheGridWidths)
{
    Printout p("A4", makeBook(incomeLines(3)));
    const BuiltPage page = build(p, 1);
    // One vertical rule after every printed column before the balance, at the sum of the
    // cell widths from the left margin.
    std::vector<int> expected;
    int x = page.marginLeft;
    for (int c = 1; c < col::Balance; ++c) {
        const int w = p.source.widths[static_cast<std::size_t>(c)];
        if (w <= 0)
            continue;
        x += w + 1;
        expected.push_back(x);
    }
    std::vector<int> rules;
    for (const report::Rect &r : page.lines)
        if (r.width() == 1 && r.height() > 100)
            rules.push_back(r.left);
    EXPECT_EQ(rules, expected);
    // Headings from row 0; line numbers only when asked for.
    EXPECT_TRUE(page.has("収入金額"));
    EXPECT_FALSE(page.has(" No"));
    p.com.setPrintLineNumbers('1');
    EXPECT_TRUE(build(p, 1).has(" No"));

    // Columns wider than the paper are left out with one warning a pass.
    p.source.widths[col::Description] = 2000;
    report::ReportPage object(p.measurer, 96);
    auto &layer = object.add<report::ReportLayer>();
    LedgerLayout layout(p.source, p.measurer, 96);
    int warnings = 0;
    layout.onWarning = [&](const std::string &text) {
        EXPECT_EQ(text, "用紙幅が不足しました。表のセル幅を狭めてください。");
        ++warnings;
    };
    layout.setUpPass(object, layer, printingScales(96, 12));
    layout.buildPage(layer, 1);
    layout.buildPage(layer, 1);
    EXPECT_EQ(warnings, 1);
}

// On paper the figures of an amount end as far before their cell's right rule as the texts
// begin after their left rule, and a heading as wide as its cell keeps off both rules.
TEST(PrintLayout, FiguresAndHeadingsKeepTheCellInset)
{
    Printout p("A4", makeBook(incomeLines(3)));
    p.source.widths[col::SubjectCode] = 44; // "Kｺｰﾄﾞ" is 40 units wide
    p.book.set(0, col::SubjectCode, "Kｺｰﾄﾞ");
    const Rendered page = render(p);
    const std::vector<Drawn> &texts = page.texts;
    const std::vector<int> &rules = page.rules;
    ASSERT_GE(rules.size(), 3u);
    auto ruleLeftOf = [&](int x) {
        int r = -1;
        for (int rule : rules)
            if (rule <= x)
                r = rule;
        return r;
    };
    auto ruleRightOf = [&](int x) {
        for (int rule : rules)
            if (rule >= x - 8)
                return rule;
        return -1;
    };
    // The inset of the descriptions.
    int inset = -1;
    for (const Drawn &d : texts)
        if (d.text.rfind("摘要", 0) == 0 && d.text != "摘要")
            inset = d.left - ruleLeftOf(d.left);
    ASSERT_GT(inset, 0);
    // Every figure left of a rule (the balances end at the frame) ends `inset` before it.
    int figures = 0;
    for (const Drawn &d : texts) {
        if (d.text.find_first_not_of("0123456789,") != std::string::npos)
            continue;
        const int rule = ruleRightOf(d.right);
        if (rule < 0 || rule - d.right > 3 * inset)
            continue;
        ++figures;
        EXPECT_GE(rule - d.right, inset - 1) << d.text << " at " << d.right << ", rule " << rule;
    }
    EXPECT_GT(figures, 3);
    // The heading's last mark stays inside its cell.
    bool heading = false;
    for (const Drawn &d : texts)
        if (d.text.find("ｺｰﾄﾞ") != std::string::npos || d.text == "ﾞ") {
            heading = true;
            EXPECT_LT(d.right, ruleRightOf(d.left + 8)) << d.text;
        }
    EXPECT_TRUE(heading);
}

TEST(PrintLayout, CorporateHeaderAndStampBlock)
{
    std::vector<Line> lines = incomeLines(3);
    lines.push_back({"2023.05.01", 0, 2500});
    Printout p("A4YC", makeBook(lines), 19);
    p.source.companyName = "サンプル商会";
    p.source.accountCode = "111";
    p.source.accountName = "現金";
    const BuiltPage one = build(p, 1);
    EXPECT_TRUE(one.has("サンプル商会"));
    EXPECT_TRUE(one.has("23年04月"));
    EXPECT_TRUE(one.has("科目ｺｰﾄﾞ"));
    EXPECT_TRUE(one.has("111"));
    // Brought forward: row 1's balance on page 1.
    EXPECT_EQ(one.lineOf("前葉繰越").back(), "100,000");
    // Days and running numbers; the stamp block and the page's own sums.
    EXPECT_TRUE(one.has(" 01"));
    EXPECT_TRUE(one.has("日付"));
    for (const char *stamp : {"承認印", "会計印", "係り印", "予備印"})
        EXPECT_TRUE(one.has(stamp));
    EXPECT_EQ(one.lineOf("合 計"), (std::vector<std::string>{"合 計", "3,000", "103,000"}));
    // Page 2 (May): brought forward from page 1, numbering goes on (with line numbers printed).
    p.com.setPrintLineNumbers('1');
    const BuiltPage two = build(p, 2);
    EXPECT_EQ(two.lineOf("前葉繰越").back(), "103,000");
    EXPECT_TRUE(two.has("4"));
    EXPECT_TRUE(two.has("23年05月"));
    EXPECT_EQ(two.lineOf("合 計"), (std::vector<std::string>{"合 計", "2,500", "100,500"}));

    // The framed carry and total boxes end their amounts where the column's lines end theirs.
    p.com.setPrintLineNumbers('0');
    const Rendered drawn = render(p);
    auto endsOf = [&](const std::string &text) {
        std::vector<int> ends;
        for (const Drawn &d : drawn.texts)
            if (d.text == text)
                ends.push_back(d.right);
        return ends;
    };
    const std::vector<int> lineIncome = endsOf("1,000"), totalIncome = endsOf("3,000");
    const std::vector<int> carried = endsOf("100,000"), balances = endsOf("103,000");
    ASSERT_EQ(totalIncome.size(), 1u);
    ASSERT_EQ(carried.size(), 1u);
    ASSERT_EQ(balances.size(), 2u); // the last line's balance and the total's
    ASSERT_FALSE(lineIncome.empty());
    EXPECT_EQ(totalIncome[0], lineIncome[0]);
    EXPECT_EQ(carried[0], balances[0]);
    EXPECT_EQ(balances[1], balances[0]);
}

// The printed count says when it was made, puts its amounts flush right like the books and
// sets the cash book's balance and the difference under the counted total.
TEST(PrintLayout, DenominationTablePage)
{
    Printout p("A4", makeBook({}));
    DenominationSheet sheet;
    sheet.rows.push_back({"No", "金種", "枚数", "小計", "年月日", "時間"});
    sheet.rows.push_back({"1", "10,000", "3", "30,000", " 2023.04.30", " 9:05:00"});
    sheet.rows.push_back({"2", "1,000", "12", "12,000", " 2023.04.30", " 9:05:10"});
    sheet.rows.push_back({"", " 合計", "15", "42,000", "", ""});
    sheet.countedAt = "2023.04.30 9:05:10";
    sheet.bookBalance = "43,500";
    sheet.difference = "-1,500";
    p.source.denomination = sheet;
    p.source.paper = denominationPaper(p.com);
    EXPECT_EQ(paginate(p.source).pageCount(), 1);
    const BuiltPage page = build(p, 1);
    EXPECT_TRUE(page.has("金種計算（2023.04.30 9:05:10 現在）"));
    EXPECT_TRUE(page.has(" 9:05:00"));
    EXPECT_FALSE(page.has("Page: 1"));
    EXPECT_EQ(page.lineOf("帳簿の現金残高"), (std::vector<std::string>{"帳簿の現金残高", "43,500"}));
    EXPECT_EQ(page.lineOf("差額（金種計算－帳簿）"),
              (std::vector<std::string>{"差額（金種計算－帳簿）", "-1,500"}));
    // Five column boundaries, four row lines and the rules under the two amounts.
    EXPECT_EQ(page.lines.size(), 6u + 4u + 2u);

    // Each column's figures end at one place, before the column's right rule.
    const Rendered drawn = render(p);
    for (const auto &column : {std::vector<std::string>{"10,000", "1,000"},
                               {"3", "12", "15"},
                               {"30,000", "12,000", "42,000", "43,500"}}) {
        std::vector<int> ends;
        for (const std::string &text : column) {
            const Drawn *d = drawn.find(text);
            ASSERT_TRUE(d) << text;
            ends.push_back(d->right);
        }
        EXPECT_EQ(std::count(ends.begin(), ends.end(), ends.front()), static_cast<long>(ends.size()))
            << column[0];
        EXPECT_GT(drawn.ruleFrom(ends.front()) - ends.front(), 2) << column[0];
    }
    // Without a cash book there is nothing to compare with, and no time without stamps.
    p.source.denomination->bookBalance.clear();
    p.source.denomination->countedAt.clear();
    const BuiltPage plain = build(p, 1);
    EXPECT_FALSE(plain.has("帳簿の現金残高"));
    EXPECT_TRUE(plain.has("金種計算"));
}

TEST(PrintRun, PrintsTheRangeAsOneDocumentAndAbortsOnFailure)
{
    Printout p("A4", makeBook(incomeLines(80)));
    report::ReportPage object(p.measurer, 96);
    auto &layer = object.add<report::ReportLayer>();
    LedgerLayout layout(p.source, p.measurer, 96);
    ASSERT_EQ(layout.pageCount(), 3);
    report::RecordingPrinter printer(600);
    PassOutcome out = printPages(layout, object, layer, printer, 2, 3, printingScales(96, 12));
    EXPECT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.pages, 2);
    EXPECT_EQ(printer.sheets, 2);
    const auto &calls = printer.recording.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "endDoc"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "paper 9 1"), 1);
    EXPECT_EQ(layer.childCount(), 0);

    // A printer that refuses the second sheet: the job is aborted and the message returned.
    report::RecordingPrinter refusing(600);
    refusing.refuseNewPage = true;
    out = printPages(layout, object, layer, refusing, 1, 3, printingScales(96, 12));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, "プリンタが次のページを受け付けないため、印刷を中止しました。");
    const auto &refused = refusing.recording.calls;
    EXPECT_EQ(std::count(refused.begin(), refused.end(), "endDoc"), 0);
}

TEST(PrintPreview, NavigationZoomAndRememberedSize)
{
    PreviewModel m(3, 120, 12);
    // 100 % on a 120 pixels-per-inch screen: s 1.25, f 1.
    EXPECT_EQ(m.scales().s, Fixed4::fromRaw(12500));
    EXPECT_EQ(m.scales().f, Fixed4(1));
    EXPECT_FALSE(m.previous());
    EXPECT_FALSE(m.first());
    EXPECT_TRUE(m.last());
    EXPECT_EQ(m.page(), 3);
    EXPECT_FALSE(m.next());
    EXPECT_TRUE(m.previous());
    EXPECT_EQ(m.page(), 2);
    ComRecord com;
    EXPECT_EQ(m.rememberSize(com), kRememberActualSize);
    EXPECT_EQ(com.previewSizeState(), '0');
    // Fitted: a portrait page 1403 high in a client 800 high.
    m.showFitted(900, 800, 992, 1403, false, [](Fixed4 f) { return report::truncMul(12, f); });
    EXPECT_TRUE(m.fitted());
    EXPECT_EQ(m.percent(), 69); // (800 × 1.25 − 30) / 1403 = 0.6913…
    EXPECT_EQ(m.scales().tableFontSize, 6);
    EXPECT_EQ(m.rememberSize(com), kRememberFittedSize);
    EXPECT_EQ(com.previewSizeState(), 'S');
}
