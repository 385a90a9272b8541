// The list editors' model.
#include "lists/listeditor.h"

#include "base/money.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "lists/listtext.h"

#include <algorithm>

namespace vz {

namespace {

// The blank rows a new file starts with.
constexpr int kNewFileRows = 14;
// Empty end rows go on closing only from this many grid rows (the heading row included).
constexpr int kDropFromGridRows = 20;

// Drops a trailing four-byte accelerator mark such as "(&X)", so "閉じる(&X)" becomes "閉じる"; a
// caption without one is returned unchanged.
std::string plain(const std::string &caption)
{
    std::string s = caption;
    if (s.size() >= 4 && s[s.size() - 4] == '(' && s[s.size() - 3] == '&' && s.back() == ')')
        s.resize(s.size() - 4);
    return s;
}

// Clipboard lines end at CR LF, CR or LF; a last line without an end counts when not empty.
std::vector<std::string> clipboardLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // A CR followed by LF ends one line, not two; "a\r\n\r\nb" gives "a", "" and "b", the
            // empty line kept.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Splits at every tab and always returns at least one field: "a\t\tb" gives "a", "" and "b", a
// trailing tab gives a trailing empty field, and an empty line gives one empty field.
std::vector<std::string> tabFields(const std::string &line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

} // namespace

// Static tables built once. The last menu, with an empty title, holds the Enter modes. The
// description editor has no shortcuts for New and Open and has one more menu whose only command is
// ShowSubject.
const std::vector<ListEditor::Menu> &ListEditor::menus(ListKind kind)
{
    using C = Command;
    static const std::vector<Menu> subject = {
        {"ファイル(&F)",
         {{C::New, "新規作成(&N)", "Ctrl+N"},
          {C::Open, "開く(&O)", "Ctrl+O"},
          {C::Save, "上書き保存(&S)", "Ctrl+S"},
          {C::SaveAs, "名前を付けて保存(&A)", ""},
          {C::UseThis, "この科目リストを使う(&U)", ""},
          {C::Close, "閉じる(&X)", ""}}},
        {"編集(&E)",
         {{C::Undo, "元に戻す(&U)", "Ctrl+Z"},
          {C::Redo, "やり直し(&R)", "Ctrl+Y"},
          {C::Cut, "切り取り(&T)", "Ctrl+X"},
          {C::Copy, "コピー(&C)", "Ctrl+C"},
          {C::Paste, "貼り付け(&P)", "Ctrl+V"},
          {C::InsertRow, "行の挿入", "Ctrl+I"},
          {C::AddRow, "行の追加", "Ctrl+A"},
          {C::DeleteRows, "行の削除(&D)", "Ctrl+D"}}},
        {"ヘルプ(&H)", {{C::Help, "目次", ""}}},
        {"",
         {{C::EnterRight, "Enterで右移動", ""},
          {C::EnterDown, "Enterで下移動", ""},
          {C::EnterStay, "Enterで移動しない", ""}}},
    };
    static const std::vector<Menu> description = {
        {"ファイル(&F)",
         {{C::New, "新規作成(&N)", ""},
          {C::Open, "開く(&O)", ""},
          {C::Save, "上書き保存(&S)", "Ctrl+S"},
          {C::SaveAs, "名前を付けて保存(&A)", ""},
          {C::UseThis, "この摘要リストを使う(&U)", ""},
          {C::Close, "閉じる(&X)", ""}}},
        {"編集(&E)",
         {{C::Undo, "元に戻す(&U)", "Ctrl+Z"},
          {C::Redo, "やり直し(&R)", "Ctrl+Y"},
          {C::Cut, "切り取り(&T)", "Ctrl+X"},
          {C::Copy, "コピー(&C)", "Ctrl+C"},
          {C::Paste, "貼り付け(&P)", "Ctrl+V"},
          {C::InsertRow, "行の挿入", "Ctrl+I"},
          {C::AddRow, "行の追加", "Ctrl+A"},
          {C::DeleteRows, "行の削除(&D)", "Ctrl+D"}}},
        {"表示(&V)", {{C::ShowSubject, "科目の表示", ""}}},
        {"ヘルプ(&H)", {{C::Help, "目次", ""}}},
        {"",
         {{C::EnterRight, "Enterで右移動", ""},
          {C::EnterDown, "Enterで下移動", ""},
          {C::EnterStay, "Enterで移動しない", ""}}},
    };
    return kind == ListKind::Subject ? subject : description;
}

// A caption matches exactly or after the accelerator mark is stripped from both sides; the first
// match in menu order wins, and an unknown caption gives nullopt.
std::optional<ListEditor::Command> ListEditor::commandByCaption(ListKind kind, const std::string &caption)
{
    for (const Menu &m : menus(kind))
        for (const MenuItem &item : m.items)
            if (caption == item.caption || plain(caption) == plain(item.caption))
                return item.command;
    return std::nullopt;
}

ListEditor::ListEditor(ListKind kind, Messages &messages, ListEditorHooks hooks)
    : m_kind(kind), m_messages(messages), m_hooks(std::move(hooks))
{
}

std::vector<ListRow> ListEditor::blankRows(int n) const
{
    return std::vector<ListRow>(static_cast<std::size_t>(n));
}

void ListEditor::loadRows(std::vector<ListRow> rows)
{
    // The grid always holds at least one data row, which the clamps to rowCount() - 1 elsewhere
    // rely on.
    if (rows.empty())
        rows = blankRows(1);
    m_rows = std::move(rows);
    // The rows just loaded are the undo baseline: nothing before them can be undone.
    m_committed = m_rows;
    m_undo.clear();
    m_redo.clear();
    m_changed = false;
    m_wholeRowsCopied = false;
    m_row = 1;
    m_col = 1;
    topRow = 1;
    selection = Selection{1, 1, 1, 1};
}

// Grid row n shows m_rows[n - 1]; row 0 is the heading and column 0 the No.
void ListEditor::open(const ListEditorSetup &setup)
{
    m_setup = setup;
    m_open = true;
    m_new = false;
    m_path = setup.file;
    ListFileRead read = readListFile(setup.file);
    // A list read only in part can be edited, but a plain Save to its own file is then refused.
    m_partial = read.partial();
    loadRows(std::move(read.rows));
    if (read.problem == ListReadProblem::Missing) {
        m_messages.warning(m_kind == ListKind::Subject ? list_text::kSubjectEditorMissing
                                                       : list_text::kDescriptionEditorMissing);
    } else if (read.partial()) {
        // A throwaway PickerList reads the file again only to get the same warning text the picker
        // gives.
        PickerList probe(m_kind);
        m_messages.warning(probe.load(setup.file));
    }
    // The remembered cursor is clamped to the rows actually read, replacing the first cell
    // loadRows set.
    m_row = std::clamp(setup.row, 1, rowCount() - 1);
    topRow = std::clamp(setup.top, 1, rowCount() - 1);
    selection = Selection{m_row, 1, m_row, 1};
}

std::string ListEditor::cell(int row, int col) const
{
    // Out-of-range cells read as empty; row 0 gives the headings, column 0 the line number.
    if (col < 0 || col > 4 || row < 0 || row >= rowCount())
        return {};
    if (row == 0) {
        static const char *const subject[] = {"  No", " Kｺｰﾄﾞ", "             科目名", "表示", ""};
        static const char *const description[] = {"  No", "Tｺｰﾄﾞ", "                  摘要名", " 　科目名",
                                                  ""};
        return (m_kind == ListKind::Subject ? subject : description)[col];
    }
    if (col == 0)
        return std::to_string(row);
    const ListRow &r = m_rows[static_cast<std::size_t>(row - 1)];
    switch (col) {
    case 1:
        return r.code;
    case 2:
        return r.name;
    case 3:
        return r.extra;
    default:
        return r.count;
    }
}

// No bounds check: the caller passes a data row 1..rowCount() - 1; any column other than 1 to 3
// reaches the usage count.
std::string &ListEditor::field(int row, int col)
{
    ListRow &r = m_rows[static_cast<std::size_t>(row - 1)];
    switch (col) {
    case 1:
        return r.code;
    case 2:
        return r.name;
    case 3:
        return r.extra;
    default:
        return r.count;
    }
}

void ListEditor::setCell(int row, int col, std::string_view text)
{
    // The heading row, the No column and cells outside the grid are ignored.
    if (row < 1 || row >= rowCount() || col < 1 || col > 4)
        return;
    // A code typed through the input method (「４０３」) is kept as the code 403.
    std::string value = col == 1 ? foldNumberText(text) : std::string(text);
    // A subject code is cut to its first four characters, counted as code points after folding.
    if (m_kind == ListKind::Subject && col == 1 && codePointCount(value) > 4)
        value = leftChars(value, 4);
    // The subject list's 表示 column holds 1 (shown) or 0 (hidden), nothing else.
    if (m_kind == ListKind::Subject && col == 3 && !value.empty() && value != "0" && value != "1") {
        if (m_hooks.beep)
            m_hooks.beep();
        return;
    }
    // Typing ends the cut and copy window that entering a cell opened.
    m_cutCopy = false;
    std::string &f = field(row, col);
    if (f == value)
        return;
    f = value;
    // Only the rows change here; commitEdits later turns these edits into one undo step.
    m_changed = true;
}

std::string ListEditor::caption() const
{
    const std::string title = m_kind == ListKind::Subject ? "科目リストの作成" : "摘要リストの作成";
    if (m_new)
        return title + (m_kind == ListKind::Subject ? "（NewFile.kmd)" : "（NewFile.tkd)");
    return title + "（" + fileNameOf(m_path) + "）";
}

// Gathers every cell edit since the last commit into one undo step, stored with the cell the
// cursor is on at commit time; a new step empties the redo list.
void ListEditor::commitEdits()
{
    if (m_rows == m_committed)
        return;
    m_undo.push_back(Step{m_committed, m_row, m_col});
    m_redo.clear();
    m_committed = m_rows;
}

// Records a structural change as one step from a copy taken before it; when nothing changed no
// step is made and the redo list stays.
void ListEditor::pushStep(std::vector<ListRow> before, int row, int col)
{
    if (before == m_rows)
        return;
    m_undo.push_back(Step{std::move(before), row, col});
    m_redo.clear();
    m_committed = m_rows;
    m_changed = true;
}

void ListEditor::restore(bool redo)
{
    // Pending cell edits become their own step first, so Undo right after typing undoes the
    // typing.
    commitEdits();
    std::vector<Step> &from = redo ? m_redo : m_undo;
    std::vector<Step> &to = redo ? m_undo : m_redo;
    if (from.empty())
        return;
    Step step = std::move(from.back());
    from.pop_back();
    // The rows being left go on the other list with the step's cursor, so undo and redo can swap
    // them back and forth.
    to.push_back(Step{m_rows, step.row, step.col});
    m_rows = std::move(step.rows);
    m_committed = m_rows;
    m_changed = true;
    m_row = std::clamp(step.row, 1, rowCount() - 1);
    m_col = std::clamp(step.col, 1, kLastColumn);
    selection = Selection{m_row, m_col, m_row, m_col};
}

void ListEditor::cellEntered(int row, int col)
{
    // Returning to the same cell keeps the uncommitted edit pending and the selection as it is.
    if (row == m_row && col == m_col)
        return; // the same cell: its edit and the selection stay
    commitEdits();
    m_row = std::clamp(row, 1, rowCount() - 1);
    m_col = std::clamp(col, 1, kLastColumn);
    selection = Selection{m_row, m_col, m_row, m_col};
    // Cut and Copy act on this selection until the next key.
    m_cutCopy = true;
}

void ListEditor::setSelection(const Selection &sel)
{
    m_cutCopy = true;
    // Corners are put in order and clamped to the data rows and columns: a drag from (5,3) to
    // (2,1) gives top 2, left 1, bottom 5, right 3.
    selection = Selection{std::clamp(std::min(sel.top, sel.bottom), 1, rowCount() - 1),
                          std::clamp(std::min(sel.left, sel.right), 1, kLastColumn),
                          std::clamp(std::max(sel.top, sel.bottom), 1, rowCount() - 1),
                          std::clamp(std::max(sel.left, sel.right), 1, kLastColumn)};
}

bool ListEditor::growRefused()
{
    // The limit counts the rows the editor holds, empty ones included.
    if (static_cast<int>(m_rows.size()) < kMaxListRows)
        return false;
    m_messages.warning(m_kind == ListKind::Subject ? list_text::kRowLimitSubject
                                                   : list_text::kRowLimitDescription);
    return true;
}

bool ListEditor::appendRow()
{
    commitEdits();
    if (growRefused())
        return false;
    std::vector<ListRow> before = m_rows;
    m_rows.emplace_back();
    pushStep(std::move(before), m_row, m_col);
    return true;
}

// No limit check here; the InsertRow command checks growRefused first. at is 1-based and the blank
// row goes before it.
void ListEditor::insertRow(int at)
{
    std::vector<ListRow> before = m_rows;
    m_rows.insert(m_rows.begin() + (at - 1), ListRow{});
    pushStep(std::move(before), m_row, m_col);
}

bool ListEditor::key(Key key)
{
    // Escape and Enter in stay mode return false; every other key moves the cursor, commits on
    // leaving the cell and returns true.
    const int rows = rowCount() - 1;
    int row = m_row, col = m_col;
    auto moveDown = [&](bool appends) {
        if (row < rows) {
            ++row;
            return;
        }
        // On the last row a move down appends a blank row when appending is allowed and the row
        // limit is not reached.
        if (appends && appendRow())
            row = m_row + 1;
    };
    switch (key) {
    case Key::Escape:
        run(Command::Close);
        return false;
    case Key::Enter:
        if (enterMode == EnterMode::Stay) {
            commitEdits();
            return false;
        }
        if (enterMode == EnterMode::Down) {
            moveDown(true);
        } else if (col >= kLastColumn) {
            const int before = row;
            moveDown(true);
            if (row != before)
                col = 1;
        } else {
            ++col;
        }
        break;
    case Key::Tab:
        if (col < kLastColumn)
            ++col;
        else if (row < rows) {
            ++row;
            col = 1;
        }
        break;
    case Key::ShiftTab:
        if (col > 1)
            --col;
        else if (row > 1) {
            --row;
            col = kLastColumn;
        }
        break;
    case Key::Down:
        moveDown(true);
        break;
    case Key::ShiftDown:
        moveDown(false);
        break;
    case Key::Up:
        row = std::max(1, row - 1);
        break;
    case Key::Left:
        col = std::max(1, col - 1);
        break;
    case Key::Right:
        col = std::min(kLastColumn, col + 1);
        break;
    case Key::Home:
        col = 1;
        break;
    case Key::End:
        col = kLastColumn;
        break;
    case Key::PageUp:
        // Page moves go 20 rows and stop at the first or last data row.
        row = std::max(1, row - 20);
        break;
    case Key::PageDown:
        row = std::min(rowCount() - 1, row + 20);
        break;
    }
    cellEntered(row, col);
    // Keys close the cut and copy window that cellEntered opened.
    m_cutCopy = false;
    return true;
}

bool ListEditor::clearSelection()
{
    // A single-cell selection is not cleared here: nothing changes and false is returned.
    if (selection.top == selection.bottom && selection.left == selection.right)
        return false;
    commitEdits();
    std::vector<ListRow> before = m_rows;
    // Every field of the block is blanked as one undo step.
    for (int r = selection.top; r <= selection.bottom; ++r)
        for (int c = selection.left; c <= selection.right; ++c)
            field(r, c).clear();
    pushStep(std::move(before), m_row, m_col);
    return true;
}

bool ListEditor::available(Command command) const
{
    switch (command) {
    case Command::Undo:
        // Undo is offered with pending typed edits too; Redo only while nothing is pending, since
        // committing would empty the redo list.
        return !m_undo.empty() || m_rows != m_committed;
    case Command::Redo:
        return !m_redo.empty() && m_rows == m_committed;
    case Command::ShowSubject:
        return m_kind == ListKind::Description;
    // Cut and copy from a cell selection until the next key; paste while the clipboard holds text.
    case Command::Cut:
    case Command::Copy:
        return m_cutCopy;
    case Command::Paste:
        return m_hooks.clipboardText && !m_hooks.clipboardText().empty();
    default:
        return true;
    }
}

void ListEditor::copy()
{
    const Selection s = selection;
    std::string text;
    // Cells are joined by tabs and every row ends in CR LF, the last included: rows 2 and 3 of
    // columns 1 and 2 give "c2\tn2\r\nc3\tn3\r\n".
    for (int r = s.top; r <= s.bottom; ++r) {
        for (int c = s.left; c <= s.right; ++c) {
            if (c > s.left)
                text += '\t';
            text += field(r, c);
        }
        text += "\r\n";
    }
    // A copy spanning every column makes the next paste insert whole rows instead of overwriting
    // cells.
    m_wholeRowsCopied = s.left <= 1 && s.right >= kLastColumn;
    if (m_hooks.setClipboardText)
        m_hooks.setClipboardText(text);
}

bool ListEditor::cut()
{
    commitEdits();
    copy();
    // Deletes every selected row, whether or not the selection spans all columns.
    return deleteRows();
}

// The selected rows go, the rows below move up (as 行の削除 in the book): one step.
bool ListEditor::deleteRows()
{
    commitEdits();
    // A single row is never deleted.
    if (m_rows.size() <= 1)
        return false;
    std::vector<ListRow> before = m_rows;
    // Removes m_rows[top - 1] up to and including m_rows[bottom - 1]; selecting rows 2 to 4
    // removes three rows.
    m_rows.erase(m_rows.begin() + (selection.top - 1), m_rows.begin() + selection.bottom);
    // A selection covering every row leaves one blank row, keeping the grid's one-row minimum.
    if (m_rows.empty())
        m_rows.emplace_back();
    m_row = std::clamp(selection.top, 1, rowCount() - 1);
    selection = Selection{m_row, m_col, m_row, m_col};
    pushStep(std::move(before), selection.top, m_col);
    return true;
}

bool ListEditor::paste()
{
    commitEdits();
    const std::string text = m_hooks.clipboardText ? m_hooks.clipboardText() : std::string();
    // Refused with nothing changed when the clipboard is empty or the list is within one row of
    // the limit.
    if (text.empty() || static_cast<int>(m_rows.size()) >= kMaxListRows - 1)
        return false;
    const std::vector<std::string> lines = clipboardLines(text);
    std::vector<ListRow> before = m_rows;
    auto fill = [&](int row, int left, const std::vector<std::string> &fields) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const int c = left + static_cast<int>(k);
            if (c > kLastColumn)
                break;
            // Each field goes through setCell, so folding, the four-character subject code and the
            // display check apply to pasted text too.
            setCell(row, c, fields[k]);
        }
    };
    if (m_wholeRowsCopied) {
        // Whole rows can be pasted only where the selection starts at the first column; elsewhere
        // a warning is shown.
        if (selection.left != 1) {
            m_messages.warning(list_text::kPasteSubjectCell);
            return false;
        }
        int target = selection.top;
        for (const std::string &line : lines) {
            // Each clipboard line becomes a new row inserted at the selection top, pushing the
            // rows below down, until the row limit.
            if (static_cast<int>(m_rows.size()) >= kMaxListRows)
                break;
            m_rows.insert(m_rows.begin() + (target - 1), ListRow{});
            fill(target, 1, tabFields(line));
            ++target;
        }
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int row = selection.top + static_cast<int>(i);
            // Cell paste overwrites from the selection's top-left cell; columns past the last and
            // lines past the last row are dropped.
            if (row > static_cast<int>(m_rows.size()))
                break;
            fill(row, selection.left, tabFields(lines[i]));
        }
    }
    // The whole paste is one undo step.
    pushStep(std::move(before), selection.top, selection.left);
    return true;
}

ListFileDialog ListEditor::dialog(bool save) const
{
    ListFileDialog d;
    d.save = save;
    // The code folder when it exists, else the data folder's CashCode.
    d.folder =
        folderExists(m_setup.codeFolder) ? m_setup.codeFolder : joinPath(m_setup.dataFolder, "CashCode");
    d.fileName =
        m_new ? std::string(m_kind == ListKind::Subject ? "NewFile.kmd" : "NewFile.tkd") : fileNameOf(m_path);
    const std::string ext = extension();
    std::string upper = ext;
    // Each character is shifted from lower to upper case, so the filter offers both spellings of
    // the extension.
    for (char &c : upper)
        c = static_cast<char>(c - 'a' + 'A');
    d.filter = m_setup.bookTypeName + " (*." + ext + " *." + upper + ")";
    if (save)
        d.filter += ";;すべてのﾌｧｲﾙ (*)";
    d.suffix = ext;
    return d;
}

bool ListEditor::save(bool askName)
{
    commitEdits();
    std::string target = m_path;
    // Save As, a new file or a file without a path asks for a name; otherwise the file read is
    // overwritten.
    const bool named = askName || m_new || m_path.empty();
    // A file read only in part is never overwritten under its own name; saving under another name
    // is allowed.
    if (!named && m_partial) {
        m_messages.warning(list_text::kPartialNoWrite);
        return false;
    }
    if (named) {
        if (!m_hooks.chooseFile)
            return false;
        std::optional<std::string> chosen = m_hooks.chooseFile(dialog(true));
        if (!chosen)
            return false;
        // An existing file of another kind (a book, a settings file) is never replaced by a list.
        if (fileExists(*chosen) && !endsWithIgnoreCase(*chosen, "." + extension())) {
            m_messages.warning(list_text::kPartialBefore + *chosen + list_text::kNotAListAfter);
            return false;
        }
        target = *chosen;
    }
    std::vector<ListRow> rows = m_rows;
    // The empty rows left for typing at the end are not written: a picker would offer them
    // as an empty choice.
    while (!rows.empty() && rows.back().code.empty() && rows.back().name.empty() &&
           (m_kind == ListKind::Subject || rows.back().extra.empty()))
        rows.pop_back();
    // Any display value but "0" is written as "1", so an empty one shows the subject.
    if (m_kind == ListKind::Subject)
        for (ListRow &r : rows)
            if (r.extra != "0")
                r.extra = "1";
    const ListWriteResult written = writeListFile(target, rows, ListNumbering::Plain);
    if (!written.ok) {
        m_messages.warning(listWriteMessage(written, target, m_kind));
        if (written.unencodable) {
            // An unencodable cell moves the cursor and selection to the row and column the write
            // reported.
            m_row = std::clamp(written.where.row, 1, rowCount() - 1);
            m_col = std::clamp(written.where.column, 1, kLastColumn);
            selection = Selection{m_row, m_col, m_row, m_col};
        }
        return false;
    }
    // The editor keeps its empty rows for typing; the written rows show what was written.
    std::copy(rows.begin(), rows.end(), m_rows.begin());
    m_committed = m_rows;
    m_path = target;
    m_new = false;
    m_partial = false;
    m_changed = false;
    if (named && m_hooks.fileChosen)
        m_hooks.fileChosen(target, true);
    return true;
}

bool ListEditor::askSaveBeforeReplacing()
{
    commitEdits();
    // Unchanged, or answered No, the caller goes on and unsaved edits are dropped; on Yes, only a
    // successful save lets it go on.
    if (!m_changed)
        return true;
    if (m_messages.show(list_text::kAskSave, MsgKind::Confirmation, Btn::YesNo, Def::Yes) != Res::Yes)
        return true;
    return save(false);
}

void ListEditor::newFile()
{
    if (!askSaveBeforeReplacing())
        return;
    m_new = true;
    m_partial = false;
    m_path.clear();
    // Starts with a fixed number of blank rows for typing and an empty undo history.
    loadRows(blankRows(kNewFileRows));
}

bool ListEditor::openFile()
{
    if (!m_hooks.chooseFile)
        return false;
    // The file is chosen before the question about saving, so cancelling the dialog never asks.
    std::optional<std::string> chosen = m_hooks.chooseFile(dialog(false));
    if (!chosen)
        return false;
    if (!askSaveBeforeReplacing())
        return false;
    // The extension is looked for anywhere in the lower-cased path, not only at its end.
    if (asciiLower(*chosen).find("." + extension()) == std::string::npos) {
        m_messages.warning(m_setup.bookTypeName + list_text::kOtherThan);
        return false;
    }
    // Read through a PickerList so the warning matches the picker's; a part-read file keeps the
    // partial flag, which blocks a plain Save.
    PickerList probe(m_kind);
    const std::string message = probe.load(*chosen);
    if (!message.empty())
        m_messages.warning(message);
    m_path = *chosen;
    m_new = false;
    m_partial = probe.partial();
    loadRows(std::move(probe.rows));
    if (m_hooks.fileChosen)
        m_hooks.fileChosen(m_path, false);
    return true;
}

bool ListEditor::useThis()
{
    // A new file has no path the picker could use, so it must be saved first.
    if (m_new || m_path.empty()) {
        beep();
        m_messages.warning(list_text::kNotSavedYet);
        return false;
    }
    if (m_hooks.isRemovable && m_hooks.isRemovable(m_path)) {
        m_messages.warning(list_text::kRemovable);
        return false;
    }
    const char *ask = m_kind == ListKind::Subject ? list_text::kUseSubjectAsk : list_text::kUseDescriptionAsk;
    if (m_messages.show(ask, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    // Returns true after confirming even when no hook is set.
    if (m_hooks.useAsStandard)
        m_hooks.useAsStandard(m_path);
    return true;
}

// Each row with a code reports only the first later row with that code: codes equal on rows 1, 3
// and 5 give reports 1–3 and 3–5. Rows are counted from 1; one report is shown on its own, several
// are combined with their count.
bool ListEditor::duplicateCodes()
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].code.empty())
            continue;
        for (std::size_t j = i + 1; j < m_rows.size(); ++j)
            if (m_rows[j].code == m_rows[i].code) {
                found.push_back(std::to_string(i + 1) + list_text::kDuplicateMiddle + std::to_string(j + 1) +
                                list_text::kDuplicateAfter);
                break;
            }
    }
    if (!found.empty())
        m_messages.warning(
            found.size() == 1
                ? found.front()
                : rowListMessage(kDuplicatesBefore + std::to_string(found.size()) + kDuplicatesAfter, found));
    return !found.empty();
}

bool ListEditor::wrongSubjectName()
{
    if (m_kind != ListKind::Description || !m_hooks.subjects)
        return false;
    const PickerList &subjects = m_hooks.subjects();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Stops at the first description whose subject is not a shown subject name and puts the
        // cursor on that row's subject column.
        if (m_rows[i].extra.empty() || firstWithName(subjects, m_rows[i].extra))
            continue;
        m_messages.warning(std::to_string(i + 1) + list_text::kWrongSubjectName);
        m_row = static_cast<int>(i) + 1;
        m_col = 3;
        selection = Selection{m_row, m_col, m_row, m_col};
        return true;
    }
    return false;
}

void ListEditor::dropEmptyEndRows()
{
    // Smaller grids keep their empty end rows.
    if (rowCount() < kDropFromGridRows)
        return;
    std::vector<ListRow> before = m_rows;
    // Only the name decides emptiness here, and one row always remains; the drop is one undo step.
    while (m_rows.size() > 1 && m_rows.back().name.empty())
        m_rows.pop_back();
    m_row = std::min(m_row, rowCount() - 1);
    pushStep(std::move(before), m_row, m_col);
}

bool ListEditor::close()
{
    commitEdits();
    if (m_changed) {
        // The empty end rows go before the question, even when the answer is No.
        dropEmptyEndRows();
        if (m_kind == ListKind::Description)
            beep();
        const int answer =
            m_messages.show(list_text::kAskSave, MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes);
        if (answer == Res::Cancel)
            return false;
        if (answer == Res::Yes) {
            // Any failed check or save keeps the editor open; after a successful save the picker
            // reads its list again.
            if (wrongSubjectName() || duplicateCodes() || !save(false))
                return false;
            if (m_hooks.reloadPicker)
                m_hooks.reloadPicker();
        }
    }
    // Closing without changes, or answering No, needs no save.
    m_open = false;
    if (onClosed)
        onClosed();
    return true;
}

bool ListEditor::showSubject()
{
    if (m_kind != ListKind::Description || !m_hooks.pickSubject)
        return false;
    commitEdits();
    std::optional<std::string> name = m_hooks.pickSubject();
    if (!name)
        return false;
    std::vector<ListRow> before = m_rows;
    // The picked subject name goes into the current row's subject column as one undo step.
    field(m_row, 3) = *name;
    pushStep(std::move(before), m_row, 3);
    return true;
}

bool ListEditor::run(Command command)
{
    // An unavailable command does nothing and returns false.
    if (!available(command))
        return false;
    switch (command) {
    case Command::New:
        newFile();
        return true;
    case Command::Open:
        return openFile();
    case Command::Save:
        return save(false);
    case Command::SaveAs:
        return save(true);
    case Command::UseThis:
        return useThis();
    case Command::Close:
        return close();
    case Command::Undo:
        restore(false);
        return true;
    case Command::Redo:
        restore(true);
        return true;
    case Command::Cut:
        return cut();
    case Command::DeleteRows:
        return deleteRows();
    case Command::Copy:
        commitEdits();
        copy();
        return true;
    case Command::Paste:
        return paste();
    case Command::InsertRow:
        commitEdits();
        if (growRefused())
            return false;
        // The blank row goes before the cursor row, after the limit check insertRow itself leaves
        // out.
        insertRow(m_row);
        return true;
    case Command::AddRow:
        return appendRow();
    case Command::ShowSubject:
        return showSubject();
    case Command::EnterRight:
        enterMode = EnterMode::Right;
        return true;
    case Command::EnterDown:
        enterMode = EnterMode::Down;
        return true;
    case Command::EnterStay:
        enterMode = EnterMode::Stay;
        return true;
    case Command::Help:
        if (m_hooks.openHelp)
            m_hooks.openHelp(kHelpTopic);
        return true;
    }
    return false;
}

} // namespace vz
