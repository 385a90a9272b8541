// The pre-printed continuous forms: the Hisago forms "GB773" and "GB607" (title, page number
// and one line per row with carry lines, amounts in a ten-character field) and the OCR forms
// "JDL461", "JDL577", "JDL465" and "MRC32" (header codes, one slot per data row of one month,
// footer sums). Nothing is ruled or filled: the forms carry their own boxes, and every text
// goes into the box the form provides, as the tables below place them.
#include "print/ledgerlayout.h"

#include "base/text.h"
#include "io/encoding.h"
#include "report/reporttext.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vz::print {

using report::Fixed4;
using report::HorizontalPlacement;

namespace {

// The width of this character in the title font gives the title box's height, and at 12 points it
// gives W, the height unit of the OCR header boxes.
const char *const kMeasureChar = "茨";
const char *const kCarriedIn = "前ページより繰越";
const char *const kCarriedOut = "次ページへ繰越";

// Extra space after each character. A starred pitch is in page units on paper (scaled to the
// screen's resolution when printing, by the font scale in the preview); some pitches depend
// on the screen's resolution (at 120, 144, 168 pixels per inch, else `value`).
struct Pitch {
    // Four decimal places, so 50000 stands for 5.0 and -12500 for -1.25.
    std::int64_t value = 0; // four-place raw value
    bool star = false;
    bool byScreen = false;
    std::int64_t at120 = 0, at144 = 0, at168 = 0;
};

// The helpers set at most one of star and byScreen; resolvePitch would still handle both together:
// the per-screen value first, then the star scaling.
constexpr Pitch plain(std::int64_t raw)
{
    return {raw, false, false, 0, 0, 0};
}
constexpr Pitch star(std::int64_t raw)
{
    return {raw, true, false, 0, 0, 0};
}
// Arguments follow the order 120, 144, 168 pixels per inch, then `other` for any other resolution;
// kNamePitch gives -1.25 at 144 ppi and -1.0 at 96.
constexpr Pitch byScreen(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t other)
{
    return {other, false, true, a, b, c};
}

// What a box of a line shows.
enum class Show {
    text,   // the cell text
    Day,    // the day of the date (a leading "0" shown as a space)
    Month,  // the month of the date (likewise)
    Amount, // the cell text without separators
    Memo,   // the cell text; a number of digits and points prints as a number
};

// One box of an OCR data row; its place in `row` is also its index into `lefts` and `widths`.
// `font` is passed through fontSize before drawing.
struct RowBox {
    int column;
    Show show;
    int font;
    HorizontalPlacement align;
    Pitch pitch;
};

// Short names so the row tables below fit one box per line.
constexpr auto L = HorizontalPlacement::Left;
constexpr auto R = HorizontalPlacement::Right;

// Not starred, so the chosen value is used as it stands: 0.25 at 120 or 168 ppi, 0.5 at 144, and 0
// elsewhere.
const Pitch kDescriptionPitch = byScreen(2500, 5000, 2500, 0);
const Pitch kNamePitch = byScreen(-8800, -12500, -16300, -10000);

// buildForm sends Hisago forms to buildHisagoForm and both other kinds to buildOcrForm, where
// Miroku switches the header layout and the line tops.
enum class FormKind { Hisago, Ocr, Miroku };

// A footer sum box: the list entry (1-based) it takes, its width, pitch and a shift.
struct FooterBox {
    int entry, width;
    Pitch pitch;
    int shift;
};

struct FormTable {
    FormTable(const char *code_, FormKind kind_, int originScaled_, int originUnscaled_,
              std::vector<int> lefts_, std::vector<int> widths_, int firstLine_, bool firstScaled_, int step_,
              std::vector<RowBox> row_)
        : code(code_), kind(kind_), originScaled(originScaled_), originUnscaled(originUnscaled_),
          lefts(std::move(lefts_)), widths(std::move(widths_)), firstLine(firstLine_),
          firstScaled(firstScaled_), step(step_), row(std::move(row_))
    {
    }
    // Compared with the paper code of the print source by formTable.
    const char *code;
    FormKind kind;
    // Origin of the box lists from the left margin: scaled and unscaled parts.
    int originScaled, originUnscaled;
    // Parallel lists in form units, each passed through u() and laid out from `origin`. Hisago
    // code indexes them directly as boxes 0 to 5.
    std::vector<int> lefts, widths;
    // Top of the first line from the grid top (scaled or not) and the line step (scaled).
    int firstLine;
    bool firstScaled;
    int step;
    // The boxes of a data row, in list order (the OCR forms).
    std::vector<RowBox> row;

    // Hisago forms.
    int titleCentreMm = 0, pageNumberMm = 0, pageNumberTop = 0;
    int subjectFont = 12;
    bool headings = false;     // slot 0 shows the column titles
    // The pitch is 2.0 in the preview and 2.1 × screenPpi/96 when printing.
    bool plainAmounts = false; // separators removed, a pitch of 2.0 (2.1 when printing)

    // OCR forms: company name (x in mm, top), page number (x, top), header line offset from
    // the grid top, section code x, brought-forward box, footer.
    int companyMm = 0, companyTop = 0, pageX = 0, pageTop = 0, headerTop = 0, sectionX = 0;
    int broughtX = 0, broughtWidth = 0;
    Pitch broughtPitch;
    int footerTop = 0;
    // buildOcrForm reads exactly three entries when this is not empty, in the order income,
    // expense, balance.
    std::vector<FooterBox> footer;
};

// A function-local static built on first use, so the tables exist once and pointers returned by
// formTable stay valid for the program's life.
const std::vector<FormTable> &formTables()
{
    static const std::vector<FormTable> tables = [] {
        std::vector<FormTable> v;
        // Hisago forms leave `row` empty; their six boxes are addressed by index in
        // buildHisagoForm.
        FormTable gb773{"GB773",
                        FormKind::Hisago,
                        0,
                        0,
                        {0, 41, 113, 450, 545, 638},
                        {39, 74, 332, 95, 95, 95},
                        95,
                        false,
                        32,
                        {}};
        gb773.titleCentreMm = 94;
        gb773.pageNumberMm = 180;
        gb773.pageNumberTop = 0;
        gb773.subjectFont = 10;
        gb773.headings = true;
        v.push_back(gb773);

        FormTable gb607{"GB607",
                        FormKind::Hisago,
                        0,
                        0,
                        {4, 52, 162, 359, 464, 571},
                        {45, 109, 189, 110, 110, 110},
                        90,
                        false,
                        32,
                        {}};
        gb607.titleCentreMm = 90;
        gb607.pageNumberMm = 162;
        // A negative top places the page number above the grid top.
        gb607.pageNumberTop = -47;
        gb607.plainAmounts = true;
        v.push_back(gb607);

        FormTable jdl461{"JDL461",
                         FormKind::Ocr,
                         0,
                         0,
                         {0, 45, 207, 274, 350, 455, 567},
                         {29, 160, 57, 70, 104, 106, 113},
                         123,
                         true,
                         34,
                         {{col::Date, Show::Day, 12, R, star(50000)},
                          {col::Description, Show::text, 11, L, kDescriptionPitch},
                          {col::SubjectCode, Show::text, 12, R, star(50000)},
                          {col::Subject, Show::text, 11, L, kNamePitch},
                          {col::Income, Show::Amount, 12, R, star(44000)},
                          {col::Expense, Show::Amount, 12, R, star(48000)},
                          {col::Balance, Show::Amount, 12, R, star(47000)}}};
        jdl461.companyMm = 18;
        jdl461.companyTop = -25;
        jdl461.pageX = 559;
        jdl461.pageTop = -29;
        // Negative, so the header line sits 9 units above the grid top, which is itself 30 units
        // below the top margin.
        jdl461.headerTop = -9;
        jdl461.sectionX = 330;
        jdl461.broughtX = 565;
        jdl461.broughtWidth = 113;
        jdl461.broughtPitch = star(50000);
        jdl461.footerTop = 939;
        // Entries 5, 6 and 7 reuse the row's income, expense and balance boxes (lefts[4] to
        // lefts[6]) with their own widths.
        jdl461.footer = {{5, 100, star(50000), 0}, {6, 106, star(50000), 0}, {7, 113, star(50000), 0}};
        v.push_back(jdl461);

        // originScaled 30 moves every box of this form 30 scaled units to the right of the left
        // margin.
        FormTable jdl577{"JDL577",
                         FormKind::Ocr,
                         30,
                         0,
                         {0, 31, 122, 373, 436, 506, 613, 731, 847},
                         {30, 77, 250, 57, 69, 53, 118, 115, 102},
                         150,
                         true,
                         34,
                         {{col::Date, Show::Day, 12, R, star(50000)},
                          {col::SectionCode, Show::text, 12, R, plain(0)},
                          {col::Description, Show::text, 11, L, kDescriptionPitch},
                          {col::SubjectCode, Show::text, 12, R, star(50000)},
                          {col::Subject, Show::text, 11, L, kNamePitch},
                          {col::Memo, Show::Memo, 11, L, byScreen(-8800, -12500, -16300, -11000)},
                          {col::Income, Show::Amount, 12, R, star(50000)},
                          {col::Expense, Show::Amount, 12, R, star(50000)},
                          {col::Balance, Show::Amount, 12, R, star(30000)}}};
        jdl577.companyMm = 20;
        jdl577.companyTop = -6;
        jdl577.pageX = 922;
        jdl577.pageTop = -7;
        jdl577.headerTop = 17;
        jdl577.sectionX = 629;
        jdl577.broughtX = 875;
        jdl577.broughtWidth = 102;
        jdl577.broughtPitch = star(30000);
        jdl577.footerTop = 600;
        jdl577.footer = {{7, 117, star(50000), 0}, {8, 114, star(50000), 0}, {9, 102, star(30000), 0}};
        v.push_back(jdl577);

        FormTable jdl465{"JDL465",
                         FormKind::Ocr,
                         -13,
                         0,
                         {0, 45, 190, 254, 328, 387, 492, 595},
                         {29, 144, 57, 70, 54, 104, 104, 98},
                         123,
                         true,
                         34,
                         {{col::Date, Show::Day, 12, R, star(50000)},
                          {col::Description, Show::text, 11, L, kDescriptionPitch},
                          {col::SubjectCode, Show::text, 12, R, star(50000)},
                          {col::Subject, Show::text, 11, L, kNamePitch},
                          {col::Memo, Show::Memo, 11, L, kNamePitch},
                          {col::Income, Show::Amount, 12, R, star(50000)},
                          {col::Expense, Show::Amount, 12, R, star(50000)},
                          {col::Balance, Show::Amount, 12, R, star(20000)}}};
        jdl465.companyMm = 18;
        jdl465.companyTop = -25;
        jdl465.pageX = 559;
        jdl465.pageTop = -29;
        jdl465.headerTop = -9;
        jdl465.sectionX = 330;
        jdl465.broughtX = 578;
        jdl465.broughtWidth = 100;
        jdl465.broughtPitch = star(20000);
        jdl465.footerTop = 939;
        // The balance sum box is moved one device unit to the right of its column.
        jdl465.footer = {{6, 104, star(50000), 0}, {7, 104, star(50000), 0}, {8, 97, star(20000), 1}};
        v.push_back(jdl465);

        // Shared by the subject and memo boxes of MRC32.
        const Pitch mrcName = byScreen(-5000, -8000, -11000, -7000);
        // Has no page, brought-forward or footer settings, so no footer sums are printed. Its
        // first line is unscaled, its origin is 10 device units left of the margin, and its row
        // has no balance box.
        FormTable mrc32{"MRC32",
                        FormKind::Miroku,
                        0,
                        -10,
                        {0, 70, 98, 139, 333, 404, 467, 567, 699, 833},
                        {72, 28, 28, 184, 70, 54, 70, 132, 132, 132},
                        142,
                        false,
                        38,
                        {{col::SectionCode, Show::text, 12, R, star(50000)},
                         {col::Date, Show::Month, 12, R, star(50000)},
                         {col::Date, Show::Day, 12, R, star(50000)},
                         {col::Description, Show::text, 11, L, byScreen(1200, 3500, 700, -1000)},
                         {col::Subject, Show::text, 11, L, mrcName},
                         {col::SubjectCode, Show::text, 11, R, star(50000)},
                         {col::Memo, Show::Memo, 11, L, mrcName},
                         {col::Income, Show::Amount, 11, R, star(50000)},
                         {col::Expense, Show::Amount, 11, R, star(50000)}}};
        mrc32.companyMm = 20;
        mrc32.companyTop = -6;
        v.push_back(mrc32);
        return v;
    }();
    return tables;
}

// Returns nullptr for an unknown code; only buildForm checks for that, and the two builders
// dereference the result directly, so they rely on being reached through it.
const FormTable *formTable(const std::string &code)
{
    for (const FormTable &f : formTables())
        if (code == f.code)
            return &f;
    return nullptr;
}

// Removes every occurrence: "1,234,567" becomes "1234567", and "24.04.01" becomes "240401".
std::string withoutChar(std::string_view text, char c)
{
    std::string s(text);
    std::erase(s, c);
    return s;
}

// Two digits where a leading "0" shows as a space ("05" -> " 5"; "10" stays).
std::string dayText(const std::string &two)
{
    std::string t = two;
    // Only a leading zero starts the replacement; then every zero turns into a space, so "00"
    // becomes two spaces while "10" and "40" stay as they are.
    if (!t.empty() && t[0] == '0')
        for (char &c : t)
            if (c == '0')
                c = ' ';
    return t;
}

// One of the eight row markers exactly (a sorted carry row, "NKRX", is a data row here).
bool exactMarker(std::string_view m)
{
    // Whole-string comparison, so a marker with a suffix such as "NKRX" is not a match.
    for (const char *k :
         {mark::NKR, mark::TKR, mark::HKR, mark::SK, mark::KSK, mark::TGK, mark::TRK, mark::NGK})
        if (m == k)
            return true;
    return false;
}

// A memo of digits and points only prints as a number.
bool numericMemo(std::string_view s)
{
    // Empty is not numeric; "12.5" is, while "1,200" and "-3" are not.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// "yy.mm.dd" / "yyyy.mm.dd": month and day ("04", "01"); empty when the date is too short.
std::string monthOf(std::string_view date)
{
    // "24.04.01": the last five characters are "04.01", whose first two give "04"; dayOf takes the
    // last two, "01".
    return codePointCount(date) < 5 ? std::string() : leftChars(rightChars(date, 5), 2);
}
std::string dayOf(std::string_view date)
{
    return codePointCount(date) < 2 ? std::string() : rightChars(date, 2);
}
// The two-digit year: the first two of the date's last eight characters.
std::string yearOf(std::string_view date)
{
    // "2024.04.01": the last eight characters are "24.04.01", which gives "24"; a date shorter
    // than eight code points gives an empty year.
    return codePointCount(date) < 8 ? std::string() : leftChars(rightChars(date, 8), 2);
}

} // namespace

// --- Shared ---------------------------------------------------------------------------------

int LedgerLayout::measureWith(const std::string &fontName, const std::string &text, int points)
{
    // An empty fontName keeps the default face of fontOf. The measurer keeps the font last set, so
    // every call sets its own.
    report::Font font = fontOf(points);
    if (!fontName.empty())
        font.name = fontName;
    m_measurer.setFont(font);
    return m_measurer.textWidth(text).round();
}

void LedgerLayout::addFormText(int x, int y, int w, int h, const std::string &text, int points,
                               HorizontalPlacement across, Fixed4 pitch)
{
    // No outline and no fill: the box is two units short each way.
    auto &t = m_layer->add<report::ReportText>();
    // Bounds are stored relative to the margins. The minimum of 1 keeps a box at least one unit
    // wide and high even when w or h is 2 or less.
    t.setBounds(x - m_left, y - m_top, std::max(1, w - 2), std::max(1, h - 2));
    // Each text ends with a CRLF line break.
    t.text = text + "\r\n";
    t.font = fontOf(points);
    t.fontStyle = t.font.style;
    t.horizontalPlacement = across;
    t.charPitch = pitch;
    t.lineWidth = 0;
    t.transparent = true;
    t.pdfLinePrintMode = m_scales.pdf;
}

void LedgerLayout::warnAmountTooWide()
{
    // The flag is set even when no handler is attached, so the warning is reported at most once
    // per layout object.
    if (m_amountWarned)
        return;
    m_amountWarned = true;
    if (onWarning)
        onWarning(kAmountWiderThanBox);
}

void LedgerLayout::buildForm(int p)
{
    // Unknown paper codes and page numbers outside 1 to pageCount produce nothing.
    const FormTable *form = formTable(m_source.paper.code);
    if (!form || p < 1 || p > m_pages.pageCount())
        return;
    if (form->kind == FormKind::Hisago)
        buildHisagoForm(p);
    else
        buildOcrForm(p);
}

namespace {

// The pitch of a box for this pass.
Fixed4 resolvePitch(const Pitch &pitch, bool printing, Fixed4 f, int screenPpi)
{
    // Example: star(50000) when printing at 144 ppi gives 5.0 × 144/96 = 7.5; in the preview it
    // gives 5.0 × f.
    std::int64_t raw = pitch.value;
    if (pitch.byScreen)
        raw = screenPpi == 120   ? pitch.at120
              : screenPpi == 144 ? pitch.at144
              : screenPpi == 168 ? pitch.at168
                                 : raw;
    const Fixed4 v = Fixed4::fromRaw(raw);
    if (!pitch.star)
        return v;
    return printing ? v * Fixed4::ratio(screenPpi, 96) : v * f;
}

} // namespace

// --- Hisago forms ----------------------------------------------------------------------------

void LedgerLayout::buildHisagoForm(int p)
{
    const FormTable &form = *formTable(m_source.paper.code);
    const PrintSource &src = m_source;
    const ComRecord &com = *src.com;
    const Book &book = *src.book;
    const Fixed4 s = m_scales.s;
    // 37800 raw is 3.78 units per millimetre; the title at 94 mm on GB773 with s = 1 sits 355
    // units (355.32 truncated) right of the left margin.
    const Fixed4 mm = Fixed4::fromRaw(37800); // 3.78 units a millimetre

    // Title, measured in the screen font, centred on the form's title box.
    const int titlePts = fontSize(16);
    const int charW = measureWith(com.fontName, kMeasureChar, titlePts);
    const int titleW = measureWith(com.fontName, m_title, titlePts);
    // When printing, widths measured in screen pixels are converted to page units by 96/screenPpi.
    const Fixed4 toPage = Fixed4::ratio(96, m_screenPpi);
    int titleH, titleWidth;
    // Example when printing at 144 ppi with charW 32: 32 × 96/144 = 21.33, plus 7, rounds to a
    // height of 28. The preview adds u(7) and u(12) to the screen sizes instead.
    if (m_scales.printing) {
        titleH = (Fixed4(charW) * toPage + Fixed4(7)).round();
        titleWidth = (Fixed4(titleW + 12) * toPage).round();
    } else {
        titleH = charW + u(7);
        titleWidth = titleW + u(12);
    }
    const int centre = m_left + (mm * form.titleCentreMm * s).trunc();
    // The title box starts half its width left of the centre and 50 units above the top margin;
    // left alignment inside a box sized to the text keeps it centred.
    addFormText(centre - titleWidth / 2, m_top - u(50), titleWidth, titleH, m_title, titlePts,
                HorizontalPlacement::Left, 0);

    // Page number.
    const int pts = fontSize(12);
    // A fixed 16 when printing. In the preview, half the character width rounded, then doubled, so
    // the height is always even.
    const int numberH = m_scales.printing ? 16 : 2 * Fixed4::ratio(measure(kMeasureChar, pts), 2).round();
    addFormText(m_left + (mm * form.pageNumberMm * s).trunc(), m_top + u(form.pageNumberTop), 50, numberH,
                std::to_string(p), pts, HorizontalPlacement::Left, 0);

    // Lines.
    const bool gb773 = form.headings;
    // The grid rises as the scale falls below 2: by (2 − s) × 54 on GB773 and by (2 − f) × 74 on
    // GB607, so at s = 1 GB773's grid starts 54 units above the top margin.
    const int gridTop =
        gb773 ? m_top - ((Fixed4(2) - s) * 54).trunc() : m_top - ((Fixed4(2) - m_scales.f) * 74).trunc();
    const int step = u(form.step);
    const int lines = std::max(2, src.linesPerPage);
    const int origin = m_left + u(form.originScaled) + form.originUnscaled;
    auto boxLeft = [&](int n) { return origin + u(form.lefts[static_cast<std::size_t>(n)]); };
    auto boxWidth = [&](int n) { return u(form.widths[static_cast<std::size_t>(n)]); };
    const Fixed4 amountPitch =
        form.plainAmounts ? (m_scales.printing ? Fixed4::fromRaw(21000) * Fixed4::ratio(m_screenPpi, 96)
                                               : Fixed4::fromRaw(20000))
                          : Fixed4();
    // Gives "0401" on GB773 and "04 01" otherwise; an empty month (a date under five code points)
    // gives an empty text.
    auto dateText = [&](std::string_view date) {
        const std::string m = monthOf(date), d = dayOf(date);
        if (m.empty())
            return std::string();
        return gb773 ? m + d : m + " " + d;
    };
    // The amount boxes: right-aligned in a ten-character field; a longer amount is printed
    // whole, reaching out to the left of the field.
    auto amount = [&](int n, int top, std::string_view cell) {
        std::string text = form.plainAmounts ? withoutChar(trimSpaces(cell), ',') : trimSpaces(cell);
        if (text.empty())
            return;
        // Up to ten characters, the amount is padded on the left: "1,234" becomes five spaces
        // followed by "1,234", which right-aligns it in a left-aligned box.
        if (text.size() <= 10) {
            text = rightChars(std::string(11, ' ') + text, 10);
            addFormText(boxLeft(n), top, boxWidth(n), step, text, pts, HorizontalPlacement::Left,
                        amountPitch);
            return;
        }
        warnAmountTooWide();
        // The field is the width of ten zeros plus ten pitches. The box is field + 2 wide because
        // addFormText takes two units off; right alignment lets the longer text run out past the
        // field's left edge.
        const int field = measure(std::string(10, '0'), pts) + (amountPitch * 10).round();
        addFormText(boxLeft(n), top, field + 2, step, text, pts, HorizontalPlacement::Right, amountPitch);
    };
    auto text = [&](int n, int top, std::string_view value, int points) {
        if (!value.empty())
            addFormText(boxLeft(n), top, boxWidth(n), step, std::string(value), points,
                        HorizontalPlacement::Left, 0);
    };
    const int subjectPts = fontSize(form.subjectFont);
    const std::vector<int> &rows = m_pages.pages[static_cast<std::size_t>(p - 1)];
    const int first = rows.empty() ? 0 : rows.front();
    // With closing periods other than the year, a page opening on a TKR or HKR row (a prefix
    // match, so suffixed markers count too) gets no carry-in line; page 1 never gets one.
    const bool closingPeriods = com.closingUnit() != ClosingUnit::Year;
    const std::string_view firstMark = first > 0 ? trimmedMarker(book.marker(first)) : std::string_view();
    const bool carryPage =
        p > 1 && !(closingPeriods && (firstMark.starts_with(mark::TKR) || firstMark.starts_with(mark::HKR)));
    std::size_t next = 0;
    for (int k = 0; k <= lines + 1; ++k) {
        const int top = gridTop + form.firstLine + k * step - (k == 0 && !gb773 ? 8 : 0);
        if (k == 0) {
            text(0, top, first > 0 ? yearOf(book.at(first, col::Date)) : std::string(), pts);
            if (gb773) {
                text(1, top, "　" + trimSpaces(book.at(0, col::Subject)), subjectPts);
                text(2, top, "　　　" + trimSpaces(book.at(0, col::Description)), pts);
                // Income, expense and balance columns go into boxes 3, 4 and 5, each text prefixed
                // by a space.
                for (int c = col::Income; c <= col::Balance; ++c)
                    text(3 + c - col::Income, top, " " + trimSpaces(book.at(0, c)), pts);
            }
        } else if (k == 1 && carryPage) {
            // Running sums through the previous page.
            const Sums carried = m_sums.sums(m_pages, p - 1);
            text(0, top, first > 0 ? dateText(book.at(first, col::Date)) : std::string(), pts);
            text(2, top, kCarriedIn, pts);
            amount(3, top, amountText(col::Income, carried.income));
            amount(4, top, amountText(col::Expense, carried.expense));
            amount(5, top, amountText(col::Balance, carried.balance));
        } else if (k == lines + 1) {
            if (p >= m_pages.pageCount())
                continue; // the last page ends with the book's own total row
            // Running sums through this page, which the next page then carries in.
            const Sums sums = m_sums.sums(m_pages, p);
            text(2, top, kCarriedOut, pts);
            amount(3, top, amountText(col::Income, sums.income));
            amount(4, top, amountText(col::Expense, sums.expense));
            amount(5, top, amountText(col::Balance, sums.balance));
        } else if (next < rows.size()) {
            const int r = rows[next++];
            text(0, top, dateText(book.at(r, col::Date)), pts);
            text(1, top, book.at(r, col::Subject), subjectPts);
            text(2, top, book.at(r, col::Description), pts);
            amount(3, top, book.at(r, col::Income));
            amount(4, top, book.at(r, col::Expense));
            amount(5, top, book.at(r, col::Balance));
        }
    }
}

// --- OCR forms -------------------------------------------------------------------------------

void LedgerLayout::buildOcrForm(int p)
{
    const FormTable &form = *formTable(m_source.paper.code);
    const PrintSource &src = m_source;
    const Book &book = *src.book;
    const Fixed4 s = m_scales.s;
    const Fixed4 mm = Fixed4::fromRaw(37800);
    const std::vector<int> &rows = m_pages.pages[static_cast<std::size_t>(p - 1)];
    // An empty page prints nothing, not even its header.
    if (rows.empty())
        return;
    auto pitchOf = [&](const Pitch &pitch) {
        return resolvePitch(pitch, m_scales.printing, m_scales.f, m_screenPpi);
    };
    const bool miroku = form.kind == FormKind::Miroku;

    const int pts12 = fontSize(12);
    const int W = measure(kMeasureChar, pts12);
    const int gridTop = m_top + u(30);
    const int origin = m_left + u(form.originScaled) + form.originUnscaled;
    auto boxLeft = [&](int n) { return origin + u(form.lefts[static_cast<std::size_t>(n)]); };
    auto boxWidth = [&](int n) { return u(form.widths[static_cast<std::size_t>(n)]); };

    // An amount wider than its box is printed whole, reaching out to the left.
    auto place = [&](int x, int y, int w, int h, const std::string &value, int points,
                     HorizontalPlacement across, Fixed4 pitch, bool isAmount) {
        if (value.empty())
            return;
        if (isAmount) {
            const int drawn = measure(value, points) + (pitch * static_cast<int>(value.size())).round();
            if (drawn > w - 2)
                warnAmountTooWide();
        }
        addFormText(x, y, w, h, value, points, across, pitch);
    };

    // The page's first dated row gives the year and month.
    int dated = 0;
    // `dated` stays 0 when no row has a date, so firstDate is empty and the header shows no year
    // or month.
    for (int r : rows)
        if (!book.at(r, col::Date).empty()) {
            dated = r;
            break;
        }
    const std::string firstDate(dated > 0 ? book.at(dated, col::Date) : std::string_view());

    // Company name.
    place(m_left + (mm * form.companyMm * s).trunc(), m_top + u(form.companyTop), u(200),
          W + (miroku ? 6 : u(6)), src.companyName, pts12, HorizontalPlacement::Left, 0, false);

    const int headerH = W + 1;
    if (!miroku) {
        // Page number.
        place(m_left + u(form.pageX), m_top + u(form.pageTop), m_scales.printing ? 48 : 3 * W, headerH,
              std::to_string(p), pts12, HorizontalPlacement::Right, 0, false);
        // Header line.
        const int top = gridTop + u(form.headerTop);
        const int w65 = u(65);
        // Year and month side by side: "24" and "04" give "2404"; "05" and "01" give " 5 1".
        place(m_left + 5, top, w65, headerH, dayText(yearOf(firstDate)) + dayText(monthOf(firstDate)), pts12,
              HorizontalPlacement::Left, pitchOf(star(50000)), false);
        place(m_left + u(75), top, u(56), headerH, src.formAccountCode, pts12, HorizontalPlacement::Right,
              pitchOf(star(50000)), false);
        place(m_left + u(135), top, w65, headerH, src.formAccountName, fontSize(11),
              HorizontalPlacement::Left, 0, false);
        place(m_left + u(204), top, u(56), headerH, src.formSubCode, pts12, HorizontalPlacement::Right, 0,
              false);
        place(m_left + u(267), top, w65, headerH, src.formSubName, fontSize(11), HorizontalPlacement::Left,
              Fixed4(-1), false);
        place(m_left + u(form.sectionX), top, w65, headerH, src.sectionCode, pts12,
              HorizontalPlacement::Right, pitchOf(star(50000)), false);
        // Page 1 reads the balance cell of book row 1; later pages take the running balance
        // through the previous page. Either way, separators are stripped before printing.
        const std::string brought = p == 1 ? std::string(book.at(1, col::Balance))
                                           : amountText(col::Balance, m_sums.sums(m_pages, p - 1).balance);
        place(m_left + u(form.broughtX), top, u(form.broughtWidth), headerH,
              withoutChar(trimSpaces(brought), ','), pts12, HorizontalPlacement::Right,
              pitchOf(form.broughtPitch), true);
    } else {
        // The MRC32 header line sits 10 units above the grid top.
        const int top = gridTop - u(10);
        // The year of the page's first dated row; the year box only when it has no date.
        std::string year = firstDate.empty() ? src.yearBox : yearOf(firstDate);
        // "05" becomes " 5"; unlike dayText, only the last character is kept after the space.
        if (!year.empty() && year[0] == '0')
            year = " " + rightChars(year, 1);
        place(m_left + u(67), top, u(65), headerH, src.companyCode, pts12, HorizontalPlacement::Left,
              pitchOf(star(60000)), false);
        place(m_left + u(127), top, u(65), headerH, year, pts12, HorizontalPlacement::Left,
              pitchOf(star(50000)), false);
        place(m_left + u(177), top, u(65), headerH, src.formAccountName, fontSize(11),
              HorizontalPlacement::Left, Fixed4(-1), false);
        place(m_left + u(242), top, u(56), headerH, src.formAccountCode, pts12, HorizontalPlacement::Right,
              pitchOf(star(50000)), false);
        place(m_left + u(324), top, u(73), headerH, src.formSubCode, pts12, HorizontalPlacement::Right,
              pitchOf(star(50000)), false);
        place(m_left + u(413), top, u(70), headerH, std::to_string(p), pts12, HorizontalPlacement::Right,
              Fixed4(-1), false);
    }

    // Lines: one slot per data row; exact marker rows take none; rows of another month than
    // the page's first keep their slot empty.
    const int step = u(form.step);
    // Unscaled only on MRC32 (142 device units); the OCR forms scale theirs.
    const int firstLine = form.firstScaled ? u(form.firstLine) : form.firstLine;
    // One line of the form is held back, so linesPerPage 20 gives 19 slots; the value is never
    // below 0.
    const int slots = std::max(1, src.linesPerPage) - 1;
    const std::string month = monthKey(firstDate);
    int slot = 0;
    for (int r : rows) {
        // Exact marker rows take no slot, while a suffixed carry row such as "NKRX" prints as
        // data.
        if (exactMarker(trimmedMarker(book.marker(r))))
            continue;
        // The slot is counted before the month check, so a row of another month still uses up its
        // slot, which stays empty.
        if (++slot > slots)
            break;
        const std::string_view date = book.at(r, col::Date);
        // Rows without a date, and pages whose first date gives no month key, print in every slot.
        if (!date.empty() && !month.empty() && monthKey(date) != month)
            continue;
        // For MRC32 with a step of 38, slot 3 sits at gridTop + firstLine + 76 + 9 − 1 − 72. The
        // other forms subtract u(70) on JDL577 and u(75) otherwise, with no slot/2 term.
        const int top = miroku ? gridTop + firstLine + (slot - 1) * step + step / 4 - slot / 2 - 72
                               : gridTop + firstLine + (slot - 1) * step + step / 4 -
                                     u(form.code == std::string("JDL577") ? 70 : 75);
        // "24.04.01" becomes "240401", which is read by the Miroku day and the month boxes.
        const std::string digits = withoutChar(date, '.');
        for (std::size_t n = 0; n < form.row.size(); ++n) {
            const RowBox &box = form.row[n];
            const std::string_view cell = book.at(r, box.column);
            std::string value;
            int points = fontSize(box.font);
            HorizontalPlacement across = box.align;
            Fixed4 pitch = pitchOf(box.pitch);
            switch (box.show) {
            case Show::text:
                value = cell;
                break;
            case Show::Day:
                // MRC32 takes the last two digits; the other forms take the date's last two
                // characters. Both pass through dayText, so "01" shows as " 1".
                value = dayText(miroku ? rightChars(digits, 2) : dayOf(date));
                break;
            case Show::Month: {
                // From "240401" the last four digits "0401" give the month " 4"; fewer than four
                // digits leave the box empty.
                const std::string four = rightChars(digits, 4);
                value = codePointCount(four) < 4 ? std::string() : dayText(leftChars(four, 2));
                break;
            }
            case Show::Amount:
                value = withoutChar(trimSpaces(cell), ',');
                break;
            case Show::Memo:
                value = cell;
                // A numeric memo switches to 12 points, right alignment and no pitch, overriding
                // the box's settings.
                if (numericMemo(cell)) {
                    points = fontSize(12);
                    across = HorizontalPlacement::Right;
                    pitch = 0;
                }
                break;
            }
            // Box n of the row is drawn at lefts[n] with widths[n]; only amount boxes are checked
            // for width.
            place(boxLeft(static_cast<int>(n)), top, boxWidth(static_cast<int>(n)), step, value, points,
                  across, pitch, box.show == Show::Amount);
        }
    }

    // Footer sums.
    if (form.footer.empty())
        return;
    const Sums sums = m_sums.sums(m_pages, p);
    const std::string totals[3] = {amountText(col::Income, sums.income),
                                   amountText(col::Expense, sums.expense),
                                   amountText(col::Balance, sums.balance)};
    // The footer top is offset from the grid top and scaled: 939 units on JDL461 and JDL465, 600
    // on JDL577.
    const int top = gridTop + u(form.footerTop);
    for (std::size_t k = 0; k < 3; ++k) {
        const FooterBox &f = form.footer[k];
        // Sums lose their separators, as the row amounts do, and are right-aligned in their boxes.
        place(boxLeft(f.entry - 1) + f.shift, top, u(f.width), step, withoutChar(trimSpaces(totals[k]), ','),
              pts12, HorizontalPlacement::Right, pitchOf(f.pitch), true);
    }
}

} // namespace vz::print
