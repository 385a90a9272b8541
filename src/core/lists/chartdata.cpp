// The figures of the year's charts, taken from recalculations and a subject table run on
// copies of the books.
#include "lists/chartdata.h"

#include "grid/numtext.h"
#include "ledger/editing.h"
#include "ledger/recalc.h"
#include "lists/booksorts.h"

#include <algorithm>
#include <optional>

namespace vz {

namespace {

// Passes on what stops a run (errors) and keeps the rest to itself: the copies' runs would
// otherwise repeat warnings the book already gave, such as the 20億 one.
class ErrorsOnly : public Messages {
public:
    explicit ErrorsOnly(Messages &to) : m_to(to) {}
    MessageAnswer showMessage(const MessageRequest &request) override
    {
        if (request.kind == MsgKind::Error)
            return m_to.showMessage(request);
        return MessageAnswer{preselectedResult(request.buttons, request.defaultButton), false};
    }

private:
    Messages &m_to;
};

bool isLine(std::string_view marker)
{
    return trimmedMarker(marker).empty();
}

bool hasAmount(const BookRow &row)
{
    return !readAmount(row[col::Income]).value.isZero() || !readAmount(row[col::Expense]).value.isZero();
}

// A book as the charts read it: the balance it opens with and its lines with an amount.
struct BookLines {
    Money opening;
    std::vector<BookRow> lines;
};

// The book recalculated on a copy, so that the opening balance is the one the book shows.
std::optional<BookLines> linesOf(const Book &source, const ColumnRules &rules, Messages &messages)
{
    BookLines out;
    if (source.maxl() < 1)
        return out;
    Book book = source;
    RecalcContext ctx(rules);
    ctx.hasPeriodTotals = bookHasPeriodTotals(book);
    ErrorsOnly errors(messages);
    if (!recalculate(book, ctx, errors).ok)
        return std::nullopt;
    int first = 1;
    const bool carryRow = isCarryMarker(trimmedMarker(book.marker(1)));
    // A first row without income opens with its balance, as the recalculation starts.
    if (carryRow || readAmount(book.at(1, col::Income)).value.isZero()) {
        out.opening = readAmount(book.at(1, col::Balance)).value;
        if (carryRow)
            first = 2;
        else
            book.set(1, col::Balance, {});
    }
    for (int r = first; r <= book.maxl(); ++r)
        if (isLine(book.marker(r)) && hasAmount(book.row(r)))
            out.lines.push_back(book.row(r));
    return out;
}

// Rows: titles, an opening row that carries the balance and no amount, then the lines in
// date order (an undated line goes with the line above it).
Book openingAndLines(const Book &titles, Money opening, std::vector<BookRow> lines, const ColumnRules &rules)
{
    Book book;
    book.row(0) = titles.row(0);
    book.setRowCount(2);
    book.clearRow(1);
    book.set(1, col::Mark, mark::NKR);
    writeAmount(book, 1, col::Balance, rules, opening);
    for (BookRow &line : lines) {
        const int r = book.rowCount();
        book.insertRow(r);
        book.row(r) = std::move(line);
    }
    if (book.maxl() >= 2)
        orderByDate(book, 2, book.maxl());
    return book;
}

int monthIndex(int year, int month)
{
    return year * 12 + (month - 1);
}

// The month of each line row (2..maxl): its own date, else the nearest dated line above,
// else the first month of the window.
std::vector<int> lineMonths(const Book &book, const FiscalWindow &window)
{
    std::vector<int> months(static_cast<std::size_t>(book.rowCount()), 0);
    int last = monthIndex(window.firstYear, window.firstMonth);
    for (int r = 2; r <= book.maxl(); ++r) {
        if (const std::optional<Ymd> d = rowDate(book, r))
            last = monthIndex(d->year, d->month);
        months[static_cast<std::size_t>(r)] = last;
    }
    return months;
}

FiscalWindow windowOf(const ChartInput &input)
{
    const Book &book = input.books.front().book;
    if (const std::optional<FiscalWindow> own = bookFiscalYear(book))
        return *own;
    for (int r = 1; r <= book.maxl(); ++r)
        if (const std::optional<Ymd> d = rowDate(book, r))
            return fiscalYearOf(*d, input.fiscalStartMonth);
    return fiscalYearOf(input.dates.today, input.fiscalStartMonth);
}

// Month totals: the period total rows the recalculation fills, one after each month.
bool fillMonths(ChartData &data, const Book &titles, BookLines lines, const ColumnRules &rules,
                Messages &messages)
{
    Book book = openingAndLines(titles, lines.opening, std::move(lines.lines), rules);
    const std::vector<int> months = lineMonths(book, data.window);
    int firstMonth = monthIndex(data.window.firstYear, data.window.firstMonth);
    int lastMonth = firstMonth + 11;
    for (int r = 2; r <= book.maxl(); ++r) {
        firstMonth = std::min(firstMonth, months[static_cast<std::size_t>(r)]);
        lastMonth = std::max(lastMonth, months[static_cast<std::size_t>(r)]);
    }
    // Period total rows after each month's lines; the lines stay in date order.
    std::vector<BookRow> rows(book.rows().begin(), book.rows().begin() + 2);
    std::vector<bool> monthHasLines;
    int r = 2;
    for (int m = firstMonth; m <= lastMonth; ++m) {
        bool any = false;
        for (; r <= book.maxl() && months[static_cast<std::size_t>(r)] == m; ++r) {
            any = true;
            rows.push_back(book.row(r));
        }
        BookRow total;
        total.set(col::Description, label::MonthTotal);
        total.set(col::Mark, mark::TGK);
        rows.push_back(total);
        monthHasLines.push_back(any);
    }
    book.rows() = std::move(rows);
    RecalcContext ctx(rules);
    ctx.hasPeriodTotals = true;
    ErrorsOnly errors(messages);
    if (!recalculate(book, ctx, errors).ok)
        return false;
    Money balance = lines.opening;
    std::size_t k = 0;
    for (int row = 2; row <= book.maxl(); ++row) {
        if (trimmedMarker(book.marker(row)) != mark::TGK)
            continue;
        const int m = firstMonth + static_cast<int>(k);
        ChartMonth month;
        month.year = m / 12;
        month.month = m % 12 + 1;
        month.hasLines = monthHasLines[k];
        month.income = readAmount(book.at(row, col::Income)).value;
        month.expense = readAmount(book.at(row, col::Expense)).value;
        // A month without lines has no balance of its own: it keeps the one before.
        if (month.hasLines)
            balance = readAmount(book.at(row, col::Balance)).value;
        month.balance = balance;
        data.months.push_back(month);
        ++k;
    }
    return true;
}

// The running balance after each day's last line.
bool fillDays(ChartBalanceLine &line, const Book &titles, BookLines lines, const ColumnRules &rules,
              Messages &messages)
{
    line.opening = lines.opening;
    Book book = openingAndLines(titles, lines.opening, std::move(lines.lines), rules);
    RecalcContext ctx(rules);
    ErrorsOnly errors(messages);
    if (!recalculate(book, ctx, errors).ok)
        return false;
    std::optional<Ymd> day;
    for (int r = 2; r <= book.maxl(); ++r) {
        if (!isLine(book.marker(r)))
            continue;
        if (const std::optional<Ymd> d = rowDate(book, r))
            day = d;
        if (!day)
            continue;
        const Money balance = readAmount(book.at(r, col::Balance)).value;
        if (!line.days.empty() && line.days.back().day == *day)
            line.days.back().balance = balance;
        else
            line.days.push_back(ChartDay{*day, balance});
    }
    return true;
}

// The subject table of the books together, as the combined summaries join them: the first
// book's rows, then the other books' rows, each without its total row.
bool fillSubjects(ChartData &data, const ChartInput &input, Messages &messages)
{
    Book book;
    book.row(0) = input.books.front().book.row(0);
    for (const ChartBook &b : input.books)
        for (int r = 1; r <= b.book.maxl(); ++r)
            if (trimmedMarker(b.book.marker(r)) != mark::NGK)
                book.rows().push_back(b.book.row(r));
    if (book.maxl() < 1) {
        data.income.clear();
        data.expense.clear();
        return true;
    }
    renumberRows(book, 1);
    SubjectTableRules rules;
    rules.rules = input.rules;
    rules.dates = input.dates;
    const SubjectTableResult table = makeSubjectTable(book, 1, book.maxl(), input.subjects, rules, messages);
    if (table.stopped)
        return false;
    std::vector<ChartShare> income, expense;
    for (int r = 1; table.made && r <= table.lines; ++r) {
        income.push_back(
            ChartShare{std::string(book.at(r, col::Subject)), readAmount(book.at(r, col::Income)).value});
        expense.push_back(
            ChartShare{std::string(book.at(r, col::Subject)), readAmount(book.at(r, col::Expense)).value});
    }
    data.income = subjectShares(std::move(income), data.incomeTotal);
    data.expense = subjectShares(std::move(expense), data.expenseTotal);
    return true;
}

int permilleOf(Money amount, Money total)
{
    if (total.units() <= 0)
        return 0;
    const __int128 a = amount.units(), t = total.units();
    return static_cast<int>((a * 2000 + t) / (2 * t));
}

std::string monthText(int year, int month)
{
    return std::to_string(year) + "." + (month < 10 ? "0" : "") + std::to_string(month);
}

std::string dayText(const Ymd &d)
{
    return monthText(d.year, d.month) + "." + (d.day < 10 ? "0" : "") + std::to_string(d.day);
}

std::string shareText(int permille)
{
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

} // namespace

std::vector<ChartShare> subjectShares(std::vector<ChartShare> amounts, Money &total)
{
    // Only what came in (or went out) has a share: a subject whose refunds outweigh it has none.
    std::erase_if(amounts, [](const ChartShare &s) { return s.amount.units() <= 0; });
    std::stable_sort(amounts.begin(), amounts.end(),
                     [](const ChartShare &a, const ChartShare &b) { return a.amount > b.amount; });
    __int128 sum = 0;
    for (const ChartShare &s : amounts)
        sum += s.amount.units();
    // The sum of the table's sums fits: each is a book amount and the table adds them checked.
    total = Money::fromUnits(static_cast<std::int64_t>(sum));
    const auto small = [&](const ChartShare &s) {
        return static_cast<__int128>(s.amount.units()) * 50 < sum;
    };
    const auto fold = std::find_if(amounts.begin(), amounts.end(), small);
    if (std::distance(fold, amounts.end()) >= 2) {
        ChartShare other{chart_text::kOther, Money(), 0,
                         static_cast<int>(std::distance(fold, amounts.end()))};
        __int128 rest = 0;
        for (auto it = fold; it != amounts.end(); ++it)
            rest += it->amount.units();
        other.amount = Money::fromUnits(static_cast<std::int64_t>(rest));
        amounts.erase(fold, amounts.end());
        amounts.push_back(other);
    }
    for (ChartShare &s : amounts)
        s.permille = permilleOf(s.amount, total);
    return amounts;
}

ChartData makeChartData(const ChartInput &input, ChartKind kind, Messages &messages)
{
    ChartData data;
    if (input.books.empty() || input.rules == nullptr)
        return data;
    const ColumnRules &rules = *input.rules;
    data.window = windowOf(input);
    const Book &titles = input.books.front().book;
    std::vector<BookLines> books;
    for (const ChartBook &b : input.books) {
        std::optional<BookLines> lines = linesOf(b.book, rules, messages);
        if (!lines)
            return data;
        const std::optional<Money> opening = addMoney(data.opening, lines->opening);
        if (!opening) {
            messages.error(std::string("1") + recalc_text::kRowFailed);
            return data;
        }
        data.opening = *opening;
        books.push_back(std::move(*lines));
    }
    switch (kind) {
    case ChartKind::Months: {
        BookLines all;
        all.opening = data.opening;
        for (BookLines &b : books)
            all.lines.insert(all.lines.end(), b.lines.begin(), b.lines.end());
        if (!fillMonths(data, titles, std::move(all), rules, messages))
            return data;
        break;
    }
    case ChartKind::Subjects:
        if (!fillSubjects(data, input, messages))
            return data;
        break;
    case ChartKind::Balance:
        for (std::size_t k = 0; k < books.size(); ++k) {
            ChartBalanceLine line;
            line.name = input.books[k].name;
            if (!fillDays(line, titles, std::move(books[k]), rules, messages))
                return data;
            data.balances.push_back(std::move(line));
        }
        break;
    }
    data.made = true;
    return data;
}

std::string chartDataText(const ChartData &data, ChartKind kind)
{
    std::string out = "年度\t" + monthText(data.window.firstYear, data.window.firstMonth) + "\n";
    switch (kind) {
    case ChartKind::Months:
        out += "期首残高\t" + formatMoney(data.opening) + "\n";
        out += "月\t収入\t支出\t月末残高\n";
        for (const ChartMonth &m : data.months)
            out += monthText(m.year, m.month) + "\t" + formatMoney(m.income) + "\t" + formatMoney(m.expense) +
                   "\t" + formatMoney(m.balance) + (m.hasLines ? "" : "\t明細なし") + "\n";
        break;
    case ChartKind::Subjects: {
        const auto side = [&](const char *caption, const std::vector<ChartShare> &shares, Money total) {
            out += std::string(caption) + "\t" + formatMoney(total) + "\n";
            for (const ChartShare &s : shares)
                out += s.name + (s.folded > 0 ? "(" + std::to_string(s.folded) + ")" : "") + "\t" +
                       formatMoney(s.amount) + "\t" + shareText(s.permille) + "\n";
        };
        side("収入", data.income, data.incomeTotal);
        side("支出", data.expense, data.expenseTotal);
        break;
    }
    case ChartKind::Balance:
        for (const ChartBalanceLine &line : data.balances) {
            out += line.name + "\t期首\t" + formatMoney(line.opening) + "\n";
            for (const ChartDay &d : line.days)
                out += line.name + "\t" + dayText(d.day) + "\t" + formatMoney(d.balance) + "\n";
        }
        break;
    }
    return out;
}

std::optional<ChartKind> chartKindOf(std::string_view word)
{
    if (word == "months")
        return ChartKind::Months;
    if (word == "subjects")
        return ChartKind::Subjects;
    if (word == "balance")
        return ChartKind::Balance;
    return std::nullopt;
}

const char *chartKindWord(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Months:
        return "months";
    case ChartKind::Subjects:
        return "subjects";
    case ChartKind::Balance:
        break;
    }
    return "balance";
}

} // namespace vz
