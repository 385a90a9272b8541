// The user interface of the commands, answered with Qt dialogs.
#pragma once

#include "app/userinterface.h"
#include "ui/app/messagedialog.h"

#include <QFont>
#include <QPointer>
#include <functional>

namespace vz::ui {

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
    std::string clipboardText() override;
    void setClipboardText(const std::string &text) override;

    // Code lists: the pickers and the list editors, modal over the main window.
    std::optional<int> runListPicker(ListPicker &picker) override;
    void runListEditor(std::unique_ptr<ListEditor> editor) override;
    void beep() override;
    // The ledger grid's font, which the list grids take (the main font when unset).
    std::function<QFont()> gridFont;

    QFont mainFont;

private:
    QtMessages m_messages;
    QPointer<QWidget> m_window;
};

} // namespace vz::ui
