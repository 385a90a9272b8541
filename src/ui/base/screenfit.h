// Keeps windows on the screen: no window is larger than the screen's available area or
// placed partly outside it, whatever size its layout or the stored bounds ask for.
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace vz::ui {

// The available area (without panels) of the screen the widget is on, or of the primary
// screen.
QRect availableScreenArea(const QWidget *widget);
// `bounds` made to fit inside `area`: shrunk to its size, then moved inside it.
QRect fittedToArea(const QRect &bounds, const QRect &area);
// The frame (title bar, borders) the window system puts around a window: the real one
// once the window system has told it, else the last one seen on another window, else an
// estimate from the font; none for a window without a frame.
QMargins windowFrameMargins(const QWidget *window);
// Resizes and moves a window, with its frame, to fit its screen's available area.
void clampToScreen(QWidget *window);

// Clamps every window of the application when it is shown (install on the application),
// and once more when the window system has put its frame around it: before that, a window
// as tall as the screen had its title bar pushed its bottom edge off the screen.
class ScreenClamp : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_framePending; // shown with an estimated frame
};

} // namespace vz::ui
