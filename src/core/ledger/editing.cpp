/*
 * Edits book rows without the window, keeping the same conventions throughout: row 0 holds the
 * column titles and is never cut, cleared or pasted over, book lines run from 1 to maxl, and a
 * last row marked NGK is the total row, which stays out of the clipboard and out of pastes. Every
 * insert or removal ends with renumberRows from the first row that moved. selectionText,
 * parseClipboardText and pasteLines form a round trip: copied text is TAB and CR LF separated,
 * read back into lines of fields, and written from the selection's corner.
 */
#include "ledger/editing.h"

#include "ledger/recalc.h"

#include <algorithm>
#include <charconv>

namespace vz {

namespace {

// Surrounding blanks do not matter: the marker is compared after trimmedMarker.
bool isTotalMarker(std::string_view marker)
{
    return trimmedMarker(marker) == mark::NGK;
}

// Cells keep their text; the clipboard's separators inside a cell would split it.
void appendCellText(std::string &out, std::string_view cell)
{
    // A TAB, CR or LF inside a cell becomes a blank, so parseClipboardText reads the text back as
    // the same grid of rows and columns.
    for (char c : cell)
        out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

} // namespace

bool isSpecialMarker(std::string_view marker)
{
    const std::string_view m = trimmedMarker(marker);
    return isCarryMarker(m) || m == mark::SK || m == mark::KSK || m == mark::TGK || m == mark::TRK ||
           m == mark::NGK;
}

// With no rows the title is empty. Only single bytes at or below the ASCII blank are trimmed.
std::string columnTitle(const Book &book, int column)
{
    std::string_view text = book.rowCount() > 0 ? std::string_view(book.at(0, column)) : std::string_view();
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return std::string(text);
}

namespace {

// to_chars cannot run out of room here, because an int needs at most 11 characters with its sign.
// The view points into the caller's array, so each writer keeps its own array alive until set has
// taken the text.
std::string_view lineNumberText(char (&digits)[16], int number)
{
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return {digits, static_cast<std::size_t>(end - digits)};
}

} // namespace

void writeLineNumber(BookRow &row, int number)
{
    char digits[16];
    row.set(col::LineNo, lineNumberText(digits, number));
}

void writeLineNumber(Book &book, int row, int number)
{
    char digits[16];
    book.set(row, col::LineNo, lineNumberText(digits, number));
}

void renumberRows(Book &book, int from)
{
    // Starting at max(from, 1) keeps the titles in row 0 untouched even when from is 0.
    for (int r = std::max(from, 1); r <= book.maxl(); ++r)
        writeLineNumber(book, r, r);
    // The total row has no line number, as when the book is loaded.
    if (book.maxl() >= 1 && isTotalMarker(book.marker(book.maxl())))
        book.set(book.maxl(), col::LineNo, {});
}

GrowResult insertLine(Book &book, int r)
{
    if (book.maxl() < 1)
        return GrowResult::NoBook;
    if (book.maxl() >= kMaxBookRow)
        return GrowResult::RowLimit;
    // Example: with maxl 10, r = 15 becomes 10, so the new line goes in before the last row.
    r = std::clamp(r, 1, book.maxl());
    book.insertRow(r);
    renumberRows(book, r);
    return GrowResult::Done;
}

GrowResult addLine(Book &book)
{
    if (book.maxl() < 1)
        return GrowResult::NoBook;
    if (book.maxl() >= kMaxBookRow)
        return GrowResult::RowLimit;
    // The last row moves down one and leaves a cleared line behind.
    const int last = book.maxl();
    // Inserting at the old last index pushes the last row down to last + 1, leaving the new line
    // where it was.
    book.insertRow(last);
    renumberRows(book, last);
    return GrowResult::Done;
}

GrowResult insertSubtotal(Book &book, int r)
{
    const GrowResult result = insertLine(book, r);
    if (result != GrowResult::Done)
        return result;
    // insertLine has already raised maxl by one, so clamping to maxl - 1 repeats its own clamp.
    // Example: with maxl 10 and r = 15, the line went in at 10, maxl is now 11, and the label
    // still lands on row 10.
    r = std::clamp(r, 1, book.maxl() - 1);
    book.set(r, col::Description, label::Subtotal);
    book.set(r, col::Mark, mark::SK);
    return result;
}

bool touchesCarryRow1(const Book &book, int currentRow, const CellRange &selection)
{
    if (book.maxl() < 1 || !isCarryMarker(trimmedMarker(book.marker(1))))
        return false;
    return currentRow == 1 || (selection.top <= 1 && selection.bottom >= 1);
}

std::string selectionText(const Book &book, const CellRange &selection)
{
    std::string out;
    // Starting at row 1 and column 1 keeps the titles and line numbers off the clipboard. When
    // bottom ends up below top, the text is empty.
    const int top = std::max(selection.top, 1);
    // The total row never goes on the clipboard: pasted back it would be an ordinary line
    // holding the totals, counted twice.
    const bool totalRow = book.maxl() >= 1 && isTotalMarker(book.marker(book.maxl()));
    const int bottom = std::min(selection.bottom, totalRow ? book.maxl() - 1 : book.maxl());
    const int left = std::max(selection.left, 1);
    const int right = std::min(selection.right, col::Count - 1);
    for (int r = top; r <= bottom; ++r) {
        for (int k = left; k <= right; ++k) {
            if (k > left)
                out += '\t';
            appendCellText(out, book.at(r, k));
        }
        out += "\r\n";
    }
    return out;
}

int removeLines(Book &book, int top, int bottom)
{
    top = std::max(top, 1);
    // Capping at maxl - 1 keeps the last row, whatever its marker. Example: top 3 and bottom 5
    // erase three rows and return 3; top above bottom returns 0.
    bottom = std::min(bottom, book.maxl() - 1);
    if (top > bottom)
        return 0;
    auto &rows = book.rows();
    // Row numbers are also indexes into rows(), because row 0 sits at index 0.
    rows.erase(rows.begin() + top, rows.begin() + bottom + 1);
    renumberRows(book, top);
    return bottom - top + 1;
}

void clearCells(Book &book, const CellRange &selection)
{
    const int top = std::max(selection.top, 1);
    const int bottom = std::min(selection.bottom, book.maxl() - 1);
    const int left = std::max(selection.left, 1);
    const int right = std::min(selection.right, col::Count - 1);
    for (int r = top; r <= bottom; ++r)
        for (int k = left; k <= right; ++k)
            book.set(r, k, {});
}

std::vector<std::vector<std::string>> parseClipboardText(std::string_view text)
{
    std::vector<std::vector<std::string>> lines;
    auto addLine = [&lines](std::string_view line) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            fields.emplace_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        lines.push_back(std::move(fields));
    };
    std::size_t start = 0;
    // When the text ends with a line end the loop stops, so no empty line is added after it. A
    // blank line in the middle still gives one empty field.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            addLine(text.substr(start)); // a last line without a line end
            break;
        }
        addLine(text.substr(start, end - start));
        start = end + 1;
        // CR followed by LF is a single line end; a lone CR or a lone LF also ends a line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

PasteResult pasteLines(Book &book, const CellRange &selection,
                       const std::vector<std::vector<std::string>> &lines, bool wholeLines)
{
    PasteResult result;
    if (lines.empty() || book.maxl() < 1)
        return result;
    const int left = std::max(selection.left, 1);
    const int top = std::max(selection.top, 1);
    const int height = std::max(selection.bottom - top + 1, 1);
    // Example: one clipboard line and a selection of rows 3 to 7 gives five target rows. Several
    // clipboard lines are pasted once each, whatever the selection's height.
    const int count = lines.size() == 1 ? height : static_cast<int>(lines.size());

    int target = top;
    for (int i = 0; i < count; ++i, ++target) {
        const std::vector<std::string> &fields = lines[lines.size() == 1 ? 0 : static_cast<std::size_t>(i)];
        if (wholeLines) {
            // A target equal to maxl is still allowed, so the new line goes in before the total
            // row. Each insert raises maxl, so this limit moves down with the paste.
            if (target > book.maxl())
                break;
            if (book.maxl() >= kMaxBookRow) {
                result.rowLimit = true;
                break;
            }
            book.insertRow(target);
            ++result.linesInserted;
        } else if (target > book.maxl() - 1) {
            break; // the total row is never a target
        }
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const int k = left + static_cast<int>(f);
            if (k >= col::Count)
                break;
            const bool totalMarker = k == col::Mark && isTotalMarker(fields[f]);
            // A pasted NGK marker is written as an ordinary marker.
            book.set(target, k, totalMarker ? std::string(mark::Ordinary) : fields[f]);
        }
        ++result.rowsWritten;
    }
    // Only inserted lines shift row numbers; overwriting cells leaves them as they were.
    if (result.linesInserted > 0)
        renumberRows(book, top);
    return result;
}

void clearColumn(Book &book, int column)
{
    if (column < 1 || column >= col::Count)
        return;
    for (int r = 1; r <= book.maxl(); ++r) {
        // Markers of carry, subtotal and total rows survive. Other columns are emptied even in the
        // last row.
        if (column == col::Mark && isSpecialMarker(book.marker(r)))
            continue;
        book.set(r, column, {});
    }
}

bool columnCopyMayWrite(const Book &book, int row, int column, std::string_view text)
{
    // Row maxl is refused, and so are row 0 and column 0.
    if (row < 1 || row >= book.maxl() || column < 1 || column >= col::Count)
        return false;
    if (column == col::Mark)
        return !isSpecialMarker(book.marker(row)) && !isTotalMarker(text);
    return true;
}

std::string columnCopyStatus(const BookDocument &ob)
{
    return ob.columnCopy ? edit_text::kColumnCopyOn : edit_text::kStatusBlank;
}

bool restoreStartState(BookDocument::Edit &edit)
{
    const BookDocument &doc = edit.document();
    if (!doc.hasStartState())
        return false;
    auto &rows = edit.book().rows();
    // Row 0 of the current rows replaces row 0 of the start state, so titles edited since loading
    // are kept.
    BookRow titles = rows.empty() ? BookRow{} : rows.front();
    rows = doc.startRows();
    rows.front() = std::move(titles);
    edit.setView(BookView::None);
    return true;
}

} // namespace vz
