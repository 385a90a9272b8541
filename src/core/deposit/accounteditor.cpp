/*
 * Edits the deposit-account table as strings in memory. m_cells holds kRows + 1 rows of seven
 * cells, with row 0 carrying the column titles. m_origin holds, row for row, the record each row
 * was loaded or last saved from, so every insert and deletion moves both vectors together. The
 * constructor loads the records and warns about balances that do not read as amounts, and each
 * typed cell goes through typeCell, which sets changed. duplicateCheck, namesCheck and
 * balancesCheck report problems and put the cursor on them; toRecords writes the rows out as
 * records, and saved() takes back the marks after a write. A rename runs from startRename to
 * finishRename or cancelRename; in between, moveTo, insertLine, deleteAccounts and paste all
 * refuse.
 */
#include "deposit/accounteditor.h"

#include "base/money.h"
#include "deposit/depositbooks.h"
#include "grid/numtext.h"
#include "io/paths.h"
#include "ledger/editing.h"

#include <algorithm>

namespace vz {

using namespace account_text;
namespace ac = account_col;

namespace {

// Column titles for row 0, indexed by account_col and kept as they stand, padding included.
const char *const kTitles[ac::Count] = {
    " No", " Hｺｰﾄﾞ", "    預金口座名（補助名称）", " Kｺｰﾄﾞ", " 預金種類", "  預金残高", " ﾏｰｸ"};

} // namespace

// messages is held by reference, so it must outlive the editor; load fills every row at once.
AccountEditor::AccountEditor(const BankAccounts &accounts, bool decimals, SubjectLookup lookup,
                             Messages &messages)
    : m_decimals(decimals), m_lookup(std::move(lookup)), m_messages(messages)
{
    load(accounts);
}

// A row with only its number in column No, with the trailing space numberRows also uses.
AccountEditor::Row AccountEditor::emptyRow(int row) const
{
    Row r{};
    r[ac::No] = std::to_string(row) + " ";
    return r;
}

// Renumbers every row after an insert or deletion shifted them, so No always matches the row's
// position.
void AccountEditor::numberRows()
{
    for (int r = 1; r <= kRows; ++r)
        m_cells[index(r)][ac::No] = std::to_string(r) + " ";
}

void AccountEditor::load(const BankAccounts &accounts)
{
    // kRows + 1 rows so that index(r) maps rows 1..kRows straight onto the vector, with row 0 for
    // the titles.
    m_cells.assign(kRows + 1, Row{});
    for (int c = 0; c < ac::Count; ++c)
        m_cells[0][static_cast<std::size_t>(c)] = kTitles[c];
    m_origin.assign(kRows + 1, BankAccount{});
    std::vector<std::string> unreadable;
    for (int r = 1; r <= kRows; ++r) {
        // accounts is read at r - 1 for each of kRows rows, so it must hold at least kRows
        // records.
        const BankAccount &a = accounts[static_cast<std::size_t>(r - 1)];
        Row &row = m_cells[index(r)];
        row = emptyRow(r);
        row[ac::Code] = a.accountCode;
        row[ac::Name] = a.accountName;
        row[ac::SubjectCode] = a.depositCode;
        row[ac::Kind] = a.depositKind;
        const std::optional<Money> stored = readStoredBalance(a.balance);
        if (!stored) {
            // Shown as it stands and named: never taken as 0.
            row[ac::Balance] = a.balance;
            unreadable.push_back(unreadableBalanceText(accounts, a));
        } else if (!a.balance.empty()) {
            // Shown with separators, with two decimals unless the book has none.
            const Decimal value = parseDecimal(formatMoney(*stored)).value_or(Decimal{});
            // An amount with no integer digits still shows a leading 0.
            std::string digits = value.intDigits.empty() ? "0" : value.intDigits;
            std::string text = (value.negative ? "-" : "") + groupThousands(digits);
            if (m_decimals) {
                std::string frac = value.fracDigits.substr(0, 2);
                while (frac.size() < 2)
                    frac += '0';
                text += "." + frac;
            }
            row[ac::Balance] = text;
        }
        row[ac::Mark] = a.confirmedText;
        m_origin[index(r)] = a;
    }
    // Loading is not an edit, so changed is reset after the cells are filled.
    changed = false;
    // A single unreadable balance is named on its own; several are listed under a count heading by
    // rowListMessage. Both messages end with the request to retype.
    if (unreadable.size() == 1)
        m_messages.warning(unreadable.front() + "\r" + kRetypeBalance);
    else if (!unreadable.empty())
        m_messages.warning(rowListMessage(kUnreadableBalancesBefore + std::to_string(unreadable.size()) +
                                              kUnreadableBalancesAfter + "\r" + kRetypeBalance,
                                          unreadable));
}

void AccountEditor::typeCell(int row, int column, const std::string &text)
{
    // Row 0 (titles) and column No are never typed into, and out-of-range positions are ignored
    // without a message.
    if (row < 1 || row > kRows || column < ac::Code || column > ac::Mark)
        return;
    // Codes typed through the input method (「５１３」) are kept as the codes they are.
    const std::string value = column == ac::Code || column == ac::SubjectCode ? foldNumberText(text) : text;
    // changed is set only when the text really differs, so retyping the same value leaves the
    // editor unchanged.
    if (m_cells[index(row)][column] != value) {
        m_cells[index(row)][column] = value;
        changed = true;
    }
}

bool AccountEditor::nameLeftOk()
{
    // Only the name column is checked on leaving; any other column may be left freely.
    if (currentColumn != ac::Name)
        return true;
    const std::string problem = accountNameProblem(cell(currentRow, ac::Name));
    if (problem.empty())
        return true;
    m_messages.warning(problem);
    return false;
}

bool AccountEditor::moveTo(int row, int column)
{
    // Targets are clamped into the editable area, so a move past an edge lands on the nearest
    // cell.
    row = std::clamp(row, 1, kRows);
    column = std::clamp(column, static_cast<int>(ac::Code), static_cast<int>(ac::Mark));
    // Staying in place always succeeds, even during a rename or on a bad name.
    if (row == currentRow && column == currentColumn)
        return true;
    // During a rename, any move is refused and the cursor is put back on the cell where the rename
    // began.
    if (m_renaming) {
        m_messages.warning(kRenameMoveRefused);
        currentRow = m_renameRow;
        currentColumn = m_renameColumn;
        return false;
    }
    if (!nameLeftOk())
        return false;
    currentRow = row;
    currentColumn = column;
    return true;
}

void AccountEditor::enter()
{
    const int row = currentRow;
    // Enter in the K code column looks the code up. A found name fills the deposit type; an
    // unknown code, or no lookup at all, gives the warning, clears the code and leaves the cursor
    // where it is.
    if (currentColumn == ac::SubjectCode && !cell(row, ac::SubjectCode).empty()) {
        const std::optional<std::string> name =
            m_lookup ? m_lookup(cell(row, ac::SubjectCode)) : std::nullopt;
        if (name) {
            typeCell(row, ac::Kind, *name);
        } else {
            m_messages.warning(kNotFound);
            typeCell(row, ac::SubjectCode, "");
            return;
        }
    }
    // From the balance or mark column, Enter goes to the code of the next row, and on the last row
    // it goes to that row's code. moveTo may still refuse and keep the cursor.
    if (currentColumn >= ac::Balance)
        moveTo(std::min(row + 1, kRows), ac::Code);
    else
        moveTo(row, currentColumn + 1);
}

bool AccountEditor::refuseTypingInConfirmedName(int row, int column)
{
    // Only the name of a row marked 確定 is guarded; a true return means the key must be dropped.
    if (column != ac::Name || cell(row, ac::Mark) != kConfirmed)
        return false;
    m_messages.warning(kUseRename);
    return true;
}

void AccountEditor::pickSubject(const std::string &code, const std::string &name)
{
    // Both cells go through typeCell, so changed follows the usual rule, and the lookup is not
    // consulted.
    typeCell(currentRow, ac::SubjectCode, code);
    typeCell(currentRow, ac::Kind, name);
}

bool AccountEditor::insertLine()
{
    if (m_renaming)
        return false;
    // An insert pushes the last row off the table, so it is refused while row kRows has a name.
    if (!cell(kRows, ac::Name).empty()) {
        m_messages.warning(kInsertRefused);
        return false;
    }
    // The new row goes in at currentRow and shifts the rest down; the resize then drops the row
    // pushed past kRows, so both vectors stay at kRows + 1.
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(currentRow), emptyRow(currentRow));
    m_origin.insert(m_origin.begin() + static_cast<std::ptrdiff_t>(currentRow), BankAccount{});
    m_cells.resize(kRows + 1);
    m_origin.resize(kRows + 1);
    numberRows();
    changed = true;
    return true;
}

bool AccountEditor::deleteAccounts(int top, int bottom, bool depositShown)
{
    if (m_renaming)
        return false;
    // Both ends are clamped and bottom is never above top; for example, top 0 and bottom 60 become
    // rows 1..kRows.
    top = std::clamp(top, 1, kRows);
    bottom = std::clamp(bottom, top, kRows);
    bool named = false;
    for (int r = top; r <= bottom; ++r)
        named = named || !cell(r, ac::Name).empty();
    // Only named rows are guarded: empty rows are deleted without the deposit-book refusal or the
    // question.
    if (named && depositShown) {
        m_messages.warning(kDeleteWhileDeposit);
        return false;
    }
    if (named && m_messages.show(kDeleteQuestion, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    // Row numbers serve directly as vector indices because index(r) is r.
    m_cells.erase(m_cells.begin() + top, m_cells.begin() + bottom + 1);
    m_origin.erase(m_origin.begin() + top, m_origin.begin() + bottom + 1);
    // Empty rows are appended at the bottom until there are kRows + 1 again, each numbered by its
    // position.
    while (static_cast<int>(m_cells.size()) <= kRows) {
        m_cells.push_back(emptyRow(static_cast<int>(m_cells.size())));
        m_origin.emplace_back();
    }
    numberRows();
    currentRow = std::min(top, kRows);
    changed = true;
    return true;
}

bool AccountEditor::cut(int top, int bottom, bool depositShown)
{
    // Cut places nothing on a clipboard itself; it is the deletion, with the same refusals.
    return deleteAccounts(top, bottom, depositShown);
}

// Rows and columns are clamped to the table, so the titles and column No are never copied. Cells
// are tab-separated and rows end with CRLF; for example, rows 2..3 and columns 1..2 give two
// "code<TAB>name" lines.
std::string AccountEditor::copy(int top, int left, int bottom, int right) const
{
    std::string text;
    for (int r = std::max(1, top); r <= std::min(bottom, kRows); ++r) {
        for (int c = std::max(1, left); c <= std::min(right, ac::Count - 1); ++c) {
            if (c > std::max(1, left))
                text += '\t';
            text += cell(r, c);
        }
        text += "\r\n";
    }
    return text;
}

bool AccountEditor::paste(const std::string &text, int top, int left)
{
    if (m_renaming)
        return false;
    const std::vector<std::vector<std::string>> lines = parseClipboardText(text);
    if (lines.empty())
        return false;
    // A line with six fields, one per editable column, is a whole row, and whole rows must start
    // at the code column.
    const bool wholeRows = std::all_of(lines.begin(), lines.end(), [](const std::vector<std::string> &l) {
        return l.size() == ac::Count - 1;
    });
    if (wholeRows && left != ac::Code) {
        m_messages.warning(kPasteAtSubject);
        return false;
    }
    // Nothing is pasted past row 50 or over the name of a confirmed account.
    const int rows = static_cast<int>(lines.size());
    // The block must end on the last row or before; for example, four lines pasted at row 48 of 50
    // would reach row 51 and are refused.
    if (top + rows - 1 > kRows) {
        m_messages.warning(kUseRename);
        return false;
    }
    // Every row is checked before anything is written, so a refused paste changes no cell. A field
    // equal to the confirmed name it lands on passes.
    for (int i = 0; i < rows; ++i) {
        const int r = top + i;
        const std::vector<std::string> &fields = lines[static_cast<std::size_t>(i)];
        // The index, within each line, of the field that lands in the name column; it is negative
        // when the paste starts right of it.
        const int nameField = ac::Name - left;
        if (nameField >= 0 && nameField < static_cast<int>(fields.size()) &&
            cell(r, ac::Mark) == kConfirmed &&
            fields[static_cast<std::size_t>(nameField)] != cell(r, ac::Name)) {
            m_messages.warning(kUseRename);
            return false;
        }
    }
    for (int i = 0; i < rows; ++i) {
        const std::vector<std::string> &fields = lines[static_cast<std::size_t>(i)];
        // Fields past the mark column are dropped. Writes go straight to typeCell, so the check
        // above is the only guard for confirmed names.
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const int c = left + static_cast<int>(f);
            if (c > ac::Mark)
                break;
            typeCell(top + i, c, fields[f]);
        }
    }
    return true;
}

bool AccountEditor::startRename(const std::string &shownDepositAccount)
{
    // Only a row with a mark can be renamed, and only one rename can run at a time.
    if (m_renaming || cell(currentRow, ac::Mark).empty())
        return false;
    // The saved name from m_origin is compared and kept, not whatever the cell shows now.
    const std::string saved = m_origin[index(currentRow)].accountName;
    // While that account's book is shown, the rename is refused and the saved name is put back
    // into the cell.
    if (!shownDepositAccount.empty() && shownDepositAccount == saved) {
        m_messages.warning(saved + kRenameShownAfter);
        m_cells[index(currentRow)][ac::Name] = saved;
        return false;
    }
    m_renaming = true;
    m_renameRow = currentRow;
    m_renameColumn = currentColumn;
    m_renameMark = cell(currentRow, ac::Mark);
    m_renameName = saved;
    // The mark is cleared so the name no longer reads as confirmed and can be typed; cancelRename
    // and finishRename restore it.
    m_cells[index(currentRow)][ac::Mark].clear();
    m_messages.information(kRenameStarted);
    return true;
}

void AccountEditor::cancelRename()
{
    if (!m_renaming)
        return;
    m_renaming = false;
    // Cancelling restores the mark and the saved name and returns the cursor to where the rename
    // began.
    m_cells[index(m_renameRow)][ac::Mark] = m_renameMark;
    m_cells[index(m_renameRow)][ac::Name] = m_renameName;
    currentRow = m_renameRow;
    currentColumn = m_renameColumn;
}

std::optional<AccountEditor::Rename> AccountEditor::pendingRename() const
{
    if (!m_renaming)
        return std::nullopt;
    // from is the saved name, and to is what the cell holds now.
    return Rename{m_renameRow, m_renameName, cell(m_renameRow, ac::Name)};
}

void AccountEditor::finishRename(bool moved)
{
    if (!m_renaming)
        return;
    m_renaming = false;
    // Either way the row is confirmed again. Only a moved file gives m_origin the new name;
    // otherwise the cell gets the old name back.
    m_cells[index(m_renameRow)][ac::Mark] = kConfirmed;
    if (moved)
        m_origin[index(m_renameRow)].accountName = cell(m_renameRow, ac::Name);
    else
        m_cells[index(m_renameRow)][ac::Name] = m_renameName;
}

// Sets both the cell and the saved record to the former name without touching any rename state.
void AccountEditor::undoRename(int row, const std::string &former)
{
    m_cells[index(row)][ac::Name] = former;
    m_origin[index(row)].accountName = former;
}

bool AccountEditor::duplicateCheck()
{
    std::vector<std::string> found;
    for (int i = 1; i <= kRows; ++i) {
        if (cell(i, ac::Code).empty())
            continue;
        // Rows without a code are skipped. Equal codes take precedence over equal names, and only
        // each row's first later partner is reported: three rows sharing one code give "1行と2" and
        // "2行と3" messages.
        for (int j = i + 1; j <= kRows; ++j) {
            if (cell(j, ac::Code).empty())
                continue;
            std::string message;
            if (cell(i, ac::Code) == cell(j, ac::Code))
                message = kDuplicateCodeAfter;
            else if (!cell(i, ac::Name).empty() && equalsIgnoreCase(cell(i, ac::Name), cell(j, ac::Name)))
                message = kDuplicateNameAfter;
            if (!message.empty()) {
                found.push_back(std::to_string(i) + kRowAnd + std::to_string(j) + message);
                break; // on with the next row i
            }
        }
    }
    if (!found.empty())
        m_messages.warning(
            found.size() == 1
                ? found.front()
                : rowListMessage(kDuplicatesBefore + std::to_string(found.size()) + kDuplicatesAfter, found));
    return found.empty();
}

bool AccountEditor::namesCheck()
{
    // The first failing row stops the check; the cursor is put on its name.
    for (int r = 1; r <= kRows; ++r) {
        const std::string problem = accountNameProblem(cell(r, ac::Name));
        if (!problem.empty()) {
            m_messages.warning(problem);
            currentRow = r;
            currentColumn = ac::Name;
            return false;
        }
    }
    return true;
}

bool AccountEditor::balancesCheck()
{
    // Every row's balance must read, named or not, and the first one that fails gets the cursor.
    for (int r = 1; r <= kRows; ++r) {
        const std::string text = cell(r, ac::Balance);
        if (readStoredBalance(text))
            continue;
        m_messages.warning(std::to_string(r) + kBadBalanceBefore + text + kBadBalanceAfter);
        currentRow = r;
        currentColumn = ac::Balance;
        return false;
    }
    return true;
}

void AccountEditor::toRecords(BankAccounts &accounts) const
{
    for (int r = 1; r <= kRows; ++r) {
        BankAccount &a = accounts[static_cast<std::size_t>(r - 1)];
        // The row's own record keeps what the editor does not show (the date-style mark).
        a = m_origin[index(r)];
        a.accountCode = cell(r, ac::Code);
        a.accountName = cell(r, ac::Name);
        a.depositCode = cell(r, ac::SubjectCode);
        a.depositKind = cell(r, ac::Kind);
        // Written as a plain amount; what only the stored-balance reader reads ("１，０００",
        // "1000円") is written as the amount it reads as.
        const std::string &text = cell(r, ac::Balance);
        const std::optional<Money> read = readStoredBalance(text);
        // Text that parseMoney reports as NotANumber but readStoredBalance reads is written as
        // formatMoney's amount; any other text is written with its separators stripped.
        a.balance = parseMoney(text).status == MoneyRead::NotANumber && read ? formatMoney(*read)
                                                                             : stripSeparators(text);
        // Each named row is marked 確定 and each nameless row loses its mark, whatever the cell
        // showed.
        a.confirmedText = a.accountName.empty() ? "" : kConfirmed;
    }
}

void AccountEditor::saved(const BankAccounts &accounts)
{
    for (int r = 1; r <= kRows; ++r) {
        const BankAccount &a = accounts[static_cast<std::size_t>(r - 1)];
        // Only the marks are taken into the cells; names and balances stay as typed.
        m_cells[index(r)][ac::Mark] = a.confirmedText;
        m_origin[index(r)] = a;
    }
    changed = false;
}

std::string AccountEditorCells::cell(int row, int col) const
{
    // Positions outside the table give an empty string instead of indexing past the cells.
    return row >= 0 && row <= AccountEditor::kRows && col >= 0 && col < account_col::Count
               ? m_editor.cell(row, col)
               : std::string();
}

void AccountEditorCells::setCell(int row, int col, std::string_view text)
{
    // Grid writes onto a confirmed name are dropped with a warning; other writes meet typeCell's
    // own range checks.
    if (!m_editor.refuseTypingInConfirmedName(row, col))
        m_editor.typeCell(row, col, std::string(text));
}

void applyAccountGridRules(ColumnRules &rules, GridColumns *columns, bool decimals)
{
    // Each list has one entry per column from code to mark. Only the fifth, the balance, is marked
    // as numeric, allowed to be negative, shown with separators and shown when zero.
    const char *balanceOnly = "0,0,0,0,1,0";
    rules.setNumericList(balanceOnly);
    rules.setMinusList(balanceOnly);
    rules.setSeparatorList(balanceOnly);
    rules.setZeroShownList(balanceOnly);
    rules.setDecimalsList(decimals ? "0,0,0,0,2,0" : "0,0,0,0,0,0");
    const char *lengths = "4,30,5,10,11,5";
    // When grid columns are given, the lengths go through assignLengthList; otherwise only the
    // rule list gets them.
    if (columns)
        assignLengthList(rules, *columns, lengths);
    else
        rules.setLengthList(lengths);
}

} // namespace vz
