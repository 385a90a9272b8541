// The budget and the year-end reports as commands: where the shown book's budget is kept, reading
// and writing it with its messages, and the settlement and budget reports of the shown book
// (alone, or with the deposit books of every account) ready to print.
#pragma once

#include "lists/budgetfile.h"
#include "print/yearreport.h"

#include <optional>
#include <string>
#include <vector>

namespace vz {

class Session;
struct BookDocument;
class Messages;

namespace budget_command_text {
inline constexpr const char *kNoYear =
    "この出納帳は１行目に日付がないため、年度が決まりません。１行目に日付を入れてから実行して下さい。";
inline constexpr const char *kEditorCaption = "収支予算の作成";
inline constexpr const char *kNoSuchAccount = "この預金口座はありません：";
} // namespace budget_command_text

// The budget of the shown book's fiscal year: its file and the year.
struct BudgetPlace {
    std::string path;
    std::string yearName; // 令和元年度, 2019年度
    int firstYear = 0;
    std::string bookPath = {};         // the shown book's file
    std::string previousYearName = {}; // 平成30年度, 2018年度
    bool deposit = false;              // the shown book is a deposit book
};
// nullopt (with the message) when the book's first row has no date.
std::optional<BudgetPlace> budgetPlaceOf(const BookDocument &doc, Session &s);

struct LoadedBudget {
    BudgetFile file = BudgetFile::empty();
    bool ok = true;      // false: partly read; shown, never written back
    bool exists = false; // the file was there
};
// Reads a budget file; a missing file is an empty budget. A bad line is reported.
LoadedBudget loadBudget(const std::string &path, Messages &messages);
// Writes a budget file atomically; false (reported) when it could not be written.
bool saveBudget(const std::string &path, const BudgetFile &budget, Messages &messages);

// The subjects of money moved between the association's own accounts: the deposit types and
// the subjects of the deposit books' transfer lines.
std::vector<std::string> ownMoneySubjects(Session &s);

// What the settlement report of one book is made from: its lines, its carry and its final
// balance (named `what`), the own-money subjects of the session.
SettlementSource bookSettlementSource(const Book &book, const std::string &what, bool deposit,
                                      std::vector<std::string> ownMoney);

enum class YearReportKind { Settlement, Budget };
// The report of the shown book's year; with `combined` the deposit books of `accounts` (every
// account of the account box when empty) join the cash book. nullopt (reported) when it
// cannot be made, also when an account is not one of the account box's.
std::optional<print::YearReportDocument> makeYearReport(Session &s, YearReportKind kind, bool combined,
                                                        const std::vector<std::string> &accounts = {});

} // namespace vz
