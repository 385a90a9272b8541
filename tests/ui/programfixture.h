// The fixtures of the Qt tests that run the program: a platform on the built data
// folder, and the main window on a data folder after a first run.
#pragma once

#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "ui/app/mainwindow.h"
#include "ui/app/qtuserinterface.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vz::test {

// The built data folder; no environment, no documents folder, no removable drives.
class TestPlatform : public SystemPlatform {
public:
    TestPlatform() : SystemPlatform(VZ_SHARE_DIR) {}
    std::string environment(const char *) const override { return {}; }
    std::string documentsFolder() const override { return "/nonexistent"; }
    bool isRemovable(const std::string &) const override { return false; }
};

// A data folder after a first run (answered by defaults), then the window on its sample.
struct Program {
    QTemporaryDir dir;
    std::string data = dir.path().toStdString() + "/data";
    TestPlatform platform;
    ui::QtUserInterface ui;
    QStringList shown;
    FixedClock clock{2026, 12, 12};
    std::unique_ptr<Session> session;
    std::unique_ptr<ui::MainWindow> window;

    // book: a book file of the test data (or an absolute path), opened at start instead of
    // the sample.
    explicit Program(const QString &book = {})
    {
        {
            TestPlatform firstPlatform;
            ScriptedMessages messages;
            DefaultUserInterface firstUi{messages};
            Session first{firstPlatform, firstUi, clock};
            StartupOptions options;
            options.dataFolderOption = data;
            options.loadLastBook = false;
            first.create(options);
            first.show();
            first.firstActivation();
        }
        ui.qtMessages().onShow = [this](ui::MessageDialog &dlg) {
            shown << dlg.findChild<QLabel *>(QStringLiteral("messageText"))->text();
            dlg.button(dlg.layoutInfo().focusIndex)->click();
        };
        session = std::make_unique<Session>(platform, ui, clock);
        StartupOptions options;
        options.dataFolderOption = data;
        if (!book.isEmpty()) {
            const QFileInfo from(
                book.startsWith(QLatin1Char('/')) ? book : QStringLiteral(VZ_TEST_DATA_DIR "/books/") + book);
            const QString copy = QString::fromStdString(data) + QStringLiteral("/CashBox/") + from.fileName();
            QFile::copy(from.filePath(), copy);
            options.bookArgument = copy.toStdString();
        }
        session->create(options);
        session->show();
        window = std::make_unique<ui::MainWindow>(*session);
        ui.setMainWindow(window.get());
        ui.foundCellHandler = [this](int row, int column) { window->showFoundCell(row, column); };
        window->showBook();
        window->show();
    }
    ~Program()
    {
        window.reset();
        session.reset();
    }
};

} // namespace vz::test
