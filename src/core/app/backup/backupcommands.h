// Backup of the data folder to removable media, its restore, and the denomination counter:
// the commands of the main window with their questions and messages.
#pragma once

#include <string>

namespace vz {

class Session;

namespace backup_text {
inline constexpr const char *kBackupTitle = "システムバックアップ";
inline constexpr const char *kRestoreTitle = "システム復元中";
inline constexpr const char *kAskBackupBefore = "使用中の全データを外部メディアに保存します。\r";
inline constexpr const char *kAskBackupAfter = " メガ以上空きのある外付けメディアをセットしてください。";
inline constexpr const char *kAskBackupTail = "\r　　\rなお、このメディアは新ＰＣへの引越にも利用できます。";
inline constexpr const char *kAskDrive = "ドライブに保存してよろしいですか？";
inline constexpr const char *kNoMedium = "外付けメディアが見つかりませんでした。\rもう一度やり直して下さい。";
inline constexpr const char *kDeleteFailed = "ホルダ及びファイル削除に失敗しました。";
inline constexpr const char *kSavedBefore = "出納帳データは ";
inline constexpr const char *kSavedAfter = "ドライブに保存されました。　";
inline constexpr const char *kElapsed = "経過タイム  ";
inline constexpr const char *kSavedTail = "\r　　\r新ＰＣへ引越す場合は、このメディアをご利用ください。";
inline constexpr const char *kBackupFailed = "出納帳データの保存に失敗しました。";
inline constexpr const char *kAskRestore = "外付けメディアの出納帳データをハードディスクに戻します。\rデータ"
                                           "の入っている外付けメディアをセットしてください。";
inline constexpr const char *kNoBackupMedium =
    "rureVAフォルダのある外付けメディアが見つかりませんでした。\rもう一度やり直して下さい。";
inline constexpr const char *kAskRestoreFrom = "ドライブの出納帳データをハードディスクに戻します。";
// The restore question's lines after the medium: when the backup was made, and what it does
// to the data folder.
inline constexpr const char *kBackupMadeBefore = "\rこのバックアップは ";
inline constexpr const char *kBackupMadeAfter = " に作られたものです。";
inline constexpr const char *kRestoreReplaces =
    "\rデータフォルダにある同じ名前のファイルは、バックアップの内容で置き換えられます。";
inline constexpr const char *kRestoredBefore = "出納帳データは ";
inline constexpr const char *kRestoredAfter = " に戻されました。";
inline constexpr const char *kRestoredGap = "\r   \r";
inline constexpr const char *kRestoreFailed = "出納帳データのインポートに失敗しました。";
// Messages of this program where the rules leave the data unsafe.
inline constexpr const char *kSaveBeforeBackup = "保存してから＜出納帳データのバックアップ＞を実行下さい。";
inline constexpr const char *kSaveBeforeRestore = "保存してから＜出納帳データの復元（引越）＞を実行下さい。";
inline constexpr const char *kBackupOverlaps =
    "このメディアの保存先はデータフォルダと重なっているため、バックアップできません。\r"
    "データフォルダの外にある外付けメディアを選んで下さい。";
inline constexpr const char *kRestoreOverlaps =
    "外付けメディアのrureVAフォルダがデータフォルダと重なっているため、復元できません。";
inline constexpr const char *kAskDeleteOldFirst =
    "外付けメディアの空き容量が足りません。\r前回のバックアップを先に削除してから保存しますか？\r"
    "（保存に失敗すると、前回のバックアップも残りません。）";
inline constexpr const char *kBackupCancelled =
    "バックアップを中止しました。外付けメディアの前回のバックアップはそのまま残っています。";
inline constexpr const char *kHeldBefore = "「";
inline constexpr const char *kHeldAfter = "」は他で起動中のプログラムが開いているため、復元できません。\rその"
                                          "プログラムを終了してから、もう一度実行して下さい。";
inline constexpr const char *kRestoreEnds =
    "復元したデータを使うため、プログラムを終了します。もう一度起動して下さい。";
inline constexpr const char *kRestoreNothingChanged = "データフォルダは何も変更していません。";
// What the restore's journal names, for the message of a start that completes it.
inline constexpr const char *kRestoreLabel = "出納帳データの復元（引越）";
} // namespace backup_text

// 出納帳データのバックアップ（引越）: true when the backup was written.
bool backupData(Session &s);
// 出納帳データの復元（引越）: true when the data was restored (the run then ends).
bool restoreData(Session &s);
// 金種計算: the counter window on the data folder's "MoneyKind.csv".
bool openDenominationCounter(Session &s);

} // namespace vz
