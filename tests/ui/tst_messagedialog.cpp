// The message window as the user meets it: buttons, Enter, Escape and the check box.
#include "ui/app/messagedialog.h"
#include "ui/base/screenfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

// Each slot builds a MessageDialog from a braced request of text, message kind, button set and
// default choice, then checks it through the dialog's buttons by index, its child widgets and its
// result().
class TestOkCancelDlg : public QObject {
    Q_OBJECT
private slots:
    void yesNoCancelOrderAndEnter()
    {
        // The default is Yes, which is why the single Return press later in this slot must answer
        // Yes.
        MessageDialog dlg(
            {"内容が変更されています。保存しますか？", MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes});
        QCOMPARE(dlg.windowTitle(), QStringLiteral("確認"));
        QCOMPARE(dlg.button(0)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(dlg.button(1)->text(), QStringLiteral("いいえ(&N)"));
        QCOMPARE(dlg.button(2)->text(), QStringLiteral("キャンセル"));
        // Button indexes follow the on-screen order from left to right: Yes, then No, then Cancel.
        QVERIFY(dlg.button(0)->x() < dlg.button(1)->x());
        QVERIFY(dlg.button(1)->x() < dlg.button(2)->x());
        dlg.show();
        // Key clicks are sent only after the window is exposed, so the dialog is actually showing
        // when they arrive.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClick(&dlg, Qt::Key_Return);
        QCOMPARE(dlg.result(), Res::Yes);
    }

    // Escape closes the dialog as Cancel when a Cancel button exists; without one it is ignored
    // and the dialog stays open.
    void escapeAnswersCancelOnlyWhereItCan()
    {
        MessageDialog cancel({"x", MsgKind::Confirmation, Btn::OkCancel, Def::Ok});
        cancel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cancel));
        QTest::keyClick(&cancel, Qt::Key_Escape);
        QCOMPARE(cancel.result(), Res::Cancel);
        QVERIFY(!cancel.isVisible());

        // The default here is No, so No (index 1) must hold the focus and take the Return key.
        MessageDialog yesNo({"x", MsgKind::Confirmation, Btn::YesNo, Def::No});
        yesNo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&yesNo));
        QTest::keyClick(&yesNo, Qt::Key_Escape);
        QVERIFY(yesNo.isVisible()); // Escape does nothing without Cancel
        QVERIFY(yesNo.button(1)->hasFocus());
        QTest::keyClick(&yesNo, Qt::Key_Return);
        QCOMPARE(yesNo.result(), Res::No);
    }

    void longJapaneseTextFitsItsPanel()
    {
        // A single \r breaks a line and a double \r leaves an empty line between paragraphs.
        const std::string text =
            "操作途中で「どうしていいか判らない」場合、両手を膝に置いて１５秒待って下さい。\r\r"
            "簡単な説明「スタートガイド」が表示されます。\r"
            "なお、「スタートガイド」の利用はサンプル出納帳が表示されてからとなります。";
        MessageDialog dlg({text, MsgKind::Information, Btn::Ok, Def::Ok});
        auto *label = dlg.findChild<QLabel *>(QStringLiteral("messageText"));
        QVERIFY(label);
        QVERIFY(dlg.width() > 400); // the longest line decides the width
        // The label must be at least as tall as its size hint and at most two pixels narrower, so
        // no text is cut off.
        QVERIFY(label->sizeHint().height() <= label->height());
        QVERIFY(label->sizeHint().width() <= label->width() + 2);
        // The buttons sit below the text, never on top of it.
        QVERIFY(dlg.button(0)->y() >= label->geometry().bottom());
    }

    void linesEndOnlyWhereTheLineBreakRulesAllow()
    {
        // Long enough to wrap at the designed width, whatever the font.
        const std::string text =
            "入力された年月日は出納帳の年度の範囲外です。年度を確認して、正しい年月日を入力して下さい。"
            "年度を変えるときは年号と年の欄を先に変更して下さい。";
        MessageDialog dlg({text, MsgKind::Warning, Btn::Ok, Def::Ok});
        const auto &lines = dlg.layoutInfo().lines;
        QVERIFY(!lines.empty());
        // No line may begin with closing punctuation. When the text wraps, each line holds at
        // least three characters, so there are no stranded fragments.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QString line = QString::fromStdString(lines[i]);
            QVERIFY2(!QStringLiteral("。、」）？").contains(line.left(1)), qPrintable(line));
            if (lines.size() > 1)
                QVERIFY2(line.size() >= 3, qPrintable(line));
        }
        QVERIFY(dlg.width() <= availableScreenArea(nullptr).width());
    }

    void checkBoxVariant()
    {
        QtMessages messages;
        // showMessage runs this hook while its dialog is up, so the hook plays the user: it ticks
        // the box and clicks OK. The answer then carries both the button and the box's state.
        messages.onShow = [](MessageDialog &dlg) {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("ダイアログ"));
            auto *box = dlg.findChild<QCheckBox *>();
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("今後、このメッセージは表示しない"));
            box->setChecked(true);
            dlg.button(0)->click();
        };
        MessageAnswer answer =
            messages.showMessage({"注意", MsgKind::Information, Btn::Ok, Def::OkWithCheckBox});
        QCOMPARE(answer.result, Res::Ok);
        QVERIFY(answer.checked);
    }
};

QTEST_MAIN(TestOkCancelDlg)
#include "tst_messagedialog.moc"
