// The 50 bank accounts of "gKouza.txt" (`AccountRecord`), the sample accounts a
// missing file is created with, and the line layout of one account.
#pragma once

#include "base/money.h"
#include "settings/datestyle.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

constexpr std::size_t kAccountCount = 50;

// Version of an account record from which it has its option line (line 9).
constexpr int kSinceAccountOptions = 190;
constexpr const char *kAccountOptionPadding = "00000000000000000000000000000";

// One record of `AccountRecord`; an empty `accountName` is an unused record.
struct BankAccount {
    std::string accountCode;
    std::string accountName;
    std::string depositCode;
    std::string depositKind;
    std::string balance;
    std::string confirmedText;
    int writtenVersion = 0;
    std::string reservedText;
    std::string accountOptions = kAccountOptionPadding; // position 1: the book's date style

    DateStyle dateStyle() const
    {
        return accountOptions.empty() ? DateStyle::Western : static_cast<DateStyle>(accountOptions[0]);
    }
};

using BankAccounts = std::array<BankAccount, kAccountCount>;

// A stored balance ("yKouzaZan") as the table may hold it after a hand edit: separators,
// full-width figures and a closing "円" are read ("1,000", "１，０００", "1000円" are 1000),
// blank is 0. nullopt when the text is no amount: the caller names it, never takes 0.
std::optional<Money> readStoredBalance(std::string_view text);

// Names a stored balance that is no amount: the account, its row in the table, the text.
inline constexpr const char *kStoredBalanceBadBefore = "口座「";
inline constexpr const char *kStoredBalanceBadRow = "」（";
inline constexpr const char *kStoredBalanceBadMiddle = "行目）の残高「";
inline constexpr const char *kStoredBalanceBadNoRow = "」の残高「"; // an account not in the table
inline constexpr const char *kStoredBalanceBadAfter = "」は金額として読めません。";
std::string unreadableBalanceText(const BankAccounts &accounts, const BankAccount &account);

// The file a missing "gKouza.txt" is created with: three sample accounts and 47 empty
// records, every one with the given version and the era date style.
BankAccounts sampleAccounts(int version);

template <class Record, class Visitor> void visitAccountLines(Record &a, Visitor &v)
{
    v.text("yCode", a.accountCode);
    v.text("yKouzaName", a.accountName);
    v.text("yDepoCode", a.depositCode);
    v.text("yDepoKind", a.depositKind);
    v.text("yKouzaZan", a.balance);
    v.text("yCheck", a.confirmedText);
    v.integer("yVersion", a.writtenVersion);
    v.text("dmystr", a.reservedText);
    v.options("yKouzaList", a.accountOptions, kAccountOptionPadding, kSinceAccountOptions);
}

} // namespace vz
