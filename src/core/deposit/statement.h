// A bank's statement of an account (入出金明細) as its internet banking writes it: the
// bytes decoded (CP932, or UTF-8 with or without BOM), split into rows of cells (commas or
// TABs, quotes, ragged rows), the header lines and the columns found from their texts and
// the values, and every line read into a date, a description and amounts.
#pragma once

#include "base/money.h"
#include "calendar/julianday.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

namespace statement_text {
inline constexpr const char *kEmpty = "明細ファイルに行がありません。";
inline constexpr const char *kBinary =
    "明細ファイルは文字のファイルではありません。銀行の入出金明細（CSV形式）を"
    "選んで下さい。";
inline constexpr const char *kTooLarge = "明細ファイルが大きすぎます（１６ＭＢまで）。";
inline constexpr const char *kNoColumns = "明細ファイルに年月日と金額の列が見つかりません。";
// Why one line is not taken.
inline constexpr const char *kUnclosedQuote = "引用符（\"）が閉じていません";
inline constexpr const char *kNoDate = "年月日がありません";
inline constexpr const char *kBadDate = "年月日が読めません";
inline constexpr const char *kNoAmount = "金額がありません";
inline constexpr const char *kBadAmount = "金額が読めません";
inline constexpr const char *kBothAmounts = "払出と預入の両方に金額があります";
inline constexpr const char *kBadBalance = "残高が読めません";
inline constexpr const char *kMissingCells = "列が足りません";
} // namespace statement_text

// The file's bytes as rows of cells. `line` is the 1-based line of the file each row starts
// on (a quoted cell may span lines).
struct StatementRow {
    std::vector<std::string> cells;
    int line = 0;
    bool unclosedQuote = false;
};

enum class StatementEncoding { Cp932, Utf8, Utf8Bom };

struct StatementTable {
    std::vector<StatementRow> rows;
    StatementEncoding encoding = StatementEncoding::Cp932;
    std::string problem; // why nothing could be read ("" when the rows are the file's)
    int columnCount() const;
};

// Files larger than this are refused.
inline constexpr std::size_t kStatementMaxBytes = 16u << 20;

// Decodes and splits the file. The encoding is UTF-8 when the bytes start with its BOM or
// are valid UTF-8 with at least one non-ASCII character, else CP932 (a line that is not
// CP932 either is kept with U+FFFD for the bad bytes). Bytes with NUL or other control
// characters, or too many undecodable ones, are not a statement: `problem` says so.
StatementTable readStatementTable(std::string_view bytes);

// Which column holds what; -1 when none. One signed column (`amount`) or two columns
// (`withdrawal`, `deposit`) hold the amounts.
struct StatementMapping {
    int firstDataRow = 0; // rows before it are header lines
    int date = -1, description = -1, withdrawal = -1, deposit = -1, amount = -1, balance = -1;
    // Further text columns added to the description (お取引内容 and 備考, say).
    int memo = -1;
    bool usable() const { return date >= 0 && (amount >= 0 || withdrawal >= 0 || deposit >= 0); }
    friend bool operator==(const StatementMapping &, const StatementMapping &) = default;
};

// The header texts of each column: the cells of the header lines above the first data row
// (several lines joined), blanks removed. What a remembered mapping is matched by.
std::vector<std::string> statementHeaders(const StatementTable &table, int firstDataRow);
std::string statementHeaderKey(const StatementTable &table, int firstDataRow);

// The mapping guessed from the header texts (お取引日・日付, 摘要・お取引内容, お引出し・出金,
// お預入れ・入金, 金額, 残高 and the like) and, where they say nothing, from the values: the
// date column, the amount columns that with a balance column make every running balance
// agree, the text column. `usable()` is false when no date or amount column is found.
StatementMapping guessStatementMapping(const StatementTable &table);

// Reads an amount as statements write it: "1,000", "1,000円", "￥1,000", "△500", "▲500",
// "-500", "(500)", full-width digits. Empty text is nullopt with ok; text that is no amount
// gives ok false.
struct StatementAmount {
    bool ok = true;
    std::optional<Money> value;
};
StatementAmount readStatementAmount(std::string_view text);

// Reads a date with its year: 2024/04/05, 2024-4-5, 2024.04.05, 2024年4月5日, R6.4.5,
// 令和6年4月5日, H31/4/30, 20240405, 24/04/05, a time after it ("2024/04/05 10:30") ignored.
// `newEraBaseYear` is the year before the current era's first year (2018 for 令和).
std::optional<Ymd> readStatementDate(std::string_view text, int newEraBaseYear = 2018);

// One line of the statement as read. A line that cannot be taken has `problem` set.
struct StatementLine {
    int fileLine = 0; // 1-based line of the file
    Ymd date;
    std::string description;
    Money withdrawal, deposit; // never negative; at most one is not zero
    std::optional<Money> balance;
    std::string problem;
};

// Reads the data rows under the mapping in the file's order. Empty rows are left out, and
// so are rows without a date and without any amount after the data (a 合計 line). When the
// dates run from new to old the lines are turned round (oldest first).
std::vector<StatementLine> readStatementLines(const StatementTable &table, const StatementMapping &mapping,
                                              int newEraBaseYear = 2018);

} // namespace vz
