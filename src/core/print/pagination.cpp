#include "print/pagination.h"

#include "base/text.h"
#include "io/encoding.h"
#include "ledger/fiscalyear.h"
#include "report/reporttypes.h"

#include <algorithm>
#include <cstdlib>

namespace vz::print {

namespace {

const char *const kSumsTooLarge = "合計金額が大きすぎるため印刷できません。";
// The denomination table's title and the words after the time of the count.
const char *const kDenominationTitle = "金種計算";
const char *const kDenominationAt = " 現在";

Money plus(Money a, Money b)
{
    const std::optional<Money> sum = addMoney(a, b);
    if (!sum)
        throw report::ReportError(kSumsTooLarge);
    return *sum;
}

Money minus(Money a, Money b)
{
    const std::optional<Money> d = subMoney(a, b);
    if (!d)
        throw report::ReportError(kSumsTooLarge);
    return *d;
}

bool isExactMarker(std::string_view m)
{
    static const char *const kMarkers[] = {mark::NKR, mark::TKR, mark::HKR, mark::SK,
                                           mark::KSK, mark::TGK, mark::TRK, mark::NGK};
    for (const char *k : kMarkers)
        if (m == k)
            return true;
    return false;
}

// Characters from..from+count of a date or year box; shorter texts give less. Counted in
// characters: a cell may hold full-width text, which is never split.
std::string part(std::string_view s, std::size_t from, std::size_t count)
{
    return midChars(s, from, count);
}

std::string twoDigits(int n)
{
    n = std::abs(n) % 100;
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

bool eraBook(const PrintSource &s)
{
    return s.com->dateStyle() == DateStyle::Era;
}

// The year of the book: from row 1's western-date code with month-and-day dates (the year
// box only when row 1 has none), else from row 1's date.
std::string bookYearText(const PrintSource &s)
{
    if (s.com->monthDayOnly()) {
        if (s.row1WesternCode > 0) {
            const Ymd date{s.row1WesternCode / 10000, s.row1WesternCode / 100 % 100, s.row1WesternCode % 100};
            return eraBook(s) ? twoDigits(eraOfDate(date, s.dates).year) : twoDigits(date.year);
        }
        return eraBook(s) ? s.yearBox : part(s.yearBox, 2, 2);
    }
    return eraBook(s) ? part(s.row1Date, 0, 2) : part(s.row1Date, 2, 2);
}

// The name of the book's fiscal year ("令和7年度"), from row 1 as the book had it.
std::string fiscalYearTitle(const PrintSource &s)
{
    std::optional<Ymd> row1;
    const int code = s.row1WesternCode;
    if (!s.row1Date.empty() && isValidDate(code / 10000, code / 100 % 100, code % 100))
        row1 = Ymd{code / 10000, code / 100 % 100, code % 100};
    return fiscalYearName(row1, s.dates);
}

// The month text of the first dated row at or after r (empty when none).
std::string monthTextFrom(const PrintSource &s, int r)
{
    const Book &b = *s.book;
    for (int k = std::max(1, r); k <= b.maxl(); ++k) {
        const std::string_view date = b.at(k, col::Date);
        if (date.empty())
            continue;
        if (s.com->monthDayOnly())
            return part(date, 0, 2);
        return eraBook(s) ? part(date, 3, 2) : part(date, 5, 2);
    }
    return {};
}

} // namespace

int Pagination::firstRow(int p) const
{
    if (p < 1 || p > pageCount() || pages[static_cast<std::size_t>(p - 1)].empty())
        return 0;
    return pages[static_cast<std::size_t>(p - 1)].front();
}

bool isMarkerRow(const Book &book, int r)
{
    const std::string_view m = trimmedMarker(book.marker(r));
    return isCarryMarker(m) || isExactMarker(m);
}

std::string monthKey(std::string_view date)
{
    if (codePointCount(date) < 5)
        return {};
    return trimSpaces(leftChars(rightChars(date, 5), 2));
}

Pagination paginate(const PrintSource &s)
{
    Pagination out;
    const Book &b = *s.book;
    if (s.paper.layout == Layout::Denomination) {
        out.pages.push_back({});
        return out;
    }
    const int lines = std::max(2, s.linesPerPage);
    if (!s.paper.monthPaged) {
        // Every row counts; page 1 holds `lines` rows, later pages one less (their first line
        // carries the previous page's totals).
        std::vector<int> page;
        for (int r = 1; r <= b.maxl(); ++r) {
            page.push_back(r);
            const int capacity = out.pages.empty() ? lines : lines - 1;
            if (static_cast<int>(page.size()) == capacity) {
                out.pages.push_back(std::move(page));
                page.clear();
            }
        }
        if (!page.empty())
            out.pages.push_back(std::move(page));
        // A page that would carry only the overflowing annual total is not printed.
        if (!s.com->printsOverflowTotal() && out.pageCount() > 1) {
            const int first = out.pages.back().front();
            if (trimmedMarker(b.marker(first)) == mark::NGK)
                out.pages.pop_back();
        }
        return out;
    }
    // A month change starts a new page; a marker row counts only where its month ends, and
    // rows without date and balance are left out. An undated row belongs to the month of
    // the dated rows before it.
    const int capacity = lines - 1;
    // The month of the next dated row after each row.
    std::vector<std::string> nextMonth(static_cast<std::size_t>(b.maxl()) + 2);
    for (int r = b.maxl() - 1; r >= 0; --r) {
        const std::string_view date = b.at(r + 1, col::Date);
        nextMonth[static_cast<std::size_t>(r)] =
            date.empty() ? nextMonth[static_cast<std::size_t>(r) + 1] : monthKey(date);
    }
    std::vector<int> rows;
    std::vector<std::string> months;
    std::string month;
    for (int r = 1; r <= b.maxl(); ++r) {
        const bool dated = !b.at(r, col::Date).empty();
        const std::string own = dated ? monthKey(b.at(r, col::Date)) : month;
        bool counted = true;
        if (isMarkerRow(b, r))
            counted = month.empty() ? s.sorted : nextMonth[static_cast<std::size_t>(r)] != own;
        if (counted && !dated && b.at(r, col::Balance).empty())
            counted = false;
        month = own;
        if (!counted)
            continue;
        rows.push_back(r);
        months.push_back(own);
    }
    std::vector<int> page;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        page.push_back(rows[i]);
        const bool monthEnds =
            i + 1 < rows.size() && !months[i].empty() && !months[i + 1].empty() && months[i + 1] != months[i];
        if (static_cast<int>(page.size()) >= capacity || monthEnds) {
            out.pages.push_back(std::move(page));
            page.clear();
        }
    }
    if (!page.empty())
        out.pages.push_back(std::move(page));
    return out;
}

SumTable::SumTable(const PrintSource &s) : m_source(s)
{
    const Book &b = *s.book;
    const std::size_t n = static_cast<std::size_t>(b.maxl()) + 1;
    m_income.assign(n, Money());
    m_expense.assign(n, Money());
    m_lastMoved.assign(n, 0);
    m_numbered.assign(n, 0);
    const int firstData = s.sorted ? 1 : 2;
    for (int r = 1; r <= b.maxl(); ++r) {
        const std::size_t k = static_cast<std::size_t>(r);
        Money in, out;
        if (r == 1 || !isMarkerRow(b, r)) {
            in = cellMoney(b.at(r, col::Income));
            out = cellMoney(b.at(r, col::Expense));
        }
        m_income[k] = plus(m_income[k - 1], in);
        m_expense[k] = plus(m_expense[k - 1], out);
        m_lastMoved[k] = !in.isZero() || !out.isZero() ? r : m_lastMoved[k - 1];
        const bool numbered =
            r >= firstData && !b.at(r, col::Date).empty() && !isExactMarker(trimmedMarker(b.marker(r)));
        m_numbered[k] = m_numbered[k - 1] + (numbered ? 1 : 0);
    }
}

Sums SumTable::sums(const Pagination &pages, int p) const
{
    const PrintSource &s = m_source;
    const Book &b = *s.book;
    Sums sums;
    const bool corporate = s.paper.layout == Layout::Corporate;
    int start = corporate && !s.sorted ? 2 : 1;
    if (p > 1 && (s.paper.monthPaged || s.com->a4LastRow() == A4LastRow::PageSubtotal) &&
        pages.firstRow(p) > 0)
        start = pages.firstRow(p);
    const int next = pages.firstRow(p + 1);
    const int end = std::min(next > 0 ? next - 1 : b.maxl(), b.maxl());
    if (end < start)
        return sums;
    auto at = [](const std::vector<Money> &v, int r) { return v[static_cast<std::size_t>(r)]; };
    sums.income = minus(at(m_income, end), at(m_income, start - 1));
    sums.expense = minus(at(m_expense, end), at(m_expense, start - 1));
    const int moved = m_lastMoved[static_cast<std::size_t>(end)];
    if (moved >= start)
        sums.balance = cellMoney(b.at(moved, col::Balance));
    // The page sums leave out row 1 of a book that is not sorted.
    const int pageStart = std::max(start, s.sorted ? 1 : 2);
    if (end >= pageStart) {
        sums.pageIncome = minus(at(m_income, end), at(m_income, pageStart - 1));
        sums.pageExpense = minus(at(m_expense, end), at(m_expense, pageStart - 1));
        sums.pageNet = minus(sums.pageIncome, sums.pageExpense);
    }
    // The corporate paper, "JDL461" and "JDL465" carry the page's own income and expense.
    if (corporate || s.paper.code == "JDL461" || s.paper.code == "JDL465") {
        sums.income = sums.pageIncome;
        sums.expense = sums.pageExpense;
    }
    return sums;
}

int SumTable::numberedBefore(const Pagination &pages, int p) const
{
    if (p <= 1)
        return 0;
    const int first = pages.firstRow(p);
    return first > 0 ? m_numbered[static_cast<std::size_t>(first - 1)] : 0;
}

Sums sumRows(const PrintSource &s, const Pagination &pages, int p)
{
    return SumTable(s).sums(pages, p);
}

int runningNumberBefore(const PrintSource &s, const Pagination &pages, int p)
{
    return SumTable(s).numberedBefore(pages, p);
}

std::string buildTitle(const PrintSource &s)
{
    if (s.paper.layout == Layout::Denomination) {
        const std::string &at = s.denomination ? s.denomination->countedAt : std::string();
        return at.empty() ? std::string(kDenominationTitle)
                          : std::string(kDenominationTitle) + "（" + at + kDenominationAt + "）";
    }
    const std::string name = s.deposit ? std::string("預金出納帳") : s.bookTitle;
    std::string title = s.com->titleShowsFiscalYear() ? fiscalYearTitle(s) + name : name;
    if (s.deposit) {
        std::string file = s.depositFileName;
        for (char &c : file)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (std::size_t at; (at = file.find(".csv")) != std::string::npos;)
            file.erase(at, 4);
        title += "(" + leftChars(file, 10) + ")";
    }
    switch (s.summary) {
    case SummaryKind::BySubject:
        title += "（科目別集計表）";
        break;
    case SummaryKind::ByDescription:
        title += "（摘要別集計表）";
        break;
    case SummaryKind::AllSubjects:
        title += "（科目集計表）";
        break;
    case SummaryKind::BySearch:
        title += "（摘要検索集計表）";
        break;
    case SummaryKind::ByDate:
        title += "（年月日別集計表）";
        break;
    case SummaryKind::None:
        break;
    }
    return title;
}

std::string buildPeriodLabel(const PrintSource &s, const Pagination &pages, int p, LabelKind kind)
{
    std::string year = bookYearText(s);
    const std::string month = monthTextFrom(s, pages.firstRow(p));
    // The year moves on at every drop from a later month to January over pages 1..p.
    int drops = 0, previous = 0;
    for (int k = 1; k <= p; ++k) {
        const int m = std::atoi(monthTextFrom(s, pages.firstRow(k)).c_str());
        if (previous > 1 && m == 1)
            ++drops;
        if (m > 0)
            previous = m;
    }
    if (drops > 0 && !year.empty()) {
        const int y = std::atoi(year.c_str()) + drops;
        year = eraBook(s) ? std::to_string(y) : twoDigits(y);
    }
    if (kind == LabelKind::Corporate)
        return year + "年" + month + "月";
    std::string shown = month;
    if (!shown.empty() && shown[0] == '0')
        std::erase(shown, '0');
    std::string label = toFullWidth(shown) + "月分";
    if (s.com->monthDayOnly())
        label = toFullWidth(year) + "年" + label;
    return label;
}

} // namespace vz::print
