// The chart command and the script's chart lines.
#include "app/analysis/chartcommands.h"

#include "app/analysis/analysiscommands.h"
#include "app/session/session.h"
#include "app/session/userinterface.h"
#include "io/paths.h"
#include "ledger/fiscalyear.h"
#include "lists/booksorts.h"

#include <ostream>

namespace vz {

Book sourceBookOf(const BookDocument &doc)
{
    Book book = doc.book();
    if (doc.view() == BookView::None)
        return book;
    // Back through the steps that made the view, on copies of the rows and the history.
    UndoHistory history = doc.history();
    EditState state;
    state.view = doc.view();
    // Undoes until the view is back to None or the history has no step left; in the second case
    // the rows are those of the earliest state the history reaches.
    while (state.view != BookView::None && history.undo(book, state)) {
    }
    return book;
}

std::optional<ChartInput> chartInputOf(Session &s, bool combined)
{
    const BookDocument &doc = s.document();
    // A combined chart joins the cash book with the deposit books, so it is refused when the shown
    // book is itself a deposit book.
    if (combined && doc.deposit()) {
        s.messages().warning(sort_text::kCashBookOnly);
        return std::nullopt;
    }
    ChartInput input;
    input.rules = &s.ledgerRules();
    input.dates = s.dateContext();
    input.subjects = subjectListRows(s);
    const int start = s.com().fiscalStartMonth;
    // A stored start month outside 1..12, such as 0 or 13, falls back to the default.
    input.fiscalStartMonth = start >= 1 && start <= 12 ? start : kDefaultFiscalStartMonth;
    input.books.push_back(ChartBook{combined ? chart_text::kCashBook : s.bookName(), sourceBookOf(doc)});
    if (combined)
        for (const std::string &name : accountNames(s)) {
            std::optional<std::vector<BookRow>> lines = readDepositBookLines(s, name);
            // One deposit book that cannot be read drops the whole input, not just that book.
            if (!lines)
                return std::nullopt;
            ChartBook book{name, Book()};
            // Each deposit book starts with row 0 taken from the shown book, and its read lines
            // follow.
            book.book.row(0) = input.books.front().book.row(0);
            for (BookRow &row : *lines)
                book.book.rows().push_back(std::move(row));
            input.books.push_back(std::move(book));
        }
    return input;
}

std::string chartTitleOf(Session &s, bool combined)
{
    const BookDocument &doc = s.document();
    std::string name = s.bookName();
    if (doc.deposit()) {
        name = fileNameOf(s.bookPath());
        // Only a trailing ".csv" of a name at least four characters long is cut, so "口座A.csv"
        // gives "口座A".
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".csv") == 0)
            name.resize(name.size() - 4);
    }
    return bookFiscalYearName(sourceBookOf(doc), s.dateContext()) + "　" + name +
           (combined ? print::chart_caption::kCombined : "");
}

ChartWindow chartWindowOf(Session &s)
{
    // Both lambdas hold the session by reference and run at each show, so the window must not
    // outlive the session and always reads the book as it is then.
    return ChartWindow([&s](bool combined) { return chartInputOf(s, combined); },
                       [&s](bool combined) { return chartTitleOf(s, combined); }, s.com().printFontName,
                       s.messages());
}

namespace action {
bool openCharts(Session &s)
{
    // Committed first so that a cell still being edited counts in the figures.
    s.commitEdits();
    ChartWindow window = chartWindowOf(s);
    if (!window.show(ChartKind::Months, false))
        return false;
    s.ui().showCharts(window);
    return true;
}
} // namespace action

std::string chartWindowScriptVerb(Session &, DefaultUserInterface &ui, std::ostream &out, const std::string &)
{
    out << "chart window " << ui.chartWindowsShown << "\n" << ui.lastChartText;
    return {};
}

std::string chartScriptVerb(Session &s, DefaultUserInterface &, std::ostream &out, const std::string &rest)
{
    std::string error;
    ChartKind kind = ChartKind::Months;
    bool combined = false;
    std::size_t at = 0;
    while (at < rest.size()) {
        // Splits on single spaces; two spaces in a row give an empty argument, which is skipped. A
        // bad argument sets the error but the rest are still read, and the last bad one is named.
        const std::size_t end = std::min(rest.find(' ', at), rest.size());
        const std::string arg = rest.substr(at, end - at);
        at = end + 1;
        if (arg.empty())
            continue;
        if (arg == "combined")
            combined = true;
        else if (const std::optional<ChartKind> k = chartKindOf(arg))
            kind = *k;
        else
            error = "chart takes months, subjects, balance and combined, not " + arg;
    }
    if (!error.empty())
        return error;
    ChartWindow window = chartWindowOf(s);
    // When the figures cannot be made nothing is printed and the line still counts as done; the
    // reason was already told.
    if (window.show(kind, combined))
        out << window.text();
    return {};
}

} // namespace vz
