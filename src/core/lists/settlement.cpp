/*
 * Builds the year's settlement report, which compares actual amounts from the book rows with a
 * budget file, and the budget report, which shows the budget alone; reportRowsText renders either
 * one as tab-separated text. PartBuilder appends one part at a time: a heading, the carry-in, each
 * listed subject, the budgets of subjects not in the list, an optional reserve and the part total,
 * storing the part's totals in the report. The income part must be built before the expense part,
 * because the reserve compares with the budget income total that the income part stores. Every sum
 * goes through plus or minus, which throw Overflow; both report makers catch it and return an
 * empty report whose made flag stays false.
 */
#include "lists/settlement.h"

#include "grid/numtext.h"
#include "ledger/recalc.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace vz {

namespace {

using Row = ReportRow;
using Kind = ReportRow::Kind;

// A report row; fields not given stay blank.
Row makeRow(Kind kind, BudgetPart part, std::string name, std::optional<Money> budget = std::nullopt,
            std::optional<Money> actual = std::nullopt, std::string remark = {}, std::string code = {})
{
    Row r;
    r.kind = kind;
    r.part = part;
    r.name = std::move(name);
    r.budget = budget;
    r.actual = actual;
    r.remark = std::move(remark);
    r.code = std::move(code);
    return r;
}

// Sums that overflow end the report with one message (amounts are checked, never wrapped).
struct Overflow : std::runtime_error {
    // Thrown only by plus and minus; makeSettlementReport and makeBudgetReport catch it.
    Overflow() : std::runtime_error("overflow") {}
};

Money plus(Money a, Money b)
{
    // An overflow ends the whole report instead of giving a wrapped or partial sum.
    const std::optional<Money> s = addMoney(a, b);
    if (!s)
        throw Overflow();
    return *s;
}

Money minus(Money a, Money b)
{
    const std::optional<Money> s = subMoney(a, b);
    if (!s)
        throw Overflow();
    return *s;
}

bool contains(const std::vector<std::string> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The subjects of the list that can carry a budget: each name once, in list order, without
// the own-money subjects.
std::vector<SubjectEntry> budgetSubjects(const std::vector<SubjectEntry> &list,
                                         const std::vector<std::string> &ownMoney)
{
    // A name is kept at its first appearance: a later entry with the same name is dropped, even
    // with another code. Empty names and own-money subjects never appear.
    std::vector<SubjectEntry> out;
    std::unordered_set<std::string> seen;
    for (const SubjectEntry &e : list)
        if (!e.name.empty() && !contains(ownMoney, e.name) && seen.insert(e.name).second)
            out.push_back(e);
    return out;
}

// Builds the two parts of a report: headings, rows, the budgets not in the list and the totals.
class PartBuilder {
public:
    PartBuilder(YearReport &report, const BudgetFile &budget, const std::vector<SubjectEntry> &subjects)
        : m_report(report), m_budget(budget), m_subjects(subjects)
    {
    }

    // actual: the part's actual amount of a subject, nullopt when it has none (budget report:
    // always nullopt). carry: the carry row's actual (income part of the settlement report).
    template <class Actual>
    void part(BudgetPart part, const Actual &actual, std::optional<Money> carry, bool withReserve)
    {
        const bool income = part == BudgetPart::Income;
        Money budgetTotal, actualTotal;
        m_report.rows.push_back(makeRow(
            Kind::PartHeading, part, income ? settlement_text::kIncomePart : settlement_text::kExpensePart));
        // In a settlement report a row without an actual shows 0, and its difference is signed so
        // that a positive value is favourable: an income budget of 100 with actual 120 gives 20,
        // and an expense budget of 100 with actual 120 gives -20. Every row passed here carries a
        // budget, 0 when the file has none.
        const auto add = [&](Row row) {
            if (m_report.settlement) {
                row.actual = row.actual.value_or(Money());
                row.difference = income ? minus(*row.actual, *row.budget) : minus(*row.budget, *row.actual);
                actualTotal = plus(actualTotal, *row.actual);
            }
            budgetTotal = plus(budgetTotal, *row.budget);
            m_report.rows.push_back(std::move(row));
        };
        if (income) {
            // A carry-in row appears when the budget file has a carry line or the books give a
            // carry; 0 fills whichever is absent.
            const BudgetFile::Line *line = m_budget.subject(part, settlement_text::kCarryIn);
            if (line || carry)
                add(makeRow(Kind::Carry, part, settlement_text::kCarryIn, line ? line->amount : Money(),
                            carry, line ? line->remark : std::string()));
        }
        for (const SubjectEntry &e : m_subjects) {
            const BudgetFile::Line *line = m_budget.subject(part, e.name);
            const std::optional<Money> a = actual(e.name);
            // A subject with neither a budget line nor an actual amount gets no row in this part.
            if (!line && !a)
                continue;
            add(makeRow(Kind::Subject, part, e.name, line ? line->amount : Money(), a,
                        line ? line->remark : std::string(), e.code));
        }
        // Budgets of subjects that are no longer in the list stay, under その他.
        bool others = false;
        // Budget lines of this part whose names are not among the subjects get rows under one
        // others heading, which is pushed only before the first such line. Their actual is none,
        // so a settlement report shows 0.
        for (const BudgetFile::Line &l : m_budget.lines()) {
            if (l.kind != BudgetFile::Line::Kind::Subject || l.part != part ||
                l.name == settlement_text::kCarryIn ||
                std::any_of(m_subjects.begin(), m_subjects.end(),
                            [&](const SubjectEntry &e) { return e.name == l.name; }))
                continue;
            if (!others)
                m_report.rows.push_back(makeRow(Kind::OthersHeading, part, settlement_text::kOthers));
            others = true;
            add(makeRow(Kind::Unlisted, part, l.name, l.amount, std::nullopt,
                        shownRemark(Kind::Unlisted, l.remark), l.code));
        }
        // Only the budget report's expense part asks for a reserve: the shortfall up to the stored
        // budget income. Income 1,000 and expenses 800 give a reserve of 200 and an expense total
        // of 1,000. The reserve row does not go through add, so its amount reaches only the total.
        if (withReserve && m_report.budgetIncome > budgetTotal) {
            const Money reserve = minus(m_report.budgetIncome, budgetTotal);
            budgetTotal = plus(budgetTotal, reserve);
            m_report.rows.push_back(makeRow(Kind::Reserve, part, settlement_text::kReserve, reserve));
        }
        Row total =
            makeRow(Kind::PartTotal, part,
                    income ? settlement_text::kIncomeTotal : settlement_text::kExpenseTotal, budgetTotal);
        // In a budget report the total row has no actual or difference, and the report's actual
        // totals are stored as 0.
        if (m_report.settlement) {
            total.actual = actualTotal;
            total.difference = income ? minus(actualTotal, budgetTotal) : minus(budgetTotal, actualTotal);
        }
        m_report.rows.push_back(std::move(total));
        (income ? m_report.budgetIncome : m_report.budgetExpense) = budgetTotal;
        (income ? m_report.actualIncome : m_report.actualExpense) = actualTotal;
    }

private:
    YearReport &m_report;
    const BudgetFile &m_budget;
    const std::vector<SubjectEntry> &m_subjects;
};

std::string joinTab(const std::vector<std::string> &cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            line += '\t';
        line += cells[i];
    }
    return line;
}

// These names become the first field of each line reportRowsText writes.
const char *kindName(Kind k)
{
    switch (k) {
    case Kind::PartHeading:
        return "part";
    case Kind::Carry:
        return "carry";
    case Kind::Subject:
        return "subject";
    case Kind::OthersHeading:
        return "others";
    case Kind::Unlisted:
        return "unlisted";
    case Kind::Reserve:
        return "reserve";
    case Kind::PartTotal:
        return "total";
    case Kind::TransferHeading:
        return "transfers";
    case Kind::Transfer:
        return "transfer";
    case Kind::CarryOut:
        return "carry-out";
    case Kind::Note:
        return "note";
    }
    return "";
}

} // namespace

// A remark of a subject not in the list carries kNotInList: a remark "x" is shown as "x（" +
// kNotInList + "）", and an empty remark as kNotInList alone.
std::string shownRemark(ReportRow::Kind kind, const std::string &remark)
{
    if (kind != Kind::Unlisted)
        return remark;
    return remark.empty() ? std::string(settlement_text::kNotInList)
                          : remark + "（" + settlement_text::kNotInList + "）";
}

// Undoes shownRemark so that the stored remark has no mark: "x（…）" gives back "x", and the bare
// mark gives an empty remark. Rows of other kinds pass through unchanged.
std::string storedRemark(const ReportRow &row)
{
    if (row.kind != Kind::Unlisted)
        return row.remark;
    const std::string note = std::string("（") + settlement_text::kNotInList + "）";
    if (row.remark == settlement_text::kNotInList)
        return {};
    if (row.remark.ends_with(note))
        return row.remark.substr(0, row.remark.size() - note.size());
    return row.remark;
}

Money bookCarryIn(const Book &book)
{
    // A carry-in comes only from a first row with a carry marker; an empty book or any other first
    // row gives 0.
    if (book.maxl() < 1 || !isCarryMarker(trimmedMarker(book.marker(1))))
        return Money();
    const MoneyParse balance = readAmount(book.at(1, col::Balance));
    if (balance.ok())
        return balance.value;
    // When the balance cell cannot be read, the carry is that row's income minus its expense, and
    // an overflow there gives 0.
    return subMoney(readAmount(book.at(1, col::Income)).value, readAmount(book.at(1, col::Expense)).value)
        .value_or(Money());
}

Money bookFinalBalance(const Book &book)
{
    // The scan runs upward, so the last row with a readable balance wins, and rows below it
    // without one are passed over.
    for (int r = book.maxl(); r >= 1; --r) {
        const MoneyParse balance = readAmount(book.at(r, col::Balance));
        if (balance.ok())
            return balance.value;
    }
    return Money();
}

YearReport makeSettlementReport(const SettlementSource &source, const std::vector<SubjectEntry> &list,
                                const BudgetFile &budget, Messages &messages)
{
    YearReport report;
    report.settlement = true;
    // The lines that count: no carries, and no money moved between own accounts.
    Book lines, transfers;
    for (const BookRow &row : source.rows) {
        // Carries are not income; the total row of a book file holds its version and name.
        const std::string_view marker = trimmedMarker(row[col::Mark]);
        if (isCarryMarker(marker) || marker == mark::NGK)
            continue;
        // Rows whose subject is an own-money subject move money between the user's own accounts,
        // so they are kept out of the subject sums.
        Book &to = contains(source.ownMoneySubjects, row[col::Subject]) ? transfers : lines;
        to.rows().push_back(row);
    }
    // When sumSubjects stops, the report comes back with made still false; no warning is added
    // here.
    const SubjectSums sums = sumSubjects(lines, 1, lines.maxl(), list, messages);
    if (sums.stopped)
        return report;
    try {
        Money transferIn, transferOut;
        for (int r = 1; r <= transfers.maxl(); ++r) {
            transferIn = plus(transferIn, readAmount(transfers.at(r, col::Income)).value);
            transferOut = plus(transferOut, readAmount(transfers.at(r, col::Expense)).value);
        }
        // Lines with money but no subject count too: under their own row, so that the totals
        // and 次年度繰越金 hold every yen of the books.
        Money uncodedIn, uncodedOut;
        for (int r = 1; r <= lines.maxl(); ++r)
            if (lines.at(r, col::Subject).empty()) {
                uncodedIn = plus(uncodedIn, readAmount(lines.at(r, col::Income)).value);
                uncodedOut = plus(uncodedOut, readAmount(lines.at(r, col::Expense)).value);
            }
        // actualOf(true) and actualOf(false) give the lookup that the part builder calls for each
        // subject name. A zero amount counts as none, so a subject with no budget and no movement
        // gets no row, and the no-subject name maps to the uncoded sums.
        const auto actualOf = [&](bool income) {
            return [&sums, income, uncodedIn, uncodedOut](const std::string &name) -> std::optional<Money> {
                if (name == settlement_text::kNoSubject) {
                    const Money m = income ? uncodedIn : uncodedOut;
                    return m.isZero() ? std::nullopt : std::optional<Money>(m);
                }
                for (const SubjectSum &s : sums.lines)
                    if (s.entry.name == name) {
                        const Money m = income ? s.income : s.expense;
                        return m.isZero() ? std::nullopt : std::optional<Money>(m);
                    }
                return std::nullopt;
            };
        };
        std::vector<SubjectEntry> subjects = budgetSubjects(list, source.ownMoneySubjects);
        // The no-subject entry goes last, so uncoded amounts appear after every listed subject,
        // and its row shows an empty code.
        subjects.push_back(SubjectEntry{"", settlement_text::kNoSubject});
        PartBuilder parts(report, budget, subjects);
        parts.part(BudgetPart::Income, actualOf(true), source.carryIn, false);
        parts.part(BudgetPart::Expense, actualOf(false), std::nullopt, false);
        // The actual income total includes the carry-in row, so carry-out equals carry-in plus
        // income minus expense.
        report.carryOut = minus(report.actualIncome, report.actualExpense);
        // Transfers are shown and counted only when the source is not combined. Example: income
        // 500, expense 300, 100 in and 50 out give a carry-out of 250.
        if (!source.combined && (!transferIn.isZero() || !transferOut.isZero())) {
            report.rows.push_back(
                makeRow(Kind::TransferHeading, BudgetPart::Income,
                        source.depositBook ? settlement_text::kCashTransfers : settlement_text::kTransfers));
            report.rows.push_back(
                makeRow(Kind::Transfer, BudgetPart::Income,
                        source.depositBook ? settlement_text::kFromCash : settlement_text::kFromDeposit,
                        std::nullopt, transferIn));
            report.rows.push_back(
                makeRow(Kind::Transfer, BudgetPart::Expense,
                        source.depositBook ? settlement_text::kToCash : settlement_text::kToDeposit,
                        std::nullopt, transferOut));
            report.carryOut = minus(plus(report.carryOut, transferIn), transferOut);
        }
        report.rows.push_back(makeRow(Kind::CarryOut, BudgetPart::Income, settlement_text::kCarryOut,
                                      std::nullopt, report.carryOut));
        // The stated balances are summed and compared with the carry-out. A mismatch adds a note
        // with the carry-out, the balances' names joined with "・", their sum, and the carry-out
        // minus the balances. Without balances the balanced flag is not set here.
        if (!source.balances.empty()) {
            Money balances;
            std::string what;
            for (const SettlementSource::Balance &b : source.balances) {
                balances = plus(balances, b.amount);
                what += (what.empty() ? "" : "・") + b.what;
            }
            report.balanced = balances == report.carryOut;
            if (!report.balanced)
                report.rows.push_back(
                    makeRow(Kind::Note, BudgetPart::Income,
                            settlement_text::kMismatchBefore + reportAmountText(report.carryOut) +
                                settlement_text::kMismatchMiddle + what + settlement_text::kMismatchBalance +
                                reportAmountText(balances) + settlement_text::kMismatchDifference +
                                reportAmountText(minus(report.carryOut, balances)) +
                                settlement_text::kMismatchAfter));
        }
    } catch (const Overflow &) {
        // One warning is given, and the rows built so far are discarded for a fresh report whose
        // made flag is false.
        messages.warning(settlement_text::kTooLarge);
        return YearReport{};
    }
    report.made = true;
    return report;
}

YearReport makeBudgetReport(const BudgetFile &budget, const std::vector<SubjectEntry> &list)
{
    YearReport report;
    report.settlement = false;
    try {
        // The budget report sets no subject aside as own money, and its actual lookup always
        // answers none.
        const std::vector<SubjectEntry> subjects = budgetSubjects(list, {});
        PartBuilder parts(report, budget, subjects);
        const auto none = [](const std::string &) { return std::optional<Money>(); };
        parts.part(BudgetPart::Income, none, std::nullopt, false);
        // Only the expense part gets a reserve, which lifts the expense total up to the income
        // total.
        parts.part(BudgetPart::Expense, none, std::nullopt, true);
        // After the reserve, expense exceeds income only when the budgeted expenses already did;
        // the note gives the excess.
        if (report.budgetExpense > report.budgetIncome) {
            report.balanced = false;
            report.rows.push_back(
                makeRow(Kind::Note, BudgetPart::Income,
                        settlement_text::kOverBudgetBefore +
                            reportAmountText(minus(report.budgetExpense, report.budgetIncome)) +
                            settlement_text::kOverBudgetAfter));
        }
    } catch (const Overflow &) {
        // Unlike the settlement report, an overflow here gives no message; the caller sees only
        // made false.
        return YearReport{};
    }
    report.made = true;
    return report;
}

std::string reportAmountText(Money value)
{
    // In the grouped text of a negative amount, the first character is replaced by △.
    const bool negative = value < Money();
    std::string text = groupedMoney(value);
    if (negative)
        text.replace(0, 1, "△");
    return text;
}

std::string reportRowsText(const YearReport &report)
{
    std::string out;
    const auto amount = [](const std::optional<Money> &m) {
        return m ? reportAmountText(*m) : std::string();
    };
    // Each row gives one tab-separated line of kind name, name, budget, actual, difference and
    // remark, with an absent amount as an empty field.
    for (const ReportRow &r : report.rows) {
        out += joinTab(
            {kindName(r.kind), r.name, amount(r.budget), amount(r.actual), amount(r.difference), r.remark});
        out += '\n';
    }
    return out;
}

} // namespace vz
