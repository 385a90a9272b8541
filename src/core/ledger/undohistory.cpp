#include "ledger/undohistory.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace vz {

namespace {

bool amountsComputed(std::string_view marker, bool carryAmountsComputed)
{
    const std::string_view m = trimmedMarker(marker);
    if (m == mark::SK || m == mark::KSK || m == mark::TGK || m == mark::TRK || m == mark::NGK)
        return true;
    return carryAmountsComputed && isCarryMarker(m);
}

constexpr int kDerivedCells[] = {col::LineNo, col::Income, col::Expense, col::Balance};

// Whether two rows of equal content differ in what a recalculation writes.
bool derivedCellsDiffer(const BookRow &a, const BookRow &b)
{
    for (int k : kDerivedCells)
        if (a[static_cast<std::size_t>(k)] != b[static_cast<std::size_t>(k)])
            return true;
    return false;
}

// The cells of two rows of equal content that may still differ: what a recalculation writes.
void copyDerivedCells(BookRow &to, const BookRow &from)
{
    for (int k : kDerivedCells) {
        const auto i = static_cast<std::size_t>(k);
        if (to[i] != from[i])
            to.set(i, from[i]);
    }
}

// rows[first, first + count) become the rows [from, to).
template <typename It>
void replaceRows(std::vector<BookRow> &rows, std::size_t first, std::size_t count, It from, It to)
{
    const auto size = static_cast<std::size_t>(to - from);
    const std::size_t common = std::min(count, size);
    std::copy(from, from + static_cast<std::ptrdiff_t>(common),
              rows.begin() + static_cast<std::ptrdiff_t>(first));
    const auto at = rows.begin() + static_cast<std::ptrdiff_t>(first + common);
    if (size > count)
        rows.insert(at, from + static_cast<std::ptrdiff_t>(common), to);
    else
        rows.erase(at, at + static_cast<std::ptrdiff_t>(count - common));
}

} // namespace

UndoHistory::StepRows UndoHistory::ownRows(std::vector<BookRow> &&rows)
{
    const std::size_t count = rows.size();
    return StepRows{std::make_shared<const std::vector<BookRow>>(std::move(rows)), 0, count};
}

bool UndoHistory::sameContent(const BookRow &a, std::size_t rowA, const BookRow &b, std::size_t rowB) const
{
    constexpr auto mark = static_cast<std::size_t>(col::Mark);
    if (a[mark] != b[mark])
        return false;
    // Row 1 holds the opening balance and amounts the user types.
    const bool firstRow = rowA == 1 || rowB == 1;
    const bool computed = !firstRow && amountsComputed(a[mark], m_carryAmountsComputed);
    for (int k = 1; k < col::Count; ++k) {
        if (k == col::Mark || (k == col::Balance && !firstRow) ||
            ((k == col::Income || k == col::Expense) && computed))
            continue;
        const auto i = static_cast<std::size_t>(k);
        if (a[i] != b[i])
            return false;
    }
    return true;
}

UndoHistory::Span UndoHistory::span(const std::vector<BookRow> &rows) const
{
    const std::vector<BookRow> &base = *m_baseline;
    const std::size_t nb = base.size(), nc = rows.size();
    const std::size_t limit = std::min(nb, nc);
    Span s;
    while (s.prefix < limit && sameContent(base[s.prefix], s.prefix, rows[s.prefix], s.prefix))
        ++s.prefix;
    while (s.prefix + s.suffix < limit && sameContent(base[nb - 1 - s.suffix], nb - 1 - s.suffix,
                                                      rows[nc - 1 - s.suffix], nc - 1 - s.suffix))
        ++s.suffix;
    return s;
}

namespace {

// Whether `count` rows of `size` are most of them: a step that replaces them shares
// whole tables rather than copy the rows.
bool isMostRows(std::size_t count, std::size_t size)
{
    return count * 2 >= size;
}

bool spanChanged(std::size_t prefix, std::size_t suffix, std::size_t countA, std::size_t countB)
{
    return !(countA == countB && prefix + suffix >= countA);
}

// Makes `to` equal to `from`, rows 1 on, given where they stop being alike: the rows
// between are replaced, the rows alike take only the derived cells that differ.
void copyRows(std::vector<BookRow> &to, const std::vector<BookRow> &from, std::size_t prefix,
              std::size_t suffix)
{
    const std::size_t nt = to.size(), nf = from.size();
    for (std::size_t r = 1; r < prefix; ++r)
        copyDerivedCells(to[r], from[r]);
    for (std::size_t k = 1; k <= suffix; ++k)
        copyDerivedCells(to[nt - k], from[nf - k]);
    replaceRows(to, prefix, nt - suffix - prefix, from.begin() + static_cast<std::ptrdiff_t>(prefix),
                from.end() - static_cast<std::ptrdiff_t>(suffix));
}

// Whether rows alike in content as far as `prefix` and `suffix` say differ in any cell.
bool rowsDiffer(const std::vector<BookRow> &a, const std::vector<BookRow> &b, std::size_t prefix,
                std::size_t suffix)
{
    if (spanChanged(prefix, suffix, a.size(), b.size()))
        return true;
    for (std::size_t r = 1; r < prefix; ++r)
        if (derivedCellsDiffer(a[r], b[r]))
            return true;
    for (std::size_t k = 1; k <= suffix; ++k)
        if (derivedCellsDiffer(a[a.size() - k], b[b.size() - k]))
            return true;
    return false;
}

} // namespace

void UndoHistory::takeRows(const Book &book, const Span &s)
{
    const std::vector<BookRow> &rows = book.rows();
    if (&rows == m_baseline.get())
        return;
    // Most rows replaced (a sort, a view): the baseline shares the book's rows, which the
    // book copies before its next change, instead of a copy made now.
    if (isMostRows(rows.size() - s.suffix - s.prefix, rows.size())) {
        m_baseline = book.share();
        return;
    }
    if (m_baseline.use_count() == 1) {
        copyRows(*m_baseline, rows, s.prefix, s.suffix);
        return;
    }
    // Shared with a snapshot: once the rows differ in any cell, a copy of them replaces it
    // (rather than a copy of the baseline that is then changed).
    if (rowsDiffer(*m_baseline, rows, s.prefix, s.suffix))
        m_baseline = std::make_shared<std::vector<BookRow>>(rows);
}

std::vector<BookRow> &UndoHistory::changeBaseline()
{
    if (m_baseline.use_count() > 1)
        m_baseline = std::make_shared<std::vector<BookRow>>(*m_baseline);
    return *m_baseline;
}

RowsSnapshot UndoHistory::snapshot(const Book &book) const
{
    if (m_started && (&book.rows() == m_baseline.get() || *m_baseline == book.rows()))
        return m_baseline;
    return std::make_shared<const std::vector<BookRow>>(book.rows());
}

void UndoHistory::start(const Book &book, const EditState &state)
{
    clear();
    m_baseline = book.share();
    m_state = state;
    m_started = true;
}

void UndoHistory::clear()
{
    m_started = false;
    m_baseline = std::make_shared<std::vector<BookRow>>();
    m_state = EditState{};
    m_steps.clear();
    m_next = 0;
    m_storedRows = 0;
    // Ids go on rising across books, so a saved point of another book never matches.
    m_baseId = ++m_lastId;
}

bool UndoHistory::differs(const Book &book) const
{
    if (!m_started || &book.rows() == m_baseline.get())
        return false;
    const Span s = span(book.rows());
    return spanChanged(s.prefix, s.suffix, m_baseline->size(), book.rows().size());
}

bool UndoHistory::record(const Book &book, const EditState &state, int undoRow, int undoColumn, bool modifies)
{
    if (!m_started) {
        start(book, state);
        return false;
    }
    const std::vector<BookRow> &rows = book.rows();
    if (&rows == m_baseline.get() && state.view == m_state.view) {
        m_state = state; // the book still shares the baseline: nothing changed
        return false;
    }
    const Span s = span(rows);
    const bool recorded =
        spanChanged(s.prefix, s.suffix, m_baseline->size(), rows.size()) || state.view != m_state.view;
    if (recorded) {
        dropRedo();
        Step step;
        step.first = static_cast<int>(s.prefix);
        const auto prefix = static_cast<std::ptrdiff_t>(s.prefix),
                   suffix = static_cast<std::ptrdiff_t>(s.suffix);
        step.lastNumberBefore = m_baseline->back()[col::LineNo];
        step.lastNumberAfter = rows.back()[col::LineNo];
        const auto from = m_baseline->begin() + prefix, to = m_baseline->end() - suffix;
        // The baseline's rows of the range are replaced below: the step shares them when the
        // range is most of the book, else they move into it, or are copied while the book or
        // a snapshot shares them (a few rows are copied rather than keep every row alive).
        const auto count = static_cast<std::size_t>(to - from);
        if (isMostRows(count, m_baseline->size()))
            step.before = StepRows{m_baseline, s.prefix, count};
        else if (m_baseline.use_count() > 1)
            step.before = ownRows(std::vector<BookRow>(from, to));
        else
            step.before =
                ownRows(std::vector<BookRow>(std::make_move_iterator(from), std::make_move_iterator(to)));
        const std::size_t countAfter = rows.size() - s.prefix - s.suffix;
        if (isMostRows(countAfter, rows.size()))
            step.after = StepRows{book.share(), s.prefix, countAfter};
        else
            step.after = ownRows(std::vector<BookRow>(rows.begin() + prefix, rows.end() - suffix));
        step.stateBefore = m_state;
        step.stateBefore.row = undoRow;
        step.stateBefore.column = undoColumn;
        step.stateAfter = state;
        step.id = ++m_lastId;
        step.modifies = modifies;
        m_storedRows += step.before.size() + step.after.size();
        m_steps.push_back(std::move(step));
        m_next = m_steps.size();
        trim();
    }
    takeRows(book, s);
    m_state = state;
    return recorded;
}

void UndoHistory::follow(const Book &book, const EditState &state)
{
    if (!m_started) {
        start(book, state);
        return;
    }
    if (&book.rows() != m_baseline.get())
        takeRows(book, span(book.rows()));
    m_state = state;
}

bool UndoHistory::revert(Book &book) const
{
    if (!m_started || &std::as_const(book).rows() == m_baseline.get())
        return false;
    std::vector<BookRow> &rows = book.rows();
    const Span s = span(rows);
    const bool changed = spanChanged(s.prefix, s.suffix, m_baseline->size(), rows.size());
    copyRows(rows, *m_baseline, s.prefix, s.suffix);
    return changed;
}

void UndoHistory::apply(Book &book, const Step &step, bool forward)
{
    const StepRows &from = forward ? step.before : step.after;
    const StepRows &to = forward ? step.after : step.before;
    const auto first = static_cast<std::size_t>(step.first);
    const auto put = [&](std::vector<BookRow> &rows) {
        replaceRows(rows, first, from.size(), to.begin(), to.end());
        if (from.size() != to.size())
            for (std::size_t r = first; r + 1 < rows.size(); ++r)
                rows[r].set(col::LineNo, std::to_string(r));
        if (rows.size() > 1)
            rows.back().set(col::LineNo, forward ? step.lastNumberAfter : step.lastNumberBefore);
    };
    // The book and the baseline alike, so that the next step starts from what is shown:
    // the baseline shares the book's rows when most of them were replaced.
    put(book.rows());
    if (isMostRows(to.size(), book.rows().size()))
        m_baseline = book.share();
    else
        put(changeBaseline());
}

bool UndoHistory::undo(Book &book, EditState &state)
{
    if (!canUndo())
        return false;
    const Step &step = m_steps[m_next - 1];
    const auto end = static_cast<std::size_t>(step.first) + step.after.size();
    if (end > book.rows().size() || end > m_baseline->size())
        return false;
    apply(book, step, false);
    --m_next;
    state = step.stateBefore;
    m_state = state;
    return true;
}

bool UndoHistory::redo(Book &book, EditState &state)
{
    if (!canRedo())
        return false;
    const Step &step = m_steps[m_next];
    const auto end = static_cast<std::size_t>(step.first) + step.before.size();
    if (end > book.rows().size() || end > m_baseline->size())
        return false;
    apply(book, step, true);
    ++m_next;
    state = step.stateAfter;
    m_state = state;
    return true;
}

void UndoHistory::retitle(const BookFileIdentity &file)
{
    const RecalcView view = m_state.view;
    m_state.file = file;
    // Back through the steps that led to what is shown, while they show the same view.
    for (std::size_t i = m_next; i-- > 0;) {
        Step &step = m_steps[i];
        if (step.stateAfter.view == view)
            step.stateAfter.file = file;
        if (step.stateBefore.view != view)
            break;
        step.stateBefore.file = file;
    }
    // And forward through the steps that can be redone.
    for (std::size_t i = m_next; i < m_steps.size(); ++i) {
        Step &step = m_steps[i];
        if (step.stateBefore.view != view)
            break;
        step.stateBefore.file = file;
        if (step.stateAfter.view != view)
            break;
        step.stateAfter.file = file;
    }
}

bool UndoHistory::modifiedSince(std::uint64_t saved) const
{
    const std::uint64_t now = position();
    if (saved == now)
        return false;
    // The index just past the step with this id (0 for the base), or none.
    auto indexOf = [&](std::uint64_t id) -> std::optional<std::size_t> {
        if (id == m_baseId)
            return 0;
        for (std::size_t i = 0; i < m_steps.size(); ++i)
            if (m_steps[i].id == id)
                return i + 1;
        return std::nullopt;
    };
    const std::optional<std::size_t> from = indexOf(saved);
    if (!from)
        return true;
    const std::size_t a = std::min(*from, m_next), b = std::max(*from, m_next);
    for (std::size_t i = a; i < b; ++i)
        if (m_steps[i].modifies)
            return true;
    return false;
}

void UndoHistory::dropRedo()
{
    for (std::size_t i = m_next; i < m_steps.size(); ++i)
        m_storedRows -= m_steps[i].before.size() + m_steps[i].after.size();
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_next), m_steps.end());
}

void UndoHistory::forgetAfter(std::size_t undoCount)
{
    if (undoCount > m_next)
        return;
    m_next = undoCount;
    dropRedo();
}

void UndoHistory::trim()
{
    while (m_next > 0 &&
           (m_steps.size() > kMaxSteps || (m_storedRows > kRowBudget && m_steps.size() > kMinSteps))) {
        m_storedRows -= m_steps.front().before.size() + m_steps.front().after.size();
        m_baseId = m_steps.front().id;
        m_steps.pop_front();
        --m_next;
    }
}

} // namespace vz
