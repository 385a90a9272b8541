#!/usr/bin/env python3
"""Writes a large cash book for measuring the batch tool, and the same transactions as a
plain-text double-entry journal for comparing it with accounting tools that read one.

    tools/make_big_book.py OUT.csv [--lines N] [--journal OUT.journal]

The book (CP932, CR LF, the current fifteen-field layout) starts with the year's carry in
May 2019 (令和元年), then N - 2 dated lines over eleven months with twelve subjects and a
month total every 800 lines, and ends with the total row: N lines after the title row.
The default of 9,999 lines is the largest book the program holds; a subject sort needs
room for one subtotal row per subject, so measure it on --lines 9980.
"""
import argparse

# The subjects of the subject list a first start installs for the cash book.
SUBJECTS = [("401", "会費"), ("402", "寄付金"), ("403", "助成金"), ("404", "雑収入"), ("513", "会議費"),
            ("514", "交通費"), ("515", "消耗品費"), ("516", "通信費"), ("517", "行事費"),
            ("518", "印刷製本費"), ("519", "雑費"), ("520", "慶弔費")]
DESCRIPTIONS = ["役員会お茶代", "回覧板用紙", "切手代", "会報印刷", "夏祭り用品", "電気料金"]
TITLES = "1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"
CARRY = 1000000


def transactions(lines):
    """(row, year, month, day, subject index, description, income, expense) of each dated
    line; None for a month total."""
    for r in range(2, lines):
        month = 5 + (r * 11 // lines)
        year = 2019 + (month - 1) // 12
        m = (month - 1) % 12 + 1
        day = 1 + r % 28
        if r % 800 == 0:
            yield r, year, m, day, None, None, 0, 0
            continue
        k = (r * 7) % len(SUBJECTS)
        amount = 100 + (r * 37) % 9000
        # Four subjects of twelve are income: three times the amount keeps the balance positive.
        income = amount * 3 if SUBJECTS[k][0].startswith("4") else 0
        expense = 0 if income else amount
        yield r, year, m, day, k, "%s %d" % (DESCRIPTIONS[r % len(DESCRIPTIONS)], r), income, expense


def book_text(lines):
    out = [TITLES, "1,01.05.01,,,,,,前年度繰越,,,%d,,%d,NKR,20190501," % (CARRY, CARRY)]
    balance = CARRY
    month_in = month_out = 0
    for r, y, m, d, k, text, income, expense in transactions(lines):
        date = "%02d.%02d.%02d" % (y - 2018, m, d)
        code = "%04d%02d%02d" % (y, m, d)
        if k is None:
            out.append("%d,%s,,,,,,*** 月次計   ***,,,%d,%d,%d,TGK,%s," % (r, date, month_in, month_out, balance, code))
            month_in = month_out = 0
            continue
        balance += income - expense
        month_in += income
        month_out += expense
        out.append("%d,%s,%s,%s,,,11,%s,,,%s,%s,%d, ,%s," % (
            r, date, SUBJECTS[k][0], SUBJECTS[k][1], text, income or "", expense or "", balance, code))
    out.append("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,0,0,0,NGK,,")
    return "".join(line + "\r\n" for line in out)


def journal_text(lines):
    out = ["2019/05/01 前年度繰越", "    資産:現金    %d" % CARRY, "    資本:前年度繰越", ""]
    for r, y, m, d, k, text, income, expense in transactions(lines):
        if k is None:
            continue
        kind = "収入" if income else "支出"
        out.append("%04d/%02d/%02d %s" % (y, m, d, text))
        out.append("    %s:%s    %d" % (kind, SUBJECTS[k][1], -income if income else expense))
        out.append("    資産:現金")
        out.append("")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--lines", type=int, default=9999)
    parser.add_argument("--journal")
    args = parser.parse_args()
    with open(args.out, "wb") as f:
        f.write(book_text(args.lines).encode("cp932"))
    if args.journal:
        with open(args.journal, "w", encoding="utf-8") as f:
            f.write(journal_text(args.lines))


if __name__ == "__main__":
    main()
