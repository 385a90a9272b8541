// daxilo-cli day: what the calendar knows about one date, in one line of UTF-8:
//   YYYY-MM-DD JD=<day number> <weekday> <types> <names> 旧<old month>/<old day> <六曜>
// types: sunday, saturday, holiday, furikae, special joined by commas, or "-";
// names: the day's names as one comma-text field (quoted where a name holds a blank), or "-";
// old date: 旧M/D, 旧閏M/D in a leap month, 旧- outside the old-calendar table.
#include "cli.h"

#include "calendar/daytypes.h"
#include "calendar/julianday.h"
#include "calendar/nationalholidays.h"
#include "calendar/oldcalendar.h"
#include "io/textfile.h"

#include <cstdio>
#include <iostream>

namespace {

constexpr const char *kUsage = "usage: daxilo-cli day YYYY-MM-DD [--holidays FILE]\n"
                               "  prints: YYYY-MM-DD JD=N WEEKDAY TYPES NAMES OLDDATE ROKUYO\n"
                               "  e.g.    2010-03-22 JD=2455278 月 furikae 振替休日 旧2/7 友引\n";
// The date is not a day of the calendar.
constexpr const char *kBadDateMessage = "年月日が間違っています。";
// The rule file given with --holidays cannot be read.
constexpr const char *kHolidayFileMessage = "休日ファイルが読み込めません。";

constexpr const char *kWeekdayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

// YYYY-MM-DD with a year of 1 to 4 digits and a month and day of 1 or 2.
bool parseDate(const std::string &text, int &y, int &m, int &d)
{
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (char c : text) {
        if (c == '-') {
            if (++part > 2)
                return false;
        } else if (c >= '0' && c <= '9') {
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else {
            return false;
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 4 || digits[1] < 1 || digits[1] > 2 || digits[2] < 1 ||
        digits[2] > 2)
        return false;
    y = parts[0];
    m = parts[1];
    d = parts[2];
    return true;
}

std::string typeNames(vz::DayTypes types)
{
    static const struct {
        vz::DayType bit;
        const char *name;
    } names[] = {{vz::DaySunday, "sunday"},
                 {vz::DaySaturday, "saturday"},
                 {vz::DayHoliday, "holiday"},
                 {vz::DaySubstituteHoliday, "furikae"},
                 {vz::DaySpecial, "special"}};
    std::string out;
    for (const auto &n : names)
        if (types & n.bit)
            out += (out.empty() ? "" : ",") + std::string(n.name);
    return out.empty() ? "-" : out;
}

std::string oldDateText(const vz::OldDate &old)
{
    if (old.month == 0)
        return "旧-";
    const std::string month =
        old.month > 100 ? "閏" + std::to_string(old.month - 100) : std::to_string(old.month);
    return "旧" + month + "/" + std::to_string(old.day);
}

int runDay(vz::cli::Context &context, const std::vector<std::string> &args)
{
    std::string dateArg;
    std::string holidayFile;
    bool haveHolidayFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--holidays" && i + 1 < args.size()) {
            holidayFile = args[++i];
            haveHolidayFile = true;
        } else if (dateArg.empty() && !args[i].empty() && args[i][0] != '-') {
            dateArg = args[i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    int y = 0, m = 0, d = 0;
    if (dateArg.empty() || !parseDate(dateArg, y, m, d)) {
        std::cerr << kUsage;
        return 2;
    }
    if (y < 1 || !vz::isValidDate(y, m, d)) {
        const bool inGap = y == 1582 && m == 10 && d >= 5 && d <= 14;
        context.messages->error(inGap ? vz::kJulianDayGapMessage : kBadDateMessage);
        return 1;
    }

    vz::HolidayCalendar calendar;
    if (haveHolidayFile) {
        const vz::TextFileRead read = vz::readCp932Lines(holidayFile);
        if (read.status != vz::ReadStatus::Ok) {
            context.messages->error(std::string(kHolidayFileMessage) + "\r" + holidayFile);
            return 1;
        }
        calendar.setHolidayList(read.lines);
    } else {
        calendar.setHolidayList(vz::nationalHolidayList());
    }

    const std::int32_t jd = vz::julianDayOf(y, m, d);
    const std::string text = calendar.textOfDay(y, m, d);
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
    std::cout << date << " JD=" << jd << " " << kWeekdayNames[vz::weekdayOfJulianDay(jd) - 1] << " "
              << typeNames(calendar.typeOfDay(y, m, d)) << " " << (text.empty() ? "-" : text) << " "
              << oldDateText(vz::lunisolarDateOf(jd)) << " " << vz::rokuyoName(vz::rokuyoOfJulianDay(jd))
              << "\n";
    return 0;
}

vz::cli::CliCommand reg("day",
                        "day YYYY-MM-DD [--holidays FILE] - Julian day, weekday, day types, names, old date "
                        "and 六曜 of a date in one line",
                        &runDay);

} // namespace
