// 印刷 and 印刷プレビュー: the checks before the print window opens, the print source made
// from what the session shows, and the questions and settings dialog after printing.
#pragma once

#include "base/textmeasurer.h"
#include "ledger/bookdocument.h"
#include "print/printsource.h"
#include "settings/settingsrecords.h"

namespace vz {

class Session;

namespace print_text {
inline constexpr const char *kScaleChanged =
    "Windowsのスケールが変更されため利用できません。\r印刷を使うには一旦終了してやり直して下さい。";
inline constexpr const char *kYearBoxEmpty =
    "【警告】年ボックスが空白です。印刷不良となる場合がありますのでご注意下さい。";
inline constexpr const char *kMonthDayOnForm =
    "【警告】《設定．．．詳細設定．．．画面と印刷》の「■年月日は月日だけを使用」のチェックをはずして下さい。"
    "このままでは印刷異常となります。";
inline constexpr const char *kRow1DateEmpty =
    "【警告】１行目の年月日が空白です。印刷不良となる場合がありますのでご注意下さい。";
inline constexpr const char *kNoTotalRow =
    "合計行が無いので印刷できません。\r入金または出金セルで[Enter]キーを押すと合計行が作成できます。";
inline constexpr const char *kPrintedWell = "行番号を印刷したい方は《設定．．．詳細設定．．．印刷．．．行番号"
                                            "を印刷する》にチェックマークを入れて下さい。"
                                            "\r●質問します。・・・正常に印刷されましたか？";
inline constexpr const char *kLinesChanged = "文字サイズが変更されました。\rその結果、１ページ行数が変更され"
                                             "ましたのでページの区切りを確認して下さい。";
} // namespace print_text

// The print window as the command opens it.
struct PrintWindowRequest {
    bool preview = false;
    print::PrintSource source;
    // The settings the window keeps its bounds and remembered size in.
    ComRecord *settings = nullptr;
};
struct PrintWindowResult {
    // The last rendering pass failed (its message was shown): no questions follow.
    bool failed = false;
    // Pages went to a printer (not only to the screen or a PDF file): only then is the user
    // asked whether they printed well.
    bool printed = false;
};
// The quick print-settings dialog (印刷設定の変更): what it shows and the user changes.
struct PrintSettingsModel {
    std::string paperCode;
    bool adjustable = true; // the paper has a position adjustment
    int adjustX = 0, adjustY = 0;
    bool fontSizeEnabled = true; // not on the continuous forms
    int fontSize = 12;
    bool printLineNumbers = false;
    bool hideNotice = false;
};

// Help topics of printing problems and of the print settings.
constexpr int kPrintProblemsHelpTopic = 10094;
constexpr int kPrintSettingsHelpTopic = 10111;

// What a printout needs beside the book and the settings: the ledger's column rules, the
// date rules, the screen font the ledger is measured with and the screen's pixels per inch.
struct PrintSourceContext {
    const ColumnRules &rules;
    DateContext dates;
    const TextMeasurer &screenFont;
    int pixelsPerInch = 96;
};
// A document as the layouts read it: the book or its view, the paper of the settings (or
// `paperCode` when given), the settings' column widths, titles and the corporate header's
// texts. The result points into the document and the settings.
print::PrintSource printSourceOf(const BookDocument &doc, const SettingsRecords &settings,
                                 const PrintSourceContext &context, const std::string &paperCode = {});
// The session's document and settings, measured with the ledger's screen font.
print::PrintSource printSourceOf(Session &s, const std::string &paperCode = {});
// The denomination table page from the counter's sheet.
print::PrintSource denominationPrintSource(Session &s, const print::DenominationSheet &sheet);

// The print command (印刷, or 印刷プレビュー when preview); false when it stopped at a check.
bool runPrintCommand(Session &s, bool preview);
// The denomination counter's 印刷 and 印刷プレビュー: the print window on the table page.
// False when refused (the screen's scale changed) or when the pass failed.
bool printDenominationTable(Session &s, const print::DenominationSheet &sheet, bool preview);

} // namespace vz
