// The year's charts on a report canvas. Geometry is integer arithmetic on whole yen and
// device pixels; sizes are given in tenths of a point and scaled by the canvas's resolution.
#include "print/chartdrawing.h"

#include "calendar/julianday.h"
#include "report/svgcanvas.h"

#include <algorithm>
#include <array>

namespace vz::print {

namespace {

using report::BgrColor;
using report::Pen;
using report::PenStyle;
using report::Point;
using report::Rect;

// Grey levels a black-and-white printer keeps apart: income dark, expense light with an
// outline, その他 white with an outline.
constexpr BgrColor kIncomeFill = 0x505050;
constexpr BgrColor kExpenseFill = 0xC8C8C8;
constexpr BgrColor kOtherFill = 0xFFFFFF;
constexpr BgrColor kGrid = 0xC0C0C0;
constexpr BgrColor kBlack = 0x000000;

// Rounds to the nearest whole yen with halves away from zero: 2.5 yen gives 3 and −2.5 yen gives
// −3. Rounding the magnitude keeps negatives symmetric, since integer division truncates toward
// zero.
std::int64_t wholeYen(Money m)
{
    const std::int64_t u = m.units();
    const std::int64_t half = Money::kUnitsPerYen / 2;
    return u >= 0 ? (u + half) / Money::kUnitsPerYen : -((-u + half) / Money::kUnitsPerYen);
}

std::string grouped(std::int64_t v)
{
    return groupedNumber(std::to_string(v));
}

// The canvas with sizes in tenths of a point.
class Paint {
public:
    // Holds a reference to the canvas, which must outlive the Paint; the font name is kept so each
    // size change can rebuild the font.
    Paint(report::ReportCanvas &canvas, std::string fontName) : c(canvas), m_font(std::move(fontName)) {}

    report::ReportCanvas &c;

    int px(int tenthsOfPoint) const
    {
        // 720 tenths of a point make an inch; at 96 pixels per inch, 200 tenths give 200 × 96 /
        // 720 = 26 px. The 64-bit product keeps large sizes at high resolutions from overflowing.
        return static_cast<int>(static_cast<std::int64_t>(tenthsOfPoint) * c.pixelsPerInch() / 720);
    }
    void font(int points, bool bold = false)
    {
        report::Font f;
        f.name = m_font;
        f.size = points;
        f.style.bold = bold;
        c.setFont(f);
        // Remembered so that height() follows the last font set.
        m_points = points;
    }
    int points() const { return m_points; }
    // A line is 1.4 times the point size: 10 pt gives 140 tenths, 18 px at 96 pixels per inch.
    int height() const { return px(m_points * 10 * 14 / 10); }
    int width(std::string_view text) { return c.textWidth(text).round(); }
    void text(int x, int y, std::string_view s, const Rect *clip = nullptr) { c.drawText(x, y, s, clip); }
    void right(int rightEdge, int y, std::string_view s) { text(rightEdge - width(s), y, s); }
    void centre(int middle, int y, std::string_view s) { text(middle - width(s) / 2, y, s); }
    Pen pen(int tenths, PenStyle style = PenStyle::Solid, BgrColor color = kBlack) const
    {
        // At least one pixel, so thin pens stay visible at low resolutions.
        return Pen{color, std::max(1, px(tenths)), style};
    }
    // The largest size from `points` down to 5 at which every text fits `room`.
    int fitting(int points, const std::vector<std::string> &texts, int room)
    {
        // When nothing fits, the loop stops at 5 with 6 as the last font set; the font call after
        // the loop then sets the size actually returned.
        for (; points > 5; --points) {
            font(points);
            bool fits = true;
            for (const std::string &t : texts)
                fits = fits && width(t) <= room;
            if (fits)
                break;
        }
        font(points);
        return points;
    }

private:
    std::string m_font;
    int m_points = 10;
};

// A value axis: lo..hi in whole yen in steps of 1, 2 or 5 times a power of ten.
struct Scale {
    std::int64_t lo = 0, hi = 0, step = 1;
    bool man = false; // labels in 万円
    int top = 0, bottom = 0;

    // Maps lo to bottom and hi to top. The 128-bit product keeps large yen spans times pixel
    // heights from overflowing; scaleOf always gives hi above lo, so the span is never zero.
    int y(std::int64_t v) const
    {
        const __int128 span = hi - lo;
        return bottom - static_cast<int>(static_cast<__int128>(v - lo) * (bottom - top) / span);
    }
    std::string label(std::int64_t v) const { return grouped(man ? v / 10000 : v); }
};

Scale scaleOf(std::int64_t lo, std::int64_t hi)
{
    Scale s;
    // The axis always includes zero, so bars drawn from the zero line stay inside the plot.
    lo = std::min<std::int64_t>(lo, 0);
    hi = std::max<std::int64_t>(hi, 0);
    // All-zero data gets a span of 10,000 yen.
    if (hi == lo)
        hi = lo + 10000;
    // Six to ten steps.
    const std::int64_t raw = (hi - lo) / 8;
    std::int64_t power = 1;
    while (power <= raw / 10)
        power *= 10;
    // The loop leaves power above raw / 10, so ten times power always reaches raw and a step is
    // always chosen.
    for (std::int64_t m : {1, 2, 5, 10})
        if (power * m >= raw) {
            s.step = power * m;
            break;
        }
    s.step = std::max<std::int64_t>(s.step, 1);
    // lo rounds down to a whole step and hi rounds up: lo −150,000 with a step of 200,000 becomes
    // −200,000.
    s.lo = lo >= 0 ? 0 : -((-lo + s.step - 1) / s.step) * s.step;
    s.hi = ((hi + s.step - 1) / s.step) * s.step;
    // Labels switch to 万円 once either end reaches one million yen.
    s.man = std::max(-s.lo, s.hi) >= 1'000'000;
    if (s.man && s.step < 10000) // whole 万 per step
        s.step = 10000;
    return s;
}

// Grid lines, tick labels left of `left` and the zero line.
void drawValueAxis(Paint &p, const Scale &s, int left, int right)
{
    p.font(8);
    // One grid line per step from lo to hi inclusive; each label is right-aligned 3 pt left of the
    // axis and centred on its line.
    for (std::int64_t v = s.lo; v <= s.hi; v += s.step) {
        const int y = s.y(v);
        p.c.drawLine({left, y}, {right, y}, p.pen(3, PenStyle::Solid, kGrid));
        p.right(left - p.px(30), y - p.height() / 2, s.label(v));
    }
    const int zero = s.y(0);
    // The zero line and the vertical axis are heavier than the grid; the axis runs one pixel past
    // the bottom value.
    p.c.drawLine({left, zero}, {right, zero}, p.pen(8));
    p.c.drawLine({left, s.y(s.hi)}, {left, s.y(s.lo) + 1}, p.pen(8));
}

int tickLabelWidth(Paint &p, const Scale &s)
{
    p.font(8);
    int w = 0;
    for (std::int64_t v = s.lo; v <= s.hi; v += s.step)
        w = std::max(w, p.width(s.label(v)));
    // The widest label plus 6 pt, used as the plot's left margin.
    return w + p.px(60);
}

// A legend entry: a filled swatch with outline, or a line sample; returns the x after it.
int legendBox(Paint &p, int x, int y, BgrColor fill, const std::string &caption)
{
    const int h = p.height();
    // The swatch is one line height wide and inset a fifth of that height at top and bottom.
    const Rect box{x, y + h / 5, x + h, y + h - h / 5};
    p.c.fillRect(box, fill);
    p.c.drawRect(box, p.pen(5));
    p.text(box.right + p.px(20), y, caption);
    // The next entry starts 12 pt after this caption.
    return box.right + p.px(20) + p.width(caption) + p.px(120);
}

int legendLine(Paint &p, int x, int y, const Pen &pen, const std::string &caption)
{
    const int h = p.height();
    p.c.drawLine({x, y + h / 2}, {x + 2 * h, y + h / 2}, pen);
    p.text(x + 2 * h + p.px(20), y, caption);
    return x + 2 * h + p.px(20) + p.width(caption) + p.px(120);
}

void drawBar(Paint &p, Rect r, BgrColor fill)
{
    // Values below zero give a top under the zero line, so the corners are swapped; bars less than
    // one pixel high are not drawn.
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r.bottom - r.top < 1)
        return;
    p.c.fillRect(r, fill);
    p.c.drawRect(r, p.pen(5));
}

std::string monthLabel(const ChartMonth &m)
{
    return std::to_string(m.month) + chart_caption::kMonth;
}

void drawNoLines(Paint &p, const Rect &r)
{
    p.font(12);
    p.centre((r.left + r.right) / 2, (r.top + r.bottom) / 2 - p.height() / 2, chart_caption::kNoLines);
}

// Month by month: paired bars, the month-end balance as a line with points, and the figures
// in a table under the months.
void drawMonths(Paint &p, const Rect &area, const ChartData &d)
{
    // At least one slot, so the column width never divides by zero when there are no months.
    const int n = std::max<int>(1, static_cast<int>(d.months.size()));
    // The scale spans the opening balance as well as every month's figures.
    std::int64_t lo = wholeYen(d.opening), hi = lo;
    for (const ChartMonth &m : d.months)
        for (Money v : {m.income, m.expense, m.balance}) {
            lo = std::min(lo, wholeYen(v));
            hi = std::max(hi, wholeYen(v));
        }
    Scale s = scaleOf(lo, hi);

    // The table: a caption column and one column a month.
    const std::array<const char *, 3> rowCaptions = {chart_caption::kIncome, chart_caption::kExpense,
                                                     chart_caption::kMonthEnd};
    p.font(9);
    int captionWidth = 0;
    for (const char *c : rowCaptions)
        captionWidth = std::max(captionWidth, p.width(c));
    // The left margin must hold both the tick labels and the table's row captions plus 8 pt.
    const int left = area.left + std::max(tickLabelWidth(p, s), captionWidth + p.px(80));
    const int slot = (area.right - left) / n;
    std::vector<std::string> figures;
    for (const ChartMonth &m : d.months)
        for (Money v : {m.income, m.expense, m.balance})
            figures.push_back(grouped(wholeYen(v)));
    // The table's font shrinks from 9 pt until every figure fits its column less 4 pt.
    const int tablePoints = p.fitting(9, figures, slot - p.px(40));
    const int rowHeight = p.height() + p.px(20);
    // Four table rows: the month headings, then income, expense and month-end balance.
    const int tableTop = area.bottom - 4 * rowHeight;

    // Legend and unit above the plot.
    p.font(10);
    int x = area.left;
    const int legendY = area.top;
    const char *unit = s.man ? chart_caption::kManUnit : chart_caption::kYenUnit;
    p.text(x, legendY, unit);
    // The legend starts 20 pt past both the unit text and the plot's left edge.
    x = std::max(left, area.left + p.width(unit)) + p.px(200);
    x = legendBox(p, x, legendY, kIncomeFill, chart_caption::kIncome);
    x = legendBox(p, x, legendY, kExpenseFill, chart_caption::kExpense);
    legendLine(p, x, legendY, p.pen(20), chart_caption::kMonthEnd);

    s.top = legendY + p.height() + p.px(120);
    s.bottom = tableTop - p.px(40);
    const int right = left + slot * n;
    drawValueAxis(p, s, left, right);

    const int zero = s.y(0);
    // Each bar is 30% of the slot: income left of the slot's middle, expense right of it.
    const int barWidth = std::max(1, slot * 3 / 10);
    std::vector<Point> balance;
    for (int i = 0; i < static_cast<int>(d.months.size()); ++i) {
        const ChartMonth &m = d.months[static_cast<std::size_t>(i)];
        const int x0 = left + slot * i;
        const int middle = x0 + slot / 2;
        drawBar(p, Rect{middle - barWidth, s.y(wholeYen(m.income)), middle, zero}, kIncomeFill);
        drawBar(p, Rect{middle, s.y(wholeYen(m.expense)), middle + barWidth, zero}, kExpenseFill);
        balance.push_back({middle, s.y(wholeYen(m.balance))});
    }
    const Pen line = p.pen(20);
    for (std::size_t i = 1; i < balance.size(); ++i)
        p.c.drawLine(balance[i - 1], balance[i], line);
    // The dots, 2.5 pt in radius, are drawn after the joined line so they sit on top of it.
    const int dot = p.px(25);
    for (const Point &pt : balance)
        p.c.fillEllipse(Rect{pt.x - dot, pt.y - dot, pt.x + dot + 1, pt.y + dot + 1}, kBlack);

    // The table: months, then income, expense and balance, each right-aligned in its column.
    p.font(tablePoints);
    // n + 1 vertical rules bound n columns, and five horizontal rules bound the four rows.
    for (int i = 0; i <= n; ++i) {
        const int gx = left + slot * i;
        p.c.drawLine({gx, tableTop}, {gx, area.bottom}, p.pen(5, PenStyle::Solid, kGrid));
    }
    for (int row = 0; row <= 4; ++row) {
        const int gy = tableTop + rowHeight * row;
        p.c.drawLine({area.left, gy}, {right, gy}, p.pen(5, PenStyle::Solid, kGrid));
    }
    // Month headings are bold, one point above the figures but never above 10 pt.
    p.font(std::min(tablePoints + 1, 10), true);
    for (int i = 0; i < static_cast<int>(d.months.size()); ++i) {
        const ChartMonth &m = d.months[static_cast<std::size_t>(i)];
        std::string label = monthLabel(m);
        // The year is prefixed on the first column and on each January.
        if (i == 0 || m.month == 1)
            label = std::to_string(m.year) + chart_caption::kYear + label;
        const Rect clip{left + slot * i, tableTop, left + slot * (i + 1), tableTop + rowHeight};
        const int w = p.width(label);
        // The label is centred when it fits, else starts 1 pt inside its column and is clipped to
        // it.
        p.text(std::max(clip.left + p.px(10), clip.left + (slot - w) / 2), tableTop + p.px(10), label, &clip);
    }
    p.font(tablePoints);
    for (std::size_t r = 0; r < rowCaptions.size(); ++r)
        p.text(area.left + p.px(20), tableTop + rowHeight * static_cast<int>(r + 1) + p.px(10),
               rowCaptions[r]);
    for (int i = 0; i < static_cast<int>(d.months.size()); ++i) {
        const ChartMonth &m = d.months[static_cast<std::size_t>(i)];
        const std::array<Money, 3> values = {m.income, m.expense, m.balance};
        for (std::size_t r = 0; r < values.size(); ++r) {
            // A month without lines shows "-" for income and expense but still shows its balance.
            const std::string t = !m.hasLines && r < 2 ? "-" : grouped(wholeYen(values[r]));
            p.right(left + slot * (i + 1) - p.px(20),
                    tableTop + rowHeight * static_cast<int>(r + 1) + p.px(10), t);
        }
    }
}

// One side of the subject chart: a bar a subject, largest first, with amount and share.
void drawShares(Paint &p, const Rect &r, const char *caption, const std::vector<ChartShare> &shares,
                Money total, BgrColor fill)
{
    p.font(12, true);
    p.text(r.left, r.top,
           std::string(caption) + "　" + chart_caption::kTotal + " " + grouped(wholeYen(total)) +
               chart_caption::kYen);
    const int top = r.top + p.height() + p.px(80);
    if (shares.empty()) {
        drawNoLines(p, Rect{r.left, top, r.right, r.bottom});
        return;
    }
    const int n = static_cast<int>(shares.size());
    // Rows share the room below the heading, each at most 26 pt high.
    const int rowHeight = std::min((r.bottom - top) / n, p.px(260));
    // Pixels become tenths of a point, then points, then 60% of that, within 5 to 11: a 34 px row
    // at 96 pixels per inch gives 255 tenths, 25 pt, 15, clamped to 11.
    const int points = std::clamp(rowHeight * 720 / p.c.pixelsPerInch() / 10 * 6 / 10, 5, 11);
    p.font(points);
    std::vector<std::string> figures;
    int nameWidth = 0;
    for (const ChartShare &s : shares) {
        // Permille shown with one decimal: 123 gives "12.3%".
        const std::string share =
            std::to_string(s.permille / 10) + "." + std::to_string(s.permille % 10) + "%";
        figures.push_back(grouped(wholeYen(s.amount)) + chart_caption::kYen + " (" + share + ")");
        nameWidth = std::max(nameWidth, p.width(s.name));
    }
    // Names take at most 30% of the side's width and are clipped to it.
    nameWidth = std::min(nameWidth, (r.right - r.left) * 3 / 10);
    int figureWidth = 0;
    for (const std::string &f : figures)
        figureWidth = std::max(figureWidth, p.width(f));
    const int barLeft = r.left + nameWidth + p.px(60);
    const int barRoom = std::max(1, r.right - barLeft - figureWidth - p.px(60));
    // Bars scale to the first share; at least 1 yen avoids dividing by zero.
    const std::int64_t largest = std::max<std::int64_t>(1, wholeYen(shares.front().amount));
    for (int i = 0; i < n; ++i) {
        const ChartShare &s = shares[static_cast<std::size_t>(i)];
        const int y = top + rowHeight * i;
        const int textY = y + (rowHeight - p.height()) / 2;
        const Rect nameClip{r.left, y, r.left + nameWidth, y + rowHeight};
        p.text(r.left, textY, s.name, &nameClip);
        const int length = static_cast<int>(static_cast<__int128>(wholeYen(s.amount)) * barRoom /
                                            static_cast<__int128>(largest));
        const int gap = std::max(1, rowHeight / 6);
        // Every bar is at least one pixel long; shares with folded above zero take the white fill.
        drawBar(p, Rect{barLeft, y + gap, barLeft + std::max(length, 1), y + rowHeight - gap},
                s.folded > 0 ? kOtherFill : fill);
        p.text(barLeft + length + p.px(40), textY, figures[static_cast<std::size_t>(i)]);
    }
    p.c.drawLine({barLeft, top}, {barLeft, top + rowHeight * n}, p.pen(8));
}

void drawSubjects(Paint &p, const Rect &area, const ChartData &d)
{
    // Income on the left half and expense on the right, 20 pt apart.
    const int gap = p.px(200);
    const int middle = (area.left + area.right) / 2;
    drawShares(p, Rect{area.left, area.top, middle - gap / 2, area.bottom}, chart_caption::kIncome, d.income,
               d.incomeTotal, kIncomeFill);
    drawShares(p, Rect{middle + gap / 2, area.top, area.right, area.bottom}, chart_caption::kExpense,
               d.expense, d.expenseTotal, kExpenseFill);
}

// The pen of the k-th balance line: black in five dash patterns, then grey.
Pen balancePen(const Paint &p, std::size_t k)
{
    static constexpr std::array<PenStyle, 5> styles = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot,
                                                       PenStyle::DashDot, PenStyle::DashDotDot};
    // The first line is 2 pt thick and the rest 1.4 pt; the five styles repeat, and from the sixth
    // line on they are grey.
    return p.pen(k == 0 ? 20 : 14, styles[k % styles.size()], k < styles.size() ? kBlack : 0x808080);
}

// The balance of each book as a step line over the days of the year.
void drawBalance(Paint &p, const Rect &area, const ChartData &d)
{
    const std::int32_t first = julianDayOf(d.window.firstYear, d.window.firstMonth, 1);
    const Ymd lastDay = d.window.lastDay();
    // The axis ends the day after the window's last day, so that day has width; a later balance
    // date stretches it further.
    std::int32_t last = julianDayOf(lastDay.year, lastDay.month, lastDay.day) + 1;
    std::int64_t lo = 0, hi = 0;
    for (const ChartBalanceLine &line : d.balances) {
        lo = std::min(lo, wholeYen(line.opening));
        hi = std::max(hi, wholeYen(line.opening));
        for (const ChartDay &day : line.days) {
            lo = std::min(lo, wholeYen(day.balance));
            hi = std::max(hi, wholeYen(day.balance));
            last = std::max(last, julianDayOf(day.day.year, day.day.month, day.day.day) + 1);
        }
    }
    Scale s = scaleOf(lo, hi);

    // Legend: each book with its closing balance, in rows as wide as the page allows.
    p.font(10);
    const char *unit = s.man ? chart_caption::kManUnit : chart_caption::kYenUnit;
    const int left = area.left + tickLabelWidth(p, s);
    p.font(10);
    p.text(area.left, area.top, unit);
    const int legendLeft = std::max(left, area.left + p.width(unit)) + p.px(200);
    int x = legendLeft, y = area.top;
    for (std::size_t k = 0; k < d.balances.size(); ++k) {
        const ChartBalanceLine &line = d.balances[k];
        // A book with no days closes at its opening balance.
        const Money closing = line.days.empty() ? line.opening : line.days.back().balance;
        const std::string caption = line.name + " " + chart_caption::kClosing + " " +
                                    grouped(wholeYen(closing)) + chart_caption::kYen;
        // An entry that would pass the right edge starts a new legend row, unless it is already
        // first in its row.
        if (x + 2 * p.height() + p.width(caption) > area.right && x > legendLeft) {
            x = legendLeft;
            y += p.height() + p.px(40);
        }
        x = legendLine(p, x, y, balancePen(p, k), caption);
    }
    s.top = y + p.height() + p.px(120);
    p.font(9);
    // Room at the foot for two label lines, the month and the year.
    s.bottom = area.bottom - 2 * p.height() - p.px(60);
    const int right = area.right;
    drawValueAxis(p, s, left, right);
    const auto xOf = [&](std::int32_t jd) {
        return left +
               static_cast<int>(static_cast<std::int64_t>(jd - first) * (right - left) / (last - first));
    };

    // Month starts along the foot, with the year at the first month and at January.
    p.font(9);
    Ymd m{d.window.firstYear, d.window.firstMonth, 1};
    // Month ticks run from the window's first month until a month starting on or after the axis
    // end.
    for (bool firstLabel = true;; firstLabel = false) {
        const std::int32_t jd = julianDayOf(m.year, m.month, 1);
        if (jd >= last)
            break;
        const int gx = xOf(jd);
        p.c.drawLine({gx, s.bottom}, {gx, s.bottom + p.px(40)}, p.pen(8));
        p.text(gx + p.px(20), s.bottom + p.px(40), std::to_string(m.month) + chart_caption::kMonth);
        if (firstLabel || m.month == 1)
            p.text(gx + p.px(20), s.bottom + p.px(40) + p.height(),
                   std::to_string(m.year) + chart_caption::kYear);
        m = m.month == 12 ? Ymd{m.year + 1, 1, 1} : Ymd{m.year, m.month + 1, 1};
    }

    for (std::size_t k = 0; k < d.balances.size(); ++k) {
        const ChartBalanceLine &line = d.balances[k];
        const Pen pen = balancePen(p, k);
        // Each line starts at the opening balance on the left edge; each day moves across at the
        // old balance, then up or down to the new one, and the last balance runs on to the right
        // edge.
        Point at{left, s.y(wholeYen(line.opening))};
        for (const ChartDay &day : line.days) {
            const Point step{xOf(julianDayOf(day.day.year, day.day.month, day.day.day)),
                             s.y(wholeYen(day.balance))};
            p.c.drawLine(at, {step.x, at.y}, pen);
            p.c.drawLine({step.x, at.y}, step, pen);
            at = step;
        }
        p.c.drawLine(at, {right, at.y}, pen);
    }
}

bool hasLines(const ChartData &d, ChartKind kind)
{
    switch (kind) {
    case ChartKind::Months:
        return std::any_of(d.months.begin(), d.months.end(), [](const ChartMonth &m) { return m.hasLines; });
    case ChartKind::Subjects:
        return !d.income.empty() || !d.expense.empty();
    case ChartKind::Balance:
        break;
    }
    // Balance data counts when any book has days or a non-zero opening balance.
    return std::any_of(d.balances.begin(), d.balances.end(),
                       [](const ChartBalanceLine &l) { return !l.days.empty() || !l.opening.isZero(); });
}

} // namespace

const char *chartCaption(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Months:
        return chart_caption::kMonths;
    case ChartKind::Subjects:
        return chart_caption::kSubjects;
    case ChartKind::Balance:
        break;
    }
    return chart_caption::kBalance;
}

std::string groupedYen(Money amount)
{
    return grouped(wholeYen(amount));
}

report::Rect landscapeA4(int pixelsPerInch)
{
    // A4 landscape, 297 × 210 mm, in tenths of a millimetre with 254 to the inch: at 96 pixels per
    // inch that is 1122 × 793.
    return Rect{0, 0, static_cast<int>(2970LL * pixelsPerInch / 254),
                static_cast<int>(2100LL * pixelsPerInch / 254)};
}

std::string chartSvg(const ChartPicture &picture)
{
    const Rect page = landscapeA4(96);
    report::SvgCanvas canvas(page.width(), page.height(), 96);
    drawChart(canvas, page, picture);
    return canvas.document();
}

void drawChart(report::ReportCanvas &canvas, const report::Rect &area, const ChartPicture &picture)
{
    Paint p(canvas, picture.fontName);
    // The area is whitened before the data check, so missing data gives a blank page.
    canvas.fillRect(area, report::kWhite);
    if (picture.data == nullptr)
        return;
    // The margin is 40 pt, but at most a twelfth of the shorter side.
    const int margin = std::min(p.px(400), std::min(area.width(), area.height()) / 12);
    Rect inner{area.left + margin, area.top + margin, area.right - margin, area.bottom - margin};

    // Heading: the book and its year, then the chart's caption.
    p.font(16, true);
    p.text(inner.left, inner.top, picture.title);
    const int titleHeight = p.height();
    p.font(12);
    // The caption's line bottom is aligned with the title's.
    p.right(inner.right, inner.top + titleHeight - p.height(), chartCaption(picture.kind));
    const int below = inner.top + titleHeight + p.px(40);
    canvas.drawLine({inner.left, below}, {inner.right, below}, p.pen(10));
    inner.top = below + p.px(160);

    const ChartData &d = *picture.data;
    // Empty months still show as months; the other charts say there is nothing.
    if (picture.kind != ChartKind::Months && !hasLines(d, picture.kind)) {
        drawNoLines(p, inner);
        return;
    }
    switch (picture.kind) {
    case ChartKind::Months:
        drawMonths(p, inner, d);
        break;
    case ChartKind::Subjects:
        drawSubjects(p, inner, d);
        break;
    case ChartKind::Balance:
        drawBalance(p, inner, d);
        break;
    }
}

} // namespace vz::print
