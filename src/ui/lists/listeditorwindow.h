// ListEditorWindow: the subject-list and description-list editors. Menus and a tool bar from
// the editor model's command list (Enter modes, "Max:", the insert/overwrite indicator) over
// an EditableGrid that shows the model's cells. Keys, typing, clicks and commands go through
// the list editor's input path (lists/listeditorinput.h) to the model (lists/listeditor.h),
// which holds the rows, the undo history and the file commands; the window shows the outcome.
#pragma once

#include "lists/listeditor.h"
#include "lists/listeditorinput.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QAction;
class QLabel;
class QKeyEvent;
class QMenuBar;

namespace vz::ui {

class EditableGrid;

class ListEditorWindow : public QDialog {
    Q_OBJECT
public:
    ListEditorWindow(std::unique_ptr<ListEditor> editor, const QFont &gridFont, QWidget *parent = nullptr);
    ~ListEditorWindow() override;

    ListEditor &editor() { return *m_editor; }
    EditableGrid *grid() const { return m_grid; }
    QAction *action(ListEditor::Command command) const { return m_actions.value(static_cast<int>(command)); }
    QLabel *maxLabel = nullptr;
    QLabel *insertLabel = nullptr;
    // Replaces the system beep (tests count beeps with it).
    std::function<void()> beepHook;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void run(ListEditor::Command command);
    bool gridKey(QKeyEvent *event);
    void followGrid();
    // Shows an outcome of the input path: the editor closed, or its cell (all cells when
    // they were replaced or the rows grew) with the caption, "Max:" and the commands' states.
    void showOutcome(const ListEditorInput::Outcome &outcome, bool cellsReplaced);
    void refreshCommands();

    std::unique_ptr<ListEditor> m_editor;
    std::unique_ptr<ListEditorInput> m_input;
    EditableGrid *m_grid = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QHash<int, QAction *> m_actions;
    bool m_moving = false;
    int m_shownRows = -1;
};

} // namespace vz::ui
