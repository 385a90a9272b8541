// The help pages shipped with the program, the help window that shows them and the start
// guide that opens them.
#include "ui/app/helpwindow.h"
#include "ui/app/startguide.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

using namespace vz::ui;

namespace {

const QString kHelp = QStringLiteral(VZ_SHARE_DIR "/help");

// Every context number the menus, the message box and the dialogs open.
const int kTopics[] = {10003, 10006, 10012, 10057, 10065, 10066, 10067, 10078, 10079, 10080, 10082, 10083,
                       10084, 10085, 10086, 10087, 10088, 10089, 10094, 10107, 10111, 10115, 10124, 10204};

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void everyTopicHasAPageWhoseLinksResolve()
    {
        QStringList pages{QStringLiteral("index.html")};
        for (int topic : kTopics)
            pages << QString::number(topic) + QStringLiteral(".html");
        const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
        for (const QString &page : pages) {
            const QString text = readText(QDir(kHelp).filePath(page));
            QVERIFY2(!text.isEmpty(), qPrintable(page));
            QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(page));
            for (auto it = href.globalMatch(text); it.hasNext();) {
                const QString target = it.next().captured(1);
                if (target.isEmpty() || target.contains(QStringLiteral("://")))
                    continue;
                QVERIFY2(QFile::exists(QDir(kHelp).filePath(target)), qPrintable(page + " -> " + target));
            }
        }
    }

    void showsATopicAndFollowsItsLinks()
    {
        THelpWindow window(kHelp);
        QVERIFY(window.showTopic(10006));
        QCOMPARE(window.browser()->documentTitle(), QStringLiteral("目次とキーワード"));
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("目次とキーワード")));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("入力のしかた")));
        window.browser()->setSource(QUrl(QStringLiteral("10085.html")));
        QCOMPARE(window.browser()->documentTitle(), QStringLiteral("詳細設定：バックアップ"));
        window.browser()->backward();
        QCOMPARE(window.browser()->documentTitle(), QStringLiteral("目次とキーワード"));
        window.showContents();
        QCOMPARE(window.browser()->documentTitle(), QStringLiteral("vozirOD ヘルプ"));
    }

    void missingTopicPointsToTheContents()
    {
        THelpWindow window(kHelp);
        QVERIFY(!window.showTopic(12345));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("12345")));
        QVERIFY(window.browser()->toHtml().contains(QStringLiteral("index.html")));
    }

    void startGuideOpensTopicsAndTicksItselfOff()
    {
        QList<int> opened;
        TStartGuide::Actions actions;
        actions.openTopic = [&opened](int topic) { opened << topic; };
        TStartGuide guide(actions, '0');
        QVERIFY(guide.list()->count() > 0);
        // Settings pages are offered only when the window can open them.
        for (int i = 0; i < guide.list()->count(); ++i)
            QVERIFY(!guide.list()->item(i)->text().contains(QStringLiteral("設定を開く")));
        for (int i = 0; i < guide.list()->count(); ++i)
            guide.openItem(i);
        QCOMPARE(opened.size(), guide.list()->count());
        for (int topic : opened)
            QVERIFY2(QFile::exists(THelpWindow::topicFile(kHelp, topic)), qPrintable(QString::number(topic)));
        QCOMPARE(guide.chosenState(), '0');
        guide.notThisRunBox()->setChecked(true);
        QCOMPARE(guide.chosenState(), '1');
        guide.neverBox()->setChecked(true);
        QCOMPARE(guide.chosenState(), '2');

        QString sheet;
        actions.openDetailedSettings = [&sheet](const QString &s) { sheet = s; };
        TStartGuide withSettings(actions, '2');
        QVERIFY(withSettings.neverBox()->isChecked());
        const int last = withSettings.list()->count() - 1;
        QVERIFY(withSettings.list()->item(last)->text().contains(QStringLiteral("詳細設定")));
        withSettings.openItem(last);
        QVERIFY(!sheet.isEmpty());
        withSettings.neverBox()->setChecked(false);
        QCOMPARE(withSettings.chosenState(), '0');
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
