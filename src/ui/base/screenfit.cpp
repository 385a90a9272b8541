/*
 * Fits top-level windows inside the available area of their screen. availableScreenArea picks the
 * screen, fittedToArea shrinks and then shifts a rectangle into an area, and windowFrameMargins
 * gives the frame to take off that area so the outer window fits too; clampToScreen combines the
 * three. windowFrameMargins shares one file-wide remembered frame, updated whenever a real frame
 * is read. ScreenClamp, as an application event filter, clamps each window on Show, and again on a
 * later Move or Resize if the window had no frame yet when it was shown.
 */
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
    // An empty area (no screen found) leaves the bounds as they are instead of collapsing them to
    // zero size.
    if (area.isEmpty())
        return bounds;
    QRect r = bounds;
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    // Shrinking first keeps the clamp range valid (low never above high). Example: area left 0,
    // width 1920, window width 800 at left 1500: the upper limit is 1919 + 1 - 800 = 1120, so the
    // window moves to 1120 and its right edge lands on 1919.
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

namespace {

// The last frame seen around a window: the frames of one window system look alike.
QMargins g_knownFrame;

// Windows without a frame from the window system: the frameless flag, popups, tooltips, splash
// screens and the desktop.
bool isFramed(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return !(window->windowFlags() & Qt::FramelessWindowHint) && type != Qt::Popup && type != Qt::ToolTip &&
           type != Qt::SplashScreen && type != Qt::Desktop;
}

// The frame as the distance on each side between frameGeometry and geometry; all zero when the two
// rectangles coincide.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

} // namespace

QMargins windowFrameMargins(const QWidget *window)
{
    if (!window || !isFramed(window))
        return {};
    const QMargins real = frameOf(window);
    // A non-zero frame is remembered so that later windows whose own frame is still zero can use
    // it.
    if (!real.isNull()) {
        g_knownFrame = real;
        return real;
    }
    if (!g_knownFrame.isNull())
        return g_knownFrame;
    // A title bar about twice a line of text, thin borders.
    const int line = window->fontMetrics().height();
    // Example: with a 16-pixel line height the estimate is 4 left, 32 top, 4 right, 4 bottom.
    return {4, 2 * line, 4, 4};
}

void clampToScreen(QWidget *window)
{
    if (!window)
        return;
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return;
    const QMargins margins = windowFrameMargins(window);
    // The room is the screen area minus the frame, so fitting the inner geometry into it leaves
    // the title bar and borders on the screen as well.
    const QRect room = area.marginsRemoved(margins);
    const QRect inner = window->geometry();
    const QRect fitted = fittedToArea(inner, room);
    if (fitted.size() != inner.size()) {
        // A minimum larger than the room would keep the window larger than the screen.
        window->setMinimumSize(window->minimumSize().boundedTo(room.size()));
        window->resize(fitted.size());
    }
    if (fitted.topLeft() != inner.topLeft())
        window->move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
}

bool ScreenClamp::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType kind = widget->windowType();
        // Popups and tooltips are left where their own code put them.
        if (widget->isWindow() && kind != Qt::Popup && kind != Qt::ToolTip) {
            if (type == QEvent::Show) {
                clampToScreen(widget);
                // A framed window shown while its frame is still zero was fitted with a remembered
                // or estimated frame; it is queued once (the contains check) so that the first
                // Move or Resize with a real frame fits it again.
                if (isFramed(widget) && frameOf(widget).isNull() && !m_framePending.contains(widget))
                    m_framePending.append(widget);
            } else if (m_framePending.contains(widget) && !frameOf(widget).isNull()) {
                // The frame is known now: fit the window with it.
                m_framePending.removeAll(widget);
                clampToScreen(widget);
            }
        }
        // QPointer entries turn null when their windows are destroyed; they are dropped here so
        // the list holds only live windows.
        m_framePending.removeAll(nullptr);
    }
    // The filter never consumes an event; each one still reaches the watched object.
    return QObject::eventFilter(watched, event);
}

} // namespace vz::ui
