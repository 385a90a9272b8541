// Items of the test sheet.
#include "report/testsheet.h"

#include "report/reportbox.h"
#include "report/reportline.h"
#include "report/reporttext.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vz::report {

namespace {

const char *const kGothic = "ＭＳ ゴシック";
const char *const kPGothic = "ＭＳ Ｐゴシック";
const char *const kMincho = "ＭＳ 明朝";
const char *const kPMincho = "ＭＳ Ｐ明朝";
const char *const kMeiryo = "メイリオ";

// Adds a text item spanning the corner rectangle r and returns it so callers can override fields.
// By default it is transparent with lineWidth 0, so it draws no fill and no frame until a caller
// sets them.
ReportText &addText(ReportLayer &layer, Rect r, const std::string &text,
                    HorizontalPlacement x = HorizontalPlacement::Left,
                    VerticalPlacement y = VerticalPlacement::Middle, int size = 10,
                    const char *fontName = kGothic)
{
    auto &t = layer.add<ReportText>();
    t.setBounds(r.left, r.top, r.width(), r.height());
    t.text = text;
    t.horizontalPlacement = x;
    t.verticalPlacement = y;
    t.font.name = fontName;
    t.font.size = size;
    t.transparent = true;
    t.lineWidth = 0;
    return t;
}

// Adds a line item between two page points. Its bounds are the box around both points and the
// points are stored relative to that box. For example, from {420, 485} to {716, 485} gives bounds
// left 420, top 485, width 296, height 1.
ReportLine &addLine(ReportLayer &layer, Point from, Point to, int width = 1, int style = 0,
                    BgrColor color = kBlack)
{
    auto &l = layer.add<ReportLine>();
    const int left = std::min(from.x, to.x), top = std::min(from.y, to.y);
    // A horizontal or vertical line has a zero extent on one axis, so std::max keeps each
    // dimension at least 1.
    l.setBounds(left, top, std::max(1, std::abs(to.x - from.x)), std::max(1, std::abs(to.y - from.y)));
    l.setLine({from.x - left, from.y - top}, {to.x - left, to.y - top});
    l.lineWidth = width;
    l.lineStyle = style;
    l.printLineColor = color;
    return l;
}

// Draws a bold 11-point heading 22 units high across the full 722 width, with a grey rule along
// its bottom edge at top + 22.
void addHeading(ReportLayer &layer, int top, const std::string &text)
{
    auto &h = addText(layer, {0, top, 722, top + 22}, text, HorizontalPlacement::Left,
                      VerticalPlacement::Middle, 11);
    h.fontStyle.bold = true;
    addLine(layer, {0, top + 22}, {722, top + 22}, 1, 0, 0x808080);
}

// Draws an 18-point centred bold title at the top, a 2-wide rule under its middle, and a centred
// "- n / kTestSheetPages -" footer from 1021 to 1051.
void addTitleAndPageNumber(ReportLayer &layer, int pageNumber, const std::string &title)
{
    auto &t =
        addText(layer, {0, 0, 722, 40}, title, HorizontalPlacement::Center, VerticalPlacement::Middle, 18);
    t.fontStyle.bold = true;
    addLine(layer, {200, 42}, {522, 42}, 2);
    addText(layer, {0, 1021, 722, 1051},
            "- " + std::to_string(pageNumber) + " / " + std::to_string(kTestSheetPages) + " -",
            HorizontalPlacement::Center, VerticalPlacement::Middle, 10);
}

// Places every page-one item at fixed page coordinates. Section headings sit at 60, 205, 445 and
// 625, and each section's items start about 35 below its heading.
void buildPageOne(ReportLayer &layer)
{
    addTitleAndPageNumber(layer, 1, "印刷テスト　現金出納帳");

    // Boxes of each kind.
    addHeading(layer, 60, "1. 枠（四角・角丸・楕円）");
    const char *const boxNames[] = {"四角", "角丸", "楕円", "点線枠", "角丸（一部）"};
    for (int i = 0; i < 5; ++i) {
        auto &box = layer.add<ReportBox>();
        // Boxes step 142 across, each 122 wide. Box 4 spans 578 to 700, and its label below spans
        // 578 to 700 as well.
        box.setBounds(10 + i * 142, 95, 122, 70);
        box.lineWidth = 1;
        // Each index shows one feature: a plain fill, four equal corner radii, an ellipse, a
        // transparent dashed frame in a separate colour, and only two opposite corners rounded.
        switch (i) {
        case 0:
            box.brushColor = 0xCCFFFF; // light yellow
            break;
        case 1:
            box.brushColor = 0xFFE0C0; // light blue
            box.setRoundTopLeft(12);
            box.setRoundTopRight(12);
            box.setRoundBottomLeft(12);
            box.setRoundBottomRight(12);
            break;
        case 2:
            box.brushColor = 0xE0C0FF; // pink
            box.shape = BoxShape::Ellipse;
            break;
        case 3:
            box.transparent = true;
            box.lineStyle = 1;
            box.lineWidth = 2;
            box.printLineColor = 0x0000C0;
            break;
        case 4:
            box.brushColor = 0xD0F0D0; // light green
            box.setRoundTopLeft(20);
            box.setRoundBottomRight(20);
            box.lineWidth = 2;
            break;
        }
        // The label cell starts at the box's left edge and is 122 wide, so the centred name sits
        // under its box.
        addText(layer, {10 + i * 142, 170, 132 + i * 142, 188}, boxNames[i], HorizontalPlacement::Center);
    }

    // Text frames in every alignment.
    addHeading(layer, 205, "2. 文字枠（左・中央・右・均等・数字）");
    const struct {
        HorizontalPlacement align;
        const char *label;
        const char *text;
    } aligns[] = {
        {HorizontalPlacement::Left, "左寄せ", "摘要：事務用品 123"},
        {HorizontalPlacement::Center, "中央", "前月繰越　2024年4月"},
        {HorizontalPlacement::Right, "右寄せ", "差引残高 1,234,567"},
        {HorizontalPlacement::Spread, "均等割付", "現金出納帳"},
    };
    // The four alignment rows step 32 from 240. The figures row then lands at 368 and the
    // character-pitch row at 400.
    int top = 240;
    for (const auto &a : aligns) {
        addText(layer, {10, top, 110, top + 26}, a.label);
        auto &t = addText(layer, {120, top, 480, top + 26}, a.text, a.align);
        t.transparent = false;
        t.brushColor = 0xF4F4F4;
        t.lineWidth = 1;
        t.marginLeft = 6;
        t.marginRight = 6;
        top += 32;
    }
    addText(layer, {10, top, 110, top + 26}, "数字右揃え");
    auto &figures = addText(layer, {120, top, 480, top + 26}, "1,234,567");
    figures.rightAlignedFigures = true;
    figures.lineWidth = 1;
    figures.transparent = false;
    figures.brushColor = 0xF4F4F4;
    top += 32;
    addText(layer, {10, top, 110, top + 26}, "文字間隔 3");
    auto &pitched = addText(layer, {120, top, 480, top + 26}, "科目 ABC 123");
    // This frame keeps addText's transparent default, so it shows a frame without the grey fill of
    // the rows above.
    pitched.charPitch = 3;
    pitched.lineWidth = 1;
    pitched.marginLeft = 6;

    // Vertical placement and several lines.
    const VerticalPlacement ys[] = {VerticalPlacement::Top, VerticalPlacement::Middle,
                                    VerticalPlacement::Bottom};
    const char *const yNames[] = {"上", "中央", "下"};
    // The three cells are 68 wide at x 500, 574 and 648. Each holds two CRLF-separated lines, so
    // the top, middle and bottom placements can be compared.
    for (int i = 0; i < 3; ++i) {
        auto &t = addText(layer, {500 + i * 74, 240, 568 + i * 74, 330},
                          std::string(yNames[i]) + "\r\n二行目", HorizontalPlacement::Center, ys[i], 9);
        t.lineWidth = 1;
    }
    auto &multi = addText(layer, {500, 340, 716, 430}, "一行目 前年度繰越\r\n二行目 小計\r\n三行目 合計",
                          HorizontalPlacement::Left, VerticalPlacement::Top, 10, kMincho);
    multi.lineWidth = 1;
    multi.marginLeft = 4;
    multi.marginTop = 4;
    // Three fixed heights of 24 give 72 units of text plus the top margin of 4, inside the 90-high
    // frame.
    multi.lineHeights = {24, 24, 24};

    // Lines in each pen style.
    addHeading(layer, 445, "3. 線（実線・破線・点線・一点鎖線・二点鎖線）");
    const char *const styleNames[] = {"実線", "破線", "点線", "一点鎖線", "二点鎖線"};
    for (int style = 0; style < 5; ++style) {
        // Rows are 26 apart from 485, so the last style sits at 589. The label cell spans y-10 to
        // y+10, which centres it on its line.
        const int y = 485 + style * 26;
        addText(layer, {10, y - 10, 110, y + 10}, styleNames[style]);
        addLine(layer, {120, y}, {400, y}, 1, style);
        addLine(layer, {420, y}, {716, y}, 3, style, 0x800000);
    }

    // A ruled table as the books print it.
    addHeading(layer, 625, "4. 表（出納帳の例）");
    const char *const heads[] = {"月日", "科目", "摘要", "収入金額", "支出金額", "差引残高"};
    // cols holds seven column edges for the six columns, so column c spans cols[c] to cols[c + 1].
    const int cols[] = {0, 70, 170, 400, 507, 614, 722};
    const char *const rows[][6] = {
        {"", "", "前月繰越", "", "", "1,000,000"},
        {"04.01", "売上", "現金売上　ｱｲｳ商店", "58,300", "", "1,058,300"},
        {"04.03", "消耗品費", "コピー用紙　５箱", "", "12,650", "1,045,650"},
        {"04.05", "通信費", "切手・はがき", "", "4,200", "1,041,450"},
        {"04.10", "雑収入", "自動販売機手数料", "3,120", "", "1,044,570"},
        {"", "", "月計", "61,420", "16,850", ""},
    };
    // The header row plus six data rows give seven rows of 28. tableBottom is therefore 660 + 196
    // = 856.
    const int tableTop = 660, rowHeight = 28;
    auto &head = layer.add<ReportBox>();
    head.setBounds(0, tableTop, 722, rowHeight);
    head.brushColor = 0xE8E8E8;
    head.lineWidth = 0;
    for (int c = 0; c < 6; ++c)
        addText(layer, {cols[c], tableTop, cols[c + 1], tableTop + rowHeight}, heads[c],
                HorizontalPlacement::Center);
    for (int r = 0; r < 6; ++r) {
        // Data row r sits one row below the header: row 0 at 688, and the month-total row 5 at
        // 828.
        const int y = tableTop + (r + 1) * rowHeight;
        for (int c = 0; c < 6; ++c) {
            auto &cell = addText(layer, {cols[c], y, cols[c + 1], y + rowHeight}, rows[r][c],
                                 c == 2 ? HorizontalPlacement::Left : HorizontalPlacement::Center);
            cell.marginLeft = 4;
            if (c >= 3)
                cell.rightAlignedFigures = true;
        }
    }
    const int tableBottom = tableTop + 7 * rowHeight;
    // Eight rules bound the seven rows. Rules 1 and 6, under the header and above the month-total
    // row, are drawn 2 wide.
    for (int r = 0; r <= 7; ++r)
        addLine(layer, {0, tableTop + r * rowHeight}, {722, tableTop + r * rowHeight},
                r == 1 || r == 6 ? 2 : 1);
    for (int c = 0; c <= 6; ++c)
        addLine(layer, {cols[c], tableTop}, {cols[c], tableBottom});
}

// Page two lays out the font samples, size samples and figure alignment from a running top, so
// each block follows the previous one.
void buildPageTwo(ReportLayer &layer)
{
    addTitleAndPageNumber(layer, 2, "印刷テスト　書体と数字");

    addHeading(layer, 60, "5. 書体");
    const char *const fonts[] = {kGothic, kPGothic, kMincho, kPMincho, kMeiryo};
    int top = 95;
    // Each font name appears both as its label and as the font of its sample line, in rows 36
    // apart from 95.
    for (const char *name : fonts) {
        addText(layer, {10, top, 200, top + 30}, name);
        addText(layer, {210, top, 716, top + 30}, "預金出納帳 令和６年 ¥1,234,567 ｶﾞｷﾞｸﾞ ABCabc",
                HorizontalPlacement::Left, VerticalPlacement::Middle, 12, name);
        top += 36;
    }

    addHeading(layer, 290, "6. 文字の大きさと飾り");
    const int sizes[] = {8, 10, 12, 16, 24};
    top = 325;
    for (int size : sizes) {
        // Each row is twice the point size high, plus 6 of gap. Top goes 325, 347, 373, 403, 441,
        // then 495 for the styled line.
        addText(layer, {10, top, 716, top + size * 2}, std::to_string(size) + "pt 現金出納帳 0123456789",
                HorizontalPlacement::Left, VerticalPlacement::Middle, size);
        top += size * 2 + 6;
    }
    auto &styled = addText(layer, {10, top, 716, top + 30}, "太字・斜体・下線・取消線");
    // All four style flags are set at once, to bold, italic, underline and strikeout as the text
    // lists them.
    styled.fontStyle = {true, true, true, true};
    styled.font.color = 0x0000C0;
    top += 40;

    addHeading(layer, top, "7. 数字の右揃え（文字枠の右端から 4 単位内側）");
    top += 35;
    const char *const amounts[] = {"1", "12", "1,234", "12,345,678", "-98,765"};
    // Each amount is shown twice on a row: on the right with figure alignment, and on the left as
    // plain right-placed text with a right margin of 4. Rows step 30.
    for (const char *amount : amounts) {
        auto &t = addText(layer, {400, top, 716, top + 26}, amount);
        t.rightAlignedFigures = true;
        t.lineWidth = 1;
        t.transparent = false;
        t.brushColor = 0xF8F8F8;
        auto &plain = addText(layer, {10, top, 390, top + 26}, amount, HorizontalPlacement::Right);
        plain.marginRight = 4;
        plain.lineWidth = 1;
        top += 30;
    }
}

} // namespace

// Clears the layer first, so earlier items never accumulate. Any page number other than 1,
// including out-of-range values, builds page two.
void buildTestSheetPage(ReportLayer &layer, int pageNumber)
{
    layer.clear();
    if (pageNumber == 1)
        buildPageOne(layer);
    else
        buildPageTwo(layer);
}

} // namespace vz::report
