// The chart window.
#include "ui/chart/chartdialog.h"

#include "base/messages.h"
#include "ui/base/qtmeasurer.h"
#include "ui/chart/chartoutput.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportcanvas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

// Button order from left to right. Each kind's enum value is its button id, so idClicked can cast
// it back.
constexpr ChartKind kKinds[] = {ChartKind::Months, ChartKind::Subjects, ChartKind::Balance};

} // namespace

ChartView::ChartView(const ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setMinimumSize(480, 340);
}

QSize ChartView::sizeHint() const
{
    return {1000, 707};
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The mid-tone fill shows as a frame around the white page.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    // The page's proportions, as large as the widget allows.
    const vz::report::Rect a4 = vz::print::landscapeA4(96);
    // Fits the page inside an 8-pixel margin. Width leads first; if the derived height overflows,
    // height leads and the width is derived from it. Integer division rounds down.
    int w = width() - 16, h = w * a4.height() / a4.width();
    if (h > height() - 16) {
        h = height() - 16;
        w = h * a4.width() / a4.height();
    }
    // Centres the page in whichever direction has room to spare.
    const int x = (width() - w) / 2, y = (height() - h) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    QtReportCanvas canvas(painter);
    vz::print::drawChart(canvas, vz::report::Rect{x, y, x + w, y + h}, m_window.picture());
}

// Holds the chart window by reference, so each repaint of the view shows the window's current
// picture.
ChartDialog::ChartDialog(ChartWindow &window, PrinterServices &printers, Messages &messages, QWidget *parent)
    : QDialog(parent), m_window(window), m_printers(printers), m_messages(messages)
{
    setWindowTitle(qs(ChartWindow::kCaption));
    auto *bar = new QHBoxLayout;
    m_kinds = new QButtonGroup(this);
    for (ChartKind kind : kKinds) {
        auto *button = new QRadioButton(qs(vz::print::chartCaption(kind)), this);
        m_kinds->addButton(button, static_cast<int>(kind));
        bar->addWidget(button);
    }
    // Switches start from the window's current kind and combined state.
    kindButton(window.kind())->setChecked(true);
    m_combined = new QCheckBox(qs(ChartWindow::kCombinedCaption), this);
    m_combined->setChecked(window.combined());
    bar->addSpacing(16);
    bar->addWidget(m_combined);
    bar->addStretch();
    m_print = new QPushButton(qs(ChartWindow::kPrintCaption), this);
    auto *saveButton = new QPushButton(qs(kSaveCaption), this);
    auto *close = new QPushButton(qs(ChartWindow::kCloseCaption), this);
    bar->addWidget(m_print);
    bar->addWidget(saveButton);
    bar->addWidget(close);
    m_view = new ChartView(window, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);

    // A kind click keeps the combined box as it is, and a box click keeps the current kind.
    connect(m_kinds, &QButtonGroup::idClicked, this,
            [this](int id) { showChosen(static_cast<ChartKind>(id), m_combined->isChecked()); });
    connect(m_combined, &QCheckBox::clicked, this, [this](bool on) { showChosen(m_window.kind(), on); });
    connect(m_print, &QPushButton::clicked, this, &ChartDialog::print);
    connect(saveButton, &QPushButton::clicked, this, &ChartDialog::save);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QAbstractButton *ChartDialog::kindButton(ChartKind kind) const
{
    return m_kinds->button(static_cast<int>(kind));
}

void ChartDialog::showChosen(ChartKind kind, bool combined)
{
    m_window.show(kind, combined);
    // A chart that could not be made leaves the one shown, and the switches say so.
    kindButton(m_window.kind())->setChecked(true);
    m_combined->setChecked(m_window.combined());
    // Repaints the view from the window's picture after each change of choice.
    m_view->update();
}

void ChartDialog::print()
{
    QString pdf;
    // For a PDF target, the file name is asked for first; cancelling prints nothing.
    if (m_printers.isPdfTarget()) {
        pdf = choosePdfFileName(this, qs(m_window.fileBaseName() + ".pdf"));
        if (pdf.isEmpty())
            return;
    }
    // The printer is made before the dialog, so the dialog can edit its settings.
    auto printer = QtReportPrinter::forCurrent(m_printers, pdf);
    if (!m_printers.isPdfTarget()) {
        // The chart is one page, so the page range starts and ends at 1.
        int first = 1, last = 1;
        if (!execPrintDialog(this, printer->printer(), 1, first, last))
            return;
    }
    QString error;
    // A failure is reported through the message service with the reason printChart gave.
    if (!printChart(*printer, m_window.picture(), error))
        m_messages.error(error.toStdString());
}

void ChartDialog::save()
{
    // The file type follows the typed suffix in writeChartFile; a name without a suffix gets .pdf.
    QFileDialog dialog(this, qs(kSaveCaption), qs(m_window.fileBaseName() + ".pdf"), qs(kSaveFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!writeChartFile(dialog.selectedFiles().constFirst(), m_window.picture(), error))
        m_messages.error(error.toStdString());
}

} // namespace vz::ui
