// 入出金明細の取り込み in process: a 1,000-line statement (CP932, two amount columns and
// balances) read, mapped, checked against a 5,000-line deposit book, balance-checked, added
// and the book recalculated; and the statement's reading alone.
#include "base/scriptedmessages.h"
#include "deposit/statementimport.h"
#include "grid/ledgerrules.h"
#include "grid/numtext.h"
#include "io/encoding.h"
#include "ledger/dates.h"
#include "ledger/recalc.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace vz;

namespace {

// The book gets kBookLines + 3 rows: the carry row 1, lines in rows 2 to kBookLines + 1, and the
// total row kBookLines + 2; row 0 is left as the book has it.
constexpr int kBookLines = 5000;
constexpr int kStatementLines = 1000;

// Zero-padded year, month and day joined by `sep`; for example {2024, 4, 1} with '.' gives
// "2024.04.01". Ten characters and the terminator fit the 16-byte buffer for four-digit years.
std::string dateText(const Ymd &d, char sep)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%c%02d%c%02d", d.year, sep, d.month, sep, d.day);
    return buf;
}

// The n % 365 wraps n = 365 back to 2024-04-01, and going through the Julian day number carries
// across month ends: n = 30 gives 2024-05-01, and n = 364 gives 2025-03-31.
Ymd dayOfYear(int n) // n from 0: the n-th day from 2024-04-01
{
    return dateOfJulianDay(julianDayOf(2024, 4, 1) + n % 365);
}

// A deposit book of one fiscal year: the carry row, 5,000 lines over the year, the total row.
Book generatedBook(Money &closing)
{
    // A fixed seed, so every run builds the same book and the same closing balance.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> amount(1, 50'000);
    Book book;
    book.setRowCount(kBookLines + 3);
    std::int64_t balance = 10'000'000;
    book.set(1, col::Date, "2024.04.01");
    book.set(1, col::WesternDate, "20240401");
    book.set(1, col::Description, label::CarryYear);
    book.set(1, col::Income, "10,000,000");
    book.set(1, col::Balance, "10,000,000");
    book.set(1, col::Mark, mark::NKR);
    for (int i = 0; i < kBookLines; ++i) {
        const int r = i + 2;
        // i * 365 / kBookLines spreads the lines evenly over days 0 to 364: i = 4999 gives day
        // 364, the year's last day.
        const Ymd d = dayOfYear(i * 365 / kBookLines);
        const int a = amount(rng);
        const bool in = i % 3 == 0;
        // Every third line (i = 0, 3, 6, …) is an income and the rest are expenses; `balance`
        // follows them, so each Balance cell holds the running balance.
        balance += in ? a : -a;
        book.set(r, col::LineNo, std::to_string(r));
        book.set(r, col::Date, dateText(d, '.'));
        book.set(r, col::WesternDate, std::to_string(ymdCode(d)));
        book.set(r, col::Description, "振込 " + std::to_string(i));
        book.set(r, in ? col::Income : col::Expense, groupThousands(std::to_string(a)));
        book.set(r, col::Balance, groupThousands(std::to_string(balance)));
        book.set(r, col::Mark, mark::Ordinary);
    }
    book.set(kBookLines + 2, col::Description, label::GrandTotal);
    book.set(kBookLines + 2, col::Mark, mark::NGK);
    // The closing balance is handed out so that the statement starts from it, which is what lets
    // checkImportBalance agree.
    closing = *Money::fromYen(balance);
    return book;
}

// Statement lines on the book's last day, each with its running balance.
std::string generatedStatement(Money opening)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> amount(1, 30'000);
    std::int64_t balance = opening.units() / Money::kUnitsPerYen;
    std::string text = "お取引日,お取引内容,お引出し,お預入れ,差引残高\r\n";
    for (int i = 0; i < kStatementLines; ++i) {
        const Ymd day{2025, 3, 31}; // the year's last day: after every line of the book
        const int a = amount(rng);
        const bool in = i % 4 == 0;
        balance += in ? a : -a;
        // The amounts are quoted because their grouping commas would split the field. A deposit
        // leaves the withdrawal field empty and an expense leaves the deposit field empty, so
        // every line keeps five fields.
        text += dateText(day, '/') + ",\"ｶｰﾄﾞ " + std::to_string(i) + "\"," +
                (in ? std::string(",\"") + groupThousands(std::to_string(a)) + "\""
                    : "\"" + groupThousands(std::to_string(a)) + "\",") +
                ",\"" + groupThousands(std::to_string(balance)) + "\"\r\n";
    }
    return encodeCp932(text).text;
}

// `closing` is declared before `book` so it exists when generatedBook writes it, and `statement`
// after `book` so it reads the written value.
struct Fixture {
    Money closing;
    Book book = generatedBook(closing);
    std::string statement = generatedStatement(closing);
    ColumnRules rules;
    Fixture() { applyLedgerRules(rules, false); }
};

void BM_ImportIntoBook(benchmark::State &state)
{
    Fixture f;
    ScriptedMessages messages;
    DateContext ctx;
    RecalcContext rc(f.rules);
    rc.depositBook = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made outside the timing. It gives every iteration a book without the
        // previous iteration's imported lines.
        Book book = f.book;
        state.ResumeTiming();
        const StatementTable table = readStatementTable(f.statement);
        const StatementMapping mapping = guessStatementMapping(table);
        ImportSources sources;
        sources.fiscalYear = bookFiscalYear(book);
        const std::vector<ImportLine> lines =
            classifyStatementLines(book, readStatementLines(table, mapping), sources);
        const BalanceCheck check = checkImportBalance(book, lines);
        const ImportApply applied = addImportedLines(book, lines, ctx);
        const RecalcResult r = recalculate(book, rc, messages);
        // A run that adds fewer than every statement line, finds disagreeing balances or fails to
        // recalculate is reported as an error instead of a timing.
        if (applied.added != kStatementLines || !check.agrees || !r.ok)
            state.SkipWithError("the import did not add every line with agreeing balances");
        benchmark::DoNotOptimize(book);
    }
}
BENCHMARK(BM_ImportIntoBook)->Unit(benchmark::kMillisecond);

void BM_ReadStatement(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state) {
        const StatementTable table = readStatementTable(f.statement);
        benchmark::DoNotOptimize(readStatementLines(table, guessStatementMapping(table)));
    }
}
BENCHMARK(BM_ReadStatement)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
