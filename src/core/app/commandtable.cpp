/*
 * Holds the main window's command table as function-local statics. mainMenus lists each menu's
 * items in display order, and mainToolButtons and gridPopupCommands name commands for the toolbar
 * and the grid's pop-up. findMenuItem maps a command to its menu item, and findCommandByCaption
 * maps a caption back to a command, first exactly and then after plainCaption strips a trailing
 * "..." and "(&X)" from both sides. The tables are built once on first use and never change, so
 * the references and pointers handed out stay valid.
 */
#include "app/commandtable.h"

namespace vz {

namespace {
// A default item: Cmd::None with an empty caption, which the menus use as a separator and the
// caption lookup skips.
const MenuItem sep{};
}

const std::vector<Menu> &mainMenus()
{
    // Built on the first call and shared by every later one; the History items carry empty
    // captions, so they can only be found by command, not by caption.
    static const std::vector<Menu> menus = {
        {"ファイル(&F)",
         {{Cmd::FileNew, "新規作成(&N)", "Ctrl+N"},
          {Cmd::FileOpen, "開く(&O)...", "Ctrl+O"},
          {Cmd::FileSave, "上書き保存(&S)", "Ctrl+S"},
          {Cmd::FileSaveAs, "名前を付けて保存(&A)..."},
          sep,
          {Cmd::PrintPreview, "印刷プレビュー(&R)"},
          {Cmd::Print, "印刷(&P)"},
          sep,
          {Cmd::DataBackup, "出納帳データのバックアップ（引越）"},
          {Cmd::DataRestore, "出納帳データの復元（引越）"},
          {Cmd::ExportData, "勘定奉行汎用データ作成"},
          sep,
          {Cmd::DeleteBook, "削除(&D)"},
          sep,
          {Cmd::ResetSettings, "初期設定に戻す(&I)"},
          {Cmd::InitSystemFiles, "システムファイルの初期化"},
          {Cmd::ResetCellWidths, "セル幅の初期化"},
          {Cmd::ClearHistory, "ファイル履歴のクリア"},
          {Cmd::LoadBackup, "バックアップの読込(&B)"},
          {Cmd::MoveHelp, "Windows7やVistaへの引越し"},
          sep,
          {Cmd::History1, ""},
          {Cmd::History2, ""},
          {Cmd::History3, ""},
          {Cmd::History4, ""},
          sep,
          {Cmd::Exit, "終了(&X)"}}},
        {"編集(&E)",
         {{Cmd::EditUndo, "元に戻す(&U)", "Ctrl+Z"},
          sep,
          {Cmd::EditCut, "切り取り(&T)", "Ctrl+X"},
          {Cmd::EditCopy, "コピー(&C)", "Ctrl+C"},
          {Cmd::EditPaste, "貼り付け(&P)", "Ctrl+V"},
          sep,
          {Cmd::InsertLine, "行の挿入(&I)", "Ctrl+I"},
          {Cmd::AddLine, "行の追加(&A)", "Ctrl+A"},
          {Cmd::DeleteLine, "行の削除(&D)", "Ctrl+D"},
          {Cmd::InsertSubtotal, "小計行の挿入(&E)", "Ctrl+E"},
          {Cmd::ColumnCopy, "列の連続複写(&W)", "Ctrl+W"},
          {Cmd::ClearColumn, "列の文字消去"}}},
        {"表示(&V)",
         {{Cmd::ShowCash, "現金出納帳", "", RadioCommand},
          {Cmd::ShowDeposit, "預金出納帳", "", RadioCommand},
          sep,
          {Cmd::SubjectList, "科目リスト(&K)", "Ctrl+K"},
          {Cmd::DescriptionList, "摘要リスト(&T)", "Ctrl+T"},
          sep,
          {Cmd::JumpFirst, "先頭行へジャンプ(&F)"},
          {Cmd::JumpLast, "最終行へジャンプ(&B)"},
          {Cmd::StartScreen, "初期画面に戻る(&U)", "Ctrl+B"},
          sep,
          {Cmd::RebuildCodes, "西暦符号を作り直す"},
          {Cmd::ShowMark, "マークを表示する", "", CheckableCommand},
          {Cmd::ShowWesternCode, "西暦符号を表示する", "", CheckableCommand}}},
        {"データ(&D)",
         {{Cmd::SortUndo, "元に戻す(&R)"},
          {Cmd::SortBySubject, "科目別並べ替え(&K)", "Ctrl+L"},
          {Cmd::SortLinkedBySubject, "連結・科目別並べ替え"},
          {Cmd::SortByDate, "年月日順並べ替え(&T)", "Ctrl+M"},
          sep,
          {Cmd::SummaryUndo, "元に戻す(&U)"},
          {Cmd::SummaryBySubject, "科目別集計(&S)"},
          {Cmd::SummaryByDescription, "摘要別集計(&Y)"},
          {Cmd::SummaryByDate, "年月日別集計(&D)"},
          {Cmd::SummaryBySearch, "摘要検索集計(&P)", "Ctrl+F"},
          {Cmd::AllSubjectTable, "全科目集計表"},
          {Cmd::LinkedSubjectTable, "連結・科目集計表"},
          sep,
          {Cmd::ReplaceSubject, "科目の検索・置換(&C)", "Ctrl+R"},
          {Cmd::ReplaceDescription, "摘要の検索・置換(&R)", "Ctrl+H"},
          {Cmd::ReplaceAll, "全ての検索・置換(&A)"},
          sep,
          {Cmd::SubjectCodeFill, "科目コード自動入力"},
          {Cmd::AddDescription, "摘要リストへの追加登録"},
          sep,
          {Cmd::Denominations, "金種計算"}}},
        {"更新(&R)",
         {{Cmd::NextMonthPage, "次月の新ページを作成(&P)"},
          sep,
          {Cmd::CarryYear, "前年度繰越(&Y)"},
          sep,
          {Cmd::MonthTotals, "月の合計・累計(&M)"},
          {Cmd::CarryMonth, "前月繰越(&N)"},
          sep,
          {Cmd::DayTotals, "日の合計・累計(&D)"},
          {Cmd::CarryDay, "前日繰越(&H)"}}},
        {"設定(&S)",
         {{Cmd::MakeSubjectList, "科目リストの作成(&K)"},
          {Cmd::MakeDescriptionList, "摘要リストの作成(&T)"},
          sep,
          {Cmd::BookType, "現金出納帳タイプの設定(&P)"},
          {Cmd::ColumnItems, "項目の設定(&M)"},
          {Cmd::MakeAccounts, "預金口座名の作成(&Y)"},
          sep,
          {Cmd::DetailedSettings, "詳細設定(&O)"},
          {Cmd::QuickSettings, "簡単設定(&I)", "", HiddenCommand},
          sep,
          {Cmd::EnterRight, "Enterで右移動", "F7", RadioCommand},
          {Cmd::EnterDown, "Enterで下移動", "F8", RadioCommand},
          {Cmd::EnterStay, "Enterで移動しない", "F9", RadioCommand}}},
        {"預金(&N)",
         {{Cmd::RenewDeposit, "預金出納帳の更新(&N)"},
          sep,
          {Cmd::DepositIn, "預金への預入(&G)", "Ctrl+G"},
          {Cmd::DepositOut, "預金からの払戻(&J)", "Ctrl+J"},
          {Cmd::DepositLine, "指定行を預金へ預入(&I)"}}},
        {"ヘルプ(&H)",
         {{Cmd::HelpContents, "目次とキーワード(&C)"},
          {Cmd::StartGuide, "困った時の小さなヘルプ"},
          {Cmd::UserSupport, "ユーザーサポート"},
          {Cmd::Download, "最新版のダウンロード"},
          {Cmd::Uninstall, "アンインストールについて"},
          {Cmd::ShowReadme, "Readme.txtを見る"},
          sep,
          {Cmd::About, "バージョン情報(&A)..."}}},
    };
    return menus;
}

const std::vector<ToolButton> &mainToolButtons()
{
    // Every command listed here is also a menu item, so findMenuItem finds each of them.
    static const std::vector<ToolButton> buttons = {
        {Cmd::FileNew, "出納帳を新規に作成"},
        {Cmd::FileOpen, "既存のファイルを開く"},
        {Cmd::FileSave, "画面のファイルを保存"},
        {Cmd::Print, "印刷"},
        {Cmd::PrintPreview, "印刷プレビュー"},
        {Cmd::EditCut, "切り取り"},
        {Cmd::EditCopy, "コピー"},
        {Cmd::EditPaste, "貼り付け"},
        {Cmd::EditUndo, "元に戻す"},
        {Cmd::JumpFirst, "先頭行へジャンプ"},
        {Cmd::JumpLast, "最終行へジャンプ"},
        {Cmd::StartScreen, "初期画面に戻る"},
        {Cmd::EnterRight, "Enterで右移動"},
        {Cmd::EnterDown, "Enterで下移動"},
        {Cmd::EnterStay, "Enterで移動しない"},
        {Cmd::ShowCash, "現金出納帳を表示"},
        {Cmd::ShowDeposit, "預金出納帳を表示"},
        {Cmd::DepositIn, "行を自動作成し預金へ預け入れ"},
        {Cmd::DepositOut, "行を自動作成し預金から払い戻し"},
        {Cmd::DepositLine, "指定行を預金へ預け入れ"},
    };
    return buttons;
}

const std::vector<Cmd> &gridPopupCommands()
{
    // Every command here is also a menu item; the order is the order of the pop-up.
    static const std::vector<Cmd> cmds = {Cmd::EditUndo,   Cmd::EditCut, Cmd::EditCopy,      Cmd::EditPaste,
                                          Cmd::InsertLine, Cmd::AddLine, Cmd::AddDescription};
    return cmds;
}

const MenuItem *findMenuItem(Cmd cmd)
{
    // A linear scan in menu order where the first match wins; asked for Cmd::None, it returns the
    // first separator of ファイル.
    for (const Menu &menu : mainMenus())
        for (const MenuItem &item : menu.items)
            if (item.cmd == cmd)
                return &item;
    // A command that appears in no menu gives null.
    return nullptr;
}

std::string plainCaption(std::string_view caption)
{
    std::string s(caption);
    // "..." goes first, so "開く(&O)..." becomes "開く(&O)" and then "開く"; the other order would stop
    // at "開く(&O)", since that string would still end in '.'.
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0)
        s.resize(s.size() - 3);
    // A trailing "(&X)".
    if (s.size() >= 4 && s[s.size() - 4] == '(' && s[s.size() - 3] == '&' && s.back() == ')')
        s.resize(s.size() - 4);
    return s;
}

Cmd findCommandByCaption(std::string_view caption)
{
    // The exact pass comes first, so a full caption gets its own item even where plain captions
    // collide; separators and the empty History captions are skipped.
    for (const Menu &menu : mainMenus())
        for (const MenuItem &item : menu.items)
            if (item.cmd != Cmd::None && *item.caption && caption == item.caption)
                return item.cmd;
    // The loose pass returns the first item in menu order: "元に戻す" matches 編集's 元に戻す(&U), which is
    // EditUndo, before データ's SortUndo and SummaryUndo.
    const std::string wanted = plainCaption(caption);
    for (const Menu &menu : mainMenus())
        for (const MenuItem &item : menu.items)
            if (item.cmd != Cmd::None && *item.caption && wanted == plainCaption(item.caption))
                return item.cmd;
    // This is also the result for an empty caption, because each item with an empty caption is
    // skipped and no caption strips down to empty.
    return Cmd::None;
}

} // namespace vz
