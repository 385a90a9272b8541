// A step of a grid's key table (tests/data/*_keys.txt) as the keyboard, the input method or
// the mouse sends it to a grid: a key name as scripts write it, type:TEXT, commit:TEXT, or
// click:ROW,COL (a press on that cell).
#pragma once

#include "ui/grid/editablegrid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

#include <string>

namespace vz::test {

// Returns true once the step has been sent, and false for an unknown prefix, an unknown key name
// or a click outside the model. A step is split at its first colon only, so the text may hold
// colons: "type:a:b" types "a:b".
inline bool pressGridStep(vz::ui::EditableGrid *grid, const std::string &step)
{
    const std::size_t colon = step.find(':');
    if (colon != std::string::npos) {
        const QString text = QString::fromStdString(step.substr(colon + 1));
        const std::string word = step.substr(0, colon);
        if (word == "type") {
            QTest::keyClicks(grid, text);
        } else if (word == "commit") {
            // Unlike type, which sends a key click per character, commit hands the whole text to
            // the grid at once, as an input method does when it finishes a composition.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(grid, &commit);
        } else if (word == "click") {
            const QStringList rowCol = text.split(QLatin1Char(','));
            // ROW and COL count from 1, so "click:1,1" asks for index(0, 0); a missing or
            // non-numeric part converts to 0 and gives -1, which makes the index invalid.
            const QModelIndex index =
                grid->model()->index(rowCol.value(0).toInt() - 1, rowCol.value(1).toInt() - 1);
            if (!index.isValid())
                return false;
            // Scrolling first puts the cell's rectangle inside the viewport, and the press goes to
            // the viewport, not to the grid itself.
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        } else {
            return false;
        }
        return true;
    }
    struct Named {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // A step matches a name only when it is whole and in the same case; "Shift+Tab" is sent as
    // Key_Backtab with Shift held.
    static const Named keys[] = {
        {"Enter", Qt::Key_Return, {}},
        {"Tab", Qt::Key_Tab, {}},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Left", Qt::Key_Left, {}},
        {"Right", Qt::Key_Right, {}},
        {"Up", Qt::Key_Up, {}},
        {"Down", Qt::Key_Down, {}},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
        {"Home", Qt::Key_Home, {}},
        {"End", Qt::Key_End, {}},
        {"PageUp", Qt::Key_PageUp, {}},
        {"PageDown", Qt::Key_PageDown, {}},
        {"Escape", Qt::Key_Escape, {}},
        {"Delete", Qt::Key_Delete, {}},
        {"BackSpace", Qt::Key_Backspace, {}},
        {"Insert", Qt::Key_Insert, {}},
    };
    for (const Named &k : keys)
        if (step == k.name) {
            QTest::keyClick(grid, k.key, k.modifiers);
            return true;
        }
    return false;
}

} // namespace vz::test
