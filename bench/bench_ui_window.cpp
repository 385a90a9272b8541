// The main window on a 9,999-row book (Qt offscreen): start-up to the first painted
// window, and a keystroke followed by Enter in an amount cell near the top (amount
// edit, partial recalculation and repaint).
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "io/encoding.h"
#include "ui/app/mainwindow.h"
#include "ui/app/qtuserinterface.h"
#include "ui/grid/editablegrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace vz;
namespace fs = std::filesystem;

namespace {

std::string generatedBook()
{
    std::string text =
        "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,\r\n";
    text += "1,01.05.01,,,,,,前年度繰越,,,1000000,,1000000,NKR,20190501,\r\n";
    for (int r = 2; r < 9999; ++r) {
        char line[256];
        // m runs from 5 at r = 2 to 11 at r = 9998, since 9998 * 7 / 9999 is 6. The day stays
        // within 1 to 28, and the amount is 100 + r % 900, which is 100 to 999.
        const int m = 5 + (r * 7 / 9999), d = 1 + r % 28;
        std::snprintf(line, sizeof line,
                      "%d,01.%02d.%02d,513,会議費,,,11,役員会お茶代 %d,,,,%d,, ,2019%02d%02d,\r\n", r, m, d,
                      r, 100 + r % 900, m, d);
        text += line;
    }
    text += "2.46,,96,現金出納帳,,,,***** 合   計 *****,,,0,0,0,NGK,,\r\n";
    return encodeCp932(text).text;
}

struct DataFolder {
    DataFolder()
    {
        // The process id in the name keeps runs that happen at the same time from sharing a
        // folder.
        path = fs::temp_directory_path() / ("vzbench-ui-" + std::to_string(::getpid()));
        // A first run makes the settings; the big book then becomes the last book.
        SystemPlatform platform("/nonexistent");
        ScriptedMessages messages;
        DefaultUserInterface ui(messages);
        FixedClock clock(2026, 12, 12);
        Session s(platform, ui, clock);
        StartupOptions options;
        options.dataFolderOption = path.string();
        // The first session has no book to open yet. After it has made the folder, the book is
        // written into its CashBox folder. The temporary ofstream is flushed and closed at the end
        // of that statement, before the path is stored and writeCom saves the settings for later
        // sessions.
        options.loadLastBook = false;
        s.create(options);
        s.show();
        const std::string book = (path / "CashBox" / "big.csv").string();
        std::ofstream(book, std::ios::binary) << generatedBook();
        s.com().cashBookPath = book;
        s.firstActivation();
        s.settingsFiles()->writeCom(s.com());
    }
    // `data()` holds this object as a function-local static, so the folder is removed when the
    // program exits.
    ~DataFolder() { fs::remove_all(path); }
    fs::path path;
};

DataFolder &data()
{
    // This is built on the first call; BM_StartupToPaintedWindow calls it before its loop so that
    // making the folder is not timed.
    static DataFolder d;
    return d;
}

// `session` takes references to `platform`, `ui` and `clock`, so it is declared after them.
// `window` is destroyed first, before the session it was built on.
struct Window {
    SystemPlatform platform{"/nonexistent"};
    ui::QtUserInterface ui;
    FixedClock clock{2026, 12, 12};
    Session session{platform, ui, clock};
    std::unique_ptr<ui::MainWindow> window;
    Window()
    {
        // The message dialog's show handler is replaced by one that does nothing.
        ui.qtMessages().onShow = [](ui::MessageDialog &) {};
        StartupOptions options;
        options.dataFolderOption = data().path.string();
        session.create(options);
        session.show();
        window = std::make_unique<ui::MainWindow>(session);
        ui.setMainWindow(window.get());
        window->showBook();
        window->resize(1200, 800);
        window->show();
        window->grab(); // paints every widget once
    }
};

void BM_StartupToPaintedWindow(benchmark::State &state)
{
    data();
    for (auto _ : state) {
        Window w;
        benchmark::DoNotOptimize(w.session.book().maxl());
    }
}
BENCHMARK(BM_StartupToPaintedWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_KeystrokeAndEnterInAmountNearTop(benchmark::State &state)
{
    Window w;
    ui::EditableGrid *grid = w.window->ledgerGrid();
    grid->setFocus();
    int flip = 0;
    for (auto _ : state) {
        // The cell is set again on each iteration, so every keystroke lands in row 5, column 11
        // whatever cell Enter left current.
        grid->setCurrent(5, 11);
        // The digits alternate between 3 and 7, so each Enter changes the amount. Qt::Key_0 to
        // Qt::Key_9 are consecutive, so Key_0 + 3 is Key_3.
        const char digit = (flip++ % 2) ? '7' : '3';
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
        QApplication::sendEvent(grid, &press);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(grid, &enter);
        grid->viewport()->repaint();
    }
    // The balance of row 9998, the last line before the total row, is reported as a counter so
    // that a run shows the recalculated result.
    state.counters["balance_row_9998"] =
        static_cast<double>(cellMoney(w.session.book().at(9998, col::Balance)).units() / 10000);
}
BENCHMARK(BM_KeystrokeAndEnterInAmountNearTop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // This is set unconditionally, so it overrides any QT_QPA_PLATFORM already in the environment.
    // The QApplication is created before the benchmarks are initialized.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
