/*
 * Keeps the denomination counter's twelve-by-six table of text cells and turns typed denominations
 * and counts into per-row amounts, date and time stamps and a total row. Typing only flags a row;
 * computeRow, computeTotals and recalculate later read the cells back with readCount, rewrite them
 * with thousands separators and warn once per command when a value is too large. open sets the
 * fixed cells both before and after load, so a saved count keeps its counts and stamps but not its
 * headings or denominations. save, queryClose and print first run computePending, so whatever they
 * write, ask about or print has been computed.
 */
#include "deposit/moneycount.h"

#include "base/text.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/bookfile.h"

#include <cstdio>

namespace vz {

using namespace counter;

namespace {

// Whole yen only: the units are divided down to yen, dropping any fraction, before the digits are
// grouped in thousands.
std::string yenText(Money value)
{
    return groupThousands(std::to_string(value.units() / Money::kUnitsPerYen));
}

// Only the ten denomination rows, 1 through 10; the heading row 0 and the total row 11 are never
// computed as rows.
bool validRow(int row)
{
    return row >= kFirstRow && row <= kLastRow;
}

// A stamp's date as the books write it: " yyyy.mm.dd", or " yy.mm.dd" with the two-digit
// era year for era dates.
std::string stampDate(const LocalDateTime &now, const DateContext &dates)
{
    char text[32];
    const int year = dates.eraBook() ? eraOfDate(Ymd{now.year, now.month, now.day}, dates).year : now.year;
    // For 30 April 2023 a western book gets " 2023.04.30"; an era book pads the era year to two
    // digits, so an era year of 5 prints as " 05.04.30".
    std::snprintf(text, sizeof text, dates.eraBook() ? " %02d.%02d.%02d" : " %d.%02d.%02d", year, now.month,
                  now.day);
    return text;
}

std::string stampTime(const LocalDateTime &now)
{
    char text[32];
    // Hours are not padded while minutes and seconds always take two digits, so 9:05 prints as "
    // 9:05:00".
    std::snprintf(text, sizeof text, " %d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

} // namespace

// Each cell is followed by a comma, the last one too. Line breaks inside a cell become spaces so
// one row stays one line, and a cell holding a comma or starting with a quote is wrapped in quotes
// with its quotes doubled, so 10,000 is written as "10,000".
std::string joinCounterLine(const std::array<std::string, kColumns> &cells)
{
    std::string line;
    for (const std::string &cell : cells) {
        std::string text = cell;
        for (char &c : text)
            if (c == '\r' || c == '\n')
                c = ' ';
        if (text.find(',') != std::string::npos || (!text.empty() && text[0] == '"')) {
            std::string quoted = "\"";
            for (char c : text) {
                quoted += c;
                if (c == '"')
                    quoted += '"';
            }
            text = quoted + "\"";
        }
        line += text;
        line += ',';
    }
    return line;
}

DenominationCounter::DenominationCounter(CounterEnvironment environment) : m_env(std::move(environment))
{
    // Filling the fixed cells here lets the grid show headings and denominations even before open
    // is called.
    setUpFixedCells();
}

std::string DenominationCounter::cell(int row, int col) const
{
    // Out-of-range positions read as empty and writes to them are dropped, so callers may pass any
    // grid coordinates.
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns)
        return {};
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void DenominationCounter::setCell(int row, int col, std::string_view text)
{
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns)
        return;
    m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(text);
}

std::string DenominationCounter::filePath() const
{
    return joinPath(m_env.dataFolder, counter_text::kFileName);
}

void DenominationCounter::setUpFixedCells()
{
    for (int c = 0; c < kColumns; ++c)
        setCell(0, c, kHeadings[static_cast<std::size_t>(c)]);
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        setCell(r, kNo, std::to_string(r));
        setCell(r, kKind, groupThousands(std::to_string(kDenominations[static_cast<std::size_t>(r - 1)])));
    }
    // With a grid font of 12 points or less the total label gets a leading blank (" 合計"); larger
    // fonts show it bare.
    setCell(kTotalRow, kNo,
            m_env.gridFontPoints <= 12 ? std::string(" ") + counter_text::kTotal
                                       : std::string(counter_text::kTotal));
}

void DenominationCounter::open()
{
    // Fixed cells are set before load so a missing or unreadable file still leaves a usable table,
    // and again after it so the file's headings, row numbers and denominations are replaced by the
    // defaults.
    setUpFixedCells();
    load();
    setUpFixedCells();
    // A freshly opened table counts as unchanged with nothing waiting, even though load may have
    // rewritten cells.
    m_changed = false;
    m_typed = {};
    m_kindEdit = false;
}

bool DenominationCounter::load()
{
    const std::string path = filePath();
    // No file yet is not a failure: the table stays as set up.
    if (!fileExists(path))
        return true;
    const TextFileRead read = readCp932Lines(path);
    bool ok = read.status == ReadStatus::Ok;
    // Lines go into a copy, so a file that fails to split part way leaves the shown table
    // untouched; lines past the twelfth are ignored and missing fields read as empty.
    auto table = m_cells;
    for (std::size_t r = 0; ok && r < read.lines.size() && r < static_cast<std::size_t>(kRows); ++r) {
        std::vector<std::string> fields;
        if (!splitBookLine(read.lines[r], fields)) {
            ok = false;
            break;
        }
        for (std::size_t c = 0; c < table[r].size(); ++c)
            table[r][c] = c < fields.size() ? fields[c] : std::string();
    }
    if (!ok) {
        messages().error(counter_text::kReadFailedBefore + path + counter_text::kReadFailedAfter);
        return false;
    }
    m_cells = table;
    // Counts and amounts with separators, as computed.
    for (int r = kFirstRow; r <= kTotalRow; ++r)
        for (int c : {kCount, kAmount}) {
            // Only positive values are regrouped; zeros, empty cells, text that is not a number
            // and overflowing digits stay as stored.
            const std::optional<std::int64_t> v = readCount(cell(r, c));
            if (v && *v > 0)
                setCell(r, c, groupThousands(std::to_string(*v)));
        }
    return true;
}

std::optional<std::int64_t> DenominationCounter::readCount(std::string_view text)
{
    // Only trailing blanks are trimmed after removeSeparators; any other non-digit, a minus sign
    // included, makes the whole text read 0, while digits too long for 64 bits give nullopt. So
    // "12" reads 12, "-3" reads 0 and "" reads 0.
    const std::string digits = removeSeparators(text);
    std::string trimmed = digits;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.pop_back();
    if (trimmed.empty())
        return 0;
    std::int64_t value = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9')
            return 0; // not a number: reads as 0
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, c - '0', &value))
            return std::nullopt;
    }
    return value;
}

bool DenominationCounter::computeRow(int row)
{
    if (!validRow(row))
        return true;
    // The row's pending flag is cleared whatever the outcome, so a failed row is not retried until
    // it is typed into again.
    m_typed[static_cast<std::size_t>(row)] = false;
    const std::optional<std::int64_t> d = readCount(cell(row, kKind));
    const std::optional<std::int64_t> n = readCount(cell(row, kCount));
    std::optional<Money> amount;
    if (d && n) {
        // A zero denomination or count, including text that is not a number, empties the count and
        // amount but keeps the old stamps, and is not an error.
        if (*d == 0 || *n == 0) {
            setCell(row, kCount, "");
            setCell(row, kAmount, "");
            return true;
        }
        // The amount stays unset when a value overflowed, the denomination does not fit Money or
        // the product overflows; otherwise 5,000 × 3 gives 15,000.
        if (const std::optional<Money> unit = Money::fromYen(*d))
            amount = mulMoneyBy(*unit, *n);
    }
    if (!amount) {
        setCell(row, kAmount, "");
        return false;
    }
    // Rewriting the denomination and count normalises what was typed, so 5000 becomes 5,000, and
    // only a row with an amount gets a new stamp.
    setCell(row, kKind, groupThousands(std::to_string(*d)));
    setCell(row, kCount, groupThousands(std::to_string(*n)));
    setCell(row, kAmount, yenText(*amount));
    const LocalDateTime now = m_env.clock->now();
    setCell(row, kDate, stampDate(now, m_env.dates));
    setCell(row, kTime, stampTime(now));
    return true;
}

void DenominationCounter::setTotal(int col, std::optional<Money> value)
{
    setCell(kTotalRow, col, value && value->units() > 0 ? yenText(*value) : std::string());
}

bool DenominationCounter::computeTotals()
{
    std::int64_t counts = 0;
    bool countsKnown = true; // every count read, and their sum fits
    std::optional<Money> amounts = Money();
    // Once any count fails to read or the running sum would overflow, the count total is unknown;
    // amounts turn nullopt the same way, and an unknown total shows empty rather than a partial
    // sum.
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const std::optional<std::int64_t> n = readCount(cell(r, kCount));
        if (!countsKnown || !n || __builtin_add_overflow(counts, *n, &counts))
            countsKnown = false;
        // The total adds the amount cells as shown, not count times denomination, so rows must be
        // computed first, as recalculate and key do.
        const std::optional<std::int64_t> yen = readCount(cell(r, kAmount));
        const std::optional<Money> amount = yen ? Money::fromYen(*yen) : std::nullopt;
        amounts = amounts && amount ? addMoney(*amounts, *amount) : std::nullopt;
    }
    setCell(kTotalRow, kCount,
            countsKnown && counts > 0 ? groupThousands(std::to_string(counts)) : std::string());
    setTotal(kAmount, amounts);
    // Any total computation marks the table changed, even when nothing differs.
    m_changed = true;
    return countsKnown && amounts;
}

bool DenominationCounter::recalculate()
{
    bool ok = true;
    for (int r = kFirstRow; r <= kLastRow; ++r)
        ok = computeRow(r) && ok;
    ok = computeTotals() && ok;
    // All pending flags are cleared, those of the heading and total rows included.
    m_typed = {};
    if (!ok)
        messages().warning(counter_text::kTooLarge);
    return ok;
}

void DenominationCounter::computePending()
{
    if (typedSinceComputed())
        recalculate();
}

bool DenominationCounter::typedSinceComputed() const
{
    for (bool typed : m_typed)
        if (typed)
            return true;
    return false;
}

void DenominationCounter::cellTyped(int row)
{
    m_changed = true;
    // Rows 0 and 11 can be flagged too; computeRow ignores them, but the flag still makes
    // computePending recalculate everything.
    if (row >= 0 && row < kRows)
        m_typed[static_cast<std::size_t>(row)] = true;
}

int DenominationCounter::key(Key key, int row)
{
    if (validRow(row)) {
        // Typing left in other rows (the cursor moved by mouse) waits for 再計算 or for the
        // next command that computes what was typed.
        bool ok = computeRow(row);
        ok = computeTotals() && ok;
        if (!ok)
            messages().warning(counter_text::kTooLarge);
    }
    switch (key) {
    case Key::Enter:
    case Key::Down:
        // Clamped to rows 1..10: Down on row 10 stays at 10, and Down from the heading row 0 goes
        // to 1.
        return std::min(std::max(row + 1, kFirstRow), kLastRow);
    case Key::Up:
        // Up from the total row 11 goes to 10; Up on row 1 stays at 1.
        return std::max(std::min(row - 1, kLastRow), kFirstRow);
    }
    return row;
}

int DenominationCounter::clickedRow(int row)
{
    return std::min(std::max(row, kFirstRow), kLastRow);
}

void DenominationCounter::toggleKindEdit()
{
    m_kindEdit = !m_kindEdit;
    m_changed = true;
}

bool DenominationCounter::clearCounts()
{
    if (messages().show(counter_text::kAskClear, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    // Columns 2 to 5 (count, amount, date, time) of rows 1..11 are emptied; denominations and
    // labels stay.
    for (int r = kFirstRow; r <= kTotalRow; ++r)
        for (int c = kCount; c <= kTime; ++c)
            setCell(r, c, "");
    m_changed = true;
    m_typed = {};
    return true;
}

bool DenominationCounter::save(bool announce)
{
    // Pending typing is computed first so the file holds amounts and totals, not raw input.
    computePending();
    std::vector<std::string> lines;
    for (const auto &row : m_cells)
        lines.push_back(joinCounterLine(row));
    std::string bytes;
    // Every row, headings included, must have a CP932 form; otherwise nothing is written and the
    // table stays changed.
    if (!encodeCp932Lines(lines, bytes)) {
        messages().warning(counter_text::kUnencodable);
        return false;
    }
    const std::string path = filePath();
    // The file is replaced atomically, so a failed write leaves the previous count in place and
    // the table stays marked changed.
    if (!writeFileAtomic(path, bytes).ok) {
        messages().warning(counter_text::kWriteFailedBefore + path + counter_text::kWriteFailedAfter);
        return false;
    }
    m_changed = false;
    if (announce) {
        if (m_env.beep)
            m_env.beep();
        messages().information(counter_text::kSavedBefore + path + counter_text::kSavedAfter);
    }
    return true;
}

bool DenominationCounter::queryClose()
{
    // Computing pending typing may itself mark the table changed, so the check comes after it.
    computePending();
    if (!m_changed)
        return true;
    if (m_env.beep)
        m_env.beep();
    const int answer =
        messages().show(counter_text::kAskSaveOnClose, MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes);
    if (answer == Res::Cancel)
        return false;
    // A failed save returns false and keeps the window open; No closes without saving.
    if (answer == Res::Yes)
        return save(false);
    return true;
}

DenominationPrintTable DenominationCounter::printTable() const
{
    DenominationPrintTable t;
    for (int c = 0; c < kColumns; ++c)
        t.headings[static_cast<std::size_t>(c)] = cell(0, c);
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        DenominationPrintRow row{cell(r, kNo),
                                 cell(r, kKind),
                                 cell(r, kCount),
                                 cell(r, kAmount),
                                 cell(r, kDate),
                                 cell(r, kTime),
                                 0,
                                 0,
                                 Money()};
        // Values that overflow or do not read fall back to 0, and an amount that does not fit
        // Money falls back to a zero Money.
        row.denominationYen = readCount(row.denomination).value_or(0);
        row.countValue = readCount(row.count).value_or(0);
        const std::optional<Money> amount = Money::fromYen(readCount(row.amount).value_or(0));
        row.amountValue = amount.value_or(Money());
        t.rows.push_back(row);
    }
    t.totalLabel = cell(kTotalRow, kNo);
    t.totalCount = cell(kTotalRow, kCount);
    t.totalAmount = cell(kTotalRow, kAmount);
    // The rows' stamps share one date style, so the latest is the greatest date and time.
    long latest = -1;
    for (const DenominationPrintRow &row : t.rows) {
        // Stamps are trimmed, so " 2023.04.30" compares as "2023.04.30"; rows without a date or
        // without a readable h:m:s time are skipped.
        const std::string date = trimSpaces(row.date), time = trimSpaces(row.time);
        int h = 0, m = 0, s = 0;
        if (date.empty() || std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s) != 3)
            continue;
        // Times are compared as seconds rather than text because hours are unpadded and "9:05:00"
        // would sort after "10:00:00" as text; 9:05:00 gives 32700.
        const long seconds = h * 3600L + m * 60L + s;
        if (t.countedDate.empty() || date > t.countedDate || (date == t.countedDate && seconds > latest)) {
            t.countedDate = date;
            t.countedTime = time;
            latest = seconds;
        }
    }
    t.totalCountValue = readCount(t.totalCount).value_or(0);
    t.totalAmountValue = Money::fromYen(readCount(t.totalAmount).value_or(0)).value_or(Money());
    return t;
}

} // namespace vz
