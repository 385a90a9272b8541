/*
 * Implements the book's summary filters and the subject table. Each keep function hands a row test
 * to keepRows, which packs passing rows upward and cuts the book after them; keepDateRange reads
 * dates through dateNumber, with bounds from dateRangeBound after the dialog model's check accepts
 * the typed text. sumSubjects works in two passes: it first checks every coded row against the
 * list, stopping with one warning set, then sums income and expense per name. makeSubjectTable
 * calls it, dates the table from the last coded, dated row and overwrites the book's rows with one
 * line per subject.
 */
#include "lists/summaries.h"

#include "grid/numtext.h"
#include "io/encoding.h"
#include "ledger/recalc.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

namespace vz {

namespace {

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The digits of a date cell without its dots as a number; 0 when they are not one.
long dateNumber(std::string_view date)
{
    std::string digits;
    for (char c : date)
        if (c != '.')
            digits += c;
    long value = 0;
    // Empty text, a text with other characters or a number too large for long all end here as 0.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

} // namespace

int keepSubject(Book &book, std::string_view name)
{
    return keepRows(book, 1, book.maxl(), [&](const BookRow &row) { return row[col::Subject] == name; });
}

int keepDescription(Book &book, std::string_view text)
{
    return keepRows(book, 1, book.maxl(),
                    [&](const BookRow &row) { return contains(row[col::Description], text); });
}

int keepSearchText(Book &book, std::string_view text)
{
    return keepRows(book, 1, book.maxl() - 1,
                    [&](const BookRow &row) { return contains(row[col::Description], text); });
}

int keepDateRange(Book &book, long lo, long hi)
{
    return keepRows(book, 1, book.maxl(), [&](const BookRow &row) {
        const std::string_view m = row[col::Mark];
        if (!m.empty() && (m.front() == 'N' || m.front() == 'T'))
            return false;
        // An unreadable date counts as 0, so such a row is kept only when lo is 0 or less.
        const long d = dateNumber(row[col::Date]);
        return d >= lo && d <= hi;
    });
}

long dateRangeBound(std::string_view typed, bool westernBook)
{
    long value = 0;
    const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // Empty, partly numeric, non-numeric or negative text gives 0.
    if (typed.empty() || ec != std::errc() || end != typed.data() + typed.size() || value < 0)
        return 0;
    // For example 161003 becomes 20000000 + 161003 = 20161003; any other length, or a book that is
    // not Western, keeps the digits as typed.
    if (westernBook && typed.size() == 6)
        return 20000000 + value;
    return value;
}

std::string DateRangeDialogModel::check(std::string_view first, std::string_view second) const
{
    // The checks run in this order and the first failure is the message: empty start, empty end,
    // then the start's length before the end's. Lengths are byte counts of the text, at least 4
    // with monthDayOnly and 6 otherwise.
    if (first.empty())
        return "開始年月日が空白です。";
    if (second.empty())
        return "終了年月日が空白です。";
    if (monthDayOnly) {
        if (first.size() < 4)
            return "開始年月日の文字数が不足しています（４文字入力）";
        if (second.size() < 4)
            return "終了年月日の文字数が不足しています（４文字入力）";
        return {};
    }
    if (first.size() < 6)
        return "開始年月日の文字数が不足しています（６文字入力）";
    if (second.size() < 6)
        return "終了年月日の文字数が不足しています（６文字入力）。";
    return {};
}

SubjectSums sumSubjects(const Book &book, int first, int last, const std::vector<SubjectEntry> &list,
                        Messages &messages)
{
    SubjectSums result;
    // Clamped to the book's rows; if first ends above last, both passes do nothing and the result
    // is empty.
    first = std::max(first, 1);
    last = std::min(last, book.maxl());
    // The set and the map below hold views into list names and book cells, which stay unchanged
    // during the call.
    std::unordered_set<std::string_view> names;
    for (const SubjectEntry &e : list)
        if (!e.name.empty())
            names.insert(e.name);

    // Every coded row's subject must stand in the list; the last coded, dated row dates the table.
    std::vector<std::string> unlisted;
    for (int r = first; r <= last; ++r) {
        // Rows without a subject code are neither checked against the list nor used to date the
        // table.
        if (book.at(r, col::SubjectCode).empty())
            continue;
        const std::string_view name = book.at(r, col::Subject);
        if (!names.count(name))
            unlisted.push_back(std::to_string(r) + summary_text::kNotInListMiddle + std::string(name));
        // Overwritten at each coded, dated row, so the last such row in the range wins.
        if (!book.at(r, col::WesternDate).empty())
            result.lastDateCode = book.at(r, col::WesternDate);
    }
    if (!unlisted.empty()) {
        // One message for all of them: a book of a thousand such lines is not a thousand messages.
        result.stopped = true;
        // One bad row gives its own text with the ending; several give the count heading with the
        // rows' texts listed.
        messages.warning(unlisted.size() == 1 ? unlisted.front() + summary_text::kNotInListAfter
                                              : rowListMessage(summary_text::kNotInListManyBefore +
                                                                   std::to_string(unlisted.size()) +
                                                                   summary_text::kNotInListManyAfter,
                                                               unlisted));
        messages.warning(summary_text::kTableStopped);
        return result;
    }

    // Income and expense per subject name.
    struct Sums {
        Money income, expense;
    };
    std::unordered_map<std::string_view, Sums> sums;
    // This pass also sums rows without a code when their subject name is in the list; rows whose
    // name is not in it are skipped silently.
    for (int r = first; r <= last; ++r) {
        const std::string_view name = book.at(r, col::Subject);
        if (!names.count(name))
            continue;
        Sums &s = sums[name];
        const auto income = addMoney(s.income, readAmount(book.at(r, col::Income)).value);
        const auto expense = addMoney(s.expense, readAmount(book.at(r, col::Expense)).value);
        // addMoney gives no value on overflow; the table then stops with the row's number and no
        // lines.
        if (!income || !expense) {
            messages.warning(std::to_string(r) + recalc_text::kRowFailed);
            result.stopped = true;
            return result;
        }
        s.income = *income;
        s.expense = *expense;
    }
    std::unordered_set<std::string_view> done;
    for (const SubjectEntry &e : list) {
        // A name listed twice appears once, at its first entry and with that entry's code; empty
        // names are never shown.
        if (e.name.empty() || !done.insert(e.name).second)
            continue;
        const auto found = sums.find(e.name);
        if (found == sums.end() || (found->second.income.isZero() && found->second.expense.isZero()))
            continue;
        result.lines.push_back(SubjectSum{e, found->second.income, found->second.expense});
    }
    return result;
}

SubjectTableResult makeSubjectTable(Book &book, int first, int last, const std::vector<SubjectEntry> &list,
                                    const SubjectTableRules &rules, Messages &messages)
{
    SubjectTableResult result;
    const SubjectSums sums = sumSubjects(book, first, last, list, messages);
    // A stopped check leaves the book untouched.
    if (sums.stopped) {
        result.stopped = true;
        return result;
    }
    const std::string &lastCode = sums.lastDateCode;
    std::string code;
    // The code's first four characters are the year and the next two the month: "20240315" gives
    // 2024 and 3, so the date is 2024-03-31 and the code 20240331. A failed parse leaves y or m at
    // 0 and the date empty.
    if (lastCode.size() >= 6) {
        int y = 0, m = 0;
        std::from_chars(lastCode.data(), lastCode.data() + 4, y);
        std::from_chars(lastCode.data() + 4, lastCode.data() + 6, m);
        if (y > 0 && m >= 1 && m <= 12) {
            const Ymd end{y, m, daysInMonth(y, m)};
            result.date = bookDateText(end, rules.dates);
            code = std::to_string(end.year * 10000 + end.month * 100 + end.day);
        }
    }
    const std::vector<SubjectSum> &lines = sums.lines;
    // With no lines, made stays false and the book is untouched, though the date may already be
    // set.
    if (lines.empty())
        return result;

    // The sums are copied out: writing the lines overwrites the rows they came from.
    std::vector<std::pair<std::string, std::string>> amounts;
    // Conversion errors reported through err are not acted on here.
    for (const SubjectSum &line : lines) {
        bool err = false;
        amounts.emplace_back(moneyCellText(*rules.rules, col::Income, line.income, err),
                             moneyCellText(*rules.rules, col::Expense, line.expense, err));
    }
    std::vector<SubjectEntry> entries;
    for (const SubjectSum &line : lines)
        entries.push_back(line.entry);
    const int start = rules.summaryCarry ? 2 : 1;
    // Fewer rows first: rows the book shares are then copied only as far as the table goes.
    book.setRowCount(start + static_cast<int>(lines.size()));
    if (!rules.summaryCarry)
        book.set(1, col::Balance, {});
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int r = start + static_cast<int>(k);
        // Each line is written onto a cleared row, so nothing of the old row's cells stays beside
        // the new sums.
        book.clearRow(r);
        book.set(r, col::LineNo, std::to_string(r));
        book.set(r, col::Date, result.date);
        book.set(r, col::SubjectCode, entries[k].code);
        book.set(r, col::Subject, entries[k].name);
        book.set(r, col::Income, amounts[k].first);
        book.set(r, col::Expense, amounts[k].second);
        book.set(r, col::Mark, {});
        // The Western date is left empty whenever the shown date is empty.
        book.set(r, col::WesternDate, result.date.empty() ? std::string() : code);
    }
    result.made = true;
    result.lines = static_cast<int>(lines.size());
    return result;
}

std::string subjectTableTitle(std::string_view fiscalYearName, char titlePrint, std::string_view bookName)
{
    // Only '0' adds the year; any other value gives just the book's name and the suffix.
    const std::string year = titlePrint == '0' ? std::string(fiscalYearName) : std::string();
    return year + std::string(bookName) + summary_text::kTableSuffix;
}

} // namespace vz
