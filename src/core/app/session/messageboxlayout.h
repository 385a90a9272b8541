// Geometry of the message window: width from the longest line, buttons sized to their
// captions, Japanese line wrapping that keeps closing marks off the start of a line,
// and where the pointer goes. The Qt dialog places its widgets from this.
#pragma once

#include "base/messages.h"
#include "base/textmeasurer.h"

#include <string>
#include <vector>

namespace vz {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const Rect &) const = default;
};

// Sizes of the window's fixed parts in pixels at 96 pixels per inch; scaled() adapts them.
struct MessageBoxMetrics {
    int designedWidth = 560;
    int iconWidth = 32;
    int separatorWidth = 12;
    int panelMargin = 8; // panel inset from the window's left and right edges
    int panelTop = 8;
    int designedPanelHeight = 60;
    int checkBoxHeight = 20;
    bool meiryoFont = false; // the font is メイリオ: an empty first line is added
    // The widest the window may become (the screen's width) to wrap lines only where the
    // line-break rules allow; 0: never wider than the designed width. Not scaled.
    int maxWidth = 0;

    MessageBoxMetrics scaled(int pixelsPerInch) const;
};

struct MessageButton {
    int result = Res::Ok;
    std::string caption;
    Rect rect;
};

struct MessageBoxLayout {
    std::string caption;
    int width = 0;
    int height = 0;
    Rect panel;
    Rect textArea;
    std::vector<std::string> lines; // wrapped lines to draw
    bool showCheckBox = false;
    Rect checkBox;
    std::vector<MessageButton> buttons; // left to right
    int focusIndex = 0;                 // button that has the keyboard focus
    int pointerButton = -1;             // button the pointer moves to; -1 leaves it
    int pointerX = 0, pointerY = 0;     // window coordinates of the pointer target
    bool escapeCloses = true;           // false: Escape does nothing, close button disabled
};

extern const char *const kMessageCheckBoxText; // "今後、このメッセージは表示しない"
constexpr int kMessageHelpTopic = 10204;

// Captions and results of the buttons of a set, in window order.
std::vector<MessageButton> messageButtons(int buttons);
// Wraps text (lines separated by CR) to a pixel width by the Japanese line-break rules:
// closing marks (。、？）」 and their kin, small kana) never begin a line, opening brackets
// never end one, and a last line of one or two characters or shorter than half the line
// above is balanced with it.
std::vector<std::string> wrapMessageText(const std::string &text, int limit, const TextMeasurer &measure);
// Whether greedy wrapping at `limit` already keeps those rules, with no character moved.
bool wrapsCleanly(const std::string &text, int limit, const TextMeasurer &measure);
MessageBoxLayout layoutMessageBox(const MessageRequest &request, const TextMeasurer &measure,
                                  const MessageBoxMetrics &metrics = {});
// The result Escape gives, or 0 when Escape does nothing.
int escapeResult(int buttons);

} // namespace vz
