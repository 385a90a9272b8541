/*
 * Qt dialogs for a year's budget and its reports. BudgetEditorDialog shows a BudgetEditor as one
 * table, rebuilding every row from the editor after each change and mapping a table row back to
 * its subject through a parallel list of places. RemarksDialog edits a vector of remarks and
 * writes the typed text back only when accepted. printYearReport lays pages out through a
 * ReportPage onto a QtReportPrinter; printYearReportOnPaper adds the printer dialog and the PDF
 * file question, and showYearReportWindow builds the preview from the same page builder and wires
 * its print, PDF and remarks buttons to these. Each public function runs a modal loop and returns
 * when its dialog closes.
 */
#include "ui/budget/budgetwindows.h"

#include "app/analysis/budgeteditor.h"
#include "app/analysis/reportremarks.h"
#include "base/messages.h"
#include "lists/settlement.h"
#include "print/yearreport.h"
#include "report/reportpage.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportcanvas.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/reportpreviewwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vz::ui {

namespace {

const char *const kMoveToIncome = "収入の部へ";
const char *const kMoveToExpense = "支出の部へ";
const char *const kCopyLastYear = "前年度の予算を写す";
const char *const kCopyLastYearActuals = "前年度の決算額を写す";
const char *const kSave = "保存";
const char *const kClose = "閉じる";
const char *const kSavePdf = "PDFに保存...";
const char *const kAskSave = "予算が変更されています。保存しますか？";
const char *const kPdfFilter = "PDF (*.pdf)";
const char *const kPrint = "印刷...";
const char *const kEditRemarks = "備考の編集...";
const char *const kRemarksCaption = "備考の編集";
const char *const kCancel = "キャンセル";
const char *const kAccountsCaption = "収支決算書に合わせる預金口座";
const char *const kAccountsPrompt = "現金出納帳と合わせる預金口座にチェックを付けて下さい。";

// fromStdString reads the bytes as UTF-8, which the Japanese texts above need.
QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

class BudgetEditorDialog : public QDialog {
public:
    // The cellChanged connection is made before the first refill; refill's m_filling flag is what
    // keeps the cells it sets from being taken as edits.
    BudgetEditorDialog(BudgetEditor &editor, Messages &messages, QWidget *parent)
        : QDialog(parent), m_editor(editor), m_messages(messages)
    {
        setWindowTitle(qs(std::string(budget_command_text::kEditorCaption) + "　" + editor.place().yearName));
        auto *layout = new QVBoxLayout(this);
        m_table = new QTableWidget(this);
        m_table->setColumnCount(4);
        m_table->setHorizontalHeaderLabels({"部", "科目", "予算額", "備考"});
        m_table->horizontalHeader()->setStretchLastSection(true);
        m_table->verticalHeader()->hide();
        m_table->setColumnWidth(1, 160);
        m_table->setColumnWidth(2, 130);
        layout->addWidget(m_table);
        m_balance = new QLabel(this);
        layout->addWidget(m_balance);
        auto *buttons = new QHBoxLayout;
        // Each button is parented to the dialog, so Qt deletes it with the dialog, and its slot
        // runs with the dialog as context.
        const auto button = [&](const char *text, auto slot) {
            auto *b = new QPushButton(qs(text), this);
            connect(b, &QPushButton::clicked, this, slot);
            buttons->addWidget(b);
        };
        button(kMoveToIncome, [this] { move(BudgetPart::Income); });
        button(kMoveToExpense, [this] { move(BudgetPart::Expense); });
        button(kCopyLastYear, [this] {
            if (m_editor.copyLastYear(m_messages))
                refill();
        });
        button(kCopyLastYearActuals, [this] {
            if (m_editor.copyLastYearActuals(m_messages))
                refill();
        });
        buttons->addStretch();
        button(kSave, [this] { m_editor.save(m_messages); });
        button(kClose, [this] { close(); });
        layout->addLayout(buttons);
        connect(m_table, &QTableWidget::cellChanged, this,
                [this](int row, int column) { edited(row, column); });
        refill();
        resize(720, 640);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Yes closes only if the save succeeds; No closes and drops the changes; Cancel or a
        // failed save ignores the event and the dialog stays open.
        if (m_editor.changed()) {
            const int answer = m_messages.show(kAskSave, MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes);
            if (answer == Res::Cancel || (answer == Res::Yes && !m_editor.save(m_messages))) {
                event->ignore();
                return;
            }
        }
        QDialog::closeEvent(event);
    }

private:
    // What one table row stands for: its part, the subject's name (empty for heading and total
    // rows) and whether its amount and remark may be typed in.
    struct Place {
        BudgetPart part;
        std::string name;
        bool editable;
    };

    // Rebuilds every row from the editor, pushing one Place per inserted row, so table row r
    // always corresponds to m_places[r].
    void refill()
    {
        m_filling = true;
        m_table->setRowCount(0);
        m_places.clear();
        const auto addRow = [&](const QString &part, const QString &name, const QString &amount,
                                const QString &remark, bool editable, BudgetPart p, const std::string &key) {
            const int r = m_table->rowCount();
            m_table->insertRow(r);
            const QString cells[] = {part, name, amount, remark};
            for (int c = 0; c < 4; ++c) {
                auto *item = new QTableWidgetItem(cells[c]);
                // The part and subject columns are never editable; heading and total rows are not
                // editable at all and are shown bold.
                if (!editable || c < 2)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c == 2)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (!editable) {
                    QFont f = item->font();
                    f.setBold(true);
                    item->setFont(f);
                }
                m_table->setItem(r, c, item);
            }
            m_places.push_back(Place{p, key, editable});
        };
        // Each part gives a heading row, one row per subject and a total row. Example: with two
        // income subjects, rows 0 to 3 are the income heading, the two subjects and the income
        // total, and the expense heading is row 4.
        for (BudgetPart part : {BudgetPart::Income, BudgetPart::Expense}) {
            const bool income = part == BudgetPart::Income;
            addRow(qs(income ? settlement_text::kIncomePart : settlement_text::kExpensePart), {}, {}, {},
                   false, part, {});
            for (const BudgetEditor::Row &row : m_editor.rows(part))
                addRow(qs(partName(part)), qs(row.name), qs(reportAmountText(row.amount)),
                       qs(row.listed ? row.remark : row.remark + "（" + settlement_text::kNotInList + "）"),
                       true, part, row.name);
            addRow({}, qs(income ? settlement_text::kIncomeTotal : settlement_text::kExpenseTotal),
                   qs(reportAmountText(m_editor.total(part))), {}, false, part, {});
        }
        m_balance->setText(qs(m_editor.balanceText()));
        // Red bold text when over budget; the empty style sheet puts the default look back after a
        // change that ends it.
        m_balance->setStyleSheet(m_editor.overBudget() ? "color: #c00000; font-weight: bold" : "");
        m_filling = false;
    }

    void edited(int row, int column)
    {
        // Skips the cellChanged signals that refill's own setItem calls raise, and rows with no
        // Place.
        if (m_filling || row < 0 || row >= static_cast<int>(m_places.size()))
            return;
        // The amount column goes to setAmount with the messages (which can report bad input); the
        // remark column is stored as typed; other columns never become editable.
        const Place place = m_places[static_cast<std::size_t>(row)];
        const std::string text = m_table->item(row, column)->text().toStdString();
        if (column == 2)
            m_editor.setAmount(place.part, place.name, text, m_messages);
        else if (column == 3)
            m_editor.setRemark(place.part, place.name, text);
        // The totals follow; the table is filled again once the edit has ended.
        QMetaObject::invokeMethod(
            this, [this] { refill(); }, Qt::QueuedConnection);
    }

    // Acts on the current row; headings, totals, a subject already in the target part and the
    // carry-in subject are left where they are.
    void move(BudgetPart to)
    {
        const int row = m_table->currentRow();
        if (row < 0 || row >= static_cast<int>(m_places.size()))
            return;
        const Place place = m_places[static_cast<std::size_t>(row)];
        if (!place.editable || place.part == to || place.name == settlement_text::kCarryIn)
            return;
        m_editor.moveTo(to, place.name);
        refill();
    }

    BudgetEditor &m_editor;
    Messages &m_messages;
    QTableWidget *m_table = nullptr;
    QLabel *m_balance = nullptr;
    std::vector<Place> m_places;
    bool m_filling = false;
};

// The remarks of a settlement report in a table: subject and remark, the remark typed in place.
class RemarksDialog : public QDialog {
public:
    // Table row r edits remarks[r]; the dialog keeps a reference, so the vector must outlive it.
    RemarksDialog(std::vector<ReportRemark> &remarks, QWidget *parent) : QDialog(parent), m_remarks(remarks)
    {
        setWindowTitle(qs(kRemarksCaption));
        auto *layout = new QVBoxLayout(this);
        m_table = new QTableWidget(static_cast<int>(remarks.size()), 3, this);
        m_table->setHorizontalHeaderLabels({"部", "科目", "備考"});
        m_table->horizontalHeader()->setStretchLastSection(true);
        m_table->verticalHeader()->hide();
        m_table->setColumnWidth(1, 180);
        for (int r = 0; r < m_table->rowCount(); ++r) {
            const ReportRemark &remark = remarks[static_cast<std::size_t>(r)];
            const QString cells[] = {qs(partName(remark.part)), qs(remark.name), qs(remark.remark)};
            for (int c = 0; c < 3; ++c) {
                auto *item = new QTableWidgetItem(cells[c]);
                if (c < 2)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                m_table->setItem(r, c, item);
            }
        }
        layout->addWidget(m_table);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(qs(kSave));
        buttons->button(QDialogButtonBox::Cancel)->setText(qs(kCancel));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        resize(560, 480);
    }

    // Copies each row's remark cell back into the vector by index and closes; Cancel leaves the
    // vector as it was.
    void accept() override
    {
        // A cell still being typed in counts.
        m_table->setCurrentItem(nullptr);
        for (int r = 0; r < m_table->rowCount(); ++r)
            m_remarks[static_cast<std::size_t>(r)].remark = m_table->item(r, 2)->text().toStdString();
        QDialog::accept();
    }

private:
    std::vector<ReportRemark> &m_remarks;
    QTableWidget *m_table = nullptr;
};

} // namespace

// One page object is used for all pages: the layer is rebuilt for each page, printed, and a new
// sheet requested.
std::string printYearReport(const print::YearReportDocument &doc, QtReportPrinter &printer, int ppi,
                            int first, int last)
{
    using namespace vz::report;
    QtReportMeasurer measurer(ppi);
    ReportPage page(measurer, ppi);
    page.title = print::yearReportTitle(doc);
    auto &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    page.setPrinter(&printer);
    const int count = print::yearReportPageCount(doc);
    // first is clamped into 1..count; last 0 or below means the last page, else it is clamped
    // between first and count. Example: count 5, first 7, last 2 gives first 5 and last 5.
    first = std::clamp(first, 1, count);
    last = last <= 0 ? count : std::clamp(last, first, count);
    // A ReportError at any step aborts the print job and its message is returned; success returns
    // an empty string.
    try {
        page.beginPrint();
        for (int p = first; p <= last; ++p) {
            print::buildYearReportPage(layer, doc, p);
            page.printBase();
            page.requestNewSheet();
        }
        page.endPrint();
    } catch (const ReportError &e) {
        page.abortPrint();
        return e.what();
    }
    return {};
}

bool printYearReportOnPaper(const print::YearReportDocument &doc, Messages &messages,
                            const YearReportPrinting &printing, QWidget *parent)
{
    // The main window's current printer when printer services are given, otherwise the PDF target
    // with no file name yet.
    std::unique_ptr<QtReportPrinter> printer =
        printing.printers ? QtReportPrinter::forCurrent(*printing.printers, QString())
                          : QtReportPrinter::forPdf(QString());
    int first = 1, last = 0;
    // Injected functions replace the real printer dialog and PDF file question, so tests can
    // answer them.
    const auto dialog = printing.printDialog ? printing.printDialog : execPrintDialog;
    if (!dialog(parent, printer->printer(), print::yearReportPageCount(doc), first, last))
        return false;
    // The PDF target writes the file the user names.
    if (printer->printer().outputFormat() == QPrinter::PdfFormat &&
        printer->printer().outputFileName().isEmpty()) {
        // The file question offers the report title with .pdf; an empty answer cancels the
        // printing.
        const QString file = printing.choosePdf
                                 ? printing.choosePdf(parent)
                                 : choosePdfFileName(parent, qs(print::yearReportTitle(doc) + ".pdf"));
        if (file.isEmpty())
            return false;
        printer->printer().setOutputFileName(file);
    }
    // Pages are laid out at the screen resolution in printing.screenPpi, the same value the
    // preview uses.
    const std::string failure = printYearReport(doc, *printer, printing.screenPpi, first, last);
    if (!failure.empty()) {
        messages.error(failure);
        return false;
    }
    return true;
}

// Builds one ticked box per account, in order; chosen is cleared and refilled only on OK, and left
// untouched on cancel.
bool chooseReportAccountsDialog(const std::vector<std::string> &accounts, std::vector<std::string> &chosen,
                                QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(qs(kAccountsCaption));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(qs(kAccountsPrompt), &dialog));
    std::vector<QCheckBox *> boxes;
    for (const std::string &account : accounts) {
        auto *box = new QCheckBox(qs(account), &dialog);
        box->setChecked(true);
        layout->addWidget(box);
        boxes.push_back(box);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(qs(kCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen.clear();
    // boxes[k] was made for accounts[k], so the checked boxes map straight back to account names.
    for (std::size_t k = 0; k < accounts.size(); ++k)
        if (boxes[k]->isChecked())
            chosen.push_back(accounts[k]);
    return true;
}

// Modal: returns when the dialog closes; saving happens through the editor from inside the dialog.
void runBudgetEditorWindow(BudgetEditor &editor, Messages &messages, QWidget *parent)
{
    BudgetEditorDialog dialog(editor, messages, parent);
    dialog.exec();
}

void showYearReportWindow(const print::YearReportDocument &shown, Messages &messages,
                          const YearReportPrinting &printing, QWidget *parent)
{
    using namespace vz::report;
    // The preview, printing and remarks editing all work on this local copy of the document.
    print::YearReportDocument doc = shown;
    const int ppi = printing.screenPpi;
    QtReportMeasurer measurer(ppi);
    ReportPage page(measurer, ppi);
    ReportLayer &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    ReportPreviewWindow window(parent);
    window.setWindowTitle(qs(print::yearReportTitle(doc)));
    // Gives the window the page count and a renderer that rebuilds the shared layer for the page
    // asked for and renders it; every capture is by reference to locals that live until exec
    // returns.
    const auto showPages = [&] {
        window.setPages(print::yearReportPageCount(doc), [&](int pageNumber) {
            return renderLaidOutPage(page, pageNumber,
                                     [&](int p) { print::buildYearReportPage(layer, doc, p); });
        });
    };
    showPages();
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *text, auto slot) {
        auto *b = new QPushButton(qs(text), &window);
        QObject::connect(b, &QPushButton::clicked, &window, slot);
        buttons->addWidget(b);
    };
    button(kPrint, [&] { printYearReportOnPaper(doc, messages, printing, &window); });
    // Saving as PDF asks for the file itself and prints every page to it, without the printer
    // dialog.
    button(kSavePdf, [&] {
        const QString file = QFileDialog::getSaveFileName(
            &window, qs(kSavePdf), qs(print::yearReportTitle(doc) + ".pdf"), qs(kPdfFilter));
        if (file.isEmpty())
            return;
        auto printer = QtReportPrinter::forPdf(file);
        const std::string failure = printYearReport(doc, *printer, ppi);
        if (!failure.empty())
            messages.error(failure);
    });
    // Remarks can be edited only for a settlement report that has a budget file to write them
    // into.
    if (doc.report.settlement && !doc.budgetPath.empty())
        button(kEditRemarks, [&] {
            std::vector<ReportRemark> remarks = reportRemarks(doc);
            RemarksDialog dialog(remarks, &window);
            if (dialog.exec() != QDialog::Accepted || !saveReportRemarks(doc, remarks, messages))
                return;
            // After saving, the pages are rebuilt and the page shown before is kept, or the last
            // page if the count has dropped below it.
            const int current = window.currentPage();
            showPages();
            window.showPage(std::min(current, window.pageCount()));
        });
    buttons->addStretch();
    // The button row is added only when the window's layout is a box layout.
    if (auto *box = qobject_cast<QBoxLayout *>(window.layout()))
        box->addLayout(buttons);
    window.resize(900, 1000);
    window.exec();
}

} // namespace vz::ui
