// The budget of one fiscal year of a book: the budget amount and a remark per subject, split
// into income and expense, and the names and texts of the report's closing lines. Kept in a
// CP932 comma-separated file beside the book ("<book>_<year>年度予算.csv"). Lines read keep
// their bytes and are written back as read until they change, so a budget opened and saved
// unchanged is the same file byte for byte, hand-made spacing and comments included.
//
// Layout, one record per line, every field followed by a comma (as the books are written):
//   部,コード,科目,予算額,備考,           the title line (kept where it stands)
//   設定,団体名,さくら子供会,             団体名 会計 監事 報告文 監査文 (see budget_key)
//   収入,401,会費,240000,,               part, subject code, subject, amount in yen, remark
//   支出,513,会議費,15000,お茶代を含む,
//   # ...                                a comment, kept as it is
#pragma once

#include "base/money.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

namespace budget_text {
// "予算ファイル「" + file name + "」の " + line + " 行目" + one of the reasons, then kNotRewritten.
inline constexpr const char *kLineBefore = "予算ファイル「";
inline constexpr const char *kLineMiddle = "」の ";
inline constexpr const char *kLineAfter = " 行目";
inline constexpr const char *kNotCp932 = "はシフトJISの文字として読めません。";
inline constexpr const char *kBadKind = "の区分「";
inline constexpr const char *kBadKindAfter = "」は 収入・支出・設定 のどれでもありません。";
inline constexpr const char *kNoSubject = "の科目が空白です。";
inline constexpr const char *kBadAmount = "の予算額「";
inline constexpr const char *kBadAmountAfter = "」は金額として読めません。";
inline constexpr const char *kTooLarge = "の予算額が大きすぎます（99,999,999,999円まで）。";
inline constexpr const char *kTwice = "の科目は、同じ区分にもう一度書かれています。";
inline constexpr const char *kUnclosedQuote = "の \" が閉じていません。";
inline constexpr const char *kNotRewritten = "\r予算ファイルは書き換えません。直してから開き直して下さい。";
inline constexpr const char *kNotEncodable = "」に書けない文字があります（シフトJISにない文字）：";
inline constexpr const char *kWriteFailedBefore = "予算ファイル「";
inline constexpr const char *kWriteFailedAfter = "」に書き込めませんでした。予算は保存されていません。";
inline constexpr const char *kUnreadableAfter = "」を読めませんでした。";
inline constexpr const char *kPartlyRead = "予算ファイルは読込の途中でエラーとなったため、保存できません。";
} // namespace budget_text

// Keys of the 設定 lines.
namespace budget_key {
inline constexpr const char *kAssociation =
    "団体名";                                        // the title's association (else the book's company name)
inline constexpr const char *kTreasurer = "会計";    // the treasurer's name on the closing line
inline constexpr const char *kAuditor = "監事";      // the auditor's name
inline constexpr const char *kReportText = "報告文"; // "上記のとおり報告します。"
inline constexpr const char *kAuditText = "監査文";  // the auditor's sentence
} // namespace budget_key

inline constexpr const char *kPartIncome = "収入";
inline constexpr const char *kPartExpense = "支出";
inline constexpr const char *kSettingKind = "設定";
inline constexpr const char *kBudgetTitleKind = "部";

// The largest budget amount a line may hold, in yen.
inline constexpr std::int64_t kMaxBudgetYen = 99'999'999'999;

enum class BudgetPart { Income, Expense };

class BudgetFile {
public:
    struct Line {
        enum class Kind { Other, Setting, Subject } kind = Kind::Other;
        BudgetPart part = BudgetPart::Expense;
        std::string code;   // subject code, or the setting's key
        std::string name;   // subject name, or the setting's value
        Money amount;       // subjects only
        std::string remark; // subjects only
        std::string raw;    // the bytes as read with their line end; empty once changed
    };

    const std::vector<Line> &lines() const { return m_lines; }

    // The subject line of that part and name; nullptr when there is none.
    const Line *subject(BudgetPart part, std::string_view name) const;
    // The part a subject's line stands in (its first line); nullopt when it has none.
    std::optional<BudgetPart> partOf(std::string_view name) const;
    // Sets a subject's amount (and code when given), adding its line at the end of its part.
    void setAmount(BudgetPart part, std::string_view name, std::string_view code, Money amount);
    void setRemark(BudgetPart part, std::string_view name, std::string_view code, std::string_view remark);
    // Moves a subject's line to the other part (added there when it has none).
    void moveTo(BudgetPart part, std::string_view name, std::string_view code);
    // Removes a subject's line of that part.
    void remove(BudgetPart part, std::string_view name);

    // A setting's value ("" when it is not set).
    std::string setting(std::string_view key) const;
    void setSetting(std::string_view key, std::string_view value);

    // The file's bytes: unchanged lines as read, changed and new lines in the writer's form.
    // False (and the first text without a CP932 form in `bad`) when a text cannot be written.
    bool encode(std::string &bytes, std::string *bad = nullptr) const;

    // A new, empty budget starts with the title line.
    static BudgetFile empty();

private:
    friend struct BudgetFileReader;
    Line *findSubject(BudgetPart part, std::string_view name);
    Line &subjectLine(BudgetPart part, std::string_view name, std::string_view code);
    std::vector<Line> m_lines;
};

struct BudgetRead {
    BudgetFile file;
    bool ok = true;
    std::string error; // the message naming the line and its fault, when !ok
};

// Reads a budget file's bytes. Reading stops at the first bad line: the message names it and
// ok is false (the budget read so far is for showing only, never for writing back).
BudgetRead readBudgetBytes(std::string_view bytes, std::string_view fileName);

// The budget file of a book for the fiscal year starting in firstYear: beside the book,
// named after it ("令和７年度現金出納帳.csv", 2025 → "令和７年度現金出納帳_2025年度予算.csv").
std::string budgetPathOf(const std::string &bookPath, int firstYear);

// A budget amount as typed or read: separators, blanks and full-width figures allowed;
// nullopt when it is no amount or exceeds kMaxBudgetYen. Empty text is 0.
std::optional<Money> readBudgetAmount(std::string_view text);

const char *partName(BudgetPart part);

} // namespace vz
