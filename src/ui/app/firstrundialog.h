// FirstRunDialog: the first-run dialog (closing unit of the samples, character size).
#pragma once

#include "app/session/firstrundialog.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;

namespace vz::ui {

// Keeps its own copy of the model, so button ids turn into point sizes without the caller's model.
class FirstRunDialog : public QDialog {
    Q_OBJECT
public:
    FirstRunDialog(const FirstRunDialogModel &model, const QFont &mainFont, QWidget *parent = nullptr);
    FirstRunAnswer answer() const;

    // The dialog owns these objects through Qt parenting; the pointers stay valid while it lives.
    QButtonGroup *closingGroup() const { return m_closing; }
    QButtonGroup *sizeGroup() const { return m_sizes; }
    QComboBox *startMonthBox() const { return m_startMonth; }

private:
    FirstRunDialogModel m_model;
    QButtonGroup *m_closing = nullptr;
    QButtonGroup *m_sizes = nullptr;
    // Explanation under the closing buttons, rewritten on each click.
    QLabel *m_closingText = nullptr;
    QComboBox *m_startMonth = nullptr;
};

} // namespace vz::ui
