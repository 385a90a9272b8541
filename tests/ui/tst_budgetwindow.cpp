// The budget editor window: amounts and remarks typed into its table reach the budget, the
// totals and the 予備費 line follow, a text that is no amount is refused with its message,
// a subject moves to the other part, and 保存 writes the budget file.
// moc does not read the core's headers (it cannot parse their C++20).
#ifndef Q_MOC_RUN
#include "app/analysis/budgeteditor.h"
#include "base/scriptedmessages.h"
#include "io/encoding.h"
#include "ui/budget/budgetwindows.h"
#endif

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vz;

class TestBudgetWindow : public QObject {
    Q_OBJECT
private slots:
    void typedAmountsReachTheBudgetAndItsFile()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("令和１(年締用)_2019年度予算.csv").toStdString();
        const std::vector<SubjectEntry> list = {{"401", "会費"}, {"131", "普通預金"}, {"513", "会議費"}};
        const std::vector<SubjectSum> sums = {{{"401", "会費"}, *Money::fromYen(220000), Money()}};
        BudgetEditor editor(BudgetPlace{path, "令和元年度", 2019}, LoadedBudget{}, list, {"普通預金"}, sums);
        ScriptedMessages messages;
        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *table = dialog->findChild<QTableWidget *>();
            QVERIFY(table);
            const auto rowOf = [&](const QString &name) {
                for (int r = 0; r < table->rowCount(); ++r)
                    if (table->item(r, 1)->text() == name)
                        return r;
                return -1;
            };
            // 会費 stands in the income part by its amounts; the own-money subject is not offered.
            QCOMPARE(table->item(rowOf("会費"), 0)->text(), QStringLiteral("収入"));
            QCOMPARE(rowOf("普通預金"), -1);
            table->item(rowOf("会費"), 2)->setText("240,000");
            QApplication::processEvents();
            table->item(rowOf("会議費"), 2)->setText("abc");
            QApplication::processEvents();
            QCOMPARE(QString::fromStdString(messages.lastText()), QString(budget_editor_text::kNotAnAmount));
            table->item(rowOf("会議費"), 2)->setText("15000");
            QApplication::processEvents();
            table->item(rowOf("会議費"), 3)->setText("お茶代");
            QApplication::processEvents();
            QCOMPARE(table->item(rowOf("収入合計"), 2)->text(), QStringLiteral("240,000"));
            auto *balance = dialog->findChild<QLabel *>();
            QCOMPARE(balance->text(), QStringLiteral("予備費 225,000円（収入予算合計 − 支出予算合計）"));
            // 会議費 moved to the income part keeps its amount.
            table->setCurrentCell(rowOf("会議費"), 1);
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("収入の部へ"))
                    b->click();
            QCOMPARE(table->item(rowOf("会議費"), 0)->text(), QStringLiteral("収入"));
            QCOMPARE(table->item(rowOf("収入合計"), 2)->text(), QStringLiteral("255,000"));
            if (const QByteArray shot = qgetenv("VZ_SCREENSHOT"); !shot.isEmpty())
                dialog->grab().save(QString::fromUtf8(shot));
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("保存"))
                    b->click();
            dialog->close();
            checked = true;
        });
        ui::runBudgetEditorWindow(editor, messages, nullptr);
        QVERIFY(checked);
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Conversion text = decodeCp932(file.readAll().toStdString());
        QVERIFY(text.ok);
        QCOMPARE(QString::fromStdString(text.text),
                 QStringLiteral("部,コード,科目,予算額,備考,\r\n収入,401,会費,240000,,\r\n収入,513,会議費,"
                                "15000,お茶代,\r\n"));
    }
};

QTEST_MAIN(TestBudgetWindow)
#include "tst_budgetwindow.moc"
