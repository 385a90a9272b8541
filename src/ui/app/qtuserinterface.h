// The user interface of the commands, answered with Qt dialogs.
#pragma once

#include "app/userinterface.h"
#include "ui/app/messagedialog.h"

#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>

namespace vz::ui {

class PrinterServices;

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

    QFont mainFont;

    // Printing: the print window and the quick print-settings dialog; the printers of the
    // run (a printer chosen in the printer dialog stays the current one).
    PrintWindowResult runPrintWindow(const PrintWindowRequest &request) override;
    void runPrintSettingsDialog(PrintSettingsModel &model) override;
    bool screenScaleChanged() override;
    PrinterServices &printers();

private:
    std::shared_ptr<PrinterServices> m_printers;
    int m_startPixelsPerInch = 0;
    QtMessages m_messages;
    QPointer<QWidget> m_window;
};

} // namespace vz::ui
