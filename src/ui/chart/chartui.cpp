// The chart window of the Qt user interface.
#include "ui/app/qtuserinterface.h"
#include "ui/chart/chartdialog.h"

namespace vz::ui {

void QtUserInterface::showCharts(ChartWindow &window)
{
    ChartDialog dialog(window, printers(), m_messages, m_window);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(1000, 760)));
    dialog.exec();
}

} // namespace vz::ui
