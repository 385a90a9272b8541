/*
 * Runs a copy job on a worker thread while a modal window polls its progress every 50 ms. The job
 * reports through a callback that stores the copied and total counts in atomics and returns false
 * once a cancel was requested. On the GUI thread, a timer turns these counts into a 0 to 1000 bar
 * and quits a local event loop once the worker has marked itself finished. Until run has set
 * m_done, closing and Escape only request a cancel.
 */
#include "ui/deposit/copyprogressdialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

namespace vz::ui {

CopyProgressDialog::CopyProgressDialog(const QString &title, bool cancellable, QWidget *parent)
    : QDialog(parent), m_cancellable(cancellable)
{
    setWindowTitle(title);
    setModal(true);
    setWindowFlag(Qt::WindowCloseButtonHint, cancellable);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(QStringLiteral("データをコピーしています。"), this);
    layout->addWidget(m_label);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 1000);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(360);
    layout->addWidget(m_bar);
    if (cancellable) {
        m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        layout->addWidget(m_cancel, 0, Qt::AlignRight);
        connect(m_cancel, &QPushButton::clicked, this, [this] { requestCancel(); });
    }
}

void CopyProgressDialog::requestCancel()
{
    // exchange makes a cancel request count once; later presses and a non-cancellable copy return
    // here.
    if (!m_cancellable || m_cancelled.exchange(true))
        return;
    m_label->setText(QStringLiteral("中止しています。"));
    if (m_cancel)
        m_cancel->setEnabled(false);
}

void CopyProgressDialog::reject()
{
    if (m_done)
        QDialog::reject();
    else
        requestCancel();
}

void CopyProgressDialog::closeEvent(QCloseEvent *event)
{
    if (m_done) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    requestCancel();
}

void CopyProgressDialog::run(const std::function<void(const CopyProgress &)> &job)
{
    std::atomic<bool> finished{false};
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        const std::uint64_t total = m_total.load();
        const std::uint64_t copied = m_copied.load();
        // The bar is in thousandths: 250 copied of 1000 gives 250, and a total of 0 shows 0.
        m_bar->setValue(total ? static_cast<int>(copied * 1000 / total) : 0);
        if (finished.load())
            loop.quit();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    poll.start();
    // The worker uses locals of this function by reference, so it must be joined before run
    // returns.
    std::thread worker([&] {
        job([this](std::uint64_t copied, std::uint64_t total) {
            m_copied = copied;
            m_total = total;
            return !m_cancelled.load();
        });
        finished = true;
    });
    // The loop runs until a timer tick finds finished set, up to one interval after the job ends.
    loop.exec();
    worker.join();
    poll.stop();
    QApplication::restoreOverrideCursor();
    // Set only after the job has ended, so that from now on reject and closeEvent close the window
    // normally.
    m_done = true;
    hide();
}

} // namespace vz::ui
