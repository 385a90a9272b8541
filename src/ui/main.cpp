// daxilo: the desktop program.
#include "app/session.h"
#include "calendar/clock.h"
#include "ui/app/mainwindow.h"
#include "ui/app/qtplatform.h"
#include "ui/app/qtuserinterface.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vozirOD"));
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

    vz::ui::QtPlatform platform;
    vz::ui::QtUserInterface ui;
    ui.mainFont = QApplication::font();
    vz::SystemClock clock;
    vz::Session session(platform, ui, clock);

    vz::ui::TForm1 window(session);
    ui.setMainWindow(&window);
    window.resize(1200, 800);
    window.show();
    // VZ_SCREENSHOT=FILE.png: save a picture of the screen after start-up and quit
    // (for looking at the window on a machine without a desktop, under Xvfb).
    const QString shot = qEnvironmentVariable("VZ_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(1500, &window, [&window, shot] {
            QScreen *screen = window.screen();
            (screen ? screen->grabWindow(0) : window.grab()).save(shot);
            QApplication::exit(0);
        });
    }
    return app.exec();
}
