// The window icon is found beside the program data, in the build tree as when installed, in
// every rendered size; a program data folder without icons gives none rather than a broken one.
#include "ui/app/appicon.h"

#include <QIcon>
#include <QTemporaryDir>
#include <QtTest>

class TestAppIcon : public QObject {
    Q_OBJECT
private slots:
    void iconBesideTheProgramData()
    {
        const QIcon icon = vz::ui::programIcon(VZ_SHARE_DIR);
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (int side : {16, 48, 256}) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
            const QImage image = icon.pixmap(side, side).toImage();
            // Drawn, not blank: the yen coin's gold is somewhere in it.
            bool gold = false;
            for (int y = 0; y < image.height() && !gold; ++y)
                for (int x = 0; x < image.width() && !gold; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    gold = c.alpha() > 200 && c.red() > 180 && c.green() > 120 && c.blue() < 90;
                }
            QVERIFY2(gold, qPrintable(QString::number(side)));
        }
    }

    void noIconFilesGiveNoIcon()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("share/vozirod")));
        QIcon::setThemeSearchPaths({dir.path() + QStringLiteral("/share/icons")});
        QVERIFY(vz::ui::programIcon((dir.path() + QStringLiteral("/share/vozirod")).toStdString()).isNull());
    }
};

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
