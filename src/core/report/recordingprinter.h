// A printer for tests: draws into a RecordingCanvas and notes its document events
// ("paper 9 1", "beginDoc \"title\"", "newPage", "endDoc", "abortDoc") in the same list,
// so a test sees which drawing landed on which sheet.
#pragma once

#include "report/recordingcanvas.h"
#include "report/reportprinter.h"

namespace vz::report {

class RecordingPrinter : public ReportPrinter {
public:
    explicit RecordingPrinter(int pixelsPerInch = 600, Point offset = {}, int advancePerByte = 50)
        : recording(pixelsPerInch, advancePerByte), m_pixelsPerInch(pixelsPerInch), m_offset(offset)
    {
    }

    RecordingCanvas recording;
    // Failures to simulate.
    bool refusePaper = false;
    bool refuseStart = false;
    bool refuseNewPage = false;
    bool refuseEnd = false;
    bool resolutionUnknown = false;
    bool offsetUnknown = false;

    // Number of sheets started in the current or last document.
    int sheets = 0;

    bool setPaper(int paperCode, PageOrientation orientation) override;
    // Notes "form paper NAME W H".
    bool setFormPaper(const std::string &paperName, int widthMm, int heightMm) override;
    bool beginDocument(const std::string &title) override;
    bool newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    bool printing() const override { return m_printing; }
    ReportCanvas &canvas() override { return recording; }
    std::optional<int> pixelsPerInchX() const override;
    std::optional<int> pixelsPerInchY() const override;
    std::optional<Point> physicalOffset() const override;

private:
    int m_pixelsPerInch;
    Point m_offset;
    bool m_printing = false;
};

} // namespace vz::report
