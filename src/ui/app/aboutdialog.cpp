/*
 * Builds the About dialog: program name, version, build date, running system, contact links and a
 * download button. Every widget is created once in the constructor and owned by the dialog through
 * Qt parenting. The links and the download button pass their URLs to the desktop's default
 * handlers.
 */
#include "ui/app/aboutdialog.h"

#include "app/session/windowcommands.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vz::ui {

QString operatingSystemText()
{
    // WordSize is the build's pointer width, so this shows the program's own 32 or 64 bits, which
    // need not match the system's.
    const QString bits = QSysInfo::WordSize == 64 ? QStringLiteral("(64bit)") : QStringLiteral("(32bit)");
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::currentCpuArchitecture() + bits;
}

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto *layout = new QVBoxLayout(this);
    // A margin of one line height all round: the large bold title, when it is the widest
    // line, would otherwise nearly touch the window's edge (bold glyphs draw a little wider
    // than measured).
    const int margin = std::max(fontMetrics().height(), layout->contentsMargins().left()) * 3 / 2;
    layout->setContentsMargins(margin, margin, margin, margin);
    auto *name = new QLabel(QStringLiteral("vozirOD　現金出納帳・預金出納帳"), this);
    name->setObjectName(QStringLiteral("programName"));
    QFont big = name->font();
    // Four points larger than the dialog font, and bold.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(new QLabel(QStringLiteral("バージョン ") + QStringLiteral(VZ_VERSION_TEXT), this));
    layout->addWidget(new QLabel(QStringLiteral(VZ_BUILD_DATE), this));
    m_os = new QLabel(operatingSystemText(), this);
    layout->addWidget(m_os);
    auto link = [this](const QString &text, const QString &url) {
        // The display text is HTML-escaped before it goes between the tags.
        auto *label =
            new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, text.toHtmlEscaped()), this);
        // The label opens the link itself through the desktop. TextBrowserInteraction lets the
        // link be reached and followed with the keyboard as well as the mouse.
        label->setOpenExternalLinks(true);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        return label;
    };
    layout->addWidget(
        link(QString::fromUtf8(kMakerMail), QStringLiteral("mailto:") + QString::fromUtf8(kMakerMail)));
    layout->addWidget(link(QString::fromUtf8(kMakerWeb), QString::fromUtf8(kMakerWeb)));
    auto *buttons = new QHBoxLayout;
    auto *download = new QPushButton(QStringLiteral("最新版のダウンロード"), this);
    connect(download, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(vz::kDownloadUrl))); });
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    // OK is the default button, so Enter accepts the dialog. The stretch keeps download on the
    // left and OK on the right.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(download);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

} // namespace vz::ui
