// The denomination counter window and the copy progress window as the user meets them:
// typing and Enter in the grid, the cursor kept in the count column, the buttons, the
// closing question, the print hook; a copy that runs in a worker thread and is cancelled.
// The key tables of the account editor and the counter, which a script runs too
// (tests/data/account_editor_keys.txt, denomination_keys.txt).
#include "../core/listkeycases.h"
#include "app/deposit/accounteditorwindow.h"
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "gridsteps.h"
#include "programfixture.h"
#include "ui/deposit/accounteditordialog.h"
#include "ui/deposit/copyprogressdialog.h"
#include "ui/deposit/denominationwindow.h"
#include "ui/grid/editablegrid.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace vz;
using namespace vz::ui;

namespace {

using test::TestPlatform;

// A session on a data folder after a first run, and the account editor's window over it.
struct Accounts {
    // This is declared first, so it is destroyed last, after the windows and the session that use
    // the folder.
    QTemporaryDir dir;
    TestPlatform platform;
    ScriptedMessages messages;
    // ui is declared after messages, so it is built only once messages exists.
    DefaultUserInterface ui{messages};
    FixedClock clock{2026, 12, 12};
    std::unique_ptr<Session> session;
    std::unique_ptr<AccountEditorWindow> window;
    // The dialog is built over the window and the window over the session. Reverse destruction
    // order removes the dialog first.
    std::unique_ptr<AccountEditorDialog> dialog;

    Accounts()
    {
        StartupOptions options;
        options.dataFolderOption = dir.path().toStdString() + "/data";
        options.loadLastBook = false;
        // Each pass builds a new Session, and the earlier one is destroyed when session is
        // reassigned. Only the second pass's session remains.
        for (int run = 0; run < 2; ++run) {
            session = std::make_unique<Session>(platform, ui, clock);
            session->create(options);
            session->show();
            session->firstActivation();
        }
        // Startup messages are dropped, so checks of messages.shown, such as an empty list later
        // on, see only what the test itself caused.
        messages.shown.clear();
        window = std::make_unique<AccountEditorWindow>(*session);
        dialog = std::make_unique<AccountEditorDialog>(*window);
        dialog->show();
        // The active window and grid focus are needed for key clicks and input-method events to
        // reach the grid.
        QApplication::setActiveWindow(dialog.get());
        dialog->grid()->setFocus();
    }
    AccountEditor &editor() { return window->editor(); }
};

struct Counter {
    QTemporaryDir dir;
    ScriptedMessages messages;
    // The clock also carries a time of day.
    FixedClock clock{LocalDateTime{2023, 4, 30, 9, 5, 7}};
    std::unique_ptr<DenominationCounter> counter;
    std::unique_ptr<DenominationWindow> window;

    Counter()
    {
        CounterEnvironment env;
        env.clock = &clock;
        env.dataFolder = dir.path().toStdString();
        env.messages = &messages;
        counter = std::make_unique<DenominationCounter>(env);
        // The counter is opened before the window is built over it.
        counter->open();
        window = std::make_unique<DenominationWindow>(*counter);
        window->show();
        window->grid()->setFocus();
        QApplication::setActiveWindow(window.get());
    }
    EditableGrid *grid() const { return window->grid(); }
    QString cell(int row, int col) const { return grid()->cellText(row, col); }
};

} // namespace

class TestDeposit : public QObject {
    Q_OBJECT
private slots:
    void typedCountsAreComputedOnEnterAndTheCursorStaysInTheCountColumn()
    {
        Counter c;
        // The window opens on row 1 in the count column.
        QCOMPARE(c.grid()->currentRow(), 1);
        QCOMPARE(c.grid()->currentColumn(), counter::kCount);
        QTest::keyClicks(c.grid(), "3");
        QTest::keyClick(c.grid(), Qt::Key_Return);
        // A count of 3 on row 1 gives 30,000 both in the row's amount and in the total row. Enter
        // then moves down one row and stays in the count column.
        QCOMPARE(c.cell(1, counter::kAmount), QStringLiteral("30,000"));
        QCOMPARE(c.cell(counter::kTotalRow, counter::kAmount), QStringLiteral("30,000"));
        QCOMPARE(c.grid()->currentRow(), 2);
        QCOMPARE(c.grid()->currentColumn(), counter::kCount);
        // A click on the total row or another column lands on row 10, count column.
        c.grid()->setCurrent(counter::kTotalRow, counter::kDate, EnterCause::Mouse);
        QCOMPARE(c.grid()->currentRow(), counter::kLastRow);
        QCOMPARE(c.grid()->currentColumn(), counter::kCount);
        // 金種を書き換える moves it to the denomination column and back.
        c.window->kindAction()->trigger();
        QCOMPARE(c.grid()->currentColumn(), counter::kKind);
        c.window->kindAction()->trigger();
        QCOMPARE(c.grid()->currentColumn(), counter::kCount);
    }

    void closingAfterAChangeAsksAndCancelKeepsTheWindowOpen()
    {
        Counter c;
        QTest::keyClicks(c.grid(), "2");
        // queue sets the answer to the next question. Cancel leaves the window open.
        c.messages.queue(Res::Cancel);
        QTest::keyClick(c.grid(), Qt::Key_Escape);
        QVERIFY(c.messages.lastText() == counter_text::kAskSaveOnClose);
        QVERIFY(c.window->isVisible());
        // What was typed was computed before the question.
        QCOMPARE(c.cell(1, counter::kAmount), QStringLiteral("20,000"));
        // Yes saves before closing, so the counter's file appears in the temporary folder.
        c.messages.queue(Res::Yes);
        c.window->exitAction()->trigger();
        QVERIFY(!c.window->isVisible());
        QVERIFY(QFile::exists(c.dir.filePath(QStringLiteral("MoneyKind.csv"))));
    }

    void clearAsksAndEmptiesTheCounts()
    {
        Counter c;
        QTest::keyClicks(c.grid(), "4");
        QTest::keyClick(c.grid(), Qt::Key_Return);
        // The answer Ok to the clear question empties both the count and the total.
        c.messages.queue(Res::Ok);
        c.window->clearAction()->trigger();
        QVERIFY(c.messages.lastText() == counter_text::kAskClear);
        QCOMPARE(c.cell(1, counter::kCount), QString());
        QCOMPARE(c.cell(counter::kTotalRow, counter::kAmount), QString());
    }

    void printButtonsHandTheComputedTableToThePrintCommand()
    {
        Counter c;
        std::vector<std::pair<std::string, bool>> printed;
        // The hook records the total and the preview flag of each table it is handed, first the
        // preview and then the print.
        c.counter->onPrint = [&](const DenominationPrintTable &t, bool preview) {
            printed.emplace_back(t.totalAmount, preview);
        };
        QTest::keyClicks(c.grid(), "5"); // no Enter: computed before printing
        c.window->previewAction()->trigger();
        c.window->printAction()->trigger();
        QCOMPARE(printed.size(), std::size_t(2));
        QVERIFY(printed[0] == std::make_pair(std::string("50,000"), true));
        QVERIFY(printed[1] == std::make_pair(std::string("50,000"), false));
    }

    void accountEditorTypingEnterAndClosing()
    {
        Accounts a;
        EditableGrid *grid = a.dialog->grid();
        // Row 1 is already confirmed once the session has started.
        QCOMPARE(grid->cellText(1, account_col::Mark), QStringLiteral("確定"));
        // A new account's code on row 4: Enter moves to the name.
        grid->setCurrent(4, account_col::Code);
        // Typing the code 04 on an empty row 4 and pressing Enter stores it in the editor and
        // moves to the name column.
        QTest::keyClicks(grid, "04");
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(a.editor().cell(4, account_col::Code), std::string("04"));
        QCOMPARE(grid->currentColumn(), account_col::Name);
        QTest::keyClicks(grid, "Sakura");
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(a.editor().cell(4, account_col::Name), std::string("Sakura"));
        QVERIFY(a.editor().changed);
        // Typing over a confirmed name is refused with its message.
        grid->setCurrent(1, account_col::Name);
        QTest::keyClicks(grid, "x");
        QCOMPARE(a.messages.lastText(), std::string(account_text::kUseRename));
        QCOMPARE(a.editor().cell(1, account_col::Name), std::string("ＡＢＣ銀行普通"));
        // Escape closes after the changed-question; いいえ leaves the table as it was.
        a.messages.queue(Res::No);
        QTest::keyClick(grid, Qt::Key_Escape);
        QTRY_VERIFY(!a.dialog->isVisible());
        QVERIFY(a.window->closed);
        // No discards the 04 row typed above, so the saved settings keep an empty name at this
        // index.
        QCOMPARE(a.session->settings().accounts[3].accountName, std::string());
    }

    void accountEditorReadsCodesAndBalancesFromTheInputMethod()
    {
        Accounts a;
        EditableGrid *grid = a.dialog->grid();
        // This sends an input-method event that carries only a commit string, as an input method
        // does when it finishes a text.
        auto commit = [grid](const QString &text) {
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(grid, &e);
        };
        // The input method is on in the name only, from the first cell entered on.
        QVERIFY(grid->currentColumn() != account_col::Name);
        QVERIFY(!grid->testAttribute(Qt::WA_InputMethodEnabled));
        grid->setCurrent(4, account_col::Name);
        QVERIFY(grid->testAttribute(Qt::WA_InputMethodEnabled));
        grid->setCurrent(4, account_col::Code);
        QVERIFY(!grid->testAttribute(Qt::WA_InputMethodEnabled));
        // Full-width ０４ is still read as 04 in the code column while the input method is off
        // there.
        commit(QStringLiteral("０４"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(a.editor().cell(4, account_col::Code), std::string("04"));
        commit(QStringLiteral("桜銀行"));
        QTest::keyClick(grid, Qt::Key_Return);
        // 「１２１」 is the K code 121: its deposit type follows.
        QCOMPARE(grid->currentColumn(), account_col::SubjectCode);
        commit(QStringLiteral("１２１"));
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(a.messages.shown.empty());
        QCOMPARE(a.editor().cell(4, account_col::SubjectCode), std::string("121"));
        QCOMPARE(a.editor().cell(4, account_col::Kind), std::string("当座預金"));
        grid->setCurrent(4, account_col::Balance);
        // Full-width digits and comma become 1,200. A commit of 円, which is no number, leaves the
        // balance as it was.
        commit(QStringLiteral("１，２００"));
        QCOMPARE(a.editor().cell(4, account_col::Balance), std::string("1,200"));
        commit(QStringLiteral("円"));
        QCOMPARE(a.editor().cell(4, account_col::Balance), std::string("1,200"));
    }

    void accountEditorEndsInTheCellAndRowsOfTheKeyTable()
    {
        const test::ListKeyCases table = test::readListKeyCases(VZ_TEST_DATA_DIR "/account_editor_keys.txt");
        QVERIFY(!table.cases.empty());
        for (const test::ListKeyCase &c : table.cases) {
            const QByteArray name = QByteArray::fromStdString(c.name);
            // Each case gets a fresh editor, so no case starts where the last one ended.
            Accounts a;
            QVERIFY(QTest::qWaitForWindowExposed(a.dialog.get()));
            EditableGrid *grid = a.dialog->grid();
            for (const std::string &step : c.steps)
                QVERIFY2(test::pressGridStep(grid, step), (name + ": no step " + step.c_str()).constData());
            QVERIFY2(a.window->closed == c.closed, name.constData());
            if (c.closed)
                continue;
            const AccountEditor &e = a.editor();
            const QByteArray where =
                QByteArray::number(e.currentRow) + " " + QByteArray::number(e.currentColumn);
            // Both the editor's position and the grid's current cell are checked, so the two must
            // agree.
            QVERIFY2(e.currentRow == c.row && e.currentColumn == c.col, (name + ": at " + where).constData());
            QVERIFY2(grid->currentRow() == c.row && grid->currentColumn() == c.col,
                     (name + ": grid").constData());
            // The rows are compared as one text built from the editor, so the failure message
            // shows the whole state.
            const std::string rows = test::accountKeyRows(e);
            QVERIFY2(rows == c.rows, (name + ": " + QByteArray::fromStdString(rows)).constData());
        }
    }

    void counterEndsInTheCellAndRowsOfTheKeyTable()
    {
        const test::ListKeyCases table = test::readListKeyCases(VZ_TEST_DATA_DIR "/denomination_keys.txt");
        QVERIFY(!table.cases.empty());
        for (const test::ListKeyCase &c : table.cases) {
            const QByteArray name = QByteArray::fromStdString(c.name);
            Counter k;
            QVERIFY(QTest::qWaitForWindowExposed(k.window.get()));
            for (const std::string &step : c.steps)
                QVERIFY2(test::pressGridStep(k.grid(), step),
                         (name + ": no step " + step.c_str()).constData());
            // For the counter, closing shows as the window no longer being visible.
            QVERIFY2(k.window->isVisible() != c.closed, name.constData());
            if (c.closed)
                continue;
            const QByteArray where = QByteArray::number(k.grid()->currentRow()) + " " +
                                     QByteArray::number(k.grid()->currentColumn());
            QVERIFY2(k.grid()->currentRow() == c.row && k.grid()->currentColumn() == c.col,
                     (name + ": at " + where).constData());
            const std::string rows =
                test::counterKeyRows([&k](int r, int col) { return k.counter->cell(r, col); });
            QVERIFY2(rows == c.rows, (name + ": " + QByteArray::fromStdString(rows)).constData());
        }
    }

    void theCounterTakesFullWidthCountsWithoutAnInputMethod()
    {
        Counter c;
        // The counter grid has the input method off, yet a committed full-width １２ is still taken
        // as 12 on row 1, giving 120,000.
        QVERIFY(!c.grid()->testAttribute(Qt::WA_InputMethodEnabled));
        QInputMethodEvent e;
        e.setCommitString(QStringLiteral("１２"));
        QApplication::sendEvent(c.grid(), &e);
        QTest::keyClick(c.grid(), Qt::Key_Return);
        QCOMPARE(c.cell(1, counter::kAmount), QStringLiteral("120,000"));
        QCOMPARE(c.cell(counter::kTotalRow, counter::kAmount), QStringLiteral("120,000"));
    }

    void aCopyRunsInAWorkerThreadAndCanBeCancelled()
    {
        // With true the dialog has a cancel button; with false, cancelButton() returns null.
        CopyProgressDialog dialog(QStringLiteral("システムバックアップ"), true);
        std::atomic<bool> sawCancel{false};
        std::thread::id worker;
        // The click is queued on the dialog's thread 100 ms in, while run() waits for the worker
        // to finish.
        QTimer::singleShot(100, &dialog, [&] { dialog.cancelButton()->click(); });
        dialog.run([&](const CopyProgress &progress) {
            worker = std::this_thread::get_id();
            // The work checks progress every 10 ms over at most 500 steps, so the click has time
            // to land. progress returns false after the cancel, and the loop stops.
            for (int i = 0; i < 500 && !sawCancel; ++i) {
                if (!progress(static_cast<std::uint64_t>(i), 500))
                    sawCancel = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        QVERIFY(sawCancel);
        // The work ran on a thread other than the test's.
        QVERIFY(worker != std::this_thread::get_id());
        QVERIFY(!dialog.isVisible());

        CopyProgressDialog fixed(QStringLiteral("システム復元中"), false);
        QVERIFY(fixed.cancelButton() == nullptr);
        bool ran = false;
        // Without a cancel button, progress(1, 1) returns true.
        fixed.run([&](const CopyProgress &progress) { ran = progress(1, 1); });
        QVERIFY(ran);
    }
};

QTEST_MAIN(TestDeposit)
#include "tst_deposit.moc"
