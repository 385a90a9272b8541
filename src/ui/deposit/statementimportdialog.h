// The dialog of 入出金明細の取り込み: the statement's columns mapped in boxes, every line with
// its status, tick and subject, the balance check and the summary. Everything it shows and
// changes is the core model's; it works with keys alone (Space ticks a line, the mapping
// and subject boxes are reached with Tab or their Alt keys).
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vz {
struct StatementImportModel;
}

namespace vz::ui {

class StatementImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatementImportDialog(StatementImportModel &model, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }

private:
    void fillMappingBoxes();
    void mappingChanged();
    void fillLines();
    void showChecks();
    void lineChosen();
    void applySubject();

    StatementImportModel &m_model;
    QSpinBox *m_firstLine = nullptr;
    std::array<QComboBox *, 7> m_columns{}; // one per mapping field
    QTableWidget *m_table = nullptr;
    QComboBox *m_subject = nullptr;
    QCheckBox *m_rule = nullptr;
    QLineEdit *m_ruleText = nullptr;
    QPushButton *m_setSubject = nullptr;
    QCheckBox *m_remember = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_balance = nullptr;
    bool m_filling = false;
};

} // namespace vz::ui
