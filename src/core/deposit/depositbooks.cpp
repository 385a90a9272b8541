/*
 * Helpers for the per-account deposit books: where a book's file lives, whether an account name
 * can be a CP932 file name, the bytes of a new book, which files belong to accounts no longer
 * listed, and the compact stamp of a renewal date. All work on names and text only, except
 * droppedAccountFiles, which lists the folder and returns paths without deleting anything.
 */
#include "deposit/depositbooks.h"

#include "io/encoding.h"
#include "io/paths.h"
#include "ledger/book.h"

#include <filesystem>

namespace vz {

namespace fs = std::filesystem;

std::string depositBookPathOf(const std::string &folder, const std::string &accountName)
{
    return joinPath(folder, accountName + ".csv");
}

// An empty name yields no message. Names the file system would reject or treat specially get the
// bad-name text: control characters, reserved characters, "." and "..", and a trailing blank, dot
// or full-width blank. Only a name that passes those checks is tested for CP932.
std::string accountNameProblem(std::string_view name)
{
    using namespace deposit_text;
    const std::string quoted = kBadAccountNameBefore + std::string(name);
    if (name.empty())
        return {};
    bool bad = name == "." || name == ".." || name.back() == ' ' || name.back() == '.';
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7f ||
            std::string_view("/\\:*?\"<>|").find(static_cast<char>(ch)) != std::string_view::npos)
            bad = true;
    // A full-width blank at the end is a blank too.
    if (name.size() >= 3 && name.substr(name.size() - 3) == "\u3000")
        bad = true;
    if (bad)
        return quoted + kBadAccountNameAfter;
    if (!isCp932Encodable(name))
        return quoted + kUnencodableAccountNameAfter;
    return {};
}

bool newAccountBookBytes(const NewAccountBook &book, std::string &bytes)
{
    // Each cell followed by a comma, as they are (no quoting).
    auto line = [](const BookRow &cells) { return std::string(cells.joined()) + "\r\n"; };
    std::string text;
    // The title row's first field tells the reader the date style, and the carry row's
    // code the year, so the book never raises the era question when it is first shown.
    BookRow row{};
    row.set(col::LineNo, book.eraDates ? "1" : "0");
    row.set(col::Date, "年月日");
    row.set(col::Mark, "ﾏｰｸ");
    text += line(row);
    row = BookRow{};
    row.set(col::LineNo, "1");
    row.set(col::Date, book.dateText);
    row.set(col::Description, "繰越残高");
    row.set(col::Income, book.balance);
    row.set(col::Balance, book.balance);
    row.set(col::Mark, mark::NKR);
    row.set(col::WesternDate, book.westernCode);
    text += line(row);
    for (int r = 2; r <= 15; ++r) {
        row = BookRow{};
        row.set(col::LineNo, std::to_string(r));
        text += line(row);
    }
    row = BookRow{};
    row.set(col::LineNo, book.version);
    // The total's label is quoted by hand because the rows are written without quoting.
    row.set(col::Description, std::string("\"") + label::GrandTotal + "\"");
    row.set(col::Mark, mark::NGK);
    text += line(row);
    Conversion encoded = encodeCp932(text);
    if (!encoded.ok)
        return false;
    bytes = std::move(encoded.text);
    return true;
}

// Only former names that are non-empty and match no current name, ignoring case, are looked for. A
// regular file is returned when its base name matches one of them and its extension is .csv or
// .cs~ in any case. A listing error ends the search with what was found.
std::vector<std::string> droppedAccountFiles(const std::string &folder,
                                             const std::vector<std::string> &formerNames,
                                             const std::vector<std::string> &currentNames)
{
    std::vector<std::string> dropped;
    auto isCurrent = [&](const std::string &name) {
        for (const std::string &c : currentNames)
            if (equalsIgnoreCase(c, name))
                return true;
        return false;
    };
    std::vector<std::string> gone;
    for (const std::string &n : formerNames)
        if (!n.empty() && !isCurrent(n))
            gone.push_back(n);
    if (gone.empty())
        return dropped;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string file = it->path().filename().string();
        if (file.size() < 4)
            continue;
        const std::string ext = file.substr(file.size() - 4);
        if (!equalsIgnoreCase(ext, ".csv") && !equalsIgnoreCase(ext, ".cs~"))
            continue;
        const std::string base = file.substr(0, file.size() - 4);
        for (const std::string &n : gone)
            if (equalsIgnoreCase(base, n)) {
                dropped.push_back(joinPath(folder, file));
                break;
            }
    }
    return dropped;
}

// A month-and-day date gets the year box in front, padded to two digits, so year "5" and "mm.dd"
// become "05.mm.dd". A ten-character "yyyy.mm.dd" drops its first two characters. Removing the
// dots then leaves "yymmdd".
std::string renewalStamp(std::string_view date, bool monthDayOnly, std::string_view yearBox)
{
    std::string full(date);
    if (monthDayOnly) {
        std::string year(yearBox);
        if (year.size() == 1)
            year = "0" + year;
        full = year + "." + full;
    }
    // A Western date loses its century.
    if (full.size() == 10)
        full = full.substr(2);
    std::string stamp;
    for (char ch : full)
        if (ch != '.')
            stamp += ch;
    return stamp;
}

} // namespace vz
