/*
 * Backs a paged settings dialog for a book's ComRecord: build() creates every control with its
 * page, fill() copies the record into them, and changed(), textLeft() and pressed() react to the
 * user. The rule methods enable or disable controls, show messages through Messages, and write
 * some choices straight into the working copy m_com, such as column widths, paper and fonts.
 * accept() checks the era year and era start, writes every control into a copy of m_com, and
 * stores that copy in m_result. m_filling is true only while fill() runs, so rules called from it
 * neither change settings nor show messages.
 */
#include "settings/detailedsettings.h"

#include <algorithm>
#include <cmath>

namespace vz {

using namespace settings_text;

// One row per form, in the same order as PaperIndex and as the offset tables in printPositionX/Y.
// The paper radio items are the captions and their index is the paper number. pressed() copies the
// three margins of a row into the margin boxes, and the code is what ends up in
// ComRecord::paperName.
const std::array<PaperType, 9> kPaperTypes = {{
    {"Ａ４普通紙タテ", "A4", 15, 20, 20},
    {"Ａ４普通紙ヨコ", "A4Y", 20, 20, 20},
    {"Ａ４普通紙ヨコ法人", "A4YC", 20, 15, 25},
    {"ヒサゴGB773", "GB773", 30, 20, 15},
    {"ヒサゴGB607", "GB607", 32, 18, 10},
    {"OCR用紙JDL461・471", "JDL461", 23, 18, 20},
    {"OCR用紙JDL577", "JDL577", 30, 15, 20},
    {"OCR用紙JDL465", "JDL465", 18, 18, 20},
    {"OCR用紙ミロク32A4ヨコ", "MRC32", 30, 15, 20},
}};

// The named font colours in the order they appear in the fontColour list; build() appends
// kCustomColourName after the last of them.
const std::array<NamedColour, 16> kFontColours = {{
    {"黒", 0x000000},
    {"赤", 0x0000FF},
    {"ﾗｲﾑ", 0x00FF00},
    {"黄", 0x00FFFF},
    {"青", 0xFF0000},
    {"ﾏｾﾞﾝﾀ", 0xFF00FF},
    {"ｼｱﾝ", 0xFFFF00},
    {"銀", 0xC0C0C0},
    {"灰", 0x808080},
    {"栗", 0x000080},
    {"緑", 0x008000},
    {"ｵﾘｰﾌﾞ", 0x008080},
    {"濃紺", 0x800000},
    {"紫", 0x800080},
    {"青緑", 0x808000},
    {"白", 0xFFFFFF},
}};

namespace {

// The pages in their order. PrintLayout (印刷１) holds what is printed and where; PrintDetails
// (印刷２) the colours, the company and section, the outer frame and the printer kind.
enum Page { Screen, ScreenAndPrint, Paper, PrintLayout, PrintDetails, Fonts, Backup, Posting };

// Indices into kPaperTypes. Several tests use the order, such as p >= GB773 for the forms after
// the A4 papers and p <= A4YC for the A4 papers.
enum PaperIndex { A4, A4Y, A4YC, GB773, GB607, JDL461, JDL577, JDL465, MRC32 };

// True only for the GB773 and GB607 forms, the ones that need a paper registered at the printer.
bool isHisago(int p)
{
    return p == GB773 || p == GB607;
}
// Counts on the order of PaperIndex: JDL461, JDL577, JDL465 and MRC32 are all OCR forms.
bool isOcr(int p)
{
    return p >= JDL461;
}

// Splits a YYYYMMDD number and checks it as a Gregorian date. For example, 20240229 gives y 2024,
// m 2, d 29; 2024 is a leap year, so 29 <= 28 + 1 passes, while 20230229 fails.
bool validYmd(int ymd)
{
    const int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years divisible by 100 are leap years only when they are also divisible by 400, so 2000
    // counts and 1900 does not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// An eight-digit date text, or 0.
int eightDigitDate(const std::string &t)
{
    // Exactly eight digits are required, so "2019051" or "2019-05-1" both give 0 before any number
    // is parsed.
    if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    // 0 doubles as "no date" for callers such as accept() and eraNameLeft(), which fall back or
    // refuse when they see it.
    const int v = numberOr(t, 0);
    return validYmd(v) ? v : 0;
}

// ComRecord keeps its switches as '0'/'1' characters, so checks and radio choices pass through
// here before they reach a setter.
char flag(bool on)
{
    return on ? '1' : '0';
}

// The font sizes offered, as text. fill() and fontSizeRule() look sizes up by their string form,
// so a stored size outside 8 to 14 selects nothing.
std::vector<std::string> sizeItems()
{
    return {"8", "9", "10", "11", "12", "13", "14"};
}

// Returns the first exact match, or -1 when s is absent; -1 is what list controls use for "nothing
// selected".
int indexOf(const std::vector<std::string> &items, const std::string &s)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == s)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Looks a stored paper code up among the form codes.
int paperIndex(const std::string &code)
{
    for (std::size_t i = 0; i < kPaperTypes.size(); ++i)
        if (code == kPaperTypes[i].code)
            return static_cast<int>(i);
    // An unknown or empty code falls back to the first form, A4.
    return 0;
}

// Each form keeps its own horizontal print offset. This returns a pointer to the one for the given
// paper, so callers can read or write it in place.
int *printPositionX(ComRecord &c, int paper)
{
    int *const xs[] = {&c.a4PortraitOffsetX, &c.a4LandscapeOffsetX, &c.a4CorporateOffsetX,
                       &c.gb773OffsetX,      &c.gb607OffsetX,       &c.jdl461OffsetX,
                       &c.jdl577OffsetX,     &c.jdl465OffsetX,      &c.mrc32OffsetX};
    // Clamping turns an out-of-range paper number into the first or last form instead of reading
    // outside the array.
    return xs[std::clamp(paper, 0, 8)];
}

int *printPositionY(ComRecord &c, int paper)
{
    int *const ys[] = {&c.a4PortraitOffsetY, &c.a4LandscapeOffsetY, &c.a4CorporateOffsetY,
                       &c.gb773OffsetY,      &c.gb607OffsetY,       &c.jdl461OffsetY,
                       &c.jdl577OffsetY,     &c.jdl465OffsetY,      &c.mrc32OffsetY};
    return ys[std::clamp(paper, 0, 8)];
}

// Model for the small dialog that picks the quantity formula. It shows the price column title, an
// operator, the quantity column title and the column that receives the result, all on one line.
QuantityFormulaModel::QuantityFormulaModel(const TitleRow &titles, int quantityOperator, int resultColumn)
{
    m_title = "計算式の設定";
    m_pages = {{"計算式", kHelpTopic}};
    m_oneLine = true;
    // Entries 8 to 11 of the title row are read here, so the row must hold at least twelve titles.
    add({.id = "price", .label = "定価", .kind = ControlKind::Note, .text = titles[8]});
    add({.id = "operator",
         .label = "演算子",
         .kind = ControlKind::List,
         .items = {"×", "÷", "＋", "－"},
         .value = std::clamp(quantityOperator, 0, 3)});
    add({.id = "quantity", .label = "数量", .kind = ControlKind::Note, .text = titles[9]});
    add({.id = "equals", .label = "", .kind = ControlKind::Note, .text = "＝"});
    // The result list is ordered titles[11] then titles[10]. resultColumn 0 therefore names the
    // column titled 11, and values outside 0..1 are clamped.
    add({.id = "result",
         .label = "計算結果",
         .kind = ControlKind::List,
         .items = {titles[11], titles[10]},
         .value = std::clamp(resultColumn, 0, 1)});
}

// m_com is the working copy the rules edit, and m_result only changes when accept() succeeds. Both
// era bases start from the input's new-era base year.
DetailedSettingsModel::DetailedSettingsModel(const DetailedSettingsInput &in,
                                             const SettingsServices &services, Messages &messages)
    : m_com(in.com), m_result(in.com), m_titles(in.titles), m_services(services), m_messages(messages),
      m_ppi(in.pixelsPerInch), m_startPpi(in.startPixelsPerInch), m_today(in.today),
      m_newEraBase(in.newEraBaseYear), m_resultEraBase(in.newEraBaseYear), m_systemFont(in.systemFontName)
{
    // Maps the name of the page to open first onto a Page. Any other name leaves m_startPage as it
    // is.
    if (in.startPage == "InitSheet1")
        m_startPage = ScreenAndPrint;
    else if (in.startPage == "PaperSheet")
        m_startPage = Paper;
    else if (in.startPage == "PrintSheet")
        m_startPage = PrintLayout;
    else if (in.startPage == "FontSheet")
        m_startPage = Fonts;
    // Without a papers service, m_papers stays empty, so the printer paper list has no items and
    // choosePaper() clears the printer paper name.
    if (m_services.papers)
        m_papers = m_services.papers->papers();
    // build() must run before fill(), because fill() and every rule reach the controls through
    // at() by id.
    build();
    fill();
}

// Creates every control once. The .page index refers to m_pages, whose order matches the Page
// enum. Ids are what changed(), fill() and accept() use, so renaming one means changing it in all
// of them.
void DetailedSettingsModel::build()
{
    m_title = "詳細設定";
    // The numbers beside the page titles are passed through as they are; nothing in this file
    // reads them.
    m_pages = {{"画面", 10082},   {"画面と印刷", 10083}, {"印刷用紙", 10086},     {"印刷１", 10087},
               {"印刷２", 10088}, {"フォント", 10084},   {"バックアップ", 10085}, {"転記名称", 10089}};
    using K = ControlKind;
    // 画面
    add({.id = "inputMode",
         .label = "入力モード",
         .kind = K::Radio,
         .page = Screen,
         .items = {"QZ入力モード", "標準入力モード"}});
    add({.id = "cursorRightEnd",
         .label = "カーソル右端",
         .kind = K::Radio,
         .page = Screen,
         .items = {"全文字を選択", "選択しない"}});
    add({.id = "cellPixels",
         .label = "セルの高さ",
         .kind = K::Number,
         .page = Screen,
         .suffix = "ピクセル",
         .minimum = 1,
         .maximum = 99});
    add({.id = "listDisplay",
         .label = "リストの表示",
         .kind = K::Radio,
         .page = Screen,
         .items = {"ダブルクリックで表示", "シングルクリックで表示", "使用しない"}});
    add({.id = "exportTax", .label = "勘定奉行で消費税を外税とする", .kind = K::Check, .page = Screen});
    add({.id = "gridRowColour", .label = "行の色", .kind = K::Colour, .page = Screen});
    // 画面と印刷
    add({.id = "dateStyle",
         .label = "西暦・和暦の選択",
         .kind = K::Radio,
         .page = ScreenAndPrint,
         .items = {"西暦", "和暦"}});
    add({.id = "eraName",
         .label = "和暦の年号",
         .kind = K::Text,
         .page = ScreenAndPrint,
         .hint = "和暦の年号",
         .maxLength = 8});
    add({.id = "eraYear",
         .label = "和暦の現在年",
         .kind = K::Number,
         .page = ScreenAndPrint,
         .suffix = "年",
         .hint = "和暦の現在年",
         .maxLength = 2});
    add({.id = "eraStart",
         .label = "新元号の開始年月日（西暦）",
         .kind = K::Text,
         .page = ScreenAndPrint,
         .hint = "新元号の開始年月日（西暦）",
         .maxLength = 8});
    add({.id = "carryDisplay",
         .label = "前月繰越金額",
         .kind = K::Radio,
         .page = ScreenAndPrint,
         .items = {"自動表示", "表示しない"}});
    add({.id = "closing",
         .label = "合計・繰越",
         .kind = K::Radio,
         .page = ScreenAndPrint,
         .items = {"年次締め", "月次締め", "日次締め"}});
    add({.id = "monthlySkip",
         .label = "月次計に１行目を加算しない",
         .kind = K::Check,
         .page = ScreenAndPrint});
    add({.id = "monthDay", .label = "年月日は月日だけを使用", .kind = K::Check, .page = ScreenAndPrint});
    add({.id = "alternate", .label = "隔行に色をつける", .kind = K::Check, .page = ScreenAndPrint});
    add({.id = "subjectCodes", .label = "科目コードを使用する", .kind = K::Check, .page = ScreenAndPrint});
    add({.id = "descriptionCodes",
         .label = "摘要コードを使用する",
         .kind = K::Check,
         .page = ScreenAndPrint});
    add({.id = "memo", .label = "補助欄を使う", .kind = K::Check, .page = ScreenAndPrint});
    add({.id = "section", .label = "部門欄を使う", .kind = K::Check, .page = ScreenAndPrint});
    add({.id = "decimals", .label = "金額に小数点を使う", .kind = K::Check, .page = ScreenAndPrint});
    add({.id = "quantity", .label = "数量計算機能を使う", .kind = K::Check, .page = ScreenAndPrint});
    // Opens the formula dialog through pressed(). It is enabled only while the quantity check is
    // on.
    add({.id = "formula",
         .label = "設定",
         .kind = K::Button,
         .page = ScreenAndPrint,
         .hint = "計算式の設定",
         .aliases = {"計算式の設定"}});
    add({.id = "summaryBalance",
         .label = "全科目集計表の残高が必要",
         .kind = K::Check,
         .page = ScreenAndPrint});
    add({.id = "subjectSummaryBalance",
         .label = "科目別集計の残高が必要",
         .kind = K::Check,
         .page = ScreenAndPrint});
    // closingRule() switches this label between the two texts listed as aliases, depending on
    // whether closing is annual.
    add({.id = "summaryCarry",
         .label = "全科目集計表の前月繰越が必要",
         .kind = K::Check,
         .page = ScreenAndPrint,
         .aliases = {"全科目集計表の前月繰越が必要", "全科目集計表の前年度繰越が必要"}});
    // 印刷用紙
    std::vector<std::string> papers;
    // Filled in kPaperTypes order, so the selected radio index is directly a PaperIndex.
    for (const PaperType &p : kPaperTypes)
        papers.push_back(p.caption);
    add({.id = "paper", .label = "用紙選択", .kind = K::Radio, .page = Paper, .items = papers});
    // Items are filled in later by choosePaper() from m_papers; value -1 means no printer paper is
    // selected yet.
    add({.id = "printerPaper", .label = "プリンタ用紙一覧", .kind = K::List, .page = Paper, .value = -1});
    add({.id = "paperNotice", .label = "", .kind = K::Note, .page = Paper});
    add({.id = "marginLeft",
         .label = "左マージン",
         .kind = K::Number,
         .page = Paper,
         .minimum = -50,
         .maximum = 50});
    add({.id = "marginTop",
         .label = "上マージン",
         .kind = K::Number,
         .page = Paper,
         .minimum = -50,
         .maximum = 50});
    add({.id = "marginBottom",
         .label = "下マージン",
         .kind = K::Number,
         .page = Paper,
         .minimum = -50,
         .maximum = 50});
    add({.id = "marginDefaults", .label = "マージン初期値", .kind = K::Button, .page = Paper});
    // 印刷１
    add({.id = "headingWidth",
         .label = "項目幅",
         .kind = K::Radio,
         .page = PrintLayout,
         .items = {"セル連動項目", "固定項目"}});
    add({.id = "titlePrint",
         .label = "タイトルの印刷",
         .kind = K::Radio,
         .page = PrintLayout,
         .items = {"年号＋現金出納帳名", "現金出納帳名のみ"}});
    add({.id = "positionX",
         .label = "左右方向",
         .kind = K::Number,
         .page = PrintLayout,
         .group = "印字位置微調整",
         .minimum = -50,
         .maximum = 50});
    add({.id = "positionY",
         .label = "上下方向",
         .kind = K::Number,
         .page = PrintLayout,
         .group = "印字位置微調整",
         .minimum = -50,
         .maximum = 50});
    add({.id = "printLineNumbers", .label = "行番号を印刷する", .kind = K::Check, .page = PrintLayout});
    add({.id = "printMonthLabel", .label = "「○○月分」を印刷する", .kind = K::Check, .page = PrintLayout});
    add({.id = "printOverflow", .label = "はみ出し合計行を印刷する", .kind = K::Check, .page = PrintLayout});
    add({.id = "a4LastRow",
         .label = "Ａ４用紙最下行（月締）",
         .kind = K::Radio,
         .page = PrintLayout,
         .items = {"印刷しない", "「ページ小計」を印刷", "「次ページへ繰越」を印刷"}});
    add({.id = "colorPrint", .label = "カラー印刷をする", .kind = K::Check, .page = PrintLayout});
    // 印刷２
    add({.id = "lineColour", .label = "線の色", .kind = K::Colour, .page = PrintDetails});
    add({.id = "headingColour", .label = "項目の色", .kind = K::Colour, .page = PrintDetails});
    add({.id = "printRowColour", .label = "行の色", .kind = K::Colour, .page = PrintDetails});
    add({.id = "companyCode",
         .label = "会社ｺｰﾄﾞ",
         .kind = K::Text,
         .page = PrintDetails,
         .group = "会社・部門"});
    add({.id = "companyName",
         .label = "会社名",
         .kind = K::Text,
         .page = PrintDetails,
         .group = "会社・部門"});
    add({.id = "sectionCode",
         .label = "部門ｺｰﾄﾞ",
         .kind = K::Text,
         .page = PrintDetails,
         .group = "会社・部門"});
    add({.id = "sectionName",
         .label = "部門名",
         .kind = K::Text,
         .page = PrintDetails,
         .group = "会社・部門"});
    add({.id = "boxLineWidth",
         .label = "線太さ",
         .kind = K::Number,
         .page = PrintDetails,
         .group = "外枠",
         .minimum = 1,
         .maximum = 5});
    add({.id = "boxRound",
         .label = "角丸",
         .kind = K::Number,
         .page = PrintDetails,
         .group = "外枠",
         .suffix = "(標準値=5)",
         .minimum = 0,
         .maximum = 20});
    add({.id = "printerKind",
         .label = "プリンタの種類",
         .kind = K::Radio,
         .page = PrintDetails,
         .items = {"ネットワークプリンタ", "ローカルプリンタ"}});
    // フォント
    std::vector<std::string> fonts =
        m_services.fonts ? fontBoxItems(*m_services.fonts) : std::vector<std::string>{};
    add({.id = "screenFont", .label = "表示用フォント名", .kind = K::List, .page = Fonts, .items = fonts});
    add({.id = "fontSize", .label = "文字サイズ", .kind = K::List, .page = Fonts, .items = sizeItems()});
    std::vector<std::string> colours;
    for (const NamedColour &c : kFontColours)
        colours.push_back(c.name);
    // The custom entry is added last, after all the named colours.
    colours.push_back(kCustomColourName);
    add({.id = "fontColour", .label = "文字色", .kind = K::ColourList, .page = Fonts, .items = colours});
    add({.id = "printFont", .label = "印刷用フォント名", .kind = K::List, .page = Fonts, .items = fonts});
    add({.id = "fontScope",
         .label = "フォントの適用範囲",
         .kind = K::Radio,
         .page = Fonts,
         .items = {"出納帳（表）だけを変更", "vozirOD全体を変更"}});
    add({.id = "fontSample",
         .label = "",
         .kind = K::Note,
         .page = Fonts,
         .text = "サンプル文字　５月分電気料　8,930"});
    // バックアップ
    add({.id = "backupOnSave",
         .label = "保存時バックアップ",
         .kind = K::Radio,
         .page = Backup,
         .items = {"しない", "する"}});
    add({.id = "autoBackup",
         .label = "自動バックアップ",
         .kind = K::Radio,
         .page = Backup,
         .items = {"しない", "する"}});
    add({.id = "backupMethod",
         .label = "バックアップ方法",
         .kind = K::Radio,
         .page = Backup,
         .items = {"？分おきにバックアップ", "操作を止めてから？秒後にバックアップ"}});
    add({.id = "interval",
         .label = "間隔",
         .kind = K::Number,
         .page = Backup,
         .suffix = "分後にバックアップします。",
         .minimum = 1,
         .maximum = 120});
    // 転記名称
    add({.id = "depositIn",
         .label = "預金への入金記帳",
         .kind = K::Radio,
         .page = Posting,
         .items = {"現金出納帳の内容をそのまま転記", "内容を変更して記帳"}});
    add({.id = "inSubject",
         .label = "科目名",
         .kind = K::Text,
         .page = Posting,
         .group = "内容変更",
         .aliases = {"預金への入金記帳/科目名"}});
    add({.id = "inDescription",
         .label = "摘要",
         .kind = K::Text,
         .page = Posting,
         .group = "内容変更",
         .aliases = {"預金への入金記帳/摘要"}});
    add({.id = "depositOut",
         .label = "預金からの出金記帳",
         .kind = K::Radio,
         .page = Posting,
         .items = {"現金出納帳の内容をそのまま転記", "内容を変更して記帳"}});
    add({.id = "outSubject",
         .label = "科目名",
         .kind = K::Text,
         .page = Posting,
         .group = "内容変更",
         .aliases = {"預金からの出金記帳/科目名"}});
    add({.id = "outDescription",
         .label = "摘要",
         .kind = K::Text,
         .page = Posting,
         .group = "内容変更",
         .aliases = {"預金からの出金記帳/摘要"}});
}

// Pixel height of the stored screen font at its stored size and style. The value 16 stands in when
// there is no font service.
int DetailedSettingsModel::fontHeight() const
{
    if (!m_services.fonts)
        return 16;
    return m_services.fonts->pixelHeight(m_com.fontName, m_com.fontSize, m_com.fontStyle);
}

// Copies m_com into the controls. It then applies the enabling rules against those values,
// choosing the quiet variants where one exists, so opening the dialog does not change the record.
void DetailedSettingsModel::fill()
{
    // Filling only sets the controls and what they enable: no setting, width, title or
    // cell changes, and no message.
    m_filling = true;
    const ComRecord &c = m_com;
    auto set = [this](const std::string &id, int v) { at(id).value = v; };
    // Turns a stored '0'/'1'/'2' character into an item index and clamps it into range. For
    // example, '5' with 3 items gives 2, and any character below '0' gives 0.
    auto digit = [](char ch, int items) { return std::clamp(ch - '0', 0, items - 1); };
    set("inputMode", digit(c.inputMode(), 2));
    set("cursorRightEnd", digit(c.cursorRightEnd(), 2));
    // A positive stored row height is shown as it is. Zero or less means the height was never set,
    // so the height the grid would use now is shown instead.
    if (c.rowHeightPixels > 0) {
        at("cellPixels").text = std::to_string(c.rowHeightPixels);
    } else {
        // The height the grid uses now, in the box's units.
        const int a = c.fontName == "メイリオ" ? 2 : 5;
        // Integer arithmetic. With m_ppi 144, a font height of 16 and a = 5, the extra is 5 * 144
        // / 96 = 7, so px = 23, and the box shows lround(23 * 96 / 144) = 15.
        const int px = fontHeight() + a * m_ppi / 96;
        at("cellPixels").text = std::to_string(std::lround(px * 96.0 / m_ppi));
    }
    set("listDisplay", digit(c.listDisplay(), 3));
    set("exportTax", c.exportsTaxExclusive());
    set("gridRowColour", c.gridAlternateRowColor);
    set("dateStyle", c.dateStyle() == DateStyle::Era ? 1 : 0);
    at("eraName").text = c.currentEraName;
    // The era year shown is the current year minus the stored era base. For example, today
    // 20250315 with base 2018 shows 7.
    at("eraYear").text = std::to_string(m_today / 10000 - c.currentEraBaseYear);
    at("eraStart").text = std::to_string(c.currentEraStart);
    set("carryDisplay", digit(c.carryAmountDisplay(), 2));
    set("closing", digit(static_cast<char>(c.closingUnit()), 3));
    set("monthlySkip", c.monthlyTotalLeavesOutFirstRow());
    set("monthDay", c.monthDayOnly());
    set("alternate", c.alternatesRowColours());
    set("subjectCodes", c.usesSubjectCodes());
    set("descriptionCodes", c.usesDescriptionCodes());
    set("memo", c.usesMemoColumn());
    set("section", c.usesSectionColumn());
    set("decimals", c.usesDecimals());
    set("quantity", c.calculatesQuantity());
    set("summaryBalance", c.summaryShowsBalance());
    set("subjectSummaryBalance", c.subjectSummaryShowsBalance());
    set("summaryCarry", c.summaryKeepsCarry());
    set("paper", paperIndex(c.paperName));
    at("marginLeft").text = std::to_string(c.printLeftMargin);
    at("marginTop").text = std::to_string(c.printTopMargin);
    at("marginBottom").text = std::to_string(c.printBottomMargin);
    set("headingWidth", digit(c.headingWidth(), 2));
    set("titlePrint", digit(c.titlePrint(), 2));
    set("printLineNumbers", c.printsLineNumbers());
    set("printMonthLabel", c.printsMonthLabel());
    set("printOverflow", c.printsOverflowTotal());
    set("a4LastRow", digit(c.a4LastRowMonthly(), 3));
    set("colorPrint", c.printsInColour());
    set("lineColour", c.printLineColor);
    set("headingColour", c.printHeadingColor);
    set("printRowColour", c.printAlternateRowColor);
    at("companyCode").text = c.companyCode;
    at("companyName").text = c.companyName;
    at("sectionCode").text = c.sectionCode;
    at("sectionName").text = c.sectionName;
    at("boxLineWidth").text = std::to_string(c.boxLineWidth);
    at("boxRound").text = std::to_string(c.boxCornerRadius);
    set("printerKind", digit(c.printerKind(), 2));
    // A stored font that is not installed is still shown (and kept).
    for (const char *id : {"screenFont", "printFont"}) {
        const std::string &name = std::string(id) == "screenFont" ? c.fontName : c.printFontName;
        Control &box = at(id);
        // A stored font missing from the installed list is added as an extra item, so the
        // selection never drops it silently.
        if (!name.empty() && indexOf(box.items, name) < 0)
            box.items.push_back(name);
        box.value = indexOf(box.items, name);
    }
    set("fontSize", indexOf(at("fontSize").items, std::to_string(c.fontSize)));
    set("fontColour", c.fontColor);
    set("fontScope", digit(c.fontScope(), 2));
    set("backupOnSave", digit(c.backupOnSave(), 2));
    set("autoBackup", digit(c.autoBackup(), 2));
    set("backupMethod", digit(c.autoBackupMethod(), 2));
    at("interval").text = std::to_string(c.autoBackupInterval);
    set("depositIn", digit(c.depositInEntry(), 2));
    set("depositOut", digit(c.depositOutEntry(), 2));
    at("inSubject").text = c.depositInSubject;
    at("inDescription").text = c.depositInDescription;
    at("outSubject").text = c.depositOutSubject;
    at("outDescription").text = c.depositOutDescription;

    // What the values enable, page by page.
    enable("cursorRightEnd", value("inputMode") == 0);
    // From here on, only enabling and labels are applied. The calls that could change the record
    // are made with byUser false or are guarded by m_filling.
    dateStyleRule();
    enable("monthlySkip", value("closing") != 0);
    closingRule();
    enable("formula", checked("quantity"));
    // With byUser false, choosePaper() only enables the controls the paper allows and selects the
    // printer paper by exact name; it does not touch the record.
    choosePaper(false, false);
    loadPrintPosition();
    backupRule();
    postingRule();
    m_filling = false;
}

// Called after the user changes a control. Most ids go to a rule method. Some write their value
// into m_com at once, because later rules, such as those that read the paper or the font, depend
// on the updated record.
void DetailedSettingsModel::changed(const std::string &id)
{
    ComRecord &c = m_com;
    if (id == "inputMode") {
        inputModeRule();
    } else if (id == "cellPixels") {
        cellHeightRule();
    } else if (id == "alternate") {
        c.setAlternateRowColor(flag(checked(id)));
    } else if (id == "gridRowColour") {
        c.gridAlternateRowColor = value(id);
    } else if (id == "dateStyle") {
        dateStyleRule();
    } else if (id == "closing") {
        closingRule();
    } else if (id == "monthDay") {
        // The month-day-only option is refused for every form from GB773 on, and the check is
        // undone. On an A4 paper, checking it switches the title print to the second choice.
        if (checked(id) && paper() >= GB773) {
            m_messages.information(kA4Only);
            at(id).value = 0;
        } else if (checked(id)) {
            at("titlePrint").value = 1;
        }
    } else if (id == "subjectCodes" || id == "descriptionCodes" || id == "memo" || id == "section") {
        // All four checks share one rule. The code checks and the paper-bound columns are treated
        // differently inside columnCheckRule().
        columnCheckRule(id);
    } else if (id == "quantity") {
        quantityRule(m_filling);
    } else if (id == "decimals") {
        if (checked(id) && checked("quantity")) {
            m_messages.information(kNotWithQuantity);
            at(id).value = 0;
        }
    } else if (id == "paper") {
        // Passing !m_filling means only a real user choice resets the record and shows the printer
        // paper notice.
        choosePaper(!m_filling, !m_filling);
    } else if (id == "printerPaper") {
        const int i = value(id);
        // An index outside m_papers, including -1, leaves the stored printer paper as it is.
        if (i >= 0 && static_cast<std::size_t>(i) < m_papers.size()) {
            c.printerPaperName = m_papers[static_cast<std::size_t>(i)].name;
            c.printerPaperNumber = m_papers[static_cast<std::size_t>(i)].code;
        }
        // Passed with byUser true but no notice: the defaults for the paper are reapplied without
        // the message for the GB forms.
        choosePaper(true, false);
    } else if (id == "positionX") {
        *printPositionX(c, paper()) = numberOr(text(id), 0);
    } else if (id == "positionY") {
        *printPositionY(c, paper()) = numberOr(text(id), 0);
    } else if (id == "printFont") {
        printFontRule();
    } else if (id == "screenFont") {
        screenFontRule();
    } else if (id == "fontSize") {
        fontSizeRule();
    } else if (id == "fontScope") {
        c.setFontScope(flag(value(id) == 1));
        m_layoutNeeded = true;
    } else if (id == "autoBackup" || id == "backupMethod") {
        backupRule();
    } else if (id == "depositIn" || id == "depositOut") {
        postingRule();
    }
}

// The cursor-at-right-end choice applies only to the first input mode. Choosing the standard mode
// disables it and shows a notice each time.
void DetailedSettingsModel::inputModeRule()
{
    const bool standard = value("inputMode") == 1;
    enable("cursorRightEnd", !standard);
    if (standard)
        m_messages.information(kStandardInputMode);
}

// Checks the row height typed in the cellPixels box against the screen font. The box holds units
// of 96 per inch, and m_ppi converts them to real pixels.
void DetailedSettingsModel::cellHeightRule()
{
    // Marks the height as edited, so accept() writes rowHeightPixels and textLeft() stops
    // validating it again.
    m_cellTouched = true;
    Control &box = at("cellPixels");
    const int n = std::clamp(numberOr(box.text, 1), 1, 99);
    // For example, with m_ppi 120 and n 20, px = lround(20 * 120 / 96) = 25.
    const int px = static_cast<int>(std::lround(n * m_ppi / 96.0));
    const int least = fontHeight() + 2;
    // If the font height is 24, least is 26 and 25 is too low. The box becomes (26 * 96 + 119) /
    // 120 = 21, the smallest value whose scaled height, 26.25, is enough.
    if (px < least) {
        m_messages.information(kCellTooLow);
        // The smallest number whose scaled height reaches it.
        box.text = std::to_string((least * 96 + m_ppi - 1) / m_ppi);
    } else {
        box.text = std::to_string(n);
    }
}

// The era name box is editable only while the era style is chosen.
void DetailedSettingsModel::dateStyleRule()
{
    enable("eraName", value("dateStyle") == 1);
}

// With annual closing the monthly-skip check does not apply: it is disabled and, outside fill(),
// unchecked. The carry label follows the closing unit.
void DetailedSettingsModel::closingRule()
{
    const bool annual = value("closing") == 0;
    enable("monthlySkip", !annual);
    // During fill() the stored value stays checked even though the box is disabled, so opening the
    // dialog does not change the setting.
    if (annual && !m_filling)
        at("monthlySkip").value = 0;
    at("summaryCarry").label = annual ? "全科目集計表の前年度繰越が必要" : "全科目集計表の前月繰越が必要";
}

// Writes the column switches to m_com as soon as they are checked. A column being turned on gets a
// width when it has none.
void DetailedSettingsModel::columnCheckRule(const std::string &id)
{
    ComRecord &c = m_com;
    const bool on = checked(id);
    if (id == "subjectCodes") {
        // The subject-code flag is written as the inverse of the check, and accept() writes it the
        // same way, so both paths agree.
        c.setUseSubjectCodes(flag(!on));
        // Off sets the width to -1. On keeps an existing positive width or starts at 41.
        c.subjectCodeWidth = on ? (c.subjectCodeWidth <= 0 ? 41 : c.subjectCodeWidth) : -1;
        return;
    }
    if (id == "descriptionCodes") {
        c.setUseDescriptionCodes(flag(!on));
        c.descriptionCodeWidth = on ? (c.descriptionCodeWidth <= 0 ? 41 : c.descriptionCodeWidth) : -1;
        return;
    }
    // The memo and section columns belong to the paper on these forms.
    if (paper() == A4YC || paper() == JDL577 || paper() == MRC32)
        return;
    // Reached only for the plain papers: on the A4YC, JDL577 and MRC32 forms the return above
    // leaves the memo and section columns as the paper set them.
    if (id == "memo") {
        c.setUseMemoColumn(flag(on));
        if (on && c.memoWidth <= 0)
            c.memoWidth = 91;
    } else {
        c.setUseSectionColumn(flag(on));
        if (on && c.sectionColumnWidth <= 0)
            c.sectionColumnWidth = 91;
    }
}

// Keeps the quantity calculation and decimal amounts exclusive, and sets the price and quantity
// widths. quiet suppresses only the landscape notice.
void DetailedSettingsModel::quantityRule(bool quiet)
{
    ComRecord &c = m_com;
    // The decimals rule in changed() refuses the opposite order, so the two checks are never both
    // on.
    if (checked("quantity") && checked("decimals")) {
        m_messages.information(kNotWithDecimals);
        at("quantity").value = 0;
    }
    const bool on = checked("quantity");
    c.setQuantityCalc(flag(on));
    enable("formula", on);
    if (on) {
        if (c.priceWidth <= 0)
            c.priceWidth = 98;
        if (c.quantityWidth <= 0)
            c.quantityWidth = 98;
        // The notice appears for every paper except A4Y and A4YC, including the forms on which
        // choosePaper() turns quantities off anyway.
        if (!quiet && paper() != A4Y && paper() != A4YC)
            m_messages.information(kQuantityNeedsLandscape);
    } else {
        // -1 widths go with the feature being off; the record does not keep the old widths.
        c.priceWidth = -1;
        c.quantityWidth = -1;
    }
}

// Name of the printer paper at index i, or an empty string for -1 or any other index out of range.
std::string DetailedSettingsModel::paperNameOf(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < m_papers.size()
               ? m_papers[static_cast<std::size_t>(i)].name
               : std::string();
}

// Shows the print offsets stored for the current paper. It must run after a paper change, because
// each paper has its own pair of offsets.
void DetailedSettingsModel::loadPrintPosition()
{
    at("positionX").text = std::to_string(*printPositionX(m_com, paper()));
    at("positionY").text = std::to_string(*printPositionY(m_com, paper()));
}

// Applies everything a paper decides. With byUser false it only sets enabling and the printer
// paper selection. With byUser true it also rewrites the record's paper, printer paper, column
// widths, titles and print font, in the numbered steps below. notice adds the printer paper
// message for the GB forms.
void DetailedSettingsModel::choosePaper(bool byUser, bool notice)
{
    ComRecord &c = m_com;
    const int p = paper();
    Control &list = at("printerPaper");
    list.items.clear();
    for (const PrinterPaper &pp : m_papers)
        list.items.push_back(pp.name);
    // Selects the printer paper whose name exactly equals the stored one, or nothing when there is
    // none.
    auto selectEqual = [&] {
        list.value = -1;
        for (std::size_t i = 0; i < m_papers.size(); ++i)
            if (m_papers[i].name == c.printerPaperName) {
                list.value = static_cast<int>(i);
                break;
            }
    };
    // Only A4 portrait and A4Y count here; A4YC is handled as a form with fixed columns.
    const bool a4 = p == A4 || p == A4Y;
    // The quiet path used by fill(): the same enabling as the full path, but nothing written to
    // the record.
    if (!byUser) {
        // Only what the chosen paper enables.
        const bool section = p == A4YC || p == JDL577;
        enable("sectionCode", section);
        enable("sectionName", section);
        enable("quantity", p <= A4YC);
        enable("memo", a4);
        enable("section", a4);
        enable("printerPaper", isHisago(p));
        at("paperNotice").text = isHisago(p) ? kChoosePrinterPaper : "";
        selectEqual();
        return;
    }
    // 1. Everything the paper decides starts disabled.
    enable("sectionCode", false);
    // The printer paper number is reset to 9 just below, before step 2 searches again.
    enable("sectionName", false);
    enable("printerPaper", false);
    enable("quantity", false);
    at("paperNotice").text.clear();
    c.printerPaperNumber = 9;
    // 2. The printer's paper for the form.
    const std::string wanted = isHisago(p) ? c.printerPaperName : std::string("A4");
    // Picks the first printer paper whose name contains the wanted text. The GB forms look for the
    // stored printer paper name and every other paper looks for "A4". Without a match the list
    // selects nothing.
    list.value = -1;
    for (std::size_t i = 0; i < m_papers.size(); ++i)
        if (m_papers[i].name.find(wanted) != std::string::npos) {
            list.value = static_cast<int>(i);
            c.printerPaperName = m_papers[i].name;
            c.printerPaperNumber = m_papers[i].code;
            break;
        }
    // With no printer papers at all, the stored printer paper name is dropped.
    if (m_papers.empty())
        c.printerPaperName.clear();
    // 3. The ヒサゴ forms need a paper registered at the printer.
    if (notice && isHisago(p))
        m_messages.information(kHisagoPaper);
    // 4.
    loadPrintPosition();
    // 5. By paper type.
    auto uncheckMonthDay = [&] {
        // Unchecks month-day-only and says so, but only when it was checked, so the message
        // appears only if something changed.
        if (checked("monthDay")) {
            at("monthDay").value = 0;
            m_messages.information(kMonthDayUnchecked);
        }
    };
    // The OCR forms accept only kPGothic or kPMincho. Any other print font becomes kPGothic, and
    // month-day-only is turned off.
    auto ocrFont = [&] {
        uncheckMonthDay();
        if (c.printFontName != kPGothic && c.printFontName != kPMincho)
            c.printFontName = kPGothic;
    };
    // Unchecks quantity and runs quantityRule() quietly, so the price and quantity widths go to -1
    // along with the check.
    auto uncheckQuantity = [&] {
        if (checked("quantity")) {
            at("quantity").value = 0;
            quantityRule(true);
        }
    };
    // Per-form settings. The code after the switch adds more for the forms from GB773 on, so a
    // form can be handled in both places.
    switch (p) {
    case A4:
    case A4Y:
        c.sectionCodeWidth = -1;
        enable("quantity", true);
        break;
    case A4YC:
        enable("quantity", true);
        enable("sectionCode", true);
        enable("sectionName", true);
        // A4YC gives the section and sub codes a width of 60 only when the section code width is
        // -1; an existing width is kept.
        if (c.sectionCodeWidth == -1)
            c.formSubCodeWidth = c.sectionCodeWidth = 60;
        break;
    case GB773:
    case GB607:
        uncheckMonthDay();
        if (m_services.fonts) {
            const PitchTest t = pitchOf(*m_services.fonts, c.printFontName, c.fontSize);
            if (!t.fixedPitch)
                c.printFontName = kFixedGothic;
        }
        break;
    case JDL577:
        // JDL577 always sets both widths to 60 and renames title entries 4 and 5; the code after
        // the switch does not touch its section width.
        c.formSubCodeWidth = c.sectionCodeWidth = 60;
        m_titles[4] = "補助ｺｰﾄﾞ";
        m_titles[5] = "部門ｺｰﾄﾞ";
        enable("sectionCode", true);
        enable("sectionName", true);
        uncheckQuantity();
        ocrFont();
        break;
    default:
        break;
    }
    // Covers GB773, GB607, JDL461, JDL465 and MRC32. Each loses the quantity calculation, and all
    // but MRC32 lose the section code width.
    if (p >= GB773 && p != JDL577) {
        if (p != MRC32)
            c.sectionCodeWidth = -1;
        uncheckQuantity();
    }
    // JDL461, JDL465 and MRC32 all get the OCR font rule; JDL465 and MRC32 also get sub-code
    // widths only when none are set.
    if (p == JDL461) {
        ocrFont();
    } else if (p == JDL465) {
        if (c.formSubCodeWidth < 0)
            c.formSubCodeWidth = 60;
        c.sectionCodeWidth = -1;
        m_titles[4] = "補助ｺｰﾄﾞ";
        ocrFont();
    } else if (p == MRC32) {
        if (c.formSubCodeWidth < 0)
            c.formSubCodeWidth = 60;
        if (c.sectionCodeWidth < 0)
            c.sectionCodeWidth = 60;
        m_titles[4] = "補助ｺｰﾄﾞ";
        m_titles[5] = "伝票No";
        ocrFont();
    }
    // 6. The memo and section columns are the plain A4 papers' own.
    enable("memo", a4);
    enable("section", a4);
    // Off the plain A4 papers the memo and section columns are unchecked and their widths set to
    // 0. On the A4 papers both widths are reset to 91 whether the columns are used or not.
    if (!a4) {
        at("memo").value = 0;
        at("section").value = 0;
        c.setUseMemoColumn('0');
        c.setUseSectionColumn('0');
        c.memoWidth = 0;
        c.sectionColumnWidth = 0;
    } else {
        c.memoWidth = 91;
        c.sectionColumnWidth = 91;
    }
    // 7.
    if (isHisago(p)) {
        // For the GB forms the exact-name selection replaces the substring match from step 2. Its
        // code is written only if that name is actually in the list.
        enable("printerPaper", true);
        selectEqual();
        if (list.value >= 0)
            c.printerPaperNumber = m_papers[static_cast<std::size_t>(list.value)].code;
        at("paperNotice").text = kChoosePrinterPaper;
    } else {
        // The other papers keep the number found in step 2 but not its name.
        c.printerPaperName.clear();
    }
    // p comes from the paper radio, so it indexes kPaperTypes directly.
    c.paperName = kPaperTypes[static_cast<std::size_t>(p)].code;
    // 8.
    m_layoutNeeded = true;
    // The print font box shows what the paper left.
    Control &font = at("printFont");
    // Steps 5 may have replaced the print font, so the font box is synced with it, with the font
    // added if it is not installed.
    if (!c.printFontName.empty() && indexOf(font.items, c.printFontName) < 0)
        font.items.push_back(c.printFontName);
    font.value = indexOf(font.items, c.printFontName);
}

// Stores the chosen print font, then enforces what the current paper allows. The GB forms need a
// fixed-pitch font and the OCR forms need kPGothic or kPMincho; a font that does not fit is
// replaced and the user is told.
void DetailedSettingsModel::printFontRule()
{
    ComRecord &c = m_com;
    const Control &box = control("printFont");
    // No selection clears the stored print font name.
    c.printFontName = box.value >= 0 ? box.items[static_cast<std::size_t>(box.value)] : std::string();
    const int p = paper();
    std::string replacement;
    if (isHisago(p)) {
        // Without a font service the font is treated as fixed pitch, so nothing is replaced.
        const PitchTest t =
            m_services.fonts ? pitchOf(*m_services.fonts, c.printFontName, c.fontSize) : PitchTest{true};
        // A fixed-pitch font is refused as well when pitchOf() reports halfWidthSpaces.
        if (!t.fixedPitch || t.halfWidthSpaces) {
            m_messages.information(
                std::string("印刷用紙が「") + kPaperTypes[static_cast<std::size_t>(p)].caption +
                "」の場合、可変ピッチフォントは使用できません。\rとりあえず固定ピッチフォント（ＭＳ "
                "ゴシック）に変更します。");
            replacement = kFixedGothic;
        }
    } else if (isOcr(p) && c.printFontName != kPGothic && c.printFontName != kPMincho) {
        // Indexed by p - JDL461, so JDL461 to MRC32 map to entries 0 to 3. isOcr() has already
        // ensured p is in that range.
        static const char *const forms[] = {"JDL461,471", "JDL577", "JDL465", "ミロク32"};
        m_messages.information(std::string("印刷用紙が「") + forms[p - JDL461] +
                               "」の場合、ＭＳ ＰゴシックとＭＳ Ｐ明朝が使用できます。\rとりあえずＭＳ "
                               "Ｐゴシックに変更します。");
        replacement = kPGothic;
    }
    // The replacement is written to the record and selected in the box, and added to the box if it
    // is not installed.
    if (!replacement.empty()) {
        c.printFontName = replacement;
        Control &font = at("printFont");
        if (indexOf(font.items, replacement) < 0)
            font.items.push_back(replacement);
        font.value = indexOf(font.items, replacement);
    }
}

// Stores the selected screen font and asks for a new layout. No selection leaves the stored name
// as it is, but still requests the layout.
void DetailedSettingsModel::screenFontRule()
{
    const Control &box = control("screenFont");
    if (box.value >= 0)
        m_com.fontName = box.items[static_cast<std::size_t>(box.value)];
    m_layoutNeeded = true;
}

// Stores the chosen font size. On GB607 any size other than 12 is refused and 12 is selected
// again.
void DetailedSettingsModel::fontSizeRule()
{
    Control &box = at("fontSize");
    // If "12" were absent from the items, indexOf would give -1 and the size would stay unchanged.
    if (paper() == GB607 && (box.value < 0 || box.items[static_cast<std::size_t>(box.value)] != "12")) {
        m_messages.information(kGb607Size);
        box.value = indexOf(box.items, "12");
    }
    // numberOr falls back to 12 if the item text is not a number.
    if (box.value >= 0)
        m_com.fontSize = numberOr(box.items[static_cast<std::size_t>(box.value)], 12);
    m_layoutNeeded = true;
}

// Runs when the size list is pointed at. Once the screen scale differs from the one at start, the
// size list is disabled with a notice and listeners are told.
void DetailedSettingsModel::sizeListPointed()
{
    // After the first notice the box is disabled, so this returns early and the message appears
    // only once.
    if (m_ppi == m_startPpi || !control("fontSize").enabled)
        return;
    m_messages.information(kScaleChanged);
    enable("fontSize", false);
    if (onChanged)
        onChanged();
}

// Method and interval apply only to automatic backup. The interval's unit text follows the method:
// minutes for the first method, seconds for the second.
void DetailedSettingsModel::backupRule()
{
    const bool on = value("autoBackup") == 1;
    enable("backupMethod", on);
    enable("interval", on);
    at("interval").suffix =
        value("backupMethod") == 0 ? "分後にバックアップします。" : "秒後にバックアップします。";
}

// The subject and description for deposits are editable only when the matching entry mode is the
// second, "change the content". The outgoing subject is always disabled.
void DetailedSettingsModel::postingRule()
{
    const bool in = value("depositIn") == 1;
    enable("inSubject", in);
    enable("inDescription", in);
    enable("outSubject", false);
    enable("outDescription", value("depositOut") == 1);
}

// Called when focus leaves a text box; this is where the era name, era start and untouched cell
// height are checked.
void DetailedSettingsModel::textLeft(const std::string &id)
{
    // Leaving the era name recomputes the era year shown, from the era start typed in the dialog
    // or from the stored one.
    if (id == "eraName") {
        eraNameLeft();
    } else if (id == "eraStart") {
        // Only the length is checked here; accept() checks the date itself and refuses the dialog.
        if (text(id).size() != 8)
            m_messages.information(kEraStartForm);
    } else if (id == "cellPixels" && !m_cellTouched) {
        cellHeightRule();
    }
}

void DetailedSettingsModel::eraNameLeft()
{
    Control &name = at("eraName");
    const int year = m_today / 10000;
    // The start typed in the dialog counts once it is a date.
    int start = eightDigitDate(text("eraStart"));
    // A start typed in the dialog that is not yet a valid date falls back to the stored start.
    if (!start)
        start = m_com.currentEraStart;
    // An emptied name is restored from the record rather than kept empty.
    if (name.text.empty())
        name.text = m_com.currentEraName;
    // Dates are compared as YYYYMMDD numbers, so m_today >= start means the start day has been
    // reached.
    if (name.text == "平成") {
        if (m_today >= start) {
            m_messages.information(kHeiseiEnded);
            // The stored name is used unless it is the same name, in which case the next era name
            // is used.
            name.text = m_com.currentEraName == "平成" ? "令和" : m_com.currentEraName;
            at("eraYear").text = std::to_string(year - (start / 10000 - 1));
            return;
        }
        // Before the start the old name stays, with the year counted from 1988. For example, 2018
        // gives 30.
        at("eraYear").text = std::to_string(year - 1988);
        return;
    }
    // A new name typed before its start date is refused, and the old name and its year count come
    // back.
    if (m_today < start) {
        m_messages.information(kEraNotStarted);
        name.text = "平成";
        at("eraYear").text = std::to_string(year - 1988);
        return;
    }
    // The era year counts the start year as year 1. For example, today 20250315 and start 20190501
    // give 2025 - 2018 = 7.
    at("eraYear").text = std::to_string(year - (start / 10000 - 1));
}

// Handles the two buttons. The margin reset changes only the boxes, so accept() still decides,
// while the formula dialog writes to m_com directly.
void DetailedSettingsModel::pressed(const std::string &id)
{
    if (id == "marginDefaults") {
        if (m_messages.show(kAskMarginDefaults, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
            return;
        // Margins come from the kPaperTypes row of the paper selected in the dialog.
        const PaperType &p = kPaperTypes[static_cast<std::size_t>(paper())];
        at("marginLeft").text = std::to_string(p.leftMargin);
        at("marginTop").text = std::to_string(p.topMargin);
        at("marginBottom").text = std::to_string(p.bottomMargin);
    } else if (id == "formula") {
        // Works on its own copy of the title row and formula values; nothing changes unless the
        // dialog returns true.
        QuantityFormulaModel formula(m_titles, m_com.quantityOperator, m_com.quantityResultColumn);
        // Without a runQuantityFormula callback the button does nothing.
        if (runQuantityFormula && runQuantityFormula(formula)) {
            m_com.quantityOperator = static_cast<std::uint8_t>(formula.quantityOperator());
            m_com.quantityResultColumn = static_cast<std::uint8_t>(formula.resultColumn());
        }
    }
}

// Returns false and leaves m_result alone when the era year or era start is refused. Otherwise it
// builds the final record from m_com plus every control.
bool DetailedSettingsModel::accept()
{
    // refusedControl names the control to return to after a refusal, and is empty after success.
    refusedControl.clear();
    auto refuse = [this](const char *id, const char *message) {
        if (beep)
            beep();
        m_messages.information(message);
        refusedControl = id;
        return false;
    };
    // A non-number becomes 0, so an empty box is refused too.
    const int eraYear = numberOr(text("eraYear"), 0);
    if (eraYear < 1 || eraYear > 99)
        return refuse("eraYear", kEraYearRange);
    // The start must be a valid eight-digit date, and no earlier than 19890108.
    const int start = eightDigitDate(text("eraStart"));
    if (!start || start < 19890108)
        return refuse("eraStart", kEraStartForm);

    // The copy already carries what the rules wrote during the dialog, such as widths, paper,
    // printer paper and fonts.
    ComRecord c = m_com;
    auto item = [this](const char *id) { return static_cast<char>('0' + value(id)); };
    c.setInputMode(item("inputMode"));
    c.setCursorRightEnd(item("cursorRightEnd"));
    // An untouched height box keeps the stored height, including 0 for "not set", instead of the
    // computed value fill() showed.
    if (m_cellTouched)
        c.rowHeightPixels = static_cast<std::uint8_t>(std::clamp(numberOr(text("cellPixels"), 1), 1, 99));
    c.setListDisplay(item("listDisplay"));
    c.setExportTaxExclusive(flag(checked("exportTax")));
    c.gridAlternateRowColor = value("gridRowColour");
    c.setDateStyle(value("dateStyle") == 1 ? DateStyle::Era : DateStyle::Western);
    c.currentEraName = text("eraName");
    // The inverse of fill(): with today 20250315 and era year 7 the stored base is 2018, which
    // gives 7 again the next time the dialog opens.
    c.currentEraBaseYear = m_today / 10000 - eraYear;
    c.currentEraStart = start;
    // The era base handed back is the year before the start year, for example 2018 for 20190501.
    m_resultEraBase = start / 10000 - 1;
    c.setCarryAmountDisplay(item("carryDisplay"));
    c.setClosingUnit(static_cast<ClosingUnit>(item("closing")));
    c.setMonthlyTotalSkipsFirstRow(flag(checked("monthlySkip")));
    c.setMonthDayOnly(checked("monthDay"));
    c.setAlternateRowColor(flag(checked("alternate")));
    // Subject and description code flags are stored inverted, as in columnCheckRule().
    c.setUseSubjectCodes(flag(!checked("subjectCodes")));
    c.setUseDescriptionCodes(flag(!checked("descriptionCodes")));
    c.setUseMemoColumn(flag(checked("memo")));
    c.setUseSectionColumn(flag(checked("section")));
    c.setUseDecimals(flag(checked("decimals")));
    c.setQuantityCalc(flag(checked("quantity")));
    c.setSummaryBalance(flag(checked("summaryBalance")));
    c.setSubjectSummaryBalance(flag(checked("subjectSummaryBalance")));
    c.setSummaryCarry(flag(checked("summaryCarry")));
    c.paperName = kPaperTypes[static_cast<std::size_t>(paper())].code;
    // A margin box that is not a number keeps the stored margin.
    c.printLeftMargin = numberOr(text("marginLeft"), c.printLeftMargin);
    c.printTopMargin = numberOr(text("marginTop"), c.printTopMargin);
    c.printBottomMargin = numberOr(text("marginBottom"), c.printBottomMargin);
    c.setHeadingWidth(item("headingWidth"));
    // The print offsets are written to the slots of the paper chosen now; the other papers'
    // offsets keep their stored values.
    c.setTitlePrint(item("titlePrint"));
    *printPositionX(c, paper()) = numberOr(text("positionX"), 0);
    *printPositionY(c, paper()) = numberOr(text("positionY"), 0);
    c.setPrintLineNumbers(flag(checked("printLineNumbers")));
    c.setPrintMonthLabel(flag(checked("printMonthLabel")));
    c.setPrintOverflowTotal(flag(checked("printOverflow")));
    c.setA4LastRowMonthly(item("a4LastRow"));
    // The colour print flag is also stored as the inverse of its check.
    c.setColorPrint(flag(!checked("colorPrint")));
    c.printLineColor = value("lineColour");
    c.printHeadingColor = value("headingColour");
    c.printAlternateRowColor = value("printRowColour");
    c.companyCode = text("companyCode");
    c.companyName = text("companyName");
    c.sectionCode = text("sectionCode");
    c.sectionName = text("sectionName");
    // Outline width and corner radius are clamped to the same ranges as their number boxes, 1 to 5
    // and 0 to 20.
    c.boxLineWidth = std::clamp(numberOr(text("boxLineWidth"), c.boxLineWidth), 1, 5);
    c.boxCornerRadius = std::clamp(numberOr(text("boxRound"), c.boxCornerRadius), 0, 20);
    c.setPrinterKind(item("printerKind"));
    c.fontColor = value("fontColour");
    c.setFontScope(item("fontScope"));
    c.setBackupOnSave(item("backupOnSave"));
    c.setAutoBackup(item("autoBackup"));
    c.setAutoBackupMethod(item("backupMethod"));
    // An interval that is not a number becomes 20.
    c.autoBackupInterval = numberOr(text("interval"), 20);
    c.setDepositInEntry(item("depositIn"));
    c.setDepositOutEntry(item("depositOut"));
    c.depositInSubject = text("inSubject");
    c.depositInDescription = text("inDescription");
    c.depositOutSubject = text("outSubject");
    c.depositOutDescription = text("outDescription");
    // A4YC overrides the dialog: square corners, no memo column and no month label, whatever was
    // chosen.
    if (c.paperName == "A4YC") {
        c.boxCornerRadius = 0;
        c.setUseMemoColumn('0');
        c.setPrintMonthLabel('0');
    }
    // Only here does the result change; m_com is left as the working copy.
    m_result = c;
    return true;
}

} // namespace vz
