// The fiscal year of a book: the twelve months a typed date without a year is completed in,
// the name of the year on titles (令和7年度, 2025年度), and the first day of the next year
// for new books and renewals. Pure functions of the rows (column 1 and the western-date codes).
#pragma once

#include "calendar/julianday.h"
#include "settings/comrecord.h"

#include "ledger/book.h"

#include <optional>
#include <string>

namespace vz {

struct DateContext;

// The month a fiscal year starts in when no book tells it (the first book of a data folder).
inline constexpr int kDefaultFiscalStartMonth = 4;

// Twelve consecutive months, from the first day of the first to the last day of the twelfth.
struct FiscalWindow {
    int firstYear = 0;
    int firstMonth = 1;

    Ymd firstDay() const { return Ymd{firstYear, firstMonth, 1}; }
    Ymd lastDay() const;
    bool contains(const Ymd &date) const;
    // The year that puts `month` inside the window.
    int yearOfMonth(int month) const;
    // The window of the following twelve months.
    FiscalWindow next() const { return FiscalWindow{firstYear + 1, firstMonth}; }
    friend bool operator==(const FiscalWindow &, const FiscalWindow &) = default;
};

// The western date a row's code names; nullopt for a line without a date or a usable code.
std::optional<Ymd> rowDate(const Book &book, int row);

// The book's own fiscal year: the twelve months from the month of its first dated row.
// nullopt when row 1 has no date (such books complete dates from the year box).
std::optional<FiscalWindow> bookFiscalYear(const Book &book);

// The window a date typed into `cursorRow` is completed in: the book's fiscal year, or, once
// the line above the cursor has run past it, the twelve months ending with that line's month.
// The cursor row's own date does not count. nullopt on row 1 or when row 1 has no date.
std::optional<FiscalWindow> entryWindow(const Book &book, int cursorRow);

// The date of the nearest dated line above `row`, else the nearest below.
std::optional<Ymd> nearestDatedLine(const Book &book, int row);

// The fiscal year holding `today` when years start in `startMonth`.
FiscalWindow fiscalYearOf(const Ymd &today, int startMonth);

// The name of a fiscal year: "2025年度" in Western books; in era books the era in force at its
// end, counted from its first year ("令和7年度", "令和元年度" for April 2019 to March 2020).
std::string fiscalYearName(const FiscalWindow &window, const DateContext &ctx);
// The name of the year of a book whose first row is dated `row1`; without it, the year of the
// year box ("" + 年度 when it is empty).
std::string fiscalYearName(const std::optional<Ymd> &row1, const DateContext &ctx);
// The name of the book's fiscal year (bookFiscalYear, else the year box).
std::string bookFiscalYearName(const Book &book, const DateContext &ctx);

// The first day of the fiscal year after the shown book's; for a book without a dated first
// row, of the fiscal year holding `today`.
Ymd nextFiscalStart(const Book &shown, const Ymd &today, int startMonth);

// The first day of the shown book's fiscal year; for a book without a dated first row, of the
// fiscal year holding `today`. A new account's book starts here: it joins the year in use.
Ymd fiscalStart(const Book &shown, const Ymd &today, int startMonth);

// The book the next fiscal year starts with, made from a book whose year has ended: the titles,
// row 1 (its label and marker) dated the first day of the following fiscal year in the book's
// form and carrying the final balance as income and balance, one empty line, and the total
// row. nullopt when row 1 has no date (no fiscal year to follow).
std::optional<Book> nextYearBook(const Book &book, const DateContext &ctx);
// The same, starting on `start`: a deposit book follows the cash book's year, whatever month
// its own first line is dated.
Book nextYearBook(const Book &book, const Ymd &start, const DateContext &ctx);

// File names of a year change, from a book's file name without ".csv": the kept copy of the
// year that ended ("さくら信金普通" + "2025年度" → "さくら信金普通_2025年度.csv"), and the next
// year's book (the year's name replaced where the name holds it: "令和7年度現金出納帳" →
// "令和8年度現金出納帳.csv"; else added as for the copy).
std::string yearCopyName(const std::string &baseName, const std::string &yearName);
std::string nextYearName(const std::string &baseName, const std::string &yearName,
                         const std::string &nextName);

// The carry row of a new book made while `shown` is shown: dated nextFiscalStart, labelled and
// marked as the shown book closes (its row 1: 前年度繰越 NKR, 前月繰越 TKR, 前日繰越 HKR), or by
// `closingUnit` when the shown book has no carry row.
struct NewBookStart {
    Ymd date;
    const char *label = nullptr;
    const char *mark = nullptr;
};
NewBookStart newBookStart(const Book &shown, const Ymd &today, int startMonth, ClosingUnit closingUnit);

} // namespace vz
