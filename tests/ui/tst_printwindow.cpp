// The print window on a small book: page buttons and keys, the fitted view, the remembered
// size, printing the page shown, and printing a range chosen in the printer dialog (or
// nothing when it is cancelled), all to the PDF target.
// clang-format off
#include "app/print/printcommands.h"
#include "ui/print/printwindow.h"
#include "base/scriptedmessages.h"
#include "grid/ledgerrules.h"
#include "ledger/layout.h"
#include "ui/report/reportfonts.h"
// clang-format on

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

namespace {

// Pages of a PDF the program wrote (its page objects are plain text).
int pdfPageCount(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

struct SmallBook {
    SmallBook()
    {
        com.setDateStyle(DateStyle::Western);
        com.fontSize = 12;
        com.printFontName = "ＭＳ ゴシック";
        com.previewWidth = 0; // no stored bounds
        applyLedgerRules(rules, false);
        book.setRowCount(72);
        const auto titles = defaultLedgerTitles(false);
        for (int c = 0; c < col::Count; ++c)
            book.set(0, c, titles[static_cast<std::size_t>(c)]);
        for (int r = 1; r < 71; ++r) {
            book.set(r, col::Date,
                     "2023.04." + std::string(r % 28 < 9 ? "0" : "") + std::to_string(r % 28 + 1));
            book.set(r, col::Description, "摘要" + std::to_string(r));
            book.set(r, col::Income, "1,000");
            book.set(r, col::Balance, std::to_string(r) + ",000");
            book.set(r, col::Mark, " ");
        }
        book.set(71, col::Mark, mark::NGK);
        request.source.book = &book;
        request.source.com = &com;
        request.source.rules = &rules;
        request.source.paper = print::paperType("A4", com);
        const auto w = ledgerColumnWidths(com);
        for (int c = 0; c < col::Count; ++c)
            request.source.widths[static_cast<std::size_t>(c)] = w[static_cast<std::size_t>(c)];
        request.source.linesPerPage = 30;
        request.source.bookTitle = "現金出納帳";
        request.source.row1Date = book.at(1, col::Date);
        request.settings = &com;
        printers.setPrinterName(QString::fromLatin1(kPdfTargetName));
        services.messages = &messages;
        services.printers = &printers;
        services.screenPpi = 96;
    }
    ComRecord com;
    ColumnRules rules;
    Book book;
    PrintWindowRequest request;
    ScriptedMessages messages;
    PrinterServices printers;
    PrintWindow::Services services;
};

} // namespace

class TestPrintWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }

    void pagesKeysAndZoom()
    {
        SmallBook b;
        b.request.preview = true;
        PrintWindow w(b.request, b.services);
        w.resize(900, 700);
        w.show();
        w.showActualSize();
        QCOMPARE(w.model().pageCount(), 3);
        QCOMPARE(w.pageImage().size(), QSize(794, 1123));
        QTest::keyClick(&w, Qt::Key_PageUp); // nothing before page 1
        QCOMPARE(w.model().page(), 1);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(w.model().page(), 2);
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(w.model().page(), 3);
        QTest::keyClick(&w, Qt::Key_PageDown); // nothing after the last page
        QCOMPARE(w.model().page(), 3);
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.model().page(), 1);

        // Fitted: the page shrinks to the window; the size is remembered as 'S'.
        w.showFitted();
        QVERIFY(w.model().fitted());
        QVERIFY(w.pageImage().height() < 700);
        w.rememberSize();
        QCOMPARE(b.com.previewSizeState(), 'S');
        QCOMPARE(QString::fromStdString(b.messages.lastText()),
                 QString::fromUtf8(print::kRememberFittedSize));
        w.showActualSize();
        w.rememberSize();
        QCOMPARE(b.com.previewSizeState(), '0');
        // Closing keeps the window's bounds.
        w.close();
        QVERIFY(b.com.previewWidth > 0);
    }

    void printsTheShownPageAndChosenRanges()
    {
        QTemporaryDir dir;
        SmallBook b;
        b.request.preview = true;
        const QString single = dir.filePath(QStringLiteral("page.pdf"));
        b.services.choosePdf = [&](QWidget *) { return single; };
        PrintWindow w(b.request, b.services);
        w.showActualSize();
        w.goNext();
        w.printShownPage();
        QCOMPARE(pdfPageCount(single), 1);
        QCOMPARE(w.model().page(), 2); // the preview goes on where it was

        // Printing: a cancelled printer dialog prints nothing; a range prints its pages.
        SmallBook p;
        p.request.preview = false;
        const QString range = dir.filePath(QStringLiteral("range.pdf"));
        p.services.printDialog = [](QWidget *, QPrinter &, int, int &, int &) { return false; };
        p.services.choosePdf = [&](QWidget *) { return range; };
        {
            PrintWindow cancelled(p.request, p.services);
            QCOMPARE(cancelled.run().failed, false);
        }
        QVERIFY(!QFile::exists(range));
        p.services.printDialog = [](QWidget *, QPrinter &, int pages, int &first, int &last) {
            first = 2;
            last = pages;
            return true;
        };
        PrintWindow printing(p.request, p.services);
        QCOMPARE(printing.run().failed, false);
        QCOMPARE(pdfPageCount(range), 2);
    }

    void continuousForms()
    {
        // A Hisago form previews on its own page size (254 x 280 mm at 100 %).
        SmallBook b;
        b.request.preview = true;
        b.com.paperName = "GB773";
        b.request.source.paper = print::paperType("GB773", b.com);
        b.request.source.linesPerPage = 26;
        {
            PrintWindow w(b.request, b.services);
            w.showActualSize();
            QCOMPARE(w.pageImage().size(), QSize(960, 1058));
        }
        QVERIFY(b.messages.shown.empty()); // 96 pixels per inch: no notice

        // On a scaled screen the OCR forms give a notice first, until it is ticked off.
        QTemporaryDir dir;
        SmallBook p;
        p.request.preview = false;
        p.com.paperName = "JDL461";
        p.request.source.paper = print::paperType("JDL461", p.com);
        p.request.source.linesPerPage = 27;
        p.services.screenPpi = 120;
        p.services.choosePdf = [&](QWidget *) { return dir.filePath(QStringLiteral("form.pdf")); };
        p.services.printDialog = [](QWidget *, QPrinter &, int, int &first, int &last) {
            first = 1;
            last = 1;
            return true;
        };
        p.messages.queue(Res::Ok, true);
        {
            PrintWindow printing(p.request, p.services);
            QCOMPARE(printing.run().failed, false);
        }
        QCOMPARE(p.messages.shown.size(), std::size_t(1));
        QCOMPARE(p.messages.shown[0].defaultButton, Def::OkWithCheckBox);
        QCOMPARE(p.com.previewNoticeShown(), '1');
        QCOMPARE(pdfPageCount(dir.filePath(QStringLiteral("form.pdf"))), 1);
        PrintWindow again(p.request, p.services);
        QCOMPARE(again.run().failed, false);
        QCOMPARE(p.messages.shown.size(), std::size_t(1));
    }
};

QTEST_MAIN(TestPrintWindow)
#include "tst_printwindow.moc"
