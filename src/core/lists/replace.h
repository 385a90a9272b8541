// Search and replace in the lines of a book: the case folding the replacement and the
// histories compare with, replacing every occurrence in a cell, the two history files
// ("TSerch.dat", "TReplace.dat"), the replace dialog without its window, and the search
// that asks about each hit.
#pragma once

#include "base/messages.h"
#include "ledger/book.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

namespace replace_text {
// Ends in four full-width blanks.
inline constexpr const char *kAskReplace = "置換してよろしいですか？　　　　";
inline constexpr const char *kEmptySearch = "検索文字列が未入力です。";
inline constexpr const char *kSearchHistoryFailed = "使用済み検索文字列の読み込みに失敗しました。";
inline constexpr const char *kReplaceHistoryFailed = "使用済み置換文字列の読み込みに失敗しました。";
inline constexpr const char *kNotFound = "見つかりませんでした。";
// A history file could not be written: its name follows.
inline constexpr const char *kHistoryWriteFailed = "履歴ファイルを保存できませんでした。";
// After a run that replaced cells: the count + "件置換しました。".
inline constexpr const char *kReplacedAfter = "件置換しました。";
} // namespace replace_text

inline constexpr const char *kSearchHistoryFile = "TSerch.dat";
inline constexpr const char *kReplaceHistoryFile = "TReplace.dat";
constexpr std::size_t kHistoryLimit = 30;

// Simple case folding of Latin (ASCII, Latin-1, Latin Extended-A), full-width Latin, Greek
// and Cyrillic letters; every other character stays. One code point folds to one.
std::u32string foldCase(std::string_view utf8);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Every occurrence of `search` in `text`, letters compared without regard to case, replaced
// by `replacement`, from left to right; the search goes on after each replacement, so a
// replacement holding the search text is not replaced again.
std::string replaceIgnoringCase(std::string_view text, std::string_view search, std::string_view replacement);

// A history file: one entry a line, newest first. A missing file is an empty history;
// false when the file cannot be read or is not CP932.
bool readHistory(const std::string &path, std::vector<std::string> &entries);
// The text becomes the first entry: an entry equal to it without regard to case goes, and
// the list keeps at most kHistoryLimit entries. An empty text changes nothing.
void addToHistory(std::vector<std::string> &entries, const std::string &text);
// Writes the whole list (CP932, CR LF, atomically). False when nothing was written.
bool writeHistory(const std::string &path, const std::vector<std::string> &entries);

enum class ReplaceMode { Subject, Description, All };

// The replace dialog without its window.
struct ReplaceDialogModel {
    ReplaceMode mode = ReplaceMode::Description;
    std::string dataFolder;
    std::vector<std::string> searchHistory, replaceHistory;
    std::string searchText, replacementText;
    bool fromTop = false; // 置換開始位置: ノートの先頭から (else カーソル位置から)
    int cursorColumn = 0; // the ledger's current column when the dialog opens

    std::string caption() const;
    int helpTopic() const;
    // Showing: the histories from their files (a failure is reported and that box stays
    // empty), their first entries in the boxes, and text selected in the ledger's cell
    // editor as the search text.
    void load(const std::string &selectedText, Messages &messages);
    // Whether text selected in the current cell becomes the search text: only in a text
    // column the mode searches (a date or amount selected on entering its cell is not
    // something to search for).
    bool takesSelectedText() const;
    // OK: refused with its message while the search text is empty; otherwise each history
    // whose box holds a text takes it and is written. True when the dialog closes.
    bool accept(Messages &messages);
};

// The cells a mode searches: subject, description, or every column from 1 to 14.
std::vector<int> replaceColumns(ReplaceMode mode);

struct ReplaceOutcome {
    int hits = 0;                // cells found (asked about or replaced)
    int changed = 0;             // cells whose text changed
    bool cancelled = false;      // Cancel ended the search
    bool amountsChanged = false; // a cell of the price, quantity, amount or balance columns changed
};

// Searches rows startRow..maxl of the book, in each row the mode's columns in order, for
// cells holding `search` (letter case counting). Each hit is asked about (Res::Yes, No,
// Cancel, All) until All was answered; Yes and All replace in that cell. The marker of a
// special row (carry, subtotal, period and grand totals) is never a hit.
ReplaceOutcome replaceInBook(Book &book, ReplaceMode mode, const std::string &search,
                             const std::string &replacement, int startRow,
                             const std::function<int(int row, int column)> &ask);

} // namespace vz
