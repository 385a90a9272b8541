#!/usr/bin/env python3
"""Writes the old-calendar table JDOLDCAL from the month lengths of the old lunisolar
calendar, 12th month of 1989 to 10th month of 2010.

Each line is "<Julian day number of the month's first day>,<month>" with CR LF; a leap
month is written as 100 + the number of the month it follows. The last line only closes
the table: it is where the month after the last listed one begins.

Usage: tools/gen_jdoldcal.py [OUTPUT]   (default: data/calendar/JDOLDCAL)
"""
import os
import sys

FIRST_JD = 2447889  # 28 December 1989, first day of the 12th month of 1989

# Month lengths per old-calendar year; "L5" is the leap month after month 5.
MONTHS = {
    1989: "12:30",
    1990: "1:29 2:30 3:29 4:29 5:30 L5:29 6:29 7:30 8:30 9:29 10:30 11:30 12:30",
    1991: "1:29 2:30 3:29 4:29 5:30 6:29 7:29 8:30 9:29 10:30 11:30 12:30",
    1992: "1:29 2:30 3:30 4:29 5:29 6:30 7:29 8:29 9:30 10:29 11:30 12:30",
    1993: "1:29 2:30 3:30 L3:29 4:30 5:29 6:30 7:29 8:29 9:30 10:29 11:30 12:29",
    1994: "1:30 2:30 3:30 4:29 5:30 6:29 7:30 8:29 9:29 10:30 11:29 12:30",
    1995: "1:29 2:30 3:30 4:29 5:30 6:30 7:29 8:30 L8:29 9:30 10:29 11:29 12:30",
    1996: "1:29 2:30 3:29 4:30 5:30 6:29 7:30 8:29 9:30 10:30 11:29 12:30",
    1997: "1:29 2:29 3:30 4:29 5:30 6:29 7:30 8:30 9:29 10:30 11:30 12:29",
    1998: "1:30 2:29 3:29 4:30 5:29 L5:29 6:30 7:30 8:29 9:30 10:30 11:30 12:29",
    1999: "1:30 2:29 3:29 4:30 5:29 6:29 7:30 8:29 9:30 10:30 11:30 12:29",
    2000: "1:30 2:30 3:29 4:29 5:30 6:29 7:29 8:30 9:29 10:30 11:30 12:29",
    2001: "1:30 2:30 3:30 4:29 L4:29 5:30 6:29 7:29 8:30 9:29 10:30 11:29 12:30",
    2002: "1:30 2:30 3:29 4:30 5:29 6:30 7:29 8:29 9:30 10:29 11:30 12:29",
    2003: "1:30 2:30 3:29 4:30 5:30 6:29 7:30 8:29 9:29 10:30 11:29 12:30",
    2004: "1:29 2:30 L2:29 3:30 4:30 5:29 6:30 7:29 8:30 9:29 10:30 11:29 12:30",
    2005: "1:29 2:30 3:29 4:30 5:29 6:30 7:30 8:29 9:30 10:30 11:29 12:29",
    2006: "1:30 2:29 3:30 4:29 5:30 6:29 7:30 L7:29 8:30 9:30 10:29 11:30 12:30",
    2007: "1:29 2:29 3:30 4:29 5:29 6:30 7:29 8:30 9:30 10:30 11:29 12:30",
    2008: "1:30 2:29 3:29 4:30 5:29 6:29 7:30 8:29 9:30 10:30 11:29 12:30",
    2009: "1:30 2:30 3:29 4:29 5:30 L5:29 6:29 7:30 8:29 9:30 10:29 11:30 12:30",
    2010: "1:30 2:29 3:30 4:29 5:30 6:29 7:29 8:30 9:29 10:30",
}

# The month that follows the last listed one; the closing line names it.
CLOSING_MONTH = 11


def build():
    lines = []
    jd = FIRST_JD
    for year in sorted(MONTHS):
        for item in MONTHS[year].split():
            name, length = item.split(":")
            month = 100 + int(name[1:]) if name.startswith("L") else int(name)
            lines.append(f"{jd},{month}")
            jd += int(length)
    lines.append(f"{jd},{CLOSING_MONTH}")
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "calendar", "JDOLDCAL")
    data = build()
    lines = data.split(b"\r\n")[:-1]
    # The table's known shape: any slip in the month list above shows here.
    assert lines[0] == b"2447889,12", lines[0]
    assert lines[-1] == b"2455537,11", lines[-1]
    assert len(lines) == 260, len(lines)
    assert len(data) == 2939, len(data)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
