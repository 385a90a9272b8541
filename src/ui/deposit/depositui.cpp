// The backup, restore and counter windows of the Qt user interface.
#include "ui/app/qtuserinterface.h"
#include "ui/base/qtmeasurer.h"
#include "ui/deposit/copyprogressdialog.h"
#include "ui/deposit/denominationwindow.h"

namespace vz::ui {

void QtUserInterface::runWithProgress(const std::string &title, bool cancellable,
                                      const std::function<void(const CopyProgress &)> &job)
{
    CopyProgressDialog dialog(qs(title), cancellable, m_window);
    dialog.run(job);
}

void QtUserInterface::showDenominationCounter(DenominationCounter &counter)
{
    DenominationWindow window(counter, m_window);
    window.exec();
}

} // namespace vz::ui
