/*
 * Lets the user map the columns of a bank statement file to the fields of a StatementImportModel,
 * tick the lines to import and give lines a subject, all through the model. The first-line spin
 * box and the mapping boxes feed mappingChanged, which hands a whole new mapping to the model and
 * refills the table from model.lines. Ticks go to setTake, and the subject row goes to setSubject,
 * after which the table is refilled. m_filling is raised while the dialog fills widgets itself, so
 * the change signals this causes are not taken as user edits. showChecks and lineChosen then
 * refresh the summary, the balance line and the subject row.
 */
#include "ui/deposit/statementimportdialog.h"

#include "app/deposit/importcommands.h"
#include "grid/numtext.h"
#include "ui/app/qtuserinterface.h"
#include "ui/base/qtmeasurer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

// The captions of the dialog's labels and buttons; "&" marks a caption's Alt key.
constexpr const char *kFileLabel = "明細ファイル：";
constexpr const char *kFirstLineLabel = "データの開始行(&L)";
constexpr const char *kLinesLabel = "明細の行(&G)　（Spaceで取り込む行を選びます）";
constexpr const char *kSubjectLabel = "選んだ行の科目(&K)";
constexpr const char *kNoSubject = "（科目なし）";
constexpr const char *kRuleCheck = "この文字を含む摘要に覚える(&O)";
constexpr const char *kSetSubject = "科目を設定(&S)";
constexpr const char *kRememberMapping = "列の対応を口座ごとに覚える(&R)";
constexpr const char *kImportButton = "取り込む(&I)";
constexpr const char *kCancelButton = "キャンセル";
// The header order must match the Column enum below and the texts array in fillLines.
constexpr const char *kHeaders[] = {"取込",     "行",   "年月日", "摘要", "払出金額",
                                    "預入金額", "残高", "状態",   "科目"};
// The Alt keys of the mapping boxes, in the order of kMappingFields.
constexpr const char *kFieldKeys[] = {"D", "T", "U", "W", "P", "A", "B"};

// Table column indexes, in the order of kHeaders.
enum Column { Take, Line, Date, Description, Withdrawal, Deposit, Balance, Status, Subject };

// A zero amount shows as an empty cell; any other amount is formatted, and its integer part is
// grouped by thousands between the kept sign, point and fraction.
std::string yenText(Money value)
{
    if (value.isZero())
        return {};
    const NumberParts parts = splitNumber(formatMoney(value));
    return parts.sign + groupThousands(parts.integer) + parts.point + parts.fraction;
}

} // namespace

// m_columns and kFieldKeys each hold one entry per mapping field, so this count must match theirs.
static_assert(std::size(kMappingFields) == 7, "one box per mapping field");

StatementImportDialog::StatementImportDialog(StatementImportModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setWindowTitle(qs(import_text::kTitle));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(qs(kFileLabel + model.fileName +
                      (model.mappingRemembered ? std::string("　") + import_text::kRemembered : ""))));

    auto *mapping = new QGridLayout;
    m_firstLine = new QSpinBox;
    // The spin box counts from 1 up to the number of table rows, and stays at least 1 for an empty
    // file.
    m_firstLine->setRange(1, std::max(1, static_cast<int>(model.table.rows.size())));
    auto *firstLabel = new QLabel(qs(kFirstLineLabel));
    firstLabel->setBuddy(m_firstLine);
    mapping->addWidget(firstLabel, 0, 0);
    mapping->addWidget(m_firstLine, 1, 0);
    for (std::size_t f = 0; f < std::size(kMappingFields); ++f) {
        m_columns[f] = new QComboBox;
        auto *label =
            new QLabel(qs(std::string(mappingFieldCaption(kMappingFields[f])) + "(&" + kFieldKeys[f] + ")"));
        label->setBuddy(m_columns[f]);
        // Column 0 holds the first-line box; the fields fill columns 1 to 4, four per band with
        // each caption above its box: field 5 goes to column 2, with its label in row 2 and its
        // box in row 3.
        const int column = static_cast<int>(f % 4) + 1, row = static_cast<int>(f / 4) * 2;
        mapping->addWidget(label, row, column);
        mapping->addWidget(m_columns[f], row + 1, column);
    }
    layout->addLayout(mapping);

    auto *linesLabel = new QLabel(qs(kLinesLabel));
    m_table = new QTableWidget(0, static_cast<int>(std::size(kHeaders)));
    linesLabel->setBuddy(m_table);
    QStringList headers;
    for (const char *h : kHeaders)
        headers << qs(h);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; the Take column changes only through its check box.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table and moves to the next widget, instead of moving between cells.
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(linesLabel);
    layout->addWidget(m_table, 1);

    auto *subjectRow = new QHBoxLayout;
    m_subject = new QComboBox;
    // Index 0 means no subject, so subject k of model.subjects is at index k + 1.
    m_subject->addItem(qs(kNoSubject));
    for (const auto &[code, name] : model.subjects)
        m_subject->addItem(qs(code + " " + name));
    auto *subjectLabel = new QLabel(qs(kSubjectLabel));
    subjectLabel->setBuddy(m_subject);
    m_rule = new QCheckBox(qs(kRuleCheck));
    m_ruleText = new QLineEdit;
    m_setSubject = new QPushButton(qs(kSetSubject));
    // Not auto-default, so Enter in the dialog still goes to the default 取り込む button.
    m_setSubject->setAutoDefault(false);
    subjectRow->addWidget(subjectLabel);
    subjectRow->addWidget(m_subject, 1);
    subjectRow->addWidget(m_rule);
    subjectRow->addWidget(m_ruleText, 1);
    subjectRow->addWidget(m_setSubject);
    layout->addLayout(subjectRow);

    m_summary = new QLabel;
    m_balance = new QLabel;
    m_balance->setWordWrap(true);
    layout->addWidget(m_summary);
    layout->addWidget(m_balance);
    m_remember = new QCheckBox(qs(kRememberMapping));
    m_remember->setChecked(model.rememberMapping);
    layout->addWidget(m_remember);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(qs(kImportButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(qs(kCancelButton), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The remember setting goes to the model only when the import is accepted.
        m_model.rememberMapping = m_remember->isChecked();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The boxes and the table are filled before any change signal is connected, so the first
    // filling calls nothing back.
    fillMappingBoxes();
    fillLines();
    connect(m_firstLine, &QSpinBox::valueChanged, this, [this] { mappingChanged(); });
    for (QComboBox *box : m_columns)
        connect(box, &QComboBox::currentIndexChanged, this, [this] { mappingChanged(); });
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Changes made while filling, and changes in any column but Take, are ignored.
        if (m_filling || item->column() != Take)
            return;
        const auto line = static_cast<std::size_t>(item->row());
        // If the model refuses the tick, the box is unticked again under m_filling, so this
        // handler does not run again for that change.
        if (!m_model.setTake(line, item->checkState() == Qt::Checked)) {
            m_filling = true;
            item->setCheckState(Qt::Unchecked);
            m_filling = false;
        }
        showChecks();
    });
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { lineChosen(); });
    connect(m_setSubject, &QPushButton::clicked, this, [this] { applySubject(); });
    m_table->setFocus();
    // With at least one line, the first line's Take cell becomes current, which also fills the
    // subject row.
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, Take);
    resize(900, 560);
}

void StatementImportDialog::fillMappingBoxes()
{
    m_filling = true;
    // The model's firstDataRow counts from 0 and the spin box from 1: a value of 2 is shown as 3.
    m_firstLine->setValue(m_model.mapping.firstDataRow + 1);
    const std::vector<std::string> captions = m_model.columnCaptions();
    for (std::size_t f = 0; f < std::size(kMappingFields); ++f) {
        QComboBox *box = m_columns[f];
        box->clear();
        box->addItem(qs(import_text::kNoColumn));
        for (const std::string &c : captions)
            box->addItem(qs(c));
        // A mapped column of -1 selects the 「no column」 item at index 0, and column k selects
        // index k + 1.
        box->setCurrentIndex(mappingColumn(m_model.mapping, kMappingFields[f]) + 1);
    }
    m_filling = false;
}

void StatementImportDialog::mappingChanged()
{
    if (m_filling)
        return;
    // A copy of the current mapping gets the changed values, and the model then gets the whole
    // mapping at once.
    StatementMapping m = m_model.mapping;
    // Spin value 3 gives firstDataRow 2, and box index 0 gives column -1.
    m.firstDataRow = m_firstLine->value() - 1;
    for (std::size_t f = 0; f < std::size(kMappingFields); ++f)
        mappingColumn(m, kMappingFields[f]) = m_columns[f]->currentIndex() - 1;
    m_model.setMapping(m);
    fillLines();
}

void StatementImportDialog::fillLines()
{
    m_filling = true;
    // The row count follows model.lines, and every cell gets a new item, so earlier ticks and
    // texts are replaced.
    m_table->setRowCount(static_cast<int>(m_model.lines.size()));
    for (std::size_t i = 0; i < m_model.lines.size(); ++i) {
        const ImportLine &l = m_model.lines[i];
        const StatementLine &s = l.line;
        const bool readable = s.problem.empty();
        // An unreadable line shows no date, and no withdrawal or deposit amount.
        char date[16] = "";
        if (readable)
            std::snprintf(date, sizeof date, "%04d/%02d/%02d", s.date.year, s.date.month, s.date.day);
        const std::string texts[] = {"",
                                     std::to_string(s.fileLine),
                                     date,
                                     s.description,
                                     readable ? yenText(s.withdrawal) : "",
                                     readable ? yenText(s.deposit) : "",
                                     s.balance ? yenText(*s.balance) : "",
                                     importStatusText(l),
                                     l.subject};
        for (int c = 0; c < static_cast<int>(std::size(texts)); ++c) {
            auto *item = new QTableWidgetItem(qs(texts[c]));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == Take) {
                // Only New and InBook lines can be ticked; the other lines still show their take
                // state, but the user cannot change it.
                const bool tickable = l.status == ImportStatus::New || l.status == ImportStatus::InBook;
                if (tickable)
                    flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(l.take ? Qt::Checked : Qt::Unchecked);
            }
            if (c >= Withdrawal && c <= Balance)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Unreadable lines and lines outside the year are shown in grey.
            if (l.status == ImportStatus::Unreadable || l.status == ImportStatus::OutsideYear)
                item->setForeground(Qt::gray);
            item->setFlags(flags);
            m_table->setItem(static_cast<int>(i), c, item);
        }
    }
    m_table->resizeColumnsToContents();
    // The flag is lowered before showChecks and lineChosen run, as neither of them writes table
    // items.
    m_filling = false;
    showChecks();
    lineChosen();
}

void StatementImportDialog::showChecks()
{
    m_summary->setText(qs(m_model.summary()));
    // The balance text turns red only when the balances were compared, do not agree and at least
    // one line is taken.
    const bool disagrees = m_model.balance.compared && !m_model.balance.agrees && m_model.takenCount() > 0;
    m_balance->setText(qs(m_model.balanceText()));
    m_balance->setStyleSheet(disagrees ? "color: #c00000;" : "");
}

void StatementImportDialog::lineChosen()
{
    const int row = m_table->currentRow();
    // With no current row, or a row beyond model.lines, the subject box and its button are
    // disabled.
    const bool ok = row >= 0 && static_cast<std::size_t>(row) < m_model.lines.size();
    m_subject->setEnabled(ok);
    m_setSubject->setEnabled(ok);
    if (!ok)
        return;
    const ImportLine &l = m_model.lines[static_cast<std::size_t>(row)];
    int index = 0;
    // The box index is found by matching both code and name; with no match it stays 0, the 「no
    // subject」 item.
    for (std::size_t k = 0; k < m_model.subjects.size(); ++k)
        if (m_model.subjects[k].first == l.subjectCode && m_model.subjects[k].second == l.subject)
            index = static_cast<int>(k) + 1;
    m_subject->setCurrentIndex(index);
    // The rule text starts as the line's whole description, so a rule matches that description
    // unless the user shortens it.
    m_ruleText->setText(qs(l.line.description));
}

void StatementImportDialog::applySubject()
{
    const int row = m_table->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_model.lines.size())
        return;
    // Index 0 sends an empty code and an empty name to the model.
    const int index = m_subject->currentIndex();
    std::string code, name;
    if (index > 0) {
        code = m_model.subjects[static_cast<std::size_t>(index - 1)].first;
        name = m_model.subjects[static_cast<std::size_t>(index - 1)].second;
    }
    m_model.setSubject(static_cast<std::size_t>(row), code, name, m_rule->isChecked(),
                       u8(m_ruleText->text()));
    const int current = row;
    // Refilling the table can move the current cell, so the line just set is made current again
    // and focus goes back to the table.
    fillLines();
    m_table->setCurrentCell(current, Take);
    m_table->setFocus();
}

// Returns true only when the dialog ended through the 取り込む button.
bool QtUserInterface::runStatementImport(StatementImportModel &model)
{
    StatementImportDialog dialog(model, m_window);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vz::ui
