// 詳細設定 without its window: the eight pages of controls over a working copy of the
// system settings, the rules that run while the dialog is open, and what OK writes. The
// working copy holds every immediate effect (column widths, titles set by a paper choice,
// print positions, colours); Cancel drops it, so nothing the dialog did survives it.
#pragma once

#include "base/messages.h"
#include "settings/comrecord.h"
#include "settings/settingsform.h"
#include "settings/settingsservices.h"

#include <array>
#include <functional>
#include <string>

namespace vz {

namespace settings_text {
inline constexpr const char *kStandardInputMode =
    "標準入力モードでは負数(マイナス)金額が使用できなくなります。";
inline constexpr const char *kCellTooLow = "これ以上小さくするにはフォントを小さくして下さい。";
inline constexpr const char *kEraNotStarted = "新元号は開始されておりません。";
inline constexpr const char *kHeiseiEnded = "新元号が開始されていますので「平成」は選べません。";
inline constexpr const char *kEraStartForm = "西暦の８桁（20190501）形式で入力して下さい。";
inline constexpr const char *kEraYearRange = "和暦の現在年は1から99までの数字で入力して下さい。";
inline constexpr const char *kA4Only = "Ａ４用紙以外は使用できません。";
inline constexpr const char *kNotWithDecimals = "「金額に小数点を使う」場合には使用できません。";
inline constexpr const char *kNotWithQuantity = "「数量計算機能を使う」場合は使用できません。";
inline constexpr const char *kQuantityNeedsLandscape =
    "数量計算を使用する場合、印刷用紙は「Ａ４ヨコ」をご利用下さい。";
inline constexpr const char *kAskMarginDefaults = "マージンを初期値に戻します。";
inline constexpr const char *kHisagoPaper = "ヒサゴの連続用紙をご利用の方は【プリンタ用紙一覧】から登録済みの"
                                            "用紙を選んで下さい。\r\r詳細はヘルプボタンを押"
                                            "して下さい。用紙登録の手段が説明されております。";
inline constexpr const char *kMonthDayUnchecked =
    "《基本設定．．．年月日は月日だけを使用》のチェックをはずします。";
inline constexpr const char *kChoosePrinterPaper = "【プリンタ用紙一覧】から登録用紙を選んで下さい。";
inline constexpr const char *kScaleChanged =
    "Windowsのスケールが変更されため利用できません。\r文字サイズ変更は一旦終了してからやり直して下さい。";
inline constexpr const char *kGb607Size = "GB607でのフォントサイズは12ポイントになります。";
inline constexpr const char *kRestartForEraYear = "和暦の現在年が変更されました。vozirODを再起動して下さい。";
inline constexpr const char *kFixedGothic = "ＭＳ ゴシック";
inline constexpr const char *kPGothic = "ＭＳ Ｐゴシック";
inline constexpr const char *kPMincho = "ＭＳ Ｐ明朝";
} // namespace settings_text

// The paper types of "用紙選択" in item order.
struct PaperType {
    const char *caption;
    const char *code;
    int leftMargin, topMargin, bottomMargin; // "マージン初期値"
};
extern const std::array<PaperType, 9> kPaperTypes;
// Index of a paper code (0 for an unknown one).
int paperIndex(const std::string &code);
// The horizontal and vertical print position fields of a paper type.
int *printPositionX(ComRecord &com, int paper);
int *printPositionY(ComRecord &com, int paper);

// The colours of the font colour box, in order, with their names; the last entry is custom.
struct NamedColour {
    const char *name;
    int value; // 0x00BBGGRR
};
extern const std::array<NamedColour, 16> kFontColours;
inline constexpr const char *kCustomColourName = "(ｶｽﾀﾑ)";

using TitleRow = std::array<std::string, 15>;

struct DetailedSettingsInput {
    ComRecord com;
    TitleRow titles;             // the ledger's current titles (row 0)
    int pixelsPerInch = 96;      // now
    int startPixelsPerInch = 96; // at start-up
    int today = 20000101;        // yyyymmdd
    int newEraBaseYear = 2018;
    std::string startPage;      // "InitSheet1", "PrintSheet", "FontSheet", "InpSheet", "PaperSheet"
    std::string systemFontName; // the system's message font (the font scope)
};

// The quantity formula ("計算式の設定"): price title, operator, quantity title, "＝", result.
class QuantityFormulaModel : public SettingsForm {
public:
    QuantityFormulaModel(const TitleRow &titles, int quantityOperator, int resultColumn);
    static constexpr int kHelpTopic = 10115;
    // What OK stores.
    int quantityOperator() const { return value("operator"); }
    int resultColumn() const { return value("result"); }
};

class DetailedSettingsModel : public SettingsForm {
public:
    DetailedSettingsModel(const DetailedSettingsInput &input, const SettingsServices &services,
                          Messages &messages);

    // The page the dialog opens at.
    int startPage() const { return m_startPage; }
    // The working copy: every change made so far, before OK's own additions.
    const ComRecord &working() const { return m_com; }
    const TitleRow &titles() const { return m_titles; }
    // The main window needs a new layout (a paper chosen by the user, a font changed).
    bool layoutNeeded() const { return m_layoutNeeded; }

    // OK: false (after the beep and message) when a box must be corrected first; the id of
    // that box is in refusedControl.
    bool accept();
    std::string refusedControl;
    // The settings OK writes, with the new era's base year.
    const ComRecord &result() const { return m_result; }
    int newEraBaseYear() const { return m_resultEraBase; }

    // Pointing at the size list while the screen scale changed since start.
    void sizeListPointed();

    // The sub-dialogs the window opens: the quantity formula; true on OK.
    std::function<bool(QuantityFormulaModel &)> runQuantityFormula;
    std::function<void()> beep;

protected:
    void changed(const std::string &id) override;
    void textLeft(const std::string &id) override;
    void pressed(const std::string &id) override;

private:
    void build();
    void fill();
    void inputModeRule();
    void closingRule();
    void dateStyleRule();
    void quantityRule(bool quiet);
    void columnCheckRule(const std::string &id);
    void choosePaper(bool byUser, bool notice);
    void printFontRule();
    void screenFontRule();
    void fontSizeRule();
    void backupRule();
    void postingRule();
    void eraNameLeft();
    void cellHeightRule();
    void loadPrintPosition();
    int paper() const { return value("paper"); }
    int fontHeight() const;
    std::string paperNameOf(int listIndex) const;

    ComRecord m_com;
    ComRecord m_result;
    TitleRow m_titles;
    const SettingsServices &m_services;
    Messages &m_messages;
    int m_ppi, m_startPpi, m_today, m_newEraBase, m_resultEraBase;
    int m_startPage = 0;
    std::string m_systemFont;
    std::vector<PrinterPaper> m_papers;
    bool m_filling = false;
    bool m_layoutNeeded = false;
    bool m_cellTouched = false; // the cell height was changed (0 is kept otherwise)
};

} // namespace vz
