// The in-cell editor of the grid.
#include "grid/celleditor.h"

#include "grid/numtext.h"
#include "io/encoding.h"

#include <algorithm>

namespace vz {

namespace {

// Column length used when the rule list gives none.
constexpr int kUnlimitedLength = 35000;

bool isDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int intDigitCount(std::string_view text)
{
    NumberParts p = splitNumber(text);
    return static_cast<int>(
        std::count_if(p.integer.begin(), p.integer.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

int charCount(std::string_view text)
{
    return static_cast<int>(codePointCount(text));
}

// A number as the editor could have typed it: optional "-", digits, optional "." and digits.
bool isPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The first line of clipboard text, TABs as blanks.
std::string firstLine(std::string_view text)
{
    // When there is no line break, find_first_of returns npos and substr takes the whole text. A
    // text that starts with a line break gives an empty line.
    std::string line(text.substr(0, text.find_first_of("\r\n")));
    std::replace(line.begin(), line.end(), '\t', ' ');
    return line;
}

} // namespace

// The store is held by pointer so that setStore can swap it. The rules and columns are references
// fixed for the editor's lifetime. No cell is current until enter is called.
CellEditor::CellEditor(CellStore &store, ColumnRules &rules, GridColumns &columns)
    : m_store(&store), m_rules(rules), m_columns(columns)
{
}

void CellEditor::setStore(CellStore &store)
{
    // The store is replaced before reset, so no row or column of the old table stays current.
    m_store = &store;
    reset();
}

void CellEditor::reset()
{
    // A -1 here makes hasCell false, which turns cellText, writeCell, keyDown, typeChar and the
    // pointer methods into no-ops. The press memory is cleared as well, so the next press counts
    // as a first press.
    m_col = m_row = -1;
    m_preedit.clear();
    m_numeric = false;
    m_text.clear();
    m_show.clear();
    m_caret = 0;
    m_anchor = -1;
    m_cellStr.clear();
    m_modified = false;
    m_pressCol = m_pressRow = m_pressIndex = -1;
    m_pressText.clear();
}

std::string CellEditor::cellText() const
{
    return hasCell() ? m_store->cell(m_row, m_col) : std::string();
}

void CellEditor::writeCell(const std::string &text)
{
    if (hasCell())
        m_store->setCell(m_row, m_col, text);
}

void CellEditor::raiseChanged()
{
    // onChange is always raised first. onCellTextChanged then gets the text read back from the
    // store, not the edit text.
    if (events.onChange)
        events.onChange();
    if (events.onCellTextChanged && hasCell())
        events.onCellTextChanged(m_row, m_col, cellText());
}

void CellEditor::beep()
{
    if (events.onBeep)
        events.onBeep();
}

void CellEditor::noteModified()
{
    // The baseline is m_cellStr, the cell's text at entry. Once set, m_modified stays true even if
    // later edits restore that text; only enter and clearCell reset it.
    if (cellText() != m_cellStr)
        m_modified = true;
}

int CellEditor::textLength() const
{
    return charCount(m_text);
}

std::size_t CellEditor::offsetOf(int index) const
{
    // Negative indexes are treated as 0. The character index becomes a byte offset into the UTF-8
    // edit text, so substr and erase never split a multi-byte character.
    return codePointOffset(m_text, static_cast<std::size_t>(std::max(index, 0)));
}

std::string CellEditor::textBeforeCaret() const
{
    return m_text.substr(0, offsetOf(m_caret));
}

std::string CellEditor::textAfterCaret() const
{
    return m_text.substr(offsetOf(m_caret));
}

int CellEditor::selStart() const
{
    // The anchor may lie on either side of the caret: a Shift+Left selection has the anchor right
    // of the caret.
    return hasSelection() ? std::min(m_anchor, m_caret) : m_caret;
}

int CellEditor::selEnd() const
{
    return hasSelection() ? std::max(m_anchor, m_caret) : m_caret;
}

std::string CellEditor::selectedText() const
{
    if (!hasSelection())
        return {};
    // Both ends are converted to byte offsets, and the length is their difference in bytes.
    const std::size_t from = offsetOf(selStart());
    return m_text.substr(from, offsetOf(selEnd()) - from);
}

void CellEditor::updateShow()
{
    // Text cells show the edit text unchanged; only numeric cells get a separate display form.
    m_show = m_numeric ? makeShownText(m_rules, m_col, m_text) : m_text;
}

void CellEditor::selectAll()
{
    // For an empty text the anchor stays -1, because a zero-width selection would not count anyway
    // (hasSelection needs anchor != caret).
    m_caret = textLength();
    m_anchor = m_text.empty() ? -1 : 0;
}

void CellEditor::loadNumber()
{
    // Reading from the cell discards any sign or point that was typed but never written, as well
    // as the selection.
    m_text = stripSeparators(cellText());
    m_caret = textLength();
    dropSelection();
    updateShow();
}

bool CellEditor::hasPending() const
{
    if (!m_numeric || !hasCell())
        return false;
    // Example: after typing "12." the cell holds "12" and the edit text "12.", so it differs and
    // has a point, which makes it pending.
    return m_text != stripSeparators(cellText()) &&
           (m_text.find('-') != std::string::npos || m_text.find('.') != std::string::npos);
}

// Entering and leaving

void CellEditor::enter(int row, int col, EnterCause cause)
{
    // Saved before anything is overwritten: this is the caret of the cell being left, reused when
    // keyboard entry keeps the position.
    const int previousCaret = m_caret;
    m_preedit.clear();
    m_col = col;
    m_row = row;
    m_numeric = m_rules.isNumeric(col);
    const std::string cell = cellText();
    if (m_numeric) {
        loadNumber();
        selectAll();
    } else {
        m_text = cell;
        dropSelection();
        if (m_text.empty()) {
            m_caret = 0;
        } else {
            const int len = textLength();
            // By keyboard the caret keeps its character position, unless the whole text is
            // to be selected on entry (typing then replaces it); a press places it later; a
            // window's (re)load puts it at the end.
            const bool keepPosition = keepsCaretPosition && cause == EnterCause::Keyboard && !m_cellAllSelect;
            // Example: the caret was at 7 in the previous cell and the new text has 4 characters,
            // so the clamp puts it at 4.
            m_caret = keepPosition ? std::clamp(previousCaret, 0, len) : len;
            // keepPosition is false whenever m_cellAllSelect is set, so with all-select the caret
            // is at len here and the whole text gets selected.
            if (m_cellAllSelect && m_caret == len)
                selectAll();
        }
        updateShow();
    }
    // The unstripped cell text is kept as the baseline for noteModified and enteredText.
    m_cellStr = cell;
    m_modified = false;
    if (events.onCellEntered)
        events.onCellEntered(row, col);
}

void CellEditor::leaveCell(LeaveCause cause)
{
    // Text cells are written on every keystroke, so leaving them has nothing to commit.
    if (!hasCell() || !m_numeric)
        return;
    // Only Enter completes decimals; Tab and the mouse only commit a pending sign or point.
    if (cause == LeaveCause::EnterKey)
        completeDecimals();
    commitPending();
}

void CellEditor::reloadCell()
{
    if (hasCell())
        enter(m_row, m_col, EnterCause::Program);
}

void CellEditor::clearCell()
{
    const bool changed = !cellText().empty();
    // The store is written and a change raised only when the cell had content, so clearing an
    // empty cell raises no events.
    if (changed)
        writeCell("");
    m_text.clear();
    m_show.clear();
    m_caret = 0;
    dropSelection();
    m_modified = false;
    if (changed)
        raiseChanged();
}

void CellEditor::setSelectsAllOnEntry(bool on)
{
    m_cellAllSelect = on;
    if (on)
        selectAll();
    else
        dropSelection();
}

// Enter completes one or two decimals: 12 -> 12.00, 12. -> 12.00, 12.5 -> 12.50.
void CellEditor::completeDecimals()
{
    const int d = m_rules.decimals(m_col);
    // Only 1 or 2 decimals are completed. Numbers that already have more fraction digits than d
    // are left alone, and so is non-numeric text kept from a file.
    if ((d != 1 && d != 2) || !hasDigit(m_text) || !isPlainNumber(m_text))
        return;
    dropSelection();
    const std::size_t dot = m_text.find('.');
    if (dot == std::string::npos) {
        m_text += '.' + std::string(static_cast<std::size_t>(d), '0');
    } else {
        // Example with d = 2: "12.5" has fraction 1, so one zero is appended to give "12.50". "12"
        // takes the other branch and becomes "12.00".
        const std::size_t fraction = m_text.size() - dot - 1;
        if (fraction < static_cast<std::size_t>(d))
            m_text.append(static_cast<std::size_t>(d) - fraction, '0');
    }
    m_caret = textLength();
    updateShow();
}

// Writes the display form of the edit text to the cell when the cell does not hold it yet
// (a sign or point typed last). A trailing point and a lone sign are dropped.
void CellEditor::commitPending()
{
    // Text that is not a number (kept from a file) is left exactly as it is.
    if (!isPlainNumber(m_text) && m_text != "-" && m_text != "-.")
        return;
    std::string number = m_text;
    // Traced: "-." loses its point and becomes "-", which is then cleared to "". "12." becomes
    // "12". "-0.00" has no digit 1 to 9, so its sign is erased, giving "0.00".
    if (!number.empty() && number.back() == '.')
        number.pop_back();
    if (number == "-")
        number.clear();
    // "-0" and "-0.00" are zero: no sign is kept for it.
    if (!number.empty() && number.front() == '-' && number.find_first_of("123456789") == std::string::npos)
        number.erase(0, 1);
    bool err = false;
    // The err flag is ignored here; the formatted text is written whatever it reports.
    const std::string target =
        formatForColumn(m_rules, m_col, makeShownText(m_rules, m_col, number), false, err);
    // The edit text is rewritten only when dropping the point or sign changed it, and the caret
    // then goes to the end.
    if (number != m_text) {
        m_text = number;
        m_caret = textLength();
        dropSelection();
        updateShow();
    }
    // When the cell already holds the formatted value, nothing is written and no event is raised.
    if (target == cellText())
        return;
    writeCell(target);
    noteModified();
    raiseChanged();
}

// Keys

KeyResult CellEditor::keyDown(EditKey key, KeyModifiers mods)
{
    // Ctrl and Alt combinations are left to the grid, as is every key when no cell is current.
    if (!hasCell() || mods.ctrl || mods.alt)
        return KeyResult::PassOn;
    switch (key) {
    case EditKey::Insert:
        m_insertMode = !m_insertMode;
        return KeyResult::Consumed;
    case EditKey::Backspace:
    case EditKey::Delete: {
        // In a numeric cell, Backspace and Delete both take the last character, wherever the caret
        // is.
        if (m_numeric) {
            deleteLastChar();
            return KeyResult::Consumed;
        }
        if (hasSelection()) {
            removeSelection();
        } else if (key == EditKey::Backspace && m_caret > 0) {
            const std::size_t from = offsetOf(m_caret - 1);
            m_text.erase(from, offsetOf(m_caret) - from);
            --m_caret;
        } else if (key == EditKey::Delete && m_caret < textLength()) {
            const std::size_t from = offsetOf(m_caret);
            m_text.erase(from, offsetOf(m_caret + 1) - from);
        } else {
            return KeyResult::Consumed;
        }
        updateShow();
        writeCell(m_text);
        // Delete marks the cell modified unconditionally, while Backspace compares against the
        // entered text.
        if (key == EditKey::Delete)
            m_modified = true;
        else
            noteModified();
        raiseChanged();
        return KeyResult::Consumed;
    }
    case EditKey::Enter:
        // The pending value is committed first, and then PassOn lets the grid move to the next
        // cell.
        leaveCell(LeaveCause::EnterKey);
        return KeyResult::PassOn;
    case EditKey::Tab:
        leaveCell(LeaveCause::TabKey);
        return KeyResult::PassOn;
    case EditKey::Escape:
        return KeyResult::PassOn;
    case EditKey::Home:
    case EditKey::End:
        if (!m_numeric) {
            // A text cell's caret goes to the start or end of its text; from there the key
            // moves in the grid, as the arrows leave a cell from its ends.
            const int target = key == EditKey::Home ? 0 : textLength();
            if (target != m_caret) {
                if (!mods.shift)
                    dropSelection();
                else if (m_anchor < 0)
                    m_anchor = m_caret;
                m_caret = target;
                return KeyResult::Consumed;
            }
        }
        // At the start or end already (and always in numeric cells), the key drops the selection
        // and moves in the grid.
        dropSelection();
        return KeyResult::PassOn;
    case EditKey::PageUp:
    case EditKey::PageDown:
        dropSelection();
        return KeyResult::PassOn;
    case EditKey::Left:
    case EditKey::Right: {
        if (m_numeric) {
            // Reloading from the cell throws away a pending sign or point before the grid moves
            // away.
            loadNumber();
            return KeyResult::PassOn;
        }
        const int step = key == EditKey::Left ? -1 : 1;
        const int target = m_caret + step;
        // Example: with the caret at 0, Left gives -1, so the grid moves to the cell on the left.
        if (target < 0 || target > textLength())
            return KeyResult::PassOn; // from its ends the arrow leaves the cell
        // Shift fixes the anchor at the old caret the first time only, so repeated Shift+arrows
        // extend one selection.
        if (mods.shift) {
            if (m_anchor < 0)
                m_anchor = m_caret;
        } else {
            dropSelection();
        }
        m_caret = target;
        return KeyResult::Consumed;
    }
    case EditKey::Up:
    case EditKey::Down:
        if (m_numeric) {
            loadNumber();
        } else {
            // The text is re-read from the cell and the caret clamped, because that text may be
            // shorter than the caret position.
            m_text = cellText();
            m_caret = std::clamp(m_caret, 0, textLength());
            dropSelection();
            updateShow();
        }
        return KeyResult::PassOn;
    }
    return KeyResult::PassOn;
}

// Typed characters

bool CellEditor::typeChar(char32_t ch)
{
    // Control characters and DEL are ignored without a beep; only numeric cells beep, for other
    // refused characters.
    if (!hasCell() || ch < 0x20 || ch == 0x7F)
        return false;
    if (!m_numeric) {
        std::string s;
        appendUtf8(s, ch);
        insertText(s);
        return true;
    }
    if (isDigit(ch))
        return insertDigit(static_cast<char>(ch));
    if (ch == U'-')
        return toggleMinus();
    if (ch == U'.')
        return insertDecimalPoint();
    beep();
    return false;
}

void CellEditor::typeText(std::string_view utf8)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (!typeChar(nextCodePoint(utf8, pos)))
            return;
    }
}

void CellEditor::typeKeys(std::string_view utf8)
{
    // The return values are ignored, so unlike typeText, a refused character does not stop the
    // rest.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t cp = nextCodePoint(utf8, pos);
        if (cp < 0x80)
            typeChar(cp);
        else
            inputMethodCommit(utf8.substr(start, pos - start));
    }
}

bool CellEditor::inputMethodCommit(std::string_view utf8)
{
    // The composition ends even when the text is refused or no cell is current.
    m_preedit.clear();
    if (!hasCell() || utf8.empty())
        return false;
    if (!m_numeric) {
        insertText(utf8);
        return true;
    }
    // Separators are the editor's own; the input method sends them with the digits.
    std::string typed = foldNumberText(utf8);
    // Commas are removed after folding, because the editor inserts its own separators.
    std::erase(typed, ',');
    // A snapshot is taken before typing, so a refusal part-way through can restore the cell
    // exactly.
    const std::string text = m_text, show = m_show, cell = cellText();
    const int caret = m_caret, anchor = m_anchor;
    const bool modified = m_modified;
    for (std::size_t pos = 0; pos < typed.size();) {
        if (typeChar(nextCodePoint(typed, pos)))
            continue;
        // A number cut short at the refused character would be a wrong amount: none of it.
        m_text = text;
        m_show = show;
        m_caret = caret;
        m_anchor = anchor;
        m_modified = modified;
        // The store is rewritten only if characters typed before the refusal changed the cell, and
        // then one change is raised. The single beep came from typeChar's refusal.
        if (cellText() != cell) {
            writeCell(cell);
            raiseChanged();
        }
        return false;
    }
    return true;
}

void CellEditor::widenTo(int width)
{
    // Columns only ever grow here, never shrink.
    if (width > m_columns.width(m_col))
        m_columns.setWidth(m_col, width);
}

bool CellEditor::insertDigit(char ch)
{
    // A selection in a numeric cell comes from selectAll, so the digit starts a new number and the
    // cell is emptied at once.
    if (hasSelection()) { // the selection is the whole number
        m_text.clear();
        m_caret = 0;
        dropSelection();
        updateShow();
        writeCell("");
    }
    int length = m_rules.lengthChars(m_col);
    // A length of 0 from the rules means no length limit.
    if (length == 0)
        length = kUnlimitedLength;
    const int decimals = m_rules.decimals(m_col);
    // A minus sign does not count towards the column length.
    const int minus = m_text.find('-') != std::string::npos ? 1 : 0;
    if (decimals > 0) {
        bool accepted;
        const std::size_t dot = m_text.find('.');
        if (dot == std::string::npos) {
            // Without a point the count is of shown characters, separators included. If the shown
            // text is "1,234" and the length is 5, then 5 < 5 fails and the digit is refused.
            accepted = charCount(m_show) - minus < length;
        } else {
            const int withCh = charCount(stripSeparators(m_text)) + 1 - minus;
            const int fraction = static_cast<int>(m_text.size() - dot - 1);
            // After the point the count uses the stripped text plus the new digit, and the
            // fraction must stay below the decimals. With 2 decimals, "3.25" refuses a third
            // fraction digit.
            accepted = withCh <= length && fraction < decimals;
        }
        if (!accepted) {
            beep();
            return false;
        }
    }
    std::string candidate = normalizeNumber(m_text + ch);
    const int limit = m_rules.intDigitLimit(m_col);
    // The integer-digit limit applies to the normalized candidate; 0 means no limit.
    if (limit > 0 && intDigitCount(candidate) > limit) {
        beep();
        return false;
    }
    const std::string show = makeShownText(m_rules, m_col, candidate);
    // Columns without decimals are never refused for length. Instead, once the shown text reaches
    // the length, the column widens to the new text plus one digit and the right margin.
    if (decimals == 0 && charCount(m_show) - minus >= length)
        widenTo(m_columns.textWidthOf(show) + m_columns.digitWidthPixels() + m_columns.rightMargin());
    m_text = std::move(candidate);
    m_caret = textLength();
    m_show = show;
    bool err = false;
    writeCell(formatForColumn(m_rules, m_col, m_show, false, err));
    noteModified();
    raiseChanged();
    return true;
}

bool CellEditor::insertDecimalPoint()
{
    // A point is refused when the column has no decimals or the number already has one.
    if (m_rules.decimals(m_col) == 0 || m_text.find('.') != std::string::npos) {
        beep();
        return false;
    }
    const bool cleared = clearSelectedNumber();
    m_text = normalizeNumber(m_text + '.');
    finishSignOrPoint(cleared);
    return true;
}

bool CellEditor::toggleMinus()
{
    if (!m_rules.allowsMinus(m_col)) {
        beep();
        return false;
    }
    const bool cleared = clearSelectedNumber();
    // The sign toggles: "-12" becomes "12" and "12" becomes "-12". The cell is not written, so the
    // sign stays pending until the next digit or leaving the cell.
    if (!m_text.empty() && m_text.front() == '-')
        m_text.erase(0, 1);
    else
        m_text.insert(0, 1, '-');
    finishSignOrPoint(cleared);
    return true;
}

// A point or sign typed over a selected number starts a new one: the cell is emptied.
// True when that changed the cell.
bool CellEditor::clearSelectedNumber()
{
    if (!hasSelection())
        return false;
    const bool cleared = !cellText().empty();
    m_text.clear();
    dropSelection();
    // The cell is emptied even when it was already empty; the return value reports only a real
    // change.
    writeCell("");
    return cleared;
}

// After a point or sign: the caret goes to the end; the cell counts as changed only when
// a selected number was cleared (the point or sign alone is not yet a value).
void CellEditor::finishSignOrPoint(bool cleared)
{
    m_caret = textLength();
    updateShow();
    // Only a cleared number changes the cell; otherwise just onChange is raised, with no cell-text
    // event.
    if (cleared) {
        noteModified();
        raiseChanged();
    } else if (events.onChange) {
        events.onChange();
    }
}

// Backspace and Delete in a numeric cell: a selection (the whole number) is removed,
// otherwise the last character, and a point left at the end with it (12.5 -> 12).
void CellEditor::deleteLastChar()
{
    if (hasSelection()) {
        m_text.clear();
        dropSelection();
    } else if (!m_text.empty()) {
        // Traced: "12.5" becomes "12.", then the trailing point goes too, giving "12". An emptied
        // text writes "" rather than a formatted value.
        m_text.pop_back();
        if (!m_text.empty() && m_text.back() == '.')
            m_text.pop_back();
    }
    m_caret = textLength();
    updateShow();
    bool err = false;
    writeCell(m_text.empty() ? std::string() : formatForColumn(m_rules, m_col, m_show, false, err));
    noteModified();
    raiseChanged();
}

void CellEditor::removeSelection()
{
    const int from = selStart();
    const std::size_t a = offsetOf(from);
    m_text.erase(a, offsetOf(selEnd()) - a);
    // The caret lands where the removed span began, whichever side the anchor was on.
    m_caret = from;
    dropSelection();
}

// Text cells: inserts at the caret, replacing the selected span; widens a full column.
void CellEditor::insertText(std::string_view utf8)
{
    // Typing over a selection replaces exactly the selection, in either mode.
    const bool replacedSelection = hasSelection();
    // Overwrite mode does not also eat characters after a replaced selection (see the check
    // below).
    if (replacedSelection)
        removeSelection();
    const std::string left = textBeforeCaret();
    const int digit = m_columns.digitWidthPixels();
    // The column widens only when the free space right of the text before the caret, scaled by
    // 10000, is below averageDigitWidth. The int64 cast keeps that product out of int range.
    if (static_cast<std::int64_t>(m_columns.width(m_col) - m_columns.textWidthOf(left)) * 10000 <
        m_columns.averageDigitWidth()) {
        int width = m_columns.textWidthOf(left + std::string(utf8)) + digit + m_columns.rightMargin();
        // A positive textWidenLimit caps the width, and the text then scrolls inside the cell.
        if (const int limit = textWidenLimit ? textWidenLimit(m_col) : 0; limit > 0)
            width = std::min(width, limit);
        widenTo(width);
    }
    const int added = charCount(utf8);
    m_text.insert(offsetOf(m_caret), utf8);
    m_caret += added;
    if (!m_insertMode && !replacedSelection) {
        // In overwrite mode as many following characters are removed as were added. Example:
        // "abcd" with the caret at 1, typing "XY" gives "aXYbcd", caret 3, two removed, so "aXYd".
        const int removable = std::min(added, textLength() - m_caret);
        if (removable > 0) {
            const std::size_t from = offsetOf(m_caret);
            m_text.erase(from, offsetOf(m_caret + removable) - from);
        }
    }
    updateShow();
    writeCell(m_text);
    noteModified();
    raiseChanged();
}

void CellEditor::pasteFromClipboard(std::string_view text)
{
    if (!hasCell())
        return;
    // Only the first line is used, with TABs turned into blanks.
    std::string line = firstLine(text);
    if (!m_numeric) {
        if (!line.empty())
            insertText(line);
        return;
    }
    std::string number = stripSeparators(line);
    // Trailing blanks are dropped before the number is checked.
    while (!number.empty() && number.back() == ' ')
        number.pop_back();
    const NumberParts parts = splitNumber(number);
    const int limit = m_rules.intDigitLimit(m_col);
    // Every rule typing enforces must hold. With 2 decimals, "1.234" fails on its fraction; "-5"
    // fails where the column allows no minus.
    bool fits = isPlainNumber(number) && (parts.sign.empty() || m_rules.allowsMinus(m_col)) &&
                static_cast<int>(parts.fraction.size()) <= m_rules.decimals(m_col) &&
                (parts.point.empty() || m_rules.decimals(m_col) > 0) &&
                (limit == 0 || intDigitCount(normalizeNumber(number)) <= limit) &&
                parseMoney(number).status != MoneyRead::OutOfRange;
    // A column with decimals takes no more characters than typing would let in.
    const int length = m_rules.lengthChars(m_col);
    if (fits && m_rules.decimals(m_col) > 0 && length > 0) {
        const std::string normal = normalizeNumber(number);
        const int minus = normal.front() == '-' ? 1 : 0;
        const NumberParts whole = splitNumber(normal);
        // Both the shown integer part (separators included) and the whole normalized number must
        // fit the length, the minus not counted.
        const int shownInteger = charCount(makeShownText(m_rules, m_col, whole.sign + whole.integer)) - minus;
        fits = shownInteger <= length && charCount(normal) - minus <= length;
    }
    if (!fits) {
        beep();
        return;
    }
    m_text = normalizeNumber(number);
    // A pasted "12." is stored as "12", so no trailing point stays pending.
    if (!m_text.empty() && m_text.back() == '.')
        m_text.pop_back();
    m_caret = textLength();
    dropSelection();
    updateShow();
    bool err = false;
    writeCell(formatForColumn(m_rules, m_col, m_show, false, err));
    noteModified();
    raiseChanged();
}

// Pointer

int CellEditor::caretIndexAt(int x) const
{
    const int len = textLength();
    int previous = 0;
    // Each prefix width is measured, and x snaps to the nearer boundary. With boundaries at 0 and
    // 10 px, x = 4 gives i-1 and x = 6 gives i. An x past the text gives len.
    for (int i = 1; i <= len; ++i) {
        const int w = m_columns.textPixelWidth(std::string_view(m_text).substr(0, offsetOf(i)));
        if (w >= x)
            return (x - previous) < (w - x) ? i - 1 : i;
        previous = w;
    }
    return len;
}

void CellEditor::mousePress(int x)
{
    if (!hasCell())
        return;
    // The cell text is read before the edit state is replaced, to compare with the last press.
    const std::string cell = cellText();
    if (m_numeric) {
        loadNumber();
        // A numeric cell gets no press index, which turns mouseDrag off for it.
        m_pressIndex = -1;
    } else {
        m_text = cell;
        m_caret = caretIndexAt(x);
        m_pressIndex = m_caret;
        dropSelection();
        updateShow();
    }
    if (m_cellAllSelect) {
        // A press on another cell selects its whole text; a second press on the same one
        // drops the selection so that the caret can be placed.
        const bool again = m_pressCol == m_col && m_pressRow == m_row && m_pressText == cell;
        if (!again)
            selectAll();
    }
    m_pressCol = m_col;
    m_pressRow = m_row;
    m_pressText = cell;
}

void CellEditor::mouseDrag(int x)
{
    // Dragging selects only in text cells, and only after a press in them.
    if (!hasCell() || m_numeric || m_pressIndex < 0)
        return;
    m_caret = caretIndexAt(x);
    // Back at the press point there is no selection; otherwise the press index anchors it.
    m_anchor = m_caret == m_pressIndex ? -1 : m_pressIndex;
}

} // namespace vz
