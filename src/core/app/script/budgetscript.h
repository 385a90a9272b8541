// Script lines of the budget and the year-end reports:
//   budget open                          the shown book's budget as its editor shows it
//   budget set 収入|支出 SUBJECT AMOUNT   a budget cell typed and saved
//   budget remark 収入|支出 SUBJECT TEXT  a remark typed and saved
//   budget move 収入|支出 SUBJECT         the subject moved to that part and saved
//   budget lastyear | actuals            started from last year's budget / actual amounts, saved
//   report settlement|budget [combined [ACCOUNT...]]        the report's rows as text
//   report print settlement|budget [combined [ACCOUNT...]]  the report printed on paper
//   report remark 収入|支出 SUBJECT TEXT  a remark typed in the settlement report and saved
//   report accounts ACCOUNT...|cancel    the answer of the next account choice
#pragma once

#include <iosfwd>
#include <string>

namespace vz {

class Session;
class DefaultUserInterface;

// The script verbs "budget" and "report": the rest of the line after the verb. Each returns
// the error of a malformed line, empty when the line was done.
std::string budgetScriptVerb(Session &s, DefaultUserInterface &ui, std::ostream &out,
                             const std::string &rest);
std::string reportScriptVerb(Session &s, DefaultUserInterface &ui, std::ostream &out,
                             const std::string &rest);

} // namespace vz
