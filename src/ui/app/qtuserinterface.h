// The user interface of the commands, answered with Qt dialogs.
#pragma once

#include "app/session/userinterface.h"
#include "ui/app/messagedialog.h"

#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>

namespace vz::ui {

class PrinterServices;
struct YearReportPrinting;

class QtUserInterface : public vz::UserInterface {
public:
    QtUserInterface() = default;
    void setMainWindow(QWidget *window);

    Messages &messages() override { return m_messages; }
    QtMessages &qtMessages() { return m_messages; }
    FirstRunAnswer runFirstRunDialog(const FirstRunDialogModel &model) override;
    std::optional<std::string> chooseFile(const FileDialogRequest &request) override;
    void showAbout() override;
    void showStartGuide(bool asked) override
    {
        if (startGuideHandler)
            startGuideHandler(asked);
    }
    std::function<void(bool asked)> startGuideHandler;
    void fillWindowState(WindowSettingsState &state) override
    {
        if (windowStateHandler)
            windowStateHandler(state);
    }
    std::function<void(WindowSettingsState &)> windowStateHandler;
    void closeMainWindow() override;
    void beep() override;
    void runAccountEditor(vz::AccountEditorWindow &window) override;
    bool runSettingsForm(SettingsForm &form, const SettingsDialogSupport &support,
                         const std::function<bool()> &accept) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string &text) override;

    // Code lists: the pickers and the list editors, modal over the main window.
    std::optional<int> runListPicker(ListPicker &picker) override;
    void runListEditor(std::unique_ptr<ListEditor> editor) override;
    // 科目の対応表 (ui/deposit/accountmapdialog.cpp).
    bool runAccountMapEditor(AccountMapEditorModel &model) override;
    // The ledger grid's font, which the list grids take (the main font when unset).
    std::function<QFont()> gridFont;

    QFont mainFont;

    // Backup, restore and the denomination counter (src/ui/deposit/).
    void runWithProgress(const std::string &title, bool cancellable,
                         const std::function<void(const CopyProgress &)> &job) override;
    void showDenominationCounter(DenominationCounter &counter) override;
    void runBudgetEditor(BudgetEditor &editor) override;
    void showYearReport(const print::YearReportDocument &doc) override;
    bool printYearReport(const print::YearReportDocument &doc) override;
    bool chooseReportAccounts(const std::vector<std::string> &accounts,
                              std::vector<std::string> &chosen) override;
    // The printers and the screen's resolution the reports print with.
    YearReportPrinting yearReportPrinting();
    // The chart window (src/ui/chart/).
    void showCharts(ChartWindow &window) override;
    // Sorting, summaries, search and replace (ui/lists/analysisinterface.cpp).
    std::optional<FileSelectionAnswer> chooseDepositBooks(const FileSelectionRequest &request) override;
    std::optional<DateRangeAnswer> askDateRange(const DateRangeDialogModel &model) override;
    std::optional<std::string> askSearchText(const SearchTextRequest &request) override;
    std::optional<int> chooseListItem(const ListChoiceRequest &request) override;
    std::optional<NewBookStartAnswer> askNewBookStart(const NewBookStartRequest &request) override;
    bool askReplace(ReplaceDialogModel &model) override;
    void markFoundCell(int row, int column) override
    {
        if (foundCellHandler)
            foundCellHandler(row, column);
    }
    // The main window shows the found cell (row 0: none).
    std::function<void(int row, int column)> foundCellHandler;
    // The text selected in the ledger's cell editor ("" when none).
    std::function<std::string()> selectedEditorText;
    // Printing: the print window and the quick print-settings dialog; the printers of the
    // run (a printer chosen in the printer dialog stays the current one).
    PrintWindowResult runPrintWindow(const PrintWindowRequest &request) override;
    void runPrintSettingsDialog(PrintSettingsModel &model) override;
    PrinterServices &printers();
    // 入出金明細の取り込み (ui/deposit/statementimportdialog.cpp).
    bool runStatementImport(StatementImportModel &model) override;

private:
    // The print window's own check while it is open: the scale changed since start-up.
    bool screenScaleChanged();
    std::shared_ptr<PrinterServices> m_printers;
    int m_startPixelsPerInch = 0;
    QtMessages m_messages;
    QPointer<QWidget> m_window;
};

} // namespace vz::ui
