// 新規作成's first line: the carry row's date and balance, proposed by the core and shown for
// the user to check or change before the new book is made.
#pragma once

#include "app/session/userinterface.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace vz::ui {

class NewBookStartDialog : public QDialog {
    Q_OBJECT
public:
    NewBookStartDialog(const NewBookStartRequest &request, QWidget *parent = nullptr);
    NewBookStartAnswer answer() const;
    QDateEdit *dateEdit() const { return m_date; }
    QLineEdit *balanceEdit() const { return m_balance; }

private:
    QDateEdit *m_date = nullptr;
    QLineEdit *m_balance = nullptr;
};

} // namespace vz::ui
