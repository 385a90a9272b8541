// The controls of a settings dialog without a window: what each shows, whether it can be
// used, and the user's actions on it. A dialog model derives from SettingsForm and runs
// its rules when a control changes; the window builds its widgets from controls() and
// forwards every action here, the batch tool sets controls by their visible labels.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vz {

enum class ControlKind {
    Check,      // value 1/0
    Radio,      // value: item index
    List,       // value: item index, -1 with nothing selected
    Number,     // text: digits as typed (an up/down box)
    Text,       // text
    Colour,     // value: 0x00BBGGRR, chosen with the colour palette
    ColourList, // value: 0x00BBGGRR, chosen from named colours
    Button,     // pressing runs the rule
    Note,       // a line of text (text), never changed by the user
};

struct Control {
    std::string id{};    // the model's key
    std::string label{}; // visible caption (the hint when the box has none)
    ControlKind kind = ControlKind::Note;
    int page = 0;                     // index into pages()
    std::string group{};              // the frame the control sits in ("" none)
    std::vector<std::string> items{}; // radio and list items
    int value = 0;                    // check, radio, list, colour
    std::string text{};               // number, text, note
    std::string suffix{};             // text after the box ("年", "ピクセル")
    std::string hint{};               // tool tip
    int minimum = 0, maximum = 0;     // number range (both 0: none)
    int maxLength = 0;                // text length limit (0: none)
    bool enabled = true;
    bool buttonStyle = false;           // a radio shown as toggle buttons
    std::vector<std::string> aliases{}; // further labels a script may use
};

struct FormPage {
    std::string caption;
    int helpTopic = 0;
};

class SettingsForm {
public:
    virtual ~SettingsForm() = default;

    const std::string &title() const { return m_title; }
    const std::vector<FormPage> &pages() const { return m_pages; }
    const std::vector<Control> &controls() const { return m_controls; }
    // The controls read as one line (the formula), without their captions.
    bool oneLine() const { return m_oneLine; }
    const Control &control(const std::string &id) const;
    bool has(const std::string &id) const;

    // User actions. Each runs the control's rule and then onChanged.
    void setValue(const std::string &id, int value);              // check, radio, list, colour
    void setText(const std::string &id, const std::string &text); // number, text: while typing
    void leave(const std::string &id);                            // a text box lost the focus (or Enter)
    void press(const std::string &id);                            // a button

    // A script's change of the control with a visible label ("label", "group/label" or
    // "page/label"): check boxes take 1/0, radio groups and lists an item's text, boxes
    // their text (then left). False with why when no usable control matches.
    bool setByLabel(const std::string &label, const std::string &value, std::string &why);

    // The view refreshes after every change.
    std::function<void()> onChanged;

protected:
    Control &add(Control c);
    Control &at(const std::string &id);
    int value(const std::string &id) const { return control(id).value; }
    const std::string &text(const std::string &id) const { return control(id).text; }
    bool checked(const std::string &id) const { return control(id).value != 0; }
    void enable(const std::string &id, bool on) { at(id).enabled = on; }
    // Sets a control as the program does: the rule runs unless quiet.
    void assign(const std::string &id, int value, bool runRule = true);

    // The rules: a control's value changed (by the user, or by another rule).
    virtual void changed(const std::string &id) { (void)id; }
    virtual void textLeft(const std::string &id) { (void)id; }
    virtual void pressed(const std::string &id) { (void)id; }

    std::string m_title;
    std::vector<FormPage> m_pages;
    std::vector<Control> m_controls;
    bool m_oneLine = false;

private:
    void notify()
    {
        if (onChanged)
            onChanged();
    }
};

// "1"/"0" text of a check, the digits of a number ("" stays "").
int numberOr(const std::string &text, int fallback);
bool isNumber(const std::string &text);

} // namespace vz
