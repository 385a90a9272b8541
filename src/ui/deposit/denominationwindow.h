// The denomination counter window (金種計算): a tool bar and the counter's table in a grid.
// The table and its rules live in the core counter; the window forwards keys, clicks and
// buttons to it.
#pragma once

#include "deposit/denominationinput.h"
#include "deposit/moneycount.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QToolBar;

namespace vz::ui {

class EditableGrid;

class DenominationWindow : public QDialog {
    Q_OBJECT
public:
    DenominationWindow(DenominationCounter &counter, QWidget *parent = nullptr);

    EditableGrid *grid() const { return m_grid; }
    QAction *printAction() const { return m_print; }
    QAction *previewAction() const { return m_preview; }
    QAction *recalcAction() const { return m_recalc; }
    QAction *kindAction() const { return m_kind; }
    QAction *saveAction() const { return m_save; }
    QAction *clearAction() const { return m_clear; }
    QAction *exitAction() const { return m_exit; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool gridKey(QKeyEvent *event);
    // The cells again and the cursor in the cell of the outcome; the window goes when it closed.
    void showOutcome(const DenominationInput::Outcome &outcome);
    void run(DenominationInput::Command command);
    // The closing question, once; false keeps the window open.
    bool confirmClose();

    DenominationCounter &m_counter;
    std::unique_ptr<DenominationInput> m_input;
    EditableGrid *m_grid = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_print = nullptr;
    QAction *m_preview = nullptr;
    QAction *m_exit = nullptr;
    QAction *m_recalc = nullptr;
    QAction *m_kind = nullptr;
    QAction *m_save = nullptr;
    QAction *m_clear = nullptr;
    bool m_moving = false;
    bool m_closing = false;
};

} // namespace vz::ui
