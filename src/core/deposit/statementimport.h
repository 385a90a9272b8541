// Bringing a bank statement's lines into a deposit book: what happens to each line (new,
// already in the book, outside the book's fiscal year, unreadable), its subject from the
// remembered rules or the description list, the check of the book's running balance against
// the statement's, and the lines added in date order. The mapping and the rules of each
// account are remembered in a file of the data folder.
#pragma once

#include "deposit/statement.h"
#include "ledger/book.h"
#include "ledger/fiscalyear.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

struct DateContext;
class ColumnRules;

namespace statement_text {
inline constexpr const char *kStatusNew = "新規";
inline constexpr const char *kStatusInBook = "記帳済";
inline constexpr const char *kStatusOutside = "年度外";
inline constexpr const char *kStatusUnreadable = "読めません";
} // namespace statement_text

enum class ImportStatus { New, InBook, OutsideYear, Unreadable };

// "text contains X → subject Y", remembered per account.
struct SubjectRule {
    std::string text;
    std::string subjectCode, subject;
    friend bool operator==(const SubjectRule &, const SubjectRule &) = default;
};

// A row of the description list: its text and the subject linked to it.
struct DescriptionSubject {
    std::string description;
    std::string subjectCode, subject;
};

// A line of the cash book marked 預済 or 払済: money paid into (intoBank) or out of the account.
struct PostedTransfer {
    Ymd date;
    Money amount;
    bool intoBank = true;
};

struct ImportLine {
    StatementLine line;
    ImportStatus status = ImportStatus::New;
    bool take = false; // added to the book
    std::string subjectCode, subject;
    int bookRow = 0; // InBook: the book's row it matched
};

struct ImportSources {
    std::optional<FiscalWindow> fiscalYear; // none: every date is inside
    std::vector<PostedTransfer> postedTransfers;
    std::vector<SubjectRule> rules;
    std::vector<DescriptionSubject> descriptions;
};

// The status text shown for a line (its reason when unreadable).
std::string importStatusText(const ImportLine &line);

// Each statement line against the book. New lines are taken; a line of the same date,
// direction and amount as a book line whose description matches (one holds the other after
// folding widths and blanks, or the book's is empty), or that is a posted transfer, is in the
// book and not taken; each book line matches at most one statement line, so two equal lines of
// one day in the statement and one in the book leave one new.
std::vector<ImportLine> classifyStatementLines(const Book &book, const std::vector<StatementLine> &lines,
                                               const ImportSources &sources);

// The subject of a description: the first rule whose text it contains, else the description
// list's row whose text it holds (the longest), else nullopt.
std::optional<SubjectRule> subjectForDescription(std::string_view description, const ImportSources &sources);

// The book's running balance after the taken lines went in, compared with the statement's
// balance on every taken line that has one.
struct BalanceCheck {
    bool compared = false;     // some taken line had a balance
    bool agrees = true;        // every compared line agreed
    std::size_t lineIndex = 0; // the first disagreeing line (index into the lines)
    Money bookBalance, statementBalance;
};
BalanceCheck checkImportBalance(const Book &book, const std::vector<ImportLine> &lines);

// Adds the taken lines to the book (rows 1..maxl, total row last), each after the book's
// ordinary lines of its date and earlier dates, in statement order among themselves; blank
// lines right after the place are filled first. The caller recalculates. Nothing changes when
// the book would pass kMaxBookRow: `limitLine` is then the file line of the first statement line
// that does not fit.
struct ImportApply {
    int added = 0;
    int firstRow = 0; // the first row filled
    int limitLine = 0;
};
// With `rules`, amounts are written as the ledger shows them (separators), else plain.
ImportApply addImportedLines(Book &book, const std::vector<ImportLine> &lines, const DateContext &ctx,
                             const ColumnRules *rules = nullptr);

// What is remembered of an account: the header its statements start with and their mapping,
// and the subject rules.
struct AccountImportMemory {
    std::string headerKey;
    std::optional<StatementMapping> mapping;
    std::vector<SubjectRule> rules;
};
using ImportMemory = std::map<std::string, AccountImportMemory>;

// The file of the data folder holding it.
inline constexpr const char *kImportMemoryFile = "StatementImport.txt";

// Lines of the file (UTF-8 inside, CP932 in the file): "[account]", "header=KEY",
// "map=first,date,description,memo,withdrawal,deposit,amount,balance", "rule=TEXT\tCODE\tSUBJECT".
ImportMemory parseImportMemory(const std::vector<std::string> &lines);
std::vector<std::string> importMemoryLines(const ImportMemory &memory);

} // namespace vz
