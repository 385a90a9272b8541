// The file history of the ファイル menu: the last four cash books, most recent first,
// kept in `fileHistory` of "VoroZer.ini".
#pragma once

#include "settings/comrecord.h"

#include <array>
#include <string>

namespace vz {

class Session;

namespace history_text {
inline constexpr const char *kDepositBook = "預金出納帳では使用できません。";
inline constexpr const char *kNoHistory = "ファイル履歴はありません。";
inline constexpr const char *kAskClear = "ファイルの履歴が消えます。よろしいですか？";
} // namespace history_text

using FileHistory = std::array<std::string, 4>;

// Puts the path first; an equal entry elsewhere goes, the others move down without gaps
// and the fourth falls out. An empty path changes nothing.
void rememberInHistory(FileHistory &entries, const std::string &path);
// The menu caption of a path: its first 12 characters + ".../" + its file name.
std::string historyCaption(const std::string &path);
// The caption of entry `index` (0..3) of the menu; empty when the entry is empty (its item
// is hidden).
std::string historyMenuCaption(const ComRecord &com, int index);
bool historyIsEmpty(const ComRecord &com);

// After a cash book was loaded or saved (not by the backup timer): its path goes to the
// top of the history. Deposit books are not remembered.
void noteBookInHistory(Session &s, const std::string &path);
// Choosing history entry `index` (0..3): refused for a deposit book; otherwise the
// unsaved-changes question, then the entry becomes `cashBookPath` and is loaded without a
// dialog. Returns whether a book was read.
bool openHistoryEntry(Session &s, int index);
// ファイル履歴のクリア: asks, empties the four entries and writes "VoroZer.ini" with
// `MonthDayOnly` as it was at start (the open book keeps its own). Returns whether the
// history was cleared.
bool clearHistory(Session &s);

} // namespace vz
