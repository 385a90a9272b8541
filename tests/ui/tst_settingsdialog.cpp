// The settings windows over their models: every page shows its whole text, a click on a
// control reaches the model and the model's rules show in the widgets, a refused OK keeps
// the window open, and the colour palette takes a click on a cell.
#include "base/scriptedmessages.h"
#include "settings/booktypes.h"
#include "settings/detailedsettings.h"
#include "settings/quicksettings.h"
#include "ui/settings/colourpalettedialog.h"
#include "ui/settings/settingsdialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

namespace {

// A text of the window shown cut: a label, check box or radio button narrower or lower than
// its text, or outside the window.
QString cutText(QWidget &window)
{
    // Walks every descendant, not only direct children, so controls inside group boxes and tab
    // pages are checked too; it returns at the first cut text, so a failure names only one.
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // Hidden widgets, such as those on tab pages that are not current, are skipped, which is
        // why the page test switches tabs before each check.
        if (!w->isVisible())
            continue;
        QString text;
        // QAbstractButton covers check boxes and radio buttons alike; other widget kinds carry no
        // text to check.
        if (auto *l = qobject_cast<QLabel *>(w))
            text = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else
            continue;
        if (text.isEmpty())
            continue;
        // The minimum size hint is what the widget needs to show its text whole, so being smaller
        // in either direction means the text is cut.
        const QSize need = w->minimumSizeHint();
        // The widget's rectangle is mapped into the window's coordinates to test it against the
        // window's own rect: a label at 10,580 sized 100×30 in a 400×600 window ends at y 609 and
        // counts as cut.
        const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (w->width() < need.width() || w->height() < need.height() || !window.rect().contains(inWindow))
            return text;
    }
    // An empty string means nothing is cut, which the tests compare against QString().
    return {};
}

ComRecord com()
{
    ComRecord c = defaultComRecord(MachineDefaults{"data", "ＭＳ ゴシック", 9});
    // Starting from era dates makes the click on the western style below a real change that turns
    // the era name off.
    c.setDateStyle(DateStyle::Era);
    return c;
}

// The model is given pointers to the catalogs and the messages; declaring it last means it is
// destroyed before them.
struct Detailed {
    Detailed()
    {
        in.com = com();
        // Fifteen column titles, the last two empty.
        in.titles = {"No",   "年月日", "K",        "科目",     "メモ",     "B", "T", "摘要",
                     "価格", "数量",   "収入金額", "支出金額", "差引残高", "",  ""};
        in.today = 20261212;
        model =
            std::make_unique<DetailedSettingsModel>(in, SettingsServices{&fonts, &papers, nullptr}, messages);
    }
    DetailedSettingsInput in;
    FixedFontCatalog fonts;
    FixedPaperCatalog papers;
    ScriptedMessages messages;
    std::unique_ptr<DetailedSettingsModel> model;
};

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT
private slots:
    void everyPageShowsItsWholeText()
    {
        Detailed d;
        UserInterface::SettingsDialogSupport support;
        // The callback is asked on OK; returning true lets every OK close the dialog.
        SettingsDialog dialog(*d.model, support, [] { return true; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.tabs()->count(), 8);
        for (int p = 0; p < dialog.tabs()->count(); ++p) {
            dialog.tabs()->setCurrentIndex(p);
            // QTRY_COMPARE retries, giving the layout of the newly shown page time to settle.
            QTRY_COMPARE(cutText(dialog), QString());
        }
    }

    void widgetsForwardToTheModelAndShowItsRules()
    {
        Detailed d;
        UserInterface::SettingsDialogSupport support;
        SettingsDialog dialog(*d.model, support, [] { return true; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *mode = dialog.widgetOf("inputMode");
        const QList<QRadioButton *> items = mode->findChildren<QRadioButton *>();
        QCOMPARE(items.size(), 2);
        // Choosing the second input mode must set the model's value to 1, disable cursorRightEnd
        // and send its message.
        items[1]->click();
        QCOMPARE(d.model->control("inputMode").value, 1);
        QVERIFY(!dialog.widgetOf("cursorRightEnd")->isEnabled());
        QCOMPARE(d.messages.lastText(), std::string(settings_text::kStandardInputMode));
        auto *western = dialog.widgetOf("dateStyle")->findChildren<QRadioButton *>().at(0);
        western->click();
        QVERIFY(!dialog.widgetOf("eraName")->isEnabled());
        auto *quantity = qobject_cast<QCheckBox *>(dialog.widgetOf("quantity"));
        quantity->click();
        QVERIFY(dialog.widgetOf("formula")->isEnabled());
    }

    void refusedOkKeepsTheWindowOpen()
    {
        Detailed d;
        UserInterface::SettingsDialogSupport support;
        int asked = 0;
        // The first call returns false (asked becomes 1) and the second true, so the first accept
        // must leave the dialog open and the second close it.
        SettingsDialog dialog(*d.model, support, [&] { return ++asked > 1; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.accept();
        QVERIFY(dialog.isVisible());
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void refusedEraYearGetsTheFocus()
    {
        Detailed d;
        UserInterface::SettingsDialogSupport support;
        // OK follows the model's own accept, which refuses the era year of 0 set below.
        SettingsDialog dialog(*d.model, support, [&] { return d.model->accept(); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Activating the window lets the focus land on the refused field.
        dialog.activateWindow();
        std::string why;
        // setByLabel stores the value and returns true; the refusal comes only at accept, which
        // then turns to page 1.
        QVERIFY(d.model->setByLabel("和暦の現在年", "0", why));
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.tabs()->currentIndex(), 1);
        QCOMPARE(d.messages.lastText(), std::string(settings_text::kEraYearRange));
        QTRY_VERIFY(dialog.widgetOf("eraYear")->hasFocus());
    }

    void smallDialogsShowTheirWholeText()
    {
        ScriptedMessages messages;
        QuickSettingsModel quick(com(), {}, 96, messages);
        BookTypeModel types(defaultBookSettings(MachineDefaults{"data", "x", 9}), 0, "data/CashCode",
                            TitleBoxes{}, messages);
        TitleSet titles{};
        ColumnNamesModel names(titles, titles, false, TitleBoxes{});
        QuantityFormulaModel formula({}, 0, 0);
        // Each model gets its own dialog, destroyed at the end of its loop turn before the next
        // one opens.
        for (SettingsForm *form : std::initializer_list<SettingsForm *>{&quick, &types, &names, &formula}) {
            UserInterface::SettingsDialogSupport support;
            SettingsDialog dialog(*form, support, [] { return true; });
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTRY_COMPARE(cutText(dialog), QString());
        }
    }

    void paletteTakesTheClickedCell()
    {
        ColourPaletteDialog dialog(0, 96, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int w = dialog.model().cellWidth();
        // Clicks 2 pixels into the fourth cell of the top row: with a cell width of 20 that is x
        // 62, y 2.
        QTest::mouseClick(dialog.palette(), Qt::LeftButton, {}, QPoint(3 * w + 2, 2));
        QCOMPARE(dialog.colour(), 0x0080FF);
        QTRY_COMPARE(cutText(dialog), QString());
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
