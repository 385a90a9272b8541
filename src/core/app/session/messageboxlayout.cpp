#include "app/session/messageboxlayout.h"

#include "io/encoding.h"

#include <algorithm>
#include <cmath>

namespace vz {

const char *const kMessageCheckBoxText = "今後、このメッセージは表示しない";

namespace {

int scale(int value, int ppi)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * ppi / 96.0));
}

std::vector<std::string> splitAtCr(const std::string &text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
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

// Characters that may not begin a line.
bool mayNotStartLine(char32_t cp)
{
    static constexpr std::u32string_view kMarks =
        U"。、，．？！）」』】〕〉》］｝・ー：；ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ"
        U"ｧｨｩｪｫｯｬｭｮｰﾞﾟ｡､｣),.?!:;]}%";
    return kMarks.find(cp) != std::u32string_view::npos;
}

// Characters that may not end a line.
bool mayNotEndLine(char32_t cp)
{
    static constexpr std::u32string_view kMarks = U"（「『【〔〈《［｛｢([{";
    return kMarks.find(cp) != std::u32string_view::npos;
}

// A paragraph as its characters with their code points.
struct Glyph {
    std::string text;
    char32_t cp;
};
using Line = std::vector<Glyph>;

std::vector<Glyph> glyphsOf(const std::string &part)
{
    std::vector<Glyph> out;
    for (std::size_t pos = 0; pos < part.size();) {
        const std::size_t start = pos;
        const char32_t cp = nextCodePoint(part, pos);
        out.push_back({part.substr(start, pos - start), cp});
    }
    return out;
}

bool breakAllowed(const Glyph &before, const Glyph &after)
{
    return !mayNotEndLine(before.cp) && !mayNotStartLine(after.cp);
}

std::string joined(const Line &line, std::size_t from = 0)
{
    std::string s;
    for (std::size_t i = from; i < line.size(); ++i)
        s += line[i].text;
    return s;
}

constexpr std::size_t kShortestLastLine = 3;

// A last line of one or two characters, or shorter than half the line above, takes
// characters from it until the two are as even as they can be with the upper one not the
// shorter, breaking only where the rules allow: no one or two characters left alone.
void balanceLastTwo(Line &above, Line &last, int limit, const TextMeasurer &measure)
{
    const int lastWidth = measure.textWidth(joined(last));
    if (above.size() < 2 ||
        (last.size() >= kShortestLastLine && lastWidth * 2 >= measure.textWidth(joined(above))))
        return;
    // The fewest characters kept above with the upper line still the longer; when the rules
    // allow no such break, the last break that leaves three characters or more below.
    std::size_t fallback = 0;
    for (std::size_t keep = 1; keep < above.size(); ++keep) {
        if (!breakAllowed(above[keep - 1], above[keep]))
            continue;
        Line lower(above.begin() + static_cast<std::ptrdiff_t>(keep), above.end());
        lower.insert(lower.end(), last.begin(), last.end());
        const int lowerWidth = measure.textWidth(joined(lower));
        if (lowerWidth > limit)
            continue;
        if (lower.size() >= kShortestLastLine)
            fallback = keep;
        Line upper(above.begin(), above.begin() + static_cast<std::ptrdiff_t>(keep));
        if (lower.size() >= kShortestLastLine && measure.textWidth(joined(upper)) >= lowerWidth) {
            above = std::move(upper);
            last = std::move(lower);
            return;
        }
    }
    if (fallback > 0 && last.size() < kShortestLastLine) {
        last.insert(last.begin(), above.begin() + static_cast<std::ptrdiff_t>(fallback), above.end());
        above.erase(above.begin() + static_cast<std::ptrdiff_t>(fallback), above.end());
    }
}

// Greedy wrapping of one paragraph. With `keepRules` a break the rules forbid moves the
// characters before it down with the next line, and a short last line is balanced with the
// line above. `clean` tells whether greedy breaks needed neither.
std::vector<Line> wrapParagraph(const std::vector<Glyph> &glyphs, int limit, const TextMeasurer &measure,
                                bool keepRules, bool &clean)
{
    std::vector<Line> lines(1);
    std::string current;
    for (const Glyph &g : glyphs) {
        Line &line = lines.back();
        if (!line.empty() && measure.textWidth(current + g.text) > limit) {
            std::size_t cut = line.size();
            if (!breakAllowed(line[cut - 1], g)) {
                clean = false;
                if (keepRules) {
                    // Move back to the nearest allowed break; a line is never emptied.
                    while (cut > 1 && !breakAllowed(line[cut - 1], cut < line.size() ? line[cut] : g))
                        --cut;
                    if (!breakAllowed(line[cut - 1], cut < line.size() ? line[cut] : g))
                        cut = line.size();
                }
            }
            Line next(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            next.push_back(g);
            lines.push_back(std::move(next));
            current = joined(lines.back());
        } else {
            line.push_back(g);
            current += g.text;
        }
    }
    if (lines.size() > 1 && lines.back().size() < kShortestLastLine)
        clean = false;
    if (keepRules && lines.size() > 1)
        balanceLastTwo(lines[lines.size() - 2], lines.back(), limit, measure);
    return lines;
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
        bool clean = true;
        for (const Line &line : wrapParagraph(glyphsOf(part), limit, measure, true, clean))
            lines.push_back(joined(line));
    }
    return lines;
}

bool wrapsCleanly(const std::string &text, int limit, const TextMeasurer &measure)
{
    for (const std::string &part : splitAtCr(text)) {
        bool clean = true;
        wrapParagraph(glyphsOf(part), limit, measure, false, clean);
        if (!clean)
            return false;
    }
    return true;
}

int escapeResult(int buttons)
{
    std::vector<MessageButton> shown = messageButtons(buttons);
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
    if (m.meiryoFont)
        text = "\r" + text;

    // Width: the longest line by character count decides.
    std::vector<std::string> parts = splitAtCr(text);
    std::string longest;
    for (const auto &p : parts)
        if (codePointCount(p) > codePointCount(longest))
            longest = p;
    const int need = measure.textWidth(longest) + m.iconWidth + m.separatorWidth;
    if (need <= 393)
        layout.width = 400;
    else if (need < m.designedWidth - 6)
        layout.width = need + 30;
    else
        layout.width = m.designedWidth;

    // Panel and text.
    auto wrapLimitFor = [&m](int width) {
        return width - 2 * m.panelMargin - m.iconWidth - m.separatorWidth - 24;
    };
    // A text that would wrap against the line-break rules (a closing mark first on a line,
    // one or two characters alone on the last) widens the window, up to the screen, to the
    // first width where it wraps cleanly. Without one it keeps its width and the wrapping
    // moves characters instead.
    if (m.maxWidth > layout.width && !wrapsCleanly(text, wrapLimitFor(layout.width), measure)) {
        const int step = std::max(1, measure.textWidth("0"));
        for (int w = layout.width + step; w <= m.maxWidth; w += step) {
            if (wrapsCleanly(text, wrapLimitFor(w), measure)) {
                layout.width = w;
                break;
            }
        }
    }
    const int textHeight = measure.textHeight();
    layout.panel = Rect{m.panelMargin, m.panelTop, layout.width - 2 * m.panelMargin, m.designedPanelHeight};
    const int lineRoom = layout.panel.width - m.iconWidth - m.separatorWidth - 12;
    const int wrapLimit = lineRoom - 12;
    layout.lines = wrapMessageText(text, wrapLimit, measure);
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
    int buttonTop = layout.panel.bottom() + 12;
    if (layout.showCheckBox) {
        layout.checkBox =
            Rect{layout.panel.x + 12, layout.panel.bottom() + 10, layout.panel.width - 24, m.checkBoxHeight};
        buttonTop = layout.panel.bottom() + 42;
    }
    layout.buttons = messageButtons(request.buttons);
    const int buttonHeight = textHeight + 10;
    const int count = static_cast<int>(layout.buttons.size());
    for (int i = 0; i < count; ++i) {
        MessageButton &b = layout.buttons[static_cast<std::size_t>(i)];
        int w = measure.textWidth(b.caption) + 20;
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
    layout.focusIndex = 0;
    if (request.defaultButton == Def::Cancel && indexOf(Res::Cancel) >= 0)
        layout.focusIndex = indexOf(Res::Cancel);
    else if (request.defaultButton == Def::No && indexOf(Res::No) >= 0)
        layout.focusIndex = indexOf(Res::No);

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
        layout.pointerX = layout.buttons[static_cast<std::size_t>(layout.pointerButton)].rect.x + 60;
        layout.pointerY = layout.height - 25;
    }
    layout.escapeCloses = escapeResult(request.buttons) != 0;
    return layout;
}

} // namespace vz
