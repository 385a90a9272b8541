/*
 * Puts a DenominationCounter into an EditableGrid under a tool bar; the counter itself is the
 * grid's cell store. A DenominationInput turns keys, input-method text, edits, clicks and tool
 * commands into Outcomes. showOutcome reloads every cell and moves the cursor, and m_moving keeps
 * that move from being read back as a click. Closing takes two steps: the Close command lets the
 * counter decide, and a closed outcome sets m_closing, after which confirmClose lets closeEvent
 * and reject end the window.
 */
#include "ui/deposit/denominationwindow.h"

#include "ui/base/qtmeasurer.h"
#include "ui/grid/editablegrid.h"
#include "ui/grid/gridkeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vz::ui {

DenominationWindow::DenominationWindow(DenominationCounter &counter, QWidget *parent)
    : QDialog(parent), m_counter(counter)
{
    setWindowTitle(QString::fromUtf8(counter_text::kCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The counter's beeps sound through the application's beep.
    m_counter.setBeep([] { QApplication::beep(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    // Each tool button gets its caption as its tool tip as well.
    auto add = [this](const char *text) {
        QAction *a = m_toolBar->addAction(QString::fromUtf8(text));
        a->setToolTip(QString::fromUtf8(text));
        return a;
    };
    m_print = add("印刷");
    m_preview = add("印刷プレビュー");
    m_exit = add("終了");
    m_toolBar->addSeparator();
    m_recalc = add("再計算");
    m_kind = add("金種を書き換える");
    // Checkable, so the button shows whether denomination editing is on.
    m_kind->setCheckable(true);
    m_save = add("ファイル保存");
    m_clear = add("枚数をクリア");
    layout->addWidget(m_toolBar);

    m_grid = new EditableGrid(m_counter, this);
    m_grid->setObjectName(QStringLiteral("MoneyGrid"));
    applyCounterGridRules(m_grid->rules(), &m_grid->columns());
    m_grid->rulesChanged();
    // Counts and denominations are digits: no input method in any column.
    for (int c = 1; c < counter::kColumns; ++c)
        m_grid->setColumnInputMethod(c, false);
    // Widths in characters of the grid's font, plus 4 pixels each.
    int total = 0;
    // A column's width is the width of that many '0' characters in the grid font plus 4; a width
    // of 6 characters measures "000000".
    for (int c = 0; c < counter::kColumns; ++c) {
        const int chars = counter::kWidthChars[static_cast<std::size_t>(c)];
        const int width =
            m_grid->columns().textWidthOf(std::string(static_cast<std::size_t>(chars), '0')) + 4;
        m_grid->setStoreColumnWidth(c, width);
        total += width;
    }
    layout->addWidget(m_grid, 1);
    // 30 pixels wider than the columns, but never so narrow that tool buttons are hidden;
    // as high as the title row and the eleven rows.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header, kRows - 1 rows at the default row height, the frame on both sides
    // and 2 more pixels; with both scroll bars off, nothing scrolls.
    const int gridHeight = m_grid->horizontalHeader()->sizeHint().height() +
                           m_grid->defaultRowHeight() * (counter::kRows - 1) + 2 * m_grid->frameWidth() + 2;
    resize(std::max(total + 30, m_toolBar->sizeHint().width()), gridHeight + m_toolBar->sizeHint().height());

    m_input = std::make_unique<DenominationInput>(m_counter, m_grid->editor());
    m_grid->keyHook = [this](QKeyEvent *e) { return gridKey(e); };
    m_grid->commitHook = [this](const QString &text) {
        m_input->commitInputMethod(text.toStdString());
        return true;
    };
    // Only the row of an edited cell is passed on; its column and text are not used.
    connect(m_grid, &EditableGrid::cellTextEdited, this,
            [this](int row, int, const QString &) { m_input->cellTextChanged(row); });
    connect(m_grid, &EditableGrid::currentCellChanged, this, [this](int row, int col) {
        if (!m_moving)
            showOutcome(m_input->clicked(row, col));
    });
    using C = DenominationInput::Command;
    connect(m_print, &QAction::triggered, this, [this] { run(C::Print); });
    connect(m_preview, &QAction::triggered, this, [this] { run(C::Preview); });
    // Exit goes through close, so closeEvent asks the closing question as the window's close
    // button does.
    connect(m_exit, &QAction::triggered, this, [this] { close(); });
    connect(m_recalc, &QAction::triggered, this, [this] { run(C::Recalculate); });
    // toggled fires whenever the check changes, also when it is set from code, so KindEdit runs
    // only when the button and the counter disagree.
    connect(m_kind, &QAction::toggled, this, [this](bool on) {
        if (on != m_counter.kindEdit())
            run(C::KindEdit);
    });
    connect(m_save, &QAction::triggered, this, [this] { run(C::Save); });
    connect(m_clear, &QAction::triggered, this, [this] { run(C::Clear); });
    showOutcome(m_input->shown());
}

void DenominationWindow::showOutcome(const DenominationInput::Outcome &outcome)
{
    // A closed outcome only marks the window as closing; the caller closes it, and the cells are
    // left as they are.
    if (outcome.closed) {
        m_closing = true;
        return;
    }
    m_moving = true;
    // Every outcome reloads all the cells, since any command or key may change several of them.
    m_grid->resetCells();
    if (outcome.moved)
        m_grid->setCurrent(outcome.row, outcome.col, outcome.cause);
    m_moving = false;
}

void DenominationWindow::run(DenominationInput::Command command)
{
    showOutcome(m_input->command(command));
}

bool DenominationWindow::gridKey(QKeyEvent *event)
{
    // Shift with the arrows: the grid extends its selection (and comes back to the cursor's cell).
    const bool taken = passGridKey(*event, *m_input, *m_grid,
                                   [this](const DenominationInput::Outcome &out) { showOutcome(out); });
    // A key may close the counter; close then passes confirmClose without the Close command,
    // because m_closing is already set.
    if (m_closing)
        close();
    return taken;
}

bool DenominationWindow::confirmClose()
{
    // The Close command runs only while the window is not yet closing, so the question is asked
    // once.
    if (!m_closing)
        run(DenominationInput::Command::Close);
    return m_closing;
}

void DenominationWindow::closeEvent(QCloseEvent *event)
{
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void DenominationWindow::reject()
{
    // Esc and the close button go through the closing question.
    if (confirmClose())
        QDialog::reject();
}

} // namespace vz::ui
