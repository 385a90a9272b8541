// The fiscal year of a book, its name, and where the next one starts.
#include "ledger/fiscalyear.h"

#include "ledger/dates.h"
#include "ledger/editing.h"

#include <cstdlib>

namespace vz {

namespace {

// Months counted from year 0, so that windows can be compared and moved by months.
int monthIndex(int year, int month)
{
    // Example: April 2024 gives 2024 × 12 + 3 = 24291. windowAt(24291) turns it back into year
    // 2024, month 4.
    return year * 12 + (month - 1);
}

FiscalWindow windowAt(int index)
{
    return FiscalWindow{index / 12, index % 12 + 1};
}

std::optional<Ymd> readCode(std::string_view code)
{
    // Only exactly eight ASCII digits are read, as yyyymmdd. Example: "20240405" gives 2024-04-05.
    // Eight digits fit in an int, and a date like "20240231" gives nullopt.
    if (code.size() != 8)
        return std::nullopt;
    int value = 0;
    for (char c : code) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    const Ymd date{value / 10000, value / 100 % 100, value % 100};
    if (!isValidDate(date.year, date.month, date.day))
        return std::nullopt;
    return date;
}

// The first dated row other than `skip`, when row 1 is dated.
std::optional<Ymd> firstDate(const Book &book, int skip)
{
    // Row 1 must have text in column 1. After that, the first row whose code reads wins, even when
    // that is not row 1.
    if (book.maxl() < 1 || book.at(1, col::Date).empty())
        return std::nullopt;
    for (int r = 1; r <= book.maxl(); ++r)
        if (r != skip)
            if (const std::optional<Ymd> date = rowDate(book, r))
                return date;
    return std::nullopt;
}

std::string eraYearNumber(int year)
{
    // Year 1 of an era is written 元 rather than 1.
    return year == 1 ? std::string("元") : std::to_string(year);
}

} // namespace

Ymd FiscalWindow::lastDay() const
{
    // Example: a window starting April 2024 ends 11 months later, in March 2025, on day 31.
    const FiscalWindow last = windowAt(monthIndex(firstYear, firstMonth) + 11);
    return Ymd{last.firstYear, last.firstMonth, daysInMonth(last.firstYear, last.firstMonth)};
}

bool FiscalWindow::contains(const Ymd &date) const
{
    // Only the month matters: the window covers twelve whole months.
    const int at = monthIndex(date.year, date.month);
    const int first = monthIndex(firstYear, firstMonth);
    return at >= first && at < first + 12;
}

int FiscalWindow::yearOfMonth(int month) const
{
    // Example: for a window starting April 2024, month 2 gives 2025 and month 5 gives 2024.
    return month >= firstMonth ? firstYear : firstYear + 1;
}

std::optional<Ymd> rowDate(const Book &book, int row)
{
    // A code left in a row whose column-1 date was emptied does not count.
    if (row < 1 || row > book.maxl() || book.at(row, col::Date).empty())
        return std::nullopt;
    return readCode(book.at(row, col::WesternDate));
}

std::optional<FiscalWindow> bookFiscalYear(const Book &book)
{
    const std::optional<Ymd> first = firstDate(book, 0);
    if (!first)
        return std::nullopt;
    // The window begins in the month of the first dated row, not in a configured start month.
    return FiscalWindow{first->year, first->month};
}

std::optional<FiscalWindow> entryWindow(const Book &book, int cursorRow)
{
    // Row 1 sets the year itself. Skipping the cursor row in firstDate stops its old date from
    // choosing the window.
    if (cursorRow <= 1)
        return std::nullopt;
    const std::optional<Ymd> first = firstDate(book, cursorRow);
    if (!first)
        return std::nullopt;
    const FiscalWindow window{first->year, first->month};
    // Only the nearest dated row above the cursor is checked. When it lies past the window's last
    // month, the window slides so that its month becomes the last. Example: a window of April 2024
    // to March 2025 with June 2025 above gives July 2024 to June 2025.
    for (int r = std::min(cursorRow, book.maxl() + 1) - 1; r >= 1; --r) {
        const std::optional<Ymd> above = rowDate(book, r);
        if (!above)
            continue;
        if (monthIndex(above->year, above->month) > monthIndex(window.lastDay().year, window.lastDay().month))
            return windowAt(monthIndex(above->year, above->month) - 11);
        break;
    }
    return window;
}

std::optional<Ymd> nearestDatedLine(const Book &book, int row)
{
    // Rows above are searched first, nearest first, then rows below.
    for (int r = std::min(row, book.maxl() + 1) - 1; r >= 1; --r)
        if (const std::optional<Ymd> date = rowDate(book, r))
            return date;
    for (int r = row + 1; r <= book.maxl(); ++r)
        if (const std::optional<Ymd> date = rowDate(book, r))
            return date;
    return std::nullopt;
}

FiscalWindow fiscalYearOf(const Ymd &today, int startMonth)
{
    if (startMonth < 1 || startMonth > 12)
        startMonth = kDefaultFiscalStartMonth;
    // Example: 2024-02-10 with start month 4 falls in the window starting April 2023.
    return FiscalWindow{today.month >= startMonth ? today.year : today.year - 1, startMonth};
}

std::string fiscalYearName(const FiscalWindow &window, const DateContext &ctx)
{
    if (!ctx.eraBook())
        return std::to_string(window.firstYear) + "年度";
    // The era is taken from the window's last day. Example with the default context: April 2019
    // ends in March 2020, which is 令和, and 2019 - 2018 gives 令和元年度. April 2018 ends before
    // 20190501, giving 平成30年度.
    const EraDate era = eraOfDate(window.lastDay(), ctx);
    const int base = era.eraName == kEraHeisei ? kHeiseiYearBase : ctx.newEraBaseYear;
    return era.eraName + eraYearNumber(window.firstYear - base) + "年度";
}

std::string fiscalYearName(const std::optional<Ymd> &row1, const DateContext &ctx)
{
    if (row1)
        return fiscalYearName(FiscalWindow{row1->year, row1->month}, ctx);
    // Without a dated first row the year box names the year.
    std::string year = ctx.yearBox;
    if (!ctx.eraBook() || year.empty())
        return year + "年度";
    // Example: a year box of "01" reads as 1 and is written 元. Text that does not read as a number
    // above 0 is used as typed.
    const int number = std::atoi(year.c_str());
    return (ctx.eraBox.empty() ? ctx.currentEraName : ctx.eraBox) +
           (number > 0 ? eraYearNumber(number) : year) + "年度";
}

std::string bookFiscalYearName(const Book &book, const DateContext &ctx)
{
    const std::optional<FiscalWindow> window = bookFiscalYear(book);
    return window ? fiscalYearName(*window, ctx) : fiscalYearName(std::nullopt, ctx);
}

Ymd nextFiscalStart(const Book &shown, const Ymd &today, int startMonth)
{
    if (const std::optional<FiscalWindow> window = bookFiscalYear(shown))
        return window->next().firstDay();
    // Without a dated book, the fallback is the fiscal year containing today, not the one after
    // it.
    return fiscalYearOf(today, startMonth).firstDay();
}

std::optional<Book> nextYearBook(const Book &book, const DateContext &ctx)
{
    const std::optional<FiscalWindow> held = bookFiscalYear(book);
    // At least two rows are needed: row 1 and the last row.
    if (!held || book.maxl() < 2)
        return std::nullopt;
    return nextYearBook(book, held->next().firstDay(), ctx);
}

Book nextYearBook(const Book &book, const Ymd &start, const DateContext &ctx)
{
    Book next = book;
    const int maxl = next.maxl();
    if (maxl < 2)
        return next;
    // The balance is read before the middle rows go. The new book ends up with three rows: row 1,
    // one cleared line and the old last row.
    const std::string finalBalance(next.at(maxl, col::Balance));
    if (maxl > 2)
        removeLines(next, 2, maxl - 1);
    insertLine(next, 2);
    renumberRows(next, 1);
    next.set(1, col::Date, bookDateText(start, ctx));
    next.set(1, col::WesternDate, std::to_string(ymdCode(start)));
    next.set(1, col::Income, finalBalance);
    next.set(1, col::Expense, {});
    next.set(1, col::Balance, finalBalance);
    // A first line that was an ordinary one becomes the carry row it now is.
    if (!isCarryMarker(trimmedMarker(next.marker(1)))) {
        next.set(1, col::Description, label::CarryYear);
        next.set(1, col::Mark, mark::NKR);
        // These columns are emptied so the carry row keeps only its date, label and amounts.
        for (int c : {col::SubjectCode, col::Subject, col::Memo, col::SectionCode, col::DescriptionCode,
                      col::Price, col::Quantity})
            next.set(1, c, {});
    }
    // The total row as the recalculation leaves it: the carried balance alone.
    const int total = next.maxl();
    next.set(total, col::Income, finalBalance);
    next.set(total, col::Expense, {});
    next.set(total, col::Balance, finalBalance);
    return next;
}

std::string yearCopyName(const std::string &baseName, const std::string &yearName)
{
    // Example: "kakei" and "2024年度" give "kakei_2024年度.csv".
    return baseName + "_" + yearName + ".csv";
}

std::string nextYearName(const std::string &baseName, const std::string &yearName,
                         const std::string &nextName)
{
    // Only the first occurrence is replaced. Example: "kakei2024年度" with "2024年度" and "2025年度"
    // gives "kakei2025年度.csv". An empty or absent yearName falls back to yearCopyName.
    const std::size_t at = yearName.empty() ? std::string::npos : baseName.find(yearName);
    if (at == std::string::npos)
        return yearCopyName(baseName, nextName);
    return baseName.substr(0, at) + nextName + baseName.substr(at + yearName.size()) + ".csv";
}

Ymd fiscalStart(const Book &shown, const Ymd &today, int startMonth)
{
    if (const std::optional<FiscalWindow> window = bookFiscalYear(shown))
        return window->firstDay();
    return fiscalYearOf(today, startMonth).firstDay();
}

NewBookStart newBookStart(const Book &shown, const Ymd &today, int startMonth, ClosingUnit closingUnit)
{
    const std::string_view row1 = shown.maxl() >= 1 ? trimmedMarker(shown.marker(1)) : std::string_view();
    ClosingUnit unit = closingUnit;
    // A row 1 carry marker beginning NKR, TKR or HKR overrides the configured closing unit. The
    // start date does not depend on the unit.
    if (row1.starts_with(mark::NKR))
        unit = ClosingUnit::Year;
    else if (row1.starts_with(mark::TKR))
        unit = ClosingUnit::Month;
    else if (row1.starts_with(mark::HKR))
        unit = ClosingUnit::Day;
    NewBookStart start;
    start.date = nextFiscalStart(shown, today, startMonth);
    start.label = unit == ClosingUnit::Month ? label::CarryMonth
                  : unit == ClosingUnit::Day ? label::CarryDay
                                             : label::CarryYear;
    start.mark = unit == ClosingUnit::Month ? mark::TKR : unit == ClosingUnit::Day ? mark::HKR : mark::NKR;
    return start;
}

} // namespace vz
