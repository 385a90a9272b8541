// The 50 bank accounts of "gKouza.txt" (`AccountRecord`), the sample accounts a
// missing file is created with, and the line layout of one account.
#pragma once

#include "settings/datestyle.h"

#include <array>
#include <string>

namespace vz {

constexpr std::size_t kAccountCount = 50;

// Version of an account record from which it has its option line (line 9).
constexpr int kSinceAccountOptions = 190;
constexpr const char *kAccountOptionPadding = "00000000000000000000000000000";

// One record of `AccountRecord`; an empty `yKouzaName` is an unused record.
struct BankAccount {
    std::string yCode;
    std::string yKouzaName;
    std::string yDepoCode;
    std::string yDepoKind;
    std::string yKouzaZan;
    std::string yCheck;
    int yVersion = 0;
    std::string dmystr;
    std::string yKouzaList = kAccountOptionPadding; // position 1: the book's date style

    DateStyle dateStyle() const
    {
        return yKouzaList.empty() ? DateStyle::Western : static_cast<DateStyle>(yKouzaList[0]);
    }
};

using BankAccounts = std::array<BankAccount, kAccountCount>;

// The file a missing "gKouza.txt" is created with: three sample accounts and 47 empty
// records, every one with the given version and the era date style.
BankAccounts sampleAccounts(int version);

template <class Record, class Visitor> void visitAccountLines(Record &a, Visitor &v)
{
    v.text("yCode", a.yCode);
    v.text("yKouzaName", a.yKouzaName);
    v.text("yDepoCode", a.yDepoCode);
    v.text("yDepoKind", a.yDepoKind);
    v.text("yKouzaZan", a.yKouzaZan);
    v.text("yCheck", a.yCheck);
    v.integer("yVersion", a.yVersion);
    v.text("dmystr", a.dmystr);
    v.options("yKouzaList", a.yKouzaList, kAccountOptionPadding, kSinceAccountOptions);
}

} // namespace vz
