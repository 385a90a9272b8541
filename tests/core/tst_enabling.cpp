// Command enabling by the state of the open book.
#include "app/session/commandtable.h"
#include "app/session/session.h"
#include "ledger/editing.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace vz;

namespace {

// The state a command's enabling rule is checked against: current column, view, whether the
// history has one step, closing unit, and whether the book is a deposit book.
struct EnablingState {
    int column = 1;
    BookView view = BookView::None;
    bool undo = false;
    ClosingUnit closingUnit = ClosingUnit::Year;
    bool deposit = false;
};

// The unit char is cast straight to ClosingUnit. The cases pair '0' with annual, '1' with monthly
// and '2' with daily books, and deposit is always false.
EnablingState cashAt(int column, BookView view = BookView::None, bool undo = false, char unit = '0')
{
    return EnablingState{column, view, undo, static_cast<ClosingUnit>(unit), false};
}

// What the command's row says in that state (whether or not its action is built yet).
bool ruleAllows(Session &s, Cmd cmd, const EnablingState &st)
{
    BookDocument &d = s.document();
    // The book shown in that state, with a history of one step or none.
    const bool started = d.hasStartState();
    // Keeps the open file's identity and only changes its deposit flag.
    BookFileIdentity file = d.file();
    file.deposit = st.deposit;
    // Reloads a copy of the shown book with the wanted view and column, keeping the current row.
    // replace also clears the history, so an undo step from an earlier case never carries over.
    d.replace(Book(d.book()), file, st.view, d.currentRow(), st.column);
    if (started)
        d.keepStartState();
    if (st.undo) {
        BookDocument::Edit edit(d);
        // Appending x to row 1's memo and committing gives the history exactly one undo step.
        edit.book().set(1, col::Memo, std::string(edit.book().at(1, col::Memo)) + "x");
        edit.commit();
    }
    s.com().setClosingUnit(st.closingUnit);
    const CommandRow *row = findCommand(cmd);
    // A command missing from the table counts as disabled. A row with no enabled predicate counts
    // as enabled in every state.
    return row && (!row->enabled || row->enabled(s));
}

} // namespace

TEST(Enabling, RulesByState)
{
    struct Case {
        const char *name;
        Cmd cmd;
        EnablingState state;
        bool enabled;
    };
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    // Same as the cash state except for the deposit flag. Several cases below need it enabled and
    // many rules refuse it.
    EnablingState deposit = cashAt(1);
    deposit.deposit = true;
    const Case cases[] = {
        {"undo with no step", Cmd::EditUndo, cashAt(1), false},
        {"undo with a step", Cmd::EditUndo, cashAt(1, BookView::None, true), true},
        {"cash book shown: switch to deposit", Cmd::ShowDeposit, cashAt(1), true},
        {"cash book shown: not to cash", Cmd::ShowCash, cashAt(1), false},
        {"deposit shown: switch to cash", Cmd::ShowCash, deposit, true},
        {"subject list in column 3", Cmd::SubjectList, cashAt(3), true},
        {"subject list in column 2", Cmd::SubjectList, cashAt(2), false},
        {"description list in column 7", Cmd::DescriptionList, cashAt(7), true},
        {"description list in column 6", Cmd::DescriptionList, cashAt(6), false},
        {"add description in column 7", Cmd::AddDescription, cashAt(7), true},
        {"add description in column 3", Cmd::AddDescription, cashAt(3), false},
        {"sort on own data", Cmd::SortBySubject, cashAt(1), true},
        {"sort on sorted data", Cmd::SortByDate, cashAt(1, BookView::SubjectSort), false},
        {"linked sort on a summary", Cmd::SortLinkedBySubject, cashAt(1, BookView::SummaryByDate), false},
        {"summary on sorted data", Cmd::SummaryBySubject, cashAt(1, BookView::DateSort), true},
        {"summary on a summary", Cmd::SummaryBySearch, cashAt(1, BookView::SummaryByDescription), false},
        {"linked table on all-subject table", Cmd::LinkedSubjectTable, cashAt(1, BookView::AllSubjectTable),
         false},
        {"sort undo while sorted", Cmd::SortUndo, cashAt(1, BookView::SubjectSort, true), true},
        {"sort undo while date-sorted", Cmd::SortUndo, cashAt(1, BookView::DateSort, true), true},
        {"sort undo while summarised", Cmd::SortUndo, cashAt(1, BookView::SummaryBySubject, true), false},
        {"sort undo with no step", Cmd::SortUndo, cashAt(1, BookView::SubjectSort, false), false},
        {"summary undo while summarised", Cmd::SummaryUndo, cashAt(1, BookView::AllSubjectTable, true), true},
        {"summary undo while sorted", Cmd::SummaryUndo, cashAt(1, BookView::SubjectSort, true), false},
        {"summary undo with no step", Cmd::SummaryUndo, cashAt(1, BookView::SummaryByDate, false), false},
        {"annual: carry year", Cmd::CarryYear, cashAt(1, BookView::None, false, '0'), true},
        {"annual: no month totals", Cmd::MonthTotals, cashAt(1, BookView::None, false, '0'), false},
        {"annual: no next page", Cmd::NextMonthPage, cashAt(1, BookView::None, false, '0'), false},
        {"monthly: carry month", Cmd::CarryMonth, cashAt(1, BookView::None, false, '1'), true},
        {"monthly: next page", Cmd::NextMonthPage, cashAt(1, BookView::None, false, '1'), true},
        {"monthly: no day totals", Cmd::DayTotals, cashAt(1, BookView::None, false, '1'), false},
        {"daily: carry day", Cmd::CarryDay, cashAt(1, BookView::None, false, '2'), true},
        {"daily: next page", Cmd::NextMonthPage, cashAt(1, BookView::None, false, '2'), true},
        {"daily: no carry year", Cmd::CarryYear, cashAt(1, BookView::None, false, '2'), false},
        {"cash: delete", Cmd::DeleteBook, cashAt(1), true},
        {"deposit: no delete", Cmd::DeleteBook, deposit, false},
        {"deposit: no history clearing", Cmd::ClearHistory, deposit, false},
        {"deposit: no backup load", Cmd::LoadBackup, deposit, false},
        {"deposit: no posting line", Cmd::DepositLine, deposit, false},
        {"deposit: no paying in", Cmd::DepositIn, deposit, false},
        {"deposit: no paying out", Cmd::DepositOut, deposit, false},
        {"deposit: no book type", Cmd::BookType, deposit, false},
        {"deposit: renewal", Cmd::RenewDeposit, deposit, true},
        {"cash: no renewal", Cmd::RenewDeposit, cashAt(1), false},
    };
    for (const Case &c : cases) {
        // Every case rebuilds the document state through ruleAllows, so the cases do not depend on
        // their order.
        EXPECT_EQ(ruleAllows(f.s(), c.cmd, c.state), c.enabled) << c.name;
    }
    // Commands with no rule are enabled in every state.
    for (Cmd cmd : {Cmd::FileOpen, Cmd::EditPaste, Cmd::About})
        EXPECT_TRUE(ruleAllows(f.s(), cmd, deposit));
}

TEST(Enabling, CommandsCombineTheirOwnConditionWithTheRules)
{
    test::WindowFixture f;
    ASSERT_TRUE(f.openSample());
    Session &s = f.s();
    // Built and allowed.
    EXPECT_TRUE(s.isAvailable(Cmd::CarryYear));
    EXPECT_TRUE(s.isAvailable(Cmd::ClearHistory));
    // The closing unit follows the book.
    s.com().setClosingUnit(ClosingUnit::Month);
    EXPECT_FALSE(s.isAvailable(Cmd::CarryYear));
    EXPECT_TRUE(s.isAvailable(Cmd::CarryMonth));
    // Nothing changed yet: nothing to undo.
    EXPECT_FALSE(s.isAvailable(Cmd::EditUndo));
    // A deposit book.
    ASSERT_TRUE(f.open(f.bank("ＡＢＣ銀行普通.csv"), true));
    EXPECT_FALSE(s.isAvailable(Cmd::ClearHistory));
    EXPECT_FALSE(s.isAvailable(Cmd::LoadBackup));
    // The state follows the current column.
    EXPECT_FALSE(ruleAllows(s, Cmd::AddDescription, EnablingState{col::Subject}));
    s.ledgerKeys().cellEntered(1, col::Description);
    const CommandRow *add = findCommand(Cmd::AddDescription);
    // The table's predicate is called directly, so only the rule is checked here, without the
    // built action.
    EXPECT_TRUE(add->enabled(s));
}

TEST(Menus, EveryItemOfAMenuHasItsOwnNameAndMnemonic)
{
    // Two items with one mnemonic cannot be reached by keys at once, and two items with one
    // name leave the user guessing which is which.
    for (const Menu &menu : mainMenus()) {
        std::set<std::string> names;
        std::set<char> keys;
        for (const CommandRow &item : menu.items) {
            // Separators (Cmd::None) and items with an empty caption take part in neither check.
            if (item.cmd == Cmd::None || !*item.caption)
                continue;
            const std::string caption = item.caption;
            // Names are compared after plainCaption, so two captions that differ only in their
            // mnemonic part still clash.
            EXPECT_TRUE(names.insert(plainCaption(caption)).second) << menu.caption << ": " << caption;
            const std::size_t amp = caption.find("(&");
            // The mnemonic is the char after "(&": in "Undo(&U)" it is U. The size check skips a
            // caption that ends right after "(&". Chars are compared as they stand, so u and U
            // count as different.
            if (amp != std::string::npos && amp + 2 < caption.size()) {
                EXPECT_TRUE(keys.insert(caption[amp + 2]).second) << menu.caption << ": " << caption;
            }
        }
    }
}
