// Where a budget can start from: last year's actual amounts made into a budget, and the names
// the previous fiscal year's book may have beside the shown one.
#pragma once

#include "lists/budgetfile.h"
#include "lists/settlement.h"

#include <string>
#include <vector>

namespace vz {

// A budget holding last year's actual amounts: each subject with an amount in the settlement
// report, in the part it stood in, and 前年度繰越金 as last year's 次年度繰越金. Amounts keep
// their exact yen; a fraction of a yen is rounded to the nearest yen (half away from zero).
// Subjects whose actual amount is not above zero are left out (they start at 0), and so are
// the lines without a subject.
BudgetFile budgetFromActuals(const YearReport &lastYear);

// The file names (with ".csv") the previous fiscal year's book may have, most likely first,
// from the shown book's name without ".csv": the copy a year change keeps of the year that
// ended ("現金出納帳" → "現金出納帳_令和6年度.csv"), and the name with this year's name put back
// to last year's where the name holds it ("令和7年度現金出納帳" → "令和6年度現金出納帳.csv",
// also with full-width figures "令和７年度").
std::vector<std::string> previousYearBookNames(const std::string &baseName, const std::string &yearName,
                                               const std::string &previousName);

} // namespace vz
