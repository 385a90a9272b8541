// Window-level commands of the main window: the settings resets, the column commands,
// help and download, the book title label and the grid style box.
#pragma once

#include <string>

namespace vz {

class Session;
struct BookDocument;

namespace window_text {
// After the caption of a book shown for viewing only (read-only, or held by another copy).
inline constexpr const char *kReadOnlyTitle = "［読み取り専用］";
inline constexpr const char *kTitleLabelClick = "「設定．．．現金出納帳タイプの設定」で変更できます。";
inline constexpr const char *kAskCellWidths = "セル幅を必要最小限にセットします。";
inline constexpr const char *kCellWidthsReset = "セル幅が初期値に戻りました。";
inline constexpr const char *kHideMark =
    "初心者の方はマークを表示してご利用下さい。トラブルを防ぐことができます。";
inline constexpr const char *kHideWesternCode =
    "初心者の方は西暦符号を表示してご利用下さい。トラブルを防ぐことができます。";
inline constexpr const char *kSaveBeforeReset = "保存してから＜初期設定に戻す＞を実行下さい。";
inline constexpr const char *kAskReset = "初期設定に戻してよろしいですか？";
// After the path of "VoroZer.ini".
inline constexpr const char *kResetDeleteFailed =
    "の削除に失敗しました。「システムファイルの初期化」を実行して下さい。";
inline constexpr const char *kResetDone = "初期設定に戻りました。一旦、終了します。";
inline constexpr const char *kSaveBeforeInit = "保存してから＜システムファイルの初期化＞を実行下さい。";
inline constexpr const char *kAskInit =
    "この機能はマシン異常の場合に有効ですが、先に「初期設定に戻す」を実行して解決できない時にご利用下さい。\r"
    "システムファイルを初期化してよろしいですか？";
inline constexpr const char *kInitDone = "システムファイルの初期化が完了しました。一旦、終了します。";
// After the path of "VoroZer.ini".
inline constexpr const char *kInitDeleteFailed = "の削除に失敗しました。エクスプローラで削除して下さい。";
inline constexpr const char *kAskExitForDownload = "保存無し終了します。よろしいですか？";
// Around the path of "Readme.txt" when it is missing.
inline constexpr const char *kReadmeMissingBefore = "「";
inline constexpr const char *kReadmeMissingAfter = "」が見つかりません。";
} // namespace window_text

inline constexpr const char *kDownloadUrl = "https://vozirod.example.jp/download/";
inline constexpr const char *kReadmeFileName = "Readme.txt";

// Help topics of the ヘルプ and ファイル menus.
namespace help_topic {
inline constexpr int kContents = 10006;
inline constexpr int kUserSupport = 10003;
inline constexpr int kUninstall = 10107;
inline constexpr int kMoveToNewMachine = 10124;
} // namespace help_topic

// 初期設定に戻す: refused while the book has unsaved changes; after its question the
// settings file is made again from its defaults (keeping the user's name, section and the
// last book), the dates take the era form, the book and the settings are saved and the
// run ends. Returns whether the settings were reset.
bool resetSettings(Session &s);
// システムファイルの初期化: refused while the book has unsaved changes; after its question
// "VoroZer.ini" is deleted and the run ends without writing anything.
bool initSystemFiles(Session &s);
// セル幅の初期化 with its question and message.
bool resetCellWidthsCommand(Session &s);
// マークを表示する and 西暦符号を表示する.
bool toggleMarkColumn(Session &s);
bool toggleWesternCodeColumn(Session &s);
// 最新版のダウンロード: after the question when there are unsaved changes, the download
// page opens and the run ends without saving the book.
bool downloadLatest(Session &s);
// Readme.txtを見る.
bool showReadme(Session &s);

// The book title label of the second toolbar.
std::string bookTitleText(Session &s);
// The window's title: the book's caption, marked when the book is shown for viewing only.
std::string windowTitleText(const BookDocument &doc);
// A click on the title label.
void titleLabelClicked(Session &s);
// The grid style box chose item 0 (標準タイプ), 1 (OS依存タイプ) or 2 (グラデーション).
void gridStyleChosen(Session &s, int index);

} // namespace vz
