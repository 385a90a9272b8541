/*
 * Turns the shown book into its budget and year-end reports. budgetPlaceOf finds the book's fiscal
 * year and that year's budget file, and loadBudget and saveBudget read and write the file with
 * their messages. makeYearReport joins them: it refuses while a view is shown, loads the budget,
 * and builds a SettlementSource from the shown book, adding each chosen account's deposit book
 * when combined. It then fills the printed heading from the budget's settings. A budget read only
 * partly stops the report.
 */
#include "app/analysis/budgetcommands.h"

#include "app/analysis/analysiscommands.h"
#include "app/session/session.h"
#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/fiscalyear.h"

#include <algorithm>

namespace vz {

namespace {

const char *const kCashBookName = "現金出納帳";
const char *const kCombinedScope = "現金出納帳・預金出納帳";

// Keeps first-seen order and drops empty names and repeats, so a subject named twice counts once.
void addOnce(std::vector<std::string> &names, const std::string &name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// The era of a year's name ("令和" of "令和元年度"), "" for a Western year.
std::string eraOf(const std::string &yearName)
{
    // Scans bytes up to an ASCII digit or the three-byte UTF-8 "元". "令和元年度" stops at "元" and gives
    // "令和", "令和7年度" stops at "7", and "2019年度" stops at once and gives "".
    std::size_t end = 0;
    while (end < yearName.size() && !(yearName[end] >= '0' && yearName[end] <= '9') &&
           yearName.compare(end, 3, "元") != 0)
        ++end;
    return yearName.substr(0, end);
}

std::string orDefault(const std::string &value, const char *fallback)
{
    return value.empty() ? std::string(fallback) : value;
}

} // namespace

// The previous year's name uses the same first month, one year earlier.
std::optional<BudgetPlace> budgetPlaceOf(const BookDocument &doc, Session &s)
{
    const std::optional<FiscalWindow> year = bookFiscalYear(doc.book());
    if (!year) {
        s.messages().warning(budget_command_text::kNoYear);
        return std::nullopt;
    }
    BudgetPlace place{budgetPathOf(doc.file().path, year->firstYear), fiscalYearName(*year, s.dateContext()),
                      year->firstYear};
    place.bookPath = doc.file().path;
    place.previousYearName =
        fiscalYearName(FiscalWindow{year->firstYear - 1, year->firstMonth}, s.dateContext());
    place.deposit = doc.deposit();
    return place;
}

LoadedBudget loadBudget(const std::string &path, Messages &messages)
{
    LoadedBudget loaded;
    std::string bytes;
    const ReadStatus status = readFileBytes(path, bytes);
    // A missing file is no error: exists stays false and ok stays true, so the empty budget can be
    // edited and saved.
    if (status == ReadStatus::Missing)
        return loaded;
    loaded.exists = true;
    // An unreadable file gives ok false with the empty budget, and the editor's save refuses to
    // write a budget in that state.
    if (status != ReadStatus::Ok) {
        loaded.ok = false;
        messages.error(std::string(budget_text::kWriteFailedBefore) + fileNameOf(path) +
                       budget_text::kUnreadableAfter);
        return loaded;
    }
    // A parse failure keeps what was read, marks ok false and reports the error.
    BudgetRead read = readBudgetBytes(bytes, fileNameOf(path));
    loaded.file = std::move(read.file);
    loaded.ok = read.ok;
    if (!read.ok)
        messages.error(read.error);
    return loaded;
}

bool saveBudget(const std::string &path, const BudgetFile &budget, Messages &messages)
{
    std::string bytes, bad;
    // encode puts the characters it cannot write into bad; they end the message and nothing is
    // written.
    if (!budget.encode(bytes, &bad)) {
        messages.error(std::string(budget_text::kWriteFailedBefore) + fileNameOf(path) +
                       budget_text::kNotEncodable + bad);
        return false;
    }
    const WriteResult written = writeFileAtomic(path, bytes);
    if (!written.ok) {
        messages.error(std::string(budget_text::kWriteFailedBefore) + fileNameOf(path) +
                       budget_text::kWriteFailedAfter);
        return false;
    }
    return true;
}

std::vector<std::string> ownMoneySubjects(Session &s)
{
    std::vector<std::string> names;
    for (const std::string &kind : s.deposits.boxes.kinds)
        addOnce(names, kind);
    const ComRecord &c = s.com();
    for (const std::string *name : {&c.currentDepositKind, &c.depositInSubject, &c.depositOutSubject})
        addOnce(names, *name);
    return names;
}

SettlementSource bookSettlementSource(const Book &book, const std::string &what, bool deposit,
                                      std::vector<std::string> ownMoney)
{
    SettlementSource source;
    // Row 0 is not taken: the lines are rows 1 onward, and a book with maxl() below 1 gives none.
    if (book.maxl() >= 1)
        source.rows.assign(book.rows().begin() + 1, book.rows().end());
    source.carryIn = bookCarryIn(book);
    source.balances.push_back({what, bookFinalBalance(book)});
    source.ownMoneySubjects = std::move(ownMoney);
    source.depositBook = deposit;
    return source;
}

std::optional<print::YearReportDocument> makeYearReport(Session &s, YearReportKind kind, bool combined,
                                                        const std::vector<std::string> &accounts)
{
    if (refusedInAnalysisView(s))
        return std::nullopt;
    const BookDocument &doc = s.document();
    const std::optional<BudgetPlace> place = budgetPlaceOf(doc, s);
    if (!place)
        return std::nullopt;
    const LoadedBudget budget = loadBudget(place->path, s.messages());
    if (!budget.ok)
        return std::nullopt;
    const std::vector<SubjectEntry> list = subjectListRows(s);

    print::YearReportDocument out;
    if (kind == YearReportKind::Budget) {
        out.report = makeBudgetReport(budget.file, list);
    } else {
        SettlementSource source = bookSettlementSource(
            doc.book(), doc.deposit() ? s.com().currentAccountName : std::string(kCashBookName),
            doc.deposit(), ownMoneySubjects(s));
        // Combining applies only to the cash book; a shown deposit book reports alone whatever was
        // asked.
        source.combined = combined && !doc.deposit();
        if (source.combined) {
            const std::vector<std::string> known = accountNames(s);
            // Every named account is checked before any book is read, so an unknown name stops the
            // report before anything is read.
            for (const std::string &account : accounts)
                if (std::find(known.begin(), known.end(), account) == known.end()) {
                    s.messages().warning(budget_command_text::kNoSuchAccount + account);
                    return std::nullopt;
                }
            // An empty list means every account of the account box. settlementReport passes
            // combined false when none was ticked, so in that case the cash book is reported
            // alone.
            for (const std::string &account : accounts.empty() ? known : accounts) {
                std::optional<std::vector<BookRow>> lines = readDepositBookLines(s, account);
                if (!lines)
                    return std::nullopt;
                Book deposit;
                deposit.rows().insert(deposit.rows().end(), lines->begin(), lines->end());
                // Carries add up across books; when addMoney gives no sum, the report is
                // abandoned.
                const std::optional<Money> carry = addMoney(source.carryIn, bookCarryIn(deposit));
                if (!carry)
                    return std::nullopt;
                source.carryIn = *carry;
                source.balances.push_back({account, bookFinalBalance(deposit)});
                source.rows.insert(source.rows.end(), lines->begin(), lines->end());
            }
            out.heading.scope = kCombinedScope;
        }
        out.report = makeSettlementReport(source, list, budget.file, s.messages());
    }
    if (!out.report.made)
        return std::nullopt;
    const BudgetFile &b = budget.file;
    out.budgetPath = place->path;
    out.heading.yearName = place->yearName;
    // The association falls back to the common record's company name when the budget leaves it
    // empty.
    out.heading.association = b.setting(budget_key::kAssociation).empty()
                                  ? s.com().companyName
                                  : b.setting(budget_key::kAssociation);
    out.heading.reportText =
        orDefault(b.setting(budget_key::kReportText), settlement_text::kDefaultReportText);
    out.heading.auditText = orDefault(b.setting(budget_key::kAuditText), settlement_text::kDefaultAuditText);
    out.heading.treasurer = b.setting(budget_key::kTreasurer);
    out.heading.auditor = b.setting(budget_key::kAuditor);
    // The date line starts with the era of the year's name; a Western year gets two full-width
    // spaces instead.
    out.heading.datePrefix = eraOf(place->yearName);
    if (out.heading.datePrefix.empty())
        out.heading.datePrefix = "　　";
    return out;
}

} // namespace vz
