#include "ledger/carry.h"

#include "io/encoding.h"
#include "ledger/editing.h"

#include <algorithm>

namespace vz {

namespace {

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A western-date code yyyymmdd of a real month and day.
std::optional<Ymd> readCode(std::string_view code)
{
    if (code.size() != 8 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = std::stoi(std::string(code));
    const Ymd d{value / 10000, value / 100 % 100, value % 100};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string codeText(const Ymd &d)
{
    std::string s = std::to_string(ymdCode(d));
    return std::string(8 - std::min<std::size_t>(s.size(), 8), '0') + s;
}

RowDate rowDateOf(const Ymd &d, const DateContext &ctx)
{
    return RowDate{bookDateText(d, ctx), codeText(d)};
}

void setRowDate(Book &book, int r, const RowDate &d)
{
    book.set(r, col::Date, d.text);
    book.set(r, col::WesternDate, d.code);
}

} // namespace

CarryKind carryKindOf(ClosingUnit closingUnit)
{
    return closingUnit == ClosingUnit::Month ? CarryKind::Month
           : closingUnit == ClosingUnit::Day ? CarryKind::Day
                                             : CarryKind::Year;
}

PeriodKind periodKindOf(ClosingUnit closingUnit)
{
    return closingUnit == ClosingUnit::Day ? PeriodKind::Day : PeriodKind::Month;
}

namespace {
// The last row a date is looked for in: the total row is never a dated line.
int lastBookLine(const Book &book)
{
    return book.maxl() >= 1 && book.at(book.maxl(), col::Mark) == mark::NGK ? book.maxl() - 1 : book.maxl();
}
} // namespace

int firstDatedRowFrom(const Book &book, int r)
{
    for (int k = std::max(r, 1); k <= lastBookLine(book); ++k)
        if (!isBlank(book.at(k, col::Date)))
            return k;
    return 0;
}

RowDate carryRowDate(const Book &book, int foundRow, const DateContext &ctx)
{
    if (foundRow >= 1 && foundRow <= book.maxl()) {
        const std::string_view date = book.at(foundRow, col::Date);
        // The first of the found date's month, in the form the date has in this book.
        const std::size_t length = ctx.monthDayOnly ? 5 : ctx.eraBook() ? 8 : 10;
        // Only a date of single-byte characters has its day in its last two bytes.
        if (date.size() == length && codePointCount(date) == length) {
            RowDate d;
            d.text = std::string(date.substr(0, length - 2)) + "01";
            // A month-and-day date takes its year from the year box. A full date takes its
            // year and month from the found row's code when the two agree: in an era book the
            // era box may name another era than the found line's.
            const std::optional<Ymd> found = readCode(book.at(foundRow, col::WesternDate));
            if (length != 5 && found && date.substr(length - 5, 2) == codeText(*found).substr(4, 2))
                d.code = codeText(Ymd{found->year, found->month, 1});
            else
                d.code = makeCode(ctx.yearBox, d.text, ctx).value_or("");
            return d;
        }
    }
    return rowDateOf(Ymd{ctx.today.year, ctx.today.month, 1}, ctx);
}

std::optional<RowDate> monthAfterLinesAbove(const Book &book, int r, const DateContext &ctx)
{
    // The nearest row above with a code decides; a dated line without one takes the code its
    // date makes with the year box.
    for (int k = std::min(r - 1, lastBookLine(book)); k >= 1; --k) {
        std::optional<Ymd> found = readCode(book.at(k, col::WesternDate));
        if (!found && !isBlank(book.at(k, col::Date)))
            if (const std::optional<std::string> made = makeCode(ctx.yearBox, book.at(k, col::Date), ctx))
                found = readCode(*made);
        if (!found)
            continue;
        const Ymd next =
            found->month == 12 ? Ymd{found->year + 1, 1, 1} : Ymd{found->year, found->month + 1, 1};
        return rowDateOf(next, ctx);
    }
    return std::nullopt;
}

bool makeRow1Income(Book &book, const char *reason, Messages &messages)
{
    if (book.maxl() < 1 || !isBlank(book.at(1, col::Income)) || isBlank(book.at(1, col::Balance)))
        return false;
    book.set(1, col::Income, book.at(1, col::Balance));
    messages.information(std::string(carry_text::kRow1IncomeBefore) + columnTitle(book, col::Income) +
                         carry_text::kRow1IncomeAfter + "\r" + reason);
    return true;
}

namespace {

void placeCarryRow(Book &book, int r, CarryKind kind, const RowDate &date, Messages &messages)
{
    book.insertRow(r);
    renumberRows(book, r);
    switch (kind) {
    case CarryKind::Year:
        book.set(r, col::Description, label::CarryYear);
        book.set(r, col::Mark, mark::NKR);
        break;
    case CarryKind::Month:
        book.set(r, col::Description, label::CarryMonth);
        book.set(r, col::Mark, mark::TKR);
        break;
    case CarryKind::Day:
        book.set(r, col::Description, label::CarryDay);
        book.set(r, col::Mark, mark::HKR);
        break;
    }
    setRowDate(book, r, date);
    makeRow1Income(book, carry_text::kCarryReason, messages);
}

} // namespace

void insertCarryRow(Book &book, int r, CarryKind kind, const DateContext &ctx, Messages &messages)
{
    if (book.maxl() < 1)
        return;
    r = std::clamp(r, 1, book.maxl());
    // The month of the dated line below; without one the month after the lines above.
    const int found = firstDatedRowFrom(book, r);
    const std::optional<RowDate> afterAbove = found == 0 ? monthAfterLinesAbove(book, r, ctx) : std::nullopt;
    placeCarryRow(book, r, kind, afterAbove ? *afterAbove : carryRowDate(book, found, ctx), messages);
}

std::optional<RowDate> periodTotalDate(const Book &book, int r, PeriodKind kind, const DateContext &ctx)
{
    for (int k = std::min(r, book.maxl()); k >= 1; --k) {
        const std::optional<Ymd> code = readCode(book.at(k, col::WesternDate));
        if (!code)
            continue;
        if (kind == PeriodKind::Day)
            return rowDateOf(ctx.workingDate, ctx);
        return rowDateOf(Ymd{code->year, code->month, daysInMonth(code->year, code->month)}, ctx);
    }
    return std::nullopt;
}

void insertPeriodTotals(Book &book, int r, PeriodKind kind, const DateContext &ctx, Messages &messages)
{
    if (book.maxl() < 1)
        return;
    r = std::clamp(r, 1, book.maxl());
    const std::optional<RowDate> date = periodTotalDate(book, r, kind, ctx);
    if (date)
        makeRow1Income(book, carry_text::kTotalsReason, messages);
    const bool daily = kind == PeriodKind::Day;
    book.insertRow(r);
    book.set(r, col::Description, daily ? label::DayTotal : label::MonthTotal);
    book.set(r, col::Mark, mark::TGK);
    book.insertRow(r + 1);
    book.set(r + 1, col::Description, daily ? label::DayCumulative : label::MonthCumulative);
    book.set(r + 1, col::Mark, mark::TRK);
    if (date) {
        setRowDate(book, r, *date);
        setRowDate(book, r + 1, *date);
    }
    renumberRows(book, r);
}

std::optional<NextPagePlan> planNextMonthPage(const Book &book, int linesPerPage)
{
    int lastDated = 0;
    for (int k = lastBookLine(book); k >= 1 && lastDated == 0; --k)
        if (!isBlank(book.at(k, col::Date)))
            lastDated = k;
    if (lastDated == 0)
        return std::nullopt;
    NextPagePlan plan;
    plan.s = lastDated + 1;
    // Page ends are the rows 1 + k × (linesPerPage − 1), k ≥ 1; the first one after s.
    const int step = std::max(linesPerPage - 1, 1);
    plan.c = 1 + ((plan.s - 1) / step + 1) * step;
    return plan;
}

bool nextMonthPageFits(const Book &book, const NextPagePlan &plan, int linesPerPage)
{
    return book.maxl() + linesPerPage + 3 <= kMaxBookRow && plan.c <= kMaxBookRow;
}

int buildNextMonthPage(Book &book, const NextPagePlan &plan, int linesPerPage, ClosingUnit closingUnit,
                       const DateContext &ctx, Messages &messages)
{
    const int s = plan.s;
    const int c = plan.c;
    // The new page opens the month after the book's dated lines, whatever today is.
    const std::optional<RowDate> carryDate = monthAfterLinesAbove(book, s, ctx);
    if (s >= book.rowCount())
        book.setRowCount(s + 1);
    for (int i = 0; i < linesPerPage; ++i)
        book.insertRow(s);
    const std::string_view above = trimmedMarker(book.marker(s - 1));
    if (above != mark::TRK && above != mark::TGK)
        insertPeriodTotals(book, s, periodKindOf(closingUnit), ctx, messages);
    // The page needs rows up to c + 2; more lines go before the total row, which stays last.
    while (book.rowCount() < c + 3) {
        const bool totalLast = trimmedMarker(book.marker(book.maxl())) == mark::NGK;
        book.insertRow(totalLast ? book.maxl() : book.rowCount());
    }
    const int carryRow = std::clamp(c + 1, 1, book.maxl());
    placeCarryRow(book, carryRow, carryKindOf(closingUnit),
                  carryDate ? *carryDate : rowDateOf(Ymd{ctx.today.year, ctx.today.month, 1}, ctx), messages);
    renumberRows(book, s);
    return c + 2;
}

} // namespace vz
