// 預金口座名の作成: the account editor's window over the UI-free editor.
#pragma once

#include "app/deposit/accounteditorwindow.h"

#include <QDialog>

#include <memory>

namespace vz::ui {
class EditableGrid;
}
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
    void run(const std::string &caption);
    void refresh();
    void syncSelection();

    vz::AccountEditorWindow &m_window;
    std::unique_ptr<vz::AccountEditorCells> m_store;
    vz::ui::EditableGrid *m_grid = nullptr;
    QLabel *m_modeLabel = nullptr;
    bool m_refreshing = false;
};
