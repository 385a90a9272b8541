// Every window the main window opens fits the screen it opens on, its frame included: the
// test runs itself once on a 1280×800 and once on a 1024×768 screen of the offscreen
// platform, with window frames.
#include "calendar/clock.h"
#include "programfixture.h"
#include "ui/app/helpwindow.h"
#include "ui/app/startguide.h"
#include "ui/base/screenfit.h"
#include "ui/calendar/datepickerdialog.h"
#include "ui/grid/editablegrid.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <string>

using namespace vz;
using namespace vz::ui;
using vz::test::Program;

namespace {

// Checks every window other than the main window once it is shown, then closes it.
class WindowWatch : public QObject {
public:
    QWidget *mainWindow = nullptr;
    QStringList opened;    // titles, in order
    QStringList offScreen; // title and frame of each window not inside the screen

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const Qt::WindowType kind = w->windowType();
            if (w->isWindow() && w != mainWindow && kind != Qt::Popup && kind != Qt::ToolTip) {
                QPointer<QWidget> window(w);
                QTimer::singleShot(0, this, [this, window] {
                    if (!window || !window->isVisible())
                        return;
                    check(window);
                    if (auto *dialog = qobject_cast<QDialog *>(window.data()))
                        dialog->reject();
                    else
                        window->close();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check(QWidget *window)
    {
        opened << window->windowTitle();
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (!area.contains(frame))
            offScreen << QStringLiteral("%1: %2,%3 %4x%5 on %6x%7")
                             .arg(window->windowTitle())
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(area.width())
                             .arg(area.height());
    }
};

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void frameIsKeptOnTheScreen()
    {
        // A window whose layout asks for more than the screen, with its frame.
        QWidget big;
        big.setMinimumSize(3000, 2000);
        big.show();
        QVERIFY(QTest::qWaitForWindowExposed(&big));
        QVERIFY(big.screen()->availableGeometry().contains(big.frameGeometry()));
        QVERIFY(!windowFrameMargins(&big).isNull());
    }

    void everyWindowFitsTheScreen_data()
    {
        QTest::addColumn<int>("cmd");
        // Every command of the menus that opens a window of its own on the sample book.
        const Cmd commands[] = {
            Cmd::PrintPreview,  Cmd::EditBudget,     Cmd::SettlementReport, Cmd::BudgetReport,
            Cmd::Charts,        Cmd::Denominations,  Cmd::MakeSubjectList,  Cmd::MakeDescriptionList,
            Cmd::BookType,      Cmd::ColumnItems,    Cmd::MakeAccounts,     Cmd::DetailedSettings,
            Cmd::QuickSettings, Cmd::EditAccountMap, Cmd::SummaryByDate,    Cmd::ReplaceAll,
            Cmd::FileOpen,      Cmd::About,          Cmd::SubjectList,      Cmd::DescriptionList,
        };
        for (Cmd cmd : commands)
            QTest::newRow(findCommand(cmd)->caption) << static_cast<int>(cmd);
    }
    void everyWindowFitsTheScreen()
    {
        QFETCH(int, cmd);
        Program p;
        // The preview's stored bounds as a first run leaves them: 980×800 near the top.
        ComRecord &c = p.session->com();
        c.previewLeft = c.previewTop = 1;
        c.previewWidth = 980;
        c.previewHeight = 800;
        // The pickers as a larger screen left them: low on the right, taller than this screen.
        c.subjectPickerLeft = c.descriptionPickerLeft = 1100;
        c.subjectPickerTop = c.descriptionPickerTop = 500;
        c.subjectPickerWidth = c.descriptionPickerWidth = 420;
        c.subjectPickerHeight = c.descriptionPickerHeight = 900;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        const QRect area = p.window->screen()->availableGeometry();
        QVERIFY2(area.contains(p.window->frameGeometry()), "the main window");

        WindowWatch watch;
        watch.mainWindow = p.window.get();
        qApp->installEventFilter(&watch);
        QAction *action = p.window->action(static_cast<Cmd>(cmd));
        QVERIFY(action);
        // The pickers open from their own column.
        if (cmd == static_cast<int>(Cmd::SubjectList) || cmd == static_cast<int>(Cmd::DescriptionList)) {
            p.window->ledgerGrid()->setCurrent(
                2, cmd == static_cast<int>(Cmd::SubjectList) ? col::Subject : col::Description);
            p.window->updateCommandStates();
            QVERIFY(action->isEnabled());
        }
        action->trigger();
        // Windows that are not modal close at the watch's next turn.
        QTRY_VERIFY(!watch.opened.isEmpty());
        QTest::qWait(20);
        qApp->removeEventFilter(&watch);
        QVERIFY2(watch.offScreen.isEmpty(), qPrintable(watch.offScreen.join(QStringLiteral("; "))));
    }

    // The windows the program makes itself: the help pages (as tall as they ask) and the
    // start guide.
    void ownWindowsFitTheScreen()
    {
        HelpWindow help(QStringLiteral(VZ_SHARE_DIR "/help"));
        help.resize(720, 2000);
        help.showContents();
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(help.screen()->availableGeometry().contains(help.frameGeometry()));
        StartGuide guide(StartGuide::Actions{}, '0');
        guide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        QVERIFY(guide.screen()->availableGeometry().contains(guide.frameGeometry()));
        // The calendar opens above the pointer: with the pointer at the screen's bottom corner
        // and a large font it still fits.
        const QRect area = guide.screen()->availableGeometry();
        QCursor::setPos(area.bottomRight() - QPoint(2, 2));
        FixedClock clock(2025, 2, 11);
        DatePickerState state(clock);
        DatePickerDialog picker(state, clock);
        picker.prepareShowing(QFont(QStringLiteral("ＭＳ ゴシック"), 28), PickerEraSettings{});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTRY_VERIFY2(area.contains(picker.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(picker.frameGeometry().x())
                                    .arg(picker.frameGeometry().y())
                                    .arg(picker.frameGeometry().width())
                                    .arg(picker.frameGeometry().height())));
    }
};

int main(int argc, char **argv)
{
    const QByteArray size = qgetenv("VZ_TEST_SCREEN");
    if (size.isEmpty()) {
        // Once per screen size, each run on a platform that has only that screen.
        int failed = 0;
        for (const char *screen : {"1280x800", "1024x768"}) {
            std::string command = std::string("VZ_TEST_SCREEN=") + screen + " '" + argv[0] + "'";
            for (int i = 1; i < argc; ++i)
                command += std::string(" '") + argv[i] + "'";
            if (std::system(command.c_str()) != 0)
                failed = 1;
        }
        return failed;
    }
    const QList<QByteArray> wh = size.split('x');
    QTemporaryDir dir;
    const QString config = QDir(dir.path()).filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (wh.size() != 2 || !file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "screen", "x": 0, "y": 0,
        "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(QString::fromLatin1(wh[0]), QString::fromLatin1(wh[1]))
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    ScreenClamp clamp;
    app.installEventFilter(&clamp);
    std::printf("screen %s\n", size.constData());
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
