// A window that shows rendered report pages at 100 %, fitted to the window or to its width
// (the first view), with page
// navigation. Pages are rendered on demand by a callback (usually renderPreviewPage of a
// page object whose layer the caller fills for the page asked for).
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace vz::ui {

class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Fit: the whole page; FitWidth: the page as wide as the window (the default).
    enum class ZoomMode { Actual, Fit, FitWidth };
    using PageRenderer = std::function<QImage(int pageNumber)>;

    explicit ReportPreviewWindow(QWidget *parent = nullptr);

    // `pageCount` pages, numbered from 1, drawn by `render`.
    void setPages(int pageCount, PageRenderer render);
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    void showPage(int pageNumber);

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    // Size of the page as shown.
    QSize shownPageSize() const;
    // The current page as rendered (unscaled).
    const QImage &pageImage() const { return m_image; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateView();

    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageView = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_actual = nullptr;
    QPushButton *m_fit = nullptr;
    QPushButton *m_fitWidth = nullptr;
    PageRenderer m_render;
    QImage m_image;
    int m_pageCount = 0;
    int m_currentPage = 0;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
};

} // namespace vz::ui
