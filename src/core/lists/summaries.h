// The summary views of a book without the commands around them: the filters that keep
// the lines of one subject, of a description, of a date range or of a search text, and
// the table of one line per subject with its income and expense totals. The commands add
// the dialogs, the undo step, the recalculation and the title label.
#pragma once

#include "base/messages.h"
#include "base/money.h"
#include "grid/columnrules.h"
#include "ledger/book.h"
#include "ledger/dates.h"

#include <string>
#include <string_view>
#include <vector>

namespace vz {

namespace summary_text {
// Suffixes of the title label; the subject table's title ends in the last one.
inline constexpr const char *kBySubjectSuffix = "（科目別集計表）";
inline constexpr const char *kByDescriptionSuffix = "（摘要別集計表）";
inline constexpr const char *kByDateSuffix = "（年月日別集計表）";
inline constexpr const char *kBySearchSuffix = "（摘要検索集計表）";
inline constexpr const char *kTableSuffix = "（科目集計表）";
// Nothing kept: "指定された「" + the name or text + one of the two endings.
inline constexpr const char *kMissingBefore = "指定された「";
inline constexpr const char *kSubjectMissingAfter = "」はデータ内に存在しません。別な科目を指定して下さい。";
inline constexpr const char *kDescriptionMissingAfter =
    "」はデータ内に存在しません。別な文字で捜して下さい。";
inline constexpr const char *kNoDateInRange = "集計できませんでした。指定年月日を変更して下さい。";
inline constexpr const char *kNotFound = "見つかりませんでした。";
// Row number + "行目の" + subject name + "は科目リストにありません。"
inline constexpr const char *kNotInListMiddle = "行目の";
inline constexpr const char *kNotInListAfter = "は科目リストにありません。";
// More than one such row: "科目リストにない科目が " + count + " 行あります。" and the rows.
inline constexpr const char *kNotInListManyBefore = "科目リストにない科目が ";
inline constexpr const char *kNotInListManyAfter = " 行あります。";
inline constexpr const char *kTableStopped = "科目が間違っているので中止します。";
} // namespace summary_text

// One row of the subject list as its picker holds it.
struct SubjectEntry {
    std::string code;
    std::string name;
};

// Keeps the rows first..last that pass the test, packed from row 1 in book order and
// renumbered, and cuts the book after them (no total row: the recalculation appends it).
// When no row passes, the book is unchanged. Returns the number kept.
template <class Test> int keepRows(Book &book, int first, int last, const Test &test);

// 科目別集計: rows 1..maxl whose subject equals the name.
int keepSubject(Book &book, std::string_view name);
// 摘要別集計: rows 1..maxl whose description contains the text.
int keepDescription(Book &book, std::string_view text);
// 摘要検索集計: rows 1..maxl - 1 whose description contains the text.
int keepSearchText(Book &book, std::string_view text);
// 年月日別集計: rows 1..maxl whose marker does not begin with "N" or "T" and whose date,
// read as a number without its dots (28.05.20 → 280520), lies within lo..hi.
int keepDateRange(Book &book, long lo, long hi);
// A bound typed into the date-range dialog: the digits as a number (empty or invalid 0).
// In a Western book a bound of exactly six digits is yymmdd of 20yy.
long dateRangeBound(std::string_view typed, bool westernBook);

// The date-range dialog without its window: labels by the month-day setting and the checks
// of OK in their order.
struct DateRangeDialogModel {
    bool monthDayOnly = false;
    static constexpr const char *kCaption = "年月日別集計";
    static constexpr const char *kFromLabel = "日から";
    static constexpr const char *kToLabel = "日までを集計します。";
    std::string exampleTitle() const { return monthDayOnly ? "月日の入力例" : "年月日の入力例"; }
    std::string firstExample() const
    {
        return monthDayOnly ? "５月２０日．．．0520" : "和暦（平成２８年５月２０日）．．．280520";
    }
    std::string secondExample() const
    {
        return monthDayOnly ? "" : "西暦（２０１６年１０月３日）．．．161003";
    }
    // The message OK shows for these texts, empty when the dialog may close.
    std::string check(std::string_view first, std::string_view second) const;
};

// Income and expense of one subject over a range of rows.
struct SubjectSum {
    SubjectEntry entry;
    Money income, expense;
};
struct SubjectSums {
    bool stopped = false;          // a coded row's subject is not in the list, or a sum overflowed
    std::vector<SubjectSum> lines; // in list order, each name once, none with both sums zero
    std::string lastDateCode;      // the western-date code of the last coded, dated row
};
// The sums of the subject table: checks every coded row of first..last against the list (one
// message for the rows whose subject is missing, then the stop message) and sums income and
// expense per subject name, each name once, at its first place in the list.
SubjectSums sumSubjects(const Book &book, int first, int last, const std::vector<SubjectEntry> &list,
                        Messages &messages);

// The subject table of rows first..last (全科目集計表).
struct SubjectTableRules {
    const ColumnRules *rules = nullptr; // the ledger's rules (number format of the sums)
    bool summaryCarry = false;          // SummaryCarry '1': row 1 stays, lines start at row 2
    DateContext dates;                  // the book's date form and eras
};
struct SubjectTableResult {
    bool made = false;
    bool stopped = false; // a coded row's subject is not in the list
    int lines = 0;        // subject lines written
    std::string date;     // the table's date in the book's form ("" when no coded line is dated)
};
// The sums of sumSubjects written as one line per subject whose sums are not both zero,
// dated the last day of the month of the last coded, dated row. The book is cut after the
// last line. Nothing changes when the check fails or no subject has a line.
SubjectTableResult makeSubjectTable(Book &book, int first, int last, const std::vector<SubjectEntry> &list,
                                    const SubjectTableRules &rules, Messages &messages);

// The title label of the subject table: with titlePrint '0' the name of the book's fiscal
// year ("令和7年度"), then the book's name and "（科目集計表）".
std::string subjectTableTitle(std::string_view fiscalYearName, char titlePrint, std::string_view bookName);

template <class Test> int keepRows(Book &book, int first, int last, const Test &test)
{
    int kept = 0;
    for (int r = first; r <= last && r <= book.maxl(); ++r) {
        if (!test(book.row(r)))
            continue;
        ++kept;
        if (kept != r)
            book.row(kept) = book.row(r);
        book.set(kept, col::LineNo, std::to_string(kept));
    }
    if (kept > 0)
        book.setRowCount(kept + 1);
    return kept;
}

} // namespace vz
