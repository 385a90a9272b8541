#include "ui/grid/gridkeys.h"

#include <QKeyEvent>

namespace vz::ui {

std::optional<GridKey> gridKeyOf(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const auto unshifted = [shift](GridKey key) {
        return shift ? std::nullopt : std::optional<GridKey>(key);
    };
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return shift ? GridKey::ShiftEnter : GridKey::Enter;
    case Qt::Key_Tab:
        return GridKey::Tab;
    case Qt::Key_Backtab:
        return GridKey::ShiftTab;
    case Qt::Key_Left:
        return unshifted(GridKey::Left);
    case Qt::Key_Right:
        return unshifted(GridKey::Right);
    case Qt::Key_Up:
        return unshifted(GridKey::Up);
    case Qt::Key_Down:
        return shift ? GridKey::ShiftDown : GridKey::Down;
    case Qt::Key_Home:
        return unshifted(GridKey::Home);
    case Qt::Key_End:
        return unshifted(GridKey::End);
    case Qt::Key_PageUp:
        return GridKey::PageUp;
    case Qt::Key_PageDown:
        return GridKey::PageDown;
    case Qt::Key_Escape:
        return GridKey::Escape;
    case Qt::Key_Delete:
        return GridKey::Delete;
    case Qt::Key_Backspace:
        return GridKey::BackSpace;
    case Qt::Key_Insert:
        return GridKey::Insert;
    default:
        return std::nullopt;
    }
}

} // namespace vz::ui
