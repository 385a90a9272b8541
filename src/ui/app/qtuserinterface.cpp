/*
 * Answers the core's user-interface requests with modal Qt dialogs parented to the main window.
 * setMainWindow must come first, since it gives the dialogs and the message boxes their parent and
 * records the start-up screen scale. Printing and the year reports share one printer set, made on
 * first use, and that recorded scale. screenScaleChanged compares the primary screen's current DPI
 * with the record. The list dialogs take the ledger grid's font through the gridFont hook, or
 * mainFont when the hook is unset.
 */
#include "ui/app/qtuserinterface.h"

#include "ui/app/aboutdialog.h"
#include "ui/app/appsetup.h"
#include "ui/app/firstrundialog.h"
#include "ui/base/qtmeasurer.h"
#include "ui/deposit/accounteditordialog.h"
#include "ui/lists/listeditorwindow.h"
#include "ui/lists/listpickerdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTimer>

namespace vz::ui {

void QtUserInterface::setMainWindow(QWidget *window)
{
    // m_window is a QPointer, so it turns null if the window is destroyed, and closeMainWindow
    // then does nothing.
    m_window = window;
    m_messages.setParent(window);
    // The first call only stores the scale, so the reference becomes the scale at the main
    // window's creation rather than at the first printout.
    screenScaleChanged(); // records the screen's scale at start-up
}

FirstRunAnswer QtUserInterface::runFirstRunDialog(const FirstRunDialogModel &model)
{
    // The answer is read however the dialog closed; the result of exec() is not looked at.
    FirstRunDialog dialog(model, mainFont, m_window);
    dialog.exec();
    return dialog.answer();
}

std::optional<std::string> QtUserInterface::chooseFile(const FileDialogRequest &request)
{
    QFileDialog dialog(m_window, qs(request.title), qs(request.folder), qs(request.filter));
    // Saving accepts a name that does not exist yet; opening requires an existing file.
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    prepareFileDialog(dialog);
    if (!request.defaultSuffix.empty())
        dialog.setDefaultSuffix(qs(request.defaultSuffix));
    if (!request.fileName.empty())
        dialog.selectFile(qs(request.fileName));
    // Cancelling, or accepting with nothing selected, gives nothing. Only the first selected file
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return u8(dialog.selectedFiles().constFirst());
}

void QtUserInterface::showAbout()
{
    AboutDialog box(m_window);
    box.exec();
}

void QtUserInterface::runAccountEditor(vz::AccountEditorWindow &window)
{
    AccountEditorDialog dialog(window, m_window);
    dialog.exec();
}

void QtUserInterface::beep()
{
    QApplication::beep();
}

void QtUserInterface::closeMainWindow()
{
    // The close runs on the next event-loop turn, after the calling command has returned. With
    // m_window as the context object, Qt drops the call if the window is gone by then.
    if (m_window)
        QTimer::singleShot(0, m_window, [w = m_window] { w->close(); });
}

} // namespace vz::ui

namespace vz::ui {

std::string QtUserInterface::clipboardText()
{
    return u8(QGuiApplication::clipboard()->text());
}

void QtUserInterface::setClipboardText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(qs(text));
}

} // namespace vz::ui

#include "ui/settings/settingsdialog.h"

namespace vz::ui {

bool QtUserInterface::runSettingsForm(SettingsForm &form, const SettingsDialogSupport &support,
                                      const std::function<bool()> &accept)
{
    SettingsDialog dialog(form, support, accept, m_window);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vz::ui

namespace vz::ui {

std::optional<int> QtUserInterface::runListPicker(ListPicker &picker)
{
    // The picker uses the ledger grid's font when the main window has set that hook, and the main
    // font otherwise.
    ListPickerDialog dialog(picker, gridFont ? gridFont() : mainFont, m_window);
    return dialog.choose();
}

void QtUserInterface::runListEditor(std::unique_ptr<ListEditor> editor)
{
    ListEditorWindow window(std::move(editor), gridFont ? gridFont() : mainFont, m_window);
    window.exec();
}

} // namespace vz::ui

// Printing.
#include "ui/print/printwindow.h"
#include "ui/report/printerservices.h"

#include <QScreen>
#include <cmath>

namespace vz::ui {

namespace {

// The primary screen's logical DPI rounded to a whole number, or 96 when there is no screen.
int currentPixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

} // namespace

PrinterServices &QtUserInterface::printers()
{
    // Made once and kept for the run, so a printer chosen in one print window stays current for
    // later printouts and the year reports.
    if (!m_printers)
        m_printers = std::make_shared<PrinterServices>();
    return *m_printers;
}

bool QtUserInterface::screenScaleChanged()
{
    // Zero means not yet recorded. The first call stores the current scale and so returns false,
    // since it compares the scale with itself.
    if (m_startPixelsPerInch == 0)
        m_startPixelsPerInch = currentPixelsPerInch();
    return currentPixelsPerInch() != m_startPixelsPerInch;
}

PrintWindowResult QtUserInterface::runPrintWindow(const PrintWindowRequest &request)
{
    screenScaleChanged(); // records the start-up scale on first use
    PrintWindow::Services services;
    services.messages = &m_messages;
    services.printers = &printers();
    // The print window lays out with the start-up scale, not the current one.
    services.screenPpi = m_startPixelsPerInch;
    // The window can ask again while it is open whether the scale has moved since start-up.
    services.scaleChanged = [this] { return screenScaleChanged(); };
    PrintWindow window(request, services, m_window);
    return window.run();
}

void QtUserInterface::runPrintSettingsDialog(PrintSettingsModel &model)
{
    PrintSettingsDialog dialog(model, m_messages.openHelp, m_window);
    dialog.exec();
}

} // namespace vz::ui

// The budget editor and the year-end reports.
#include "ui/budget/budgetwindows.h"

namespace vz::ui {

void QtUserInterface::runBudgetEditor(BudgetEditor &editor)
{
    runBudgetEditorWindow(editor, messages(), m_window);
}

YearReportPrinting QtUserInterface::yearReportPrinting()
{
    screenScaleChanged(); // records the start-up scale on first use
    // Like the print window, the reports get the shared printers and the start-up scale, not the
    // current one.
    YearReportPrinting printing;
    printing.printers = &printers();
    printing.screenPpi = m_startPixelsPerInch;
    return printing;
}

void QtUserInterface::showYearReport(const print::YearReportDocument &doc)
{
    showYearReportWindow(doc, messages(), yearReportPrinting(), m_window);
}

bool QtUserInterface::printYearReport(const print::YearReportDocument &doc)
{
    return printYearReportOnPaper(doc, messages(), yearReportPrinting(), m_window);
}

bool QtUserInterface::chooseReportAccounts(const std::vector<std::string> &accounts,
                                           std::vector<std::string> &chosen)
{
    return chooseReportAccountsDialog(accounts, chosen, m_window);
}

} // namespace vz::ui
