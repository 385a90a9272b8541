// 預金口座名の作成: the account editor's window over the UI-free editor.
#pragma once

#include "app/deposit/accounteditorinput.h"
#include "app/deposit/accounteditorwindow.h"

#include <QDialog>

#include <memory>

namespace vz::ui {
class EditableGrid;
}
class QKeyEvent;
class QLabel;

class AccountEditorDialog : public QDialog {
    Q_OBJECT
public:
    AccountEditorDialog(vz::AccountEditorWindow &window, QWidget *parent = nullptr);
    ~AccountEditorDialog() override;
    vz::ui::EditableGrid *grid() const { return m_grid; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool gridKey(QKeyEvent *event);
    void run(const std::string &caption);
    // The cells again (cellsReplaced) or redrawn, and the cursor in the cell of the outcome;
    // the window goes when the editor closed.
    void showOutcome(const vz::AccountEditorInput::Outcome &outcome, bool cellsReplaced);
    void syncSelection();

    vz::AccountEditorWindow &m_window;
    std::unique_ptr<vz::AccountEditorCells> m_store;
    vz::ui::EditableGrid *m_grid = nullptr;
    std::unique_ptr<vz::AccountEditorInput> m_input;
    QLabel *m_modeLabel = nullptr;
    bool m_moving = false;
};
