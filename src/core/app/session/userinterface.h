// What the commands ask of the user beyond messages: dialogs and windows. The GUI
// answers with Qt windows, the tests and the batch tool from a script.
#pragma once

#include "app/analysis/chartwindow.h"
#include "app/deposit/accounteditorwindow.h"
#include "app/deposit/accountmapeditor.h"
#include "app/print/printcommands.h"
#include "app/session/firstrundialog.h"
#include "base/messages.h"
#include "calendar/julianday.h"
#include "deposit/backup.h"
#include "deposit/moneycount.h"
#include "lists/analysisdialogs.h"
#include "lists/listeditor.h"
#include "lists/listpicker.h"
#include "lists/replace.h"
#include "lists/summaries.h"
#include "print/pagination.h"
#include "print/yearreport.h"
#include "settings/savesettings.h"
#include "settings/settingsform.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vz {

class BudgetEditor;
struct StatementImportModel;

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string folder;        // initial folder
    std::string fileName;      // proposed name (save)
    std::string filter;        // Qt filter text
    std::string defaultSuffix; // "csv"
};

// 新規作成's first line, shown for the user to check: the carry row's date and balance.
struct NewBookStartRequest {
    std::string label;    // 前年度繰越, 前月繰越 or 前日繰越
    Ymd date;             // the first day of the fiscal year after the shown book's
    std::string dateText; // that date in the book's form (07.04.01, 2025.04.01, 04.01)
    std::string balance;  // the shown book's final balance ("" when none)
};
struct NewBookStartAnswer {
    Ymd date;
    std::string balance; // as typed: "1,000", "１０００" and "1000円" read as 1000; blank is none
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual Messages &messages() = 0;
    // The first-run dialog; returns the closing unit and the chosen size.
    virtual FirstRunAnswer runFirstRunDialog(const FirstRunDialogModel &model) = 0;
    // A file dialog; nullopt when cancelled.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest &request) = 0;
    virtual void showAbout() = 0;
    // The start guide; `asked` when the user chose it from the help menu, else the idle
    // timer shows it without taking the keyboard from the ledger.
    virtual void showStartGuide(bool asked) = 0;
    // The system clipboard's text.
    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string &text) = 0;
    // The window's state that goes into the settings when they are saved.
    virtual void fillWindowState(WindowSettingsState &state) { (void)state; }
    // Ends the run: the main window closes (after the commands' own closing sequence).
    virtual void closeMainWindow() = 0;
    // The warning beep of a refused choice.
    virtual void beep() {}
    // 預金口座名の作成: shows the account editor modally until the window closes.
    virtual void runAccountEditor(AccountEditorWindow &window) = 0;

    // Backup, restore and the denomination counter.
    // Runs a long copy behind a modal progress window with this title (and a cancel button
    // when cancellable). The job reports through the function it is given, which returns
    // false once the user cancelled. The window runs the job in a worker thread; the job
    // asks and shows nothing. Here it simply runs.
    virtual void runWithProgress(const std::string &title, bool cancellable,
                                 const std::function<void(const CopyProgress &)> &job)
    {
        (void)title;
        (void)cancellable;
        job({});
    }
    // The denomination counter window, modal, over the counter's table.
    virtual void showDenominationCounter(DenominationCounter &counter) { (void)counter; }
    // The chart window, modal, over the chart shown first.
    virtual void showCharts(ChartWindow &window) { (void)window; }

    // Settings dialogs (詳細設定, 簡単設定, 現金出納帳タイプの設定, 項目の設定 and the
    // formula dialog): a modal dialog over the form's controls. OK calls accept, which may
    // refuse (the dialog stays open). True when the dialog closed with OK.
    struct SettingsDialogSupport {
        int startPage = 0;
        int pixelsPerInch = 96;
        // The colour palette's 色の作成 writes the custom colours back here.
        std::array<std::string, 16> *customColours = nullptr;
        std::function<void(int topic)> help;
        // The pointer rests on the size list (the screen-scale rule).
        std::function<void()> sizeListPointed;
        // The window shows a change while the dialog is open (widths, fonts, colours).
        std::function<void()> preview;
    };
    virtual bool runSettingsForm(SettingsForm &form, const SettingsDialogSupport &support,
                                 const std::function<bool()> &accept) = 0;
    // The budget editor window (modal); the editor saves through its own commands.
    virtual void runBudgetEditor(BudgetEditor &editor) { (void)editor; }
    // The preview and print window of a settlement or budget report.
    virtual void showYearReport(const print::YearReportDocument &doc) { (void)doc; }
    // The report printed on paper: the printer dialog, then the pages; false when cancelled or
    // when printing failed (its message shown).
    virtual bool printYearReport(const print::YearReportDocument &doc)
    {
        (void)doc;
        return false;
    }
    // The deposit accounts that join a combined settlement report, all ticked at first; false
    // when cancelled.
    virtual bool chooseReportAccounts(const std::vector<std::string> &accounts,
                                      std::vector<std::string> &chosen)
    {
        chosen = accounts;
        return true;
    }
    // Sorting, summaries, search and replace. Each returns nullopt (false) when cancelled.
    // The file-selection dialog of the combined commands.
    virtual std::optional<FileSelectionAnswer> chooseDepositBooks(const FileSelectionRequest &request)
    {
        (void)request;
        return std::nullopt;
    }
    // The date-range dialog of 年月日別集計; it stays open after a check's message.
    virtual std::optional<DateRangeAnswer> askDateRange(const DateRangeDialogModel &model)
    {
        (void)model;
        return std::nullopt;
    }
    // The search-text dialog of 摘要検索集計.
    virtual std::optional<std::string> askSearchText(const SearchTextRequest &request)
    {
        (void)request;
        return std::nullopt;
    }
    // The subject or description of 科目別集計 and 摘要別集計: the index of the chosen item.
    virtual std::optional<int> chooseListItem(const ListChoiceRequest &request)
    {
        (void)request;
        return std::nullopt;
    }
    // The replace dialog; OK runs model.accept (which may keep the dialog open).
    virtual bool askReplace(ReplaceDialogModel &model)
    {
        (void)model;
        return false;
    }
    // The found cell of the replace commands is shown (row 0: the mark is cleared).
    virtual void markFoundCell(int row, int column)
    {
        (void)row;
        (void)column;
    }

    // Code lists. A resident picker shown modally: the display position chosen (from 1),
    // nullopt for Esc or キャンセル. The window stores its bounds into picker.bounds.
    virtual std::optional<int> runListPicker(ListPicker &picker)
    {
        (void)picker;
        return std::nullopt;
    }
    // A list editor shown modally until it closes; the window owns it and destroys it then.
    virtual void runListEditor(std::unique_ptr<ListEditor> editor) { (void)editor; }
    // 科目の対応表: true when the user keeps the edits (OK).
    virtual bool runAccountMapEditor(AccountMapEditorModel &model)
    {
        (void)model;
        return false;
    }

    // Printing: the print window (a preview, or the printer dialog and printing) and the quick
    // print-settings dialog. (Whether the screen's scale changed is the platform's to tell.)
    virtual PrintWindowResult runPrintWindow(const PrintWindowRequest &request) = 0;
    virtual void runPrintSettingsDialog(PrintSettingsModel &model) = 0;
    // The first line of a new cash book; nullopt when cancelled (no new book).
    virtual std::optional<NewBookStartAnswer> askNewBookStart(const NewBookStartRequest &request)
    {
        return NewBookStartAnswer{request.date, request.balance};
    }
    // The import dialog of 入出金明細の取り込み over its model; false when cancelled.
    virtual bool runStatementImport(StatementImportModel &model)
    {
        (void)model;
        return true;
    }
};

// Answers every dialog with its default: the first-run dialog's preselected items,
// cancelled file dialogs unless a path is queued. Used by the batch tool and tests.
class DefaultUserInterface : public UserInterface {
public:
    explicit DefaultUserInterface(Messages &messages) : m_messages(messages) {}
    Messages &messages() override { return m_messages; }
    FirstRunAnswer runFirstRunDialog(const FirstRunDialogModel &model) override
    {
        FirstRunAnswer answer = firstRunAnswer;
        if (answer.fontPoints == 0)
            answer.fontPoints = model.sizes[static_cast<std::size_t>(model.selectedSize)].points;
        ++firstRunDialogShown;
        return answer;
    }
    std::optional<std::string> chooseFile(const FileDialogRequest &request) override
    {
        lastFileDialog = request;
        ++fileDialogsShown;
        if (!fileAnswers.empty()) {
            std::optional<std::string> answer = fileAnswers.front();
            fileAnswers.pop_front();
            return answer;
        }
        std::optional<std::string> answer = nextFile;
        nextFile.reset();
        return answer;
    }
    void showAbout() override { ++aboutShown; }
    void showStartGuide(bool asked) override
    {
        ++startGuideShown;
        startGuideAsked += asked ? 1 : 0;
    }
    void closeMainWindow() override { closed = true; }
    // The script runner drives the editor; without it the editor is closed at once.
    void runAccountEditor(AccountEditorWindow &window) override
    {
        ++accountEditorsShown;
        if (accountEditorDriver)
            accountEditorDriver(window);
        else
            window.closed = window.requestClose();
    }
    void beep() override
    {
        ++beeps;
        if (onBeep)
            onBeep();
    }
    std::string clipboardText() override { return clipboard; }
    void setClipboardText(const std::string &text) override { clipboard = text; }

    FirstRunAnswer firstRunAnswer;
    std::optional<std::string> nextFile;                // the next dialog's answer
    std::deque<std::optional<std::string>> fileAnswers; // queued answers, taken first
    int fileDialogsShown = 0;
    FileDialogRequest lastFileDialog;
    int firstRunDialogShown = 0;
    int aboutShown = 0;
    int startGuideShown = 0;
    int startGuideAsked = 0; // of those, chosen from the help menu
    bool closed = false;
    std::string clipboard;
    int beeps = 0;
    int accountEditorsShown = 0;
    std::function<void(AccountEditorWindow &)> accountEditorDriver;
    // The import dialog: the script's queued actions drive it; without them it is accepted as
    // shown.
    bool runStatementImport(StatementImportModel &model) override
    {
        ++statementImportsShown;
        return statementImportDriver ? statementImportDriver(model) : true;
    }
    int statementImportsShown = 0;
    std::function<bool(StatementImportModel &)> statementImportDriver;
    std::deque<std::string> statementActions; // the script's queued actions
    std::function<void()> onBeep;

    // Backup, restore and the denomination counter: the copy reports its progress here
    // (cancelCopies cancels a cancellable copy at its first report); the counter window is
    // driven by counterHandler (the script's counter actions) or closes at once.
    void runWithProgress(const std::string &title, bool cancellable,
                         const std::function<void(const CopyProgress &)> &job) override
    {
        progressTitles.push_back(title);
        job([this, cancellable](std::uint64_t, std::uint64_t) {
            ++progressReports;
            return !(cancellable && cancelCopies);
        });
    }
    void showDenominationCounter(DenominationCounter &counter) override
    {
        ++countersShown;
        if (counterHandler)
            counterHandler(counter);
    }
    std::vector<std::string> progressTitles;
    int progressReports = 0;
    bool cancelCopies = false;
    int countersShown = 0;
    std::function<void(DenominationCounter &)> counterHandler;

    // The chart window: counted, and its first chart's figures kept for the script.
    void showCharts(ChartWindow &window) override
    {
        ++chartWindowsShown;
        lastChartText = window.text();
    }
    int chartWindowsShown = 0;
    std::string lastChartText;

    // Settings dialogs: the changes queued for the next dialog (by visible label) are made in
    // order, then the queued closing answer (OK when none) closes it; a refused OK with no
    // further answer cancels. A change labelled "TITLE>LABEL" is for the dialog of that title
    // opened from inside the next one (詳細設定's 計算式の設定); such a dialog closes with OK.
    bool runSettingsForm(SettingsForm &form, const SettingsDialogSupport &,
                         const std::function<bool()> &accept) override
    {
        ++settingsDialogsShown;
        settingsDialogTitles.push_back(form.title());
        const bool nested = m_settingsDialogDepth > 0;
        std::vector<std::pair<std::string, std::string>> changes, later;
        const std::string prefix = form.title() + ">";
        for (auto &[label, value] : settingChanges) {
            if (label.starts_with(prefix))
                changes.emplace_back(label.substr(prefix.size()), value);
            else if (label.find('>') != std::string::npos || nested)
                later.emplace_back(label, value);
            else
                changes.emplace_back(label, value);
        }
        settingChanges = std::move(later);
        ++m_settingsDialogDepth;
        for (const auto &[label, value] : changes) {
            std::string why;
            if (!form.setByLabel(label, value, why))
                settingErrors.push_back(why);
        }
        --m_settingsDialogDepth;
        if (!nested) {
            // Changes for a dialog that never opened.
            for (const auto &[label, value] : settingChanges)
                settingErrors.push_back("no dialog opened for 「" + label + "」");
            settingChanges.clear();
        }
        std::optional<int> answer = nested ? std::optional<int>(Res::Ok) : settingsClose;
        if (!nested)
            settingsClose.reset();
        for (;;) {
            if (answer.value_or(Res::Ok) != Res::Ok)
                return false;
            if (accept())
                return true;
            if (nested || settingsCloseAfterRefusal.empty())
                return false;
            answer = settingsCloseAfterRefusal.front();
            settingsCloseAfterRefusal.pop_front();
        }
    }
    std::vector<std::pair<std::string, std::string>> settingChanges;
    std::optional<int> settingsClose;
    std::deque<int> settingsCloseAfterRefusal;
    std::vector<std::string> settingErrors;
    std::vector<std::string> settingsDialogTitles;
    int settingsDialogsShown = 0;
    // Sorting, summaries, search and replace: queued answers, one per dialog shown (a dialog
    // that stays open after a check's message takes the next one); none left is Cancel.
    std::optional<FileSelectionAnswer> chooseDepositBooks(const FileSelectionRequest &request) override;
    std::optional<DateRangeAnswer> askDateRange(const DateRangeDialogModel &model) override;
    std::optional<std::string> askSearchText(const SearchTextRequest &request) override;
    std::optional<int> chooseListItem(const ListChoiceRequest &request) override;
    bool askReplace(ReplaceDialogModel &model) override;
    void markFoundCell(int row, int column) override;
    std::optional<NewBookStartAnswer> askNewBookStart(const NewBookStartRequest &request) override
    {
        lastNewBookStart = request;
        if (newBookStarts.empty())
            return NewBookStartAnswer{request.date, request.balance};
        std::optional<NewBookStartAnswer> answer = newBookStarts.front();
        newBookStarts.pop_front();
        return answer;
    }
    std::optional<NewBookStartRequest> lastNewBookStart;
    std::deque<std::optional<NewBookStartAnswer>> newBookStarts; // queued answers, else as proposed
    std::deque<std::optional<FileSelectionAnswer>> fileSelections;
    std::deque<std::optional<DateRangeAnswer>> dateRanges;
    std::deque<std::optional<ScriptedSearch>> searches;
    std::deque<std::optional<int>> choices;      // 0-based
    std::vector<std::pair<int, int>> foundCells; // every found-cell mark shown, (0, 0) when cleared
    std::string lastDialogCaption;               // caption of the last of these dialogs

    // Code lists: pickers answer from the queue (a display position, nullopt for Esc; an
    // empty queue is Esc); an editor stays open here for the script runner or test to drive.
    std::optional<int> runListPicker(ListPicker &picker) override
    {
        ++pickersShown;
        lastPickerCaption = picker.caption();
        if (onListPicker)
            onListPicker(picker);
        if (pickerAnswers.empty())
            return std::nullopt;
        std::optional<int> answer = pickerAnswers.front();
        pickerAnswers.pop_front();
        return answer;
    }
    void runListEditor(std::unique_ptr<ListEditor> editor) override { listEditor = std::move(editor); }
    // 科目の対応表: the queued edits are made and kept; with none queued the window is cancelled.
    bool runAccountMapEditor(AccountMapEditorModel &model) override
    {
        ++accountMapEditorsShown;
        lastAccountMapRows = model.rows;
        if (mappingEdits.empty())
            return false;
        for (const AccountMapping &m : mappingEdits)
            model.apply(m);
        mappingEdits.clear();
        return true;
    }
    std::vector<AccountMapping> mappingEdits;
    std::vector<AccountMapEditorRow> lastAccountMapRows;
    int accountMapEditorsShown = 0;
    std::deque<std::optional<int>> pickerAnswers;
    std::function<void(const ListPicker &)> onListPicker;
    int pickersShown = 0;
    std::string lastPickerCaption;
    std::unique_ptr<ListEditor> listEditor;

    // Printing: the window "prints" by paginating; its results can be queued (a failed pass).
    PrintWindowResult runPrintWindow(const PrintWindowRequest &request) override
    {
        ++printWindowsShown;
        lastPrintPreview = request.preview;
        lastPrintPages = print::paginate(request.source).pageCount();
        lastDenominationSheet = request.source.denomination;
        if (!printResults.empty()) {
            const PrintWindowResult r = printResults.front();
            printResults.pop_front();
            return r;
        }
        // A print (not a preview) goes to the printer.
        PrintWindowResult printed;
        printed.printed = !request.preview;
        return printed;
    }
    void runPrintSettingsDialog(PrintSettingsModel &model) override
    {
        ++printSettingsShown;
        if (!printSettingsAnswers.empty()) {
            const int size = printSettingsAnswers.front();
            printSettingsAnswers.pop_front();
            if (model.fontSizeEnabled && size > 0)
                model.fontSize = size;
        }
    }
    // The last year-end report shown in its preview.
    void showYearReport(const print::YearReportDocument &doc) override { lastYearReport = doc; }
    std::optional<print::YearReportDocument> lastYearReport;
    // A year-end report printed: counted as a print window of its pages.
    bool printYearReport(const print::YearReportDocument &doc) override
    {
        ++printWindowsShown;
        lastPrintPreview = false;
        lastPrintPages = print::yearReportPageCount(doc);
        if (!printResults.empty()) {
            const PrintWindowResult r = printResults.front();
            printResults.pop_front();
            return !r.failed;
        }
        return true;
    }
    // The accounts of the next combined settlement report (nullopt: cancelled); none queued
    // takes all.
    bool chooseReportAccounts(const std::vector<std::string> &accounts,
                              std::vector<std::string> &chosen) override
    {
        chosen = accounts;
        if (reportAccountAnswers.empty())
            return true;
        const std::optional<std::vector<std::string>> answer = reportAccountAnswers.front();
        reportAccountAnswers.pop_front();
        if (!answer)
            return false;
        chosen = *answer;
        return true;
    }
    std::deque<std::optional<std::vector<std::string>>> reportAccountAnswers;
    int printWindowsShown = 0;
    bool lastPrintPreview = false;
    int lastPrintPages = 0;
    std::optional<print::DenominationSheet> lastDenominationSheet;
    std::deque<PrintWindowResult> printResults;
    int printSettingsShown = 0;
    std::deque<int> printSettingsAnswers; // font sizes chosen in the settings dialog (0: none)

private:
    Messages &m_messages;
    int m_settingsDialogDepth = 0; // settings dialogs open, one inside the other
};

} // namespace vz
