// The national holidays by the law as it stands, with the years each rule held. The
// equinox days and the substitute holiday on the Monday after a Sunday holiday come from
// the calendar's automatic rules; the substitute days that fall later in the week (since
// 2007 the next day that is not a holiday) and the days between two holidays are rules here.
#include "calendar/nationalholidays.h"

namespace vz {

std::vector<std::string> nationalHolidayList()
{
    return {
        // Fixed days and the Mondays of the holiday law.
        ",,1,1,,,元日",
        ",1999,1,15,,,成人の日",
        "2000,,1,,2,2,成人の日",
        "1967,,2,11,,,建国記念の日",
        "2020,,2,23,,,天皇誕生日",
        ",1988,4,29,,,天皇誕生日",
        "1989,2006,4,29,,,みどりの日",
        "2007,,4,29,,,昭和の日",
        ",,5,3,,,憲法記念日",
        "2007,,5,4,,,みどりの日",
        ",,5,5,,,こどもの日",
        "1996,2002,7,20,,,海の日",
        "2003,2019,7,,2,3,海の日",
        "2022,,7,,2,3,海の日",
        "2016,2019,8,11,,,山の日",
        "2022,,8,11,,,山の日",
        "1966,2002,9,15,,,敬老の日",
        "2003,,9,,2,3,敬老の日",
        "1966,1999,10,10,,,体育の日",
        "2000,2019,10,,2,2,体育の日",
        "2022,,10,,2,2,スポーツの日",
        ",,11,3,,,文化の日",
        ",,11,23,,,勤労感謝の日",
        "1989,2018,12,23,,,天皇誕生日",
        // The holidays moved for the Tokyo games.
        "2020,0,7,23,海の日",
        "2020,0,7,24,スポーツの日",
        "2020,0,8,10,山の日",
        "2021,0,7,22,海の日",
        "2021,0,7,23,スポーツの日",
        "2021,0,8,8,山の日",
        // Days of the imperial house made holidays once.
        "1959,0,4,10,皇太子明仁親王の結婚の儀",
        "1989,0,2,24,昭和天皇の大喪の礼",
        "1990,0,11,12,即位礼正殿の儀",
        "1993,0,6,9,皇太子徳仁親王の結婚の儀",
        "2019,0,5,1,天皇の即位の日",
        "2019,0,10,22,即位礼正殿の儀",
        // A day between two holidays is a holiday (国民の休日).
        "1986,2006,5,4,,,国民の休日",
        "2019,0,4,30,国民の休日",
        "2019,0,5,2,国民の休日",
        // Between the third Monday of September and the autumnal equinox, by the equinox
        // the calendar computes.
        "2009,0,9,22,国民の休日",
        "2015,0,9,22,国民の休日",
        "2026,0,9,22,国民の休日",
        "2032,0,9,21,国民の休日",
        "2037,0,9,22,国民の休日",
        "2043,0,9,22,国民の休日",
        "2049,0,9,21,国民の休日",
        "2054,0,9,22,国民の休日",
        "2060,0,9,21,国民の休日",
        "2071,0,9,22,国民の休日",
        "2077,0,9,21,国民の休日",
        "2088,0,9,21,国民の休日",
        "2094,0,9,21,国民の休日",
        "2099,0,9,22,国民の休日",
        // Since 2007 a Sunday holiday's substitute is the next day that is not a holiday:
        // after a Sunday 5/3 or 5/4 it is 5/6, a Wednesday or a Tuesday.
        "2007,,5,6,3,,振替休日",
        "2007,,5,6,4,,振替休日",
    };
}

} // namespace vz
