// Every command of the main window with its menu, caption, shortcut and toolbar hint.
// The GUI builds its menus and toolbars from this table and the script runner finds
// commands by caption, so both reach the same command layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vz {

enum class Cmd {
    None,
    // ファイル
    FileNew, FileOpen, FileSave, FileSaveAs, PrintPreview, Print, DataBackup, DataRestore, ExportData,
    DeleteBook, ResetSettings, InitSystemFiles, ResetCellWidths, ClearHistory, LoadBackup, MoveHelp,
    History1, History2, History3, History4, Exit,
    // 編集
    EditUndo, EditCut, EditCopy, EditPaste, InsertLine, AddLine, DeleteLine, InsertSubtotal, ColumnCopy,
    ClearColumn,
    // 表示
    ShowCash, ShowDeposit, SubjectList, DescriptionList, JumpFirst, JumpLast, StartScreen, RebuildCodes,
    ShowMark, ShowWesternCode,
    // データ
    SortUndo, SortBySubject, SortLinkedBySubject, SortByDate, SummaryUndo, SummaryBySubject,
    SummaryByDescription, SummaryByDate, SummaryBySearch, AllSubjectTable, LinkedSubjectTable,
    ReplaceSubject, ReplaceDescription, ReplaceAll, SubjectCodeFill, AddDescription, Denominations,
    // 更新
    NextMonthPage, CarryYear, MonthTotals, CarryMonth, DayTotals, CarryDay,
    // 設定
    MakeSubjectList, MakeDescriptionList, BookType, ColumnItems, MakeAccounts, DetailedSettings,
    QuickSettings, EnterRight, EnterDown, EnterStay,
    // 預金
    RenewDeposit, DepositIn, DepositOut, DepositLine,
    // ヘルプ
    HelpContents, StartGuide, UserSupport, Download, Uninstall, ShowReadme, About,
};

enum CommandFlags : unsigned {
    CheckableCommand = 1, // a check mark (マークを表示する)
    RadioCommand = 2,     // one of an exclusive group (Enter modes, cash/deposit)
    HiddenCommand = 4,    // exists but is not shown (簡単設定)
};

struct MenuItem {
    Cmd cmd = Cmd::None; // None: a separator
    const char *caption = "";
    const char *shortcut = ""; // Qt key sequence text ("Ctrl+N", "F7")
    unsigned flags = 0;
};

struct Menu {
    const char *caption;
    std::vector<MenuItem> items;
};

struct ToolButton {
    Cmd cmd;
    const char *hint;
};

const std::vector<Menu> &mainMenus();
// Main toolbar buttons in order; the labels and boxes between them are placed by the GUI.
const std::vector<ToolButton> &mainToolButtons();
// The pop-up menu of the ledger grid.
const std::vector<Cmd> &gridPopupCommands();

const MenuItem *findMenuItem(Cmd cmd);
// Finds a command by its caption, with or without its "(&X)" accelerator and "...";
// returns Cmd::None when there is none.
Cmd findCommandByCaption(std::string_view caption);
// The caption without "(&X)" and "...".
std::string plainCaption(std::string_view caption);

} // namespace vz
