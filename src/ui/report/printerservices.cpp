// Printers through QPrinterInfo, QPrinter and QPrintDialog.
#include "ui/report/printerservices.h"

#include "io/atomicfile.h"
#include "ui/app/appsetup.h"
#include "ui/report/pdfdocument.h"
#include "ui/report/qtreportcanvas.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace vz::ui {

using namespace vz::report;

namespace {

// Used as the save dialog's title through QString::fromUtf8, so the text must stay UTF-8.
const char *const kPdfDialogCaption = "PDFファイルの保存";
// Both spellings of the extension are listed so that upper-case file names also show in the
// dialog.
const char *const kPdfFilter = "PDF (*.pdf *.PDF)";

// Papers the PDF target offers.
const QPageSize::PageSizeId kPdfPapers[] = {QPageSize::A3,    QPageSize::A4,    QPageSize::A5,
                                            QPageSize::JisB4, QPageSize::JisB5, QPageSize::Letter,
                                            QPageSize::Legal};

} // namespace

std::optional<QPageSize> pageSizeForCode(int code)
{
    // Windows paper ids 12 and 13 are the JIS sizes.
    if (code == 12)
        return QPageSize(QPageSize::JisB4);
    if (code == 13)
        return QPageSize(QPageSize::JisB5);
    // With an int, QPageSize::id looks up a Windows paper id. Any id it does not know comes back
    // as Custom, which has no fixed size, so the caller gets nothing.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return std::nullopt;
    return QPageSize(id);
}

int paperCodeOf(const QPageSize &size)
{
    // An invalid size gets code 0.
    return size.isValid() ? size.windowsId() : 0;
}

bool isPdfPrinterName(const QString &name)
{
    // The match is on substrings and is case-sensitive, so "Print to PDF" or "ACROBAT Writer"
    // match, while "pdf" in lower case does not.
    return name.contains(QLatin1String("PDF")) || name.contains(QLatin1String("Acrobat")) ||
           name.contains(QLatin1String("ACROBAT"));
}

// --- PrinterServices ---------------------------------------------------------------------

PrinterServices::PrinterServices()
{
    // The list starts empty, so refresh finds no current name and selects the last entry, the PDF
    // target.
    refresh();
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    const int index = defaultName.isEmpty() ? -1 : static_cast<int>(m_names.indexOf(defaultName));
    // For example, with names {A, B, PDF target}: a default printer B selects 1, and no default or
    // an unlisted one selects 2, the PDF target.
    m_index = index >= 0 ? index : static_cast<int>(m_names.size()) - 1;
}

void PrinterServices::refresh()
{
    // QList::value returns an empty string for an out-of-range index, so this is sound even before
    // m_index points anywhere.
    const QString current = m_names.value(m_index);
    m_names = QPrinterInfo::availablePrinterNames();
    // Removing the name and appending it again leaves exactly one PDF target, always at the end,
    // even if the system lists a printer by that name.
    m_names.removeAll(QString::fromLatin1(kPdfTargetName));
    m_names << QString::fromLatin1(kPdfTargetName);
    // The selection follows the printer's name across the rebuild. If that printer is gone, the
    // PDF target is selected.
    const int index = current.isEmpty() ? -1 : static_cast<int>(m_names.indexOf(current));
    m_index = index >= 0 ? index : static_cast<int>(m_names.size()) - 1;
}

bool PrinterServices::setPrinterIndex(int index)
{
    // setPrinterName relies on this check: an unknown name gives indexOf -1, which is rejected
    // here.
    if (index < 0 || index >= m_names.size())
        return false;
    m_index = index;
    return true;
}

bool PrinterServices::setPrinterName(const QString &name)
{
    return setPrinterIndex(static_cast<int>(m_names.indexOf(name)));
}

QList<PaperName> PrinterServices::paperNames() const
{
    QList<PaperName> papers;
    // The PDF target offers its fixed list. Every other target lists what its driver reports.
    if (isPdfTarget()) {
        for (QPageSize::PageSizeId id : kPdfPapers) {
            const QPageSize size(id);
            papers.append({size.name(), paperCodeOf(size)});
        }
        return papers;
    }
    for (const QPageSize &size : QPrinterInfo::printerInfo(printerName()).supportedPageSizes())
        papers.append({size.name(), paperCodeOf(size)});
    return papers;
}

// --- QtReportPrinter ---------------------------------------------------------------------

QtReportPrinter::QtReportPrinter() = default;

QtReportPrinter::~QtReportPrinter()
{
    // Destroying a printer mid-job aborts it, so the painter ends and any temporary file is
    // removed.
    if (printing())
        abortDocument();
}

std::unique_ptr<QtReportPrinter> QtReportPrinter::forPrinter(const QString &name)
{
    std::unique_ptr<QtReportPrinter> p(new QtReportPrinter);
    p->m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    // Full page puts the origin at the paper's corner, not at the printable area's.
    p->m_printer->setFullPage(true);
    return p;
}

std::unique_ptr<QtReportPrinter> QtReportPrinter::forPdf(const QString &fileName)
{
    std::unique_ptr<QtReportPrinter> p(new QtReportPrinter);
    p->m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->m_printer->setOutputFormat(QPrinter::PdfFormat);
    p->m_printer->setResolution(kPdfResolution);
    p->m_printer->setFullPage(true);
    p->m_printer->setOutputFileName(fileName);
    // Kept apart from the printer's output name, which beginDocument points at a temporary file
    // for a while.
    p->m_pdfFileName = fileName;
    return p;
}

std::unique_ptr<QtReportPrinter> QtReportPrinter::forCurrent(const PrinterServices &services,
                                                             const QString &pdfFileName)
{
    return services.isPdfTarget() ? forPdf(pdfFileName) : forPrinter(services.printerName());
}

bool QtReportPrinter::setPaper(int paperCode, PageOrientation orientation)
{
    const std::optional<QPageSize> size = pageSizeForCode(paperCode);
    if (!size)
        return false;
    // A driver without the standard size may still take it as a custom size.
    if (!m_printer->setPageSize(*size) &&
        !m_printer->setPageSize(
            QPageSize(size->size(QPageSize::Millimeter), QPageSize::Millimeter, size->name())))
        return false;
    m_printer->setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    m_printer->setFullPage(true);
    return true;
}

bool QtReportPrinter::setFormPaper(const std::string &paperName, int widthMm, int heightMm)
{
    const QString name = QString::fromStdString(paperName);
    bool set = false;
    // A driver paper with the same name is preferred. An empty name or PDF output goes straight to
    // the exact millimetre size.
    if (!name.isEmpty() && m_printer->outputFormat() != QPrinter::PdfFormat)
        for (const QPageSize &size : QPrinterInfo::printerInfo(m_printer->printerName()).supportedPageSizes())
            if (size.name() == name) {
                set = m_printer->setPageSize(size);
                break;
            }
    if (!set)
        set = m_printer->setPageSize(
            QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    if (!set)
        return false;
    // Form papers are always portrait, with width and height taken as given.
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setFullPage(true);
    return true;
}

bool QtReportPrinter::beginDocument(const std::string &title)
{
    if (printing())
        return false;
    m_printer->setDocName(QString::fromStdString(title));
    // The PDF target can be changed to a file in the printer dialog: follow it.
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty())
        m_pdfFileName = m_printer->outputFileName();
    if (!m_pdfFileName.isEmpty()) {
        const QFileInfo target(m_pdfFileName);
        // The temporary file sits in the target's folder, hidden and uniquely named, e.g.
        // "/docs/.book.pdf.XXXXXX" with the X's filled in.
        m_pdfPart = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                                     target.fileName() + QStringLiteral(".XXXXXX"));
        // Opening creates the file and reserves its name. It is closed at once, since the printer
        // is given only the name.
        if (!m_pdfPart->open()) {
            m_pdfPart.reset();
            return false;
        }
        m_pdfPart->close();
        m_printer->setOutputFileName(m_pdfPart->fileName());
    }
    // Whenever a PDF file is the target this branch is taken, so the QPainter path below serves
    // printers. The document gets the paper's full rectangle in whole points and the printer's
    // resolution.
    if (m_pdfPart) {
        const QRect paper = m_printer->pageLayout().fullRectPoints();
        m_pdf = std::make_unique<PdfDocument>(m_printer->resolution(), paper.width(), paper.height());
        // The real target name is put back, since this writer does not print through the printer.
        m_printer->setOutputFileName(m_pdfFileName);
        return true;
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_pdfPart.reset();
        // On failure the output name is restored, so a later attempt starts from the real target.
        if (!m_pdfFileName.isEmpty())
            m_printer->setOutputFileName(m_pdfFileName);
        return false;
    }
    m_canvas = std::make_unique<QtReportCanvas>(*m_painter);
    return true;
}

bool QtReportPrinter::newPage()
{
    if (m_pdf) {
        // Pages of the PDF writer cannot fail to start, unlike a printer's.
        m_pdf->newPage();
        return true;
    }
    return printing() && m_printer->newPage();
}

void QtReportPrinter::finishPainting()
{
    // The canvas was built on the painter, so it goes first. Only then is the painter ended and
    // released.
    m_canvas.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    if (!m_pdfFileName.isEmpty())
        m_printer->setOutputFileName(m_pdfFileName);
}

bool QtReportPrinter::endDocument()
{
    if (!printing())
        return false;
    if (m_pdf) {
        // The document's name becomes the PDF title. The bytes then replace the target file in one
        // atomic write, and resetting the temporary file deletes it.
        const QByteArray bytes = m_pdf->finish(m_printer->docName().toStdString());
        m_pdf.reset();
        m_pdfPart.reset();
        return vz::writeFileAtomic(
                   m_pdfFileName.toStdString(),
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
            .ok;
    }
    finishPainting();
    // With no temporary file, the job went to a printer and is complete once painting ends.
    if (!m_pdfPart)
        return true;
    const vz::WriteResult written =
        vz::copyFileAtomic(m_pdfPart->fileName().toStdString(), m_pdfFileName.toStdString());
    m_pdfPart.reset();
    return written.ok;
}

void QtReportPrinter::abortDocument()
{
    if (!printing())
        return;
    if (m_pdf) {
        // Dropping the PDF writer discards its pages, and the target file is left as it was.
        m_pdf.reset();
        m_pdfPart.reset();
        return;
    }
    // Only a printer job is aborted. Temporary output is simply deleted.
    if (!m_pdfPart)
        m_printer->abort();
    finishPainting();
    m_pdfPart.reset();
}

ReportCanvas &QtReportPrinter::canvas()
{
    if (m_pdf)
        return m_pdf->canvas();
    return *m_canvas;
}

std::optional<int> QtReportPrinter::pixelsPerInchX() const
{
    const int dpi = m_printer->resolution();
    // A resolution of 0 or less is reported as unknown.
    return dpi > 0 ? std::optional<int>(dpi) : std::nullopt;
}

std::optional<int> QtReportPrinter::pixelsPerInchY() const
{
    // QPrinter has one resolution for both axes.
    return pixelsPerInchX();
}

std::optional<Point> QtReportPrinter::physicalOffset() const
{
    const QRectF paper = m_printer->paperRect(QPrinter::DevicePixel);
    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    if (!paper.isValid() || !page.isValid())
        return std::nullopt;
    // This is the printable area's offset from the paper's corner in device pixels, e.g. paper
    // left 0 and page left 50 give x = 50.
    return Point{static_cast<int>(page.left() - paper.left()), static_cast<int>(page.top() - paper.top())};
}

// --- Dialogs -----------------------------------------------------------------------------

bool execPrintDialog(QWidget *parent, QPrinter &printer, int pageCount, int &firstPage, int &lastPage)
{
    // Copies and range are reset each time, so choices from the last dialog do not carry over.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    // At least 1, so a report with no pages still gives the dialog a valid range of 1 to 1.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setFromTo(1, std::max(1, pageCount));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        firstPage = dialog.fromPage();
        lastPage = dialog.toPage();
    } else {
        firstPage = 1;
        // A lastPage of 0 marks "all pages" rather than an explicit end page.
        lastPage = 0;
    }
    printer.setFullPage(true);
    return true;
}

namespace {

// The folder of the last PDF file chosen in this run.
QString &lastPdfFolder()
{
    // A function-local static: it lasts for this run only and is never saved.
    static QString folder;
    return folder;
}

} // namespace

QString pdfStartPath(const QString &suggested)
{
    // An absolute suggestion is used unchanged. Anything else becomes a file name in a fallback
    // folder.
    if (QFileInfo(suggested).isAbsolute())
        return suggested;
    QString folder = lastPdfFolder();
    // The fallback order is the last chosen folder, then Documents, then home, each only if it
    // exists as a folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    QString name = suggested;
    // Characters barred from Windows file names become underscores, so "A/B:1" becomes "A_B_1" and
    // cannot reach a subfolder.
    for (const QChar forbidden : QStringLiteral("/\\:*?\"<>|"))
        name.replace(forbidden, QLatin1Char('_'));
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

void rememberPdfFolder(const QString &chosenFile)
{
    lastPdfFolder() = QFileInfo(chosenFile).absolutePath();
}

QString choosePdfFileName(QWidget *parent, const QString &suggested)
{
    QFileDialog dialog(parent, QString::fromUtf8(kPdfDialogCaption), pdfStartPath(suggested),
                       QString::fromUtf8(kPdfFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    prepareFileDialog(dialog);
    // A name typed without an extension gets ".pdf" appended.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The chosen file's folder becomes the starting folder for the next dialog in this run.
    rememberPdfFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

} // namespace vz::ui
