#include "ledger/bookdocument.h"

#include "grid/columnrules.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/encoding.h"
#include "io/paths.h"

#include <cstdio>
#include <cstdlib>

namespace vz {

namespace {

std::string digitsOnly(const std::string &s)
{
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// The Western-date code of a line read without one; empty when its date has no known form.
// Returns nullopt when the era of the book must be asked first.
std::optional<std::string> codeForReadDate(const std::string &date, const BookReadRules &rules,
                                           std::optional<bool> eraIsHeisei)
{
    const std::string digits = digitsOnly(date);
    if (date.size() == 10 && digits.size() == 8)
        return digits;
    if (date.size() == 5 && digits.size() == 4) {
        char code[16];
        std::snprintf(code, sizeof code, "%04d%s", rules.modificationYear, digits.c_str());
        return std::string(code);
    }
    if (date.size() == 8 && digits.size() == 6) {
        if (!eraIsHeisei)
            return std::nullopt;
        const int eraYear = std::atoi(digits.substr(0, 2).c_str());
        const int year = eraYear + (*eraIsHeisei ? 1988 : rules.newEraBaseYear);
        return std::to_string(year) + digits.substr(2);
    }
    return std::string();
}

} // namespace

BookReadResult interpretBookFile(std::string_view bytes, const BookReadRules &rules)
{
    BookReadResult out;
    BookFileRead read = readBookBytes(bytes);
    // A book ends at the row limit (the total row may stand one beyond it).
    if (read.rows.size() > static_cast<std::size_t>(kMaxBookRow) + 2) {
        read.rows.resize(static_cast<std::size_t>(kMaxBookRow) + 2);
        read.failed = true;
    }
    // A file that is not empty but gives no book rows is not a book.
    if (!bytes.empty() && read.rows.size() < 2) {
        out.isBook = false;
        out.partial = true;
        return out;
    }
    Book &b = out.book;
    b.rows() = std::move(read.rows);
    if (b.rows().empty())
        b.rows().resize(1);
    out.lastFieldCount = read.lastFieldCount;
    out.sibling = read.sibling;
    out.partial = read.failed;

    DateStyle dateStyle = rules.dateStyle;
    // The first line tells the date style of a cash book.
    if (!rules.deposit)
        dateStyle = b.at(0, col::LineNo) == "1" ? DateStyle::Era : DateStyle::Western;
    std::optional<bool> monthDayOnly;
    std::optional<bool> eraIsHeisei = rules.eraIsHeisei;
    // The era of lines without a code follows row 1's code when it has one.
    if (b.maxl() >= 1 && b.at(1, col::WesternDate).size() == 8)
        eraIsHeisei = std::atoi(b.at(1, col::WesternDate).c_str()) < rules.currentEraStart;
    bool formatFailed = false;
    for (int r = 1; r <= b.maxl() && !formatFailed; ++r) {
        BookRow &row = b.row(r);
        row[col::LineNo] = std::to_string(r);
        std::string &date = row[col::Date];
        if (dateStyle == DateStyle::Western && rules.isSample && date.size() == 8 && date[2] == '.') {
            const int yy = std::atoi(date.substr(0, 2).c_str());
            date = std::to_string(yy + rules.currentEraBaseYear) + date.substr(2);
        }
        if (codePointCount(date) > 4 && !rules.deposit) {
            monthDayOnly = date.size() == 5;
            if (date.size() == 8)
                dateStyle = DateStyle::Era;
            else if (date.size() == 10)
                dateStyle = DateStyle::Western;
        }
        if (r == 1) {
            const std::string_view m = row[col::Mark];
            if (m.find("NKR") != std::string_view::npos)
                out.closingUnit = ClosingUnit::Year;
            else if (m.find("TKR") != std::string_view::npos)
                out.closingUnit = ClosingUnit::Month;
            else if (m.find("HKR") != std::string_view::npos)
                out.closingUnit = ClosingUnit::Day;
            out.showsSortedData = !m.empty() && m.back() == 'X';
        }
        for (int k : {col::Income, col::Expense, col::Balance}) {
            std::string &cell = row[static_cast<std::size_t>(k)];
            if (cell.empty())
                continue;
            // Whole yen without separators, as books are written: group the digits directly.
            if (rules.rules->decimals(k) == 0 && cell.size() <= 13 && cell.front() != '0' &&
                cell.find_first_not_of("0123456789") == std::string::npos) {
                cell = groupThousands(cell);
                continue;
            }
            bool err = parseMoney(cell).status == MoneyRead::OutOfRange;
            std::string shown = err ? std::string() : formatForColumn(*rules.rules, k, cell, true, err);
            if (err) {
                formatFailed = true;
                b.setRowCount(r); // rows read so far stay
                break;
            }
            row[static_cast<std::size_t>(k)] = shown;
        }
        if (formatFailed)
            break;
        if (row[col::WesternDate].empty() && codePointCount(date) > 4) {
            std::optional<std::string> code = codeForReadDate(date, rules, eraIsHeisei);
            if (!code) {
                out.needsEraAnswer = true;
                return out;
            }
            row[col::WesternDate] = *code;
            if (!code->empty()) {
                out.codesMade = true;
                out.fiveCharacterCodes = out.fiveCharacterCodes || date.size() == 5;
            }
        }
        if (row[col::Mark] == mark::TGK)
            out.hasPeriodTotals = true;
    }
    if (formatFailed)
        out.partial = true;
    if (!rules.deposit) {
        out.dateStyle = dateStyle;
        out.monthDayOnly = monthDayOnly;
    }

    // The last line carries the program version, pixels per inch and book name.
    if (b.maxl() >= 1 && b.at(b.maxl(), col::Mark) == mark::NGK) {
        BookRow &last = b.row(b.maxl());
        const std::string ppi = last[col::SubjectCode];
        out.storedPixelsPerInch = ppi.empty() ? 96 : std::atoi(ppi.c_str());
        if (out.storedPixelsPerInch <= 0)
            out.storedPixelsPerInch = 96;
        out.storedBookName = last[col::Subject];
        last[col::SubjectCode].clear();
        last[col::Subject].clear();
        last[col::LineNo].clear();
    }
    // Columns 13 and 14 are always titled the same, also for layouts without them.
    b.at(0, col::Mark) = "ﾏｰｸ";
    b.at(0, col::WesternDate) = "西暦符号";
    return out;
}

std::optional<DateStyle> dateStyleFromFirstDate(const Book &book, DateStyle current)
{
    if (book.maxl() < 1 || book.at(1, col::Date).empty())
        return std::nullopt;
    const std::string &first = book.at(1, col::Date);
    const bool western = first.size() >= 4 && std::atoi(first.substr(0, 4).c_str()) > 1900 &&
                         digitsOnly(first.substr(0, 4)).size() == 4;
    const DateStyle style = western ? DateStyle::Western : DateStyle::Era;
    if (style == current)
        return std::nullopt;
    return style;
}

void dropCodesOfUndatedRows(Book &book)
{
    for (int r = 1; r <= book.maxl(); ++r)
        if (book.at(r, col::Date).empty())
            book.at(r, col::WesternDate).clear();
}

bool bookFileBytes(const Book &book, const BookWriteRules &rules, std::string &bytes,
                   BookEncodeFailure *failure)
{
    std::vector<BookRow> rows;
    rows.reserve(static_cast<std::size_t>(book.rowCount()));
    for (int r = 0; r <= book.maxl(); ++r) {
        BookRow row = book.row(r);
        if (r == 0) {
            row[col::LineNo] = rules.dateStyle == DateStyle::Era ? "1" : "0";
        } else {
            for (int k : {col::Income, col::Expense, col::Balance})
                row[static_cast<std::size_t>(k)] = stripSeparators(row[static_cast<std::size_t>(k)]);
            if (row[col::Mark].empty())
                row[col::Mark] = mark::Ordinary;
            if (r == book.maxl()) {
                row[col::LineNo] = rules.version.substr(0, 4);
                row[col::SubjectCode] = std::to_string(rules.pixelsPerInch);
                row[col::Subject] = rules.bookName;
            }
        }
        rows.push_back(std::move(row));
    }
    return encodeBookRows(rows, bytes, failure);
}

std::string bookBackupNameOf(const std::string &path)
{
    const std::string ext = extensionOf(path);
    if (!equalsIgnoreCase(ext, ".csv"))
        return {};
    std::string out = path;
    out.back() = '~';
    return out;
}

void adoptReadBook(BookDocument &doc, BookReadResult &&read, const std::string &path)
{
    doc.book = std::move(read.book);
    doc.partial = read.partial;
    doc.sibling = read.sibling;
    doc.lastFieldCount = read.lastFieldCount;
    doc.showsSortedData = read.showsSortedData;
    doc.hasPeriodTotals = read.hasPeriodTotals;
    doc.storedPixelsPerInch = read.storedPixelsPerInch;
    doc.changed = read.codesMade;
    doc.isNew = false;
    doc.view = BookView::None;
    doc.path = path;
    doc.folder = folderOf(path);
    doc.fileName = fileNameOf(path);
}

WriteResult writeBookFileBytes(const std::string &path, const std::string &bytes, bool rotateBackup)
{
    std::function<bool()> rotate;
    const std::string backup = bookBackupNameOf(path);
    if (rotateBackup && !backup.empty() && fileExists(path))
        rotate = [path, backup] { return copyFileAtomic(path, backup).ok; };
    return writeFileAtomic(path, bytes, rotate);
}

} // namespace vz
