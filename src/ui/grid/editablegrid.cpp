// EditableGrid: the grid control on Qt's model/view.
#include "ui/grid/editablegrid.h"

#include "grid/numtext.h"
#include "io/encoding.h"
#include "ui/base/qtmeasurer.h"
#include "ui/grid/editablegridmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <limits>
#include <optional>

namespace vz::ui {

namespace {

// Text starts this far inside a cell's left edge; numbers end this far inside its right edge.
constexpr int kTextLeftInset = 4;
constexpr int kNumberRightInset = 5;
constexpr int kCaretWidth = 1;
constexpr int kCurrentFrameWidth = 2;

std::optional<EditKey> editKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Insert:
        return EditKey::Insert;
    case Qt::Key_Backspace:
        return EditKey::Backspace;
    case Qt::Key_Delete:
        return EditKey::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EditKey::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return EditKey::Tab;
    case Qt::Key_Escape:
        return EditKey::Escape;
    case Qt::Key_PageUp:
        return EditKey::PageUp;
    case Qt::Key_PageDown:
        return EditKey::PageDown;
    case Qt::Key_Home:
        return EditKey::Home;
    case Qt::Key_End:
        return EditKey::End;
    case Qt::Key_Left:
        return EditKey::Left;
    case Qt::Key_Right:
        return EditKey::Right;
    case Qt::Key_Up:
        return EditKey::Up;
    case Qt::Key_Down:
        return EditKey::Down;
    default:
        return std::nullopt;
    }
}

class EditableGridDelegate : public QStyledItemDelegate {
public:
    explicit EditableGridDelegate(EditableGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_grid->paintsEditText(index))
            m_grid->paintEditCell(painter, option.rect);
        else
            m_grid->paintCell(painter, option.rect, index, option.state & QStyle::State_Selected);
        if (index == m_grid->currentIndex())
            m_grid->paintCurrentFrame(painter, option.rect);
    }

private:
    EditableGrid *m_grid;
};

} // namespace

// m_columns is built on *m_measurer, and m_editor on m_columns and m_rules, so these members must
// be initialised in that order. In C++ that order is the order in which they are declared.
EditableGrid::EditableGrid(CellStore &store, QWidget *parent)
    : QTableView(parent), m_measurer(std::make_unique<QtTextMeasurer>(font())),
      m_columns(*m_measurer, store.colCount()), m_editor(store, m_rules, m_columns)
{
    // The model is parented to the grid, so it is deleted with the widget; m_model is used from
    // here on for every store access.
    m_model = new EditableGridModel(store, m_rules, this);
    setModel(m_model);
    setItemDelegate(new EditableGridDelegate(this));
    resize(300, 120);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Qt's editor opens on no trigger here, matching the OwnEditor branch of setEditorKind; only a
    // switch to QtEditor turns the triggers on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Backtab are passed on to QTableView by keyPressEvent after the editor commits, and
    // this setting makes the view move the current cell for them.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Starts enabled; applyInputMethod later turns it off or on per column, from m_inputMethodOff.
    setAttribute(Qt::WA_InputMethodEnabled, true);

    // Fixed row heights: sizing rows to their contents makes a large table slow.
    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    // Header clicks select nothing, so a click on a title or row number cannot replace the cell
    // selection.
    rows->setSectionsClickable(false);
    rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QHeaderView *titles = horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMinimumSectionSize(1);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The filter catches the mouse release that ends a border drag; eventFilter then snaps the
    // column.
    titles->viewport()->installEventFilter(this);
    // View sections are store columns minus one, because store column 0 stands for the row header.
    // The guard also stops the loop in which m_columns.setWidth calls onWidthChanged, applyWidth
    // resizes the section, and this signal fires again.
    connect(titles, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (m_applyingWidth)
            return;
        QScopedValueRollback guard(m_applyingWidth, true);
        m_columns.setWidth(logical + 1, size);
        // Only remembered here; the width is fitted to characters once, at release, rather than on
        // every pixel of the drag.
        m_resizedColumn = logical + 1;
    });
    // For example, a font 16 px high gives rows and the title row 24 px each (setDefaultRowHeight
    // sets both).
    setDefaultRowHeight(fontMetrics().height() + 8);

    // Any width m_columns decides, such as a fitted width or a new length list, reaches the view
    // through applyWidth.
    m_columns.onWidthChanged = [this](int col, int width) { applyWidth(col, width); };
    applyAllWidths();
    connectEditor();
    connect(m_model, &EditableGridModel::cellEdited, this, [this](int row, int col) {
        // Qt's editor wrote the cell: the grid's own editor, whose text Enter and Tab commit
        // when they leave the cell, takes the new text (else it would write the old one back).
        if (m_editor.row() == row && m_editor.col() == col)
            m_editor.reloadCell();
        emit cellTextEdited(row, col, cellText(row, col));
    });
    // The model's refusal of an edit sounds the same beep as the grid's own editor, so beepHook
    // covers both.
    connect(m_model, &EditableGridModel::refused, this, [this] { beep(); });

    // The flash time is one full on-and-off cycle, so each phase lasts half of it: 1000 ms toggles
    // the caret every 500 ms. With 0 the timer keeps interval 0, restartCaret never starts it, and
    // the caret stays on.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        m_caretTimer.setInterval(flash / 2);
        connect(&m_caretTimer, &QTimer::timeout, this, [this] {
            m_caretOn = !m_caretOn;
            updateCurrentCell();
        });
    }
    // The grid opens on the first real cell; row and column 0 of the store stand for the headers.
    setCurrent(1, 1);
}

EditableGrid::~EditableGrid()
{
    // The editor's callbacks point into this widget.
    m_editor.events = {};
    // onWidthChanged also captures this and would otherwise call applyWidth on a widget being
    // destroyed.
    m_columns.onWidthChanged = nullptr;
}

void EditableGrid::connectEditor()
{
    m_editor.events.onChange = [this] { emit changed(); };
    m_editor.events.onCellTextChanged = [this](int row, int col, const std::string &text) {
        // The model is told so that the view repaints the cell; the editor has already written the
        // store.
        m_model->cellChanged(row, col);
        emit cellTextEdited(row, col, qs(text));
    };
    m_editor.events.onCellEntered = [this](int row, int col) { emit cellEntering(row, col); };
    m_editor.events.onBeep = [this] { beep(); };
}

void EditableGrid::beep()
{
    // An owner may replace the system beep; the hook then gets every beep, from the editor and
    // from the model alike.
    if (beepHook)
        beepHook();
    else
        QApplication::beep();
}

// Cells and the current cell

CellStore &EditableGrid::store() const
{
    return m_model->store();
}

void EditableGrid::setStore(CellStore &store)
{
    // Editor and model must both switch before the column count and widths are reapplied, and
    // setCurrent then re-enters the editor on the new store's first cell.
    m_editor.setStore(store);
    m_model->setStore(store);
    m_columns.setCount(store.colCount());
    applyAllWidths();
    setCurrent(1, 1);
}

QString EditableGrid::cellText(int row, int col) const
{
    return qs(store().cell(row, col));
}

void EditableGrid::setCellText(int row, int col, const QString &text)
{
    // The store is written directly, bypassing the editor. If this is the editor's cell, the
    // editor reloads; otherwise a later Enter or Tab would write its older text back.
    store().setCell(row, col, u8(text));
    m_model->cellChanged(row, col);
    if (col == m_editor.col() && row == m_editor.row())
        m_editor.reloadCell();
}

void EditableGrid::resetCells()
{
    // Both values are at least 1 even with no current cell, where currentRow and currentColumn
    // give -1.
    const int col = std::max(currentColumn(), 1), row = std::max(currentRow(), 1);
    m_model->resetCells();
    m_columns.setCount(store().colCount());
    applyAllWidths();
    // Clamped to count - 1, the last cell index: a current row 50 on a new store of rowCount 10
    // becomes row 9.
    setCurrent(std::min(row, rowCount() - 1), std::min(col, columnCount() - 1));
}

int EditableGrid::columnCount() const
{
    return store().colCount();
}

int EditableGrid::rowCount() const
{
    return store().rowCount();
}

int EditableGrid::currentColumn() const
{
    const QModelIndex i = currentIndex();
    // storeCol converts the view's section into the store's numbering; -1 means there is no
    // current cell.
    return i.isValid() ? EditableGridModel::storeCol(i) : -1;
}

int EditableGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? EditableGridModel::storeRow(i) : -1;
}

void EditableGrid::setCurrent(int row, int col, EnterCause enterCause)
{
    const QModelIndex index = m_model->indexAt(row, col);
    // An index outside the store leaves the current cell as it is. Only when there is none at all
    // is the editor reset, so it holds no stale cell.
    if (!index.isValid()) {
        if (!currentIndex().isValid())
            m_editor.reset();
        return;
    }
    // currentChanged reads m_enterCause during setCurrentIndex; the rollback restores the previous
    // cause on every return.
    QScopedValueRollback cause(m_enterCause, enterCause);
    // Re-entering the current cell fires no currentChanged, so the editor is entered here
    // directly, for example to apply a new cause.
    if (index == currentIndex()) {
        m_editor.enter(row, col, enterCause);
        return;
    }
    // Through the view, so that a later Shift+arrow extends the selection from here rather
    // than from the last cell clicked.
    QScopedValueRollback programMove(m_programMove, true);
    setCurrentIndex(index);
}

QItemSelectionModel::SelectionFlags EditableGrid::selectionCommand(const QModelIndex &index,
                                                                   const QEvent *event) const
{
    // A move made by the program replaces the selection with the single new cell, making it the
    // anchor for a later Shift+arrow.
    if (m_programMove)
        return QItemSelectionModel::ClearAndSelect;
    return QTableView::selectionCommand(index, event);
}

void EditableGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // With no current cell the editor holds none either, and nothing further is painted or
    // emitted.
    if (!current.isValid()) {
        m_editor.reset();
        return;
    }
    const int col = EditableGridModel::storeCol(current), row = EditableGridModel::storeRow(current);
    // The cause is the one set by setCurrent or mousePressEvent around this call; otherwise it is
    // whatever m_enterCause holds outside them.
    m_editor.enter(row, col, m_enterCause);
    applyInputMethod();
    restartCaret();
    if (previous.isValid())
        viewport()->update(visualRect(previous));
    updateCurrentCell();
    emit currentCellChanged(row, col);
}

// Rules and widths

void EditableGrid::setLengthList(const QString &list)
{
    // Lengths touch both the rules and the column widths, so assignLengthList gets both. Any width
    // it changes comes back through onWidthChanged.
    assignLengthList(m_rules, m_columns, u8(list));
}

void EditableGrid::setDecimalsList(const QString &list)
{
    // Only a real change reloads and repaints. The minus and zero-shown lists below never trigger
    // rulesChanged at all.
    if (m_rules.setDecimalsList(u8(list)))
        rulesChanged();
}

void EditableGrid::setNumericList(const QString &list)
{
    if (m_rules.setNumericList(u8(list)))
        rulesChanged();
}

void EditableGrid::setMinusList(const QString &list)
{
    m_rules.setMinusList(u8(list));
}

void EditableGrid::rulesChanged()
{
    // The current cell's text is reloaded because the new rules may format it differently from
    // what the editor holds.
    m_editor.reloadCell();
    viewport()->update();
}

void EditableGrid::setSeparatorList(const QString &list)
{
    if (m_rules.setSeparatorList(u8(list)))
        rulesChanged();
}

void EditableGrid::setZeroShownList(const QString &list)
{
    m_rules.setZeroShownList(u8(list));
}

void EditableGrid::applyWidth(int col, int width)
{
    // Guarded so that the sectionResized this may fire is not taken for a user's drag.
    QScopedValueRollback guard(m_applyingWidth, true);
    if (col == 0) {
        // A width of 0 or less hides the row numbers altogether.
        verticalHeader()->setVisible(width > 0);
        if (width > 0 && verticalHeader()->minimumWidth() != width) {
            // setFixedWidth sets both minimum and maximum, so a maximum other than QWIDGETSIZE_MAX
            // shows that a fixed width was set before. Only such a change leaves the cells
            // misplaced.
            const bool resized = verticalHeader()->maximumWidth() != QWIDGETSIZE_MAX;
            verticalHeader()->setFixedWidth(width);
            // The cells move over with a header that changed its width (a narrower book shown
            // before a longer one left them under the wider header).
            if (resized)
                updateGeometries();
        }
        return;
    }
    const int section = col - 1;
    // Widths for columns the model does not show are ignored.
    if (section >= m_model->columnCount())
        return;
    setColumnHidden(section, width <= 0);
    // Resized only on a real difference, so an equal width fires no sectionResized.
    if (width > 0 && horizontalHeader()->sectionSize(section) != width)
        horizontalHeader()->resizeSection(section, width);
}

void EditableGrid::applyAllWidths()
{
    // Starts at column 0, so the row-header width is applied too.
    for (int c = 0; c < m_columns.count(); ++c)
        applyWidth(c, m_columns.width(c));
}

void EditableGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    // A title row hidden with zero height is not given the row height, so it stays collapsed.
    if (horizontalHeader()->isVisible() || horizontalHeader()->height() > 0)
        horizontalHeader()->setFixedHeight(height);
}

int EditableGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void EditableGrid::setTitleRowVisible(bool visible)
{
    horizontalHeader()->setVisible(visible);
}

QString EditableGrid::formatForColumn(int col, const QString &text, bool withSeparators, bool *error) const
{
    bool err = false;
    const QString out = qs(vz::formatForColumn(m_rules, col, u8(text), withSeparators, err));
    // The error out-parameter is optional; null skips it.
    if (error)
        *error = err;
    return out;
}

QString EditableGrid::stripSeparators(const QString &text)
{
    return qs(vz::stripSeparators(u8(text)));
}

QString EditableGrid::centredTitle(int col, const QString &title) const
{
    return qs(m_columns.centredTitle(col, u8(title)));
}

int EditableGrid::changeWidthSize(int col)
{
    return m_columns.changeWidthSize(m_rules, col);
}

bool EditableGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A dragged column border is fitted to whole characters when the button is released.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease &&
        m_resizedColumn > 0) {
        const int col = m_resizedColumn;
        // Cleared before the snap, so a resize that the snap itself causes cannot trigger it
        // again.
        m_resizedColumn = -1;
        changeWidthSize(col);
        // The width emitted is the snapped one, taken after changeWidthSize.
        emit columnResized(col, m_columns.width(col));
    }
    return QTableView::eventFilter(watched, event);
}

// Modes and editor operations

void EditableGrid::setEditorKind(GridEditorKind mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode == GridEditorKind::QtEditor) {
        // Qt's editor draws its own caret, so the grid's blinking stops while it rules.
        m_model->setEditable(true);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        m_caretTimer.stop();
    } else {
        // A Qt editor still open has its text committed first, then the model stops taking edits.
        // The grid's editor reloads so that it holds the committed text.
        if (state() == QAbstractItemView::EditingState)
            commitData(indexWidget(currentIndex()));
        m_model->setEditable(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_editor.reloadCell();
        restartCaret();
    }
    viewport()->update();
}

void EditableGrid::setSelectsAllOnEntry(bool on)
{
    m_editor.setSelectsAllOnEntry(on);
    updateCurrentCell();
}

QString EditableGrid::shownText() const
{
    return qs(m_editor.shownText());
}

void EditableGrid::setColumnInputMethod(int col, bool enabled)
{
    if (col < 0)
        return;
    // Columns never set default to false, meaning the input method stays on.
    if (static_cast<std::size_t>(col) >= m_inputMethodOff.size())
        m_inputMethodOff.resize(static_cast<std::size_t>(col) + 1, false);
    m_inputMethodOff[static_cast<std::size_t>(col)] = !enabled;
    if (col == currentColumn())
        applyInputMethod();
}

void EditableGrid::applyInputMethod(bool force)
{
    const int col = currentColumn();
    const bool off = col >= 0 && static_cast<std::size_t>(col) < m_inputMethodOff.size() &&
                     m_inputMethodOff[static_cast<std::size_t>(col)];
    // Without force, nothing is sent when the attribute already matches. With force, the full
    // state is re-sent through ImQueryAll even if nothing changed.
    if (!force && testAttribute(Qt::WA_InputMethodEnabled) == !off)
        return;
    setAttribute(Qt::WA_InputMethodEnabled, !off);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(force ? Qt::ImQueryAll : Qt::ImEnabled);
}

void EditableGrid::clearCell()
{
    m_editor.clearCell();
    updateCurrentCell();
}

void EditableGrid::reloadCell()
{
    m_editor.reloadCell();
    updateCurrentCell();
}

void EditableGrid::repaintCurrentCell()
{
    updateCurrentCell();
}

void EditableGrid::pasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard leaves the cell untouched.
    if (text.isEmpty())
        return;
    m_editor.pasteFromClipboard(u8(text));
    updateCurrentCell();
}

void EditableGrid::copyToClipboard()
{
    const std::string selected = m_editor.selectedText();
    // Without a text selection, the whole current cell is copied.
    QGuiApplication::clipboard()->setText(selected.empty() ? cellText(currentRow(), currentColumn())
                                                           : qs(selected));
}

void EditableGrid::setCellBackground(std::function<QVariant(int row, int col)> background)
{
    // The model asks this callback for BackgroundRole, which paintCell uses when the cell is
    // neither marked nor selected.
    m_model->cellBackground = std::move(background);
    viewport()->update();
}

void EditableGrid::updateCurrentCell()
{
    const QModelIndex i = currentIndex();
    if (i.isValid())
        viewport()->update(visualRect(i));
}

void EditableGrid::restartCaret()
{
    // The caret is drawn solid right away, so it shows after each key or click however the blink
    // phase stood. It blinks only in own-editor mode, with focus and a flash time.
    m_caretOn = true;
    if (m_mode == GridEditorKind::OwnEditor && hasFocus() && m_caretTimer.interval() > 0)
        m_caretTimer.start();
}

// Keys, input method and pointer

void EditableGrid::keyPressEvent(QKeyEvent *event)
{
    // In Qt's editor mode the grid's own editor takes no keys; only the hook and the view see
    // them.
    if (m_mode == GridEditorKind::QtEditor) {
        // Return reaches the grid from Qt's open editor before the editor's text is committed
        // (Qt commits it later, queued): commit it now, so the owner's Enter works on the
        // amount just typed, as on one typed into the grid.
        if (state() == QAbstractItemView::EditingState &&
            (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            if (QWidget *editor = indexWidget(currentIndex()))
                commitData(editor);
        if (keyHook && keyHook(event))
            return;
        QTableView::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const KeyModifiers km{(mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                          (mods & Qt::AltModifier) != 0};
    // nullopt means the key is not an edit key, so it falls through to the typed-text branch.
    const std::optional<EditKey> key = editKeyOf(event->key());
    // Restarting here keeps the caret visible while typing, whatever the outcome of the key.
    restartCaret();

    // An owner's hook sees every key first and decides the order itself (the ledger's input
    // path commits the cell, runs its rules and moves).
    if (keyHook && keyHook(event)) {
        updateCurrentCell();
        return;
    }
    // Enter and Tab complete and commit the amount before the grid moves on.
    if (key == EditKey::Enter || key == EditKey::Tab) {
        // The editor completes and commits the cell. Only Tab then reaches the view to move; Enter
        // does not move the current cell here.
        m_editor.keyDown(*key, km);
        updateCurrentCell();
        if (key == EditKey::Tab)
            QTableView::keyPressEvent(event);
        event->accept();
        return;
    }
    // Ctrl and Alt combinations, including with arrows, are left to the view and its shortcuts,
    // except Enter and Tab handled above.
    if (km.ctrl || km.alt) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (key) {
        const KeyResult result = m_editor.keyDown(*key, km);
        if (key == EditKey::Insert)
            emit insertModeChanged(m_editor.insertMode());
        updateCurrentCell();
        // PassOn means the editor did not use the key, for example an arrow at the end of the
        // text, so the view moves the cell. Backspace, Delete, Insert and Escape never move.
        if (result == KeyResult::PassOn && key != EditKey::Backspace && key != EditKey::Delete &&
            key != EditKey::Insert && key != EditKey::Escape)
            QTableView::keyPressEvent(event);
        event->accept();
        return;
    }
    const QString text = event->text();
    // Only printable text is typed; control characters with no Key mapping fall to the view.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        m_editor.typeText(u8(text));
        updateCurrentCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void EditableGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // An owner that takes typed text takes the input method's too, in either mode (else the
    // composition would open Qt's editor and miss the owner's rules); Qt's editor once open
    // keeps it.
    if (m_mode == GridEditorKind::QtEditor && (state() == QAbstractItemView::EditingState || !commitHook)) {
        QTableView::inputMethodEvent(event);
        return;
    }
    // The commit string goes to the hook first; the editor inserts it only when the hook declines
    // or is unset.
    if (!event->commitString().isEmpty() && !(commitHook && commitHook(event->commitString())))
        m_editor.inputMethodCommit(u8(event->commitString()));
    m_editor.setPreedit(u8(event->preeditString()));
    m_preeditFormats.clear();
    // -1 means no cursor is drawn in the composition. Only a Cursor attribute with length above 0,
    // a visible cursor, sets a position.
    m_preeditCursor = -1;
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::TextFormat)
            m_preeditFormats.append(a);
        else if (a.type == QInputMethodEvent::Cursor && a.length > 0)
            m_preeditCursor = a.start;
    }
    restartCaret();
    updateCurrentCell();
    // The new cursor rectangle lets the candidate window follow the composition as it grows.
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    event->accept();
}

QVariant EditableGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (m_mode == GridEditorKind::QtEditor)
        return QTableView::inputMethodQuery(query);
    switch (query) {
    case Qt::ImEnabled:
        return testAttribute(Qt::WA_InputMethodEnabled);
    case Qt::ImCursorRectangle:
        // caretRect is in viewport coordinates; adding the viewport's offset gives the widget
        // coordinates the input method expects.
        return caretRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhNone);
    case Qt::ImCursorPosition:
        return m_editor.caretIndex();
    case Qt::ImSurroundingText:
        return qs(m_editor.editText());
    default:
        return QTableView::inputMethodQuery(query);
    }
}

void EditableGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Right clicks, clicks outside any cell and all clicks in Qt's editor mode keep the view's
    // default handling.
    if (m_mode != GridEditorKind::OwnEditor || event->button() == Qt::RightButton || !index.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    // A click drops any pending composition before the caret or cell changes.
    m_editor.setPreedit({});
    // The editor leaves its cell, committing as a mouse move, before the view makes the clicked
    // cell current.
    if (index != currentIndex())
        m_editor.leaveCell(LeaveCause::Mouse);
    {
        // The press may make the cell current, and currentChanged then enters it with the Mouse
        // cause.
        QScopedValueRollback cause(m_enterCause, EnterCause::Mouse);
        QTableView::mousePressEvent(event);
    }
    // The caret is placed only if the view did make the clicked cell current. The x passed is
    // measured from the cell's text left edge.
    if (currentIndex() == index) {
        m_pressIndex = index;
        m_editor.mousePress(event->position().toPoint().x() - textLeft(visualRect(index)));
        restartCaret();
        updateCurrentCell();
    }
}

void EditableGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Dragging inside the pressed cell selects text; beyond it, a range of cells.
    if (m_mode == GridEditorKind::OwnEditor && (event->buttons() & Qt::LeftButton) &&
        m_pressIndex.isValid() && m_pressIndex == currentIndex() && indexAt(pos) == m_pressIndex) {
        m_editor.mouseDrag(pos.x() - textLeft(visualRect(m_pressIndex)));
        updateCurrentCell();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void EditableGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The whole viewport is repainted, since a drag may have changed a selection across many
    // cells.
    m_pressIndex = QModelIndex();
    QTableView::mouseReleaseEvent(event);
    viewport()->update();
}

void EditableGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Back from a message box or dialog: the input method is told again what this cell
    // takes, or it keeps treating the grid as a widget without one until the cursor moves.
    applyInputMethod(true);
    restartCaret();
    updateCurrentCell();
}

void EditableGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // Without focus paintsEditText is false, so the cell paints its model text. The composition is
    // dropped, so it does not reappear when focus returns.
    m_caretTimer.stop();
    m_editor.setPreedit({});
    updateCurrentCell();
}

void EditableGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The new measurer is handed to m_columns before the old one is released, so m_columns
        // never refers to a destroyed measurer.
        auto measurer = std::make_unique<QtTextMeasurer>(font());
        m_columns.setMeasurer(*measurer);
        m_measurer = std::move(measurer);
    }
    QTableView::changeEvent(event);
}

// Painting

int EditableGrid::textLeft(const QRect &cellRect) const
{
    return cellRect.left() + kTextLeftInset;
}

int EditableGrid::numberRight(const QRect &cellRect) const
{
    return cellRect.right() - kNumberRightInset;
}

int EditableGrid::textTop(const QRect &cellRect) const
{
    // Vertically centred: a 24 px cell with a 16 px font puts the text 4 px below the top.
    return cellRect.top() + (cellRect.height() - fontMetrics().height()) / 2;
}

int EditableGrid::textScroll(const QRect &cellRect) const
{
    // A text longer than its cell (the column may not widen further) scrolls left, so that
    // the caret stays in view.
    const int caret = textLeft(cellRect) + fontMetrics().horizontalAdvance(qs(m_editor.textBeforeCaret()));
    // For a cell spanning 0..99 with the caret 120 px into the text, the caret lies at 124. That
    // gives 124 - 95 = 29, so the text shifts 29 px left and the caret sits at 95.
    return std::max(0, caret - (cellRect.right() - kTextLeftInset));
}

bool EditableGrid::paintsEditText(const QModelIndex &index) const
{
    // Edit text is painted in own-editor mode, or in Qt's mode while a composition routed to the
    // grid is pending; in both cases only on the focused current cell.
    return (m_mode == GridEditorKind::OwnEditor || !m_editor.preedit().empty()) && m_editor.hasCell() &&
           hasFocus() && index == currentIndex();
}

void EditableGrid::setMarkedCell(int row, int col, const QColor &color)
{
    // A row of 0 or less turns the mark off, as paintCell and paintEditCell check m_markedRow > 0.
    m_markedRow = row;
    m_markedCol = col;
    m_markColor = color;
    viewport()->update();
}

void EditableGrid::paintCell(QPainter *painter, const QRect &rect, const QModelIndex &index,
                             bool selected) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    const bool marked = m_markedRow > 0 && EditableGridModel::storeRow(index) == m_markedRow &&
                        EditableGridModel::storeCol(index) == m_markedCol;
    // The mark wins over selection and background, and a marked cell draws its text in the normal
    // colour.
    if (marked) {
        painter->fillRect(rect, m_markColor);
        selected = false;
    } else if (selected)
        painter->fillRect(rect, palette().highlight());
    else if (background.canConvert<QBrush>())
        painter->fillRect(rect, background.value<QBrush>());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QFontMetrics fm = fontMetrics();
    const bool number = m_rules.isNumeric(EditableGridModel::storeCol(index));
    // Numbers end 5 px inside the right edge: with right() 99 and a 30 px number, x = 94 - 30 + 1
    // = 65, so the text covers 65..94.
    const int x = number ? numberRight(rect) - fm.horizontalAdvance(text) + 1 : textLeft(rect);
    painter->save();
    // The clip stops long text from spilling into the next cell.
    painter->setClipRect(rect);
    painter->setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    painter->drawText(x, textTop(rect) + fm.ascent(), text);
    painter->restore();
}

void EditableGrid::paintEditCell(QPainter *painter, const QRect &rect) const
{
    const QFontMetrics fm = fontMetrics();
    painter->save();
    painter->setClipRect(rect);
    if (m_markedRow > 0 && m_editor.row() == m_markedRow && m_editor.col() == m_markedCol)
        painter->fillRect(rect, m_markColor);
    else
        painter->fillRect(rect, currentCellColor == QColor(Qt::white) ? palette().base()
                                                                      : QBrush(currentCellColor));
    const int top = textTop(rect);
    const int baseline = top + fm.ascent();
    const QColor textColor = palette().color(QPalette::Text);
    int caretX;
    if (m_editor.isNumericCell()) {
        QString show = qs(m_editor.shownText());
        // A lone minus sign is not drawn while the stored cell is still empty.
        if (show == QLatin1String("-") && cellText(m_editor.row(), m_editor.col()).isEmpty())
            show.clear();
        const int width = fm.horizontalAdvance(show);
        const int left = numberRight(rect) - width + 1;
        // In a number the selection is shown over the whole shown text, not over part of it.
        if (m_editor.hasSelection()) {
            painter->fillRect(QRect(left, top, width, fm.height()), palette().highlight());
            painter->setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter->setPen(textColor);
        }
        painter->drawText(left, baseline, show);
        // The caret in a number always stands just after its last digit, at numberRight + 1.
        caretX = numberRight(rect) + 1;
    } else {
        const QString text = qs(m_editor.editText());
        const int left = textLeft(rect) - textScroll(rect);
        painter->setPen(textColor);
        const bool composing = !m_editor.preedit().empty();
        if (composing) {
            // The composition stands where the commit goes, as in a line edit: in place of the
            // selection (which it replaces), else between the text before and after the caret.
            const std::string &all = m_editor.editText();
            const QString before =
                qs(all.substr(0, codePointOffset(all, static_cast<std::size_t>(m_editor.selStart()))));
            const QString after =
                qs(all.substr(codePointOffset(all, static_cast<std::size_t>(m_editor.selEnd()))));
            painter->drawText(left, baseline, before);
            caretX = left + fm.horizontalAdvance(before);
            // The text after the caret is pushed right by the composition's width, leaving the gap
            // that paintPreedit fills at caretX.
            painter->drawText(caretX + preeditWidth(), baseline, after);
        } else {
            painter->drawText(left, baseline, text);
            caretX = left + fm.horizontalAdvance(qs(m_editor.textBeforeCaret()));
        }
        // The selection is drawn over the plain text: highlight from the width of the text before
        // selStart, then the selected text again in the highlighted colour.
        if (m_editor.hasSelection() && !composing) {
            const std::string &all = m_editor.editText();
            const std::string head =
                all.substr(0, codePointOffset(all, static_cast<std::size_t>(m_editor.selStart())));
            const int x1 = left + fm.horizontalAdvance(qs(head));
            const QString selected = qs(m_editor.selectedText());
            painter->fillRect(QRect(x1, top, fm.horizontalAdvance(selected), fm.height()),
                              palette().highlight());
            painter->setPen(palette().color(QPalette::HighlightedText));
            painter->drawText(x1, baseline, selected);
        }
    }
    if (!m_editor.preedit().empty()) {
        // The composition is drawn at the caret until it is committed, numbers ending there.
        const int x = m_editor.isNumericCell() ? caretX - preeditWidth() : caretX;
        paintPreedit(painter, x, top);
    } else if (m_caretOn) {
        // The caret is drawn only in the on phase of the blink.
        painter->fillRect(QRect(caretX, top, kCaretWidth, fm.height()), textColor);
    }
    painter->restore();
}

int EditableGrid::preeditWidth() const
{
    return fontMetrics().horizontalAdvance(qs(m_editor.preedit()));
}

int EditableGrid::preeditCursorX() const
{
    const QString preedit = qs(m_editor.preedit());
    // The cursor is clamped into the composition; callers draw it only when m_preeditCursor is 0
    // or more.
    return fontMetrics().horizontalAdvance(preedit.left(std::clamp<int>(m_preeditCursor, 0, preedit.size())));
}

void EditableGrid::paintPreedit(QPainter *painter, int x, int top) const
{
    // In the input method's formats: the segment being converted stands out (reverse or
    // highlighted) from the rest, which is underlined.
    const QFontMetrics fm = fontMetrics();
    const QString preedit = qs(m_editor.preedit());
    QTextLayout layout(preedit, font());
    QList<QTextLayout::FormatRange> ranges;
    for (const QInputMethodEvent::Attribute &a : m_preeditFormats) {
        // Only attributes that carry a valid character format are applied; the others are skipped.
        const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
        if (format.isValid())
            ranges.append(QTextLayout::FormatRange{a.start, a.length, format});
    }
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The line is made wide enough that the composition never wraps.
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    const int width = preeditWidth();
    // The base fill covers whatever was drawn beneath, such as the end of a number the composition
    // overlaps.
    painter->fillRect(QRect(x, top, width, fm.height()), palette().base());
    painter->setPen(palette().color(QPalette::Text));
    layout.draw(painter, QPointF(x, top));
    // Without any format from the input method, the whole composition is underlined.
    if (ranges.isEmpty())
        painter->drawLine(x, top + fm.height() - 1, x + width, top + fm.height() - 1);
    if (m_preeditCursor >= 0 && m_caretOn)
        painter->fillRect(QRect(x + preeditCursorX(), top, kCaretWidth, fm.height()),
                          palette().color(QPalette::Text));
}

void EditableGrid::paintCurrentFrame(QPainter *painter, const QRect &rect) const
{
    // The current cell is framed, so that it shows also when it is empty and the caret is
    // between blinks.
    if (focusPolicy() == Qt::NoFocus)
        return;
    painter->save();
    // The frame is in the highlight colour with focus and in the mid colour without it.
    QPen pen(hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
    pen.setWidth(kCurrentFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The 2 px pen is centred on a rectangle inset by 1 px on each side, so the stroke lies wholly
    // inside the cell and neighbours do not clip it.
    painter->drawRect(QRectF(rect).adjusted(kCurrentFrameWidth / 2.0, kCurrentFrameWidth / 2.0,
                                            -kCurrentFrameWidth / 2.0, -kCurrentFrameWidth / 2.0));
    painter->restore();
}

QRect EditableGrid::caretRect() const
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return {};
    const QRect cell = visualRect(i);
    const QFontMetrics fm = fontMetrics();
    // While composing, the composition stands in place of a selection.
    const std::string &all = m_editor.editText();
    // While composing, the composition replaces the selection, so it starts at selStart rather
    // than at the caret.
    const int at = m_editor.preedit().empty() ? m_editor.caretIndex() : m_editor.selStart();
    const QString before = qs(all.substr(0, codePointOffset(all, static_cast<std::size_t>(at))));
    int x = m_editor.isNumericCell() ? numberRight(cell) + 1
                                     : textLeft(cell) - textScroll(cell) + fm.horizontalAdvance(before);
    // The candidate list opens under the input method's cursor in the composition.
    if (!m_editor.preedit().empty() && m_preeditCursor >= 0)
        x += (m_editor.isNumericCell() ? -preeditWidth() : 0) + preeditCursorX();
    // Viewport coordinates; inputMethodQuery translates them for the input method.
    return QRect(x, textTop(cell), kCaretWidth, fm.height());
}

} // namespace vz::ui
