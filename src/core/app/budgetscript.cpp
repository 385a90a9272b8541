/*
 * Runs the budget and report lines of a script against a session. runBudgetScriptLine sends the
 * word "budget" to budgetLine, which parses "open" or "set|remark|move 収入|支出 subject [text]" with
 * takeWord and applies it through the session's budget editor, saving after each change. "report"
 * builds a year report and writes its title and rows to the stream. Any other word gets a
 * default-constructed outcome.
 */
#include "app/budgetscript.h"

#include "app/budgeteditor.h"
#include "app/session.h"

#include <ostream>

namespace vz {

namespace {

// The first blank-separated word of text, the rest after it in `rest`.
std::string takeWord(std::string &text)
{
    // Leading blanks are skipped; an empty or all-blank text is cleared and gives an empty word.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return {};
    }
    const std::size_t end = text.find(' ', start);
    std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only the one blank after the word is dropped: "set  収入" leaves " 収入", and the next call
    // skips that leading blank.
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
    return word;
}

BudgetScriptOutcome failed(const std::string &text)
{
    return BudgetScriptOutcome{true, false, text};
}

BudgetScriptOutcome budgetLine(Session &s, std::ostream &out, std::string rest)
{
    const std::string what = takeWord(rest);
    std::optional<BudgetEditor> editor = budgetEditorOf(s);
    if (what == "open") {
        if (editor)
            out << editor->dump();
        return BudgetScriptOutcome{true, true, {}};
    }
    if (what != "set" && what != "remark" && what != "move")
        return failed("budget takes open, set, remark or move");
    const std::string partText = takeWord(rest);
    // The word and part are checked before the editor, so a malformed line fails even with no
    // budget open; with no editor, a well-formed line succeeds without doing anything.
    if (partText != kPartIncome && partText != kPartExpense)
        return failed("budget " + what + " takes 収入 or 支出");
    const BudgetPart part = partText == kPartIncome ? BudgetPart::Income : BudgetPart::Expense;
    const std::string name = takeWord(rest);
    if (name.empty())
        return failed("budget " + what + " needs a subject");
    if (!editor)
        return BudgetScriptOutcome{true, true, {}};
    // For set, whatever text remains is the amount; a refused amount ends the line without saving,
    // and an accepted one falls through to save.
    if (what == "set" && !editor->setAmount(part, name, rest, s.messages()))
        return BudgetScriptOutcome{true, true, {}};
    if (what == "remark")
        editor->setRemark(part, name, rest);
    if (what == "move")
        editor->moveTo(part, name);
    editor->save(s.messages());
    return BudgetScriptOutcome{true, true, {}};
}

} // namespace

BudgetScriptOutcome runBudgetScriptLine(Session &s, std::ostream &out, const std::string &word,
                                        const std::string &rest)
{
    if (word == "budget")
        return budgetLine(s, out, rest);
    if (word != "report")
        return {};
    std::string args = rest;
    const std::string kind = takeWord(args);
    const std::string scope = takeWord(args);
    if ((kind != "settlement" && kind != "budget") || (!scope.empty() && scope != "combined"))
        return failed("report takes settlement|budget [combined]");
    const std::optional<print::YearReportDocument> doc = makeYearReport(
        s, kind == "budget" ? YearReportKind::Budget : YearReportKind::Settlement, scope == "combined");
    if (doc)
        out << print::yearReportTitle(*doc) << "\n" << reportRowsText(doc->report);
    return BudgetScriptOutcome{true, true, {}};
}

} // namespace vz
