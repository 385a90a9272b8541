/*
 * Defines the main window's menus as one static table of command rows, where each row carries a
 * command id, caption, shortcut, toolbar text and slot, an enabling rule, an action and a check
 * rule. The small predicates in the anonymous namespace are the enabling and check rules, and each
 * asks the Session or its document about the current state. mainMenus builds the table once.
 * findCommand, mainToolButtons and findCommandByCaption each derive their own lookup from it on
 * first use and keep pointers into it. Those pointers stay valid because the table is a
 * function-local static that is never rebuilt.
 */
#include "app/session/commandtable.h"

#include "app/analysis/analysiscommands.h"
#include "app/analysis/chartcommands.h"
#include "app/backup/backupcommands.h"
#include "app/session/commandactions.h"
#include "app/session/history.h"
#include "app/session/session.h"
#include "app/session/windowcommands.h"

#include <algorithm>

namespace vz {

namespace {

// A row with every field left at its default, placed between groups of items as a separator; the
// lookups below pass over it because they check cmd and toolbarSlot.
const CommandRow sep{};

// The enabling rules, by what they look at.
bool cashBook(Session &s)
{
    return !s.document().file().deposit;
}
// The exact opposite of cashBook, used as the check of 預金出納帳, so exactly one of the two radio
// items shows checked at any time.
bool depositBook(Session &s)
{
    return s.document().file().deposit;
}
// Only the two sorted views count; summaries and the plain book do not, so 並べ替えを元に戻す is enabled
// only after a sort.
bool sortedView(const BookDocument &d)
{
    return d.view() == BookView::SubjectSort || d.view() == BookView::DateSort;
}
// A summary is made from the book only: not from another summary or a subject view.
bool summaryAllowed(BookView v)
{
    // For example, BookView::None and BookView::DateSort pass, while SubjectSort and every view
    // isSummaryView accepts fail.
    return v != BookView::SubjectSort && !isSummaryView(v);
}
// Compares against the closing unit stored in `com`. The 更新 menu uses it so month commands need
// ClosingUnit::Month, day commands need Day, and 次月の新ページ accepts either.
bool closingUnitIs(Session &s, ClosingUnit unit)
{
    return s.com().closingUnit() == unit;
}
// Typing not yet recorded can be undone too; it would drop what could be redone.
bool canUndo(Session &s)
{
    // Undo stays enabled while the document's own stack is empty but the session still holds
    // typing not yet recorded.
    return s.document().canUndo() || s.hasUncommittedEdits();
}
bool canRedo(Session &s)
{
    // Redo is disabled as long as uncommitted edits exist, even if the document could redo,
    // matching the rule stated above canUndo.
    return s.document().canRedo() && !s.hasUncommittedEdits();
}
// Each History item passes its own slot, 0 to 3. An empty path in that slot of fileHistory
// disables the item, so a fresh install shows all four greyed out.
bool historyHolds(Session &s, int i)
{
    return !s.com().fileHistory[static_cast<std::size_t>(i)].empty();
}

} // namespace

// The table is built on the first call and returned by reference thereafter. The alias S only
// shortens the lambdas' parameter type. Fields a row does not name keep their defaults, and
// designators must appear in the declaration order of CommandRow's fields.
const std::vector<Menu> &mainMenus()
{
    using S = Session &;
    // Menus and items appear in display order. toolbarSlot numbers need not follow that order:
    // 印刷プレビュー (slot 5) comes before 印刷 (slot 4) here, and mainToolButtons sorts them out.
    static const std::vector<Menu> menus = {
        {"ファイル(&F)",
         {{.cmd = Cmd::FileNew,
           .caption = "新規作成(&N)",
           .shortcut = "Ctrl+N",
           .toolText = "新規",
           .toolHint = "出納帳を新規に作成",
           .toolbarSlot = 1,
           .run = action::newBook},
          {.cmd = Cmd::FileOpen,
           .caption = "開く(&O)...",
           .shortcut = "Ctrl+O",
           .toolText = "開く",
           .toolHint = "既存のファイルを開く",
           .toolbarSlot = 2,
           .run = action::openBook},
          {.cmd = Cmd::FileSave,
           .caption = "上書き保存(&S)",
           .shortcut = "Ctrl+S",
           .toolText = "保存",
           .toolHint = "画面のファイルを保存",
           .toolbarSlot = 3,
           .run = action::saveBook},
          {.cmd = Cmd::FileSaveAs, .caption = "名前を付けて保存(&A)...", .run = action::saveBookAs},
          sep,
          {.cmd = Cmd::PrintPreview,
           .caption = "印刷プレビュー(&R)",
           .flags = OpensWindow,
           .toolText = "ﾌﾟﾚﾋﾞｭｰ",
           .toolHint = "印刷プレビュー",
           .toolbarSlot = 5,
           .run = action::printPreview},
          {.cmd = Cmd::Print,
           .caption = "印刷(&P)",
           .flags = OpensWindow,
           .toolText = "印刷",
           .toolHint = "印刷",
           .toolbarSlot = 4,
           .run = action::print},
          sep,
          {.cmd = Cmd::DataBackup, .caption = "出納帳データのバックアップ（引越）", .run = backupData},
          {.cmd = Cmd::DataRestore, .caption = "出納帳データの復元（引越）", .run = restoreData},
          {.cmd = Cmd::ExportData, .caption = "勘定奉行汎用データ作成", .run = action::exportData},
          {.cmd = Cmd::ExportJournal, .caption = "会計ソフト用仕訳データ作成", .run = action::exportJournal},
          {.cmd = Cmd::EditAccountMap, .caption = "科目の対応表...", .run = action::editAccountMap},
          sep,
          {.cmd = Cmd::DeleteBook, .caption = "削除(&D)", .enabled = cashBook, .run = action::deleteBook},
          sep,
          {.cmd = Cmd::ResetSettings,
           .caption = "初期設定に戻す(&I)",
           .flags = OpensWindow,
           .run = resetSettings},
          {.cmd = Cmd::InitSystemFiles, .caption = "システムファイルの初期化", .run = initSystemFiles},
          {.cmd = Cmd::ResetCellWidths, .caption = "セル幅の初期化", .run = resetCellWidthsCommand},
          {.cmd = Cmd::ClearHistory,
           .caption = "ファイル履歴のクリア",
           .enabled = cashBook,
           .run = clearHistory},
          {.cmd = Cmd::LoadBackup,
           .caption = "バックアップの読込(&B)",
           .enabled = cashBook,
           .run = action::loadBackup},
          {.cmd = Cmd::MoveHelp, .caption = "Windows7やVistaへの引越し", .run = action::moveHelp},
          sep,
          {.cmd = Cmd::History1,
           .enabled = [](S s) { return historyHolds(s, 0); },
           .run = action::openHistory1},
          {.cmd = Cmd::History2,
           .enabled = [](S s) { return historyHolds(s, 1); },
           .run = action::openHistory2},
          {.cmd = Cmd::History3,
           .enabled = [](S s) { return historyHolds(s, 2); },
           .run = action::openHistory3},
          {.cmd = Cmd::History4,
           .enabled = [](S s) { return historyHolds(s, 3); },
           .run = action::openHistory4},
          sep,
          {.cmd = Cmd::Exit, .caption = "終了(&X)", .run = action::exit}}},
        {"編集(&E)",
         {{.cmd = Cmd::EditUndo,
           .caption = "元に戻す(&U)",
           .shortcut = "Ctrl+Z",
           .toolText = "戻す",
           .toolHint = "元に戻す",
           .toolbarSlot = 9,
           .enabled = canUndo,
           .run = action::undo},
          {.cmd = Cmd::EditRedo,
           .caption = "やり直し(&R)",
           .shortcut = "Ctrl+Y",
           .enabled = canRedo,
           .run = action::redo},
          sep,
          {.cmd = Cmd::EditCut,
           .caption = "切り取り(&T)",
           .shortcut = "Ctrl+X",
           .toolText = "切取",
           .toolHint = "切り取り",
           .toolbarSlot = 6,
           .enabled = [](S s) { return s.ledgerKeys().cutCopyEnabled; },
           .run = action::cut},
          {.cmd = Cmd::EditCopy,
           .caption = "コピー(&C)",
           .shortcut = "Ctrl+C",
           .toolText = "ｺﾋﾟｰ",
           .toolHint = "コピー",
           .toolbarSlot = 7,
           .enabled = [](S s) { return s.ledgerKeys().cutCopyEnabled; },
           .run = action::copy},
          {.cmd = Cmd::EditPaste,
           .caption = "貼り付け(&P)",
           .shortcut = "Ctrl+V",
           .toolText = "貼付",
           .toolHint = "貼り付け",
           .toolbarSlot = 8,
           .run = action::paste},
          sep,
          {.cmd = Cmd::InsertLine,
           .caption = "行の挿入(&I)",
           .shortcut = "Ctrl+I",
           .run = action::insertLine},
          {.cmd = Cmd::AddLine, .caption = "行の追加(&A)", .shortcut = "Ctrl+A", .run = action::addLine},
          {.cmd = Cmd::DeleteLine,
           .caption = "行の削除(&D)",
           .shortcut = "Ctrl+D",
           .run = action::deleteLine},
          {.cmd = Cmd::InsertSubtotal,
           .caption = "小計行の挿入(&E)",
           .shortcut = "Ctrl+E",
           .run = action::insertSubtotal},
          {.cmd = Cmd::ColumnCopy,
           .caption = "列の連続複写(&W)",
           .shortcut = "Ctrl+W",
           .run = action::toggleColumnCopy,
           .checked = [](S s) { return s.document().columnCopy; }},
          {.cmd = Cmd::ClearColumn, .caption = "列の文字消去", .run = action::clearColumn}}},
        {"表示(&V)",
         {{.cmd = Cmd::ShowCash,
           .caption = "現金出納帳",
           .flags = RadioCommand,
           .toolText = "現金",
           .toolHint = "現金出納帳を表示",
           .toolbarSlot = 16,
           .enabled = [](S s) { return depositBook(s) && !showsAnalysisView(s.document()); },
           .run = action::showCash,
           .checked = cashBook},
          {.cmd = Cmd::ShowDeposit,
           .caption = "預金出納帳",
           .flags = RadioCommand,
           .toolText = "預金",
           .toolHint = "預金出納帳を表示",
           .toolbarSlot = 17,
           .enabled = [](S s) { return cashBook(s) && !showsAnalysisView(s.document()); },
           .run = action::showDeposit,
           .checked = depositBook},
          sep,
          {.cmd = Cmd::SubjectList,
           .caption = "科目リスト(&K)",
           .shortcut = "Ctrl+K",
           .flags = OpensWindow,
           .enabled = [](S s) { return s.document().currentColumn() == col::Subject; },
           .run = action::subjectList},
          {.cmd = Cmd::DescriptionList,
           .caption = "摘要リスト(&T)",
           .shortcut = "Ctrl+T",
           .flags = OpensWindow,
           .enabled = [](S s) { return s.document().currentColumn() == col::Description; },
           .run = action::descriptionList},
          sep,
          {.cmd = Cmd::JumpFirst,
           .caption = "先頭行へジャンプ(&F)",
           .toolText = "先頭",
           .toolHint = "先頭行へジャンプ",
           .toolbarSlot = 10,
           .run = action::jumpFirst},
          {.cmd = Cmd::JumpLast,
           .caption = "最終行へジャンプ(&B)",
           .toolText = "最終",
           .toolHint = "最終行へジャンプ",
           .toolbarSlot = 11,
           .run = action::jumpLast},
          {.cmd = Cmd::StartScreen,
           .caption = "初期画面に戻る(&U)",
           .shortcut = "Ctrl+B",
           .toolText = "初期",
           .toolHint = "初期画面に戻る",
           .toolbarSlot = 12,
           .enabled = [](S s) { return s.document().hasStartState(); },
           .run = action::startScreen},
          sep,
          {.cmd = Cmd::RebuildCodes,
           .caption = "西暦符号を作り直す",
           .enabled = [](S s) { return s.book().maxl() >= 1 && s.document().view() == BookView::None; },
           .run = action::rebuildCodes},
          {.cmd = Cmd::ShowMark,
           .caption = "マークを表示する",
           .flags = CheckableCommand,
           .run = toggleMarkColumn,
           .checked = [](S s) { return s.com().showsMarkColumn(); }},
          {.cmd = Cmd::ShowWesternCode,
           .caption = "西暦符号を表示する",
           .flags = CheckableCommand,
           .run = toggleWesternCodeColumn,
           .checked = [](S s) { return s.com().showsWesternDateColumn(); }}}},
        {"データ(&D)",
         {{.cmd = Cmd::SortUndo,
           .caption = "並べ替えを元に戻す(&R)",
           .flags = RadioCommand,
           .enabled = [](S s) { return sortedView(s.document()) && canUndo(s); },
           .run = action::undoSort,
           .checked = [](S s) { return s.document().view() != BookView::SubjectSort; }},
          {.cmd = Cmd::SortBySubject,
           .caption = "科目別並べ替え(&K)",
           .shortcut = "Ctrl+L",
           .flags = RadioCommand,
           .enabled = [](S s) { return s.document().view() == BookView::None; },
           .run = action::sortBySubject,
           .checked = [](S s) { return s.document().view() == BookView::SubjectSort; }},
          {.cmd = Cmd::SortLinkedBySubject,
           .caption = "連結・科目別並べ替え",
           .enabled = [](S s) { return s.document().view() == BookView::None; },
           .run = action::sortLinkedBySubject},
          {.cmd = Cmd::SortByDate,
           .caption = "年月日順並べ替え(&T)",
           .shortcut = "Ctrl+M",
           .enabled = [](S s) { return s.document().view() == BookView::None; },
           .run = action::sortByDate},
          sep,
          {.cmd = Cmd::SummaryUndo,
           .caption = "集計を元に戻す(&U)",
           .flags = RadioCommand,
           .enabled = [](S s) { return isSummaryView(s.document().view()) && canUndo(s); },
           .run = action::undoSummary,
           .checked = [](S s) { return !isSummaryView(s.document().view()); }},
          {.cmd = Cmd::SummaryBySubject,
           .caption = "科目別集計(&S)",
           .flags = RadioCommand,
           .enabled = [](S s) { return summaryAllowed(s.document().view()); },
           .run = action::summaryBySubject,
           .checked = [](S s) { return s.document().view() == BookView::SummaryBySubject; }},
          {.cmd = Cmd::SummaryByDescription,
           .caption = "摘要別集計(&Y)",
           .flags = RadioCommand,
           .enabled = [](S s) { return summaryAllowed(s.document().view()); },
           .run = action::summaryByDescription,
           .checked = [](S s) { return s.document().view() == BookView::SummaryByDescription; }},
          {.cmd = Cmd::SummaryByDate,
           .caption = "年月日別集計(&D)",
           .flags = RadioCommand,
           .enabled = [](S s) { return summaryAllowed(s.document().view()); },
           .run = action::summaryByDate,
           .checked = [](S s) { return s.document().view() == BookView::SummaryByDate; }},
          {.cmd = Cmd::SummaryBySearch,
           .caption = "摘要検索集計(&P)",
           .shortcut = "Ctrl+F",
           .flags = RadioCommand,
           .enabled = [](S s) { return summaryAllowed(s.document().view()); },
           .run = action::summaryBySearch,
           .checked = [](S s) { return s.document().view() == BookView::SummaryBySearch; }},
          {.cmd = Cmd::AllSubjectTable,
           .caption = "全科目集計表",
           .flags = RadioCommand,
           .enabled = [](S s) { return summaryAllowed(s.document().view()); },
           .run = action::allSubjectTable,
           .checked = [](S s) { return s.document().view() == BookView::AllSubjectTable; }},
          {.cmd = Cmd::LinkedSubjectTable,
           .caption = "連結・科目集計表",
           .enabled = [](S s) { return summaryAllowed(s.document().view()); },
           .run = action::linkedSubjectTable},
          {.cmd = Cmd::EditBudget,
           .caption = "収支予算の作成...",
           .flags = OpensWindow,
           .enabled = [](S s) { return s.document().view() == BookView::None; },
           .run = action::editBudget},
          {.cmd = Cmd::SettlementReport,
           .caption = "収支決算書...",
           .flags = OpensWindow,
           .enabled = [](S s) { return s.document().view() == BookView::None; },
           .run = action::settlementReport},
          {.cmd = Cmd::BudgetReport,
           .caption = "収支予算書...",
           .flags = OpensWindow,
           .enabled = [](S s) { return s.document().view() == BookView::None; },
           .run = action::budgetReport},
          {.cmd = Cmd::Charts,
           .caption = "年間グラフ(&G)...",
           .shortcut = "Ctrl+U",
           .flags = OpensWindow,
           .run = action::openCharts},
          sep,
          {.cmd = Cmd::ReplaceSubject,
           .caption = "科目の検索・置換(&C)",
           .shortcut = "Ctrl+R",
           .run = action::replaceSubject},
          {.cmd = Cmd::ReplaceDescription,
           .caption = "摘要の検索・置換(&H)",
           .shortcut = "Ctrl+H",
           .run = action::replaceDescription},
          {.cmd = Cmd::ReplaceAll, .caption = "全ての検索・置換(&A)", .run = action::replaceAll},
          sep,
          {.cmd = Cmd::SubjectCodeFill, .caption = "科目コード自動入力", .run = action::subjectCodeFill},
          {.cmd = Cmd::AddDescription,
           .caption = "摘要リストへの追加登録",
           .enabled = [](S s) { return s.document().currentColumn() == col::Description; },
           .run = action::addDescription},
          sep,
          {.cmd = Cmd::Denominations,
           .caption = "金種計算",
           .flags = OpensWindow,
           .run = openDenominationCounter}}},
        {"更新(&R)",
         {{.cmd = Cmd::NextMonthPage,
           .caption = "次月の新ページを作成(&P)",
           .enabled =
               [](S s) { return closingUnitIs(s, ClosingUnit::Month) || closingUnitIs(s, ClosingUnit::Day); },
           .run = action::nextMonthPage},
          sep,
          {.cmd = Cmd::CarryYear,
           .caption = "前年度繰越(&Y)",
           .enabled = [](S s) { return closingUnitIs(s, ClosingUnit::Year); },
           .run = action::carryYear},
          sep,
          {.cmd = Cmd::MonthTotals,
           .caption = "月の合計・累計(&M)",
           .enabled = [](S s) { return closingUnitIs(s, ClosingUnit::Month); },
           .run = action::monthTotals},
          {.cmd = Cmd::CarryMonth,
           .caption = "前月繰越(&N)",
           .enabled = [](S s) { return closingUnitIs(s, ClosingUnit::Month); },
           .run = action::carryMonth},
          sep,
          {.cmd = Cmd::DayTotals,
           .caption = "日の合計・累計(&D)",
           .enabled = [](S s) { return closingUnitIs(s, ClosingUnit::Day); },
           .run = action::dayTotals},
          {.cmd = Cmd::CarryDay,
           .caption = "前日繰越(&H)",
           .enabled = [](S s) { return closingUnitIs(s, ClosingUnit::Day); },
           .run = action::carryDay},
          sep,
          {.cmd = Cmd::NewYear,
           .caption = "新年度の準備(&S)...",
           .enabled = [](S s) { return !showsAnalysisView(s.document()); },
           .run = action::newYear}}},
        {"設定(&S)",
         {{.cmd = Cmd::MakeSubjectList,
           .caption = "科目リストの作成(&K)",
           .flags = OpensWindow,
           .run = action::makeSubjectList},
          {.cmd = Cmd::MakeDescriptionList,
           .caption = "摘要リストの作成(&T)",
           .flags = OpensWindow,
           .run = action::makeDescriptionList},
          sep,
          {.cmd = Cmd::BookType,
           .caption = "現金出納帳タイプの設定(&P)",
           .flags = OpensWindow,
           .enabled = cashBook,
           .run = action::bookType},
          {.cmd = Cmd::ColumnItems,
           .caption = "項目の設定(&M)",
           .flags = OpensWindow,
           .run = action::columnNames},
          {.cmd = Cmd::MakeAccounts,
           .caption = "預金口座名の作成(&Y)",
           .flags = OpensWindow,
           .run = action::makeAccounts},
          sep,
          {.cmd = Cmd::DetailedSettings,
           .caption = "詳細設定(&O)",
           .flags = OpensWindow,
           .run = action::detailedSettings},
          {.cmd = Cmd::QuickSettings,
           .caption = "簡単設定(&I)",
           .flags = HiddenCommand | OpensWindow,
           .run = action::quickSettings},
          sep,
          {.cmd = Cmd::EnterRight,
           .caption = "Enterで右移動",
           .shortcut = "F7",
           .flags = RadioCommand,
           .toolText = "→",
           .toolHint = "Enterで右移動",
           .toolbarSlot = 13,
           .run = action::enterRight,
           .checked = [](S s) { return s.ledgerKeys().enterMode == EnterMode::Right; }},
          {.cmd = Cmd::EnterDown,
           .caption = "Enterで下移動",
           .shortcut = "F8",
           .flags = RadioCommand,
           .toolText = "↓",
           .toolHint = "Enterで下移動",
           .toolbarSlot = 14,
           .run = action::enterDown,
           .checked = [](S s) { return s.ledgerKeys().enterMode == EnterMode::Down; }},
          {.cmd = Cmd::EnterStay,
           .caption = "Enterで移動しない",
           .shortcut = "F9",
           .flags = RadioCommand,
           .toolText = "・",
           .toolHint = "Enterで移動しない",
           .toolbarSlot = 15,
           .run = action::enterStay,
           .checked = [](S s) { return s.ledgerKeys().enterMode == EnterMode::Stay; }}}},
        {"預金(&N)",
         {{.cmd = Cmd::RenewDeposit,
           .caption = "預金出納帳の更新(&N)",
           .enabled = [](S s) { return depositBook(s) && !showsAnalysisView(s.document()); },
           .run = action::renewDeposit},
          sep,
          {.cmd = Cmd::DepositIn,
           .caption = "預金への預入(&G)",
           .shortcut = "Ctrl+G",
           .toolText = "預入",
           .toolHint = "行を自動作成し預金へ預け入れ",
           .toolbarSlot = 18,
           .enabled = [](S s) { return cashBook(s) && !showsAnalysisView(s.document()); },
           .run = action::depositIn,
           .checked = [](S s) { return s.deposits.transfer.mode() == TransferMode::Deposit; }},
          {.cmd = Cmd::DepositOut,
           .caption = "預金からの払戻(&J)",
           .shortcut = "Ctrl+J",
           .toolText = "払戻",
           .toolHint = "行を自動作成し預金から払い戻し",
           .toolbarSlot = 19,
           .enabled = [](S s) { return cashBook(s) && !showsAnalysisView(s.document()); },
           .run = action::depositOut,
           .checked = [](S s) { return s.deposits.transfer.mode() == TransferMode::Withdrawal; }},
          {.cmd = Cmd::DepositLine,
           .caption = "指定行を預金へ預入(&I)",
           .toolText = "指定",
           .toolHint = "指定行を預金へ預け入れ",
           .toolbarSlot = 20,
           .enabled = [](S s) { return cashBook(s) && !showsAnalysisView(s.document()); },
           .run = action::depositSelectedLine},
          sep,
          {.cmd = Cmd::ImportStatement,
           .caption = "入出金明細の取り込み(&M)...",
           .enabled = [](S s) { return depositBook(s) && !showsAnalysisView(s.document()); },
           .run = action::importStatement}}},
        {"ヘルプ(&H)",
         {{.cmd = Cmd::HelpContents, .caption = "目次とキーワード(&C)", .run = action::helpContents},
          {.cmd = Cmd::StartGuide, .caption = "困った時の小さなヘルプ", .run = action::startGuide},
          {.cmd = Cmd::UserSupport, .caption = "ユーザーサポート", .run = action::userSupport},
          {.cmd = Cmd::Download, .caption = "最新版のダウンロード", .run = downloadLatest},
          {.cmd = Cmd::Uninstall, .caption = "アンインストールについて", .run = action::uninstall},
          {.cmd = Cmd::ShowReadme, .caption = "Readme.txtを見る", .run = showReadme},
          sep,
          {.cmd = Cmd::About, .caption = "バージョン情報(&A)...", .run = action::about}}},
    };
    // Every pointer handed out by the lookups below points into this vector.
    return menus;
}

// The grid's context menu, given by command id in this order; only the ids are listed here, and
// each command's row in the table carries its caption and rules.
const std::vector<Cmd> &gridPopupCommands()
{
    static const std::vector<Cmd> cmds = {Cmd::EditUndo,   Cmd::EditCut, Cmd::EditCopy,      Cmd::EditPaste,
                                          Cmd::InsertLine, Cmd::AddLine, Cmd::AddDescription};
    return cmds;
}

// Returns the row carrying `cmd`, or nullptr when no menu row has it.
const CommandRow *findCommand(Cmd cmd)
{
    // The index is built once, after mainMenus, and maps each Cmd value to its row.
    static const std::vector<const CommandRow *> index = [] {
        // Every slot starts as nullptr, so a command with no menu row, and Cmd::None itself,
        // yields nullptr.
        std::vector<const CommandRow *> rows(static_cast<std::size_t>(Cmd::Count), nullptr);
        for (const Menu &menu : mainMenus())
            for (const CommandRow &row : menu.items)
                if (row.cmd != Cmd::None)
                    rows[static_cast<std::size_t>(row.cmd)] = &row;
        return rows;
    }();
    const auto i = static_cast<std::size_t>(cmd);
    // A value at or beyond the index size, such as Cmd::Count, returns nullptr instead of reading
    // past the end.
    return i < index.size() ? index[i] : nullptr;
}

// Returns the toolbar's rows in button order, collected once from every menu.
const std::vector<const CommandRow *> &mainToolButtons()
{
    static const std::vector<const CommandRow *> buttons = [] {
        std::vector<const CommandRow *> rows;
        for (const Menu &menu : mainMenus())
            for (const CommandRow &row : menu.items)
                if (row.toolbarSlot > 0)
                    rows.push_back(&row);
        // Sorting by slot puts 印刷 (4) before 印刷プレビュー (5) although the file menu lists them the
        // other way round. stable_sort would keep menu order for equal slots.
        std::stable_sort(rows.begin(), rows.end(), [](const CommandRow *a, const CommandRow *b) {
            return a->toolbarSlot < b->toolbarSlot;
        });
        return rows;
    }();
    return buttons;
}

// Strips a trailing "..." first and then a trailing "(&X)" mnemonic, so "開く(&O)..." becomes
// "開く(&O)" and then "開く". The reverse order would leave that mnemonic in place, because the "..."
// hides it.
std::string plainCaption(std::string_view caption)
{
    std::string s(caption);
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0)
        s.resize(s.size() - 3);
    // A trailing "(&X)".
    if (s.size() >= 4 && s[s.size() - 4] == '(' && s[s.size() - 3] == '&' && s.back() == ')')
        s.resize(s.size() - 4);
    return s;
}

// Finds a command by menu caption, with or without its "..." and mnemonic. Returns Cmd::None when
// no row matches.
Cmd findCommandByCaption(std::string_view caption)
{
    for (const Menu &menu : mainMenus())
        for (const CommandRow &item : menu.items)
            if (item.cmd != Cmd::None && *item.caption && caption == item.caption)
                return item.cmd;
    // The wanted text is stripped once, and each row's caption is stripped the same way. For
    // example, "印刷プレビュー" finds PrintPreview through "印刷プレビュー(&R)", and "収支決算書" finds
    // SettlementReport through "収支決算書...".
    const std::string wanted = plainCaption(caption);
    for (const Menu &menu : mainMenus())
        for (const CommandRow &item : menu.items)
            if (item.cmd != Cmd::None && *item.caption && wanted == plainCaption(item.caption))
                return item.cmd;
    // Reached when neither pass matched, including for an empty caption.
    return Cmd::None;
}

} // namespace vz
