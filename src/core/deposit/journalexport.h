// Journal data for the accounting packages' own import layouts: each book line becomes a
// journal entry between the book's own account (現金, or the deposit kind with the bank
// account as sub-account) and the line's subject mapped to the package's account; a
// transfer between cash and a deposit book exported together becomes one entry.
#pragma once

#include "base/money.h"
#include "deposit/accountmap.h"
#include "ledger/book.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The settings keep the package last chosen by its place in this list: new ones go last.
enum class JournalFormat { Bugyou, Yayoi, Freee, MoneyForward, YayoiOnline };

struct JournalFormatInfo {
    JournalFormat format;
    const char *name;    // the batch tool's --format name
    const char *caption; // what the window lists and its messages name
    const char *suffix;  // the file name's proposed extension
};
// Every format, the general data layout of the existing export first.
const std::vector<JournalFormatInfo> &journalFormats();
const JournalFormatInfo &journalFormatInfo(JournalFormat format);
std::optional<JournalFormat> journalFormatNamed(std::string_view name);

// A place in a book: its caption (現金出納帳 or the account's name) and row.
struct BookPlace {
    std::string book;
    int row = 0;
    friend bool operator==(const BookPlace &, const BookPlace &) = default;
};

struct JournalSide {
    std::string account;
    std::string subAccount;
    TaxCategory tax = TaxCategory::Exempt;
};

struct JournalEntry {
    std::string date; // yyyymmdd
    JournalSide debit, credit;
    long long yen = 0; // tax-inclusive, positive
    // The subject's side is the credit of money coming in (sales) or the debit of money
    // going out (purchases); the tax category belongs to that side only.
    bool sales = false;
    std::string description;
    BookPlace place;
};

// One book to export: its lines (index = row number; index 0 is not exported), the rows
// asked for and its own account.
struct JournalSource {
    std::string caption; // 現金出納帳, or the deposit book's account name
    bool deposit = false;
    JournalSide own;
    std::vector<BookRow> rows;
    int firstRow = 1;
    int lastRow = 0; // 0: to the end
};

// The own account of the cash book and of an account's deposit book (its deposit kind,
// 普通預金 when it has none, with the account's name as sub-account); a row of the map for
// that name gives the package's name instead.
JournalSide cashBookAccount(const AccountMap &map);
JournalSide depositBookAccount(const AccountMap &map, const std::string &accountName,
                               const std::string &depositKind);

struct JournalBuild {
    std::vector<JournalEntry> entries;
    // Refusals: nothing may be written while any of these is non-empty.
    std::vector<std::string> unmappedSubjects; // distinct, in order of first use
    std::vector<BookPlace> noSubject;          // a line with an amount and no subject
    std::vector<BookPlace> badDate;            // no western-date code, or no date in it
    std::vector<BookPlace> badAmount;          // unreadable, or parts of a yen
    // Told after the export: transfer lines whose deposit-book line was not found (exported
    // through their subject's mapping) and lines exported as two entries.
    std::vector<BookPlace> unmatchedTransfers;
    std::vector<BookPlace> twoEntryLines;
    int joinedTransfers = 0;
    bool refused() const
    {
        return !unmappedSubjects.empty() || !noSubject.empty() || !badDate.empty() || !badAmount.empty();
    }
};

// The entries of the sources. combined: the first source is the cash book, the others
// deposit books; a cash line marked 預済 (an expense) or 払済 (an income) and the deposit
// line of the same date and amount become one entry between the two books' accounts.
// The entries are ordered by date (stable).
JournalBuild buildJournal(const std::vector<JournalSource> &sources, const AccountMap &map, bool combined);

struct RenderedJournal {
    std::vector<std::string> lines; // UTF-8, without line ends
    std::vector<int> entryOfLine;   // the entry of each line, -1 for a heading
    std::vector<BookPlace> cut;     // entries with a description or name cut to the package's limit
};
// What a package refuses to import whole: more entries in one file than it takes, or an
// amount wider than its amount columns (0: no limit).
struct JournalLimits {
    std::size_t maxEntries = 0;
    long long maxYen = 0;
};
JournalLimits journalLimits(JournalFormat format);
// The entries whose amount passes the package's limit.
std::vector<BookPlace> entriesOverAmountLimit(JournalFormat format, const std::vector<JournalEntry> &entries);

// The lines of the package's layout (not for the general data layout).
RenderedJournal renderJournal(JournalFormat format, const std::vector<JournalEntry> &entries);

// Characters without a CP932 form, with the place of their entry: "row: character".
struct UnencodableText {
    BookPlace place;
    std::string character;
};
std::vector<UnencodableText> unencodableTexts(const RenderedJournal &rendered,
                                              const std::vector<JournalEntry> &entries);

namespace journal_text {
inline constexpr const char *kCashBook = "現金出納帳";
inline constexpr const char *kCashAccount = "現金";
inline constexpr const char *kDefaultDepositKind = "普通預金";
inline constexpr const char *kTransferIn = "預済";
inline constexpr const char *kTransferOut = "払済";
inline constexpr const char *kChooseCaption = "会計ソフトの選択";
inline constexpr const char *kAskCombined =
    "現金出納帳と全ての預金出納帳をまとめて作成しますか？\r（「いいえ」は表示中の出納帳だけを作成します）";
inline constexpr const char *kAskRangeAfter = "行目までを";
inline constexpr const char *kAskAllBefore = "全ての行を";
inline constexpr const char *kAskAfter = "の仕訳データとして保存します。";
inline constexpr const char *kUnmapped =
    "次の科目は会計ソフトの勘定科目に対応付けられていません。「科目の対応表」で勘定科目を"
    "指定して下さい。仕訳データは作成しませんでした。";
// The window offers the mapping editor instead: the same list under this heading, then the question.
inline constexpr const char *kUnmappedHeading = "次の科目は会計ソフトの勘定科目に対応付けられていません。";
inline constexpr const char *kOpenMapQuestion =
    "「科目の対応表」を開いて勘定科目を指定しますか？\r（「いいえ」では仕訳データを作成しません）";
inline constexpr const char *kNoSubject =
    "科目のない行があります。科目を入力して下さい。仕訳データは作成しませんでした。";
inline constexpr const char *kBadDate =
    "西暦符号のない行、または日付でない行があります。「表示．．．西暦符号を作り直す」で修正して"
    "下さい。仕訳データは作成しませんでした。";
inline constexpr const char *kBadAmount =
    "金額が読めない行、または円未満のある行があります。仕訳データは作成しませんでした。";
inline constexpr const char *kUnencodable =
    "会計ソフトのファイルに書けない文字があります。文字を直して下さい。仕訳データは作成しませんでした。";
inline constexpr const char *kCutBefore = "摘要または科目名が会計ソフトの文字数を超えたため、";
inline constexpr const char *kCutAfter = " 件の仕訳で切り詰めました。";
inline constexpr const char *kTwoEntries = "収入と支出の両方に金額がある行は、二つの仕訳として出力しました。";
inline constexpr const char *kUnmatched =
    "預済・払済の行で、預金出納帳に同じ日付・金額の行が見つからないものは、科目の対応で出力しました。";
inline constexpr const char *kTooManyBefore = "が一度に取り込める仕訳は ";
inline constexpr const char *kTooManyMiddle = " 件までです（この仕訳データは ";
inline constexpr const char *kTooManyAfter =
    " 件）。行を選んで、何回かに分けて作成して下さい。仕訳データは作成しませんでした。";
inline constexpr const char *kAmountOverLimit =
    "会計ソフトが取り込める桁数を超える金額の行があります。仕訳データは作成しませんでした。";
inline constexpr const char *kNothing = "仕訳にする行がありません。仕訳データは作成しませんでした。";
inline constexpr const char *kDoneBefore = "仕訳データ（";
inline constexpr const char *kDoneMiddle = "）を作成しました。仕訳 ";
inline constexpr const char *kDoneAfter = " 件。";
inline constexpr const char *kRowSuffix = " 行目";
} // namespace journal_text

// "現金出納帳 12 行目" for the messages.
std::string placeText(const BookPlace &place);

} // namespace vz
