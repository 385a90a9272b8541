// Opening and saving a 9,999-line book: the whole load command (read, decode, split,
// format, codes, recalculate) against a plain CP932 decode of the same bytes (the program's
// own decoder, and the C library's iconv over the whole buffer), and the save command; the undo history on
// the same book: recording a typed amount, a key that changed nothing, undo and redo, and the memory of 100
// steps.
#include "app/session/commandtable.h"
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "io/encoding.h"
#include "io/textfile.h"
#include "ledger/bookfile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iconv.h>

using namespace vz;
namespace fs = std::filesystem;

namespace {

// A cash book of 9,999 lines in the file's layout, with a month total every 800 lines.
std::string generatedBook()
{
    std::string text =
        "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\r\n";
    text += "1,01.05.01,,,,,,前年度繰越,,,1000000,,1000000,NKR,20190501,\r\n";
    long balance = 1000000;
    for (int r = 2; r < 9999; ++r) {
        const int month = 5 + (r * 11 / 9999);
        const int m = (month - 1) % 12 + 1;
        const int day = 1 + r % 28;
        char line[256];
        if (r % 800 == 0) {
            std::snprintf(line, sizeof line,
                          "%d,01.%02d.%02d,,,,,,*** 月次計   ***,,,0,0,0,TGK,2019%02d%02d,\r\n", r, m, day, m,
                          day);
        } else {
            const long amount = 100 + (r * 37) % 9000;
            const bool income = r % 5 == 0;
            balance += income ? amount : -amount;
            std::snprintf(line, sizeof line,
                          "%d,01.%02d.%02d,513,会議費,,,11,役員会お茶代 %d,,,%s,%s,%ld, ,2019%02d%02d,\r\n",
                          r, m, day, r, income ? std::to_string(amount).c_str() : "",
                          income ? "" : std::to_string(amount).c_str(), balance, m, day);
        }
        text += line;
    }
    text += "2.46,,96,現金出納帳,,,,***** 合   計 *****,,,0,0,0,NGK,,\r\n";
    return encodeCp932(text).text;
}

struct Folder {
    Folder()
    {
        path = fs::temp_directory_path() / ("vzbench-" + std::to_string(::getpid()));
        fs::create_directories(path / "CashBox");
        bytes = generatedBook();
        book = (path / "CashBox" / "big.csv").string();
        std::ofstream(book, std::ios::binary) << bytes;
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
    std::string bytes;
    std::string book;
};

Folder &folder()
{
    static Folder f;
    return f;
}

struct Program {
    SystemPlatform platform{"/nonexistent"};
    ScriptedMessages messages;
    DefaultUserInterface ui{messages};
    FixedClock clock{2026, 12, 12};
    Session session{platform, ui, clock};
    Program()
    {
        StartupOptions options;
        options.dataFolderOption = folder().path.string();
        options.loadLastBook = false;
        session.create(options);
        session.show();
    }
};

void BM_DecodeOnly(benchmark::State &state)
{
    const std::string &bytes = folder().bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeCp932(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

// The floor a decoder is measured against: one iconv call over the whole file.
void BM_DecodeIconv(benchmark::State &state)
{
    const std::string &bytes = folder().bytes;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out(bytes.size() * 2, '\0');
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(bytes.data());
        std::size_t inLeft = bytes.size();
        char *o = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1))
            state.SkipWithError("iconv failed");
        benchmark::DoNotOptimize(o);
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeIconv)->Unit(benchmark::kMillisecond);

void BM_OpenBook(benchmark::State &state)
{
    Program p;
    for (auto _ : state) {
        p.ui.nextFile = folder().book;
        p.session.loadBook(LoadSender::Open);
    }
    state.counters["rows"] = p.session.book().rowCount();
}
BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);

void BM_FullRecalculation(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    for (auto _ : state)
        p.session.recalculate();
}
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);

void BM_PartialRecalculationAfterEdit(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    p.session.document().setCursor(5000, p.session.document().currentColumn());
    int flip = 0;
    for (auto _ : state) {
        p.session.document().typeCell(5000, col::Expense, (flip++ % 2) ? "1,234" : "4,321");
        p.session.recalculate(true);
    }
}
BENCHMARK(BM_PartialRecalculationAfterEdit)->Unit(benchmark::kMicrosecond);

void BM_SaveBook(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    const std::string out = (folder().path / "CashBox" / "saved.csv").string();
    for (auto _ : state) {
        p.ui.nextFile = out;
        p.session.saveBook(SaveSender::SaveAs);
    }
}
BENCHMARK(BM_SaveBook)->Unit(benchmark::kMillisecond);

// Memory held by the open book's rows (each row and its text), in bytes.
void BM_BookMemory(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const BookRow &row : p.session.book().rows())
            bytes += sizeof(BookRow) + row.heapBytes();
        benchmark::DoNotOptimize(bytes);
    }
    const BookDocument &doc = p.session.document();
    // The undo history's baseline is one copy of the rows; the start state shares it while
    // the two are alike (as they are after a load).
    const bool shared = doc.history().snapshot(doc.book()).get() == &doc.startRows();
    state.counters["book_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["undo_baseline_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["start_state_MB"] = shared ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BookMemory)->Iterations(1);

// An amount typed at row 5000 and left: the partial recalculation and the step it records.
void BM_RecordTypedAmount(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    p.session.document().setCursor(5000, col::Expense);
    int flip = 0;
    for (auto _ : state) {
        p.session.document().typeCell(5000, col::Expense, std::to_string(1000 + flip++));
        p.session.recalculate(true);
        p.session.commitEdits();
    }
    state.counters["rows_held"] = static_cast<double>(p.session.document().history().storedRows());
}
BENCHMARK(BM_RecordTypedAmount)->Unit(benchmark::kMicrosecond);

// A moving key after nothing was typed: the comparison that finds no step.
void BM_RecordNothingChanged(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.session.commitEdits());
}
BENCHMARK(BM_RecordNothingChanged)->Unit(benchmark::kMicrosecond);

// 元に戻す and やり直し of a typed amount, each with its full recalculation.
void BM_UndoRedo(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    p.session.document().setCursor(5000, p.session.document().currentColumn());
    p.session.document().typeCell(5000, col::Expense, "4,321");
    p.session.recalculate(true);
    p.session.commitEdits();
    for (auto _ : state) {
        p.session.execute(Cmd::EditUndo);
        p.session.execute(Cmd::EditRedo);
    }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

// What 100 steps of one typed amount each hold, against the book itself.
void BM_HistoryMemory(benchmark::State &state)
{
    Program p;
    p.ui.nextFile = folder().book;
    p.session.loadBook(LoadSender::Open);
    for (auto _ : state) {
        // Rows 101, 191, ... miss the month totals (every 800th row), whose amounts are computed.
        for (int i = 0; i < 100; ++i) {
            p.session.document().setCursor(101 + i * 90, p.session.document().currentColumn());
            p.session.document().typeCell(101 + i * 90, col::Expense, std::to_string(500 + i));
            p.session.recalculate(true);
            p.session.commitEdits();
        }
    }
    const std::size_t rows = p.session.document().history().storedRows();
    state.counters["steps"] = static_cast<double>(p.session.document().history().undoCount());
    state.counters["rows_held"] = static_cast<double>(rows);
    state.counters["book_rows"] = p.session.book().rowCount();
}
BENCHMARK(BM_HistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
