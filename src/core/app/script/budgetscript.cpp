/*
 * Carries out the script verbs "budget" and "report" against the session's budget editor and its
 * year-end reports. takeWord cuts each line into blank-separated words. budgetLine edits and saves
 * the budget through the editor budgetEditorOf gives. reportLine builds a report with
 * makeYearReport, then lists it, prints it through the interface or saves one remark typed into
 * its rows; answers of the account choice are only queued, for the next choice to take. Both verbs
 * return an error text for a malformed line and an empty string otherwise, also when there is no
 * editor or report to act on.
 */
#include "app/script/budgetscript.h"

#include "app/analysis/budgeteditor.h"
#include "app/analysis/reportremarks.h"
#include "app/session/session.h"
#include "app/session/userinterface.h"

#include <algorithm>

#include <ostream>

namespace vz {

namespace {

// The first blank-separated word of text, the rest after it in `rest`.
std::string takeWord(std::string &text)
{
    // Leading blanks are skipped; an empty or all-blank text gives an empty word and is cleared,
    // which ends the loops that call this until it returns "".
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return {};
    }
    const std::size_t end = text.find(' ', start);
    // The word runs to the next blank and only that one blank is dropped, so any further blanks
    // stay at the front of the rest. Example: "set 収入 会費 1000" gives "set" and leaves "収入 会費
    // 1000".
    std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
    return word;
}

// The error of a malformed line, empty when it was done.
std::string budgetLine(Session &s, std::ostream &out, std::string rest)
{
    const std::string what = takeWord(rest);
    // The editor is taken before the words are checked: without one, every well-formed line below
    // does nothing and still returns success.
    std::optional<BudgetEditor> editor = budgetEditorOf(s);
    if (what == "open") {
        if (editor)
            out << editor->dump();
        return {};
    }
    // The copied budget is saved only when the copy reports success, so a refused copy leaves the
    // stored budget as it was.
    if (what == "lastyear" || what == "actuals") {
        // 前年度の予算を写す / 前年度の決算額を写す, then 保存.
        if (editor && (what == "lastyear" ? editor->copyLastYear(s.messages())
                                          : editor->copyLastYearActuals(s.messages())))
            editor->save(s.messages());
        return {};
    }
    // Only set, remark and move go on to read a part and a subject; any other word is an error.
    if (what != "set" && what != "remark" && what != "move")
        return "budget takes open, set, remark, move, lastyear or actuals";
    const std::string partText = takeWord(rest);
    if (partText != kPartIncome && partText != kPartExpense)
        return "budget " + what + " takes 収入 or 支出";
    const BudgetPart part = partText == kPartIncome ? BudgetPart::Income : BudgetPart::Expense;
    // What remains after the subject, blanks and all, is the amount of set or the text of remark;
    // move does not use it.
    const std::string name = takeWord(rest);
    if (name.empty())
        return "budget " + what + " needs a subject";
    if (!editor)
        return {};
    // A refused amount ends the line without saving and without an error text.
    if (what == "set" && !editor->setAmount(part, name, rest, s.messages()))
        return {};
    if (what == "remark")
        editor->setRemark(part, name, rest);
    if (what == "move")
        editor->moveTo(part, name);
    // remark and move save in every case; set gets here only after its amount was taken.
    editor->save(s.messages());
    return {};
}

// "settlement|budget [combined [ACCOUNT...]]": the report, nullopt when the words are wrong.
struct ReportWords {
    YearReportKind kind = YearReportKind::Settlement;
    bool combined = false;
    std::vector<std::string> accounts;
};
std::optional<ReportWords> reportWords(std::string args)
{
    ReportWords w;
    const std::string kind = takeWord(args);
    if (kind != "settlement" && kind != "budget")
        return std::nullopt;
    w.kind = kind == "budget" ? YearReportKind::Budget : YearReportKind::Settlement;
    const std::string scope = takeWord(args);
    // A second word other than "combined" is an error. When it is absent, takeWord has already
    // cleared the text, so account names can only follow "combined". Example: "budget combined A
    // B" gives Budget, combined, accounts A and B.
    if (!scope.empty() && scope != "combined")
        return std::nullopt;
    w.combined = scope == "combined";
    for (std::string account = takeWord(args); !account.empty(); account = takeWord(args))
        w.accounts.push_back(account);
    return w;
}

std::string reportLine(Session &s, DefaultUserInterface &ui, std::ostream &out, std::string args)
{
    std::string rest = args;
    const std::string first = takeWord(rest);
    if (first == "accounts") {
        // The answer of the next account choice: the names, or cancel.
        if (rest.find("cancel") == 0 && rest.find_first_not_of(" ", 6) == std::string::npos) {
            // "cancel" counts only when it opens the rest and nothing but blanks follows its six
            // letters, so "accounts cancelled" queues an account named "cancelled". A nullopt
            // answer is a cancelled choice, and each answer is taken by one account choice, in
            // order.
            ui.reportAccountAnswers.push_back(std::nullopt);
            return {};
        }
        std::vector<std::string> names;
        for (std::string name = takeWord(rest); !name.empty(); name = takeWord(rest))
            names.push_back(name);
        // An "accounts" line with no names queues an empty list, not a cancel.
        ui.reportAccountAnswers.push_back(names);
        return {};
    }
    if (first == "remark") {
        // A remark typed in the settlement report's preview and saved.
        const std::string partText = takeWord(rest);
        const std::string name = takeWord(rest);
        if ((partText != kPartIncome && partText != kPartExpense) || name.empty())
            return "report remark takes 収入|支出 SUBJECT TEXT";
        // The remark's row is looked up in a settlement report built anew, not combined and with
        // no account list.
        std::optional<print::YearReportDocument> doc = makeYearReport(s, YearReportKind::Settlement, false);
        if (!doc)
            return {};
        const BudgetPart part = partText == kPartIncome ? BudgetPart::Income : BudgetPart::Expense;
        std::vector<ReportRemark> remarks = reportRemarks(*doc);
        const auto at = std::find_if(remarks.begin(), remarks.end(),
                                     [&](const ReportRemark &r) { return r.part == part && r.name == name; });
        // A subject with no row in that report is noted on the output but is not an error.
        if (at == remarks.end()) {
            out << "(no row " << partText << " " << name << ")\n";
            return {};
        }
        // The whole rest after the subject becomes the remark, and the remarks of all rows are
        // saved together.
        at->remark = rest;
        saveReportRemarks(*doc, remarks, s.messages());
        return {};
    }
    const bool print = first == "print";
    // With "print" the first word is used up and the kind follows it; otherwise the first word
    // already was the kind, so the whole argument text is read again.
    const std::optional<ReportWords> words = reportWords(print ? rest : args);
    if (!words)
        return "report takes [print] settlement|budget [combined [ACCOUNT...]], remark or accounts";
    const std::optional<print::YearReportDocument> doc =
        makeYearReport(s, words->kind, words->combined, words->accounts);
    // A report that could not be made gives no output and no error.
    if (!doc)
        return {};
    if (print)
        s.ui().printYearReport(*doc);
    else
        out << print::yearReportTitle(*doc) << "\n" << reportRowsText(doc->report);
    return {};
}

} // namespace

std::string budgetScriptVerb(Session &s, DefaultUserInterface &, std::ostream &out, const std::string &rest)
{
    // The budget lines make no use of the interface.
    return budgetLine(s, out, rest);
}

std::string reportScriptVerb(Session &s, DefaultUserInterface &ui, std::ostream &out, const std::string &rest)
{
    return reportLine(s, ui, out, rest);
}

} // namespace vz
