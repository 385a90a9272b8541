// The national holiday rules. They are the program's fixed list, not the current law:
// the equinoxes and substitute holidays come from the calendar's automatic rules.
#include "calendar/nationalholidays.h"

namespace vz {

std::vector<std::string> nationalHolidayList()
{
    return {
        ",,1,1,,,元旦",           ",1999,1,15,,,成人の日",  "2000,,1,,2,2,成人の日", ",,2,11,,,建国の日",
        ",,4,29,,,みどりの日",    ",,5,3,,,憲法記念日",     ",,5,4,,,国民の休日",    ",,5,5,,,こどもの日",
        ",2005,7,20,,,海の日",    "2006,,7,,2,3,海の日",    ",2005,9,15,,,敬老の日", "2006,,9,,2,3,敬老の日",
        ",1999,10,10,,,体育の日", "2000,,10,,2,2,体育の日", ",,11,3,,,文化の日",     ",,11,23,,,勤労感謝の日",
        ",,12,23,,,天皇誕生日",
    };
}

} // namespace vz
