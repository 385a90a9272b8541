// The main window with a real book: the sample opens at start, typing an amount updates
// the balances below it and the totals strip at once, and 上書き保存 writes the file.
#include "app/session/windowcommands.h"
#include "programfixture.h"
#include "ui/calendar/monthcalendar.h"
#include "ui/grid/editablegrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <tuple>

using namespace vz;
using namespace vz::ui;
using vz::test::Program;

// Each slot builds its own Program and checks the figures of the freshly opened sample. The totals
// below only agree if no slot sees another's edits: 113,460 after 1,200 becomes 2,000 here, and
// 112,960 after 1,200 becomes 1,500 in the last slot, both put the untouched total at 112,660.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void sampleOpensTypingUpdatesBalancesAndSaveWrites()
    {
        Program p;
        Session &session = *p.session;
        MainWindow &window = *p.window;
        QStringList &shown = p.shown;
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        EditableGrid *grid = window.ledgerGrid();
        QVERIFY(grid);
        QCOMPARE(grid->cellText(1, 7), QStringLiteral("前年度繰越"));
        // The Max label follows the book's line count rather than a fixed number.
        QCOMPARE(window.maxLabel()->text(), QStringLiteral("Max:%1").arg(session.book().maxl()));
        // Row 10's balance is read before the edit, so its drop of exactly 800 can be checked
        // afterwards.
        const QString balanceBelow = grid->cellText(10, 12);

        // Row 3's expense 1,200 becomes 2,000: every balance below drops by 800.
        grid->setFocus();
        grid->setCurrent(3, 11);
        QTest::keyClicks(grid, "2000");
        QTest::keyClick(grid, Qt::Key_Return);
        // QTRY waits for the grid to redraw after Return. The balance on row 3 is then 103,000,
        // 800 less than before.
        QTRY_COMPARE(grid->cellText(3, 11), QStringLiteral("2,000"));
        QCOMPARE(grid->cellText(3, 12), QStringLiteral("103,000"));
        // Commas are stripped before `toLong`, which would otherwise stop at the first comma.
        const long before = QString(balanceBelow).remove(QLatin1Char(',')).toLong();
        QCOMPARE(grid->cellText(10, 12).remove(QLatin1Char(',')).toLong(), before - 800);
        QCOMPARE(window.totalsGrid()->cellText(1, 11), QStringLiteral("113,460"));
        QVERIFY(session.document().isModified());

        // 上書き保存 asks to overwrite (OK preselected) and writes the file.
        window.action(Cmd::FileSave)->trigger();
        QVERIFY(shown.contains(QStringLiteral("元の内容に上書きされます。よろしいですか？")));
        // The save clears the modified flag, so the fixture must have answered the overwrite
        // question with OK.
        QVERIFY(!session.document().isModified());
        QFile file(QString::fromStdString(session.com().cashBookPath));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file stores amounts and balances without commas (2000, 103000) next to the
        // eight-digit date code 20190510.
        QVERIFY(file.readAll().contains(",,2000,103000, ,20190510,"));

        // A double click on the date of an empty line opens the date picker; the day
        // clicked there becomes the line's date through the date rules.
        const int row = session.book().maxl() - 2;
        grid->setCurrent(row, 1);
        grid->scrollTo(grid->currentIndex());
        bool picked = false;
        // The timer fires during the modal date picker the double click opens. If no modal widget
        // is up by then, `picked` stays false and the QTRY below fails after its timeout.
        QTimer::singleShot(300, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            auto *calendar = dialog->findChild<MonthCalendar *>();
            if (calendar) {
                // The signal is emitted directly rather than clicked, so the day does not depend
                // on where the calendar draws it.
                emit calendar->dayClicked(2026, 12, 12);
                picked = true;
            }
        });
        const QRect cell = grid->visualRect(grid->currentIndex());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(picked);
        // Today on the fixed clock, 2026-12-12, in the era book's form.
        QTRY_COMPARE(grid->cellText(row, 1), QStringLiteral("08.12.12"));
        // Column 14 keeps the western eight-digit form of the same day, whatever form column 1
        // shows.
        QCOMPARE(grid->cellText(row, 14), QStringLiteral("20261212"));
    }

    void aSettingsDialogsWorkingColoursShowUntilTheNextRefresh()
    {
        // A settings dialog shows its working settings by refreshing the window with them for
        // a moment; the session keeps its own. Painting later must still show the working ones.
        Program p;
        Session &session = *p.session;
        MainWindow &window = *p.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        EditableGrid *grid = window.ledgerGrid();
        const QModelIndex row2 = grid->model()->index(1, 6);
        // In the 0x00BBGGRR layout, 0x0000FF00 has only the green byte set, so the expected colour
        // is (0, 255, 0).
        const QColor green(0, 255, 0);
        const ComRecord kept = session.com();
        session.com().setAlternateRowColor('1');
        session.com().gridAlternateRowColor = 0x0000FF00; // 0x00BBGGRR
        // The window is refreshed from the working settings, and then the session's own settings
        // are put back before anything repaints.
        session.window.onLookChanged();
        session.com() = kept;
        // Row index 1 is the ledger's second row. Its background must still be the working green
        // after the session settings were restored.
        QCOMPARE(row2.data(Qt::BackgroundRole).value<QColor>(), green);
        // Cancel: the window is refreshed with the session's own settings again.
        session.window.onLookChanged();
        // A second refresh with the session's own settings takes the green away again, as a Cancel
        // would.
        QVERIFY(row2.data(Qt::BackgroundRole).value<QColor>() != green);
    }

    void theKeyboardTakesTheSameInputPathAsScripts()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        Session &s = *p.session;
        EditableGrid *grid = p.window->ledgerGrid();
        const int row = s.book().maxl() - 1; // an empty line above the total row
        grid->setFocus();
        grid->setCurrent(row, 1);
        // Tab leaves a typed date normalised with its code, as Enter does.
        QTest::keyClicks(grid, "0613");
        QTest::keyClick(grid, Qt::Key_Tab);
        QTRY_VERIFY(grid->cellText(row, 1).endsWith(QStringLiteral(".06.13")));
        // Column 14 is the date code column, so the typed date reached the stored code as well as
        // the shown text.
        QVERIFY(grid->cellText(row, 14).endsWith(QStringLiteral("0613")));
        QVERIFY(grid->currentColumn() > 1);
        // A refused date keeps the cursor in its cell, so it is typed again there.
        grid->setCurrent(row - 1, 1);
        // Month 06 has no day 32, so the date is refused with a message and the cursor stays put.
        QTest::keyClicks(grid, "0632");
        QTest::keyClick(grid, Qt::Key_Tab);
        QTRY_VERIFY(p.shown.contains(QStringLiteral("年月日が間違っています。")));
        QCOMPARE(grid->currentRow(), row - 1);
        QCOMPARE(grid->currentColumn(), 1);
        QTest::keyClicks(grid, "0630");
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(grid->cellText(row - 1, 1).endsWith(QStringLiteral(".06.30")));
        // Down onto a filled date by keyboard: typing replaces it.
        grid->setCurrent(row - 1, 1);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), row);
        QTest::keyClicks(grid, "0501");
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(grid->cellText(row, 1).endsWith(QStringLiteral(".05.01")));
        // The replaced date has the same length as the one above it, so both were formatted alike.
        QCOMPARE(grid->cellText(row, 1).size(), grid->cellText(row - 1, 1).size());
        // Ctrl+Z right after typing undoes the last committed cell, without opening a menu.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(grid->cellText(row, 1).endsWith(QStringLiteral(".06.13")));
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        QTRY_VERIFY(grid->cellText(row, 1).endsWith(QStringLiteral(".05.01")));
        // The year box marks the book changed on Return only.
        s.document().markSaved();
        // The first QLineEdit child found is the one treated as the year box here.
        auto *yearBox = p.window->findChild<QLineEdit *>();
        QVERIFY(yearBox);
        yearBox->setFocus();
        yearBox->selectAll();
        QTest::keyClicks(yearBox, "2");
        // Moving focus away after typing leaves the book unmodified; only Return marks it.
        grid->setFocus();
        QVERIFY(!s.document().isModified());
        yearBox->setFocus();
        QTest::keyClick(yearBox, Qt::Key_Return);
        QVERIFY(s.document().isModified());
    }

    void amountsNeverCutAndTheTotalsStayUnderTheirColumns()
    {
        Program p;
        Session &session = *p.session;
        MainWindow &window = *p.window;
        // A narrow window makes wide amounts and horizontal scrolling matter.
        window.resize(780, 500);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        EditableGrid *grid = window.ledgerGrid();
        EditableGrid *totals = window.totalsGrid();
        grid->setFocus();
        grid->setCurrent(3, 10);
        // Thirteen nines give "9,999,999,999,999" once the thousands commas are added.
        QTest::keyClicks(grid, "9999999999999");
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->cellText(3, 10), QStringLiteral("9,999,999,999,999"));
        // Every amount, the balances below and the strip are drawn whole (5 pixels inset).
        auto fits = [](EditableGrid *g, int col, int row) {
            // A cell fits when its text width plus a 5-pixel inset is no more than its stored
            // column width.
            return g->fontMetrics().horizontalAdvance(g->cellText(row, col)) + 5 <= g->storeColumnWidth(col);
        };
        // Every line is checked in the income, expense and balance columns (10, 11 and 12), not
        // only the edited one.
        for (int row = 1; row <= session.book().maxl(); ++row)
            for (int col : {10, 11, 12})
                QVERIFY2(
                    fits(grid, col, row),
                    qPrintable(QStringLiteral("%1/%2 %3").arg(row).arg(col).arg(grid->cellText(row, col))));
        // The balance after this income is longer than the income itself, so the balance column is
        // checked on wider text.
        QVERIFY(grid->cellText(3, 12).size() > QStringLiteral("9,999,999,999,999").size());
        for (int col : {10, 11, 12}) {
            QVERIFY(fits(totals, col, 1));
            // The strip's amount columns have the same widths as the ledger's, which keeps their
            // values under the right headings.
            QCOMPARE(totals->storeColumnWidth(col), grid->storeColumnWidth(col));
        }

        // Scrolled sideways and after the book is shown again, the strip stays aligned.
        auto aligned = [&] {
            for (int col = 1; col <= 12; ++col)
                if (grid->storeColumnWidth(col) > 0 &&
                    grid->columnViewportPosition(col - 1) != totals->columnViewportPosition(col - 1))
                    return false;
            // The row-number headers must be the same width too, or every column of the strip
            // would sit shifted.
            return grid->verticalHeader()->width() == totals->verticalHeader()->width();
        };
        // After a sideways scroll, QTRY waits for the strip to follow the ledger's scroll bar.
        grid->horizontalScrollBar()->setValue(3);
        QTRY_VERIFY2(aligned(), qPrintable(QStringLiteral("%1 %2 / %3 %4")
                                               .arg(grid->horizontalScrollBar()->value())
                                               .arg(totals->horizontalScrollBar()->value())
                                               .arg(grid->verticalHeader()->width())
                                               .arg(totals->verticalHeader()->width())));
        // `showBook` lays the grids out again, and the alignment must survive that.
        window.showBook();
        QTRY_VERIFY(aligned());
    }

    void theCurrentCellShowsAndTabKeepsItWhole()
    {
        Program p;
        Session &session = *p.session;
        MainWindow &window = *p.window;
        window.resize(640, 480);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        EditableGrid *grid = window.ledgerGrid();
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());

        // An empty cell is framed in the highlight colour.
        const int empty = session.book().maxl() - 1;
        grid->setCurrent(empty, 7);
        QVERIFY(grid->cellText(empty, 7).isEmpty());
        const QRect cell = grid->visualRect(grid->currentIndex());
        // The viewport is grabbed as an image, so the check is on what is actually painted.
        const QImage shot = grid->viewport()->grab().toImage();
        const QColor frame = grid->palette().color(QPalette::Highlight);
        // The pixels at the middle of the top edge and of the left edge must both be the highlight
        // colour, so the frame is drawn around an empty cell too.
        QCOMPARE(shot.pixelColor(cell.center().x(), cell.top()), frame);
        QCOMPARE(shot.pixelColor(cell.left(), cell.center().y()), frame);

        // Tab along a line: each cell it lands on is wholly in view.
        grid->setCurrent(3, 1);
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(grid, Qt::Key_Tab);
            const QRect r = grid->visualRect(grid->currentIndex());
            QVERIFY2(r.left() >= 0 && r.right() < grid->viewport()->width(),
                     qPrintable(QStringLiteral("column %1: %2..%3")
                                    .arg(grid->currentColumn())
                                    .arg(r.left())
                                    .arg(r.right())));
        }

        // A long description while typing leaves the amount columns on the screen.
        grid->horizontalScrollBar()->setValue(0);
        grid->setCurrent(empty, 7);
        // Scrolled back to 0 again after `setCurrent`, so the balance position is measured from
        // the left edge whatever `setCurrent` scrolled.
        grid->horizontalScrollBar()->setValue(0);
        // View column 11 is store column 12, the balance, so this is the balance's right edge.
        const int balanceRight = grid->columnViewportPosition(11) + grid->storeColumnWidth(12);
        // The check below only means something when the balance fits on screen to begin with.
        const bool balanceShown = balanceRight <= grid->viewport()->width();
        // Sixty separate commits of U+3042 each add one character to the cell.
        for (int i = 0; i < 60; ++i) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(QChar(0x3042)));
            QApplication::sendEvent(grid, &commit);
        }
        QCOMPARE(grid->cellText(empty, 7), QString(60, QChar(0x3042)));
        grid->horizontalScrollBar()->setValue(0);
        if (balanceShown)
            QVERIFY(grid->columnViewportPosition(11) + grid->storeColumnWidth(12) <=
                    grid->viewport()->width());
        // The description column does not widen to fit what is typed; it stays narrower than the
        // 60-character text.
        QVERIFY(grid->storeColumnWidth(7) <
                grid->fontMetrics().horizontalAdvance(QString(60, QChar(0x3042))));
    }

    void shapeCommandsKeepTheCursorWhereItIs()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        EditableGrid *grid = p.window->ledgerGrid();
        const QString row1Date = grid->cellText(1, 1);
        grid->setFocus();
        grid->setCurrent(10, 7);
        // Column copy on, then a line inserted: nothing may be written into row 1.
        p.window->action(Cmd::ColumnCopy)->trigger();
        p.window->action(Cmd::InsertLine)->trigger();
        QCOMPARE(grid->currentRow(), 10);
        QCOMPARE(p.session->document().currentRow(), 10);
        QCOMPARE(grid->cellText(1, 1), row1Date);
    }

    void copyAfterTypingCopiesTheSelectedLine()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        EditableGrid *grid = p.window->ledgerGrid();
        grid->setFocus();
        grid->setCurrent(3, 7);
        // Typing "k" opens an edit in row 3, so the copy below is checked while a cell is being
        // typed in.
        QTest::keyClicks(grid, "k");
        QHeaderView *numbers = grid->verticalHeader();
        const int y = numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(numbers->width() / 2, y));
        QVERIFY(p.window->action(Cmd::EditCopy)->isEnabled());
        p.window->action(Cmd::EditCopy)->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        // Columns 1 to 14 joined by tabs give 13 tab characters.
        QCOMPARE(text.count(QLatin1Char('\t')), 13); // columns 1 to 14 of line 2
        QVERIFY(text.startsWith(QStringLiteral("01.05.05\t401\t会費")));
    }

    void homeAndEndMoveTheCaretOfTheOpenCellNotTheGrid()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        EditableGrid *grid = p.window->ledgerGrid();
        const QString date = grid->cellText(3, 1);
        grid->setFocus();
        grid->setCurrent(3, 7);
        // With an edit open, Home and End move the caret inside the text: "y" lands at the start
        // and "x" at the end, and the grid stays on column 7.
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClicks(grid, "y");
        QTest::keyClick(grid, Qt::Key_End);
        QTest::keyClicks(grid, "x");
        QCOMPARE(grid->currentColumn(), 7);
        QVERIFY(grid->cellText(3, 7).startsWith(QLatin1Char('y')));
        QVERIFY(grid->cellText(3, 7).endsWith(QLatin1Char('x')));
        QCOMPARE(grid->cellText(3, 1), date);
        // From the start of the text Home moves in the grid, as before.
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(grid->currentColumn(), 7);
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(grid->currentColumn(), 1);
    }

    void aLargerFontWidensTheDateAndCodeColumnsSoNothingIsCut()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        EditableGrid *grid = p.window->ledgerGrid();
        p.session->com().fontName = "ＭＳ ゴシック";
        p.session->com().fontSize = 14;
        // The new font name and size take effect only when the window is refreshed from the
        // settings.
        p.session->window.onLookChanged();
        QCOMPARE(grid->font().pointSize(), 14);
        const QFontMetrics fm(grid->font());
        for (int column : {int(col::Date), int(col::SubjectCode)}) {
            // The header text in row 0 is included, so the heading must fit as well as every line.
            int widest = fm.horizontalAdvance(grid->cellText(0, column).trimmed());
            for (int r = 1; r <= p.session->book().maxl(); ++r)
                widest = std::max(widest, fm.horizontalAdvance(grid->cellText(r, column).trimmed()));
            QVERIFY2(grid->storeColumnWidth(column) >= widest,
                     qPrintable(QStringLiteral("column %1: %2 < %3")
                                    .arg(column)
                                    .arg(grid->storeColumnWidth(column))
                                    .arg(widest)));
        }
    }

    void theEraBoxShowsOnlyForEraBooks()
    {
        // Built over a western-dated book, in contrast to the default era-dated sample used below.
        Program western(QStringLiteral("current-western.csv"));
        QVERIFY(QTest::qWaitForWindowExposed(western.window.get()));
        QVERIFY(western.session->com().dateStyle() == DateStyle::Western);
        QVERIFY(!western.window->eraBox()->isVisible());
        QCOMPARE(western.window->yearBox()->text(), QStringLiteral("2024"));
        // Showing the book again must not bring the era box back.
        western.window->showBook();
        QVERIFY(!western.window->eraBox()->isVisible());

        Program era;
        QVERIFY(QTest::qWaitForWindowExposed(era.window.get()));
        QVERIFY(era.window->eraBox()->isVisible());
        QCOMPARE(era.window->eraBox()->currentText(), QStringLiteral("令和"));
    }

    void lineNumbersSelectWholeLinesAndTheYearBoxFollowsDates()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        EditableGrid *grid = p.window->ledgerGrid();
        QHeaderView *numbers = grid->verticalHeader();
        const int y = numbers->sectionViewportPosition(4) + numbers->sectionSize(4) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(numbers->width() / 2, y));
        p.window->syncSelection();
        QVERIFY(p.session->ledgerKeys().selection.wholeLines());
        QCOMPARE(p.session->ledgerKeys().selection.top, 5);

        // A six-digit date sets the year; the year box shows it at once.
        grid->setFocus();
        grid->setCurrent(p.session->book().maxl() - 1, 1);
        // A six-digit date carries the year, here 01, and the year box picks it up without waiting
        // for a save.
        QTest::keyClicks(grid, "010520");
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(p.window->yearBox()->text(), QStringLiteral("01"));
    }

    void anInputMethodsAmountsCodesAndYearsReadAsTyped()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        Session &s = *p.session;
        EditableGrid *grid = p.window->ledgerGrid();
        auto commit = [](QWidget *widget, const QString &text) {
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(widget, &e);
        };
        grid->setFocus();
        // The input method only where words are written: 摘要, and メモ on A4 paper.
        QCOMPARE(s.com().paperName, std::string("A4"));
        // Of these columns only 4 and 7 turn composition on; codes, dates and amounts take no
        // input method.
        for (int col : {1, 2, 3, 4, 6, 7, 8, 10, 11}) {
            grid->setCurrent(3, col);
            QCOMPARE(grid->testAttribute(Qt::WA_InputMethodEnabled), col == 4 || col == 7);
        }

        // Amounts in full-width forms: 20,000 becomes -500 and 1,200 becomes 2,000.
        const QString incomeTotal = p.window->totalsGrid()->cellText(1, 10);
        grid->setCurrent(2, 10);
        // The full-width minus and digits read as -500, replacing row 2's income of 20,000.
        commit(grid, QStringLiteral("−５００"));
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->cellText(2, 10), QStringLiteral("-500"));
        grid->setCurrent(3, 11);
        // The full-width comma is accepted like an ASCII one, giving 2,000.
        commit(grid, QStringLiteral("２，０００"));
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->cellText(3, 11), QStringLiteral("2,000"));
        // Row 3's balance of 82,500 is row 2's 84,500 less the new 2,000 expense.
        QCOMPARE(grid->cellText(2, 12), QStringLiteral("84,500"));
        QCOMPARE(grid->cellText(3, 12), QStringLiteral("82,500"));
        // The income total falls by 20,500: the 20,000 removed plus the 500 the new -500 takes
        // off.
        QCOMPARE(p.window->totalsGrid()->cellText(1, 10).remove(QLatin1Char(',')).toLong(),
                 QString(incomeTotal).remove(QLatin1Char(',')).toLong() - 20500);
        QCOMPARE(p.window->totalsGrid()->cellText(1, 11), QStringLiteral("113,460"));
        p.window->action(Cmd::FileSave)->trigger();
        QVERIFY(p.shown.contains(QStringLiteral("元の内容に上書きされます。よろしいですか？")));
        QFile file(QString::fromStdString(s.com().cashBookPath));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file keeps the minus sign and the comma-free balance, next to row 2's date code
        // 20190505.
        QVERIFY(bytes.contains(",,-500,,84500, ,20190505,"));
        QVERIFY(bytes.contains(",,,2000,82500, ,20190510,"));

        // After the message box the grid composes again.
        grid->setFocus();
        grid->setCurrent(5, 7);
        // A preedit only composes. The editor holds "かいぎ" while the cell keeps its old text until
        // a commit.
        QInputMethodEvent preedit(QStringLiteral("かいぎ"), {});
        QApplication::sendEvent(grid, &preedit);
        QCOMPARE(grid->editor().preedit(), std::string("かいぎ"));
        QCOMPARE(grid->cellText(5, 7), QStringLiteral("市子連会議　電車代"));
        // An empty input-method event ends the composition without writing anything.
        QInputMethodEvent none;
        QApplication::sendEvent(grid, &none);

        // A code in full-width digits is the code.
        const int row = s.book().maxl() - 1;
        grid->setCurrent(row, 2);
        // "513" in full-width digits is looked up as the code and fills the name column from the
        // list.
        commit(grid, QStringLiteral("５１３"));
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->cellText(row, 3), QStringLiteral("会議費"));
        QCOMPARE(grid->cellText(row, 2), QStringLiteral("513"));
        QVERIFY(!p.shown.contains(QStringLiteral("見つかりません。")));

        // The year box: no input method; 「０２」 is the year 02, and the title shows no broken
        // character.
        QLineEdit *yearBox = p.window->yearBox();
        // The year box refuses composition, yet a committed full-width "０２" still reads as the
        // year 02.
        QVERIFY(!yearBox->testAttribute(Qt::WA_InputMethodEnabled));
        yearBox->setFocus();
        yearBox->selectAll();
        commit(yearBox, QStringLiteral("０２"));
        QTest::keyClick(yearBox, Qt::Key_Return);
        QCOMPARE(yearBox->text(), QStringLiteral("02"));
        QCOMPARE(s.document().yearBox, std::string("02"));
        // U+FFFD would be a character that failed to convert; the title must contain none.
        QVERIFY(!QString::fromStdString(bookTitleText(s)).contains(QChar(0xFFFD)));
        // The title names the book's own fiscal year, whatever the box holds.
        QVERIFY(QString::fromStdString(bookTitleText(s)).contains(QStringLiteral("年度")));
        grid->setFocus();
        grid->setCurrent(row - 1, 1);
        // With 02 in the year box, a date on a June day is still accepted with no error message.
        QTest::keyClicks(grid, "0601");
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(grid->cellText(row - 1, 1).endsWith(QStringLiteral(".06.01")));
        QVERIFY(!p.shown.contains(QStringLiteral("年月日が間違っています。")));
    }

    void standardInputModeStoresFullWidthAmountsAsNumbers()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        Session &s = *p.session;
        // Input mode '1' takes effect on refresh and switches the grid to Qt's own cell editor.
        s.com().setOption(ComOption::InputMode, '1');
        s.window.onLookChanged();
        EditableGrid *grid = p.window->ledgerGrid();
        QCOMPARE(grid->editorKind(), GridEditorKind::QtEditor);
        // A static list lets a lambda that captures nothing serve as a message handler, since the
        // handler is a plain function pointer.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { warnings.append(text); });
        // The input method's text takes the same path as typed digits: the amount edit on Enter.
        grid->setFocus();
        grid->setCurrent(3, 11);
        // A preedit alone must not open Qt's editor, so focus stays on the grid.
        QInputMethodEvent preedit(QStringLiteral("１５００"), {});
        QApplication::sendEvent(grid, &preedit);
        QCOMPARE(grid->focusWidget(), grid); // no Qt editor opened for it
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１５００"));
        QApplication::sendEvent(grid, &commit);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(grid->cellText(3, 11), QStringLiteral("1,500"));
        // 1,500 puts 500 back on the 103,000 balance seen with 2,000, giving 103,500. The strip
        // total is 300 above the untouched total.
        QCOMPARE(grid->cellText(3, 12), QStringLiteral("103,500"));
        QCOMPARE(p.window->totalsGrid()->cellText(1, 11), QStringLiteral("112,960"));
        // Qt's editor, opened with F2, stores a full-width amount as the number; the Enter or
        // Tab that ends it runs the amount edit on it as on a typed amount: the balance and
        // the totals follow.
        const auto yen = [](EditableGrid *g, int row, int col) {
            return g->cellText(row, col).remove(QLatin1Char(',')).toLongLong();
        };
        const long long expenseBefore = yen(grid, 5, 11);
        const long long totalBefore = yen(p.window->totalsGrid(), 1, 11);
        for (const auto &[typed, key, amount] : {std::tuple{QStringLiteral("７００"), Qt::Key_Return, 700LL},
                                                 std::tuple{QStringLiteral("８００"), Qt::Key_Tab, 800LL}}) {
            grid->setCurrent(5, 11);
            // F2 opens Qt's editor, which takes the focus away from the grid.
            QTest::keyClick(grid, Qt::Key_F2);
            QWidget *editor = grid->focusWidget();
            QVERIFY(editor && editor != grid);
            QInputMethodEvent inEditor;
            inEditor.setCommitString(typed);
            QApplication::sendEvent(editor, &inEditor);
            // Return is checked in one round and Tab in the other; either must end the edit the
            // same way.
            QTest::keyClick(editor, key);
            QTRY_COMPARE(yen(grid, 5, 11), amount);
            // The balance is the previous row's balance plus this row's income less the new
            // amount.
            QTRY_COMPARE(yen(grid, 5, 12), yen(grid, 4, 12) + yen(grid, 5, 10) - amount);
            grid->setCurrent(5, 11); // the totals strip shows the month of the current row
            // The total changes by the difference between the old and new expense on row 5.
            QTRY_COMPARE(yen(p.window->totalsGrid(), 1, 11), totalBefore - expenseBefore + amount);
        }
        // The previous handler is put back before the checks, so a failing check does not leave
        // the test's handler installed.
        qInstallMessageHandler(previous);
        // A commitData warning would mean Qt's editor handed its data back wrongly, so none may
        // appear.
        QVERIFY2(warnings.filter(QStringLiteral("commitData")).isEmpty(),
                 qPrintable(warnings.join(QLatin1Char('\n'))));
        p.window->action(Cmd::FileSave)->trigger();
        QFile file(QString::fromStdString(s.com().cashBookPath));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved line holds 1500 and 103500 with no commas, next to date code 20190510.
        QVERIFY(file.readAll().contains(",,,1500,103500, ,20190510,"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
