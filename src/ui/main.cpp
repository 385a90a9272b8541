// daxilo: the desktop program.
// Usage: daxilo [--data-folder DIR] [BOOK.csv]
//        daxilo --print-test   (the printer test sheet in the preview window)
#include "app/session/columnwidths.h"
#include "app/session/session.h"
#include "app/session/timer.h"
#include "app/session/windowcommands.h"
#include "app/settings/settingscommands.h"
#include "calendar/clock.h"
#include "settings/detailedsettings.h"
#include "ui/app/appicon.h"
#include "ui/app/appsetup.h"
#include "ui/app/contexthelp.h"
#include "ui/app/helpwindow.h"
#include "ui/app/mainwindow.h"
#include "ui/app/qtplatform.h"
#include "ui/app/qtuserinterface.h"
#include "ui/app/startguide.h"
#include "ui/base/qtmeasurer.h"
#include "ui/base/screenfit.h"
#include "ui/grid/editablegrid.h"
#include "ui/report/reportfonts.h"
#include "ui/report/testsheetpreview.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vozirOD"));
    // Qt's own texts (file, print and colour dialogs, standard buttons) in Japanese.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    vz::ui::installFontSubstitutions();
    // Qt's own dialogs (files, printing, colours) speak Japanese.
    vz::ui::installQtTranslations(app);
    // No window larger than the screen or partly off it.
    vz::ui::ScreenClamp screenClamp;
    app.installEventFilter(&screenClamp);

    vz::StartupOptions options;
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--print-test")) {
            // The printer test sheet in the preview window, without a book.
            vz::ui::showTestSheetPreview();
            return 0;
        }
        if (args[i] == QLatin1String("--data-folder") && i + 1 < args.size()) {
            options.dataFolderOption = vz::ui::u8(args[++i]);
        } else if (args[i].startsWith(QLatin1String("--"))) {
            std::fprintf(stderr,
                         "usage: daxilo [--data-folder DIR] [BOOK.csv]\n       daxilo --print-test\n");
            return 2;
        } else if (options.bookArgument.empty()) {
            options.bookArgument = vz::ui::u8(args[i]);
        }
    }
    const QFont font = QApplication::font();
    options.fontName = vz::ui::u8(font.family());
    options.fontSize = font.pointSize() > 0 ? font.pointSize() : 12;

    vz::ui::QtPlatform platform;
    vz::ui::setApplicationIcon(platform.programDataFolder());
    vz::ui::QtUserInterface ui;
    ui.mainFont = font;
    vz::SystemClock clock;
    vz::Session session(platform, ui, clock);

    vz::ui::MainWindow window(session);
    ui.setMainWindow(&window);
    ui.qtMessages().openHelp = [&platform](int topic) { platform.openHelp(topic); };
    // The list pickers and editors take the ledger's font.
    ui.gridFont = [&window, font] { return window.ledgerGrid() ? window.ledgerGrid()->font() : font; };

    // Our own help pages in a window of the program; the start guide lists them.
    vz::ui::HelpWindow help(vz::ui::qs(platform.programDataFolder() + "/help"));
    platform.helpHandler = [&help](int topic) {
        help.showTopic(topic);
        help.show();
        help.raise();
        help.activateWindow();
    };
    // F1: the page of where the user is; the contents when nothing more specific.
    vz::ui::ContextHelp contextHelp([&platform](int topic) { platform.openHelp(topic); },
                                    vz::help_topic::kContents);
    app.installEventFilter(&contextHelp);
    QPointer<vz::ui::StartGuide> guide;
    ui.startGuideHandler = [&](bool asked) {
        vz::ui::StartGuide::Actions actions;
        actions.openTopic = [&platform](int topic) { platform.openHelp(topic); };
        actions.openDetailedSettings = [&session, &window](const QString &sheet) {
            vz::openDetailedSettings(session, vz::ui::u8(sheet));
            window.updateCommandStates();
        };
        // The guide offers the quick settings for the two plain A4 papers only.
        actions.openQuickSettings = [&session, &window] {
            const std::string &paper = session.com().paperName;
            if (paper != "A4" && paper != "A4Y") {
                session.messages().information(vz::settings_text::kA4Only);
                return;
            }
            vz::openQuickSettings(session);
            window.updateCommandStates();
        };
        vz::ui::StartGuide::open(guide, actions, session.com(), &window, asked);
    };
    if (session.create(options))
        session.show();
    window.updateCommandStates();
    ui.windowStateHandler = [&window](vz::WindowSettingsState &state) { window.fillWindowState(state); };
    // Sorting, summaries, search and replace: the found cell, the editor's selected text.
    ui.foundCellHandler = [&window](int row, int column) { window.showFoundCell(row, column); };
    ui.selectedEditorText = [&window] { return window.selectedEditorText(); };
    if (!session.start.startupFailed) {
        window.showBook();
        // The first drawing of the loaded book fits its columns to their contents.
        vz::fitAllColumns(session);
        window.restoreBounds();
    } else {
        window.resize(800, 600);
    }
    window.show();

    // The one-second timer runs while the program is the active application.
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        vz::setOtherWindowOpen(session, vz::ui::otherWindowOpen(&window));
        if (window.isActiveWindow() || session.start.startupFailed)
            session.tick();
    });
    auto onState = [&](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            vz::applicationActivated(session);
            session.firstActivation();
            timer.start();
        } else {
            timer.stop();
        }
    };
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &window, onState);
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        onState(Qt::ApplicationActive);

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
