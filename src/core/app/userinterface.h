// What the commands ask of the user beyond messages: dialogs and windows. The GUI
// answers with Qt windows, the tests and the batch tool from a script.
#pragma once

#include "app/firstrundialog.h"
#include "app/printcommands.h"
#include "base/messages.h"
#include "print/pagination.h"
#include "settings/savesettings.h"

#include <deque>
#include <optional>
#include <string>

namespace vz {

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string folder;        // initial folder
    std::string fileName;      // proposed name (save)
    std::string filter;        // Qt filter text
    std::string defaultSuffix; // "csv"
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

    // Printing: the print window (a preview, or the printer dialog and printing), the quick
    // print-settings dialog, and whether the screen's scale changed since start-up.
    virtual PrintWindowResult runPrintWindow(const PrintWindowRequest &request) = 0;
    virtual void runPrintSettingsDialog(PrintSettingsModel &model) = 0;
    virtual bool screenScaleChanged() { return false; }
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
        if (answer.fontPoints == 0 && model.sizeChoiceEnabled)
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

    // Printing: the window "prints" by paginating; its results can be queued (a failed pass).
    PrintWindowResult runPrintWindow(const PrintWindowRequest &request) override
    {
        ++printWindowsShown;
        lastPrintPreview = request.preview;
        lastPrintPages = print::paginate(request.source).pageCount();
        if (!printResults.empty()) {
            const PrintWindowResult r = printResults.front();
            printResults.pop_front();
            return r;
        }
        return {};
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
    bool screenScaleChanged() override { return scaleChanged; }
    int printWindowsShown = 0;
    bool lastPrintPreview = false;
    int lastPrintPages = 0;
    std::deque<PrintWindowResult> printResults;
    int printSettingsShown = 0;
    std::deque<int> printSettingsAnswers; // font sizes chosen in the settings dialog (0: none)
    bool scaleChanged = false;

private:
    Messages &m_messages;
};

} // namespace vz
