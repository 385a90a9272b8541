// The budget editor without its window: the subject list's subjects in list order split into
// 収入の部 and 支出の部 (a subject stands where its budget, else its amounts in the book, are;
// the user can move one), the amount and remark per subject, the part totals, the difference
// shown as 予備費 or as a warning, a start from last year's budget, and saving.
#pragma once

#include "app/analysis/budgetcommands.h"
#include "lists/summaries.h"

#include <functional>
#include <string>
#include <vector>

namespace vz {

class Session;

namespace budget_editor_text {
inline constexpr const char *kReserveBefore = "予備費 ";
inline constexpr const char *kReserveAfter = "円（収入予算合計 − 支出予算合計）";
inline constexpr const char *kBalanced = "収入予算合計と支出予算合計が一致しています。";
inline constexpr const char *kNotAnAmount = "予算額には金額を入力して下さい（99,999,999,999円まで）。";
inline constexpr const char *kNoLastYear = "前年度の予算ファイルがありません：";
inline constexpr const char *kReplaceWithLastYear = "今の予算を前年度の予算で置き換えます。よろしいですか？";
inline constexpr const char *kReplaceWithActuals =
    "今の予算を前年度の決算額（円未満は四捨五入）で置き換えます。よろしいですか？";
inline constexpr const char *kPartlyRead = budget_text::kPartlyRead;
} // namespace budget_editor_text

class BudgetEditor {
public:
    struct Row {
        BudgetPart part = BudgetPart::Expense;
        std::string code;
        std::string name;
        Money amount;
        std::string remark;
        bool listed = true; // false: a budget of a subject no longer in the list
    };

    // A budget of `place`, read as `loaded`, for the subjects of `list` (the own-money subjects
    // left out); `sums` place the subjects without a budget.
    BudgetEditor(BudgetPlace place, LoadedBudget loaded, const std::vector<SubjectEntry> &list,
                 const std::vector<std::string> &ownMoney, const std::vector<SubjectSum> &sums);

    const BudgetPlace &place() const { return m_place; }
    const BudgetFile &file() const { return m_loaded.file; }
    // Rows of a part in the order shown: 前年度繰越金 first in the income part.
    std::vector<Row> rows(BudgetPart part) const;
    Money total(BudgetPart part) const;
    // "予備費 25,000円（…）", the warning of an expense over income, or the balanced text.
    std::string balanceText() const;
    bool overBudget() const { return total(BudgetPart::Expense) > total(BudgetPart::Income); }

    // A typed amount; false (with the message) when it is no amount.
    bool setAmount(BudgetPart part, const std::string &name, const std::string &typed, Messages &messages);
    void setRemark(BudgetPart part, const std::string &name, const std::string &remark);
    void moveTo(BudgetPart part, const std::string &name);
    // Replaces the amounts and remarks with last year's budget (its settings stay this year's).
    bool copyLastYear(Messages &messages);
    // Where last year's actual amounts come from (budgetEditorOf reads last year's book).
    using ActualsSource = std::function<std::optional<BudgetFile>()>;
    void setLastYearActuals(ActualsSource source) { m_actuals = std::move(source); }
    // Replaces the amounts and remarks with last year's actual amounts, after asking.
    bool copyLastYearActuals(Messages &messages);
    bool changed() const { return m_changed; }
    // Writes the budget file; refused for a budget read only partly.
    bool save(Messages &messages);
    // The rows as text (part, subject, amount, remark joined by TAB), the totals and balanceText.
    std::string dump() const;

private:
    std::string codeOf(const std::string &name) const;
    // Replaces the subjects' lines with those of `start` once the question is answered OK.
    bool replaceWith(const BudgetFile &start, const char *question, Messages &messages);
    BudgetPlace m_place;
    ActualsSource m_actuals;
    LoadedBudget m_loaded;
    std::vector<SubjectEntry> m_subjects;
    std::vector<BudgetPart> m_defaultParts; // of m_subjects
    bool m_changed = false;
};

// The editor of the shown book's budget; nullopt (reported) when the book has no year.
std::optional<BudgetEditor> budgetEditorOf(Session &s);

} // namespace vz
