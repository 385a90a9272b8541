// 科目の対応表: a table of the subjects with the package's account, sub-account and tax
// category of each; OK keeps the edits in the model.
#pragma once

#include "app/deposit/accountmapeditor.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace vz::ui {

class AccountMapDialog : public QDialog {
    Q_OBJECT
public:
    AccountMapDialog(AccountMapEditorModel &model, QWidget *parent = nullptr);
    QTableWidget *table() const { return m_table; }
    void accept() override;

private:
    void showRow(int row);
    AccountMapEditorModel &m_model;
    QTableWidget *m_table = nullptr;
    QLabel *m_unmapped = nullptr;
};

} // namespace vz::ui
