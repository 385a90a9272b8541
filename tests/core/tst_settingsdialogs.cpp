// The settings dialogs' models: every rule of 詳細設定, 簡単設定, the book types, the column
// names and the colour palette, with fixed fonts, papers and clocks at 96, 120 and 144
// pixels per inch; the exact messages and the settings lines OK writes.
#include "base/scriptedmessages.h"
#include "settings/booktypes.h"
#include "settings/colourpalette.h"
#include "settings/detailedsettings.h"
#include "settings/quicksettings.h"
#include "settings/settingscodec.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vz;
using namespace vz::settings_text;

namespace {

ComRecord baseCom()
{
    // A default record for fixed machine defaults, switched to era dates, which the era tests rely
    // on.
    ComRecord c = defaultComRecord(MachineDefaults{"data", "ＭＳ ゴシック", 9});
    c.setDateStyle(DateStyle::Era);
    return c;
}

TitleRow baseTitles()
{
    // The 15 column headings that the title comparisons use.
    return {"No",   "年月日", "Kｺｰﾄﾞ",    "科目",     "メモ",     "Bｺｰﾄﾞ", "Tｺｰﾄﾞ",   "摘  要",
            "価格", "数量",   "収入金額", "支出金額", "差引残高", "ﾏｰｸ",   "西暦符号"};
}

// The lines of "VoroZer.ini" as the writer forms them.
std::vector<std::string> lines(const ComRecord &c)
{
    return textsOf(formatComLines(c));
}

// Lines whose text differs, "name: before → after".
std::vector<std::string> changedLines(const ComRecord &a, const ComRecord &b)
{
    // Lines are compared pair by pair up to the shorter list. substr(4) drops the first four
    // characters of each line's name, which gives entries such as "jpSeireki: 2018 → 2019".
    const std::vector<SettingsLine> la = formatComLines(a), lb = formatComLines(b);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < la.size() && i < lb.size(); ++i)
        if (la[i].text != lb[i].text)
            out.push_back(la[i].name.text().substr(4) + ": " + la[i].text + " → " + lb[i].text);
    return out;
}

// A DetailedSettingsModel built over fixed fonts and papers at one scale. startPpi 0 means the
// dialog started at the same scale as now. The beep lambda captures this and services points at
// the fonts and papers members, so a Detailed is only used where it was built.
struct Detailed {
    explicit Detailed(ComRecord c = baseCom(), int ppi = 96, int today = 20261212, int startPpi = 0)
    {
        fonts.pixelsPerInch = ppi;
        in.com = std::move(c);
        in.titles = baseTitles();
        in.pixelsPerInch = ppi;
        in.startPixelsPerInch = startPpi ? startPpi : ppi;
        in.today = today;
        services = {&fonts, &papers, nullptr};
        model = std::make_unique<DetailedSettingsModel>(in, services, messages);
        model->beep = [this] { ++beeps; };
    }
    void set(const std::string &label, const std::string &value)
    {
        std::string why;
        // set() fails the test if the model refuses the value, and reports the model's reason.
        ASSERT_TRUE(model->setByLabel(label, value, why)) << label << ": " << why;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        // Every message shown, in order, so a test can check both the count and the sequence.
        for (const MessageRequest &m : messages.shown)
            t.push_back(m.text);
        return t;
    }
    const Control &c(const std::string &id) const { return model->control(id); }

    // in, fonts and papers stay reachable, so a test can change them and build a second model from
    // the same input.
    DetailedSettingsInput in;
    FixedFontCatalog fonts;
    FixedPaperCatalog papers;
    SettingsServices services;
    ScriptedMessages messages;
    std::unique_ptr<DetailedSettingsModel> model;
    int beeps = 0;
};

} // namespace

TEST(DetailedSettings, OpeningAndOkWithNothingChangedWriteTheSameLines)
{
    // All five papers at all three scales: accepting unchanged must reproduce the input's lines
    // exactly and show no message.
    for (int ppi : {96, 120, 144})
        for (const char *paper : {"A4", "A4YC", "GB773", "JDL577", "MRC32"}) {
            ComRecord c = baseCom();
            c.paperName = paper;
            c.setClosingUnit(ClosingUnit::Year);
            c.setMonthlyTotalSkipsFirstRow('1'); // disabled by annual closing, but kept
            c.printerPaperName = "A4 ﾋｻｺﾞ GB773";
            Detailed d(c, ppi);
            ASSERT_TRUE(d.model->accept());
            EXPECT_EQ(lines(d.model->result()), lines(c)) << paper << " " << ppi;
            EXPECT_EQ(d.model->titles(), baseTitles());
            EXPECT_TRUE(d.messages.shown.empty()) << paper;
            EXPECT_EQ(d.model->newEraBaseYear(), 2018);
        }
}

TEST(DetailedSettings, StartPageByName)
{
    const std::pair<const char *, int> cases[] = {{"InpSheet", 0},   {"InitSheet1", 1}, {"PaperSheet", 2},
                                                  {"PrintSheet", 3}, {"FontSheet", 5},  {"TenkiSheet", 0}};
    for (const auto &[name, page] : cases) {
        Detailed d;
        d.in.startPage = name;
        // The start page is checked on a second model built after in.startPage is set.
        DetailedSettingsModel m(d.in, d.services, d.messages);
        EXPECT_EQ(m.startPage(), page) << name;
    }
    Detailed d;
    // The help topic of each of the eight pages, in page order.
    const std::vector<int> topics = {10082, 10083, 10086, 10087, 10088, 10084, 10085, 10089};
    ASSERT_EQ(d.model->pages().size(), topics.size());
    for (std::size_t i = 0; i < topics.size(); ++i)
        EXPECT_EQ(d.model->pages()[i].helpTopic, topics[i]);
}

TEST(DetailedSettings, InputModeDisablesTheCursorChoice)
{
    Detailed d;
    // Choosing the standard mode disables the cursor choice and shows kStandardInputMode once.
    // Switching back re-enables it without a second message.
    d.set("入力モード", "標準入力モード");
    EXPECT_FALSE(d.c("cursorRightEnd").enabled);
    EXPECT_EQ(d.texts(), std::vector<std::string>{kStandardInputMode});
    d.set("入力モード", "QZ入力モード");
    EXPECT_TRUE(d.c("cursorRightEnd").enabled);
    // Opening with the standard mode only disables, without the message.
    ComRecord c = baseCom();
    c.setInputMode('1');
    // A record that opens in the standard mode disables the choice silently.
    Detailed opened(c);
    EXPECT_FALSE(opened.c("cursorRightEnd").enabled);
    EXPECT_TRUE(opened.messages.shown.empty());
}

TEST(DetailedSettings, CellHeightMustExceedTheFontByTwoPixelsAtEveryScale)
{
    // A 9-point line of the fixed fonts is 16, 20 and 24 pixels high.
    struct Case {
        // shown is what the box holds afterwards. At 144 ppi the 24-pixel line is 16 in the box's
        // units, so the minimum is 18: typing 16 is refused and replaced by 18, while 30 is kept.
        int ppi;
        const char *typed;
        const char *shown;
        bool refused;
    } cases[] = {
        {96, "17", "18", true},  {96, "18", "18", false},  {120, "17", "18", true},  {120, "18", "18", false},
        {144, "16", "18", true}, {144, "18", "18", false}, {144, "30", "30", false},
    };
    for (const Case &k : cases) {
        Detailed d(baseCom(), k.ppi);
        d.set("セルの高さ", k.typed);
        EXPECT_EQ(d.c("cellPixels").text, k.shown) << k.ppi << " " << k.typed;
        EXPECT_EQ(d.messages.shown.size(), k.refused ? 1u : 0u) << k.ppi << " " << k.typed;
        EXPECT_EQ(d.messages.lastText(), k.refused ? kCellTooLow : "");
        ASSERT_TRUE(d.model->accept());
        // The accepted height is stored exactly as it is shown in the box.
        EXPECT_EQ(d.model->result().rowHeightPixels, std::stoi(k.shown));
    }
}

TEST(DetailedSettings, UnsetCellHeightShowsTheHeightUsedAndStaysUnset)
{
    for (int ppi : {96, 120, 144}) {
        Detailed d(baseCom(), ppi);
        // Line height + 5 pixels scaled, back in the box's units: 21 at every scale here.
        EXPECT_EQ(d.c("cellPixels").text, "21") << ppi;
        ASSERT_TRUE(d.model->accept());
        // Displaying the height used does not store it; an unset height stays 0.
        EXPECT_EQ(d.model->result().rowHeightPixels, 0);
    }
}

TEST(DetailedSettings, EraNameBoxFollowsTheEraStart)
{
    // today sets the clock. typed is the era name entered, message is the expected last message,
    // and eraAfter and yearAfter are what the boxes hold afterwards.
    struct Case {
        int today;
        const char *typed;
        const char *start; // the start box ("" leaves it)
        const char *message;
        const char *eraAfter;
        const char *yearAfter;
    } cases[] = {
        // After the start: the new era counts from the year before its start.
        {20261212, "令和", "", "", "令和", "8"},
        // 平成 is over once the new era began.
        {20261212, "平成", "", kHeiseiEnded, "令和", "8"},
        // Before the start, the new era is refused and 平成 comes back.
        {20190420, "令和", "", kEraNotStarted, "平成", "31"},
        {20190420, "平成", "", "", "平成", "31"},
        // The start typed in the dialog counts once it is a date.
        {20261212, "新元", "20270101", kEraNotStarted, "平成", "38"},
        {20261212, "新元", "2027", "", "新元", "8"},
    };
    for (const Case &k : cases) {
        Detailed d(baseCom(), 96, k.today);
        d.set("西暦・和暦の選択", "和暦");
        // The start box is only typed when the case gives a value.
        if (*k.start)
            d.set("新元号の開始年月日（西暦）", k.start);
        // Messages from earlier steps are cleared, so only the reaction to the era name is
        // checked.
        d.messages.shown.clear();
        d.set("和暦の年号", k.typed);
        EXPECT_EQ(d.messages.lastText(), k.message) << k.typed << " " << k.today;
        EXPECT_EQ(d.c("eraName").text, k.eraAfter) << k.typed << " " << k.today;
        // With today 20261212 and a base year of 2018, the era year is 2026 − 2018 = 8.
        EXPECT_EQ(d.c("eraYear").text, k.yearAfter) << k.typed << " " << k.today;
    }
}

TEST(DetailedSettings, EraBoxIsUsableOnlyForEraYears)
{
    Detailed d;
    EXPECT_TRUE(d.c("eraName").enabled);
    d.set("西暦・和暦の選択", "西暦");
    EXPECT_FALSE(d.c("eraName").enabled);
    std::string why;
    // A disabled control refuses any value set by its label.
    EXPECT_FALSE(d.model->setByLabel("和暦の年号", "令和", why));
}

TEST(DetailedSettings, OkRefusesEraBoxesThatCannotBeStored)
{
    struct Case {
        const char *year;
        const char *start;
        const char *message;
        // focus is the id of the control that the refusal reports through refusedControl.
        const char *focus;
    } cases[] = {
        {"0", "20190501", kEraYearRange, "eraYear"},  {"100", "20190501", kEraYearRange, "eraYear"},
        {"", "20190501", kEraYearRange, "eraYear"},   {"8", "2019050", kEraStartForm, "eraStart"},
        {"8", "20190231", kEraStartForm, "eraStart"}, {"8", "19890107", kEraStartForm, "eraStart"},
        {"8", "", kEraStartForm, "eraStart"},
    };
    for (const Case &k : cases) {
        Detailed d;
        d.set("和暦の現在年", k.year);
        d.set("新元号の開始年月日（西暦）", k.start);
        // Earlier messages are cleared, so lastText is the one that accept() shows.
        d.messages.shown.clear();
        EXPECT_FALSE(d.model->accept()) << k.year << " " << k.start;
        EXPECT_EQ(d.messages.lastText(), k.message);
        EXPECT_EQ(d.model->refusedControl, k.focus);
        // Each refusal beeps exactly once.
        EXPECT_EQ(d.beeps, 1);
    }
    // Leaving a start box of other than eight characters says so at once.
    Detailed d;
    d.set("新元号の開始年月日（西暦）", "201905");
    // Leaving the start box with six characters shows exactly one message, before any OK.
    EXPECT_EQ(d.texts(), std::vector<std::string>{kEraStartForm});
}

TEST(DetailedSettings, OkWritesTheEraFromTheBoxes)
{
    Detailed d(baseCom(), 96, 20261212);
    d.set("和暦の現在年", "7");
    d.set("新元号の開始年月日（西暦）", "20190502");
    ASSERT_TRUE(d.model->accept());
    // Era year 7 on 2026-12-12 gives a base year of 2026 − 7 = 2019. Only the base year and start
    // lines change.
    EXPECT_EQ(changedLines(d.in.com, d.model->result()),
              (std::vector<std::string>{"jpSeireki: 2018 → 2019", "jpToday: 20190501 → 20190502"}));
    // newEraBaseYear still reports 2018 after accepting 2019.
    EXPECT_EQ(d.model->newEraBaseYear(), 2018);
}

TEST(DetailedSettings, ClosingUnitDecidesTheMonthlyTotalCheck)
{
    ComRecord c = baseCom();
    c.setClosingUnit(ClosingUnit::Month);
    c.setMonthlyTotalSkipsFirstRow('1');
    Detailed d(c);
    EXPECT_TRUE(d.c("monthlySkip").enabled);
    EXPECT_EQ(d.c("summaryCarry").label, "全科目集計表の前月繰越が必要");
    d.set("合計・繰越", "年次締め");
    EXPECT_FALSE(d.c("monthlySkip").enabled);
    // Annual closing both disables the monthly skip check and clears it, and the label switches to
    // 前年度.
    EXPECT_EQ(d.c("monthlySkip").value, 0);
    EXPECT_EQ(d.c("summaryCarry").label, "全科目集計表の前年度繰越が必要");
    d.set("合計・繰越", "日次締め");
    EXPECT_TRUE(d.c("monthlySkip").enabled);
    ASSERT_TRUE(d.model->accept());
    EXPECT_EQ(d.model->result().closingUnit(), ClosingUnit::Day);
    // 日次締め enables the check again, but its cleared value stays, so the result is '0' although the
    // input had '1'.
    EXPECT_EQ(d.model->result().monthlyTotalSkipsFirstRow(), '0');
}

TEST(DetailedSettings, MonthDayOnlyIsForA4AndPrintsTheBookNameOnly)
{
    ComRecord c = baseCom();
    c.paperName = "GB773";
    Detailed forms(c);
    forms.set("年月日は月日だけを使用", "1");
    // On a GB773 paper the check is refused with kA4Only and stays unchecked.
    EXPECT_EQ(forms.texts(), std::vector<std::string>{kA4Only});
    EXPECT_EQ(forms.c("monthDay").value, 0);

    Detailed a4;
    a4.set("年月日は月日だけを使用", "1");
    // Checking 月日 only on A4 also turns on titlePrint.
    EXPECT_EQ(a4.c("titlePrint").value, 1);
    ASSERT_TRUE(a4.model->accept());
    EXPECT_TRUE(a4.model->result().monthDayOnly());
    EXPECT_EQ(a4.model->result().titlePrint(), '1');
}

TEST(DetailedSettings, ColumnChecksSetTheWidthsAtOnce)
{
    ComRecord c = baseCom();
    c.subjectCodeWidth = 55;
    Detailed d(c);
    d.set("科目コードを使用する", "0");
    // Unchecking sets the width to -1 at once; checking again gives 41, not the earlier 55.
    EXPECT_EQ(d.model->working().subjectCodeWidth, -1);
    d.set("科目コードを使用する", "1");
    EXPECT_EQ(d.model->working().subjectCodeWidth, 41);
    d.set("補助欄を使う", "1");
    EXPECT_EQ(d.model->working().useMemoColumn(), '1');
    // Turning the memo column on gives it a width of 91.
    EXPECT_EQ(d.model->working().memoWidth, 91);
    // On the corporate form the memo and section columns belong to the paper.
    ComRecord corp = baseCom();
    corp.paperName = "A4YC";
    Detailed f(corp);
    EXPECT_FALSE(f.c("memo").enabled);
    EXPECT_FALSE(f.c("section").enabled);
}

TEST(DetailedSettings, QuantityAndDecimalsExcludeEachOther)
{
    struct Case {
        const char *paper;
        bool decimalsFirst;
        std::vector<std::string> messages;
        // quantity and decimals are the expected check values afterwards. The expected widths
        // follow quantity: 98 when it is on, -1 when it is off.
        int quantity, decimals;
    } cases[] = {
        {"A4", false, {kQuantityNeedsLandscape}, 1, 0},
        {"A4Y", false, {}, 1, 0},
        {"A4YC", false, {}, 1, 0},
        {"A4Y", true, {kNotWithDecimals}, 0, 1},
    };
    for (const Case &k : cases) {
        ComRecord c = baseCom();
        c.paperName = k.paper;
        Detailed d(c);
        if (k.decimalsFirst)
            d.set("金額に小数点を使う", "1");
        // On A4 the quantity check is kept but warns kQuantityNeedsLandscape; with decimals
        // already on it is refused with kNotWithDecimals.
        d.set("数量計算機能を使う", "1");
        EXPECT_EQ(d.texts(), k.messages) << k.paper;
        EXPECT_EQ(d.c("quantity").value, k.quantity);
        EXPECT_EQ(d.c("decimals").value, k.decimals);
        // The formula button is enabled only while quantity is on.
        EXPECT_EQ(d.c("formula").enabled, k.quantity == 1);
        EXPECT_EQ(d.model->working().priceWidth, k.quantity ? 98 : -1);
        EXPECT_EQ(d.model->working().quantityWidth, k.quantity ? 98 : -1);
    }
    Detailed d;
    d.set("数量計算機能を使う", "1");
    d.messages.shown.clear();
    // In the reverse order decimals are refused with kNotWithQuantity, and the check stays 0.
    d.set("金額に小数点を使う", "1");
    EXPECT_EQ(d.texts(), std::vector<std::string>{kNotWithQuantity});
    EXPECT_EQ(d.c("decimals").value, 0);
}

TEST(DetailedSettings, QuantityFormulaDialogStoresOperatorAndResult)
{
    ComRecord c = baseCom();
    c.setQuantityCalc('1');
    Detailed d(c);
    TitleRow seen{};
    // The hook stands in for the formula sub-dialog. It records the price box and both result
    // items, picks ÷ and 収入金額, and returns true for OK.
    d.model->runQuantityFormula = [&](QuantityFormulaModel &f) {
        seen[8] = f.control("price").text;
        seen[10] = f.control("result").items[1];
        seen[11] = f.control("result").items[0];
        std::string why;
        EXPECT_TRUE(f.setByLabel("演算子", "÷", why));
        EXPECT_TRUE(f.setByLabel("計算結果", "収入金額", why));
        return true;
    };
    // An empty value presses the 設定 button, which runs the hook.
    d.set("設定", "");
    EXPECT_EQ(seen[8], "価格");
    EXPECT_EQ(seen[10], "収入金額");
    EXPECT_EQ(seen[11], "支出金額");
    ASSERT_TRUE(d.model->accept());
    // Only the operator line and the result line change.
    EXPECT_EQ(changedLines(c, d.model->result()),
              (std::vector<std::string>{"multiMark: 0 → 1", "calcOutput: 0 → 1"}));
}

TEST(DetailedSettings, PaperChoiceAppliesItsRules)
{
    struct Case {
        const char *paper;
        std::vector<std::string> messages;
        // title4 and title5 are the headings of columns 4 and 5, which the paper may rename.
        const char *title4, *title5;
        const char *printFont;
        const char *printerPaper;
        int paperNumber;
    } cases[] = {
        {"Ａ４普通紙ヨコ", {}, "メモ", "Bｺｰﾄﾞ", "ＭＳ Ｐゴシック", "", 9},
        {"ヒサゴGB773", {kHisagoPaper}, "メモ", "Bｺｰﾄﾞ", "ＭＳ ゴシック", "A4 ﾋｻｺﾞ GB773", 256},
        {"OCR用紙JDL577", {}, "補助ｺｰﾄﾞ", "部門ｺｰﾄﾞ", "ＭＳ Ｐゴシック", "", 9},
        {"OCR用紙JDL465", {}, "補助ｺｰﾄﾞ", "Bｺｰﾄﾞ", "ＭＳ Ｐゴシック", "", 9},
        {"OCR用紙ミロク32A4ヨコ", {}, "補助ｺｰﾄﾞ", "伝票No", "ＭＳ Ｐゴシック", "", 9},
    };
    for (const Case &k : cases) {
        ComRecord c = baseCom();
        // The start record has a P-gothic print font, a printer paper name and quantity on with
        // both widths 98, so each paper's resets can be seen.
        c.printFontName = "ＭＳ Ｐゴシック";
        c.printerPaperName = "GB773";
        c.setQuantityCalc('1');
        c.priceWidth = c.quantityWidth = 98;
        Detailed d(c);
        d.set("用紙選択", k.paper);
        EXPECT_EQ(d.texts(), k.messages) << k.paper;
        EXPECT_EQ(d.model->titles()[4], k.title4) << k.paper;
        EXPECT_EQ(d.model->titles()[5], k.title5) << k.paper;
        EXPECT_EQ(d.model->working().printFontName, k.printFont) << k.paper;
        EXPECT_EQ(d.model->working().printerPaperName, k.printerPaper) << k.paper;
        EXPECT_EQ(d.model->working().printerPaperNumber, k.paperNumber) << k.paper;
        // Papers whose names start with Ａ４ keep quantity and leave the quantity and memo checks
        // enabled; other papers clear and disable them.
        const bool keepsQuantity = std::string(k.paper).rfind("Ａ４", 0) == 0;
        EXPECT_EQ(d.c("quantity").value, keepsQuantity ? 1 : 0) << k.paper;
        EXPECT_EQ(d.c("quantity").enabled, keepsQuantity) << k.paper;
        EXPECT_EQ(d.c("memo").enabled, keepsQuantity) << k.paper;
    }
}

TEST(DetailedSettings, HisagoFormsUncheckMonthDayAndTakeTheRegisteredPaper)
{
    ComRecord c = baseCom();
    c.setMonthDayOnly(true);
    c.printerPaperName = "GB607";
    Detailed d(c);
    d.set("用紙選択", "ヒサゴGB607");
    // Choosing GB607 shows the Hisago notice and then the month-day notice, in that order, and
    // clears monthDayOnly.
    EXPECT_EQ(d.texts(), (std::vector<std::string>{kHisagoPaper, kMonthDayUnchecked}));
    EXPECT_EQ(d.c("paperNotice").text, kChoosePrinterPaper);
    EXPECT_TRUE(d.c("printerPaper").enabled);
    // The registered printer paper name and number come from FixedPaperCatalog.
    EXPECT_EQ(d.model->working().printerPaperName, "ﾋｻｺﾞ GB607");
    EXPECT_EQ(d.model->working().printerPaperNumber, 257);
    // Choosing another printer paper takes it.
    d.set("プリンタ用紙一覧", "B5 (JIS)");
    EXPECT_EQ(d.model->working().printerPaperName, "B5 (JIS)");
    EXPECT_EQ(d.model->working().printerPaperNumber, 13);
    ASSERT_TRUE(d.model->accept());
    // The stored paper name is GB607, not the label ヒサゴGB607 that was chosen.
    EXPECT_EQ(d.model->result().paperName, "GB607");
    EXPECT_FALSE(d.model->result().monthDayOnly());
}

TEST(DetailedSettings, EmptyPrinterListGivesPaperNineAndNoName)
{
    Detailed d;
    d.papers.list.clear();
    // A second model is built after the paper list is emptied; it falls back to number 9 with no
    // name.
    DetailedSettingsModel m(d.in, d.services, d.messages);
    std::string why;
    ASSERT_TRUE(m.setByLabel("用紙選択", "ヒサゴGB773", why)) << why;
    EXPECT_EQ(m.working().printerPaperNumber, 9);
    EXPECT_EQ(m.working().printerPaperName, "");
}

TEST(DetailedSettings, PrintFontRulesOfTheContinuousForms)
{
    // The expected texts are given in full; \r separates their two lines.
    const std::string hisago = "印刷用紙が「ヒサゴGB773」の場合、可変ピッチフォントは使用できません。\rとりあ"
                               "えず固定ピッチフォント（ＭＳ ゴシック）に変更します。";
    const std::string ocr = "印刷用紙が「JDL465」の場合、ＭＳ ＰゴシックとＭＳ "
                            "Ｐ明朝が使用できます。\rとりあえずＭＳ Ｐゴシックに変更します。";
    struct Case {
        const char *paper;
        const char *font;
        std::string message;
        const char *after;
    } cases[] = {
        {"GB773", "ＭＳ Ｐ明朝", hisago, "ＭＳ ゴシック"}, {"GB773", "ＭＳ 明朝", "", "ＭＳ 明朝"},
        {"GB773", "半角空白", hisago, "ＭＳ ゴシック"},    {"JDL465", "ＭＳ 明朝", ocr, "ＭＳ Ｐゴシック"},
        {"JDL465", "ＭＳ Ｐ明朝", "", "ＭＳ Ｐ明朝"},      {"A4", "ＭＳ Ｐ明朝", "", "ＭＳ Ｐ明朝"},
    };
    for (const Case &k : cases) {
        ComRecord c = baseCom();
        c.paperName = k.paper;
        // The start font already fits each paper, so any message comes from the font change.
        c.printFontName = k.paper == std::string("GB773") ? "ＭＳ ゴシック" : "ＭＳ Ｐゴシック";
        Detailed d(c);
        // An extra face is added before building a second model, so it can be chosen; GB773
        // replaces it just as it replaces ＭＳ Ｐ明朝.
        d.fonts.faces.push_back({"半角空白", true, true});
        DetailedSettingsModel m(d.in, d.services, d.messages);
        std::string why;
        ASSERT_TRUE(m.setByLabel("印刷用フォント名", k.font, why)) << why;
        EXPECT_EQ(d.messages.lastText(), k.message) << k.paper << " " << k.font;
        EXPECT_EQ(m.working().printFontName, k.after) << k.paper << " " << k.font;
    }
}

TEST(DetailedSettings, FontListLeavesOutVerticalFonts)
{
    Detailed d;
    const std::vector<std::string> &items = d.c("screenFont").items;
    // The screen font list holds exactly these four faces, in this order.
    EXPECT_EQ(items,
              (std::vector<std::string>{"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝"}));
}

TEST(DetailedSettings, FontSizeRules)
{
    ComRecord c = baseCom();
    c.paperName = "GB607";
    c.fontSize = 12;
    Detailed gb(c);
    gb.set("文字サイズ", "14");
    // On GB607 the size 14 is refused with kGb607Size, and accept keeps 12.
    EXPECT_EQ(gb.texts(), std::vector<std::string>{kGb607Size});
    ASSERT_TRUE(gb.model->accept());
    EXPECT_EQ(gb.model->result().fontSize, 12);

    Detailed plain;
    plain.set("文字サイズ", "14");
    EXPECT_TRUE(plain.messages.shown.empty());
    ASSERT_TRUE(plain.model->accept());
    EXPECT_EQ(plain.model->result().fontSize, 14);
    // On the default paper 14 is taken silently and the layout must be redone.
    EXPECT_TRUE(plain.model->layoutNeeded());

    // A scale changed since start: pointing at the list says so and disables it.
    Detailed scaled(baseCom(), 120, 20261212, 96);
    // The start scale is 96 and the current scale is 120; pointing at the list shows kScaleChanged
    // and disables it.
    scaled.model->sizeListPointed();
    EXPECT_EQ(scaled.texts(), std::vector<std::string>{kScaleChanged});
    EXPECT_FALSE(scaled.c("fontSize").enabled);
    Detailed same(baseCom(), 144);
    same.model->sizeListPointed();
    EXPECT_TRUE(same.messages.shown.empty());
}

TEST(DetailedSettings, MarginDefaultsAskFirst)
{
    ComRecord c = baseCom();
    c.paperName = "GB607";
    for (int answer : {Res::Cancel, Res::Ok}) {
        Detailed d(c);
        d.messages.queue(answer);
        d.set("マージン初期値", "");
        EXPECT_EQ(d.texts(), std::vector<std::string>{kAskMarginDefaults});
        // The question offers OK and Cancel.
        EXPECT_EQ(d.messages.shown[0].buttons, Btn::OkCancel);
        ASSERT_TRUE(d.model->accept());
        if (answer == Res::Cancel) {
            // Cancel leaves every line unchanged; OK changes exactly three margin lines.
            EXPECT_TRUE(changedLines(c, d.model->result()).empty());
        } else {
            EXPECT_EQ(changedLines(c, d.model->result()),
                      (std::vector<std::string>{"PapLMergin: 15 → 32", "PapTMergin: 20 → 18",
                                                "PapBMergin: 20 → 10"}));
        }
    }
}

TEST(DetailedSettings, PrintPositionBelongsToThePaperShown)
{
    Detailed d;
    d.set("左右方向", "5");
    d.set("上下方向", "-3");
    d.set("用紙選択", "Ａ４普通紙ヨコ");
    // After switching to A4 landscape the box shows that paper's own offset, 0.
    EXPECT_EQ(d.c("positionX").text, "0");
    d.set("左右方向", "7");
    ASSERT_TRUE(d.model->accept());
    const ComRecord &r = d.model->result();
    // The offsets typed earlier stay with the portrait paper, and 7 goes to the landscape one.
    EXPECT_EQ(r.a4PortraitOffsetX, 5);
    EXPECT_EQ(r.a4PortraitOffsetY, -3);
    EXPECT_EQ(r.a4LandscapeOffsetX, 7);
}

TEST(DetailedSettings, BackupAndPostingPagesEnableByTheirChoice)
{
    Detailed d;
    // The interval is disabled until auto backup is on, and its suffix follows the method chosen.
    EXPECT_FALSE(d.c("interval").enabled);
    d.set("自動バックアップ", "する");
    EXPECT_TRUE(d.c("interval").enabled);
    EXPECT_EQ(d.c("interval").suffix, "分後にバックアップします。");
    d.set("バックアップ方法", "操作を止めてから？秒後にバックアップ");
    EXPECT_EQ(d.c("interval").suffix, "秒後にバックアップします。");
    // "abc" is accepted by the box, yet the result below has an interval of 20.
    d.set("間隔", "abc");
    EXPECT_FALSE(d.c("inSubject").enabled);
    d.set("預金への入金記帳", "内容を変更して記帳");
    d.set("預金からの出金記帳", "内容を変更して記帳");
    // The in-entry change enables inSubject. For the out-entry, only the description box is
    // enabled.
    EXPECT_TRUE(d.c("inSubject").enabled);
    EXPECT_FALSE(d.c("outSubject").enabled);
    EXPECT_TRUE(d.c("outDescription").enabled);
    // The label is qualified by its group because two boxes are named 摘要; the bare label is
    // refused.
    d.set("預金への入金記帳/摘要", "現金より入金");
    std::string why;
    EXPECT_FALSE(d.model->setByLabel("摘要", "x", why)) << "two boxes are named 摘要";
    ASSERT_TRUE(d.model->accept());
    EXPECT_EQ(
        changedLines(d.in.com, d.model->result()),
        (std::vector<std::string>{"ComList: 11000000000010000002000000000 → 11011000000011100002000000000",
                                  "ynkTekiyou: 現金出納帳より → 現金より入金"}));
    const ComRecord &r = d.model->result();
    EXPECT_EQ(r.autoBackup(), '1');
    EXPECT_EQ(r.autoBackupMethod(), '1');
    EXPECT_EQ(r.autoBackupInterval, 20);
    EXPECT_EQ(r.depositInEntry(), '1');
    EXPECT_EQ(r.depositInDescription, "現金より入金");
}

TEST(DetailedSettings, CorporateFormDropsRoundCornersMemoAndMonthLabel)
{
    ComRecord c = baseCom();
    c.paperName = "A4YC";
    c.boxCornerRadius = 5;
    c.setPrintMonthLabel('1');
    Detailed d(c);
    ASSERT_TRUE(d.model->accept());
    // On the corporate form, accept drops the round corners and the month label that the input
    // had.
    EXPECT_EQ(d.model->result().boxCornerRadius, 0);
    EXPECT_EQ(d.model->result().printMonthLabel(), '0');
}

TEST(QuickSettings, ChangesShowAtOnceAndOkKeepsThem)
{
    // Quick settings scale the widths: at 120 ppi, 41 × 120 / 96 = 51.25 rounds to 51, and 98
    // gives 122.5, which rounds to 123.
    for (int ppi : {96, 120, 144}) {
        ScriptedMessages messages;
        ComRecord c = baseCom();
        c.setUseSubjectCodes('1');
        c.subjectCodeWidth = -1;
        QuickSettingsModel m(c, baseTitles(), ppi, messages);
        std::string why;
        ASSERT_TRUE(m.setByLabel("科目コードを使用する", "1", why));
        EXPECT_EQ(m.working().subjectCodeWidth, std::lround(41 * ppi / 96.0));
        ASSERT_TRUE(m.setByLabel("数量計算機能を使用する", "1", why));
        EXPECT_EQ(m.working().priceWidth, std::lround(98 * ppi / 96.0));
        EXPECT_EQ(m.working().quantityWidth, std::lround(60 * ppi / 96.0));
        ASSERT_TRUE(m.setByLabel("マークを表示しない", "1", why));
        ASSERT_TRUE(m.setByLabel("年月日は月日だけを使用", "1", why));
        EXPECT_EQ(m.titles()[1], "月日");
        ASSERT_TRUE(m.setByLabel("外枠の角を丸くする", "1", why));
        EXPECT_EQ(m.working().boxCornerRadius, 6);
        // Only two messages appear: the landscape notice for quantity and the notice for hiding
        // the mark.
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].text, kQuantityNeedsLandscape);
        EXPECT_EQ(messages.shown[1].text, quick_text::kHideMark);
        const ComRecord r = m.result();
        EXPECT_EQ(r.useSubjectCodes(), '0');
        EXPECT_EQ(r.hideMarkColumn(), '1');
        EXPECT_TRUE(r.monthDayOnly());
    }
}

TEST(QuickSettings, OpeningChangesNothingAndResetRestoresTheInstallValues)
{
    ScriptedMessages messages;
    ComRecord c = baseCom();
    c.boxCornerRadius = 3;
    c.setPrintLineNumbers('1');
    c.setClosingUnit(ClosingUnit::Month);
    c.fontSize = 10;
    QuickSettingsModel m(c, baseTitles(), 120, messages);
    // Opening changes nothing: the result writes the input's lines.
    EXPECT_EQ(lines(m.result()), lines(c));
    std::string why;
    // The reset button restores the install values for corners, line numbers, closing unit, font
    // size and description codes.
    ASSERT_TRUE(m.setByLabel("初期値に戻す", "", why));
    const ComRecord r = m.result();
    EXPECT_EQ(r.boxCornerRadius, 0);
    EXPECT_EQ(r.printLineNumbers(), '0');
    EXPECT_EQ(r.closingUnit(), ClosingUnit::Year);
    EXPECT_EQ(r.fontSize, 12);
    EXPECT_EQ(r.useDescriptionCodes(), '1');
    EXPECT_EQ(m.control("fontSize").value, 3);
    // The corporate form has no memo, month label or round corners here.
    ComRecord corp = baseCom();
    corp.paperName = "A4YC";
    QuickSettingsModel f(corp, baseTitles(), 96, messages);
    // The corporate form disables the memo, round corners and month label boxes in quick settings
    // too.
    EXPECT_FALSE(f.control("memo").enabled);
    EXPECT_FALSE(f.control("boxRound").enabled);
    EXPECT_FALSE(f.control("printMonthLabel").enabled);
}

namespace {

BookSlots slots()
{
    // Default slots with names on the first two, used as the book type dialog's input.
    BookSlots s = defaultBookSettings(MachineDefaults{"data", "x", 9});
    s[0].bookTitle = "現金出納帳";
    s[1].bookTitle = "自治会";
    return s;
}

TitleBoxes allBoxes()
{
    TitleBoxes b;
    // Every title box is usable, so no column restricts the dialog.
    b.usable.fill(true);
    return b;
}

} // namespace

TEST(BookTypes, OkChecksListFilesAndNames)
{
    struct Case {
        const char *subjectList;
        const char *descriptionList;
        const char *name;
        std::string message;
        bool accepted;
    } cases[] = {
        {"codes/", "codes/", "現金出納帳", "", true},
        {"codes/missing.kmd", "codes/", "現金出納帳", booktype_text::kNoSubjectFile, false},
        {"codes/", "codes/missing.tkd", "現金出納帳", booktype_text::kNoDescriptionFile, false},
        {"codes/kamoku3.kmd", "codes/", "現金出納帳", "", true},
        {"codes/", "codes/", "", booktype_text::kEmptyName, false},
    };
    for (const Case &k : cases) {
        ScriptedMessages messages;
        BookTypeModel m(slots(), 0, "codes", allBoxes(), messages);
        int beeps = 0, writes = 0;
        m.beep = [&] { ++beeps; };
        // Only codes/kamoku3.kmd exists. A path ending in "codes/" names no file; it is accepted
        // and stored as "".
        m.fileExists = [](const std::string &p) { return p == "codes/kamoku3.kmd"; };
        // The write stub counts calls and always reports success.
        m.write = [&](const BookSlots &) { return ++writes > 0; };
        std::string why;
        ASSERT_TRUE(m.setByLabel("科目リスト", k.subjectList, why));
        ASSERT_TRUE(m.setByLabel("摘要リスト", k.descriptionList, why));
        ASSERT_TRUE(m.setByLabel("出納帳名称", k.name, why));
        EXPECT_EQ(m.accept(), k.accepted) << k.subjectList << k.descriptionList << k.name;
        EXPECT_EQ(messages.lastText(), k.message);
        // A refusal shows its message, beeps once and writes nothing; an acceptance writes once.
        EXPECT_EQ(beeps, k.accepted ? 0 : 1);
        EXPECT_EQ(writes, k.accepted ? 1 : 0);
        if (k.accepted) {
            EXPECT_EQ(m.bookSlots()[0].subjectListPath,
                      k.subjectList == std::string("codes/") ? "" : k.subjectList);
        }
    }
}

TEST(BookTypes, ChangingTheTypeAsksAndNoKeepsTheNamesTyped)
{
    for (int answer : {Res::Yes, Res::No}) {
        ScriptedMessages messages;
        BookTypeModel m(slots(), 0, "codes", allBoxes(), messages);
        m.fileExists = [](const std::string &) { return true; };
        std::vector<BookSlots> written;
        m.write = [&](const BookSlots &s) {
            written.push_back(s);
            return true;
        };
        std::string why;
        // Row "2" is slot 1. Accepting asks kAskChangeType: Yes writes twice and makes slot 1
        // current, No writes once and keeps slot 0.
        ASSERT_TRUE(m.setByLabel("行", "2", why));
        ASSERT_TRUE(m.setByLabel("出納帳名称", "子ども会", why));
        ASSERT_TRUE(m.setByLabel("項目名/摘要", "内容", why));
        messages.queue(answer);
        ASSERT_TRUE(m.accept());
        EXPECT_EQ(messages.lastText(), booktype_text::kAskChangeType);
        EXPECT_EQ(m.current(), answer == Res::Yes ? 1 : 0);
        ASSERT_EQ(written.size(), answer == Res::Yes ? 2u : 1u);
        // Either way the last write holds the name and description title typed for slot 1.
        EXPECT_EQ(written.back()[1].bookTitle, "子ども会");
        EXPECT_EQ(written.back()[1].descriptionTitle, "内容");
        EXPECT_EQ(written.back()[1].inUse, 1);
        EXPECT_EQ(written.back()[0].inUse, answer == Res::Yes ? 0 : 1);
    }
}

TEST(BookTypes, FailedWriteKeepsTheDialogOpen)
{
    ScriptedMessages messages;
    BookTypeModel m(slots(), 0, "codes", allBoxes(), messages);
    m.write = [](const BookSlots &) { return false; };
    // When the write fails, accept returns false, so the dialog stays open.
    EXPECT_FALSE(m.accept());
}

TEST(ColumnNames, SwitchingStoresTheSetShownAndOkTheOther)
{
    TitleSet cash{}, deposit{};
    // 13 distinct names per set, so every box shows which set it came from.
    for (std::size_t k = 0; k < 13; ++k) {
        cash[k] = "c" + std::to_string(k);
        deposit[k] = "d" + std::to_string(k);
    }
    // false means a cash book is shown, so the cash names appear first.
    ColumnNamesModel m(cash, deposit, false, allBoxes());
    std::string why;
    EXPECT_EQ(m.control("t10").label, "収入金額");
    ASSERT_TRUE(m.setByLabel("項目名/差引残高", "残高", why));
    // Switching stores the edits of the set shown (残高) and shows the other set; accept stores both
    // sets.
    ASSERT_TRUE(m.setByLabel("預金設定", "", why));
    EXPECT_EQ(m.control("t10").label, "預入れ金額");
    EXPECT_EQ(m.control("t12").text, "d12");
    ASSERT_TRUE(m.setByLabel("項目名/預入れ金額", "預入", why));
    ASSERT_TRUE(m.setByLabel("現金設定", "", why));
    EXPECT_EQ(m.control("t12").text, "残高");
    m.accept();
    EXPECT_EQ(m.cash()[12], "残高");
    EXPECT_EQ(m.deposit()[10], "預入");
    // A deposit book shown: the cash set cannot be chosen.
    ColumnNamesModel d(cash, deposit, true, allBoxes());
    EXPECT_FALSE(d.control("cash").enabled);
    EXPECT_EQ(d.control("t0").text, "d0");
}

TEST(ColumnNames, TitleBoxesOfHiddenColumnsCannotBeUsed)
{
    TitleBoxes boxes = allBoxes();
    boxes.usable[4] = false;
    boxes.memoColumn = false;
    boxes.sectionColumn = true;
    ColumnNamesModel m({}, {}, false, boxes);
    // An unusable box is disabled. The memo and section flags choose the labels of boxes 4 and 5.
    EXPECT_FALSE(m.control("t4").enabled);
    EXPECT_EQ(m.control("t4").label, "補助ｺｰﾄﾞ");
    EXPECT_EQ(m.control("t5").label, "部門欄");
}

TEST(ColourPalette, CellsAndGradients)
{
    // Row 0 in RRGGBB: orange is 0x0080FF as a setting.
    EXPECT_EQ(ColourPaletteModel::cellColour(0, 3), 0x0080FF);
    // The last cell of each half is the end colour; the first is never the start.
    EXPECT_EQ(ColourPaletteModel::cellColour(1, 8), rgbToColour(0xff0000));
    EXPECT_EQ(ColourPaletteModel::cellColour(1, 17), rgbToColour(0x33000d));
    EXPECT_NE(ColourPaletteModel::cellColour(1, 0), rgbToColour(0xfffbfc));
    // S + trunc((E − S) × (k + 1) / 9) per channel: red of row 14's first cell.
    EXPECT_EQ(ColourPaletteModel::cellColour(14, 0) & 0xFF, 0xff + (0x80 - 0xff) * 1 / 9);
    struct Scale {
        int ppi, width, height;
    } scales[] = {{96, 20, 15}, {120, 25, 18}, {144, 30, 22}};
    for (const Scale &s : scales) {
        ColourPaletteModel m(0, s.ppi);
        EXPECT_EQ(m.cellWidth(), s.width);
        EXPECT_EQ(m.rowHeight(), s.height);
        // A click just inside cell 3 of row 0 picks it. Clicks at x = 18 widths or y = 15 heights
        // fall outside the grid and leave the colour as it was.
        ASSERT_TRUE(m.click(3 * s.width + 1, 1));
        EXPECT_EQ(m.colour(), 0x0080FF);
        EXPECT_FALSE(m.click(18 * s.width, 0));
        EXPECT_FALSE(m.click(0, 15 * s.height));
        EXPECT_EQ(m.colour(), 0x0080FF);
    }
}

TEST(ColourPalette, BoxesAndOutline)
{
    ColourPaletteModel m(0, 96);
    // A channel typed above 255 is clamped. Channel 0 is red, which is the low byte of the stored
    // colour.
    m.typeChannel(0, "300");
    EXPECT_EQ(m.channels[0], "255");
    EXPECT_EQ(m.colour(), 255);
    m.typeChannel(1, "");
    EXPECT_EQ(m.colour(), 255) << "a box without a number leaves the colour";
    // Hex is typed as RRGGBB: ff8000 is stored as 0x0080FF, which is 33023 in decimal (128 × 256 +
    // 255).
    ASSERT_TRUE(m.enterHex("ff8000"));
    EXPECT_EQ(m.colour(), 0x0080FF);
    EXPECT_EQ(m.decimalText(), "33023");
    EXPECT_EQ(m.hexText(), "FF8000");
    EXPECT_EQ(m.channels, (std::array<std::string, 3>{"255", "128", "0"}));
    // Wrong lengths, non-hex digits and an empty string are refused and leave the colour
    // unchanged.
    for (const char *bad : {"ff80", "ff80000", "gg8000", ""})
        EXPECT_FALSE(m.enterHex(bad)) << bad;
    EXPECT_EQ(m.colour(), 0x0080FF);
    // White is in row 0 twice: both cells are outlined.
    m.setColour(0xFFFFFF);
    // White appears twice in row 0, so two cells are outlined.
    EXPECT_EQ(m.outlinedCells().size(), 2u);
    EXPECT_EQ(ColourPaletteModel::outlineColour(0, 1), 0x000000);
    EXPECT_EQ(ColourPaletteModel::outlineColour(0, 0), 0xFFFFFF);
    EXPECT_EQ(ColourPaletteModel::outlineColour(0, 2), 0x000000);
}

TEST(ColourPalette, ColourDialogTakesAndReturnsTheCustomColours)
{
    // The chooser stub records the custom colours it receives, reports fail, writes 0x123456 into
    // the first slot and returns answer.
    struct Chooser : ColourChooser {
        std::optional<int> answer;
        bool fail = false;
        std::array<int, 16> seen{};
        std::optional<int> choose(int, std::array<int, 16> &custom, bool &failed) override
        {
            seen = custom;
            failed = fail;
            custom[0] = 0x123456;
            return answer;
        }
    } chooser;
    ScriptedMessages messages;
    std::array<std::string, 16> lines = ComRecord::defaultUserColors();
    // The chooser receives ColorB's value parsed to 0x0080FF.
    lines[1] = "ColorB=0080FF";
    ColourPaletteModel m(0, 96);
    // Cancelled: nothing written back.
    EXPECT_FALSE(m.createColour(chooser, lines, messages));
    EXPECT_EQ(chooser.seen[1], 0x0080FF);
    EXPECT_EQ(lines[0], "ColorA=FFFFFF");
    chooser.answer = 0x00FF00;
    // An answer writes the custom colours back to lines and sets the palette's colour.
    EXPECT_TRUE(m.createColour(chooser, lines, messages));
    EXPECT_EQ(lines[0], "ColorA=123456");
    EXPECT_EQ(lines[1], "ColorB=0080FF");
    EXPECT_EQ(m.colour(), 0x00FF00);
    chooser.fail = true;
    // A failed dialog returns false and shows kColourDialogFailed.
    EXPECT_FALSE(m.createColour(chooser, lines, messages));
    EXPECT_EQ(messages.lastText(), palette_text::kColourDialogFailed);
}
