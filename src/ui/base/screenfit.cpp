#include "ui/base/screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vz::ui {

QRect availableScreenArea(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect fittedToArea(const QRect &bounds, const QRect &area)
{
    if (area.isEmpty())
        return bounds;
    QRect r = bounds;
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

void clampToScreen(QWidget *window)
{
    if (!window)
        return;
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return;
    // The frame (title bar, borders) counts too, when the window system has told us it.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const QRect fitted = fittedToArea(inner, area.marginsRemoved(margins));
    if (fitted.size() != inner.size())
        window->resize(fitted.size().expandedTo(window->minimumSize()).boundedTo(area.size()));
    if (fitted.topLeft() != inner.topLeft())
        window->move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
}

bool ScreenClamp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && !(widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip))
            clampToScreen(widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vz::ui
