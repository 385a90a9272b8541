#include "ui/grid/gridkeys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <string>

namespace vz::ui {

namespace {

// Keys whose Qt name differs from the name scripts give them (grid/gridkey.cpp).
struct QtName {
    Qt::Key key;
    const char *name;
};
constexpr QtName kQtNames[] = {
    {Qt::Key_Return, "Enter"},  {Qt::Key_Enter, "Enter"},         {Qt::Key_Backtab, "Tab"},
    {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},   {Qt::Key_Escape, "Escape"},
    {Qt::Key_Delete, "Delete"}, {Qt::Key_Backspace, "BackSpace"}, {Qt::Key_Insert, "Insert"},
};

std::string keyName(int key)
{
    for (const QtName &n : kQtNames)
        if (n.key == key)
            return n.name;
    return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
}

} // namespace

std::optional<GridKey> gridKeyOf(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    // Back-tab is Shift+Tab whether or not the Shift modifier comes with it.
    const bool shift = (event.modifiers() & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    return gridKeyPressed(keyName(event.key()), shift);
}

std::string typedTextOf(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return {};
    return text.toStdString();
}

} // namespace vz::ui
