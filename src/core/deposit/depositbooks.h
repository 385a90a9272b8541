// The files of the deposit books: an account's book file, the names an account may
// take, the book a new account starts with, the files a save of the account table
// removes, and the dated copy a renewal leaves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vz {

namespace deposit_text {
inline constexpr const char *kBadAccountNameBefore = "口座名「";
inline constexpr const char *kBadAccountNameAfter =
    "」はファイル名に使えません。\r記号（/ \\ : * ? \" < > |）、制御文字、末尾の空白とピリオドは使えません。";
inline constexpr const char *kUnencodableAccountNameAfter = "」にはファイルに書けない文字があります。";
} // namespace deposit_text

// An account's book file: the deposit-book folder, the account name and ".csv".
std::string depositBookPathOf(const std::string &folder, const std::string &accountName);

// Why a name cannot be an account's (its book's file name): the message, or "" when it can.
std::string accountNameProblem(std::string_view name);

// The 17 lines a new account's book starts with: the titles (with the date-style flag),
// the carry row dated dateText with its Western-date code and the balance (separators
// removed) as income and balance, 14 numbered empty lines and the total row with the
// version text. False when a text has no CP932 form.
struct NewAccountBook {
    std::string dateText;    // today in the book's form
    std::string westernCode; // today as yyyymmdd
    bool eraDates = false;   // the book's dates are era dates
    std::string balance;
    std::string version;
};
bool newAccountBookBytes(const NewAccountBook &book, std::string &bytes);

// The files of dropped accounts in a deposit-book folder: "<name>.csv" and "<name>.cs~"
// (any letter case) of every name in formerNames that no name in currentNames equals
// (ignoring case). Renewal copies, ".old" files and other files are never among them.
std::vector<std::string> droppedAccountFiles(const std::string &folder,
                                             const std::vector<std::string> &formerNames,
                                             const std::vector<std::string> &currentNames);

// The date stamp of a renewal copy: the last dated row's date (with the year box's text
// before a month-day date), without the century of a Western date and without points:
// "2023.04.30" → "230430", "05.03.31" → "050331". Empty when the date gives none.
std::string renewalStamp(std::string_view date, bool monthDayOnly, std::string_view yearBox);

} // namespace vz
