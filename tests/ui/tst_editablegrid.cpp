// The ledger grid as the user meets it: keys, input-method text, the pointer, the owner's
// key hook, column widths and the two editing modes.
#include "grid/ledgerrules.h"
#include "ui/grid/editablegridmodel.h"
#include "ui/grid/ledgergrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vz;
using namespace vz::ui;

namespace {

// An empty ledger of a few lines in a window, focused, with beeps counted.
struct Ledger {
    // Eight store lines; headersHoldTitlesAndLineNumbers expects the model to report seven rows
    // and reads a title line through row 0.
    VectorCellStore store{8, ledgercol::kCount};
    QWidget window;
    // Created with window as parent, so the window owns it; the struct keeps only a plain pointer.
    EditableGrid *grid;
    // Counts calls to the grid's beepHook; each test compares it with the number of inputs it
    // expects to be refused.
    int beeps = 0;

    // useDecimals becomes the first field of LedgerGridOptions; tests that pass true expect
    // amounts to be completed to decimals, as 12.5 to 12.50.
    explicit Ledger(bool useDecimals = false)
    {
        grid = createLedgerGrid(store, LedgerGridOptions{useDecimals, false}, &window);
        // The grid is filled before beepHook is set, so any beep while filling is not counted and
        // beeps starts each test at zero.
        fillEmptyLedger(grid, false);
        grid->beepHook = [this] { ++beeps; };
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        // Showing, focusing and activating the window lets key, focus and input-method checks such
        // as hasFocus and WA_InputMethodEnabled see a live widget.
        window.resize(1000, 300);
        window.show();
        grid->setFocus();
        QApplication::setActiveWindow(&window);
    }
    // Rows and columns are 1-based, as setCurrent and cellText take them; the default row 1 is the
    // first ledger line.
    void enter(int col, int row = 1) { grid->setCurrent(row, col); }
    QString cell(int col, int row = 1) const { return grid->cellText(row, col); }
    // Gives a viewport point just after the glyphs of before, taking the cell text to start 4
    // pixels in from the cell's left edge; an empty before gives the text start. The model index
    // is 0-based, hence the minus ones.
    QPoint textPoint(int col, int row, const QString &before) const
    {
        const QRect r = grid->visualRect(grid->model()->index(row - 1, col - 1));
        return QPoint(r.left() + 4 + grid->fontMetrics().horizontalAdvance(before), r.center().y());
    }
};

// Sends a preedit and then a separate commit of the same text, as when the user confirms a
// conversion; the cell must end with the text once, not twice.
void commitInputMethod(QWidget *widget, const QString &text)
{
    QInputMethodEvent preedit(text, {});
    QApplication::sendEvent(widget, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

} // namespace

class TestEditableGrid : public QObject {
    Q_OBJECT
private slots:
    // Digits typed into Income are grouped by thousands: 1234567 becomes 1,234,567 in the cell, in
    // shownText and in the model's display data, right-aligned and without a beep.
    void typedDigitsAreGrouped()
    {
        Ledger l;
        l.enter(ledgercol::Income);
        QTest::keyClicks(l.grid, "1234567");
        QCOMPARE(l.cell(ledgercol::Income), QStringLiteral("1,234,567"));
        QCOMPARE(l.grid->shownText(), QStringLiteral("1,234,567"));
        const QModelIndex view = l.grid->model()->index(0, ledgercol::Income - 1);
        QCOMPARE(view.data().toString(), QStringLiteral("1,234,567"));
        // Only the right-alignment bit is compared, so other alignment flags may be set.
        QCOMPARE(view.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(l.beeps, 0);
    }

    void inputMethodCommitsAreTakenWholeOrNotAtAll()
    {
        // Each case gives the column, the cell text before, the committed string, the cell
        // expected after and the beeps. Full-width digits, comma and minus end up as ASCII in
        // amounts, and a commit replaces the amount (700 becomes -500). A commit holding a
        // character that is not part of a number is refused whole with one beep, so 9 stays 9;
        // text columns keep full-width text.
        struct Case {
            int col;
            const char *before, *commit, *cell;
            int beeps;
        } cases[] = {
            {ledgercol::Income, "", "１２３４", "1,234", 0},
            {ledgercol::Income, "", "１，２００", "1,200", 0},
            {ledgercol::Expense, "700", "−５００", "-500", 0},
            {ledgercol::Income, "9", "１あ２", "9", 1}, // never cut to 1
            {ledgercol::Description, "", "現金売上", "現金売上", 0},
        };
        for (const Case &c : cases) {
            // A fresh Ledger per case, so cells and the beep count start empty each time.
            Ledger l;
            l.grid->setCellText(1, c.col, QString::fromUtf8(c.before));
            l.enter(c.col);
            commitInputMethod(l.grid, QString::fromUtf8(c.commit));
            QCOMPARE(l.cell(c.col), QString::fromUtf8(c.cell));
            QCOMPARE(l.beeps, c.beeps);
        }
    }

    // After a modal box has taken and given back the focus, the grid must again take input-method
    // preedit and commit in Description, and a column without the input method must stay without
    // it.
    void theInputMethodComesBackAfterAMessageBox()
    {
        Ledger l;
        // Income is turned off here so the second half can check that the setting survives a box.
        l.grid->setColumnInputMethod(ledgercol::Income, false);
        l.enter(ledgercol::Description);
        // The zero-time timer fires inside the box's own event loop, after it is up, and closes it
        // so information() returns.
        QTimer::singleShot(0, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        QMessageBox::information(&l.window, QStringLiteral("vozirOD"), QStringLiteral("見つかりません。"));
        QApplication::setActiveWindow(&l.window);
        l.grid->setFocus();
        QTRY_VERIFY(l.grid->hasFocus());
        QVERIFY(l.grid->testAttribute(Qt::WA_InputMethodEnabled));
        // Both the widget attribute and the ImEnabled query are checked, since the platform input
        // method asks through the query.
        QVERIFY(static_cast<QWidget *>(l.grid)->inputMethodQuery(Qt::ImEnabled).toBool());
        QInputMethodEvent preedit(QStringLiteral("か"), {});
        QApplication::sendEvent(l.grid, &preedit);
        // The preedit is held in the editor and not written to the cell until the commit arrives.
        QCOMPARE(l.grid->editor().preedit(), std::string("か"));
        QCOMPARE(l.cell(ledgercol::Description), QString());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("蚊"));
        QApplication::sendEvent(l.grid, &commit);
        QCOMPARE(l.cell(ledgercol::Description), QStringLiteral("蚊"));
        // Once committed, the preedit is cleared.
        QCOMPARE(l.grid->editor().preedit(), std::string());
        // A column without the input method stays without it after the box.
        l.enter(ledgercol::Income);
        // Shown, activated and closed without exec, so activation leaves the window and comes back
        // without a nested event loop.
        QMessageBox box(QMessageBox::Information, QStringLiteral("vozirOD"), QStringLiteral("保存しました。"),
                        QMessageBox::Ok, &l.window);
        box.show();
        box.activateWindow();
        box.close();
        QApplication::setActiveWindow(&l.window);
        l.grid->setFocus();
        QVERIFY(!l.grid->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void thePreeditIsDrawnWithTheInputMethodsFormats()
    {
        Ledger l;
        l.enter(ledgercol::Description);
        // The segment being converted in reverse (red here, to find it), the rest underlined,
        // the input method's cursor after the segment.
        QTextCharFormat active;
        // A pure red background marks the segment being converted, so it can be found by pixel
        // colour.
        active.setBackground(QColor(255, 0, 0));
        active.setForeground(QColor(255, 255, 255));
        QTextCharFormat rest;
        rest.setFontUnderline(true);
        const QString text = QStringLiteral("かんじ");
        // Characters 0 and 1 take the active format, character 2 is underlined, and the input
        // method's cursor is at position 2.
        QInputMethodEvent preedit(text, {{QInputMethodEvent::TextFormat, 0, 2, active},
                                         {QInputMethodEvent::TextFormat, 2, 1, rest},
                                         {QInputMethodEvent::Cursor, 2, 1, QVariant()}});
        QApplication::sendEvent(l.grid, &preedit);
        QCOMPARE(l.grid->editor().preedit(), text.toStdString());

        const QFontMetrics fm = l.grid->fontMetrics();
        const QRect cell = l.grid->visualRect(l.grid->currentIndex());
        // Cell text starts 4 pixels inside the cell, as in Ledger::textPoint.
        const int start = cell.left() + 4;
        // The caret follows the input method's cursor at 2, so it sits after the width of the
        // first two characters.
        QCOMPARE(l.grid->caretRect().left(), start + fm.horizontalAdvance(text.left(2)));
        // ImCursorRectangle is in the grid's own coordinates while caretRect is in viewport
        // coordinates, hence the viewport's offset is added.
        QCOMPARE(static_cast<QWidget *>(l.grid)->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
                 l.grid->caretRect().left() + l.grid->viewport()->pos().x());
        const QImage image = l.grid->viewport()->grab().toImage();
        // Counts pure red pixels over the cell's full height for x from from up to, but not
        // including, to.
        auto redPixels = [&](int from, int to) {
            int n = 0;
            for (int x = from; x < to; ++x)
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    n += image.pixelColor(x, y) == QColor(255, 0, 0);
            return n;
        };
        const int segmentEnd = start + fm.horizontalAdvance(text.left(2));
        // One-pixel margins keep anti-aliased edges out: red must show inside the segment and none
        // over the underlined third character.
        QVERIFY(redPixels(start + 1, segmentEnd - 1) > 0);
        QCOMPARE(redPixels(segmentEnd + 1, start + fm.horizontalAdvance(text)), 0);
    }

    // Each letter in an amount beeps once, so two letters give two beeps; the amount stays and
    // cellTextEdited is never emitted.
    void lettersInAnAmountBeepAndChangeNothing()
    {
        Ledger l;
        l.grid->setCellText(1, ledgercol::Expense, QStringLiteral("500"));
        l.enter(ledgercol::Expense);
        QSignalSpy edits(l.grid, &EditableGrid::cellTextEdited);
        QTest::keyClicks(l.grid, "ab");
        QCOMPARE(l.beeps, 2);
        QCOMPARE(l.cell(ledgercol::Expense), QStringLiteral("500"));
        QCOMPARE(edits.count(), 0);
    }

    void anOwnersHookSeesKeysFirstAndTheGridCommitsWhatItPassesOn()
    {
        Ledger l(true);
        QString seenAtEnter;
        // Returning true means the owner took the key; only X is taken, so the x in 12.5x never
        // reaches the editor and does not beep.
        l.grid->keyHook = [&](QKeyEvent *e) {
            if (e->key() == Qt::Key_Return)
                seenAtEnter = l.cell(l.grid->currentColumn(), l.grid->currentRow());
            return e->key() == Qt::Key_X; // the owner takes X for itself
        };
        l.enter(ledgercol::Income);
        QTest::keyClicks(l.grid, "12.5x");
        QTest::keyClick(l.grid, Qt::Key_Return);
        // The owner saw the key before the editor completed the decimals; passed on, the
        // grid completed and committed them.
        QCOMPARE(seenAtEnter, QStringLiteral("12.5"));
        // With decimals on, the grid completed 12.5 to two places when Return committed it.
        QCOMPARE(l.cell(ledgercol::Income), QStringLiteral("12.50"));
        QCOMPARE(l.beeps, 0);
    }

    // A minus typed after digits is held pending: the cell shows 80 until Tab commits it as -80
    // and moves to the next column, Expense.
    void tabCommitsAPendingSignAndMoves()
    {
        Ledger l;
        l.enter(ledgercol::Income);
        QTest::keyClicks(l.grid, "80-");
        QCOMPARE(l.cell(ledgercol::Income), QStringLiteral("80"));
        QTest::keyClick(l.grid, Qt::Key_Tab);
        QCOMPARE(l.cell(ledgercol::Income), QStringLiteral("-80"));
        QCOMPARE(l.grid->currentColumn(), ledgercol::Expense);
    }

    // Trace: entering puts the caret at the end of ab; Left moves it to 1 without leaving, X gives
    // aXb with the caret at 2, one Right reaches the end and a second leaves to the next column.
    // Insert then turns insert mode off, so it was on before.
    void arrowsMoveTheCaretInTextAndLeaveFromTheEnds()
    {
        Ledger l;
        l.grid->setCellText(1, ledgercol::Description, QStringLiteral("ab"));
        l.enter(ledgercol::Description);
        QTest::keyClick(l.grid, Qt::Key_Left);
        QCOMPARE(l.grid->currentColumn(), ledgercol::Description);
        QTest::keyClicks(l.grid, "X");
        QCOMPARE(l.cell(ledgercol::Description), QStringLiteral("aXb"));
        QTest::keyClick(l.grid, Qt::Key_Right);
        QTest::keyClick(l.grid, Qt::Key_Right);
        QCOMPARE(l.grid->currentColumn(), ledgercol::Description + 1);
        QTest::keyClick(l.grid, Qt::Key_Insert);
        QVERIFY(!l.grid->insertMode());
    }

    // Shift+arrow extends the selection from the current cell, also when the program (an input
    // class, a script) moved the cursor there after a click elsewhere.
    void shiftArrowExtendsFromACellTheProgramMovedTo()
    {
        Ledger l;
        QTest::mouseClick(l.grid->viewport(), Qt::LeftButton, {}, l.textPoint(ledgercol::Date, 1, QString()));
        QCOMPARE(l.grid->currentColumn(), ledgercol::Date);
        l.enter(ledgercol::Description, 3);
        QTest::keyClick(l.grid, Qt::Key_Down, Qt::ShiftModifier);
        // Model indexes are 0-based; adding 1 puts them in the grid's 1-based numbering.
        QSet<QPair<int, int>> selected;
        for (const QModelIndex &i : l.grid->selectionModel()->selectedIndexes())
            selected.insert({i.row() + 1, i.column() + 1});
        const QSet<QPair<int, int>> expected = {{3, ledgercol::Description}, {4, ledgercol::Description}};
        QCOMPARE(selected, expected);
    }

    // Thirteen grouped digits make Income wider than its start width and the header section
    // follows the stored width; a fourteenth digit is refused with one beep.
    void fullAmountColumnWidensItsSection()
    {
        Ledger l;
        QHeaderView *header = l.grid->horizontalHeader();
        const int before = header->sectionSize(ledgercol::Income - 1);
        // Before typing, the header section and the stored width agree.
        QCOMPARE(before, l.grid->storeColumnWidth(ledgercol::Income));
        l.enter(ledgercol::Income);
        QTest::keyClicks(l.grid, "1234567890123");
        QVERIFY(l.grid->storeColumnWidth(ledgercol::Income) > before);
        QCOMPARE(header->sectionSize(ledgercol::Income - 1), l.grid->storeColumnWidth(ledgercol::Income));
        QCOMPARE(l.cell(ledgercol::Income), QStringLiteral("1,234,567,890,123"));
        QTest::keyClick(l.grid, Qt::Key_4);
        QCOMPARE(l.beeps, 1);
    }

    void pointerPlacesTheCaretAndDragSelects()
    {
        Ledger l;
        l.grid->setCellText(2, ledgercol::Description, QStringLiteral("abcdef"));
        const QPoint afterC = l.textPoint(ledgercol::Description, 2, QStringLiteral("abc"));
        // The first click into a cell that is not current selects all its text; a second click at
        // the same point places the caret at index 3 with no selection.
        QTest::mouseClick(l.grid->viewport(), Qt::LeftButton, {}, afterC);
        QCOMPARE(l.grid->currentRow(), 2);
        QCOMPARE(l.grid->editor().selectedText(), std::string("abcdef"));
        QTest::mouseClick(l.grid->viewport(), Qt::LeftButton, {}, afterC);
        QVERIFY(!l.grid->editor().hasSelection());
        QCOMPARE(l.grid->editor().caretIndex(), 3);

        // Press after a, drag to after abcd, release: the selection is bcd, indices 1 to 3, and
        // Delete leaves aef.
        QTest::mousePress(l.grid->viewport(), Qt::LeftButton, {},
                          l.textPoint(ledgercol::Description, 2, "a"));
        // The move carries LeftButton in its buttons, so the grid treats it as a drag.
        QMouseEvent move(QEvent::MouseMove, l.textPoint(ledgercol::Description, 2, "abcd"),
                         l.grid->viewport()->mapToGlobal(l.textPoint(ledgercol::Description, 2, "abcd")),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l.grid->viewport(), &move);
        QTest::mouseRelease(l.grid->viewport(), Qt::LeftButton, {},
                            l.textPoint(ledgercol::Description, 2, "abcd"));
        QCOMPARE(l.grid->editor().selectedText(), std::string("bcd"));
        QTest::keyClick(l.grid, Qt::Key_Delete);
        QCOMPARE(l.cell(ledgercol::Description, 2), QStringLiteral("aef"));
    }

    void leavingByPointerCommitsAPendingSign()
    {
        Ledger l;
        l.enter(ledgercol::Expense);
        QTest::keyClicks(l.grid, "7-");
        QTest::mouseClick(l.grid->viewport(), Qt::LeftButton, {}, l.textPoint(ledgercol::Description, 3, ""));
        QCOMPARE(l.cell(ledgercol::Expense), QStringLiteral("-7"));
        QCOMPARE(l.grid->currentRow(), 3);
    }

    void headersHoldTitlesAndLineNumbers()
    {
        Ledger l;
        QAbstractItemModel *m = l.grid->model();
        QCOMPARE(m->headerData(ledgercol::Income - 1, Qt::Horizontal).toString(), QStringLiteral("収入金額"));
        // Row 0 read through cellText is the title line, which starts with two spaces.
        QVERIFY(l.cell(ledgercol::Income, 0).startsWith(QStringLiteral("  ")));
        // Section 2 of the vertical header is labelled 3: line numbers count from 1.
        QCOMPARE(m->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
        QCOMPARE(m->rowCount(), 7);
        QCOMPARE(m->columnCount(), 14);
        QCOMPARE(l.grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        const int height = l.grid->rowHeight(0);
        l.grid->setCellText(1, ledgercol::Description, QStringLiteral("長い\n二行の摘要"));
        QCOMPARE(l.grid->rowHeight(0), height);
    }

    // Moving the current cell sets or clears WA_InputMethodEnabled by that column's setting.
    void inputMethodFollowsTheColumn()
    {
        Ledger l;
        l.grid->setColumnInputMethod(ledgercol::Income, false);
        l.enter(ledgercol::Income);
        QVERIFY(!l.grid->testAttribute(Qt::WA_InputMethodEnabled));
        l.enter(ledgercol::Description);
        QVERIFY(l.grid->testAttribute(Qt::WA_InputMethodEnabled));
    }

    // In QtEditor mode cells are editable through the model and setData writes through with a
    // cellTextEdited signal; switching back to OwnEditor clears ItemIsEditable.
    void stringGridModeUsesQtsEditor()
    {
        Ledger l;
        l.grid->setEditorKind(GridEditorKind::QtEditor);
        QSignalSpy edits(l.grid, &EditableGrid::cellTextEdited);
        const QModelIndex i = l.grid->model()->index(0, ledgercol::Subject - 1);
        QVERIFY(i.flags() & Qt::ItemIsEditable);
        QVERIFY(l.grid->model()->setData(i, QStringLiteral("売上")));
        QCOMPARE(l.cell(ledgercol::Subject), QStringLiteral("売上"));
        QCOMPARE(edits.count(), 1);
        l.enter(ledgercol::Income);
        QTest::keyClicks(l.grid, "1");
        // After typing, focus is on the editor Qt opened, so Return goes there.
        QTest::keyClick(l.grid->focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(l.cell(ledgercol::Income), QStringLiteral("1")); // Qt commits on its next turn
        QCOMPARE(edits.count(), 2);
        l.grid->setEditorKind(GridEditorKind::OwnEditor);
        QVERIFY(!(i.flags() & Qt::ItemIsEditable));
    }

    void standardModeStoresAFullWidthAmountAsANumber()
    {
        Ledger l;
        l.grid->setEditorKind(GridEditorKind::QtEditor);
        QStringList warnings;
        // Static because the handler is a capture-less lambda, which converts to the function
        // pointer qInstallMessageHandler takes.
        static QStringList *seen = nullptr;
        seen = &warnings;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { seen->append(text); });
        l.enter(ledgercol::Income);
        QTest::keyClick(l.grid, Qt::Key_F2); // opens Qt's editor
        QWidget *editor = l.grid->focusWidget();
        QVERIFY(editor && editor != l.grid);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１５００"));
        QApplication::sendEvent(editor, &commit);
        QTest::keyClick(editor, Qt::Key_Return);
        // Here the full-width amount is stored as 1500 without grouping.
        QTRY_COMPARE(l.cell(ledgercol::Income), QStringLiteral("1500"));
        // Not a number: refused with a beep, the cell keeps its amount.
        const QModelIndex expense = l.grid->model()->index(0, ledgercol::Expense - 1);
        // A value that is not a number is refused and counted as the one beep; the cell keeps its
        // amount.
        QVERIFY(!l.grid->model()->setData(expense, QStringLiteral("千円")));
        // Full-width minus and digits are stored as -500.
        QVERIFY(l.grid->model()->setData(expense, QStringLiteral("−５００")));
        QCOMPARE(l.cell(ledgercol::Expense), QStringLiteral("-500"));
        QCOMPARE(l.beeps, 1);
        // Description keeps full-width digits unchanged.
        QVERIFY(l.grid->model()->setData(l.grid->model()->index(0, ledgercol::Description - 1),
                                         QStringLiteral("１５００")));
        QCOMPARE(l.cell(ledgercol::Description), QStringLiteral("１５００"));
        l.grid->setEditorKind(GridEditorKind::OwnEditor);
        // Restored before the check, since a failing QVERIFY2 returns at once and would leave the
        // handler writing into the destroyed local list.
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.filter(QStringLiteral("commitData")).isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Pasting 1,200 into Income keeps it; pasting text that is not a number leaves the cell as it
    // was and beeps once.
    void pasteTakesOnlyNumbersIntoAmounts()
    {
        Ledger l;
        l.enter(ledgercol::Income);
        QGuiApplication::clipboard()->setText(QStringLiteral("1,200"));
        l.grid->pasteFromClipboard();
        QCOMPARE(l.cell(ledgercol::Income), QStringLiteral("1,200"));
        QGuiApplication::clipboard()->setText(QStringLiteral("千円"));
        l.grid->pasteFromClipboard();
        QCOMPARE(l.cell(ledgercol::Income), QStringLiteral("1,200"));
        QCOMPARE(l.beeps, 1);
    }

    // With VZ_GRID_SCREENSHOT set, a small window with a few typed lines is saved there.
    void screenshot()
    {
        // Skipped unless the variable names a file to save to.
        const QByteArray path = qgetenv("VZ_GRID_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("VZ_GRID_SCREENSHOT not set");
        Ledger l(true);
        l.window.resize(1500, 260);
        l.grid->setCellText(1, ledgercol::Date, QStringLiteral("05.20"));
        l.grid->setCellText(1, ledgercol::Description, QStringLiteral("前月繰越"));
        l.enter(ledgercol::Income, 1);
        QTest::keyClicks(l.grid, "1234567");
        QTest::keyClick(l.grid, Qt::Key_Return);
        l.enter(ledgercol::Description, 2);
        commitInputMethod(l.grid, QStringLiteral("文具代"));
        l.enter(ledgercol::Expense, 2);
        QTest::keyClicks(l.grid, "980.5");
        QTest::keyClick(l.grid, Qt::Key_Return);
        l.enter(ledgercol::Quantity, 2);
        // Left without Return, so the picture shows the quantity while still being edited.
        QTest::keyClicks(l.grid, "1.00005");
        l.enter(ledgercol::Description, 3);
        QTest::keyClicks(l.grid, "abc");
        // Scrolled to the left edge so the first columns are in the picture; the short wait lets
        // the repaint finish before grab.
        l.grid->horizontalScrollBar()->setValue(0);
        QTest::qWait(50);
        QVERIFY(l.window.grab().save(QString::fromLocal8Bit(path)));
    }
};

// QTEST_MAIN builds the QApplication that every Ledger needs before any widget is made.
QTEST_MAIN(TestEditableGrid)
#include "tst_editablegrid.moc"
