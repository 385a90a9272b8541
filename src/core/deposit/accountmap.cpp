/*
 * Maps subject names to an account, a sub-account and a consumption-tax category, and reads and
 * writes that map as a CP932 CSV file. readAccountMap decodes the bytes into lines, skips a
 * leading heading and folds each line into the map through AccountMap::set, so a later line for
 * the same subject replaces the earlier one. accountMapBytes writes the heading and then one line
 * per row. resolve prefers a row with an account and otherwise falls back to the standard names,
 * where a subject maps to itself. Tax categories convert between enum and text through one table
 * of three names.
 */
#include "deposit/accountmap.h"

#include "base/money.h"
#include "deposit/csvfields.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "io/textfile.h"

#include <algorithm>
#include <array>

namespace vz {

namespace {

struct TaxName {
    TaxCategory category;
    std::string_view text;
};
// The first entry doubles as the text for any category missing from the table.
constexpr std::array<TaxName, 3> kTaxNames = {{
    {TaxCategory::Exempt, "対象外"},
    {TaxCategory::Standard10, "10%"},
    {TaxCategory::Reduced8, "8%軽減"},
}};

std::string trimmed(std::string_view s)
{
    // Only ASCII spaces are trimmed; tabs and full-width spaces stay.
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

} // namespace

std::string_view taxCategoryText(TaxCategory category)
{
    for (const TaxName &t : kTaxNames)
        if (t.category == category)
            return t.text;
    return kTaxNames[0].text;
}

std::optional<TaxCategory> taxCategoryOfText(std::string_view text)
{
    // The text is folded first so full-width input matches; empty text means exempt.
    const std::string folded = foldNumberText(text);
    if (folded.empty())
        return TaxCategory::Exempt;
    for (const TaxName &t : kTaxNames)
        if (folded == t.text)
            return t.category;
    // The forms people type: "10", "8", "8%", "軽減8%".
    if (folded == "10")
        return TaxCategory::Standard10;
    if (folded == "8" || folded == "8%" || folded == "軽減8%")
        return TaxCategory::Reduced8;
    return std::nullopt;
}

long long includedTax(long long yen, TaxCategory category)
{
    const long long rate = category == TaxCategory::Standard10 ? 10
                           : category == TaxCategory::Reduced8 ? 8
                                                               : 0;
    // Integer division truncates the tax inside a tax-inclusive amount: 11000 at 10% gives
    // 11000*10/110 = 1000, and 1080 at 8% gives 80.
    return rate == 0 ? 0 : yen * rate / (100 + rate);
}

const std::vector<std::string> &standardAccountNames()
{
    // Names found in the standard charts of all three packages.
    static const std::vector<std::string> names = {
        "現金",       "普通預金", "当座預金",   "定期預金", "売上高",     "仕入高",
        "雑収入",     "受取利息", "会議費",     "消耗品費", "通信費",     "旅費交通費",
        "水道光熱費", "租税公課", "支払手数料", "雑費",     "地代家賃",   "広告宣伝費",
        "福利厚生費", "給料手当", "修繕費",     "保険料",   "新聞図書費", "諸会費",
    };
    return names;
}

const AccountMapping *AccountMap::find(std::string_view subject) const
{
    for (const AccountMapping &m : rows)
        if (m.subject == subject)
            return &m;
    return nullptr;
}

std::optional<AccountMapping> AccountMap::resolve(std::string_view subject) const
{
    // A row with an empty account does not count. A standard name then maps to itself but keeps
    // that row's tax category.
    if (const AccountMapping *m = find(subject); m && !m->account.empty())
        return *m;
    const std::vector<std::string> &names = standardAccountNames();
    if (std::find(names.begin(), names.end(), subject) != names.end()) {
        AccountMapping m;
        m.subject = m.account = std::string(subject);
        if (const AccountMapping *row = find(subject))
            m.tax = row->tax;
        return m;
    }
    return std::nullopt;
}

void AccountMap::set(const AccountMapping &mapping)
{
    for (AccountMapping &m : rows)
        if (m.subject == mapping.subject) {
            m = mapping;
            return;
        }
    rows.push_back(mapping);
}

std::string accountMapPathOf(const std::string &dataFolder)
{
    return joinPath(dataFolder, kAccountMapFileName);
}

AccountMapRead readAccountMap(std::string_view bytes)
{
    AccountMapRead out;
    const DecodedLines decoded = decodeCp932Lines(bytes);
    if (!decoded.ok) {
        // Reported line numbers are one-based.
        out.badLine = static_cast<int>(decoded.badLine) + 1;
        return out;
    }
    for (std::size_t i = 0; i < decoded.lines.size(); ++i) {
        const std::string &line = decoded.lines[i];
        // A first line starting with "科目," is the heading; empty lines are skipped anywhere.
        if (line.empty() || (i == 0 && line.rfind("科目,", 0) == 0))
            continue;
        const std::optional<std::vector<std::string>> fields = splitCsvLine(line);
        std::optional<TaxCategory> tax;
        // A line needs two to four fields, and the tax is read only from a fourth field; without
        // one it is exempt.
        if (fields && fields->size() >= 2 && fields->size() <= 4)
            tax = taxCategoryOfText(fields->size() == 4 ? trimmed((*fields)[3]) : std::string());
        // Reading stops at the first bad line, and the map read so far is returned with badLine
        // set.
        if (!fields || !tax || trimmed((*fields)[0]).empty()) {
            out.badLine = static_cast<int>(i) + 1;
            return out;
        }
        AccountMapping m;
        m.subject = trimmed((*fields)[0]);
        m.account = trimmed((*fields)[1]);
        m.subAccount = fields->size() >= 3 ? trimmed((*fields)[2]) : std::string();
        m.tax = *tax;
        out.map.set(m);
    }
    return out;
}

bool accountMapBytes(const AccountMap &map, std::string &bytes, std::string *bad)
{
    std::vector<std::string> lines = {accountmap_text::kHeading};
    for (const AccountMapping &m : map.rows)
        lines.push_back(
            joinCsvFields({m.subject, m.account, m.subAccount, std::string(taxCategoryText(m.tax))}));
    EncodeFailure failure;
    if (encodeCp932Lines(lines, bytes, &failure))
        return true;
    // bad is optional; when given and a line is reported, it receives the subject of the row
    // behind that line.
    if (bad && failure.line >= 1)
        *bad = map.rows[failure.line - 1].subject;
    return false;
}

} // namespace vz
