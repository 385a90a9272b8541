// 会計ソフト用仕訳データ作成: the shown book (or the cash book with every deposit book) as
// journal data in an accounting package's import layout, with the data folder's table of
// subjects to the package's accounts.
#pragma once

#include "deposit/accountmap.h"
#include "deposit/journalexport.h"

#include <optional>
#include <string>
#include <vector>

namespace vz {

class Session;
class Messages;
class BookDocument;
struct BookOpenContext;

struct JournalExportRequest {
    JournalFormat format = JournalFormat::Yayoi;
    bool combined = false;
    int firstRow = 1, lastRow = 0; // 0: to the end
};

// The data folder's table of subjects; an empty table when the file is missing. A file
// that cannot be read is named in a message and gives nullopt.
std::optional<AccountMap> loadAccountMap(const std::string &dataFolder, Messages &m);
// Writes the table atomically; false (after a message) when it could not be written.
bool saveAccountMap(const std::string &dataFolder, const AccountMap &map, Messages &m);

// The entries of the request on the shown book; nullopt after the refusal's message
// (unmapped subjects, lines without subject, date or readable amount, a missing deposit
// book), before anything is written.
// `accounts`: the deposit books a combined journal takes, in order; `context` reads them.
// With `unmapped`, subjects without an account are handed back there instead of said.
std::optional<JournalBuild> buildJournalOf(const BookDocument &doc, const std::vector<std::string> &accounts,
                                           const std::string &dataFolder, BookOpenContext &context,
                                           const JournalExportRequest &request,
                                           std::vector<std::string> *unmapped = nullptr);
// The shown book, with the account box's accounts. Subjects without an account are listed
// with the offer to open the mapping editor; after it is saved the journal is built again.
std::optional<JournalBuild> buildJournalOf(Session &s, const JournalExportRequest &request);

// Writes the entries to target in the request's layout, atomically, never over a book file or
// the data folder's table of subjects, and tells the outcome; false when nothing was written.
bool writeJournalFile(const std::string &dataFolder, const JournalExportRequest &request,
                      const JournalBuild &build, const std::string &target, Messages &m);

namespace journal_command_text {
inline constexpr const char *kCaption = "会計ソフト用仕訳データ作成";
inline constexpr const char *kMapUnreadableBefore = "科目の対応表「";
inline constexpr const char *kMapUnreadableMiddle = "」の ";
inline constexpr const char *kMapUnreadableAfter = " 行目が読めません。対応表を直して下さい。";
inline constexpr const char *kMapWriteFailedBefore = "科目の対応表「";
inline constexpr const char *kMapWriteFailedAfter = "」に書き込みできませんでした。";
inline constexpr const char *kMapUnencodableBefore = "科目「";
inline constexpr const char *kMapUnencodableAfter = "」の対応にファイルに書けない文字があります。";
inline constexpr const char *kBookTargetAfter =
    "」は出納帳のファイルです。仕訳データで上書きすることはできません。別の名前を指定して下さい。";
inline constexpr const char *kMapTargetAfter =
    "」は科目の対応表です。仕訳データで上書きすることはできません。別の名前を指定して下さい。";
inline constexpr const char *kWriteFailedAfter =
    "」に書き込みできませんでした。ディスクの空き容量と書き込み権限を確認して下さい。\r"
    "仕訳データは作成しませんでした。";
inline constexpr const char *kCombinedNeedsCash = "まとめての作成は現金出納帳を表示してから実行して下さい。";
} // namespace journal_command_text

} // namespace vz
