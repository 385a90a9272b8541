// The chart window: it opens on the chart the command made, switches between the three, a
// combined chart that cannot be made leaves the switches on the chart still shown, and the
// page is drawn in the window.
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "ui/chart/chartdialog.h"
#include "ui/report/printerservices.h"

#include <QCheckBox>
#include <QImage>
#include <QtTest>

using namespace vz;

namespace {

// This warning is what the combined-chart request gives. It is compared with the last message
// after the combined box is clicked.
constexpr const char *kNoDeposits = "預金出納帳がありません。";

// Members are built in declaration order, so rules and messages exist before window, whose
// callbacks reach them through the captured this.
struct Charts {
    ColumnRules rules;
    ScriptedMessages messages;
    ChartWindow window;
    Charts()
        : window(
              [this](bool combined) -> std::optional<ChartInput> {
                  // A combined request always fails here with this warning. That lets the test see
                  // the dialog go back to the chart still shown.
                  if (combined) {
                      messages.warning(kNoDeposits);
                      return std::nullopt;
                  }
                  ChartInput input;
                  input.rules = &rules;
                  // The book has three rows, and only rows 1 and 2 are filled. Row 1 is an income
                  // of 1000 marked NKR, and row 2 is a 会議費 expense of 300, which gives the one
                  // expense entry in the subjects chart.
                  Book book;
                  book.setRowCount(3);
                  for (int r = 1; r <= 2; ++r) {
                      book.clearRow(r);
                      book.set(r, col::Date, "2024.04.0" + std::to_string(r));
                      book.set(r, col::WesternDate, "2024040" + std::to_string(r));
                  }
                  book.set(1, col::Mark, mark::NKR);
                  book.set(1, col::Income, "1000");
                  book.set(2, col::Subject, "会議費");
                  book.set(2, col::Expense, "300");
                  input.subjects.push_back(SubjectEntry{"513", "会議費"});
                  input.books.push_back(ChartBook{"現金", book});
                  return input;
              },
              [](bool) { return std::string("令和6年度　現金出納帳"); }, "ＭＳ ゴシック", messages)
    {
        // The callback holds only a pointer to rules, so filling them after the window is built
        // works as long as it happens before show().
        applyLedgerRules(rules, false);
    }
};

} // namespace

class TestChartDialog : public QObject {
    Q_OBJECT
private slots:
    void switchesCharts()
    {
        Charts c;
        QVERIFY(c.window.show(ChartKind::Months, false));
        ui::PrinterServices printers;
        ui::ChartDialog dialog(c.window, printers, c.messages);
        QVERIFY(dialog.kindButton(ChartKind::Months)->isChecked());

        dialog.kindButton(ChartKind::Subjects)->click();
        QCOMPARE(c.window.kind(), ChartKind::Subjects);
        QCOMPARE(c.window.data().expense.size(), std::size_t(1));

        // Clicking the box asks the callback for a combined chart. After the warning the box is
        // unticked and the subjects chart stays.
        dialog.combinedBox()->click();
        QCOMPARE(c.messages.lastText(), std::string(kNoDeposits));
        QVERIFY(!dialog.combinedBox()->isChecked());
        QVERIFY(dialog.kindButton(ChartKind::Subjects)->isChecked());
        QVERIFY(!c.window.combined());
    }

    void drawsThePage()
    {
        Charts c;
        QVERIFY(c.window.show(ChartKind::Balance, false));
        ui::PrinterServices printers;
        ui::ChartDialog dialog(c.window, printers, c.messages);
        dialog.view()->resize(800, 600);
        const QImage image = dialog.view()->grab().toImage();
        // The page is white with black strokes on the window's grey.
        int black = 0, white = 0;
        // Every second pixel in each direction is sampled, a quarter of the image, so the
        // one-eighth white floor needs about half of the sampled pixels to be pure white.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QRgb p = image.pixel(x, y);
                black += qGray(p) < 64;
                white += qGray(p) == 255;
            }
        QVERIFY(white > image.width() * image.height() / 8);
        QVERIFY(black > 100);
    }
};

QTEST_MAIN(TestChartDialog)
#include "tst_chartdialog.moc"
