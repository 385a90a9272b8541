/*
 * Runs a test script line by line against a session, doing what a user's clicks, keys and dialog
 * answers would. runLine looks each line's first word up in kVerbs and calls its member function.
 * Verbs act on the ledger grid through the runner's cell editor and LedgerInput, or queue answers
 * on DefaultUserInterface and ScriptedMessages for dialogs that open later. Windows opened during
 * a line take over: an open list editor gets first look at each line, the account editor reads
 * lines from the shared m_lines and m_next, and the counter plays the queued "counter" actions.
 */
#include "app/script/scriptrunner.h"

#include "app/analysis/chartcommands.h"
#include "app/deposit/accounteditorinput.h"
#include "app/script/budgetscript.h"
#include "app/script/importscript.h"
#include "app/session/commandtable.h"
#include "app/session/history.h"
#include "app/session/timer.h"
#include "app/session/windowcommands.h"
#include "calendar/julianday.h"
#include "deposit/denominationinput.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "settings/settingsdump.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace vz {

namespace {

// Trailing blanks, tabs and carriage returns are cut, but at the front only blanks and tabs: "
// \tgoto 1 2\r" becomes "goto 1 2".
std::string trim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return s.substr(i);
}

// Button captions a script may name, with or without their accelerators.
int resultOfCaption(const std::string &caption)
{
    // Zero stands for no known button; callers treat it as an error or as the end of the leading
    // answers.
    const std::string c = plainCaption(caption);
    if (c == "はい" || c == "Yes")
        return Res::Yes;
    if (c == "いいえ" || c == "No")
        return Res::No;
    if (c == "OK")
        return Res::Ok;
    if (c == "キャンセル" || c == "Cancel")
        return Res::Cancel;
    if (c == "すべて" || c == "All")
        return Res::All;
    if (c == "無視" || c == "Ignore")
        return Res::Ignore;
    return 0;
}

} // namespace

// Collects the "answer" lines that open a script, each with the offset where the line after it
// starts; blank and "#" lines between them are skipped. The scan stops at the first other line or
// at an answer naming no known button. Example: "answer OK\n# note\nanswer No\nkey F7" gives Ok
// with offset 10 and No with offset 27.
std::vector<LeadingAnswer> leadingAnswers(std::string_view script)
{
    std::vector<LeadingAnswer> found;
    std::size_t at = 0;
    while (at < script.size()) {
        // A last line without a newline runs to the end of the script, and its next offset is the
        // script's size.
        const std::size_t end = std::min(script.find('\n', at), script.size());
        std::string line(script.substr(at, end - at));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t next = end < script.size() ? end + 1 : end;
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') {
            at = next;
            continue;
        }
        if (text.rfind("answer ", 0) != 0)
            break;
        // Seven is the length of "answer ".
        const int result = resultOfCaption(trim(text.substr(7)));
        if (!result)
            break;
        found.push_back(LeadingAnswer{result, next});
        at = next;
    }
    return found;
}

// The cell editor is built over the session document's cells with the runner's own rules and
// columns, and the ledger input over the session and that editor; the syncEditor call at the end
// loads the rules and enters the current cell.
ScriptRunner::ScriptRunner(Session &session, ScriptedMessages &messages, DefaultUserInterface &ui,
                           FixedClock &clock, std::ostream &out)
    : m_session(session), m_messages(messages), m_ui(ui), m_clock(clock), m_out(out), m_measurer(8, 16),
      m_columns(m_measurer, col::Count), m_editor(session.document().cells(), m_rules, m_columns),
      m_input(session, m_editor), m_listColumns(m_measurer, 5)
{
    // Each message the session shows becomes one line of output; answerVerb queues the answers on
    // the same ScriptedMessages.
    m_messages.onMessage = [this](const MessageRequest &request) { m_out << messageLine(request) << "\n"; };
    m_ui.onBeep = [this] { m_out << "(beep)\n"; };
    m_ui.accountEditorDriver = [this](AccountEditorWindow &window) { driveAccountEditor(window); };
    // Text typed into the grid reaches the ledger's rules through this event.
    m_editor.events.onCellTextChanged = [this](int row, int col, const std::string &) {
        m_input.cellTextChanged(row, col);
    };
    // A counter window the session opens is played at once from the actions "counter" lines
    // queued.
    m_ui.counterHandler = [this](DenominationCounter &counter) { runCounter(counter); };
    // The selected part of the ledger's cell (摘要リストへの追加登録).
    m_session.codeLists.selectedCellText = [this] { return m_editor.selectedText(); };
    // Pickers are only reported here; their answers come from pickerAnswers, which chooseVerb
    // fills.
    m_ui.onListPicker = [this](const ListPicker &picker) {
        m_out << "picker: " << picker.caption() << " " << picker.maxText() << "\n";
    };
    syncEditor();
}

// These callbacks capture the runner and are emptied when it goes.
ScriptRunner::~ScriptRunner()
{
    m_ui.onBeep = nullptr;
    m_ui.accountEditorDriver = nullptr;
    // The session and the interface outlive the runner: they keep nothing of it.
    m_session.codeLists.selectedCellText = nullptr;
    m_ui.onListPicker = nullptr;
}

void ScriptRunner::syncEditor()
{
    // The rules are read again on each sync, since commands and settings can change them.
    m_rules = m_session.ledgerRules();
    m_input.follow();
    BookDocument &ob = m_session.document();
    // A book without rows has no cell to enter.
    if (ob.book().maxl() < 1)
        return;
    ob.setCursor(ob.currentRow(), ob.currentColumn());
    // The editor enters the document's current cell as a program move, not as a click.
    m_editor.enter(ob.currentRow(), ob.currentColumn(), EnterCause::Program);
}

void ScriptRunner::show(const LedgerInput::Outcome &outcome)
{
    // Only an outcome that moved the cursor makes the editor enter the new cell.
    if (outcome.moved)
        m_editor.enter(outcome.row, outcome.col, outcome.cause);
}

bool ScriptRunner::error(const std::string &text)
{
    // Returns false so that a verb can end with "return error(...)". m_lineNo counts every line
    // taken so far, including those the account editor read.
    m_out << "error: line " << m_lineNo << ": " << text << "\n";
    return false;
}

// The same text dump(b, out) writes, gathered into a string.
std::string ScriptRunner::dump(const Book &b)
{
    std::ostringstream out;
    dump(b, out);
    return std::move(out).str();
}

void ScriptRunner::dump(const Book &b, std::ostream &out)
{
    // Each cell and the tab or line end after it, gathered in a block written when full.
    std::array<char, 1 << 16> block;
    std::size_t used = 0;
    // A piece that would overflow the block first flushes what it holds; a piece larger than the
    // whole block is then written straight through. Example: with 65 000 bytes held, a 1 000-byte
    // cell flushes them and starts the block anew.
    const auto put = [&](const char *data, std::size_t size) {
        if (used + size > block.size()) {
            out.write(block.data(), static_cast<std::streamsize>(used));
            used = 0;
        }
        if (size > block.size()) {
            out.write(data, static_cast<std::streamsize>(size));
            return;
        }
        std::memcpy(block.data() + used, data, size);
        used += size;
    };
    // Each cell is followed by a tab, the last of its row by a newline: cells "a" and "b" give
    // "a\tb\n". A row with no cells writes nothing.
    for (const BookRow &row : b.rows())
        for (std::size_t c = 0; c < row.size(); ++c) {
            put(row[c].data(), row[c].size());
            put(c + 1 < row.size() ? "\t" : "\n", 1);
        }
    // The bytes still held are written at the end.
    out.write(block.data(), static_cast<std::streamsize>(used));
}

bool ScriptRunner::run(const std::string &script)
{
    bool ok = true;
    m_lineNo = 0;
    // The lines and the position are members because driveAccountEditor, called during a line,
    // reads further lines from them.
    m_lines = splitLines(script);
    m_next = 0;
    while (m_next < m_lines.size()) {
        ++m_lineNo;
        // A failed line marks the run failed, but the following lines still run.
        if (!runLine(m_lines[m_next++]))
            ok = false;
    }
    return ok;
}

void ScriptRunner::driveAccountEditor(AccountEditorWindow &window)
{
    m_out << "[" << account_text::kCaption << "]\n";
    // The editor's grid: a cell editor over its cells with the window's rules.
    AccountEditorCells store(window.editor());
    ColumnRules rules;
    applyAccountGridRules(rules, nullptr, window.editor().decimals());
    GridColumns columns(m_measurer, account_col::Count);
    CellEditor cells(store, rules, columns);
    AccountEditorInput input(window, cells);
    const AccountEditorInput::Outcome shown = input.shown();
    cells.enter(shown.row, shown.col, shown.cause);
    // Lines are taken from the shared position until the window closes, so run never sees them. A
    // failing line prints its error, and the next line follows.
    while (!window.closed && m_next < m_lines.size()) {
        ++m_lineNo;
        runEditorLine(window, input, cells, m_lines[m_next++]);
    }
    // A script that ends with the editor open closes it as the window's close box would.
    if (!window.closed)
        window.closed = window.requestClose();
    m_out << "[/" << account_text::kCaption << "]\n";
}

bool ScriptRunner::runEditorLine(AccountEditorWindow &window, AccountEditorInput &input, CellEditor &cells,
                                 const std::string &raw)
{
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#')
        return true;
    const std::size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : trim(line.substr(space + 1));
    AccountEditor &e = window.editor();
    // The outcome as the grid shows it: its cell editor enters the cell.
    const auto show = [&cells](const AccountEditorInput::Outcome &out) {
        if (out.moved)
            cells.enter(out.row, out.col, out.cause);
    };
    // These lines serve the dialogs the editor opens and go to the main verbs.
    if (word == "answer" || word == "file" || word == "wait")
        return runLine(line);
    if (word == "goto" || word == "select") {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        const int n = std::sscanf(rest.c_str(), "%d %d %d %d", &r1, &c1, &r2, &c2);
        // Two numbers make a click; four also make a selection, but only when the click left the
        // cursor on the clicked cell. Three numbers act as two.
        if (n < 2)
            return error(word + " needs ROW COL");
        // Rows run from 1 to kRows and columns from Code to Mark; only the first cell is checked.
        if (r1 < 1 || r1 > AccountEditor::kRows || c1 < account_col::Code || c1 > account_col::Mark)
            return error("no such cell " + rest);
        // What the grid does on a press: its editor leaves the old cell and enters the new one.
        cells.leaveCell(LeaveCause::Mouse);
        cells.enter(r1, c1, EnterCause::Mouse);
        const AccountEditorInput::Outcome out = input.clicked(r1, c1);
        show(out);
        if (n == 4 && !out.moved)
            input.selected(r1, c1, r2, c2);
        return true;
    }
    if (word == "type") {
        input.type(rest);
        return true;
    }
    if (word == "commit") {
        if (!input.commitInputMethod(rest))
            m_out << "(beep)\n";
        return true;
    }
    if (word == "preedit") {
        input.preeditInputMethod(rest);
        return true;
    }
    if (word == "key") {
        const std::optional<GridKey> key = gridKeyNamed(rest);
        if (!key)
            return error("the account editor takes no key " + rest);
        show(input.key(*key));
        return true;
    }
    if (word == "menu") {
        const std::string caption = plainCaption(rest);
        // A disabled menu item is refused, as its grayed entry in the window would be.
        if (!window.isEnabled(caption))
            return error("「" + caption + "」は今は使えません。");
        show(input.command(caption));
        return true;
    }
    if (word == "pick") {
        // The subject picker's choice for 科目リスト表示: CODE NAME.
        const std::size_t sp = rest.find(' ');
        // Without a blank, the whole rest is the code and the name is empty.
        window.pickedCode = rest.substr(0, sp);
        window.pickedName = sp == std::string::npos ? std::string() : rest.substr(sp + 1);
        show(input.command("科目リスト表示"));
        return true;
    }
    if (word == "where") {
        m_out << e.currentRow << " " << e.currentColumn << "\n";
        return true;
    }
    if (word == "dump") {
        for (int r = 0; r <= AccountEditor::kRows; ++r) {
            // Row 0 is always written. A later row is written only when some column from 1 on
            // holds text; column 0 is not looked at for this.
            bool empty = r > 0;
            for (int c = 1; c < account_col::Count; ++c)
                empty = empty && e.cell(r, c).empty();
            if (empty)
                continue;
            for (int c = 0; c < account_col::Count; ++c)
                m_out << (c ? "\t" : "") << e.cell(r, c);
            m_out << "\n";
        }
        return true;
    }
    return error("the account editor takes no " + word);
}

bool ScriptRunner::pressKey(const std::string &name)
{
    // F7, F8 and F9 are the session's three Enter commands: to the right, down and in place.
    if (name == "F7" || name == "F8" || name == "F9") {
        m_session.execute(name == "F7" ? Cmd::EnterRight : name == "F8" ? Cmd::EnterDown : Cmd::EnterStay);
        return true;
    }
    // A Ctrl shortcut names one character ("Ctrl+S"); it is looked up among the main menus' items
    // and run as the menu would run it.
    if (name.rfind("Ctrl+", 0) == 0 && name.size() == 6) {
        for (const Menu &menu : mainMenus())
            for (const CommandRow &item : menu.items)
                if (item.cmd != Cmd::None && name == item.shortcut) {
                    if (!m_session.isBuilt(item.cmd))
                        return error(std::string("「") + plainCaption(item.caption) +
                                     "」はまだ作られていません。");
                    m_session.execute(item.cmd);
                    // The command may have changed the document, so the editor is synced.
                    syncEditor();
                    return true;
                }
        return error("no command has the shortcut " + name);
    }
    // Any other name goes to the ledger grid as a key.
    if (const std::optional<GridKey> key = gridKeyNamed(name)) {
        show(m_input.key(*key));
        return true;
    }
    return error("unknown key " + name);
}

bool ScriptRunner::clickAt(int row, int column)
{
    // What the grid does on a press: its editor leaves the old cell and enters the new one,
    // then the ledger's rules follow.
    m_editor.leaveCell(LeaveCause::Mouse);
    m_editor.enter(row, column, EnterCause::Mouse);
    const LedgerInput::Outcome out = m_input.clicked(row, column);
    show(out);
    // True when the input left the cursor on the clicked cell; only then does selectVerb add a
    // selection.
    return !out.moved;
}

// The verbs of a line while a list editor is open; other verbs act as anywhere (answer,
// file, choose, wait).
const ScriptRunner::Verb ScriptRunner::kListEditorVerbs[] = {
    {"goto", &ScriptRunner::listGotoVerb},       {"select", &ScriptRunner::listSelectVerb},
    {"type", &ScriptRunner::listTypeVerb},       {"commit", &ScriptRunner::listCommitVerb},
    {"preedit", &ScriptRunner::listPreeditVerb}, {"key", &ScriptRunner::listKeyVerb},
    {"menu", &ScriptRunner::listMenuVerb},       {"where", &ScriptRunner::listWhereVerb},
    {"dump", &ScriptRunner::listDumpVerb},
};

void ScriptRunner::followListEditor()
{
    // A newly opened editor is taken on; a closed one given back to its owner.
    if (m_ui.listEditor && m_ui.listEditor.get() != m_listEditor) {
        m_listEditor = m_ui.listEditor.get();
        m_listRules = ColumnRules();
        // Subject lists and other lists get different length lists; the strings are passed to
        // setLengthList as they stand.
        m_listRules.setLengthList(m_listEditor->kind() == ListKind::Subject ? "5,32,4" : "5,40,12");
        m_listCells = std::make_unique<CellEditor>(*m_listEditor, m_listRules, m_listColumns);
        m_listInput = std::make_unique<ListEditorInput>(*m_listEditor, *m_listCells);
        // Text typed into the list grid reaches the list's rules through this event.
        m_listCells->events.onCellTextChanged = [this](int row, int col, const std::string &text) {
            m_listInput->cellTextChanged(row, col, text);
        };
        m_out << "window: " << m_listEditor->caption() << "\n";
        showListCell(m_listInput->shown());
    }
    // A closed editor is let go: the input made over the cell editor is reset before it, the
    // interface drops the editor, and the ledger editor is synced again.
    if (m_listEditor && !m_listEditor->isOpen()) {
        m_listInput.reset();
        m_listCells.reset();
        m_listEditor = nullptr;
        m_ui.listEditor.reset();
        m_out << "window closed\n";
        syncEditor();
    }
}

bool ScriptRunner::runListEditorLine(const std::string &word, const std::string &rest, bool &handled)
{
    // handled stays false when no list editor is open or the word is not one of its verbs, so
    // runLine goes on to the main verbs.
    handled = false;
    followListEditor();
    if (!m_listEditor)
        return true;
    for (const Verb &verb : kListEditorVerbs)
        if (word == verb.name) {
            handled = true;
            const bool ok = (this->*verb.run)(rest);
            // The verb may have closed the window, so it is looked at again.
            followListEditor();
            return ok;
        }
    return true;
}

void ScriptRunner::showListCell(const ListEditorInput::Outcome &outcome)
{
    if (outcome.moved)
        m_listCells->enter(outcome.row, outcome.col, outcome.cause);
}

bool ScriptRunner::listClick(const std::string &rest, bool select)
{
    // Row 0 cannot be clicked: rows run from 1 to rowCount() - 1.
    const int rows = m_listEditor->rowCount() - 1;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    const int n = std::sscanf(rest.c_str(), "%d %d %d %d", &r1, &c1, &r2, &c2);
    // goto takes exactly two numbers and select exactly four.
    if (select ? n != 4 : n != 2)
        return error(select ? "select needs ROW1 COL1 ROW2 COL2" : "goto needs ROW COL");
    if (r1 < 1 || r1 > rows || c1 < 1 || c1 > ListEditor::kLastColumn)
        return error("no such cell " + rest);
    // What the grid does on a press: its editor leaves the old cell and enters the new one.
    m_listCells->leaveCell(LeaveCause::Mouse);
    m_listCells->enter(r1, c1, EnterCause::Mouse);
    m_listInput->clicked(r1, c1);
    // The selection is made after the click in every case, whatever the click's outcome.
    if (select)
        m_listInput->selected(ListEditor::Selection{r1, c1, r2, c2});
    return true;
}

bool ScriptRunner::listGotoVerb(const std::string &rest)
{
    return listClick(rest, false);
}

bool ScriptRunner::listSelectVerb(const std::string &rest)
{
    return listClick(rest, true);
}

bool ScriptRunner::listTypeVerb(const std::string &rest)
{
    m_listInput->type(rest);
    return true;
}

bool ScriptRunner::listCommitVerb(const std::string &rest)
{
    if (!m_listInput->commitInputMethod(rest))
        m_out << "(beep)\n";
    return true;
}

bool ScriptRunner::listPreeditVerb(const std::string &rest)
{
    m_listInput->preeditInputMethod(rest);
    return true;
}

bool ScriptRunner::listKeyVerb(const std::string &rest)
{
    const std::string name = trim(rest);
    // Ctrl shortcuts are the list editor's own commands, found by commandOfShortcut; other names
    // are grid keys.
    if (name.rfind("Ctrl+", 0) == 0) {
        const std::optional<ListEditor::Command> command = m_listInput->commandOfShortcut(name);
        if (!command)
            return error("no command of the list editor has the shortcut " + name);
        showListCell(m_listInput->command(*command));
        return true;
    }
    const std::optional<GridKey> key = gridKeyNamed(name);
    if (!key)
        return error("unknown key " + name);
    showListCell(m_listInput->key(*key));
    return true;
}

bool ScriptRunner::listMenuVerb(const std::string &rest)
{
    const std::optional<ListEditor::Command> command =
        ListEditor::commandByCaption(m_listEditor->kind(), trim(rest));
    if (!command)
        return error("no menu command 「" + rest + "」 in the list editor");
    const ListEditorInput::Outcome out = m_listInput->command(*command);
    // The caption is written again after each command that leaves the window open.
    if (!out.closed)
        m_out << "window: " << m_listEditor->caption() << "\n";
    showListCell(out);
    return true;
}

bool ScriptRunner::listWhereVerb(const std::string &)
{
    m_out << m_listEditor->currentRow() << " " << m_listEditor->currentColumn() << "\n";
    return true;
}

bool ScriptRunner::listDumpVerb(const std::string &)
{
    const ListEditor &e = *m_listEditor;
    // Every row and column is written, row 0 included.
    for (int r = 0; r < e.rowCount(); ++r) {
        for (int c = 0; c < e.colCount(); ++c)
            m_out << (c ? "\t" : "") << e.cell(r, c);
        m_out << "\n";
    }
    return true;
}

// The verbs of a script line, looked up in order. A verb is one row here and one function.
const ScriptRunner::Verb ScriptRunner::kVerbs[] = {
    // Code lists: the next picker's answer and its usage-order box (also while a list editor
    // is open).
    {"choose", &ScriptRunner::chooseVerb, Verb::BeforeListEditor},
    {"byuse", &ScriptRunner::byUseVerb, Verb::BeforeListEditor},
    {"budget", &ScriptRunner::featureVerb<budgetScriptVerb>},
    {"report", &ScriptRunner::featureVerb<reportScriptVerb>},
    {"history", &ScriptRunner::historyVerb, Verb::FollowsBook},
    // The ledger grid: clicks, selections, typing, the input method and keys.
    {"goto", &ScriptRunner::gotoVerb},
    {"select", &ScriptRunner::selectVerb},
    {"type", &ScriptRunner::typeVerb},
    {"commit", &ScriptRunner::commitVerb},
    {"preedit", &ScriptRunner::preeditVerb},
    {"key", &ScriptRunner::keyVerb},
    {"menu", &ScriptRunner::menuVerb},
    // Queued answers of questions, settings dialogs and file dialogs.
    {"answer", &ScriptRunner::answerVerb},
    {"settings", &ScriptRunner::settingsVerb},
    {"setting", &ScriptRunner::settingVerb},
    {"file", &ScriptRunner::fileVerb},
    // The toolbar's boxes, the date picker and the timer.
    {"year", &ScriptRunner::yearVerb},
    {"era", &ScriptRunner::eraVerb},
    {"pick", &ScriptRunner::pickVerb, Verb::FollowsBook},
    {"where", &ScriptRunner::whereVerb},
    {"boxes", &ScriptRunner::boxesVerb},
    {"wait", &ScriptRunner::waitVerb},
    {"newbook", &ScriptRunner::newBookVerb},
    // Dialogs of sorting, summaries, search and replace: one queued answer per dialog.
    {"files", &ScriptRunner::filesVerb},
    {"range", &ScriptRunner::rangeVerb},
    {"search", &ScriptRunner::searchVerb},
    {"statement", &ScriptRunner::featureVerb<statementScriptVerb>},
    {"title", &ScriptRunner::titleVerb},
    {"dump", &ScriptRunner::dumpVerb},
    // The account box, the deposit-type box and the account table.
    {"account", &ScriptRunner::accountVerb, Verb::FollowsBook},
    {"depokind", &ScriptRunner::depositKindVerb},
    {"accounts", &ScriptRunner::accountsVerb},
    {"mapping", &ScriptRunner::mappingVerb},
    // Backup, restore and the denomination counter.
    {"medium", &ScriptRunner::mediumVerb},
    {"listing", &ScriptRunner::listingVerb},
    {"counter", &ScriptRunner::counterVerb},
    // Printing.
    {"printwindow", &ScriptRunner::printWindowVerb},
    {"printfail", &ScriptRunner::printFailVerb},
    {"printsize", &ScriptRunner::printSizeVerb},
    {"chart", &ScriptRunner::featureVerb<chartScriptVerb>},
    {"chartwindow", &ScriptRunner::featureVerb<chartWindowScriptVerb>},
};

bool ScriptRunner::runLine(const std::string &raw)
{
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#')
        return true;
    std::size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    // The first row of kVerbs whose name matches is taken.
    const Verb *verb = nullptr;
    for (const Verb &v : kVerbs)
        if (word == v.name) {
            verb = &v;
            break;
        }
    // Unless the verb is flagged BeforeListEditor, an open list editor gets the line first. A word
    // neither table knows ends in the unknown-command error only when no list editor took it.
    if (!verb || !(verb->flags & Verb::BeforeListEditor)) {
        // An open list editor takes its own lines.
        bool handled = false;
        const bool ok = runListEditorLine(word, rest, handled);
        if (handled)
            return ok;
    }
    if (!verb)
        return error("unknown command " + word);
    // A failed verb skips the sync below.
    if (!(this->*verb->run)(rest))
        return false;
    // FollowsBook verbs can change the shown book or its cursor, so the editor is synced after
    // them.
    if (verb->flags & Verb::FollowsBook)
        syncEditor();
    return true;
}

template <ScriptRunner::FeatureVerb run> bool ScriptRunner::featureVerb(const std::string &rest)
{
    // The feature function returns an error text: empty means done, any other text is printed as
    // an error line.
    const std::string problem = run(m_session, m_ui, m_out, rest);
    return problem.empty() || error(problem);
}

bool ScriptRunner::chooseVerb(const std::string &rest)
{
    const std::string what = trim(rest);
    if (what == "cancel") {
        m_ui.pickerAnswers.push_back(std::nullopt);
        return true;
    }
    if (what == "ok") {
        m_ui.pickerAnswers.push_back(0); // the item a choice list opens with
        return true;
    }
    // atoi reads a leading number, so "3x" gives 3 and a word gives 0, which is refused. Rows are
    // queued as typed, counting from 1.
    const int n = std::atoi(what.c_str());
    if (n < 1)
        return error("choose takes a row from 1, ok or cancel");
    m_ui.pickerAnswers.push_back(n);
    return true;
}

bool ScriptRunner::byUseVerb(const std::string &rest)
{
    const std::string what = trim(rest);
    if (what != "on" && what != "off")
        return error("byuse takes on or off");
    // One word sets the usage-order box of both the subject picker and the description picker.
    m_session.com().setSubjectPickerByUse(what == "on" ? '1' : '0');
    m_session.com().setDescriptionPickerByUse(what == "on" ? '1' : '0');
    return true;
}

bool ScriptRunner::historyVerb(const std::string &rest)
{
    const int n = std::atoi(rest.c_str());
    if (n < 1 || n > 4)
        return error("history takes 1 to 4");
    // History entries 1 to 4 are opened by index 0 to 3.
    openHistoryEntry(m_session, n - 1);
    return true;
}

bool ScriptRunner::gotoVerb(const std::string &rest)
{
    const BookDocument &ob = m_session.document();
    int row = 0, column = 0;
    if (std::sscanf(rest.c_str(), "%d %d", &row, &column) != 2)
        return error("goto needs ROW COL");
    // Rows run from 1 to the book's maxl() and columns from 1 to col::Count - 1.
    if (row < 1 || row > ob.book().maxl() || column < 1 || column >= col::Count)
        return error("no such cell " + rest);
    clickAt(row, column);
    return true;
}

bool ScriptRunner::selectVerb(const std::string &rest)
{
    const BookDocument &ob = m_session.document();
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (std::sscanf(rest.c_str(), "%d %d %d %d", &r1, &c1, &r2, &c2) != 4)
        return error("select needs ROW1 COL1 ROW2 COL2");
    if (r1 < 1 || r2 < r1 || r2 > ob.book().maxl() || c1 < 1 || c2 < c1 || c2 >= col::Count)
        return error("no such range " + rest);
    // The range must run forward in rows and columns. The selection is made only when the click
    // left the cursor on its first cell.
    if (clickAt(r1, c1))
        m_input.selected(LedgerSelection{r1, c1, r2, c2});
    return true;
}

bool ScriptRunner::typeVerb(const std::string &rest)
{
    m_input.type(rest);
    return true;
}

bool ScriptRunner::commitVerb(const std::string &rest)
{
    if (!m_input.commitInputMethod(rest))
        m_out << "(beep)\n";
    return true;
}

bool ScriptRunner::preeditVerb(const std::string &rest)
{
    m_input.preeditInputMethod(rest);
    return true;
}

bool ScriptRunner::keyVerb(const std::string &rest)
{
    return pressKey(trim(rest));
}

bool ScriptRunner::menuVerb(const std::string &rest)
{
    const BookDocument &ob = m_session.document();
    const Cmd cmd = findCommandByCaption(trim(rest));
    if (cmd == Cmd::None)
        return error("no menu command 「" + rest + "」");
    if (!m_session.isBuilt(cmd))
        return error("「" + rest + "」はまだ作られていません。");
    if (!m_session.isAvailable(cmd))
        return error("「" + rest + "」は今は使えません。");
    m_session.execute(cmd);
    // After the command, the ledger keys' selection is cut back to the one current cell.
    m_session.ledgerKeys().selection =
        LedgerSelection{ob.currentRow(), ob.currentColumn(), ob.currentRow(), ob.currentColumn()};
    syncEditor();
    // A list editor opened by the command takes the next lines.
    followListEditor();
    // Settings the dialog could not take.
    const std::vector<std::string> refused = std::move(m_ui.settingErrors);
    // The errors are moved out and the member cleared, so each is reported once; any refused
    // setting makes the line fail.
    m_ui.settingErrors.clear();
    for (const std::string &why : refused)
        error(why);
    return refused.empty();
}

bool ScriptRunner::answerVerb(const std::string &rest)
{
    const int result = resultOfCaption(trim(rest));
    if (!result)
        return error("no button 「" + rest + "」");
    // The first answer after queued settings closes their dialog.
    if (!m_ui.settingChanges.empty() && !m_ui.settingsClose) {
        m_ui.settingsClose = result;
        return true;
    }
    // Other answers are queued for the next questions, in order. Example: "setting A 1", "answer
    // OK", "answer はい": OK closes the settings dialog and はい answers the next question.
    m_messages.queue(result);
    return true;
}

bool ScriptRunner::settingsVerb(const std::string &rest)
{
    // The settings fields whose listing line holds the text ("DateStyle", "com.PaperName").
    const std::string wanted = trim(rest);
    // Every listing line holding the text is written; an empty text matches every line.
    for (const std::string &l : dumpSettings(m_session.settings()))
        if (l.find(wanted) != std::string::npos)
            m_out << l << "\n";
    return true;
}

bool ScriptRunner::settingVerb(const std::string &rest)
{
    // setting LABEL VALUE: a change for the next settings dialog that opens.
    const std::string args = trim(rest);
    const std::size_t gap = args.find(' ');
    // Only the first blank splits: "setting A B C" gives label "A" and value "B C", and a label
    // alone gets an empty value.
    if (args.empty())
        return error("setting needs LABEL VALUE");
    m_ui.settingChanges.emplace_back(args.substr(0, gap),
                                     gap == std::string::npos ? std::string() : args.substr(gap + 1));
    return true;
}

bool ScriptRunner::fileVerb(const std::string &rest)
{
    // "<data>/NAME": a file in the session's data folder.
    std::string path = trim(rest);
    // Seven is the length of "<data>/".
    if (path.rfind("<data>/", 0) == 0)
        path = joinPath(m_session.folders.dataFolder, path.substr(7));
    // "cancel" queues a cancelled file dialog; any other text is a path.
    if (path == "cancel")
        m_ui.fileAnswers.push_back(std::nullopt);
    else
        m_ui.fileAnswers.push_back(path);
    return true;
}

bool ScriptRunner::yearVerb(const std::string &rest)
{
    // Typed into the year box and confirmed with Return.
    m_input.yearBoxLeft(trim(rest), true);
    return true;
}

bool ScriptRunner::eraVerb(const std::string &rest)
{
    const std::string era = trim(rest);
    if (era != kEraHeisei && era != kEraReiwa)
        return error("the era box holds 平成 or 令和");
    m_input.eraBoxChosen(era);
    return true;
}

bool ScriptRunner::pickVerb(const std::string &rest)
{
    int ymd = std::atoi(rest.c_str());
    // The number is read as YYYYMMDD: 20240315 gives year 2024, month 3, day 15.
    if (!isValidDate(ymd / 10000, ymd / 100 % 100, ymd % 100))
        return error("no such date " + rest);
    if (!m_session.ledgerKeys().pickDate(Ymd{ymd / 10000, ymd / 100 % 100, ymd % 100}))
        return error("the date picker refused " + rest);
    return true;
}

bool ScriptRunner::whereVerb(const std::string &)
{
    const BookDocument &ob = m_session.document();
    m_out << ob.currentRow() << " " << ob.currentColumn() << "\n";
    return true;
}

bool ScriptRunner::boxesVerb(const std::string &)
{
    // The year box and the era box of the toolbar: "01 令和", "2024 - hidden".
    const BookDocument &ob = m_session.document();
    m_out << ob.yearBox << " " << (ob.eraBox.empty() ? "-" : ob.eraBox) << (ob.eraBoxVisible ? "" : " hidden")
          << "\n";
    return true;
}

bool ScriptRunner::waitVerb(const std::string &rest)
{
    const int seconds = std::atoi(rest.c_str());
    // The clock moves one second at a time and the session ticks after each, so the timer sees
    // every second. Zero, a negative number or a word does nothing.
    for (int i = 0; i < seconds; ++i) {
        m_clock.set(secondsLater(m_clock.now(), 1));
        m_session.tick();
    }
    return true;
}

bool ScriptRunner::newBookVerb(const std::string &rest)
{
    // newbook YYYYMMDD [BALANCE] | cancel: the answer of 新規作成's first-line dialog;
    // alone, the line the last dialog proposed.
    const std::string arg = trim(rest);
    if (arg.empty()) {
        // Without an argument nothing is queued; the last proposal is printed when there is one.
        if (const auto &shown = m_ui.lastNewBookStart)
            m_out << "newbook: " << shown->label << " " << shown->dateText << " " << shown->balance << "\n";
        return true;
    }
    if (arg == "cancel") {
        m_ui.newBookStarts.push_back(std::nullopt);
        return true;
    }
    const std::size_t sp = arg.find(' ');
    const std::string code = arg.substr(0, sp);
    // The date must be exactly eight digits: 20240401 gives 2024-04-01. Any text after the first
    // blank, trimmed, is the balance, empty when absent.
    if (code.size() != 8 || code.find_first_not_of("0123456789") != std::string::npos)
        return error("newbook takes YYYYMMDD [BALANCE] or cancel");
    const int value = std::atoi(code.c_str());
    m_ui.newBookStarts.push_back(
        NewBookStartAnswer{Ymd{value / 10000, value / 100 % 100, value % 100},
                           sp == std::string::npos ? std::string() : trim(arg.substr(sp + 1))});
    return true;
}

bool ScriptRunner::filesVerb(const std::string &rest)
{
    // files N,M,... [only]: rows (from 1) of the file-selection dialog; "only" ticks
    // 銀行間だけでの並べ替え.
    const std::string arg = trim(rest);
    if (arg == "cancel") {
        m_ui.fileSelections.push_back(std::nullopt);
        return true;
    }
    FileSelectionAnswer answer;
    std::string list = arg;
    // Only the word "only" may follow the list.
    if (const std::size_t sp = arg.find(' '); sp != std::string::npos) {
        if (trim(arg.substr(sp + 1)) != "only")
            return error("files takes N,M,... [only]");
        answer.depositOnly = true;
        list = arg.substr(0, sp);
    }
    // The list is cut at commas and each row turned into an index from 0: "1,3" gives 0 and 2. An
    // empty piece, as in "1,,3" or an empty list, reads as 0 and is refused.
    for (std::size_t p = 0; p <= list.size();) {
        const std::size_t comma = std::min(list.find(',', p), list.size());
        const int n = std::atoi(list.substr(p, comma - p).c_str());
        if (n < 1)
            return error("files takes row numbers from 1");
        answer.chosen.push_back(n - 1);
        p = comma + 1;
    }
    m_ui.fileSelections.push_back(answer);
    return true;
}

bool ScriptRunner::rangeVerb(const std::string &rest)
{
    // range FROM TO: the two boxes of the date-range dialog ("-" for an empty box).
    const std::string arg = trim(rest);
    if (arg == "cancel") {
        m_ui.dateRanges.push_back(std::nullopt);
        return true;
    }
    const std::size_t sp = arg.find(' ');
    if (sp == std::string::npos)
        return error("range takes FROM TO");
    // "-" stands for an empty box; the text is split at its first blank.
    const auto box = [](std::string t) { return t == "-" ? std::string() : t; };
    m_ui.dateRanges.push_back(DateRangeAnswer{box(arg.substr(0, sp)), box(trim(arg.substr(sp + 1)))});
    return true;
}

bool ScriptRunner::searchVerb(const std::string &rest)
{
    // search TEXT [=> REPLACEMENT] [top|cursor]: the search-text and replace dialogs.
    std::string arg = trim(rest);
    if (arg == "cancel") {
        m_ui.searches.push_back(std::nullopt);
        return true;
    }
    ScriptedSearch answer;
    // A last word "top" or "cursor", or that word alone, sets where the search starts and is cut
    // off. Example: "search A => B top" gives text "A", replacement "B", from the top.
    for (const char *start : {"top", "cursor"}) {
        const std::string tail = std::string(" ") + start;
        if (arg == start ||
            (arg.size() > tail.size() && arg.compare(arg.size() - tail.size(), tail.size(), tail) == 0)) {
            answer.fromTop = std::string(start) == "top";
            arg = arg == start ? std::string() : trim(arg.substr(0, arg.size() - tail.size()));
            break;
        }
    }
    // Without "=>", the replacement is left as ScriptedSearch holds it.
    const std::size_t arrow = arg.find("=>");
    if (arrow != std::string::npos) {
        answer.replacement = trim(arg.substr(arrow + 2));
        arg = trim(arg.substr(0, arrow));
    }
    answer.text = arg;
    m_ui.searches.push_back(answer);
    return true;
}

bool ScriptRunner::titleVerb(const std::string &)
{
    // The title label as the window shows it (a view's title while one is shown).
    m_out << bookTitleText(m_session) << "\n";
    return true;
}

bool ScriptRunner::dumpVerb(const std::string &)
{
    dump(m_session.book(), m_out);
    return true;
}

bool ScriptRunner::accountVerb(const std::string &rest)
{
    const std::string name = trim(rest);
    const auto &names = m_session.deposits.boxes.accounts;
    // Only a name the account box lists is taken; as a FollowsBook verb, it has the editor synced
    // after the choice.
    if (std::find(names.begin(), names.end(), name) == names.end())
        return error("the account box holds no 「" + name + "」");
    chooseAccount(m_session, name);
    return true;
}

bool ScriptRunner::depositKindVerb(const std::string &rest)
{
    if (!chooseDepositKind(m_session, trim(rest)))
        return error("the deposit-type box holds no 「" + trim(rest) + "」");
    return true;
}

bool ScriptRunner::accountsVerb(const std::string &)
{
    const AccountBoxes &boxes = m_session.deposits.boxes;
    m_out << "[" << boxes.account << " / " << boxes.kind << "]"
          << (m_session.document().file().deposit ? " 預金出納帳" : " 現金出納帳") << "\n";
    // Accounts without a name are left out.
    for (const BankAccount &a : m_session.settings().accounts)
        if (!a.accountName.empty())
            m_out << a.accountCode << "\t" << a.accountName << "\t" << a.depositCode << "\t" << a.depositKind
                  << "\t" << a.balance << "\t" << a.confirmedText << "\n";
    return true;
}

bool ScriptRunner::mappingVerb(const std::string &rest)
{
    // 科目の対応表: an edit the next window makes ("mapping SUBJECT,ACCOUNT,SUB,TAX").
    AccountMapping m;
    if (!parseMappingEdit(trim(rest), m))
        return error("mapping takes SUBJECT,ACCOUNT,SUB-ACCOUNT,TAX");
    m_ui.mappingEdits.push_back(m);
    return true;
}

bool ScriptRunner::mediumVerb(const std::string &rest)
{
    return addMedium(trim(rest));
}

bool ScriptRunner::listingVerb(const std::string &rest)
{
    return listFiles(trim(rest));
}

bool ScriptRunner::counterVerb(const std::string &rest)
{
    if (trim(rest).empty())
        return error("counter needs an action");
    // Actions wait until a counter window opens; runCounter then plays them.
    m_counterActions.push_back(trim(rest));
    return true;
}

// Printing: what the print window was opened with ("printwindow"), a failing pass for the
// next window ("printfail"), the size chosen in the next print-settings dialog ("printsize N").
bool ScriptRunner::printWindowVerb(const std::string &)
{
    m_out << "print window " << m_ui.printWindowsShown << ": "
          << (m_ui.lastPrintPreview ? "preview" : "print") << ", " << m_ui.lastPrintPages
          << " pages; settings " << m_ui.printSettingsShown << "\n";
    return true;
}

bool ScriptRunner::printFailVerb(const std::string &)
{
    // A result with failed set is queued for a print window that opens later.
    m_ui.printResults.push_back(PrintWindowResult{true});
    return true;
}

bool ScriptRunner::printSizeVerb(const std::string &rest)
{
    const int size = std::atoi(rest.c_str());
    // Sizes outside 9 to 14 are refused before anything is queued.
    if (size < 9 || size > 14)
        return error("printsize takes 9 to 14");
    m_ui.printSettingsAnswers.push_back(size);
    return true;
}

// A relative path is taken from the folder that holds the data folder.
std::string ScriptRunner::scriptFolder(const std::string &path) const
{
    // A path that starts with "/" is taken as it is.
    if (!path.empty() && path[0] == '/')
        return path;
    return joinPath(folderOf(m_session.folders.dataFolder), path);
}

bool ScriptRunner::addMedium(const std::string &rest)
{
    // The session's media provider is replaced by a fixed one the first time; later lines add to
    // that same one.
    auto *fixed = dynamic_cast<FixedMediaProvider *>(m_session.machine.media.get());
    if (!fixed) {
        auto owned = std::make_unique<FixedMediaProvider>();
        fixed = owned.get();
        m_session.machine.media = std::move(owned);
    }
    // "none" empties the list of media.
    if (rest == "none") {
        fixed->media.clear();
        return true;
    }
    const std::size_t space = rest.find(' ');
    const std::string root = scriptFolder(rest.substr(0, space));
    std::error_code ec;
    // The folder is made, with its parents, before it is added; a failure is an error.
    std::filesystem::create_directories(root, ec);
    if (ec)
        return error("cannot make the medium " + root);
    // Words after the path are passed to add along with the folder.
    fixed->add(root, space == std::string::npos ? std::string() : trim(rest.substr(space + 1)));
    return true;
}

bool ScriptRunner::listFiles(const std::string &rest)
{
    const std::string folder = scriptFolder(rest);
    const TreePlan plan = planTree(folder);
    if (!plan.ok)
        return error("cannot list " + folder);
    m_out << "files " << rest << ":";
    // Each file of the plan is written on one line after the folder name.
    for (const TreePlan::File &f : plan.files)
        m_out << " " << f.path;
    m_out << "\n";
    return true;
}

// The counter window's actions: type TEXT (into the current cell), commit TEXT, goto ROW,
// key NAME, kind, recalc, clear, save, print, dump, where, close. The window closes at a
// close that is allowed, or after the last action as its close button would.
void ScriptRunner::runCounter(DenominationCounter &counter)
{
    // The counter's grid: a cell editor over its table with the window's rules.
    ColumnRules rules;
    applyCounterGridRules(rules, nullptr);
    GridColumns columns(m_measurer, counter::kColumns);
    CellEditor cells(counter, rules, columns);
    DenominationInput input(counter, cells);
    // Only the row of a changed cell reaches the counter's input.
    cells.events.onCellTextChanged = [&input](int row, int, const std::string &) {
        input.cellTextChanged(row);
    };
    // The outcome as the grid shows it: its cell editor enters the cell.
    const auto show = [&cells](const DenominationInput::Outcome &out) {
        if (out.moved)
            cells.enter(out.row, out.col, out.cause);
        // The caller learns whether the outcome closed the window.
        return out.closed;
    };
    using C = DenominationInput::Command;
    show(input.shown());
    while (!m_counterActions.empty()) {
        const std::string action = m_counterActions.front();
        m_counterActions.pop_front();
        const std::size_t space = action.find(' ');
        const std::string verb = action.substr(0, space);
        const std::string arg = space == std::string::npos ? std::string() : trim(action.substr(space + 1));
        bool closed = false;
        if (verb == "type") {
            input.type(arg);
        } else if (verb == "commit") {
            if (!input.commitInputMethod(arg))
                m_out << "(beep)\n";
        } else if (verb == "goto") {
            // What the grid does on a press: its editor leaves the old cell and enters the new one.
            const int row = std::atoi(arg.c_str());
            cells.leaveCell(LeaveCause::Mouse);
            // The editor enters the grid row clickedRow gives for the script's row, while the
            // input is told the script's row; the column stays where the input has it.
            cells.enter(DenominationCounter::clickedRow(row), input.column(), EnterCause::Mouse);
            show(input.clicked(row, input.column()));
        } else if (verb == "key") {
            // Only key and close can end the loop; the outcomes of the other commands are shown
            // but do not stop it.
            if (const std::optional<GridKey> key = gridKeyNamed(arg))
                closed = show(input.key(*key));
            else
                error("the counter has no key " + arg);
        } else if (verb == "kind") {
            show(input.command(C::KindEdit));
        } else if (verb == "recalc") {
            show(input.command(C::Recalculate));
        } else if (verb == "clear") {
            show(input.command(C::Clear));
        } else if (verb == "save") {
            show(input.command(C::Save));
        } else if (verb == "print") {
            // Pending amounts are computed first, so the written table matches what is printed;
            // only denominations with a count are listed.
            counter.computePending();
            const DenominationPrintTable t = counter.printTable();
            m_out << "print:";
            for (const DenominationPrintRow &r : t.rows)
                if (!r.count.empty())
                    m_out << " " << r.denomination << "x" << r.count << "=" << r.amount;
            m_out << " total " << t.totalCount << " " << t.totalAmount << "\n";
            show(input.command(C::Print));
        } else if (verb == "where") {
            m_out << "counter " << input.row() << " " << input.column() << "\n";
        } else if (verb == "dump") {
            for (int r = 0; r < counter.rowCount(); ++r) {
                for (int c = 0; c < counter.colCount(); ++c)
                    m_out << (c ? "\t" : "") << counter.cell(r, c);
                m_out << "\n";
            }
        } else if (verb == "close") {
            closed = show(input.command(C::Close));
        } else {
            error("the counter has no action " + verb);
        }
        // A closed window leaves any further actions queued for the next counter window.
        if (closed)
            return;
    }
    // The script has no more for it: its close button, once (the question, if any, takes a
    // queued answer or its preselected Yes).
    input.command(C::Close);
}

} // namespace vz
