/*
 * Runs printing and print preview of the ledger. PrintWindow makes a LedgerPrintJob for the
 * request's source and a PreviewModel over its page count. run() either prints straight after the
 * print dialog, or renders the current page into an image shown in a scroll area and runs the
 * window modally; the second path is taken for a preview and when the dialog chose another
 * printer. Page moves, zoom changes and single-page printing go through the model and then
 * render(), and updateButtons keeps the tool bar in step. m_failed and m_printed collect over the
 * whole run and form its result. PrintSettingsDialog edits a PrintSettingsModel and writes every
 * field back when it closes.
 */
#include "ui/print/printwindow.h"

#include "print/printrun.h"
#include "ui/app/contexthelp.h"
#include "ui/base/qtmeasurer.h"
#include "ui/base/screenfit.h"
#include "ui/report/qtreportcanvas.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vz::ui {

using vz::report::Fixed4;

namespace {

const char *const kPrintCaption = "現金出納帳の印刷";
const char *const kPreviewCaption = "プレビュー";
// Shown when the printer chosen in the print dialog differs from the stored one.
const char *const kPrinterChanged =
    "プリンターが変更されています。印刷プリンターが間違っていないか確認して下さい。";
// Shown only by showFormScaleNotice.
const char *const kFormScaleNotice = "ＯＣＲ用紙の場合、拡大100%以上では金額印刷がづれることがあります。\r"
                                     "できるだけ、拡大100%での印刷を心がけて下さい。";

} // namespace

PrintWindow::PrintWindow(const PrintWindowRequest &request, Services services, QWidget *parent)
    : QDialog(parent), m_request(request), m_services(std::move(services)), m_measurer(m_services.screenPpi),
      m_job(std::make_unique<print::LedgerPrintJob>(m_request.source, m_measurer, m_services.screenPpi))
{
    // Layout warnings reach the user only when a message service is given.
    m_job->layout().onWarning = [this](const std::string &text) {
        if (m_services.messages)
            m_services.messages->warning(text);
    };
    m_model = std::make_unique<print::PreviewModel>(m_job->pageCount(), m_services.screenPpi,
                                                    m_request.source.com->fontSize);
    // A missing print dialog or PDF chooser falls back to a default. The default chooser suggests
    // the layout's title plus ".pdf".
    if (!m_services.printDialog)
        m_services.printDialog = execPrintDialog;
    if (!m_services.choosePdf)
        m_services.choosePdf = [this](QWidget *parent) {
            return choosePdfFileName(parent, QString::fromStdString(m_job->layout().title()) +
                                                 QStringLiteral(".pdf"));
        };

    setWindowTitle(QString::fromUtf8(m_request.preview ? kPreviewCaption : kPrintCaption));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), -1));

    m_toolbar = new QToolBar(this);
    auto addButton = [this](QStyle::StandardPixmap icon, const char *hint) {
        QAction *a = m_toolbar->addAction(style()->standardIcon(icon), QString::fromUtf8(hint));
        a->setToolTip(QString::fromUtf8(hint));
        return a;
    };
    m_first = addButton(QStyle::SP_MediaSkipBackward, "先頭ページへ戻る");
    m_previous = addButton(QStyle::SP_ArrowLeft, "前のページ");
    m_next = addButton(QStyle::SP_ArrowRight, "次のページ");
    m_last = addButton(QStyle::SP_MediaSkipForward, "最終ページへ進む");
    m_toolbar->addSeparator();
    m_fit = addButton(QStyle::SP_TitleBarNormalButton, "画面サイズで表示");
    m_actual = addButton(QStyle::SP_TitleBarMaxButton, "１００％サイズで表示");
    m_fit->setCheckable(true);
    m_actual->setCheckable(true);
    auto *zoom = new QActionGroup(this);
    zoom->addAction(m_fit);
    zoom->addAction(m_actual);
    m_toolbar->addSeparator();
    m_remember = addButton(QStyle::SP_DialogSaveButton, "現在のサイズを初期値とする");
    m_toolbar->addSeparator();
    m_printPage = addButton(QStyle::SP_DialogApplyButton, "現在のページだけを印刷");
    m_toolbar->addSeparator();
    m_pageLabel = new QLabel(this);
    m_toolbar->addWidget(m_pageLabel);
    m_toolbar->addSeparator();
    m_printerLabel = new QLabel(this);
    m_printerLabel->setFrameShape(QFrame::Panel);
    m_printerLabel->setFrameShadow(QFrame::Sunken);
    m_printerLabel->setAutoFillBackground(true);
    QPalette pal = m_printerLabel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_printerLabel->setPalette(pal);
    m_toolbar->addWidget(m_printerLabel);

    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->viewport()->installEventFilter(this);
    // The page keys belong to the window, not to the scroll area.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_view->setContentsMargins(20, 20, 20, 20);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QAction::triggered, this, &PrintWindow::goFirst);
    connect(m_previous, &QAction::triggered, this, &PrintWindow::goPrevious);
    connect(m_next, &QAction::triggered, this, &PrintWindow::goNext);
    connect(m_last, &QAction::triggered, this, &PrintWindow::goLast);
    connect(m_fit, &QAction::triggered, this, &PrintWindow::showFitted);
    connect(m_actual, &QAction::triggered, this, &PrintWindow::showActualSize);
    connect(m_remember, &QAction::triggered, this, &PrintWindow::rememberSize);
    connect(m_printPage, &QAction::triggered, this, &PrintWindow::printShownPage);
    setHelpTopic(this, kPrintSettingsHelpTopic);

    // The window starts at 1017 by 447. A stored preview geometry replaces that, fitted to the
    // available screen area, with a negative left edge taken as 0.
    resize(1017, 421 + 26);
    if (ComRecord *c = m_request.settings) {
        if (c->previewWidth > 0 && c->previewHeight > 0)
            setGeometry(fittedToArea(
                QRect(std::max(0, c->previewLeft), c->previewTop, c->previewWidth, c->previewHeight),
                availableScreenArea(this)));
        // A stored size state of 'S' makes the first showing fit the page to the window (see
        // showEvent).
        m_fitOnShow = c->previewSizeState() == 'S';
    }
    if (m_services.printers)
        m_printerLabel->setText(QStringLiteral("プリンタ： ") + m_services.printers->printerName());
    updateButtons();
}

PrintWindow::~PrintWindow() = default;

int PrintWindow::fittedFontSize(Fixed4 f)
{
    // The size whose half-width cell ("胃" halved) fills the date column shrunk by f as the
    // screen font fills it, one point smaller.
    const int screenSize = m_request.source.com->fontSize;
    // The fallback is the screen size scaled by f and truncated, at least 1; it is used when the
    // column or the font cannot be measured.
    const int fallback = std::max(1, vz::report::truncMul(screenSize, f));
    vz::report::Font font;
    font.name = m_request.source.com->printFontName.empty() ? font.name : m_request.source.com->printFontName;
    auto halfCell = [&](int size) {
        font.size = size;
        m_measurer.setFont(font);
        return m_measurer.textWidth("胃") / 2;
    };
    const int width = m_request.source.widths[col::Date];
    const Fixed4 h0 = halfCell(screenSize);
    if (width <= 0 || h0 <= Fixed4(0))
        return fallback;
    // cells is the number of half-width cells the date column holds at the screen size, minus one.
    // For example, width 100 with h0 8 gives 12 - 1 = 11. With f = 0.5, 88/100 rounds to 1, so
    // target = 50 / 11 ≈ 4.5454.
    const int cells = (Fixed4(width) / h0).trunc() - 1;
    if (cells < 1)
        return fallback;
    const Fixed4 target =
        Fixed4(vz::report::truncMul(width, f)) * Fixed4((h0 * cells / width).round()) / cells;
    // The search looks for the first size whose half cell reaches the target and returns the size
    // below it. In the example, if size 10 first reaches 4.5454, the result is 9. Sizes above four
    // times the screen size are not tried; the fallback is returned then.
    for (int size = 1; size <= screenSize * 4; ++size) {
        const Fixed4 half = halfCell(size);
        if (half >= target) {
            if (size - 1 < 1)
                return 1;
            const Fixed4 below = halfCell(size - 1);
            // At least 2 points when the size below is nearer to the target.
            if (target - below < half - target)
                return std::max(2, size - 1);
            return size - 1;
        }
    }
    return fallback;
}

// Without a printer service, output goes to a PDF printer.
std::unique_ptr<QtReportPrinter> PrintWindow::currentPrinter()
{
    if (!m_services.printers)
        return QtReportPrinter::forPdf(QString());
    return QtReportPrinter::forCurrent(*m_services.printers, QString());
}

// Returns false only when the job fails, which also sets m_failed. A cancelled file choice returns
// true with nothing printed.
bool PrintWindow::printOn(QtReportPrinter &printer, int first, int last)
{
    // The PDF target writes the file the user names.
    if (printer.printer().outputFormat() == QPrinter::PdfFormat &&
        printer.printer().outputFileName().isEmpty()) {
        const QString file = m_services.choosePdf(this);
        if (file.isEmpty())
            return true; // cancelled: nothing printed, nothing failed
        printer.printer().setOutputFileName(file);
    }
    // The last argument tells the job whether the target is a PDF printer; without a printer
    // service it is taken as true.
    const print::PassOutcome outcome =
        m_job->print(printer, first, last, m_services.printers ? m_services.printers->isPdfPrinter() : true);
    if (!outcome.ok) {
        if (m_services.messages)
            m_services.messages->error(outcome.error);
        m_failed = true;
        return false;
    }
    // Paper came out of a printer (a PDF file is no test of the printer).
    if (printer.printer().outputFormat() != QPrinter::PdfFormat)
        m_printed = true;
    return true;
}

void PrintWindow::showFormScaleNotice()
{
    // On a screen above 96 pixels per inch the forms' amounts may drift: said once, until the
    // user ticks it off.
    ComRecord *com = m_request.settings;
    // The notice also needs settings and a message service, and it only appears for the Continuous
    // layout. A ticked check box stores '1', so the notice is not shown again.
    if (!com || !m_services.messages || com->previewNoticeDone() || m_services.screenPpi <= 96 ||
        m_request.source.paper.layout != print::Layout::Continuous)
        return;
    const MessageAnswer answer = m_services.messages->showMessage(
        MessageRequest{kFormScaleNotice, MsgKind::Information, Btn::Ok, Def::OkWithCheckBox});
    if (answer.checked)
        com->setPreviewNoticeShown('1');
}

PrintWindowResult PrintWindow::run()
{
    if (!m_request.preview) {
        std::unique_ptr<QtReportPrinter> printer = currentPrinter();
        // A last page of 0 left by the dialog means every page, from 1 to pageCount().
        int first = 1, last = 0;
        if (!m_services.printDialog(this, printer->printer(), m_job->pageCount(), first, last))
            return {}; // cancelled
        if (last == 0)
            last = m_job->pageCount();
        // The printer chosen in the dialog is the current one from now on; this time the
        // pages are shown instead of printed.
        const QString chosen = printer->printer().outputFormat() == QPrinter::PdfFormat &&
                                       printer->printer().printerName().isEmpty()
                                   ? QString::fromLatin1(kPdfTargetName)
                                   : printer->printer().printerName();
        // Once the run turns into a preview, render() enables the single-page print button through
        // updateButtons.
        if (m_services.printers && chosen != m_services.printers->printerName()) {
            m_services.printers->setPrinterName(chosen);
            if (m_services.messages)
                m_services.messages->warning(kPrinterChanged);
            m_printerLabel->setText(QStringLiteral("プリンタ： ") + m_services.printers->printerName());
            m_request.preview = true;
            setWindowTitle(QString::fromUtf8(kPreviewCaption));
        } else {
            showFormScaleNotice();
            printOn(*printer, first, last);
            // Direct printing never shows the window; the result reports failure and whether paper
            // came out.
            return {m_failed, m_printed};
        }
    }
    showFormScaleNotice();
    render();
    exec();
    return {m_failed, m_printed};
}

void PrintWindow::render()
{
    print::RenderScales scales = m_model->scales();
    // setUpPass runs before newPreviewImage, which takes its size from the job's page.
    m_job->layout().setUpPass(m_job->page(), m_job->layer(), scales);
    m_image = newPreviewImage(m_job->page());
    {
        QPainter painter(&m_image);
        QtReportCanvas canvas(painter);
        const print::PassOutcome outcome = m_job->preview(canvas, m_model->page(), scales);
        if (!outcome.ok) {
            m_failed = true;
            if (m_services.messages)
                m_services.messages->error(outcome.error);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(m_image);
    // A ratio of 1 shows the image pixel for pixel, whatever the screen's scaling.
    pixmap.setDevicePixelRatio(1);
    m_view->setPixmap(pixmap);
    // The extra 40 pixels are the view's 20-pixel margins on each side.
    m_view->resize(pixmap.size() + QSize(40, 40));
    updateButtons();
}

void PrintWindow::updateButtons()
{
    m_first->setEnabled(!m_model->atFirst());
    m_previous->setEnabled(!m_model->atFirst());
    m_next->setEnabled(!m_model->atLast());
    m_last->setEnabled(!m_model->atLast());
    m_fit->setChecked(m_model->fitted());
    m_actual->setChecked(!m_model->fitted());
    // Printing the shown page is offered only in preview.
    m_printPage->setEnabled(m_request.preview);
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(m_model->page()).arg(m_model->pageCount()));
}

void PrintWindow::goFirst()
{
    // The model's moves return false at the ends, and nothing is redrawn then.
    if (m_model->first())
        render();
}

void PrintWindow::goPrevious()
{
    if (m_model->previous())
        render();
}

void PrintWindow::goNext()
{
    if (m_model->next())
        render();
}

void PrintWindow::goLast()
{
    if (m_model->last())
        render();
}

void PrintWindow::showActualSize()
{
    m_model->showActualSize();
    render();
}

void PrintWindow::showFitted()
{
    // The page's size at the scales shown now.
    m_job->layout().setUpPass(m_job->page(), m_job->layer(), m_model->scales());
    // The page is fitted into the viewport's size. The model gets fittedFontSize to call with its
    // scale factor.
    const QSize client = m_scroll->viewport()->size();
    m_model->showFitted(client.width(), client.height(), m_job->page().width(), m_job->page().height(),
                        m_request.source.paper.landscape, [this](Fixed4 f) { return fittedFontSize(f); });
    // The view goes back to the top left of the page.
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    render();
}

void PrintWindow::rememberSize()
{
    if (!m_request.settings)
        return;
    // The model stores the current size in the settings and returns the text to show.
    const std::string text = m_model->rememberSize(*m_request.settings);
    if (m_services.messages)
        m_services.messages->information(text);
}

void PrintWindow::printShownPage()
{
    // When the scale has changed, the page is not printed and only the warning is shown.
    if (m_services.scaleChanged && m_services.scaleChanged()) {
        if (m_services.messages)
            m_services.messages->warning(print_text::kScaleChanged);
        return;
    }
    std::unique_ptr<QtReportPrinter> printer = currentPrinter();
    // A failed print closes the window with reject; a successful one draws the preview page again.
    if (!printOn(*printer, m_model->page(), m_model->page())) {
        reject();
        return;
    }
    render();
}

void PrintWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc closes through done(), so the preview's bounds are saved as with any other closing.
        close();
        return;
    case Qt::Key_PageUp:
        goPrevious();
        return;
    case Qt::Key_PageDown:
        goNext();
        return;
    case Qt::Key_Home:
        goFirst();
        return;
    case Qt::Key_End:
        goLast();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool PrintWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // The wheel scrolls 2.5 pixels per delta unit, so a 120-unit step moves 300 pixels.
        // Returning true stops the scroll area's own wheel handling.
        bar->setValue(bar->value() - static_cast<int>(wheel->angleDelta().y() * 5 / 2));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PrintWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Fitting waits for the first showing, when the viewport has its real size.
    if (m_fitOnShow) {
        m_fitOnShow = false;
        showFitted();
    }
}

void PrintWindow::done(int result)
{
    // Bounds are saved only for a preview that has settings.
    if (m_request.preview && m_request.settings) {
        const QRect g = geometry();
        m_request.settings->previewLeft = g.left();
        m_request.settings->previewTop = g.top();
        m_request.settings->previewWidth = g.width();
        m_request.settings->previewHeight = g.height();
    }
    // The job's layer is cleared on every closing.
    m_job->layer().clear();
    QDialog::done(result);
}

// --- Quick print settings -------------------------------------------------------------------

PrintSettingsDialog::PrintSettingsDialog(PrintSettingsModel &model, std::function<void(int)> openHelp,
                                         QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setWindowTitle(QStringLiteral("印刷設定の変更"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *position = new QGroupBox(QStringLiteral("印字位置微調整"), this);
    auto *grid = new QGridLayout(position);
    m_x = new QSpinBox(position);
    m_y = new QSpinBox(position);
    for (QSpinBox *box : {m_x, m_y}) {
        // Adjustments range from -50 to 50, and both boxes are disabled when the model is not
        // adjustable.
        box->setRange(-50, 50);
        box->setEnabled(model.adjustable);
    }
    m_x->setValue(model.adjustX);
    m_y->setValue(model.adjustY);
    grid->addWidget(new QLabel(QStringLiteral("左右方向"), position), 0, 0);
    grid->addWidget(m_x, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("【左右方向】＋で右へ、－で左へ"), position), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("上下方向"), position), 1, 0);
    grid->addWidget(m_y, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("【上下方向】＋で下へ、－で上へ"), position), 1, 2);

    auto *sizeBox = new QGroupBox(QStringLiteral("文字サイズ変更"), this);
    auto *sizeLayout = new QVBoxLayout(sizeBox);
    m_sizes = new QListWidget(sizeBox);
    // Sizes 9 to 14 sit in rows 0 to 5, so a size's row is size - 9, for example 12 → row 3. A
    // model size outside 9..14 leaves no row selected.
    for (int size = 9; size <= 14; ++size) {
        m_sizes->addItem(QString::number(size));
        if (size == model.fontSize)
            m_sizes->setCurrentRow(size - 9);
    }
    m_sizes->setMaximumHeight(110);
    auto *note = new QLabel(QStringLiteral("文字サイズを変更すると１ページの行数が変わります。"), sizeBox);
    m_sizes->setEnabled(model.fontSizeEnabled);
    note->setEnabled(model.fontSizeEnabled);
    sizeLayout->addWidget(m_sizes);
    sizeLayout->addWidget(note);

    m_lineNumbers = new QCheckBox(QStringLiteral("行番号を印刷する"), this);
    m_lineNumbers->setChecked(model.printLineNumbers);
    m_hide = new QCheckBox(QStringLiteral("今後このメッセージは表示しない。"), this);
    m_hide->setChecked(model.hideNotice);

    auto *problems = new QPushButton(QStringLiteral("印刷異常の場合"), this);
    auto *closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    auto *help = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    closeButton->setDefault(true);
    // Both help buttons do nothing when no openHelp is given.
    connect(problems, &QPushButton::clicked, this, [openHelp] {
        if (openHelp)
            openHelp(kPrintProblemsHelpTopic);
    });
    connect(help, &QPushButton::clicked, this, [openHelp] {
        if (openHelp)
            openHelp(kPrintSettingsHelpTopic);
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(problems);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(position);
    layout->addWidget(sizeBox);
    layout->addWidget(m_lineNumbers);
    layout->addWidget(m_hide);
    layout->addLayout(buttons);
    setHelpTopic(this, kPrintSettingsHelpTopic);
}

// Every closing, by 閉じる or by Esc, writes all the values back. The font size is written, as 9 +
// row, only when it is enabled and a row is selected.
void PrintSettingsDialog::done(int result)
{
    m_model.adjustX = m_x->value();
    m_model.adjustY = m_y->value();
    if (m_model.fontSizeEnabled && m_sizes->currentRow() >= 0)
        m_model.fontSize = 9 + m_sizes->currentRow();
    m_model.printLineNumbers = m_lineNumbers->isChecked();
    m_model.hideNotice = m_hide->isChecked();
    QDialog::done(result);
}

} // namespace vz::ui
