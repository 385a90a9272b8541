/*
 * Collects the program's icon from the PNG in each size folder under the hicolor folder beside the
 * program data, else from the theme. setApplicationIcon hands that icon and the desktop id to the
 * application.
 */
#include "ui/app/appicon.h"

#include "ui/base/qtmeasurer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>

namespace vz::ui {

QIcon programIcon(const std::string &programDataFolder)
{
    const QString name = QLatin1String(kDesktopId);
    QDir hicolor(qs(programDataFolder) + QStringLiteral("/../icons/hicolor"));
    QIcon icon;
    const QStringList sizes = hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &size : sizes) {
        const QString png = hicolor.filePath(size + QStringLiteral("/apps/") + name + QStringLiteral(".png"));
        if (QFileInfo::exists(png))
            icon.addFile(png);
    }
    // Null only when no size folder held the PNG.
    if (icon.isNull())
        icon = QIcon::fromTheme(name);
    return icon;
}

void setApplicationIcon(const std::string &programDataFolder)
{
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
    QGuiApplication::setWindowIcon(programIcon(programDataFolder));
}

} // namespace vz::ui
