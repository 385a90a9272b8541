// The 収支予算の作成, 収支決算書 and 収支予算書 commands of the データ menu.
#include "app/analysis/analysiscommands.h"
#include "app/analysis/budgeteditor.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"

namespace vz {

namespace {

// Asked only when the shown book is the cash book and the account box has accounts. Yes goes on to
// the account choice, No keeps the report to the shown book, and Cancel ends the command.
const char *const kAskCombined = "預金出納帳も合わせた収支決算書にしますか？\r"
                                 "（「いいえ」は表示中の出納帳だけの収支決算書です。）";

} // namespace

namespace action {

// Returns false when budgetEditorOf refused, which has already shown its message; otherwise the
// editor window runs on the loaded budget.
bool editBudget(Session &s)
{
    std::optional<BudgetEditor> editor = budgetEditorOf(s);
    if (!editor)
        return false;
    s.ui().runBudgetEditor(*editor);
    return true;
}

bool settlementReport(Session &s)
{
    bool combined = false;
    if (!s.document().deposit() && !accountNames(s).empty()) {
        const int answer = s.messages().show(kAskCombined, MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes);
        if (answer == Res::Cancel)
            return false;
        combined = answer == Res::Yes;
    }
    std::vector<std::string> accounts;
    if (combined) {
        if (!s.ui().chooseReportAccounts(accountNames(s), accounts))
            return false;
        // No account ticked: the cash book alone.
        combined = !accounts.empty();
    }
    const std::optional<print::YearReportDocument> doc =
        makeYearReport(s, YearReportKind::Settlement, combined, accounts);
    if (!doc)
        return false;
    s.ui().showYearReport(*doc);
    return true;
}

// Never combined: the budget report comes from the budget file alone, so no account is asked for.
bool budgetReport(Session &s)
{
    const std::optional<print::YearReportDocument> doc = makeYearReport(s, YearReportKind::Budget, false);
    if (!doc)
        return false;
    s.ui().showYearReport(*doc);
    return true;
}

} // namespace action

} // namespace vz
