/*
 * Turns settings into the ledger's screen layout: page lengths for known papers, page numbers and
 * page-end rows from a lines-per-page count, column widths, titles and caption, and the choice of
 * a book slot from the name in its file. The functions share no state and none calls another; only
 * upkeepCarryMarker changes a book.
 */
#include "ledger/layout.h"

namespace vz {

int pageLines(const std::string &paper, int fontSize, int current)
{
    // Sizes of 13 and above share the first value, and any size below 10 takes the last. For
    // example, A4 at size 14 gives 25 lines and at size 8 gives 49.
    auto bySize = [&](int s13, int s12, int s11, int s10, int s9) {
        if (fontSize >= 13)
            return s13;
        if (fontSize == 12)
            return s12;
        if (fontSize == 11)
            return s11;
        if (fontSize == 10)
            return s10;
        return s9;
    };
    if (paper == "A4")
        return bySize(25, 30, 35, 41, 49);
    if (paper == "A4Y")
        return bySize(20, 20, 23, 27, 33);
    if (paper == "A4YC")
        return bySize(19, 19, 22, 26, 31);
    if (paper == "GB607" || paper == "GB607S")
        return 25;
    if (paper == "JDL461" || paper == "JDL465")
        return 27;
    if (paper == "GB773")
        return 26;
    if (paper == "JDL577")
        return 16;
    if (paper == "MRC32")
        return 15;
    // Any paper not listed keeps the caller's line count.
    return current;
}

int pageOfRow(int r, int linesPerPage)
{
    // With fewer than two lines the divisor below would be zero or negative, so every row counts
    // as page 1.
    if (linesPerPage < 2)
        return 1;
    // With 30 lines per page, row 31 gives 29 / 29 + 1 = 2 and row 30 gives 28 / 29 + 1 = 1. Row 1
    // gives -1 / 29, which truncates to 0, so it is on page 1.
    int q = r - 2;
    // Truncation toward zero, as the page formula is written.
    return q / (linesPerPage - 1) + 1;
}

bool isPageEndRow(int r, int linesPerPage)
{
    // With 30 lines per page, rows 30, 59 and 88 end pages. Row 1 is excluded because 0 % 29 is
    // also 0.
    return linesPerPage >= 2 && r > 1 && (r - 1) % (linesPerPage - 1) == 0;
}

std::array<int, col::Count> ledgerColumnWidths(const ComRecord &c)
{
    std::array<int, col::Count> w{};
    w[col::LineNo] = 0;
    w[col::Date] = c.dateWidth;
    w[col::SubjectCode] = c.subjectCodeWidth;
    w[col::Subject] = c.subjectWidth;
    // Columns 4 and 5: each later rule overrides the earlier ones.
    const std::string &paper = c.paperName;
    if (paper == "A4YC" || paper == "JDL577" || paper == "MRC32") {
        w[col::Memo] = c.formSubCodeWidth;
        w[col::SectionCode] = c.sectionCodeWidth;
    } else {
        w[col::Memo] = -1;
        w[col::SectionCode] = -1;
    }
    // The memo setting overrides the paper default, and JDL465 then overrides both; the section
    // setting below has the final say on its column.
    if (c.usesMemoColumn())
        w[col::Memo] = c.memoWidth;
    if (paper == "JDL465") {
        w[col::Memo] = c.formSubCodeWidth;
        w[col::SectionCode] = -1;
    }
    if (c.usesSectionColumn())
        w[col::SectionCode] = c.sectionColumnWidth;
    w[col::DescriptionCode] = c.usesDescriptionCodes() ? c.descriptionCodeWidth : -1;
    w[col::Description] = c.descriptionWidth;
    const bool quantity = c.calculatesQuantity();
    w[col::Price] = quantity ? c.priceWidth : -1;
    w[col::Quantity] = quantity ? c.quantityWidth : -1;
    w[col::Income] = c.incomeWidth;
    w[col::Expense] = c.expenseWidth;
    w[col::Balance] = c.balanceWidth;
    w[col::Mark] = c.showsMarkColumn() ? c.markWidth : -1;
    w[col::WesternDate] = c.showsWesternDateColumn() ? c.westernDateWidth : -1;
    // A width of 0 or less hides its column.
    for (int k = 1; k < col::Count; ++k)
        if (w[static_cast<std::size_t>(k)] <= 0)
            w[static_cast<std::size_t>(k)] = -1;
    return w;
}

BookRow bookTitles(const BookSlot &s, const BankItemRecord &b, bool deposit)
{
    BookRow t;
    if (deposit) {
        t = {b.lineNumberTitle,
             b.dateTitle,
             b.subjectCodeTitle,
             b.subjectTitle,
             b.memoTitle,
             b.sectionCodeTitle,
             b.descriptionCodeTitle,
             b.descriptionTitle,
             b.priceTitle,
             b.quantityTitle,
             b.incomeTitle,
             b.expenseTitle,
             b.balanceTitle,
             "",
             ""};
    } else {
        t = {s.lineNumberTitle,
             s.dateTitle,
             s.subjectCodeTitle,
             s.subjectTitle,
             s.memoTitle,
             s.sectionCodeTitle,
             s.descriptionCodeTitle,
             s.descriptionTitle,
             s.priceTitle,
             s.quantityTitle,
             s.incomeTitle,
             s.expenseTitle,
             s.balanceTitle,
             "",
             ""};
    }
    // Both kinds of book get these two fixed titles in place of the empty strings above.
    t.set(col::Mark, "ﾏｰｸ");
    t.set(col::WesternDate, "西暦符号");
    return t;
}

int findBookSlot(const BookSlots &slots, const std::string &storedName)
{
    // An empty stored name skips the title search, so it never matches a slot whose title is
    // empty.
    if (!storedName.empty())
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].bookTitle == storedName)
                return static_cast<int>(i);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].inUse == 1)
            return static_cast<int>(i);
    return 0;
}

std::string bookCaption(const BookSlot &slot, const std::string &path, bool deposit)
{
    return (deposit ? std::string("預金出納帳") : slot.bookTitle) + "（" + path + "）";
}

bool upkeepCarryMarker(Book &book, ClosingUnit closingUnit, bool showsSortedData)
{
    if (book.maxl() < 1 || book.at(1, col::Description).empty())
        return false;
    // Closing by month wants TKR, by day HKR, and any other unit NKR.
    const char *wanted = closingUnit == ClosingUnit::Month ? mark::TKR
                         : closingUnit == ClosingUnit::Day ? mark::HKR
                                                           : mark::NKR;
    // This is a substring test, so a marker that already holds the wanted one, such as "TKRX" for
    // TKR, is kept as it is whatever showsSortedData says.
    if (book.at(1, col::Mark).find(wanted) != std::string_view::npos)
        return false;
    // The whole marker is replaced, with "X" appended while sorted data is shown.
    book.set(1, col::Mark, std::string(wanted) + (showsSortedData ? "X" : ""));
    return true;
}

} // namespace vz
