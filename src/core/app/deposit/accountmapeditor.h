// 科目の対応表: the window that maps the book's subjects to the accounting package's
// accounts (勘定科目, 補助科目) and tax categories, kept in the data folder's table.
#pragma once

#include "deposit/accountmap.h"

#include <string>
#include <vector>

namespace vz {

struct AccountMapEditorRow {
    std::string subject;
    std::string account; // empty: the default (the equal standard name), or unmapped
    std::string subAccount;
    TaxCategory tax = TaxCategory::Exempt;
    bool standard = false; // the subject's name is a standard account's
};

// The rows the window shows: every subject of the subject list and of the shown book, then
// the table's other rows, each once, with what the table says of it.
class AccountMapEditorModel {
public:
    AccountMapEditorModel(const AccountMap &map, const std::vector<std::string> &subjects);
    std::vector<AccountMapEditorRow> rows;

    // The account the export takes for a row: its own, else the standard name; "" when none.
    std::string effectiveAccount(std::size_t row) const;
    // Subjects the export would refuse.
    std::vector<std::string> unmappedSubjects() const;
    // Sets the row of m.subject (added when new).
    void apply(const AccountMapping &m);
    // The table to write: the rows that say anything beyond the defaults.
    AccountMap toMap() const;
};

namespace accountmap_editor_text {
inline constexpr const char *kCaption = "科目の対応表";
inline constexpr const char *kColumnSubject = "科目";
inline constexpr const char *kColumnAccount = "勘定科目";
inline constexpr const char *kColumnSubAccount = "補助科目";
inline constexpr const char *kColumnTax = "税区分";
inline constexpr const char *kHint =
    "会計ソフトの勘定科目名を入力して下さい。空欄の科目は同じ名前の勘定科目になります"
    "（赤い行は対応する勘定科目がありません）。";
inline constexpr const char *kUnmappedBefore = "対応のない科目：";
inline constexpr const char *kUnmappedAfter = " 件";
inline constexpr const char *kSaved = "科目の対応表を保存しました。";
} // namespace accountmap_editor_text

// A script's edit of the next window: "SUBJECT,ACCOUNT,SUB,TAX" as the table file's line.
bool parseMappingEdit(const std::string &text, AccountMapping &out);

} // namespace vz
