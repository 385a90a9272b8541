// The continuous forms on a small book: where each form puts its texts (relative to the page
// margins, at printing scale) and how it writes days, months, years and amounts; amounts
// longer than their box printed whole with one warning; the Hisago forms' own paper.
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "io/encoding.h"
#include "ledger/layout.h"
#include "print/ledgerlayout.h"
#include "print/printrun.h"
#include "report/recordingprinter.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace vz;
using namespace vz::print;

namespace {

struct Line {
    std::string date;
    long long income = 0, expense = 0;
    std::string memo;
};

std::string yen(long long v)
{
    return v == 0 ? std::string() : groupThousands(std::to_string(v));
}

// Row 1 the year's carry (100,000 on 2023.04.01), the lines (subject 会費, code 401), the total.
Book makeBook(const std::vector<Line> &lines)
{
    Book b;
    b.setRowCount(static_cast<int>(lines.size()) + 3);
    const auto titles = defaultLedgerTitles(false);
    for (int c = 0; c < col::Count; ++c)
        b.set(0, c, titles[static_cast<std::size_t>(c)]);
    b.set(1, col::Date, "2023.04.01");
    b.set(1, col::Description, "前年度繰越");
    b.set(1, col::Balance, "100,000");
    b.set(1, col::Mark, "NKR");
    b.set(1, col::WesternDate, "20230401");
    long long balance = 100000, in = 0, out = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        const Line &l = lines[i];
        balance += l.income - l.expense;
        in += l.income;
        out += l.expense;
        b.set(r, col::Date, l.date);
        b.set(r, col::SubjectCode, "401");
        b.set(r, col::Subject, "会費");
        b.set(r, col::Memo, l.memo);
        b.set(r, col::Description, "摘要" + std::to_string(r));
        b.set(r, col::Income, yen(l.income));
        b.set(r, col::Expense, yen(l.expense));
        b.set(r, col::Balance, groupThousands(std::to_string(balance)));
        b.set(r, col::Mark, " ");
    }
    const int last = b.maxl();
    b.set(last, col::Description, label::GrandTotal);
    b.set(last, col::Income, yen(in));
    b.set(last, col::Expense, yen(out));
    b.set(last, col::Balance, groupThousands(std::to_string(balance)));
    b.set(last, col::Mark, mark::NGK);
    return b;
}

const std::vector<Line> kSmallBook = {{"2023.04.05", 12345, 0, "123"}, {"2023.04.12", 0, 500, "会議"}};

struct Printout {
    ComRecord com;
    ColumnRules rules;
    Book book;
    PrintSource source;
    report::FixedAdvanceReportMeasurer measurer{8, 16};

    Printout(const std::string &paper, Book b) : book(std::move(b))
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
        source.linesPerPage = pageLines(paper, 12, 30);
        source.bookTitle = "現金出納帳";
        source.row1Date = book.at(1, col::Date);
        source.row1WesternCode = 20230401;
        source.paper = paperType(paper, com);
        source.companyName = "サンプル商会";
        source.companyCode = "77";
        source.sectionCode = "01";
        source.formAccountCode = "111";
        source.formAccountName = "現金";
    }
};

// A text of a built page, relative to the page's margins.
struct Item {
    std::string text;
    int x, y;
    report::HorizontalPlacement align;
    bool operator==(const Item &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Item &i)
{
    return os << "\"" << i.text << "\" at (" << i.x << ", " << i.y << ") align " << static_cast<int>(i.align);
}

struct Built {
    std::vector<Item> items; // positions relative to the page's margins
    std::vector<std::string> warnings;
    int outlined = 0; // items other than frameless transparent texts
    const Item *find(const std::string &text) const
    {
        for (const Item &i : items)
            if (i.text == text)
                return &i;
        return nullptr;
    }
};

Built build(Printout &p, int page, int screenPpi = 96)
{
    report::ReportPage object(p.measurer, screenPpi);
    auto &layer = object.add<report::ReportLayer>();
    LedgerLayout layout(p.source, p.measurer, screenPpi);
    Built out;
    layout.onWarning = [&](const std::string &w) { out.warnings.push_back(w); };
    layout.setUpPass(object, layer, printingScales(screenPpi, 12));
    layout.buildPage(layer, page);
    for (int i = 0; i < layer.childCount(); ++i) {
        auto *t = dynamic_cast<report::ReportText *>(&layer.child(i));
        if (!t) {
            ++out.outlined; // boxes and lines
            continue;
        }
        if (t->lineWidth != 0 || !t->transparent)
            ++out.outlined;
        std::string text = t->text;
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
            text.resize(text.size() - 2);
        // The layer sits at the margins: an item's place in it is its place from them.
        out.items.push_back({text, t->left(), t->top(), t->horizontalPlacement});
    }
    return out;
}

constexpr auto Left = report::HorizontalPlacement::Left;
constexpr auto Right = report::HorizontalPlacement::Right;

} // namespace

TEST(PrintForms, EachFormPutsItsTextsIntoItsBoxes)
{
    struct Case {
        const char *paper;
        int pages;
        std::vector<Item> expected; // relative to the left and top margins
    } cases[] = {
        {"GB773",
         1,
         {
             {"1", 680, 0, Left},      // page number
             {"23", 0, 41, Left},      // heading: the year of the page's first row
             {"　科目", 41, 41, Left}, // column titles
             {"　　　摘  要", 113, 41, Left},
             {" 収入金額", 450, 41, Left},
             {"0401", 0, 73, Left}, // row 1, month and day together
             {"前年度繰越", 113, 73, Left},
             {"   100,000", 638, 73, Left}, // ten-character field, separators kept
             {"0405", 0, 105, Left},
             {"会費", 41, 105, Left},
             {"    12,345", 450, 105, Left},
             {"       500", 545, 137, Left},
         }},
        {"GB607",
         1,
         {
             {"1", 612, -47, Left},
             {"23", 4, 8, Left}, // slot 0 eight units higher
             {"04 01", 4, 48, Left},
             {"    100000", 571, 48, Left}, // separators removed
             {"04 05", 4, 80, Left},
             {"     12345", 359, 80, Left},
         }},
        {"JDL461",
         1,
         {
             {"サンプル商会", 68, -25, Left},
             {"1", 559, -29, Right},
             {"23 4", 5, 21, Left}, // year and month, a leading 0 as a space
             {"111", 75, 21, Right},
             {"現金", 135, 21, Left},
             {"01", 330, 21, Right},
             {"100000", 565, 21, Right}, // brought forward: row 1's balance
             {" 5", 0, 86, Right},       // the carry row takes no slot
             {"摘要2", 45, 86, Left},
             {"401", 207, 86, Right},
             {"12345", 350, 86, Right},
             {"112345", 567, 86, Right},
             {"12", 0, 120, Right},
             {"500", 455, 120, Right},
             {"12345", 350, 969, Right}, // footer: the page's sums
             {"111845", 567, 969, Right},
         }},
        {"JDL577",
         1,
         {
             {"サンプル商会", 75, -6, Left},
             {"1", 922, -7, Right},
             {"23 4", 5, 47, Left},
             {"01", 629, 47, Right},
             {"100000", 875, 47, Right},
             {" 5", 30, 118, Right},
             {"摘要2", 152, 118, Left},
             {"123", 536, 118, Right}, // a numeric memo prints as a number
             {"会議", 536, 152, Left},
             {"12345", 643, 118, Right},
             {"112345", 877, 118, Right},
             {"12345", 643, 630, Right},
             {"500", 761, 630, Right},
         }},
        {"JDL465",
         1,
         {
             {"100000", 578, 21, Right},
             {" 5", -13, 86, Right},
             {"摘要2", 32, 86, Left},
             {"123", 315, 86, Right},
             {"12345", 374, 86, Right},
             {"112345", 582, 86, Right},
             {"500", 479, 969, Right},
             {"111845", 583, 969, Right}, // one unit right of its box
         }},
        {"MRC32",
         1,
         {
             {"サンプル商会", 75, -6, Left},
             {"77", 67, 20, Left},
             {"23", 127, 20, Left},
             {"現金", 177, 20, Left},
             {"111", 242, 20, Right},
             {"1", 413, 20, Right},
             {"01", -10, 109, Right}, // section code
             {" 4", 60, 109, Right},
             {" 5", 88, 109, Right},
             {"会費", 323, 109, Left},
             {"401", 394, 109, Right},
             {"12345", 557, 109, Right},
             {"12", 88, 146, Right}, // line 2: half a unit higher, truncated
             {"500", 689, 146, Right},
         }},
    };
    for (const Case &c : cases) {
        Printout p(c.paper, makeBook(kSmallBook));
        if (std::string(c.paper) == "MRC32")
            p.book.set(2, col::SectionCode, "01");
        EXPECT_EQ(LedgerLayout(p.source, p.measurer, 96).pageCount(), c.pages) << c.paper;
        const Built page = build(p, 1);
        EXPECT_TRUE(page.warnings.empty()) << c.paper;
        for (const Item &e : c.expected) {
            const bool found = std::find(page.items.begin(), page.items.end(), e) != page.items.end();
            EXPECT_TRUE(found) << c.paper << ": " << e;
            if (!found)
                for (const Item &i : page.items)
                    if (i.text == e.text)
                        std::cout << "  has " << i << "\n";
        }
        // No frames or fills: the forms carry their own.
        EXPECT_EQ(page.outlined, 0) << c.paper;
        // A one-page print ends with the book's total row: no page follows to carry to.
        EXPECT_FALSE(page.find("次ページへ繰越")) << c.paper;
    }
}

TEST(PrintForms, FullWidthDatesAreCutByCharacters)
{
    // A date cell read from an old file may hold full-width text: the parts of it a form
    // prints (day, month, year) are whole characters, never the bytes of one.
    const auto whole = [](const std::string &text) {
        for (std::size_t pos = 0; pos < text.size();)
            if (nextCodePoint(text, pos) == 0xFFFD)
                return false;
        return true;
    };
    for (const char *paper : {"A4", "A4YC", "GB773", "GB607", "JDL461", "JDL577", "JDL465", "MRC32"}) {
        Printout p(paper, makeBook({{"２０２３．０４．０５", 12345, 0, ""}, {"2023.04.12", 0, 500, ""}}));
        const Built page = build(p, 1);
        for (const Item &i : page.items)
            EXPECT_TRUE(whole(i.text)) << paper << ": " << i;
        if (std::string(paper) == "A4YC") {
            EXPECT_TRUE(page.find(" ０５")) << paper; // the corporate form's day column
        }
    }
}

TEST(PrintForms, AmountsNeverLoseDigits)
{
    // An income of 12,345,678,901: longer than the ten-character field of the Hisago forms and
    // wider than the OCR forms' boxes. It is printed whole, and one warning is given a pass.
    struct Case {
        const char *paper;
        std::string text;
        long long fitting; // the largest amount its field holds
        std::string fittingText;
    } cases[] = {
        {"GB773", "12,345,678,901", 99999999, "99,999,999"},
        {"GB607", "12345678901", 9999999999LL, "9999999999"},
        {"JDL461", "12345678901", 0, ""},
        {"JDL577", "12345678901", 0, ""},
        {"JDL465", "12345678901", 0, ""},
        {"MRC32", "12345678901", 0, ""},
    };
    for (const Case &c : cases) {
        Printout p(c.paper, makeBook({{"2023.04.05", 12345678901LL, 0, ""}, {"2023.04.06", 1, 0, ""}}));
        const Built page = build(p, 1);
        const Item *item = page.find(c.text);
        ASSERT_TRUE(item) << c.paper;
        EXPECT_EQ(item->align, Right) << c.paper;
        EXPECT_EQ(page.warnings, std::vector<std::string>{kAmountWiderThanBox}) << c.paper;
        if (c.fitting > 0) {
            Printout fits(c.paper, makeBook({{"2023.04.05", c.fitting, 0, ""}}));
            fits.book.set(1, col::Balance, {});
            fits.book.set(2, col::Balance, {});
            fits.book.set(3, col::Balance, {});
            const Built ok = build(fits, 1);
            EXPECT_TRUE(ok.warnings.empty()) << c.paper;
            const Item *shown = ok.find(c.fittingText);
            ASSERT_TRUE(shown) << c.paper;
            EXPECT_EQ(shown->align, Left) << c.paper;
        }
    }
}

TEST(PrintForms, PagesCarryAndSlotsFollowTheForm)
{
    // GB773, 26 lines: page 2 opens with the carried sums and the date of its first row.
    std::vector<Line> many;
    for (int i = 0; i < 30; ++i)
        many.push_back({"2023.04." + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), 1000, 0, ""});
    Printout gb("GB773", makeBook(many));
    const Built two = build(gb, 2);
    const Item *carry = two.find("前ページより繰越");
    ASSERT_TRUE(carry);
    EXPECT_TRUE(two.find("    25,000")); // rows 2..26 of page 1
    const Item *date = nullptr;
    for (const Item &i : two.items)
        if (i.text == "0426" && i.y == carry->y)
            date = &i;
    EXPECT_TRUE(date) << "the carry line shows the date of the row that moves down";
    // Page 1 ends with the sums it carries to page 2, after the last of its 26 lines; the last
    // page ends with the book's total row and carries nothing.
    const Built one = build(gb, 1);
    for (const Item &e :
         {Item{"次ページへ繰越", 113, 41 + 27 * 32, Left}, Item{"    25,000", 450, 41 + 27 * 32, Left},
          Item{"   125,000", 638, 41 + 27 * 32, Left}})
        EXPECT_NE(std::find(one.items.begin(), one.items.end(), e), one.items.end()) << e;
    EXPECT_FALSE(two.find("次ページへ繰越"));
    Printout gb607("GB607", makeBook(many));
    const Built gb607One = build(gb607, 1);
    EXPECT_NE(std::ranges::find(gb607One.items, Item{"次ページへ繰越", 162, 16 + 26 * 32, Left}),
              gb607One.items.end());

    // MRC32: line 10 sits five units above a straight 38-unit step; the balance box stays empty.
    Printout mrc("MRC32", makeBook(many));
    const Built page = build(mrc, 1);
    const Item *line1 = page.find(" 1");
    const Item *line10 = page.find("10");
    ASSERT_TRUE(line1 && line10);
    EXPECT_EQ(line10->y - line1->y, 9 * 38 - 5 + 0);
    EXPECT_FALSE(page.find("101000"));

    // JDL461 on a deposit book shows the bank account's code and name.
    Printout dep("JDL461", makeBook(kSmallBook));
    dep.source.formSubCode = "2";
    dep.source.formSubName = "ABC銀行";
    const Built d = build(dep, 1);
    ASSERT_TRUE(d.find("2") && d.find("ABC銀行"));
    const Item *code = d.find("111");
    ASSERT_TRUE(code);
    EXPECT_EQ(d.find("ABC銀行")->y, code->y);

    // A sorted book's carry row ("NKRX") is a data row there: it takes slot 1.
    Printout sorted("JDL461", makeBook(kSmallBook));
    sorted.book.set(1, col::Mark, "NKRX");
    sorted.source.sorted = true;
    const Built s = build(sorted, 1);
    const Item *carryRow = s.find(" 1");
    ASSERT_TRUE(carryRow);
    EXPECT_EQ(carryRow->y, 86);
    EXPECT_TRUE(s.find(" 5") && s.find(" 5")->y == 120);

    // A May row starts a new page on the OCR forms; its header shows May.
    std::vector<Line> twoMonths = kSmallBook;
    twoMonths.push_back({"2023.05.02", 700, 0, ""});
    Printout ocr("JDL461", makeBook(twoMonths));
    EXPECT_EQ(LedgerLayout(ocr.source, ocr.measurer, 96).pageCount(), 2);
    const Built may = build(ocr, 2);
    EXPECT_TRUE(may.find("23 5"));
    EXPECT_TRUE(may.find("111845")); // brought forward from April
    EXPECT_FALSE(may.find("12345"));
}

TEST(PrintForms, ScreenDependentPitchesAndTheHisagoPaper)
{
    // At 120 pixels per inch a starred pitch is 5 units on paper (6.25 screen units); the
    // description's pitch is the one for 120.
    Printout p("JDL461", makeBook(kSmallBook));
    report::ReportPage object(p.measurer, 120);
    auto &layer = object.add<report::ReportLayer>();
    LedgerLayout layout(p.source, p.measurer, 120);
    layout.setUpPass(object, layer, printingScales(120, 12));
    layout.buildPage(layer, 1);
    std::map<std::string, report::Fixed4> pitch;
    for (int i = 0; i < layer.childCount(); ++i)
        if (auto *t = dynamic_cast<report::ReportText *>(&layer.child(i)))
            pitch[t->text.substr(0, t->text.size() - 2)] = t->charPitch;
    EXPECT_EQ(pitch["112345"], report::Fixed4::fromRaw(58750)); // a row's balance: 4.7 × 120 / 96
    EXPECT_EQ(pitch["111845"], report::Fixed4::fromRaw(62500)); // the footer's: 5.0 × 120 / 96
    EXPECT_EQ(pitch["摘要2"], report::Fixed4::fromRaw(2500));
    EXPECT_EQ(pitch["会費"], report::Fixed4::fromRaw(-8800));

    // The Hisago forms ask the printer for the named paper or their own size; the OCR forms A4.
    for (const char *paper : {"GB607", "JDL577"}) {
        Printout f(paper, makeBook(kSmallBook));
        f.com.printerPaperName = "連続用紙";
        report::ReportPage page(f.measurer, 96);
        auto &l = page.add<report::ReportLayer>();
        LedgerLayout lay(f.source, f.measurer, 96);
        report::RecordingPrinter printer(600);
        const PassOutcome out = printPages(lay, page, l, printer, 1, 1, printingScales(96, 12));
        ASSERT_TRUE(out.ok) << out.error;
        const auto &calls = printer.recording.calls;
        const std::string expected =
            std::string(paper) == "GB607" ? "form paper 連続用紙 227 254" : "paper 9 2";
        EXPECT_EQ(std::count(calls.begin(), calls.end(), expected), 1) << paper;
    }
}
