#include "grid/gridkey.h"

namespace vz {

std::optional<GridKey> gridKeyNamed(std::string_view name)
{
    struct Named {
        std::string_view name;
        GridKey key;
    };
    static constexpr Named kKeys[] = {
        {"Enter", GridKey::Enter},
        {"Shift+Enter", GridKey::ShiftEnter},
        {"Tab", GridKey::Tab},
        {"Shift+Tab", GridKey::ShiftTab},
        {"Left", GridKey::Left},
        {"Right", GridKey::Right},
        {"Up", GridKey::Up},
        {"Down", GridKey::Down},
        {"Shift+Down", GridKey::ShiftDown},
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

} // namespace vz
