/*
 * Lists the settlement report rows whose remarks can be edited and writes edited remarks back into
 * the year's budget file. reportRemarks keeps the carry, subject and unlisted rows, leaving out
 * the no-subject line, each with its index in the report. saveReportRemarks reloads the budget,
 * sets only the remarks that differ, saves once, and then updates the report's shown remarks
 * through those indices.
 */
#include "app/analysis/reportremarks.h"

#include "app/analysis/budgetcommands.h"
#include "base/messages.h"

namespace vz {

std::vector<ReportRemark> reportRemarks(const print::YearReportDocument &doc)
{
    std::vector<ReportRemark> out;
    const std::vector<ReportRow> &rows = doc.report.rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ReportRow &r = rows[k];
        if ((r.kind == ReportRow::Kind::Carry || r.kind == ReportRow::Kind::Subject ||
             r.kind == ReportRow::Kind::Unlisted) &&
            r.name != settlement_text::kNoSubject)
            out.push_back(ReportRemark{k, r.part, r.code, r.name, storedRemark(r)});
    }
    return out;
}

bool saveReportRemarks(print::YearReportDocument &doc, const std::vector<ReportRemark> &edited,
                       Messages &messages)
{
    LoadedBudget budget = loadBudget(doc.budgetPath, messages);
    if (!budget.ok) {
        messages.warning(budget_text::kPartlyRead);
        return false;
    }
    // Only remarks that differ are written; the budget file is left untouched otherwise.
    bool remarkEdited = false;
    for (const ReportRemark &e : edited) {
        if (e.row >= doc.report.rows.size())
            continue;
        const ReportRow &row = doc.report.rows[e.row];
        const BudgetFile::Line *line = budget.file.subject(e.part, e.name);
        // A remark equal to both the budget file's and the report's stored one is skipped; a
        // subject missing from the file counts as an empty remark.
        if ((line ? line->remark : std::string()) == e.remark && storedRemark(row) == e.remark)
            continue;
        budget.file.setRemark(e.part, e.name, e.code, e.remark);
        remarkEdited = true;
    }
    // Nothing differs: success without touching the file.
    if (!remarkEdited)
        return true;
    if (!saveBudget(doc.budgetPath, budget.file, messages))
        return false;
    // The report changes only after the save succeeded; every edited row is set again, including
    // unchanged ones, which get the same value.
    for (const ReportRemark &e : edited)
        if (e.row < doc.report.rows.size())
            doc.report.rows[e.row].remark = shownRemark(doc.report.rows[e.row].kind, e.remark);
    return true;
}

} // namespace vz
