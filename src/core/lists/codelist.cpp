// The code lists of the pickers, their lookups and the ledger's code entry.
#include "lists/codelist.h"

#include "base/money.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "ledger/book.h"
#include "lists/listtext.h"

#include <algorithm>

namespace vz {

namespace {

// A usage count above this, taken before raising, makes chooseListRow warn and empty the count of
// every row.
constexpr long long kCountLimit = 2147483000;

// Builds the warning for a read: an empty string for None, the whole path and a kind-specific text
// for a missing file, and only the file name for the other problems. The three parse problems also
// give the line the read stopped at and the matching reason.
std::string readMessage(ListKind kind, const std::string &file, const ListFileRead &read)
{
    using namespace list_text;
    const std::string name = fileNameOf(file);
    switch (read.problem) {
    case ListReadProblem::None:
        return {};
    case ListReadProblem::Missing:
        return kind == ListKind::Subject ? kSubjectMissingBefore + file + kSubjectMissingAfter
                                         : kDescriptionMissingBefore + file + kDescriptionMissingAfter;
    case ListReadProblem::Empty:
        return kPartialBefore + name + kEmptyFileAfter;
    case ListReadProblem::IoError:
        return kPartialBefore + name + kUnreadableAfter;
    case ListReadProblem::NotCp932:
    case ListReadProblem::BrokenQuote:
    case ListReadProblem::TooManyRows: {
        const char *reason = read.problem == ListReadProblem::NotCp932      ? kReasonNotCp932
                             : read.problem == ListReadProblem::BrokenQuote ? kReasonBrokenQuote
                                                                            : kReasonTooManyRows;
        return kPartialBefore + name + kPartialMiddle + std::to_string(read.line) + kPartialAfter + reason +
               kPartialEnd;
    }
    }
    return {};
}

// A description row is shown whatever its fields hold; a subject row only when its display field
// is exactly "1", so "0", an empty field or any other text hides it.
bool isShown(ListKind kind, const ListRow &row)
{
    return kind == ListKind::Description || row.extra == "1";
}

} // namespace

// Path, rows and problem are replaced and loaded is set even when the read failed, so a missing
// file leaves an empty, loaded list. The rows are arranged in the order used before; reload
// arranges again in the order of the settings. readMessage reads only the problem and line, so
// moving the rows out first loses nothing.
std::string PickerList::load(const std::string &file)
{
    ListFileRead read = readListFile(file);
    path = file;
    rows = std::move(read.rows);
    problem = read.problem;
    loaded = true;
    arrange(byUse);
    return readMessage(kind, file, read);
}

// shown is rebuilt from scratch, so this must run after every change to rows. It is built in
// ascending index order, so the stable sort leaves rows of equal count in file order.
void PickerList::arrange(bool usageOrder)
{
    byUse = usageOrder;
    shown.clear();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (isShown(kind, rows[i]))
            shown.push_back(static_cast<int>(i));
    if (usageOrder)
        std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) {
            // Larger usage count first, as usageCountOf reads the count text.
            return usageCountOf(rows[static_cast<std::size_t>(a)].count) >
                   usageCountOf(rows[static_cast<std::size_t>(b)].count);
        });
}

// Counts the shown indexes at or below the row's own, which gives its rank in file order whatever
// the display order. Example: shown {4, 0, 2} by use, pos 1 is index 4, three indexes are at or
// below it, so its No is 3. pos must lie in 1..size().
int PickerList::numberAt(int pos) const
{
    const int index = shown[static_cast<std::size_t>(pos - 1)];
    int n = 0;
    for (int i : shown)
        if (i <= index)
            ++n;
    return n;
}

std::vector<const ListRow *> PickerList::inFileOrder() const
{
    // A sorted copy, so the display order in shown is left as it is. The pointers stay valid only
    // while rows is not replaced or grown (load, addDescription).
    std::vector<int> order = shown;
    std::sort(order.begin(), order.end());
    std::vector<const ListRow *> out;
    out.reserve(order.size());
    for (int i : order)
        out.push_back(&rows[static_cast<std::size_t>(i)]);
    return out;
}

std::string listWriteMessage(const ListWriteResult &result, const std::string &path, ListKind kind)
{
    using namespace list_text;
    if (result.ok)
        return {};
    if (result.unencodable) {
        static const char *const subjectColumns[] = {"", "Kｺｰﾄﾞ", "科目名", "表示", "使用頻度"};
        static const char *const descriptionColumns[] = {"", "Tｺｰﾄﾞ", "摘要名", "科目名", "使用頻度"};
        // The column is clamped to 0..4; column 0 gives an empty heading.
        const int c = std::clamp(result.where.column, 0, 4);
        const std::string column = kind == ListKind::Subject ? subjectColumns[c] : descriptionColumns[c];
        return std::to_string(result.where.row) + kUnencodableMiddle + column + kUnencodableAfter;
    }
    // Any other failure names the whole path rather than the file name.
    return kPartialBefore + path + kWriteFailedAfter;
}

ListChoice chooseListRow(PickerList &list, int pos, Messages &messages)
{
    ListChoice choice;
    // A position outside 1..size() returns an empty choice and changes nothing.
    if (pos < 1 || pos > list.size())
        return choice;
    const std::size_t chosenIndex = static_cast<std::size_t>(list.shown[static_cast<std::size_t>(pos - 1)]);
    ListRow &chosen = list.rows[chosenIndex];
    choice.code = chosen.code;
    choice.name = chosen.name;
    choice.linkedSubject = chosen.extra;
    const long long old = usageCountOf(chosen.count);
    std::size_t raised = chosenIndex;
    // For a description the count goes on the first row of all rows with the same text, from the
    // chosen row's count: rows A(5), B, A(2) with the third chosen gives the first A the count
    // "3".
    if (list.kind == ListKind::Description)
        for (std::size_t i = 0; i < list.rows.size(); ++i)
            if (list.rows[i].name == chosen.name) {
                raised = i;
                break;
            }
    list.rows[raised].count = std::to_string(old + 1);
    // old is the count before raising, so the raised row is emptied again along with every other
    // row and all counts start over.
    if (old > kCountLimit) {
        messages.warning(list_text::kCountOverflow);
        for (ListRow &r : list.rows)
            r.count.clear();
    }
    // The picker shows the raised row next time, in the order it shows.
    list.arrange(list.byUse);
    // Puts the remembered position on the raised row at its place in the new order.
    for (int p = 1; p <= list.size(); ++p)
        if (list.shown[static_cast<std::size_t>(p - 1)] == static_cast<int>(raised))
            list.currentRow = p;
    // A list read only in part keeps the raised count in memory but is never written, so the raise
    // is lost on the next load.
    if (list.partial())
        return choice;
    // The whole list is written, hidden rows included, in file order.
    const ListWriteResult written = writeListFile(list.path, list.rows, ListNumbering::Padded);
    if (!written.ok)
        messages.warning(listWriteMessage(written, list.path, list.kind) + "\r" +
                         list_text::kCountNotWritten);
    return choice;
}

const ListRow *firstWithCode(const PickerList &list, std::string_view code)
{
    // Only shown rows are searched, in file order, so a hidden subject is never found and the
    // first of duplicate codes wins. Each call builds a new sorted vector.
    for (const ListRow *r : list.inFileOrder())
        if (r->code == code)
            return r;
    return nullptr;
}

const ListRow *firstWithName(const PickerList &list, std::string_view name)
{
    for (const ListRow *r : list.inFileOrder())
        if (r->name == name)
            return r;
    return nullptr;
}

// n is the No that numberAt reports; anything outside 1..count of shown rows gives nullptr.
const ListRow *rowNumbered(const PickerList &list, int n)
{
    const std::vector<const ListRow *> rows = list.inFileOrder();
    if (n < 1 || n > static_cast<int>(rows.size()))
        return nullptr;
    return rows[static_cast<std::size_t>(n - 1)];
}

std::string resolveListFile(ListKind kind, const std::string &setting, const std::string &bookTypeFile,
                            const std::string &dataFolder)
{
    // The first non-empty of the setting and the book type's file wins; only when both are empty
    // is the data folder's default used.
    std::string file = setting;
    if (file.empty())
        file = bookTypeFile;
    if (file.empty())
        file = joinPath(joinPath(dataFolder, "CashCode"),
                        kind == ListKind::Subject ? "Kamoku3.kmd" : "Tekiyou.tkd");
    return resolvePath(file);
}

PickerList &CodeLists::inUse(ListKind kind, const ListSettings &settings, Messages &messages)
{
    PickerList &l = list(kind);
    // The path compared is the resolved one that load stored, so a setting naming the same file
    // through another spelling resolved alike does not force a read.
    if (!l.loaded || l.path != settings.file(kind))
        return reload(kind, settings, messages);
    return l;
}

PickerList &CodeLists::reload(ListKind kind, const ListSettings &settings, Messages &messages)
{
    PickerList &l = list(kind);
    const std::string file = settings.file(kind);
    // The remembered cursor is reset only when another file is read; reading the same file again
    // keeps it.
    if (l.path != file)
        l.currentRow = l.topRow = 1;
    const std::string message = l.load(file);
    // Overrides the order load kept, so the settings decide the order after each read.
    l.arrange(kind == ListKind::Subject ? settings.subjectsByUse : settings.descriptionsByUse);
    if (!message.empty())
        messages.warning(message);
    return l;
}

const ListRow *subjectWithCode(CodeLists &lists, const ListSettings &settings, Messages &messages,
                               std::string_view code)
{
    return firstWithCode(lists.inUse(ListKind::Subject, settings, messages), code);
}

std::vector<ListRow> subjectsInUse(CodeLists &lists, const ListSettings &settings, Messages &messages)
{
    std::vector<ListRow> out;
    // Copies the rows, so the result outlives a later reload of the list.
    for (const ListRow *r : lists.inUse(ListKind::Subject, settings, messages).inFileOrder())
        out.push_back(*r);
    return out;
}

bool enterSubjectCode(Book &book, int row, const PickerList &subjects, Messages &messages)
{
    // An empty code cell is left to the caller: nothing changes and false is returned.
    if (book.at(row, col::SubjectCode).empty())
        return false;
    const std::string code =
        foldNumberText(book.at(row, col::SubjectCode)); // 「５１３」 from an input method is the code 513
    // The folded code is written back before the lookup, so a code that is not found is emptied in
    // its folded form.
    book.set(row, col::SubjectCode, code);
    if (const ListRow *r = firstWithCode(subjects, code)) {
        // The row was found by this very code, so the result turns on whether the subject cell
        // held another name than the row's.
        const bool changed = code != r->code || book.at(row, col::Subject) != r->name;
        book.set(row, col::SubjectCode, r->code);
        book.set(row, col::Subject, r->name);
        return changed;
    }
    // An unknown code warns, empties the code cell and counts as a change.
    messages.warning(list_text::kNotFound);
    book.set(row, col::SubjectCode, {});
    return true;
}

bool enterSubjectNumber(Book &book, int row, const PickerList &subjects)
{
    const std::string text = foldNumberText(book.at(row, col::Subject));
    // Only one to four ASCII digits after folding are taken as a number, which also keeps stoi
    // from overflowing; "０" or a number past the shown rows finds no row and the cell is left as
    // typed.
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const ListRow *r = rowNumbered(subjects, std::stoi(text));
    if (!r)
        return false;
    book.set(row, col::SubjectCode, r->code);
    book.set(row, col::Subject, r->name);
    return true;
}

bool enterDescriptionCode(Book &book, int row, const PickerList &descriptions, Messages &messages)
{
    // Acts only when a code was typed and the description is empty, so an existing description is
    // never replaced by a code.
    if (book.at(row, col::DescriptionCode).empty() || !book.at(row, col::Description).empty())
        return false;
    const std::string code = foldNumberText(book.at(row, col::DescriptionCode));
    book.set(row, col::DescriptionCode, code);
    if (const ListRow *r = firstWithCode(descriptions, code)) {
        book.set(row, col::DescriptionCode, r->code);
        book.set(row, col::Description, r->name);
        return true;
    }
    messages.warning(list_text::kNotFound);
    book.set(row, col::DescriptionCode, {});
    return true;
}

void applyDescriptionChoice(Book &book, int row, const ListChoice &choice, const PickerList &subjects)
{
    book.set(row, col::DescriptionCode, choice.code);
    book.set(row, col::Description, choice.name);
    // Without a linked subject only code and text are written; a linked name not among the shown
    // subjects leaves both subject cells as they were.
    if (choice.linkedSubject.empty())
        return;
    if (const ListRow *s = firstWithName(subjects, choice.linkedSubject)) {
        if (!s->code.empty())
            book.set(row, col::SubjectCode, s->code);
        book.set(row, col::Subject, s->name);
    }
}

int fillSubjectCodes(Book &book, const PickerList &subjects)
{
    int changed = 0;
    // Lines whose subject name is not a shown subject are skipped, as are lines whose code already
    // matches; the count is of code cells rewritten.
    for (int r = 1; r <= book.maxl(); ++r) {
        const ListRow *s = firstWithName(subjects, book.at(r, col::Subject));
        if (!s || book.at(r, col::SubjectCode) == s->code)
            continue;
        book.set(r, col::SubjectCode, s->code);
        ++changed;
    }
    return changed;
}

bool addDescription(PickerList &descriptions, const std::string &text, const std::string &subject,
                    Messages &messages)
{
    // The duplicate check comes before the partial check, so a listed text gets the duplicate
    // message even on a list read in part.
    for (const ListRow &r : descriptions.rows)
        if (r.name == text) {
            messages.warning(list_text::kAddDuplicate);
            return false;
        }
    if (descriptions.partial() || !descriptions.loaded) {
        messages.warning(list_text::kPartialListNoAdd);
        return false;
    }
    // The limit counts every row of the file, hidden ones included.
    if (static_cast<int>(descriptions.rows.size()) >= kMaxListRows) {
        messages.warning(list_text::kRowLimitDescription);
        return false;
    }
    // The new row goes on a copy and is written first; the list in memory changes only after a
    // successful write, so a failed write leaves it as read.
    std::vector<ListRow> rows = descriptions.rows;
    rows.push_back(ListRow{"", "", text, subject, ""});
    const ListWriteResult written = writeListFile(descriptions.path, rows, ListNumbering::Padded);
    if (!written.ok) {
        messages.warning(listWriteMessage(written, descriptions.path, descriptions.kind));
        return false;
    }
    descriptions.rows = std::move(rows);
    // Appended last in file order; arranging places it among the shown rows in the order in use.
    descriptions.arrange(descriptions.byUse);
    return true;
}

} // namespace vz
