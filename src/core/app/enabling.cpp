#include "app/enabling.h"

#include "app/session.h"

namespace vz {

EnablingState enablingState(const BookDocument &ob, const ComRecord &com)
{
    EnablingState state;
    state.deposit = ob.deposit;
    state.column = ob.currentColumn;
    state.view = ob.view;
    state.undoExists = ob.undo.exists;
    state.closingUnit = com.closingUnit();
    return state;
}

EnablingState enablingState(Session &s)
{
    return enablingState(s.document(), s.com());
}

std::optional<bool> ruleEnables(Cmd cmd, const EnablingState &st)
{
    const bool sorted = st.view == BookView::SubjectSort || st.view == BookView::DateSort;
    const bool summary = isSummaryView(st.view);
    switch (cmd) {
    case Cmd::EditUndo:
        return st.undoExists;
    // The book kind not shown can be switched to.
    case Cmd::ShowCash:
        return st.deposit;
    case Cmd::ShowDeposit:
        return !st.deposit;
    // The lists open from their own columns.
    case Cmd::SubjectList:
        return st.column == col::Subject;
    case Cmd::DescriptionList:
    case Cmd::AddDescription:
        return st.column == col::Description;
    // Sorting starts from the book's own data; summaries from anything but a summary.
    case Cmd::SortBySubject:
    case Cmd::SortLinkedBySubject:
    case Cmd::SortByDate:
        return st.view == BookView::None;
    case Cmd::SummaryBySubject:
    case Cmd::SummaryByDescription:
    case Cmd::SummaryByDate:
    case Cmd::SummaryBySearch:
    case Cmd::AllSubjectTable:
    case Cmd::LinkedSubjectTable:
        return !summary;
    case Cmd::SortUndo:
        return st.undoExists && sorted;
    case Cmd::SummaryUndo:
        return st.undoExists && summary;
    // The closing commands by the closing unit.
    case Cmd::CarryYear:
        return st.closingUnit == '0';
    case Cmd::MonthTotals:
    case Cmd::CarryMonth:
        return st.closingUnit == '1';
    case Cmd::DayTotals:
    case Cmd::CarryDay:
        return st.closingUnit == '2';
    case Cmd::NextMonthPage:
        return st.closingUnit == '1' || st.closingUnit == '2';
    // Commands of the cash book only, and of deposit books only.
    case Cmd::DeleteBook:
    case Cmd::ClearHistory:
    case Cmd::LoadBackup:
    case Cmd::DepositLine:
    case Cmd::DepositIn:
    case Cmd::DepositOut:
    case Cmd::BookType:
        return !st.deposit;
    case Cmd::RenewDeposit:
        return st.deposit;
    default:
        return std::nullopt;
    }
}

bool commandEnabled(Session &s, Cmd cmd)
{
    return s.isAvailable(cmd) && ruleEnables(cmd, enablingState(s)).value_or(true);
}

} // namespace vz
