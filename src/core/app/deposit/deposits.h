// The bank accounts as the main window sees them: the account box and the deposit-type
// box, switching between the cash book and the deposit books, the renewal of a deposit
// book and deleting a book file. The transfers between the cash book and a deposit book are
// app/transferposting.h.
#pragma once

#include "app/deposit/transferposting.h"
#include "settings/accountrecord.h"

#include <string>
#include <vector>

namespace vz {

class Session;

namespace deposit_text {
inline constexpr const char *kMissingBookAfter = " が見つかりません。";
inline constexpr const char *kCreateMissingBook = "新しく作成します。";
// After the text naming an unreadable stored balance.
inline constexpr const char *kBookBalanceBadAfter =
    "預金出納帳を作成できません。\r＜設定．．．預金口座名の作成＞で残高を直して下さい。";
inline constexpr const char *kPostingBalanceBadAfter =
    "口座残高を計算できないため、中止します。\r＜設定．．．預金口座名の作成＞で残高を直して下さい。";
inline constexpr const char *kRenewQuestion =
    "【預金出納帳の更新処理】\r画面の預金出納帳は１行を残して全て消えます。\r開始してよろしいですか？";
inline constexpr const char *kRenewNoDate = "年月日が無いので更新できません。";
inline constexpr const char *kRenewPartial =
    "この預金出納帳は読込の途中でエラーとなったため、更新できません。\r元の預金出納帳は変更していません。";
inline constexpr const char *kRenewCopyExistsBefore = "更新前の預金出納帳の保存先「";
inline constexpr const char *kRenewCopyExistsAfter =
    "」は既にあります。同じ日付の更新はできません。\r元の預金出納帳は変更していません。";
inline constexpr const char *kDeleteTitle = "削除出納帳一覧";
inline constexpr const char *kDeleteTitleDeposit = "預金口座名一覧";
inline constexpr const char *kDeleteNotBookAfter = "以外が指定されました。削除できません。";
inline constexpr const char *kDeleteQuestionAfter = "を削除します。よろしいですか";
inline constexpr const char *kDeleteFailedBefore = "「";
inline constexpr const char *kDeleteFailedAfter = "」を削除できませんでした。";
inline constexpr const char *kDeleteShownBook = "画面に表示中の出納帳は削除できません。";
// Transfers.
inline constexpr const char *kRowOne = "１行目では処理できません。正しい行で実行下さい。";
inline constexpr const char *kOnDepositBook = "預金出納帳では使用できません。";
inline constexpr const char *kZeroIncomeAfter = "がゼロ円です。この行は預け入れできません。";
inline constexpr const char *kEnterExpense = "支出金額を入力して下さい。";
inline constexpr const char *kEnterIncome = "収入金額を入力して下さい。";
inline constexpr const char *kAlreadyDeposited =
    "この行は預金出納帳への預け入れが済んでいます。\r\rもう一度実行したい場"
    "合は右端セル（ﾏｰｸ）の「預済」を消して下さい。";
inline constexpr const char *kAlreadyWithdrawn =
    "この行は預金出納帳よりの入金が済んでいます。\r\rもう一度実行したい場合"
    "は右端セル（ﾏｰｸ）の「払済」を消して下さい。";
inline constexpr const char *kCashShort = "残高不足のため中止します。";
inline constexpr const char *kAccountShortAfter =
    "円です。\r\r残高不足のため中止します。この行は削除して下さい。";
inline constexpr const char *kPostingMissingAfter = " がありません。払い戻しは失敗しました。";
inline constexpr const char *kDepositBookFull = "最大行に達しました。これ以上処理できません。";
inline constexpr const char *kDepositDeposited = "預済";
inline constexpr const char *kDepositWithdrawn = "払済";
inline constexpr const char *kDepositModeEnded = "【預金への預入】は中止されました。";
inline constexpr const char *kWithdrawalModeEnded = "【預金からの払戻】は中止されました。";
inline constexpr const char *kModeEndedAfter = "行目を削除します。";
inline constexpr const char *kPostingWriteFailedBefore = "預金出納帳「";
inline constexpr const char *kPostingWriteFailedAfter =
    "」に書き込めませんでした。\r預金出納帳、現金出納帳の行と口座残高は変更していません。";
inline constexpr const char *kPostingHeldAfter =
    "」は他の「vozirOD」で開かれています。\rそちらを閉じてから実行して下さい。何も変更していません。";
inline constexpr const char *kPostingUndoneAfter =
    "」に書いた行は取り消しました。\r預金出納帳、現金出納帳の行と口座残高は変更していません。";
inline constexpr const char *kPostingNotUndoneAfter = "」に書いた行を取り消せませんでした。\r預金出納帳の最後"
                                                      "の日付の行を確認し、不要なら削除して保存して下さい。"
                                                      "口座残高は変更していません。";
// The cash book cannot be saved over its file: the posting stops (no question can follow).
inline constexpr const char *kPostingNotWritableAfter =
    "」は書き込みが禁止されているため保存できません。\r「名前を付けて保存」で別の場所に保存してから実行して下"
    "さい。";
// What a journal of a posting names, for the message of a start that completes it.
inline constexpr const char *kDepositLabel = "預金への預入";
inline constexpr const char *kDirectDepositLabel = "指定行を預金へ預入";
inline constexpr const char *kWithdrawalLabel = "預金からの払戻";
inline constexpr const char *kViewShown = "並べ替え・集計の画面では実行できません。\r「データ」メニューの「元"
                                          "に戻す」で出納帳に戻してから実行して下さい。";
} // namespace deposit_text

// The account box and the deposit-type box: the names of the accounts in table order,
// each deposit type once in order of first appearance, and what each box shows.
struct AccountBoxes {
    std::vector<std::string> accounts;
    std::vector<std::string> kinds;
    std::string account; // the current account
    std::string kind;
};

// What the book switches and the transfers keep between commands.
struct DepositState {
    AccountBoxes boxes;
    // 預金への預入 and 預金からの払戻 while their created line waits for its amount.
    TransferPosting transfer;
    // Where the cash book was while a deposit book is shown, and the other way round.
    int cashTopRow = 1, cashCurrentRow = 1, depositCurrentRow = 1;
    // Account names as "gKouza.txt" held them when last read or written, and names renamed
    // since the start: a save of the table removes the books of those it no longer holds.
    std::vector<std::string> formerAccountNames;
};

// Fills both boxes from the account table and selects `useKouzaName` (else the first
// account) with its deposit type (else `DepoKind`).
void fillAccountBoxes(Session &s);
// The shown deposit book's balance becomes its own account's (not the account box's; never
// from a partly read book). Called when the book is saved and when it is left.
void takeDepositBalance(Session &s);
// The account record with this name; nullptr when the table has none.
BankAccount *accountNamed(Session &s, const std::string &name);
// Writes the book a new account starts with (never over a file): dated today in the user's
// form, its carry row holding the account's balance. False when nothing was written.
bool createAccountBook(Session &s, const BankAccount &account);
// The book file of the current account ("" without one).
std::string currentDepositBookPath(Session &s);

// 現金出納帳 and 預金出納帳; false when nothing was switched.
bool showCashBook(Session &s);
bool showDepositBook(Session &s, bool fromAccountBox = false);
// A choice in the account box (as the user makes it, with its questions); false when the
// box went back to the previous account.
bool chooseAccount(Session &s, const std::string &name);
// A choice in the deposit-type box: it only shows the type.
bool chooseDepositKind(Session &s, const std::string &kind);

// 預金出納帳の更新 and ファイル › 削除.
bool renewDepositBook(Session &s);
bool deleteBookFile(Session &s);

} // namespace vz
