// Finding the data folder and installing the first run's files.
#pragma once

#include "app/session/platform.h"

#include <string>
#include <vector>

namespace vz {

namespace startup_text {
// Appended to the data folder's path.
inline constexpr const char *kDataFolderMissing =
    " フォルダが見つかりません。rureVAを書き換えないで正しくインストールして下さい。";
// Appended to the path of "CashBox".
inline constexpr const char *kCashBoxMissing = " が見つかりません。フォルダを確認して下さい。";
// Around the data folder's path: the folder exists but files cannot be written into it.
inline constexpr const char *kDataFolderReadOnlyBefore = "データフォルダ「";
inline constexpr const char *kDataFolderReadOnlyAfter =
    "」に書き込みできません。フォルダの書き込み権限を確認して下さい。";
// Around the data folder's path: an ordinary run on a folder that takes no files goes on
// for viewing.
inline constexpr const char *kDataFolderViewOnlyBefore = "データフォルダ「";
inline constexpr const char *kDataFolderViewOnlyAfter =
    "」に書き込みできません。\r出納帳は表示のみで開きます。設定と出納帳はこのフォルダに保存できません。";
inline constexpr const char *kNewEra =
    "新元号が始まりました。「設定．．．詳細設定」で和暦元号を書き換えて下さい。";
inline constexpr const char *kFirstRunNotice =
    "操作途中で「どうしていいか判らない」場合、両手を膝に置いて１５秒待って下さい。\r\r"
    "簡単な説明「スタートガイド」が表示されます。\r"
    "なお、「スタートガイド」の利用はサンプル出納帳が表示されてからとなります。";
inline constexpr const char *kScaleChanged =
    "Windowsのフォントスケール(DPI)が変更されています。\r"
    "現金出納帳を自動調整しましたのでセル間隔や印刷プレビューをご確認ください。";
// A first run whose program files are not where the program looks for them; the missing
// files follow, one a line.
inline constexpr const char *kInstallFilesMissing =
    "プログラムと一緒にインストールされるファイルが見つかりません。正しくインストールし直して下さい。"
    "データフォルダには何も作成しませんでした。\r見つからないファイル：";
inline constexpr const char *kYearBoxEmpty =
    "画面左上の「年ボックス」が異常です。出納帳の年を入力し、Enterキーを押して下さい。\r\r"
    "入力例：　和暦使用なら【01】　　西暦使用なら【2019】　半角数字を入れEnter";
} // namespace startup_text

inline constexpr const char *kSettingsFileName = "VoroZer.ini";
inline constexpr const char *kSamplesFolder = "samples"; // in the program's data folder
inline constexpr const char *kCashBoxFolder = "CashBox";
inline constexpr const char *kBankBoxFolder = "BankBox";
inline constexpr const char *kCodeFolder = "CashCode";
inline constexpr const char *kAnnualSample = "令和１(年締用).csv";
inline constexpr const char *kMonthlySample = "令和１(月締用).csv";

// The data folder: the --data-folder option, else $VOZIROD_DATA, else the documents
// folder + "/rureVA". Relative folders are made absolute.
std::string chooseDataFolder(const std::string &option, const Platform &platform);

struct FirstRunFile {
    const char *source; // name in the program's samples folder
    const char *target; // path under the data folder
};
// The sample and starter files a first run installs.
const std::vector<FirstRunFile> &firstRunFiles();

struct FirstRunCopyResult {
    std::vector<std::string> copied; // targets written
    std::vector<std::string> failed; // targets that could not be written
};
// The program's files a first run into `dataFolder` would install but cannot: each sample
// whose target is missing and whose source is not in `samplesFolder` (full paths, in the
// order of firstRunFiles()). Empty for a complete install.
std::vector<std::string> missingInstallFiles(const std::string &samplesFolder, const std::string &dataFolder);

// Copies each sample whose target is missing (never overwrites, never deletes), then
// every file of the samples folder whose name contains "Readme.txt". Creates "CashBox",
// "BankBox" and "CashCode" when missing.
FirstRunCopyResult installFirstRunFiles(const std::string &samplesFolder, const std::string &dataFolder);

// True when a file can be created in the folder.
bool folderIsWritable(const std::string &folder);

} // namespace vz
