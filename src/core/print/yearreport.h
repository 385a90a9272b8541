// The printed settlement report (収支決算書) and budget report (収支予算書): an A4 portrait
// page with the year, the association and the report's name in the title, a ruled table of the
// report's rows with right-aligned amounts, and under the settlement report the closing lines
// for the treasurer and the auditor with their seal boxes. Further pages only when the rows do
// not fit on one.
#pragma once

#include "lists/settlement.h"
#include "report/reportpanel.h"

#include <string>

namespace vz::print {

inline constexpr const char *kYearReportUnit = "（単位：円）";

struct YearReportHeading {
    std::string yearName;    // 令和元年度, 2019年度
    std::string association; // さくら子供会 ("" leaves it out)
    std::string scope;       // what the report covers, under the title ("" leaves it out)
    std::string reportText;  // the treasurer's sentence
    std::string auditText;   // the auditor's sentence
    std::string treasurer;   // names after 会計 and 監事 ("" leaves a blank to sign)
    std::string auditor;
    std::string datePrefix; // before the blanks of the dates: the era ("令和"), "" in Western books
};

struct YearReportDocument {
    YearReport report;
    YearReportHeading heading;
    std::string budgetPath; // the budget file the report's budgets and remarks come from
};

// "令和元年度　さくら子供会　収支決算書".
std::string yearReportTitle(const YearReportDocument &doc);
int yearReportPageCount(const YearReportDocument &doc);
// Replaces the layer's items with those of page `pageNumber` (from 1). The layer is expected to
// fill the printable area of an A4 portrait page.
void buildYearReportPage(report::ReportLayer &layer, const YearReportDocument &doc, int pageNumber);

} // namespace vz::print
