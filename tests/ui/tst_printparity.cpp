// The same book printed from the print window of the program and by `daxilo-cli print` on the
// same data folder gives the same PDF: page by page the same text and the same picture.
// clang-format off
#include "programfixture.h"
#include "app/session/columnwidths.h"
#include "app/print/printcommands.h"
#include "ui/print/printwindow.h"
#include "ui/report/reportfonts.h"
// clang-format on

#include <QProcess>
#include <QScreen>
#include <QtTest>

#include <cmath>

using namespace vz;
using namespace vz::ui;
using vz::test::Program;

namespace {

// Runs an external tool and returns everything it printed, with stderr merged into stdout, waiting
// at most 120 seconds. The status is the exit code, or -1 if the process crashed. Sanitizer leak
// reports are turned off in the child so they cannot change its exit code or its output.
QByteArray runTool(const QString &program, const QStringList &args, int *status = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    process.waitForFinished(120000);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAll();
}

int pdfPages(const QString &pdf)
{
    const QByteArray info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const int at = static_cast<int>(info.indexOf("Pages:"));
    // Reads the number after the "Pages:" label of pdfinfo, whose length is 6. The result is -1
    // when the label is absent, for example when the tool did not run.
    return at < 0 ? -1 : info.mid(at + 6).trimmed().split('\n').first().toInt();
}

// Page p as text (its layout kept) and as a picture at 50 dpi.
QByteArray pageText(const QString &pdf, int p)
{
    const QString n = QString::number(p);
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                                 QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}
// With no output name, pdftoppm writes the image to standard output. The 50 dpi grey PPM bytes can
// then be compared directly.
QByteArray pagePicture(const QString &pdf, int p)
{
    const QString n = QString::number(p);
    return runTool(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"), QStringLiteral("-f"),
                    n, QStringLiteral("-l"), n, pdf});
}

} // namespace

class TestPrintParity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fonts are substituted before anything is drawn, so both sides resolve the stored font
        // names the same way.
        installFontSubstitutions(); // as the program does at start
        // pdftoppm prints its version to stderr. The merged channels in runTool make that visible,
        // so empty output means the tool is missing.
        if (runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}).isEmpty())
            QSKIP("poppler's tools are not installed");
    }

    void windowAndBatchToolPrintTheSamePages_data()
    {
        QTest::addColumn<QString>("book");
        QTest::newRow("annual") << QStringLiteral("令和１(年締用).csv");
        QTest::newRow("monthly") << QStringLiteral("令和１(月締用).csv");
        QTest::newRow("deposit") << QStringLiteral("ＡＢＣ銀行普通.csv");
    }
    void windowAndBatchToolPrintTheSamePages()
    {
        QFETCH(QString, book);
        // The fixture opens a copy of the sample book and provides its session, main window,
        // temporary folder and data folder.
        Program p(QStringLiteral(VZ_SHARE_DIR "/samples/") + book);
        Session &s = *p.session;
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        // As the program starts on a book: its first drawing fits the columns to the contents.
        fitAllColumns(s);
        p.window->showBook();

        const QString dir = p.dir.path();
        const QString windowPdf = dir + QStringLiteral("/window.pdf");
        PrintWindowRequest request;
        request.source = printSourceOf(s);
        request.settings = &s.com();
        PrintWindow::Services services;
        services.messages = &s.messages();
        services.screenPpi =
            static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
        // Both hooks replace dialogs. The PDF path is fixed, and the printer dialog picks every
        // page, 1 to pageCount, so run() prints without user input.
        services.choosePdf = [&](QWidget *) { return windowPdf; };
        services.printDialog = [](QWidget *, QPrinter &, int pageCount, int &first, int &last) {
            first = 1;
            last = pageCount;
            return true;
        };
        PrintWindow window(request, services);
        const PrintWindowResult result = window.run();
        QVERIFY(!result.failed);

        // The batch tool reads the same file with the same settings.
        const QString batchPdf = dir + QStringLiteral("/batch.pdf");
        int status = -1;
        // The batch tool receives the same data folder and the same book file path. Its merged
        // output is shown if it exits with a non-zero status.
        const QByteArray said =
            runTool(QStringLiteral(VZ_CLI_PATH),
                    {QStringLiteral("--data-folder"), QString::fromStdString(p.data), QStringLiteral("print"),
                     QString::fromStdString(s.document().file().path), batchPdf},
                    &status);
        QVERIFY2(status == 0, said.constData());

        const int pages = pdfPages(windowPdf);
        QVERIFY(pages >= 1);
        QCOMPARE(pdfPages(batchPdf), pages);
        // Pages are compared in order, as layout-preserving text and as a 50 dpi grey picture. The
        // page count comes from the window's PDF and must match the batch PDF first.
        for (int page = 1; page <= pages; ++page) {
            QCOMPARE(pageText(batchPdf, page), pageText(windowPdf, page));
            QVERIFY2(pagePicture(batchPdf, page) == pagePicture(windowPdf, page),
                     qPrintable(QStringLiteral("page %1 is drawn differently").arg(page)));
        }
    }
};

QTEST_MAIN(TestPrintParity)
#include "tst_printparity.moc"
