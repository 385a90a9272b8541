// What a printout is made from: the rows shown (the book or a view of it), the settings the
// layouts read, the column widths and titles, the texts of the corporate header, and the
// paper's page size, position adjustment and layout.
#pragma once

#include "grid/columnrules.h"
#include "ledger/book.h"
#include "ledger/dates.h"
#include "settings/comrecord.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vz::print {

// How a paper's pages are laid out.
enum class Layout {
    Plain,        // "A4", "A4Y" and any unknown code: the ruled table
    Corporate,    // "A4YC": the table under the company header, with the stamp block
    Denomination, // the denomination table page
    Continuous,   // the pre-printed continuous forms: only the texts, into the forms' boxes
};

struct PaperType {
    std::string code;
    Layout layout = Layout::Plain;
    int widthMm = 210, heightMm = 297;
    bool landscape = false;
    // A month change always starts a new page and marker rows count only at a month's end.
    bool monthPaged = false;
    // Horizontal and vertical position adjustment (-50..50) with the form's built-in offset.
    int adjustX = 0, adjustY = 0;
};

// The paper of a code, with its adjustment from the settings. A code without a layout of
// its own prints as "A4" without adjustment.
PaperType paperType(const std::string &code, const ComRecord &com);
// The denomination table's paper (A4 portrait with the A4 adjustment).
PaperType denominationPaper(const ComRecord &com);
// The horizontal and vertical adjustment fields of a paper code (null for a code without
// one); the quick print-settings dialog changes them.
int *paperAdjustX(ComRecord &com, const std::string &code);
int *paperAdjustY(ComRecord &com, const std::string &code);

// Which summary table is shown (its marker ends the title).
enum class SummaryKind { None, BySubject, ByDescription, AllSubjects, BySearch, ByDate };

// The denomination counter's table as it prints: filled by the counter. Rows are the
// grid's rows from the heading (row 0) to the total row; every row has six cells
// (No, 金種, 枚数, 小計, 年月日, 時間) as the counter shows them.
struct DenominationSheet {
    std::vector<std::array<std::string, 6>> rows;
    // The counter's column widths in screen pixels.
    std::array<int, 6> columnWidths{50, 80, 66, 106, 98, 90};
    // The counter's default row height in screen pixels.
    int rowHeight = 21;
    // When the count was made ("08.12.13 9:05:00"), for the title; empty when unknown.
    std::string countedAt;
    // The cash book's balance and the counted total less it, as the balance column shows
    // amounts; empty when the shown book is no cash book.
    std::string bookBalance, difference;
};

struct PrintSource {
    // The rows as shown: row 0 the titles, 1..maxl the book or the view, the last the total row.
    const Book *book = nullptr;
    const ComRecord *com = nullptr;
    // The ledger's column rules (number display of amounts).
    const ColumnRules *rules = nullptr;
    PaperType paper;
    // Grid column widths in screen pixels; 0 or less is a hidden column.
    std::array<int, col::Count> widths{};
    // The ledger grid's default row height in screen pixels.
    int rowHeight = 21;
    // Ledger lines per page (PGLINE).
    int linesPerPage = 30;
    bool deposit = false;
    // A sorted view is shown: its first data row is row 1.
    bool sorted = false;
    SummaryKind summary = SummaryKind::None;
    // The cash book's name (TitleName); a deposit book's file name.
    std::string bookTitle;
    std::string depositFileName;
    // The year box and the date rules (era years).
    std::string yearBox;
    DateContext dates;
    // Row 1 of the book itself (while a view is shown: as it was when the view was made),
    // for the year of the title and of the period label.
    std::string row1Date;
    int row1WesternCode = 0;
    // The corporate header's texts.
    std::string companyName, accountCode, accountName, subCode, sectionCode, sectionName;
    // The continuous forms' header texts: the account code and name (the cash book's may be
    // replaced by the book's own), the bank account's code and name (deposit books only)
    // and the company code.
    std::string formAccountCode, formAccountName, formSubCode, formSubName, companyCode;
    // Set when the denomination table is printed instead of the book.
    std::optional<DenominationSheet> denomination;
};

} // namespace vz::print
