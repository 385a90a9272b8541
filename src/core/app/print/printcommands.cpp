/*
 * Builds the print source for the ledger and the denomination sheet from the document, the
 * settings records and the screen context, and runs the print and preview commands.
 * runPrintCommand checks the pixel density, the month-day mode, row 1's date and the total row,
 * then hands a PrintWindowRequest to the UI. Only after a print on paper does it ask whether the
 * print came out well. A yes saves the printer-tested flag. A no opens help and, when the notice
 * is on, the print settings dialog, whose values are clamped back into the ComRecord, after which
 * lines per page are recomputed and the window is told of a changed look.
 */
#include "app/print/printcommands.h"

#include "app/session/columnwidths.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "grid/gridcolumns.h"
#include "io/paths.h"
#include "ledger/layout.h"

#include <algorithm>
#include <cstdlib>

namespace vz {

namespace {

const char *const kCashAccountName = "現金";

// Month-day-only printing is refused on the codes listed here, and the settings dialog disables
// the font size for them.
bool isContinuousForm(const std::string &code)
{
    return code == "GB607" || code == "JDL461" || code == "JDL465" || code == "JDL577" || code == "GB773" ||
           code == "MRC32";
}

print::SummaryKind summaryOf(BookView view)
{
    switch (view) {
    case BookView::SummaryBySubject:
        return print::SummaryKind::BySubject;
    case BookView::SummaryByDescription:
        return print::SummaryKind::ByDescription;
    case BookView::SummaryByDate:
        return print::SummaryKind::ByDate;
    case BookView::SummaryBySearch:
        return print::SummaryKind::BySearch;
    case BookView::AllSubjectTable:
        return print::SummaryKind::AllSubjects;
    default:
        // Every other view, including the sorted ones, prints without a summary.
        return print::SummaryKind::None;
    }
}

const TextMeasurer &gridFont(Session &s)
{
    // The fallback is a function-local static, so the returned reference stays valid after the
    // call.
    static const FixedAdvanceMeasurer fallback(8, 16);
    return s.window.ledgerGrid.font ? *s.window.ledgerGrid.font : fallback;
}

} // namespace

print::PrintSource printSourceOf(const BookDocument &doc, const SettingsRecords &records,
                                 const PrintSourceContext &context, const std::string &paperCode)
{
    const ComRecord &com = records.com;
    print::PrintSource src;
    src.book = &doc.book();
    src.com = &com;
    src.rules = &context.rules;
    // An empty paperCode means the settings' paper.
    src.paper = print::paperType(paperCode.empty() ? com.paperName : paperCode, com);
    src.widths = ledgerColumnWidths(com);
    const TextMeasurer &font = context.screenFont;
    // The line-number width comes from the screen font and the row count, not from the settings.
    src.widths[col::LineNo] = lineNumberColumnWidth(GridColumns(font), doc.book().rowCount());
    src.rowHeight = ledgerRowHeight(com, font.textHeight(), context.pixelsPerInch);
    // Another paper than the settings' has its own lines per page.
    src.linesPerPage = paperCode.empty() || paperCode == com.paperName
                           ? doc.linesPerPage
                           : pageLines(paperCode, com.fontSize, doc.linesPerPage);
    src.deposit = doc.file().deposit;
    src.sorted =
        doc.showsSortedData || doc.view() == BookView::SubjectSort || doc.view() == BookView::DateSort;
    src.summary = summaryOf(doc.view());
    // The slot is clamped into 0..kBookSlotCount-1, so an out-of-range slot reads the nearest slot
    // instead of indexing past the array.
    const std::size_t slot =
        static_cast<std::size_t>(std::clamp(doc.slot, 0, static_cast<int>(kBookSlotCount) - 1));
    src.bookTitle = records.bookSlots[slot].bookTitle;
    src.depositFileName = fileNameOf(com.depositBookPath);
    src.yearBox = doc.yearBox;
    src.dates = context.dates;
    // The year of the title is the book's: a view takes row 1 as the book had it.
    const bool fromStart = doc.view() != BookView::None && doc.startRows().size() > 1;
    const BookRow &row1 = fromStart                ? doc.startRows()[1]
                          : doc.book().maxl() >= 1 ? doc.book().row(1)
                                                   : doc.book().row(0);
    src.row1Date = row1[col::Date];
    // atoi yields 0 for empty or non-numeric text.
    src.row1WesternCode = std::atoi(std::string(row1[col::WesternDate]).c_str());

    src.companyName = com.companyName;
    src.sectionCode = com.sectionCode;
    src.sectionName = com.sectionName;
    if (!doc.file().deposit) {
        // The cash book's code is the first account whose name contains the cash name; when none
        // matches, accountCode stays empty.
        src.accountName = kCashAccountName;
        for (const BankAccount &a : records.accounts)
            if (!a.accountName.empty() && a.accountName.find(kCashAccountName) != std::string::npos) {
                src.accountCode = a.depositCode;
                break;
            }
        src.subCode = records.bookSlots[slot].subAccountCode;
        // The continuous forms take the book's own account code and kind when it has them.
        const BookSlot &book = records.bookSlots[slot];
        // The slot's accounting code is used unless it is empty or "111", and its money kind
        // unless it is empty or the cash name; otherwise the values found above are used.
        src.formAccountCode = !book.accountingCode.empty() && book.accountingCode != "111"
                                  ? book.accountingCode
                                  : src.accountCode;
        src.formAccountName =
            !book.moneyKind.empty() && book.moneyKind != kCashAccountName ? book.moneyKind : src.accountName;
    } else {
        // A deposit book matches an account by exact name, and the first match supplies the
        // deposit code, the sub code and the form's sub name.
        src.accountName = com.currentAccountName;
        for (const BankAccount &a : records.accounts)
            if (!a.accountName.empty() && a.accountName == com.currentAccountName) {
                src.accountCode = a.depositCode;
                src.subCode = a.accountCode;
                src.formSubName = a.accountName;
                break;
            }
        src.formAccountCode = src.accountCode;
        src.formAccountName = src.accountName;
        src.formSubCode = src.subCode;
    }
    src.companyCode = com.companyCode;
    return src;
}

print::PrintSource printSourceOf(Session &s, const std::string &paperCode)
{
    const PrintSourceContext context{s.ledgerRules(), s.dateContext(), gridFont(s), s.start.pixelsPerInch};
    return printSourceOf(s.document(), s.settings(), context, paperCode);
}

print::PrintSource denominationPrintSource(Session &s, const print::DenominationSheet &sheet)
{
    print::PrintSource src = printSourceOf(s);
    src.paper = print::denominationPaper(s.com());
    src.denomination = sheet;
    return src;
}

bool runPrintCommand(Session &s, bool preview)
{
    Messages &m = s.messages();
    ComRecord &com = s.com();
    BookDocument &doc = s.document();
    // printSourceOf measures with the starting density, so a changed density refuses printing.
    if (s.platform().currentPixelsPerInch() != s.start.pixelsPerInch) {
        m.warning(print_text::kScaleChanged);
        return false;
    }
    // In month-day mode an empty year box only warns, while a continuous form stops the print;
    // outside that mode, an empty row-1 date only warns.
    if (com.monthDayOnly()) {
        if (doc.yearBox.empty())
            m.warning(print_text::kYearBoxEmpty);
        if (isContinuousForm(com.paperName)) {
            m.warning(print_text::kMonthDayOnForm);
            return false;
        }
    } else if (doc.book().maxl() < 1 || doc.book().at(1, col::Date).empty()) {
        m.warning(print_text::kRow1DateEmpty);
    }
    // Printing needs a last row whose trimmed marker is NGK.
    if (doc.book().maxl() < 1 || trimmedMarker(doc.book().marker(doc.book().maxl())) != mark::NGK) {
        m.warning(print_text::kNoTotalRow);
        return false;
    }

    PrintWindowRequest request;
    request.preview = preview;
    request.source = printSourceOf(s);
    request.settings = &com;
    const PrintWindowResult result = s.ui().runPrintWindow(request);
    // A failed run, or one that printed nothing, still returns true and asks no questions.
    if (result.failed || !result.printed)
        return true;

    // Questions after printing on paper; the settings dialog only when it did not print well.
    if (com.printerTested())
        return true;
    if (m.show(print_text::kPrintedWell, MsgKind::Confirmation, Btn::YesNo, Def::Yes) == Res::Yes) {
        com.setPrintTested('1');
        if (SettingsFiles *files = s.settingsFiles()) {
            ComRecord written = com;
            // The file gets the month-day flag as it was at start, and recordedCom changes only
            // when the write succeeds.
            written.setMonthDayOnly(s.start.startMonthDayOnly);
            if (files->writeCom(written))
                s.start.recordedCom.setPrintTested('1');
        }
        return true;
    }
    // Any answer other than Yes opens help; the settings dialog follows only while
    // showsPrintNotice is on.
    s.platform().openHelp(kPrintProblemsHelpTopic);
    if (com.showsPrintNotice()) {
        PrintSettingsModel model;
        model.paperCode = com.paperName;
        int *adjustX = print::paperAdjustX(com, com.paperName);
        int *adjustY = print::paperAdjustY(com, com.paperName);
        // The offsets are editable only when both pointers exist; they return clamped to -50..50,
        // so 70 becomes 50.
        model.adjustable = adjustX && adjustY;
        model.adjustX = adjustX ? *adjustX : 0;
        model.adjustY = adjustY ? *adjustY : 0;
        model.fontSizeEnabled = !isContinuousForm(com.paperName);
        model.fontSize = com.fontSize;
        model.printLineNumbers = com.printsLineNumbers();
        s.ui().runPrintSettingsDialog(model);
        if (adjustX && adjustY) {
            *adjustX = std::clamp(model.adjustX, -50, 50);
            *adjustY = std::clamp(model.adjustY, -50, 50);
        }
        const int sizeBefore = com.fontSize;
        // A font size outside 9..14, or any size while the field is disabled for a continuous
        // form, is dropped.
        if (model.fontSizeEnabled && model.fontSize >= 9 && model.fontSize <= 14)
            com.fontSize = model.fontSize;
        com.setPrintLineNumbers(model.printLineNumbers ? '1' : '0');
        com.setHidePrintNotice(model.hideNotice ? '1' : '0');
        const int linesBefore = doc.linesPerPage;
        doc.linesPerPage = pageLines(com.paperName, com.fontSize, doc.linesPerPage);
        // The size is the screen font's too: the window shows it and its page breaks.
        if ((com.fontSize != sizeBefore || doc.linesPerPage != linesBefore) && s.window.onLookChanged)
            s.window.onLookChanged();
        // Only A4 and A4Y tell the user that the lines per page changed.
        if ((com.paperName == "A4" || com.paperName == "A4Y") && doc.linesPerPage != linesBefore)
            m.information(print_text::kLinesChanged);
    }
    return true;
}

bool printDenominationTable(Session &s, const print::DenominationSheet &sheet, bool preview)
{
    if (s.platform().currentPixelsPerInch() != s.start.pixelsPerInch) {
        s.messages().warning(print_text::kScaleChanged);
        return false;
    }
    PrintWindowRequest request;
    request.preview = preview;
    request.source = denominationPrintSource(s, sheet);
    request.settings = &s.com();
    // The denomination print succeeds unless the window reports a failure, and no questions follow
    // it.
    return !s.ui().runPrintWindow(request).failed;
}

namespace action {
bool print(Session &s)
{
    return runPrintCommand(s, false);
}
bool printPreview(Session &s)
{
    return runPrintCommand(s, true);
}
} // namespace action

} // namespace vz
