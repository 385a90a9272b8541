// Date entry and eras of the ledger: the display forms of column 1 and the western-date
// code of column 14, typed dates completed from the year box, the era box and the date
// picker's working date, the year box set-up, date-style conversion and regenerating codes.
// Every function works on an explicit DateContext; the main window owns the real boxes.
#pragma once

#include "base/messages.h"
#include "calendar/julianday.h"
#include "ledger/book.h"
#include "ledger/fiscalyear.h"
#include "settings/datestyle.h"

#include <optional>
#include <string>
#include <string_view>

namespace vz {

struct ComRecord;
class DatePickerState;

namespace date_text {
inline constexpr const char *kEraFailure = "和暦処理で問題が発生しました。";
inline constexpr const char *kCharCount = "年月日の文字数は１文字、２文字、４文字、６文字のどれかです。";
inline constexpr const char *kBadDate = "年月日が間違っています。";
// Regenerating month-and-day codes needs a year in the year box.
inline constexpr const char *kBadYearBox = "年ボックスに正しい年を入力して下さい。";
// Pieces of the confirmation of 西暦符号を作り直す.
inline constexpr const char *kRegenYear = " 年で";
inline constexpr const char *kRegenRangeSeparator = "～";
inline constexpr const char *kRegenTail = "行目までの西暦符号を作成します。";
inline constexpr const char *kRegenEraHint =
    "元号が間違っていたなら画面左上の「元号ボックス」で変更して下さい。";
} // namespace date_text

// The items of the era box.
inline constexpr const char *kEraHeisei = "平成";
inline constexpr const char *kEraReiwa = "令和";
// 平成 year 1 is 1989; its first day is the earliest date an era book takes.
inline constexpr int kHeiseiYearBase = 1988;
inline constexpr int kHeiseiFirstDay = 19890108;

// Everything the date rules read: settings, the year box and era box of the main window,
// the date picker's working date and today.
struct DateContext {
    DateStyle dateStyle = DateStyle::Western;
    bool monthDayOnly = false; // column 1 holds mm.dd
    std::string yearBox;       // text of the year box
    std::string eraBox;        // era box: "平成", "令和", or "" with nothing selected
    std::string currentEraName = kEraReiwa;
    int currentEraBaseYear = 2018;
    int currentEraStart = 20190501;
    int newEraBaseYear = 2018; // year of currentEraStart - 1
    Ymd workingDate;           // the picker's date: today until a date is picked
    Ymd today;
    // Set by enterDate from the book: a month and day typed without a year take the year that
    // puts them inside this window (else the year box's); a day typed alone takes the month
    // and year of nearestDate (else the picker's).
    std::optional<FiscalWindow> window;
    std::optional<Ymd> nearestDate;

    bool eraBook() const { return dateStyle == DateStyle::Era; }
};

// The context of the running program: settings, the two boxes, the picker and the clock.
DateContext makeDateContext(const ComRecord &com, int newEraBaseYear, const DatePickerState &picker,
                            const Clock &clock, std::string yearBox, std::string eraBox);

// Era name and era year of a Western date: 平成 and year - 1988 before currentEraStart, else 令和
// and year - newEraBaseYear.
struct EraDate {
    std::string eraName;
    int year = 0;
};
EraDate eraOfDate(const Ymd &date, const DateContext &ctx);

// A date in the book's form: yyyy.mm.dd, yy.mm.dd (era year by eraOfDate), or mm.dd.
std::string bookDateText(const Ymd &date, const DateContext &ctx);
// Today as yyyy.mm.dd, or yy.mm.dd for era books (never cut to month and day).
std::string todayText(const DateContext &ctx);

// The outcome of normalising a typed date.
struct NormalizedDate {
    bool ok = false;     // false: refused, status "0"
    std::string text;    // the display form; empty when refused or cleared
    std::string status;  // "0" when refused, else the year box text ("" when cleared)
    std::string yearBox; // the year box afterwards (unchanged when refused)
    std::string eraBox;  // the era box afterwards (unchanged when refused)
    std::string message; // why it was refused, also when silent; "" otherwise
    // The refusal is about the form of the text (its length, or nothing that reads as a
    // date), not about an impossible date: silent mode does not show it.
    bool quietWhenSilent = false;
    // The year was not typed: it came from the year box (month and day typed alone).
    bool yearFromBox = false;
    // The text named its year (six or eight digits, or a written year).
    bool yearTyped = false;
    // The year (and for a lone day the month) came from the book's dates: the year box and
    // era box stay as they were.
    bool fromBookDates = false;
    // The western date of the result when it was read (empty text: nullopt).
    std::optional<Ymd> date;
};

// Reads the text typed into column 1 (or the picker's pickedDateText) of a row whose western-date code
// is `code`, without showing anything. Accepted forms:
// - digits only, as before: a day (1–2 digits) of ctx.nearestDate's month, else the picker's;
//   month and day (4) completed inside ctx.window, else from the year box; year, month and day
//   (6; 8 in Western books);
// - month and day with a separator: "4/5", "4-5", "4.5", "4月5日"; the year is the one that
//   puts it inside ctx.window when set, else that of the row's code, else the year box;
// - year, month and day: "2024/4/5", "2024-04-05", "24.4.5", "2024年4月5日"; an era name or
//   initial before the year ("R6.4.5", "H31/4/30", "令和6年4月5日", "令和元年5月1日") counts the
//   year in that era. A two-digit year without an era name is 20yy in Western books; in era
//   books it is the 平成 or 令和 year nearest the row's code (else the year box's year).
// Full-width digits, letters and separators count as their ASCII forms. The result is in the
// book's own form (yyyy.mm.dd, yy.mm.dd or mm.dd), and the year box and era box name its year.
NormalizedDate readTypedDate(std::string_view typed, std::string_view code, const DateContext &ctx);

// readTypedDate, showing why a date was refused. Silent mode leaves out the messages about the
// form of the text.
NormalizedDate normalizeDate(std::string_view typed, std::string_view code, bool silent,
                             const DateContext &ctx, Messages &messages);

// The western-date code of a row dated `date`, completed with `yearText` when it is mm.dd;
// nullopt when the date has 4 characters or fewer or does not read as a date.
std::optional<std::string> makeCode(std::string_view yearText, std::string_view date, const DateContext &ctx);

// The question asked when a date typed with its year lies outside the book's fiscal year:
// Yes (preselected) takes `inside`, the same month and day inside it; No keeps `typed`.
std::string outsideYearQuestion(const Ymd &typed, const Ymd &inside, const FiscalWindow &window,
                                const DateContext &ctx);

// Enter in column 1 of `row`: an empty cell empties column 14; otherwise the typed date is
// normalised and written back, and on success its code is made and the era box follows the
// code. The year box and era box of `ctx` are updated. A row outside 1..maxl is refused.
// Once row 1 is dated, the book's dates complete what was typed (entryWindow,
// nearestDatedLine): a month and day without a year land inside the fiscal year and a day
// alone in the month of the nearest dated line, silently and without touching the boxes; a
// date typed with a year outside the fiscal year asks once (outsideYearQuestion). Silent mode
// never asks.
NormalizedDate enterDate(Book &book, int row, DateContext &ctx, Messages &messages, bool silent = false);

// A date handed back by the date picker for `row`: normalised with messages and written; on
// success column 14 takes pickedWesternCode and the Enter rule runs silently. The caller empties
// pickedDateText afterwards.
NormalizedDate enterPickedDate(Book &book, int row, std::string_view pickedDateText,
                               std::string_view pickedWesternCode, DateContext &ctx, Messages &messages);

// While typing in column 1: false when the text is to be cleared at once. Digits that are zero
// go, except "0", "00", "000"; blanks go. Any other text stays: it is read when the cell is
// committed, and refused there with a message when it is no date.
bool keepsTypedDateText(std::string_view text);
// When an income or expense edit is committed: false when the cell is to be emptied (zero or
// not a number). While typing these cells nothing is cleared, so "0.", "-", "-0" can lead on.
bool keepsCommittedAmountText(std::string_view text);

// Leaving the year box (or Enter in it): full-width digits as ASCII; a one-character year
// gets a leading "0".
std::string yearBoxOnLeave(std::string_view text);

// The year box and era box as the main window shows them.
struct YearBoxSetup {
    std::string yearBox;
    std::string eraBox;
    bool eraBoxVisible = false;
    int yearBoxMaxLength = 4;
};

// Sets up the year box and era box for the book in ctx's date style, from ctx's boxes.
YearBoxSetup setUpYearBoxes(const Book &book, const DateContext &ctx);
// After loading a book: the last dated line is normalised silently to obtain the year (the
// book is not written), then the boxes are set up.
YearBoxSetup yearBoxesAfterLoad(const Book &book, const DateContext &ctx, Messages &messages);

// After DateStyle or MonthDayOnly changed (ctx holds the new values): the boxes are set up and
// every line but the last row is rebuilt from its code into the new form. Lines without a
// usable code keep their date. The caller marks the book changed and sets the picker's
// jump-to-today mark.
struct DateStyleChange {
    YearBoxSetup boxes;
    int rowsRebuilt = 0;
};
DateStyleChange changeDateStyle(Book &book, const DateContext &ctx);

// Rows of 西暦符号を作り直す, both included.
struct CodeRange {
    int first = 0;
    int last = 0;
};
// The selected rows when the selection spans more than one row, else the current row to the
// last row; kept within rows 1 to maxl.
CodeRange regenerateRange(int selectionTop, int selectionBottom, int currentRow, int maxl);
// The question asked before regenerating (lines separated by CR).
std::string regenerateConfirmation(const Book &book, CodeRange range, const DateContext &ctx);
// Asks with OK preselected and, on OK, recomputes column 14 of the range from the dates.
// True when the codes were regenerated (the book is then changed); Cancel changes nothing.
bool regenerateCodes(Book &book, CodeRange range, const DateContext &ctx, Messages &messages);

} // namespace vz
