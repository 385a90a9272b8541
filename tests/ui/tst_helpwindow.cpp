// The help pages shipped with the program, the help window that shows them and the start
// guide that opens them.
#include "settings/comrecord.h"
#include "ui/app/appsetup.h"
#include "ui/app/contexthelp.h"
#include "ui/app/helpwindow.h"
#include "ui/app/startguide.h"
#include "ui/base/screenfit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTreeView>
#include <QtTest>

using namespace vz::ui;

namespace {

// Help pages are read from under the VZ_SHARE_DIR macro set at build time.
const QString kHelp = QStringLiteral(VZ_SHARE_DIR "/help");

// Every context number the menus, the message box and the dialogs open.
const int kTopics[] = {10003, 10006, 10012, 10057, 10065, 10066, 10067, 10078, 10079, 10080, 10082, 10083,
                       10084, 10085, 10086, 10087, 10088, 10089, 10094, 10107, 10111, 10115, 10124, 10204};

// Returns an empty string when the file cannot be opened, which the caller treats as a missing
// page; the content is read as UTF-8.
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
    // index.html and every listed topic page must exist and hold a title, and each local link in
    // them must point at an existing file.
    void everyTopicHasAPageWhoseLinksResolve()
    {
        QStringList pages{QStringLiteral("index.html")};
        for (int topic : kTopics)
            pages << QString::number(topic) + QStringLiteral(".html");
        // Group 1 is the target without its fragment, so a link to a fragment only gives an empty
        // target and is skipped, as are targets with a scheme.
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

    // Following a link in the browser and going back restores the topic, and showContents loads
    // the contents page; the window title starts with the page title.
    void showsATopicAndFollowsItsLinks()
    {
        HelpWindow window(kHelp);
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

    void escapeClosesTheWindow()
    {
        HelpWindow window(kHelp);
        window.showTopic(10006);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.browser(), Qt::Key_Escape);
        // Closing is checked with QTRY, so it may happen after the key event returns.
        QTRY_VERIFY(!window.isVisible());
    }

    void missingTopicPointsToTheContents()
    {
        HelpWindow window(kHelp);
        // An unknown topic returns false and shows a page naming the number with a link to
        // index.html.
        QVERIFY(!window.showTopic(12345));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("12345")));
        QVERIFY(window.browser()->toHtml().contains(QStringLiteral("index.html")));
    }

    void startGuideOpensTopicsAndTicksItselfOff()
    {
        QList<int> opened;
        StartGuide::Actions actions;
        actions.openTopic = [&opened](int topic) { opened << topic; };
        // Without openDetailedSettings no item offers settings; each item opens a topic whose page
        // exists.
        StartGuide guide(actions, '0');
        QVERIFY(guide.list()->count() > 0);
        // Settings pages are offered only when the window can open them.
        for (int i = 0; i < guide.list()->count(); ++i)
            QVERIFY(!guide.list()->item(i)->text().contains(QStringLiteral("設定を開く")));
        for (int i = 0; i < guide.list()->count(); ++i)
            guide.openItem(i);
        QCOMPARE(opened.size(), guide.list()->count());
        for (int topic : opened)
            QVERIFY2(QFile::exists(HelpWindow::topicFile(kHelp, topic)), qPrintable(QString::number(topic)));
        // No box ticked gives 0, not-this-run gives 1, never gives 2.
        QCOMPARE(guide.chosenState(), '0');
        guide.notThisRunBox()->setChecked(true);
        QCOMPARE(guide.chosenState(), '1');
        guide.neverBox()->setChecked(true);
        QCOMPARE(guide.chosenState(), '2');

        QString sheet;
        actions.openDetailedSettings = [&sheet](const QString &s) { sheet = s; };
        // With openDetailedSettings set, the last item opens a settings sheet, and a start state
        // of 2 ticks the never box.
        StartGuide withSettings(actions, '2');
        QVERIFY(withSettings.neverBox()->isChecked());
        const int last = withSettings.list()->count() - 1;
        QVERIFY(withSettings.list()->item(last)->text().contains(QStringLiteral("詳細設定")));
        withSettings.openItem(last);
        QVERIFY(!sheet.isEmpty());
        withSettings.neverBox()->setChecked(false);
        QCOMPARE(withSettings.chosenState(), '0');
    }

    void startGuideNeverTakesTheKeyboardAndOpensPagesOnlyWhenAsked()
    {
        QWidget owner;
        auto *edit = new QLineEdit(&owner);
        owner.resize(400, 300);
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        edit->setFocus();
        // Nothing else is open yet, so later checks start clean.
        QVERIFY(!otherWindowOpen(&owner));

        vz::ComRecord com;
        com.setStartGuideState('0');
        QList<int> opened;
        StartGuide::Actions actions;
        actions.openTopic = [&opened](int topic) { opened << topic; };
        QPointer<StartGuide> guide;

        // Shown by the idle timer: not modal, and typing goes on into the owner.
        StartGuide::open(guide, actions, com, &owner, false);
        QVERIFY(guide && guide->isVisible());
        QVERIFY(!guide->isModal());
        // The short wait gives any focus change time to happen before focus is checked.
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QCOMPARE(edit->text(), QStringLiteral("12"));

        // Enter closes it, also on the 開く button: no page opens.
        guide->activateWindow();
        guide->openButton()->setFocus();
        QTest::keyClick(guide->openButton(), Qt::Key_Return);
        QVERIFY(opened.isEmpty());
        // The QPointer turns null once the guide is deleted, so closing it must destroy it.
        QTRY_VERIFY(guide.isNull());

        // Asked from the help menu: Enter in the list closes it too; Esc closes with the
        // boxes kept in the settings.
        StartGuide::open(guide, actions, com, &owner, true);
        QVERIFY(guide->isVisible());
        QTest::keyClick(guide->list(), Qt::Key_Return);
        QVERIFY(opened.isEmpty());
        QTRY_VERIFY(guide.isNull());
        StartGuide::open(guide, actions, com, &owner, true);
        guide->notThisRunBox()->setChecked(true);
        QTest::keyClick(guide->list(), Qt::Key_Escape);
        QTRY_VERIFY(guide.isNull());
        // Esc still saves the boxes: not-this-run is stored in com as 1.
        QCOMPARE(com.startGuideState(), '1');

        // A double click or 開く opens the page.
        StartGuide::open(guide, actions, com, &owner, true);
        // A reopened guide reads the stored state back into its boxes.
        QVERIFY(guide->notThisRunBox()->isChecked());
        QListWidget *list = guide->list();
        const QPoint second = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QVERIFY2(opened.isEmpty(), "a single click only chooses");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(opened.size(), 1);
        guide->list()->setCurrentRow(0);
        guide->openButton()->click();
        QCOMPARE(opened.size(), 2);
        guide->close();
        QTRY_VERIFY(guide.isNull());
    }

    // otherWindowOpen is true while a popup menu or a modal dialog is over the owner and false
    // once it closes.
    void aMenuOrADialogOverTheWindowHoldsTheIdleCount()
    {
        QWidget owner;
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        QVERIFY(!otherWindowOpen(&owner));
        QMenu menu(&owner);
        menu.addAction(QStringLiteral("ファイル"));
        menu.popup(owner.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(otherWindowOpen(&owner));
        menu.close();
        QTRY_VERIFY(!otherWindowOpen(&owner));
        QDialog dialog(&owner);
        // The timer fires inside exec's loop, so the check runs while the dialog is open; reject
        // then ends exec.
        QTimer::singleShot(0, &dialog, [&] {
            QVERIFY(otherWindowOpen(&owner));
            dialog.reject();
        });
        dialog.exec();
    }

    void f1OpensThePageOfWhereTheUserIs()
    {
        QList<int> opened;
        // F1 on a widget without a topic opens the default given here, on a marked widget opens
        // its topic, and a topic on the window applies to its widgets without one; F1 types
        // nothing.
        ContextHelp help([&opened](int topic) { opened << topic; }, 10006);
        qApp->installEventFilter(&help);
        QWidget window;
        auto *plain = new QLineEdit(&window);
        auto *year = new QLineEdit(&window);
        year->move(0, 40);
        setHelpTopic(year, 10083);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_F1);
        year->setFocus();
        QTest::keyClick(year, Qt::Key_F1);
        // A window that names its page answers for every widget in it.
        setHelpTopic(&window, 10204);
        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_F1);
        QCOMPARE(opened, (QList<int>{10006, 10083, 10204}));
        QCOMPARE(plain->text(), QString());
        qApp->removeEventFilter(&help);
    }

    void windowsAreClampedToTheScreen()
    {
        const QRect area(0, 0, 800, 600);
        // Trace: too large a rect shrinks to the area; 600,500 at 300 by 200 overhangs to 900 and
        // 700, so it shifts back to 500,400; one that fits is left alone.
        QCOMPARE(fittedToArea(QRect(100, 50, 900, 1000), area), QRect(0, 0, 800, 600));
        QCOMPARE(fittedToArea(QRect(600, 500, 300, 200), area), QRect(500, 400, 300, 200));
        QCOMPARE(fittedToArea(QRect(10, 20, 300, 200), area), QRect(10, 20, 300, 200));

        ScreenClamp clamp;
        // Installed on the whole application, the clamp keeps a 5000 by 4000 window within the
        // available screen when it is shown.
        qApp->installEventFilter(&clamp);
        HelpWindow help(kHelp);
        help.resize(5000, 4000);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QRect screen = availableScreenArea(&help);
        QVERIFY(screen.contains(help.geometry()));
        qApp->removeEventFilter(&clamp);
    }

    void qtDialogsSpeakJapaneseAndShowWholeFileNames()
    {
        QVERIFY(installQtTranslations(*qApp));
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel)
                     .button(QDialogButtonBox::Cancel)
                     ->text()
                     .contains(QStringLiteral("キャンセル")),
                 true);
        QTemporaryDir dir;
        const QString longName = QStringLiteral("令和６年度_町内会_現金出納帳_会計報告用_最終版_控え.csv");
        QFile f(QDir(dir.path()).filePath(longName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QFileDialog dialog(nullptr, QStringLiteral("開く"), dir.path(), QStringLiteral("出納帳 (*.csv)"));
        prepareFileDialog(dialog);
        // Qt's widget-based dialog, with its tree view named treeView, must be in use after
        // prepareFileDialog.
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The directory listing loads in the background, so QTRY waits for the single file and
        // then for the name column to fit the long name.
        QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 1);
        QTRY_VERIFY(view->header()->sectionSize(0) >= view->fontMetrics().horizontalAdvance(longName));
        // "File name:" and "Cancel" in Japanese.
        bool japanese = false;
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            japanese = japanese || b->text().contains(QStringLiteral("キャンセル"));
        QVERIFY(japanese);
        dialog.reject();
    }
};

// QTEST_MAIN builds the QApplication the help window and dialogs need.
QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
