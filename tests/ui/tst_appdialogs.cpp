// Small windows of the program: the first-run dialog and the version window show all of
// their text, with room around it.
#include "app/session/firstrundialog.h"
#include "ui/app/aboutdialog.h"
#include "ui/app/firstrundialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

namespace {

// Every label of the window is as tall as its text needs at its width and lies inside the
// window; the name of the first failing label, or "".
QString cutLabel(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        const QRect inWindow(label->mapTo(&window, QPoint(0, 0)), label->size());
        if (label->height() < needed || label->width() < label->minimumSizeHint().width() ||
            !window.rect().contains(inWindow))
            return label->text();
    }
    return {};
}

} // namespace

class TestAppDialogs : public QObject {
    Q_OBJECT
private slots:
    void firstRunDialogShowsItsWholeSample_data()
    {
        QTest::addColumn<int>("pixelsPerInch");
        QTest::addColumn<int>("mainFontPoints");
        QTest::addColumn<int>("chosenSize");
        QTest::newRow("96 dpi, as it comes") << 96 << 9 << -1;
        QTest::newRow("96 dpi, 9P chosen") << 96 << 9 << 0;
        QTest::newRow("120 dpi, 9P as it comes") << 120 << 9 << 0;
        QTest::newRow("120 dpi, 12P chosen") << 120 << 9 << 2;
        QTest::newRow("120 dpi, 12P main font, 9P chosen") << 120 << 12 << 1;
    }
    void firstRunDialogShowsItsWholeSample()
    {
        QFETCH(int, pixelsPerInch);
        QFETCH(int, mainFontPoints);
        QFETCH(int, chosenSize);
        FirstRunDialog dialog(makeFirstRunDialog(pixelsPerInch, mainFontPoints), QApplication::font());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The size can be chosen on every screen, and the choice is the answer.
        for (QAbstractButton *button : dialog.sizeGroup()->buttons())
            QVERIFY(button->isEnabled());
        if (chosenSize >= 0) {
            dialog.sizeGroup()->button(chosenSize)->click();
            QCOMPARE(dialog.answer().fontPoints,
                     makeFirstRunDialog(pixelsPerInch, mainFontPoints).sizes[chosenSize].points);
        }
        QTRY_COMPARE(cutLabel(dialog), QString());
    }

    void versionWindowLeavesRoomAroundItsTitle()
    {
        // A Japanese font in which the large bold title is the widest line of the window.
        const QFont appFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 9));
        AboutDialog box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(cutLabel(box), QString());
        // Blank window to the right of the drawn title (bold glyphs may reach past their
        // measured width), as wide as a line of text is high.
        QLabel *title = box.findChild<QLabel *>(QStringLiteral("programName"));
        QVERIFY(title);
        const QImage shot = box.grab().toImage();
        const QRect rows(title->mapTo(&box, QPoint(0, 0)), title->size());
        int rightmostInk = -1;
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128)
                    rightmostInk = std::max(rightmostInk, x);
        const int blank = shot.width() - 1 - rightmostInk;
        const int wanted = box.fontMetrics().height();
        QApplication::setFont(appFont);
        QVERIFY(rightmostInk > 0);
        QVERIFY2(blank >= wanted,
                 qPrintable(QStringLiteral("%1 pixels blank, %2 wanted").arg(blank).arg(wanted)));
    }
};

QTEST_MAIN(TestAppDialogs)
#include "tst_appdialogs.moc"
