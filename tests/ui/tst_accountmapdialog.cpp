// 科目の対応表: the window shows every subject with its account, marks the ones without an
// account, and puts typed accounts and chosen tax categories into the model only on OK.
#include "app/deposit/accountmapeditor.h"
#include "ui/deposit/accountmapdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

class TestAccountMapDialog : public QObject {
    Q_OBJECT
private slots:
    void editsReachTheModel()
    {
        AccountMap map;
        map.set({"会費", "諸会費", "", TaxCategory::Exempt});
        AccountMapEditorModel model(map, {"会費", "通信費", "行事費"});
        AccountMapDialog dialog(model);
        dialog.show();
        QTableWidget *table = dialog.table();
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("諸会費"));
        // 行事費 has no account: marked, and counted below the table.
        const QColor marked = table->item(2, 0)->background().color();
        QVERIFY(table->item(2, 0)->background() != table->item(1, 0)->background());
        QVERIFY(marked.red() > marked.green());
        QLabel *count = nullptr;
        for (QLabel *l : dialog.findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("対応のない科目")))
                count = l;
        QVERIFY(count);
        QCOMPARE(count->text(), QStringLiteral("対応のない科目：1 件"));
        QCOMPARE(table->currentRow(), 2); // typing starts at its account
        QCOMPARE(table->currentColumn(), 1);

        table->item(2, 1)->setText(QStringLiteral(" 雑費 "));
        table->item(2, 2)->setText(QStringLiteral("イベント"));
        QCOMPARE(count->text(), QString());
        QVERIFY(table->item(2, 0)->background() == table->item(1, 0)->background());
        qobject_cast<QComboBox *>(table->cellWidget(2, 3))->setCurrentIndex(1);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const AccountMap kept = model.toMap();
        const AccountMapping *m = kept.find("行事費");
        QVERIFY(m);
        QCOMPARE(QString::fromStdString(m->account), QStringLiteral("雑費"));
        QCOMPARE(QString::fromStdString(m->subAccount), QStringLiteral("イベント"));
        QVERIFY(m->tax == TaxCategory::Standard10);
    }
};

QTEST_MAIN(TestAccountMapDialog)
#include "tst_accountmapdialog.moc"
