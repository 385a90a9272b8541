/*
 * Works out ledger column widths in pixels from the book's text and a text measurer, and stores
 * them in the settings record. Current widths come from the grid when it supplies them, and from
 * the settings otherwise. A width of 0 or less marks a hidden column, which keeps its stored
 * value. Widths only grow when fitted to content. A changed numeric column has its cells formatted
 * again through the document's derive, followed by a recalculation and the window's look-changed
 * callback.
 */
#include "app/session/columnwidths.h"

#include "app/file/bookopen.h"

#include "app/session/session.h"
#include "grid/numtext.h"
#include "ledger/layout.h"

namespace vz {

namespace {

constexpr std::string_view kFullWidthBlank = "\u3000";

std::string trimmedForWidth(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kFullWidthBlank.size(), kFullWidthBlank) == 0) {
            s += "  ";
            i += kFullWidthBlank.size();
        } else {
            s += text[i++];
        }
    }
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

bool shown(const LedgerWidths &widths, int column)
{
    return widths[static_cast<std::size_t>(column)] > 0;
}

const TextMeasurer &gridFont(Session &s)
{
    // Used when the grid supplies no font.
    static const FixedAdvanceMeasurer fallback;
    const TextMeasurer *font = ledgerGridAccess(s).font;
    return font ? *font : fallback;
}

// Every cell of a numeric column written again for its column; a text the column cannot
// show stays as it is.
void reformatColumn(Book &book, const ColumnRules &rules, int column)
{
    if (!rules.isNumeric(column))
        return;
    // Starts at row 1, so the title row is never formatted again. A cell whose formatting fails
    // keeps its text.
    for (int r = 1; r <= book.maxl(); ++r) {
        bool err = false;
        std::string text = formatForColumn(rules, column, book.at(r, column), true, err);
        if (!err)
            book.set(r, column, text);
    }
}

void applyWidths(BookDocument &doc, const ColumnRules &rules, ComRecord &com, const LedgerWidths &before,
                 const LedgerWidths &after)
{
    // Only columns whose width changed are formatted again, one derive each; column 0 is skipped.
    for (int k = 1; k < col::Count; ++k)
        if (before[static_cast<std::size_t>(k)] != after[static_cast<std::size_t>(k)])
            doc.derive([&](Book &b) { reformatColumn(b, rules, k); });
    storeLedgerWidths(com, after);
}

} // namespace

// Title row excluded; an all-empty column gives 0.
int widestContent(const Book &book, int column, const TextMeasurer &font)
{
    int widest = 0;
    for (int r = 1; r <= book.maxl(); ++r) {
        const std::string text = trimmedForWidth(book.cell(r, column));
        if (!text.empty())
            widest = std::max(widest, font.textWidth(text));
    }
    return widest;
}

std::int64_t averageDigitWidth(const TextMeasurer &font)
{
    // Ten digits times 1000 gives the average digit width scaled by 10000. For example, 75 px
    // becomes 75000, and the result is never below 1.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(font.textWidth("1234567890")) * 1000);
}

int widenedToContent(int width, int widest, std::int64_t digitWidth)
{
    if (width >= widest)
        return width;
    // Only widens, to the content plus one rounded digit. With width 60, widest 80 and digit
    // 75000, the result is 80 + (75000 + 5000) / 10000 = 88.
    return widest + static_cast<int>((digitWidth + 5000) / 10000);
}

LedgerWidths uncutColumnsWidened(const Book &book, const LedgerWidths &current, const TextMeasurer &font,
                                 const std::array<std::string, 3> &extra)
{
    const std::int64_t digit = averageDigitWidth(font);
    LedgerWidths out = current;
    for (int k : kUncutColumns) {
        int &w = out[static_cast<std::size_t>(k)];
        if (w <= 0)
            continue;
        const bool amount = k >= col::Income;
        const std::string none;
        // Amount columns also measure the matching total from extra, indexed from col::Income.
        const std::string &more = amount ? extra[static_cast<std::size_t>(k - col::Income)] : none;
        // Only texts near the longest can be the widest (amounts and dates are digits and
        // separators); the column's title is measured too.
        std::size_t longest = more.size();
        for (int r = 1; r <= book.maxl(); ++r)
            longest = std::max(longest, book.cell(r, k).size());
        int widest = 0;
        auto measure = [&](const std::string &cell) {
            // Only cells at most one byte shorter than the longest are measured. With a longest of
            // 9 bytes, cells of 8 and 9 bytes are measured and a cell of 7 bytes is skipped.
            if (!cell.empty() && cell.size() + 1 >= longest)
                widest = std::max(widest, font.textWidth(trimmedForWidth(cell)));
        };
        for (int r = 1; r <= book.maxl(); ++r)
            measure(book.cell(r, k));
        measure(more);
        widest = std::max(widest, font.textWidth(trimmedForWidth(book.cell(0, k))));
        // Room for the text and one digit more, for the grid's inset at the edge.
        const int need = widest + static_cast<int>((digit + 5000) / 10000);
        // Never narrows a column, and a column with nothing to measure keeps its width.
        if (widest > 0 && w < need)
            w = need;
    }
    return out;
}

std::array<std::string, 3> totalsOf(const Book &b)
{
    // An empty book gives three empty strings.
    if (b.maxl() < 1)
        return {};
    return {std::string(b.at(b.maxl(), col::Income)), std::string(b.at(b.maxl(), col::Expense)),
            std::string(b.at(b.maxl(), col::Balance))};
}

bool widenUncutColumns(const Book &book, const LedgerWidths &before, const TextMeasurer &font, ComRecord &com)
{
    const LedgerWidths after = uncutColumnsWidened(book, before, font, totalsOf(book));
    // The settings are written only on a change, and the return value tells whether one was made.
    if (after == before)
        return false;
    storeLedgerWidths(com, after);
    return true;
}

bool widenUncutColumns(Session &s)
{
    return widenUncutColumns(s.book(), currentLedgerWidths(s), gridFont(s), s.com());
}

LedgerWidths initialCellWidths(const Book &book, const LedgerWidths &current, const TextMeasurer &font,
                               int pixelsPerInch)
{
    // For example, a widest text of 100 at 96 ppi gives 113; the description column always gets 20
    // more, whatever the ppi.
    const int margin = pixelsPerInch >= 144 ? 20 : 13;
    LedgerWidths out = current;
    for (int k = 1; k < col::Count; ++k)
        if (shown(current, k))
            out[static_cast<std::size_t>(k)] =
                widestContent(book, k, font) + (k == col::Description ? 20 : margin);
    return out;
}

LedgerWidths fittedCellWidths(const Book &book, const LedgerWidths &current, const TextMeasurer &font)
{
    const std::int64_t digit = averageDigitWidth(font);
    LedgerWidths out = current;
    for (int k = 1; k < col::Count; ++k) {
        int &w = out[static_cast<std::size_t>(k)];
        // Hidden columns keep their width; shown ones only widen.
        if (w > 0)
            w = widenedToContent(w, widestContent(book, k, font), digit);
    }
    return out;
}

void storeLedgerWidths(ComRecord &c, const LedgerWidths &widths)
{
    auto store = [&widths](int column, int &field) {
        // Hidden columns leave their settings field as it was.
        if (shown(widths, column))
            field = widths[static_cast<std::size_t>(column)];
    };
    store(col::Date, c.dateWidth);
    store(col::SubjectCode, c.subjectCodeWidth);
    store(col::Subject, c.subjectWidth);
    // The Memo column's width always goes to formSubCodeWidth, and also to memoWidth when the
    // record uses the memo column. The SectionCode column is handled the same way.
    store(col::Memo, c.formSubCodeWidth);
    if (c.usesMemoColumn())
        store(col::Memo, c.memoWidth);
    store(col::SectionCode, c.sectionCodeWidth);
    if (c.usesSectionColumn())
        store(col::SectionCode, c.sectionColumnWidth);
    store(col::DescriptionCode, c.descriptionCodeWidth);
    store(col::Description, c.descriptionWidth);
    store(col::Price, c.priceWidth);
    store(col::Quantity, c.quantityWidth);
    store(col::Income, c.incomeWidth);
    store(col::Expense, c.expenseWidth);
    store(col::Balance, c.balanceWidth);
    store(col::Mark, c.markWidth);
    store(col::WesternDate, c.westernDateWidth);
}

int ledgerRowHeight(const ComRecord &c, int textHeight, int pixelsPerInch)
{
    // A stored nonzero height wins outright.
    if (c.rowHeightPixels != 0)
        return c.rowHeightPixels;
    const int extra = c.fontName == "メイリオ" ? 2 : 5;
    // The padding scales with ppi in integer arithmetic. For example, text height 16 at 144 ppi
    // with padding 5 gives 16 + 720/96 = 23.
    return textHeight + extra * pixelsPerInch / 96;
}

LedgerGridAccess &ledgerGridAccess(Session &s)
{
    return s.window.ledgerGrid;
}

LedgerWidths currentLedgerWidths(Session &s)
{
    const LedgerGridAccess &grid = ledgerGridAccess(s);
    // The grid's live widths take priority over the saved ones.
    return grid.columnWidths ? grid.columnWidths() : ledgerColumnWidths(s.com());
}

void readBackColumnWidths(Session &s)
{
    storeLedgerWidths(s.com(), currentLedgerWidths(s));
}

void fitAllColumns(BookDocument &doc, const LedgerWidths &before, const TextMeasurer &font,
                   BookOpenContext &context)
{
    ComRecord &com = context.settings.com;
    const LedgerWidths after = fittedCellWidths(doc.book(), before, font);
    applyWidths(doc, context.rules, com, before, after);
    // Only the widths changed: whatever the book holds was said by its last recalculation.
    QuietMessages quiet;
    // Messages from this recalculation are swallowed.
    recalculateDocument(doc, recalcContextOf(doc, com, context.rules), context.settings.accounts, quiet);
}

void fitAllColumns(Session &s)
{
    BookOpenContext context = s.openContext();
    fitAllColumns(s.document(), currentLedgerWidths(s), gridFont(s), context);
    if (s.window.onLookChanged)
        s.window.onLookChanged();
}

void columnWidthDragged(Session &s, int column, int width)
{
    // Columns outside 1..Count-1 are ignored.
    if (column < 1 || column >= col::Count)
        return;
    const LedgerWidths before = currentLedgerWidths(s);
    LedgerWidths after = before;
    int &w = after[static_cast<std::size_t>(column)];
    w = width;
    const TextMeasurer &font = gridFont(s);
    // A numeric column dragged narrower than its widest text is widened back to fit it plus one
    // digit.
    if (w > 0 && s.ledgerRules().isNumeric(column))
        w = widenedToContent(w, widestContent(s.book(), column, font), averageDigitWidth(font));
    // The dragged column is formatted again even when its width is unchanged.
    s.document().derive([&](Book &b) { reformatColumn(b, s.ledgerRules(), column); });
    storeLedgerWidths(s.com(), after);
    s.recalculate();
    if (s.window.onLookChanged)
        s.window.onLookChanged();
}

void resetCellWidths(Session &s, bool markChanged)
{
    const LedgerWidths widths =
        initialCellWidths(s.book(), currentLedgerWidths(s), gridFont(s), s.start.pixelsPerInch);
    storeLedgerWidths(s.com(), widths);
    // Marks the book modified only when the caller asks for it.
    if (markChanged)
        s.document().markModified(ModifiedReason::SettingsChanged);
    if (s.window.onLookChanged)
        s.window.onLookChanged();
}

} // namespace vz
