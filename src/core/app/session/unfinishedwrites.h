// What a start does before it reads any setting or book: completes the journals of
// commands a crash stopped half way, tells the user in one message, and removes the
// atomic writer's temporaries of processes that are gone.
#pragma once

#include "io/journal.h"

#include <string>

namespace vz {

class Messages;

namespace unfinished_text {
inline constexpr const char *kCompletedBefore = "前回、書き込みの途中で終了した処理を完了しました。\r";
inline constexpr const char *kCompletedFiles = "\r書き込んだファイル：\r";
inline constexpr const char *kCompletedMore = "ほか";
inline constexpr const char *kCompletedMoreAfter = "件";
inline constexpr const char *kRefusedBefore = "書き込み途中の記録「";
inline constexpr const char *kRefusedAfter =
    "」は壊れているため読めません。\rこの記録からは何も書き込んでいません。記録はそのまま残してあります。";
inline constexpr const char *kFailedBefore = "書き込み途中の記録「";
inline constexpr const char *kFailedMiddle = "」の処理を完了できませんでした。\r";
inline constexpr const char *kFailedAfter = "\r次回の起動時にもう一度書き込みます。";
// A command's own write that stopped half way (its journal stays for the next start).
inline constexpr const char *kUnfinishedBefore = "「";
inline constexpr const char *kUnfinishedAfter =
    "」に書き込めず、処理が途中で止まりました。\r次回の起動時に残りを書き込みます。";
// A command whose journal could not be written: nothing changed.
inline constexpr const char *kNotStartedBefore = "書き込みの記録「";
inline constexpr const char *kNotStartedAfter = "」を作れないため中止しました。何も変更していません。";
} // namespace unfinished_text

// Completes the data folder's journals and tells what was completed or refused; then removes
// leftover temporaries in the data folder and its sub-folders, and the staging folder of a
// restore that stopped (when every journal was completed). Returns false when a journal
// was left in place (refused or not completed).
bool completeUnfinishedWrites(const std::string &dataFolder, Messages &messages);

// The message of a command's journal commit that did not end Done ("" when it did).
std::string journalFailureText(const JournalResult &result);

} // namespace vz
