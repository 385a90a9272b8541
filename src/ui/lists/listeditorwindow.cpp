/*
 * Builds the subject-list and description-list editor windows: menus and a tool bar made from the
 * ListEditor's command table, over an EditableGrid that shows the editor's cells. Each user action
 * (a command, a key, typed text, an input-method commit, a click or a selection) first brings the
 * editor's current cell in line with the grid's through followGrid. It is then handed to
 * ListEditorInput, and the Outcome that comes back is drawn by showOutcome. m_moving stops the
 * grid's own currentCellChanged, raised while showOutcome places the cursor, from being fed back
 * as a click. Every way of closing the window goes through the Close command, so the editor
 * decides when the window may go.
 */
#include "ui/lists/listeditorwindow.h"

#include "ui/base/qtmeasurer.h"
#include "ui/grid/editablegrid.h"
#include "ui/grid/editablegridmodel.h"
#include "ui/grid/gridkeys.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vz::ui {

ListEditorWindow::ListEditorWindow(std::unique_ptr<ListEditor> editor, const QFont &gridFont, QWidget *parent)
    : QDialog(parent), m_editor(std::move(editor))
{
    const bool subject = m_editor->kind() == ListKind::Subject;
    setObjectName(subject ? QStringLiteral("SubjectListEditor") : QStringLiteral("DescriptionListEditor"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    auto *toolBar = new QToolBar(this);
    layout->addWidget(toolBar);

    auto *enterModes = new QActionGroup(this);
    for (const ListEditor::Menu &menu : ListEditor::menus(m_editor->kind())) {
        // A menu with an empty caption gets no menu bar entry, and its items become the checkable
        // Enter mode buttons. Each shown menu reads the enabled states again just before it opens.
        QMenu *m = *menu.caption ? m_menuBar->addMenu(qs(menu.caption)) : nullptr;
        if (m)
            connect(m, &QMenu::aboutToShow, this, [this] { refreshCommands(); });
        for (const ListEditor::MenuItem &item : menu.items) {
            auto *a = new QAction(qs(item.caption), this);
            if (*item.shortcut) {
                a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
                a->setShortcutContext(Qt::WindowShortcut);
            }
            const ListEditor::Command command = item.command;
            connect(a, &QAction::triggered, this, [this, command] { run(command); });
            // Actions are keyed by the command's integer value, and action() looks them up the
            // same way. addActions below puts every action on the window, so the shortcuts of the
            // tool bar actions work as well.
            m_actions.insert(static_cast<int>(command), a);
            if (m) {
                m->addAction(a);
                // A separator follows UseThis, Redo and Paste in whichever menu holds them.
                if (command == ListEditor::Command::UseThis || command == ListEditor::Command::Redo ||
                    command == ListEditor::Command::Paste)
                    m->addSeparator();
            } else {
                // The Enter modes live on the tool bar.
                a->setCheckable(true);
                enterModes->addAction(a);
                toolBar->addAction(a);
            }
        }
    }
    // The Enter mode actions share an exclusive group, and EnterRight is the mode checked at the
    // start.
    action(ListEditor::Command::EnterRight)->setChecked(true);
    addActions(m_actions.values());
    toolBar->addSeparator();
    maxLabel = new QLabel(this);
    maxLabel->setMinimumWidth(80);
    toolBar->addWidget(maxLabel);
    insertLabel = new QLabel(QStringLiteral("挿入"), this);
    toolBar->addWidget(insertLabel);

    m_grid = new EditableGrid(*m_editor, this);
    m_grid->setObjectName(QStringLiteral("ListGrid"));
    m_grid->setFont(gridFont);
    m_grid->setLengthList(subject ? QStringLiteral("5,32,4") : QStringLiteral("5,40,12"));
    m_grid->setStoreColumnWidth(4, -1);
    m_grid->setStoreColumnWidth(0, QFontMetrics(gridFont).horizontalAdvance(QStringLiteral("00000")));
    // A row is the font's height plus 5 pixels, for example 16 + 5 = 21.
    m_grid->setDefaultRowHeight(QFontMetrics(gridFont).height() + 5);
    // The input method is on in the name column only (the description editor's subject too).
    for (int c = 1; c <= ListEditor::kLastColumn; ++c)
        m_grid->setColumnInputMethod(c, c == 2 || (!subject && c == 3));
    m_grid->verticalHeader()->setSectionsClickable(true);
    // The input path works on the editor and the grid's cell editor. The hooks below send the
    // grid's keys, input-method commits and beeps through this window.
    m_input = std::make_unique<ListEditorInput>(*m_editor, m_grid->editor());
    m_grid->keyHook = [this](QKeyEvent *e) { return gridKey(e); };
    // A commit goes to the cell the user sees, so followGrid runs before the text is handed over.
    m_grid->commitHook = [this](const QString &text) {
        followGrid();
        m_input->commitInputMethod(u8(text));
        return true;
    };
    // beepHook, when set, replaces the system beep.
    m_grid->beepHook = [this] {
        if (beepHook)
            beepHook();
        else
            QApplication::beep();
    };
    layout->addWidget(m_grid, 1);

    // Cursor moves made by showOutcome are skipped, so only the user's moves reach the input path
    // as clicks.
    connect(m_grid, &EditableGrid::currentCellChanged, this, [this](int row, int col) {
        if (m_moving)
            return;
        m_input->clicked(row, col);
    });
    connect(m_grid, &EditableGrid::cellTextEdited, this, [this](int row, int col, const QString &text) {
        // A subject code is cut to four characters: the cell shows what the list keeps.
        m_input->cellTextChanged(row, col, u8(text));
        m_grid->repaintCurrentCell();
        // Typing can be undone at once; it ends 切り取り and コピー.
        action(ListEditor::Command::Undo)->setEnabled(true);
        action(ListEditor::Command::Redo)->setEnabled(false);
        action(ListEditor::Command::Cut)->setEnabled(false);
        action(ListEditor::Command::Copy)->setEnabled(false);
        // "Max:" shows rowCount() - 1, for example "Max:11" for 12 rows; typing may have added a
        // row.
        maxLabel->setText(QStringLiteral("Max:%1").arg(m_editor->rowCount() - 1));
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList indexes = m_grid->selectionModel()->selectedIndexes();
        if (indexes.isEmpty())
            return;
        // Top and left start at 1 << 30, and bottom and right at 0, so the first index sets all
        // four. For example, store cells (3,2) and (5,1) give top 3, bottom 5, left 1 and right 2.
        ListEditor::Selection sel{1 << 30, 1 << 30, 0, 0};
        for (const QModelIndex &i : indexes) {
            sel.top = std::min(sel.top, EditableGridModel::storeRow(i));
            sel.bottom = std::max(sel.bottom, EditableGridModel::storeRow(i));
            sel.left = std::min(sel.left, EditableGridModel::storeCol(i));
            sel.right = std::max(sel.right, EditableGridModel::storeCol(i));
        }
        m_input->selected(sel);
        for (ListEditor::Command c : {ListEditor::Command::Cut, ListEditor::Command::Copy})
            action(c)->setEnabled(true);
    });
    // A double click on the subject column of the description editor shows the subject picker.
    if (!subject)
        connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (EditableGridModel::storeCol(index) == 3)
                QTimer::singleShot(0, this, [this] { run(ListEditor::Command::ShowSubject); });
        });
    connect(m_grid, &EditableGrid::insertModeChanged, this, [this](bool insert) {
        insertLabel->setText(insert ? QStringLiteral("挿入") : QStringLiteral("上書"));
    });
    // The start width is columns 0 to 3 plus 60 pixels, at least 420; the height is 560.
    const int width = m_grid->storeColumnWidth(0) + m_grid->storeColumnWidth(1) +
                      m_grid->storeColumnWidth(2) + m_grid->storeColumnWidth(3);
    resize(std::max(width + 60, 420), 560);
    // The first showing redraws every cell.
    showOutcome(m_input->shown(), true);
}

// The grid is a child that refers to the editor. C++ destroys m_input and m_editor before QDialog
// deletes its children, so the grid is deleted here while the editor still exists.
ListEditorWindow::~ListEditorWindow()
{
    delete m_grid;
    m_grid = nullptr;
}

// Each action's enabled state comes from the editor's available(), looked up by the action's key.
void ListEditorWindow::refreshCommands()
{
    setWindowTitle(qs(m_editor->caption()));
    maxLabel->setText(QStringLiteral("Max:%1").arg(m_editor->rowCount() - 1));
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(m_editor->available(static_cast<ListEditor::Command>(it.key())));
}

void ListEditorWindow::followGrid()
{
    // Should the grid's current cell ever differ from the editor's, the cell the user sees
    // is entered first.
    const int row = m_grid->currentRow(), col = m_grid->currentColumn();
    // Only cells from row 1 and column 1 on are entered, and only when they differ from the
    // editor's current cell.
    if (row >= 1 && col >= 1 && (row != m_editor->currentRow() || col != m_editor->currentColumn()))
        m_input->clicked(row, col);
}

void ListEditorWindow::showOutcome(const ListEditorInput::Outcome &outcome, bool cellsReplaced)
{
    // A closed outcome ends the dialog through QDialog::accept directly, so this class's reject
    // does not run Close a second time.
    if (outcome.closed) {
        QDialog::accept();
        return;
    }
    refreshCommands();
    m_moving = true;
    // A changed row count forces a full reset even for a single-cell outcome. m_shownRows starts
    // at -1, so the first call always resets.
    if (cellsReplaced || m_editor->rowCount() != m_shownRows) {
        m_grid->resetCells();
        m_shownRows = m_editor->rowCount();
    } else {
        m_grid->viewport()->update();
    }
    if (outcome.moved)
        m_grid->setCurrent(outcome.row, outcome.col, outcome.cause);
    m_moving = false;
}

// Commands may replace any cells, so the whole grid is redrawn.
void ListEditorWindow::run(ListEditor::Command command)
{
    followGrid();
    showOutcome(m_input->command(command), true);
}

bool ListEditorWindow::gridKey(QKeyEvent *event)
{
    // Keys with Ctrl or Alt never reach the input path, and the hook returns true only when Ctrl
    // is held.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return event->modifiers() & Qt::ControlModifier; // the window's shortcuts, not the grid's own
    followGrid();
    // Key outcomes redraw only the viewport unless the row count changed.
    return passGridKey(*event, *m_input, *m_grid,
                       [this](const ListEditorInput::Outcome &out) { showOutcome(out, false); });
}

void ListEditorWindow::reject()
{
    // Esc outside the grid and the title bar's close button take the closing checks too.
    run(ListEditor::Command::Close);
}

// While the editor is open, the close is refused and Close runs instead; showOutcome ends the
// dialog once the outcome reports the editor closed.
void ListEditorWindow::closeEvent(QCloseEvent *event)
{
    if (m_editor->isOpen()) {
        event->ignore();
        run(ListEditor::Command::Close);
        return;
    }
    event->accept();
}

} // namespace vz::ui
