/*
 * Computes a message box's geometry from a request, a text measurer and design metrics. The window
 * width comes from the longest line, the panel grows with the wrapped line count, and an optional
 * check box pushes the row of buttons down. The layout also records which button takes focus,
 * where the pointer goes and whether Escape closes the box. messageButtons builds the one button
 * list that both layoutMessageBox and escapeResult rely on. Metrics are designed at 96 pixels per
 * inch, and scaled() converts them to another density, while the fixed pixel constants in the
 * layout are not scaled.
 */
#include "app/messageboxlayout.h"

#include "io/encoding.h"

#include <algorithm>
#include <cmath>

namespace vz {

const char *const kMessageCheckBoxText = "今後、このメッセージは表示しない";

namespace {

int scale(int value, int ppi)
{
    // Rounds to the nearest value, with halves away from zero: at 144 ppi, 10 becomes 15; at 120
    // ppi, 10 is 12.5 and becomes 13.
    return static_cast<int>(std::lround(static_cast<double>(value) * ppi / 96.0));
}

std::vector<std::string> splitAtCr(const std::string &text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Only '\r' separates parts. Text "a\rb" gives "a" and "b", a trailing '\r' adds an empty last
    // part, and empty text gives one empty part, so the result is never empty.
    for (;;) {
        std::size_t cr = text.find('\r', start);
        if (cr == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, cr - start));
        start = cr + 1;
    }
    return parts;
}

bool isClosingMark(char32_t cp)
{
    // A closing mark that overflows a line takes the character before it onto the new line, so a
    // wrapped line never starts with the mark alone.
    return cp == U'。' || cp == U'、' || cp == U'？' || cp == U'）' || cp == U'」';
}

} // namespace

MessageBoxMetrics MessageBoxMetrics::scaled(int ppi) const
{
    MessageBoxMetrics m = *this;
    m.designedWidth = scale(designedWidth, ppi);
    m.iconWidth = scale(iconWidth, ppi);
    m.separatorWidth = scale(separatorWidth, ppi);
    m.panelMargin = scale(panelMargin, ppi);
    m.panelTop = scale(panelTop, ppi);
    m.designedPanelHeight = scale(designedPanelHeight, ppi);
    m.checkBoxHeight = scale(checkBoxHeight, ppi);
    return m;
}

std::vector<MessageButton> messageButtons(int buttons)
{
    std::vector<MessageButton> out;
    // The first button is always Yes or OK, so the list is never empty.
    if (buttons & Btn::Yes)
        out.push_back({Res::Yes, "はい(&Y)", {}});
    else
        out.push_back({Res::Ok, "OK", {}});
    if (buttons & Btn::No)
        out.push_back({Res::No, "いいえ(&N)", {}});
    if (buttons & Btn::Cancel)
        out.push_back({Res::Cancel, "キャンセル", {}});
    if (buttons & Btn::All)
        out.push_back({Res::All, "すべて(&A)", {}});
    // Help carries result 0.
    if (buttons & Btn::Help)
        out.push_back({0, "ヘルプ(&H)", {}});
    if (buttons & Btn::Ignore)
        out.push_back({Res::Ignore, "無視(&I)", {}});
    return out;
}

std::vector<std::string> wrapMessageText(const std::string &text, int limit, const TextMeasurer &measure)
{
    std::vector<std::string> lines;
    for (const std::string &part : splitAtCr(text)) {
        // Code points of the part, wrapped greedily.
        std::vector<std::string> chars;
        // nextCodePoint advances pos, so each entry holds the bytes of one whole character.
        for (std::size_t pos = 0; pos < part.size();) {
            std::size_t start = pos;
            nextCodePoint(part, pos);
            chars.push_back(part.substr(start, pos - start));
        }
        std::vector<std::vector<std::string>> wrapped(1);
        std::string current;
        for (const std::string &ch : chars) {
            std::string candidate = current + ch;
            // A line always takes its first character, even when that character alone exceeds the
            // limit, so a too-wide character still advances the wrap.
            if (!current.empty() && measure.textWidth(candidate) > limit) {
                std::vector<std::string> next{ch};
                std::size_t p = 0;
                // Because the size must be over 1, the previous line keeps at least one character.
                // E.g. with each character 1 wide and a limit of 3, "abc。" wraps to "ab" and "c。".
                if (isClosingMark(nextCodePoint(ch, p)) && wrapped.back().size() > 1) {
                    next.insert(next.begin(), wrapped.back().back());
                    wrapped.back().pop_back();
                }
                wrapped.push_back(next);
                current.clear();
                // current is rebuilt from next, so the next width test includes the character that
                // moved down.
                for (const auto &c : next)
                    current += c;
            } else {
                wrapped.back().push_back(ch);
                current = candidate;
            }
        }
        // Each hard part yields at least one line, possibly empty.
        for (const auto &line : wrapped) {
            std::string joined;
            for (const auto &c : line)
                joined += c;
            lines.push_back(joined);
        }
    }
    return lines;
}

int escapeResult(int buttons)
{
    std::vector<MessageButton> shown = messageButtons(buttons);
    // Escape maps to Cancel when a Cancel button exists or when only one button is shown; 0 means
    // Escape does not close the box.
    if (buttons & Btn::Cancel)
        return Res::Cancel;
    if (shown.size() == 1)
        return Res::Cancel;
    return 0;
}

MessageBoxLayout layoutMessageBox(const MessageRequest &request, const TextMeasurer &measure,
                                  const MessageBoxMetrics &m)
{
    MessageBoxLayout layout;
    layout.caption = messageCaption(request);
    std::string text = request.text;
    // With meiryoFont set, the text starts with an empty line, and the parts below include that
    // empty first part.
    if (m.meiryoFont)
        text = "\r" + text;

    // Width: the longest line by character count decides.
    std::vector<std::string> parts = splitAtCr(text);
    std::string longest;
    // The longest part is chosen by code-point count, not by measured width, and ties keep the
    // earlier part.
    for (const auto &p : parts)
        if (codePointCount(p) > codePointCount(longest))
            longest = p;
    const int need = measure.textWidth(longest) + m.iconWidth + m.separatorWidth;
    // With designedWidth 600: need 300 gives width 400, need 450 gives 480, and need 594 or more
    // gives 600.
    if (need <= 393)
        layout.width = 400;
    else if (need < m.designedWidth - 6)
        layout.width = need + 30;
    else
        layout.width = m.designedWidth;

    // Panel and text.
    const int textHeight = measure.textHeight();
    layout.panel = Rect{m.panelMargin, m.panelTop, layout.width - 2 * m.panelMargin, m.designedPanelHeight};
    const int lineRoom = layout.panel.width - m.iconWidth - m.separatorWidth - 12;
    // Wrapping uses 12 pixels less than lineRoom, while the line count below divides by lineRoom
    // itself.
    const int wrapLimit = lineRoom - 12;
    layout.lines = wrapMessageText(text, wrapLimit, measure);
    // n is 1 plus the ceiling of each part's width over lineRoom; e.g. widths 250 and 500 with
    // lineRoom 300 give 1+1+2 = 4. n stays 1 only when every part has zero width, and then the
    // designed panel height is kept.
    int n = 1;
    if (lineRoom > 0)
        for (const auto &p : parts)
            n += (measure.textWidth(p) + lineRoom - 1) / lineRoom;
    if (n != 1)
        layout.panel.height = textHeight * n + 20;
    layout.textArea = Rect{layout.panel.x + m.iconWidth + m.separatorWidth, layout.panel.y + 6,
                           layout.panel.width - m.iconWidth - m.separatorWidth - 6, layout.panel.height - 12};

    // Check box and buttons.
    layout.showCheckBox = request.defaultButton == Def::OkWithCheckBox;
    // Buttons sit 12 pixels below the panel, or 42 pixels when the check box takes the space from
    // 10 pixels below it.
    int buttonTop = layout.panel.bottom() + 12;
    if (layout.showCheckBox) {
        layout.checkBox = Rect{layout.panel.x + 12, layout.panel.bottom() + 10, layout.panel.width - 24,
                               m.checkBoxHeight};
        buttonTop = layout.panel.bottom() + 42;
    }
    layout.buttons = messageButtons(request.buttons);
    const int buttonHeight = textHeight + 10;
    const int count = static_cast<int>(layout.buttons.size());
    for (int i = 0; i < count; ++i) {
        MessageButton &b = layout.buttons[static_cast<std::size_t>(i)];
        int w = measure.textWidth(b.caption) + 20;
        // Only the first button has a minimum width, 78.
        if (i == 0)
            w = std::max(w, 78);
        b.rect = Rect{0, buttonTop, w, buttonHeight};
    }
    if (count == 1) {
        layout.buttons[0].rect.x = (layout.width - layout.buttons[0].rect.width) / 2;
    } else {
        // Many buttons would push the first one out of the window: keep it inside.
        int x = std::max(5, layout.width / count - layout.buttons[0].rect.width - 5);
        for (auto &b : layout.buttons) {
            b.rect.x = x;
            x += b.rect.width + 5;
        }
    }
    layout.height = buttonTop + buttonHeight + 20;

    auto indexOf = [&](int result) {
        for (int i = 0; i < count; ++i)
            if (layout.buttons[static_cast<std::size_t>(i)].result == result)
                return i;
        return -1;
    };
    // Focus stays on the first button unless Cancel or No is the requested default and that button
    // exists.
    layout.focusIndex = 0;
    if (request.defaultButton == Def::Cancel && indexOf(Res::Cancel) >= 0)
        layout.focusIndex = indexOf(Res::Cancel);
    else if (request.defaultButton == Def::No && indexOf(Res::No) >= 0)
        layout.focusIndex = indexOf(Res::No);

    // pointerButton becomes -1 for other defaults, and also when the requested Cancel or No button
    // is absent; the pointer position then stays unset.
    switch (request.defaultButton) {
    case Def::Yes:
    case Def::Ok:
    case Def::OkWithCheckBox:
        layout.pointerButton = 0;
        break;
    case Def::Cancel:
        layout.pointerButton = indexOf(Res::Cancel);
        break;
    case Def::No:
        layout.pointerButton = indexOf(Res::No);
        break;
    default:
        layout.pointerButton = -1;
    }
    if (layout.pointerButton >= 0) {
        // The pointer goes 60 pixels right of the button's left edge and 25 pixels above the
        // window's bottom.
        layout.pointerX = layout.buttons[static_cast<std::size_t>(layout.pointerButton)].rect.x + 60;
        layout.pointerY = layout.height - 25;
    }
    layout.escapeCloses = escapeResult(request.buttons) != 0;
    return layout;
}

} // namespace vz
