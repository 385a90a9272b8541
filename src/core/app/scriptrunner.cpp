/*
 * Drives a Session from a text script with one command per line, and prints results and errors to
 * the given stream. The constructor wires scripted messages to print each request, and routes cell
 * edits from the editor into the ledger input. syncEditor then reloads the rules and puts the
 * editor back on a valid current cell. runLine splits each trimmed line into a first word and the
 * rest, then dispatches. Some commands act on the session directly, some go through the ledger
 * input and editor, and others queue answers for dialogs shown later. An error names the script
 * line and makes run return false, but the later lines still run.
 */
#include "app/scriptrunner.h"

#include "app/commandtable.h"
#include "app/history.h"
#include "app/timer.h"
#include "calendar/julianday.h"
#include "io/encoding.h"
#include "io/textfile.h"

#include <ctime>
#include <ostream>

namespace vz {

namespace {

// Trailing spaces, tabs and carriage returns are dropped, but only spaces and tabs are dropped
// from the front. For example, " \tgoto 3 4\r" becomes "goto 3 4".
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
    // A result of 0 means no caption matched, and the answer command reports it as an unknown
    // button.
    return 0;
}

} // namespace

// m_columns is built from m_measurer, and m_editor takes m_rules and m_columns, so these members
// must be declared in the class before the ones that use them. m_rules itself is only filled in by
// syncEditor.
ScriptRunner::ScriptRunner(Session &session, ScriptedMessages &messages, DefaultUserInterface &ui,
                           FixedClock &clock, std::ostream &out)
    : m_session(session), m_messages(messages), m_ui(ui), m_clock(clock), m_out(out), m_measurer(8, 16),
      m_columns(m_measurer, col::Count), m_editor(session.book(), m_rules, m_columns),
      m_input(session, m_editor)
{
    // Every message the session shows is printed as one line instead of waiting for a user.
    m_messages.onMessage = [this](const MessageRequest &request) { m_out << messageLine(request) << "\n"; };
    // Only the row and column of an edited cell reach the ledger input; the new text is not passed
    // on.
    m_editor.events.onCellTextChanged = [this](int row, int col, const std::string &) {
        m_input.cellTextChanged(row, col);
    };
    // Puts the editor on a valid cell of the session's book before any script line runs.
    syncEditor();
}

// Called after anything that may change the book, the rules or the current cell outside the
// editor, such as history, menu commands, shortcuts and picked dates.
void ScriptRunner::syncEditor()
{
    // The editor holds a reference to m_rules, so the copy must come before it enters a cell.
    m_rules = m_session.ledgerRules();
    m_input.follow();
    BookDocument &ob = m_session.document();
    // A book with no data rows leaves the editor where it is.
    if (ob.book.maxl() < 1)
        return;
    // Clamps the current cell into rows 1..maxl and columns 1..Count-1. With maxl 5, a current row
    // of 9 becomes 5 and a row of 0 becomes 1.
    ob.currentRow = std::max(1, std::min(ob.currentRow, ob.book.maxl()));
    ob.currentColumn = std::max(1, std::min(ob.currentColumn, col::Count - 1));
    m_editor.enter(ob.currentRow, ob.currentColumn, EnterCause::Program);
}

// The editor moves only when the ledger input reports a move, and then with the cause that input
// gave.
void ScriptRunner::show(const LedgerInput::Outcome &outcome)
{
    if (outcome.moved)
        m_editor.enter(outcome.row, outcome.col, outcome.cause);
}

// Always returns false, so a command can fail with a single return error(...).
bool ScriptRunner::error(const std::string &text)
{
    m_out << "error: line " << m_lineNo << ": " << text << "\n";
    return false;
}

// Row 0, which holds the column titles, is included; each row is one line of all its columns
// joined by tabs.
std::string ScriptRunner::dump(const Book &b)
{
    std::string out;
    for (int r = 0; r <= b.maxl(); ++r) {
        for (int c = 0; c < col::Count; ++c) {
            if (c)
                out += '\t';
            out += b.at(r, c);
        }
        out += '\n';
    }
    return out;
}

// Blank and comment lines are counted too, so an error's line number matches the script.
bool ScriptRunner::run(const std::string &script)
{
    bool ok = true;
    m_lineNo = 0;
    for (const std::string &line : splitLines(script)) {
        ++m_lineNo;
        if (!runLine(line))
            ok = false;
    }
    return ok;
}

// F7 to F9 set the Enter mode directly. "Ctrl+" with exactly one more character is looked up in
// the menus. Anything else must be a named move key.
bool ScriptRunner::pressKey(const std::string &name)
{
    using K = Session::LedgerKey;
    struct Named {
        const char *name;
        K key;
    };
    // A name such as "Ctrl+F1" is seven characters long, so it skips the shortcut search, is not
    // in this table and ends as an unknown key.
    static const Named moves[] = {
        {"Enter", K::Enter},        {"Tab", K::Tab},
        {"Shift+Tab", K::ShiftTab}, {"Left", K::Left},
        {"Right", K::Right},        {"Up", K::Up},
        {"Down", K::Down},          {"Shift+Down", K::ShiftDown},
        {"PageUp", K::PageUp},      {"PageDown", K::PageDown},
        {"Home", K::Home},          {"End", K::End},
        {"Escape", K::Escape},      {"Shift+Enter", K::ShiftEnter},
        {"Delete", K::Delete},      {"BackSpace", K::BackSpace},
        {"Insert", K::Insert},
    };
    if (name == "F7" || name == "F8" || name == "F9") {
        m_session.execute(name == "F7" ? Cmd::EnterRight : name == "F8" ? Cmd::EnterDown : Cmd::EnterStay);
        return true;
    }
    if (name.rfind("Ctrl+", 0) == 0 && name.size() == 6) {
        // The first menu item whose shortcut equals the name wins; only isBuilt is checked before
        // it runs.
        for (const Menu &menu : mainMenus())
            for (const CommandRow &item : menu.items)
                if (item.cmd != Cmd::None && name == item.shortcut) {
                    if (!m_session.isBuilt(item.cmd))
                        return error(std::string("「") + plainCaption(item.caption) +
                                     "」はまだ作られていません。");
                    m_session.execute(item.cmd);
                    syncEditor();
                    return true;
                }
        return error("no command has the shortcut " + name);
    }
    for (const Named &n : moves) {
        if (name == n.name) {
            show(m_input.key(n.key));
            return true;
        }
    }
    return error("unknown key " + name);
}

// Returns true when the ledger input left the cursor on the clicked cell. The select command
// reports a selection only in that case.
bool ScriptRunner::clickAt(int row, int column)
{
    // What the grid does on a press: its editor leaves the old cell and enters the new one,
    // then the ledger's rules follow.
    m_editor.leaveCell(LeaveCause::Mouse);
    m_editor.enter(row, column, EnterCause::Mouse);
    // The editor is already on the clicked cell, and the ledger's rules may then move it
    // elsewhere.
    const LedgerInput::Outcome out = m_input.clicked(row, column);
    show(out);
    return !out.moved;
}

bool ScriptRunner::runLine(const std::string &raw)
{
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#')
        return true;
    // Rest is everything after the first space. Extra spaces stay at its start, which is why
    // several commands trim it again.
    std::size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    BookDocument &ob = m_session.document();

    if (word == "history") {
        // atoi gives 0 for text that is not a number, so such text fails the range check; 1..4
        // becomes index 0..3.
        const int n = std::atoi(rest.c_str());
        if (n < 1 || n > 4)
            return error("history takes 1 to 4");
        openHistoryEntry(m_session, n - 1);
        syncEditor();
        return true;
    }
    if (word == "goto") {
        int row = 0, column = 0;
        if (std::sscanf(rest.c_str(), "%d %d", &row, &column) != 2)
            return error("goto needs ROW COL");
        // Row 0 and column 0 are not cells a goto can reach.
        if (row < 1 || row > ob.book.maxl() || column < 1 || column >= col::Count)
            return error("no such cell " + rest);
        clickAt(row, column);
        return true;
    }
    if (word == "select") {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        if (std::sscanf(rest.c_str(), "%d %d %d %d", &r1, &c1, &r2, &c2) != 4)
            return error("select needs ROW1 COL1 ROW2 COL2");
        // Both corners must lie inside the book, with the first corner at the top left of the
        // second.
        if (r1 < 1 || r2 < r1 || r2 > ob.book.maxl() || c1 < 1 || c2 < c1 || c2 >= col::Count)
            return error("no such range " + rest);
        if (clickAt(r1, c1))
            m_input.selected(Session::Selection{r1, c1, r2, c2});
        return true;
    }
    if (word == "type") {
        m_input.type(rest);
        return true;
    }
    if (word == "key")
        return pressKey(trim(rest));
    if (word == "menu") {
        // Checks run in the order found, built, then available, and each failure has its own
        // message.
        const Cmd cmd = findCommandByCaption(trim(rest));
        if (cmd == Cmd::None)
            return error("no menu command 「" + rest + "」");
        if (!m_session.isBuilt(cmd))
            return error("「" + rest + "」はまだ作られていません。");
        if (!m_session.isAvailable(cmd))
            return error("「" + rest + "」は今は使えません。");
        m_session.execute(cmd);
        // After the command, the selection shrinks to the document's current cell.
        m_session.selection =
            Session::Selection{ob.currentRow, ob.currentColumn, ob.currentRow, ob.currentColumn};
        syncEditor();
        return true;
    }
    if (word == "answer") {
        // The button is queued and answers the next message the session shows.
        const int result = resultOfCaption(trim(rest));
        if (!result)
            return error("no button 「" + rest + "」");
        m_messages.queue(result);
        return true;
    }
    if (word == "file") {
        // "cancel" queues an empty answer, which cancels the next file dialog; any other text is
        // queued as the chosen name.
        if (trim(rest) == "cancel")
            m_ui.fileAnswers.push_back(std::nullopt);
        else
            m_ui.fileAnswers.push_back(trim(rest));
        return true;
    }
    if (word == "year") {
        // Typed into the year box and confirmed with Return.
        m_input.yearBoxLeft(trim(rest), true);
        return true;
    }
    if (word == "era") {
        const std::string era = trim(rest);
        if (era != kGengouHeisei && era != kGengouReiwa)
            return error("the era box holds 平成 or 令和");
        m_input.eraBoxChosen(era);
        return true;
    }
    if (word == "pick") {
        // The date is one YYYYMMDD number: 20240315 splits into 2024, 3 and 15, while 20240230
        // fails isValidDate.
        int ymd = std::atoi(rest.c_str());
        if (!isValidDate(ymd / 10000, ymd / 100 % 100, ymd % 100))
            return error("no such date " + rest);
        // A valid date can still be turned down by the session.
        if (!m_session.pickDate(Ymd{ymd / 10000, ymd / 100 % 100, ymd % 100}))
            return error("the date picker refused " + rest);
        syncEditor();
        return true;
    }
    if (word == "where") {
        m_out << ob.currentRow << " " << ob.currentColumn << "\n";
        return true;
    }
    if (word == "boxes") {
        // The year box and the era box of the toolbar: "01 令和", "2024 - hidden".
        m_out << ob.yearBox << " " << (ob.eraBox.empty() ? "-" : ob.eraBox)
              << (ob.eraBoxVisible ? "" : " hidden") << "\n";
        return true;
    }
    if (word == "wait") {
        // A negative or non-numeric count runs no ticks.
        const int seconds = std::atoi(rest.c_str());
        for (int i = 0; i < seconds; ++i) {
            LocalDateTime t = m_clock.now();
            std::tm tm{};
            tm.tm_year = t.year - 1900;
            tm.tm_mon = t.month - 1;
            tm.tm_mday = t.day;
            tm.tm_hour = t.hour;
            tm.tm_min = t.minute;
            // timegm normalizes the overflowing second, so 2024-12-31 23:59:59 becomes 2025-01-01
            // 00:00:00. Treating the clock's time as UTC keeps time-zone and daylight rules out of
            // the arithmetic.
            tm.tm_sec = t.second + 1;
            const std::time_t next = timegm(&tm);
            std::tm out{};
            gmtime_r(&next, &out);
            m_clock.set(LocalDateTime{out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour,
                                      out.tm_min, out.tm_sec});
            // The session gets one tick per simulated second, as with the one-second timer.
            m_session.tick();
        }
        return true;
    }
    if (word == "dump") {
        m_out << dump(m_session.book());
        return true;
    }
    // Printing: what the print window was opened with ("printwindow"), a failing pass for
    // the next window ("printfail"), the size chosen in the next print-settings dialog
    // ("printsize N").
    if (word == "printwindow") {
        // Prints the counters and last values the default user interface recorded.
        m_out << "print window " << m_ui.printWindowsShown << ": "
              << (m_ui.lastPrintPreview ? "preview" : "print") << ", " << m_ui.lastPrintPages
              << " pages; settings " << m_ui.printSettingsShown << "\n";
        return true;
    }
    if (word == "printfail") {
        m_ui.printResults.push_back(PrintWindowResult{true});
        return true;
    }
    if (word == "printsize") {
        const int size = std::atoi(rest.c_str());
        // Sizes outside 9..14 are rejected before they are queued.
        if (size < 9 || size > 14)
            return error("printsize takes 9 to 14");
        m_ui.printSettingsAnswers.push_back(size);
        return true;
    }
    return error("unknown command " + word);
}

} // namespace vz
