// The remarks (備考) of a settlement report edited where the report is shown: the rows that
// take one, and writing changed remarks back into the year's budget file.
#pragma once

#include "lists/budgetfile.h"
#include "print/yearreport.h"

#include <string>
#include <vector>

namespace vz {

class Messages;

// A row of the report whose remark can be edited: the carry, the subjects and the budgets of
// subjects no longer in the list (not the lines without a subject).
struct ReportRemark {
    std::size_t row = 0; // index into the report's rows
    BudgetPart part = BudgetPart::Income;
    std::string code;
    std::string name;
    std::string remark; // as the budget file holds it
};
std::vector<ReportRemark> reportRemarks(const print::YearReportDocument &doc);

// Writes the remarks that differ from the report's into its budget file (read again first, so
// what else it holds stays as it is; written atomically) and shows them in the report. False
// (reported, nothing written, the report unchanged) when the file cannot be read whole or
// written.
bool saveReportRemarks(print::YearReportDocument &doc, const std::vector<ReportRemark> &edited,
                       Messages &messages);

} // namespace vz
