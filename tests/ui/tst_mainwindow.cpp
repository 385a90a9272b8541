// The main window with a real book: the sample opens at start, typing an amount updates
// the balances below it and the totals strip at once, and 上書き保存 writes the file.
#include "app/session.h"
#include "base/scriptedmessages.h"
#include "ui/app/mainwindow.h"
#include "ui/app/qtuserinterface.h"
#include "ui/grid/extgrid.h"
#include "ui/calendar/monthlycalendar.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace vz;
using namespace vz::ui;

namespace {

class TestPlatform : public SystemPlatform {
public:
    TestPlatform() : SystemPlatform(VZ_SHARE_DIR) {}
    std::string environment(const char *) const override { return {}; }
    std::string documentsFolder() const override { return "/nonexistent"; }
    bool isRemovable(const std::string &) const override { return false; }
};

} // namespace

// A data folder after a first run (answered by defaults), then the window on its sample.
struct Program {
    QTemporaryDir dir;
    std::string data = dir.path().toStdString() + "/data";
    TestPlatform platform;
    QtUserInterface ui;
    QStringList shown;
    FixedClock clock{2026, 12, 12};
    std::unique_ptr<Session> session;
    std::unique_ptr<TForm1> window;

    Program()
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
        ui.qtMessages().onShow = [this](TOKCancelDlg &dlg) {
            shown << dlg.findChild<QLabel *>(QStringLiteral("messageText"))->text();
            dlg.button(dlg.layoutInfo().focusIndex)->click();
        };
        session = std::make_unique<Session>(platform, ui, clock);
        StartupOptions options;
        options.dataFolderOption = data;
        session->create(options);
        session->show();
        window = std::make_unique<TForm1>(*session);
        ui.setMainWindow(window.get());
        window->showBook();
        window->show();
    }
    ~Program()
    {
        window.reset();
        session.reset();
    }
};

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void sampleOpensTypingUpdatesBalancesAndSaveWrites()
    {
        Program p;
        Session &session = *p.session;
        TForm1 &window = *p.window;
        QStringList &shown = p.shown;
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        TExtGrid *grid = window.ledgerGrid();
        QVERIFY(grid);
        QCOMPARE(grid->Cells(7, 1), QStringLiteral("前年度繰越"));
        QCOMPARE(window.maxLabel()->text(), QStringLiteral("Max:%1").arg(session.book().maxl()));
        const QString balanceBelow = grid->Cells(12, 10);

        // Row 3's expense 1,200 becomes 2,000: every balance below drops by 800.
        grid->setFocus();
        grid->setCurrentCell(11, 3);
        QTest::keyClicks(grid, "2000");
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->Cells(11, 3), QStringLiteral("2,000"));
        QCOMPARE(grid->Cells(12, 3), QStringLiteral("103,000"));
        const long before = QString(balanceBelow).remove(QLatin1Char(',')).toLong();
        QCOMPARE(grid->Cells(12, 10).remove(QLatin1Char(',')).toLong(), before - 800);
        QCOMPARE(window.totalsGrid()->Cells(11, 1), QStringLiteral("113,460"));
        QVERIFY(session.open().SaveOn);

        // 上書き保存 asks to overwrite (OK preselected) and writes the file.
        window.action(Cmd::FileSave)->trigger();
        QVERIFY(shown.contains(QStringLiteral("元の内容に上書きされます。よろしいですか？")));
        QVERIFY(!session.open().SaveOn);
        QFile file(QString::fromStdString(session.com().PathName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(",,2000,103000, ,20190510,"));

        // A double click on the date of an empty line opens the date picker; the day
        // clicked there becomes the line's date through the date rules.
        const int row = session.book().maxl() - 2;
        grid->setCurrentCell(1, row);
        grid->scrollTo(grid->currentIndex());
        bool picked = false;
        QTimer::singleShot(300, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            auto *calendar = dialog->findChild<TMonthlyCalendar *>();
            if (calendar) {
                emit calendar->dayClicked(2026, 12, 12);
                picked = true;
            }
        });
        const QRect cell = grid->visualRect(grid->currentIndex());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(picked);
        // Today on the fixed clock, 2026-12-12, in the era book's form.
        QTRY_COMPARE(grid->Cells(1, row), QStringLiteral("08.12.12"));
        QCOMPARE(grid->Cells(14, row), QStringLiteral("20261212"));
    }

    void shapeCommandsKeepTheCursorWhereItIs()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        TExtGrid *grid = p.window->ledgerGrid();
        const QString row1Date = grid->Cells(1, 1);
        grid->setFocus();
        grid->setCurrentCell(7, 10);
        // Column copy on, then a line inserted: nothing may be written into row 1.
        p.window->action(Cmd::ColumnCopy)->trigger();
        p.window->action(Cmd::InsertLine)->trigger();
        QCOMPARE(grid->Row(), 10);
        QCOMPARE(p.session->open().lno, 10);
        QCOMPARE(grid->Cells(1, 1), row1Date);
    }

    void copyAfterTypingCopiesTheSelectedLine()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        TExtGrid *grid = p.window->ledgerGrid();
        grid->setFocus();
        grid->setCurrentCell(7, 3);
        QTest::keyClicks(grid, "k");
        QHeaderView *numbers = grid->verticalHeader();
        const int y = numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(numbers->width() / 2, y));
        QVERIFY(p.window->action(Cmd::EditCopy)->isEnabled());
        p.window->action(Cmd::EditCopy)->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text.count(QLatin1Char('\t')), 13); // columns 1 to 14 of line 2
        QVERIFY(text.startsWith(QStringLiteral("01.05.05\t401\t会費")));
    }

    void lineNumbersSelectWholeLinesAndTheYearBoxFollowsDates()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        TExtGrid *grid = p.window->ledgerGrid();
        QHeaderView *numbers = grid->verticalHeader();
        const int y = numbers->sectionViewportPosition(4) + numbers->sectionSize(4) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(numbers->width() / 2, y));
        p.window->syncSelection();
        QVERIFY(p.session->selection.wholeLines());
        QCOMPARE(p.session->selection.top, 5);

        // A six-digit date sets the year; the year box shows it at once.
        grid->setFocus();
        grid->setCurrentCell(1, p.session->book().maxl() - 1);
        QTest::keyClicks(grid, "010520");
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(p.window->yearBox()->text(), QStringLiteral("01"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
