// 入出金明細の取り込み: a bank statement's lines into the shown deposit book. The command reads
// the file, guesses (or takes the remembered) mapping of its columns, shows every line with
// what will happen to it in the import dialog, checks the balances and adds the accepted
// lines as one undo step. The dialog works on StatementImportModel.
#pragma once

#include "deposit/statementimport.h"

#include <optional>
#include <string>
#include <vector>

namespace vz {

class Session;

namespace import_text {
inline constexpr const char *kTitle = "入出金明細の取り込み";
inline constexpr const char *kFileFilter = "入出金明細 (*.csv *.CSV *.txt *.TXT);;すべてのファイル (*)";
inline constexpr const char *kNotDepositBook = "預金出納帳を表示してから実行して下さい。";
inline constexpr const char *kPartialBook =
    "この預金出納帳は読込の途中でエラーとなったため、取り込みできません。";
inline constexpr const char *kUnreadableBefore = "明細ファイル「";
inline constexpr const char *kUnreadableAfter = "」を読めません。";
inline constexpr const char *kNothingToAdd = "取り込む行がありません。出納帳は変更していません。";
inline constexpr const char *kRowLimitBefore = "明細の ";
inline constexpr const char *kRowLimitAfter =
    " 行目で出納帳の最大行（9999行）を越えます。\r何も取り込んでいません。";
inline constexpr const char *kBalanceBefore = "明細の ";
inline constexpr const char *kBalanceLine = " 行目（";
inline constexpr const char *kBalanceMiddle = "）で残高が合いません。\r出納帳の残高：";
inline constexpr const char *kBalanceStatement = "円\r明細の残高：";
inline constexpr const char *kBalanceQuestion = "円\r\rこのまま取り込みますか？";
inline constexpr const char *kBalanceAgrees = "明細の残高と一致しています。";
inline constexpr const char *kBalanceNone = "明細に残高がありません。";
inline constexpr const char *kMemoryWriteFailed =
    "列の対応と科目の規則を保存できませんでした（取り込みは済んでいます）。";
inline constexpr const char *kRemembered = "前回の列の対応を使っています。";
inline constexpr const char *kSummaryNew = "新規 ";
inline constexpr const char *kSummaryInBook = " 行、記帳済 ";
inline constexpr const char *kSummaryOutside = " 行、年度外 ";
inline constexpr const char *kSummaryUnreadable = " 行、読めません ";
inline constexpr const char *kSummaryTaken = " 行（取り込む行 ";
inline constexpr const char *kSummaryEnd = " 行）";
// Captions of the mapping fields.
inline constexpr const char *kFieldFirstLine = "データの開始行";
inline constexpr const char *kFieldDate = "年月日";
inline constexpr const char *kFieldDescription = "摘要";
inline constexpr const char *kFieldMemo = "摘要２";
inline constexpr const char *kFieldWithdrawal = "払出金額";
inline constexpr const char *kFieldDeposit = "預入金額";
inline constexpr const char *kFieldAmount = "金額（±）";
inline constexpr const char *kFieldBalance = "残高";
inline constexpr const char *kNoColumn = "（なし）";
} // namespace import_text

// The mapping fields the dialog and the scripts name.
enum class MappingField { Date, Description, Memo, Withdrawal, Deposit, Amount, Balance };
inline constexpr MappingField kMappingFields[] = {
    MappingField::Date,    MappingField::Description, MappingField::Memo,   MappingField::Withdrawal,
    MappingField::Deposit, MappingField::Amount,      MappingField::Balance};
const char *mappingFieldCaption(MappingField field);
int &mappingColumn(StatementMapping &mapping, MappingField field);
int mappingColumn(const StatementMapping &mapping, MappingField field);

// What the import dialog shows and changes.
struct StatementImportModel {
    std::string account;  // the shown book's account ("" when it names none)
    std::string fileName; // the statement's file name
    StatementTable table;
    StatementMapping mapping;
    bool mappingRemembered = false; // taken from the account's memory (the header matched)
    bool rememberMapping = true;    // remembered for the account after the import
    std::vector<ImportLine> lines;
    ImportSources sources;
    BalanceCheck balance;
    // The subjects of the list in use (code, name) to choose from.
    std::vector<std::pair<std::string, std::string>> subjects;
    // Rules added in the dialog (remembered after the import).
    std::vector<SubjectRule> newRules;
    // The book the lines are checked against (not changed by the dialog).
    const Book *book = nullptr;
    int newEraBaseYear = 2018;

    // Captions of the columns for the mapping boxes: "1: お取引日" (number from 1).
    std::vector<std::string> columnCaptions() const;
    // A new mapping: the lines are read and checked again (ticks and subjects set in the
    // dialog go back to what the check gives).
    void setMapping(const StatementMapping &m);
    // Ticks a line (a line that is outside the year or unreadable cannot be ticked).
    bool setTake(std::size_t line, bool take);
    // Sets a line's subject; with `remember`, a rule "description contains TEXT → subject" is
    // kept for the account and given to every untouched new line it matches (TEXT: the line's
    // description when empty).
    void setSubject(std::size_t line, const std::string &code, const std::string &name, bool remember,
                    const std::string &text = {});
    // Recomputes the balance check after ticks changed.
    void recheck();
    std::size_t takenCount() const;
    // "新規 3 行、記帳済 1 行、年度外 0 行、読めません 1 行（取り込む行 3 行）"
    std::string summary() const;
    // The balance check as one line of text for the dialog.
    std::string balanceText() const;
    // The file line of a line, for messages.
    int fileLineOf(std::size_t line) const { return lines[line].line.fileLine; }
};

// The question asked when the balances disagree (nullopt when they agree or none was given).
std::optional<std::string> balanceQuestion(const StatementImportModel &model);

// The lines as a table of text (TAB-separated: line, date, description, withdrawal, deposit,
// balance, status, subject, taken "*"), with the summary and the balance check after them.
std::string importListing(const StatementImportModel &model);

// A mapping file of the batch tool: lines "first=N" (the first data line, from 1) and
// "date=N", "description=N", "memo=N", "withdrawal=N", "deposit=N", "amount=N", "balance=N"
// (columns from 1; 0 for none). nullopt when a line does not read.
std::optional<StatementMapping> readMappingText(const std::string &text);

// Options of a run from the batch tool.
struct ImportRun {
    std::string statementPath;               // given: no file dialog
    std::optional<StatementMapping> mapping; // given: used instead of the guess and the memory
    bool dryRun = false;                     // the listing only; nothing is added
    std::string listing;                     // filled with importListing
};

// The command (and the batch tool's run of it). True when lines were added.
bool importStatement(Session &s, ImportRun *run = nullptr);

} // namespace vz
