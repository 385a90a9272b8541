// The data folder's table from the book's subjects to the accounting package's accounts
// (勘定科目, 補助科目) and the subject's consumption-tax category, kept in a CP932 CSV.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The consumption-tax category of a subject; amounts in the books include the tax.
enum class TaxCategory { Exempt, Standard10, Reduced8 };

// The file's text of each category: 対象外 (associations), 10%, 8%軽減.
std::string_view taxCategoryText(TaxCategory category);
std::optional<TaxCategory> taxCategoryOfText(std::string_view text);
// The tax contained in a tax-inclusive amount of whole yen, rounded down.
long long includedTax(long long yen, TaxCategory category);

struct AccountMapping {
    std::string subject;    // the book's subject (科目)
    std::string account;    // the package's 勘定科目
    std::string subAccount; // the package's 補助科目, may be empty
    TaxCategory tax = TaxCategory::Exempt;
};

// Account names every supported package has from the start: a subject with one of these
// names needs no row of its own.
const std::vector<std::string> &standardAccountNames();

class AccountMap {
public:
    std::vector<AccountMapping> rows;

    // The row of a subject, else a default when the subject equals a standard account's
    // name (that account, no sub-account, 対象外); nullopt when the subject is unmapped.
    std::optional<AccountMapping> resolve(std::string_view subject) const;
    const AccountMapping *find(std::string_view subject) const;
    // Sets or adds the row of mapping.subject.
    void set(const AccountMapping &mapping);
};

// The file in the data folder.
inline constexpr const char *kAccountMapFileName = "KamokuTaiou.csv";
std::string accountMapPathOf(const std::string &dataFolder);

struct AccountMapRead {
    AccountMap map;
    int badLine = 0; // the first line that is no mapping (1-based); 0 when all read
    std::string error;
};
// The file's bytes: a heading line, then 科目,勘定科目,補助科目,税区分 per line.
AccountMapRead readAccountMap(std::string_view bytes);
// The bytes of a table; false (with the offending subject in `bad`) when a text has no
// CP932 form.
bool accountMapBytes(const AccountMap &map, std::string &bytes, std::string *bad = nullptr);

namespace accountmap_text {
inline constexpr const char *kHeading = "科目,勘定科目,補助科目,税区分";
inline constexpr const char *kBadLineBefore = "科目の対応表（";
inline constexpr const char *kBadLineMiddle = "）の ";
inline constexpr const char *kBadLineAfter = " 行目が読めません。対応表を直してから実行して下さい。";
} // namespace accountmap_text

} // namespace vz
