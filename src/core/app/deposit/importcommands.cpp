/*
 * Runs the bank statement import into the shown deposit book and keeps the model its dialog edits.
 * importStatement checks the book and reads the statement file. It then picks a column mapping:
 * the one the run gives, else the account's remembered one when the header key matches, else a
 * guess. It gathers the sources (fiscal year, transfers already posted from the cash book,
 * remembered rules, description list) and calls classify to fill the lines and the balance check.
 * The dialog or batch run changes ticks and subjects through the model; after a balance question
 * the taken lines go in through one BookEdit, and only after that is the account's memory written
 * back.
 */
#include "app/deposit/importcommands.h"

#include "app/analysis/listcommands.h"
#include "app/deposit/subjectlookup.h"
#include "app/edit/editcommands.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "base/text.h"
#include "deposit/depositbooks.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/bookfile.h"
#include "ledger/fiscalyear.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace vz {

using namespace import_text;

namespace {

// Zero-pads each part as YYYY/MM/DD, so {7, 3, 5} gives "0007/03/05".
std::string dateText(const Ymd &d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

// The account of the shown deposit book: its file's name without ".csv".
std::string accountOfBook(const BookDocument &doc)
{
    const std::string name = fileNameOf(doc.file().path);
    // The suffix is compared without case, so "Bank.CSV" gives "Bank". Any other name gives "",
    // which keys the memory under an empty account and turns off remembering after the import.
    return endsWithIgnoreCase(name, ".csv") ? name.substr(0, name.size() - 4) : std::string();
}

std::string memoryPath(Session &s)
{
    // One memory file in the data folder serves every account; its entries are keyed by account
    // name.
    return joinPath(s.folders.dataFolder, kImportMemoryFile);
}

ImportMemory readMemory(Session &s)
{
    // Decoded as CP932, the same encoding writeMemory uses, so a file written here reads back.
    const TextFileRead read = readCp932Lines(memoryPath(s));
    return parseImportMemory(read.lines);
}

bool writeMemory(Session &s, const ImportMemory &memory)
{
    std::string bytes;
    // A line that cannot be encoded in CP932 returns false before anything is written.
    if (!encodeCp932Lines(importMemoryLines(memory), bytes))
        return false;
    return writeFileAtomic(memoryPath(s), bytes).ok;
}

// The cash book's lines marked 預済 or 払済: the transfers already posted to a deposit book.
std::vector<PostedTransfer> postedTransfers(Session &s)
{
    std::vector<PostedTransfer> transfers;
    const std::string path = s.com().cashBookPath;
    std::string bytes;
    // A cash book that is not set or cannot be read gives no posted transfers rather than an
    // error.
    if (path.empty() || readFileBytes(path, bytes) != ReadStatus::Ok)
        return transfers;
    const BookFileRead read = readBookBytes(bytes);
    for (std::size_t r = 1; r < read.rows.size(); ++r) {
        const BookRow &row = read.rows[r];
        const std::string_view m = trimmedMarker(row[col::Mark]);
        const bool in = m == deposit_text::kDepositDeposited, out = m == deposit_text::kDepositWithdrawn;
        if (!in && !out)
            continue;
        // The western date is an integer YYYYMMDD split by division. Text that is not a number
        // makes atoi give 0, and a code such as 123456 gives month 34; isValidDate drops both.
        const int code = std::atoi(std::string(row[col::WesternDate]).c_str());
        const Ymd date{code / 10000, code / 100 % 100, code % 100};
        if (!isValidDate(date.year, date.month, date.day))
            continue;
        // Income and expense are each checked. Every nonzero amount that parses becomes its own
        // transfer, and its direction comes from the mark, not from the column.
        for (int c : {col::Income, col::Expense}) {
            const MoneyParse amount = parseMoney(row[static_cast<std::size_t>(c)]);
            if (amount.ok() && !amount.value.isZero())
                transfers.push_back(PostedTransfer{date, amount.value, in});
        }
    }
    return transfers;
}

void classify(StatementImportModel &m)
{
    // Every line is read again with the current mapping and era base year and classified from
    // scratch, so ticks and subjects set earlier are replaced. The balance check is then redone
    // over the new lines.
    m.lines =
        classifyStatementLines(*m.book, readStatementLines(m.table, m.mapping, m.newEraBaseYear), m.sources);
    m.balance = checkImportBalance(*m.book, m.lines);
}

} // namespace

// The final return covers a value outside the listed fields.
const char *mappingFieldCaption(MappingField field)
{
    switch (field) {
    case MappingField::Date:
        return kFieldDate;
    case MappingField::Description:
        return kFieldDescription;
    case MappingField::Memo:
        return kFieldMemo;
    case MappingField::Withdrawal:
        return kFieldWithdrawal;
    case MappingField::Deposit:
        return kFieldDeposit;
    case MappingField::Amount:
        return kFieldAmount;
    case MappingField::Balance:
        return kFieldBalance;
    }
    return "";
}

// Returns a reference so callers can assign any field's column. Balance, and any value outside the
// enum, reach the return after the switch, so every path yields a reference.
int &mappingColumn(StatementMapping &m, MappingField field)
{
    switch (field) {
    case MappingField::Date:
        return m.date;
    case MappingField::Description:
        return m.description;
    case MappingField::Memo:
        return m.memo;
    case MappingField::Withdrawal:
        return m.withdrawal;
    case MappingField::Deposit:
        return m.deposit;
    case MappingField::Amount:
        return m.amount;
    case MappingField::Balance:
        break;
    }
    return m.balance;
}

int mappingColumn(const StatementMapping &m, MappingField field)
{
    // The mapping is only read through the reference here, so the const object is not written.
    return mappingColumn(const_cast<StatementMapping &>(m), field);
}

std::vector<std::string> StatementImportModel::columnCaptions() const
{
    const std::vector<std::string> headers = statementHeaders(table, mapping.firstDataRow);
    std::vector<std::string> captions;
    for (std::size_t c = 0; c < headers.size(); ++c) {
        std::string sample;
        // A column without a header shows a sample from the first data row, in full-width brackets
        // and cut to 12 characters, so blank headers can still be told apart. Header text is cut
        // to 16 characters, so column 3 with no header and a first cell "振込" gives "3: （振込）".
        if (headers[c].empty() && static_cast<std::size_t>(mapping.firstDataRow) < table.rows.size()) {
            const StatementRow &row = table.rows[static_cast<std::size_t>(mapping.firstDataRow)];
            if (c < row.cells.size())
                sample = "（" + leftChars(row.cells[c], 12) + "）";
        }
        captions.push_back(std::to_string(c + 1) + ": " + leftChars(headers[c], 16) + sample);
    }
    return captions;
}

void StatementImportModel::setMapping(const StatementMapping &m)
{
    mapping = m;
    classify(*this);
    // Rules made in the dialog still hold.
    for (ImportLine &l : lines)
        if (l.status == ImportStatus::New && l.subject.empty())
            for (const SubjectRule &rule : newRules)
                if (subjectForDescription(l.line.description, ImportSources{{}, {}, {rule}, {}})) {
                    // Each rule is tried on its own, in newRules order; the first that matches
                    // sets the subject, and the break stops later rules from overriding it.
                    l.subjectCode = rule.subjectCode;
                    l.subject = rule.subject;
                    break;
                }
}

bool StatementImportModel::setTake(std::size_t line, bool take)
{
    if (line >= lines.size())
        return false;
    ImportLine &l = lines[line];
    // Unticking is always allowed. Refusing a tick returns false and leaves the balance check as
    // it was.
    if (take && (l.status == ImportStatus::OutsideYear || l.status == ImportStatus::Unreadable))
        return false;
    l.take = take;
    // Ticks change which lines count toward the balance, so the check must follow every change.
    recheck();
    return true;
}

void StatementImportModel::setSubject(std::size_t line, const std::string &code, const std::string &name,
                                      bool remember, const std::string &text)
{
    if (line >= lines.size())
        return;
    lines[line].subjectCode = code;
    lines[line].subject = name;
    if (!remember)
        return;
    // The rule's text falls back to the line's description. If both are empty, the subject stays
    // set on this line but no rule is made.
    const SubjectRule rule{text.empty() ? lines[line].line.description : text, code, name};
    if (rule.text.empty())
        return;
    // A rule with the same text replaces the older one, so newRules keeps one rule per text with
    // the newest last.
    std::erase_if(newRules, [&](const SubjectRule &r) { return r.text == rule.text; });
    newRules.push_back(rule);
    // Only the new rule is tried, so lines that already have a subject keep it, even one set by
    // another rule.
    const ImportSources only{{}, {}, {rule}, {}};
    for (ImportLine &l : lines)
        if (l.status == ImportStatus::New && l.subject.empty() &&
            subjectForDescription(l.line.description, only)) {
            l.subjectCode = code;
            l.subject = name;
        }
}

void StatementImportModel::recheck()
{
    balance = checkImportBalance(*book, lines);
}

std::size_t StatementImportModel::takenCount() const
{
    // Only ticked lines without a reading problem count, so a tick left on a problem line adds
    // nothing.
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const ImportLine &l) { return l.take && l.line.problem.empty(); }));
}

std::string StatementImportModel::summary() const
{
    // The counts are indexed by the status's enum value; the summary reads slots 0 to 3 as new, in
    // book, outside the year and unreadable.
    std::array<int, 4> counts{};
    for (const ImportLine &l : lines)
        ++counts[static_cast<std::size_t>(l.status)];
    return kSummaryNew + std::to_string(counts[0]) + kSummaryInBook + std::to_string(counts[1]) +
           kSummaryOutside + std::to_string(counts[2]) + kSummaryUnreadable + std::to_string(counts[3]) +
           kSummaryTaken + std::to_string(takenCount()) + kSummaryEnd;
}

std::string StatementImportModel::balanceText() const
{
    // With no line taken there is no balance text at all.
    if (takenCount() == 0)
        return {};
    if (!balance.compared)
        return kBalanceNone;
    if (balance.agrees)
        return kBalanceAgrees;
    // balanceQuestion returns a value exactly when compared is true and agrees is false, which the
    // two checks above have just ensured.
    std::string q = *balanceQuestion(*this);
    // One line without the question.
    q = q.substr(0, q.find("\r\r"));
    // The message uses \r as its line break and \r\r before the question. Cutting at the double
    // break drops the question, and the remaining breaks become spaces.
    std::replace(q.begin(), q.end(), '\r', ' ');
    return q;
}

std::optional<std::string> balanceQuestion(const StatementImportModel &m)
{
    if (!m.balance.compared || m.balance.agrees)
        return std::nullopt;
    const ImportLine &l = m.lines[m.balance.lineIndex];
    return kBalanceBefore + std::to_string(l.line.fileLine) + kBalanceLine + dateText(l.line.date) + " " +
           leftChars(l.line.description, 20) + kBalanceMiddle + groupedMoney(m.balance.bookBalance) +
           kBalanceStatement + groupedMoney(m.balance.statementBalance) + kBalanceQuestion;
}

std::string importListing(const StatementImportModel &m)
{
    std::ostringstream out;
    for (const ImportLine &l : m.lines) {
        const StatementLine &s = l.line;
        const bool dated = s.problem.empty();
        // Lines with a problem leave the date empty. Zero amounts and a missing balance print as
        // empty cells, so every row keeps nine TAB-separated fields.
        out << s.fileLine << "\t" << (dated ? dateText(s.date) : "") << "\t" << s.description << "\t"
            << (s.withdrawal.isZero() ? "" : groupedMoney(s.withdrawal)) << "\t"
            << (s.deposit.isZero() ? "" : groupedMoney(s.deposit)) << "\t"
            << (s.balance ? groupedMoney(*s.balance) : "") << "\t" << importStatusText(l) << "\t" << l.subject
            << "\t" << (l.take ? "*" : "") << "\n";
    }
    out << m.summary() << "\n" << m.balanceText() << "\n";
    return out.str();
}

std::optional<StatementMapping> readMappingText(const std::string &text)
{
    StatementMapping m;
    // -1 marks "first" as not given, so a text without a first= line fails the check at the end.
    m.firstDataRow = -1;
    for (const std::string &raw : splitLines(text)) {
        const std::string line = trimSpaces(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        const std::string key = trimSpaces(line.substr(0, eq)), value = trimSpaces(line.substr(eq + 1));
        char *end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // Only whole numbers from 0 to 9999 with nothing after them pass; "12abc" leaves end on
        // 'a' and fails.
        if (value.empty() || *end != '\0' || n < 0 || n > 9999)
            return std::nullopt;
        // Numbers counted from 1 become indexes from 0, so date=3 gives index 2 and 0 gives -1 for
        // no column.
        const int v = static_cast<int>(n) - 1;
        if (key == "first")
            m.firstDataRow = v;
        else if (key == "date")
            m.date = v;
        else if (key == "description")
            m.description = v;
        else if (key == "memo")
            m.memo = v;
        else if (key == "withdrawal")
            m.withdrawal = v;
        else if (key == "deposit")
            m.deposit = v;
        else if (key == "amount")
            m.amount = v;
        else if (key == "balance")
            m.balance = v;
        else
            return std::nullopt;
    }
    // first=0 also fails here, since it became -1. usable() decides whether the mapped columns are
    // enough.
    if (m.firstDataRow < 0 || !m.usable())
        return std::nullopt;
    return m;
}

bool importStatement(Session &s, ImportRun *run)
{
    BookDocument &doc = s.document();
    Messages &messages = s.messages();
    if (!doc.deposit()) {
        messages.warning(kNotDepositBook);
        return false;
    }
    if (doc.view() != BookView::None) {
        messages.warning(deposit_text::kViewShown);
        return false;
    }
    if (doc.partial()) {
        messages.warning(kPartialBook);
        return false;
    }
    // A batch run that names a statement skips the file dialog. A cancelled dialog ends the
    // command without a message.
    std::string path = run ? run->statementPath : std::string();
    if (path.empty()) {
        FileDialogRequest request;
        request.title = kTitle;
        request.folder = folderOf(doc.file().path);
        request.filter = kFileFilter;
        const std::optional<std::string> chosen = s.ui().chooseFile(request);
        if (!chosen)
            return false;
        path = *chosen;
    }
    std::string bytes;
    if (readFileBytes(path, bytes) != ReadStatus::Ok) {
        messages.warning(kUnreadableBefore + fileNameOf(path) + kUnreadableAfter);
        return false;
    }

    StatementImportModel model;
    model.book = &doc.book();
    model.account = accountOfBook(doc);
    model.fileName = fileNameOf(path);
    model.newEraBaseYear = s.start.newEraBaseYear;
    model.table = readStatementTable(bytes);
    if (!model.table.problem.empty()) {
        messages.warning(model.table.problem);
        return false;
    }
    ImportMemory memory = readMemory(s);
    // operator[] adds an empty entry for an account not yet remembered. The memory is only written
    // after a successful import, so a run that stops earlier leaves the file as it was.
    AccountImportMemory &remembered = memory[model.account];
    // The run's mapping comes first. The remembered one is used only when the header key at its
    // first data row matches this file, so a statement with another layout falls back to the
    // guess.
    if (run && run->mapping) {
        model.mapping = *run->mapping;
    } else if (remembered.mapping &&
               statementHeaderKey(model.table, remembered.mapping->firstDataRow) == remembered.headerKey) {
        model.mapping = *remembered.mapping;
        model.mappingRemembered = true;
    } else {
        model.mapping = guessStatementMapping(model.table);
    }
    if (!model.mapping.usable()) {
        messages.warning(statement_text::kNoColumns);
        return false;
    }

    model.sources.fiscalYear = bookFiscalYear(doc.book());
    model.sources.postedTransfers = postedTransfers(s);
    model.sources.rules = remembered.rules;
    const ListSettings lists = listSettings(s);
    // Description-list rows with both a name and an extra value become sources. The extra value is
    // a subject name, and its code is looked up.
    for (const ListRow &row : s.codeLists.inUse(ListKind::Description, lists, messages).rows)
        if (!row.name.empty() && !row.extra.empty())
            model.sources.descriptions.push_back({row.name, subjectCodeOfName(s, row.extra), row.extra});
    for (const ListRow &row : subjectsInUse(s.codeLists, lists, messages))
        model.subjects.emplace_back(row.code, row.name);
    // Must run after every source is set, since the classification reads them.
    classify(model);

    // A batch run always gets the listing. A dry run stops here and returns false, because nothing
    // was added.
    if (run) {
        run->listing = importListing(model);
        if (run->dryRun)
            return false;
    } else if (!s.ui().runStatementImport(model)) {
        return false;
    }
    if (model.takenCount() == 0) {
        messages.information(kNothingToAdd);
        return false;
    }
    // Rechecked after the dialog, so the question reflects the final ticks.
    model.recheck();
    if (const std::optional<std::string> question = balanceQuestion(model))
        if (messages.show(*question, MsgKind::Confirmation, Btn::YesNo, Def::No) != Res::Yes)
            return false;

    {
        // All lines go in through one BookEdit. An edit left uncommitted leaves the book as it
        // was, which the row-limit case relies on.
        BookEdit edit(s, BookEdit::Recalculate);
        const ImportApply applied =
            addImportedLines(edit.book(), model.lines, s.dateContext(), &s.ledgerRules());
        if (applied.limitLine > 0) {
            // Not committed: the book stays as it was.
            messages.warning(kRowLimitBefore + std::to_string(applied.limitLine) + kRowLimitAfter);
            return false;
        }
        edit.setCursor(applied.firstRow, col::Date);
        edit.commit();
    }

    // The import has already been committed, so a failed memory write only warns.
    if (!model.account.empty() && model.rememberMapping) {
        remembered.headerKey = statementHeaderKey(model.table, model.mapping.firstDataRow);
        remembered.mapping = model.mapping;
        // A dialog rule replaces any remembered rule with the same text, so each text keeps one
        // rule.
        for (const SubjectRule &rule : model.newRules) {
            std::erase_if(remembered.rules, [&](const SubjectRule &r) { return r.text == rule.text; });
            remembered.rules.push_back(rule);
        }
        if (!writeMemory(s, memory))
            messages.warning(kMemoryWriteFailed);
    }
    return true;
}

} // namespace vz

namespace vz::action {

bool importStatement(Session &s)
{
    // With no run there is no given path or mapping, so the file dialog, the memory or the guess,
    // and the import dialog are all used.
    return vz::importStatement(s, nullptr);
}

} // namespace vz::action
