/*
 * Shows a ListPicker's rows in a read-only three-column table and returns the chosen 1-based
 * display position. The picker owns the ordering choice, the rows, the current and top rows and
 * the window bounds. The dialog fills the table from the picker, and every closing in done()
 * writes back the geometry, top row and current row, so the next showing starts where this one
 * ended. accept() records whether a row could be chosen, and choose() turns that into a position.
 */
#include "ui/lists/listpickerdialog.h"

#include "ui/base/qtmeasurer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vz::ui {

namespace {
// The default height in pixels, handed to the picker's placement.
constexpr int kDefaultHeight = 487;
// Narrower, the title bar cuts the caption with the file name.
constexpr int kMinimumWidth = 320;
} // namespace

ListPickerDialog::ListPickerDialog(ListPicker &picker, const QFont &gridFont, QWidget *parent)
    : QDialog(parent), m_picker(picker)
{
    setObjectName(picker.kind() == ListKind::Subject ? QStringLiteral("SubjectPicker")
                                                     : QStringLiteral("DescriptionPicker"));
    setWindowTitle(qs(picker.caption()));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    byUseBox = new QCheckBox(QStringLiteral("使用頻度順に並べる"), this);
    byUseBox->setChecked(picker.byUse());
    maxLabel = new QLabel(this);
    maxLabel->setFrameShape(QFrame::Panel);
    maxLabel->setFrameShadow(QFrame::Sunken);
    top->addWidget(byUseBox);
    top->addStretch(1);
    top->addWidget(maxLabel);
    layout->addLayout(top);

    grid = new QTableWidget(this);
    grid->setFont(gridFont);
    grid->setColumnCount(3);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() + 5);
    layout->addWidget(grid, 1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A click on a row selects it and chooses it.
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        grid->selectRow(row);
        accept();
    });
    // Switching the order refills the whole table from the picker.
    connect(byUseBox, &QCheckBox::toggled, this, [this](bool on) {
        m_picker.setByUse(on);
        fill();
    });
    fill();
    // The keys move in the list from the start.
    grid->setFocus();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A stored width under the minimum is raised to it before placement; zero or negative widths
    // pass through unchanged.
    if (picker.bounds.width > 0 && picker.bounds.width < kMinimumWidth)
        picker.bounds.width = kMinimumWidth;
    const PickerBounds b = picker.placement(screen.width(), kMinimumWidth, kDefaultHeight);
    setGeometry(b.left, b.top, b.width, b.height);
}

void ListPickerDialog::fill()
{
    // Display positions run from 1 to n and table rows from 0 to n-1, so a position's row is pos -
    // 1.
    const int n = m_picker.rowCount();
    grid->setRowCount(n);
    for (int pos = 1; pos <= n; ++pos)
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(qs(m_picker.cell(pos, c)));
            if (c < 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(pos - 1, c, item);
        }
    grid->setColumnWidth(0, QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("000000")));
    grid->setColumnWidth(1, QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Kｺｰﾄﾞ00")));
    maxLabel->setText(qs(m_picker.maxText()));
    headings();
    if (n > 0) {
        // The picker's current and top rows are clamped to 1..n. For example, a current row of 40
        // with 25 rows selects table row 24.
        const int current = std::clamp(m_picker.currentRow(), 1, n);
        grid->setCurrentCell(current - 1, 0);
        grid->selectRow(current - 1);
        grid->scrollToItem(grid->item(std::clamp(m_picker.topRow(), 1, n) - 1, 0),
                           QAbstractItemView::PositionAtTop);
    }
}

// The headings depend on the window's width, so resizeEvent builds them again.
void ListPickerDialog::headings()
{
    QStringList titles;
    for (int c = 0; c < 3; ++c)
        titles << qs(m_picker.heading(c, width()));
    grid->setHorizontalHeaderLabels(titles);
}

void ListPickerDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    headings();
}

void ListPickerDialog::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter choose the current row here rather than going to the button box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ListPickerDialog::accept()
{
    // An empty list or no current row still closes as accepted, but without a choice, and choose()
    // then returns nullopt.
    m_chosen = grid->currentRow() >= 0 && m_picker.rowCount() > 0;
    QDialog::accept();
}

void ListPickerDialog::done(int result)
{
    // Every closing stores where the window was, and the rows for the next showing.
    m_picker.bounds = PickerBounds{geometry().x(), geometry().y(), width(), height()};
    if (m_picker.rowCount() > 0) {
        // rowAt(0) is the table row at the top edge of the viewport; -1 (nothing there) stores top
        // row 1.
        const int top = grid->rowAt(0);
        m_picker.setTopRow(top >= 0 ? top + 1 : 1);
        if (grid->currentRow() >= 0)
            m_picker.setCurrentRow(grid->currentRow() + 1);
    }
    QDialog::done(result);
}

std::optional<int> ListPickerDialog::choose()
{
    // The result is 1-based: table row 0 returns 1.
    if (exec() != QDialog::Accepted || !m_chosen)
        return std::nullopt;
    return grid->currentRow() + 1;
}

} // namespace vz::ui
