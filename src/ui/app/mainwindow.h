// MainWindow: the main window. Menus and toolbars are built from the core's command table;
// every command goes to the core session, which owns the program's state.
#pragma once

#include "app/input/ledgerinput.h"
#include "app/session/commandtable.h"

#include <QColor>
#include <QMainWindow>
#include <QMap>
#include <memory>

class QActionGroup;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

#include "grid/cellstore.h"
#include "ledger/book.h"
#include "settings/savesettings.h"

namespace vz {
class Session;
}

namespace vz::ui {

class EditableGrid;
class QtTextMeasurer;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session &session, QWidget *parent = nullptr);
    ~MainWindow() override;

    QAction *action(Cmd cmd) const { return m_actions.value(static_cast<int>(cmd)); }
    // Enables exactly the commands the session has built.
    void updateCommandStates();
    // The place where the ledger grid and the totals strip go.
    QWidget *gridArea() const { return m_gridArea; }

    QComboBox *eraBox() const { return m_eraBox; }
    QLineEdit *yearBox() const { return m_yearBox; }
    QComboBox *gridStyleBox() const { return m_gridStyleBox; }
    QComboBox *accountBox() const { return m_accountBox; }
    QComboBox *depositKindBox() const { return m_depositKindBox; }
    QLabel *pageLabel() const { return m_pageLabel; }
    QLabel *maxLabel() const { return m_maxLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QToolBar *mainToolBar() const { return m_mainToolBar; }
    QToolBar *secondToolBar() const { return m_secondToolBar; }
    EditableGrid *ledgerGrid() const { return m_ledger; }
    EditableGrid *totalsGrid() const { return m_totals; }

    // Shows the session's open book: grids, widths, labels, caption and boxes.
    void showBook();
    // The window's state for the settings: first visible row, boxes, normal bounds.
    void fillWindowState(WindowSettingsState &state) const;
    // The stored bounds, or the screen's width and height − 40 at 0,0.
    void restoreBounds();
    // The grid's selection and current cell into the session before a command.
    void syncSelection();
    // The grid's selection in book rows and columns (the current cell when none).
    LedgerSelection gridSelection() const;
    // Repaints after cells changed in place (a recalculation).
    void refreshCells();
    // The found cell of the replace commands: shown, current and highlighted (row 0: none).
    void showFoundCell(int row, int column);
    // The text selected in the ledger's cell editor, "" when none.
    std::string selectedEditorText();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBars();
    void run(Cmd cmd);
    void afterCommand();
    bool ledgerKey(QKeyEvent *event);
    // Shows what the input path decided: cells, boxes, the current cell.
    void showInputOutcome(const LedgerInput::Outcome &outcome);
    void refreshUndoActions();
    void refreshUndoActionsAfterTyping();
    void openDatePicker();
    // 切り取り and コピー follow the selection and the keys at once, not only when a menu opens.
    void refreshCutCopy();
    void moveTo(int row, int col);
    void updateLabels();
    void fitUncutColumns();
    // The totals strip scrolled and sized as the ledger above it.
    void alignTotals();
    // The year box, era box, title label and column-copy status from the session.
    void updateBoxes();
    void updateAccountBoxes();

    Session &m_session;
    QMap<int, QAction *> m_actions;
    QWidget *m_gridArea = nullptr;
    QToolBar *m_mainToolBar = nullptr;
    QToolBar *m_secondToolBar = nullptr;
    QComboBox *m_eraBox = nullptr;
    // The era box's place in the toolbar: a toolbar shows and hides its widgets by their actions.
    QAction *m_eraBoxAction = nullptr;
    QLineEdit *m_yearBox = nullptr;
    QComboBox *m_gridStyleBox = nullptr;
    QComboBox *m_accountBox = nullptr;
    QComboBox *m_depositKindBox = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_maxLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_insertLabel = nullptr;
    QLabel *m_copyLabel = nullptr;
    EditableGrid *m_ledger = nullptr;
    std::unique_ptr<QtTextMeasurer> m_gridFont;
    QColor m_alternateRowColor; // every second row's colour as last shown; invalid: none
    EditableGrid *m_totals = nullptr;
    // As many columns as the ledger (the last ones empty), so that both scroll alike.
    VectorCellStore m_totalsStore{2, col::Count};
    int m_shownRows = 0;
    int m_bookListener = 0;
    std::unique_ptr<LedgerInput> m_input;
    bool m_moving = false; // the window moves the cursor itself: no cell events
};

} // namespace vz::ui
