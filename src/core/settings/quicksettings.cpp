/*
 * Drives the quick-settings form over a private copy of the system record. The constructor
 * declares the controls and loads them from the copy with fill, changed writes each edited control
 * into the copy at once, and pressed handles the reset and preview buttons. result returns the
 * copy with the check-derived characters stored again. Column widths are given in 96-dpi pixels
 * and scaled to the screen.
 */
#include "settings/quicksettings.h"

#include "settings/detailedsettings.h"

#include <algorithm>
#include <cmath>

namespace vz {

namespace {

// Turns a check state into the '1' or '0' character that the record's option setters take.
char flag(bool on)
{
    return on ? '1' : '0';
}

} // namespace

QuickSettingsModel::QuickSettingsModel(const ComRecord &com, const std::array<std::string, 15> &titles,
                                       int pixelsPerInch, Messages &messages)
    : m_com(com), m_titles(titles), m_ppi(pixelsPerInch), m_messages(messages)
{
    using K = ControlKind;
    m_title = quick_text::kTitle;
    m_pages = {{"簡単設定", 0}};
    add({.id = "printLineNumbers",
         .label = "行番号を印刷する",
         .kind = K::Check,
         .group = "印刷",
         .hint = "変更すると印刷が変化します。"});
    add({.id = "printMonthLabel", .label = "「○○月分」を印刷する", .kind = K::Check, .group = "印刷"});
    add({.id = "boxRound", .label = "外枠の角を丸くする", .kind = K::Check, .group = "印刷"});
    add({.id = "hideMark",
         .label = "マークを表示しない",
         .kind = K::Check,
         .group = "画面",
         .hint = "変更すると画面が変化します。"});
    add({.id = "subjectCodes",
         .label = "科目コードを使用する",
         .kind = K::Check,
         .group = "画面と印刷",
         .hint = "変更すると画面と印刷が変化します。"});
    add({.id = "descriptionCodes", .label = "摘要コードを使用する", .kind = K::Check, .group = "画面と印刷"});
    add({.id = "memo", .label = "補助欄を使う", .kind = K::Check, .group = "画面と印刷"});
    add({.id = "monthDay", .label = "年月日は月日だけを使用", .kind = K::Check, .group = "画面と印刷"});
    add({.id = "alternate", .label = "隔行に色をつける", .kind = K::Check, .group = "画面と印刷"});
    add({.id = "quantity", .label = "数量計算機能を使用する", .kind = K::Check, .group = "画面と印刷"});
    add({.id = "closing",
         .label = "合計・繰越",
         .kind = K::Radio,
         .items = {"年次締め", "月次締め", "日次締め"}});
    add({.id = "fontSize",
         .label = "文字の大きさ",
         .kind = K::List,
         .items = {"9", "10", "11", "12", "13", "14"}});
    add({.id = "reset",
         .label = "初期値に戻す",
         .kind = K::Button,
         .hint = "インストール時の設定に戻します。"});
    add({.id = "preview", .label = "印刷ﾌﾟﾚﾋﾞｭｰ", .kind = K::Button});
    add({.id = "previewScreen",
         .label = "印刷内容を画面に表示してみる",
         .kind = K::Button,
         .hint = "印刷結果を画面に表示します。"});
    // fill looks each control up by id, so it must run after every add; the three enable calls
    // follow it and disable the memo, month-label and rounded-box checks when the paper name is
    // "A4YC".
    fill();
    const bool corporate = m_com.paperName == "A4YC";
    enable("memo", !corporate);
    enable("printMonthLabel", !corporate);
    enable("boxRound", !corporate);
}

// Converts a width measured at 96 dpi to this screen and rounds to the nearest pixel: 41 at 144
// ppi gives 41 × 144 / 96 = 61.5, which rounds to 62.
int QuickSettingsModel::scaled(int pixels) const
{
    return static_cast<int>(std::lround(pixels * m_ppi / 96.0));
}

void QuickSettingsModel::fill()
{
    const ComRecord &c = m_com;
    // Each check gets 0 or 1 from the record. The closing radio gets the unit's character minus
    // '0', clamped to 0-2, so '1' selects the second item and a character outside '0'-'2' selects
    // an end item.
    auto set = [this](const char *id, int v) { at(id).value = v; };
    set("printLineNumbers", c.printsLineNumbers());
    set("printMonthLabel", c.printsMonthLabel());
    set("boxRound", c.boxCornerRadius != 0);
    set("hideMark", !c.showsMarkColumn());
    set("subjectCodes", c.usesSubjectCodes());
    set("descriptionCodes", c.usesDescriptionCodes());
    set("memo", c.usesMemoColumn());
    set("monthDay", c.monthDayOnly());
    set("alternate", c.alternatesRowColours());
    set("quantity", c.calculatesQuantity());
    set("closing", std::clamp(static_cast<char>(c.closingUnit()) - '0', 0, 2));
    const auto &sizes = control("fontSize").items;
    // The list index of the record's font size: 12 gives index 3, and a size that is not listed,
    // such as 8, gives -1 (no selection).
    const auto it = std::find(sizes.begin(), sizes.end(), std::to_string(c.fontSize));
    set("fontSize", it == sizes.end() ? -1 : static_cast<int>(it - sizes.begin()));
}

void QuickSettingsModel::changed(const std::string &id)
{
    ComRecord &c = m_com;
    // Each branch stores the control's new state into the working copy straight away. Subject and
    // description codes are stored inverted, so a checked box stores '0', and result stores them
    // the same way.
    const bool on = checked(id);
    if (id == "hideMark") {
        c.setHideMarkColumn(flag(on));
        if (on)
            m_messages.information(quick_text::kHideMark);
    } else if (id == "monthDay") {
        c.setMonthDayOnly(on);
        m_titles[1] = on ? "月日" : "年月日";
    } else if (id == "subjectCodes") {
        c.setUseSubjectCodes(flag(!on));
        c.subjectCodeWidth = on ? scaled(41) : -1;
    } else if (id == "descriptionCodes") {
        c.setUseDescriptionCodes(flag(!on));
        c.descriptionCodeWidth = on ? scaled(41) : -1;
    } else if (id == "memo") {
        c.setUseMemoColumn(flag(on));
        c.memoWidth = on ? scaled(91) : -1;
    } else if (id == "alternate") {
        c.setAlternateRowColor(flag(on));
    } else if (id == "printLineNumbers") {
        c.setPrintLineNumbers(flag(on));
    } else if (id == "printMonthLabel") {
        c.setPrintMonthLabel(flag(on));
    } else if (id == "boxRound") {
        c.boxCornerRadius = on ? 6 : 0;
    } else if (id == "fontSize") {
        const Control &box = control(id);
        // When nothing is selected (-1), the size falls back to 12 points; quantityRule then
        // reapplies the quantity widths without the landscape message.
        c.fontSize = box.value >= 0 ? numberOr(box.items[static_cast<std::size_t>(box.value)], 12) : 12;
        quantityRule(true);
    } else if (id == "closing") {
        c.setClosingUnit(static_cast<ClosingUnit>('0' + value(id)));
    } else if (id == "quantity") {
        quantityRule(false);
    }
}

// Stores the quantity check and sizes its two columns. When on, existing widths are kept, and 98
// and 60 scaled pixels are set only if the price width is not positive. When off, both become -1.
// quiet suppresses the A4 landscape message for calls from the font list and from reset.
void QuickSettingsModel::quantityRule(bool quiet)
{
    ComRecord &c = m_com;
    const bool on = checked("quantity");
    c.setQuantityCalc(flag(on));
    if (on) {
        if (c.priceWidth <= 0) {
            c.priceWidth = scaled(98);
            c.quantityWidth = scaled(60);
        }
        if (!quiet && c.paperName == "A4")
            m_messages.information(settings_text::kQuantityNeedsLandscape);
    } else {
        c.priceWidth = -1;
        c.quantityWidth = -1;
    }
}

void QuickSettingsModel::pressed(const std::string &id)
{
    // Reset stores fixed starting values into the working copy, and fill then reloads every
    // control so the form shows them. The alternate and quantity settings are not reset;
    // quantityRule reapplies the widths for whatever the quantity check still shows.
    if (id == "reset") {
        ComRecord &c = m_com;
        c.setHideMarkColumn('0');
        c.setMonthDayOnly(false);
        m_titles[1] = "年月日";
        c.setUseSubjectCodes('0');
        c.setUseDescriptionCodes('1');
        c.setUseMemoColumn('0');
        c.setPrintLineNumbers('0');
        c.setPrintMonthLabel('0');
        c.boxCornerRadius = 0;
        c.fontSize = 12;
        c.setClosingUnit(ClosingUnit::Year);
        if (c.subjectCodeWidth <= 0)
            c.subjectCodeWidth = scaled(41);
        fill();
        quantityRule(true);
        return;
    }
    // Both preview buttons only raise the flag, then close through closeWithOk if it has been set.
    if (id == "preview" || id == "previewScreen") {
        previewRequested = true;
        if (closeWithOk)
            closeWithOk();
    }
}

ComRecord QuickSettingsModel::result() const
{
    // The working copy already holds the print flags, corner radius and closing unit written by
    // changed; the remaining checks and the font size are stored again from the controls.
    ComRecord c = m_com;
    c.setHideMarkColumn(flag(checked("hideMark")));
    c.setMonthDayOnly(checked("monthDay"));
    c.setUseSubjectCodes(flag(!checked("subjectCodes")));
    c.setUseDescriptionCodes(flag(!checked("descriptionCodes")));
    c.setUseMemoColumn(flag(checked("memo")));
    c.setAlternateRowColor(flag(checked("alternate")));
    c.setQuantityCalc(flag(checked("quantity")));
    const Control &box = control("fontSize");
    c.fontSize = box.value >= 0 ? numberOr(box.items[static_cast<std::size_t>(box.value)], 12) : 12;
    return c;
}

} // namespace vz
