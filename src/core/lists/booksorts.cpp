#include "lists/booksorts.h"

#include "grid/numtext.h"
#include "io/memoryhint.h"
#include "ledger/editing.h"
#include "ledger/recalc.h"
#include "lists/rangesort.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vz {

namespace {

// Text keys compare code point by code point: UTF-8 bytes compared unsigned give that order.
bool textLess(std::string_view a, std::string_view b)
{
    return a < b;
}

// Puts the rows of `order` (original row indices) into rows lo.. in that order: the rows
// go once into a new table that then takes the book's place, moved when the book's rows are
// its own, copied when it shares them (so they are not copied twice). `room` rows more are
// reserved for rows a later step inserts; a blank row goes above each row the new order
// puts at a row of `blanksAbove` (top first), when given.
void applyOrder(Book &book, int lo, const std::vector<int> &order, std::size_t room = 0,
                const std::vector<int> *blanksAbove = nullptr)
{
    const std::vector<BookRow> &rows = std::as_const(book).rows();
    std::vector<BookRow> *own = book.shared() ? nullptr : &book.rows();
    std::vector<BookRow> next;
    next.reserve(rows.size() + room);
    preferLargePages(next.data(), next.capacity() * sizeof(BookRow));
    BookRow blank;
    blank.set(col::Mark, mark::Ordinary);
    std::size_t blanks = 0;
    const auto take = [&](std::size_t r) {
        if (blanksAbove && blanks < blanksAbove->size() &&
            static_cast<std::size_t>((*blanksAbove)[blanks]) == next.size() - blanks) {
            next.push_back(blank);
            ++blanks;
        }
        if (own)
            next.push_back(std::move((*own)[r]));
        else
            next.push_back(rows[r]);
    };
    for (int r = 0; r < lo; ++r)
        take(static_cast<std::size_t>(r));
    for (int r : order)
        take(static_cast<std::size_t>(r));
    for (std::size_t r = static_cast<std::size_t>(lo) + order.size(); r < rows.size(); ++r)
        take(r);
    book.assignRows(std::move(next));
}

// The rank of each row's text in `column` among the distinct texts of rows 1..last, in
// textLess order (index: the row). Ranks compare as the texts do and are equal when they
// are, so a sort by ranks takes exactly the steps of a sort by the texts, comparing small
// integers in one array instead of texts spread over the rows.
std::vector<int> textRanks(const Book &book, int last, int column)
{
    std::unordered_map<std::string_view, int> firstSeen;
    std::vector<std::string_view> distinct;
    std::vector<int> rank(static_cast<std::size_t>(last) + 1);
    std::string_view previous;
    int previousRank = -1;
    for (int r = 1; r <= last; ++r) {
        // Neighbours often share the text (the lines of one day): no look-up for those.
        const std::string_view text = book.at(r, column);
        if (previousRank < 0 || text != previous) {
            const auto [at, added] = firstSeen.try_emplace(text, static_cast<int>(distinct.size()));
            if (added)
                distinct.push_back(at->first);
            previous = text;
            previousRank = at->second;
        }
        rank[static_cast<std::size_t>(r)] = previousRank;
    }
    std::vector<int> byText(distinct.size());
    for (std::size_t k = 0; k < byText.size(); ++k)
        byText[k] = static_cast<int>(k);
    std::sort(byText.begin(), byText.end(), [&](int a, int b) {
        return textLess(distinct[static_cast<std::size_t>(a)], distinct[static_cast<std::size_t>(b)]);
    });
    std::vector<int> sortedRank(distinct.size());
    for (std::size_t k = 0; k < byText.size(); ++k)
        sortedRank[static_cast<std::size_t>(byText[k])] = static_cast<int>(k);
    for (int &r : rank)
        r = sortedRank.empty() ? 0 : sortedRank[static_cast<std::size_t>(r)];
    return rank;
}

long lineNumberValue(std::string_view text)
{
    const std::string plain = stripSeparators(text);
    long value = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}

// The new order of rows 1..last (order[k] goes to row k + 1) and the number of K codes.
// The sort runs on the key and the row packed into one number (key above, row below), so
// each step compares neighbours in one array instead of looking the keys up by row; it
// takes the same steps on the same keys, so equal keys end in the same order.
std::vector<int> subjectOrder(const Book &book, int last, int &subjects)
{
    const std::vector<int> codeRank = textRanks(book, last, col::SubjectCode);
    const std::vector<int> dateRank = textRanks(book, last, col::WesternDate);
    const auto packed = [](int key, int r) {
        return std::uint64_t{static_cast<std::uint32_t>(key)} << 32 | static_cast<std::uint32_t>(r);
    };
    const auto key = [](std::uint64_t item) { return static_cast<std::uint32_t>(item >> 32); };
    const auto row = [](std::uint64_t item) { return static_cast<int>(item & 0xffffffffu); };
    const auto less = [](std::uint32_t a, std::uint32_t b) { return a < b; };
    std::vector<std::uint64_t> items;
    items.reserve(static_cast<std::size_t>(last));
    for (int r = 1; r <= last; ++r)
        items.push_back(packed(codeRank[static_cast<std::size_t>(r)], r));
    rangeSort(items, 0, last - 1, key, less);
    for (int a = 0; a < last;) {
        int b = a;
        while (b + 1 < last &&
               key(items[static_cast<std::size_t>(b + 1)]) == key(items[static_cast<std::size_t>(a)]))
            ++b;
        if (b > a) {
            for (int k = a; k <= b; ++k) {
                const int r = row(items[static_cast<std::size_t>(k)]);
                items[static_cast<std::size_t>(k)] = packed(dateRank[static_cast<std::size_t>(r)], r);
            }
            rangeSort(items, a, b, key, less);
        }
        a = b + 1;
    }
    std::vector<int> order;
    order.reserve(items.size());
    for (std::uint64_t item : items)
        order.push_back(row(item));
    subjects = *std::max_element(codeRank.begin() + 1, codeRank.end()) + 1;
    return order;
}

} // namespace

void orderBySubject(Book &book)
{
    const int last = book.maxl() - 1;
    if (last < 1)
        return;
    int subjects = 0;
    const std::vector<int> order = subjectOrder(book, last, subjects);
    // Room for the subtotal rows its grouping inserts, one a subject.
    applyOrder(book, 1, order, static_cast<std::size_t>(subjects) + 1);
    renumberRows(book, 1);
}

bool orderBySubjectForGrouping(Book &book, std::vector<int> &blanks)
{
    blanks.clear();
    const int last = book.maxl() - 1;
    if (last < 1 || trimmedMarker(book.marker(book.maxl())) != mark::NGK) {
        orderBySubject(book);
        return false;
    }
    int subjects = 0;
    const std::vector<int> order = subjectOrder(book, last, subjects);
    // The rows as the order will put them, to find where the grouping wants its blanks.
    const std::vector<BookRow> &rows = std::as_const(book).rows();
    std::vector<const BookRow *> ordered;
    ordered.reserve(rows.size());
    ordered.push_back(&rows[0]);
    for (int r : order)
        ordered.push_back(&rows[static_cast<std::size_t>(r)]);
    for (std::size_t r = order.size() + 1; r < rows.size(); ++r)
        ordered.push_back(&rows[r]);
    const std::vector<int> above = subtotalRowsAhead(ordered);
    applyOrder(book, 1, order, static_cast<std::size_t>(subjects) + 1, &above);
    // Line numbers as orderBySubject gives them, the blanks left without one.
    std::vector<BookRow> &placed = book.rows();
    std::size_t k = 0;
    for (std::size_t r = 1, number = 1; r < placed.size(); ++r) {
        if (k < above.size() && static_cast<std::size_t>(above[k]) + k == r) {
            blanks.push_back(static_cast<int>(r));
            ++k;
            continue;
        }
        writeLineNumber(placed[r], static_cast<int>(number++));
    }
    placed.back().set(col::LineNo, {}); // the total row
    return true;
}

int firstRowWithSubjectCode(const Book &book)
{
    for (int r = 1; r <= book.maxl(); ++r)
        if (!book.at(r, col::SubjectCode).empty())
            return r;
    return 0;
}

void orderByDate(Book &book, int lo, int hi)
{
    if (lo < 1 || hi > book.maxl() || lo > hi)
        return;
    // Keys of rows 1..hi: an undated row of the range takes the largest code above it.
    std::vector<std::string> key(static_cast<std::size_t>(hi) + 1);
    std::vector<char> undated(static_cast<std::size_t>(book.maxl()) + 1, 0);
    std::string largest;
    for (int r = 1; r <= hi; ++r) {
        const std::string_view code = book.at(r, col::WesternDate);
        if (code.empty() && r >= lo) {
            key[static_cast<std::size_t>(r)] = largest;
            undated[static_cast<std::size_t>(r)] = 1;
        } else {
            key[static_cast<std::size_t>(r)] = code;
            if (largest < code)
                largest = code;
        }
    }
    std::vector<int> order;
    for (int r = lo; r <= hi; ++r)
        order.push_back(r);
    const auto dateKey = [&key](int r) { return std::string_view(key[static_cast<std::size_t>(r)]); };
    const auto numberKey = [&book](int r) { return lineNumberValue(book.at(r, col::LineNo)); };
    const int n = hi - lo + 1;
    rangeSort(order, 0, n - 1, dateKey, textLess);
    for (int a = 0; a < n;) {
        int b = a;
        while (b + 1 < n &&
               dateKey(order[static_cast<std::size_t>(b + 1)]) == dateKey(order[static_cast<std::size_t>(a)]))
            ++b;
        if (b > a)
            rangeSort(order, a, b, numberKey, [](long x, long y) { return x < y; });
        a = b + 1;
    }
    // The undated marks move with their rows.
    std::vector<char> movedMarks(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        movedMarks[static_cast<std::size_t>(k)] =
            undated[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
    for (int k = 0; k < n; ++k)
        undated[static_cast<std::size_t>(lo + k)] = movedMarks[static_cast<std::size_t>(k)];
    applyOrder(book, lo, order);

    // A carry row of row 1's date goes back to the top.
    const std::string firstDate(book.at(1, col::Date));
    for (int r = 2; r <= book.maxl(); ++r) {
        if (book.at(r, col::Date) == firstDate && isCarryMarker(trimmedMarker(book.marker(r)))) {
            std::swap(book.row(1), book.row(r));
            std::swap(undated[1], undated[static_cast<std::size_t>(r)]);
        }
    }
    renumberRows(book, 1);
    for (int r = 1; r <= book.maxl(); ++r)
        if (undated[static_cast<std::size_t>(r)])
            book.set(r, col::WesternDate, {});
}

bool firstRowCodeLooksWrong(const Book &book)
{
    if (book.maxl() < 1)
        return false;
    return book.at(1, col::Description).find("繰越") == std::string::npos &&
           !trimmedMarker(book.marker(1)).empty();
}

void markSortedData(Book &book)
{
    if (book.maxl() < 1)
        return;
    const std::string_view t = trimmedMarker(book.at(1, col::Mark));
    if (isCarryMarker(t) && t.back() != 'X')
        book.set(1, col::Mark, std::string(t) + "X");
}

} // namespace vz
