#include "ui/app/mainwindow.h"

#include "app/analysis/analysiscommands.h"
#include "app/edit/editcommands.h"
#include "app/session/closing.h"
#include "app/session/columnwidths.h"
#include "app/session/history.h"
#include "app/session/session.h"
#include "app/session/windowcommands.h"
#include "ledger/layout.h"
#include "ui/app/contexthelp.h"
#include "ui/base/colors.h"
#include "ui/base/qtmeasurer.h"
#include "ui/calendar/datepickerdialog.h"
#include "ui/grid/editablegrid.h"
#include "ui/grid/editablegridmodel.h"
#include "ui/grid/gridkeys.h"
#include "ui/grid/ledgergrid.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

// 詳細設定：画面と印刷, where eras, Western years and closing units are explained.
constexpr int kEraHelpTopic = 10083;

} // namespace

MainWindow::MainWindow(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("vozirOD"));
    buildMenus();
    buildToolBars();

    m_gridArea = new QWidget(this);
    auto *layout = new QVBoxLayout(m_gridArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(m_gridArea);
    updateCommandStates();
    // The book's changes reach the window from its document; the cursor alone the window
    // follows itself after each key and command.
    m_bookListener = m_session.document().subscribe([this](BookChange change) {
        if (change != BookChange::Cursor && change != BookChange::Saved)
            showBook();
    });
    m_session.window.onLookChanged = [this] { showBook(); };
}

MainWindow::~MainWindow()
{
    // The grids show stores of this window and the session: they go first.
    m_session.document().unsubscribe(m_bookListener);
    m_session.window.onLookChanged = nullptr;
    m_session.window.onScaleChanged = nullptr;
    m_session.window.ledgerGrid = LedgerGridAccess{};
    m_session.codeLists.selectedCellText = nullptr;
    m_titleLabel->removeEventFilter(this);
    if (m_ledger)
        m_ledger->viewport()->removeEventFilter(this);
    delete m_totals;
    delete m_ledger;
    m_totals = m_ledger = nullptr;
}

void MainWindow::showBook()
{
    Session &s = m_session;
    // Replacing the store moves the grid's current cell itself: that is no user's move and
    // must not reach the session (it would run the cell rules on row 1).
    m_moving = true;
    const ComRecord &c = s.com();
    LedgerGridOptions options{c.usesDecimals(), s.document().file().deposit};
    if (!m_ledger) {
        m_ledger = createLedgerGrid(s.document().cells(), options, m_gridArea);
        m_ledger->setObjectName(QStringLiteral("LedgerGrid"));
        m_totals = createTotalsGrid(m_totalsStore, options, m_gridArea);
        m_totals->setObjectName(QStringLiteral("TotalsGrid"));
        m_totalsStore.setCell(1, 7, "合計");
        auto *layout = static_cast<QVBoxLayout *>(m_gridArea->layout());
        layout->addWidget(m_ledger, 1);
        layout->addWidget(m_totals, 0);
        // The insert/overwrite indicator sits over the left end of the totals strip.
        m_insertLabel = new QLabel(QStringLiteral("挿入"), m_totals);
        m_insertLabel->setAutoFillBackground(true);
        QPalette sky = m_insertLabel->palette();
        sky.setColor(QPalette::Window, QColor(135, 206, 235));
        m_insertLabel->setPalette(sky);
        m_insertLabel->move(5, 2);
        // The column-copy status text ("【列の連続複写】" while on).
        m_copyLabel = new QLabel(m_totals);
        m_copyLabel->move(m_insertLabel->sizeHint().width() + 12, 2);
        m_copyLabel->resize(200, m_insertLabel->sizeHint().height());
        // Pressing a line number selects the whole line; dragging over numbers extends it.
        m_ledger->verticalHeader()->setSectionsClickable(true);
        // A selection enables 切り取り and コピー until the next key.
        connect(m_ledger->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            m_input->selected(gridSelection());
            refreshCutCopy();
        });
        // Keys, clicks and typing go through the ledger's one input path.
        m_input = std::make_unique<LedgerInput>(m_session, m_ledger->editor());
        // 摘要リストへの追加登録 takes the part of the cell selected in its editor.
        s.codeLists.selectedCellText = [this] { return m_ledger->editor().selectedText(); };
        m_ledger->keyHook = [this](QKeyEvent *e) { return ledgerKey(e); };
        m_ledger->commitHook = [this](const QString &text) {
            m_input->commitInputMethod(u8(text));
            refreshCutCopy();
            return true;
        };
        // A long text typed into 摘要 (or any text column) widens it only as far as the
        // columns up to the balance stay in view; beyond that the text scrolls in its cell.
        m_ledger->editor().textWidenLimit = [this](int column) {
            int others = m_ledger->storeColumnWidth(0);
            for (int k = 1; k <= col::Balance; ++k)
                if (k != column && m_ledger->storeColumnWidth(k) > 0)
                    others += m_ledger->storeColumnWidth(k);
            return std::max(m_ledger->viewport()->width() + m_ledger->storeColumnWidth(0) - others,
                            m_ledger->storeColumnWidth(column));
        };
        // The totals strip scrolls with the ledger, so its amounts stay under their columns.
        connect(m_ledger->horizontalScrollBar(), &QScrollBar::valueChanged, m_totals,
                [this] { alignTotals(); });
        connect(m_ledger->horizontalScrollBar(), &QScrollBar::rangeChanged, m_totals,
                [this] { alignTotals(); });
        m_ledger->viewport()->setMouseTracking(true);
        m_ledger->viewport()->installEventFilter(this);
        // Column fitting in the core measures with the grid's font and reads its widths.
        m_gridFont = std::make_unique<QtTextMeasurer>(m_ledger->font());
        s.window.ledgerGrid.font = m_gridFont.get();
        s.window.ledgerGrid.columnWidths = [this] {
            LedgerWidths widths{};
            for (int k = 0; k < col::Count; ++k)
                widths[static_cast<std::size_t>(k)] = m_ledger->storeColumnWidth(k);
            return widths;
        };
        connect(m_ledger, &EditableGrid::columnResized, this,
                [this](int column, int width) { columnWidthDragged(m_session, column, width); });
        s.window.onScaleChanged = [this] { resetCellWidths(m_session, false); };
        // The pop-up menu of the ledger: the same commands as the menus.
        m_ledger->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_ledger, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            QMenu menu(this);
            for (Cmd cmd : gridPopupCommands()) {
                const CommandRow *item = findCommand(cmd);
                QAction *a = menu.addAction(qs(plainCaption(item->caption)));
                a->setEnabled(m_session.isAvailable(cmd));
                connect(a, &QAction::triggered, this, [this, cmd] {
                    syncSelection();
                    m_session.execute(cmd);
                    afterCommand();
                });
            }
            menu.exec(m_ledger->viewport()->mapToGlobal(pos));
        });

        connect(m_ledger, &EditableGrid::currentCellChanged, this, [this](int row, int col) {
            if (m_moving)
                return;
            const LedgerInput::Outcome out = m_input->clicked(row, col);
            refreshCutCopy();
            if (out.moved) {
                showInputOutcome(out); // back to a refused date
                return;
            }
            if (m_session.document().columnCopy)
                m_ledger->reloadCell();
            // Leaving an amount recalculates: the totals strip and the widths follow.
            refreshCells();
            updateLabels();
            refreshUndoActions();
        });
        connect(m_ledger, &EditableGrid::cellTextEdited, this, [this](int row, int col, const QString &) {
            m_input->cellTextChanged(row, col);
            refreshUndoActionsAfterTyping();
            m_ledger->repaintCurrentCell();
        });
        connect(m_ledger, &EditableGrid::insertModeChanged, this, [this](bool insert) {
            m_insertLabel->setText(insert ? QStringLiteral("挿入") : QStringLiteral("上書"));
            QPalette p = m_insertLabel->palette();
            p.setColor(QPalette::Window, insert ? QColor(135, 206, 235) : palette().color(QPalette::Window));
            m_insertLabel->setPalette(p);
        });
        // Grey line numbers at page ends; every second row coloured when chosen.
        m_ledger->setCellBackground([this](int row, int col) -> QVariant {
            const BookDocument &ob = m_session.document();
            if (col == 0 && isPageEndRow(row, ob.linesPerPage))
                return QColor(128, 128, 128);
            if (m_alternateRowColor.isValid() && row >= 2 && row % 2 == 0)
                return m_alternateRowColor;
            return {};
        });
    } else {
        m_ledger->setStore(s.document().cells());
        if (m_input)
            m_input->follow();
    }
    // Taken now, not when painting: a settings dialog shows its working colours for a moment.
    m_alternateRowColor =
        c.alternatesRowColours() ? toQColor(static_cast<std::uint32_t>(c.gridAlternateRowColor)) : QColor();
    // The screen font of the settings (詳細設定, 簡単設定 change it).
    if (const QFont font = ledgerScreenFont(c, m_ledger->font()); font != m_ledger->font()) {
        m_ledger->setFont(font);
        m_totals->setFont(font);
        m_gridFont = std::make_unique<QtTextMeasurer>(font);
        s.window.ledgerGrid.font = m_gridFont.get();
    }
    // The font scope of the settings: the whole window in the ledger's font, or the system's.
    {
        QFont windowFont = QApplication::font();
        if (c.fontForWholeWindow()) {
            windowFont.setFamily(m_ledger->font().family());
            windowFont.setPointSize(m_ledger->font().pointSize());
        }
        if (font() != windowFont)
            setFont(windowFont);
    }
    // Widths from the settings; hidden columns have -1.
    const auto widths = ledgerColumnWidths(c);
    for (int k = 1; k < col::Count; ++k)
        m_ledger->setStoreColumnWidth(k, widths[static_cast<std::size_t>(k)]);
    for (int k = 1; k < col::Count; ++k)
        m_totals->setStoreColumnWidth(k, widths[static_cast<std::size_t>(k)]);
    m_ledger->resetCells();
    m_moving = false;
    fitLineNumberColumn(m_ledger);
    // A larger font: dates, amounts and the K code title widen their columns at once.
    fitUncutColumns();
    m_totals->setStoreColumnWidth(0, m_ledger->storeColumnWidth(0));
    // The strip is one row high: the ledger's row height + 10, without its title row.
    m_totals->setTitleRowVisible(false);
    m_totals->setDefaultRowHeight(m_ledger->defaultRowHeight());
    m_totals->setFixedHeight(m_ledger->defaultRowHeight() + 10);
    m_shownRows = s.book().rowCount();
    setWindowTitle(qs(windowTitleText(s.document())));
    m_yearBox->setText(qs(s.document().yearBox));
    m_eraBoxAction->setVisible(s.document().eraBoxVisible);
    m_eraBox->setCurrentIndex(m_eraBox->findText(qs(s.document().eraBox)));
    m_titleLabel->setText(qs(bookTitleText(s)));
    m_gridStyleBox->setCurrentIndex(c.gridStyle() - '0');
    // Input mode: the grid's own editor with the insert/overwrite indicator, or Qt's editor.
    m_ledger->setEditorKind(c.usesQtEditor() ? GridEditorKind::QtEditor : GridEditorKind::OwnEditor);
    m_insertLabel->setVisible(!c.usesQtEditor());
    m_ledger->setSelectsAllOnEntry(c.selectsCellOnEntry());
    for (int k = 1; k < col::Count; ++k)
        m_ledger->setColumnInputMethod(k, ledgerColumnTakesInputMethod(c, k));
    m_ledger->setDefaultRowHeight(
        ledgerRowHeight(c, QFontMetrics(m_ledger->font()).height(), s.start.pixelsPerInch));
    moveTo(s.document().currentRow(), s.document().currentColumn());
    refreshCells();
    // Typing goes to the ledger.
    m_ledger->setFocus();
    updateAccountBoxes();
}

void MainWindow::openDatePicker()
{
    Session &s = m_session;
    const int row = m_ledger->currentRow();
    if (row < 1 || row >= s.book().maxl())
        return;
    s.ledgerKeys().openPicker();
    DatePickerDialog dialog(s.picker(), s.clock(), this);
    if (dialog.execPicker(font(), s.pickerSettings()) != QDialog::Accepted)
        return;
    s.document().setCursor(row, 1);
    s.ledgerKeys().usePickedDate();
    m_yearBox->setText(qs(s.document().yearBox));
    m_eraBox->setCurrentIndex(m_eraBox->findText(qs(s.document().eraBox)));
    refreshCells();
    m_ledger->reloadCell();
}

void MainWindow::fillWindowState(WindowSettingsState &state) const
{
    if (m_ledger) {
        const int top = m_ledger->rowAt(0);
        state.firstVisibleRow = top >= 0 ? top + 1 : 1;
    }
    // The session holds what the boxes show (also before the window filled them).
    state.accountBoxText = m_session.deposits.boxes.account;
    state.depositTypeBoxText = m_session.deposits.boxes.kind;
    // The normal geometry, also while maximised.
    const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    state.left = bounds.x();
    state.top = bounds.y();
    state.width = bounds.width();
    state.height = bounds.height();
}

void MainWindow::restoreBounds()
{
    const ComRecord &c = m_session.com();
    if (c.windowWidth != 0 && c.windowLeft >= 0) {
        setGeometry(c.windowLeft, std::max(0, c.windowTop), c.windowWidth, c.windowHeight);
    } else if (QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        setGeometry(0, 0, area.width(), area.height() - 40);
    }
}

void MainWindow::refreshCells()
{
    if (!m_ledger)
        return;
    if (m_session.book().rowCount() != m_shownRows) {
        m_moving = true;
        m_ledger->resetCells();
        m_moving = false;
        fitLineNumberColumn(m_ledger);
        m_shownRows = m_session.book().rowCount();
    }
    fitUncutColumns();
    m_ledger->viewport()->update();
    // The totals strip keeps the ledger's column widths, line-number column included.
    for (int k = 0; k < col::Count; ++k)
        if (m_totals->storeColumnWidth(k) != m_ledger->storeColumnWidth(k))
            m_totals->setStoreColumnWidth(k, m_ledger->storeColumnWidth(k));
    const auto totals = m_session.totals();
    for (int k = 0; k < 3; ++k)
        m_totalsStore.setCell(1, 10 + k, totals[static_cast<std::size_t>(k)]);
    m_totals->resetCells();
    alignTotals();
    // The strip shows totals only: it has no current cell.
    m_totals->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    updateLabels();
}

void MainWindow::showFoundCell(int row, int column)
{
    if (!m_ledger)
        return;
    m_ledger->setMarkedCell(row, column, QColor(255, 255, 0));
    refreshCells();
    if (row > 0)
        moveTo(row, column);
    m_ledger->viewport()->repaint();
}

std::string MainWindow::selectedEditorText()
{
    if (!m_ledger || !m_ledger->editor().hasSelection())
        return {};
    return m_ledger->editor().selectedText();
}

void MainWindow::alignTotals()
{
    // The strip is as wide as the ledger's cells: where the ledger shows its vertical scroll
    // bar, the strip keeps the same room free, so both scroll over the same range.
    const bool bar = m_ledger->verticalScrollBar()->isVisible();
    const Qt::ScrollBarPolicy policy = bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (m_totals->verticalScrollBarPolicy() != policy) {
        m_totals->setVerticalScrollBarPolicy(policy);
        m_totals->updateGeometry();
    }
    m_totals->horizontalScrollBar()->setValue(m_ledger->horizontalScrollBar()->value());
}

void MainWindow::fitUncutColumns()
{
    // No date, amount or K code title is ever cut: those columns widen to their widest text,
    // and the totals strip with them.
    if (!widenUncutColumns(m_session))
        return;
    const auto widths = ledgerColumnWidths(m_session.com());
    for (int k : kUncutColumns) {
        m_ledger->setStoreColumnWidth(k, widths[static_cast<std::size_t>(k)]);
        m_totals->setStoreColumnWidth(k, widths[static_cast<std::size_t>(k)]);
    }
}

void MainWindow::updateBoxes()
{
    const BookDocument &ob = m_session.document();
    if (!m_yearBox->hasFocus())
        m_yearBox->setText(qs(ob.yearBox));
    m_eraBoxAction->setVisible(ob.eraBoxVisible);
    m_eraBox->setCurrentIndex(m_eraBox->findText(qs(ob.eraBox)));
    m_titleLabel->setText(qs(bookTitleText(m_session)));
    updateAccountBoxes();
    if (m_copyLabel)
        m_copyLabel->setText(qs(columnCopyStatusText(m_session)));
}

void MainWindow::updateAccountBoxes()
{
    if (!m_accountBox)
        return;
    const AccountBoxes &boxes = m_session.deposits.boxes;
    auto fill = [](QComboBox *box, const std::vector<std::string> &items, const std::string &current) {
        QStringList texts;
        for (const std::string &i : items)
            texts << qs(i);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        if (shown != texts) {
            box->clear();
            box->addItems(texts);
        }
        box->setCurrentIndex(box->findText(qs(current)));
    };
    fill(m_accountBox, boxes.accounts, boxes.account);
    fill(m_depositKindBox, boxes.kinds, boxes.kind);
    // While a deposit book is shown both boxes are drawn in light blue.
    const bool deposit = m_session.document().file().deposit;
    for (QComboBox *box : {m_accountBox, m_depositKindBox}) {
        QPalette p = box->palette();
        const QColor color = deposit ? QColor(0xA6, 0xCA, 0xF0) : palette().color(QPalette::Base);
        p.setColor(QPalette::Base, color);
        p.setColor(QPalette::Button, deposit ? color : palette().color(QPalette::Button));
        box->setPalette(p);
        box->setAutoFillBackground(deposit);
    }
}

void MainWindow::updateLabels()
{
    m_pageLabel->setText(QStringLiteral("Page:%1").arg(m_session.currentPage()));
    m_maxLabel->setText(QStringLiteral("Max:%1").arg(m_session.book().maxl()));
}

void MainWindow::moveTo(int row, int col)
{
    if (!m_ledger)
        return;
    m_moving = true;
    m_ledger->setCurrent(row, col);
    m_moving = false;
}

void MainWindow::refreshCutCopy()
{
    for (Cmd cmd : {Cmd::EditCut, Cmd::EditCopy})
        if (QAction *a = action(cmd))
            a->setEnabled(m_session.isAvailable(cmd));
}

bool MainWindow::ledgerKey(QKeyEvent *event)
{
    // The window's editing shortcuts reach the grid only while their command is disabled:
    // the grid's own Ctrl+A/C/V/X/Z must not act instead.
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_Z:
            return true;
        default:
            return false;
        }
    }
    if (event->modifiers() & Qt::AltModifier)
        return false;
    // The grid's current cell is the session's; should they ever differ (a cell made current
    // without the window noticing), the cell the user sees is entered first.
    const BookDocument &doc = m_session.document();
    if (m_ledger->currentRow() >= 1 &&
        (m_ledger->currentRow() != doc.currentRow() || m_ledger->currentColumn() != doc.currentColumn()))
        m_input->clicked(m_ledger->currentRow(), m_ledger->currentColumn());
    const std::optional<GridKey> key = gridKeyOf(*event);
    if (!key) {
        const std::string text = typedTextOf(*event);
        if (text.empty())
            return false; // F7-F9 and the other shortcuts
        m_input->type(text);
        refreshCutCopy();
        return true;
    }
    const LedgerInput::Outcome out = m_input->key(*key);
    if (out.selects)
        return false; // the grid extends its selection
    if (*key == GridKey::Insert)
        emit m_ledger->insertModeChanged(m_ledger->insertMode());
    refreshCutCopy();
    showInputOutcome(out);
    return true;
}

void MainWindow::showInputOutcome(const LedgerInput::Outcome &out)
{
    refreshCells();
    updateBoxes();
    if (out.moved) {
        m_moving = true;
        m_ledger->setCurrent(out.row, out.col, out.cause);
        m_moving = false;
    }
    updateLabels();
    refreshUndoActions();
}

void MainWindow::refreshUndoActionsAfterTyping()
{
    // Typing can only enable 元に戻す and disable やり直し; each is checked (a scan of the book)
    // only while it still shows the other state, so a keystroke costs nothing after the first.
    if (QAction *a = action(Cmd::EditUndo); a && !a->isEnabled())
        a->setEnabled(m_session.isAvailable(Cmd::EditUndo));
    if (QAction *a = action(Cmd::EditRedo); a && a->isEnabled())
        a->setEnabled(m_session.isAvailable(Cmd::EditRedo));
}

void MainWindow::refreshUndoActions()
{
    // 科目リスト, 摘要リスト and 摘要リストへの追加登録 follow the current column, so that
    // Ctrl+K and Ctrl+T work as soon as the cursor is in their column.
    for (Cmd cmd : {Cmd::SubjectList, Cmd::DescriptionList, Cmd::AddDescription})
        if (QAction *a = action(cmd))
            a->setEnabled(m_session.isAvailable(cmd));
    // A committed cell is an undo step: Ctrl+Z and Ctrl+Y follow at once, not only when a
    // menu opens (a disabled action would swallow its shortcut).
    for (Cmd cmd : {Cmd::EditUndo, Cmd::EditRedo, Cmd::SortUndo, Cmd::SummaryUndo})
        if (QAction *a = action(cmd))
            a->setEnabled(m_session.isAvailable(cmd));
}

void MainWindow::buildMenus()
{
    QActionGroup *enterModes = new QActionGroup(this);
    QActionGroup *bookKinds = new QActionGroup(this);
    for (const Menu &menu : mainMenus()) {
        QMenu *m = menuBar()->addMenu(qs(menu.caption));
        // Enabling is evaluated when a menu opens.
        connect(m, &QMenu::aboutToShow, this, [this] {
            syncSelection();
            updateCommandStates();
        });
        for (const CommandRow &item : menu.items) {
            if (item.cmd == Cmd::None) {
                m->addSeparator();
                continue;
            }
            QAction *a = m->addAction(qs(item.caption));
            a->setObjectName(QStringLiteral("cmd%1").arg(static_cast<int>(item.cmd)));
            if (*item.shortcut) {
                a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
                // The window's shortcuts win over the grid's own Ctrl+A/C/V/X.
                a->setShortcutContext(Qt::WindowShortcut);
            }
            if (item.flags & (CheckableCommand | RadioCommand))
                a->setCheckable(true);
            if (item.flags & HiddenCommand)
                a->setVisible(false);
            if (item.cmd == Cmd::EnterRight || item.cmd == Cmd::EnterDown || item.cmd == Cmd::EnterStay)
                enterModes->addAction(a);
            if (item.cmd == Cmd::ShowCash || item.cmd == Cmd::ShowDeposit)
                bookKinds->addAction(a);
            // History entries have no caption until a book is remembered.
            if (!*item.caption)
                a->setVisible(false);
            const Cmd cmd = item.cmd;
            connect(a, &QAction::triggered, this, [this, cmd] { run(cmd); });
            m_actions.insert(static_cast<int>(cmd), a);
        }
    }
    if (QAction *a = action(Cmd::EnterRight))
        a->setChecked(true);
    if (QAction *a = action(Cmd::ShowCash))
        a->setChecked(true);
}

void MainWindow::buildToolBars()
{
    m_mainToolBar = addToolBar(QStringLiteral("標準"));
    m_mainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_mainToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_mainToolBar->setMovable(false);
    for (const CommandRow *row : mainToolButtons()) {
        const CommandRow &b = *row;
        // Toolbar buttons share the menu's actions, so both always agree.
        QAction *a = action(b.cmd);
        if (!a)
            continue;
        auto *button = new QAction(qs(b.toolText), this);
        button->setToolTip(qs(b.toolHint));
        button->setCheckable(a->isCheckable());
        connect(button, &QAction::triggered, a, &QAction::trigger);
        connect(a, &QAction::changed, button, [a, button] {
            button->setEnabled(a->isEnabled());
            button->setChecked(a->isChecked());
        });
        button->setEnabled(a->isEnabled());
        button->setChecked(a->isChecked());
        m_mainToolBar->addAction(button);
        if (b.cmd == Cmd::StartScreen || b.cmd == Cmd::EditUndo || b.cmd == Cmd::PrintPreview)
            m_mainToolBar->addSeparator();
        if (b.cmd == Cmd::EnterStay) {
            m_mainToolBar->addSeparator();
            m_pageLabel = new QLabel(QStringLiteral("Page:1"), this);
            m_maxLabel = new QLabel(QStringLiteral("Max:0"), this);
            m_pageLabel->setMinimumWidth(70);
            m_maxLabel->setMinimumWidth(80);
            m_mainToolBar->addWidget(m_pageLabel);
            m_mainToolBar->addWidget(m_maxLabel);
            m_mainToolBar->addSeparator();
        }
    }
    m_mainToolBar->addSeparator();
    m_accountBox = new QComboBox(this);
    m_accountBox->setToolTip(QStringLiteral("預金口座名"));
    m_accountBox->setMinimumContentsLength(10);
    m_mainToolBar->addWidget(m_accountBox);
    m_depositKindBox = new QComboBox(this);
    m_depositKindBox->setToolTip(QStringLiteral("預金種類"));
    m_mainToolBar->addWidget(m_depositKindBox);
    // A choice in either box goes to the session as the user made it; the boxes then show
    // what the session holds (a cancelled switch puts the previous account back).
    connect(m_accountBox, &QComboBox::textActivated, this, [this](const QString &text) {
        syncSelection();
        chooseAccount(m_session, u8(text));
        afterCommand();
        if (m_ledger)
            m_ledger->setFocus();
    });
    connect(m_depositKindBox, &QComboBox::textActivated, this, [this](const QString &text) {
        chooseDepositKind(m_session, u8(text));
        updateAccountBoxes();
        if (m_ledger)
            m_ledger->setFocus();
    });

    addToolBarBreak();
    m_secondToolBar = addToolBar(QStringLiteral("年"));
    m_secondToolBar->setObjectName(QStringLiteral("SecondToolBar"));
    m_secondToolBar->setMovable(false);
    m_eraBox = new QComboBox(this);
    m_eraBox->addItems({QStringLiteral("平成"), QStringLiteral("令和")});
    m_eraBox->setCurrentIndex(-1);
    m_eraBoxAction = m_secondToolBar->addWidget(m_eraBox);
    m_yearBox = new QLineEdit(this);
    m_yearBox->setMaximumWidth(60);
    // A year is digits: the input method stays off in it.
    m_yearBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_yearBox->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferLatin);
    m_secondToolBar->addWidget(m_yearBox);
    // F1 on the year and era boxes: eras and Western years.
    setHelpTopic(m_eraBox, kEraHelpTopic);
    setHelpTopic(m_yearBox, kEraHelpTopic);
    m_secondToolBar->addWidget(new QLabel(QStringLiteral("年 "), this));
    m_titleLabel = new QLabel(this);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setMinimumWidth(240);
    m_secondToolBar->addWidget(m_titleLabel);
    m_secondToolBar->addSeparator();
    // Leaving the year box, or Enter in it, completes a one-digit year; Enter also
    // returns to the ledger and marks the book changed.
    connect(m_yearBox, &QLineEdit::editingFinished, this, [this] {
        if (m_input)
            m_input->yearBoxLeft(u8(m_yearBox->text()), false);
        m_yearBox->setText(qs(m_session.document().yearBox));
    });
    connect(m_yearBox, &QLineEdit::returnPressed, this, [this] {
        if (m_input)
            m_input->yearBoxLeft(u8(m_yearBox->text()), true);
        m_yearBox->setText(qs(m_session.document().yearBox));
        if (m_ledger)
            m_ledger->setFocus();
    });
    connect(m_eraBox, &QComboBox::textActivated, this, [this](const QString &text) {
        if (m_input)
            m_input->eraBoxChosen(u8(text));
    });
    m_titleLabel->installEventFilter(this);
    m_gridStyleBox = new QComboBox(this);
    connect(m_gridStyleBox, &QComboBox::activated, this,
            [this](int index) { gridStyleChosen(m_session, index); });
    m_gridStyleBox->addItems(
        {QStringLiteral("標準タイプ"), QStringLiteral("OS依存タイプ"), QStringLiteral("グラデーション")});
    m_gridStyleBox->setCurrentIndex(2);
    m_secondToolBar->addWidget(m_gridStyleBox);
}

void MainWindow::updateCommandStates()
{
    // The four history entries show the remembered books (cash books only).
    const Cmd history[] = {Cmd::History1, Cmd::History2, Cmd::History3, Cmd::History4};
    for (int i = 0; i < 4; ++i) {
        if (QAction *a = action(history[i])) {
            QString text = qs(historyMenuCaption(m_session.com(), i));
            a->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
            a->setVisible(!text.isEmpty());
        }
    }
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const Cmd cmd = static_cast<Cmd>(it.key());
        // Modes and views whose commands come later still show their state.
        it.value()->setEnabled(m_session.isAvailable(cmd));
        if (it.value()->isCheckable())
            it.value()->setChecked(m_session.isChecked(cmd));
    }
    // While a sort or summary view is shown, the account box waits for 元に戻す too.
    if (m_accountBox)
        m_accountBox->setEnabled(!showsAnalysisView(m_session.document()));
}

void MainWindow::syncSelection()
{
    if (!m_ledger)
        return;
    m_session.ledgerKeys().selection = gridSelection();
    m_session.document().setCursor(std::max(1, m_ledger->currentRow()),
                                   std::max(1, m_ledger->currentColumn()));
}

LedgerSelection MainWindow::gridSelection() const
{
    LedgerSelection sel;
    sel.top = sel.bottom = std::max(1, m_ledger->currentRow());
    sel.left = sel.right = std::max(1, m_ledger->currentColumn());
    const QModelIndexList indexes = m_ledger->selectionModel()->selectedIndexes();
    if (!indexes.isEmpty()) {
        sel.top = sel.left = 1 << 30;
        sel.bottom = sel.right = 0;
        for (const QModelIndex &i : indexes) {
            sel.top = std::min(sel.top, EditableGridModel::storeRow(i));
            sel.bottom = std::max(sel.bottom, EditableGridModel::storeRow(i));
            sel.left = std::min(sel.left, EditableGridModel::storeCol(i));
            sel.right = std::max(sel.right, EditableGridModel::storeCol(i));
        }
    }
    return sel;
}

void MainWindow::afterCommand()
{
    updateCommandStates();
    refreshCells();
    if (!m_session.document().file().caption.empty())
        setWindowTitle(qs(windowTitleText(m_session.document())));
    updateBoxes();
    if (m_ledger) {
        moveTo(m_session.document().currentRow(), m_session.document().currentColumn());
        m_ledger->reloadCell();
    }
}

void MainWindow::run(Cmd cmd)
{
    syncSelection();
    m_session.execute(cmd);
    afterCommand();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The closing sequence: unsaved changes, the untested printer, the settings.
    if (m_session.closing || queryClose(m_session))
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleLabel && event->type() == QEvent::MouseButtonRelease) {
        titleLabelClicked(m_session);
        return true;
    }
    if (m_ledger && watched == m_ledger->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            // Every mouse movement over the ledger restarts the idle counters.
            userActivity(m_session);
            break;
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            // The date picker opens from the date column by the click the settings name:
            // a double click ('0') or a single click on release ('1').
            const char list = m_session.com().listDisplay();
            const bool wanted = event->type() == QEvent::MouseButtonDblClick ? list == '0' : list == '1';
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = m_ledger->indexAt(mouse->position().toPoint());
            if (wanted && mouse->button() == Qt::LeftButton && index.isValid() && index.column() + 1 == 1) {
                QTimer::singleShot(0, this, [this] { openDatePicker(); });
            }
            // The subject and description pickers: a double click on the code or name cell,
            // a single click on the name cell.
            const int column = index.isValid() ? index.column() + 1 : 0;
            const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
            const Cmd picker = column == col::Subject || (doubleClick && column == col::SubjectCode)
                                   ? Cmd::SubjectList
                               : column == col::Description || (doubleClick && column == col::DescriptionCode)
                                   ? Cmd::DescriptionList
                                   : Cmd::None;
            if (wanted && mouse->button() == Qt::LeftButton && picker != Cmd::None) {
                QTimer::singleShot(0, this, [this, picker, column] {
                    // The picker writes into the name column's line.
                    syncSelection();
                    BookDocument &doc = m_session.document();
                    doc.setCursor(doc.currentRow(),
                                  picker == Cmd::SubjectList ? col::Subject : col::Description);
                    m_session.execute(picker);
                    doc.setCursor(doc.currentRow(), column);
                    afterCommand();
                });
            }
            break;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vz::ui
