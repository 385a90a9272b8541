// The chart drawing on a recording canvas at a printer's resolution: every shape of every
// chart stays on the page, for the edges of the figures (an empty book, one line, negative
// balances, one subject holding 99 %, fifty subjects, the largest amounts); the axis unit
// follows the size of the amounts; nothing is drawn as a picture; the SVG writer keeps the
// text of the page.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "print/chartdrawing.h"
#include "report/recordingcanvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace vz;
using namespace vz::report;

namespace {

// One test line; mark defaults to a single space, and "NKR" marks the carry row.
struct L {
    const char *date, *subject, *income, *expense, *mark = " ";
};

// Builds one book named 現金 and its subject list from the lines, without the LineNo and SubjectCode
// cells the chart data helper writes. Each new subject's code is 100 plus the list's size at that
// point, so codes run 100, 101, … in order of first appearance. An empty subject starts as known
// and adds nothing. input.rules points at this object's rules, so the input lives only as long as
// the Figures.
struct Figures {
    ColumnRules rules;
    ChartInput input;
    Figures(const std::vector<L> &lines)
    {
        applyLedgerRules(rules, false);
        input.rules = &rules;
        input.dates.today = Ymd{2026, 12, 12};
        Book book;
        book.setRowCount(static_cast<int>(lines.size()) + 1);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const int r = static_cast<int>(k) + 1;
            book.clearRow(r);
            const std::string date = lines[k].date;
            if (!date.empty())
                book.set(r, col::Date, date.substr(0, 4) + "." + date.substr(4, 2) + "." + date.substr(6, 2));
            book.set(r, col::WesternDate, date);
            book.set(r, col::Subject, lines[k].subject);
            book.set(r, col::Income, lines[k].income);
            book.set(r, col::Expense, lines[k].expense);
            book.set(r, col::Mark, lines[k].mark);
            bool known = !*lines[k].subject;
            for (const SubjectEntry &e : input.subjects)
                known = known || e.name == lines[k].subject;
            if (!known)
                input.subjects.push_back(
                    SubjectEntry{std::to_string(100 + input.subjects.size()), lines[k].subject});
        }
        input.books.push_back(ChartBook{"現金", book});
    }
};

// Fifty subjects with long names, each with an expense of 99999999999 on 2024-05-10. The names
// live in a static vector because L holds raw c_str pointers. Since each call clears that vector,
// lines from an earlier call must not be used after another call.
std::vector<L> fiftySubjects()
{
    static std::vector<std::string> names;
    names.clear();
    for (int i = 0; i < 50; ++i)
        names.push_back("科目その" + std::to_string(i + 1) + "の名前がとても長い場合");
    std::vector<L> lines = {{"20240401", "", "", "", "NKR"}};
    for (const std::string &n : names)
        lines.push_back({"20240510", n.c_str(), "", "99999999999"});
    return lines;
}

// Whether every shape and text start of the recording lies within the page.
std::string outside(const RecordingCanvas &canvas, const Rect &page)
{
    // Returns the first recorded call that leaves the page, or an empty string. Rectangles,
    // ellipses and lines need both points inside, text only its start point, with the bounds
    // inclusive; calls matching no pattern pass. sscanf matches the literal prefix from the start,
    // so "rect" never matches a "fillRect" call.
    for (const std::string &call : canvas.calls) {
        int a = 0, b = 0, c = 0, d = 0;
        const auto in = [&](int x, int y) {
            return x >= page.left && x <= page.right && y >= page.top && y <= page.bottom;
        };
        bool ok = true;
        if (std::sscanf(call.c_str(), "fillRect %d,%d,%d,%d", &a, &b, &c, &d) == 4 ||
            std::sscanf(call.c_str(), "rect %d,%d,%d,%d", &a, &b, &c, &d) == 4 ||
            std::sscanf(call.c_str(), "fillEllipse %d,%d,%d,%d", &a, &b, &c, &d) == 4 ||
            std::sscanf(call.c_str(), "line %d,%d %d,%d", &a, &b, &c, &d) == 4)
            ok = in(a, b) && in(c, d);
        else if (std::sscanf(call.c_str(), "text %d,%d", &a, &b) == 2)
            ok = in(a, b);
        if (!ok)
            return call;
    }
    return {};
}

// The text is searched with its surrounding double quotes, so it must be one whole drawn string.
bool hasText(const RecordingCanvas &canvas, const std::string &text)
{
    for (const std::string &call : canvas.callsStartingWith("text"))
        if (call.find("\"" + text + "\"") != std::string::npos)
            return true;
    return false;
}

} // namespace

// Each case is drawn as all three chart kinds, and each drawing must be made, stay on the page,
// use no image calls and show the title and caption. texts are checked only in the months chart. A
// balance falling to 100 − 5000 = −4900 brings grouped labels below zero; the empty book shows
// kYenUnit, and the largest amounts show kManUnit.
TEST(ChartDrawing, EveryChartOfEveryEdgeStaysOnThePage)
{
    struct Case {
        const char *name;
        std::vector<L> lines;
        std::vector<std::string> texts; // drawn in the months chart
    };
    const std::vector<Case> cases = {
        {"an empty book", {}, {print::chart_caption::kYenUnit}},
        {"one line", {{"20240610", "会費", "700", ""}}, {}},
        {"negative balances: the axis crosses zero",
         {{"20240401", "", "100", "", "NKR"}, {"20240501", "会議費", "", "5000"}},
         {"-4,000", "-4,900"}},
        {"one subject holds 99 %",
         {{"20240401", "", "", "", "NKR"},
          {"20240402", "会費", "9900", ""},
          {"20240403", "寄付金", "50", ""},
          {"20240404", "利息", "50", ""}},
         {}},
        {"fifty subjects with long names and the largest amounts",
         fiftySubjects(),
         {print::chart_caption::kManUnit}},
        {"the largest amounts",
         {{"20240401", "", "99999999999", "", "NKR"}, {"20240402", "会費", "99999999999", ""}},
         {print::chart_caption::kManUnit}},
    };
    // The page and the canvas share the resolution 600, so recorded coordinates compare directly
    // with the page.
    const Rect page = print::landscapeA4(600);
    for (const Case &k : cases)
        for (ChartKind kind : {ChartKind::Months, ChartKind::Subjects, ChartKind::Balance}) {
            SCOPED_TRACE(std::string(k.name) + " / " + chartKindWord(kind));
            // Built afresh for each kind, so every drawing starts from new figures and messages.
            Figures figures(k.lines);
            ScriptedMessages messages;
            const ChartData data = makeChartData(figures.input, kind, messages);
            ASSERT_TRUE(data.made);
            RecordingCanvas canvas(600, 40);
            print::drawChart(canvas, page, print::ChartPicture{"令和6年度　現金出納帳", kind, &data});
            EXPECT_EQ(outside(canvas, page), "");
            EXPECT_TRUE(canvas.callsStartingWith("image").empty());
            EXPECT_TRUE(hasText(canvas, "令和6年度　現金出納帳"));
            EXPECT_TRUE(hasText(canvas, print::chartCaption(kind)));
            if (kind == ChartKind::Months) {
                for (const std::string &t : k.texts)
                    EXPECT_TRUE(hasText(canvas, t)) << t;
            }
        }
}

// 会費 9900 of 10000 is 99.0 %, drawn as "9,900円 (99.0%)". 寄付金 and 利息 are 0.5 % each and fold into
// その他, so 寄付金 is not drawn. An empty book's subject chart draws kNoLines instead.
TEST(ChartDrawing, SubjectsUnderTwoPercentShowAsOneBarAndAnEmptyChartSaysSo)
{
    Figures folded({{"20240401", "", "", "", "NKR"},
                    {"20240402", "会費", "9900", ""},
                    {"20240403", "寄付金", "50", ""},
                    {"20240404", "利息", "50", ""}});
    ScriptedMessages messages;
    const ChartData data = makeChartData(folded.input, ChartKind::Subjects, messages);
    RecordingCanvas canvas(600, 40);
    print::drawChart(canvas, print::landscapeA4(600), print::ChartPicture{"t", ChartKind::Subjects, &data});
    EXPECT_TRUE(hasText(canvas, "会費"));
    EXPECT_TRUE(hasText(canvas, "その他"));
    EXPECT_FALSE(hasText(canvas, "寄付金"));
    EXPECT_TRUE(hasText(canvas, "9,900円 (99.0%)"));

    Figures empty({});
    const ChartData none = makeChartData(empty.input, ChartKind::Subjects, messages);
    RecordingCanvas blank(600, 40);
    print::drawChart(blank, print::landscapeA4(600), print::ChartPicture{"t", ChartKind::Subjects, &none});
    EXPECT_TRUE(hasText(blank, print::chart_caption::kNoLines));
}

TEST(ChartDrawing, GroupedYen)
{
    // Digits are grouped by three with commas, the minus sign stays in front, and the largest
    // amount, 99999999999, is grouped in full.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1234567, "-1,234,567"}, {99999999999, "99,999,999,999"}};
    for (const auto &[yen, text] : cases)
        EXPECT_EQ(print::groupedYen(*Money::fromYen(yen)), text);
    // Halves of a yen away from zero.
    EXPECT_EQ(print::groupedYen(Money::fromUnits(15000)), "2");
    EXPECT_EQ(print::groupedYen(Money::fromUnits(-15000)), "-2");
}

// chartSvg writes the page as SVG sized 297mm by 210mm. The subject name A&B<会> appears with &, <
// and > escaped inside its text element, and the document ends with "</svg>" and a newline.
TEST(ChartDrawing, TheSvgHoldsThePageAndItsTextEscaped)
{
    Figures figures({{"20240401", "", "100", "", "NKR"}, {"20240402", "A&B<会>", "50", ""}});
    ScriptedMessages messages;
    const ChartData data = makeChartData(figures.input, ChartKind::Subjects, messages);
    const std::string svg = print::chartSvg(print::ChartPicture{"年度", ChartKind::Subjects, &data});
    EXPECT_NE(svg.find("width=\"297mm\" height=\"210mm\""), std::string::npos);
    EXPECT_NE(svg.find(">A&amp;B&lt;会&gt;</text>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}
