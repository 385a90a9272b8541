// Last year's budget and last year's actual amounts as a start for this year's budget: the
// previous fiscal year's book beside the shown one (as a year change names it) and its budget.
#pragma once

#include "app/analysis/budgetcommands.h"

#include <optional>
#include <string>
#include <vector>

namespace vz {

class Session;

namespace budget_last_year_text {
inline constexpr const char *kNoLastYearBook = "前年度の出納帳がありません：";
} // namespace budget_last_year_text

// The paths the previous fiscal year's book may have, most likely first.
std::vector<std::string> previousYearBookPaths(const BudgetPlace &place);
// The paths last year's budget may have: beside each of those books, then under the shown
// book's own name.
std::vector<std::string> previousYearBudgetPaths(const BudgetPlace &place);

// Last year's actual amounts (its settlement report's 決算額 and 次年度繰越金) as a budget;
// nullopt (reported) when no previous year's book is found or it cannot be read or summed.
std::optional<BudgetFile> lastYearActualsBudget(Session &s, const BudgetPlace &place);

} // namespace vz
