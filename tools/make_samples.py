#!/usr/bin/env python3
"""Writes the sample files a first run installs (data/samples/), in CP932 with CR LF.

The books are a believable year of a small neighbourhood association that started its
new book in May 2019 (令和元年). Balances and totals are computed here the way the
program computes them, so a freshly installed sample opens without changes.
Run from the repository root: tools/make_samples.py
"""
import calendar
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "samples")
TITLES = ["年月日", "Kｺｰﾄﾞ", "科目", "メモ", "Bｺｰﾄﾞ", "Tｺｰﾄﾞ", "摘  要", "価格", "数量",
          "収入金額", "支出金額", "差引残高", "ﾏｰｸ", "西暦符号"]
BANK_TITLES = TITLES[:9] + ["預入金額", "払戻金額"] + TITLES[11:]


def era_date(y, m, d):
    return "%02d.%02d.%02d" % (y - 2018, m, d)


def code(y, m, d):
    return "%04d%02d%02d" % (y, m, d)


def money(v):
    return "" if v is None else str(v)


def write_lines(name, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp932")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def field(text):
    return '"%s"' % text if "," in text else text


class Book:
    """Rows of 15 cells; balances follow the program's recalculation rules."""

    def __init__(self, titles):
        self.titles = titles
        self.rows = []

    def add(self, ymd, kcode="", kamoku="", tekiyou="", income=None, expense=None, mark=" ", tcode=""):
        y, m, d = ymd if ymd else (None, None, None)
        self.rows.append({
            "date": era_date(y, m, d) if ymd else "", "kcode": kcode, "kamoku": kamoku,
            "tcode": tcode, "tekiyou": tekiyou, "income": income, "expense": expense,
            "mark": mark, "code": code(y, m, d) if ymd else "", "balance": None})

    def recalc(self):
        b = 0
        ti = te = 0
        for i, r in enumerate(self.rows):
            m = r["mark"].strip()
            if m == "TGK":
                j = i - 1
                while j >= 0 and self.rows[j]["mark"].strip() not in ("TGK", "TRK"):
                    j -= 1
                span = [x for x in self.rows[j + 1:i] if x["mark"].strip() not in ("SK", "TKR", "TRK", "TGK")
                        or x is self.rows[0]]
                r["income"] = sum(x["income"] or 0 for x in span)
                r["expense"] = sum(x["expense"] or 0 for x in span)
                bal = [x for x in self.rows[j + 1:i] if x["balance"] is not None]
                r["balance"] = bal[-1]["balance"] if bal else 0
                continue
            if m == "TRK":
                prev = [x for x in self.rows[:i] if x["mark"].strip() == "TRK"]
                start = self.rows.index(prev[-1]) + 1 if prev else 0
                tgk = [x for x in self.rows[start:i] if x["mark"].strip() == "TGK"]
                r["income"] = (prev[-1]["income"] if prev else 0) + sum(x["income"] for x in tgk)
                r["expense"] = (prev[-1]["expense"] if prev else 0) + sum(x["expense"] for x in tgk)
                r["balance"] = sum(x["balance"] for x in tgk)
                continue
            if m == "TKR" and i > 0:
                trk = [x for x in self.rows[:i] if x["mark"].strip() == "TRK"]
                r["income"] = trk[-1]["income"]
                r["expense"] = trk[-1]["expense"]
                r["balance"] = r["income"] - r["expense"]
                continue
            inc = r["income"] or 0
            exp = r["expense"] or 0
            b += inc - exp
            if r["income"] is None and r["expense"] is None and not m.endswith("KR"):
                r["balance"] = None
            else:
                r["balance"] = b
            ti += inc
            te += exp
        return ti, te, b

    def lines(self, book_name):
        ti, te, b = self.recalc()
        out = ["1," + ",".join(self.titles) + ","]
        for n, r in enumerate(self.rows, start=1):
            cells = [str(n), r["date"], r["kcode"], field(r["kamoku"]), "", "", r["tcode"], field(r["tekiyou"]),
                     "", "", money(r["income"]), money(r["expense"]), money(r["balance"]), r["mark"], r["code"]]
            out.append(",".join(cells) + ",")
        total = ["2.46", "", "96", book_name, "", "", "", "***** 合   計 *****", "", "", str(ti), str(te),
                 str(b), "NGK", ""]
        out.append(",".join(total) + ",")
        return out, b


def association_year(book, monthly):
    """May 2019 to March 2020 of a 子供会 (children's association)."""
    months = [(2019, m) for m in range(5, 13)] + [(2020, m) for m in range(1, 4)]
    if not monthly:
        months = months  # the annual book has the whole year
    else:
        months = months[:3]  # the monthly book shows three closed months
    book.add((2019, 5, 1), "", "", "前年度繰越" if not monthly else "前月繰越", income=85000,
             mark="NKR" if not monthly else "TKR")
    phone = [1980, 2130, 1870, 2240, 1990, 2050, 2110, 1960, 2300, 2020, 1940]
    for i, (y, m) in enumerate(months):
        first = len(book.rows)
        book.add((y, m, 5), "401", "会費", "%d月分会費（２０世帯）" % m, income=20000, tcode="01")
        if m in (5, 12):
            book.add((y, m, 12), "402", "寄付金", "自治会より助成金", income=30000, tcode="02")
        book.add((y, m, 10), "513", "会議費", "役員会お茶代", expense=1200 + 100 * (i % 3), tcode="11")
        book.add((y, m, 15), "514", "交通費", "市子連会議　電車代", expense=640, tcode="12")
        book.add((y, m, 20), "515", "消耗品費", "コピー用紙・トナー" if i % 2 == 0 else "文房具",
                 expense=3280 if i % 2 == 0 else 1150, tcode="13")
        book.add((y, m, 25), "516", "通信費", "電話代", expense=phone[i], tcode="14")
        if m == 7:
            book.add((y, m, 28), "517", "行事費", "夏祭り　景品", expense=24800, tcode="15")
        if m == 12:
            book.add((y, m, 21), "517", "行事費", "クリスマス会　ケーキ", expense=18600, tcode="15")
        book.rows[first:] = sorted(book.rows[first:], key=lambda r: r["code"])
        if monthly:
            last = calendar.monthrange(y, m)[1]
            book.add((y, m, last), "", "", "*** 月次計   ***", mark="TGK")
            book.add((y, m, last), "", "", "*** 月次累計 ***", mark="TRK")
            if i + 1 < len(months):
                ny, nm = months[i + 1]
                book.add((ny, nm, 1), "", "", "前月繰越", mark="TKR")
    # Room to type: ten empty lines, and at least 31 rows before the total row.
    for _ in range(10):
        book.add(None)
    while len(book.rows) < 31:
        book.add(None)


def deposit_book(entries, opening):
    book = Book(BANK_TITLES)
    book.add((2019, 5, 1), "", "", "前年度繰越", income=opening, mark="NKR")
    for e in entries:
        book.add(*e)
    while len(book.rows) < 15:
        book.add(None)
    return book


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, monthly in (("令和１(年締用).csv", False), ("令和１(月締用).csv", True)):
        book = Book(TITLES)
        association_year(book, monthly)
        lines, _ = book.lines("現金出納帳")
        write_lines(name, lines)

    banks = {
        "ＡＢＣ銀行普通.csv": (300000, [((2019, 5, 25), "", "", "利息", 12, None),
                                   ((2019, 6, 10), "", "", "現金出納帳より", 20000, None),
                                   ((2019, 8, 20), "", "", "現金出納帳へ", None, 8212)], 311800),
        "東京下町銀行.csv": (50000, [((2019, 6, 30), "", "", "会費振込", 6000, None)], 56000),
        "高ノ宮信用金庫.csv": (1590000, [((2019, 9, 30), "", "", "定期預金利息", 394, None)], 1590394),
    }
    for name, (opening, entries, expected) in banks.items():
        book = deposit_book(entries, opening)
        lines, balance = book.lines("")
        assert balance == expected, (name, balance)
        write_lines(name, lines)

    # kamoku3: the association's list the sample books use; kamoku4: a small shop's list.
    kamoku3 = [("401", "会費"), ("402", "寄付金"), ("403", "助成金"), ("404", "雑収入"), ("111", "現金"),
               ("121", "当座預金"), ("131", "普通預金"), ("141", "定期預金"), ("513", "会議費"),
               ("514", "交通費"), ("515", "消耗品費"), ("516", "通信費"), ("517", "行事費"),
               ("518", "印刷製本費"), ("519", "雑費"), ("520", "慶弔費")]
    write_lines("kamoku3.kmd", ["%d,%s,%s,1," % (i + 1, c, n) for i, (c, n) in enumerate(kamoku3)])
    kamoku4 = [("111", "現金"), ("131", "普通預金"), ("411", "売上高"), ("412", "雑収入"), ("511", "仕入高"),
               ("521", "給料手当"), ("522", "地代家賃"), ("523", "水道光熱費"), ("524", "通信費"),
               ("525", "旅費交通費"), ("526", "消耗品費"), ("527", "広告宣伝費"), ("528", "租税公課"),
               ("529", "支払手数料"), ("530", "雑費")]
    write_lines("kamoku4.kmd", ["%d,%s,%s,1," % (i + 1, c, n) for i, (c, n) in enumerate(kamoku4)])
    tekiyou = [("01", "月分会費", "会費"), ("02", "自治会より助成金", "寄付金"), ("11", "役員会お茶代", "会議費"),
               ("12", "市子連会議　電車代", "交通費"), ("13", "コピー用紙・トナー", "消耗品費"),
               ("14", "電話代", "通信費"), ("15", "夏祭り　景品", "行事費"), ("16", "クリスマス会　ケーキ", "行事費"),
               ("17", "会報印刷代", "印刷製本費"), ("18", "振込手数料", "雑費")]

    def comma_text(s):
        return '"%s"' % s.replace('"', '""') if any(ch in s for ch in '", ') or any(ord(ch) <= 0x20 for ch in s) else s
    write_lines("tekiyou.tkd", ["%d,%s,%s,%s," % (i + 1, c, comma_text(t), k) for i, (c, t, k) in enumerate(tekiyou)])

    accounts = [("01", "ＡＢＣ銀行普通", "131", "普通預金", "311800"),
                ("02", "東京下町銀行", "121", "当座預金", "56000"),
                ("03", "高ノ宮信用金庫", "141", "定期預金", "1590394")]
    lines = []
    for i in range(50):
        if i < 3:
            c, n, dc, dk, z = accounts[i]
            lines += [c, n, dc, dk, z, "確定", "246", "testString", "1" + "0" * 28]
        else:
            lines += ["", "", "", "", "", "", "246", "", "1" + "0" * 28]
    write_lines("tmpkouza.txt", lines)

    with open(os.path.join(os.path.dirname(__file__), "readme_ja.txt"), encoding="utf-8") as f:
        readme = f.read().splitlines()
    write_lines("Readme.txt", readme)


if __name__ == "__main__":
    main()
