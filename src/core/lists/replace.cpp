/*
 * Compares and replaces text without regard to letter case, keeps the search and replacement
 * histories, and runs a search-and-replace over a book. Text is decoded to code points and each
 * one folds to exactly one code point, so positions in a folded copy match the original and the
 * text around a match keeps its own case. The dialog model reads both histories in load and writes
 * them back in accept. replaceInBook then walks the book row by row, calling ask for each hit
 * until All is answered.
 */
#include "lists/replace.h"

#include "io/atomicfile.h"
#include "io/encoding.h"

#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/editing.h"
#include <algorithm>

namespace vz {

namespace {

// ASCII and Latin-1 capitals lie 0x20 below their small letters, so 'A' (0x41) becomes 'a' (0x61).
char32_t foldCodePoint(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    // Every other ASCII code point returns here, so the ranges below only see non-ASCII ones.
    if (c < 0x80)
        return c;
    // Latin-1: À..Þ without ×.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // Latin Extended-A: capital and small letters alternate (even capital, odd small) in
    // 0100..012F, 0132..0137, 014A..0177; (odd capital, even small) in 0139..0148, 0179..017E.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    // In these ranges the capital is odd: 0x139 becomes 0x13A, and 0x13A stays as it is.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    // Capital Y with diaeresis folds to its small form in Latin-1 (0xFF), and the long s folds to
    // a plain 's'.
    if (c == 0x178)
        return 0xFF;
    if (c == 0x17F)
        return U's';
    // Greek capitals, and the final sigma.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2)
        return 0x3C3;
    if (c == 0x386)
        return 0x3AC;
    // Accented Greek capitals: 0x388 becomes 0x3AD, 0x38C becomes 0x3CC, and 0x38E becomes 0x3CD.
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    // Cyrillic.
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    // Cyrillic capitals 0x400..0x40F lie 0x50 below their small forms: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // Full-width Latin.
    if (c >= 0xFF21 && c <= 0xFF3A)
        return c + 0x20;
    return c;
}

// Each code point takes at least one byte, so the byte count bounds the reserve; the loop depends
// on nextCodePoint moving pos forward.
std::u32string codePoints(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size())
        out.push_back(nextCodePoint(utf8, pos));
    return out;
}

} // namespace

std::u32string foldCase(std::string_view utf8)
{
    std::u32string out = codePoints(utf8);
    for (char32_t &c : out)
        c = foldCodePoint(c);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return foldCase(a) == foldCase(b);
}

std::string replaceIgnoringCase(std::string_view text, std::string_view search, std::string_view replacement)
{
    // An empty needle would match at every position without moving on, so the text comes back
    // unchanged.
    if (search.empty())
        return std::string(text);
    const std::u32string original = codePoints(text);
    // The folded copy keeps the original's length, so an index found in it also indexes original;
    // the text kept between matches is copied from original so that its case survives.
    std::u32string folded = original;
    for (char32_t &c : folded)
        c = foldCodePoint(c);
    const std::u32string needle = foldCase(search);
    std::string out;
    std::size_t from = 0;
    for (;;) {
        // Example: text "AbcABC", search "abc", replacement "x" gives "xx". The search goes on
        // after the matched span, and only the folded text is ever searched, so the replacement is
        // never scanned again.
        const std::size_t at = folded.find(needle, from);
        for (std::size_t k = from; k < (at == std::u32string::npos ? original.size() : at); ++k)
            appendUtf8(out, original[k]);
        if (at == std::u32string::npos)
            break;
        out += replacement;
        from = at + needle.size();
    }
    return out;
}

bool readHistory(const std::string &path, std::vector<std::string> &entries)
{
    entries.clear();
    const TextFileRead read = readCp932Lines(resolvePath(path));
    // A missing file is no error: the history stays empty and true is returned.
    if (read.status == ReadStatus::Missing)
        return true;
    if (read.status != ReadStatus::Ok)
        return false;
    for (const std::string &line : read.lines) {
        if (line.empty())
            continue;
        // Blank lines and entries equal to an earlier one without regard to case are dropped, so
        // the earlier (newer) one is kept; once kHistoryLimit entries are held, later lines are
        // ignored.
        bool duplicate = false;
        for (const std::string &e : entries)
            duplicate = duplicate || equalsIgnoringCase(e, line);
        if (!duplicate && entries.size() < kHistoryLimit)
            entries.push_back(line);
    }
    return true;
}

void addToHistory(std::vector<std::string> &entries, const std::string &text)
{
    if (text.empty())
        return;
    // Example: with entries "abc" and "def", adding "ABC" removes "abc" and puts "ABC" first, so
    // the new spelling wins.
    std::erase_if(entries, [&](const std::string &e) { return equalsIgnoringCase(e, text); });
    entries.insert(entries.begin(), text);
    if (entries.size() > kHistoryLimit)
        entries.resize(kHistoryLimit);
}

bool writeHistory(const std::string &path, const std::vector<std::string> &entries)
{
    std::string bytes;
    // Nothing is written when an entry has no CP932 form.
    if (!encodeCp932Lines(entries, bytes))
        return false;
    return writeFileAtomic(resolvePath(path), bytes).ok;
}

std::string ReplaceDialogModel::caption() const
{
    switch (mode) {
    case ReplaceMode::Subject:
        return "科目の検索・置換";
    case ReplaceMode::Description:
        return "摘要の検索・置換";
    case ReplaceMode::All:
        break;
    }
    return "全ての検索・置換";
}

int ReplaceDialogModel::helpTopic() const
{
    return mode == ReplaceMode::Subject ? 10065 : mode == ReplaceMode::Description ? 10066 : 10067;
}

void ReplaceDialogModel::load(const std::string &selectedText, Messages &messages)
{
    searchText.clear();
    replacementText.clear();
    // A history that fails to read is cleared, so a partly filled list is never shown; the warning
    // does not stop the dialog.
    if (!readHistory(joinPath(dataFolder, kSearchHistoryFile), searchHistory)) {
        searchHistory.clear();
        messages.warning(replace_text::kSearchHistoryFailed);
    }
    if (!readHistory(joinPath(dataFolder, kReplaceHistoryFile), replaceHistory)) {
        replaceHistory.clear();
        messages.warning(replace_text::kReplaceHistoryFailed);
    }
    if (!searchHistory.empty())
        searchText = searchHistory.front();
    if (!replaceHistory.empty())
        replacementText = replaceHistory.front();
    // Selected text takes the place of the newest search entry, while the replacement box keeps
    // the newest replacement.
    if (!selectedText.empty())
        searchText = selectedText;
}

bool ReplaceDialogModel::takesSelectedText() const
{
    const int c = cursorColumn;
    // Date and amount columns are refused before the mode's columns are checked; this matters in
    // All mode, which searches every column.
    if (c == col::Date || c == col::WesternDate || c == col::Price || c == col::Quantity ||
        c == col::Income || c == col::Expense || c == col::Balance)
        return false;
    const std::vector<int> columns = replaceColumns(mode);
    return std::find(columns.begin(), columns.end(), c) != columns.end();
}

bool ReplaceDialogModel::accept(Messages &messages)
{
    if (searchText.empty()) {
        messages.warning(replace_text::kEmptySearch);
        return false;
    }
    // A history that cannot be written is told about; the search goes on.
    const auto save = [&](std::vector<std::string> &history, const std::string &text, const char *file) {
        // An empty replacement text leaves the replacement history and its file untouched.
        if (text.empty())
            return;
        addToHistory(history, text);
        if (!writeHistory(joinPath(dataFolder, file), history))
            messages.warning(std::string(replace_text::kHistoryWriteFailed) + "\r" + file);
    };
    // The search history is saved before the replacement history. A write failure of either names
    // its file in a warning, and accept still returns true.
    save(searchHistory, searchText, kSearchHistoryFile);
    save(replaceHistory, replacementText, kReplaceHistoryFile);
    return true;
}

std::vector<int> replaceColumns(ReplaceMode mode)
{
    switch (mode) {
    case ReplaceMode::Subject:
        return {col::Subject};
    case ReplaceMode::Description:
        return {col::Description};
    case ReplaceMode::All:
        break;
    }
    std::vector<int> all;
    // All mode covers every column from 1 to col::Count - 1; column 0 is left out.
    for (int k = 1; k < col::Count; ++k)
        all.push_back(k);
    return all;
}

ReplaceOutcome replaceInBook(Book &book, ReplaceMode mode, const std::string &search,
                             const std::string &replacement, int startRow,
                             const std::function<int(int row, int column)> &ask)
{
    ReplaceOutcome outcome;
    if (search.empty())
        return outcome;
    const std::vector<int> columns = replaceColumns(mode);
    bool all = false;
    // A startRow below 1 starts at row 1.
    for (int r = std::max(startRow, 1); r <= book.maxl(); ++r) {
        for (int k : columns) {
            // The hit test is exact, with letter case counting, but the replacement inside a hit
            // cell ignores case, so copies of the search text in other cases in that cell are
            // replaced as well.
            if (book.at(r, k).find(search) == std::string_view::npos)
                continue;
            const std::string cell(book.at(r, k));
            // A special row's marker keeps the book's structure: it is never replaced.
            if (k == col::Mark && isSpecialMarker(cell))
                continue;
            // A hit is counted before the question, so hits include cells answered No and the cell
            // where Cancel was answered.
            ++outcome.hits;
            if (!all) {
                const int answer = ask(r, k);
                if (answer == Res::Cancel) {
                    outcome.cancelled = true;
                    return outcome;
                }
                if (answer == Res::No)
                    continue;
                // After All, no more questions are asked and every later hit is replaced.
                if (answer == Res::All)
                    all = true;
            }
            std::string replaced = replaceIgnoringCase(cell, search, replacement);
            // A cell whose text comes out the same is neither set nor counted as changed.
            if (replaced == cell)
                continue;
            book.set(r, k, replaced);
            ++outcome.changed;
            // Every column numbered from col::Price to col::Balance counts as an amount column
            // here.
            if (k >= col::Price && k <= col::Balance)
                outcome.amountsChanged = true;
        }
    }
    return outcome;
}

} // namespace vz
