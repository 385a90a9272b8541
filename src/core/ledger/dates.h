// Date entry and eras of the ledger: the display forms of column 1 and the western-date
// code of column 14, typed dates completed from the year box, the era box and the date
// picker's working date, the year box set-up, date-style conversion and regenerating codes.
// Every function works on an explicit DateContext; the main window owns the real boxes.
#pragma once

#include "base/messages.h"
#include "calendar/julius.h"
#include "ledger/book.h"

#include <optional>
#include <string>
#include <string_view>

namespace vz {

struct ComRecord;
class DatePickerState;

namespace date_text {
inline constexpr const char *kNoDots = "ドット無しの連続数字で入力して下さい。";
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
inline constexpr const char *kGengouHeisei = "平成";
inline constexpr const char *kGengouReiwa = "令和";
// 平成 year 1 is 1989; its first day is the earliest date an era book takes.
inline constexpr int kHeiseiYearBase = 1988;
inline constexpr int kHeiseiFirstDay = 19890108;

// Everything the date rules read: settings, the year box and era box of the main window,
// the date picker's working date and today.
struct DateContext {
    char DateStyle = '0';    // '0' Western years, '1' era years
    char MonthDayOnly = '0'; // '1': column 1 holds mm.dd
    std::string yearBox;     // text of the year box
    std::string gengouBox;   // era box: "平成", "令和", or "" with nothing selected
    std::string jpNengou = kGengouReiwa;
    int jpSeireki = 2018;
    int jpToday = 20190501;
    int NewEraBaseYear = 2018; // year of jpToday - 1
    Ymd workingDate;           // the picker's date: today until a date is picked
    Ymd today;

    bool eraBook() const { return DateStyle == '1'; }
    bool monthDayOnly() const { return MonthDayOnly == '1'; }
};

// The context of the running program: settings, the two boxes, the picker and the clock.
DateContext makeDateContext(const ComRecord &com, int NewEraBaseYear, const DatePickerState &picker,
                            const Clock &clock, std::string yearBox, std::string gengouBox);

// Era name and era year of a Western date: 平成 and year - 1988 before jpToday, else 令和
// and year - NewEraBaseYear.
struct EraDate {
    std::string gengou;
    int year = 0;
};
EraDate eraOfDate(const Ymd &date, const DateContext &ctx);

// A date in the book's form: yyyy.mm.dd, yy.mm.dd (era year by eraOfDate), or mm.dd.
std::string bookDateText(const Ymd &date, const DateContext &ctx);
// Today as yyyy.mm.dd, or yy.mm.dd for era books (never cut to month and day).
std::string todayText(const DateContext &ctx);

// The outcome of normalising a typed date.
struct NormalizedDate {
    bool ok = false;       // false: refused, status "0"
    std::string text;      // the display form; empty when refused or cleared
    std::string status;    // "0" when refused, else the year box text ("" when cleared)
    std::string yearBox;   // the year box afterwards (unchanged when refused)
    std::string gengouBox; // the era box afterwards (unchanged when refused)
    std::string message;   // why it was refused, also when silent; "" otherwise
};

// Normalises the text typed into column 1 (or the picker's Calymd) of a row whose western-date
// code is `code`. Silent mode leaves out the dot and the character-count messages.
NormalizedDate normalizeDate(std::string_view typed, std::string_view code, bool silent,
                             const DateContext &ctx, Messages &messages);

// The western-date code of a row dated `date`, completed with `yearText` when it is mm.dd;
// nullopt when the date has 4 characters or fewer or does not read as a date.
std::optional<std::string> makeCode(std::string_view yearText, std::string_view date, const DateContext &ctx);

// Enter in column 1 of `row`: an empty cell empties column 14; otherwise the typed date is
// normalised and written back, and on success its code is made and the era box follows the
// code. The year box and era box of `ctx` are updated. A row outside 1..maxl is refused.
NormalizedDate enterDate(Book &book, int row, DateContext &ctx, Messages &messages, bool silent = false);

// A date handed back by the date picker for `row`: normalised with messages and written; on
// success column 14 takes CalSeireki and the Enter rule runs silently. The caller empties
// Calymd afterwards.
NormalizedDate enterPickedDate(Book &book, int row, std::string_view Calymd, std::string_view CalSeireki,
                               DateContext &ctx, Messages &messages);

// While typing in column 1: false when the text is to be cleared at once. Text with "." and
// "0", "00", "000" stay; any other text that is zero or not a number goes.
bool keepsTypedDateText(std::string_view text);
// When an income or expense edit is committed: false when the cell is to be emptied (zero or
// not a number). While typing these cells nothing is cleared, so "0.", "-", "-0" can lead on.
bool keepsCommittedAmountText(std::string_view text);

// Leaving the year box (or Enter in it): a one-character year gets a leading "0".
std::string yearBoxOnLeave(std::string_view text);

// The year box and era box as the main window shows them.
struct YearBoxSetup {
    std::string yearBox;
    std::string gengouBox;
    bool gengouBoxVisible = false;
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
