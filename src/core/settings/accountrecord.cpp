/*
 * Provides the sample account table used for a new file, a lenient reader for stored balance text,
 * and the message naming a balance that cannot be read. sampleAccounts fills all 50 records before
 * naming the first three. readStoredBalance and unreadableBalanceText are independent helpers.
 */
#include "settings/accountrecord.h"

#include "base/text.h"
#include "io/encoding.h"

namespace vz {

BankAccounts sampleAccounts(int version)
{
    BankAccounts accounts;
    struct Sample {
        const char *code, *name, *depoCode, *depoKind, *balance;
    };
    static const Sample samples[] = {
        {"01", "ＡＢＣ銀行普通", "131", "普通預金", "311800"},
        {"02", "東京下町銀行", "121", "当座預金", "56000"},
        {"03", "高ノ宮信用金庫", "141", "定期預金", "1590394"},
    };
    // Every record, including the 47 left unnamed, gets the version and an option string of "1"
    // plus 28 zeros, the same length as the padding.
    for (BankAccount &a : accounts) {
        a.writtenVersion = version;
        a.accountOptions = std::string("1") + std::string(28, '0');
    }
    for (std::size_t i = 0; i < 3; ++i) {
        BankAccount &a = accounts[i];
        a.accountCode = samples[i].code;
        a.accountName = samples[i].name;
        a.depositCode = samples[i].depoCode;
        a.depositKind = samples[i].depoKind;
        a.balance = samples[i].balance;
        a.confirmedText = "確定";
        a.reservedText = "testString";
    }
    return accounts;
}

std::optional<Money> readStoredBalance(std::string_view text)
{
    std::string t = trimSpaces(foldNumberText(text));
    if (std::string_view(t).ends_with("円"))
        t = trimSpaces(std::string_view(t).substr(0, t.size() - std::string_view("円").size()));
    const MoneyParse read = parseMoney(t);
    // Blank text gives a default Money, not nullopt.
    if (read.status == MoneyRead::Empty)
        return Money();
    if (!read.ok())
        return std::nullopt;
    return read.value;
}

std::string unreadableBalanceText(const BankAccounts &accounts, const BankAccount &account)
{
    std::string where = kStoredBalanceBadNoRow;
    // No break: when several records share the name, the last matching row is named.
    for (std::size_t i = 0; i < accounts.size(); ++i)
        if (!account.accountName.empty() && accounts[i].accountName == account.accountName)
            where = kStoredBalanceBadRow + std::to_string(i + 1) + kStoredBalanceBadMiddle;
    return kStoredBalanceBadBefore + account.accountName + where + account.balance + kStoredBalanceBadAfter;
}

} // namespace vz
