// The start of a batch command that only reads: the messages it gives when there is no data
// folder to read (reading never creates one).
#pragma once

namespace vz::reading_text {
// Around the data folder's path: the folder, or the settings file in it, does not exist.
inline constexpr const char *kNoDataFolderBefore = "データフォルダ「";
inline constexpr const char *kNoDataFolderAfter =
    "」が見つかりません（設定ファイル VoroZer.ini がありません）。読み込むだけのコマンドはデータフォルダを"
    "作りません。先に daxilo-cli init で作成するか、--data-folder で正しいフォルダを指定して下さい。";
} // namespace vz::reading_text
