// Runs a script of user actions against the session: cell moves, typing through the
// cell editor, keys, menu commands by caption, queued answers and file choices, the
// year and era boxes, the date picker, the timer, and dumps of the book. The batch
// tool's "script" command and the tests use it.
#pragma once

#include "app/input/ledgerinput.h"
#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "base/textmeasurer.h"
#include "calendar/clock.h"
#include "grid/celleditor.h"
#include "grid/columnrules.h"
#include "grid/gridcolumns.h"
#include "lists/listeditorinput.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// The "answer CAPTION" lines at the top of a script (before any other action; blank and "#"
// lines between them): each one's button and the script's offset just after its line. The
// batch tool queues them before the program starts, for a question the start itself asks.
struct LeadingAnswer {
    int result = 0;
    std::size_t after = 0;
};
std::vector<LeadingAnswer> leadingAnswers(std::string_view script);

class AccountEditorInput;

class ScriptRunner {
public:
    // messages: the session's messages (answers are queued on it); clock: the session's
    // clock, advanced by "wait"; ui: the session's user interface (file answers).
    ScriptRunner(Session &session, ScriptedMessages &messages, DefaultUserInterface &ui, FixedClock &clock,
                 std::ostream &out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner &) = delete;
    ScriptRunner &operator=(const ScriptRunner &) = delete;

    // Runs every line of a script; returns false when any line failed (it goes on).
    bool run(const std::string &script);
    // Runs one line (without its line end); false on an error, which is printed.
    bool runLine(const std::string &line);
    // The book as the grid shows it: rows 0..maxl, cells joined by TAB.
    static std::string dump(const Book &book);
    // The same written to `out` as it goes (no text of the whole book).
    static void dump(const Book &book, std::ostream &out);

private:
    // A verb of the script: the line "NAME REST" runs the function with REST (blanks after
    // NAME are its own). It returns false on an error, which it printed with error().
    struct Verb {
        enum Flag : unsigned {
            // Runs before an open list editor takes its lines (answers of the pickers).
            BeforeListEditor = 1,
            // The ledger's editor follows the book after the verb succeeded (a book or cursor
            // chosen by a command).
            FollowsBook = 2,
        };
        const char *name;
        bool (ScriptRunner::*run)(const std::string &rest);
        unsigned flags = 0;
    };
    static const Verb kVerbs[];
    // A verb kept beside its feature (budget, charts, import): it returns the error of a
    // malformed line, empty when the line was done.
    using FeatureVerb = std::string (*)(Session &s, DefaultUserInterface &ui, std::ostream &out,
                                        const std::string &rest);
    template <FeatureVerb run> bool featureVerb(const std::string &rest);
    bool chooseVerb(const std::string &rest);
    bool byUseVerb(const std::string &rest);
    bool historyVerb(const std::string &rest);
    bool gotoVerb(const std::string &rest);
    bool selectVerb(const std::string &rest);
    bool typeVerb(const std::string &rest);
    bool commitVerb(const std::string &rest);
    bool preeditVerb(const std::string &rest);
    bool keyVerb(const std::string &rest);
    bool menuVerb(const std::string &rest);
    bool answerVerb(const std::string &rest);
    bool settingsVerb(const std::string &rest);
    bool settingVerb(const std::string &rest);
    bool fileVerb(const std::string &rest);
    bool yearVerb(const std::string &rest);
    bool eraVerb(const std::string &rest);
    bool pickVerb(const std::string &rest);
    bool whereVerb(const std::string &rest);
    bool boxesVerb(const std::string &rest);
    bool waitVerb(const std::string &rest);
    bool newBookVerb(const std::string &rest);
    bool filesVerb(const std::string &rest);
    bool rangeVerb(const std::string &rest);
    bool searchVerb(const std::string &rest);
    bool titleVerb(const std::string &rest);
    bool dumpVerb(const std::string &rest);
    bool accountVerb(const std::string &rest);
    bool depositKindVerb(const std::string &rest);
    bool accountsVerb(const std::string &rest);
    bool mappingVerb(const std::string &rest);
    bool mediumVerb(const std::string &rest);
    bool listingVerb(const std::string &rest);
    bool counterVerb(const std::string &rest);
    bool printWindowVerb(const std::string &rest);
    bool printFailVerb(const std::string &rest);
    bool printSizeVerb(const std::string &rest);

    void syncEditor();
    // Shows an outcome of the input path as the grid would: the editor enters the cell.
    void show(const LedgerInput::Outcome &outcome);
    bool error(const std::string &text);
    bool pressKey(const std::string &name);
    // A press on a cell; false when the cursor went back to a refused date.
    bool clickAt(int row, int column);
    // Code lists: a line while a list editor is open (handled: true in `handled`).
    bool runListEditorLine(const std::string &word, const std::string &rest, bool &handled);
    // Takes on a list editor a command opened; gives a closed one back.
    void followListEditor();
    static const Verb kListEditorVerbs[];
    // Shows an outcome of the list editor's input path as its grid would.
    void showListCell(const ListEditorInput::Outcome &outcome);
    bool listClick(const std::string &rest, bool select);
    bool listGotoVerb(const std::string &rest);
    bool listSelectVerb(const std::string &rest);
    bool listTypeVerb(const std::string &rest);
    bool listCommitVerb(const std::string &rest);
    bool listPreeditVerb(const std::string &rest);
    bool listKeyVerb(const std::string &rest);
    bool listMenuVerb(const std::string &rest);
    bool listWhereVerb(const std::string &rest);
    bool listDumpVerb(const std::string &rest);

    // Runs the following lines in the account editor until it closes.
    void driveAccountEditor(AccountEditorWindow &window);
    bool runEditorLine(AccountEditorWindow &window, AccountEditorInput &input, CellEditor &cells,
                       const std::string &line);

    Session &m_session;
    ScriptedMessages &m_messages;
    DefaultUserInterface &m_ui;
    FixedClock &m_clock;
    std::ostream &m_out;
    FixedAdvanceMeasurer m_measurer;
    ColumnRules m_rules;
    GridColumns m_columns;
    CellEditor m_editor;
    LedgerInput m_input;
    int m_lineNo = 0;
    std::vector<std::string> m_lines; // the script being run
    std::size_t m_next = 0;           // its next line

    // Backup, restore and the denomination counter: media standing for removable drives,
    // listings of folders, and the actions the counter window takes when it opens.
    bool addMedium(const std::string &rest);
    bool listFiles(const std::string &rest);
    std::string scriptFolder(const std::string &path) const;
    void runCounter(DenominationCounter &counter);
    std::deque<std::string> m_counterActions;
    // The open list editor's grid: its rules, widths and cell editor.
    ListEditor *m_listEditor = nullptr;
    ColumnRules m_listRules;
    GridColumns m_listColumns;
    std::unique_ptr<CellEditor> m_listCells;
    std::unique_ptr<ListEditorInput> m_listInput;
};

} // namespace vz
