/*
 * Holds a budget CSV file as a list of lines: settings (key and value), subjects (income or
 * expense part, code, name, amount, remark) and other lines kept as text. Each line read keeps its
 * raw bytes. Any setter that changes a line clears them, so encode writes untouched lines back
 * byte for byte and rebuilds only changed or new ones in CP932 with CRLF endings. readBudgetBytes
 * reads the lines in order and stops at the first bad one, with an error naming the file and line
 * number. The setters go through subjectLine, which finds a subject or inserts it where its part
 * belongs.
 */
#include "lists/budgetfile.h"

#include "io/encoding.h"
#include "io/paths.h"
#include "ledger/bookfile.h"

#include <algorithm>
#include <utility>

namespace vz {

namespace {

// The fields joined as the books join theirs.
std::string joinFields(const std::vector<std::string> &fields)
{
    // Starts from an empty line and passes each field to appendBookField in turn.
    std::string line;
    for (const std::string &f : fields)
        appendBookField(line, f);
    return line;
}

std::string amountText(Money m)
{
    return formatMoney(m);
}

std::string lineText(const BudgetFile::Line &line)
{
    // Setting lines keep the key in code and the value in name. Other lines hold their whole
    // decoded text in name, so the fall-through writes that text unchanged.
    switch (line.kind) {
    case BudgetFile::Line::Kind::Setting:
        return joinFields({kSettingKind, line.code, line.name});
    case BudgetFile::Line::Kind::Subject:
        return joinFields({partName(line.part), line.code, line.name, amountText(line.amount), line.remark});
    case BudgetFile::Line::Kind::Other:
        break;
    }
    return line.name;
}

std::string trimBlanks(std::string_view s)
{
    // ASCII blanks are removed first, then U+3000 from either end.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    // The full-width blank (U+3000) around a name is no part of it either.
    const std::string_view wide = "\xE3\x80\x80";
    while (s.size() >= 3 && s.substr(0, 3) == wide)
        s.remove_prefix(3);
    while (s.size() >= 3 && s.substr(s.size() - 3) == wide)
        s.remove_suffix(3);
    return std::string(s);
}

} // namespace

const char *partName(BudgetPart part)
{
    return part == BudgetPart::Income ? kPartIncome : kPartExpense;
}

std::optional<Money> readBudgetAmount(std::string_view text)
{
    // Text that is empty or all blanks after folding and trimming reads as zero. Text that does
    // not parse, or lies outside plus or minus kMaxBudgetYen, gives nullopt.
    const std::string folded = trimBlanks(foldNumberText(text));
    const MoneyParse p = parseMoney(folded);
    if (p.status == MoneyRead::Empty && folded.empty())
        return Money();
    if (!p.ok())
        return std::nullopt;
    const Money limit = *Money::fromYen(kMaxBudgetYen);
    if (p.value > limit || p.value < Money::fromUnits(-limit.units()))
        return std::nullopt;
    return p.value;
}

const BudgetFile::Line *BudgetFile::subject(BudgetPart part, std::string_view name) const
{
    // Returns the first match. readBudgetBytes rejects a second subject of the same name in one
    // part, so a file as read has at most one.
    for (const Line &l : m_lines)
        if (l.kind == Line::Kind::Subject && l.part == part && l.name == name)
            return &l;
    return nullptr;
}

std::optional<BudgetPart> BudgetFile::partOf(std::string_view name) const
{
    for (const Line &l : m_lines)
        if (l.kind == Line::Kind::Subject && l.name == name)
            return l.part;
    return std::nullopt;
}

BudgetFile::Line *BudgetFile::findSubject(BudgetPart part, std::string_view name)
{
    // Reuses the const search and casts const away, which is sound here because *this is not
    // const.
    return const_cast<Line *>(std::as_const(*this).subject(part, name));
}

BudgetFile::Line &BudgetFile::subjectLine(BudgetPart part, std::string_view name, std::string_view code)
{
    // An existing line keeps its code unless a non-empty, different code is given.
    if (Line *l = findSubject(part, name)) {
        if (!code.empty() && l->code != code) {
            l->code = std::string(code);
            l->raw.clear();
        }
        return *l;
    }
    Line added;
    added.kind = Line::Kind::Subject;
    added.part = part;
    added.code = std::string(code);
    added.name = std::string(name);
    // After the last line of its part; income before expense when the part has none yet.
    auto at = m_lines.end();
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        if (it->kind != Line::Kind::Subject)
            continue;
        if (it->part == part)
            at = it + 1;
        else if (part == BudgetPart::Income && at == m_lines.end())
            at = it;
    }
    if (at != m_lines.end() && at->kind == Line::Kind::Subject && at->part == part)
        ++at;
    return *m_lines.insert(at, std::move(added));
}

void BudgetFile::setAmount(BudgetPart part, std::string_view name, std::string_view code, Money amount)
{
    Line &l = subjectLine(part, name, code);
    // The line is rewritten when the amount changes, or when it has no raw bytes yet.
    if (l.amount != amount || l.raw.empty()) {
        l.amount = amount;
        l.raw.clear();
    }
}

void BudgetFile::setRemark(BudgetPart part, std::string_view name, std::string_view code,
                           std::string_view remark)
{
    Line &l = subjectLine(part, name, code);
    if (l.remark != remark) {
        l.remark = std::string(remark);
        l.raw.clear();
    }
}

void BudgetFile::moveTo(BudgetPart part, std::string_view name, std::string_view code)
{
    // Takes the subject out of the other part and adds it to this one. It keeps its amount and
    // remark, and keeps its code unless a new code is given. If the other part had no such
    // subject, moved.name is empty and only the line itself is added.
    const BudgetPart other = part == BudgetPart::Income ? BudgetPart::Expense : BudgetPart::Income;
    Line moved;
    if (Line *l = findSubject(other, name))
        moved = *l;
    remove(other, name);
    Line &l = subjectLine(part, name, code.empty() ? std::string_view(moved.code) : code);
    if (!moved.name.empty()) {
        l.amount = moved.amount;
        l.remark = moved.remark;
    }
    l.raw.clear();
}

void BudgetFile::remove(BudgetPart part, std::string_view name)
{
    // Removes every subject line with this part and name; settings and other lines stay.
    std::erase_if(m_lines, [&](const Line &l) {
        return l.kind == Line::Kind::Subject && l.part == part && l.name == name;
    });
}

std::string BudgetFile::setting(std::string_view key) const
{
    // The value of the first setting with this key; an empty string when there is none.
    for (const Line &l : m_lines)
        if (l.kind == Line::Kind::Setting && l.code == key)
            return l.name;
    return {};
}

void BudgetFile::setSetting(std::string_view key, std::string_view value)
{
    for (Line &l : m_lines)
        if (l.kind == Line::Kind::Setting && l.code == key) {
            if (l.name != value) {
                l.name = std::string(value);
                l.raw.clear();
            }
            return;
        }
    Line added;
    added.kind = Line::Kind::Setting;
    added.code = std::string(key);
    added.name = std::string(value);
    // Settings stand together before the subjects.
    auto at = std::find_if(m_lines.begin(), m_lines.end(),
                           [](const Line &l) { return l.kind == Line::Kind::Subject; });
    m_lines.insert(at, std::move(added));
}

bool BudgetFile::encode(std::string &bytes, std::string *bad) const
{
    // The lines are built in a local buffer, so on failure `bytes` keeps what it held and `bad`
    // receives the text that CP932 cannot hold.
    std::string out;
    for (const Line &l : m_lines) {
        if (!l.raw.empty()) {
            out += l.raw;
            // A last line read without its line end gets one when lines follow it.
            if (&l != &m_lines.back() && l.raw.back() != '\n')
                out += "\r\n";
            continue;
        }
        const Conversion c = encodeCp932(lineText(l));
        if (!c.ok) {
            if (bad)
                *bad = lineText(l);
            return false;
        }
        out += c.text;
        out += "\r\n";
    }
    bytes = std::move(out);
    return true;
}

BudgetFile BudgetFile::empty()
{
    // A new file holds only its title line, kept as an Other line so it is written as its joined
    // text.
    BudgetFile f;
    Line title;
    title.name = joinFields({kBudgetTitleKind, "コード", "科目", "予算額", "備考"});
    f.m_lines.push_back(std::move(title));
    return f;
}

struct BudgetFileReader {
    // Appends read lines directly, so they keep their raw bytes and file order; the setters would
    // clear the raw bytes and move the lines.
    static void add(BudgetFile &f, BudgetFile::Line &&line) { f.m_lines.push_back(std::move(line)); }
};

BudgetRead readBudgetBytes(std::string_view bytes, std::string_view fileName)
{
    using namespace budget_text;
    BudgetRead result;
    // lineNo counts from 1 and names the failing line in the error built by fail.
    std::size_t pos = 0;
    int lineNo = 0;
    const auto fail = [&](const std::string &reason) {
        result.ok = false;
        result.error = std::string(kLineBefore) + std::string(fileName) + kLineMiddle +
                       std::to_string(lineNo) + kLineAfter + reason + kNotRewritten;
        return result;
    };
    while (pos < bytes.size()) {
        ++lineNo;
        const std::size_t nl = bytes.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? bytes.size() : nl + 1;
        // raw keeps the line's own line end, if it has one, so encode can write it back exactly.
        const std::string_view raw = bytes.substr(pos, end - pos);
        pos = end;
        std::string_view body = raw;
        // LF is removed first and then CR, so both CRLF and bare LF endings are accepted.
        if (!body.empty() && body.back() == '\n')
            body.remove_suffix(1);
        if (!body.empty() && body.back() == '\r')
            body.remove_suffix(1);
        const Conversion text = decodeCp932(body);
        if (!text.ok)
            return fail(kNotCp932);
        BudgetFile::Line line;
        line.raw = std::string(raw);
        line.name = text.text;
        std::vector<std::string> fields;
        // Empty lines and lines starting with '#' are kept as Other lines without being split.
        if (text.text.empty() || text.text.front() == '#') {
            BudgetFileReader::add(result.file, std::move(line));
            continue;
        }
        if (!splitBookLine(text.text, fields))
            return fail(kUnclosedQuote);
        const std::string kind = fields.empty() ? std::string() : trimBlanks(fields[0]);
        // Missing trailing columns are padded, so a subject line without amount or remark reads
        // them as empty.
        fields.resize(std::max<std::size_t>(fields.size(), 5));
        // The title line, and a line of only commas and spaces, are kept unchanged.
        if (kind == kBudgetTitleKind ||
            (kind.empty() && text.text.find_first_not_of(", ") == std::string::npos)) {
            BudgetFileReader::add(result.file, std::move(line));
            continue;
        }
        if (kind == kSettingKind) {
            line.kind = BudgetFile::Line::Kind::Setting;
            line.code = trimBlanks(fields[1]);
            line.name = fields[2];
            BudgetFileReader::add(result.file, std::move(line));
            continue;
        }
        if (kind != kPartIncome && kind != kPartExpense)
            return fail(kBadKind + kind + kBadKindAfter);
        line.kind = BudgetFile::Line::Kind::Subject;
        line.part = kind == kPartIncome ? BudgetPart::Income : BudgetPart::Expense;
        line.code = trimBlanks(fields[1]);
        line.name = trimBlanks(fields[2]);
        if (line.name.empty())
            return fail(kNoSubject);
        if (result.file.subject(line.part, line.name))
            return fail(kTwice);
        const std::optional<Money> amount = readBudgetAmount(fields[3]);
        // A value that parses but lies past the limit, or that parseMoney reports as OutOfRange,
        // gets the too-large message; anything else gets the bad-amount message quoting the field.
        if (!amount) {
            const MoneyParse p = parseMoney(trimBlanks(foldNumberText(fields[3])));
            if (p.ok() || p.status == MoneyRead::OutOfRange)
                return fail(kTooLarge);
            return fail(kBadAmount + fields[3] + kBadAmountAfter);
        }
        line.amount = *amount;
        line.remark = fields[4];
        BudgetFileReader::add(result.file, std::move(line));
    }
    return result;
}

std::string budgetPathOf(const std::string &bookPath, int firstYear)
{
    // The budget file sits in the book's folder, named by the book's base name, an underscore,
    // firstYear and the fixed suffix.
    return joinPath(folderOf(bookPath),
                    baseNameOf(bookPath) + "_" + std::to_string(firstYear) + "年度予算.csv");
}

} // namespace vz
