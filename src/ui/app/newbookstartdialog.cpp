// The dialog of 新規作成's first line, and the Qt user interface's use of it.
#include "ui/app/newbookstartdialog.h"

#include "ui/app/qtuserinterface.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vz::ui {

// The dialog fills its fields from the core's proposal. The caller should read them back with
// answer() only after exec() returns Accepted, as askNewBookStart does.
NewBookStartDialog::NewBookStartDialog(const NewBookStartRequest &request, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("新規作成"));
    auto *layout = new QVBoxLayout(this);
    auto *intro =
        new QLabel(QStringLiteral("新しい出納帳の１行目（%1）です。\n年月日と繰越金額を確かめて下さい。")
                       .arg(QString::fromStdString(request.label)),
                   this);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    m_date = new QDateEdit(QDate(request.date.year, request.date.month, request.date.day), this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    form->addRow(QStringLiteral("年月日(&D)"), m_date);
    // The balance goes in and comes out as text, unparsed here. An empty field only shows the
    // placeholder 0, so answer() then returns an empty string.
    m_balance = new QLineEdit(QString::fromStdString(request.balance), this);
    m_balance->setAlignment(Qt::AlignRight);
    m_balance->setPlaceholderText(QStringLiteral("0"));
    form->addRow(QStringLiteral("繰越金額(&B)"), m_balance);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    // OK is the default button, so Enter in the date or balance field accepts the dialog.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Reads the widgets as they stand when called, so any edit the user made is returned; the QDate's
// year, month and day go into Ymd unchanged.
NewBookStartAnswer NewBookStartDialog::answer() const
{
    const QDate date = m_date->date();
    return NewBookStartAnswer{Ymd{date.year(), date.month(), date.day()}, m_balance->text().toStdString()};
}

std::optional<NewBookStartAnswer> QtUserInterface::askNewBookStart(const NewBookStartRequest &request)
{
    NewBookStartDialog dialog(request, m_window);
    // Cancel, Esc and closing the window all reject the dialog, giving std::nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

} // namespace vz::ui
