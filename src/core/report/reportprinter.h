// What the report engine needs of a printer: paper set-up, the document and its pages,
// the canvas of the current page and the device's resolution and offsets. The GUI
// implements it over QPrinter (paper printers and the PDF target); tests use
// RecordingPrinter.
#pragma once

#include "report/reportcanvas.h"

#include <optional>
#include <string>

namespace vz::report {

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // Paper code (9 A4, 12 JIS B4, 13 JIS B5, 8 A3, 11 A5) and orientation for the next
    // document. False when the printer's settings cannot be changed.
    virtual bool setPaper(int paperCode, PageOrientation orientation) = 0;

    // A continuous form's paper: the printer's paper named `paperName` when it offers one,
    // else a page of widthMm x heightMm, portrait. False when neither can be set.
    virtual bool setFormPaper(const std::string &paperName, int widthMm, int heightMm)
    {
        (void)paperName;
        (void)widthMm;
        (void)heightMm;
        return false;
    }

    // Starts a document named `title` on a first, empty page. False when the job cannot start.
    virtual bool beginDocument(const std::string &title) = 0;
    // Ends the current sheet and starts the next. False when the device refuses.
    virtual bool newPage() = 0;
    // Ends the document; false when what was printed could not be delivered (a PDF file
    // that cannot be written).
    virtual bool endDocument() = 0;
    // Ends the job without printing what is not yet printed.
    virtual void abortDocument() = 0;
    virtual bool printing() const = 0;

    // The current page's canvas; valid while printing.
    virtual ReportCanvas &canvas() = 0;

    // Pixels per inch of the device; nothing when the query fails.
    virtual std::optional<int> pixelsPerInchX() const = 0;
    virtual std::optional<int> pixelsPerInchY() const = 0;
    // Top-left corner of the printable area on the paper, in device pixels; nothing when
    // the query fails.
    virtual std::optional<Point> physicalOffset() const = 0;
};

} // namespace vz::report
