// 新年度の準備: the year change in one step. After one confirmation that lists what it will do,
// the year's cash book is closed (saved first when it has changes), the next year's cash book
// is made with the carried balance, every deposit book is renewed (its year kept beside it as
// "<account>_<year>.csv", which the combined views of last year's cash book read), and the new
// cash book is opened. Every file is written through one journal: all of them or none.
#pragma once

#include "calendar/julianday.h"
#include "ledger/book.h"
#include "settings/datestyle.h"

#include <string>
#include <vector>

namespace vz {

class Session;

namespace newyear_text {
inline constexpr const char *kLabel = "新年度の準備";
inline constexpr const char *kTitle = "【新年度の準備】";
inline constexpr const char *kQuestion = "よろしいですか？";
inline constexpr const char *kNoDate = "１行目に年月日が無いので、新年度の準備ができません。";
inline constexpr const char *kNotSaved =
    "保存していない変更があるため、新年度の準備を中止しました。\r保存してから、もう一度実行して下さい。";
inline constexpr const char *kUnnamed =
    "まだ名前の無い出納帳です。「名前を付けて保存」で保存してから、新年度の準備をして下さい。";
inline constexpr const char *kLinePastYearBefore = "「";
inline constexpr const char *kLinePastYearMiddle = "」の";
inline constexpr const char *kLinePastYearAfter =
    "の行です。\r新年度の行は新しい出納帳に入力します。この行を削除してから、もう一度実行して下"
    "さい。\r何も変更していません。";
inline constexpr const char *kExistsBefore = "「";
inline constexpr const char *kExistsAfter =
    "」は既にあります。新年度の準備が済んでいるか、同じ名前のファイルがあります。\r何も変更していません。";
inline constexpr const char *kPartialBefore = "預金出納帳「";
inline constexpr const char *kPartialAfter =
    "」は読込の途中でエラーとなったため、新年度の準備ができません。\r何も変更していません。";
inline constexpr const char *kUnreadableAfter = "\r新年度の準備を中止しました。何も変更していません。";
inline constexpr const char *kHeldBefore = "預金出納帳「";
inline constexpr const char *kDoneBefore = "新年度の準備が終わりました。\r";
inline constexpr const char *kDoneAfter = "の現金出納帳を開きました。";
} // namespace newyear_text

// One book the year change writes.
struct NewYearBook {
    std::string account;  // the deposit account; "" for the cash book
    std::string path;     // the book as it is
    std::string nextPath; // the next year's book (a deposit book keeps its file)
    std::string copyPath; // deposit books: where the year that ended is kept
    std::string keptBytes;
    std::string balance; // carried into the next year
    Book next;
    DateStyle style = DateStyle::Western; // the style the book's dates are written in
    bool alreadyNext = false;             // a deposit book that holds the next year already: left alone
};

struct NewYearPlan {
    std::string yearName, nextName; // 令和7年度, 令和8年度 (2025年度 in Western books)
    Ymd start;                      // the first day of the next year
    NewYearBook cash;
    std::vector<NewYearBook> deposits;
};

// What the year change will do, one line per book (the confirmation's and the batch tool's text).
std::string newYearListing(const NewYearPlan &plan);

// The command. With dryRun the plan is only listed (into `listing`): no question, no file.
struct NewYearRun {
    bool dryRun = false;
    std::string listing;
};
bool startNewYear(Session &s, NewYearRun *run = nullptr);

} // namespace vz
