// A data folder that was copied, moved or restored elsewhere still holds the settings of
// its old place: the deposit books' folder (and the cash book, lists and history) name the
// other data folder. A start asks once whether to use the folder's own BankBox; the
// answer is kept (Yes: the settings point into this folder; No: a small file in the data
// folder accepts the other folder). Postings never write into another data folder
// without that answer.
#pragma once

#include "io/journal.h"
#include "settings/booksettings.h"

#include <string>
#include <vector>

namespace vz {

class Messages;
struct ComRecord;

namespace own_folder_text {
inline constexpr const char *kAskBefore = "設定されている預金出納帳のフォルダ「";
inline constexpr const char *kAskMiddle = "」は、このデータフォルダ「";
inline constexpr const char *kAskAfter =
    "」の外にあります。\r（データフォルダをコピー・移動・復元した場合です。）\r\r"
    "このデータフォルダのBankBoxを使いますか？\r"
    "「いいえ」を選ぶと、これまでのフォルダの出納帳に書き込みます。";
inline constexpr const char *kOutsideBefore = "「";
inline constexpr const char *kOutsideAfter =
    "」は別のデータフォルダにあるため、書き込みませんでした。何も変更していません。\r"
    "このデータフォルダのBankBoxを使うには、プログラムを起動し直して「はい」を選んで下さい。";
} // namespace own_folder_text

// The file of the data folder that keeps a No: the data folder it was answered in, then
// the other data folder accepted (CP932 lines).
inline constexpr const char *kOwnFolderAnswerFile = "OtherFolder.txt";

// The other data folder the settings' deposit-book folder lies in: its nearest folder that
// holds "VoroZer.ini", else the folder above a "BankBox", else the deposit-book folder itself.
std::string otherDataFolderOf(const std::string &depositFolder);

// At start, after the settings were read: when the deposit-book folder lies outside the
// data folder and no answer was kept for it, asks (Yes preselected). Yes points every
// setting inside the other data folder at the same place in this one (the book types'
// list files too) and the deposit books at this folder's BankBox (returns true: both
// settings files must be written); No keeps the answer in the data folder.
bool settleOwnFolders(ComRecord &com, BookSlots &bookTypes, const std::string &dataFolder,
                      Messages &messages);

// The first write a command may not make from this data folder: a file inside another
// data folder (a folder above it holds "VoroZer.ini") that no kept answer accepts. ""
// when every write may go.
std::string refusedOutsideWrite(const std::vector<JournalWrite> &writes, const std::string &dataFolder);

} // namespace vz
