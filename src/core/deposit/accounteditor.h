// The account editor (預金口座名の作成) without its window: the 50 rows of the account
// table as cells, the editing rules (the K code fills the deposit type from the subject
// list, confirmed names are not typed over, names must be able to be file names), rows
// inserted, cut, copied and pasted, deletion, the duplicate check, and the guarded rename.
#pragma once

#include "base/messages.h"
#include "grid/cellstore.h"
#include "grid/columnrules.h"
#include "grid/gridcolumns.h"
#include "settings/accountrecord.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vz {

namespace account_col {
constexpr int No = 0, Code = 1, Name = 2, SubjectCode = 3, Kind = 4, Balance = 5, Mark = 6;
constexpr int Count = 7;
} // namespace account_col

namespace account_text {
inline constexpr const char *kCaption = "預金口座名の作成";
inline constexpr const char *kConfirmed = "確定";
inline constexpr const char *kNotFound = "見つかりません。";
inline constexpr const char *kUseRename = "変更するには『編集．．．口座名の変更』を選んで下さい。";
inline constexpr const char *kPasteAtSubject = "科目のセルを指定して下さい。";
inline constexpr const char *kDeleteWhileDeposit =
    "預金出納帳画面が表示中は削除できません。現金出納帳の画面に変更してから削除して下さい。";
inline constexpr const char *kDeleteQuestion = "この口座名は削除されます。よろしいですか？";
inline constexpr const char *kRenameShownAfter = "の預金出納帳が画面に表示されています。変更できません。";
inline constexpr const char *kRenameStarted =
    "預金口座名を変更した後は『編集．．．口座名変更の確定』を必ずクリックして下さい。";
inline constexpr const char *kRenameMoveRefused =
    "●厳重注意\r『編集．．．口座名変更の確定』がクリックされておりません。";
inline constexpr const char *kRenameCloseRefused = "「編集．．．口座名変更の確定」をクリックしてください。\r "
                                                   "  \r元に戻す場合は『編集．．．変更中止』を選びます。";
inline constexpr const char *kRenameQuestion1 = "前回の預金口座名『";
inline constexpr const char *kRenameQuestion2 = "』を『";
inline constexpr const char *kRenameQuestion3 = "』に変更します。";
inline constexpr const char *kRenameFailed =
    "口座名変更に失敗しました。この口座を開いて内容が正常かどうか確認して下さい。";
inline constexpr const char *kDuplicateCodeAfter = "行のコードが重複しています。";
inline constexpr const char *kDuplicateNameAfter = "行の口座名が重複しています。";
inline constexpr const char *kRowAnd = "行と";
inline constexpr const char *kSaved = "保存しました。";
inline constexpr const char *kCloseQuestion1 = "内容が変更されました。\r「";
inline constexpr const char *kCloseQuestion2 = "」に保存します。";
inline constexpr const char *kInsertRefused = "50行目に口座名があるので行を挿入できません。";
inline constexpr const char *kBadBalanceBefore = "行の残高「";
inline constexpr const char *kBadBalanceAfter = "」は金額として読めません。数字で入力して下さい。";
// Balances in the table that are no amount, found when the editor opens.
inline constexpr const char *kUnreadableBalancesBefore = "金額として読めない残高が ";
inline constexpr const char *kUnreadableBalancesAfter = " 件あります。";
inline constexpr const char *kRetypeBalance = "「預金残高」に金額を入力し直して下さい。";
} // namespace account_text

class AccountEditor {
public:
    static constexpr int kRows = static_cast<int>(kAccountCount);
    // The subject list's name of a K code; nullopt when the list has none.
    using SubjectLookup = std::function<std::optional<std::string>(const std::string &)>;

    AccountEditor(const BankAccounts &accounts, bool decimals, SubjectLookup lookup, Messages &messages);

    // Cells of rows 0 (titles) to 50 and columns 0 to 6.
    const std::string &cell(int row, int column) const { return m_cells[index(row)][column]; }
    // A cell typed by the user: the editor is changed.
    void typeCell(int row, int column, const std::string &text);
    int currentRow = 1, currentColumn = account_col::Code;
    bool changed = false;
    bool renaming() const { return m_renaming; }
    // Balances are shown with two decimals.
    bool decimals() const { return m_decimals; }

    // The cursor moves to (row, column). False when it must stay: a name that cannot be a
    // file name is being left, or a rename is on (the cursor goes back to its cell).
    bool moveTo(int row, int column);
    // Enter: the K code rule in column 3, then one column right (from column 5 or 6 to the
    // code of the next row).
    void enter();
    // A key pressed in a confirmed name: refused with its message (true when refused).
    bool refuseTypingInConfirmedName(int row, int column);
    // 科目リスト表示: a chosen subject into the current row.
    void pickSubject(const std::string &code, const std::string &name);

    // 行の挿入, 切り取り, コピー, 貼り付け, 削除 on rows top..bottom of the selection.
    bool insertLine();
    bool cut(int top, int bottom, bool depositShown);
    std::string copy(int top, int left, int bottom, int right) const;
    bool paste(const std::string &text, int top, int left);
    bool deleteAccounts(int top, int bottom, bool depositShown);

    // The rename: started on a confirmed row (refused while the account's book is shown),
    // cancelled, or confirmed by the caller after the book file moved.
    bool startRename(const std::string &shownDepositAccount);
    void cancelRename();
    // The rename to confirm: row, the saved name and the new one; nullopt when none is on.
    struct Rename {
        int row = 0;
        std::string from, to;
    };
    std::optional<Rename> pendingRename() const;
    // After the question: the file moved (the mark becomes 確定) or not (the old name back).
    void finishRename(bool moved);
    // A confirmed rename the table could not keep: the row has its former name again.
    void undoRename(int row, const std::string &former);

    // Every pair of rows with equal codes or (case-insensitive) equal names, with a message
    // each; false when any was found.
    bool duplicateCheck();
    // The first name that cannot be a file name, with its message; false when one was found.
    bool namesCheck();
    // Every balance reads as an amount (a book starts with it); else the message and the
    // cursor on the first that does not.
    bool balancesCheck();
    // The rows as account records (marks 確定 on every named row).
    void toRecords(BankAccounts &accounts) const;
    // After a save: marks, the saved names and the changed flag.
    void saved(const BankAccounts &accounts);

private:
    using Row = std::array<std::string, account_col::Count>;
    static std::size_t index(int row) { return static_cast<std::size_t>(row); }
    void load(const BankAccounts &accounts);
    void numberRows();
    Row emptyRow(int row) const;
    bool nameLeftOk();

    std::vector<Row> m_cells;
    // Per row, the record it came from as saved (empty for new rows).
    std::vector<BankAccount> m_origin;
    bool m_decimals;
    SubjectLookup m_lookup;
    Messages &m_messages;
    bool m_renaming = false;
    int m_renameRow = 0, m_renameColumn = 0;
    std::string m_renameMark, m_renameName;
};

// The editor's cells as a grid's store: what the grid's cell editor writes goes through the
// editor's typing rule (a confirmed name is not typed over).
class AccountEditorCells : public CellStore {
public:
    explicit AccountEditorCells(AccountEditor &editor) : m_editor(editor) {}
    int rowCount() const override { return AccountEditor::kRows + 1; }
    int colCount() const override { return account_col::Count; }
    std::string cell(int row, int col) const override;
    void setCell(int row, int col, std::string_view text) override;

private:
    AccountEditor &m_editor;
};

// The rules of the editor's grid: the balance is the one amount (with 2 decimals when the
// decimal-point setting is on); the widths follow the columns' lengths when columns is given.
void applyAccountGridRules(ColumnRules &rules, GridColumns *columns, bool decimals);

} // namespace vz
