/*
 * Keeps a dialog's controls in one vector, looked up by id, and routes user and script actions to
 * the virtual rules a derived model overrides. The user actions (setValue, setText, leave, press)
 * run the matching rule and then call onChanged. assign changes a value on the program's behalf,
 * may run the rule, and never calls onChanged. setByLabel finds exactly one control by its visible
 * caption and turns the given text into the matching user action, so a script passes through the
 * same rules as the window.
 */
#include "settings/settingsform.h"

#include <charconv>
#include <stdexcept>

namespace vz {

bool isNumber(const std::string &text)
{
    if (text.empty())
        return false;
    int v = 0;
    const char *b = text.data(), *e = text.data() + text.size();
    const auto [p, ec] = std::from_chars(b, e, v);
    // Both checks are needed: from_chars stops at the first non-digit, so "12a" succeeds with p
    // short of e. A leading '-' is accepted but a '+' or a blank is not, and values outside int
    // fail with result_out_of_range.
    return ec == std::errc() && p == e;
}

int numberOr(const std::string &text, int fallback)
{
    if (!isNumber(text))
        return fallback;
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

const Control &SettingsForm::control(const std::string &id) const
{
    // This is a linear search, and with duplicate ids the first control added wins. An unknown id
    // throws logic_error, so callers that may miss check has() first.
    for (const Control &c : m_controls)
        if (c.id == id)
            return c;
    throw std::logic_error("no control " + id);
}

bool SettingsForm::has(const std::string &id) const
{
    for (const Control &c : m_controls)
        if (c.id == id)
            return true;
    return false;
}

Control &SettingsForm::at(const std::string &id)
{
    // Reuses the const lookup and casts the constness off; the cast is valid because this member
    // can only be called on a non-const form.
    return const_cast<Control &>(static_cast<const SettingsForm *>(this)->control(id));
}

Control &SettingsForm::add(Control c)
{
    m_controls.push_back(std::move(c));
    // The returned reference points into m_controls and is invalidated by a later add that makes
    // the vector reallocate.
    return m_controls.back();
}

void SettingsForm::assign(const std::string &id, int v, bool runRule)
{
    Control &c = at(id);
    // An equal value runs no rule, so rules that assign each other stop once the values settle.
    if (c.value == v)
        return;
    c.value = v;
    if (runRule)
        changed(id);
}

void SettingsForm::setValue(const std::string &id, int v)
{
    Control &c = at(id);
    // A disabled control ignores the action entirely: no rule runs and onChanged is not called.
    if (!c.enabled)
        return;
    // Any nonzero value stores 1 on a check box; for example, setValue(id, 5) stores 1. Unlike
    // assign, an unchanged value still runs the rule and onChanged.
    if (c.kind == ControlKind::Check)
        v = v ? 1 : 0;
    c.value = v;
    changed(id);
    notify();
}

void SettingsForm::setText(const std::string &id, const std::string &t)
{
    Control &c = at(id);
    if (!c.enabled)
        return;
    c.text = t;
    changed(id);
    notify();
}

void SettingsForm::leave(const std::string &id)
{
    // There is no enabled check here, so the rule runs even for a disabled box.
    textLeft(id);
    notify();
}

void SettingsForm::press(const std::string &id)
{
    if (!control(id).enabled)
        return;
    pressed(id);
    notify();
}

bool SettingsForm::setByLabel(const std::string &label, const std::string &v, std::string &why)
{
    std::vector<const Control *> found;
    for (const Control &c : m_controls) {
        if (c.kind == ControlKind::Note)
            continue;
        const std::string &page =
            m_pages.empty() ? std::string() : m_pages[static_cast<std::size_t>(c.page)].caption;
        // A label matches on its own, as group/label when the control sits in a frame, as page
        // caption/label, or as any alias. For example, "Options/Width" hits a control labelled
        // Width that sits in frame Options or on page Options.
        bool match = c.label == label || (!c.group.empty() && c.group + "/" + c.label == label) ||
                     (!page.empty() && page + "/" + c.label == label);
        for (const std::string &a : c.aliases)
            match = match || a == label;
        if (match)
            found.push_back(&c);
    }
    if (found.empty()) {
        why = "no control 「" + label + "」";
        return false;
    }
    // Two or more matches fail rather than picking one.
    if (found.size() > 1) {
        why = "more than one control 「" + label + "」: name its frame or page as 「frame/label」";
        return false;
    }
    const Control &c = *found.front();
    if (!c.enabled) {
        why = "「" + label + "」 cannot be used now";
        return false;
    }
    const std::string id = c.id;
    switch (c.kind) {
    case ControlKind::Check:
        // Only the exact texts "1" and "0" pass.
        if (v != "1" && v != "0") {
            why = "a check box takes 1 or 0";
            return false;
        }
        setValue(id, v == "1");
        return true;
    case ControlKind::Radio:
    case ControlKind::List:
        // The first item whose text equals v exactly gives the index that is stored.
        for (std::size_t i = 0; i < c.items.size(); ++i)
            if (c.items[i] == v) {
                setValue(id, static_cast<int>(i));
                return true;
            }
        why = "「" + label + "」 has no item 「" + v + "」";
        return false;
    case ControlKind::Colour:
    case ControlKind::ColourList:
        if (v.size() != 6 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            why = "a colour is RRGGBB";
            return false;
        } else {
            const int rgb = static_cast<int>(std::stol(v, nullptr, 16));
            // Swaps the red and blue bytes: "FF8000" gives rgb 0xFF8000 and stores 0x0080FF, the
            // 0x00BBGGRR layout of colour controls.
            setValue(id, ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
        }
        return true;
    case ControlKind::Number:
    case ControlKind::Text:
        // Calls setText and then leave, so both the typing rule and the focus-loss rule run. The
        // stored text is v exactly as given.
        setText(id, v);
        leave(id);
        return true;
    case ControlKind::Button:
        press(id);
        return true;
    case ControlKind::Note:
        break;
    }
    // Reached by Note, which the search skips, and by any kind not listed above.
    why = "「" + label + "」 cannot be set";
    return false;
}

} // namespace vz
