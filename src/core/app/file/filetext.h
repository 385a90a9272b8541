// Messages of loading and saving books.
#pragma once

namespace vz::file_text {

// Each Before/After pair frames a text the caller supplies (a folder, file or path) as Before +
// text + After, and each "\r" inside a message starts a new line of the shown message.
inline constexpr const char *kFolderMissingBefore = "フォルダ『";
inline constexpr const char *kFolderMissingAfter =
    "』が見つからないので自動読込ができません。\r《ファイル．．．開く》で捜し、手動で読み込んで下さい。";
// startNewYear shows this as a Yes/No question with Yes preselected. Any other answer stops the
// year change.
inline constexpr const char *kAskSave = "内容が変更されています。保存しますか？";
// The text opens mid-sentence, so the caller puts the name of what was given in front of it.
inline constexpr const char *kNotABook = "以外が指定されました。読込できません。";
inline constexpr const char *kNotADepositBook = " は預金出納帳ではありません。";
inline constexpr const char *kCreateNew = "ファイルを新規に作成します。";
inline constexpr const char *kFileMissingBefore = "『";
inline constexpr const char *kFileMissingAfter =
    "』が見つからないので自動読込ができません。\r《ファイル．．．開く》で捜し、手動で読み込んで下さい。";
inline constexpr const char *kAutoBackupAnnounce =
    "　これから表示されるファイルは自動バックアップされたものです。";
inline constexpr const char *kBackupAnnounce = "　これから表示されるファイルはバックアップされたものです。";
// kAskHeisei and kAskHeiseiAfter frame the caller's text inside the brackets as a single question.
inline constexpr const char *kAskHeisei = "今、開こうとしている出納帳（";
inline constexpr const char *kAskHeiseiAfter = "）には「平成」のデータが入っていますか？";
inline constexpr const char *kCheckCodes =
    "西暦符号が間違っていたなら「表示．．．西暦符号を作り直す」で修正して下さい。";
inline constexpr const char *kEraBook =
    "この出納長は和暦となっております。「設定．．．詳細設定」で和暦に変更して下さい。";
inline constexpr const char *kRow1NoDate =
    "【警告】１行目の年月日が空白です。印刷不良となる場合がありますのでご注意下さい。";
// kReadError and kOpenErrorAfter end with the same advice, so a change to that advice belongs in
// both.
inline constexpr const char *kReadError =
    "ファイル読込時にエラーが発生しました。金額を再確認して下さい。\rまたは、マシンを再起動してみて下さい。\r"
    "\r"
    "再起動しても改善されない場合、　《ファイル．．．バックアップの読込》　でＯＬＤファイルを開いて下さい。\r"
    "\r"
    "ご注意：　この問題は本日中に解決して下さい。明日になるとバックアップファイル内容も異常となります。";
inline constexpr const char *kOpenErrorBefore = "「";
inline constexpr const char *kOpenErrorAfter =
    "」が異常です。マシンを再起動してみて下さい。\r\r"
    "再起動しても改善されない場合、　《ファイル．．．バックアップの読込》　でＯＬＤファイルを開いて下さい。\r"
    "\r"
    "ご注意：　この問題は本日中に解決して下さい。明日になるとバックアップファイル内容も異常となります。";

inline constexpr const char *kCalcFailed = "計算異常のため保存できません。マシンを再起動してみて下さい。";
inline constexpr const char *kSortedOverwrite =
    "これは並べ替えられたデータです。\r「名前を付けて保存」を実行下さい。";
inline constexpr const char *kSummaryOverwrite =
    "集計表を上書き保存はできません。\r「名前を付けて保存」を行うか元データに戻して下さい。";
inline constexpr const char *kConfirmOverwrite = "元の内容に上書きされます。よろしいですか？";
inline constexpr const char *kOverwriteMissingBefore = "上書きしようとしましたが";
inline constexpr const char *kOverwriteMissingAfter =
    "が見つかりません。\r「名前を付けて保存」を実行下さい。";
inline constexpr const char *kSortedSameName =
    "これは並べ替えられたデータです。元のファイル名では保存できません。";
inline constexpr const char *kSummarySameName =
    "これは集計されたデータです。元のファイル名では保存できません。";
// kNoDateWarning and kNoCodeWarning start with 行目, so the caller puts the row number in front of
// them.
inline constexpr const char *kNoDateWarning = "行目の年月日が空白です。入出金のある行は必ず入力して下さい。";
inline constexpr const char *kNoCodeWarning = "行目の西暦符号が空白です。左端の月日セルでEnterして下さい。";

// Messages of this program for cases the original rules leave unsafe.
inline constexpr const char *kPartialOverwrite =
    "この出納帳は読込の途中でエラーとなったため、元のファイルには上書き保存できません。\r"
    "「名前を付けて保存」で別の名前を付けて保存して下さい。";
// nextBookBytes builds row number + kUnencodableCellBefore + the column's title from row 0 +
// kUnencodableCellAfter.
inline constexpr const char *kUnencodableCellBefore = "行目の「";
inline constexpr const char *kUnencodableCellAfter =
    "」にファイルに保存できない文字があります。文字を直してから保存して下さい。";
inline constexpr const char *kNotABookFileAfter =
    "」は出納帳のファイルとして読めません。表示中の出納帳はそのままです。";
inline constexpr const char *kBadPath =
    "ファイル名に使用できない文字が含まれています。別の名前を指定して下さい。";
// writeNewYear puts the path of the first file that may not be written between this pair.
inline constexpr const char *kWriteFailedBefore = "「";
inline constexpr const char *kWriteFailedAfter =
    "」に書き込みできませんでした。ディスクの空き容量と書き込み権限を確認して下さい。\r元のファイルはそのまま"
    "残っています。";
// A book whose file the user may not write (a read-only file, folder or medium): opened for
// viewing, and refused at saving with the offer of 名前を付けて保存 (Yes / No).
inline constexpr const char *kViewOnlyBefore = "「";
inline constexpr const char *kViewOnlyAfter =
    "」はこの場所に保存できないため、表示のみで開きます。\r"
    "変更を残すときは「名前を付けて保存」で別の場所に保存して下さい。";
inline constexpr const char *kNotWritableBefore = "「";
inline constexpr const char *kNotWritableAfter =
    "」は書き込みが禁止されているため保存できません。\r「名前を付けて保存」で別の場所に保存しますか。";
// A book another running copy of the program holds (its lock beside the book).
inline constexpr const char *kHeldElsewhereBefore = "「";
// This pair is for opening, where the book is taken read-only. kHeldOverwrite is for saving over a
// book that another copy holds.
inline constexpr const char *kHeldElsewhereAfter =
    "」は別のウィンドウで起動中のプログラムが開いています。\r読み取り専用で開きます。"
    "変更を残すときは「名前を付けて保存」で別の名前を付けて保存して下さい。";
inline constexpr const char *kHeldOverwriteBefore = "「";
inline constexpr const char *kHeldOverwriteAfter =
    "」は別のウィンドウで起動中のプログラムが開いているため、上書き保存できません。\r"
    "「名前を付けて保存」で別の名前を付けて保存しますか。";

} // namespace vz::file_text
