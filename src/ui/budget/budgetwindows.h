// The budget editor window and the preview of the settlement and budget reports.
#pragma once

class QWidget;

namespace vz {
class BudgetEditor;
class Messages;
namespace print {
struct YearReportDocument;
}
} // namespace vz

namespace vz::ui {

// The budget of a year: one table with 収入の部 and 支出の部, amounts and remarks typed in
// place, buttons to move a subject to the other part, to start from last year's budget and
// to save. Closing with unsaved changes asks first.
void runBudgetEditorWindow(BudgetEditor &editor, Messages &messages, QWidget *parent);

// The report's pages in the preview window, with a button that saves them as a PDF file.
void showYearReportWindow(const print::YearReportDocument &doc, Messages &messages, QWidget *parent);

} // namespace vz::ui
