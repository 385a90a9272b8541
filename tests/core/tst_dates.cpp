// Date entry and eras: typed dates in Western and era books, codes, the picker's date, the
// typing rules, today, the year box set-up, date-style conversion and regenerated codes; the
// fiscal year of a book that typed dates land in, its name, and where new books start.
#include "ledger/dates.h"
#include "ledger/fiscalyear.h"

#include "base/scriptedmessages.h"
#include "calendar/datepicker.h"
#include "settings/comrecord.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vz;

namespace {

// Named so the case tables read as "no message"; the loops branch on whether the expected
// message's first character is zero.
constexpr const char *kNoMessage = "";

// Working date and today are both 2019-04-17 and the hidden era box is 令和, so a day typed alone
// takes April 2019 ("5" becomes 2019.04.05), and the year box defaults to "2019".
DateContext westernBook(std::string yearBox = "2019")
{
    DateContext ctx;
    ctx.dateStyle = DateStyle::Western;
    ctx.yearBox = std::move(yearBox);
    ctx.eraBox = kEraReiwa;
    ctx.workingDate = {2019, 4, 17};
    ctx.today = {2019, 4, 17};
    return ctx;
}

// Starts from westernBook so era and Western cases share the same working date and today; the year
// box holds the era year as text, e.g. "01" or "31".
DateContext eraBook(std::string eraName, std::string yearBox)
{
    DateContext ctx = westernBook(std::move(yearBox));
    ctx.dateStyle = DateStyle::Era;
    ctx.eraBox = std::move(eraName);
    return ctx;
}

DateContext monthDayOnly(DateContext ctx)
{
    ctx.monthDayOnly = true;
    return ctx;
}

// Day-only entry takes its month and year from this date: with 2021-12-03 the typed "31" becomes
// 2021.12.31.
DateContext workingOn(DateContext ctx, Ymd date)
{
    ctx.workingDate = date;
    return ctx;
}

// A book of dated lines (date, code) in rows 1.., with a total row after them.
Book bookOf(std::vector<std::pair<std::string, std::string>> lines)
{
    Book book;
    // Two rows more than the lines: row 0 stays empty, the lines fill rows 1 to n, and row n+1 is
    // the total row, which is what maxl() returns.
    book.setRowCount(static_cast<int>(lines.size()) + 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        book.set(static_cast<int>(i) + 1, col::Date, lines[i].first);
        book.set(static_cast<int>(i) + 1, col::WesternDate, lines[i].second);
    }
    // Marks the total row; nextYearBook's expected Mark column ends with the same mark::NGK.
    book.set(book.maxl(), col::Mark, mark::NGK);
    return book;
}

using Lines = std::vector<std::pair<std::string, std::string>>; // date, code

// A 令和7 (2025) book from April, with lines of December and January.
const Lines kAprilToJanuary = {
    {"2025.04.01", "20250401"}, {"2025.12.20", "20251220"}, {"2026.01.10", "20260110"}};

// Reads rows 1 to maxl(), so row 0 is skipped and the total row's cell comes last: a book of n
// lines gives n+1 entries.
std::vector<std::string> column(const Book &book, int c)
{
    std::vector<std::string> out;
    for (int r = 1; r <= book.maxl(); ++r)
        out.emplace_back(book.at(r, c));
    return out;
}

} // namespace

// Enter in column 1: the typed text, the row's code before, and what the row and boxes become.
TEST(DateEntry, TypedDates)
{
    // Each case is a one-line book holding the typed text and old code; enterDate rewrites both
    // cells and may move the boxes. In Western books six digits are 20xx ("990401" is 2099), and
    // the hidden era box follows the date: 平成 up to 2019-04-30, 令和 from 2019-05-01.
    struct Case {
        const char *name;
        DateContext ctx;
        const char *typed;
        // Column 14 before entry. A dotted date takes its year from it ("04.01" over 20180301
        // gives 2018.04.01 under year box 2020), and a malformed code such as "2019041" refuses
        // with kEraFailure while staying in place.
        const char *oldCode;
        const char *date;    // column 1 afterwards
        const char *code;    // column 14 afterwards
        const char *yearBox; // afterwards
        const char *eraName; // afterwards
        const char *message; // "" when none
    } cases[] = {
        // Western books: the hidden era box follows the code as well.
        {"month and day", westernBook(), "0401", "", "2019.04.01", "20190401", "2019", "平成", kNoMessage},
        {"six digits", westernBook("2020"), "190401", "", "2019.04.01", "20190401", "2019", "平成",
         kNoMessage},
        {"six digits are 20xx", westernBook(), "990401", "", "2099.04.01", "20990401", "2099", "令和",
         kNoMessage},
        {"eight digits", westernBook("2020"), "20190401", "", "2019.04.01", "20190401", "2019", "平成",
         kNoMessage},
        {"one-digit day", westernBook(), "5", "", "2019.04.05", "20190405", "2019", "平成", kNoMessage},
        {"two-digit day", westernBook(), "15", "", "2019.04.15", "20190415", "2019", "平成", kNoMessage},
        {"day of a later working date", workingOn(westernBook(), {2021, 12, 3}), "31", "", "2021.12.31",
         "20211231", "2019", "令和", kNoMessage},
        {"blanks and full-width blanks around", westernBook(), "\u3000 0401 \u3000", "", "2019.04.01",
         "20190401", "2019", "平成", kNoMessage},
        {"dotted date keeps the year of the code", westernBook("2020"), "04.01", "20180301", "2018.04.01",
         "20180401", "2018", "平成", kNoMessage},
        {"dotted Western date", westernBook(), "2019.12.31", "20190101", "2019.12.31", "20191231", "2019",
         "令和", kNoMessage},
        {"dotted date of the 1900s", westernBook(), "1999.12.31", "19990101", "1999.12.31", "19991231",
         "1999", "平成", kNoMessage},
        {"leap day", westernBook("2020"), "0229", "", "2020.02.29", "20200229", "2020", "令和", kNoMessage},
        {"month and day only", monthDayOnly(westernBook("2020")), "20190401", "", "04.01", "20190401", "2019",
         "平成", kNoMessage},
        {"month and day only from the year box", monthDayOnly(westernBook()), "0401", "", "04.01", "20190401",
         "2019", "平成", kNoMessage},
        {"zero clears the date and keeps the code", westernBook(), "0", "20190401", "", "20190401", "2019",
         "令和", kNoMessage},
        {"double zero too", westernBook(), "00", "20190401", "", "20190401", "2019", "令和", kNoMessage},
        // Western refusals: the date goes, the code and both boxes stay.
        {"three characters", westernBook(), "123", "20190401", "", "20190401", "2019", "令和",
         date_text::kCharCount},
        {"five characters", westernBook(), "12345", "", "", "", "2019", "令和", date_text::kCharCount},
        {"seven characters", westernBook(), "1234567", "", "", "", "2019", "令和", date_text::kCharCount},
        {"nine characters", westernBook(), "201904011", "", "", "", "2019", "令和", date_text::kCharCount},
        {"30 February on a coded row", westernBook(), "2019.02.30", "20190101", "", "20190101", "2019",
         "令和", date_text::kBadDate},
        {"dots without a code: the year box", westernBook(), "04.01", "", "2019.04.01", "20190401", "2019",
         "平成", kNoMessage},
        {"dots with a broken code", westernBook(), "04.01", "2019041", "", "2019041", "2019", "令和",
         date_text::kEraFailure},
        {"no leap day", westernBook(), "0229", "", "", "", "2019", "令和", date_text::kBadDate},
        {"month 13", westernBook(), "1301", "", "", "", "2019", "令和", date_text::kBadDate},
        {"day 32", westernBook(), "32", "", "", "", "2019", "令和", date_text::kBadDate},
        {"letters", westernBook(), "ab01", "", "", "", "2019", "令和", date_text::kBadDate},
        {"full-width digits", westernBook(), "０４０１", "", "2019.04.01", "20190401", "2019", "平成",
         kNoMessage},
        {"a refused year does not stay in the year box", westernBook(), "20500230", "", "", "", "2019",
         "令和", date_text::kBadDate},

        // Era books.
        {"令和 01, 04.01 is 平成 31.04.01", eraBook("令和", "01"), "0401", "", "31.04.01", "20190401", "31",
         "平成", kNoMessage},
        {"平成 31, 04.01", eraBook("平成", "31"), "0401", "", "31.04.01", "20190401", "31", "平成",
         kNoMessage},
        {"last day of 平成", eraBook("平成", "31"), "0430", "", "31.04.30", "20190430", "31", "平成",
         kNoMessage},
        {"first day of 令和", eraBook("令和", "01"), "0501", "", "01.05.01", "20190501", "01", "令和",
         kNoMessage},
        {"平成 31, 05.01 is 令和 01.05.01", eraBook("平成", "31"), "0501", "", "01.05.01", "20190501", "01",
         "令和", kNoMessage},
        {"six digits set the year box", eraBook("令和", "01"), "030715", "", "03.07.15", "20210715", "03",
         "令和", kNoMessage},
        {"first day of 平成", eraBook("平成", "30"), "010108", "", "01.01.08", "19890108", "01", "平成",
         kNoMessage},
        {"leap day of 平成 28", eraBook("平成", "30"), "280229", "", "28.02.29", "20160229", "28", "平成",
         kNoMessage},
        {"leap day of 令和 02", eraBook("令和", "01"), "020229", "", "02.02.29", "20200229", "02", "令和",
         kNoMessage},
        {"no era selected counts from jpSeireki", eraBook("", "01"), "0601", "", "01.06.01", "20190601", "01",
         "令和", kNoMessage},
        {"dotted era date keeps the era of the code", eraBook("令和", "02"), "30.04.01", "20180301",
         "30.04.01", "20180401", "30", "平成", kNoMessage},
        {"dotted era date keeps its typed year", eraBook("平成", "30"), "29.04.01", "20180401", "29.04.01",
         "20170401", "29", "平成", kNoMessage},
        {"dotted 平成 date over a 令和 line: the era nearer the line's year", eraBook("令和", "01"),
         "31.04.20", "20190615", "31.04.20", "20190420", "31", "平成", kNoMessage},
        {"dotted era month and day", eraBook("令和", "05"), "05.10", "20190501", "01.05.10", "20190510", "01",
         "令和", kNoMessage},
        {"day of the working date in 平成", eraBook("令和", "01"), "5", "", "31.04.05", "20190405", "31",
         "平成", kNoMessage},
        {"day of the working date in 令和", workingOn(eraBook("平成", "31"), {2019, 5, 20}), "3", "",
         "01.05.03", "20190503", "01", "令和", kNoMessage},
        {"era month and day only", monthDayOnly(eraBook("令和", "01")), "050101", "", "01.01", "20230101",
         "05", "令和", kNoMessage},
        // Era refusals.
        {"eight digits", eraBook("令和", "01"), "12345678", "", "", "", "01", "令和", date_text::kCharCount},
        {"Western date in an era book", eraBook("令和", "01"), "20190401", "", "", "", "01", "令和",
         date_text::kCharCount},
        {"no leap day in 令和 01", eraBook("令和", "01"), "010229", "", "", "", "01", "令和",
         date_text::kBadDate},
        {"before 平成", eraBook("平成", "30"), "010107", "", "", "", "30", "平成", date_text::kBadDate},
        {"a refusal keeps the era box", eraBook("平成", "30"), "0231", "", "", "", "30", "平成",
         date_text::kBadDate},
        {"code without an era year", eraBook("令和", "01"), "04.01", "19500101", "", "19500101", "01", "令和",
         date_text::kEraFailure},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book book = bookOf({{c.typed, c.oldCode}});
        // Copied, because enterDate writes the year box and era box back into the context it is
        // given.
        DateContext ctx = c.ctx;
        ScriptedMessages messages;
        const NormalizedDate r = enterDate(book, 1, ctx, messages);
        EXPECT_EQ(book.at(1, col::Date), c.date);
        EXPECT_EQ(book.at(1, col::WesternDate), c.code);
        EXPECT_EQ(ctx.yearBox, c.yearBox);
        EXPECT_EQ(ctx.eraBox, c.eraName);
        EXPECT_EQ(r.message, c.message);
        // A refusal is not ok, returns status "0", and shows exactly one message, the same one it
        // returns.
        if (*c.message) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.status, "0");
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
        } else {
            EXPECT_TRUE(r.ok);
            // On success the status is the year box text, except when the date cell ends empty, as
            // "0" and "00" leave it (they clear the date but keep the code).
            EXPECT_EQ(r.status, *c.date ? c.yearBox : "");
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

// Digits typed in an era book are counted in the era box's era, but the date is written in
// its own era: 平成 before 2019-05-01, 令和 from then on; the boxes follow.
TEST(DateEntry, DigitsAcrossTheChangeOfEra)
{
    // The digits are placed in the Western year of the era box's year, then written in that date's
    // own era: 平成 31 with "0611" is 2019-06-11, written 01.06.11 with both boxes moved to 令和 01;
    // 令和 01 with "0110" is 2019-01-10, written 31.01.10 under 平成 31.
    struct Case {
        const char *name;
        DateContext ctx;
        const char *typed;
        const char *date;
        const char *code;
        const char *yearBox;
        const char *eraName;
    } cases[] = {
        {"平成 31, last day of 平成", eraBook("平成", "31"), "0430", "31.04.30", "20190430", "31", "平成"},
        {"平成 31, first day of 令和", eraBook("平成", "31"), "0501", "01.05.01", "20190501", "01", "令和"},
        {"平成 31, June", eraBook("平成", "31"), "0611", "01.06.11", "20190611", "01", "令和"},
        {"平成 31, December", eraBook("平成", "31"), "1231", "01.12.31", "20191231", "01", "令和"},
        {"令和 01, January", eraBook("令和", "01"), "0110", "31.01.10", "20190110", "31", "平成"},
        {"令和 01, last day of 平成", eraBook("令和", "01"), "0430", "31.04.30", "20190430", "31", "平成"},
        {"令和 01, first day of 令和", eraBook("令和", "01"), "0501", "01.05.01", "20190501", "01", "令和"},
        {"six digits 平成 31.06.11", eraBook("平成", "30"), "310611", "01.06.11", "20190611", "01", "令和"},
        {"six digits 平成 31.04.30", eraBook("平成", "30"), "310430", "31.04.30", "20190430", "31", "平成"},
        {"six digits 令和 01.04.30", eraBook("令和", "02"), "010430", "31.04.30", "20190430", "31", "平成"},
        {"six digits 令和 01.05.01", eraBook("令和", "02"), "010501", "01.05.01", "20190501", "01", "令和"},
        {"平成 01 stays 平成", eraBook("平成", "30"), "010430", "01.04.30", "19890430", "01", "平成"},
        {"no era selected, April 2019", eraBook("", "01"), "0401", "31.04.01", "20190401", "31", "平成"},
        {"month and day only, 令和 01 January", monthDayOnly(eraBook("令和", "01")), "0110", "01.10",
         "20190110", "31", "平成"},
        {"month and day only, 平成 31 June", monthDayOnly(eraBook("平成", "31")), "0611", "06.11", "20190611",
         "01", "令和"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book book = bookOf({{c.typed, ""}});
        DateContext ctx = c.ctx;
        ScriptedMessages messages;
        // None of these cases refuse; each is entered and checked against the row and the boxes.
        EXPECT_TRUE(enterDate(book, 1, ctx, messages).ok);
        EXPECT_EQ(book.at(1, col::Date), c.date);
        EXPECT_EQ(book.at(1, col::WesternDate), c.code);
        EXPECT_EQ(ctx.yearBox, c.yearBox);
        EXPECT_EQ(ctx.eraBox, c.eraName);
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Lines typed one after another across the change of era: a January date under 令和 01 is
// 平成 31; the lines after it are written in their own era and leave the boxes alone.
TEST(DateEntry, LinesTypedAcrossTheChangeOfEra)
{
    // All three rows share one context, so each entry sees the boxes as the previous one left
    // them.
    Book book = bookOf({{"0110", ""}, {"0611", ""}, {"0430", ""}});
    DateContext ctx = eraBook("令和", "01");
    ScriptedMessages messages;
    // Row 1 sets the fiscal year (January to December 2019): 06.11 and 04.30 land in it on
    // either side of the change of era, without a question.
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(enterDate(book, row, ctx, messages).ok);
    EXPECT_TRUE(messages.shown.empty());
    // Compare "平成 31, June" in DigitsAcrossTheChangeOfEra, where 0611 typed on row 1 moved both
    // boxes to 令和 01; typed below a dated row 1 it is written 01.06.11 and the boxes stay where
    // row 1 put them.
    EXPECT_EQ(column(book, col::Date), (std::vector<std::string>{"31.01.10", "01.06.11", "31.04.30", ""}));
    EXPECT_EQ(column(book, col::WesternDate),
              (std::vector<std::string>{"20190110", "20190611", "20190430", ""}));
    EXPECT_EQ(ctx.yearBox, "31");
    EXPECT_EQ(ctx.eraBox, "平成");
}

// Dates written with separators, era names and full-width characters, in every book form:
// the book's own form, the right code, and the boxes naming the date's year.
TEST(DateEntry, WrittenDates)
{
    // Built once and copied into each case; the loop copies the context again before entry, so no
    // case sees another's boxes.
    const DateContext western = westernBook("2024");
    const DateContext era = eraBook("令和", "06");
    const DateContext westernMonthDay = monthDayOnly(westernBook("2024"));
    const DateContext eraMonthDay = monthDayOnly(eraBook("令和", "06"));
    // Era names and initials are accepted (R, r, H, 令和, 平成, 元年 for year 1), and two-digit Western
    // years are 20xx (23.4.5 is 2023). In an era book a bare year picks the nearer era (31.4.20 is
    // 平成 31), and H32 runs past 平成 into 令和 02. A written date on a coded line keeps that line's
    // year, while plain digits still take the year box.
    struct Case {
        const char *name;
        DateContext ctx;
        const char *typed;
        const char *oldCode;
        const char *date;    // column 1 afterwards
        const char *code;    // column 14 afterwards
        const char *yearBox; // afterwards
        const char *eraName; // afterwards
        const char *message; // "" when none
    } cases[] = {
        {"Western book, 4/5", western, "4/5", "", "2024.04.05", "20240405", "2024", "令和", kNoMessage},
        {"Western book, 4-5", western, "4-5", "", "2024.04.05", "20240405", "2024", "令和", kNoMessage},
        {"Western book, 4.5", western, "4.5", "", "2024.04.05", "20240405", "2024", "令和", kNoMessage},
        {"Western book, 12/5", western, "12/5", "", "2024.12.05", "20241205", "2024", "令和", kNoMessage},
        {"Western book, 2024/4/5 over another year box", westernBook("2019"), "2024/4/5", "", "2024.04.05",
         "20240405", "2024", "令和", kNoMessage},
        {"Western book, 2024-04-05", western, "2024-04-05", "", "2024.04.05", "20240405", "2024", "令和",
         kNoMessage},
        {"Western book, two-digit year 23.4.5", western, "23.4.5", "", "2023.04.05", "20230405", "2023",
         "令和", kNoMessage},
        {"Western book, R6.4.5", western, "R6.4.5", "", "2024.04.05", "20240405", "2024", "令和", kNoMessage},
        {"Western book, r6/4/5", western, "r6/4/5", "", "2024.04.05", "20240405", "2024", "令和", kNoMessage},
        {"Western book, H31.4.30", western, "H31.4.30", "", "2019.04.30", "20190430", "2019", "平成",
         kNoMessage},
        {"Western book, 令和6年4月5日", western, "令和6年4月5日", "", "2024.04.05", "20240405", "2024",
         "令和", kNoMessage},
        {"Western book, 平成31年4月30日", western, "平成31年4月30日", "", "2019.04.30", "20190430", "2019",
         "平成", kNoMessage},
        {"Western book, 令和元年5月1日", western, "令和元年5月1日", "", "2019.05.01", "20190501", "2019",
         "令和", kNoMessage},
        {"Western book, 2024年4月5日", western, "2024年4月5日", "", "2024.04.05", "20240405", "2024", "令和",
         kNoMessage},
        {"Western book, 4月5日", western, "4月5日", "", "2024.04.05", "20240405", "2024", "令和", kNoMessage},
        {"Western book, full-width ２０２４／４／５", western, "２０２４／４／５", "", "2024.04.05",
         "20240405", "2024", "令和", kNoMessage},
        {"Western book, full-width Ｒ６．４．５", western, "Ｒ６．４．５", "", "2024.04.05", "20240405",
         "2024", "令和", kNoMessage},
        {"Western book, 令和６年４月５日", western, "令和６年４月５日", "", "2024.04.05", "20240405", "2024",
         "令和", kNoMessage},
        {"Western book, blanks between the parts", western, "令和 6年 4月 5日", "", "2024.04.05", "20240405",
         "2024", "令和", kNoMessage},
        {"Western book, 4/5 on a dated line keeps the line's year", western, "4/5", "20230301", "2023.04.05",
         "20230405", "2023", "令和", kNoMessage},
        {"Western book, digits on a dated line still take the year box", western, "0405", "20230301",
         "2024.04.05", "20240405", "2024", "令和", kNoMessage},

        {"era book, 4/5", era, "4/5", "", "06.04.05", "20240405", "06", "令和", kNoMessage},
        {"era book, R6/4/5", era, "R6/4/5", "", "06.04.05", "20240405", "06", "令和", kNoMessage},
        {"era book, R6.4.5", era, "R6.4.5", "", "06.04.05", "20240405", "06", "令和", kNoMessage},
        {"era book, H31.4.30", era, "H31.4.30", "", "31.04.30", "20190430", "31", "平成", kNoMessage},
        {"era book, 2024-04-05", era, "2024-04-05", "", "06.04.05", "20240405", "06", "令和", kNoMessage},
        {"era book, 2024/4/5", era, "2024/4/5", "", "06.04.05", "20240405", "06", "令和", kNoMessage},
        {"era book, 令和6年4月5日", era, "令和6年4月5日", "", "06.04.05", "20240405", "06", "令和",
         kNoMessage},
        {"era book, 平成30年4月1日", era, "平成30年4月1日", "", "30.04.01", "20180401", "30", "平成",
         kNoMessage},
        {"era book, 6.4.5 is 令和 6", era, "6.4.5", "", "06.04.05", "20240405", "06", "令和", kNoMessage},
        {"era book, 31.4.20 is the nearer 平成 31", era, "31.4.20", "", "31.04.20", "20190420", "31", "平成",
         kNoMessage},
        {"era book, a 平成 year past its end is named in 令和", era, "H32.4.1", "", "02.04.01", "20200401",
         "02", "令和", kNoMessage},
        {"era book, 5/5 after 平成 31 in the year box", eraBook("平成", "31"), "5/5", "", "01.05.05",
         "20190505", "01", "令和", kNoMessage},
        {"era book, 4/5 on a dated 平成 line", era, "4/5", "20180301", "30.04.05", "20180405", "30", "平成",
         kNoMessage},

        {"Western month-day book, 4/5", westernMonthDay, "4/5", "", "04.05", "20240405", "2024", "令和",
         kNoMessage},
        {"Western month-day book, 2023/4/5", westernMonthDay, "2023/4/5", "", "04.05", "20230405", "2023",
         "令和", kNoMessage},
        {"era month-day book, R5/4/5", eraMonthDay, "R5/4/5", "", "04.05", "20230405", "05", "令和",
         kNoMessage},
        {"era month-day book, H31.4.30", eraMonthDay, "H31.4.30", "", "04.30", "20190430", "31", "平成",
         kNoMessage},
        {"era month-day book, 4月5日", eraMonthDay, "4月5日", "", "04.05", "20240405", "06", "令和",
         kNoMessage},

        // Refused: the date goes, the code and both boxes stay, and the user is told.
        {"Western book, 4/31", western, "4/31", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, 2023/2/29", western, "2023/2/29", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, 2024/13/1", western, "2024/13/1", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, a separator at the end", western, "4/5/", "", "", "", "2024", "令和",
         date_text::kBadDate},
        {"Western book, two separators", western, "4//5", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, mixed separators", western, "2024/4-5", "", "", "", "2024", "令和",
         date_text::kBadDate},
        {"Western book, three-digit year", western, "202/4/5", "", "", "", "2024", "令和",
         date_text::kBadDate},
        {"Western book, era without a day", western, "R6.4", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, unknown era initial", western, "S63.4.1", "", "", "", "2024", "令和",
         date_text::kBadDate},
        {"Western book, era year 0", western, "R0.4.5", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, text after 日", western, "4月5日x", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, 年 out of place", western, "4年5日", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, a word", western, "x", "", "", "", "2024", "令和", date_text::kBadDate},
        {"Western book, no year in the year box", westernBook(""), "4/5", "", "", "", "", "令和",
         date_text::kBadDate},
        {"era book, before 平成", era, "1988/4/1", "", "", "", "06", "令和", date_text::kBadDate},
        {"era book, a broken code for month and day", era, "4/5", "2024041", "", "2024041", "06", "令和",
         date_text::kEraFailure},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reading alone shows nothing.
        const NormalizedDate read = readTypedDate(c.typed, c.oldCode, c.ctx);
        EXPECT_EQ(read.ok, !*c.message);
        EXPECT_EQ(read.text, c.date);
        EXPECT_EQ(read.message, c.message);

        Book book = bookOf({{c.typed, c.oldCode}});
        DateContext ctx = c.ctx;
        ScriptedMessages messages;
        const NormalizedDate r = enterDate(book, 1, ctx, messages);
        EXPECT_EQ(book.at(1, col::Date), c.date);
        EXPECT_EQ(book.at(1, col::WesternDate), c.code);
        EXPECT_EQ(ctx.yearBox, c.yearBox);
        EXPECT_EQ(ctx.eraBox, c.eraName);
        EXPECT_EQ(r.message, c.message);
        // A refusal shows exactly one message and writes no date; the old code stays.
        if (*c.message) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST(DateEntry, EmptyCellEmptiesTheCode)
{
    // An empty date cell empties the code too, unlike "0" in TypedDates, which clears the date but
    // keeps 20190401; the year box is not touched.
    Book book = bookOf({{"", "20190401"}});
    DateContext ctx = westernBook();
    ScriptedMessages messages;
    EXPECT_TRUE(enterDate(book, 1, ctx, messages).ok);
    EXPECT_EQ(book.at(1, col::WesternDate), "");
    EXPECT_EQ(ctx.yearBox, "2019");
}

TEST(DateEntry, ContextOfTheRunningProgram)
{
    ComRecord com;
    com.setDateStyle(DateStyle::Era);
    com.setMonthDayOnly(false);
    FixedClock clock(2023, 6, 15);
    DatePickerState picker(clock);

    // Before any pick, working date and today both come from the 2023-06-15 clock, and the era
    // start is taken from the ComRecord.
    DateContext ctx = makeDateContext(com, 2018, picker, clock, "05", "令和");
    EXPECT_TRUE(ctx.eraBook());
    EXPECT_EQ(ctx.workingDate, (Ymd{2023, 6, 15}));
    EXPECT_EQ(ctx.today, (Ymd{2023, 6, 15}));
    EXPECT_EQ(ctx.currentEraStart, com.currentEraStart);

    // A pick makes the picked date the working date of day-only entry.
    picker.select(julianDayOf(2019, 4, 17));
    ASSERT_EQ(picker.pick(PickerEraSettings{true, "令和", 20190501, 2018}), PickStatus::Picked);
    // Built again so the new working date is read from the picker; the earlier ctx still holds
    // 2023-06-15.
    ctx = makeDateContext(com, 2018, picker, clock, "05", "令和");
    Book book = bookOf({{"5", ""}});
    ScriptedMessages messages;
    enterDate(book, 1, ctx, messages);
    // The day 5 takes April 2019 from the picked 2019-04-17, which falls in 平成, so the row gets
    // 31.04.05 even though the era box says 令和.
    EXPECT_EQ(book.at(1, col::Date), "31.04.05");
    EXPECT_EQ(book.at(1, col::WesternDate), "20190405");
}

TEST(DateEntry, RowsOutsideTheBookAreRefused)
{
    Book book = bookOf({{"0401", ""}});
    DateContext ctx = westernBook();
    ScriptedMessages messages;
    // Row 0, the row past the total row, and a negative row are refused by both typed and picked
    // entry.
    for (int row : {0, book.maxl() + 1, -1}) {
        EXPECT_FALSE(enterDate(book, row, ctx, messages).ok);
        EXPECT_FALSE(enterPickedDate(book, row, "20190401", "20190401", ctx, messages).ok);
    }
    // Nothing is written: row 1 keeps its raw "0401" and row 0 stays empty.
    EXPECT_EQ(book.at(1, col::Date), "0401");
    EXPECT_EQ(book.at(0, col::Date), "");
}

TEST(DateEntry, SilentModeShowsOnlyTheEraAndDateMessages)
{
    // Messages about the form of the text stay quiet; impossible dates and broken codes show.
    struct Case {
        // kBadDate appears among both the quiet and the shown cases, so what silence hides depends
        // on why the text was refused, not on the message text.
        const char *name;
        DateContext ctx;
        const char *typed;
        const char *code;
        const char *message;
        bool shown;
    } cases[] = {
        {"character count", westernBook(), "12345", "", date_text::kCharCount, false},
        {"not a date", westernBook(), "4/5/", "", date_text::kBadDate, false},
        {"month and day without a year", westernBook(""), "04.01", "", date_text::kBadDate, false},
        {"impossible date", westernBook(), "2019.02.30", "20190101", date_text::kBadDate, true},
        {"broken code", westernBook(), "04.01", "x", date_text::kEraFailure, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        // The refusal message is returned whether or not it was shown.
        const NormalizedDate r = normalizeDate(c.typed, c.code, true, c.ctx, messages);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(messages.shown.size(), c.shown ? 1u : 0u);
        // Not silent, every refusal is shown.
        ScriptedMessages loud;
        normalizeDate(c.typed, c.code, false, c.ctx, loud);
        EXPECT_EQ(loud.shown.size(), 1u);
    }
}

TEST(DateEntry, MakeCode)
{
    DateContext oldSettings = eraBook("", "01");
    // With no era selected the era year counts from this base year: "01.04.01" is 1988 + 1, giving
    // 19890401.
    oldSettings.currentEraBaseYear = 1988; // settings still naming 平成
    // The year argument serves month-and-day dates only: "04.01" with "2019" gives 20190401, while
    // a full date ignores it ("2019.04.01" under "2000"). 令和 01.04.01 also gives 20190401; the
    // named era's count is used as it stands, though April 2019 fell before 令和 began.
    struct Case {
        const char *name;
        DateContext ctx;
        const char *year;
        const char *date;
        std::optional<std::string> code;
    } cases[] = {
        {"Western date", westernBook(), "2000", "2019.04.01", "20190401"},
        {"Western month and day", westernBook(), "2019", "04.01", "20190401"},
        {"平成 date", eraBook("平成", "01"), "01", "31.04.01", "20190401"},
        {"令和 date", eraBook("令和", "01"), "01", "01.04.01", "20190401"},
        {"era month and day", eraBook("平成", "31"), "31", "04.30", "20190430"},
        {"no era selected: jpSeireki", oldSettings, "01", "01.04.01", "19890401"},
        {"four characters: no code", westernBook(), "2019", "0401", std::nullopt},
        {"empty: no code", westernBook(), "2019", "", std::nullopt},
        {"month and day without a year", westernBook(), "", "04.01", std::nullopt},
        {"not a date", westernBook(), "2019", "前年度繰越", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // makeCode returns nullopt, not an empty string, for undotted digits, empty text, a month
        // and day with no year, and text that is not a date.
        EXPECT_EQ(makeCode(c.year, c.date, c.ctx), c.code);
    }
}

// The picked era text is six digits in era books; the row is written in the era of the picked
// code, not the era box's, and the boxes follow: era box 令和 with "310430" writes 31.04.30 and
// moves the boxes to 平成 31.
TEST(DateEntry, PickedDates)
{
    struct Case {
        const char *name;
        DateContext ctx;
        const char *pickedDateText;
        const char *pickedWesternCode;
        const char *date;
        const char *yearBox;
        const char *eraName;
    } cases[] = {
        {"Western", westernBook("2018"), "20190430", "20190430", "2019.04.30", "2019", "平成"},
        {"平成 31.04.30 with the era box on 令和", eraBook("令和", "01"), "310430", "20190430", "31.04.30",
         "31", "平成"},
        {"令和 01.05.01 with the era box on 平成", eraBook("平成", "31"), "010501", "20190501", "01.05.01",
         "01", "令和"},
        {"平成 28.02.29 with the era box on 令和", eraBook("令和", "01"), "280229", "20160229", "28.02.29",
         "28", "平成"},
        {"era month and day only", monthDayOnly(eraBook("平成", "31")), "010501", "20190501", "05.01", "01",
         "令和"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The row starts with another date and code so the checks show that both get overwritten.
        Book book = bookOf({{"2000.01.01", "20000101"}});
        DateContext ctx = c.ctx;
        ScriptedMessages messages;
        EXPECT_TRUE(enterPickedDate(book, 1, c.pickedDateText, c.pickedWesternCode, ctx, messages).ok);
        EXPECT_EQ(book.at(1, col::Date), c.date);
        EXPECT_EQ(book.at(1, col::WesternDate), c.pickedWesternCode);
        EXPECT_EQ(ctx.yearBox, c.yearBox);
        EXPECT_EQ(ctx.eraBox, c.eraName);
        EXPECT_TRUE(messages.shown.empty());
    }
}

// In these cases a date cell drops only empty or blank text and four zeros, half or full width,
// while partial written dates and letters are kept. A committed amount is kept only for a number
// other than zero: "0.5", "-3", "1,200" and even "0401" are kept, while "0", "-0", "0,000",
// letters and the full-width "１２" are not.
TEST(DateEntry, TypingRules)
{
    struct Case {
        const char *text;
        bool keptInDate;
        bool keptInAmount; // when the edit is committed
    } cases[] = {
        {"0", true, false},
        {"00", true, false},
        {"000", true, false},
        {"0000", false, false},
        {"0.", true, false},
        {"04.01", true, true},
        {".", true, false},
        {"-", true, false},
        {"-0", true, false},
        {"0401", true, true},
        {"1,200", true, true},
        {"0,000", true, false},
        {"0.5", true, true},
        {"-3", true, true},
        {"abc", true, false},
        {"", false, false},
        {"  ", false, false},
        {"１２", true, false},
        {"００００", false, false},
        // On the way to a written date: kept, read when the cell is committed.
        {"4/", true, false},
        {"4-", true, false},
        {"R", true, false},
        {"R6.", true, false},
        {"令和", true, false},
        {"6年4月", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(keepsTypedDateText(c.text), c.keptInDate);
        EXPECT_EQ(keepsCommittedAmountText(c.text), c.keptInAmount);
    }
}

TEST(DateEntry, Today)
{
    // Old settings whose era base year is 1988, yet 2020-01-02 is still shown as 令和 02.01.02: the
    // era follows the date.
    DateContext oldSettings = eraBook("平成", "31");
    oldSettings.currentEraBaseYear = 1988;
    struct Case {
        const char *name;
        DateContext ctx;
        Ymd today;
        const char *text;
    } cases[] = {
        {"Western", westernBook(), {2019, 4, 30}, "2019.04.30"},
        {"Western, month and day only stays full", monthDayOnly(westernBook()), {2019, 4, 30}, "2019.04.30"},
        {"last day of 平成", eraBook("令和", "01"), {2019, 4, 30}, "31.04.30"},
        {"first day of 令和", eraBook("令和", "01"), {2019, 5, 1}, "01.05.01"},
        {"令和 with settings that still name 平成", oldSettings, {2020, 1, 2}, "02.01.02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DateContext ctx = c.ctx;
        // Only today is changed; everything else comes from the case's context.
        ctx.today = c.today;
        EXPECT_EQ(todayText(ctx), c.text);
    }
    // bookDateText follows the month-and-day-only setting and drops the year, while todayText
    // above always writes the full date.
    EXPECT_EQ(bookDateText({2019, 4, 30}, monthDayOnly(eraBook("令和", "01"))), "04.30");
    EXPECT_EQ(bookDateText({2019, 4, 30}, eraBook("令和", "01")), "31.04.30");
}

TEST(DateEntry, YearBoxOnLeave)
{
    // Only a one-digit year is padded to two digits; longer or empty text is left as it is.
    EXPECT_EQ(yearBoxOnLeave("1"), "01");
    EXPECT_EQ(yearBoxOnLeave("12"), "12");
    EXPECT_EQ(yearBoxOnLeave("2019"), "2019");
    EXPECT_EQ(yearBoxOnLeave(""), "");
}

TEST(YearBoxes, SetUp)
{
    const Book heisei = bookOf({{"30.04.01", "20180401"}, {"31.04.30", "20190430"}});
    const Book reiwa = bookOf({{"31.04.01", "20190401"}, {"01.05.10", "20190510"}});
    const Book western = bookOf({{"2019.04.01", "20190401"}});
    const Book undated = bookOf({{"", ""}});
    // The settings name 平成 while the era box says 令和; the "settings naming 平成" case expects the
    // era box to come out as 平成 with the year box 01.
    DateContext heiseiSettings = eraBook("令和", "");
    heiseiSettings.currentEraName = kEraHeisei;
    struct Case {
        const char *name;
        Book book;
        DateContext ctx;
        const char *yearBox;
        const char *eraName;
    } cases[] = {
        {"Western year stays", western, westernBook("2020"), "2020", "令和"},
        {"平成 year to Western", western,
         [] {
             // A Western book whose year box still holds the era year "31" and whose era box is
             // 平成, so the conversion gives 1988 + 31 = 2019.
             auto c = westernBook("31");
             c.eraBox = "平成";
             return c;
         }(),
         "2019", "平成"},
        {"令和 year to Western", western, westernBook("01"), "2019", "令和"},
        {"empty year from row 1's code", western, westernBook(""), "2019", "令和"},
        {"undated book: this year", undated, westernBook("1999"), "2019", "令和"},
        {"era year stays", reiwa, eraBook("令和", "05"), "05", "令和"},
        {"one digit gets a zero", reiwa, eraBook("令和", "5"), "05", "令和"},
        {"Western year after 平成's last full year", reiwa, eraBook("令和", "2019"), "01", "令和"},
        {"Western year in 平成", reiwa, eraBook("令和", "2018"), "30", "令和"},
        {"empty year, last code in 令和", reiwa, eraBook("令和", ""), "01", "令和"},
        {"empty year, last code in 平成", heisei, eraBook("令和", ""), "30", "平成"},
        {"last code in 平成 puts the era box on 平成", heisei, eraBook("令和", "30"), "30", "平成"},
        {"settings naming 平成", reiwa, heiseiSettings, "01", "平成"},
        {"undated era book: today's era and year", undated, eraBook("令和", "10"), "31", "平成"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In Western books an era year is turned into its Western year and an empty year comes
        // from row 1's code. In era books one digit is padded ("5" to "05"), a Western year
        // becomes an era year (2019 to 01), and an undated book uses today, 2019-04-17, so 平成 31.
        const YearBoxSetup s = setUpYearBoxes(c.book, c.ctx);
        EXPECT_EQ(s.yearBox, c.yearBox);
        EXPECT_EQ(s.eraBox, c.eraName);
        // The era box shows only in era books, and the year box takes two characters there and
        // four in Western books.
        EXPECT_EQ(s.eraBoxVisible, c.ctx.eraBook());
        EXPECT_EQ(s.yearBoxMaxLength, c.ctx.eraBook() ? 2 : 4);
    }
}

TEST(YearBoxes, AfterLoadUsesTheLastDatedLineWithoutWritingIt)
{
    struct Case {
        const char *name;
        Book book;
        DateContext ctx;
        const char *yearBox;
        const char *eraName;
        std::size_t messages;
    } cases[] = {
        {"Western", bookOf({{"2018.04.01", "20180401"}, {"2019.05.10", "20190510"}}), westernBook(""), "2019",
         "令和", 0},
        {"era across the boundary", bookOf({{"31.04.01", "20190401"}, {"01.05.10", "20190510"}}),
         eraBook("平成", ""), "01", "令和", 0},
        {"era, all in 平成", bookOf({{"30.04.01", "20180401"}, {"31.03.10", "20190310"}}),
         eraBook("令和", ""), "31", "平成", 0},
        {"month and day only", bookOf({{"04.01", "20190401"}, {"05.10", "20200510"}}),
         monthDayOnly(westernBook("")), "2020", "令和", 0},
        {"last dated line without a code: quiet, year of row 1",
         bookOf({{"2018.04.01", "20180401"}, {"05.10", ""}}), monthDayOnly(westernBook("")), "2018", "令和",
         0},
        {"impossible last date is reported", bookOf({{"2018.04.01", "20180401"}, {"2019.02.30", "20190101"}}),
         westernBook(""), "2018", "令和", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both columns are read before the call so the book can be shown to be untouched
        // afterwards.
        const std::vector<std::string> dates = column(c.book, col::Date);
        const std::vector<std::string> codes = column(c.book, col::WesternDate);
        ScriptedMessages messages;
        const YearBoxSetup s = yearBoxesAfterLoad(c.book, c.ctx, messages);
        EXPECT_EQ(s.yearBox, c.yearBox);
        EXPECT_EQ(s.eraBox, c.eraName);
        // Only an impossible last date shows a message; the year box then comes from row 1's code,
        // 2018, as it does when the last dated line has no code, and that case stays quiet.
        EXPECT_EQ(messages.shown.size(), c.messages);
        EXPECT_EQ(column(c.book, col::Date), dates);
        EXPECT_EQ(column(c.book, col::WesternDate), codes);
    }
}

TEST(DateStyle, ConvertsEveryLineButTheLastFromItsCode)
{
    const std::vector<std::pair<std::string, std::string>> westernLines = {
        {"2019.04.30", "20190430"}, // last day of 平成
        {"2019.05.01", "20190501"}, // first day of 令和
        {"", ""},                   // no date
        {"2019.06.01", ""},         // no code: kept as it is
        {"1980.01.01", "19800101"}, // before 平成: kept in era form
        {"", "20190601"},           // a cleared date keeps its old code: stays empty
    };
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> lines;
        DateContext ctx;
        std::vector<std::string> dates;
    } cases[] = {
        {"to era years",
         westernLines,
         eraBook("令和", "2019"),
         {"31.04.30", "01.05.01", "", "2019.06.01", "1980.01.01", "", "2019.12.31"}},
        {"to era month and day",
         westernLines,
         monthDayOnly(eraBook("令和", "2019")),
         {"04.30", "05.01", "", "2019.06.01", "1980.01.01", "", "2019.12.31"}},
        {"to Western years",
         {{"31.04.30", "20190430"}, {"01.05.01", "20190501"}, {"02.06.01", ""}, {"04.01", "20220401"}},
         westernBook("01"),
         {"2019.04.30", "2019.05.01", "02.06.01", "2022.04.01", "2019.12.31"}},
        {"to Western month and day",
         {{"31.04.30", "20190430"}, {"01.05.01", "20190501"}},
         monthDayOnly(westernBook("01")),
         {"04.30", "05.01", "2019.12.31"}},
    };
    // Each line is rebuilt from its code in the new style. Lines without a code keep their text,
    // 1980 stays in Western form in an era book, and a cleared date stays empty though its old
    // code remains.
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book book = bookOf(c.lines);
        // The last row is never rebuilt.
        book.set(book.maxl(), col::Date, "2019.12.31");
        book.set(book.maxl(), col::WesternDate, "20191231");
        // Codes are read before the change; changeDateStyle must rewrite only the date column.
        const std::vector<std::string> codes = column(book, col::WesternDate);
        changeDateStyle(book, c.ctx);
        EXPECT_EQ(column(book, col::Date), c.dates);
        EXPECT_EQ(column(book, col::WesternDate), codes);
    }
}

TEST(DateStyle, SetsUpTheBoxesInTheNewStyle)
{
    Book book = bookOf({{"2018.04.30", "20180430"}, {"2019.05.01", "20190501"}});
    // The year box "2018" becomes 平成 30, and the two dated lines are the only rows rebuilt; the
    // total row is not counted.
    const DateStyleChange toEra = changeDateStyle(book, eraBook("令和", "2018"));
    EXPECT_EQ(toEra.boxes.yearBox, "30");
    EXPECT_TRUE(toEra.boxes.eraBoxVisible);
    EXPECT_EQ(toEra.rowsRebuilt, 2);
    EXPECT_EQ(column(book, col::Date), (std::vector<std::string>{"30.04.30", "01.05.01", ""}));

    DateContext back = westernBook("30");
    back.eraBox = kEraHeisei;
    // The year box "30" is read with era box 平成 and becomes 2018.
    const DateStyleChange toWestern = changeDateStyle(book, back);
    EXPECT_EQ(toWestern.boxes.yearBox, "2018");
    EXPECT_FALSE(toWestern.boxes.eraBoxVisible);
    EXPECT_EQ(column(book, col::Date), (std::vector<std::string>{"2018.04.30", "2019.05.01", ""}));
}

TEST(RegenerateCodes, Range)
{
    struct Case {
        int top, bottom, current, maxl;
        int first, last;
    } cases[] = {
        {3, 5, 4, 10, 3, 5},  // a selection of several rows
        {4, 4, 4, 10, 4, 10}, // one row: to the last row
        {0, 0, 0, 10, 1, 10}, // never the title row
        {8, 12, 9, 10, 8, 10},
    };
    for (const Case &c : cases) {
        // A multi-row selection is the range as it stands; one selected row runs to the last row;
        // row 0 becomes 1; a bottom past the last row is cut to it (12 gives 10).
        const CodeRange r = regenerateRange(c.top, c.bottom, c.current, c.maxl);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

TEST(RegenerateCodes, Confirmation)
{
    const Book monthDay = bookOf({{"12.30", ""}, {"12.31", ""}, {"01.05", ""}});
    const Book full = bookOf({{"2019.12.30", ""}});
    EXPECT_EQ(regenerateConfirmation(monthDay, {1, 3}, westernBook()),
              "2019 年で1～3行目までの西暦符号を作成します。");
    EXPECT_EQ(regenerateConfirmation(monthDay, {2, 4}, eraBook("令和", "01")),
              "令和01 年で2～4行目までの西暦符号を作成します。\r\u3000\r"
              "元号が間違っていたなら画面左上の「元号ボックス」で変更して下さい。");
    EXPECT_EQ(regenerateConfirmation(full, {1, 2}, westernBook()), "1～2行目までの西暦符号を作成します。");
}

// Month-and-day dates take the year box's year and move to the next year when the month goes back:
// 12.30, 12.31, 01.05 under 2019 give 2019, 2019, 2020. Era dates whose year sorts before row 1's
// switch to the new era: under 平成 30, 01.05.10 becomes 2019-05-10.
TEST(RegenerateCodes, Codes)
{
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> lines; // the total row follows
        DateContext ctx;
        CodeRange range;
        std::vector<std::string> codes; // column 14 of every row afterwards
    } cases[] = {
        {"across the year end",
         {{"12.30", ""}, {"12.31", ""}, {"01.05", ""}},
         westernBook(),
         {1, 3},
         {"20191230", "20191231", "20200105", ""}},
        {"the row above the range counts",
         {{"12.31", "20191231"}, {"01.05", ""}},
         westernBook(),
         {2, 2},
         {"20191231", "20200105", ""}},
        {"no code above the range: nothing compared",
         {{"12.31", ""}, {"01.05", ""}},
         westernBook(),
         {2, 2},
         {"", "20190105", ""}},
        {"empty dates lose their codes, the total row too",
         {{"2019.04.01", "1"}, {"", "20190402"}},
         westernBook(),
         {1, 3},
         {"20190401", "", ""}},
        {"era month and day in 平成",
         {{"12.30", ""}, {"01.05", ""}},
         eraBook("平成", "30"),
         {1, 2},
         {"20181230", "20190105", ""}},
        {"era dates switch to the new era when they sort before row 1",
         {{"30.04.01", ""}, {"31.04.30", ""}, {"01.05.10", ""}},
         eraBook("平成", "30"),
         {1, 3},
         {"20180401", "20190430", "20190510", ""}},
        {"era dates in 令和",
         {{"01.05.10", ""}, {"02.02.29", ""}},
         eraBook("令和", "01"),
         {1, 2},
         {"20190510", "20200229", ""}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book book = bookOf(c.lines);
        ScriptedMessages messages;
        // Each run shows one confirmation, OK/Cancel with OK as default, before any code is
        // written.
        EXPECT_TRUE(regenerateCodes(book, c.range, c.ctx, messages));
        EXPECT_EQ(column(book, col::WesternDate), c.codes);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(messages.shown[0].buttons, Btn::OkCancel);
        EXPECT_EQ(messages.shown[0].defaultButton, Def::Ok);
    }
}

TEST(RegenerateCodes, CancelAndBadYearBoxChangeNothing)
{
    const Book original = bookOf({{"12.30", "1"}, {"01.05", "2"}});

    // Copies of the original, so the code columns can be compared after the call.
    Book cancelled = original;
    ScriptedMessages messages;
    messages.queue(Res::Cancel);
    EXPECT_FALSE(regenerateCodes(cancelled, {1, 2}, westernBook(), messages));
    EXPECT_EQ(column(cancelled, col::WesternDate), column(original, col::WesternDate));

    Book noYear = original;
    ScriptedMessages refused;
    // An empty year box is refused with kBadYearBox, and no code is changed.
    EXPECT_FALSE(regenerateCodes(noYear, {1, 2}, westernBook(""), refused));
    EXPECT_EQ(column(noYear, col::WesternDate), column(original, col::WesternDate));
    ASSERT_EQ(refused.shown.size(), 1u);
    EXPECT_EQ(refused.shown[0].text, date_text::kBadYearBox);
}

// The window of a row: twelve months from the first dated row's month, or, once the line
// above has run past them, the twelve months ending with its month.
TEST(FiscalYear, Window)
{
    // The window starts at the first coded dated row's month. In "run past", row 2 (2025-05) lies
    // beyond 2024-04 to 2025-03, so the window becomes the twelve months ending in May 2025,
    // starting June 2024. With cursor 1, or an undated row 1, there is no window.
    struct Case {
        const char *name;
        Lines lines;
        int cursor;
        std::optional<FiscalWindow> window;
    } cases[] = {
        {"April to March", kAprilToJanuary, 4, FiscalWindow{2025, 4}},
        {"a first row not on the 1st", {{"2025.04.15", "20250415"}, {"", ""}}, 2, FiscalWindow{2025, 4}},
        {"calendar year", {{"2025.01.01", "20250101"}, {"2025.12.31", "20251231"}}, 3, FiscalWindow{2025, 1}},
        {"October", {{"2025.10.01", "20251001"}, {"2026.09.30", "20260930"}}, 3, FiscalWindow{2025, 10}},
        {"run past: ends with the line above",
         {{"2024.04.01", "20240401"}, {"2025.05.10", "20250510"}},
         3,
         FiscalWindow{2024, 6}},
        {"a line further down past the year does not count",
         {{"2024.04.01", "20240401"}, {"", ""}, {"2025.05.10", "20250510"}},
         2,
         FiscalWindow{2024, 4}},
        {"row 1 without a date", {{"", ""}, {"2025.04.01", "20250401"}}, 3, std::nullopt},
        {"row 1 itself", kAprilToJanuary, 1, std::nullopt},
        {"a dated first row without a code: the next one counts",
         {{"2025.04.01", ""}, {"2025.05.01", "20250501"}},
         3,
         FiscalWindow{2025, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entryWindow(bookOf(c.lines), c.cursor), c.window);
    }
    const FiscalWindow october{2025, 10};
    // Inclusive twelve months: October 2025 to September 2026. Months before the start month
    // belong to the next Western year, so month 9 is in 2026 and month 10 is in 2025.
    EXPECT_EQ(october.lastDay(), (Ymd{2026, 9, 30}));
    EXPECT_TRUE(october.contains({2026, 9, 30}));
    EXPECT_FALSE(october.contains({2026, 10, 1}));
    EXPECT_FALSE(october.contains({2025, 9, 30}));
    EXPECT_EQ(october.yearOfMonth(9), 2026);
    EXPECT_EQ(october.yearOfMonth(10), 2025);
}

// Enter in column 1 below the lines: dates without a year land in the fiscal year silently
// and leave the boxes alone; a day alone takes the nearest dated line's month; a year typed
// outside the fiscal year asks once; what the year cannot hold is refused.
TEST(FiscalYear, TypedDatesLandInTheYear)
{
    // Worked numbers: in the window 2025-04 to 2026-03, "0425" under year box 2026 becomes
    // 2025.04.25 and "0203" under 2025 becomes 2026.02.03. "0229" lands in 2026, not a leap year,
    // and is refused, while the window from 2023-04 puts it in 2024. Under 平成 31 from April 2019,
    // "1.15" is 2020-01-15, written 令和 02.
    struct Case {
        const char *name;
        DateContext ctx;
        Lines lines;
        const char *typed;
        // The answer is queued only for cases that expect the out-of-year question; Yes moves the
        // date into the year and the year box follows it, No keeps the typed year.
        int answer; // 0: no question expected
        const char *date;
        const char *code;
        const char *yearBox; // afterwards
    } cases[] = {
        {"forgotten April after January, digits", westernBook("2026"), kAprilToJanuary, "0425", 0,
         "2025.04.25", "20250425", "2026"},
        {"forgotten April, dot", westernBook("2026"), kAprilToJanuary, "4.25", 0, "2025.04.25", "20250425",
         "2026"},
        {"forgotten April, slash", westernBook("2026"), kAprilToJanuary, "4/25", 0, "2025.04.25", "20250425",
         "2026"},
        {"forgotten April, kanji", westernBook("2026"), kAprilToJanuary, "4月25日", 0, "2025.04.25",
         "20250425", "2026"},
        {"February after January", westernBook("2025"), kAprilToJanuary, "0203", 0, "2026.02.03", "20260203",
         "2025"},
        {"era book",
         eraBook("令和", "08"),
         {{"07.04.01", "20250401"}, {"08.01.10", "20260110"}},
         "4.25",
         0,
         "07.04.25",
         "20250425",
         "08"},
        {"calendar year",
         westernBook("2025"),
         {{"2025.01.01", "20250101"}, {"2025.11.10", "20251110"}},
         "0301",
         0,
         "2025.03.01",
         "20250301",
         "2025"},
        {"October, September is next year",
         westernBook("2025"),
         {{"2025.10.01", "20251001"}, {"2025.12.01", "20251201"}},
         "0930",
         0,
         "2026.09.30",
         "20260930",
         "2025"},
        {"leap day in a leap February",
         westernBook("2023"),
         {{"2023.04.01", "20230401"}},
         "0229",
         0,
         "2024.02.29",
         "20240229",
         "2023"},
        {"平成31 to 令和元年: April stays 平成",
         eraBook("平成", "31"),
         {{"31.04.01", "20190401"}, {"01.06.01", "20190601"}},
         "0420",
         0,
         "31.04.20",
         "20190420",
         "31"},
        {"平成31 to 令和元年: May is 令和",
         eraBook("平成", "31"),
         {{"31.04.01", "20190401"}},
         "0510",
         0,
         "01.05.10",
         "20190510",
         "31"},
        {"平成31 to 令和元年: January is 令和2",
         eraBook("平成", "31"),
         {{"31.04.01", "20190401"}},
         "1.15",
         0,
         "02.01.15",
         "20200115",
         "31"},
        {"month and day only",
         monthDayOnly(westernBook("2026")),
         {{"04.01", "20250401"}, {"01.10", "20260110"}},
         "0425",
         0,
         "04.25",
         "20250425",
         "2026"},
        {"monthly book started in October",
         westernBook("2025"),
         {{"2025.10.01", "20251001"}, {"2025.11.05", "20251105"}},
         "0415",
         0,
         "2026.04.15",
         "20260415",
         "2025"},
        {"run past the year",
         westernBook("2025"),
         {{"2024.04.01", "20240401"}, {"2025.05.10", "20250510"}},
         "0420",
         0,
         "2025.04.20",
         "20250420",
         "2025"},
        {"day alone under an April line",
         westernBook("2026"),
         {{"2025.04.01", "20250401"}, {"2025.04.10", "20250410"}},
         "15",
         0,
         "2025.04.15",
         "20250415",
         "2026"},
        {"day alone in an era book",
         eraBook("令和", "08"),
         {{"07.04.01", "20250401"}},
         "5",
         0,
         "07.04.05",
         "20250405",
         "08"},
        {"row 1 undated: the year box's year",
         westernBook("2026"),
         {{"", ""}, {"2025.12.01", "20251201"}},
         "0425",
         0,
         "2026.04.25",
         "20260425",
         "2026"},
        {"year typed inside", westernBook("2025"), kAprilToJanuary, "20260215", 0, "2026.02.15", "20260215",
         "2026"},
        {"year typed outside, taken inside", westernBook("2026"), kAprilToJanuary, "20260425", Res::Yes,
         "2025.04.25", "20250425", "2025"},
        {"year typed outside, kept", westernBook("2026"), kAprilToJanuary, "2026/4/25", Res::No, "2026.04.25",
         "20260425", "2026"},
        {"era year typed outside, taken inside",
         eraBook("令和", "07"),
         {{"07.04.01", "20250401"}},
         "080425",
         Res::Yes,
         "07.04.25",
         "20250425",
         "07"},
        // What the book's dates cannot hold is refused with the date message and no code.
        {"leap day in a February that is not", westernBook("2025"), kAprilToJanuary, "0229", 0, "", "",
         "2025"},
        {"31st of a 30-day month",
         westernBook("2025"),
         {{"2025.04.01", "20250401"}},
         "31",
         0,
         "",
         "",
         "2025"},
        {"month 13", westernBook("2025"), kAprilToJanuary, "1301", 0, "", "", "2025"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = c.lines;
        lines.emplace_back(c.typed, "");
        Book book = bookOf(lines);
        // Rows start at 1, so the appended typed line sits at the row equal to the line count.
        const int row = static_cast<int>(lines.size());
        DateContext ctx = c.ctx;
        const std::string eraBox = ctx.eraBox;
        ScriptedMessages messages;
        if (c.answer)
            messages.queue(c.answer);
        const NormalizedDate r = enterDate(book, row, ctx, messages);
        // Success is expected exactly when the case names a resulting date.
        EXPECT_EQ(r.ok, *c.date != 0);
        EXPECT_EQ(book.at(row, col::Date), c.date);
        EXPECT_EQ(book.at(row, col::WesternDate), c.code);
        EXPECT_EQ(ctx.yearBox, c.yearBox);
        if (!r.ok) {
            // A refusal shows exactly one kBadDate message and writes no code.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, date_text::kBadDate);
            continue;
        }
        // A date placed in the year without a question shows nothing at all.
        if (!c.answer) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        // The question offers Yes/No with Yes as default, which here means taking the in-year
        // date.
        EXPECT_EQ(messages.shown[0].buttons, Btn::YesNo);
        EXPECT_EQ(messages.shown[0].defaultButton, Def::Yes);
    }
}

// A day typed on the first lines, before any dated line, takes the month of the line below.
TEST(FiscalYear, DayAloneOnTheFirstLinesTakesTheLineBelow)
{
    // The day on row 1 takes May 2025 from row 2 below it, not the year box's 2026.
    Book book = bookOf({{"15", ""}, {"2025.05.03", "20250503"}});
    DateContext ctx = westernBook("2026");
    ScriptedMessages messages;
    EXPECT_TRUE(enterDate(book, 1, ctx, messages).ok);
    EXPECT_EQ(book.at(1, col::Date), "2025.05.15");
    EXPECT_EQ(book.at(1, col::WesternDate), "20250515");
    // Without any dated line the date picker's month is used.
    Book empty = bookOf({{"15", ""}});
    // westernBook's working date is 2019-04-17, hence 2019.04.15 and not a date in the year box's
    // 2026.
    EXPECT_TRUE(enterDate(empty, 1, ctx, messages).ok);
    EXPECT_EQ(empty.at(1, col::Date), "2019.04.15");
}

TEST(FiscalYear, OutsideQuestionNamesTheDatesAndTheYear)
{
    // In an era book the question writes the typed date, the fiscal year with its first and last
    // day, and the proposed in-year date all in era form.
    EXPECT_EQ(
        outsideYearQuestion({2026, 4, 25}, {2025, 4, 25}, FiscalWindow{2025, 4}, eraBook("令和", "08")),
        "入力された令和8年4月25日は、この出納帳の年度（令和7年度：令和7年4月1日～令和8年3月31日）の外です。\r"
        "年度内の令和7年4月25日として入力しますか。\r"
        "「いいえ」を選ぶと入力どおりの年月日で入力します。");
}

TEST(FiscalYear, Names)
{
    struct Case {
        const char *name;
        DateContext ctx;
        std::optional<Ymd> row1;
        const char *expected;
    } cases[] = {
        {"western", westernBook("2026"), Ymd{2025, 4, 1}, "2025年度"},
        {"era", eraBook("令和", "08"), Ymd{2025, 4, 1}, "令和7年度"},
        {"era, a January line does not move it", eraBook("令和", "08"), Ymd{2025, 4, 1}, "令和7年度"},
        {"the year the era changed", eraBook("平成", "31"), Ymd{2019, 4, 1}, "令和元年度"},
        {"before", eraBook("平成", "30"), Ymd{2018, 4, 1}, "平成30年度"},
        {"calendar year 2019", eraBook("平成", "31"), Ymd{2019, 1, 1}, "令和元年度"},
        {"no dated row 1, western year box", westernBook("2025"), std::nullopt, "2025年度"},
        {"no dated row 1, era year box", eraBook("令和", "07"), std::nullopt, "令和7年度"},
        {"no dated row 1, empty year box", westernBook(""), std::nullopt, "年度"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 of 2019-04-01, and even 2019-01-01, is named 令和元年度, with 元 for year 1. 2018-04-01
        // is 平成30年度. Without a dated row 1 the year box is used without its leading zero ("07"
        // gives 令和7年度), and an empty box leaves only the suffix.
        EXPECT_EQ(fiscalYearName(c.row1, c.ctx), c.expected);
    }
    // The name comes from row 1's 2025-04-01, not from the year box "08".
    EXPECT_EQ(bookFiscalYearName(bookOf(kAprilToJanuary), eraBook("令和", "08")), "令和7年度");
}

// A new book starts the fiscal year after the shown one, closed as the shown one is; the first
// book starts the fiscal year holding today by the start month of the settings.
TEST(FiscalYear, NewBooksStartAtTheFiscalStart)
{
    // For a shown book the label follows row 1's mark: NKR gives CarryYear even with unit Month,
    // TKR gives CarryMonth with unit Year. The date is a year after row 1's month: 2025-10 gives
    // 2026-10-01. For a first book the label follows the unit, and the date is the start month's
    // first day on or before today: with start month 4 and today 2026-02-10 that is 2025-04-01.
    struct Case {
        const char *name;
        Lines lines;
        const char *row1Mark;
        Ymd today;
        int startMonth;
        ClosingUnit unit;
        Ymd date;
        const char *label;
    } cases[] = {
        {"annual",
         kAprilToJanuary,
         mark::NKR,
         {2026, 3, 20},
         0,
         ClosingUnit::Month,
         {2026, 4, 1},
         label::CarryYear},
        {"monthly from October",
         {{"2025.10.01", "20251001"}},
         mark::TKR,
         {2026, 3, 20},
         4,
         ClosingUnit::Year,
         {2026, 10, 1},
         label::CarryMonth},
        {"first book, April", {}, "", {2026, 12, 13}, 0, ClosingUnit::Year, {2026, 4, 1}, label::CarryYear},
        {"first book, before April",
         {},
         "",
         {2026, 2, 10},
         4,
         ClosingUnit::Month,
         {2025, 4, 1},
         label::CarryMonth},
        {"first book, calendar year",
         {},
         "",
         {2026, 12, 13},
         1,
         ClosingUnit::Year,
         {2026, 1, 1},
         label::CarryYear},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Book shown = bookOf(c.lines);
        // An empty book's row 1 is its total row, so the mark is set only when there are lines.
        if (!c.lines.empty())
            shown.set(1, col::Mark, c.row1Mark);
        const NewBookStart start = newBookStart(shown, c.today, c.startMonth, c.unit);
        EXPECT_EQ(start.date, c.date);
        EXPECT_STREQ(start.label, c.label);
    }
    // fiscalStart goes by row 1's 2025-04-01, although today 2026-03-20 falls in the same fiscal
    // year.
    EXPECT_EQ(fiscalStart(bookOf(kAprilToJanuary), {2026, 3, 20}, 4), (Ymd{2025, 4, 1}));
}

// The year change: the next year's book carries the final balance from the first day of the
// next fiscal year, with the lines of the year gone; the files are named after the years.
TEST(FiscalYear, NextYearBookAndNames)
{
    // Row 1 is the year's carry line and the total row's balance, 250000, is what the next book
    // must carry.
    Book book = bookOf(kAprilToJanuary);
    book.set(1, col::Description, label::CarryYear);
    book.set(1, col::Mark, mark::NKR);
    book.set(2, col::Description, "会費");
    book.set(book.maxl(), col::Expense, "12000");
    book.set(book.maxl(), col::Balance, "250000");
    for (const auto &[ctx, date] : {std::pair{westernBook("2026"), "2026.04.01"},
                                    {eraBook("令和", "08"), "08.04.01"},
                                    {monthDayOnly(westernBook("2026")), "04.01"}}) {
        SCOPED_TRACE(date);
        // In each style the new book has three rows: the carry line on 2026-04-01 with the balance
        // as income and balance, one empty ordinary row, and the total row. The year's lines are
        // gone and the expense is not carried.
        const std::optional<Book> next = nextYearBook(book, ctx);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->maxl(), 3);
        EXPECT_EQ(column(*next, col::Date), (std::vector<std::string>{date, "", ""}));
        EXPECT_EQ(column(*next, col::WesternDate), (std::vector<std::string>{"20260401", "", ""}));
        EXPECT_EQ(column(*next, col::Description), (std::vector<std::string>{label::CarryYear, "", ""}));
        EXPECT_EQ(column(*next, col::Mark), (std::vector<std::string>{mark::NKR, mark::Ordinary, mark::NGK}));
        EXPECT_EQ(column(*next, col::Income), (std::vector<std::string>{"250000", "", "250000"}));
        EXPECT_EQ(column(*next, col::Expense), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(column(*next, col::Balance), (std::vector<std::string>{"250000", "", "250000"}));
    }
    // A book whose row 1 has no date gives no next-year book.
    EXPECT_FALSE(nextYearBook(bookOf({{"", ""}, {"2025.04.01", "20250401"}}), westernBook("2025")));

    // yearCopyName joins the base name and year name with "_" and adds ".csv".
    EXPECT_EQ(yearCopyName("さくら信金普通", "2025年度"), "さくら信金普通_2025年度.csv");
    // The old year name is replaced inside the base name; the next line's base name does not
    // contain 令和元年度, so "_" and the new name are appended instead.
    EXPECT_EQ(nextYearName("令和7年度現金出納帳", "令和7年度", "令和8年度"), "令和8年度現金出納帳.csv");
    EXPECT_EQ(nextYearName("令和１(年締用)", "令和元年度", "令和2年度"), "令和１(年締用)_令和2年度.csv");
}
