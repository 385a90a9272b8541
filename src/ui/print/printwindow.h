// The print window: a preview of the book's printed pages at 100 % or fitted to the window,
// with page buttons, keys and the wheel, the remembered size and printing of the page
// shown; or, opened for printing, the printer dialog with a page range and the print job.
// The pages come from the print layouts (print/ledgerlayout.h); the state from PreviewModel.
#pragma once

#include "app/print/printcommands.h"
#include "base/messages.h"
#include "print/previewmodel.h"
#include "print/printjob.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportmeasurer.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QScrollArea;
class QToolBar;

namespace vz::ui {

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    struct Services {
        Messages *messages = nullptr;
        PrinterServices *printers = nullptr;
        int screenPpi = 96;
        // The screen's scale changed since start-up (printing is refused then).
        std::function<bool()> scaleChanged;
        // Asks for the PDF file of the PDF target; empty when cancelled. (Tests answer it.)
        std::function<QString(QWidget *)> choosePdf;
        // Runs the printer dialog; tests answer it. False when cancelled.
        std::function<bool(QWidget *, QPrinter &, int pageCount, int &first, int &last)> printDialog;
    };

    PrintWindow(const PrintWindowRequest &request, Services services, QWidget *parent = nullptr);
    ~PrintWindow() override;

    // Shows the preview, or prints after the printer dialog; returns how it ended.
    PrintWindowResult run();

    // For tests and the toolbar.
    const print::PreviewModel &model() const { return *m_model; }
    const QImage &pageImage() const { return m_image; }
    void goFirst();
    void goPrevious();
    void goNext();
    void goLast();
    void showActualSize();
    void showFitted();
    void rememberSize();
    // 現在のページだけを印刷.
    void printShownPage();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The notice on continuous forms printed from a scaled screen (once, until ticked off).
    void showFormScaleNotice();
    void render();
    void updateButtons();
    // Prints pages first..last on `printer`; false (message shown) when the pass failed.
    bool printOn(QtReportPrinter &printer, int first, int last);
    std::unique_ptr<QtReportPrinter> currentPrinter();
    int fittedFontSize(vz::report::Fixed4 f);

    PrintWindowRequest m_request;
    Services m_services;
    QtReportMeasurer m_measurer;
    std::unique_ptr<print::LedgerPrintJob> m_job;
    std::unique_ptr<print::PreviewModel> m_model;
    bool m_failed = false;
    bool m_printed = false;
    bool m_fitOnShow = false;
    QImage m_image;

    QToolBar *m_toolbar = nullptr;
    QAction *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
    QAction *m_fit = nullptr, *m_actual = nullptr, *m_remember = nullptr, *m_printPage = nullptr;
    QLabel *m_printerLabel = nullptr;
    QLabel *m_pageLabel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_view = nullptr;
};

// The quick print-settings dialog (印刷設定の変更).
class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PrintSettingsDialog(PrintSettingsModel &model, std::function<void(int)> openHelp,
                        QWidget *parent = nullptr);

protected:
    void done(int result) override;

private:
    PrintSettingsModel &m_model;
    QSpinBox *m_x = nullptr, *m_y = nullptr;
    QListWidget *m_sizes = nullptr;
    QCheckBox *m_lineNumbers = nullptr, *m_hide = nullptr;
};

} // namespace vz::ui
