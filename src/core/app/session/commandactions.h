// The actions of the main window's commands, one function each, defined in the command
// set files (file, edit, carry, date and window commands). The command table names them;
// a command that is one public function of its set (backup and restore, the denomination
// counter, the settings and history resets, the column toggles, the download and the readme) is
// named by the table directly and has no entry here.
#pragma once

namespace vz {

class Session;

namespace action {
// ファイル
bool newBook(Session &s);
bool openBook(Session &s);
bool saveBook(Session &s);
bool saveBookAs(Session &s);
bool loadBackup(Session &s);
bool openHistory1(Session &s);
bool openHistory2(Session &s);
bool openHistory3(Session &s);
bool openHistory4(Session &s);
bool moveHelp(Session &s);
bool exit(Session &s);
// 編集
bool undo(Session &s);
bool redo(Session &s);
bool cut(Session &s);
bool copy(Session &s);
bool paste(Session &s);
bool insertLine(Session &s);
bool addLine(Session &s);
bool deleteLine(Session &s);
bool insertSubtotal(Session &s);
bool toggleColumnCopy(Session &s);
bool clearColumn(Session &s);
// 表示
bool jumpFirst(Session &s);
bool jumpLast(Session &s);
bool startScreen(Session &s);
bool rebuildCodes(Session &s);
// データ
bool undoSort(Session &s);
bool undoSummary(Session &s);
// データ: sorting, summary tables, search and replace (analysiscommands.cpp)
bool sortBySubject(Session &s);
bool sortLinkedBySubject(Session &s);
bool sortByDate(Session &s);
bool summaryBySubject(Session &s);
bool summaryByDescription(Session &s);
bool summaryByDate(Session &s);
bool summaryBySearch(Session &s);
bool allSubjectTable(Session &s);
bool linkedSubjectTable(Session &s);
// 収支予算の作成, 収支決算書 and 収支予算書 (app/budgetactions.cpp).
bool editBudget(Session &s);
bool settlementReport(Session &s);
bool budgetReport(Session &s);
bool replaceSubject(Session &s);
bool replaceDescription(Session &s);
bool replaceAll(Session &s);
// 更新
bool nextMonthPage(Session &s);
bool carryYear(Session &s);
bool carryMonth(Session &s);
bool carryDay(Session &s);
bool monthTotals(Session &s);
bool dayTotals(Session &s);
// 設定
bool enterRight(Session &s);
bool enterDown(Session &s);
bool enterStay(Session &s);
// 預金口座と預金出納帳
bool showCash(Session &s);
bool showDeposit(Session &s);
bool renewDeposit(Session &s);
bool deleteBook(Session &s);
bool depositIn(Session &s);
bool depositOut(Session &s);
bool depositSelectedLine(Session &s);
bool importStatement(Session &s);
bool newYear(Session &s);
bool makeAccounts(Session &s);
// Backup, restore and the denomination counter
// 設定: the settings dialogs (settingscommands.cpp)
bool detailedSettings(Session &s);
bool quickSettings(Session &s);
bool bookType(Session &s);
bool columnNames(Session &s);
// ヘルプ
bool helpContents(Session &s);
bool startGuide(Session &s);
bool userSupport(Session &s);
bool uninstall(Session &s);
bool about(Session &s);
// 勘定奉行汎用データ作成 (the accounting-package export)
bool exportData(Session &s);
// 会計ソフト用仕訳データ作成 (journal data in an accounting package's import layout)
bool exportJournal(Session &s);
// 科目の対応表 (the subjects' accounts in the accounting package)
bool editAccountMap(Session &s);
// Code lists: the pickers, the list editors, 科目コード自動入力, 摘要リストへの追加登録
bool subjectList(Session &s);
bool descriptionList(Session &s);
bool makeSubjectList(Session &s);
bool makeDescriptionList(Session &s);
bool subjectCodeFill(Session &s);
bool addDescription(Session &s);
// 印刷
bool print(Session &s);
bool printPreview(Session &s);
} // namespace action

} // namespace vz
