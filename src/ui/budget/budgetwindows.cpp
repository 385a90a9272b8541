#include "ui/budget/budgetwindows.h"

#include "app/budgeteditor.h"
#include "base/messages.h"
#include "lists/settlement.h"
#include "print/yearreport.h"
#include "report/reportpage.h"
#include "ui/report/printerservices.h"
#include "ui/report/qtreportcanvas.h"
#include "ui/report/qtreportmeasurer.h"
#include "ui/report/reportpreviewwindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace vz::ui {

namespace {

const char *const kMoveToIncome = "収入の部へ";
const char *const kMoveToExpense = "支出の部へ";
const char *const kCopyLastYear = "前年度の予算を写す";
const char *const kSave = "保存";
const char *const kClose = "閉じる";
const char *const kSavePdf = "PDFに保存...";
const char *const kAskSave = "予算が変更されています。保存しますか？";
const char *const kPdfFilter = "PDF (*.pdf)";

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

class BudgetEditorDialog : public QDialog {
public:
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
    struct Place {
        BudgetPart part;
        std::string name;
        bool editable;
    };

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
        m_balance->setStyleSheet(m_editor.overBudget() ? "color: #c00000; font-weight: bold" : "");
        m_filling = false;
    }

    void edited(int row, int column)
    {
        if (m_filling || row < 0 || row >= static_cast<int>(m_places.size()))
            return;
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

// Renders the document's pages onto a printer; the message of a failure, else "".
std::string printYearReport(const print::YearReportDocument &doc, report::ReportPrinter &printer, int ppi)
{
    using namespace vz::report;
    QtReportMeasurer measurer(ppi);
    ReportPage page(measurer, ppi);
    page.title = print::yearReportTitle(doc);
    auto &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    page.setPrinter(&printer);
    try {
        page.beginPrint();
        for (int p = 1; p <= print::yearReportPageCount(doc); ++p) {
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

} // namespace

void runBudgetEditorWindow(BudgetEditor &editor, Messages &messages, QWidget *parent)
{
    BudgetEditorDialog dialog(editor, messages, parent);
    dialog.exec();
}

void showYearReportWindow(const print::YearReportDocument &doc, Messages &messages, QWidget *parent)
{
    using namespace vz::report;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int ppi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    QtReportMeasurer measurer(ppi);
    ReportPage page(measurer, ppi);
    ReportLayer &layer = page.add<ReportLayer>();
    layer.setAlignment(ReportAlign::Fill);
    ReportPreviewWindow window(parent);
    window.setWindowTitle(qs(print::yearReportTitle(doc)));
    window.setPages(print::yearReportPageCount(doc), [&](int pageNumber) {
        return renderLaidOutPage(page, pageNumber, [&](int p) { print::buildYearReportPage(layer, doc, p); });
    });
    auto *savePdf = new QPushButton(qs(kSavePdf), &window);
    QObject::connect(savePdf, &QPushButton::clicked, &window, [&] {
        const QString file = QFileDialog::getSaveFileName(
            &window, qs(kSavePdf), qs(print::yearReportTitle(doc) + ".pdf"), qs(kPdfFilter));
        if (file.isEmpty())
            return;
        auto printer = QtReportPrinter::forPdf(file);
        const std::string failure = printYearReport(doc, *printer, ppi);
        if (!failure.empty())
            messages.error(failure);
    });
    if (window.layout())
        window.layout()->addWidget(savePdf);
    window.resize(900, 1000);
    window.exec();
}

} // namespace vz::ui
