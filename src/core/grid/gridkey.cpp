/*
 * Turns the names scripts use into GridKey values by a linear search of a fixed name table, and
 * maps grid keys to the cell editor's EditKey values. gridKeyPressed builds on gridKeyNamed, first
 * trying the "Shift+" form of a name when Shift is held, so one table row serves both the script
 * names and key presses. Keys that have no editor counterpart (Enter, Tab, Escape and the Shift
 * keys) map to nullopt.
 */
#include "grid/gridkey.h"

#include <string>

namespace vz {

std::optional<GridKey> gridKeyNamed(std::string_view name)
{
    struct Named {
        std::string_view name;
        GridKey key;
    };
    // Names match exactly and case-sensitively; a key without a row here is never returned by
    // gridKeyNamed or gridKeyPressed.
    static constexpr Named kKeys[] = {
        {"Enter", GridKey::Enter},
        {"Shift+Enter", GridKey::ShiftEnter},
        {"Tab", GridKey::Tab},
        {"Shift+Tab", GridKey::ShiftTab},
        {"Left", GridKey::Left},
        {"Right", GridKey::Right},
        {"Up", GridKey::Up},
        {"Down", GridKey::Down},
        {"Shift+Left", GridKey::ShiftLeft},
        {"Shift+Right", GridKey::ShiftRight},
        {"Shift+Up", GridKey::ShiftUp},
        {"Shift+Down", GridKey::ShiftDown},
        {"Shift+Home", GridKey::ShiftHome},
        {"Shift+End", GridKey::ShiftEnd},
        {"PageUp", GridKey::PageUp},
        {"PageDown", GridKey::PageDown},
        {"Home", GridKey::Home},
        {"End", GridKey::End},
        {"Escape", GridKey::Escape},
        {"Delete", GridKey::Delete},
        {"BackSpace", GridKey::BackSpace},
        {"Insert", GridKey::Insert},
    };
    for (const Named &k : kKeys)
        if (k.name == name)
            return k.key;
    return std::nullopt;
}

std::optional<GridKey> gridKeyPressed(std::string_view name, bool shift)
{
    // Shift changes the result only when "Shift+" plus the name is a row: Shift with "Down" gives
    // ShiftDown, while Shift with "PageUp" falls through to PageUp.
    if (shift)
        if (const std::optional<GridKey> shifted = gridKeyNamed("Shift+" + std::string(name)))
            return shifted;
    return gridKeyNamed(name);
}

std::optional<EditKey> editKeyOf(GridKey key)
{
    switch (key) {
    case GridKey::Left:
        return EditKey::Left;
    case GridKey::Right:
        return EditKey::Right;
    case GridKey::Up:
        return EditKey::Up;
    case GridKey::Down:
        return EditKey::Down;
    case GridKey::Home:
        return EditKey::Home;
    case GridKey::End:
        return EditKey::End;
    case GridKey::PageUp:
        return EditKey::PageUp;
    case GridKey::PageDown:
        return EditKey::PageDown;
    case GridKey::Delete:
        return EditKey::Delete;
    case GridKey::BackSpace:
        return EditKey::Backspace;
    case GridKey::Insert:
        return EditKey::Insert;
    // Enter, Tab, Escape and every Shift key reach this branch.
    default:
        return std::nullopt;
    }
}

} // namespace vz
