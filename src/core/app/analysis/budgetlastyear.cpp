/*
 * Finds where last year's book and budget may lie, and turns last year's book into a budget of its
 * actual amounts. previousYearBookPaths builds candidate book paths in the shown book's folder
 * from its name (extension cut) and the two year names. previousYearBudgetPaths maps each
 * candidate to its budget for firstYear - 1 and appends the shown book's own budget path.
 * lastYearActualsBudget reads the first candidate that exists, sums it into a settlement report
 * and converts that report.
 */
#include "app/analysis/budgetlastyear.h"

#include "app/analysis/analysiscommands.h"
#include "app/session/session.h"
#include "io/paths.h"
#include "lists/budgetstart.h"
#include "lists/settlement.h"

#include <algorithm>

namespace vz {

namespace {

// Cuts at the last dot whatever follows it, so "a.b.csv" gives "a.b"; a name without a dot is
// returned whole.
std::string withoutCsv(const std::string &name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

std::vector<std::string> previousYearBookPaths(const BudgetPlace &place)
{
    std::vector<std::string> paths;
    const std::string folder = folderOf(place.bookPath);
    for (const std::string &name : previousYearBookNames(withoutCsv(fileNameOf(place.bookPath)),
                                                         place.yearName, place.previousYearName))
        paths.push_back(joinPath(folder, name));
    return paths;
}

std::vector<std::string> previousYearBudgetPaths(const BudgetPlace &place)
{
    std::vector<std::string> paths;
    for (const std::string &book : previousYearBookPaths(place))
        paths.push_back(budgetPathOf(book, place.firstYear - 1));
    // Appended only when no candidate book already led to the same path, so the list holds it once
    // and last.
    const std::string own = budgetPathOf(place.bookPath, place.firstYear - 1);
    if (std::find(paths.begin(), paths.end(), own) == paths.end())
        paths.push_back(own);
    return paths;
}

std::optional<BudgetFile> lastYearActualsBudget(Session &s, const BudgetPlace &place)
{
    const std::vector<std::string> paths = previousYearBookPaths(place);
    // The candidates are ordered most likely first, so the first existing file wins.
    const auto found =
        std::find_if(paths.begin(), paths.end(), [](const std::string &p) { return fileExists(p); });
    if (found == paths.end()) {
        s.messages().warning(budget_last_year_text::kNoLastYearBook + fileNameOf(paths.front()));
        return std::nullopt;
    }
    const std::optional<Book> book = readBookFileAt(s, *found, place.deposit);
    if (!book)
        return std::nullopt;
    const SettlementSource source =
        bookSettlementSource(*book, fileNameOf(*found), place.deposit, ownMoneySubjects(s));
    // Made against an empty budget, so the report carries only what the book's rows sum to.
    const YearReport report =
        makeSettlementReport(source, subjectListRows(s), BudgetFile::empty(), s.messages());
    if (!report.made)
        return std::nullopt;
    return budgetFromActuals(report);
}

} // namespace vz
