// The preview window's page display and navigation.
#include "ui/report/reportpreviewwindow.h"

#include "ui/app/contexthelp.h"
#include "ui/base/screenfit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

// 印刷の設定.
constexpr int kPrintHelpTopic = 10111;
const char *const kCaption = "印刷プレビュー";
const char *const kPreviousPage = "前ページ";
const char *const kNextPage = "次ページ";
const char *const kActualSize = "100%";
const char *const kFitToWindow = "全体表示";
const char *const kFitToWidth = "幅に合わせる";

} // namespace

// Builds the toolbar of navigation buttons, page label and three checkable zoom buttons above a
// scroll area that holds the page label. The final updateView runs before any pages exist, so with
// page 0 of 0 both navigation buttons start disabled.
ReportPreviewWindow::ReportPreviewWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    m_previous = new QPushButton(QString::fromUtf8(kPreviousPage), this);
    m_next = new QPushButton(QString::fromUtf8(kNextPage), this);
    m_actual = new QPushButton(QString::fromUtf8(kActualSize), this);
    m_fit = new QPushButton(QString::fromUtf8(kFitToWindow), this);
    m_fitWidth = new QPushButton(QString::fromUtf8(kFitToWidth), this);
    m_actual->setCheckable(true);
    m_fit->setCheckable(true);
    m_fitWidth->setCheckable(true);
    m_pageLabel = new QLabel(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_pageLabel);
    buttons->addStretch();
    buttons->addWidget(m_actual);
    buttons->addWidget(m_fit);
    buttons->addWidget(m_fitWidth);

    // Created without a parent; setWidget hands it to the scroll area.
    m_pageView = new QLabel;
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_pageView);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_scroll, 1);

    // Stepping past either end calls showPage with an out-of-range number, which only refreshes
    // the view.
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_currentPage - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_currentPage + 1); });
    // The zoom buttons behave as a radio set. Clicking the checked one toggles it off, but
    // updateView checks it again because the mode is unchanged.
    connect(m_actual, &QPushButton::clicked, this, [this] { setZoomMode(ZoomMode::Actual); });
    connect(m_fit, &QPushButton::clicked, this, [this] { setZoomMode(ZoomMode::Fit); });
    connect(m_fitWidth, &QPushButton::clicked, this, [this] { setZoomMode(ZoomMode::FitWidth); });
    resize(700, 900);
    setHelpTopic(this, kPrintHelpTopic);
    updateView();
}

// Resets the current page and drops the old image before showing page 1. With zero pages (negative
// counts become 0) the view stays empty, the page label is blank and both buttons are disabled.
void ReportPreviewWindow::setPages(int pageCount, PageRenderer render)
{
    m_pageCount = std::max(0, pageCount);
    m_render = std::move(render);
    m_currentPage = 0;
    m_image = QImage();
    showPage(1);
}

// An out-of-range number, including any number when there are no pages, keeps the current page and
// image. A valid number renders the page through the callback every time, even the page already
// shown. With no renderer the image becomes null and the view clears.
void ReportPreviewWindow::showPage(int pageNumber)
{
    if (pageNumber < 1 || pageNumber > m_pageCount) {
        updateView();
        return;
    }
    m_currentPage = pageNumber;
    m_image = m_render ? m_render(pageNumber) : QImage();
    updateView();
}

void ReportPreviewWindow::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    updateView();
}

QSize ReportPreviewWindow::shownPageSize() const
{
    if (m_image.isNull())
        return {};
    if (m_zoomMode == ZoomMode::Actual)
        return m_image.size();
    // For example: scroll width 700, frame 1, scroll bar 16 gives room 700 - 2 - 16 - 8 = 674. A
    // 1000×1414 page is then 953 high. The 64-bit product avoids overflow, and the max(1) calls
    // guard against zero widths.
    if (m_zoomMode == ZoomMode::FitWidth) {
        // As wide as the window leaves beside a vertical scroll bar, keeping its proportions.
        const int room = m_scroll->width() - 2 * m_scroll->frameWidth() -
                         m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
        const int width = std::max(1, room);
        return QSize(width, std::max(1, static_cast<int>(static_cast<qint64>(m_image.height()) * width /
                                                         std::max(1, m_image.width()))));
    }
    // Fit: the whole page inside the visible area, keeping its proportions.
    const QSize area = m_scroll->viewport()->size() - QSize(8, 8);
    return m_image.size().scaled(area.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
}

// Buttons and the page label are set before the image check, so they stay correct even when no
// page is shown.
void ReportPreviewWindow::updateView()
{
    m_actual->setChecked(m_zoomMode == ZoomMode::Actual);
    m_fit->setChecked(m_zoomMode == ZoomMode::Fit);
    m_fitWidth->setChecked(m_zoomMode == ZoomMode::FitWidth);
    m_previous->setEnabled(m_currentPage > 1);
    m_next->setEnabled(m_currentPage < m_pageCount);
    m_pageLabel->setText(m_pageCount > 0 ? QStringLiteral("%1 / %2").arg(m_currentPage).arg(m_pageCount)
                                         : QString());
    if (m_image.isNull()) {
        m_pageView->clear();
        return;
    }
    const QSize size = shownPageSize();
    // The image is scaled only when the size differs, so Actual mode shows the rendered pixels
    // unchanged.
    QPixmap pixmap = QPixmap::fromImage(
        size == m_image.size() ? m_image
                               : m_image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pageView->setPixmap(pixmap);
    // The label is sized to the pixmap because that size is what the scroll area scrolls over.
    m_pageView->resize(pixmap.size());
}

// Only the fitting modes depend on the window size; in Actual mode a resize leaves the pixmap as
// it is.
void ReportPreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_zoomMode != ZoomMode::Actual)
        updateView();
}

void ReportPreviewWindow::showEvent(QShowEvent *event)
{
    // Never larger than the screen, whatever size the caller asked for.
    clampToScreen(this);
    // The view is rebuilt after showing, so the fitting modes use the shown, clamped window size.
    QDialog::showEvent(event);
    updateView();
}

} // namespace vz::ui
