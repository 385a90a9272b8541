// Every command of the main window in one table: its caption, shortcut, toolbar text and
// hint, whether it opens a window, the one rule that enables it, the action and its check
// state. The GUI builds its menus, toolbar and pop-up menu from it, the script runner finds
// commands by caption, and Session::execute runs them, so every path reaches the same row.
// Adding a command: a Cmd value, its row here and its action (commandactions.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vz {

class Session;

enum class Cmd {
    None,
    // ファイル
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    PrintPreview,
    Print,
    DataBackup,
    DataRestore,
    ExportData,
    ExportJournal,
    EditAccountMap,
    DeleteBook,
    ResetSettings,
    InitSystemFiles,
    ResetCellWidths,
    ClearHistory,
    LoadBackup,
    MoveHelp,
    History1,
    History2,
    History3,
    History4,
    Exit,
    // 編集
    EditUndo,
    EditRedo,
    EditCut,
    EditCopy,
    EditPaste,
    InsertLine,
    AddLine,
    DeleteLine,
    InsertSubtotal,
    ColumnCopy,
    ClearColumn,
    // 表示
    ShowCash,
    ShowDeposit,
    SubjectList,
    DescriptionList,
    JumpFirst,
    JumpLast,
    StartScreen,
    RebuildCodes,
    ShowMark,
    ShowWesternCode,
    // データ
    SortUndo,
    SortBySubject,
    SortLinkedBySubject,
    SortByDate,
    SummaryUndo,
    SummaryBySubject,
    SummaryByDescription,
    SummaryByDate,
    SummaryBySearch,
    AllSubjectTable,
    LinkedSubjectTable,
    EditBudget,
    SettlementReport,
    BudgetReport,
    Charts,
    ReplaceSubject,
    ReplaceDescription,
    ReplaceAll,
    SubjectCodeFill,
    AddDescription,
    Denominations,
    // 更新
    NextMonthPage,
    CarryYear,
    MonthTotals,
    CarryMonth,
    DayTotals,
    CarryDay,
    NewYear,
    // 設定
    MakeSubjectList,
    MakeDescriptionList,
    BookType,
    ColumnItems,
    MakeAccounts,
    DetailedSettings,
    QuickSettings,
    EnterRight,
    EnterDown,
    EnterStay,
    // 預金
    RenewDeposit,
    DepositIn,
    DepositOut,
    DepositLine,
    ImportStatement,
    // ヘルプ
    HelpContents,
    StartGuide,
    UserSupport,
    Download,
    Uninstall,
    ShowReadme,
    About,
    Count
};

enum CommandFlags : unsigned {
    CheckableCommand = 1, // a check mark (マークを表示する)
    RadioCommand = 2,     // one of an exclusive group (Enter modes, cash/deposit)
    HiddenCommand = 4,    // exists but is not shown (簡単設定)
    OpensWindow = 8,      // opens another window: the idle counters restart
};

using CommandRule = bool (*)(Session &);

struct CommandRow {
    Cmd cmd = Cmd::None; // None: a separator
    const char *caption = "";
    const char *shortcut = ""; // Qt key sequence text ("Ctrl+N", "F7")
    unsigned flags = 0;
    const char *toolText = "";     // short text of its toolbar button ("": not on the toolbar)
    const char *toolHint = "";     // the button's hint
    int toolbarSlot = 0;           // position on the main toolbar, from 1
    CommandRule enabled = nullptr; // nullptr: always enabled
    CommandRule run = nullptr;     // nullptr: not built yet (shown disabled)
    CommandRule checked = nullptr; // nullptr: never checked
};

struct Menu {
    const char *caption;
    std::vector<CommandRow> items;
};

const std::vector<Menu> &mainMenus();
// The toolbar's commands in order; the labels and boxes between them are placed by the GUI.
const std::vector<const CommandRow *> &mainToolButtons();
// The pop-up menu of the ledger grid.
const std::vector<Cmd> &gridPopupCommands();

const CommandRow *findCommand(Cmd cmd);
// Finds a command by its caption, with or without its "(&X)" accelerator and "...";
// returns Cmd::None when there is none.
Cmd findCommandByCaption(std::string_view caption);
// The caption without "(&X)" and "...".
std::string plainCaption(std::string_view caption);

} // namespace vz
