/*
 * Matches a bank statement's lines against a deposit book and writes the new ones in.
 * classifyStatementLines indexes the book's dated lines by a key of date code, direction and
 * amount, and removes each matched row from the index so it matches only once; new lines get a
 * subject from the rules or the description list. placeLines sorts the taken lines by date and
 * gives each the existing row it goes before; checkImportBalance and addImportedLines both walk
 * the book's rows in order and drain that placement at each row, so they see the same positions.
 * parseImportMemory reads the per-account lines that importMemoryLines writes, with the same field
 * order.
 */
#include "deposit/statementimport.h"

#include "grid/numtext.h"
#include "io/encoding.h"
#include "ledger/dates.h"
#include "ledger/editing.h"
#include "ledger/recalc.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

namespace vz {

namespace {

// Half-width katakana U+FF61..U+FF9D as their full-width forms.
constexpr char32_t kWideKana[] = {U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ',
                                  U'ャ', U'ュ', U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ',
                                  U'キ', U'ク', U'ケ', U'コ', U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ',
                                  U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ',
                                  U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ', U'ユ', U'ヨ', U'ラ',
                                  U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン'};

// The unvoiced kana whose voiced form is the next code point, e.g. カ U+30AB plus one is ガ U+30AC;
// ウ is turned into ヴ by its own branch in matchKey before this is asked.
bool takesVoicing(char32_t c)
{
    return (c >= U'カ' && c <= U'ト' && c != U'ッ') || (c >= U'ハ' && c <= U'ホ') || c == U'ウ';
}

// Text as descriptions are compared: widths folded (full-width ASCII, half-width katakana),
// blanks and a few separators left out, letters in upper case.
std::string matchKey(std::string_view text)
{
    const std::string folded = foldNumberText(text);
    std::u32string chars;
    for (std::size_t pos = 0; pos < folded.size();) {
        char32_t c = nextCodePoint(folded, pos);
        // The table is indexed by offset, e.g. half-width ｱ U+FF71 is index 0x10, which is ア.
        if (c >= 0xFF61 && c <= 0xFF9D) {
            c = kWideKana[c - 0xFF61];
        } else if ((c == 0xFF9E || c == 0xFF9F) && !chars.empty()) {
            char32_t &last = chars.back();
            if (c == 0xFF9E && last == U'ウ')
                last = U'ヴ';
            else if (c == 0xFF9E && takesVoicing(last))
                last += 1;
            else if (c == 0xFF9F && last >= U'ハ' && last <= U'ホ')
                last += 2;
            // A mark after a character that takes no voicing is dropped.
            continue;
        }
        // A half-width ･ has already become ・ above, so it is dropped here as well.
        if (c == U' ' || c == U'\u3000' || c == U'\t' || c == U'・' || c == U'.' || c == U'-' || c == U'(' ||
            c == U')' || c == U'（' || c == U'）')
            continue;
        // Only ASCII a to z are raised here.
        if (c >= U'a' && c <= U'z')
            c = c - U'a' + U'A';
        chars += c;
    }
    std::string out;
    for (char32_t c : chars)
        appendUtf8(out, c);
    return out;
}

// An empty key on either side counts as a match; otherwise one must contain the other, e.g. "ｶｰﾄﾞ
// ｼﾊﾗｲ" gives カードシハライ, which holds a book description "カード".
bool descriptionsMatch(const std::string &statementKey, std::string_view bookDescription)
{
    const std::string book = matchKey(bookDescription);
    if (book.empty() || statementKey.empty())
        return true;
    return statementKey.find(book) != std::string::npos || book.find(statementKey) != std::string::npos;
}

bool isPostedMark(std::string_view marker)
{
    const std::string_view m = trimmedMarker(marker);
    return m == "預済" || m == "払済";
}

// A book line the statement can match or lines go after: an ordinary line or a carry row.
bool isEntryRow(const Book &book, int r)
{
    // Unlike the index in classifyStatementLines, carry rows count here, so lines can be placed
    // after them.
    const std::string_view m = trimmedMarker(book.marker(r));
    return m.empty() || m == "#" || isPostedMark(m) || isCarryMarker(m);
}

bool isBlankRow(const BookRow &row)
{
    // A row is blank only when every cell from Date to Balance is empty and its mark is blank.
    for (int c = col::Date; c <= col::Balance; ++c)
        if (!row[static_cast<std::size_t>(c)].empty())
            return false;
    return trimmedMarker(row[col::Mark]).empty();
}

std::string transferKey(int code, bool intoBank, Money amount)
{
    // The sign keeps a deposit and a withdrawal of the same amount on one day under different
    // keys.
    return std::to_string(code) + (intoBank ? "+" : "-") + std::to_string(amount.units());
}

// The row of the total line (maxl when it is marked so), where lines must go before.
int totalRowOf(const Book &book)
{
    // For an empty book (maxl 0) this is row 1.
    return book.maxl() >= 1 && trimmedMarker(book.marker(book.maxl())) == mark::NGK ? book.maxl()
                                                                                    : book.maxl() + 1;
}

struct Placement {
    std::vector<std::size_t> order; // taken lines in the order they go in
    std::vector<int> gap;           // for each of them: the existing row it goes before
};

Placement placeLines(const Book &book, const std::vector<ImportLine> &lines)
{
    Placement p;
    // Lines with a problem are never placed, even when marked as taken.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].take && lines[i].line.problem.empty())
            p.order.push_back(i);
    // The sort is stable, so lines of one date keep the statement's order.
    std::stable_sort(p.order.begin(), p.order.end(), [&](std::size_t a, std::size_t b) {
        return ymdCode(lines[a].line.date) < ymdCode(lines[b].line.date);
    });
    const int total = totalRowOf(book);
    std::vector<std::pair<int, int>> dated; // (code, row)
    for (int r = 1; r < total && r <= book.maxl(); ++r)
        if (isEntryRow(book, r))
            if (const std::optional<Ymd> d = rowDate(book, r))
                dated.emplace_back(ymdCode(*d), r);
    std::sort(dated.begin(), dated.end());
    // lastRow[k] is the highest row among the first k+1 dated rows, so rows written out of date
    // order still push a line past them.
    std::vector<int> lastRow(dated.size());
    for (std::size_t k = 0; k < dated.size(); ++k)
        lastRow[k] = std::max(k > 0 ? lastRow[k - 1] : 0, dated[k].second);
    // When row 1 is a carry row, nothing is put in front of it.
    const int lowest = book.maxl() >= 1 && isCarryMarker(trimmedMarker(book.marker(1))) ? 2 : 1;
    for (std::size_t i : p.order) {
        const int code = ymdCode(lines[i].line.date);
        // The pair with maxl + 1 is above every real row, so this finds the first dated row of a
        // later date. Example: rows 2 (4/1), 4 (4/5) and 3 (4/10) give lastRow 2, 4, 4; a line of
        // 4/6 finds the 4/10 entry, takes lastRow[1] = 4 and goes before row 5.
        const auto it = std::upper_bound(dated.begin(), dated.end(), std::make_pair(code, book.maxl() + 1));
        int gap =
            it == dated.begin() ? lowest : lastRow[static_cast<std::size_t>(it - dated.begin()) - 1] + 1;
        // Lines never go after the total row.
        p.gap.push_back(std::clamp(gap, lowest, total));
    }
    return p;
}

// The description as a cell takes it: one line, every character with a CP932 form.
std::string cellText(std::string_view text)
{
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = nextCodePoint(text, pos);
        if (c == U'\r' || c == U'\n' || c == U'\t')
            c = U' ';
        std::string one;
        appendUtf8(one, c);
        // A character with no CP932 form becomes a full-width question mark; line breaks and TABs
        // have already become spaces.
        out += isCp932Encodable(one) ? one : "？";
    }
    return out;
}

std::string amountText(Money value, int column, const ColumnRules *rules)
{
    bool error = false;
    const std::string text = rules ? moneyCellText(*rules, column, value, error) : std::string();
    // Without rules, or when moneyCellText reports an error, the amount is written plain.
    return rules && !error ? text : formatMoney(value);
}

// Only the non-zero side is filled and the balance cell is left empty for the caller's
// recalculation.
BookRow bookRowOf(const ImportLine &l, const DateContext &ctx, const ColumnRules *rules)
{
    BookRow row{};
    row.set(col::Date, bookDateText(l.line.date, ctx));
    row.set(col::WesternDate, std::to_string(ymdCode(l.line.date)));
    row.set(col::SubjectCode, l.subjectCode);
    row.set(col::Subject, cellText(l.subject));
    row.set(col::Description, cellText(l.line.description));
    if (!l.line.deposit.isZero())
        row.set(col::Income, amountText(l.line.deposit, col::Income, rules));
    if (!l.line.withdrawal.isZero())
        row.set(col::Expense, amountText(l.line.withdrawal, col::Expense, rules));
    row.set(col::Mark, mark::Ordinary);
    return row;
}

// Empty fields are kept: "a,,b" gives three fields and "" gives one empty field.
std::vector<std::string> splitFields(const std::string &s, char sep)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            return out;
        start = p + 1;
    }
}

} // namespace

std::string importStatusText(const ImportLine &line)
{
    using namespace statement_text;
    switch (line.status) {
    case ImportStatus::New:
        return kStatusNew;
    case ImportStatus::InBook:
        return kStatusInBook;
    case ImportStatus::OutsideYear:
        return kStatusOutside;
    case ImportStatus::Unreadable:
        return std::string(kStatusUnreadable) + "（" + line.line.problem + "）";
    }
    // Reached only for a status value outside the enum.
    return {};
}

std::optional<SubjectRule> subjectForDescription(std::string_view description, const ImportSources &sources)
{
    const std::string key = matchKey(description);
    if (key.empty())
        return std::nullopt;
    // Rules are tried in their order and the first whose folded text occurs in the description
    // wins.
    for (const SubjectRule &rule : sources.rules) {
        const std::string text = matchKey(rule.text);
        if (!text.empty() && key.find(text) != std::string::npos)
            return rule;
    }
    const DescriptionSubject *best = nullptr;
    std::size_t bestLength = 0;
    for (const DescriptionSubject &d : sources.descriptions) {
        // Rows linked to no subject and no code can never be the answer.
        if (d.subject.empty() && d.subjectCode.empty())
            continue;
        const std::string text = matchKey(d.description);
        // The length is in UTF-8 bytes of the folded text; on equal length the earlier row stays.
        if (!text.empty() && text.size() > bestLength && key.find(text) != std::string::npos) {
            best = &d;
            bestLength = text.size();
        }
    }
    if (!best)
        return std::nullopt;
    return SubjectRule{best->description, best->subjectCode, best->subject};
}

std::vector<ImportLine> classifyStatementLines(const Book &book, const std::vector<StatementLine> &lines,
                                               const ImportSources &sources)
{
    // The book's lines by date, direction and amount, in row order.
    std::unordered_map<std::string, std::vector<int>> bookLines;
    const int total = totalRowOf(book);
    for (int r = 1; r < total && r <= book.maxl(); ++r) {
        const std::string_view m = trimmedMarker(book.marker(r));
        // Only ordinary, "#" and posted rows are indexed; carry rows are never matched.
        if (!(m.empty() || m == "#" || isPostedMark(m)))
            continue;
        const std::optional<Ymd> d = rowDate(book, r);
        if (!d)
            continue;
        const MoneyParse income = readAmount(book.at(r, col::Income));
        const MoneyParse expense = readAmount(book.at(r, col::Expense));
        // A row with both an income and an expense is listed under both keys.
        if (income.ok() && !income.value.isZero())
            bookLines[transferKey(ymdCode(*d), true, income.value)].push_back(r);
        if (expense.ok() && !expense.value.isZero())
            bookLines[transferKey(ymdCode(*d), false, expense.value)].push_back(r);
    }
    std::unordered_map<std::string, int> transfers;
    // Each posted cash-book transfer can account for one statement line of its key.
    for (const PostedTransfer &t : sources.postedTransfers)
        ++transfers[transferKey(ymdCode(t.date), t.intoBank, t.amount)];

    std::vector<ImportLine> result;
    result.reserve(lines.size());
    for (const StatementLine &s : lines) {
        ImportLine l;
        l.line = s;
        if (!s.problem.empty()) {
            l.status = ImportStatus::Unreadable;
            result.push_back(std::move(l));
            continue;
        }
        // Lines outside the fiscal year are never matched against the book.
        if (sources.fiscalYear && !sources.fiscalYear->contains(s.date)) {
            l.status = ImportStatus::OutsideYear;
            result.push_back(std::move(l));
            continue;
        }
        const bool intoBank = !s.deposit.isZero();
        const std::string key = transferKey(ymdCode(s.date), intoBank, intoBank ? s.deposit : s.withdrawal);
        if (auto found = bookLines.find(key); found != bookLines.end()) {
            std::vector<int> &rows = found->second;
            const std::string statementKey = matchKey(s.description);
            auto transfer = transfers.find(key);
            for (auto it = rows.begin(); it != rows.end(); ++it) {
                const bool marked = isPostedMark(book.marker(*it));
                const bool sameText = descriptionsMatch(statementKey, book.at(*it, col::Description));
                const bool fromCash = transfer != transfers.end() && transfer->second > 0;
                // A book row matches when it is marked posted, its description matches, or a
                // posted transfer of this key is still unused; that transfer is used up only when
                // it alone made the match.
                if (marked || sameText || fromCash) {
                    if (!marked && !sameText)
                        --transfer->second;
                    l.status = ImportStatus::InBook;
                    l.bookRow = *it;
                    // Erasing the row means each book row matches at most one statement line: two
                    // equal 1,000 withdrawals of one day against one book row leave the second
                    // New. The loop breaks right after, so the erased iterator is never used
                    // again.
                    rows.erase(it);
                    break;
                }
            }
        }
        if (l.status == ImportStatus::New) {
            l.take = true;
            if (const std::optional<SubjectRule> subject = subjectForDescription(s.description, sources)) {
                l.subjectCode = subject->subjectCode;
                l.subject = subject->subject;
            }
        }
        result.push_back(std::move(l));
    }
    return result;
}

BalanceCheck checkImportBalance(const Book &book, const std::vector<ImportLine> &lines)
{
    BalanceCheck check;
    const Placement p = placeLines(book, lines);
    const int total = totalRowOf(book);
    Money balance, delta;
    std::size_t t = 0;
    // Drains the lines placed before `row`, moving the running balance and the sum of all taken
    // lines (delta) so far.
    const auto takeLinesBefore = [&](int row) {
        for (; t < p.order.size() && p.gap[t] == row; ++t) {
            const StatementLine &s = lines[p.order[t]].line;
            const Money change = subMoney(s.deposit, s.withdrawal).value_or(Money());
            balance = addMoney(balance, change).value_or(balance);
            delta = addMoney(delta, change).value_or(delta);
            if (!s.balance)
                continue;
            check.compared = true;
            // Only the first disagreement is recorded.
            if (check.agrees && *s.balance != balance) {
                check.agrees = false;
                check.lineIndex = p.order[t];
                check.bookBalance = balance;
                check.statementBalance = *s.balance;
            }
        }
    };
    for (int r = 1; r < total && r <= book.maxl(); ++r) {
        takeLinesBefore(r);
        if (!isEntryRow(book, r) || book.at(r, col::Balance).empty())
            continue;
        const MoneyParse b = readAmount(book.at(r, col::Balance));
        if (b.ok())
            balance = addMoney(b.value, delta).value_or(b.value);
    }
    // Lines placed before the total row (or after the last row) are checked last.
    takeLinesBefore(total);
    return check;
}

ImportApply addImportedLines(Book &book, const std::vector<ImportLine> &lines, const DateContext &ctx,
                             const ColumnRules *rules)
{
    ImportApply result;
    const Placement p = placeLines(book, lines);
    if (p.order.empty())
        return result;
    const int total = totalRowOf(book);
    std::vector<BookRow> out;
    out.reserve(book.rows().size() + p.order.size());
    // Row 0 is copied over unchanged.
    out.push_back(book.row(0));
    std::size_t t = 0;
    int credit = 0;
    // Each inserted line earns one credit, which lets one following blank book row be dropped, so
    // new lines fill blank rows instead of growing the book.
    const auto put = [&](int row) {
        for (; t < p.order.size() && p.gap[t] == row; ++t) {
            if (result.firstRow == 0)
                result.firstRow = static_cast<int>(out.size());
            out.push_back(bookRowOf(lines[p.order[t]], ctx, rules));
            ++credit;
            ++result.added;
        }
    };
    for (int r = 1; r <= book.maxl(); ++r) {
        put(r);
        // Blank rows at or after the total row are never dropped; a non-blank row cancels the
        // remaining credit.
        if (credit > 0 && r < total && isBlankRow(book.row(r))) {
            --credit;
            continue;
        }
        if (!isBlankRow(book.row(r)))
            credit = 0;
        out.push_back(book.row(r));
    }
    // Lines whose place is after the last row, when there is no total row.
    put(book.maxl() + 1);
    const int maxl = static_cast<int>(out.size()) - 1;
    if (maxl > kMaxBookRow) {
        const std::size_t over = static_cast<std::size_t>(maxl - kMaxBookRow);
        // The last `over` lines in placement order do not fit; `first` is the earliest of them, or
        // the first line when none would fit.
        const std::size_t first = p.order.size() > over ? p.order.size() - over : 0;
        // The book is left untouched and only limitLine is set.
        return ImportApply{0, 0, lines[p.order[first]].line.fileLine};
    }
    book.rows() = std::move(out);
    renumberRows(book, 1);
    return result;
}

ImportMemory parseImportMemory(const std::vector<std::string> &lines)
{
    ImportMemory memory;
    AccountImportMemory *current = nullptr;
    for (const std::string &raw : lines) {
        const std::string_view line = raw;
        // "[name]" starts an account's section, creating it if needed; a repeated name continues
        // the same entry.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &memory[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        // Lines before any section are ignored.
        if (!current)
            continue;
        if (line.substr(0, 7) == "header=") {
            current->headerKey = std::string(line.substr(7));
        } else if (line.substr(0, 4) == "map=") {
            const std::vector<std::string> f = splitFields(std::string(line.substr(4)), ',');
            if (f.size() != 8)
                continue;
            std::array<int, 8> v{};
            bool ok = true;
            for (std::size_t k = 0; k < 8; ++k) {
                char *end = nullptr;
                const long n = std::strtol(f[k].c_str(), &end, 10);
                // Every field must be a whole number from -1 to 9999, else the line is skipped.
                ok = ok && !f[k].empty() && *end == '\0' && n >= -1 && n < 10000;
                v[k] = static_cast<int>(n);
            }
            // A negative first data row makes the mapping unusable, so the line is skipped; a
            // later valid map= line replaces an earlier one.
            if (!ok || v[0] < 0)
                continue;
            // The file's order is first, date, description, memo, withdrawal, deposit, amount,
            // balance; memo is last in the struct.
            current->mapping = StatementMapping{v[0], v[1], v[2], v[4], v[5], v[6], v[7], v[3]};
        } else if (line.substr(0, 5) == "rule=") {
            const std::vector<std::string> f = splitFields(std::string(line.substr(5)), '\t');
            // A rule needs exactly three TAB-separated fields and a non-empty text.
            if (f.size() == 3 && !f[0].empty())
                current->rules.push_back(SubjectRule{f[0], f[1], f[2]});
        }
    }
    return memory;
}

std::vector<std::string> importMemoryLines(const ImportMemory &memory)
{
    std::vector<std::string> lines;
    // std::map gives the accounts in key order.
    for (const auto &[account, m] : memory) {
        lines.push_back("[" + account + "]");
        if (!m.headerKey.empty())
            lines.push_back("header=" + m.headerKey);
        if (m.mapping) {
            const StatementMapping &s = *m.mapping;
            std::string map = "map=";
            for (int v : {s.firstDataRow, s.date, s.description, s.memo, s.withdrawal, s.deposit, s.amount,
                          s.balance})
                map += std::to_string(v) + ",";
            // Drops the trailing comma.
            map.pop_back();
            lines.push_back(map);
        }
        for (const SubjectRule &r : m.rules)
            lines.push_back("rule=" + r.text + "\t" + r.subjectCode + "\t" + r.subject);
    }
    return lines;
}

} // namespace vz
