// The list editors' model: the rows of a subject or description list as the editor's grid
// shows them (row 0 headings, column 0 row numbers, column 4 the hidden usage count), the
// editing commands with an undo history, the row limit, and the file commands with their
// checks. The window and the script runner drive it; what it needs from the rest of the
// program (file dialogs, clipboard, settings) comes through its hooks.
#pragma once

#include "base/messages.h"
#include "grid/cellstore.h"
#include "lists/codelist.h"
#include "lists/listfile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vz {

struct ListFileDialog {
    bool save = false;
    std::string folder;   // initial folder
    std::string fileName; // proposed name (save)
    std::string filter;   // Qt filter text
    std::string suffix;   // "kmd" or "tkd"
};

struct ListEditorHooks {
    std::function<std::optional<std::string>(const ListFileDialog &)> chooseFile;
    std::function<std::string()> clipboardText;
    std::function<void(const std::string &)> setClipboardText;
    std::function<bool(const std::string &)> isRemovable;
    std::function<void()> beep;
    // 科目の表示 (description editor): the subject picker; the chosen subject's name.
    std::function<std::optional<std::string>()> pickSubject;
    // The subjects the picker shows (the description editor's name check).
    std::function<const PickerList &()> subjects;
    // この科目リストを使う after its question: the book type's list file and the one in use.
    std::function<void(const std::string &path)> useAsStandard;
    // A file became the list in use: saved under a name (true) or opened (false).
    std::function<void(const std::string &path, bool savedUnderName)> fileChosen;
    // The picker reads its list again (after closing with a save).
    std::function<void()> reloadPicker;
    std::function<void(int topic)> openHelp;
};

// Where the editor starts.
struct ListEditorSetup {
    std::string file;         // the list in use (resolved)
    std::string codeFolder;   // `CodeDir`
    std::string dataFolder;   // `DataFolder`
    std::string bookTypeName; // `TitleName` of the book type (file dialog filters)
    int row = 1, top = 1;     // remembered position (subject editor)
    // `CursorRightEnd` '0' (the default): entering a cell selects its whole text, so typing
    // replaces it; '1' leaves the caret at its end (as in the ledger).
    bool selectsCellOnEntry = true;
};

class ListEditor : public CellStore {
public:
    enum class Command {
        New,
        Open,
        Save,
        SaveAs,
        UseThis,
        Close,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        InsertRow,
        AddRow,
        DeleteRows,
        ShowSubject,
        EnterRight,
        EnterDown,
        EnterStay,
        Help
    };
    struct MenuItem {
        Command command;
        const char *caption;
        const char *shortcut; // Qt key sequence text
    };
    struct Menu {
        const char *caption;
        std::vector<MenuItem> items; // Help's items are help topics
    };
    // The menus of an editor; the Enter modes are the tool bar's (in a menu of no caption).
    static const std::vector<Menu> &menus(ListKind kind);
    // A command by caption, with or without "(&X)"; nullopt when none.
    static std::optional<Command> commandByCaption(ListKind kind, const std::string &caption);
    static constexpr int kHelpTopic = 10012;

    enum class Key {
        Enter,
        Tab,
        ShiftTab,
        Up,
        Down,
        ShiftDown,
        Left,
        Right,
        Home,
        End,
        PageUp,
        PageDown,
        Escape
    };
    enum class EnterMode { Right, Down, Stay };
    struct Selection {
        int top = 1, left = 1, bottom = 1, right = 1;
    };

    ListEditor(ListKind kind, Messages &messages, ListEditorHooks hooks);

    // Showing: the list in use, the missing-file message, the remembered position.
    void open(const ListEditorSetup &setup);
    bool selectsCellOnEntry() const { return m_setup.selectsCellOnEntry; }

    // CellStore: rows 0..n, columns 0..4.
    int rowCount() const override { return static_cast<int>(m_rows.size()) + 1; }
    int colCount() const override { return 5; }
    std::string cell(int row, int col) const override;
    // Typing: the text goes in (a subject code cut to four characters) and the list is
    // changed; the edit becomes an undo step when the cell is left.
    void setCell(int row, int col, std::string_view text) override;

    ListKind kind() const { return m_kind; }
    const std::vector<ListRow> &rows() const { return m_rows; }
    std::string caption() const;
    std::string path() const { return m_path; }
    bool isOpen() const { return m_open; }
    bool isChanged() const { return m_changed; }
    bool isNew() const { return m_new; }
    bool isPartial() const { return m_partial; }
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_col; }
    int topRow = 1;
    EnterMode enterMode = EnterMode::Right;
    Selection selection;
    // The last column a user edits (the usage count stays hidden).
    static constexpr int kLastColumn = 3;

    // A cell became current (a click, or a key's move): the edit of the cell left is a step.
    void cellEntered(int row, int col);
    void setSelection(const Selection &sel);
    // A key of the grid after the cell editor left its cell; returns whether the current cell
    // moved (to currentRow(), currentColumn()).
    bool key(Key key);
    // Delete on a selection of more than one cell empties its cells (one step).
    bool clearSelection();
    // The cell editor changed a cell by Delete or BackSpace.
    void noteDelete()
    {
        m_changed = true;
        m_cutCopy = false;
    }
    bool available(Command command) const;
    // Runs a command; false when it did nothing.
    bool run(Command command);
    // The uncommitted edit becomes a step.
    void commitEdits();
    // Runs when the editor closed (its position is remembered).
    std::function<void()> onClosed;

private:
    std::vector<ListRow> blankRows(int n) const;
    std::string &field(int row, int col);
    void pushStep(std::vector<ListRow> before, int row, int col);
    void restore(bool redo);
    bool growRefused();
    bool appendRow();
    void insertRow(int at);
    bool paste();
    void copy();
    bool cut();
    bool deleteRows();
    bool askSaveBeforeReplacing();
    bool save(bool askName);
    bool openFile();
    void newFile();
    bool useThis();
    bool close();
    bool showSubject();
    bool duplicateCodes();
    bool wrongSubjectName();
    void dropEmptyEndRows();
    void loadRows(std::vector<ListRow> rows);
    ListFileDialog dialog(bool save) const;
    std::string extension() const { return m_kind == ListKind::Subject ? "kmd" : "tkd"; }
    void beep()
    {
        if (m_hooks.beep)
            m_hooks.beep();
    }

    ListKind m_kind;
    Messages &m_messages;
    ListEditorHooks m_hooks;
    ListEditorSetup m_setup;
    std::vector<ListRow> m_rows;
    std::vector<ListRow> m_committed; // the rows as of the last step
    struct Step {
        std::vector<ListRow> rows;
        int row, col;
    };
    std::vector<Step> m_undo, m_redo;
    std::string m_path;
    bool m_open = false;
    bool m_changed = false;
    bool m_new = false;
    bool m_partial = false;
    bool m_wholeRowsCopied = false;
    bool m_cutCopy = true; // a cell was selected and no key pressed since
    int m_row = 1, m_col = 1;
};

} // namespace vz
