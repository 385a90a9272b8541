/*
 * Edits one year's budget file in memory for the subjects of the subject list. The constructor
 * fixes the subjects shown and a default part for each, taken from the book's sums. rows builds
 * each part from the file first and those defaults second, and total, balanceText and dump all
 * derive from rows. The setters and replaceWith change only m_loaded.file and mark the editor
 * changed. save writes the file through saveBudget unless it was read only partly.
 */
#include "app/analysis/budgeteditor.h"

#include "app/analysis/analysiscommands.h"
#include "app/analysis/budgetlastyear.h"
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "io/paths.h"
#include "lists/settlement.h"

#include <algorithm>

namespace vz {

BudgetEditor::BudgetEditor(BudgetPlace place, LoadedBudget loaded, const std::vector<SubjectEntry> &list,
                           const std::vector<std::string> &ownMoney, const std::vector<SubjectSum> &sums)
    : m_place(std::move(place)), m_loaded(std::move(loaded))
{
    // Empty names, own-money subjects and repeated names are skipped, so m_subjects and
    // m_defaultParts keep the same length and index.
    for (const SubjectEntry &e : list) {
        if (e.name.empty() || std::find(ownMoney.begin(), ownMoney.end(), e.name) != ownMoney.end() ||
            std::any_of(m_subjects.begin(), m_subjects.end(),
                        [&](const SubjectEntry &s) { return s.name == e.name; }))
            continue;
        m_subjects.push_back(e);
        // Where its amounts are: income only goes to income, anything else to expense.
        BudgetPart part = BudgetPart::Expense;
        // A subject goes to income only when some sum has income and no expense. Income 5,000 with
        // expense 0 is income; income 5,000 with expense 200, or no sums at all, is expense.
        for (const SubjectSum &s : sums)
            if (s.entry.name == e.name && !s.income.isZero() && s.expense.isZero())
                part = BudgetPart::Income;
        m_defaultParts.push_back(part);
    }
}

std::vector<BudgetEditor::Row> BudgetEditor::rows(BudgetPart part) const
{
    std::vector<Row> out;
    const BudgetFile &f = m_loaded.file;
    if (part == BudgetPart::Income) {
        const BudgetFile::Line *carry = f.subject(part, settlement_text::kCarryIn);
        // The carry-in row always comes first in the income part, zero with no remark when the
        // file has none.
        out.push_back(Row{part, "", settlement_text::kCarryIn, carry ? carry->amount : Money(),
                          carry ? carry->remark : std::string(), true});
    }
    for (std::size_t k = 0; k < m_subjects.size(); ++k) {
        const SubjectEntry &e = m_subjects[k];
        const BudgetFile::Line *line = f.subject(part, e.name);
        const std::optional<BudgetPart> stands = f.partOf(e.name);
        // A line in this part always shows. Without one, the part the file gives the subject wins,
        // and only a subject the file does not hold falls back to its default part.
        if (!line && (stands ? *stands : m_defaultParts[k]) != part)
            continue;
        out.push_back(Row{part, e.code, e.name, line ? line->amount : Money(),
                          line ? line->remark : std::string(), true});
    }
    // Budget lines of names no longer in the list follow, marked unlisted, so their amounts are
    // still shown and counted.
    for (const BudgetFile::Line &l : f.lines())
        if (l.kind == BudgetFile::Line::Kind::Subject && l.part == part &&
            l.name != settlement_text::kCarryIn &&
            std::none_of(m_subjects.begin(), m_subjects.end(),
                         [&](const SubjectEntry &e) { return e.name == l.name; }))
            out.push_back(Row{part, l.code, l.name, l.amount, l.remark, false});
    return out;
}

Money BudgetEditor::total(BudgetPart part) const
{
    Money sum;
    for (const Row &r : rows(part))
        sum = addMoney(sum, r.amount).value_or(sum);
    return sum;
}

std::string BudgetEditor::balanceText() const
{
    const Money income = total(BudgetPart::Income), expense = total(BudgetPart::Expense);
    // subMoney always gets the larger amount first; income 100,000 and expense 75,000 give 予備費
    // 25,000円.
    if (expense > income)
        return settlement_text::kOverBudgetBefore + reportAmountText(*subMoney(expense, income)) +
               settlement_text::kOverBudgetAfter;
    if (income == expense)
        return budget_editor_text::kBalanced;
    return budget_editor_text::kReserveBefore + reportAmountText(*subMoney(income, expense)) +
           budget_editor_text::kReserveAfter;
}

std::string BudgetEditor::codeOf(const std::string &name) const
{
    for (const SubjectEntry &e : m_subjects)
        if (e.name == name)
            return e.code;
    return {};
}

bool BudgetEditor::setAmount(BudgetPart part, const std::string &name, const std::string &typed,
                             Messages &messages)
{
    const std::optional<Money> amount = readBudgetAmount(typed);
    if (!amount) {
        // The budget file is left unchanged when the text is no amount.
        messages.warning(budget_editor_text::kNotAnAmount);
        return false;
    }
    m_loaded.file.setAmount(part, name, codeOf(name), *amount);
    m_changed = true;
    return true;
}

void BudgetEditor::setRemark(BudgetPart part, const std::string &name, const std::string &remark)
{
    m_loaded.file.setRemark(part, name, codeOf(name), remark);
    m_changed = true;
}

void BudgetEditor::moveTo(BudgetPart part, const std::string &name)
{
    m_loaded.file.moveTo(part, name, codeOf(name));
    m_changed = true;
}

bool BudgetEditor::copyLastYear(Messages &messages)
{
    const std::vector<std::string> paths = previousYearBudgetPaths(m_place);
    const auto found =
        std::find_if(paths.begin(), paths.end(), [](const std::string &p) { return fileExists(p); });
    // Paths are tried in previousYearBudgetPaths order, and the first file present is used; with
    // none, the message names the first path.
    if (found == paths.end()) {
        messages.warning(budget_editor_text::kNoLastYear + fileNameOf(paths.front()));
        return false;
    }
    const LoadedBudget last = loadBudget(*found, messages);
    // A partly read budget from last year is not copied; loadBudget has already reported it.
    if (!last.ok)
        return false;
    return replaceWith(last.file, budget_editor_text::kReplaceWithLastYear, messages);
}

bool BudgetEditor::copyLastYearActuals(Messages &messages)
{
    if (!m_actuals)
        return false;
    const std::optional<BudgetFile> start = m_actuals();
    return start && replaceWith(*start, budget_editor_text::kReplaceWithActuals, messages);
}

bool BudgetEditor::replaceWith(const BudgetFile &start, const char *question, Messages &messages)
{
    if (messages.show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    BudgetFile &f = m_loaded.file;
    // Iterates over a copy because remove changes f.lines(). Only subject lines go, so settings
    // and other lines stay this year's.
    for (const BudgetFile::Line &l : std::vector(f.lines()))
        if (l.kind == BudgetFile::Line::Kind::Subject)
            f.remove(l.part, l.name);
    for (const BudgetFile::Line &l : start.lines())
        if (l.kind == BudgetFile::Line::Kind::Subject) {
            f.setAmount(l.part, l.name, l.code, l.amount);
            // The removal above cleared every remark, so only non-empty ones need setting.
            if (!l.remark.empty())
                f.setRemark(l.part, l.name, l.code, l.remark);
        }
    m_changed = true;
    return true;
}

bool BudgetEditor::save(Messages &messages)
{
    // Writing a partly read budget would lose what could not be read, so save refuses it.
    if (!m_loaded.ok) {
        messages.warning(budget_editor_text::kPartlyRead);
        return false;
    }
    if (!saveBudget(m_place.path, m_loaded.file, messages))
        return false;
    m_loaded.exists = true;
    m_changed = false;
    return true;
}

std::string BudgetEditor::dump() const
{
    std::string out = fileNameOf(m_place.path) + "\n";
    for (BudgetPart part : {BudgetPart::Income, BudgetPart::Expense}) {
        // Rows of a subject no longer in the list get one more TAB field that marks them.
        for (const Row &r : rows(part))
            out += std::string(partName(part)) + "\t" + r.name + "\t" + reportAmountText(r.amount) + "\t" +
                   r.remark + (r.listed ? "" : std::string("\t") + settlement_text::kNotInList) + "\n";
        out += std::string(part == BudgetPart::Income ? settlement_text::kIncomeTotal
                                                      : settlement_text::kExpenseTotal) +
               "\t" + reportAmountText(total(part)) + "\n";
    }
    return out + balanceText() + "\n";
}

std::optional<BudgetEditor> budgetEditorOf(Session &s)
{
    if (refusedInAnalysisView(s))
        return std::nullopt;
    std::optional<BudgetPlace> place = budgetPlaceOf(s.document(), s);
    if (!place)
        return std::nullopt;
    LoadedBudget loaded = loadBudget(place->path, s.messages());
    const std::vector<SubjectEntry> list = subjectListRows(s);
    // The book's sums only place subjects; a book the subject table refuses places none.
    ScriptedMessages quiet;
    const Book &book = s.document().book();
    const SubjectSums sums = sumSubjects(book, 1, book.maxl(), list, quiet);
    BudgetEditor editor(*place, std::move(loaded), list, ownMoneySubjects(s), sums.lines);
    // The source holds the session by reference, so the editor must not be used after s is gone;
    // the place is copied into it.
    editor.setLastYearActuals([&s, place = *place] { return lastYearActualsBudget(s, place); });
    return editor;
}

} // namespace vz
