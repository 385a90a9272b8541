// The test printer's document events.
#include "report/recordingprinter.h"

namespace vz::report {

// A refused paper leaves no line in the recording. The orientation is written as its integer
// value, for example "paper 9 1".
bool RecordingPrinter::setPaper(int paperCode, PageOrientation orientation)
{
    if (refusePaper)
        return false;
    recording.note("paper " + std::to_string(paperCode) + " " +
                   std::to_string(static_cast<int>(orientation)));
    return true;
}

bool RecordingPrinter::setFormPaper(const std::string &paperName, int widthMm, int heightMm)
{
    if (refusePaper)
        return false;
    recording.note("form paper " + paperName + " " + std::to_string(widthMm) + " " +
                   std::to_string(heightMm));
    return true;
}

// A refused start records nothing and leaves printing off. A successful start counts the first
// sheet, so sheets is 1 before any newPage.
bool RecordingPrinter::beginDocument(const std::string &title)
{
    if (refuseStart)
        return false;
    recording.note("beginDoc \"" + title + "\"");
    m_printing = true;
    sheets = 1;
    return true;
}

// Fails without a note when no document is being printed, so a newPage before beginDocument or
// after endDocument never adds a sheet.
bool RecordingPrinter::newPage()
{
    if (refuseNewPage || !m_printing)
        return false;
    recording.note("newPage");
    ++sheets;
    return true;
}

bool RecordingPrinter::endDocument()
{
    // Printing is switched off before the refusal check, so a refused end still ends the document;
    // only the "endDoc" note is missing.
    m_printing = false;
    if (refuseEnd)
        return false;
    recording.note("endDoc");
    return true;
}

// Always notes "abortDoc", even when no document was started.
void RecordingPrinter::abortDocument()
{
    recording.note("abortDoc");
    m_printing = false;
}

std::optional<int> RecordingPrinter::pixelsPerInchX() const
{
    if (resolutionUnknown)
        return std::nullopt;
    return m_pixelsPerInch;
}

// Both axes report the single resolution given to the constructor, and both become unknown
// together.
std::optional<int> RecordingPrinter::pixelsPerInchY() const
{
    return pixelsPerInchX();
}

std::optional<Point> RecordingPrinter::physicalOffset() const
{
    if (offsetUnknown)
        return std::nullopt;
    return m_offset;
}

} // namespace vz::report
