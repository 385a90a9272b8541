// The main window with a view of the analysis commands: the title label and the account box
// follow the view, and the found cell of a replace is shown highlighted.
#include "programfixture.h"
#include "ui/grid/editablegrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

class TestAnalysisWindow : public QObject {
    Q_OBJECT
private slots:
    void viewsShowTheirTitleAndHoldTheAccountBox()
    {
        test::Program p;
        Session &session = *p.session;
        MainWindow &window = *p.window;
        QtUserInterface &ui = p.ui;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString title = window.titleLabel()->text();
        QVERIFY(window.accountBox()->isEnabled());

        window.action(Cmd::SortBySubject)->trigger();
        QCOMPARE(session.document().view(), BookView::SubjectSort);
        QVERIFY(window.action(Cmd::SortBySubject)->isChecked());
        QVERIFY(!window.accountBox()->isEnabled());
        QVERIFY(!window.action(Cmd::AllSubjectTable)->isEnabled());
        QCOMPARE(window.maxLabel()->text(), QStringLiteral("Max:%1").arg(session.book().maxl()));
        window.action(Cmd::SortUndo)->trigger();
        QCOMPARE(session.document().view(), BookView::None);
        QVERIFY(window.accountBox()->isEnabled());

        window.action(Cmd::AllSubjectTable)->trigger();
        QCOMPARE(window.titleLabel()->text(), QStringLiteral("令和元年度現金出納帳（科目集計表）"));
        window.action(Cmd::SummaryUndo)->trigger();
        QCOMPARE(window.titleLabel()->text(), title);

        // The found cell: current, and drawn yellow (not in the current cell's colours)
        // until the mark is cleared.
        EditableGrid *grid = window.ledgerGrid();
        const QModelIndex cell = grid->model()->index(2, 6);
        auto drawnInCell = [&] {
            const QImage image = grid->viewport()->grab().toImage();
            const QRect r = grid->visualRect(cell);
            return image.pixelColor(r.right() - 6, r.bottom() - 4);
        };
        ui.markFoundCell(3, 7);
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(grid->currentColumn(), 7);
        QCOMPARE(drawnInCell(), QColor(255, 255, 0));
        grid->setFocus();
        QCOMPARE(drawnInCell(), QColor(255, 255, 0));
        ui.markFoundCell(0, 0);
        QVERIFY(drawnInCell() != QColor(255, 255, 0));
    }
};

QTEST_MAIN(TestAnalysisWindow)
#include "tst_analysiswindow.moc"
