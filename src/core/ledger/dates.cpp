// Date entry and eras: normalising typed dates, western-date codes, the year box and era
// box, date-style conversion and regenerating the codes.
#include "ledger/dates.h"

#include "base/money.h"
#include "calendar/datepicker.h"
#include "io/encoding.h"
#include "settings/comrecord.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vz {

namespace {

// Non-empty and ASCII digits only, so an empty string is never read as zero.
bool isDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A run of at most nine ASCII digits as a number.
std::optional<int> readDigits(std::string_view s)
{
    // Nine digits stay below the largest int, so the loop below cannot overflow; "0612" gives 612.
    if (!isDigits(s) || s.size() > 9)
        return std::nullopt;
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// A western-date code: exactly eight digits.
std::optional<int> readCode(std::string_view code)
{
    if (code.size() != 8)
        return std::nullopt;
    return readDigits(code);
}

// Zero-pads to at least `width` but never cuts: padded(5, 2) is "05", padded(123, 2) is "123".
std::string padded(int v, int width)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

// Era years are written with two digits; a year outside 0..99 has no such form.
std::optional<std::string> eraYearText(int year)
{
    if (year < 0 || year > 99)
        return std::nullopt;
    return padded(year, 2);
}

// "2024.04.05" becomes "20240405"; other separators stay in place.
std::string withoutDots(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (c != '.')
            out += c;
    return out;
}

// Full-width blanks count as two blanks; then blanks around the text go.
std::string trimTyped(std::string_view typed)
{
    static constexpr std::string_view kFullWidthBlank = "\u3000";
    std::string s;
    for (std::size_t i = 0; i < typed.size();) {
        if (typed.substr(i, kFullWidthBlank.size()) == kFullWidthBlank) {
            s += "  ";
            i += kFullWidthBlank.size();
        } else {
            s += typed[i++];
        }
    }
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

// Counts in code points, not bytes, so a multi-byte character is never split;
// lastChars("2024.04.05", 5) is "04.05", and a shorter text comes back whole.
std::string lastChars(std::string_view s, std::size_t n)
{
    const std::size_t count = codePointCount(s);
    if (count <= n)
        return std::string(s);
    return std::string(s.substr(codePointOffset(s, count - n)));
}

// The Western year of era year 1 for what the era box shows.
int eraBoxBase(std::string_view eraBox, const DateContext &ctx)
{
    if (eraBox == kEraHeisei)
        return kHeiseiYearBase;
    if (eraBox.empty())
        return ctx.currentEraBaseYear;
    return ctx.newEraBaseYear;
}

// Splits yyyymmdd arithmetically: 20240405 gives year 2024, month 4, day 5.
EraDate eraOfCode(int code, const DateContext &ctx)
{
    return eraOfDate(Ymd{code / 10000, code / 100 % 100, code % 100}, ctx);
}

// The era box item for a code: 平成 before currentEraStart, else 令和 (also for an unreadable code).
std::string eraNameOfCode(std::string_view code, const DateContext &ctx)
{
    const std::optional<int> value = readCode(code);
    return value && *value < ctx.currentEraStart ? kEraHeisei : kEraReiwa;
}

// Only a one-character text gains the zero: "2" becomes "02", while "12" and "" stay as they are.
std::string withLeadingZero(std::string text)
{
    return codePointCount(text) == 1 ? "0" + text : text;
}

} // namespace

// The clock is read once, so every later use of today in this context agrees.
DateContext makeDateContext(const ComRecord &com, int newEraBaseYear, const DatePickerState &picker,
                            const Clock &clock, std::string yearBox, std::string eraBox)
{
    DateContext ctx;
    ctx.dateStyle = com.dateStyle();
    ctx.monthDayOnly = com.monthDayOnly();
    ctx.yearBox = std::move(yearBox);
    ctx.eraBox = std::move(eraBox);
    ctx.currentEraName = com.currentEraName;
    ctx.currentEraBaseYear = com.currentEraBaseYear;
    ctx.currentEraStart = com.currentEraStart;
    ctx.newEraBaseYear = newEraBaseYear;
    ctx.workingDate = picker.workingDate();
    const LocalDateTime now = clock.now();
    ctx.today = Ymd{now.year, now.month, now.day};
    return ctx;
}

// The change of era is decided by comparing the whole yyyymmdd code with currentEraStart; the
// later era counts its years from newEraBaseYear, not from currentEraBaseYear.
EraDate eraOfDate(const Ymd &date, const DateContext &ctx)
{
    if (ymdCode(date) < ctx.currentEraStart)
        return EraDate{kEraHeisei, date.year - kHeiseiYearBase};
    return EraDate{kEraReiwa, date.year - ctx.newEraBaseYear};
}

namespace {

// In an era book an era year outside 0..99 has no two-digit form, so it is written with as many
// digits as it has, and the text may then be longer than eight characters.
std::string fullDateText(const Ymd &date, const DateContext &ctx)
{
    const std::string monthDay = padded(date.month, 2) + "." + padded(date.day, 2);
    if (!ctx.eraBook())
        return padded(date.year, 4) + "." + monthDay;
    const int eraYear = eraOfDate(date, ctx).year;
    return eraYearText(eraYear).value_or(std::to_string(eraYear)) + "." + monthDay;
}

} // namespace

// A month-and-day book keeps the last five characters, for example "04.05".
std::string bookDateText(const Ymd &date, const DateContext &ctx)
{
    const std::string full = fullDateText(date, ctx);
    return ctx.monthDayOnly ? lastChars(full, 5) : full;
}

// Always the full form, even in a month-and-day book.
std::string todayText(const DateContext &ctx)
{
    return fullDateText(ctx.today, ctx);
}

namespace {

// Status "0" marks the refusal, and the boxes come back as they were; quietWhenSilent lets
// normalizeDate drop the warning when it is called with silent set.
NormalizedDate refusal(const char *message, const DateContext &ctx, bool quietWhenSilent = false)
{
    NormalizedDate r;
    r.status = "0";
    r.yearBox = ctx.yearBox;
    r.eraBox = ctx.eraBox;
    r.message = message;
    r.quietWhenSilent = quietWhenSilent;
    return r;
}

// A date completed from the book's own dates: written in the book's form, the boxes untouched.
NormalizedDate fromBookDates(const Ymd &date, const DateContext &ctx)
{
    if (!isValidDate(date.year, date.month, date.day))
        return refusal(date_text::kBadDate, ctx);
    // An era book writes no date before 平成 and none whose era year needs more than two digits.
    if (ctx.eraBook() && (ymdCode(date) < kHeiseiFirstDay || !eraYearText(eraOfDate(date, ctx).year)))
        return refusal(date_text::kBadDate, ctx);
    NormalizedDate r;
    r.ok = true;
    r.text = bookDateText(date, ctx);
    r.yearBox = ctx.yearBox;
    r.eraBox = ctx.eraBox;
    r.status = ctx.yearBox;
    r.fromBookDates = true;
    r.date = date;
    return r;
}

// Digits only: a day (1–2), month and day (4), year, month and day (6, or 8 in Western books).
NormalizedDate readDigitDate(const std::string &d, const DateContext &ctx)
{
    const bool era = ctx.eraBook();
    std::string yearBox = ctx.yearBox;
    std::string eraName = ctx.eraBox;
    const std::size_t n = d.size();
    // "5" with a nearest dated line in April 2024 becomes 2024-04-05; the day is only checked for
    // validity inside fromBookDates.
    if ((n == 1 || n == 2) && ctx.nearestDate)
        return fromBookDates(Ymd{ctx.nearestDate->year, ctx.nearestDate->month, *readDigits(d)}, ctx);
    // "0405" takes its year from the fiscal window's year for month 4.
    if (n == 4 && ctx.window) {
        const int month = *readDigits(d.substr(0, 2));
        return fromBookDates(Ymd{ctx.window->yearOfMonth(month), month, *readDigits(d.substr(2))}, ctx);
    }
    std::string full; // yyyymmdd (Western) or yymmdd (era)
    bool fromBox = false;
    // Without the book's dates a lone day falls in the working date's month and year, and "5" is
    // padded to "05".
    if (n == 1 || n == 2) {
        // A day of the picker's month.
        const std::string day = n == 1 ? "0" + d : d;
        const Ymd &w = ctx.workingDate;
        const std::string monthPart = padded(w.month, 2);
        if (era) {
            const EraDate eraDate = eraOfDate(w, ctx);
            const std::optional<std::string> yearText = eraYearText(eraDate.year);
            if (!yearText)
                return refusal(date_text::kBadDate, ctx);
            full = *yearText + monthPart + day;
            // The era year is the picker date's, so its code must be counted in that era too.
            if (!ctx.monthDayOnly)
                eraName = eraDate.eraName;
        } else {
            full = padded(w.year, 4) + monthPart + day;
        }
    } else {
        // Lengths 3, 5 and 7, and anything longer than the book's full form, are refused quietly.
        if (n == 3 || n == 5 || n == 7 || (!era && n > 8) || (era && n > 6))
            return refusal(date_text::kCharCount, ctx, true);
        // Four digits are month and day after the year box's text, e.g. "2024" + "0405"; a box of
        // the wrong length or with non-digits fails the length and digit check further down.
        if (n == 4) {
            full = yearBox + d;
            fromBox = true;
        } else if (!era && n == 6)
            full = "20" + d;
        else
            full = d;
        // A year typed in full becomes the new year box: its first two or four characters.
        if (n == 6 || n == 8)
            yearBox = leftChars(full, era ? 2 : 4);
    }

    // The date checked is the one its code will name.
    const std::size_t fullLength = era ? 6 : 8;
    // Example: a year box "24" in a Western book with "0405" gives "240405", six characters, so
    // the date is refused.
    if (full.size() != fullLength || !isDigits(full))
        return refusal(date_text::kBadDate, ctx);
    const std::size_t yearLength = era ? 2 : 4;
    const int yearPart = *readDigits(std::string_view(full).substr(0, yearLength));
    const int month = *readDigits(std::string_view(full).substr(yearLength, 2));
    const int day = *readDigits(std::string_view(full).substr(yearLength + 2, 2));
    // In an era book the two digits are years of the era box's era, or of the picker date's era
    // for a lone day.
    const int year = era ? yearPart + eraBoxBase(eraName, ctx) : yearPart;
    if (year < 1 || !isValidDate(year, month, day))
        return refusal(date_text::kBadDate, ctx);
    // Counted in an era, a date before the first day of 平成 cannot be written.
    if (era && ymdCode(Ymd{year, month, day}) < kHeiseiFirstDay)
        return refusal(date_text::kBadDate, ctx);
    // The digits were counted in the era box's era; a date on the other side of the change of
    // era is written in its own era (平成 31.06.11 does not exist, it is 令和 01.06.11), and the
    // boxes name that era.
    if (era) {
        const EraDate eraDate = eraOfDate(Ymd{year, month, day}, ctx);
        if (eraDate.eraName != eraName) {
            const std::optional<std::string> yearText = eraYearText(eraDate.year);
            if (!yearText)
                return refusal(date_text::kBadDate, ctx);
            full = *yearText + full.substr(yearLength);
            yearBox = *yearText;
            eraName = eraDate.eraName;
        }
    }

    // "20240405" becomes "2024.04.05", and "060405" becomes "06.04.05".
    const std::string text =
        full.substr(0, yearLength) + "." + full.substr(yearLength, 2) + "." + full.substr(yearLength + 2, 2);
    NormalizedDate r;
    r.ok = true;
    r.text = ctx.monthDayOnly ? lastChars(text, 5) : text;
    r.yearBox = yearBox;
    r.eraBox = eraName;
    r.status = yearBox;
    r.yearFromBox = fromBox;
    // Only six or eight digits count as a typed year; this is what makes enterDate ask about a
    // date outside the fiscal year.
    r.yearTyped = n == 6 || n == 8;
    r.date = Ymd{year, month, day};
    return r;
}

enum class TypedEra { None, Heisei, Reiwa };

// A date written with separators: [era] [year sep] month sep day [日].
struct WrittenDate {
    TypedEra era = TypedEra::None;
    std::string year; // digits; empty for month and day
    int month = 0;
    int day = 0;
};

bool startsWith(std::string_view s, std::size_t pos, std::string_view prefix)
{
    return s.substr(pos, prefix.size()) == prefix;
}

// Reads "4/5", "4-5", "4.5", "2024/4/5", "2024-04-05", "R6.4.5", "H31/4/30", "令和6年4月5日",
// "4月5日", "令和元年5月1日" (text already folded to ASCII digits and separators).
std::optional<WrittenDate> readWrittenDate(std::string_view s)
{
    static constexpr std::string_view kYearMark = "年", kMonthMark = "月", kDayMark = "日";
    WrittenDate w;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
    };
    // One letter in either case, or the era's name; the era only affects how the year is read
    // later.
    if (startsWith(s, pos, "R") || startsWith(s, pos, "r")) {
        w.era = TypedEra::Reiwa;
        pos += 1;
    } else if (startsWith(s, pos, "H") || startsWith(s, pos, "h")) {
        w.era = TypedEra::Heisei;
        pos += 1;
    } else if (startsWith(s, pos, "令和")) {
        w.era = TypedEra::Reiwa;
        pos += std::string_view("令和").size();
    } else if (startsWith(s, pos, "平成")) {
        w.era = TypedEra::Heisei;
        pos += std::string_view("平成").size();
    }
    skipBlanks();

    std::vector<std::string> numbers;
    std::vector<std::string> separators; // after each number; "" at the end
    while (true) {
        std::string number;
        // 元 stands for 1, but only as the first number and only after an era name.
        if (numbers.empty() && w.era != TypedEra::None && startsWith(s, pos, "元")) {
            number = "1"; // the first year of an era
            pos += std::string_view("元").size();
        }
        if (number.empty())
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
                number += s[pos++];
        // An empty number (text that is not a digit) or one of more than four digits rejects the
        // whole text.
        if (number.empty() || number.size() > 4)
            return std::nullopt;
        numbers.push_back(number);
        skipBlanks();
        // A text ending right after a number records "" as its last separator.
        if (pos == s.size()) {
            separators.emplace_back();
            break;
        }
        std::string separator;
        if (s[pos] == '/' || s[pos] == '-' || s[pos] == '.') {
            separator = std::string(1, s[pos++]);
        } else {
            // Only one mark can match at a position, because the three marks are different
            // characters.
            for (std::string_view mark : {kYearMark, kMonthMark, kDayMark})
                if (startsWith(s, pos, mark)) {
                    separator = std::string(mark);
                    pos += mark.size();
                }
            if (separator.empty())
                return std::nullopt;
        }
        separators.push_back(separator);
        skipBlanks();
        // 日 must end the text; "4月5日x" is refused.
        if (separator == kDayMark) {
            if (pos != s.size())
                return std::nullopt;
            break;
        }
        // A trailing separator, as in "4/", is refused here.
        if (pos == s.size())
            return std::nullopt; // a separator with nothing after it
    }

    const std::size_t count = numbers.size();
    // An era name needs a year, so "R4.5" is refused.
    if (count < 2 || count > 3 || (w.era != TypedEra::None && count != 3))
        return std::nullopt;
    // Separators: one sign used throughout, or the marks 年, 月 and an optional 日.
    const bool marks = separators[0] == kYearMark || separators[0] == kMonthMark;
    // "令和6年4月5日" has the separators 年, 月, 日 and "4月5日" has 月, 日; the closing 日 may be left off, as
    // in "4月5".
    if (marks) {
        if (count == 3 && (separators[0] != kYearMark || separators[1] != kMonthMark))
            return std::nullopt;
        if (count == 2 && separators[0] != kMonthMark)
            return std::nullopt;
        if (!separators[count - 1].empty() && separators[count - 1] != kDayMark)
            return std::nullopt;
    } else {
        // One sign used throughout with nothing after the day: "2024/4/5" passes, "2024/4-5" and
        // "4.5." do not.
        if (separators[0].size() != 1 || (count == 3 && separators[1] != separators[0]) ||
            !separators[count - 1].empty())
            return std::nullopt;
    }

    const std::string &month = numbers[count - 2];
    const std::string &day = numbers[count - 1];
    // Month and day are only limited to two digits here; whether they name a real date is checked
    // by the caller.
    if (month.size() > 2 || day.size() > 2)
        return std::nullopt;
    if (count == 3) {
        w.year = numbers[0];
        // A year may have 1, 2 or 4 digits, and at most two after an era name; "R6.4.5" yields era
        // 令和, year "6", month 4, day 5.
        if (w.year.size() == 3 || (w.era != TypedEra::None && w.year.size() > 2))
            return std::nullopt;
    }
    w.month = *readDigits(month);
    w.day = *readDigits(day);
    return w;
}

// A date written with separators or an era: the year comes from what was typed, or for month
// and day from the row's code (a dated line keeps its year), else from the year box. Two-digit
// era years without an era name belong to the era whose year lies nearest that year.
NormalizedDate readWrittenDateIn(std::string_view text, std::string_view code, const DateContext &ctx)
{
    const std::optional<WrittenDate> written = readWrittenDate(text);
    if (!written)
        return refusal(date_text::kBadDate, ctx, true);

    // The year the line stands in: its code's, else the year box's. A code that names no
    // year of the book fails only a date that needs it.
    std::optional<int> contextYear;
    int contextEraBase = eraBoxBase(ctx.eraBox, ctx);
    bool brokenCode = false;
    // A code that does not read, or in an era book names an era year outside 0..99, is only noted
    // here, so a date that carries its own year can still be entered.
    if (!code.empty()) {
        const std::optional<int> codeValue = readCode(code);
        const EraDate codeEra = codeValue ? eraOfCode(*codeValue, ctx) : EraDate{};
        if (!codeValue || (ctx.eraBook() && !eraYearText(codeEra.year))) {
            brokenCode = true;
        } else {
            contextYear = *codeValue / 10000;
            contextEraBase = codeEra.eraName == kEraHeisei ? kHeiseiYearBase : ctx.newEraBaseYear;
        }
    } else if (const std::optional<int> box = readDigits(ctx.yearBox)) {
        if (!ctx.eraBook() && ctx.yearBox.size() == 4)
            contextYear = *box;
        else if (ctx.eraBook() && ctx.yearBox.size() <= 2)
            contextYear = *box + contextEraBase;
    }

    int year = 0;
    const std::optional<int> typedYear = readDigits(written->year);
    // Month and day alone take the year the fiscal window gives that month, through the same path
    // as a date completed from the book.
    if (!typedYear && ctx.window)
        return fromBookDates(Ymd{ctx.window->yearOfMonth(written->month), written->month, written->day}, ctx);
    // A date without a year, or in an era book a short year without an era name, depends on the
    // line's year.
    const bool needsContext =
        !typedYear || (ctx.eraBook() && written->era == TypedEra::None && written->year.size() <= 2);
    if (needsContext && brokenCode)
        return refusal(date_text::kEraFailure, ctx);
    if (!typedYear) {
        if (!contextYear)
            return refusal(date_text::kBadDate, ctx, true); // no year to complete the date with
        year = *contextYear;
    } else if (written->era == TypedEra::Heisei) {
        // An era name sets the base explicitly, whatever the era box shows.
        year = *typedYear + kHeiseiYearBase;
    } else if (written->era == TypedEra::Reiwa) {
        year = *typedYear + ctx.newEraBaseYear;
    } else if (written->year.size() == 4) {
        year = *typedYear;
    } else if (!ctx.eraBook()) {
        // Western books read one or two digits as this century: "24/4/5" is 2024.
        year = 2000 + *typedYear;
    } else {
        // Both readings of the two digits are tried, counted from the context era's base and from
        // the other era's base, and the year nearer the line's year (today's without one) wins; on
        // a tie the context era keeps it.
        const int reference = contextYear.value_or(ctx.today.year);
        const int inContextEra = *typedYear + contextEraBase;
        const int otherBase = contextEraBase == kHeiseiYearBase ? ctx.newEraBaseYear : kHeiseiYearBase;
        const int inOtherEra = *typedYear + otherBase;
        year =
            std::abs(inOtherEra - reference) < std::abs(inContextEra - reference) ? inOtherEra : inContextEra;
    }
    // "R0.4.5" and "平成0年…" are refused; 元 is the only way to write year 1 by name, besides "1".
    if (written->era != TypedEra::None && *typedYear < 1)
        return refusal(date_text::kBadDate, ctx);

    const Ymd date{year, written->month, written->day};
    if (year < 1 || year > 9999 || !isValidDate(date.year, date.month, date.day))
        return refusal(date_text::kBadDate, ctx);
    NormalizedDate r;
    // In an era book the boxes name the date's own era and two-digit year; in a Western book the
    // era box is left as it was.
    if (ctx.eraBook()) {
        const EraDate eraDate = eraOfDate(date, ctx);
        const std::optional<std::string> yearText = eraYearText(eraDate.year);
        if (ymdCode(date) < kHeiseiFirstDay || !yearText)
            return refusal(date_text::kBadDate, ctx);
        r.yearBox = *yearText;
        r.eraBox = eraDate.eraName;
    } else {
        r.yearBox = padded(year, 4);
        r.eraBox = ctx.eraBox;
    }
    r.ok = true;
    r.text = bookDateText(date, ctx);
    r.status = r.yearBox;
    // Set only when the year box supplied the year: no code on the line and no year typed.
    r.yearFromBox = !typedYear && code.empty();
    r.yearTyped = typedYear.has_value();
    r.date = date;
    return r;
}

} // namespace

// The typed text is trimmed and folded first, so full-width digits and blanks reach the readers
// below as ASCII.
NormalizedDate readTypedDate(std::string_view typed, std::string_view code, const DateContext &ctx)
{
    const std::string t = foldNumberText(trimTyped(typed));
    // An empty text, "0" or "00" clears the date: ok with empty text and the boxes unchanged.
    if (t.empty() || t == "0" || t == "00") {
        NormalizedDate r;
        r.ok = true;
        r.yearBox = ctx.yearBox;
        r.eraBox = ctx.eraBox;
        return r;
    }
    if (isDigits(t))
        return readDigitDate(t, ctx);
    return readWrittenDateIn(t, code, ctx);
}

NormalizedDate normalizeDate(std::string_view typed, std::string_view code, bool silent,
                             const DateContext &ctx, Messages &messages)
{
    // A quiet refusal is still reported when the caller is not silent.
    NormalizedDate r = readTypedDate(typed, code, ctx);
    if (!r.ok && !(silent && r.quietWhenSilent))
        messages.warning(r.message);
    return r;
}

// A date of at most four characters makes no code; a five-character month and day is completed
// with yearText, so "2024" and "04.05" give "20240405".
std::optional<std::string> makeCode(std::string_view yearText, std::string_view date, const DateContext &ctx)
{
    const std::size_t n = codePointCount(date);
    if (n <= 4)
        return std::nullopt;
    const std::string full = n == 5 ? std::string(yearText) + "." + std::string(date) : std::string(date);
    const std::string digits = withoutDots(full);
    if (!isDigits(digits))
        return std::nullopt;
    if (!ctx.eraBook())
        return digits.size() == 8 ? std::optional<std::string>(digits) : std::nullopt;
    // An era book's full date must have six digits; its two-digit year is counted in the era box's
    // era, not in the era its date falls in.
    if (digits.size() != 6)
        return std::nullopt;
    const int year = *readDigits(std::string_view(digits).substr(0, 2)) + eraBoxBase(ctx.eraBox, ctx);
    return padded(year, 4) + digits.substr(2);
}

namespace {

// Like refusal, but with no message to show.
NormalizedDate refusedRow(const DateContext &ctx)
{
    NormalizedDate r;
    r.status = "0";
    r.yearBox = ctx.yearBox;
    r.eraBox = ctx.eraBox;
    return r;
}

} // namespace

namespace {

// "2025年4月25日", or in an era book "令和7年4月25日" ("令和元年" for its first year).
std::string dateLabel(const Ymd &date, const DateContext &ctx)
{
    std::string year;
    if (!ctx.eraBook()) {
        year = std::to_string(date.year);
    } else {
        const EraDate era = eraOfDate(date, ctx);
        // The first year of an era is written 元.
        year = era.eraName + (era.year == 1 ? std::string("元") : std::to_string(era.year));
    }
    return year + "年" + std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

// The boxes name the year of `date`: four digits, or two with the era box on its era.
void boxesNameYearOf(const Ymd &date, DateContext &ctx)
{
    if (!ctx.eraBook()) {
        ctx.yearBox = padded(date.year, 4);
        return;
    }
    const EraDate era = eraOfDate(date, ctx);
    ctx.yearBox = eraYearText(era.year).value_or(ctx.yearBox);
    ctx.eraBox = era.eraName;
}

} // namespace

std::string outsideYearQuestion(const Ymd &typed, const Ymd &inside, const FiscalWindow &window,
                                const DateContext &ctx)
{
    // Both dates and the fiscal year's span are written out by dateLabel, in the era form in an
    // era book.
    return "入力された" + dateLabel(typed, ctx) + "は、この出納帳の年度（" + fiscalYearName(window, ctx) +
           "：" + dateLabel(window.firstDay(), ctx) + "～" + dateLabel(window.lastDay(), ctx) +
           "）の外です。\r年度内の" + dateLabel(inside, ctx) +
           "として入力しますか。\r「いいえ」を選ぶと入力どおりの年月日で入力します。";
}

// Reads the date cell of `row`, writes back its normalised text and western-date code, and moves
// the boxes in `ctx` to the year just entered; a row outside 1..maxl is refused without a message.
NormalizedDate enterDate(Book &book, int row, DateContext &ctx, Messages &messages, bool silent)
{
    if (row < 1 || row > book.maxl())
        return refusedRow(ctx);
    // An empty date cell clears the code as well, and the boxes stay.
    if (book.at(row, col::Date).empty()) {
        book.set(row, col::WesternDate, {});
        NormalizedDate r;
        r.ok = true;
        r.yearBox = ctx.yearBox;
        r.eraBox = ctx.eraBox;
        return r;
    }
    const std::string eraBoxBefore = ctx.eraBox;
    // What the book's own dates tell: its fiscal year, and the line a lone day belongs to.
    // The date picker's silent pass keeps the year it picked.
    DateContext bookDates = ctx;
    // The date picker's silent pass gives no window or nearest line, so a lone day takes the
    // picker's month and four digits take the year box.
    if (!silent) {
        bookDates.window = entryWindow(book, row);
        bookDates.nearestDate = nearestDatedLine(book, row);
    }
    NormalizedDate r =
        normalizeDate(book.at(row, col::Date), book.at(row, col::WesternDate), silent, bookDates, messages);
    // The cell takes the result's text before the result is checked.
    book.set(row, col::Date, r.text);
    if (!r.ok)
        return r;
    // A date completed from the book carries its full date, so the code comes from it directly and
    // the boxes are left alone.
    if (r.fromBookDates) {
        book.set(row, col::WesternDate, padded(ymdCode(*r.date), 8));
        return r;
    }
    ctx.yearBox = r.yearBox;
    ctx.eraBox = r.eraBox;
    // A cleared date ("0") keeps the old code until the next save, and the boxes stay.
    if (r.text.empty())
        return r;
    // A year typed outside the book's fiscal year is most likely a slip: asked once, the
    // same month and day inside the year is preselected.
    const std::optional<FiscalWindow> &window = bookDates.window;
    // Asked only when the user typed the year (six or eight digits), the date is known and lies
    // outside the book's fiscal window; "No" keeps the date as typed.
    if (!silent && r.yearTyped && r.date && window && !window->contains(*r.date)) {
        const Ymd inside{window->yearOfMonth(r.date->month), r.date->month, r.date->day};
        const NormalizedDate insideDate = fromBookDates(inside, ctx);
        if (insideDate.ok && messages.show(outsideYearQuestion(*r.date, inside, *window, ctx),
                                           MsgKind::Confirmation, Btn::YesNo, Def::Yes) == Res::Yes) {
            r.text = insideDate.text;
            r.date = inside;
            book.set(row, col::Date, r.text);
            boxesNameYearOf(inside, ctx);
        }
    }
    // A known date gives the code directly; otherwise makeCode completes the text with the status
    // as its year.
    const std::optional<std::string> code =
        r.date ? std::optional<std::string>(padded(ymdCode(*r.date), 8)) : makeCode(r.status, r.text, ctx);
    if (!code)
        return r;
    book.set(row, col::WesternDate, *code);

    // The era box follows the new code. In an era book the year box is re-expressed in that
    // era, so that the two still name the year just entered.
    const std::string eraName = eraNameOfCode(*code, ctx);
    // The year box is re-expressed only in an era book whose era changed with this code, and only
    // when the new era year has a two-digit form.
    if (ctx.eraBook() && eraName != eraBoxBefore) {
        if (const std::optional<int> value = readCode(*code))
            if (const std::optional<std::string> yearText = eraYearText(eraOfCode(*value, ctx).year))
                ctx.yearBox = *yearText;
    }
    ctx.eraBox = eraName;
    r.yearBox = ctx.yearBox;
    r.eraBox = ctx.eraBox;
    r.status = ctx.yearBox;
    return r;
}

// Completes the picked text in the era of the picked code, writes that code, and then runs
// enterDate silently so the cell, the code and the boxes end the same way as for a typed date.
NormalizedDate enterPickedDate(Book &book, int row, std::string_view pickedDateText,
                               std::string_view pickedWesternCode, DateContext &ctx, Messages &messages)
{
    if (row < 1 || row > book.maxl())
        return refusedRow(ctx);
    // The picker's era year belongs to the era of the picked date: complete and check it
    // in that era, whatever the era box showed before.
    DateContext pickContext = ctx;
    // An unreadable picked code leaves the era box as it was.
    if (ctx.eraBook() && readCode(pickedWesternCode))
        pickContext.eraBox = eraNameOfCode(pickedWesternCode, ctx);
    NormalizedDate r =
        normalizeDate(pickedDateText, book.at(row, col::WesternDate), false, pickContext, messages);
    book.set(row, col::Date, r.text);
    if (!r.ok || r.text.empty())
        return r;
    ctx.yearBox = r.yearBox;
    ctx.eraBox = r.eraBox;
    book.set(row, col::WesternDate, std::string(pickedWesternCode));
    // A picked date on or after the start of the current era puts the era box on 令和 before the
    // silent pass counts the era year.
    if (const std::optional<int> value = readCode(pickedWesternCode); value && *value >= ctx.currentEraStart)
        ctx.eraBox = kEraReiwa;
    return enterDate(book, row, ctx, messages, true);
}

namespace {

bool isNonZeroNumber(std::string_view text)
{
    // Separators are removed first, so "1,000" counts as a non-zero number.
    const std::optional<Decimal> value = parseDecimal(removeSeparators(text));
    return value && !value->isZero();
}

} // namespace

// Whether a typed date cell keeps its text: blank text does not; text with any non-digit does;
// "0", "00" and "000" do (they clear the date when read); other digit runs only when non-zero, so
// "05" stays and "0000" goes.
bool keepsTypedDateText(std::string_view text)
{
    const std::string folded = foldNumberText(text);
    if (folded.find_first_not_of(' ') == std::string::npos)
        return false;
    if (!isDigits(folded))
        return true; // "4/", "R6.", "令和6年": read when committed
    if (folded == "0" || folded == "00" || folded == "000")
        return true;
    return isNonZeroNumber(folded);
}

bool keepsCommittedAmountText(std::string_view text)
{
    return isNonZeroNumber(text);
}

// The folded text gains a leading zero when it is one character long: "2" becomes "02".
std::string yearBoxOnLeave(std::string_view text)
{
    // 「０２」 from an input method is the year 02.
    return withLeadingZero(foldNumberText(text));
}

// In a Western book the year box shows today's year unless row 1 is dated; then a box of at least
// 1900 is a Western year, a smaller box is an era year made Western with the era box's base, and
// without a box row 1's code gives the year.
YearBoxSetup setUpYearBoxes(const Book &book, const DateContext &ctx)
{
    YearBoxSetup s;
    s.eraBox = ctx.eraBox;
    const bool row1Dated = book.maxl() >= 1 && !book.at(1, col::Date).empty();
    const std::optional<int> row1Code =
        book.maxl() >= 1 ? readCode(book.at(1, col::WesternDate)) : std::nullopt;
    const std::optional<int> boxValue = readDigits(ctx.yearBox);

    if (!ctx.eraBook()) {
        s.yearBoxMaxLength = 4;
        s.eraBoxVisible = false;
        int year = ctx.today.year;
        if (row1Dated) {
            if (boxValue && *boxValue >= 1900)
                year = *boxValue;
            else if (boxValue)
                year = *boxValue + (ctx.eraBox == kEraHeisei ? kHeiseiYearBase : ctx.newEraBaseYear);
            else if (row1Code)
                year = *row1Code / 10000;
        }
        s.yearBox = std::to_string(year);
    } else {
        s.yearBoxMaxLength = 2;
        s.eraBoxVisible = true;
        s.eraBox = ctx.currentEraName == kEraHeisei ? kEraHeisei : kEraReiwa;
        // The bottom-most non-empty code decides; an unreadable one counts as the start of the
        // current era, so it never puts the book in 平成.
        std::optional<int> lastCode;
        for (int r = book.maxl(); r >= 1 && !lastCode; --r)
            if (!book.at(r, col::WesternDate).empty())
                lastCode = readCode(book.at(r, col::WesternDate)).value_or(ctx.currentEraStart);
        const bool lastBeforeNewEra = lastCode && *lastCode < ctx.currentEraStart;
        const EraDate todayEra = eraOfDate(ctx.today, ctx);
        int year = todayEra.year;
        // A book without dates starts in today's era, named by the era box too.
        if (!row1Dated && !lastCode)
            s.eraBox = todayEra.eraName;
        // With row 1 dated, a box up to 1900 is taken as an era year, a larger one as a Western
        // year turned into an era year, and without a box row 1's code is counted in the era of
        // the last code.
        if (row1Dated) {
            if (boxValue && *boxValue <= 1900)
                year = *boxValue;
            else if (boxValue)
                year = *boxValue - (*boxValue <= ctx.newEraBaseYear ? kHeiseiYearBase : ctx.newEraBaseYear);
            else if (row1Code)
                year = *row1Code / 10000 - (lastBeforeNewEra ? kHeiseiYearBase : ctx.newEraBaseYear);
        }
        s.yearBox = std::to_string(year);
        if (lastBeforeNewEra)
            s.eraBox = kEraHeisei;
    }
    // A one-character year such as "6" is shown as "06".
    s.yearBox = withLeadingZero(s.yearBox);
    return s;
}

// Only the bottom-most date longer than four characters is read, silently, so only refusals not
// marked quiet are shown; when it reads, its boxes seed the setup.
YearBoxSetup yearBoxesAfterLoad(const Book &book, const DateContext &ctx, Messages &messages)
{
    DateContext boxes = ctx;
    for (int r = book.maxl(); r >= 1; --r) {
        if (codePointCount(book.at(r, col::Date)) <= 4)
            continue;
        const NormalizedDate last =
            normalizeDate(book.at(r, col::Date), book.at(r, col::WesternDate), true, ctx, messages);
        if (last.ok && !last.status.empty()) {
            boxes.yearBox = last.yearBox;
            boxes.eraBox = last.eraBox;
        }
        break;
    }
    return setUpYearBoxes(book, boxes);
}

// Rewrites the dates of rows 1 to maxl − 1 in the current style from their codes, keeping each
// line's month and day text; lines without a readable code or with fewer than five characters stay
// as they are.
DateStyleChange changeDateStyle(Book &book, const DateContext &ctx)
{
    DateStyleChange change;
    change.boxes = setUpYearBoxes(book, ctx);
    for (int r = 1; r < book.maxl(); ++r) {
        const std::string_view old = book.at(r, col::Date);
        const std::optional<int> code = readCode(book.at(r, col::WesternDate));
        // Without a code, or without a month and day to keep, the line stays as it is.
        if (!code || codePointCount(old) < 5)
            continue;
        const std::string monthDay = lastChars(old, 5);
        std::string yearText;
        if (ctx.eraBook()) {
            const int eraYear = eraOfCode(*code, ctx).year;
            // An era book skips codes of year 1900 or earlier and those whose era year falls
            // outside 1..99, since they have no two-digit form.
            if (*code / 10000 <= 1900 || eraYear < 1 || eraYear > 99)
                continue;
            yearText = padded(eraYear, 2);
        } else {
            yearText = padded(*code / 10000, 4);
        }
        book.set(r, col::Date, ctx.monthDayOnly ? monthDay : yearText + "." + monthDay);
        ++change.rowsRebuilt;
    }
    return change;
}

// A selection of more than one row is used as it stands; otherwise the range runs from the current
// row to maxl. Example: top 5, bottom 5, current row 5, maxl 40 gives rows 5 to 40, and both ends
// are clamped to 1..maxl.
CodeRange regenerateRange(int selectionTop, int selectionBottom, int currentRow, int maxl)
{
    CodeRange range;
    if (selectionBottom > selectionTop) {
        range.first = selectionTop;
        range.last = selectionBottom;
    } else {
        range.first = currentRow;
        range.last = maxl;
    }
    range.first = std::max(range.first, 1);
    range.last = std::min(range.last, maxl);
    return range;
}

std::string regenerateConfirmation(const Book &book, CodeRange range, const DateContext &ctx)
{
    const std::string rows = std::to_string(range.first) + date_text::kRegenRangeSeparator +
                             std::to_string(range.last) + date_text::kRegenTail;
    // When row 1 holds a full date the year comes from each line, so the message names no year.
    if (book.maxl() >= 1 && codePointCount(book.at(1, col::Date)) > 5)
        return rows;
    if (!ctx.eraBook())
        return ctx.yearBox + date_text::kRegenYear + rows;
    return ctx.eraBox + ctx.yearBox + date_text::kRegenYear + rows + "\r" + "\u3000" + "\r" +
           date_text::kRegenEraHint;
}

// Returns false without changes for a bad range, an unusable year box or a cancelled confirmation;
// the codes are computed for the whole range before any is written.
bool regenerateCodes(Book &book, CodeRange range, const DateContext &ctx, Messages &messages)
{
    if (range.first < 1 || range.last > book.maxl() || range.first > range.last)
        return false;

    // Month-and-day dates take their year from the year box: it must hold one.
    std::optional<int> baseYear;
    if (const std::optional<int> box = readDigits(ctx.yearBox); box && ctx.yearBox.size() <= 4)
        baseYear =
            ctx.eraBook() ? *box + (ctx.eraBox == kEraHeisei ? kHeiseiYearBase : ctx.newEraBaseYear) : *box;
    for (int r = range.first; r <= range.last; ++r) {
        const std::size_t n = codePointCount(book.at(r, col::Date));
        // Checked before the question: any date of one to five characters needs a year from the
        // box.
        if (n > 0 && n < 6 && !baseYear) {
            messages.error(date_text::kBadYearBox);
            return false;
        }
    }

    if (messages.show(regenerateConfirmation(book, range, ctx), MsgKind::Confirmation, Btn::OkCancel,
                      Def::Ok) != Res::Ok)
        return false;

    const std::string row1Date(book.maxl() >= 1 ? book.at(1, col::Date) : std::string_view());
    const int eraBase = ctx.eraBox == kEraHeisei ? kHeiseiYearBase : ctx.newEraBaseYear;
    std::vector<std::string> codes;
    // Month-and-day codes must not run backwards; the row above the range starts the comparison.
    std::optional<int> previous =
        range.first > 1 ? readCode(book.at(range.first - 1, col::WesternDate)) : std::nullopt;
    for (int r = range.first; r <= range.last; ++r) {
        const std::string_view d = book.at(r, col::Date);
        const std::string digits = withoutDots(d);
        const std::size_t n = codePointCount(d);
        std::string code(book.at(r, col::WesternDate));
        if (n == 0) {
            code.clear();
        } else if (n < 6) {
            // After a year end the year moves on: with the previous code 20241231 and "01.05",
            // 20240105 is smaller, so the base becomes 2025 and the code 20250105; the raised base
            // also holds for the rows that follow.
            if (digits.size() == 4 && isDigits(digits)) {
                code = padded(*baseYear, 4) + digits;
                const std::optional<int> value = readCode(code);
                if (previous && value && *value < *previous) {
                    ++*baseYear;
                    code = padded(*baseYear, 4) + digits;
                }
            }
        } else if (ctx.eraBook()) {
            if (digits.size() == 6 && isDigits(digits)) {
                // Compared as text, a full era date sorting before row 1's date is counted from
                // the new era's base; the others use the era box's base.
                const int base = d < row1Date ? ctx.newEraBaseYear : eraBase;
                code =
                    padded(*readDigits(std::string_view(digits).substr(0, 2)) + base, 4) + digits.substr(2);
            }
        } else if (digits.size() == 8 && isDigits(digits)) {
            // Any other shape keeps the code the row already has, and an empty date clears it.
            code = digits;
        }
        codes.push_back(code);
        // The next row is compared with the code just made, not with the one stored in the book.
        previous = readCode(code);
    }
    for (int r = range.first; r <= range.last; ++r)
        book.set(r, col::WesternDate, codes[static_cast<std::size_t>(r - range.first)]);
    return true;
}

} // namespace vz
