/*
 * Turns book rows into fixed-width journal lines. makeExportLines walks the clamped row range and
 * keeps the rows that isExportedRow accepts. Whether a row has an income or an expense decides
 * which side carries the book's own codes, and every code and amount is padded through
 * shapeExportField. Along the way it records the rows with both amounts, the first amount wider
 * than its field and the first malformed western-date code, and the caller refuses to write in
 * those cases. Widths come from cp932Width, so a two-byte character takes two places.
 */
#include "deposit/export.h"

#include "io/encoding.h"

#include <algorithm>
#include <array>

namespace vz {

namespace {

// Field widths in CP932 bytes: each code field is 4 wide and each amount 11. The amount width is
// also the limit checked for overlongAmountRow.
constexpr int kCodeWidth = 4;
constexpr int kAmountWidth = 11;

// Rows that are no journal lines: carries (also of sorted data, with "X"), subtotals, totals.
bool isExcludedMarker(std::string_view marker)
{
    // Markers are compared whole and case-sensitively, so a marker with blanks around it does not
    // match.
    static const std::array<std::string_view, 11> excluded = {"NKR", "TKR", "HKR", "NKRX", "TKRX", "HKRX",
                                                              "SK",  "KSK", "TGK", "TRK",  "NGK"};
    return std::find(excluded.begin(), excluded.end(), marker) != excluded.end();
}

// An amount as the cell shows it, without thousands separators.
std::string amountText(std::string_view cell)
{
    // Only commas are removed: "1,234,567" gives "1234567", while signs, points and blanks stay.
    std::string out;
    for (char c : cell)
        if (c != ',')
            out += c;
    return out;
}

} // namespace

// A row with an empty Date cell is never exported, whatever its marker.
bool isExportedLine(const BookRow &line)
{
    return !line[col::Date].empty() && !isExcludedMarker(line[col::Mark]);
}

bool isExportedRow(const Book &book, int row)
{
    return isExportedLine(book.row(row));
}

std::string shapeExportField(std::string_view value, int width, int &cuts)
{
    // An empty value becomes width blanks, for example four blanks for an empty code, and no cut
    // is counted.
    if (value.empty())
        return std::string(static_cast<std::size_t>(width), ' ');
    // A lone "-" is returned one byte wide and not padded, so that field is narrower than its
    // width.
    if (value == "-")
        return "-";
    std::string kept;
    std::size_t bytes = 0;
    std::size_t pos = 0;
    // Walks one code point at a time. The first character that would pass the width stops the walk
    // and counts one cut, however many characters remain: "ABCDE" in width 4 keeps "ABCD" and adds
    // 1 to cuts.
    while (pos < value.size()) {
        const std::size_t start = pos;
        const std::size_t w = cp932Width(nextCodePoint(value, pos));
        if (bytes + w > static_cast<std::size_t>(width)) {
            ++cuts;
            break;
        }
        bytes += w;
        kept.append(value.substr(start, pos - start));
    }
    // bytes never exceeds width, because a character is added only when it fits. Example: "12345"
    // in width 11 gets six blanks in front.
    return std::string(static_cast<std::size_t>(width) - bytes, ' ') + kept;
}

ExportLines makeExportLines(const Book &book, const ExportCodes &codes, int firstRow, int lastRow)
{
    ExportLines out;
    // Row 0 is never read, since the range starts at 1 at least and ends at maxl at most. If first
    // passes last, the result is empty.
    const int first = std::max(firstRow, 1);
    const int last = std::min(lastRow, book.maxl());
    const std::string tax = codes.taxExclusive ? "1" : " ";
    for (int r = first; r <= last; ++r) {
        if (!isExportedRow(book, r))
            continue;
        const std::string income = amountText(book.at(r, col::Income));
        const std::string expense = amountText(book.at(r, col::Expense));
        const std::string lineSection(book.at(r, col::SectionCode));
        const std::string subject(book.at(r, col::SubjectCode));
        const std::string memo(book.at(r, col::Memo));
        // The line's own section code wins, and the codes' section stands in only when that cell
        // is empty.
        const std::string section = lineSection.empty() ? codes.sectionCode : lineSection;
        // Debit and credit: section, account, sub-account, amount.
        std::array<std::string, 4> debit, credit;
        if (!income.empty()) {
            // Money came into the book's account from the line's account. With an expense too,
            // the income rule holds except that both sections carry the line's section.
            debit = {expense.empty() ? codes.sectionCode : section, codes.accountCode, codes.subAccountCode,
                     income};
            credit = {section, subject, memo, income};
            if (!expense.empty())
                out.bothSidesRows.push_back(r);
        } else if (!expense.empty()) {
            // Expense only: money left the book's account, so the line's account is debited and
            // the book's own codes are credited.
            debit = {section, subject, memo, expense};
            credit = {codes.sectionCode, codes.accountCode, codes.subAccountCode, expense};
        } else {
            // Neither amount: both sides keep only the default section, with blank account,
            // sub-account and amount fields.
            debit = {codes.sectionCode, "", "", ""};
            credit = {codes.sectionCode, "", "", ""};
        }
        // Only the debit amount is measured, because each branch puts the same amount on both
        // sides. It is checked here because shapeExportField would otherwise cut it silently.
        if (out.overlongAmountRow == 0 && cp932Width(debit[3]) > static_cast<std::size_t>(kAmountWidth))
            out.overlongAmountRow = r;

        const std::string_view westernCode = book.at(r, col::WesternDate);
        // A code counts as a date only when it is exactly eight digits. For example "20230430"
        // passes, and its last six, "230430", become the line's date field.
        const bool codeIsDate =
            westernCode.size() == 8 && westernCode.find_first_not_of("0123456789") == std::string::npos;
        // An empty code is not flagged; it only leaves the date field empty.
        if (!westernCode.empty() && !codeIsDate && out.badDateCodeRow == 0)
            out.badDateCodeRow = r;
        const std::string date(codeIsDate ? westernCode.substr(2, 6) : std::string_view());
        const std::string_view description = book.at(r, col::Description);
        std::string line = "*, ," + date + ",      ,";
        // Debit goes first, then credit. Each side is four shaped fields followed by ten blanks,
        // the tax mark and fixed blanks, and the cuts from both sides add to out.cuts.
        for (const std::array<std::string, 4> *side : {&debit, &credit}) {
            line += shapeExportField((*side)[0], kCodeWidth, out.cuts) + ",";
            line += shapeExportField((*side)[1], kCodeWidth, out.cuts) + ",";
            line += shapeExportField((*side)[2], kCodeWidth, out.cuts) + ",";
            line += shapeExportField((*side)[3], kAmountWidth, out.cuts) + ",";
            line += std::string(10, ' ') + "," + tax + ",  , ,";
        }
        // A present description is written whole, neither cut nor padded; an empty one becomes 40
        // blanks.
        line += description.empty() ? std::string(40, ' ') : description;
        out.lines.push_back(std::move(line));
        // rows stays parallel to lines, so lines[i] came from book row rows[i].
        out.rows.push_back(r);
    }
    return out;
}

} // namespace vz
