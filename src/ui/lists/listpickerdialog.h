// ListPickerDialog: the subject and description pickers. A check box to order by usage, the
// "Max:" box, the list with whole-row selection, OK and キャンセル. Enter or a click on a row
// chooses it; Esc closes without a choice. The list and the remembered rows are the core's
// (lists/listpicker.h), so the pickers keep them for the whole run.
#pragma once

#include "lists/listpicker.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace vz::ui {

class ListPickerDialog : public QDialog {
    Q_OBJECT
public:
    ListPickerDialog(ListPicker &picker, const QFont &gridFont, QWidget *parent = nullptr);
    // Shows the picker modally; the chosen display position, nullopt on Esc or キャンセル.
    // The window's bounds go into the picker on every closing.
    std::optional<int> choose();

    QCheckBox *byUseBox = nullptr;
    QLabel *maxLabel = nullptr;
    QTableWidget *grid = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fill();
    void headings();
    void accept() override;
    void done(int result) override;

    ListPicker &m_picker;
    bool m_chosen = false;
};

} // namespace vz::ui
