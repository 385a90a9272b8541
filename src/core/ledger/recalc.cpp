// Recalculation of a book.
#include "ledger/recalc.h"

#include "base/messages.h"
#include "grid/numtext.h"
#include "ledger/editing.h"
#include "settings/comrecord.h"

#include <algorithm>
#include <charconv>

namespace vz {

namespace {

// Totals and balances above this raise the 20億 message (signed comparison).
constexpr std::int64_t kWarnLimit = 2'000'000'000LL * Money::kUnitsPerYen;
// Below this magnitude formatMoney writes every digit, so the quick writer is exact.
constexpr std::int64_t kQuickWriteLimit = 1'000'000'000'000'000LL;
// Room for the quick writers' texts: a sign, 19 digits, their separators, a point, 4 decimals.
constexpr std::size_t kAmountTextSize = 48;

enum class Kind { Ordinary, Carry, TKR, SK, KSK, TGK, TRK, NGK };

Kind kindOf(std::string_view rawMarker)
{
    // Most rows are ordinary lines marked " ".
    if (rawMarker.size() <= 1 && (rawMarker.empty() || rawMarker[0] == ' '))
        return Kind::Ordinary;
    const std::string_view m = trimmedMarker(rawMarker);
    switch (m.size()) {
    case 2:
        if (m == mark::SK)
            return Kind::SK;
        break;
    case 3:
        if (m == mark::NGK)
            return Kind::NGK;
        if (m == mark::TGK)
            return Kind::TGK;
        if (m == mark::TRK)
            return Kind::TRK;
        if (m == mark::TKR)
            return Kind::TKR;
        if (m == mark::KSK)
            return Kind::KSK;
        break;
    case 4:
        // The carry row of a book showing sorted data behaves as without "X".
        if (m == "TKRX")
            return Kind::TKR;
        break;
    default:
        break;
    }
    return isCarryMarker(m) ? Kind::Carry : Kind::Ordinary;
}

bool isBlankCell(std::string_view text)
{
    for (char c : text)
        if (c != ' ')
            return false;
    return true;
}

bool checkedAdd(Money &acc, Money v)
{
    std::int64_t r;
    if (__builtin_add_overflow(acc.units(), v.units(), &r))
        return false;
    acc = Money::fromUnits(r);
    return true;
}

bool checkedSub(Money &acc, Money v)
{
    std::int64_t r;
    if (__builtin_sub_overflow(acc.units(), v.units(), &r))
        return false;
    acc = Money::fromUnits(r);
    return true;
}

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Writes the digits of v (>= 0) with a "," before every group of three; returns the end.
char *putGrouped(char *out, std::uint64_t v)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = n - 1; i >= 0; --i) {
        *out++ = digits[i];
        if (i > 0 && i % 3 == 0)
            *out++ = ',';
    }
    return out;
}

// Writes "." and the lowest `digits` digits of f (leading zeros kept); returns the end.
char *putFraction(char *out, std::uint64_t f, int digits)
{
    *out++ = '.';
    for (int d = digits - 1; d >= 0; --d) {
        out[d] = static_cast<char>('0' + f % 10);
        f /= 10;
    }
    return out + digits;
}

// A column without separators shows formatMoney's text as it is: every digit (below the
// quick limit), the point and the decimals only when there are any, none of them rounded.
std::string_view plainAmountText(char *buf, const ColumnRules &rules, int column, std::int64_t u)
{
    if (u == 0 && !rules.showsZero(column))
        return {};
    char *out = buf;
    if (u < 0)
        *out++ = '-';
    const std::uint64_t magnitude = static_cast<std::uint64_t>(u < 0 ? -u : u);
    out = std::to_chars(out, buf + kAmountTextSize, magnitude / 10000).ptr;
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        int digits = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        out = putFraction(out, fraction, digits);
    }
    return {buf, static_cast<std::size_t>(out - buf)};
}

// The scan's decisions ahead of it: a subtotal goes above every row it checks whose subject
// differs from the group's, up to the first total row and while the row limit allows.
// Carry rows compute from the rows above them before their subtotal goes in, so the scan
// inserts those itself. The rows (1..maxl, as rowAt gives them) that get a blank above them.
template <class RowAt> std::vector<int> rowsAheadOfSubtotals(int maxl, const RowAt &rowAt)
{
    std::vector<int> above;
    if (maxl < 1)
        return above;
    std::string_view group = rowAt(1)[col::Subject];
    int inserts = 0;
    for (int r = 1; r <= maxl; ++r) {
        const BookRow &row = rowAt(r);
        const Kind k = kindOf(row[col::Mark]);
        if (k == Kind::SK || k == Kind::TGK || k == Kind::TRK)
            continue;
        const std::string_view subject = row[col::Subject];
        if (subject != group) {
            if (maxl + inserts >= kMaxBookRow)
                break;
            ++inserts;
            if (k != Kind::TKR)
                above.push_back(r);
            group = subject;
        }
        if (k == Kind::NGK)
            break;
    }
    return above;
}

class Run {
public:
    Run(Book &book, const RecalcContext &ctx, Messages &messages)
        : m_book(book), m_ctx(ctx), m_messages(messages), m_rules(ctx.rules),
          m_suppressed(balancesSuppressed(ctx.view, ctx.summaryBalance, ctx.subjectSummaryBalance)),
          m_keepSummaryCarry(ctx.view == RecalcView::AllSubjectTable && ctx.summaryCarry == '1')
    {
    }

    RecalcResult run();

private:
    RecalcResult computeRows();
    void reportMissingPeriodTotals();
    bool fail(int row);
    // Reads an amount cell; false when it is outside the money range.
    bool read(int row, int column, Money &out) const;
    void write(int row, int column, Money value) { writeAmount(m_book, row, column, m_rules, value); }
    Kind kind(int row) const { return kindOf(m_book.marker(row)); }
    int partialStart() const;
    void appendTotalRow();

    bool computeBlockTotal(int r, bool periodTotal);
    bool computeCumulative(int r);
    bool computeCarry(int r);
    bool computeCarryWithPeriodTotals(int r);
    bool computeCarryWithoutPeriodTotals(int r);
    bool insertSubjectSubtotal(int r);
    void renumberFrom(int firstRow);

    // The subtotal rows of a grouping run are placed in one pass before the scan: inserted
    // one by one as the scan reaches them, each moved every row below it. A blank row waits
    // wherever the scan will want a subtotal; the scan fills it when it gets there (or takes
    // it out again if it does not want it), and blanks it never reaches go after it, so the
    // book ends exactly as with insertions on the way.
    void prepareSubtotalRows();
    bool blankWaitsAt(int row) const
    {
        return m_nextBlank < m_blanks.size() && m_blanks[m_nextBlank] + m_blankShift == row;
    }
    int blanksWaiting() const { return static_cast<int>(m_blanks.size() - m_nextBlank); }
    void dropWaitingBlanks();

    Book &m_book;
    const RecalcContext &m_ctx;
    Messages &m_messages;
    const ColumnRules &m_rules;
    const bool m_suppressed;
    const bool m_keepSummaryCarry;

    RecalcResult m_result;
    Money m_groupIncome, m_groupExpense;
    std::string m_groupSubject;
    std::vector<std::string> m_noPeriodTotalRows; // told once after the run, however many
    std::vector<int> m_blanks;                    // rows of the waiting blanks as placed
    std::size_t m_nextBlank = 0;                  // the first blank the scan has not reached
    int m_blankShift = 0;                         // rows inserted (+) or taken out (-) above it since
};

bool Run::fail(int row)
{
    m_result.ok = false;
    m_result.failedRow = row;
    m_messages.error(std::to_string(row) + recalc_text::kRowFailed);
    return false;
}

bool Run::read(int row, int column, Money &out) const
{
    const MoneyParse p = readAmount(m_book.at(row, column));
    out = p.value;
    return p.status != MoneyRead::OutOfRange;
}

// A partial run rewrites the rows below the nearest row above `currentRow` that shows a non-zero
// balance (from row 1 when there is none). The balance it starts with is computed from the
// rows above, not read back from that cell: the shown text can be rounded to the column's
// decimals, and carry, cumulative and row-1 balances are not the running balance.
int Run::partialStart() const
{
    const int currentRow = std::clamp(m_ctx.currentRow, 1, m_book.maxl());
    for (int k = currentRow - 1; k >= 1; --k)
        if (!readAmount(m_book.at(k, col::Balance)).value.isZero())
            return k + 1;
    return 1;
}

void Run::appendTotalRow()
{
    const int row = m_book.rowCount();
    m_book.insertRow(row);
    m_book.clearRow(row);
    m_book.set(row, col::Description, label::GrandTotal);
    m_book.set(row, col::Mark, mark::NGK);
    m_result.totalRowAppended = true;
}

// "SK": the lines since the previous "SK", "TRK" or "TGK" row. "TGK": the lines since the
// previous "TGK" or "TRK" row, subtotal rows passed over, row 1 left out when the settings
// say so. Carry rows are not counted; the balance is the nearest one above.
bool Run::computeBlockTotal(int r, bool periodTotal)
{
    const bool firstRowCounted = !periodTotal || m_ctx.monthlyTotalSkipsFirstRow != '1';
    Money income, expense, balance;
    bool haveBalance = false;
    for (int k = r - 1; k >= 1; --k) {
        const Kind kk = kind(k);
        if (kk == Kind::TGK || kk == Kind::TRK || (kk == Kind::SK && !periodTotal))
            break;
        if (kk == Kind::SK)
            continue;
        const bool counted = k == 1 ? firstRowCounted : (kk != Kind::TKR && kk != Kind::KSK);
        if (counted) {
            Money i, e;
            if (!read(k, col::Income, i) || !read(k, col::Expense, e) || !checkedAdd(income, i) ||
                !checkedAdd(expense, e))
                return fail(r);
        }
        if (!haveBalance && !isBlankCell(m_book.at(k, col::Balance))) {
            if (!read(k, col::Balance, balance))
                return fail(r);
            haveBalance = true;
        }
    }
    write(r, col::Income, income);
    write(r, col::Expense, expense);
    write(r, col::Balance, balance);
    return true;
}

// "TRK": the previous cumulative row plus the period totals since it. Every later "TRK"
// row is computed when the scan reaches it, after the period totals above it.
bool Run::computeCumulative(int r)
{
    Money income, expense, balance;
    int previous = 0;
    for (int k = r - 1; k >= 1; --k) {
        const Kind kk = kind(k);
        if (kk == Kind::TRK) {
            previous = k;
            break;
        }
        if (kk != Kind::TGK)
            continue;
        Money i, e, b;
        if (!read(k, col::Income, i) || !read(k, col::Expense, e) || !read(k, col::Balance, b) ||
            !checkedAdd(income, i) || !checkedAdd(expense, e) || !checkedAdd(balance, b))
            return fail(r);
    }
    Money i, e;
    if (previous != 0) {
        if (!read(previous, col::Income, i) || !read(previous, col::Expense, e))
            return fail(r);
    } else if (m_ctx.monthlyTotalSkipsFirstRow == '1') {
        // The period totals left row 1 out; the first cumulative row adds it back.
        if (!read(1, col::Income, i) || !read(1, col::Expense, e))
            return fail(r);
    }
    if (!checkedAdd(income, i) || !checkedAdd(expense, e))
        return fail(r);
    write(r, col::Income, income);
    write(r, col::Expense, expense);
    write(r, col::Balance, balance);
    return true;
}

bool Run::computeCarry(int r)
{
    return m_ctx.hasPeriodTotals ? computeCarryWithPeriodTotals(r) : computeCarryWithoutPeriodTotals(r);
}

// "TKR" in a book with period totals: the cumulative rows since the period total above.
bool Run::computeCarryWithPeriodTotals(int r)
{
    Money income, expense;
    bool haveCumulative = false;
    for (int k = r - 1; k >= 1; --k) {
        const Kind kk = kind(k);
        if (kk == Kind::TGK)
            break;
        if (!isBlankCell(m_book.at(k, col::Balance)) && trimmedMarker(m_book.marker(k)).size() < 3) {
            // A line with a balance between the carry row and the period total: the totals
            // are missing or the dates are out of order. The row stays as it is.
            m_noPeriodTotalRows.push_back(std::to_string(k));
            return true;
        }
        if (kk == Kind::TRK) {
            Money i, e;
            if (!read(k, col::Income, i) || !read(k, col::Expense, e) || !checkedAdd(income, i) ||
                !checkedAdd(expense, e))
                return fail(r);
            haveCumulative = true;
        }
    }
    if (m_ctx.carryAmountDisplay == '0' && haveCumulative) {
        write(r, col::Income, income);
        write(r, col::Expense, expense);
    }
    Money i, e;
    if (!read(r, col::Income, i) || !read(r, col::Expense, e) || !checkedSub(i, e))
        return fail(r);
    if (r == 1 && i.isZero())
        return true;
    write(r, col::Balance, i);
    return true;
}

// "TKR" in a book without period totals: the lines from the previous carry row on.
bool Run::computeCarryWithoutPeriodTotals(int r)
{
    Money income, expense, balance;
    bool counted = false, haveBalance = false;
    for (int k = r - 1; k >= 1; --k) {
        const Kind kk = kind(k);
        // Subtotal-like rows repeat amounts of the lines above them.
        if (kk == Kind::SK || kk == Kind::KSK || kk == Kind::TGK || kk == Kind::TRK)
            continue;
        Money i, e;
        if (!read(k, col::Income, i) || !read(k, col::Expense, e) || !checkedAdd(income, i) ||
            !checkedAdd(expense, e))
            return fail(r);
        counted = true;
        if (!haveBalance && !isBlankCell(m_book.at(k, col::Balance))) {
            if (!read(k, col::Balance, balance))
                return fail(r);
            haveBalance = true;
        }
        if (kk == Kind::TKR)
            break;
    }
    if (m_ctx.carryAmountDisplay == '0' && counted) {
        write(r, col::Income, income);
        write(r, col::Expense, expense);
    }
    // Without a line that shows a balance (row 1 above all) the balance stays: it is the
    // opening balance of the book.
    if (haveBalance)
        write(r, col::Balance, balance);
    return true;
}

// Inserts the subtotal of the finished subject group at r (or fills the blank waiting there).
bool Run::insertSubjectSubtotal(int r)
{
    if (m_book.maxl() - blanksWaiting() >= kMaxBookRow) {
        m_result.ok = false;
        m_result.failedRow = r;
        m_messages.warning(book_text::kRowLimit);
        return false;
    }
    if (blankWaitsAt(r)) {
        ++m_nextBlank;
    } else {
        m_book.insertRow(r);
        ++m_blankShift;
    }
    m_book.set(r, col::Description, label::Subtotal);
    m_book.set(r, col::Mark, mark::KSK);
    write(r, col::Income, m_groupIncome);
    write(r, col::Expense, m_groupExpense);
    m_groupIncome = Money();
    m_groupExpense = Money();
    m_groupSubject = m_book.at(r + 1, col::Subject);
    ++m_result.subtotalsInserted;
    return true;
}

// Puts a blank row above each row rowsAheadOfSubtotals names (unless the caller already has).
void Run::prepareSubtotalRows()
{
    if (m_ctx.blanksPlaced) {
        m_blanks = *m_ctx.blanksPlaced;
        return;
    }
    const Book &book = m_book;
    const std::vector<int> above =
        rowsAheadOfSubtotals(book.maxl(), [&book](int r) -> const BookRow & { return book.row(r); });
    if (above.empty())
        return;
    // Each row moved once: in place from the end when the table has room for the blanks
    // (as after a sort), else into a new table.
    std::vector<BookRow> &rows = m_book.rows();
    BookRow blank;
    blank.set(col::Mark, mark::Ordinary);
    for (std::size_t k = 0; k < above.size(); ++k)
        m_blanks.push_back(above[k] + static_cast<int>(k));
    if (rows.capacity() >= rows.size() + above.size()) {
        std::size_t k = above.size(); // blanks above row r
        rows.resize(rows.size() + k);
        for (std::size_t r = rows.size() - k; k > 0 && r-- > 0;) {
            rows[r + k] = std::move(rows[r]);
            if (static_cast<std::size_t>(above[k - 1]) == r)
                rows[r + --k] = blank;
        }
        return;
    }
    std::vector<BookRow> placed;
    placed.reserve(rows.size() + above.size());
    std::size_t k = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (k < above.size() && static_cast<std::size_t>(above[k]) == r) {
            placed.push_back(blank);
            ++k;
        }
        placed.push_back(std::move(rows[r]));
    }
    rows.swap(placed);
}

void Run::dropWaitingBlanks()
{
    if (blanksWaiting() == 0)
        return;
    std::vector<BookRow> &rows = m_book.rows();
    std::size_t next = m_nextBlank;
    const auto waitsAt = [&](std::size_t row) {
        return next < m_blanks.size() && m_blanks[next] + m_blankShift == static_cast<int>(row);
    };
    std::size_t dst = static_cast<std::size_t>(m_blanks[next] + m_blankShift);
    for (std::size_t src = dst; src < rows.size(); ++src) {
        if (waitsAt(src)) {
            ++next;
            continue;
        }
        if (dst != src)
            rows[dst] = std::move(rows[src]);
        ++dst;
    }
    rows.resize(dst);
    m_nextBlank = m_blanks.size();
}

// Line numbers of the rows that moved down, and of the inserted subtotals.
void Run::renumberFrom(int firstRow)
{
    bool err = false;
    const bool grouped = m_rules.groupsThousands(col::LineNo);
    // The column's text of a whole number from 1 on, without decimals, is its digits,
    // grouped by three when the column groups thousands.
    const bool whole = m_rules.decimals(col::LineNo) <= 0;
    for (int k = firstRow; k <= m_book.maxl(); ++k) {
        if (m_book.at(k, col::LineNo).empty() && kind(k) != Kind::KSK)
            continue;
        if (!grouped) {
            writeLineNumber(m_book, k, k);
        } else if (whole) {
            char digits[24];
            m_book.set(
                k, col::LineNo,
                std::string_view(digits, static_cast<std::size_t>(
                                             putGrouped(digits, static_cast<std::uint64_t>(k)) - digits)));
        } else {
            m_book.set(k, col::LineNo, formatForColumn(m_rules, col::LineNo, std::to_string(k), true, err));
        }
    }
}

RecalcResult Run::run()
{
    RecalcResult result = computeRows();
    reportMissingPeriodTotals();
    return result;
}

void Run::reportMissingPeriodTotals()
{
    const std::vector<std::string> &rows = m_noPeriodTotalRows;
    if (rows.empty())
        return;
    std::string text = std::string(recalc_text::kNoPeriodTotal) + "\r";
    if (rows.size() == 1) {
        text += recalc_text::kNoPeriodTotalRowBefore + rows.front() + recalc_text::kNoPeriodTotalRowAfter;
    } else {
        std::vector<std::string> lines;
        for (const std::string &r : rows)
            lines.push_back(r + recalc_text::kNoPeriodTotalRowName);
        text = rowListMessage(text + recalc_text::kNoPeriodTotalRowBefore + std::to_string(rows.size()) +
                                  recalc_text::kNoPeriodTotalRowsAfter,
                              lines);
    }
    m_messages.warning(text);
}

RecalcResult Run::computeRows()
{
    const int maxlAtStart = m_book.maxl();
    if (maxlAtStart == 0) {
        m_result.skipped = true;
        return m_result;
    }
    const bool grouping = m_ctx.grouping;
    const bool partial = m_ctx.partial && !grouping;
    if (partial && maxlAtStart >= 2 && m_ctx.currentRow == maxlAtStart) {
        m_result.skipped = true;
        return m_result;
    }
    if (m_ctx.depositBook)
        m_result.oldFinalBalance = stripSeparators(m_book.at(maxlAtStart, col::Balance));

    // A grouping run closes its last group before the total row, so the row must exist.
    if (grouping) {
        bool haveTotal = false;
        for (int k = 1; k <= m_book.maxl() && !haveTotal; ++k)
            haveTotal = kind(k) == Kind::NGK;
        if (!haveTotal)
            appendTotalRow();
    }

    const int start = partial ? partialStart() : 1;
    const bool row1BalanceIsZero = m_ctx.view == RecalcView::SummaryBySubject ||
                                   m_ctx.view == RecalcView::SummaryByDescription ||
                                   m_ctx.view == RecalcView::SummaryByDate;
    // B, kept in the result as it goes so that a failed run reports it as far as it came.
    Money &balance = m_result.balance;
    Money totalIncome, totalExpense;
    bool totalSeen = false, cumulativeScanned = false;
    int totalRow = 0, firstInsert = 0;
    m_groupSubject = m_book.at(1, col::Subject);

    if (grouping)
        prepareSubtotalRows();
    // Blanks still waiting when the scan stops short go (also on a failure).
    struct DropWaitingBlanks {
        Run &run;
        ~DropWaitingBlanks() { run.dropWaitingBlanks(); }
    } blanksGuard{*this};

    int r = 1;
    for (; r <= m_book.maxl(); ++r) {
        if (blankWaitsAt(r))
            continue; // the row below it decides
        // Row 1 is always computed: the balance a full run starts with can depend on what
        // the run itself writes there (a carry row's balance, read before a view hides it).
        const bool writing = r >= start || r == 1;
        const Kind k = kind(r);
        switch (k) {
        case Kind::NGK:
            if (!totalSeen) {
                totalSeen = true;
                totalRow = r;
            }
            break;
        case Kind::SK:
            if (writing && !computeBlockTotal(r, false))
                return m_result;
            continue;
        case Kind::TKR:
            if (writing && !computeCarry(r))
                return m_result;
            break;
        case Kind::TGK:
            if (writing && !computeBlockTotal(r, true))
                return m_result;
            continue;
        case Kind::TRK:
            if (writing && !computeCumulative(r))
                return m_result;
            cumulativeScanned = true;
            continue;
        default:
            break;
        }
        if (k == Kind::NGK && !grouping)
            break;

        // Row 1 without income: its balance is the opening balance, an input of the run.
        const bool balanceFromRow1 = r == 1 && isBlankCell(m_book.at(1, col::Income));
        if (balanceFromRow1) {
            if (row1BalanceIsZero)
                balance = Money();
            else if (!read(1, col::Balance, balance)) {
                fail(1);
                return m_result;
            }
        }

        if (grouping && m_book.at(r, col::Subject) != m_groupSubject) {
            const bool waiting = blankWaitsAt(r - 1);
            const int at = waiting ? r - 1 : r;
            if (!insertSubjectSubtotal(at))
                return m_result;
            if (firstInsert == 0)
                firstInsert = at;
            if (!waiting) {
                if (totalRow == r)
                    totalRow = r + 1;
                ++r; // the scan goes on with the row that moved down
            }
        } else if (blankWaitsAt(r - 1)) {
            // A subtotal was expected here and is not wanted after all.
            m_book.removeRow(r - 1);
            ++m_nextBlank;
            --m_blankShift;
            if (totalRow == r)
                totalRow = r - 1;
            --r;
        }
        if (grouping && totalSeen)
            break; // the total row and anything after it stay as they are
        if (k == Kind::KSK)
            continue;

        Money income, expense;
        if (!read(r, col::Income, income) || !read(r, col::Expense, expense)) {
            fail(r);
            return m_result;
        }
        if (k == Kind::TKR && (m_ctx.carryAmountDisplay == '1' || r > 1)) {
            income = Money();
            expense = Money();
        }
        if (!checkedAdd(balance, income) || !checkedSub(balance, expense)) {
            fail(r);
            return m_result;
        }

        if (writing) {
            // A view that hides balances clears the cell whatever the scan would write there.
            if (m_suppressed && !(r == 1 && m_keepSummaryCarry)) {
                m_book.set(r, col::Balance, {});
            } else if (!grouping) {
                if (!balanceFromRow1) {
                    if (k != Kind::TKR)
                        write(r, col::Balance, balance);
                    if (k == Kind::Ordinary && isBlankCell(m_book.at(r, col::Income)) &&
                        isBlankCell(m_book.at(r, col::Expense)))
                        m_book.set(r, col::Balance, {});
                }
            } else if (!balanceFromRow1) {
                m_book.set(r, col::Balance, {});
            }
        }

        if (!checkedAdd(m_groupIncome, income) || !checkedAdd(m_groupExpense, expense) ||
            !checkedAdd(totalIncome, income) || !checkedAdd(totalExpense, expense)) {
            fail(r);
            return m_result;
        }
    }

    dropWaitingBlanks();
    // Cumulative rows below the end of the scan follow the one the scan reached last.
    if (cumulativeScanned)
        for (int k = r + 1; k <= m_book.maxl(); ++k)
            if (kind(k) == Kind::TRK && !computeCumulative(k))
                return m_result;

    if (!totalSeen) {
        appendTotalRow();
        totalRow = m_book.maxl();
    }
    if (firstInsert != 0)
        renumberFrom(firstInsert);

    write(totalRow, col::Income, totalIncome);
    write(totalRow, col::Expense, totalExpense);
    write(totalRow, col::Balance, balance);
    if ((grouping || m_suppressed) && !m_keepSummaryCarry)
        m_book.set(totalRow, col::Balance, {});

    m_result.totalIncome = totalIncome;
    m_result.totalExpense = totalExpense;
    m_result.totalRow = totalRow;
    m_result.totals = {std::string(m_book.at(totalRow, col::Income)),
                       std::string(m_book.at(totalRow, col::Expense)),
                       std::string(m_book.at(totalRow, col::Balance))};

    if (m_ctx.depositBook) {
        m_result.accountBalance = stripSeparators(m_book.at(totalRow, col::Balance));
        if (m_ctx.view == RecalcView::None) {
            m_result.depositBalanceChanged = m_result.accountBalance != m_result.oldFinalBalance;
            m_result.updateAccountBalance = true;
        }
    }

    if (totalIncome.units() > kWarnLimit || totalExpense.units() > kWarnLimit ||
        balance.units() > kWarnLimit) {
        m_result.over20Oku = true;
        m_messages.warning(book_text::kOver20Oku);
    }
    return m_result;
}

} // namespace

bool balancesSuppressed(RecalcView view, char summaryBalance, char subjectSummaryBalance)
{
    switch (view) {
    case RecalcView::SubjectSort:
    case RecalcView::SummaryByDescription:
        return true;
    case RecalcView::SummaryBySubject:
        return subjectSummaryBalance != '1';
    case RecalcView::AllSubjectTable:
        return summaryBalance != '1';
    default:
        return false;
    }
}

RecalcContext RecalcContext::fromSettings(const ComRecord &com, const ColumnRules &ledgerRules)
{
    RecalcContext ctx(ledgerRules);
    ctx.carryAmountDisplay = com.carryAmountDisplay();
    ctx.monthlyTotalSkipsFirstRow = com.monthlyTotalSkipsFirstRow();
    ctx.summaryBalance = com.summaryBalance();
    ctx.subjectSummaryBalance = com.subjectSummaryBalance();
    ctx.summaryCarry = com.summaryCarry();
    return ctx;
}

RecalcResult recalculate(Book &book, const RecalcContext &ctx, Messages &messages)
{
    RecalcResult result = Run(book, ctx, messages).run();
    // A run that stopped or did nothing leaves the totals strip showing the last row.
    if ((!result.ok || result.skipped) && book.maxl() >= 1) {
        const int last = book.maxl();
        result.totals = {std::string(book.at(last, col::Income)), std::string(book.at(last, col::Expense)),
                         std::string(book.at(last, col::Balance))};
    }
    return result;
}

std::vector<int> subtotalRowsAhead(const std::vector<const BookRow *> &rows)
{
    return rowsAheadOfSubtotals(static_cast<int>(rows.size()) - 1, [&rows](int r) -> const BookRow & {
        return *rows[static_cast<std::size_t>(r)];
    });
}

bool bookHasPeriodTotals(const Book &book)
{
    for (int r = 1; r <= book.maxl(); ++r)
        if (trimmedMarker(book.marker(r)) == mark::TGK)
            return true;
    return false;
}

MoneyParse readAmount(std::string_view s)
{
    // The usual cell: blanks, an optional minus, digits with separators, a point and at
    // most four decimals. Anything else goes the exact general way.
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    if (i == n)
        return MoneyParse{};
    bool negative = false;
    if (s[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t units = 0;
    int digits = 0, fraction = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 14)
                return parseMoney(s);
            units = units * 10 + (c - '0');
        } else if (c != ',') {
            break;
        }
    }
    if (i < n && s[i] == '.') {
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            if (++fraction > 4)
                return parseMoney(s);
            units = units * 10 + (s[i] - '0');
        }
    }
    if (i != n || digits + fraction == 0)
        return parseMoney(s);
    units *= kPow10[4 - fraction];
    return MoneyParse{Money::fromUnits(negative ? -units : units), MoneyRead::Ok};
}

namespace {

// moneyCellText of the value: written into `buf` (kAmountTextSize bytes) by the quick writers,
// into `slow` by the general formatter.
std::string_view amountCellText(char *buf, std::string &slow, const ColumnRules &rules, int column,
                                Money value)
{
    const std::int64_t u = value.units();
    const int decimals = rules.decimals(column);
    const bool grouped = rules.groupsThousands(column);
    if (!grouped && u > -kQuickWriteLimit && u < kQuickWriteLimit)
        return plainAmountText(buf, rules, column, u);
    if (!grouped || decimals < 0 || decimals > 4 || u <= -kQuickWriteLimit || u >= kQuickWriteLimit) {
        bool err = false;
        slow = moneyCellText(rules, column, value, err);
        return slow;
    }
    char *out = buf;
    if (u == 0 && !rules.showsZero(column))
        return {};
    // Halves away from zero to the column's decimals, as formatForColumn rounds the text.
    std::uint64_t magnitude = static_cast<std::uint64_t>(u < 0 ? -u : u);
    const std::uint64_t drop = static_cast<std::uint64_t>(kPow10[4 - decimals]);
    std::uint64_t q = magnitude / drop;
    if (drop > 1 && magnitude % drop >= drop / 2)
        ++q;
    if (u < 0 && q != 0)
        *out++ = '-';
    const std::uint64_t scale = static_cast<std::uint64_t>(kPow10[decimals]);
    out = putGrouped(out, q / scale);
    if (decimals > 0)
        out = putFraction(out, q % scale, decimals);
    return {buf, static_cast<std::size_t>(out - buf)};
}

} // namespace

void writeAmount(Book &book, int row, int column, const ColumnRules &rules, Money value)
{
    char buf[kAmountTextSize];
    std::string slow;
    book.set(row, column, amountCellText(buf, slow, rules, column, value));
}

} // namespace vz
