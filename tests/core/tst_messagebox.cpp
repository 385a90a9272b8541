// Message window layout with a fixed-advance measurer (8 px per one-byte character).
#include "app/session/messageboxlayout.h"
#include "base/scriptedmessages.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {
// The second argument, 16, is the line height the panel tests multiply by. A two-byte character
// measures 16 px, as the wrap tests' five characters in 80 px show.
const FixedAdvanceMeasurer measure(8, 16);

std::vector<std::string> captions(const MessageBoxLayout &l)
{
    std::vector<std::string> out;
    for (const auto &b : l.buttons)
        out.push_back(b.caption);
    return out;
}
} // namespace

TEST(MessageBox, ShortTextGivesA400PixelWindowWithOneCentredOk)
{
    MessageBoxLayout l =
        layoutMessageBox({"ファイルがありません", MsgKind::Warning, Btn::Ok, Def::Ok}, measure);
    EXPECT_EQ(l.caption, "警告");
    EXPECT_EQ(l.width, 400);
    ASSERT_EQ(l.buttons.size(), 1u);
    EXPECT_EQ(l.buttons[0].caption, "OK");
    EXPECT_EQ(l.buttons[0].rect.width, 78); // caption + 20 is below the minimum
    // The lone button is centred: (400 − 78) / 2 = 161.
    EXPECT_EQ(l.buttons[0].rect.x, (400 - 78) / 2);
    EXPECT_EQ(l.buttons[0].rect.height, 26);
    EXPECT_TRUE(l.escapeCloses);
    // Escape on an OK-only box answers Cancel.
    EXPECT_EQ(escapeResult(Btn::Ok), Res::Cancel);
}

TEST(MessageBox, WidthFollowsTheLongestLineByCharacterCount)
{
    struct Case {
        const char *name;
        int chars; // one-byte characters in the longest line
        int width;
    } cases[] = {
        {"fits in 393", 43, 400},             // 344 + 44 = 388
        {"wider than 393", 44, 426},          // 352 + 44 = 396, + 30
        {"just below designed - 6", 63, 578}, // 504 + 44 = 548 < 554, + 30
        {"at designed - 6", 64, 560},         // 512 + 44 = 556
        {"beyond the designed width", 80, 560},
    };
    // The line "あいう" is shorter, so the x line decides the width. Its pixels plus 44 keep 400 up
    // to 393; beyond that they take 30 more, and the width stops at 560 once the sum reaches 554.
    for (const Case &c : cases) {
        std::string text(static_cast<std::size_t>(c.chars), 'x');
        MessageBoxLayout l =
            layoutMessageBox({"あいう\r" + text, MsgKind::Information, Btn::Ok, Def::Ok}, measure);
        EXPECT_EQ(l.width, c.width) << c.name;
    }
}

TEST(MessageBox, ButtonOrderResultsAndPlacement)
{
    MessageBoxLayout l =
        layoutMessageBox({"保存しますか？", MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes}, measure);
    EXPECT_EQ(captions(l), (std::vector<std::string>{"はい(&Y)", "いいえ(&N)", "キャンセル"}));
    EXPECT_EQ(l.buttons[0].result, Res::Yes);
    EXPECT_EQ(l.buttons[1].result, Res::No);
    EXPECT_EQ(l.buttons[2].result, Res::Cancel);
    // First left edge is width / 3 - its width - 5; the others follow 5 px apart.
    EXPECT_EQ(l.buttons[0].rect.width, 8 * 8 + 20); // "はい(&Y)" is 8 bytes wide
    // With three buttons the row starts at 400 / 3 − 84 − 5 = 133 − 89 = 44.
    EXPECT_EQ(l.buttons[0].rect.x, 400 / 3 - 84 - 5);
    EXPECT_EQ(l.buttons[1].rect.x, l.buttons[0].rect.right() + 5);
    EXPECT_EQ(l.buttons[2].rect.x, l.buttons[1].rect.right() + 5);
    EXPECT_EQ(l.buttons[1].rect.width, 10 * 8 + 20); // "いいえ(&N)" is 10 bytes wide
    EXPECT_EQ(l.focusIndex, 0);
    EXPECT_EQ(l.pointerButton, 0);
    // The pointer is set 60 px into the default button and 25 px above the window's bottom.
    EXPECT_EQ(l.pointerX, l.buttons[0].rect.x + 60);
    EXPECT_EQ(l.pointerY, l.height - 25);
    EXPECT_EQ(l.height, l.buttons[0].rect.bottom() + 20);

    MessageBoxLayout all =
        layoutMessageBox({"置換", MsgKind::Confirmation, Btn::YesNoCancelAll, 11}, measure);
    EXPECT_EQ(captions(all),
              (std::vector<std::string>{"はい(&Y)", "いいえ(&N)", "キャンセル", "すべて(&A)"}));
    // With four buttons the start is 400 / 4 − 84 − 5 = 11.
    EXPECT_EQ(all.buttons[0].rect.x, 400 / 4 - 84 - 5);
    EXPECT_EQ(all.pointerButton, -1); // no default named: the pointer stays

    MessageBoxLayout five =
        layoutMessageBox({"x", MsgKind::Confirmation, Btn::YesNoCancelAll | Btn::Help, 11}, measure);
    EXPECT_EQ(five.buttons.size(), 5u);
    // width / 5 - 84 - 5 would start left of the window; the row is kept inside it.
    EXPECT_EQ(five.buttons[0].rect.x, 5);
}

TEST(MessageBox, DefaultButtonDecidesFocusPointerAndPreselection)
{
    struct Case {
        const char *name;
        int buttons, def, focus, pointer, preselected;
    } cases[] = {
        {"OK/Cancel, Cancel preselected", Btn::OkCancel, Def::Cancel, 1, 1, Res::Cancel},
        {"Yes/No, No preselected", Btn::YesNo, Def::No, 1, 1, Res::No},
        {"OK/Cancel, OK preselected", Btn::OkCancel, Def::Ok, 0, 0, Res::Ok},
        {"Yes/No/Cancel, Yes", Btn::YesNoCancel, Def::Yes, 0, 0, Res::Yes},
        {"no default named", Btn::YesNoCancelAll, 11, 0, -1, Res::Yes},
    };
    for (const Case &c : cases) {
        MessageBoxLayout l = layoutMessageBox({"x", MsgKind::Confirmation, c.buttons, c.def}, measure);
        EXPECT_EQ(l.focusIndex, c.focus) << c.name;
        EXPECT_EQ(l.pointerButton, c.pointer) << c.name;
        // Without a named default, focus and the preselected result fall on the first button, Yes.
        EXPECT_EQ(preselectedResult(c.buttons, c.def), c.preselected) << c.name;
    }
}

TEST(MessageBox, EscapeAnswersCancelOrDoesNothing)
{
    EXPECT_EQ(escapeResult(Btn::OkCancel), Res::Cancel);
    EXPECT_EQ(escapeResult(Btn::YesNoCancel), Res::Cancel);
    // YesNo has no Cancel button, so escapeResult gives 0 and escapeCloses is false.
    EXPECT_EQ(escapeResult(Btn::YesNo), 0);
    MessageBoxLayout l = layoutMessageBox({"x", MsgKind::Confirmation, Btn::YesNo, Def::No}, measure);
    EXPECT_FALSE(l.escapeCloses);
}

TEST(MessageBox, CheckBoxVariantForDefault12)
{
    MessageBoxLayout l = layoutMessageBox({"x", MsgKind::Information, Btn::Ok, Def::OkWithCheckBox}, measure);
    EXPECT_EQ(l.caption, "ダイアログ");
    EXPECT_TRUE(l.showCheckBox);
    // The check-box variant puts the buttons 42 px below the panel instead of 12 and changes the
    // caption to ダイアログ.
    EXPECT_EQ(l.buttons[0].rect.y, l.panel.bottom() + 42);
    MessageBoxLayout plain = layoutMessageBox({"x", MsgKind::Information, Btn::Ok, Def::Ok}, measure);
    EXPECT_EQ(plain.buttons[0].rect.y, plain.panel.bottom() + 12);
}

TEST(MessageBox, WrapKeepsClosingMarksOffTheLineStart)
{
    // Limit of 5 two-byte characters (80 px): the sixth character would be "。".
    std::vector<std::string> lines = wrapMessageText("あいうえお。かき", 80, measure);
    EXPECT_EQ(lines, (std::vector<std::string>{"あいうえ", "お。かき"}));
    lines = wrapMessageText("あいうえおかきくけこ", 80, measure);
    EXPECT_EQ(lines, (std::vector<std::string>{"あいうえお", "かきくけこ"}));
    // CR always breaks; each of the marks is kept off the start.
    for (const char *mark : {"。", "、", "？", "）", "」"}) {
        // The CR ends the paragraph before か, so か always gets a line of its own.
        lines = wrapMessageText(std::string("あいうえお") + mark + "\rか", 80, measure);
        ASSERT_EQ(lines.size(), 3u) << mark;
        // The mark takes "お" down with it, and "え" joins them: never two characters alone.
        EXPECT_EQ(lines[1], std::string("えお") + mark) << mark;
        EXPECT_EQ(lines[2], "か");
    }
}

TEST(MessageBox, WrapFollowsTheLineBreakRulesAndBalancesTheLastLines)
{
    // Lines of 5 (80 px) or 10 (160 px) two-byte characters.
    struct Case {
        const char *name;
        int limit;
        const char *text;
        std::vector<std::string> lines;
    };
    // Besides the kinsoku rules, the last lines of each paragraph are balanced. For example, 11
    // characters at 5 per line would leave さ alone (5 + 5 + 1), so they become 5 + 3 + 3.
    const Case cases[] = {
        {"small kana never starts a line", 80, "あいうえおっかきく", {"あいうえ", "おっかきく"}},
        {"long vowel mark never starts a line", 80, "あいうえおーかきく", {"あいうえ", "おーかきく"}},
        {"opening bracket never ends a line", 80, "あいうえ「かき」くけ", {"あいうえ", "「か", "き」くけ"}},
        {"one character alone takes two from above",
         80,
         "あいうえおかきくけこさ",
         {"あいうえお", "かきく", "けこさ"}},
        {"two characters alone on the last line",
         80,
         "あいうえおかきくけこい。",
         {"あいうえお", "かきくけ", "こい。"}},
        {"a clean wrap stays as it is",
         80,
         "あいうえおかきくけこさしす",
         {"あいうえお", "かきくけこ", "さしす"}},
        {"one character under a full line",
         160,
         "あいうえおかきくけこさしすせそたちつてとな",
         {"あいうえおかきくけこ", "さしすせそた", "ちつてとな"}},
        {"a closing mark took a character down",
         160,
         "あいうえおかきくけこさしすせそたちつてと。",
         {"あいうえおかきくけこ", "さしすせそた", "ちつてと。"}},
        {"the even break would start a line with a small kana",
         160,
         "あいうえおかきくけこさしすせそたっつてとな",
         {"あいうえおかきくけこ", "さしすせそたっ", "つてとな"}},
        {"a two-line paragraph", 160, "あいうえおかきくけこさ", {"あいうえおか", "きくけこさ"}},
        {"half a line is left as it is",
         160,
         "あいうえおかきくけこさしすせそ",
         {"あいうえおかきくけこ", "さしすせそ"}},
        {"only the paragraph's own last lines",
         160,
         "あいうえおかきくけこさ\rたちつ",
         {"あいうえおか", "きくけこさ", "たちつ"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wrapMessageText(c.text, c.limit, measure), c.lines) << c.name;
}

TEST(MessageBox, WindowWidensToTheScreenBeforeWrappingAgainstTheRules)
{
    // 27 characters and "下さい。": at the designed width "い。" or "。" would be left alone.
    std::string text;
    for (int i = 0; i < 27; ++i)
        text += "あ";
    text += "下さい。";
    const MessageRequest request{text, MsgKind::Warning, Btn::Ok, Def::Ok};
    MessageBoxMetrics narrow;
    // The text is 31 two-byte characters. Default metrics keep the designed width, so characters
    // move down rather than leave い。 or 。 alone.
    const MessageBoxLayout kept = layoutMessageBox(request, measure, narrow);
    ASSERT_EQ(kept.lines.size(), 2u);
    EXPECT_GE(codePointCount(kept.lines[1]), 3u) << "without room, characters move down instead";

    MessageBoxMetrics screen;
    screen.maxWidth = 1024;
    // With a 1024 px screen limit the window widens until all 31 characters fit on one line, and
    // the buttons are centred on the new width.
    const MessageBoxLayout wide = layoutMessageBox(request, measure, screen);
    EXPECT_GT(wide.width, kept.width);
    EXPECT_LE(wide.width, 1024);
    EXPECT_EQ(wide.lines, std::vector<std::string>{text});
    EXPECT_EQ(wide.buttons[0].rect.x, (wide.width - 78) / 2) << "the buttons follow the new width";

    // A text that already wraps cleanly keeps the designed width.
    std::string clean;
    for (int i = 0; i < 40; ++i)
        clean += "あ";
    clean += "。";
    const MessageBoxLayout same =
        layoutMessageBox({clean, MsgKind::Warning, Btn::Ok, Def::Ok}, measure, screen);
    EXPECT_EQ(same.width, 560);
    // 560 − 84 is the text room this check uses at the designed width. There the 41 characters
    // break without leaving 。 alone.
    EXPECT_TRUE(wrapsCleanly(clean, 560 - 84, measure));
}

TEST(MessageBox, PanelHeightGrowsWithWrappedLines)
{
    MessageBoxLayout one = layoutMessageBox({"短い", MsgKind::Information, Btn::Ok, Def::Ok}, measure);
    // n = 1 + ceil(width / room) = 2 for a short line.
    EXPECT_EQ(one.panel.height, 16 * 2 + 20);
    std::string longText(120, 'x');
    MessageBoxLayout many =
        layoutMessageBox({longText + "\r" + "y", MsgKind::Information, Btn::Ok, Def::Ok}, measure);
    // room is the panel width less 32 and two 12 px margins. n adds one line per room-wide part of
    // the 960 px x line, rounded up, one for y, and the extra line the short case also has.
    int room = many.panel.width - 32 - 12 - 12;
    int n = 1 + (120 * 8 + room - 1) / room + 1;
    EXPECT_EQ(many.panel.height, 16 * n + 20);
}

TEST(MessageBox, ScriptedMessagesAnswerFromTheQueueThenPreselect)
{
    ScriptedMessages messages;
    // The queued No answers the first show. With the queue empty, each later show returns its
    // preselected result: Yes for the Yes default, Cancel for the Cancel default.
    messages.queue(Res::No);
    EXPECT_EQ(messages.show("保存しますか？", MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes), Res::No);
    EXPECT_EQ(messages.show("保存しますか？", MsgKind::Confirmation, Btn::YesNoCancel, Def::Yes), Res::Yes);
    EXPECT_EQ(messages.show("よろしいですか？", MsgKind::Confirmation, Btn::OkCancel, Def::Cancel),
              Res::Cancel);
    EXPECT_EQ(messages.shown.size(), 3u);
}
