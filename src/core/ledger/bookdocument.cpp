/*
 * Turns book file bytes into a Book and back, and holds the open book as a document.
 * interpretBookFile formats the amounts from readBookBytes, fills missing Western-date codes and
 * reads the facts kept in row 0 and in the NGK row; bookFileBytes writes those facts back to the
 * same cells. BookDocument keeps the book together with the cursor, view, undo history, saved
 * point and listeners. Typed cells become a step only at commitTyping. The outermost Edit records
 * its changes as one step on commit; destroyed uncommitted, it puts back the rows, cursor and
 * view.
 */
#include "ledger/bookdocument.h"

#include "grid/columnrules.h"
#include "grid/numtext.h"
#include "io/atomicfile.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "ledger/editing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vz {

namespace {

// Whole yen as books are written (a minus or not, then at most 13 digits, the first not 0)
// take their thousands separators in the cell itself; false for any other text.
bool groupWholeYen(BookRow &row, int column)
{
    // The caller passes only cells that are not empty, so front() has a character to read.
    const std::string_view cell = row[static_cast<std::size_t>(column)];
    const std::size_t sign = cell.front() == '-' ? 1 : 0;
    const std::size_t digits = cell.size() - sign;
    // No digits, more than 13 digits or a leading 0 (so "0" itself) leave the cell to the general
    // formatter. Any non-digit does the same, such as an existing separator or a decimal point.
    if (digits == 0 || digits > 13 || cell[sign] == '0')
        return false;
    for (std::size_t i = sign; i < cell.size(); ++i)
        if (cell[i] < '0' || cell[i] > '9')
            return false;
    // One separator for each full group of three after the first digit: 4 digits take 1, and 13
    // digits take 4.
    const std::size_t commas = (digits - 1) / 3;
    if (commas == 0)
        return true;
    // From the end: each group of three digits goes right of the separators after it.
    // At most a sign, 13 digits and 4 separators.
    std::array<char, 18> grouped{};
    // For "-1234567": sign 1, digits 7, commas 2, length 10. Copying from the end with a comma
    // before every fourth digit gives "-1,234,567". That leaves to at 1, so index 0 takes the
    // minus.
    std::size_t from = cell.size(), to = cell.size() + commas;
    const std::size_t length = to;
    for (std::size_t moved = 0; from > sign; ++moved) {
        if (moved > 0 && moved % 3 == 0)
            grouped.at(--to) = ',';
        grouped.at(--to) = cell[--from];
    }
    if (sign)
        grouped[0] = '-';
    row.set(static_cast<std::size_t>(column), std::string_view(grouped.data(), length));
    return true;
}

std::string digitsOnly(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// The Western-date code of a line read without one; empty when its date has no known form.
// Returns nullopt when the era of the book must be asked first.
std::optional<std::string> codeForReadDate(std::string_view date, const BookReadRules &rules,
                                           std::optional<bool> eraIsHeisei)
{
    // Chosen by length and digit count. Ten characters with eight digits give the digits
    // themselves. Five characters with four digits (month and day) get the modification year in
    // front, padded to four digits. Eight characters with six digits are era dates.
    const std::string digits = digitsOnly(date);
    if (date.size() == 10 && digits.size() == 8)
        return digits;
    if (date.size() == 5 && digits.size() == 4) {
        char code[16];
        std::snprintf(code, sizeof code, "%04d%s", rules.modificationYear, digits.c_str());
        return std::string(code);
    }
    if (date.size() == 8 && digits.size() == 6) {
        if (!eraIsHeisei)
            return std::nullopt;
        // The first two digits are the era year: year 5 of Heisei gives 5 + 1988 = 1993, followed
        // by the other four digits.
        const int eraYear = std::atoi(digits.substr(0, 2).c_str());
        const int year = eraYear + (*eraIsHeisei ? 1988 : rules.newEraBaseYear);
        return std::to_string(year) + digits.substr(2);
    }
    return std::string();
}

} // namespace

BookReadResult interpretBookFile(std::string_view bytes, const BookReadRules &rules)
{
    BookReadResult out;
    BookFileRead read = readBookBytes(bytes);
    // A book ends at the row limit (the total row may stand one beyond it).
    if (read.rows.size() > static_cast<std::size_t>(kMaxBookRow) + 2) {
        read.rows.resize(static_cast<std::size_t>(kMaxBookRow) + 2);
        read.failed = true;
    }
    // A file that is not empty but gives no book rows is not a book.
    if (!bytes.empty() && read.rows.size() < 2) {
        out.isBook = false;
        out.partial = true;
        return out;
    }
    Book &b = out.book;
    b.rows() = std::move(read.rows);
    if (b.rows().empty())
        b.rows().resize(1);
    out.lastFieldCount = read.lastFieldCount;
    out.sibling = read.sibling;
    out.partial = read.failed;

    DateStyle dateStyle = rules.dateStyle;
    // The first line tells the date style of a cash book.
    if (!rules.deposit)
        dateStyle = b.at(0, col::LineNo) == "1" ? DateStyle::Era : DateStyle::Western;
    std::optional<bool> monthDayOnly;
    std::optional<bool> eraIsHeisei = rules.eraIsHeisei;
    // The era of lines without a code follows row 1's code when it has one.
    if (b.maxl() >= 1 && b.at(1, col::WesternDate).size() == 8)
        eraIsHeisei = std::atoi(std::string(b.at(1, col::WesternDate)).c_str()) < rules.currentEraStart;
    bool formatFailed = false;
    for (int r = 1; r <= b.maxl() && !formatFailed; ++r) {
        BookRow &row = b.row(r);
        writeLineNumber(row, r);
        // A sample book's date with a dot at index 2 gets its two-digit year turned into a Western
        // year by adding currentEraBaseYear.
        if (const std::string_view d = row[col::Date];
            dateStyle == DateStyle::Western && rules.isSample && d.size() == 8 && d[2] == '.') {
            const int yy = std::atoi(std::string(d.substr(0, 2)).c_str());
            row.set(col::Date, std::to_string(yy + rules.currentEraBaseYear) + std::string(d.substr(2)));
        }
        // The date as it stands now: the cells below change the row (a view would move).
        const std::string date(row[col::Date]);
        // In a cash book each dated row updates the style, so the last dated row decides. A
        // five-character date holds only month and day.
        if (codePointCount(date) > 4 && !rules.deposit) {
            monthDayOnly = date.size() == 5;
            if (date.size() == 8)
                dateStyle = DateStyle::Era;
            else if (date.size() == 10)
                dateStyle = DateStyle::Western;
        }
        if (r == 1) {
            const std::string_view m = row[col::Mark];
            if (m.find("NKR") != std::string_view::npos)
                out.closingUnit = ClosingUnit::Year;
            else if (m.find("TKR") != std::string_view::npos)
                out.closingUnit = ClosingUnit::Month;
            else if (m.find("HKR") != std::string_view::npos)
                out.closingUnit = ClosingUnit::Day;
            out.showsSortedData = !m.empty() && m.back() == 'X';
        }
        for (int k : {col::Income, col::Expense, col::Balance}) {
            const std::string_view cell = row[static_cast<std::size_t>(k)];
            if (cell.empty())
                continue;
            // Whole-yen columns take the quick grouping first. Whatever it refuses goes through
            // parseMoney and formatForColumn.
            if (rules.rules->decimals(k) == 0 && groupWholeYen(row, k))
                continue;
            bool err = parseMoney(cell).status == MoneyRead::OutOfRange;
            std::string shown = err ? std::string() : formatForColumn(*rules.rules, k, cell, true, err);
            if (err) {
                formatFailed = true;
                // Keeps rows 0 to r - 1, so the failing row and every row after it are dropped,
                // and the read becomes partial.
                b.setRowCount(r); // rows read so far stay
                break;
            }
            row.set(static_cast<std::size_t>(k), std::move(shown));
        }
        if (formatFailed)
            break;
        if (row[col::WesternDate].empty() && codePointCount(date) > 4) {
            std::optional<std::string> code = codeForReadDate(date, rules, eraIsHeisei);
            // The era is unknown, so the function returns at once with needsEraAnswer set. The
            // rows from here on stay as they were read.
            if (!code) {
                out.needsEraAnswer = true;
                return out;
            }
            row.set(col::WesternDate, *code);
            // Only codes that are not empty count as made. fiveCharacterCodes records that a code
            // came from a month-day date.
            if (!code->empty()) {
                out.codesMade = true;
                out.fiveCharacterCodes = out.fiveCharacterCodes || date.size() == 5;
            }
        }
        if (row[col::Mark] == mark::TGK)
            out.hasPeriodTotals = true;
    }
    if (formatFailed)
        out.partial = true;
    // A deposit book leaves dateStyle and monthDayOnly in out at their defaults.
    if (!rules.deposit) {
        out.dateStyle = dateStyle;
        out.monthDayOnly = monthDayOnly;
    }

    // The last line carries the program version, pixels per inch and book name.
    if (b.maxl() >= 1 && b.at(b.maxl(), col::Mark) == mark::NGK) {
        BookRow &last = b.row(b.maxl());
        const std::string ppi(last[col::SubjectCode]);
        out.storedPixelsPerInch = ppi.empty() ? 96 : std::atoi(ppi.c_str());
        if (out.storedPixelsPerInch <= 0)
            out.storedPixelsPerInch = 96;
        out.storedBookName = last[col::Subject];
        last.set(col::SubjectCode, {});
        last.set(col::Subject, {});
        last.set(col::LineNo, {});
    }
    // Columns 13 and 14 are always titled the same, also for layouts without them.
    b.set(0, col::Mark, "ﾏｰｸ");
    b.set(0, col::WesternDate, "西暦符号");
    return out;
}

std::optional<DateStyle> dateStyleFromFirstDate(const Book &book, DateStyle current)
{
    if (book.maxl() < 1 || book.at(1, col::Date).empty())
        return std::nullopt;
    const std::string_view first = book.at(1, col::Date);
    // Western only when the first four characters are all digits and their number is above 1900;
    // anything else counts as an era date. nullopt when row 1 has no date, or when its style is
    // already the current one.
    const bool western = first.size() >= 4 && std::atoi(std::string(first.substr(0, 4)).c_str()) > 1900 &&
                         digitsOnly(first.substr(0, 4)).size() == 4;
    const DateStyle style = western ? DateStyle::Western : DateStyle::Era;
    if (style == current)
        return std::nullopt;
    return style;
}

void dropCodesOfUndatedRows(Book &book)
{
    // Row 0, the titles, is not touched.
    for (int r = 1; r <= book.maxl(); ++r)
        if (book.at(r, col::Date).empty())
            book.set(r, col::WesternDate, {});
}

bool bookFileBytes(const Book &book, const BookWriteRules &rules, std::string &bytes,
                   BookEncodeFailure *failure)
{
    std::vector<BookRow> rows;
    rows.reserve(static_cast<std::size_t>(book.rowCount()));
    for (int r = 0; r <= book.maxl(); ++r) {
        // Each row is copied, so the book itself keeps its separators and blanks.
        BookRow row = book.row(r);
        if (r == 0) {
            // The date-style flag that interpretBookFile reads back from row 0.
            row.set(col::LineNo, rules.dateStyle == DateStyle::Era ? "1" : "0");
        } else {
            for (int k : {col::Income, col::Expense, col::Balance})
                row.set(static_cast<std::size_t>(k), stripSeparators(row[static_cast<std::size_t>(k)]));
            if (row[col::Mark].empty())
                row.set(col::Mark, mark::Ordinary);
            // The last row gets the first four characters of the version, the pixels per inch and
            // the book name, whatever its marker. interpretBookFile reads them back only when that
            // row is NGK. A book with only row 0 gets none of them.
            if (r == book.maxl()) {
                row.set(col::LineNo, rules.version.substr(0, 4));
                row.set(col::SubjectCode, std::to_string(rules.pixelsPerInch));
                row.set(col::Subject, rules.bookName);
            }
        }
        rows.push_back(std::move(row));
    }
    return encodeBookRows(rows, bytes, failure);
}

// Only a .csv name, in any letter case, has a backup name: its last character becomes "~", so
// "book.csv" gives "book.cs~". Any other name gives an empty string, which writeBookFileBytes
// takes as no backup.
std::string bookBackupNameOf(const std::string &path)
{
    const std::string ext = extensionOf(path);
    if (!equalsIgnoreCase(ext, ".csv"))
        return {};
    std::string out = path;
    out.back() = '~';
    return out;
}

BookFileIdentity readBookIdentity(const BookReadResult &read, const std::string &path, bool deposit)
{
    BookFileIdentity file;
    file.path = path;
    file.folder = folderOf(path);
    file.fileName = fileNameOf(path);
    file.deposit = deposit;
    file.partial = read.partial;
    file.sibling = read.sibling;
    return file;
}

// The document.

void BookDocument::setCursor(int row, int column)
{
    // Column 0 is never a cursor column, and row 1 stays the lowest even in a book with no rows.
    // Listeners hear only of an actual move.
    row = std::clamp(row, 1, std::max(m_book.maxl(), 1));
    column = std::clamp(column, 1, col::Count - 1);
    if (row == m_row && column == m_column)
        return;
    m_row = row;
    m_column = column;
    notify(BookChange::Cursor);
}

const std::vector<BookRow> &BookDocument::startRows() const
{
    static const std::vector<BookRow> none;
    // Without kept start rows, the answer is an empty list that lives as long as the program.
    return m_startRows ? *m_startRows : none;
}

bool BookDocument::isModified() const
{
    // Four sources count: typing not yet committed, any reason bit, the unsaved flag, and a
    // history that moved since the saved step.
    return m_typed || m_reasons != 0 || m_unsaved || m_history.modifiedSince(m_savedPosition);
}

void BookDocument::markModified(ModifiedReason reason)
{
    // One bit per reason, so a reason's value must stay below the bit width of unsigned.
    m_reasons |= 1u << static_cast<unsigned>(reason);
}

void BookDocument::markSaved()
{
    // An open edit's rows are not a step yet. m_savedByEdit lets commit make the new step the
    // saved point, or lets the destructor mark the book unsaved when the edit is dropped.
    if (m_editPending) {
        // Saved with the rows of an open edit: its commit is the saved point; given up, the
        // rows differ from the file.
        m_savedByEdit = true;
        m_reasons = 0;
        m_unsaved = false;
        notify(BookChange::Saved);
        return;
    }
    // What was typed (and what the writer tidied) is in the file: it becomes a step first.
    commitTyping();
    m_savedPosition = m_history.position();
    m_reasons = 0;
    m_unsaved = false;
    notify(BookChange::Saved);
}

void BookDocument::markUnsaved()
{
    m_unsaved = true;
}

void BookDocument::forgetHistory()
{
    // Taken before the restart, because a fresh history with no steps would read as unmodified;
    // m_unsaved carries the state over.
    const bool modified = isModified();
    commitTyping();
    m_history.start(m_book, state());
    m_savedPosition = m_history.position();
    m_typed = false;
    m_unsaved = modified;
}

void BookDocument::setFile(const BookFileIdentity &file)
{
    // The same identity gets no retitle and no notice.
    if (file == m_file)
        return;
    m_file = file;
    m_history.retitle(file);
    notify(BookChange::File);
}

void BookDocument::reset()
{
    // Only the document's settings fields are reset; the book, cursor and history stay as they
    // are.
    saveFailed = hasPeriodTotals = showsSortedData = false;
    lastFieldCount = 15;
    linesPerPage = 30;
    lastBalance = Money{};
    storedPixelsPerInch = 96;
    slot = 0;
    yearBox.clear();
    eraBox.clear();
    eraBoxVisible = true;
    wholeLinesCopied = columnCopy = false;
    columnCopyText.clear();
    viewTitle.clear();
}

void BookDocument::replace(Book &&book, const BookFileIdentity &file, BookView view, int row, int column,
                           const std::function<void()> &recalculation)
{
    m_book = std::move(book);
    m_file = file;
    m_view = view;
    m_row = std::clamp(row, 1, std::max(m_book.maxl(), 1));
    m_column = std::clamp(column, 1, col::Count - 1);
    followRows();
    m_startRows.reset();
    // The recalculation runs before the history starts, so the recalculated rows become the first
    // step and the saved point, and the new document reads as unmodified.
    if (recalculation)
        recalculation();
    m_history.start(m_book, state());
    m_savedPosition = m_history.position();
    m_typed = false;
    m_reasons = 0;
    m_unsaved = false;
    wholeLinesCopied = false;
    notify(BookChange::Replaced);
}

void BookDocument::typeCell(int row, int column, std::string_view text)
{
    // Cells out of range and unchanged text are ignored. The change becomes a history step only at
    // commitTyping.
    if (row < 0 || row > m_book.maxl() || column < 0 || column >= col::Count)
        return;
    if (m_book.at(row, column) == text)
        return;
    m_book.setCell(row, column, text);
    m_typed = true;
}

bool BookDocument::commitTyping(int undoRow, int undoColumn)
{
    const bool recorded = m_history.record(m_book, state(), undoRow, undoColumn);
    // m_typed is cleared whether or not a step was recorded.
    m_typed = false;
    return recorded;
}

bool BookDocument::hasUncommittedTyping() const
{
    // Asks the history whether the book differs from its last step, rather than reading m_typed.
    return m_history.differs(m_book);
}

void BookDocument::takeState(const EditState &st)
{
    m_view = st.view;
    // The view is set before followRows, which reads it. The cursor is clamped to the rows the
    // step brought back.
    followRows();
    m_row = std::clamp(st.row, 1, std::max(m_book.maxl(), 1));
    m_column = std::clamp(st.column, 1, col::Count - 1);
    m_file = st.file;
}

void BookDocument::followRows()
{
    const std::string_view m = m_book.maxl() >= 1 ? trimmedMarker(m_book.marker(1)) : std::string_view();
    // A view made from the rows shows sorted data whether or not its first line is a carry row.
    showsSortedData = (isCarryMarker(m) && m.back() == 'X') || m_view != BookView::None;
    hasPeriodTotals = bookHasPeriodTotals(m_book);
}

bool BookDocument::moveInHistory(bool back, const std::function<void(Book &)> &recalculation)
{
    // Typing is committed first, so undo steps back over it instead of losing it.
    commitTyping();
    EditState st;
    const BookFileIdentity before = m_file;
    if (!(back ? m_history.undo(m_book, st) : m_history.redo(m_book, st)))
        return false;
    takeState(st);
    if (recalculation)
        recalculation(m_book);
    // follow runs after the recalculation, so the history's step matches the recalculated rows.
    m_history.follow(m_book, state());
    // A step that brought back a different file identity is reported as File.
    notify(m_file == before ? BookChange::Rows : BookChange::File);
    return true;
}

int BookDocument::subscribe(Listener listener)
{
    // Ids only grow and are never reused, so unsubscribing an old id removes nothing.
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void BookDocument::unsubscribe(int id)
{
    std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
}

void BookDocument::notify(BookChange change)
{
    // A listener may subscribe or unsubscribe others while told: tell a copy.
    const auto listeners = m_listeners;
    // A listener removed during this round is still told, from the copy; one added during it is
    // not.
    for (const auto &entry : listeners)
        if (entry.second)
            entry.second(change);
}

// The edit.

BookDocument::Edit::Edit(BookDocument &doc, bool modifies)
    : m_doc(doc), m_outer(doc.m_openEdits == 0), m_modifies(modifies), m_row(doc.m_row),
      m_column(doc.m_column), m_view(doc.m_view)
{
    // Only the outermost edit commits pending typing and marks the edit pending; a nested edit
    // only adds to the count.
    ++m_doc.m_openEdits;
    if (m_outer) {
        m_doc.commitTyping();
        m_doc.m_editPending = true;
    }
}

BookDocument::Edit::~Edit()
{
    --m_doc.m_openEdits;
    // A nested edit, or one already committed, leaves the document alone.
    if (!m_outer || m_done)
        return;
    m_doc.m_editPending = false;
    // Typing inside the edit is part of it and goes with it.
    m_doc.m_typed = false;
    // Not committed: back to the rows of the last step, the cursor and the view.
    if (m_doc.m_savedByEdit) {
        m_doc.m_savedByEdit = false;
        m_doc.m_unsaved = true;
    }
    // revert puts back the rows of the last step and reports whether they differed. Listeners hear
    // of it only when the rows, cursor or view changed.
    const bool rows = m_doc.m_history.revert(m_doc.m_book);
    const bool moved = m_doc.m_row != m_row || m_doc.m_column != m_column || m_doc.m_view != m_view;
    m_doc.m_view = m_view;
    m_doc.m_row = m_row;
    m_doc.m_column = m_column;
    m_doc.followRows();
    if (rows || moved)
        m_doc.notify(BookChange::Rows);
}

void BookDocument::Edit::setCursor(int row, int column)
{
    // Not clamped here; commit clamps the cursor.
    m_doc.m_row = row;
    m_doc.m_column = column;
}

void BookDocument::Edit::commit()
{
    if (m_done)
        return;
    m_done = true;
    // A nested commit only marks itself done; the outermost commit records the whole edit.
    if (!m_outer)
        return;
    BookDocument &d = m_doc;
    d.m_editPending = false;
    d.m_row = std::clamp(d.m_row, 1, std::max(d.m_book.maxl(), 1));
    d.m_column = std::clamp(d.m_column, 1, col::Count - 1);
    d.followRows();
    const bool viewChanged = d.m_view != m_view;
    // The cursor as it stood when the edit opened becomes the step's undo position.
    d.m_history.record(d.m_book, d.state(), m_row, m_column, m_modifies);
    d.m_typed = false;
    if (d.m_savedByEdit) {
        d.m_savedByEdit = false;
        d.m_savedPosition = d.m_history.position();
    }
    // A changed view is reported as View, anything else as Rows.
    d.notify(viewChanged ? BookChange::View : BookChange::Rows);
}

WriteResult writeBookFileBytes(const std::string &path, const std::string &bytes, bool rotateBackup)
{
    std::function<bool()> rotate;
    const std::string backup = bookBackupNameOf(path);
    // A backup step is given only when asked for, when the name is a .csv and when the file
    // already exists. The step copies the file to its backup name and reports whether the copy
    // succeeded.
    if (rotateBackup && !backup.empty() && fileExists(path))
        rotate = [path, backup] { return copyFileAtomic(path, backup).ok; };
    return writeFileAtomic(path, bytes, rotate);
}

} // namespace vz
