// The modal progress window of backup and restore: the copy runs in a worker thread while
// the window shows how far it got; with a cancel button when the copy may be cancelled.
#pragma once

#include "deposit/backup.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vz::ui {

class CopyProgressDialog : public QDialog {
    Q_OBJECT
public:
    CopyProgressDialog(const QString &title, bool cancellable, QWidget *parent = nullptr);

    // Runs job in a worker thread and returns when it has ended; the window is shown modally
    // meanwhile. The job's progress function returns false once キャンセル was pressed.
    void run(const std::function<void(const CopyProgress &)> &job);

    bool cancelRequested() const { return m_cancelled.load(); }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    // Escape and the close button cancel only a cancellable copy; the window closes when the
    // job ends.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void requestCancel();

    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_cancellable = false;
    bool m_done = false;
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::uint64_t> m_copied{0};
    std::atomic<std::uint64_t> m_total{0};
};

} // namespace vz::ui
