#include "ui/app/appsetup.h"

#include "ui/base/screenfit.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTreeView>

namespace vz::ui {

bool installQtTranslations(QCoreApplication &app)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qtbase" holds the texts of the widgets, print support and standard dialogs.
    auto *translator = new QTranslator(&app);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

void prepareFileDialog(QFileDialog &dialog)
{
    // The same dialog on every desktop, so that it speaks the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setViewMode(QFileDialog::Detail);
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        view->setTextElideMode(Qt::ElideNone);
    }
    const QRect area = availableScreenArea(dialog.parentWidget());
    QSize size(860, 520);
    if (!area.isEmpty())
        size = size.boundedTo(area.size() * 9 / 10);
    dialog.resize(size);
}

} // namespace vz::ui
