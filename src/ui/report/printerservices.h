// Printer services for the report engine: the printer list with an always-present PDF
// target, the current printer, paper codes and names, and report printers over QPrinter
// (paper printers and PDF files) with the printer dialog.
#pragma once

#include "report/reportprinter.h"

#include <QList>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>
#include <optional>

class QPainter;
class QWidget;

namespace vz::ui {

class PdfDocument;
class QtReportCanvas;

// The synthetic printer that writes a PDF file; printing works with it alone.
constexpr const char *kPdfTargetName = "PDF";
constexpr int kPdfResolution = 600;

// A paper the printer's driver offers: its name and its paper code (9 A4, 12 JIS B4, ...).
struct PaperName {
    QString name;
    int code = 0;
    friend bool operator==(const PaperName &, const PaperName &) = default;
};

// Paper code to page size through the Windows paper ids (12 and 13 are JIS B4 and B5);
// nothing for a code without a size.
std::optional<QPageSize> pageSizeForCode(int code);
// The paper code of a page size (0 when it has none).
int paperCodeOf(const QPageSize &size);
// A printer whose name contains "PDF", "Acrobat" or "ACROBAT" prints to a PDF file.
bool isPdfPrinterName(const QString &name);

// The printers and which of them is current.
class PrinterServices {
public:
    // Reads the installed printers; the current one is the system's default printer, else
    // the PDF target.
    PrinterServices();
    void refresh();

    // Installed printers followed by "PDF".
    const QStringList &printerNames() const { return m_names; }
    int printerIndex() const { return m_index; }
    QString printerName() const { return m_names.value(m_index); }
    // False (nothing changes) for an index or name not in the list.
    bool setPrinterIndex(int index);
    bool setPrinterName(const QString &name);
    // The current printer is the synthetic PDF target.
    bool isPdfTarget() const { return printerName() == QLatin1String(kPdfTargetName); }
    // The current printer prints to PDF (the target or a PDF printer by name).
    bool isPdfPrinter() const { return isPdfPrinterName(printerName()); }
    // Papers of the current printer, in the driver's order.
    QList<PaperName> paperNames() const;

private:
    QStringList m_names;
    int m_index = 0;
};

// A report printer over a QPrinter. A PDF file is drawn by the program's own writer
// (PdfDocument) and put in place only when the document ends, so a failed or cancelled
// print never replaces an existing file; paper printers are drawn with QPainter.
class QtReportPrinter : public vz::report::ReportPrinter {
public:
    ~QtReportPrinter() override;

    // The installed printer `name` at its own resolution.
    static std::unique_ptr<QtReportPrinter> forPrinter(const QString &name);
    // The PDF target writing `fileName` at 600 pixels per inch.
    static std::unique_ptr<QtReportPrinter> forPdf(const QString &fileName);
    // The current printer of `services` (`pdfFileName` for the PDF target).
    static std::unique_ptr<QtReportPrinter> forCurrent(const PrinterServices &services,
                                                       const QString &pdfFileName);

    QPrinter &printer() { return *m_printer; }
    // Where the PDF target writes (empty for paper printers).
    QString pdfFileName() const { return m_pdfFileName; }

    bool setPaper(int paperCode, vz::report::PageOrientation orientation) override;
    bool setFormPaper(const std::string &paperName, int widthMm, int heightMm) override;
    bool beginDocument(const std::string &title) override;
    bool newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    bool printing() const override { return m_painter != nullptr || m_pdf != nullptr; }
    vz::report::ReportCanvas &canvas() override;
    std::optional<int> pixelsPerInchX() const override;
    std::optional<int> pixelsPerInchY() const override;
    std::optional<vz::report::Point> physicalOffset() const override;

private:
    QtReportPrinter();
    void finishPainting();

    std::unique_ptr<QPrinter> m_printer;
    QString m_pdfFileName;
    std::unique_ptr<QTemporaryFile> m_pdfPart;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<QtReportCanvas> m_canvas;
    std::unique_ptr<PdfDocument> m_pdf; // a PDF file is written by the program's own writer
};

// The printer dialog over `printer` with pages 1..pageCount and one copy. The user may
// choose another printer there. Returns false when cancelled; otherwise the chosen range
// (lastPage 0: to the last page).
bool execPrintDialog(QWidget *parent, QPrinter &printer, int pageCount, int &firstPage, int &lastPage);

// Asks where to write the PDF; empty when cancelled. A suggested bare file name starts in
// the folder of the last PDF chosen in this run, or else the user's documents folder.
QString choosePdfFileName(QWidget *parent, const QString &suggested);
// Where that dialog starts for `suggested` (a bare name has characters no file name may
// hold replaced), and the folder it remembers once a file is chosen.
QString pdfStartPath(const QString &suggested);
void rememberPdfFolder(const QString &chosenFile);

} // namespace vz::ui
