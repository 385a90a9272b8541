/*
 * Builds journal entries from one or more books and renders them as CSV lines for several
 * accounting formats. buildJournal turns each income or expense into an entry between the source's
 * own account and the account its subject maps to. When combined is set, it joins a cash book's
 * transfer line and the matching deposit line into one entry. Problems go into lists and do not
 * stop the build. renderJournal writes one line per entry, after a heading line for two formats,
 * and cuts texts to each format's limits. It records the entry behind each line, which
 * unencodableTexts uses to point back to book places.
 */
#include "deposit/journalexport.h"

#include "deposit/csvfields.h"
#include "deposit/export.h"
#include "io/encoding.h"

#include <algorithm>
#include <array>

namespace vz {

namespace {

namespace t = journal_text;

// Where each package's layout is documented (as read on 2026-12-13):
// - 弥生会計: サポート情報「インポートデータの記述形式」仕訳データ, 弥生取り込み形式（弥生会計 05以降）,
//   support.yayoi-kk.co.jp/subcontents.html?page_id=18545 (25 columns, 識別フラグ 2000 for a
//   one-line journal); the tax texts combine 税区分 and 税計算区分 as in ida1430
//   (support.yayoi-kk.co.jp/faq_Subcontents.html?page_id=1430).
// - freee会計: ヘルプセンター「その他の会計ソフトから仕訳データを移行する」,
//   support.freee.co.jp/hc/ja/articles/204847430 (a heading line; debit and credit columns of
//   their own; the columns are matched by their names on upload).
// - マネーフォワード クラウド会計: 使い方ガイド「仕訳帳をインポートする」,
//   biz.moneyforward.com/support/tax-return/guide/import-books/ib01.html, and the template's
//   columns A to AA (クラウド会計Plus「インポート」の使い方, …/ac-plus/guide/journal2/import2.html).
const std::vector<JournalFormatInfo> kFormats = {
    {JournalFormat::Bugyou, "bugyou", "勘定奉行汎用データ", "txt"},
    {JournalFormat::Yayoi, "yayoi", "弥生会計 仕訳日記帳", "txt"},
    {JournalFormat::Freee, "freee", "freee会計 仕訳", "csv"},
    {JournalFormat::MoneyForward, "moneyforward", "マネーフォワード クラウド会計 仕訳帳", "csv"},
    {JournalFormat::YayoiOnline, "yayoi-online", "弥生会計 オンライン", "csv"},
};

// 弥生 counts half-width places (CP932 bytes): 64 for 摘要, 24 for an account or
// sub-account name (cut at import beyond that, possibly inside a character); the cloud
// packages count characters and match account names whole.
constexpr std::size_t kYayoiDescriptionBytes = 64;
// This limit is applied by limited with bytes set, so a two-byte character counts 2 of the 24.
constexpr std::size_t kYayoiNameBytes = 24;
// Counted in characters, not bytes: limited gets bytes false for it.
constexpr std::size_t kCloudDescriptionChars = 200;
// 弥生会計 オンライン (the same columns, checked 2026-12 against 「弥生データのインポート」の
// 取引データ, support.yayoi-kk.co.jp/faq_Subcontents.html?grade_id=Kaikei&page_id=27184, and
// 「弥生会計でインポートする際の制限事項」, yayoi-k.jp/faq/10431.html): account names of 12
// characters and sub-accounts of 15 (cut beyond), 部門 not taken, amounts of at most 9
// digits, and at most 1,000 entries in one file. Its 摘要 holds 30 characters (弥生会計
// サポート情報「弥生会計 オンラインと共有しているデータ」の入力データの制限, 摘要は30文字まで,
// support.yayoi-kk.co.jp/subcontents.html?grade_id=AE&page_id=21137, read 2026-12-14), not
// the desktop's 64 places.
constexpr std::size_t kYayoiOnlineAccountChars = 12;
constexpr std::size_t kYayoiOnlineSubAccountChars = 15;
constexpr std::size_t kYayoiOnlineDescriptionChars = 30;
// Exposed only through journalLimits; rendering itself does not stop at this count.
constexpr std::size_t kYayoiOnlineMaxEntries = 1000;
// Nine digits at most, so an entry of 1,000,000,000 yen is listed by entriesOverAmountLimit.
constexpr long long kYayoiOnlineMaxYen = 999'999'999;

// The four tax texts one format writes: sales and purchase, each at the standard and the reduced
// rate.
struct TaxTexts {
    std::string_view sales10, sales8, purchase10, purchase8;
};
// 弥生: 内税 ("込") forms; freee and マネーフォワード: their tax-category names. freee's are its
// 税区分 names (name_ja) as its API schema gives them (freee/freee-api-schema,
// v2020_06_15/open-api-3/api-schema.json of 2026-08-21: 課対仕入10%, and 課対仕入8%（軽） with
// full-width brackets; the sales names follow the same form, 課税売上10% as in
// developer.freee.co.jp/news/1434 of 2019-07).
constexpr TaxTexts kYayoiTax = {"課税売上込10%", "課税売上込軽減8%", "課対仕入込10%", "課対仕入込軽減8%"};
constexpr TaxTexts kFreeeTax = {"課税売上10%", "課税売上8%（軽）", "課対仕入10%", "課対仕入8%（軽）"};
constexpr TaxTexts kMfTax = {"課税売上 10%", "課税売上 (軽)8%", "課税仕入 10%", "課税仕入 (軽)8%"};
// Written for exempt categories, and for the book's own side of every entry in every format.
constexpr std::string_view kExemptText = "対象外";

// Picks the text by category and direction. Exempt, and any value the switch does not name, falls
// through to kExemptText.
std::string taxText(const TaxTexts &texts, TaxCategory tax, bool sales)
{
    switch (tax) {
    case TaxCategory::Standard10:
        return std::string(sales ? texts.sales10 : texts.purchase10);
    case TaxCategory::Reduced8:
        return std::string(sales ? texts.sales8 : texts.purchase8);
    case TaxCategory::Exempt:
        break;
    }
    return std::string(kExemptText);
}

// Requires eight digits, a month of 1 to 12 and a day of 1 to 31; the year is not checked. For
// example, "20231301" fails on month 13.
bool isDateCode(std::string_view code)
{
    if (code.size() != 8 || code.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int month = (code[4] - '0') * 10 + (code[5] - '0');
    const int day = (code[6] - '0') * 10 + (code[7] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Expects a code already passed by isDateCode: "20230430" gives "2023/04/30".
std::string slashDate(const std::string &code)
{
    return code.substr(0, 4) + "/" + code.substr(4, 2) + "/" + code.substr(6, 2);
}

// Whole yen of a cell; nullopt when unreadable or with parts of a yen; 0 when empty.
std::optional<long long> yenOf(std::string_view cell)
{
    // Any cell parseMoney does not accept gives nullopt. So does a value whose units are not a
    // whole multiple of kUnitsPerYen.
    const MoneyParse p = parseMoney(cell);
    if (p.status == MoneyRead::Empty)
        return 0;
    if (!p.ok() || p.value.units() % Money::kUnitsPerYen != 0)
        return std::nullopt;
    return p.value.units() / Money::kUnitsPerYen;
}

std::string trimmedText(std::string_view s)
{
    // Only ASCII blanks are trimmed; an empty or all-blank text gives an empty string.
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// The text cut to at most `limit` (CP932 bytes when `bytes`, else characters) without
// splitting a character; `cut` tells whether anything was dropped.
std::string limited(std::string_view text, std::size_t limit, bool bytes, bool &cut)
{
    // pos is the byte length kept so far. next moves past the code point first, so a character
    // that does not fit leaves pos at its start. Example: "abcde" with a limit of 3 characters
    // returns "abc" with cut true.
    std::size_t used = 0, pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t cp = nextCodePoint(text, next);
        const std::size_t w = bytes ? static_cast<std::size_t>(cp932Width(cp)) : 1;
        if (used + w > limit) {
            cut = true;
            return std::string(text.substr(0, pos));
        }
        used += w;
        pos = next;
    }
    cut = false;
    return std::string(text);
}

// Where a transfer's deposit line was found: the index into sources and the row within that
// source.
struct Counterpart {
    std::size_t source;
    int row;
};

} // namespace

const std::vector<JournalFormatInfo> &journalFormats()
{
    return kFormats;
}

// An unknown format falls back to the first entry of kFormats instead of failing.
const JournalFormatInfo &journalFormatInfo(JournalFormat format)
{
    for (const JournalFormatInfo &f : kFormats)
        if (f.format == format)
            return f;
    return kFormats.front();
}

// Matches the short name exactly, for example "yayoi-online"; any other text gives nullopt.
std::optional<JournalFormat> journalFormatNamed(std::string_view name)
{
    for (const JournalFormatInfo &f : kFormats)
        if (name == f.name)
            return f.format;
    return std::nullopt;
}

std::string placeText(const BookPlace &place)
{
    // Example: caption "Cash" and row 12 give "Cash 12" followed by t::kRowSuffix.
    return place.book + " " + std::to_string(place.row) + t::kRowSuffix;
}

JournalSide cashBookAccount(const AccountMap &map)
{
    // By default the account is the cash account's own name, with no sub-account and exempt tax. A
    // mapping for that name replaces account and sub-account only when its account is non-empty,
    // and the tax stays Exempt.
    JournalSide side{t::kCashAccount, "", TaxCategory::Exempt};
    if (const AccountMapping *m = map.find(t::kCashAccount); m && !m->account.empty()) {
        side.account = m->account;
        side.subAccount = m->subAccount;
    }
    return side;
}

JournalSide depositBookAccount(const AccountMap &map, const std::string &accountName,
                               const std::string &depositKind)
{
    // The deposit kind becomes the account (the default kind when it is empty), and the account
    // name becomes the sub-account. A mapping keyed by the account name with a non-empty account
    // replaces both.
    JournalSide side{depositKind.empty() ? t::kDefaultDepositKind : depositKind, accountName,
                     TaxCategory::Exempt};
    if (const AccountMapping *m = map.find(accountName); m && !m->account.empty()) {
        side.account = m->account;
        side.subAccount = m->subAccount;
    }
    return side;
}

JournalBuild buildJournal(const std::vector<JournalSource> &sources, const AccountMap &map, bool combined)
{
    JournalBuild out;
    // Deposit-book lines already joined to a cash transfer line.
    std::vector<std::vector<bool>> used(sources.size());
    for (std::size_t s = 0; s < sources.size(); ++s)
        used[s].assign(sources[s].rows.size(), false);

    // The deposit line of a transfer: same date code and amount on the other side, in the
    // book whose account the cash line's description names, else in any deposit book.
    const auto findCounterpart = [&](const BookRow &cash, bool intoDeposit,
                                     long long yen) -> std::optional<Counterpart> {
        // A transfer into the deposit is an expense in cash, so the deposit line must hold the
        // same yen as income. A transfer out looks for an expense instead.
        const int column = intoDeposit ? col::Income : col::Expense;
        // Pass 0 tries only books whose caption begins the cash line's description, and pass 1
        // tries the rest. A named book therefore wins over an earlier unnamed one.
        for (int pass = 0; pass < 2; ++pass) {
            // Starts at 1 because source 0 is the cash book itself.
            for (std::size_t s = 1; s < sources.size(); ++s) {
                const JournalSource &src = sources[s];
                const bool named = cash[col::Description].rfind(src.caption, 0) == 0;
                if ((pass == 0) != named)
                    continue;
                // The whole source is searched from row 1, not only its firstRow..lastRow range.
                // The first unused line with the same date code, the amount on the wanted side and
                // nothing on the other side is taken.
                for (std::size_t r = 1; r < src.rows.size(); ++r) {
                    const BookRow &line = src.rows[r];
                    if (used[s][r] || !isExportedLine(line) ||
                        line[col::WesternDate] != cash[col::WesternDate])
                        continue;
                    const std::optional<long long> amount = yenOf(line[column]);
                    const std::string_view other = line[column == col::Income ? col::Expense : col::Income];
                    // yen is always positive here, so an empty cell, which reads as 0, never
                    // matches.
                    if (amount && *amount == yen && other.empty())
                        return Counterpart{s, static_cast<int>(r)};
                }
            }
        }
        return std::nullopt;
    };

    const auto addSubjectEntry = [&](const JournalSource &src, const BookRow &line, int row, long long yen,
                                     bool income) {
        // Subjects are trimmed of blanks before lookup and listing. An empty subject records the
        // place in noSubject and adds no entry.
        const std::string subject = trimmedText(line[col::Subject]);
        const BookPlace place{src.caption, row};
        if (subject.empty()) {
            out.noSubject.push_back(place);
            return;
        }
        const std::optional<AccountMapping> m = map.resolve(subject);
        if (!m) {
            // Each unmapped subject is listed once, in the order first met, and the line adds no
            // entry.
            if (std::find(out.unmappedSubjects.begin(), out.unmappedSubjects.end(), subject) ==
                out.unmappedSubjects.end())
                out.unmappedSubjects.push_back(subject);
            return;
        }
        JournalEntry e;
        e.date = line[col::WesternDate];
        e.description = line[col::Description];
        e.place = place;
        const JournalSide theirs{m->account, m->subAccount, m->tax};
        // A negative amount moves money the other way.
        const bool in = yen < 0 ? !income : income;
        e.yen = yen < 0 ? -yen : yen;
        // sales tells renderJournal which side carries the subject's tax.
        e.sales = in;
        e.debit = in ? src.own : theirs;
        e.credit = in ? theirs : src.own;
        out.entries.push_back(std::move(e));
    };

    for (std::size_t s = 0; s < sources.size(); ++s) {
        const JournalSource &src = sources[s];
        // A lastRow of 0 or less means up to the source's last row, and a larger one is clamped to
        // rows.size() - 1. With no rows the loop never runs.
        const int last = src.lastRow > 0 ? std::min<int>(src.lastRow, static_cast<int>(src.rows.size()) - 1)
                                         : static_cast<int>(src.rows.size()) - 1;
        for (int r = std::max(src.firstRow, 1); r <= last; ++r) {
            const BookRow &line = src.rows[static_cast<std::size_t>(r)];
            if (!isExportedLine(line) || used[s][static_cast<std::size_t>(r)])
                continue;
            const BookPlace place{src.caption, r};
            const std::optional<long long> income = yenOf(line[col::Income]);
            const std::optional<long long> expense = yenOf(line[col::Expense]);
            // An unreadable amount on either side puts the whole line in badAmount, even when the
            // other side reads fine.
            if (!income || !expense) {
                out.badAmount.push_back(place);
                continue;
            }
            if (*income == 0 && *expense == 0)
                continue; // a line without money is no entry
            // The date is checked after the zero test, so a line with no money is skipped quietly
            // even when its date is bad.
            if (!isDateCode(line[col::WesternDate])) {
                out.badDate.push_back(place);
                continue;
            }
            // Joining applies only to source 0, and only when combined is set and that source is
            // no deposit book.
            if (combined && s == 0 && !src.deposit) {
                const std::string_view marker = trimmedMarker(line[col::Mark]);
                // A transfer in has only an expense and a transfer out only an income. A marked
                // line with both amounts is not joined and goes on to ordinary entries.
                const bool in = marker == t::kTransferIn && *expense > 0 && *income == 0;
                const bool outOf = marker == t::kTransferOut && *income > 0 && *expense == 0;
                if (in || outOf) {
                    const long long yen = in ? *expense : *income;
                    if (const std::optional<Counterpart> c = findCounterpart(line, in, yen)) {
                        // Marking the deposit line here keeps it from also becoming an entry of
                        // its own when its source is walked.
                        used[c->source][static_cast<std::size_t>(c->row)] = true;
                        JournalEntry e;
                        e.date = line[col::WesternDate];
                        e.description = line[col::Description];
                        e.place = place;
                        e.yen = yen;
                        // Into the deposit, the deposit's account is debited and cash is credited;
                        // out of it, the reverse. Both sides keep their Exempt tax and sales stays
                        // false.
                        e.debit = in ? sources[c->source].own : src.own;
                        e.credit = in ? src.own : sources[c->source].own;
                        out.entries.push_back(std::move(e));
                        ++out.joinedTransfers;
                        continue;
                    }
                    // When no deposit line matched, the cash line is listed here and still falls
                    // through to its subject entries below.
                    out.unmatchedTransfers.push_back(place);
                }
            }
            // A line with both amounts yields two entries, one per side, and is listed in
            // twoEntryLines.
            if (*income != 0 && *expense != 0)
                out.twoEntryLines.push_back(place);
            if (*income != 0)
                addSubjectEntry(src, line, r, *income, true);
            if (*expense != 0)
                addSubjectEntry(src, line, r, *expense, false);
        }
    }
    // Sorts by the date code text, and the stable sort keeps book and row order within one date.
    // Eight-digit codes sort as dates.
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const JournalEntry &a, const JournalEntry &b) { return a.date < b.date; });
    return out;
}

JournalLimits journalLimits(JournalFormat format)
{
    // Only this format has caps; the others get JournalLimits{}.
    if (format == JournalFormat::YayoiOnline)
        return {kYayoiOnlineMaxEntries, kYayoiOnlineMaxYen};
    return {};
}

std::vector<BookPlace> entriesOverAmountLimit(JournalFormat format, const std::vector<JournalEntry> &entries)
{
    std::vector<BookPlace> out;
    const long long limit = journalLimits(format).maxYen;
    // A limit of 0 or less means no cap, and the list stays empty.
    if (limit > 0)
        for (const JournalEntry &e : entries)
            if (e.yen > limit)
                out.push_back(e.place);
    return out;
}

RenderedJournal renderJournal(JournalFormat format, const std::vector<JournalEntry> &entries)
{
    RenderedJournal out;
    const auto heading = [&](std::string line) {
        out.lines.push_back(std::move(line));
        // -1 in entryOfLine marks a heading line, which has no entry behind it.
        out.entryOfLine.push_back(-1);
    };
    if (format == JournalFormat::Freee)
        heading("日付,伝票番号,決算整理仕訳,借方勘定科目,借方補助科目,借方税区分,借方金額,借方税額,"
                "貸方勘定科目,貸方補助科目,貸方税区分,貸方金額,貸方税額,摘要");
    if (format == JournalFormat::MoneyForward)
        heading("取引No,取引日,借方勘定科目,借方補助科目,借方部門,借方取引先,借方税区分,借方インボイス,"
                "借方金額(円),借方税額,貸方勘定科目,貸方補助科目,貸方部門,貸方取引先,貸方税区分,"
                "貸方インボイス,貸方金額(円),貸方税額,摘要,仕訳メモ,タグ,MF仕訳タイプ,決算整理仕訳,"
                "作成日時,作成者,最終更新日時,最終更新者");
    const bool online = format == JournalFormat::YayoiOnline;
    const bool yayoi = format == JournalFormat::Yayoi || online;
    const TaxTexts &texts = yayoi ? kYayoiTax : format == JournalFormat::Freee ? kFreeeTax : kMfTax;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry &e = entries[i];
        // The subject's side carries its category and the tax the amount includes; the
        // book's own account is outside the tax.
        const JournalSide &subjectSide = e.sales ? e.credit : e.debit;
        // The included tax is figured from the subject side's category. A tax of 0 leaves the
        // tax-amount cells empty.
        const long long tax = includedTax(e.yen, subjectSide.tax);
        const std::string taxAmount = tax > 0 ? std::to_string(tax) : std::string();
        // For a sale the debit is the book's own account and stays exempt; for a purchase the
        // credit does. Example: a Standard10 purchase puts the purchase 10% text and the tax on
        // the debit, and the exempt text with no tax on the credit.
        const std::string debitTax = e.sales ? std::string(kExemptText) : taxText(texts, e.debit.tax, false);
        const std::string creditTax = e.sales ? taxText(texts, e.credit.tax, true) : std::string(kExemptText);
        const std::string debitTaxAmount = e.sales ? std::string() : taxAmount;
        const std::string creditTaxAmount = e.sales ? taxAmount : std::string();
        const std::string amount = std::to_string(e.yen);
        const std::string date = slashDate(e.date);
        bool cut = false;
        // Each text cut to the package's limit; the entry counts once however many were cut.
        const auto fit = [&](const std::string &text, std::size_t limit, bool bytes) {
            bool c = false;
            std::string kept = limited(text, limit, bytes, c);
            cut = cut || c;
            return kept;
        };
        // Description limits: 30 characters online, 64 CP932 bytes for the desktop format and 200
        // characters for the others.
        const std::string description = online  ? fit(e.description, kYayoiOnlineDescriptionChars, false)
                                        : yayoi ? fit(e.description, kYayoiDescriptionBytes, true)
                                                : fit(e.description, kCloudDescriptionChars, false);
        JournalSide debit = e.debit, credit = e.credit;
        // Account and sub-account names are cut only for the two byte-counting formats; the others
        // leave them untouched.
        for (JournalSide *side : {&debit, &credit}) {
            if (online) {
                side->account = fit(side->account, kYayoiOnlineAccountChars, false);
                side->subAccount = fit(side->subAccount, kYayoiOnlineSubAccountChars, false);
            } else if (yayoi) {
                side->account = fit(side->account, kYayoiNameBytes, true);
                side->subAccount = fit(side->subAccount, kYayoiNameBytes, true);
            }
        }
        if (cut)
            out.cut.push_back(e.place);
        std::vector<std::string> f;
        switch (format) {
        case JournalFormat::Yayoi:
        case JournalFormat::YayoiOnline:
            // 25 fields. The leading "2000" and the fixed trailing values are the same for every
            // entry; only the date, accounts, taxes, amounts and description vary.
            f = {"2000",
                 "",
                 "",
                 date,
                 debit.account,
                 debit.subAccount,
                 "",
                 debitTax,
                 amount,
                 debitTaxAmount,
                 credit.account,
                 credit.subAccount,
                 "",
                 creditTax,
                 amount,
                 creditTaxAmount,
                 description,
                 "",
                 "",
                 "0",
                 "",
                 "",
                 "0",
                 "0",
                 "no"};
            break;
        case JournalFormat::Freee:
            // The slip number is i + 1, the entry's position after sorting, so each line gets its
            // own number.
            f = {date,
                 std::to_string(i + 1),
                 "",
                 debit.account,
                 debit.subAccount,
                 debitTax,
                 amount,
                 debitTaxAmount,
                 credit.account,
                 credit.subAccount,
                 creditTax,
                 amount,
                 creditTaxAmount,
                 description};
            break;
        case JournalFormat::MoneyForward:
            // 27 fields in heading order. The number, date, accounts, taxes, amounts and
            // description are filled, and the other cells are left empty.
            f = {std::to_string(i + 1),
                 date,
                 debit.account,
                 debit.subAccount,
                 "",
                 "",
                 debitTax,
                 "",
                 amount,
                 debitTaxAmount,
                 credit.account,
                 credit.subAccount,
                 "",
                 "",
                 creditTax,
                 "",
                 amount,
                 creditTaxAmount,
                 description,
                 "",
                 "",
                 "",
                 "",
                 "",
                 "",
                 "",
                 ""};
            break;
        case JournalFormat::Bugyou:
            break;
        }
        // entryOfLine grows together with lines, so lines[k] came from entries[entryOfLine[k]].
        out.lines.push_back(joinCsvFields(f));
        out.entryOfLine.push_back(static_cast<int>(i));
    }
    return out;
}

std::vector<UnencodableText> unencodableTexts(const RenderedJournal &rendered,
                                              const std::vector<JournalEntry> &entries)
{
    std::vector<UnencodableText> out;
    // Every code point of every rendered line is checked, heading lines included.
    for (std::size_t l = 0; l < rendered.lines.size(); ++l) {
        const std::string &line = rendered.lines[l];
        std::size_t pos = 0;
        while (pos < line.size()) {
            const std::size_t start = pos;
            nextCodePoint(line, pos);
            const std::string_view ch(line.data() + start, pos - start);
            if (isCp932Encodable(ch))
                continue;
            // A heading line yields an empty BookPlace, since no entry stands behind it.
            const int entry = rendered.entryOfLine[l];
            UnencodableText u{entry >= 0 ? entries[static_cast<std::size_t>(entry)].place : BookPlace{},
                              std::string(ch)};
            // Each place and character pair is listed once, however often it occurs.
            if (std::find_if(out.begin(), out.end(), [&](const UnencodableText &x) {
                    return x.place == u.place && x.character == u.character;
                }) == out.end())
                out.push_back(std::move(u));
        }
    }
    return out;
}

} // namespace vz
