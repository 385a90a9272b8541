// The budget editor window and the preview of the settlement and budget reports.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace vz {
class BudgetEditor;
class Messages;
namespace print {
struct YearReportDocument;
}
} // namespace vz

namespace vz::ui {

class PrinterServices;
class QtReportPrinter;

// How a report reaches paper: the printers (the main window's current printer; none: the PDF
// target), the printer dialog and the PDF file question (tests answer them).
struct YearReportPrinting {
    PrinterServices *printers = nullptr;
    int screenPpi = 96;
    std::function<bool(QWidget *, QPrinter &, int pageCount, int &first, int &last)> printDialog;
    std::function<QString(QWidget *)> choosePdf;
};

// Renders pages first..last (last 0: to the end) of the report onto a printer; the message of
// a failure, else "".
std::string printYearReport(const print::YearReportDocument &doc, QtReportPrinter &printer, int ppi,
                            int first = 1, int last = 0);

// 印刷: the printer dialog with the report's pages, then the pages on the chosen printer (the
// PDF target asks for its file). False when cancelled or failed (the failure shown).
bool printYearReportOnPaper(const print::YearReportDocument &doc, Messages &messages,
                            const YearReportPrinting &printing, QWidget *parent);

// The deposit accounts of a combined settlement report, each with a tick box (all ticked at
// first). False when cancelled.
bool chooseReportAccountsDialog(const std::vector<std::string> &accounts, std::vector<std::string> &chosen,
                                QWidget *parent);

// The budget of a year: one table with 収入の部 and 支出の部, amounts and remarks typed in
// place, buttons to move a subject to the other part, to start from last year's budget and
// to save. Closing with unsaved changes asks first.
void runBudgetEditorWindow(BudgetEditor &editor, Messages &messages, QWidget *parent);

// The report's pages in the preview window, with buttons that print them, save them as a PDF
// file and (settlement report) edit the remarks, which are written into the year's budget file.
void showYearReportWindow(const print::YearReportDocument &doc, Messages &messages,
                          const YearReportPrinting &printing, QWidget *parent);

} // namespace vz::ui
