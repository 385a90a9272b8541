// What the commands ask of the user beyond messages: dialogs and windows. The GUI
// answers with Qt windows, the tests and the batch tool from a script.
#pragma once

#include "app/firstrundialog.h"
#include "base/messages.h"
#include "lists/listeditor.h"
#include "lists/listpicker.h"
#include "settings/savesettings.h"

#include <deque>
#include <functional>
#include <memory>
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

    // Code lists. A resident picker shown modally: the display position chosen (from 1),
    // nullopt for Esc or キャンセル. The window stores its bounds into picker.bounds.
    virtual std::optional<int> runListPicker(ListPicker &picker)
    {
        (void)picker;
        return std::nullopt;
    }
    // A list editor shown modally until it closes; the window owns it and destroys it then.
    virtual void runListEditor(std::unique_ptr<ListEditor> editor) { (void)editor; }
    // The system beep of a refused command.
    virtual void beep() {}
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
    void beep() override { ++beeps; }
    std::deque<std::optional<int>> pickerAnswers;
    std::function<void(const ListPicker &)> onListPicker;
    int pickersShown = 0;
    std::string lastPickerCaption;
    std::unique_ptr<ListEditor> listEditor;
    int beeps = 0;

private:
    Messages &m_messages;
};

} // namespace vz
