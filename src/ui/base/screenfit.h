// Keeps windows on the screen: no window is larger than the screen's available area or
// placed partly outside it, whatever size its layout or the stored bounds ask for.
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace vz::ui {

// The available area (without panels) of the screen the widget is on, or of the primary
// screen.
QRect availableScreenArea(const QWidget *widget);
// `bounds` made to fit inside `area`: shrunk to its size, then moved inside it.
QRect fittedToArea(const QRect &bounds, const QRect &area);
// Resizes and moves a window to fit its screen's available area.
void clampToScreen(QWidget *window);

// Clamps every window of the application when it is shown (install on the application).
class ScreenClamp : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vz::ui
