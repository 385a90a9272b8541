/*
 * Shows the model's subjects in a table of subject, account, sub-account and tax category, and
 * writes the edits into the model. Account and sub-account text goes to the model on each
 * itemChanged, while tax categories sit in combo boxes and are copied to the model only in accept.
 * A Cancel therefore leaves the model's tax categories as they were but keeps the text edits.
 * showRow colours rows that have no effective account and updates the count of unmapped subjects
 * below the table.
 */
#include "ui/deposit/accountmapdialog.h"

#include "ui/app/qtuserinterface.h"
#include "ui/base/qtmeasurer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

namespace t = accountmap_editor_text;
// Table column indexes; the tax column holds a combo box instead of an item.
constexpr int kSubject = 0, kAccount = 1, kSubAccount = 2, kTax = 3;
// The combo box items are added in this order, so box index i stands for kTaxes[i].
constexpr TaxCategory kTaxes[] = {TaxCategory::Exempt, TaxCategory::Standard10, TaxCategory::Reduced8};

} // namespace

AccountMapDialog::AccountMapDialog(AccountMapEditorModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setWindowTitle(qs(t::kCaption));
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(qs(t::kHint), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // Table row r shows model.rows[r]; both the handlers and accept depend on this.
    m_table = new QTableWidget(static_cast<int>(model.rows.size()), 4, this);
    m_table->setHorizontalHeaderLabels(
        {qs(t::kColumnSubject), qs(t::kColumnAccount), qs(t::kColumnSubAccount), qs(t::kColumnTax)});
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const AccountMapEditorRow &row = model.rows[static_cast<std::size_t>(r)];
        auto *subject = new QTableWidgetItem(qs(row.subject));
        // The subject is shown only; editing is turned off for it.
        subject->setFlags(subject->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(r, kSubject, subject);
        m_table->setItem(r, kAccount, new QTableWidgetItem(qs(row.account)));
        m_table->setItem(r, kSubAccount, new QTableWidgetItem(qs(row.subAccount)));
        auto *tax = new QComboBox(m_table);
        for (TaxCategory c : kTaxes)
            tax->addItem(qs(std::string(taxCategoryText(c))));
        // The box index is set to the integer value of row.tax, and accept maps an index back
        // through kTaxes.
        tax->setCurrentIndex(static_cast<int>(row.tax));
        m_table->setCellWidget(r, kTax, tax);
        // m_unmapped does not exist yet during this loop, so each call here only colours its row;
        // the count is set once by showRow(-1) below.
        showRow(r);
    }
    // Text is trimmed before it is stored, so a cell of blanks gives an empty account; edits in
    // any other column change nothing in the model but still recolour the row.
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        const std::size_t r = static_cast<std::size_t>(item->row());
        if (item->column() == kAccount)
            m_model.rows[r].account = u8(item->text().trimmed());
        else if (item->column() == kSubAccount)
            m_model.rows[r].subAccount = u8(item->text().trimmed());
        showRow(item->row());
    });
    layout->addWidget(m_table);
    m_unmapped = new QLabel(this);
    layout->addWidget(m_unmapped);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(620, 480);
    // A negative row skips the row colouring and only sets the unmapped count.
    showRow(-1);
    // Typing starts at the account of the first subject without one.
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (m_model.effectiveAccount(static_cast<std::size_t>(r)).empty()) {
            // Stops at the first row whose effective account is empty; if every row has one, no
            // current cell is set here.
            m_table->setCurrentCell(r, kAccount);
            break;
        }
}

// A row without an account is shown in red, with the default account as the box's hint;
// the label below counts them.
void AccountMapDialog::showRow(int row)
{
    if (row >= 0) {
        const bool unmapped = m_model.effectiveAccount(static_cast<std::size_t>(row)).empty();
        const QBrush brush = unmapped ? QBrush(QColor(255, 220, 220)) : QBrush();
        // Setting the background and tool tip changes items, which would emit itemChanged and run
        // the handler above again; the blocker stops that while it lives.
        const QSignalBlocker block(m_table);
        for (int c : {kSubject, kAccount, kSubAccount})
            m_table->item(row, c)->setBackground(brush);
        const AccountMapEditorRow &r = m_model.rows[static_cast<std::size_t>(row)];
        // The account cell's tool tip is the row's subject when the row is marked standard, and is
        // cleared otherwise.
        m_table->item(row, kAccount)->setToolTip(r.standard ? qs(r.subject) : QString());
    }
    if (m_unmapped) {
        // An empty text when every subject has an account hides the message; otherwise the count
        // is set between the two fixed text parts.
        const std::size_t n = m_model.unmappedSubjects().size();
        m_unmapped->setText(n == 0 ? QString()
                                   : qs(t::kUnmappedBefore + std::to_string(n) + t::kUnmappedAfter));
    }
}

void AccountMapDialog::accept()
{
    // Each row's combo index is turned into a category through kTaxes and stored before the dialog
    // closes.
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (auto *tax = qobject_cast<QComboBox *>(m_table->cellWidget(r, kTax)))
            m_model.rows[static_cast<std::size_t>(r)].tax = kTaxes[tax->currentIndex()];
    QDialog::accept();
}

// Returns true only when the dialog ended with OK.
bool QtUserInterface::runAccountMapEditor(AccountMapEditorModel &model)
{
    AccountMapDialog dialog(model, m_window);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vz::ui
