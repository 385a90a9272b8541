// The general journal data for the accounting package (勘定奉行汎用データ): one line of 21
// comma-separated fixed-width fields per exported book line, the line's account on one side
// and the book's own account on the other. Field widths count CP932 bytes.
#pragma once

#include "ledger/book.h"

#include <string>
#include <string_view>
#include <vector>

namespace vz {

// What the lines take besides the book's cells.
struct ExportCodes {
    std::string accountCode;    // the book's own account code
    std::string subAccountCode; // the book's own sub-account code
    std::string sectionCode;    // the section of lines without one
    bool taxExclusive = false;  // the tax mark "1" in fields 10 and 18
};

struct ExportLines {
    std::vector<std::string> lines; // UTF-8, without line ends
    std::vector<int> rows;          // the book row of each line
    int cuts = 0;                   // values cut to their field's width
    // Rows with both an income and an expense: exported by the income rule.
    std::vector<int> bothSidesRows;
    // The first row whose amount does not fit its 11-byte field (amounts are never cut);
    // 0 when none. Nothing may be written then.
    int overlongAmountRow = 0;
    // The first row whose western-date code is no date (eight digits); 0 when none. Nothing
    // may be written then: the line's date would be garbage.
    int badDateCodeRow = 0;
};

// Whether a row becomes a line: it has a date and is no carry, subtotal or total row.
bool isExportedRow(const Book &book, int row);
bool isExportedLine(const BookRow &line);

// The lines of the rows first..last (clamped to 1..maxl).
ExportLines makeExportLines(const Book &book, const ExportCodes &codes, int firstRow, int lastRow);

// A value in a field `width` CP932 bytes wide: blanks when empty; "-" alone as it is; else
// cut to at most the width without splitting a two-byte character (counted in `cuts`) and
// right-aligned with blanks.
std::string shapeExportField(std::string_view value, int width, int &cuts);

namespace export_text {
inline constexpr const char *kAskRangeMiddle = "から ";
inline constexpr const char *kAskRangeAfter = "行目まで勘定奉行汎用データとして保存します。";
inline constexpr const char *kAskAll = "全ての行を勘定奉行汎用データとして保存します。";
inline constexpr const char *kCutBefore = "文字数オーバーのため、";
inline constexpr const char *kCutAfter = "箇所で文字カットされました。";
inline constexpr const char *kDone = "汎用データ作成を完了しました。";
inline constexpr const char *kFailed = "汎用データ作成は失敗しました。";
// Messages of this program for cases the original rules leave unsafe.
inline constexpr const char *kAmountTooLong =
    "行目の金額が汎用データの金額欄（11文字）に収まりません。汎用データは作成しませんでした。";
inline constexpr const char *kBadDateCodeMiddle = "行目の西暦符号「";
inline constexpr const char *kBadDateCodeAfter =
    "」は日付ではありません。「表示．．．西暦符号を作り直す」で修正して"
    "下さい。汎用データは作成しませんでした。";
inline constexpr const char *kBothSidesBefore = "収入と支出の両方に金額がある行（";
inline constexpr const char *kBothSidesAfter =
    "行目）は収入として出力しました。支出の金額は出力されていません。";
inline constexpr const char *kUnencodableBefore = "行目の「";
inline constexpr const char *kUnencodableAfter =
    "」に汎用データに書き出せない文字があります。文字を直してから作成して下さい。";
inline constexpr const char *kBookTargetAfter =
    "」は出納帳のファイルです。汎用データで上書きすることはできません。別の名前を指定して下さい。";
inline constexpr const char *kWriteFailedBefore = "「";
inline constexpr const char *kWriteFailedAfter = "」に書き込みできませんでした。ディスクの空き容量と書き込み"
                                                 "権限を確認して下さい。\r汎用データ作成は失敗しました。";
} // namespace export_text

} // namespace vz
