/*
 * Reads a bank statement export into rows and then into statement lines. readStatementTable
 * detects the encoding, picks comma or tab as the delimiter and splits quoted rows.
 * guessStatementMapping finds the first row with a date and an amount, reads up to three header
 * rows above it and assigns columns by header words. It then uses balance arithmetic on the values
 * to tell balance, signed amount and withdrawal/deposit columns apart. readStatementLines applies
 * a mapping, gives each line at most one problem and returns the lines oldest first.
 */
#include "deposit/statement.h"

#include "io/encoding.h"
#include "ledger/dates.h"

#include <algorithm>
#include <array>

namespace vz {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The columns are guessed from this many data rows at most.
constexpr std::size_t kGuessRows = 200;

// Checks only the lead-byte ranges and that each continuation byte has the 10xxxxxx form. Pure
// ASCII text returns true with nonAscii false.
bool validUtf8(std::string_view s, bool &nonAscii)
{
    nonAscii = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        // Lead bytes 0xC2-0xDF start two-byte, 0xE0-0xEF three-byte and 0xF0-0xF4 four-byte
        // sequences. 0x80-0xC1 get n = 0 and fail; 0xF5 and above fall into the three-byte case
        // and are rejected by the next test.
        std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        if (n == 0 || (c >= 0xF0 && c > 0xF4) || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// CP932 with each undecodable byte as U+FFFD; the count of those in `bad`.
std::string decodeLenient(std::string_view bytes, std::size_t &bad)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    bad = 0;
    while (!bytes.empty()) {
        std::size_t failAt = 0;
        if (appendDecodedCp932(bytes, out, failAt))
            break;
        // On a false return one U+FFFD is counted and the input is cut past failAt, so every
        // failed round drops at least one byte and the loop ends.
        appendUtf8(out, U'\uFFFD');
        ++bad;
        bytes.remove_prefix(std::min(bytes.size(), failAt + 1));
    }
    return out;
}

bool isBlank(std::string_view s)
{
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Text without ASCII and full-width blanks at both ends.
std::string trimmed(std::string_view s)
{
    constexpr std::string_view kWide = "\xE3\x80\x80"; // U+3000
    // Takes off one blank per round, front first, until neither end has one; U+3000 is matched as
    // its three UTF-8 bytes.
    for (;;) {
        if (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
            s.remove_prefix(1);
        else if (s.substr(0, 3) == kWide)
            s.remove_prefix(3);
        else if (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
            s.remove_suffix(1);
        else if (s.size() >= 3 && s.substr(s.size() - 3) == kWide)
            s.remove_suffix(3);
        else
            return std::string(s);
    }
}

bool startsWith(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}

bool endsWith(std::string_view s, std::string_view p)
{
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

char delimiterOf(std::string_view text)
{
    // Counts commas and tabs outside double quotes, and tabs win only when strictly more.
    // "a\tb,c", with one of each, gives a comma.
    std::size_t commas = 0, tabs = 0, lines = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == '\t')
            ++tabs;
        else if (!quoted && c == '\n' && ++lines >= 40)
            break;
    }
    return tabs > commas ? '\t' : ',';
}

// Splits the decoded text into rows. A quote opens a quoted cell only at the start of a
// cell; a quoted cell may hold delimiters, doubled quotes and line ends. A quote still open
// at the end of the text makes its row the rest of that one line, marked, and reading goes
// on with the next line.
std::vector<StatementRow> splitRows(std::string_view text, char delimiter)
{
    // Each row records the line its first character is on. line counts every \n, including those
    // inside quoted cells, so row.line stays the file's line after multi-line cells.
    std::vector<StatementRow> rows;
    std::size_t pos = 0;
    int line = 1;
    while (pos < text.size()) {
        StatementRow row;
        row.line = line;
        const std::size_t rowStart = pos;
        const int rowLine = line;
        std::string cell;
        bool inQuotes = false, cellStart = true, literal = false;
        for (;;) {
            if (pos >= text.size()) {
                if (inQuotes) {
                    // Unclosed: read the row's first line again with quotes as plain text.
                    pos = rowStart;
                    line = rowLine;
                    row = StatementRow{};
                    row.line = rowLine;
                    row.unclosedQuote = true;
                    cell.clear();
                    inQuotes = false;
                    // With literal set, no quote opens a quoted cell, so the re-read row ends at
                    // its first line end and the rest of the text is read as new rows; every new
                    // row starts with literal off.
                    literal = true;
                    cellStart = true;
                    continue;
                }
                row.cells.push_back(std::move(cell));
                break;
            }
            const char c = text[pos++];
            if (inQuotes) {
                if (c == '"') {
                    // Inside quotes a doubled quote is one literal quote and a single quote closes
                    // the cell. Text after the closing quote, up to the delimiter, is appended to
                    // the same cell.
                    if (pos < text.size() && text[pos] == '"') {
                        cell += '"';
                        ++pos;
                    } else {
                        inQuotes = false;
                    }
                } else {
                    if (c == '\n')
                        ++line;
                    cell += c;
                }
                continue;
            }
            // A quote opens a quoted cell only before any other character of the cell; a quote in
            // the middle of a cell is kept as text.
            if (c == '"' && cellStart && !literal) {
                inQuotes = true;
                cellStart = false;
                continue;
            }
            if (c == delimiter) {
                row.cells.push_back(std::move(cell));
                cell.clear();
                cellStart = true;
                continue;
            }
            if (c == '\n' || c == '\r') {
                if (c == '\r' && pos < text.size() && text[pos] == '\n')
                    ++pos;
                ++line;
                row.cells.push_back(std::move(cell));
                break;
            }
            // Leading blanks are dropped only while the cell is still empty; later ones stay until
            // the trimming below.
            if (c == ' ' && cellStart)
                continue; // blanks before an opening quote
            cell += c;
            cellStart = false;
        }
        for (std::string &c : row.cells)
            c = trimmed(c);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool rowIsEmpty(const StatementRow &row)
{
    // A row with no cells also counts as empty, as does one holding only ASCII blanks.
    return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string &c) { return isBlank(c); });
}

const std::string &cellOf(const StatementRow &row, int column)
{
    static const std::string kNone;
    return column >= 0 && static_cast<std::size_t>(column) < row.cells.size()
               ? row.cells[static_cast<std::size_t>(column)]
               : kNone;
}

bool isDateCell(const std::string &text)
{
    return !text.empty() && readStatementDate(text).has_value();
}

bool isAmountCell(const std::string &text)
{
    const StatementAmount a = readStatementAmount(text);
    return a.ok && a.value.has_value();
}

// Header text as matched: full-width ASCII folded, blanks and quotes removed.
std::string headerText(std::string_view cell)
{
    std::string folded = foldNumberText(cell);
    std::string out;
    for (char c : folded)
        if (c != ' ' && c != '\t' && c != '"')
            out += c;
    return out;
}

bool containsAny(const std::string &text, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

enum class Role { None, Date, ValueDate, Description, Withdrawal, Deposit, Amount, Balance };

Role roleOfHeader(const std::string &h)
{
    // The order of the tests settles overlapping words. "残高" wins over everything. "入出金" is a
    // combined amount though it contains "出金" and "入金". Withdrawal and deposit words come before
    // dates and plain "金額". A date word beats a description word, so "お取引日" is a Date.
    if (h.empty())
        return Role::None;
    if (containsAny(h, {"残高"}))
        return Role::Balance;
    if (containsAny(h, {"入出金", "取引金額", "入払"}))
        return Role::Amount;
    if (containsAny(h,
                    {"引出", "引き出", "出金", "支払", "払出", "払い出", "払戻", "払い戻", "引落", "引き落"}))
        return Role::Withdrawal;
    if (containsAny(h, {"預入", "預け入", "預り", "預かり", "入金", "受入", "受け入", "お預"}))
        return Role::Deposit;
    if (containsAny(h, {"起算日", "勘定日"}))
        return Role::ValueDate;
    if (containsAny(h, {"日付", "年月日", "取引日", "日時"}) || endsWith(h, "日"))
        return Role::Date;
    if (containsAny(h, {"金額"}))
        return Role::Amount;
    if (containsAny(h, {"摘要", "内容", "明細", "取引先", "備考", "メモ", "お取引", "振込", "依頼人"}))
        return Role::Description;
    return Role::None;
}

int firstDataRowOf(const StatementTable &table)
{
    // Returns the first row holding a date cell plus an amount cell in another column; rows above
    // it are headers or preamble, and -1 means no such row.
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const StatementRow &row = table.rows[r];
        for (std::size_t d = 0; d < row.cells.size(); ++d) {
            if (!isDateCell(row.cells[d]))
                continue;
            for (std::size_t a = 0; a < row.cells.size(); ++a)
                if (a != d && isAmountCell(row.cells[a]))
                    return static_cast<int>(r);
        }
    }
    return -1;
}

// The header lines: the non-empty lines without a date right above the first data row, at
// most three.
int headerStart(const StatementTable &table, int firstDataRow)
{
    // Walks up while rows are non-empty and hold no date cell, stopping after three. With the
    // first data row at 5 and rows 1 to 4 all text, rows 2, 3 and 4 are the headers.
    int start = firstDataRow;
    while (start > 0 && firstDataRow - start < 3) {
        const StatementRow &row = table.rows[static_cast<std::size_t>(start - 1)];
        if (rowIsEmpty(row) || std::any_of(row.cells.begin(), row.cells.end(), isDateCell))
            break;
        --start;
    }
    return start;
}

struct ColumnValues {
    int dates = 0, amounts = 0, texts = 0, filled = 0;
};

// The data rows' cells of a column read as amounts (nullopt for an empty or unreadable cell).
std::vector<std::optional<Money>> amountsOf(const StatementTable &table, int firstDataRow, int column)
{
    std::vector<std::optional<Money>> values;
    // Every column skips the same empty rows within the same kGuessRows window, so vectors of
    // different columns line up index by index, one entry per non-empty data row.
    const std::size_t end = std::min(table.rows.size(), static_cast<std::size_t>(firstDataRow) + kGuessRows);
    for (std::size_t r = static_cast<std::size_t>(firstDataRow); r < end; ++r) {
        const StatementRow &row = table.rows[r];
        if (rowIsEmpty(row))
            continue;
        const StatementAmount a = readStatementAmount(cellOf(row, column));
        values.push_back(a.ok ? a.value : std::nullopt);
    }
    return values;
}

// How many consecutive lines agree with balance[i] = balance[i-1] + change[i] (or, read from
// the newest, balance[i-1] = balance[i] + change[i-1]).
int balanceAgreement(const std::vector<std::optional<Money>> &balance, const std::vector<Money> &change)
{
    // Read oldest first, balances 1000 and 1500 with changes 0 and 500 score one forward; read
    // newest first, balances 1500 and 1000 with changes 500 and 0 score one backward. Lines with a
    // missing balance are skipped, and the better direction counts.
    int forward = 0, backward = 0;
    for (std::size_t i = 1; i < balance.size() && i < change.size(); ++i) {
        if (!balance[i] || !balance[i - 1])
            continue;
        const std::optional<Money> f = addMoney(*balance[i - 1], change[i]);
        const std::optional<Money> b = addMoney(*balance[i], change[i - 1]);
        forward += f && *f == *balance[i] ? 1 : 0;
        backward += b && *b == *balance[i - 1] ? 1 : 0;
    }
    return std::max(forward, backward);
}

Money magnitude(const std::optional<Money> &m)
{
    if (!m || m->units() >= 0)
        return m.value_or(Money());
    return negateMoney(*m).value_or(Money());
}

Money plus(Money a, Money b)
{
    return addMoney(a, b).value_or(Money());
}

// Fills the amount and balance roles the headers left open from the values.
void guessAmountsFromValues(const StatementTable &table, StatementMapping &m, const std::vector<int> &numeric)
{
    const auto values = [&](int c) { return amountsOf(table, m.firstDataRow, c); };
    const std::size_t n = numeric.size();
    // A score must beat the best so far, so among equal scores the earliest combination tried
    // stays. Earlier balance columns win, and a signed column wins over a withdrawal/deposit pair
    // with the same first column.
    int best = 0;
    StatementMapping chosen = m;
    const bool needBalance = m.balance < 0;
    const bool needAmounts = m.amount < 0 && m.withdrawal < 0 && m.deposit < 0;
    for (std::size_t bi = 0; bi < n; ++bi) {
        const int b = needBalance ? numeric[bi] : m.balance;
        // A balance known from the headers is tried once; otherwise every numeric column takes a
        // turn as the balance.
        if (!needBalance && bi > 0)
            break;
        const auto balance = values(b);
        if (needAmounts) {
            for (std::size_t wi = 0; wi < n; ++wi) {
                const int w = numeric[wi];
                if (w == b)
                    continue;
                const auto wv = values(w);
                // One signed column.
                std::vector<Money> change;
                for (const auto &v : wv)
                    change.push_back(v.value_or(Money()));
                if (int score = balanceAgreement(balance, change); score > best) {
                    best = score;
                    chosen = m;
                    chosen.amount = w;
                    chosen.balance = b;
                }
                for (std::size_t di = 0; di < n; ++di) {
                    const int d = numeric[di];
                    if (d == b || d == w)
                        continue;
                    const auto dv = values(d);
                    change.clear();
                    for (std::size_t i = 0; i < wv.size() && i < dv.size(); ++i)
                        change.push_back(subMoney(magnitude(dv[i]), magnitude(wv[i])).value_or(Money()));
                    if (int score = balanceAgreement(balance, change); score > best) {
                        best = score;
                        chosen = m;
                        chosen.withdrawal = w;
                        chosen.deposit = d;
                        chosen.balance = b;
                    }
                }
            }
        } else {
            // Amounts already mapped by headers build the change the same way, so only the balance
            // column is searched here.
            const auto wv = m.withdrawal >= 0 ? values(m.withdrawal) : std::vector<std::optional<Money>>();
            const auto dv = m.deposit >= 0 ? values(m.deposit) : std::vector<std::optional<Money>>();
            const auto av = m.amount >= 0 ? values(m.amount) : std::vector<std::optional<Money>>();
            std::vector<Money> change;
            for (std::size_t i = 0; i < balance.size(); ++i) {
                Money u;
                if (i < av.size())
                    u = plus(u, av[i].value_or(Money()));
                if (i < dv.size())
                    u = plus(u, magnitude(dv[i]));
                if (i < wv.size())
                    u = subMoney(u, magnitude(wv[i])).value_or(Money());
                change.push_back(u);
            }
            if (int score = balanceAgreement(balance, change); score > best) {
                best = score;
                chosen = m;
                chosen.balance = b;
            }
        }
    }
    if (best > 0) {
        m = chosen;
        return;
    }
    if (!needAmounts)
        return;
    // No balance agrees: two columns never filled on one line are withdrawal and deposit,
    // else the first is a signed amount.
    if (n >= 2) {
        const auto a = values(numeric[0]), b = values(numeric[1]);
        bool exclusive = true;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            exclusive = exclusive && !(a[i] && b[i] && !a[i]->isZero() && !b[i]->isZero());
        if (exclusive) {
            m.withdrawal = numeric[0];
            m.deposit = numeric[1];
            if (n >= 3 && needBalance)
                m.balance = numeric[2];
            return;
        }
    }
    // Otherwise the first numeric column is a signed amount and, if a balance is still wanted, the
    // second column is the balance.
    if (n >= 1)
        m.amount = numeric[0];
    if (n >= 2 && needBalance)
        m.balance = numeric[1];
}

} // namespace

int StatementTable::columnCount() const
{
    std::size_t n = 0;
    for (const StatementRow &r : rows)
        n = std::max(n, r.cells.size());
    return static_cast<int>(n);
}

StatementTable readStatementTable(std::string_view bytes)
{
    StatementTable table;
    if (bytes.size() > kStatementMaxBytes) {
        table.problem = statement_text::kTooLarge;
        return table;
    }
    // An end-of-file mark at the end is not part of the text.
    while (!bytes.empty() && bytes.back() == '\x1A')
        bytes.remove_suffix(1);
    // Any control byte other than tab, CR and LF marks the file as binary, including an
    // end-of-file mark that is not at the end.
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') {
            table.problem = statement_text::kBinary;
            return table;
        }
    }
    std::string text;
    bool nonAscii = false;
    if (startsWith(bytes, kBom)) {
        table.encoding = StatementEncoding::Utf8Bom;
        bytes.remove_prefix(kBom.size());
        // A BOM fixes UTF-8 even when the rest is invalid; in that case the text is rebuilt one
        // code point at a time through nextCodePoint.
        if (validUtf8(bytes, nonAscii))
            text = std::string(bytes);
        else
            for (std::size_t pos = 0; pos < bytes.size();)
                appendUtf8(text, nextCodePoint(bytes, pos));
    } else if (validUtf8(bytes, nonAscii) && nonAscii) {
        // Without a BOM, UTF-8 is chosen only when the text is valid and holds a non-ASCII byte.
        // Pure ASCII and invalid UTF-8 go to CP932, which leaves table.encoding unset here.
        table.encoding = StatementEncoding::Utf8;
        text = std::string(bytes);
    } else {
        std::size_t bad = 0;
        text = decodeLenient(bytes, bad);
        // The file is binary only when more than 16 bytes fail and they make up over 2% of the
        // input. 25 failures in 1000 bytes give 1250 > 1000 and reject the file; 17 failures give
        // 850 and pass.
        if (bad > 16 && bad * 50 > bytes.size()) {
            table.problem = statement_text::kBinary;
            return table;
        }
    }
    table.rows = splitRows(text, delimiterOf(text));
    // Trailing empty rows are dropped, while leading and inner ones stay; a file of blank lines
    // ends as kEmpty.
    while (!table.rows.empty() && rowIsEmpty(table.rows.back()))
        table.rows.pop_back();
    if (table.rows.empty())
        table.problem = statement_text::kEmpty;
    return table;
}

std::vector<std::string> statementHeaders(const StatementTable &table, int firstDataRow)
{
    std::vector<std::string> headers(static_cast<std::size_t>(table.columnCount()));
    // A first data row of 0 has no rows above it, so every header stays empty; the vector always
    // has columnCount entries.
    if (firstDataRow <= 0 || static_cast<std::size_t>(firstDataRow) > table.rows.size())
        return headers;
    for (int r = headerStart(table, firstDataRow); r < firstDataRow; ++r) {
        const StatementRow &row = table.rows[static_cast<std::size_t>(r)];
        // Header rows are concatenated per column, so a header split over two lines matches as one
        // word: "お取引" over "日" reads as "お取引日".
        for (std::size_t c = 0; c < row.cells.size() && c < headers.size(); ++c)
            headers[c] += headerText(row.cells[c]);
    }
    return headers;
}

std::string statementHeaderKey(const StatementTable &table, int firstDataRow)
{
    std::string key;
    for (const std::string &h : statementHeaders(table, firstDataRow))
        key += h + "|";
    return key;
}

StatementMapping guessStatementMapping(const StatementTable &table)
{
    StatementMapping m;
    const int first = firstDataRowOf(table);
    if (first < 0)
        return m;
    m.firstDataRow = first;
    const std::vector<std::string> headers = statementHeaders(table, first);
    const int columns = table.columnCount();

    std::vector<ColumnValues> stats(static_cast<std::size_t>(columns));
    int dataRows = 0;
    const std::size_t end = std::min(table.rows.size(), static_cast<std::size_t>(first) + kGuessRows);
    for (std::size_t r = static_cast<std::size_t>(first); r < end; ++r) {
        const StatementRow &row = table.rows[r];
        if (rowIsEmpty(row))
            continue;
        ++dataRows;
        for (int c = 0; c < columns; ++c) {
            const std::string &cell = cellOf(row, c);
            ColumnValues &s = stats[static_cast<std::size_t>(c)];
            if (cell.empty())
                continue;
            ++s.filled;
            if (isDateCell(cell))
                ++s.dates;
            else if (isAmountCell(cell))
                ++s.amounts;
            else
                ++s.texts;
        }
    }
    const auto mostlyDates = [&](int c) {
        const ColumnValues &s = stats[static_cast<std::size_t>(c)];
        // More than half of the filled cells must be dates: 5 of 10 is not enough, 6 is.
        return s.dates * 2 > s.filled;
    };
    const auto mostlyAmounts = [&](int c) {
        const ColumnValues &s = stats[static_cast<std::size_t>(c)];
        // Fewer than a quarter of the filled cells may be text, and not every cell may be a date.
        // With 10 filled cells, 2 texts pass and 3 fail (12 is not below 10).
        return s.filled > 0 && s.texts * 4 < s.filled && s.dates < s.filled;
    };

    int valueDate = -1;
    for (int c = 0; c < columns; ++c) {
        const Role role = roleOfHeader(headers[static_cast<std::size_t>(c)]);
        switch (role) {
        // For each role the leftmost column whose header matches and whose values fit takes it.
        // Later matches are ignored, except a second description column, which becomes the memo.
        case Role::Date:
            if (m.date < 0 && mostlyDates(c))
                m.date = c;
            break;
        case Role::ValueDate:
            if (valueDate < 0 && mostlyDates(c))
                valueDate = c;
            break;
        case Role::Description:
            if (m.description < 0)
                m.description = c;
            else if (m.memo < 0)
                m.memo = c;
            break;
        case Role::Withdrawal:
            // Withdrawal and deposit columns are also taken when every cell in the window is
            // empty; amount and balance columns must look like amounts.
            if (m.withdrawal < 0 && (mostlyAmounts(c) || stats[static_cast<std::size_t>(c)].filled == 0))
                m.withdrawal = c;
            break;
        case Role::Deposit:
            if (m.deposit < 0 && (mostlyAmounts(c) || stats[static_cast<std::size_t>(c)].filled == 0))
                m.deposit = c;
            break;
        case Role::Amount:
            if (m.amount < 0 && mostlyAmounts(c))
                m.amount = c;
            break;
        case Role::Balance:
            if (m.balance < 0 && mostlyAmounts(c))
                m.balance = c;
            break;
        case Role::None:
            break;
        }
    }
    if (m.withdrawal >= 0 || m.deposit >= 0)
        m.amount = -1;
    // Without a date header, the value date column serves, then the leftmost mostly-dates column;
    // with none, the result is the empty mapping.
    if (m.date < 0)
        m.date = valueDate;
    if (m.date < 0)
        for (int c = 0; c < columns && m.date < 0; ++c)
            if (mostlyDates(c))
                m.date = c;
    if (m.date < 0)
        return StatementMapping{};

    const auto taken = [&](int c) {
        return c == m.date || c == valueDate || c == m.description || c == m.memo || c == m.withdrawal ||
               c == m.deposit || c == m.amount || c == m.balance;
    };
    // The value guess runs when the balance or every amount column is still open. Candidates are
    // untaken, amount-like, non-date columns, at most six, since each balance candidate tries
    // every pair of them.
    if (m.balance < 0 || (m.amount < 0 && m.withdrawal < 0 && m.deposit < 0)) {
        std::vector<int> numeric;
        for (int c = 0; c < columns; ++c)
            if (!taken(c) && mostlyAmounts(c) && !mostlyDates(c))
                numeric.push_back(c);
        if (numeric.size() > 6)
            numeric.resize(6);
        guessAmountsFromValues(table, m, numeric);
    }
    // An unmapped description falls to the untaken column with the most text cells; a column with
    // no text cells is never chosen.
    if (m.description < 0) {
        int best = 0;
        for (int c = 0; c < columns; ++c) {
            const int texts = stats[static_cast<std::size_t>(c)].texts;
            if (!taken(c) && texts > best) {
                best = texts;
                m.description = c;
            }
        }
    }
    (void)dataRows;
    if (!m.usable())
        return StatementMapping{};
    return m;
}

StatementAmount readStatementAmount(std::string_view text)
{
    StatementAmount result;
    std::string t = trimmed(foldNumberText(text));
    if (t.empty())
        return result;
    bool negative = false;
    const auto dropPrefix = [&](std::string_view p) {
        if (startsWith(t, p)) {
            t = trimmed(std::string_view(t).substr(p.size()));
            return true;
        }
        return false;
    };
    const auto dropSuffix = [&](std::string_view p) {
        if (endsWith(t, p)) {
            t = trimmed(std::string_view(t).substr(0, t.size() - p.size()));
            return true;
        }
        return false;
    };
    // "円" is taken off both before and after the sign and currency marks, so "1,000円" and
    // "(1,000円)" are both read.
    dropSuffix("円");
    // Parentheses, △ or ▲, and a minus each flip the sign, so "▲1,200円" is -1,200 and "(△500)" is
    // +500.
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = trimmed(std::string_view(t).substr(1, t.size() - 2));
    }
    if (dropPrefix("△") || dropPrefix("▲"))
        negative = !negative;
    if (dropPrefix("-"))
        negative = !negative;
    else
        dropPrefix("+");
    dropPrefix("\\");
    dropPrefix("￥");
    dropPrefix("¥");
    dropSuffix("円");
    // What remains must be only digits, commas and dots, hold at least one digit and not start
    // with a comma or a dot; parseMoney judges where the separators sit.
    if (t.empty() || t.find_first_not_of("0123456789,.") != std::string::npos ||
        t.find_first_of("0123456789") == std::string::npos || t.front() == ',' || t.front() == '.') {
        result.ok = false;
        return result;
    }
    const MoneyParse parsed = parseMoney(t);
    if (!parsed.ok()) {
        result.ok = false;
        return result;
    }
    result.value = negative ? Money::fromUnits(-parsed.value.units()) : parsed.value;
    return result;
}

std::optional<Ymd> readStatementDate(std::string_view text, int newEraBaseYear)
{
    // Amounts and words are no dates: a quick answer for the column guess.
    if (text.find(',') != std::string_view::npos || text.size() > 40)
        return std::nullopt;
    std::string t = trimmed(foldNumberText(text));
    // A time or a weekday after the date is not part of it.
    for (std::string_view end : {" ", "T", "(", "（"})
        if (const std::size_t p = t.find(end, 1); p != std::string::npos)
            t = trimmed(std::string_view(t).substr(0, p));
    if (t.empty())
        return std::nullopt;
    // A plain digit run is a date only with 6 or 8 digits; other lengths, such as amounts written
    // without commas, are rejected here.
    const bool digitsOnly = t.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly && t.size() != 6 && t.size() != 8)
        return std::nullopt;
    DateContext ctx;
    ctx.dateStyle = DateStyle::Western;
    ctx.newEraBaseYear = newEraBaseYear;
    ctx.currentEraBaseYear = newEraBaseYear;
    const NormalizedDate d = readTypedDate(t, "", ctx);
    // A date whose year was filled in rather than typed is refused unless the text was a digit
    // run, so a bare month and day is no statement date.
    if (!d.ok || !d.date || !(d.yearTyped || digitsOnly))
        return std::nullopt;
    return d.date;
}

std::vector<StatementLine> readStatementLines(const StatementTable &table, const StatementMapping &m,
                                              int newEraBaseYear)
{
    using namespace statement_text;
    std::vector<StatementLine> lines;
    if (!m.usable())
        return lines;
    for (std::size_t r = static_cast<std::size_t>(std::max(0, m.firstDataRow)); r < table.rows.size(); ++r) {
        const StatementRow &row = table.rows[r];
        if (rowIsEmpty(row))
            continue;
        StatementLine line;
        line.fileLine = row.line;
        std::string description = cellOf(row, m.description);
        if (const std::string &memo = cellOf(row, m.memo); !memo.empty())
            description += description.empty() ? memo : " " + memo;
        line.description = description;

        const std::string &dateCell = cellOf(row, m.date);
        const StatementAmount w = readStatementAmount(cellOf(row, m.withdrawal));
        const StatementAmount d = readStatementAmount(cellOf(row, m.deposit));
        const StatementAmount a = readStatementAmount(cellOf(row, m.amount));
        const StatementAmount b = readStatementAmount(cellOf(row, m.balance));
        const bool anyAmount = w.value || d.value || a.value;
        if (row.unclosedQuote) {
            line.problem = kUnclosedQuote;
        } else if (dateCell.empty()) {
            // A row without a date is skipped only when none of its amount cells holds a value and
            // all of them read without error; any amount, or any unreadable one, makes it a
            // problem line instead.
            if (!anyAmount && w.ok && d.ok && a.ok)
                continue; // a line of text between or after the data
            // kMissingCells when the row is too short to reach the date column, kNoDate when the
            // cell is there but empty.
            line.problem = static_cast<std::size_t>(m.date) >= row.cells.size() ? kMissingCells : kNoDate;
        } else if (const std::optional<Ymd> date = readStatementDate(dateCell, newEraBaseYear)) {
            line.date = *date;
        } else {
            line.problem = kBadDate;
        }
        if (line.problem.empty()) {
            // Amount checks run only for lines with a good date, so each line carries one problem,
            // the first one found.
            if (!w.ok || !d.ok || !a.ok)
                line.problem = kBadAmount;
            else if (!b.ok)
                line.problem = kBadBalance;
        }
        if (line.problem.empty()) {
            line.withdrawal = magnitude(w.value);
            line.deposit = magnitude(d.value);
            // A signed amount adds to the withdrawal when negative and to the deposit otherwise,
            // so a line with -300 in the amount column and nothing else has withdrawal 300.
            if (a.value) {
                if (a.value->units() < 0)
                    line.withdrawal = plus(line.withdrawal, magnitude(a.value));
                else
                    line.deposit = plus(line.deposit, *a.value);
            }
            // Exactly one of withdrawal and deposit must be non-zero, so a zero amount gives
            // kNoAmount.
            if (!line.withdrawal.isZero() && !line.deposit.isZero())
                line.problem = kBothAmounts;
            else if (line.withdrawal.isZero() && line.deposit.isZero())
                line.problem = kNoAmount;
            line.balance = b.value;
        }
        lines.push_back(std::move(line));
    }
    // Newest first: turned round.
    const StatementLine *firstDated = nullptr, *lastDated = nullptr;
    for (const StatementLine &l : lines)
        if (l.problem.empty()) {
            if (!firstDated)
                firstDated = &l;
            lastDated = &l;
        }
    // Only problem-free lines decide the order. When the first one's date is later than the last
    // one's, the whole list, problem lines included, is reversed so it runs oldest first.
    if (firstDated && ymdCode(firstDated->date) > ymdCode(lastDated->date))
        std::reverse(lines.begin(), lines.end());
    return lines;
}

} // namespace vz
