/*
 * Adapts the system platform to Qt. The program data folder is derived from the executable's path,
 * and the documents folder comes from Qt's standard paths, falling back to the base class. The
 * screen scale is the primary screen's logical DPI: read once in the constructor into m_ppi, which
 * pixelsPerInch() returns for the whole run, and read afresh on each currentPixelsPerInch() call.
 * Help goes through a handler that the owner sets, and paths or URLs open with the desktop's
 * default handlers.
 */
#include "ui/app/qtplatform.h"

#include "ui/base/qtmeasurer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>

namespace vz::ui {

QtPlatform::QtPlatform()
    : vz::SystemPlatform(programDataFolderFor(u8(QCoreApplication::applicationFilePath())))
{
    // The DPI is rounded to a whole number, so 143.6 gives 144; with no primary screen m_ppi keeps
    // 96.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_ppi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

std::string QtPlatform::documentsFolder() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        return vz::SystemPlatform::documentsFolder();
    return u8(folder);
}

void QtPlatform::openHelp(int topic)
{
    // With no handler set, a help request does nothing.
    if (helpHandler)
        helpHandler(topic);
}

bool QtPlatform::openWithDesktop(const std::string &pathOrUrl)
{
    QString target = qs(pathOrUrl);
    // Text containing "://" is taken as a URL and anything else as a local path, so
    // "/home/a/book.pdf" opens as a file.
    QUrl url = target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

int QtPlatform::currentPixelsPerInch() const
{
    // Falls back to the value read at construction when there is no primary screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    return m_ppi;
}

std::string QtPlatform::systemFontName() const
{
    return u8(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

} // namespace vz::ui
