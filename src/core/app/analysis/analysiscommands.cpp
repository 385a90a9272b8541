// The データ menu's sorting, summary and replace commands. A view (subject sort, summary,
// subject table) is one undo step that also records the view, so 元に戻す(&R)/(&U) go back
// to the book; making a view leaves the unsaved-changes mark as it was, since the view
// itself can never be written over the book's file.
#include "app/analysis/analysiscommands.h"
#include "app/analysis/listcommands.h"
#include "lists/codelist.h"

#include "app/deposit/deposits.h"
#include "app/edit/editcommands.h"
#include "app/file/bookopen.h"
#include "app/file/filetext.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "app/session/windowcommands.h"
#include "deposit/depositbooks.h"
#include "grid/numtext.h"
#include "io/filetime.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "ledger/editing.h"
#include "ledger/fiscalyear.h"
#include "lists/booksorts.h"
#include "lists/replace.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <sys/stat.h>
#include <unordered_set>

namespace vz {

namespace {

// A view is shown from now on: its title label and the sorted-data marker.
void finishView(BookEdit &edit, const std::string &title)
{
    // Sets the document's view title and marks the book as sorted data.
    edit.document().viewTitle = title;
    markSortedData(edit.book());
}

// The selected rows, top first.
std::pair<int, int> selectedRows(const Session &s)
{
    // The selection's ends may be stored in either order.
    const LedgerSelection &sel = s.ledgerKeys().selection;
    return {std::min(sel.top, sel.bottom), std::max(sel.top, sel.bottom)};
}

// Appends the lines of the named accounts' deposit books (for the fiscal year `shown` holds)
// before the total row of `b`; with depositOnly the cash book's lines go first. False (nothing
// changed) when a book could not be read completely.
bool appendDepositBooks(Book &b, const BookDocument &shown, const std::vector<std::string> &accounts,
                        bool depositOnly, BookOpenContext &context)
{
    // All accounts are read before b is touched, so a failed read returns false with the book
    // unchanged.
    std::vector<BookRow> added;
    for (const std::string &name : accounts) {
        std::optional<std::vector<BookRow>> lines = readDepositBookLines(shown, name, context);
        if (!lines)
            return false;
        added.insert(added.end(), std::make_move_iterator(lines->begin()),
                     std::make_move_iterator(lines->end()));
    }
    std::vector<BookRow> &rows = b.rows();
    // The last row is the total row when its trimmed marker is NGK.
    const bool hasTotal = b.maxl() >= 1 && trimmedMarker(b.marker(b.maxl())) == mark::NGK;
    if (depositOnly)
        rows.erase(rows.begin() + 1, rows.end() - (hasTotal ? 1 : 0));
    const auto at = hasTotal ? rows.end() - 1 : rows.end();
    rows.insert(at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    // The moved rows keep their old numbers until this renumbering from row 1.
    renumberRows(b, 1);
    return true;
}

bool appendDepositBooks(Session &s, BookEdit &edit, const std::vector<std::string> &accounts,
                        bool depositOnly)
{
    BookOpenContext context = s.openContext();
    return appendDepositBooks(edit.book(), s.document(), accounts, depositOnly, context);
}

// Steps of the subject sort inside an open edit: order, group with subtotals, drop the
// lines without a code above the first coded one. -1 when the grouping failed, else the
// number of lines dropped.
int runSubjectSort(Session &s, BookEdit &edit)
{
    BookDocument &ob = s.document();
    const std::string title = bookTitleText(s);
    // The blanks the grouping wants for its subtotals go in as the rows are ordered.
    std::vector<int> blanks;
    // placed tells whether blanks were filled; when not, the recalculation gets no blank list.
    const bool placed = orderBySubjectForGrouping(edit.book(), blanks);
    edit.setView(BookView::SubjectSort);
    RecalcContext grouping = s.recalcContext();
    grouping.grouping = true;
    grouping.blanksPlaced = placed ? &blanks : nullptr;
    // On failure -1 returns before commit, and the callers then return false.
    if (!recalculateDocument(ob, grouping, s.settings().accounts, s.messages()))
        return -1;
    const int coded = firstRowWithSubjectCode(ob.book());
    int dropped = 0;
    // The uncoded lines are dropped only when there are at least two of them. If the first coded
    // row is 5, rows 1 to 4 go to the clipboard and are removed; if it is 2, row 1 is kept.
    if (coded - 1 >= 2) {
        // As 行の削除 does: the lines go to the clipboard.
        const CellRange lines{1, 1, coded - 1, col::Count - 1};
        s.ui().setClipboardText(selectionText(ob.book(), lines));
        ob.wholeLinesCopied = true;
        dropped = removeLines(edit.book(), 1, coded - 1);
        // The balances are worked out again after the removal.
        s.recalculate();
    }
    finishView(edit, title);
    edit.setCursor(ob.currentRow(), 1);
    return dropped;
}

// The chosen indices index request.names, so chosenNames follows the answer's order. On cancel
// nullopt is returned and chosenNames is left as it was.
std::optional<FileSelectionAnswer> chooseAccounts(Session &s, bool offersDepositOnly,
                                                  std::vector<std::string> &chosenNames)
{
    FileSelectionRequest request;
    request.names = accountNames(s);
    request.offersDepositOnly = offersDepositOnly;
    std::optional<FileSelectionAnswer> answer = s.ui().chooseDepositBooks(request);
    if (answer)
        for (int i : answer->chosen)
            chosenNames.push_back(request.names[static_cast<std::size_t>(i)]);
    return answer;
}

// The filters: keep the lines, then the view's own step, the recalculation and the title.
template <class Keep, class After>
bool filterView(Session &s, BookView view, const char *suffix, const std::string &noneMessage,
                const Keep &keep, const After &after)
{
    // Order: keep, after, setView, recalculate, then title and commit. The after-step changes row
    // 1 before the recalculation, which then uses those values. When keep leaves no line, the
    // warning is shown and the edit is never committed.
    const std::string title = bookTitleText(s) + suffix;
    BookEdit edit(s, BookEdit::ViewOnly);
    edit.setCursorRow(1);
    if (keep(edit.book()) == 0) {
        s.messages().warning(noneMessage);
        return false;
    }
    after(edit.book());
    edit.setView(view);
    s.recalculate();
    finishView(edit, title);
    edit.commit();
    return true;
}

// The after-step for filters that have no step of their own.
void nothingMore(Book &) {}

// The subject table's title: the book's fiscal year as the book shows it now.
std::string subjectTableTitleOf(const BookDocument &doc, const BookOpenContext &context)
{
    return subjectTableTitle(bookFiscalYearName(doc.book(), dateContextOf(doc, context)),
                             context.settings.com.titlePrint(), bookNameOf(doc, context.settings));
}

// 全科目集計表 of rows first..last inside an open edit, titled `title`; the caller commits.
bool runSubjectTable(BookDocument::Edit &edit, int first, int last, const std::vector<SubjectEntry> &subjects,
                     const std::string &title, BookOpenContext &context)
{
    // Works only through the document and context, not a Session, so the batch table command can
    // also use it.
    BookDocument &doc = edit.document();
    const ComRecord &c = context.settings.com;
    // Moves the cursor to row 1 and keeps the current column.
    edit.setCursor(1, doc.currentColumn());
    SubjectTableRules rules;
    rules.rules = &context.rules;
    rules.summaryCarry = c.summaryKeepsCarry();
    rules.dates = dateContextOf(doc, context);
    const SubjectTableResult result =
        makeSubjectTable(edit.book(), first, last, subjects, rules, context.messages);
    // When no table is made, no view is set and the caller does not commit.
    if (!result.made)
        return false;
    edit.setView(BookView::AllSubjectTable);
    // Recalculates with a context built from the document and settings, not the session's.
    recalculateDocument(doc, recalcContextOf(doc, c, context.rules), context.settings.accounts,
                        context.messages);
    doc.viewTitle = title;
    markSortedData(edit.book());
    return true;
}

// 全科目集計表 of rows first..last inside an open edit.
bool runSubjectTable(Session &s, BookEdit &edit, int first, int last)
{
    // The title is taken before the table replaces the rows, so the fiscal year comes from the
    // book as it is shown.
    BookOpenContext context = s.openContext();
    const std::string title = subjectTableTitleOf(s.document(), context);
    if (!runSubjectTable(edit.edit(), first, last, subjectListRows(s), title, context))
        return false;
    edit.commit();
    return true;
}

bool linkedTable(Session &s, const std::vector<std::string> &names)
{
    // Because of &&, the table runs only after the deposit lines were appended, and its last row
    // is read at that point. A failed append returns false without a commit.
    BookEdit edit(s, BookEdit::ViewOnly);
    return appendDepositBooks(s, edit, names, false) && runSubjectTable(s, edit, 1, s.book().maxl());
}

bool replaceCommand(Session &s, ReplaceMode mode)
{
    BookDocument &ob = s.document();
    // In All mode any earlier found-cell mark is cleared before the dialog opens.
    if (mode == ReplaceMode::All)
        s.ui().markFoundCell(0, 0);
    ReplaceDialogModel model;
    model.mode = mode;
    model.dataFolder = s.folders.dataFolder;
    model.cursorColumn = ob.currentColumn();
    model.load("", s.messages());
    if (!s.ui().askReplace(model))
        return false;
    // The search starts at row 1 when the dialog asks for the top, else at the cursor row.
    const int start = model.fromTop ? 1 : ob.currentRow();
    ReplaceOutcome outcome;
    {
        BookEdit edit(s);
        outcome = replaceInBook(edit.book(), mode, model.searchText, model.replacementText, start,
                                [&](int row, int column) {
                                    edit.setCursor(row, column);
                                    s.ui().markFoundCell(row, column);
                                    return s.messages().show(replace_text::kAskReplace, MsgKind::Confirmation,
                                                             Btn::YesNoCancelAll, Def::Yes);
                                });
        // Amounts replaced: every balance and total follows.
        if (outcome.amountsChanged)
            s.recalculate();
        // The edit is committed even when nothing was replaced.
        edit.commit();
    }
    s.ui().markFoundCell(0, 0);
    // No message is shown when there were hits but none was replaced; the result is true only if
    // at least one cell changed.
    if (outcome.hits == 0)
        s.messages().information(replace_text::kNotFound);
    else if (outcome.changed > 0)
        s.messages().information(std::to_string(outcome.changed) + replace_text::kReplacedAfter);
    return outcome.changed > 0;
}

} // namespace

bool showsAnalysisView(const BookDocument &doc)
{
    // Any view other than None counts, so the sorts and summaries count as well as the tables.
    return doc.view() != BookView::None;
}

bool refusedInAnalysisView(Session &s)
{
    if (!showsAnalysisView(s.document()))
        return false;
    s.messages().warning(deposit_text::kViewShown);
    return true;
}

std::vector<SubjectEntry> subjectListRows(Session &s)
{
    return subjectListRows(s.codeLists, listSettings(s), s.messages());
}

std::vector<SubjectEntry> subjectListRows(CodeLists &lists, const ListSettings &settings, Messages &messages)
{
    PickerList &list = lists.inUse(ListKind::Subject, settings, messages);
    std::vector<SubjectEntry> rows;
    // The picker list is 1-based, so positions run from 1 to size.
    for (int pos = 1; pos <= list.size(); ++pos)
        rows.push_back(SubjectEntry{list.at(pos).code, list.at(pos).name});
    return rows;
}

std::vector<std::string> descriptionListRows(Session &s)
{
    PickerList &list = s.codeLists.inUse(ListKind::Description, listSettings(s), s.messages());
    std::vector<std::string> texts;
    for (int pos = 1; pos <= list.size(); ++pos)
        texts.push_back(list.at(pos).name);
    return texts;
}

std::string depositBookForShownYear(const BookDocument &shown, const std::string &accountName,
                                    const BookOpenContext &context)
{
    // The path of the account's current deposit book, used when there is no fiscal year or no year
    // copy.
    const std::string current =
        resolvePath(depositBookPathOf(context.settings.com.depositBookFolder, accountName));
    // After a year change the account's book holds the new year and the year that ended is kept
    // beside it under the year's name; a cash book of that year reads its own year's lines.
    const std::optional<FiscalWindow> year = bookFiscalYear(shown.book());
    if (!year)
        return current;
    const std::string copy = joinPath(
        folderOf(current), yearCopyName(accountName, fiscalYearName(*year, dateContextOf(shown, context))));
    // Example: a cash book showing a year that has ended reads the copy named after that year if
    // the file exists, else the account's current book.
    return fileExists(copy) ? copy : current;
}

std::string depositBookForShownYear(Session &s, const std::string &accountName)
{
    return depositBookForShownYear(s.document(), accountName, s.openContext());
}

std::optional<Book> readBookFileAt(const std::string &path, bool deposit, BookOpenContext &context)
{
    const BookReadRules rules =
        bookReadRulesOf(context.settings.com, context.rules, context.newEraBaseYear, deposit, path);
    std::optional<BookReadResult> read = readBookAt(path, rules, context.messages);
    if (!read)
        return std::nullopt;
    // A book read only in part gives an error and nullopt, so callers never get part of a book.
    if (read->partial) {
        context.messages.error(file_text::kReadError);
        return std::nullopt;
    }
    return std::move(read->book);
}

std::optional<Book> readBookFileAt(Session &s, const std::string &path, bool deposit)
{
    BookOpenContext context = s.openContext();
    return readBookFileAt(path, deposit, context);
}

std::optional<std::vector<BookRow>>
readDepositBookLines(const BookDocument &shown, const std::string &accountName, BookOpenContext &context)
{
    const std::optional<Book> book =
        readBookFileAt(depositBookForShownYear(shown, accountName, context), true, context);
    if (!book)
        return std::nullopt;
    std::vector<BookRow> lines;
    for (int r = 1; r <= book->maxl(); ++r)
        if (trimmedMarker(book->marker(r)) != mark::NGK)
            lines.push_back(book->row(r));
    return lines;
}

std::optional<std::vector<BookRow>> readDepositBookLines(Session &s, const std::string &accountName)
{
    BookOpenContext context = s.openContext();
    return readDepositBookLines(s.document(), accountName, context);
}

std::vector<std::string> accountNames(Session &s)
{
    // Returns a copy of the session's account list.
    return s.deposits.boxes.accounts;
}

bool makeSubjectTableView(BookDocument &doc, const std::vector<std::string> &accounts,
                          const std::vector<SubjectEntry> &subjects, BookOpenContext &context)
{
    // Refused while a view is shown. With no accounts the table covers only the document's own
    // book.
    if (showsAnalysisView(doc))
        return false;
    BookDocument::Edit edit(doc, false);
    // The edit is committed only if both the append and the table succeed.
    if (!accounts.empty() && !appendDepositBooks(edit.book(), doc, accounts, false, context))
        return false;
    const std::string title = subjectTableTitleOf(doc, context);
    if (!runSubjectTable(edit, 1, edit.book().maxl(), subjects, title, context))
        return false;
    edit.commit();
    return true;
}

bool makeSubjectTableView(Session &s, const std::vector<std::string> &accounts)
{
    if (showsAnalysisView(s.document()))
        return false;
    if (!accounts.empty())
        return linkedTable(s, accounts);
    // Clears the selection so allSubjectTable covers the whole book, not a selected block of three
    // or more rows.
    s.ledgerKeys().selection = LedgerSelection{};
    return action::allSubjectTable(s);
}

namespace action {
bool sortBySubject(Session &s)
{
    BookDocument &ob = s.document();
    // Refused when the subject sort is already shown. The offer to save comes before anything
    // changes.
    if (ob.view() == BookView::SubjectSort)
        return false;
    if (!s.offerSave(Def::Yes))
        return false;
    BookEdit edit(s, BookEdit::ViewOnly);
    const int dropped = runSubjectSort(s, edit);
    if (dropped < 0)
        return false;
    // Dropping uncoded lines removes real lines, so the edit also counts as a change to the book,
    // unlike a view alone.
    if (dropped > 0)
        edit.alsoModifies();
    edit.commit();
    return true;
}
bool sortLinkedBySubject(Session &s)
{
    BookDocument &ob = s.document();
    // Refused in any view and for a deposit book. The accounts are chosen before the offer to
    // save, so cancelling the choice asks nothing.
    if (ob.view() != BookView::None)
        return false;
    if (ob.file().deposit) {
        s.messages().warning(sort_text::kCashBookOnly);
        return false;
    }
    std::vector<std::string> names;
    const std::optional<FileSelectionAnswer> answer = chooseAccounts(s, true, names);
    if (!answer)
        return false;
    if (!s.offerSave(Def::Yes))
        return false;
    BookEdit edit(s, BookEdit::ViewOnly);
    if (!appendDepositBooks(s, edit, names, answer->depositOnly))
        return false;
    const int dropped = runSubjectSort(s, edit);
    if (dropped < 0)
        return false;
    if (dropped > 0)
        edit.alsoModifies();
    edit.commit();
    return true;
}
bool sortByDate(Session &s)
{
    BookDocument &ob = s.document();
    const Book &b = ob.book();
    // At least two rows are needed, and the cursor may not be on the last (total) row.
    if (b.maxl() < 2)
        return false;
    if (ob.currentRow() >= b.maxl()) {
        s.messages().warning(sort_text::kDateSortOnTotalRow);
        return false;
    }
    // By default the sort runs from the cursor row to the row above the total.
    int lo = ob.currentRow(), hi = b.maxl() - 1;
    std::string question = sort_text::kDateSortFromCursor;
    const auto [top, bottom] = selectedRows(s);
    // A selection of more than one row replaces that range, clamped to rows 1 to maxl-1. With maxl
    // 10 and a selection of 0 to 12 the range is 1 to 9, and the question names that range.
    if (bottom > top) {
        lo = std::max(top, 1);
        hi = std::min(bottom, b.maxl() - 1);
        question = std::to_string(lo) + sort_text::kDateSortRangeSeparator + std::to_string(hi) +
                   sort_text::kDateSortRangeAfter;
    }
    if (s.messages().show(question, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    BookEdit edit(s);
    orderByDate(edit.book(), lo, hi);
    s.recalculate();
    // Checked on the book after sorting and recalculating.
    if (firstRowCodeLooksWrong(b))
        s.messages().warning(sort_text::kBadFirstRowCode);
    edit.commit();
    return true;
}
bool summaryBySubject(Session &s)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // Empty names are left out and duplicates appear once, in the order first seen, so the chosen
    // index refers to this list, not to the subject list.
    for (const SubjectEntry &e : subjectListRows(s))
        if (!e.name.empty() && seen.insert(e.name).second)
            names.push_back(e.name);
    const std::optional<int> chosen =
        s.ui().chooseListItem(ListChoiceRequest{analysis_text::kSubjectChoiceCaption, names});
    if (!chosen)
        return false;
    const std::string name = names[static_cast<std::size_t>(*chosen)];
    const bool subjectBalance = s.com().subjectSummaryShowsBalance();
    return filterView(
        s, BookView::SummaryBySubject, summary_text::kBySubjectSuffix,
        summary_text::kMissingBefore + name + summary_text::kSubjectMissingAfter,
        [&](Book &b) { return keepSubject(b, name); },
        [&](Book &b) {
            // When the subject summary shows balances, row 1's mark cell is cleared.
            if (subjectBalance)
                b.set(1, col::Mark, {});
        });
}
bool summaryByDescription(Session &s)
{
    const std::vector<std::string> texts = descriptionListRows(s);
    const std::optional<int> chosen =
        s.ui().chooseListItem(ListChoiceRequest{analysis_text::kDescriptionChoiceCaption, texts});
    if (!chosen)
        return false;
    // Unlike the subject names, the descriptions are offered without removing duplicates.
    const std::string text = texts[static_cast<std::size_t>(*chosen)];
    return filterView(
        s, BookView::SummaryByDescription, summary_text::kByDescriptionSuffix,
        summary_text::kMissingBefore + text + summary_text::kDescriptionMissingAfter,
        [&](Book &b) { return keepDescription(b, text); }, nothingMore);
}
bool summaryByDate(Session &s)
{
    DateRangeDialogModel model;
    model.monthDayOnly = s.com().monthDayOnly();
    const std::optional<DateRangeAnswer> answer = s.ui().askDateRange(model);
    if (!answer)
        return false;
    // Western dates are used only with the Western style and full dates; month-and-day-only ranges
    // are never treated as Western.
    const bool western = s.com().dateStyle() == DateStyle::Western && !model.monthDayOnly;
    const long lo = dateRangeBound(answer->first, western);
    const long hi = dateRangeBound(answer->second, western);
    const ColumnRules &rules = s.ledgerRules();
    return filterView(
        s, BookView::SummaryByDate, summary_text::kByDateSuffix, summary_text::kNoDateInRange,
        [&](Book &b) { return keepDateRange(b, lo, hi); },
        [&](Book &b) {
            // Row 1's balance is its own income less its own expense.
            const auto balance =
                subMoney(readAmount(b.at(1, col::Income)).value, readAmount(b.at(1, col::Expense)).value);
            bool err = false;
            // Example: income 5000 and expense 1200 give 3800. If subMoney gives no value, the
            // cell is left empty.
            b.set(1, col::Balance,
                  balance ? moneyCellText(rules, col::Balance, *balance, err) : std::string());
        });
}
bool summaryBySearch(Session &s)
{
    BookDocument &ob = s.document();
    SearchTextRequest request;
    // The dialog is filled in with the cursor row's description only when the cursor is on a row
    // of the book.
    if (ob.currentRow() >= 1 && ob.currentRow() <= ob.book().maxl())
        request.text = ob.book().at(ob.currentRow(), col::Description);
    const std::optional<std::string> text = s.ui().askSearchText(request);
    // Cancelling or entering nothing stops before any filtering.
    if (!text || text->empty())
        return false;
    return filterView(
        s, BookView::SummaryBySearch, summary_text::kBySearchSuffix, summary_text::kNotFound,
        [&](Book &b) { return keepSearchText(b, *text); },
        [](Book &b) {
            // The first kept line's balance was the book's running balance after it: taken as
            // the opening balance it would count the line's own amounts twice. The view's
            // balances start from nothing, unless row 1 is a carry row with its opening balance.
            if (!isCarryMarker(trimmedMarker(b.marker(1))))
                b.set(1, col::Balance, {});
        });
}
bool allSubjectTable(Session &s)
{
    const Book &b = s.book();
    int first = 1, last = b.maxl();
    const auto [top, bottom] = selectedRows(s);
    // Only a selection of three or more rows narrows the table. Rows 4 to 6 give a table of rows 4
    // to 6; a two-row selection gives the whole book.
    if (bottom - top + 1 > 2) {
        first = top;
        last = bottom;
    }
    BookEdit edit(s, BookEdit::ViewOnly);
    return runSubjectTable(s, edit, first, last);
}
bool linkedSubjectTable(Session &s)
{
    // Unlike the linked sort, this one offers no save before the view replaces the rows.
    if (s.document().file().deposit) {
        s.messages().warning(sort_text::kCashBookOnly);
        return false;
    }
    std::vector<std::string> names;
    if (!chooseAccounts(s, false, names))
        return false;
    return linkedTable(s, names);
}
bool replaceSubject(Session &s)
{
    // Each replace command only picks the mode for replaceCommand.
    return replaceCommand(s, ReplaceMode::Subject);
}
bool replaceDescription(Session &s)
{
    return replaceCommand(s, ReplaceMode::Description);
}
bool replaceAll(Session &s)
{
    return replaceCommand(s, ReplaceMode::All);
}
} // namespace action

} // namespace vz
