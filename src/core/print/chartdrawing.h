// The year's charts drawn on a report canvas: the chart window, the printed page, the PNG
// and the SVG all come from this one drawing. Income and expense differ by grey level and
// outline, the balance lines by dash pattern, so a black-and-white printer keeps them apart.
#pragma once

#include "lists/chartdata.h"
#include "report/reportcanvas.h"

#include <string>

namespace vz::print {

namespace chart_caption {
inline constexpr const char *kMonths = "月別の収入と支出";
inline constexpr const char *kSubjects = "科目別の収入と支出";
inline constexpr const char *kBalance = "残高の推移";
inline constexpr const char *kIncome = "収入";
inline constexpr const char *kExpense = "支出";
inline constexpr const char *kMonthEnd = "月末残高";
inline constexpr const char *kTotal = "合計";
inline constexpr const char *kClosing = "期末";
inline constexpr const char *kYenUnit = "（単位：円）";
inline constexpr const char *kManUnit = "（単位：万円）";
inline constexpr const char *kYen = "円";
inline constexpr const char *kYear = "年";
inline constexpr const char *kMonth = "月";
inline constexpr const char *kNoLines = "明細がありません";
inline constexpr const char *kCombined = "（現金・預金連結）";
} // namespace chart_caption

// The caption of a chart kind (the window's switch and the page's heading).
const char *chartCaption(ChartKind kind);

// What a chart page shows: the book's title line ("令和元年度 現金出納帳") and the figures.
struct ChartPicture {
    std::string title;
    ChartKind kind = ChartKind::Months;
    const ChartData *data = nullptr;
    std::string fontName = "ＭＳ ゴシック";
};

// Draws the chart filling `area` (device pixels); sizes of text and lines follow the
// canvas's pixels per inch.
void drawChart(report::ReportCanvas &canvas, const report::Rect &area, const ChartPicture &picture);

// Whole yen with a comma every three digits ("-1,234,567"), halves away from zero.
std::string groupedYen(Money amount);

// A landscape A4 page in device pixels at `pixelsPerInch`.
report::Rect landscapeA4(int pixelsPerInch);

// The chart on a landscape A4 page as an SVG document.
std::string chartSvg(const ChartPicture &picture);

} // namespace vz::print
