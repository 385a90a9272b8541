/*
 * Wraps the UI-free account editor in a dialog: a menu bar whose commands reach the editor by
 * caption, and an editable grid that shows the editor's cells through an AccountEditorCells store.
 * Keys, input-method text, clicks and menu commands all go to an AccountEditorInput. Each returns
 * an Outcome, and showOutcome turns it into a cell reset or a redraw, a cursor move, or accept
 * when the editor closed. m_moving is raised while showOutcome moves the cursor, so the grid's
 * currentCellChanged from that move is not sent back as a click.
 */
#include "ui/deposit/accounteditordialog.h"

#include "grid/cellstore.h"
#include "ui/grid/editablegrid.h"
#include "ui/grid/editablegridmodel.h"
#include "ui/grid/gridkeys.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace vz;
using vz::ui::EditableGrid;
using vz::ui::EditableGridModel;

// m_store is built in the initializer list, so it exists before the grid that is made over it
// below.
AccountEditorDialog::AccountEditorDialog(AccountEditorWindow &window, QWidget *parent)
    : QDialog(parent), m_window(window), m_store(std::make_unique<AccountEditorCells>(window.editor()))
{
    setWindowTitle(QString::fromUtf8(account_text::kCaption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    struct Item {
        const char *menu, *caption, *shortcut;
    };
    // Consecutive entries with the same menu title share one menu, and a new menu starts whenever
    // the title changes, so a menu's entries must stay next to each other.
    const Item items[] = {
        {"ファイル(&F)", "上書き保存", ""},     {"ファイル(&F)", "閉じる(&X)", ""},
        {"編集(&E)", "切り取り(&T)", "Ctrl+X"}, {"編集(&E)", "コピー(&C)", "Ctrl+C"},
        {"編集(&E)", "貼り付け", "Ctrl+V"},     {"編集(&E)", "削除(&D)", "Ctrl+D"},
        {"編集(&E)", "行の挿入", "Ctrl+I"},     {"編集(&E)", "変更中止", ""},
        {"編集(&E)", "口座名の変更", ""},       {"編集(&E)", "口座名変更の確定", ""},
        {"表示(&V)", "科目リスト表示", ""},     {"ヘルプ(&H)", "預金口座名の作成ヘルプ", ""},
    };
    QMenu *menu = nullptr;
    QString menuTitle;
    for (const Item &i : items) {
        if (menuTitle != QString::fromUtf8(i.menu)) {
            menuTitle = QString::fromUtf8(i.menu);
            menu = bar->addMenu(menuTitle);
            // Each time a menu opens, every action in it is enabled or disabled by asking the
            // window with the action's plain caption, so the states follow the editor without
            // updates in between.
            connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                for (QAction *a : menu->actions())
                    a->setEnabled(m_window.isEnabled(a->data().toString().toStdString()));
            });
        }
        QString caption = QString::fromUtf8(i.caption);
        QAction *a = menu->addAction(caption);
        // The mnemonic part is removed: 閉じる(&X) gives 閉じる, which is both the action's data and the
        // command name, and the same name reject runs.
        const QString plain = QString(caption).remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
        a->setData(plain);
        // An empty shortcut string means the action has no shortcut.
        if (*i.shortcut)
            a->setShortcut(QKeySequence(QString::fromUtf8(i.shortcut)));
        connect(a, &QAction::triggered, this, [this, plain] { run(plain.toStdString()); });
    }

    m_grid = new EditableGrid(*m_store, this);
    m_grid->setObjectName(QStringLiteral("AccountGrid"));
    // The rules and column settings are filled in place, and rulesChanged is then called so the
    // grid takes them up.
    applyAccountGridRules(m_grid->rules(), &m_grid->columns(), window.editor().decimals());
    m_grid->rulesChanged();
    // The input method only for the account name, from the first cell entered on.
    for (int col = 1; col < account_col::Count; ++col)
        m_grid->setColumnInputMethod(col, col == account_col::Name);
    // Stretch factor 1 gives the grid all extra height; the mode label below keeps its natural
    // size.
    layout->addWidget(m_grid, 1);
    m_modeLabel = new QLabel(QStringLiteral("挿入"), this);
    layout->addWidget(m_modeLabel);
    connect(m_grid, &EditableGrid::insertModeChanged, this, [this](bool insert) {
        m_modeLabel->setText(insert ? QStringLiteral("挿入") : QStringLiteral("上書"));
    });

    // Keys, text and clicks go through the editor's input path; moves through its guard.
    m_input = std::make_unique<AccountEditorInput>(window, m_grid->editor());
    m_grid->keyHook = [this](QKeyEvent *event) { return gridKey(event); };
    // Committed input-method text always goes to the editor's input path, and the hook returns
    // true for every commit.
    m_grid->commitHook = [this](const QString &text) {
        m_input->commitInputMethod(text.toStdString());
        return true;
    };
    // A current-cell change that showOutcome did not cause is a user click; its outcome only
    // redraws, since a click leaves the cells in place.
    connect(m_grid, &EditableGrid::currentCellChanged, this, [this](int row, int col) {
        if (!m_moving)
            showOutcome(m_input->clicked(row, col), false);
    });
    // The editor's current column decides, not the clicked index, so a double-click on the subject
    // code or kind column opens the subject list.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        const int col = m_window.editor().currentColumn;
        if (col == account_col::SubjectCode || col == account_col::Kind)
            run("科目リスト表示");
    });
    resize(720, 520);
    // The first outcome resets the cells, so the grid reads them all from the store at once.
    showOutcome(m_input->shown(), true);
}

AccountEditorDialog::~AccountEditorDialog()
{
    // The grid shows the cells of m_store: it goes first (a visible grid asks its model for
    // the titles while it is hidden on destruction).
    delete m_grid;
}

void AccountEditorDialog::syncSelection()
{
    const QModelIndexList indexes = m_grid->selectionModel()->selectedIndexes();
    // An empty selection leaves the input's previous selection as it was.
    if (indexes.isEmpty())
        return;
    // The minimums start at 1 << 30, above any row or column, and the maximums start at 0; cells
    // (3,2) and (5,4) give top 3, left 2, bottom 5 and right 4.
    int top = 1 << 30, left = 1 << 30, bottom = 0, right = 0;
    for (const QModelIndex &i : indexes) {
        top = std::min(top, EditableGridModel::storeRow(i));
        bottom = std::max(bottom, EditableGridModel::storeRow(i));
        left = std::min(left, EditableGridModel::storeCol(i));
        right = std::max(right, EditableGridModel::storeCol(i));
    }
    // Store row and column 0 are lifted to 1, and bottom and right are kept no smaller than top
    // and left; a selection only in row 0 gives top 1 and bottom 1.
    top = std::max(1, top);
    left = std::max(1, left);
    m_input->selected(top, left, std::max(top, bottom), std::max(left, right));
}

bool AccountEditorDialog::gridKey(QKeyEvent *event)
{
    // A page is the rows the grid shows.
    m_input->pageRows = std::max(1, m_grid->viewport()->height() / std::max(1, m_grid->defaultRowHeight()));
    return vz::ui::passGridKey(*event, *m_input, *m_grid,
                               [this](const AccountEditorInput::Outcome &out) { showOutcome(out, false); });
}

void AccountEditorDialog::run(const std::string &caption)
{
    // The selection is passed first, so the command acts on the block selected in the grid.
    syncSelection();
    showOutcome(m_input->command(caption), true);
}

void AccountEditorDialog::showOutcome(const AccountEditorInput::Outcome &outcome, bool cellsReplaced)
{
    // A closed editor ends the dialog at once, without touching the grid.
    if (outcome.closed) {
        accept();
        return;
    }
    m_moving = true;
    if (cellsReplaced)
        m_grid->resetCells();
    else
        m_grid->viewport()->update();
    if (outcome.moved)
        m_grid->setCurrent(outcome.row, outcome.col, outcome.cause);
    m_moving = false;
}

// Escape and the dialog's own close go through the editor's 閉じる command, and the dialog ends only
// if that command's outcome says closed.
void AccountEditorDialog::reject()
{
    run("閉じる");
}

void AccountEditorDialog::closeEvent(QCloseEvent *event)
{
    // Once m_window.closed is set, later close events pass without asking again; otherwise
    // requestClose decides, and a refusal keeps the window.
    if (m_window.closed || m_window.requestClose()) {
        m_window.closed = true;
        event->accept();
    } else {
        event->ignore();
    }
}
