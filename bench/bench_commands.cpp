// Every command of the command table on a big book, through Session::execute: a data folder
// made by a first run, a cash book of 9,998 lines (one below the row limit, so the commands
// that add a line still can) and deposit books of the same size for every account. What a
// command asks is answered the way the tests answer it (queued messages, files, picks, ranges,
// searches); a command that only shows a window is answered with cancel, so what is measured
// is the core part that runs. Commands that change the book or its files start each run from
// the files as generated (the reset is not timed).
#include "app/deposit/deposits.h"
#include "app/session/commandtable.h"
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "deposit/removablemedia.h"
#include "io/encoding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace vz;
namespace fs = std::filesystem;

namespace {

constexpr int kLines = 9998; // the total row's number
// Commands that add many lines (a subject sort's subtotals, a new month's page) are refused
// at the row limit on the big book: they run on a book with room for them.
constexpr int kRoomLines = 9900;
// The linked sort is refused when the books together pass the row limit: it also runs on a
// cash book and three deposit books of a quarter of the limit each.
constexpr int kQuarterLines = 2450;
const char *const kAccount = "ＡＢＣ銀行普通";
const char *const kAccounts[] = {"ＡＢＣ銀行普通", "東京下町銀行", "高ノ宮信用金庫"};

// A book of `lines` lines in the file's layout: a carry row, entries over eleven months in
// date order, the total row. The balances are left to the recalculation.
std::string generatedBook(bool deposit, int lines = kLines)
{
    std::string text = deposit ? "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,預入金額,払戻金額,"
                                 "差引残高,ﾏｰｸ,西暦符号,\r\n"
                               : "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,"
                                 "差引残高,ﾏｰｸ,西暦符号,\r\n";
    text += "1,01.05.01,,,,,,前年度繰越,,,10000000,,10000000,NKR,20190501,\r\n";
    struct Entry {
        const char *code, *subject, *descCode, *description;
        int income, expense;
    };
    static const Entry cash[] = {{"401", "会費", "01", "月分会費", 20000, 0},
                                 {"513", "会議費", "11", "役員会お茶代", 0, 1200},
                                 {"514", "交通費", "12", "市子連会議　電車代", 0, 560},
                                 {"515", "消耗品費", "13", "コピー用紙・トナー", 0, 3000},
                                 {"513", "会議費", "11", "役員会お茶代", 0, 800}};
    static const Entry bank[] = {{"111", "現金", "", "現金出納帳より", 20000, 0},
                                 {"404", "雑収入", "", "利息", 12, 0},
                                 {"111", "現金", "", "現金出納帳へ", 0, 5000}};
    for (int r = 2; r < lines; ++r) {
        const int t = (r - 2) * 11 * 28 / (lines - 2); // 0 .. 307: eleven months of 28 days
        const int month = 5 + t / 28, day = t % 28 + 1;
        const int m = (month - 1) % 12 + 1;
        const int year = month > 12 ? 2 : 1;
        const Entry &e = deposit ? bank[r % 3] : cash[r % 5];
        const std::string income = e.income ? std::to_string(e.income) : "";
        const std::string expense = e.expense ? std::to_string(e.expense) : "";
        char line[320];
        std::snprintf(line, sizeof line, "%d,%02d.%02d.%02d,%s,%s,,,%s,%s,,,%s,%s,, ,%d%02d%02d,\r\n", r,
                      year, m, day, e.code, e.subject, e.descCode, e.description, income.c_str(),
                      expense.c_str(), 2018 + year, m, day);
        text += line;
    }
    text += deposit ? "2.46,,96,,,,,***** 合   計 *****,,,0,0,0,NGK,,\r\n"
                    : "2.46,,96,現金出納帳,,,,***** 合   計 *****,,,0,0,0,NGK,,\r\n";
    return encodeCp932(text).text;
}

// Help and desktop openings are only counted: nothing is started.
class BenchPlatform : public SystemPlatform {
public:
    BenchPlatform() : SystemPlatform(VZ_SHARE_DIR) {}
    std::string environment(const char *) const override { return {}; }
    std::string documentsFolder() const override { return "/nonexistent"; }
    bool isRemovable(const std::string &) const override { return false; }
    void openHelp(int) override { ++openings; }
    bool openWithDesktop(const std::string &) override { return ++openings > 0; }
    int openings = 0;
};

// The list choices of 科目別集計 and 摘要別集計 take the named item.
class BenchUi : public DefaultUserInterface {
public:
    using DefaultUserInterface::DefaultUserInterface;
    std::optional<int> chooseListItem(const ListChoiceRequest &request) override
    {
        for (std::size_t i = 0; i < request.items.size(); ++i)
            if (request.items[i] == wantedItem)
                return static_cast<int>(i);
        return std::nullopt;
    }
    std::string wantedItem;
};

struct DataFolder {
    DataFolder()
    {
        path = fs::temp_directory_path() / ("vzbench-commands-" + std::to_string(::getpid()));
        medium = path.string() + "-medium";
        fs::create_directories(medium);
        BenchPlatform platform;
        ScriptedMessages messages;
        DefaultUserInterface ui(messages);
        FixedClock clock(2026, 12, 12);
        Session s(platform, ui, clock);
        StartupOptions options;
        options.dataFolderOption = path.string();
        options.loadLastBook = false;
        s.create(options);
        s.show();
        cashBytes = generatedBook(false);
        depositBytes = generatedBook(true);
        cash = (path / "CashBox" / "big.csv").string();
        roomy = (path / "CashBox" / "roomy.csv").string();
        quarter = (path / "CashBox" / "quarter.csv").string();
        roomyBytes = generatedBook(false, kRoomLines);
        quarterBytes = generatedBook(false, kQuarterLines);
        quarterDepositBytes = generatedBook(true, kQuarterLines);
        resetFiles();
        s.com().cashBookPath = cash;
        s.firstActivation();
        s.settingsFiles()->writeCom(s.com());
    }
    ~DataFolder()
    {
        fs::remove_all(path);
        fs::remove_all(medium);
    }
    // The books as generated; renewal copies and other new books in the bank folder go.
    void resetFiles(bool quarterDeposits = false)
    {
        std::ofstream(cash, std::ios::binary | std::ios::trunc) << cashBytes;
        std::ofstream(roomy, std::ios::binary | std::ios::trunc) << roomyBytes;
        std::ofstream(quarter, std::ios::binary | std::ios::trunc) << quarterBytes;
        std::vector<std::string> keep;
        for (const char *a : kAccounts)
            keep.push_back(std::string(a) + ".csv");
        for (const auto &entry : fs::directory_iterator(path / "BankBox")) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".csv" && std::find(keep.begin(), keep.end(), name) == keep.end())
                fs::remove(entry.path());
        }
        for (const std::string &name : keep)
            std::ofstream(path / "BankBox" / name, std::ios::binary | std::ios::trunc)
                << (quarterDeposits ? quarterDepositBytes : depositBytes);
    }
    fs::path path;
    std::string medium;
    std::string cash, cashBytes, depositBytes;
    std::string roomy, roomyBytes, quarter, quarterBytes, quarterDepositBytes;
};

DataFolder &data()
{
    static DataFolder d;
    return d;
}

// An ordinary run on the data folder with the big cash book shown and the first account chosen.
struct App {
    BenchPlatform platform;
    ScriptedMessages messages;
    BenchUi ui{messages};
    FixedClock clock{2026, 12, 12};
    std::unique_ptr<Session> session;

    App() { start(); }
    void start()
    {
        session.reset();
        session = std::make_unique<Session>(platform, ui, clock);
        StartupOptions options;
        options.dataFolderOption = data().path.string();
        options.loadLastBook = false;
        session->create(options);
        session->show();
        session->firstActivation();
        open(data().cash);
        chooseAccount(*session, kAccount);
    }
    void open(const std::string &path)
    {
        ui.nextFile = path;
        session->loadBook(LoadSender::Open);
        clearRecords();
    }
    void clearRecords()
    {
        messages.shown.clear();
        messages.answers.clear();
        ui.foundCells.clear();
        ui.listEditor.reset();
    }
    Session &s() { return *session; }
    void at(int row, int column)
    {
        s().document().setCursor(row, column);
        s().ledgerKeys().selection = {row, column, row, column};
    }
    void select(int top, int left, int bottom, int right)
    {
        s().document().setCursor(top, left);
        s().ledgerKeys().selection = {top, left, bottom, right};
    }
    void replace(const std::string &text, const std::string &with)
    {
        ui.searches.push_back(ScriptedSearch{text, with, true});
        messages.queue(Res::All);
    }
};

using Step = std::function<void(App &)>;

enum Reset { Keep, Fresh };

struct Case {
    const char *name;
    Cmd cmd;
    Reset reset;
    Step prepare;    // before each run, not timed
    Step after = {}; // timed, after the command (a transfer's posting step)
};

void run(benchmark::State &state, const Case &c)
{
    data();
    App app;
    bool done = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (c.reset == Fresh) {
            data().resetFiles();
            app.start();
        }
        app.clearRecords();
        if (c.prepare)
            c.prepare(app);
        state.ResumeTiming();
        done = app.s().execute(c.cmd);
        if (c.after)
            c.after(app);
    }
    state.counters["done"] = done ? 1 : 0;
    state.counters["maxl"] = app.s().book().maxl();
    state.counters["messages"] = static_cast<double>(app.messages.shown.size());
    if (app.ui.printWindowsShown > 0)
        state.counters["pages"] = app.ui.lastPrintPages;
    // The last message tells why a command did not do its work.
    std::string last = app.messages.lastText();
    std::replace(last.begin(), last.end(), '\r', ' ');
    std::size_t cut = std::min<std::size_t>(last.size(), 120);
    while (cut < last.size() && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80)
        --cut; // not inside a character
    state.SetLabel(last.substr(0, cut));
}

void closing(App &a, ClosingUnit unit)
{
    a.s().com().setClosingUnit(unit);
}

// The book with room for subtotals, sorted by subject.
void sortedRoomy(App &a)
{
    a.open(data().roomy);
    a.s().execute(Cmd::SortBySubject);
    a.clearRecords();
}

// The book with room, a blank line added at its end and the cursor on it.
void blankLastLine(App &a, ClosingUnit unit)
{
    a.open(data().roomy);
    closing(a, unit);
    a.s().execute(Cmd::AddLine);
    a.at(a.s().book().maxl() - 1, col::Date);
}

// The replace of every 役員会お茶代: 4,000 rows change (the big change undo and redo take back).
void bigChange(App &a)
{
    a.replace("役員会お茶代", "役員会茶菓代");
    a.s().execute(Cmd::ReplaceDescription);
    a.clearRecords();
}

void backupAnswers(App &a)
{
    auto media = std::make_unique<FixedMediaProvider>();
    media->add(data().medium, "USB");
    a.s().machine.media = std::move(media);
    a.messages.queue(Res::Ok);  // start the backup
    a.messages.queue(Res::Yes); // onto this medium
    a.messages.queue(Res::Yes); // the old backup goes first
}

const std::vector<Case> &cases()
{
    const int last = kLines - 1;
    static const std::vector<Case> table = {
        // ファイル
        {"FileNew", Cmd::FileNew, Fresh, {}},
        {"FileOpen", Cmd::FileOpen, Keep, [](App &a) { a.ui.nextFile = data().cash; }},
        {"FileSave", Cmd::FileSave, Keep,
         [](App &a) { a.s().document().markModified(ModifiedReason::SettingsChanged); }},
        {"FileSaveAs", Cmd::FileSaveAs, Keep,
         [](App &a) {
             a.ui.nextFile = (data().path / "CashBox" / "saved-as.csv").string();
             a.messages.queue(Res::Yes); // over the previous run's file
         }},
        {"PrintPreview", Cmd::PrintPreview, Keep, {}},
        {"Print", Cmd::Print, Keep, {}},
        {"DataBackup", Cmd::DataBackup, Keep, backupAnswers},
        {"DataRestore", Cmd::DataRestore, Fresh,
         [](App &a) {
             backupAnswers(a);
             a.s().execute(Cmd::DataBackup);
             a.clearRecords();
             a.messages.queue(Res::Ok); // restore
             a.messages.queue(Res::Ok); // from this medium
         }},
        {"ExportData", Cmd::ExportData, Keep,
         [](App &a) {
             a.messages.queue(Res::Ok); // every line
             a.ui.nextFile = (data().path / "export.txt").string();
             a.messages.queue(Res::Yes); // over the previous run's file
         }},
        {"DeleteBook", Cmd::DeleteBook, Keep, {}},
        {"ResetSettings", Cmd::ResetSettings, Keep, [](App &a) { a.messages.queue(Res::Cancel); }},
        {"InitSystemFiles", Cmd::InitSystemFiles, Keep, [](App &a) { a.messages.queue(Res::Cancel); }},
        {"ResetCellWidths", Cmd::ResetCellWidths, Keep, {}},
        {"ClearHistory", Cmd::ClearHistory, Fresh, [](App &a) { a.messages.queue(Res::Yes); }},
        {"LoadBackup", Cmd::LoadBackup, Keep, {}},
        {"MoveHelp", Cmd::MoveHelp, Keep, {}},
        {"History1", Cmd::History1, Keep, {}},
        {"Exit", Cmd::Exit, Fresh, {}},
        // 編集
        {"EditUndo_ReplaceOf4000Rows", Cmd::EditUndo, Fresh, bigChange},
        {"EditRedo_ReplaceOf4000Rows", Cmd::EditRedo, Fresh,
         [](App &a) {
             bigChange(a);
             a.s().execute(Cmd::EditUndo);
         }},
        {"EditCut_DescriptionColumn", Cmd::EditCut, Fresh,
         [last](App &a) { a.select(2, col::Description, last, col::Description); }},
        {"EditCopy_WholeBook", Cmd::EditCopy, Keep, [last](App &a) { a.select(1, 1, last, col::Count - 1); }},
        {"EditPaste_DescriptionColumn", Cmd::EditPaste, Fresh,
         [last](App &a) {
             a.select(2, col::Description, last, col::Description);
             a.s().execute(Cmd::EditCopy);
             a.at(3, col::Description);
         }},
        {"InsertLine_Row2", Cmd::InsertLine, Fresh, [](App &a) { a.at(2, col::Date); }},
        {"AddLine", Cmd::AddLine, Fresh, {}},
        {"DeleteLine_Row2", Cmd::DeleteLine, Fresh, [](App &a) { a.select(2, 1, 2, col::Count - 1); }},
        {"InsertSubtotal_Row5000", Cmd::InsertSubtotal, Fresh, [](App &a) { a.at(5000, col::Date); }},
        {"ColumnCopy", Cmd::ColumnCopy, Keep, {}},
        {"ClearColumn_Description", Cmd::ClearColumn, Fresh, [](App &a) { a.at(2, col::Description); }},
        // 表示
        {"ShowCash_FromDepositBook", Cmd::ShowCash, Fresh, [](App &a) { a.s().execute(Cmd::ShowDeposit); }},
        {"ShowDeposit", Cmd::ShowDeposit, Fresh, {}},
        {"SubjectList", Cmd::SubjectList, Keep, [](App &a) { a.at(2, col::Subject); }},
        {"DescriptionList", Cmd::DescriptionList, Keep, [](App &a) { a.at(2, col::Description); }},
        {"JumpFirst", Cmd::JumpFirst, Keep, {}},
        {"JumpLast", Cmd::JumpLast, Keep, {}},
        {"StartScreen_AfterSort", Cmd::StartScreen, Fresh,
         [](App &a) {
             sortedRoomy(a);
             a.messages.queue(Res::No); // the sorted book is not saved
         }},
        {"RebuildCodes", Cmd::RebuildCodes, Fresh, {}},
        {"ShowMark", Cmd::ShowMark, Keep, {}},
        {"ShowWesternCode", Cmd::ShowWesternCode, Keep, {}},
        // データ
        {"SortUndo_9900Lines", Cmd::SortUndo, Fresh, sortedRoomy},
        {"SortBySubject_9900Lines", Cmd::SortBySubject, Fresh, [](App &a) { a.open(data().roomy); }},
        {"SortLinkedBySubject_3DepositBooks_RefusedAtLimit", Cmd::SortLinkedBySubject, Fresh,
         [](App &a) {
             a.ui.fileSelections.push_back(FileSelectionAnswer{{0, 1, 2}, false});
         }},
        {"SortLinkedBySubject_4BooksOf2450Lines", Cmd::SortLinkedBySubject, Fresh,
         [](App &a) {
             data().resetFiles(true);
             a.open(data().quarter);
             a.ui.fileSelections.push_back(FileSelectionAnswer{{0, 1, 2}, false});
         }},
        {"SortByDate_FromRow2", Cmd::SortByDate, Fresh, [](App &a) { a.at(2, col::Date); }},
        {"SummaryUndo", Cmd::SummaryUndo, Fresh,
         [](App &a) {
             a.ui.wantedItem = "会議費";
             a.s().execute(Cmd::SummaryBySubject);
         }},
        {"SummaryBySubject", Cmd::SummaryBySubject, Fresh, [](App &a) { a.ui.wantedItem = "会議費"; }},
        {"SummaryByDescription", Cmd::SummaryByDescription, Fresh,
         [](App &a) { a.ui.wantedItem = "役員会お茶代"; }},
        {"SummaryByDate", Cmd::SummaryByDate, Fresh,
         [](App &a) {
             a.ui.dateRanges.push_back(DateRangeAnswer{"010601", "011130"});
         }},
        {"SummaryBySearch", Cmd::SummaryBySearch, Fresh,
         [](App &a) {
             a.ui.searches.push_back(ScriptedSearch{"電車代", std::nullopt, std::nullopt});
         }},
        {"AllSubjectTable", Cmd::AllSubjectTable, Fresh, {}},
        {"LinkedSubjectTable_3DepositBooks", Cmd::LinkedSubjectTable, Fresh,
         [](App &a) {
             a.ui.fileSelections.push_back(FileSelectionAnswer{{0, 1, 2}, false});
         }},
        {"ReplaceSubject_All2000", Cmd::ReplaceSubject, Fresh,
         [](App &a) { a.replace("交通費", "旅費交通費"); }},
        {"ReplaceDescription_All4000", Cmd::ReplaceDescription, Fresh,
         [](App &a) { a.replace("役員会お茶代", "役員会茶菓代"); }},
        {"ReplaceAll_All2000", Cmd::ReplaceAll, Fresh, [](App &a) { a.replace("電車代", "バス代"); }},
        {"ReplaceAll_NotFound", Cmd::ReplaceAll, Keep, [](App &a) { a.replace("見つからない", "x"); }},
        {"SubjectCodeFill_AllCodesMissing", Cmd::SubjectCodeFill, Fresh,
         [](App &a) {
             BookDocument &doc = a.s().document();
             for (int r = 2; r < doc.book().maxl(); ++r)
                 doc.typeCell(r, col::SubjectCode, "");
             a.s().commitEdits(); // the cleared codes are a step of their own, before the command
             a.messages.queue(Res::Ok);
         }},
        {"AddDescription", Cmd::AddDescription, Keep,
         [](App &a) {
             static int n = 0;
             a.at(2, col::Description);
             a.s().document().typeCell(2, col::Description, "新しい摘要" + std::to_string(++n));
         }},
        {"Denominations", Cmd::Denominations, Keep, {}},
        // 更新
        {"NextMonthPage_9900Lines", Cmd::NextMonthPage, Fresh,
         [](App &a) {
             a.open(data().roomy);
             closing(a, ClosingUnit::Month);
         }},
        {"CarryYear", Cmd::CarryYear, Fresh, [](App &a) { closing(a, ClosingUnit::Year); }},
        {"MonthTotals_9900Lines", Cmd::MonthTotals, Fresh,
         [](App &a) { blankLastLine(a, ClosingUnit::Month); }},
        {"CarryMonth", Cmd::CarryMonth, Fresh, [](App &a) { closing(a, ClosingUnit::Month); }},
        {"DayTotals_9900Lines", Cmd::DayTotals, Fresh, [](App &a) { blankLastLine(a, ClosingUnit::Day); }},
        {"CarryDay", Cmd::CarryDay, Fresh, [](App &a) { closing(a, ClosingUnit::Day); }},
        // 設定
        {"MakeSubjectList", Cmd::MakeSubjectList, Keep, {}},
        {"MakeDescriptionList", Cmd::MakeDescriptionList, Keep, {}},
        {"BookType", Cmd::BookType, Keep, [](App &a) { a.ui.settingsClose = Res::Cancel; }},
        {"ColumnItems", Cmd::ColumnItems, Keep, [](App &a) { a.ui.settingsClose = Res::Cancel; }},
        {"MakeAccounts", Cmd::MakeAccounts, Keep, {}},
        {"DetailedSettings", Cmd::DetailedSettings, Keep, [](App &a) { a.ui.settingsClose = Res::Cancel; }},
        {"QuickSettings", Cmd::QuickSettings, Keep, [](App &a) { a.ui.settingsClose = Res::Cancel; }},
        {"EnterRight", Cmd::EnterRight, Keep, {}},
        {"EnterDown", Cmd::EnterDown, Keep, {}},
        {"EnterStay", Cmd::EnterStay, Keep, {}},
        // 預金
        {"RenewDeposit", Cmd::RenewDeposit, Fresh, [](App &a) { a.s().execute(Cmd::ShowDeposit); }},
        {"DepositIn_PostedAtRow5000", Cmd::DepositIn, Fresh, [](App &a) { a.at(5000, col::Date); },
         [](App &a) {
             a.s().document().typeCell(5000, col::Expense, "3,000");
             a.s().deposits.transfer.post(a.s());
         }},
        {"DepositOut_PostedAtRow5000", Cmd::DepositOut, Fresh, [](App &a) { a.at(5000, col::Date); },
         [](App &a) {
             a.s().document().typeCell(5000, col::Income, "3,000");
             a.s().deposits.transfer.post(a.s());
         }},
        {"DepositLine_Row5000", Cmd::DepositLine, Fresh, [](App &a) { a.at(5000, col::Date); }},
        // ヘルプ
        {"HelpContents", Cmd::HelpContents, Keep, {}},
        {"StartGuide", Cmd::StartGuide, Keep, {}},
        {"UserSupport", Cmd::UserSupport, Keep, {}},
        {"Download", Cmd::Download, Keep, {}},
        {"Uninstall", Cmd::Uninstall, Keep, {}},
        {"ShowReadme", Cmd::ShowReadme, Keep, {}},
        {"About", Cmd::About, Keep, {}},
    };
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    for (const Case &c : cases())
        benchmark::RegisterBenchmark((std::string("BM_") + c.name).c_str(),
                                     [&c](benchmark::State &state) { run(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(c.reset == Fresh ? 5 : 10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
