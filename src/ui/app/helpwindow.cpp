/*
 * Shows the help folder's HTML pages in a QTextBrowser with back, forward and contents buttons.
 * Pages are found by number as <topic>.html in the folder; a missing page gets an inline notice
 * instead. The browser's history drives the enabled state of back and forward. Each page change
 * puts the page's title before the fixed window title.
 */
#include "ui/app/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vz::ui {

namespace {
constexpr const char *kWindowTitle = "vozirOD ヘルプ";
constexpr const char *kContentsFile = "index.html";
} // namespace

HelpWindow::HelpWindow(const QString &helpFolder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_folder(helpFolder)
{
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setObjectName(QStringLiteral("HelpWindow"));
    resize(720, 640);
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("戻る"), this);
    auto *forward = new QPushButton(QStringLiteral("進む"), this);
    auto *contents = new QPushButton(QStringLiteral("目次"), this);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_browser = new QTextBrowser(this);
    // Relative links, such as index.html in the missing-page notice, resolve against the help
    // folder.
    m_browser->setSearchPaths({m_folder});
    // Web addresses go to the desktop's browser; pages of the help stay here.
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser);

    // Both start disabled because the browser has no history yet; the availability signals enable
    // them later.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // Escape closes the window, as it closes the program's other windows.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WindowShortcut: Escape acts only while this window is active.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        // A page without a title keeps the plain window title; for example, a page titled "Index"
        // gives "Index - vozirOD ヘルプ".
        setWindowTitle(title.isEmpty() ? QString::fromUtf8(kWindowTitle)
                                       : title + QStringLiteral(" - ") + QString::fromUtf8(kWindowTitle));
    });
}

QString HelpWindow::topicFile(const QString &helpFolder, int topic)
{
    // For example, topic 10084 in folder help gives help/10084.html.
    return QDir(helpFolder).filePath(QString::number(topic) + QStringLiteral(".html"));
}

bool HelpWindow::showTopic(int topic)
{
    const QString file = topicFile(m_folder, topic);
    if (!QFileInfo::exists(file)) {
        m_browser->setHtml(QStringLiteral("<p>ヘルプページ（番号 %1）が見つかりません。</p>"
                                          "<p><a href=\"%2\">目次</a>をご覧下さい。</p>")
                               .arg(topic)
                               .arg(QString::fromUtf8(kContentsFile)));
        // Reset here so that the previous page's title does not stay on the notice.
        setWindowTitle(QString::fromUtf8(kWindowTitle));
        return false;
    }
    m_browser->setSource(QUrl::fromLocalFile(file));
    return true;
}

void HelpWindow::showContents()
{
    m_browser->setSource(QUrl::fromLocalFile(QDir(m_folder).filePath(QString::fromUtf8(kContentsFile))));
}

} // namespace vz::ui
