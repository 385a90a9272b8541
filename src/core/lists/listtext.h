// Messages of the code lists, their pickers and editors.
#pragma once

namespace vz::list_text {

// These two parts go around the name of the subject file used last time that is now missing; the
// second part sends the user to the settings menu to create a subject list.
inline constexpr const char *kSubjectMissingBefore = "前回の科目ファイル ";
inline constexpr const char *kSubjectMissingAfter =
    " が見つかりません。\r＜設定．．．科目リストの作成＞をクリックして下さい。";
// The description-list counterpart, with the name between full-width parentheses.
inline constexpr const char *kDescriptionMissingBefore = "前回の摘要リスト（";
inline constexpr const char *kDescriptionMissingAfter =
    "）が見つかりません。\r＜設定．．．摘要リストの作成＞をクリックして下さい。";
// Says that a usage count has passed its largest value and is reset to zero.
inline constexpr const char *kCountOverflow = "使用頻度カウントが最大値を超えました。ゼロに初期化します。";
inline constexpr const char *kNotFound = "見つかりません。";
inline constexpr const char *kAutoFillAsk = "科目コードを自動入力し、正しいコードに変更します。";
inline constexpr const char *kAddAskAfter = " を摘要リストに登録します。";
// Refuses an addition because an identical entry is already registered.
inline constexpr const char *kAddDuplicate = "同ものが登録されております。追加できません。";
// Asks whether to save changed contents; unlike most texts here it breaks the line with CR LF
// rather than CR alone.
inline constexpr const char *kAskSave = "内容が変更されています。\r\n保存しますか？";
inline constexpr const char *kNotSavedYet = "このファイルは保存されていません。保存した後で実行して下さい。";
inline constexpr const char *kRemovable = "リムーバブルディスクは指定できません。";
inline constexpr const char *kUseSubjectAsk = "この科目リストを標準科目リストとします。";
inline constexpr const char *kUseDescriptionAsk = "この摘要リストを標準摘要リストとします。";
inline constexpr const char *kOtherThan = "以外が指定されました。";
inline constexpr const char *kDuplicateMiddle = "行と";
inline constexpr const char *kDuplicateAfter = "行のコードが重複しています。";
// The 999 matches kMaxListRows; the description-list text that follows gives no number.
inline constexpr const char *kRowLimitSubject = "999行に達しました。これ以上行を増やせません。";
inline constexpr const char *kRowLimitDescription = "これ以上行を増やせません。";
inline constexpr const char *kPasteSubjectCell = "科目のセルを指定して下さい。";
// Follows a row number: that row's subject name is wrong, and the text says how to pick one from
// the subject list or how to silence the warning by blanking the cell.
inline constexpr const char *kWrongSubjectName =
    " 行目の［科目名］が間違っています。\r\r科目名を正しく入力するには［科目名セル］をダブルクリックすると\r"
    "科目リストが表示されますからマウスで指定して下さい。\r\rまたは［科目名セル］を空白にするとこの警告は表示"
    "されま"
    "せん。";
inline constexpr const char *kSubjectEditorMissing =
    "科目ファイル名が見つかりません。\r＜設定．．．現金出納帳タイプの設定．．．使用ファイル名＞を確認して下さ"
    "い。\r"
    "\rまたは、以下の順序で実行下さい。\r①＜ファイル．．．開く＞で科目リストを捜し画面に表示させます。\r②＜フ"
    "ァイル"
    "．．．この科目リストを使う＞をチェックします。";
inline constexpr const char *kDescriptionEditorMissing =
    "摘要ファイル名が見つかりません。\r＜設定．．．現金出納帳タイプの設定．．．使用ファイル名＞を確認して下さ"
    "い。\r"
    "\rまたは、以下の順序で実行下さい。\r①＜ファイル．．．開く＞で摘要リストを捜し画面に表示させます。\r②＜フ"
    "ァイル"
    "．．．この摘要リストを使う＞をチェックします。";

// Messages of this program's own.
inline constexpr const char *kPartialBefore = "「";
// Read in order, kPartialBefore, a file name, this text, a line number, kPartialAfter, a reason
// and kPartialEnd say that the rows from that line on could not be read and that only the rows
// read are shown, with nothing written to the file.
inline constexpr const char *kPartialMiddle = "」の";
inline constexpr const char *kPartialAfter = "行目から先が読み込めませんでした（";
inline constexpr const char *kPartialEnd =
    "）。\r読み込めた行だけを表示します。このファイルには書き込みません。";
// The three reasons match ListReadProblem's NotCp932, BrokenQuote and TooManyRows: a character
// outside Shift JIS, a quote never closed, more than 999 rows.
inline constexpr const char *kReasonNotCp932 = "シフトJISでない文字があります";
inline constexpr const char *kReasonBrokenQuote = "引用符が閉じていません";
inline constexpr const char *kReasonTooManyRows = "999行を超えています";
inline constexpr const char *kEmptyFileAfter = "」は空のファイルです。\rこのファイルには書き込みません。";
inline constexpr const char *kUnreadableAfter =
    "」が読み込めませんでした。\rこのファイルには書き込みません。";
// A list read only in part can be saved only under another name, in line with
// ListFileRead::partial.
inline constexpr const char *kPartialNoWrite = "このリストは一部しか読み込めていないため、元のファイルには書"
                                               "き込めません。\r「名前を付けて保存」を実行下さい。";
inline constexpr const char *kPartialListNoAdd =
    "この摘要リストは一部しか読み込めていないため、追加登録はできません。";
// After a row number and before a column name, this text and the next report a cell with a
// character the file cannot hold, as ListEncodeFailure locates it.
inline constexpr const char *kUnencodableMiddle = "行目の";
inline constexpr const char *kUnencodableAfter =
    "に、ファイルに保存できない文字があります。\rその文字を直してから保存して下さい。";
inline constexpr const char *kWriteFailedAfter = "」に書き込めませんでした。";
inline constexpr const char *kCountNotWritten = "使用頻度を記録できませんでした。";
// Refuses to overwrite a file that is not a list file and asks for another name.
inline constexpr const char *kNotAListAfter =
    "」はリストのファイルではないため、上書きできません。別の名前を指定して下さい。";

} // namespace vz::list_text
