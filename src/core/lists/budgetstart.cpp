/*
 * Builds a starting budget from last year's settlement report and lists the file names last year's
 * book may have. Each actual amount is rounded to whole yen and added through setAmount, so
 * subjects keep the report's order within their part, after the carry-in.
 */
#include "lists/budgetstart.h"

#include "io/encoding.h"
#include "ledger/fiscalyear.h"

#include <algorithm>

namespace vz {

namespace {

// An amount in whole yen, the fraction rounded half away from zero.
Money wholeYen(Money m)
{
    // Integer division truncates toward zero, so rest has the sign of units: 2.5 yen rounds up to
    // 3 and -2.5 yen down to -3.
    const std::int64_t units = m.units(), unit = Money::kUnitsPerYen;
    const std::int64_t yen = units / unit;
    const std::int64_t rest = units % unit;
    const std::int64_t rounded = yen + (rest >= unit / 2 ? 1 : rest <= -unit / 2 ? -1 : 0);
    return Money::fromUnits(rounded * unit);
}

} // namespace

BudgetFile budgetFromActuals(const YearReport &lastYear)
{
    BudgetFile budget = BudgetFile::empty();
    // The cap drops a larger amount rather than clamping it.
    const Money limit = *Money::fromYen(kMaxBudgetYen);
    const auto put = [&](BudgetPart part, const std::string &name, const std::string &code, Money amount) {
        // Rounding comes before the check, so an amount under half a yen rounds to 0 and is left
        // out.
        amount = wholeYen(amount);
        if (amount > Money() && amount <= limit)
            budget.setAmount(part, name, code, amount);
    };
    // The carry-in has no subject code.
    put(BudgetPart::Income, settlement_text::kCarryIn, {}, lastYear.carryOut);
    for (const ReportRow &r : lastYear.rows)
        if (r.kind == ReportRow::Kind::Subject && r.actual && r.name != settlement_text::kNoSubject)
            put(r.part, r.name, r.code, *r.actual);
    return budget;
}

std::vector<std::string> previousYearBookNames(const std::string &baseName, const std::string &yearName,
                                               const std::string &previousName)
{
    std::vector<std::string> names;
    const auto add = [&](std::string name) {
        // Keeps each name once, at its first and most likely place.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    };
    add(yearCopyName(baseName, previousName));
    // When the full-width forms equal the plain ones, the second pass only finds names already
    // kept.
    for (const auto &[year, previous] :
         {std::pair{yearName, previousName}, std::pair{toFullWidth(yearName), toFullWidth(previousName)}}) {
        if (year.empty())
            continue;
        // Last year's book named this year's by the year change: its name, this year's put back.
        const std::size_t at = baseName.find(year);
        // Only the first occurrence of the year's name is replaced.
        if (at != std::string::npos)
            add(baseName.substr(0, at) + previous + baseName.substr(at + year.size()) + ".csv");
    }
    return names;
}

} // namespace vz
