// The dialogs of sorting, summaries and replacing: what they hand back, and the checks that
// keep them open with a message.
#include "base/scriptedmessages.h"
#include "ui/lists/analysisdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

// Each slot builds its dialog directly from a request or model, with no program around it;
// ScriptedMessages records what would have been shown, so lastText() gives the last message, and
// an empty string when none was shown.
class TestAnalysisDialogs : public QObject {
    Q_OBJECT
private slots:
    // Rows are selected in the order 2 then 0, yet the answer is {0, 2}: the chosen rows follow
    // the list's order, not the order of clicks.
    void fileSelectionHandsBackTheChosenRowsInListOrder()
    {
        FileSelectionRequest request;
        request.names = {"ＡＢＣ銀行普通", "東京下町銀行", "高ノ宮信用金庫"};
        FileSelectionDialog dialog(request);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ファイル選択ダイアログ"));
        dialog.list()->item(2)->setSelected(true);
        dialog.list()->item(0)->setSelected(true);
        dialog.depositOnlyBox()->setChecked(true);
        const FileSelectionAnswer a = dialog.answer();
        QCOMPARE(a.chosen, (std::vector<int>{0, 2}));
        QVERIFY(a.depositOnly);
        // Without its check box (連結・科目集計表) the box counts as not ticked.
        request.offersDepositOnly = false;
        FileSelectionDialog table(request);
        table.depositOnlyBox()->setChecked(true);
        QVERIFY(!table.answer().depositOnly);
    }

    // monthDay switches the dialog to four-character month-day entries instead of six-character
    // dates; an empty message means every check passes and the dialog accepts.
    void dateRangeStaysOpenUntilItsChecksPass_data()
    {
        QTest::addColumn<bool>("monthDay");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("first empty") << false << ""
                                     << "280430"
                                     << "開始年月日が空白です。";
        QTest::newRow("second short") << false << "280401"
                                      << "2804"
                                      << "終了年月日の文字数が不足しています（６文字入力）。";
        // "052" is one character short of four; the expected text has no closing 。, unlike the
        // six-character one, and the compare is exact.
        QTest::newRow("month-day short") << true << "052"
                                         << "0530"
                                         << "開始年月日の文字数が不足しています（４文字入力）";
        QTest::newRow("fine") << false << "280401"
                              << "280430"
                              << "";
    }
    void dateRangeStaysOpenUntilItsChecksPass()
    {
        QFETCH(bool, monthDay);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        ScriptedMessages messages;
        DateRangeDialog dialog(DateRangeDialogModel{monthDay}, messages);
        dialog.show();
        dialog.firstBox()->setText(first);
        dialog.secondBox()->setText(second);
        // accept() runs the checks: on a failure a message is shown and the dialog stays visible
        // with a result other than Accepted.
        dialog.accept();
        QCOMPARE(QString::fromStdString(messages.lastText()), message);
        QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
        QCOMPARE(dialog.isVisible(), !message.isEmpty());
    }

    void dateRangeTakesDigitsOnlyAndEnterMovesOn()
    {
        ScriptedMessages messages;
        DateRangeDialog dialog(DateRangeDialogModel{false}, messages);
        dialog.show();
        // Focus and key clicks reach the boxes only once the window is shown on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.firstBox()->setFocus();
        // The letter is refused, so "28a0401" leaves "280401".
        QTest::keyClicks(dialog.firstBox(), QStringLiteral("28a0401"));
        QCOMPARE(dialog.firstBox()->text(), QStringLiteral("280401"));
        // Return in the first box moves on to the second instead of closing; Return in the second
        // box accepts.
        QTest::keyClick(dialog.firstBox(), Qt::Key_Return);
        QVERIFY(dialog.secondBox()->hasFocus());
        QVERIFY(dialog.isVisible());
        QTest::keyClicks(dialog.secondBox(), QStringLiteral("280430"));
        QTest::keyClick(dialog.secondBox(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void replaceDialogKeepsItsHistoriesAndRefusesAnEmptySearch()
    {
        QTemporaryDir dir;
        ScriptedMessages messages;
        ReplaceDialogModel model;
        model.mode = ReplaceMode::Subject;
        model.dataFolder = dir.path().toStdString();
        model.searchHistory = {"会費", "お茶"};
        model.searchText = "会費";
        ReplaceDialog dialog(model, messages);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("科目の検索・置換"));
        QCOMPARE(dialog.searchBox()->count(), 2);
        QCOMPARE(dialog.searchBox()->currentText(), QStringLiteral("会費"));
        dialog.show();
        dialog.searchBox()->setEditText(QString());
        dialog.accept();
        QCOMPARE(QString::fromStdString(messages.lastText()), QStringLiteral("検索文字列が未入力です。"));
        QVERIFY(dialog.isVisible());
        dialog.searchBox()->setEditText(QStringLiteral("お茶"));
        dialog.replacementBox()->setEditText(QStringLiteral("茶菓"));
        dialog.fromTopButton()->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(model.searchText, std::string("お茶"));
        QCOMPARE(model.replacementText, std::string("茶菓"));
        QVERIFY(model.fromTop);
        // The used search text moves to the front of the history and the older entry follows
        // without a duplicate: {"会費", "お茶"} becomes {"お茶", "会費"}.
        QCOMPARE(model.searchHistory, (std::vector<std::string>{"お茶", "会費"}));
    }

    // "tel" is the start of "telephone" in the history; both the combo text and its line edit must
    // stay "tel", with no completed text put in.
    void typingInTheReplaceDialogIsNeverCompletedInPlace()
    {
        QTemporaryDir dir;
        ScriptedMessages messages;
        ReplaceDialogModel model;
        model.dataFolder = dir.path().toStdString();
        model.searchHistory = {"telephone", "dues"};
        ReplaceDialog dialog(model, messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.searchBox()->setEditText(QString());
        dialog.searchBox()->setFocus();
        QTest::keyClicks(dialog.searchBox()->lineEdit(), QStringLiteral("tel"));
        QCOMPARE(dialog.searchBox()->currentText(), QStringLiteral("tel"));
        QCOMPARE(dialog.searchBox()->lineEdit()->text(), QStringLiteral("tel"));
    }

    void choiceAndSearchTextHandBackWhatWasChosen()
    {
        // Before any row is picked, chosen() gives row 0.
        ListChoiceDialog choice(ListChoiceRequest{"科目別集計", {"会費", "会議費"}});
        QCOMPARE(choice.chosen(), 0);
        choice.list()->setCurrentRow(1);
        QCOMPARE(choice.chosen(), 1);
        SearchTextDialog search(SearchTextRequest{"役員会お茶代"});
        QCOMPARE(search.box()->text(), QStringLiteral("役員会お茶代"));
        QCOMPARE(search.windowTitle(), QStringLiteral("摘要検索"));
    }
};

// The moc output is included because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAnalysisDialogs)
#include "tst_analysisdialogs.moc"
