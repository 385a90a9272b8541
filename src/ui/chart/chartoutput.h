// The year's charts out of the window: a landscape A4 page on a report printer (a paper
// printer or a PDF file, drawn as vectors with the print fonts), a PNG picture and an SVG
// file. Every one draws with the core's chart drawing.
#pragma once

#include "print/chartdrawing.h"

#include <QImage>
#include <QString>

namespace vz::report {
class ReportPrinter;
}

namespace vz::ui {

// Prints the chart on one landscape A4 page; false with the reason when the printer refuses.
bool printChart(vz::report::ReportPrinter &printer, const vz::print::ChartPicture &picture, QString &error);
// The chart as a landscape A4 picture at `pixelsPerInch`.
QImage chartImage(const vz::print::ChartPicture &picture, int pixelsPerInch);
// Writes the chart to `fileName` by its suffix: .pdf, .png or .svg. False with the reason.
bool writeChartFile(const QString &fileName, const vz::print::ChartPicture &picture, QString &error);

inline constexpr const char *kChartPrintFailed = "グラフを印刷できませんでした。";
inline constexpr const char *kChartWriteFailedBefore = "グラフのファイル「";
inline constexpr const char *kChartWriteFailedAfter = "」を書き込めませんでした。";

} // namespace vz::ui
