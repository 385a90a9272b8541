#include "ui/deposit/denominationwindow.h"

#include "ui/base/qtmeasurer.h"
#include "ui/grid/editablegrid.h"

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
    m_counter.setBeep([] { QApplication::beep(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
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
    m_kind->setCheckable(true);
    m_save = add("ファイル保存");
    m_clear = add("枚数をクリア");
    layout->addWidget(m_toolBar);

    m_grid = new EditableGrid(m_counter, this);
    m_grid->setObjectName(QStringLiteral("MoneyGrid"));
    m_grid->setNumericList(QString::fromUtf8(counter::kNumeric));
    m_grid->setSeparatorList(QString::fromUtf8(counter::kGrouped));
    m_grid->setZeroShownList(QString::fromUtf8(counter::kShowZero));
    m_grid->setLengthList(QString::fromUtf8(counter::kLengths));
    // Counts and denominations are digits: no input method in any column.
    for (int c = 1; c < counter::kColumns; ++c)
        m_grid->setColumnInputMethod(c, false);
    // Widths in characters of the grid's font, plus 4 pixels each.
    int total = 0;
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
    const int gridHeight = m_grid->horizontalHeader()->sizeHint().height() +
                           m_grid->defaultRowHeight() * (counter::kRows - 1) + 2 * m_grid->frameWidth() + 2;
    resize(std::max(total + 30, m_toolBar->sizeHint().width()), gridHeight + m_toolBar->sizeHint().height());

    m_grid->keyHook = [this](QKeyEvent *e) { return gridKey(e); };
    connect(m_grid, &EditableGrid::cellTextEdited, this,
            [this](int row, int, const QString &) { m_counter.cellTyped(row); });
    connect(m_grid, &EditableGrid::currentCellChanged, this, [this](int row, int col) {
        if (m_moving)
            return;
        const int wanted = DenominationCounter::clickedRow(row);
        if (row != wanted || col != m_counter.cursorColumn())
            placeCursor(wanted);
    });
    connect(m_print, &QAction::triggered, this, [this] { print(false); });
    connect(m_preview, &QAction::triggered, this, [this] { print(true); });
    connect(m_exit, &QAction::triggered, this, [this] { close(); });
    connect(m_recalc, &QAction::triggered, this, [this] {
        m_grid->editor().leaveCell(LeaveCause::Mouse);
        m_counter.recalculate();
        refresh();
    });
    connect(m_kind, &QAction::toggled, this, [this](bool on) {
        if (on != m_counter.kindEdit())
            m_counter.toggleKindEdit();
        placeCursor(m_grid->currentRow());
    });
    connect(m_save, &QAction::triggered, this, [this] {
        m_grid->editor().leaveCell(LeaveCause::Mouse);
        m_counter.save();
        refresh();
    });
    connect(m_clear, &QAction::triggered, this, [this] {
        m_grid->editor().leaveCell(LeaveCause::Mouse);
        if (m_counter.clearCounts())
            refresh();
    });
    placeCursor(counter::kFirstRow);
}

void DenominationWindow::refresh()
{
    m_grid->resetCells();
    m_grid->reloadCell();
}

void DenominationWindow::placeCursor(int row)
{
    m_moving = true;
    m_grid->setCurrent(DenominationCounter::clickedRow(row), m_counter.cursorColumn());
    m_moving = false;
}

bool DenominationWindow::gridKey(QKeyEvent *event)
{
    using K = DenominationCounter::Key;
    K key;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = K::Enter;
        break;
    case Qt::Key_Up:
        key = K::Up;
        break;
    case Qt::Key_Down:
        key = K::Down;
        break;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
    m_grid->editor().leaveCell(LeaveCause::EnterKey);
    const int row = m_counter.key(key, m_grid->currentRow());
    refresh();
    placeCursor(row);
    return true;
}

void DenominationWindow::print(bool preview)
{
    m_grid->editor().leaveCell(LeaveCause::Mouse);
    m_counter.print(preview);
    refresh();
}

bool DenominationWindow::confirmClose()
{
    if (m_closing)
        return true;
    m_grid->editor().leaveCell(LeaveCause::Mouse);
    if (!m_counter.queryClose()) {
        refresh();
        return false;
    }
    m_closing = true;
    return true;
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
